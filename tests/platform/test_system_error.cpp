// The system's reasons in the user's words, and the remedy a message offers
// for each.

#include <cerrno>

#include <QFile>

#include <gtest/gtest.h>

#include "platform/system_error.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

// Chinese for the errors a file meets; an error the program does not know
// keeps the system's words, never nothing.
TEST(SystemErrorText, TheCausesOfAFailedFileInChinese)
{
    const struct {
        int Err;
        QString Text;
    } rows[] = {
        {ENOSPC, u"磁盘空间不足"_s},
        {EDQUOT, u"超出了磁盘配额"_s},
        {EROFS, u"文件系统是只读的"_s},
        {EACCES, u"没有权限"_s},
        {EPERM, u"操作不被允许"_s},
        {ENOENT, u"文件或文件夹不存在"_s},
        {ENOTDIR, u"路径中有一项不是文件夹"_s},
        {EISDIR, u"这是一个文件夹，不是文件"_s},
        {EIO, u"磁盘读写出错"_s},
        {ENAMETOOLONG, u"文件名太长"_s},
        {EFBIG, u"文件太大"_s},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SystemErrorText(row.Err), row.Text) << qt_error_string(row.Err).toStdString();
    EXPECT_EQ(SystemErrorText(EHWPOISON), qt_error_string(EHWPOISON));
    EXPECT_FALSE(SystemErrorText(EHWPOISON).isEmpty());
}

// "有了空间后" only for a full disk: a read-only disk, file or folder has its
// own words, and a cause nothing can be promised for has none.
TEST(SystemErrorText, TheRemedyFitsTheCause)
{
    const struct {
        int Err;
        QString When;
    } rows[] = {
        {ENOSPC, u"有了空间后"_s},    {EDQUOT, u"有了空间后"_s},
        {EROFS, u"磁盘可以写入后"_s}, {EACCES, u"有了写入权限后"_s},
        {EPERM, u"有了写入权限后"_s}, {EIO, QString()},
        {ENOENT, QString()},          {0, QString()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(WhenWritableAgain(row.Err), row.When) << row.Err;
}

// Qt keeps the system's reason in its English description; errno may have
// moved on by the time the reason is asked for.
TEST(SystemErrorText, AQtFileSaysWhyInChineseEvenAfterErrnoMovedOn)
{
    QFile missing(u"/no/such/folder/file"_s);
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileErrorNumber(missing, EINVAL), ENOENT);
    EXPECT_EQ(FileErrorText(missing, EINVAL), u"文件或文件夹不存在"_s);
    // Where Qt says nothing of the system, errno is the reason; where neither
    // does, what Qt could not do.
    QFile unopened(u"/no/such/folder/file"_s);
    EXPECT_EQ(FileErrorText(unopened, EACCES), u"没有权限"_s);
    EXPECT_EQ(FileErrorText(unopened, 0), u"原因不明"_s);
}

} // namespace
} // namespace kelton
