// The one way every file is written: whole or not at all, on a full disk
// too, and never reported saved when it was not.

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/save_file.h"
#include "platform/save_file_device.h"
#include "platform/services.h"
#include "support/sync_calls.h"
#include "support/test_support.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

const QByteArray kOld = "the file as it was\r\n";

class FullDiskSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_SMALL_DISK(m_disk);
        ASSERT_TRUE(SaveWholeFile(Target(), kOld).Ok);
        ASSERT_TRUE(m_disk.Fill());
    }

    QString Target() const { return m_disk.FilePath(u"target.dat"_s); }

    // The old file whole, and nothing else left beside it.
    void ExpectOldFileAlone() const
    {
        EXPECT_EQ(test::FileBytes(Target()), kOld);
        EXPECT_EQ(test::FolderEntries(m_disk.Path()), QStringList({u".filler"_s, u"target.dat"_s}));
    }

    test::SmallDisk m_disk{256 << 10};
};

// A short write (below Qt's 16 KiB buffer) once put an empty file in place
// and reported success.
TEST_F(FullDiskSave, AWriteThatDoesNotFitFailsAndLeavesTheOldFile)
{
    for (const qsizetype size : {qsizetype(1), qsizetype(1000), qsizetype(16 << 10), qsizetype(300 << 10)}) {
        SCOPED_TRACE(size);
        const SaveOutcome out = SaveWholeFile(Target(), QByteArray(size, 'n'));
        EXPECT_FALSE(out.Ok);
        EXPECT_EQ(out.Reason, u"磁盘空间不足"_s);
        EXPECT_EQ(out.Error, ENOSPC);
        EXPECT_EQ(out.Written, 0);
        ExpectOldFileAlone();
    }
}

// Room for part of the content: the system's reason, not Qt's "Unknown
// error" for a short count.
TEST_F(FullDiskSave, AWriteCutShortSaysTheDiskIsFull)
{
    m_disk.Free();
    ASSERT_TRUE(m_disk.Fill(16 << 10));
    const SaveOutcome out = SaveWholeFile(Target(), QByteArray(100 << 10, 'n'));
    EXPECT_FALSE(out.Ok);
    EXPECT_EQ(out.Reason, u"磁盘空间不足"_s);
    EXPECT_EQ(out.Error, ENOSPC);
    ExpectOldFileAlone();
}

TEST_F(FullDiskSave, AStreamedWriteStopsAtTheFirstFailureAndCommitsNothing)
{
    CheckedSaveFile file(Target());
    ASSERT_TRUE(file.Open());
    EXPECT_FALSE(file.Write(QByteArray(5000, 'a')));
    const QString first = file.Reason();
    EXPECT_FALSE(first.isEmpty());
    m_disk.Free(); // room again: the write that failed is still missing
    EXPECT_FALSE(file.Write(QByteArray(10, 'b')));
    const SaveOutcome out = file.Commit();
    EXPECT_FALSE(out.Ok);
    EXPECT_EQ(out.Reason, first);
    EXPECT_EQ(test::FileBytes(Target()), kOld);
}

// A writer of Qt's writing to the save file as to a device: the write that
// does not fit fails, and so does every one after it.
TEST_F(FullDiskSave, ADeviceStopsAtTheFirstWriteThatDoesNotFit)
{
    CheckedSaveFile file(Target());
    SaveFileDevice device(file);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    const QByteArray piece(10 << 10, 'p');
    int written = 0;
    while (written < 100 && device.write(piece) == piece.size())
        ++written;
    EXPECT_LT(written, 100);
    EXPECT_EQ(device.write(piece), -1);
    device.close();
    EXPECT_EQ(file.Reason(), u"磁盘空间不足"_s);
    EXPECT_FALSE(file.Commit().Ok);
    ExpectOldFileAlone();
}

TEST_F(FullDiskSave, WithRoomAgainTheSameSaveSucceeds)
{
    ASSERT_FALSE(SaveWholeFile(Target(), "new").Ok);
    m_disk.Free();
    const SaveOutcome out = SaveWholeFile(Target(), "new");
    EXPECT_TRUE(out.Ok);
    EXPECT_EQ(out.Written, 3);
    EXPECT_EQ(test::FileBytes(Target()), "new");
}

// The file a save replaces is let go off the caller's thread; the next save
// must still find the room it took, or a disk with room for the file twice
// over, but not three times, refuses a save that used to fit.
TEST_F(FullDiskSave, ASaveRightAfterAnotherFindsTheRoomOfTheFileReplaced)
{
    const QByteArray content(96 << 10, 'a');
    m_disk.Free();
    ASSERT_TRUE(SaveWholeFile(Target(), content).Ok);
    ASSERT_TRUE(m_disk.Fill(content.size() + (16 << 10)));
    for (char fill = 'b'; fill < 'l'; ++fill) {
        const QByteArray next(content.size(), fill);
        ASSERT_TRUE(SaveWholeFile(Target(), next).Ok) << fill;
    }
    EXPECT_EQ(test::FileBytes(Target()), QByteArray(content.size(), 'k'));
}

class SaveFileTest : public test::ProgramFolderTest {};

int OpenHandles()
{
    return static_cast<int>(QDir(u"/proc/self/fd"_s).entryList(QDir::Files | QDir::System).size());
}

TEST_F(SaveFileTest, EveryFileReplacedIsLetGo)
{
    ASSERT_TRUE(SaveWholeFile(Path(u"a.txt"_s), kOld).Ok);
    WaitForReplacedFiles();
    const int before = OpenHandles();
    for (int save = 0; save < 3; ++save)
        ASSERT_TRUE(SaveWholeFile(Path(u"a.txt"_s), QByteArray::number(save)).Ok);
    WaitForReplacedFiles();
    EXPECT_EQ(OpenHandles(), before);
    EXPECT_EQ(test::FileBytes(Path(u"a.txt"_s)), "2");
}

TEST_F(SaveFileTest, WritesTheWholeContentAndSaysHowMuch)
{
    CheckedSaveFile file(Path(u"a.txt"_s));
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(file.Write("abc"));
    ASSERT_TRUE(file.Write(""));
    ASSERT_TRUE(file.Write("de"));
    const SaveOutcome out = file.Commit();
    EXPECT_TRUE(out.Ok);
    EXPECT_TRUE(out.Reason.isEmpty());
    EXPECT_EQ(out.Written, 5);
    EXPECT_EQ(test::FileBytes(Path(u"a.txt"_s)), "abcde");
}

class SyncLog : public IFileSyncWatch {
public:
    void Synced(const QString& path) override { Paths << path; }
    QStringList Paths;
};

// A save syncs the new content before it replaces the old and the folder
// after, and nothing more than QSaveFile's own sync of the content in
// between, leaves nothing beside the file and keeps the permissions of the
// file it replaces.
TEST_F(SaveFileTest, ASaveSyncsTheFileThenTheFolderAndKeepsThePermissions)
{
    struct Case {
        const char* name;
        bool before; // a file to replace
        mode_t mode; // its permissions
    } const cases[] = {{"new file", false, 0}, {"replaced", true, 0644}, {"replaced, private", true, 0600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(u"a.txt"_s);
        QFile::remove(path);
        if (c.before) {
            ASSERT_TRUE(SaveWholeFile(path, kOld).Ok);
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        }
        SyncLog log;
        SaveOutcome out;
        const int syncsBefore = test::SyncCalls();
        {
            const ScopedService<IFileSyncWatch> watched(&log);
            out = SaveWholeFile(path, "new content");
        }
        // The content checked, QSaveFile's unchecked one, the folder.
        EXPECT_EQ(test::SyncCalls() - syncsBefore, 3);
        ASSERT_TRUE(out.Ok) << out.Reason.toStdString();
        EXPECT_EQ(out.Written, 11);
        EXPECT_EQ(test::FileBytes(path), "new content");
        // The content under the file's name, before the rename; the folder.
        EXPECT_EQ(log.Paths, QStringList({path, QFileInfo(path).absolutePath()}));
        EXPECT_EQ(test::FolderEntries(Path(u"."_s)), QStringList{u"a.txt"_s});
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        if (c.before) {
            EXPECT_EQ(st.st_mode & 07777, c.mode);
        }
    }
}

// A file reached through links (a relative one, one to another link) is
// written where they lead: the links stay, and the file keeps its
// permissions and has nothing left beside it.
TEST_F(SaveFileTest, AFileReachedThroughLinksIsWrittenWhereTheyLead)
{
    ASSERT_TRUE(QDir().mkpath(Path(u"real"_s)));
    const QString real = Path(u"real/a.txt"_s);
    ASSERT_TRUE(SaveWholeFile(real, kOld).Ok);
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0600), 0);
    ASSERT_EQ(::symlink("real/a.txt", QFile::encodeName(Path(u"link.txt"_s)).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(Path(u"link.txt"_s)).constData(),
                        QFile::encodeName(Path(u"again.txt"_s)).constData()),
              0);
    for (const QString& link : {Path(u"link.txt"_s), Path(u"again.txt"_s)}) {
        SCOPED_TRACE(link.toStdString());
        const QByteArray content = "through " + QFile::encodeName(link);
        const SaveOutcome out = SaveWholeFile(link, content);
        ASSERT_TRUE(out.Ok) << out.Reason.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(test::FileBytes(real), content);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(test::FolderEntries(Path(u"real"_s)), QStringList{u"a.txt"_s});
        EXPECT_EQ(test::FolderEntries(Path(u"."_s)), QStringList({u"again.txt"_s, u"link.txt"_s, u"real"_s}));
    }
}

TEST_F(SaveFileTest, NothingWrittenOrACancelIsNoSave)
{
    ASSERT_TRUE(SaveWholeFile(Path(u"a.txt"_s), kOld).Ok);
    const SaveOutcome empty = SaveWholeFile(Path(u"a.txt"_s), QByteArray());
    EXPECT_FALSE(empty.Ok);
    EXPECT_EQ(empty.Reason, QString::fromUtf16(kNothingWritten));
    {
        CheckedSaveFile cancelled(Path(u"a.txt"_s));
        ASSERT_TRUE(cancelled.Open());
        ASSERT_TRUE(cancelled.Write("half"));
        cancelled.Cancel();
        EXPECT_FALSE(cancelled.Commit().Ok);
    }
    {
        CheckedSaveFile dropped(Path(u"a.txt"_s)); // never committed
        ASSERT_TRUE(dropped.Open());
        ASSERT_TRUE(dropped.Write("half"));
    }
    EXPECT_EQ(test::FileBytes(Path(u"a.txt"_s)), kOld);
    EXPECT_EQ(test::FolderEntries(Path(u"."_s)), QStringList{u"a.txt"_s});
}

// Bytes written as to a device arrive whole and in order, in pieces of their
// own size or not, and the device knows how they end.
TEST_F(SaveFileTest, ADeviceWritesItsBytesThroughTheSaveFile)
{
    QByteArray content;
    for (int i = 0; content.size() < (200 << 10); ++i)
        content += QByteArray::number(i) + ' ';
    content += "%%EOF\n";
    CheckedSaveFile file(Path(u"a.pdf"_s));
    SaveFileDevice device(file);
    ASSERT_TRUE(file.Open());
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    for (qsizetype at = 0; at < content.size(); at += 7000)
        ASSERT_EQ(device.write(content.mid(at, 7000)), std::min<qsizetype>(7000, content.size() - at));
    device.close();
    EXPECT_TRUE(device.EndsWith("%%EOF"));
    EXPECT_FALSE(device.EndsWith("EOF "));
    const SaveOutcome out = file.Commit();
    ASSERT_TRUE(out.Ok) << out.Reason.toStdString();
    EXPECT_EQ(out.Written, content.size());
    EXPECT_TRUE(test::FileBytes(Path(u"a.pdf"_s)) == content);
}

// Every reason a save gives is the user's language, the system's error
// beside it; the file saved before stays, and nothing is left beside it.
TEST_F(SaveFileTest, AFailureSaysWhyInChinese)
{
    ASSERT_TRUE(QDir().mkpath(Path(u"folder"_s)));
    ASSERT_TRUE(SaveWholeFile(Path(u"plain"_s), kOld).Ok);
    ASSERT_TRUE(SaveWholeFile(Path(u"kept.txt"_s), kOld).Ok);
    ASSERT_TRUE(QDir().mkpath(Path(u"closed"_s)));
    ASSERT_EQ(::chmod(QFile::encodeName(Path(u"kept.txt"_s)).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(Path(u"closed"_s)).constData(), 0555), 0);
    const bool root = ::geteuid() == 0;
    const struct {
        const char* Name;
        QString Path;
        int Err;
        QString Reason;
        bool AsRootToo; // root writes a read-only file and folder all the same
    } rows[] = {
        {"missing folder", Path(u"no/such/a.txt"_s), ENOENT, u"文件或文件夹不存在"_s, true},
        {"a folder in the file's place", Path(u"folder"_s), EISDIR, u"这是一个文件夹，不是文件"_s, true},
        {"a file in a folder's place", Path(u"plain/a.txt"_s), ENOTDIR, u"路径中有一项不是文件夹"_s, true},
        {"a name too long", Path(QString(300, u'n')), ENAMETOOLONG, u"文件名太长"_s, true},
        {"a read-only file", Path(u"kept.txt"_s), EACCES, u"没有权限"_s, false},
        {"a read-only folder", Path(u"closed/a.txt"_s), EACCES, u"没有权限"_s, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        if (root && !row.AsRootToo)
            continue; // root writes them: AReadOnlyDiskSaysSo stands in
        const SaveOutcome out = SaveWholeFile(row.Path, "new");
        EXPECT_FALSE(out.Ok);
        EXPECT_EQ(out.Reason, row.Reason);
        EXPECT_EQ(out.Error, row.Err);
    }
    EXPECT_EQ(test::FileBytes(Path(u"kept.txt"_s)), kOld);
    EXPECT_EQ(test::FolderEntries(Path(u"."_s)),
              QStringList({u"closed"_s, u"folder"_s, u"kept.txt"_s, u"plain"_s}));
    EXPECT_EQ(test::FolderEntries(Path(u"closed"_s)), QStringList());
    ::chmod(QFile::encodeName(Path(u"closed"_s)).constData(), 0755);
}

// A disk mounted read-only refuses a new file and a file saved before
// alike, saying so, and the file stays.
TEST_F(SaveFileTest, AReadOnlyDiskSaysSo)
{
    ASSERT_TRUE(QDir().mkpath(Path(u"disk"_s)));
    ASSERT_TRUE(SaveWholeFile(Path(u"disk/old.txt"_s), kOld).Ok);
    const test::ReadOnlyFolder readOnly(Path(u"disk"_s));
    SKIP_WITHOUT_SMALL_DISK(readOnly);
    for (const QString& name : {u"new.txt"_s, u"old.txt"_s}) {
        SCOPED_TRACE(name.toStdString());
        const SaveOutcome out = SaveWholeFile(Path(u"disk/"_s + name), "new");
        EXPECT_FALSE(out.Ok);
        EXPECT_EQ(out.Reason, u"文件系统是只读的"_s);
        EXPECT_EQ(out.Error, EROFS);
    }
    EXPECT_EQ(test::FileBytes(Path(u"disk/old.txt"_s)), kOld);
    EXPECT_EQ(test::FolderEntries(Path(u"disk"_s)), QStringList{u"old.txt"_s});
}

TEST_F(SaveFileTest, AFolderThatIsNotThereIsAReasonNotASave)
{
    CheckedSaveFile file(Path(u"no/such/folder/a.txt"_s));
    EXPECT_FALSE(file.Open());
    EXPECT_FALSE(file.Reason().isEmpty());
    EXPECT_FALSE(file.Write("abc"));
    const SaveOutcome out = file.Commit();
    EXPECT_FALSE(out.Ok);
    EXPECT_EQ(out.Reason, file.Reason());
}

} // namespace
} // namespace kelton
