/*
 * Turns system error numbers and Qt file errors into short user texts for messages.
 * SystemErrorText looks an errno up in kErrorWords and otherwise falls back to Qt's wording.
 * FileErrorNumber recovers the errno a QFileDevice failed with from its error string.
 * FileErrorText combines the two and, when no number is known, names the kind of Qt error.
 * WhenWritableAgain gives the condition after which a retry may succeed.
 */
#include "platform/system_error.h"

#include <cerrno>

#include <QFileDevice>

namespace kelton {

namespace {

struct ErrorWords {
    int Err;
    const char16_t* Text;
};

// The errors a file operation meets, in the user's words.
constexpr ErrorWords kErrorWords[] = {
    {ENOSPC, u"磁盘空间不足"},
    {EDQUOT, u"超出了磁盘配额"},
    {EROFS, u"文件系统是只读的"},
    {EACCES, u"没有权限"},
    {EPERM, u"操作不被允许"},
    {ENOENT, u"文件或文件夹不存在"},
    {ENOTDIR, u"路径中有一项不是文件夹"},
    {EISDIR, u"这是一个文件夹，不是文件"},
    {EIO, u"磁盘读写出错"},
    {ENAMETOOLONG, u"文件名太长"},
    {EEXIST, u"文件已经存在"},
    {ENOTEMPTY, u"文件夹不是空的"},
    {EBUSY, u"文件或设备正忙"},
    {ETXTBSY, u"文件正被运行中的程序使用"},
    {EMFILE, u"程序打开的文件太多"},
    {ENFILE, u"系统打开的文件太多"},
    {EFBIG, u"文件太大"},
    {ELOOP, u"路径中的链接太多"},
    {EXDEV, u"不能在两个文件系统之间改名"},
    {ENOMEM, u"内存不足"},
    {EAGAIN, u"系统资源暂时不足"},
    {EINVAL, u"文件名或参数无效"},
    {ESTALE, u"网络文件已失效"},
    {ENODEV, u"设备不存在"},
    {ENXIO, u"设备不存在"},
    {EOPNOTSUPP, u"文件系统不支持这项操作"},
    {ENOSYS, u"系统不支持这项操作"},
    {ETIMEDOUT, u"操作超时"},
    {EINTR, u"操作被中断"},
    {EBADF, u"文件没有打开"},
    {ENOLCK, u"无法锁定文件"},
};

} // namespace

QString SystemErrorText(int err)
{
    // Zero carries no system reason, so it gets the unknown-reason text rather than Qt's text for
    // 0.
    if (err == 0)
        return QStringLiteral("原因不明");
    for (const ErrorWords& words : kErrorWords) {
        if (words.Err == err)
            return QString::fromUtf16(words.Text);
    }
    // Numbers outside the table get Qt's own wording of the system message.
    return qt_error_string(err);
}

int FileErrorNumber(const QFileDevice& file, int err)
{
    // Qt keeps the system's reason only as its text (qt_error_string of
    // errno, at the end of its description): read back from it, as errno may
    // have moved on in Qt's clean-up after the call that failed.
    if (file.error() != QFileDevice::NoError) {
        const QString described = file.errorString();
        // The first entry whose Qt text ends the description wins, so table order decides when two
        // texts share an ending. When nothing matches, or the file reports no error, the errno the
        // caller saved is returned as it is, 0 included.
        for (const ErrorWords& words : kErrorWords) {
            if (described.endsWith(qt_error_string(words.Err)))
                return words.Err;
        }
    }
    return err;
}

QString FileErrorText(const QFileDevice& file, int err)
{
    if (const int known = FileErrorNumber(file, err); known != 0)
        return SystemErrorText(known);
    // Reached only when neither Qt's text nor the caller's errno gave a number; e.g. a write error
    // with err 0 gives 无法写入文件.
    switch (file.error()) {
    case QFileDevice::ReadError:
        return QStringLiteral("无法读取文件");
    case QFileDevice::WriteError:
        return QStringLiteral("无法写入文件");
    case QFileDevice::FatalError:
        return QStringLiteral("文件出现严重错误");
    case QFileDevice::ResourceError:
        return QStringLiteral("系统资源不足");
    case QFileDevice::OpenError:
        return QStringLiteral("无法打开文件");
    case QFileDevice::AbortError:
        return QStringLiteral("操作已取消");
    case QFileDevice::TimeOutError:
        return QStringLiteral("操作超时");
    case QFileDevice::RemoveError:
        return QStringLiteral("无法删除文件");
    case QFileDevice::RenameError:
        return QStringLiteral("无法改名");
    case QFileDevice::PositionError:
        return QStringLiteral("无法移到文件中的位置");
    case QFileDevice::ResizeError:
        return QStringLiteral("无法改变文件的大小");
    case QFileDevice::PermissionsError:
        return QStringLiteral("无法更改文件的权限");
    case QFileDevice::CopyError:
        return QStringLiteral("无法复制文件");
    case QFileDevice::NoError:
    case QFileDevice::UnspecifiedError:
        break;
    }
    return QStringLiteral("原因不明");
}

QString WhenWritableAgain(int err)
{
    // Any other number, 0 included, gives the empty text.
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("有了空间后");
    case EROFS:
        return QStringLiteral("磁盘可以写入后");
    case EACCES:
    case EPERM:
        return QStringLiteral("有了写入权限后");
    default:
        return QString();
    }
}

} // namespace kelton
