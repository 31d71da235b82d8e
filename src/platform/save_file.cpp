#include "platform/save_file.h"

#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/services.h"

namespace kelton {

namespace {

// Names tried for a temporary file before a save gives up.
constexpr int kNameAttempts = 16;
// A replaced file at least this large is let go on a thread of its own;
// the blocks of a smaller one are freed in less time than a thread takes to
// start.
constexpr int64_t kReleaseAside = int64_t(1) << 20;

// A fresh name beside a file, for its temporary copy.
QByteArray TemporaryName(const QByteArray& target)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = target + ".XXXXXX";
    for (qsizetype i = name.size() - 6; i < name.size(); ++i)
        name[i] = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return name;
}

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

CheckedSaveFile::CheckedSaveFile(const QString& path) : m_path(path) {}

CheckedSaveFile::~CheckedSaveFile()
{
    Cancel();
}

bool CheckedSaveFile::Open()
{
    // The room of the files replaced before is free again for this one.
    WaitForReplacedFiles();
    if (m_path.isEmpty()) {
        Fail(qt_error_string(ENOENT));
        return false;
    }
    // A link is written through: the file it names is replaced.
    const QFileInfo target(m_path);
    m_final = QFile::encodeName(target.isSymLink() ? target.symLinkTarget() : target.absoluteFilePath());
    struct stat old {};
    const bool exists = ::stat(m_final.constData(), &old) == 0;
    if (exists && ::access(m_final.constData(), W_OK) != 0) {
        FailWithSystemReason();
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(m_final)).absolutePath());
    // A file without a name leaves nothing behind if the program stops
    // before the commit; a file system without them gets a named one.
    m_fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    for (int attempt = 0; m_fd < 0 && attempt < kNameAttempts; ++attempt) {
        m_temporary = TemporaryName(m_final);
        m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_temporary.clear();
        FailWithSystemReason();
        return false;
    }
    // The new file keeps the permissions of the one it replaces.
    if (exists && ::fchmod(m_fd, old.st_mode & 07777) != 0) {
        FailWithSystemReason();
        Cancel();
        return false;
    }
    return true;
}

bool CheckedSaveFile::Write(QByteArrayView bytes)
{
    if (Failed())
        return false;
    if (m_fd < 0) {
        Fail(QString());
        return false;
    }
    const char* data = bytes.data();
    for (qsizetype left = bytes.size(); left > 0;) {
        const ssize_t written = ::write(m_fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write cut short (the disk filled up part way) is followed by
            // one that says why.
            if (written == 0)
                errno = ENOSPC;
            FailWithSystemReason();
            return false;
        }
        data += written;
        left -= written;
    }
    m_written += bytes.size();
    return true;
}

bool CheckedSaveFile::NameTemporary()
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        QByteArray name = TemporaryName(m_final);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_temporary = std::move(name);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    return false;
}

SaveOutcome CheckedSaveFile::Commit()
{
    SaveOutcome out;
    if (!Failed() && m_fd < 0)
        Fail(QString());
    if (!Failed() && m_written == 0)
        Fail(QString::fromUtf16(kNothingWritten));
    // A file system may take the blocks only now (a network share, a
    // delayed allocation): the content must be on disk before it replaces
    // the old. One sync of the file, one of the folder after the rename.
    if (!Failed() && !SyncFile(m_fd, QFile::decodeName(m_final)))
        FailWithSystemReason();
    if (!Failed() && m_temporary.isEmpty() && !NameTemporary())
        FailWithSystemReason();
    if (!Failed()) {
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0)
            FailWithSystemReason();
    }
    // A large file replaced is held open through the rename, which then
    // only takes its name; it is let go afterwards, off the caller's thread.
    int replaced = -1;
    if (!Failed()) {
        struct stat old {};
        if (::stat(m_final.constData(), &old) == 0 && old.st_size >= kReleaseAside)
            replaced = ::open(m_final.constData(), O_RDONLY | O_CLOEXEC);
        if (::rename(m_temporary.constData(), m_final.constData()) != 0)
            FailWithSystemReason();
    }
    if (Failed()) {
        if (replaced >= 0)
            ::close(replaced);
        Cancel();
        out.Reason = m_reason;
        return out;
    }
    m_temporary.clear();
    static_cast<void>(SyncFolder(QFileInfo(QFile::decodeName(m_final)).absolutePath()));
    if (replaced >= 0)
        ReleaseInBackground(replaced);
    out.Ok = true;
    out.Written = m_written;
    return out;
}

void CheckedSaveFile::Cancel()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.isEmpty())
        ::unlink(std::exchange(m_temporary, QByteArray()).constData());
}

void CheckedSaveFile::Fail(const QString& reason)
{
    if (!Failed())
        m_reason = reason.isEmpty() ? QStringLiteral("无法写入文件") : reason;
}

void CheckedSaveFile::FailWithSystemReason()
{
    const int cause = errno;
    Fail(cause != 0 ? qt_error_string(cause) : QString());
}

SaveOutcome SaveWholeFile(const QString& path, QByteArrayView bytes)
{
    CheckedSaveFile file(path);
    if (file.Open())
        file.Write(bytes);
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
