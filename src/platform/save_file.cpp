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
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    Fail(m_file.errorString());
    return false;
}

bool CheckedSaveFile::Write(QByteArrayView bytes)
{
    if (Failed())
        return false;
    if (!m_file.isOpen()) {
        Fail(m_file.errorString());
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
        Fail(m_file.error() != QFileDevice::NoError ? m_file.errorString()
             : cause != 0                           ? qt_error_string(cause)
                                                    : QStringLiteral("无法写入全部内容"));
        return false;
    }
    m_written += written;
    return true;
}

SaveOutcome CheckedSaveFile::Commit()
{
    SaveOutcome out;
    if (!Failed() && !m_file.isOpen())
        Fail(m_file.errorString());
    if (!Failed() && m_written == 0)
        Fail(QString::fromUtf16(kNothingWritten));
    if (!Failed() && (!m_file.flush() || m_file.error() != QFileDevice::NoError))
        Fail(m_file.errorString());
    // A file system may take the blocks only now (a network share, a
    // delayed allocation): the content must be on disk before it replaces
    // the old.
    if (!Failed() && !SyncFile(m_file.handle(), m_file.fileName()))
        Fail(qt_error_string(errno));
    // A large file replaced is held open through the rename, which then
    // only takes its name; it is let go afterwards, off the caller's thread.
    // A small one is freed by the rename itself, sooner than a thread starts.
    constexpr qint64 kReleasedApart = qint64(1) << 20;
    const int replaced = Failed() || QFileInfo(m_file.fileName()).size() < kReleasedApart
                             ? -1
                             : ::open(QFile::encodeName(m_file.fileName()).constData(), O_RDONLY | O_CLOEXEC);
    if (!Failed() && !m_file.commit())
        Fail(m_file.errorString());
    if (Failed()) {
        if (replaced >= 0)
            ::close(replaced);
        Cancel();
        out.Reason = m_reason;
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
        Fail(m_file.isOpen() ? qt_error_string(errno) : m_file.errorString());
        return false;
    }
    return true;
}

void CheckedSaveFile::Fail(const QString& reason)
{
    if (!Failed())
        m_reason = reason.isEmpty() ? QStringLiteral("无法写入文件") : reason;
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
