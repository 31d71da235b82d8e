#include "platform/save_file.h"

#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>

#include "platform/services.h"
#include "platform/system_error.h"

namespace kelton {

namespace {

// Files replaced by a save whose last handle is still to be dropped.
std::atomic<int> s_releasing = 0;

void Released()
{
    if (s_releasing.fetch_sub(1) == 1)
        s_releasing.notify_all();
}

// Drops the last handle of a replaced file on a thread of its own: the
// system frees a file's blocks when its last name and handle are gone,
// which for a data file of some size takes longer than writing it did.
void ReleaseInBackground(int fd)
{
    s_releasing.fetch_add(1);
    try {
        std::thread([fd] {
            ::close(fd);
            Released();
        }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
        Released();
    }
}

// Why a save file could not be opened where Qt refused before it asked the
// system: a folder in the file's place, or a file that may not be written.
int OpenRefusal(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return EISDIR;
    errno = 0;
    if (info.exists() && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return errno;
    return 0;
}

} // namespace

void WaitForReplacedFiles()
{
    for (int left = s_releasing.load(); left != 0; left = s_releasing.load())
        s_releasing.wait(left);
}

CheckedSaveFile::CheckedSaveFile(const QString& path) : m_file(path) {}

CheckedSaveFile::~CheckedSaveFile()
{
    Cancel();
}

bool CheckedSaveFile::Open()
{
    // The room of the files replaced before is free again for this one.
    WaitForReplacedFiles();
    // Unbuffered: every write reaches the system at once and its failure is
    // seen there, never later in a flush whose failure commit() ignores.
    errno = 0;
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    const int err = errno;
    FailFile(err != 0 ? err : OpenRefusal(m_file.fileName()));
    return false;
}

bool CheckedSaveFile::Write(QByteArrayView bytes)
{
    if (Failed())
        return false;
    if (!m_file.isOpen()) {
        Fail(EBADF);
        return false;
    }
    if (bytes.isEmpty())
        return true;
    errno = 0;
    const qint64 written = m_file.write(bytes.data(), bytes.size());
    if (written != bytes.size() || m_file.error() != QFileDevice::NoError) {
        // Qt reports a write cut short (the disk filled up part way) as a
        // short count without an error of its own; the system said why.
        const int cause = errno;
        if (cause != 0 || m_file.error() != QFileDevice::NoError)
            FailFile(cause);
        else
            Fail(0, QStringLiteral("无法写入全部内容"));
        return false;
    }
    m_written += written;
    return true;
}

SaveOutcome CheckedSaveFile::Commit()
{
    SaveOutcome out;
    if (!Failed() && !m_file.isOpen())
        Fail(EBADF);
    if (!Failed() && m_written == 0)
        Fail(0, QString::fromUtf16(kNothingWritten));
    errno = 0;
    if (!Failed() && (!m_file.flush() || m_file.error() != QFileDevice::NoError))
        FailFile(errno);
    // A file system may take the blocks only now (a network share, a
    // delayed allocation): the content must be on disk before it replaces
    // the old.
    if (!Failed() && !SyncFile(m_file.handle(), m_file.fileName()))
        Fail(errno);
    // A large file replaced is held open through the rename, which then
    // only takes its name; it is let go afterwards, off the caller's thread.
    // A small one is freed by the rename itself, sooner than a thread starts.
    constexpr qint64 kReleasedApart = qint64(1) << 20;
    const int replaced = Failed() || QFileInfo(m_file.fileName()).size() < kReleasedApart
                             ? -1
                             : ::open(QFile::encodeName(m_file.fileName()).constData(), O_RDONLY | O_CLOEXEC);
    errno = 0;
    if (!Failed() && !m_file.commit())
        FailFile(errno);
    if (Failed()) {
        if (replaced >= 0)
            ::close(replaced);
        Cancel();
        out.Reason = m_reason;
        out.Error = m_error;
        return out;
    }
    static_cast<void>(SyncFolder(QFileInfo(m_file.fileName()).absolutePath()));
    if (replaced >= 0)
        ReleaseInBackground(replaced);
    out.Ok = true;
    out.Written = m_written;
    return out;
}

void CheckedSaveFile::Cancel()
{
    if (!m_file.isOpen())
        return;
    // A commit after the cancel removes the temporary file and fails.
    m_file.cancelWriting();
    static_cast<void>(m_file.commit());
}

bool CheckedSaveFile::SetMode(unsigned mode)
{
    if (Failed())
        return false;
    if (!m_file.isOpen() || ::fchmod(m_file.handle(), static_cast<mode_t>(mode)) != 0) {
        Fail(m_file.isOpen() ? errno : EBADF);
        return false;
    }
    return true;
}

void CheckedSaveFile::Fail(int err, const QString& reason)
{
    if (Failed())
        return;
    m_reason = reason.isEmpty() ? QStringLiteral("无法写入文件") : reason;
    m_error = err;
}

void CheckedSaveFile::Fail(int err)
{
    Fail(err, SystemErrorText(err));
}

void CheckedSaveFile::FailFile(int err)
{
    Fail(FileErrorNumber(m_file, err), FileErrorText(m_file, err));
}

SaveOutcome ReplaceableFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    SaveOutcome out;
    if (::stat(name.constData(), &st) == 0) {
        if (!(st.st_mode & kAnyWrite)) {
            out.Reason = QStringLiteral("文件是只读的");
            out.Error = EACCES;
            return out;
        }
        if (::access(name.constData(), W_OK) != 0) {
            out.Error = errno;
            out.Reason = SystemErrorText(out.Error);
            return out;
        }
    }
    out.Ok = true;
    return out;
}

SaveOutcome SaveWholeFile(const QString& path, QByteArrayView bytes)
{
    return SaveWholeFile(path, {bytes});
}

SaveOutcome SaveWholeFile(const QString& path, std::initializer_list<QByteArrayView> pieces)
{
    CheckedSaveFile file(path);
    if (file.Open()) {
        for (const QByteArrayView piece : pieces) {
            if (!file.Write(piece))
                break;
        }
    }
    return file.Commit();
}

bool SyncFile(int fd, const QString& path)
{
    if (fd < 0 || ::fsync(fd) != 0)
        return false;
    if (IFileSyncWatch* watch = Service<IFileSyncWatch>())
        watch->Synced(path);
    return true;
}

bool SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = SyncFile(fd, folder);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
}

} // namespace kelton
