#include "platform/save_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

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

namespace {

// Whether a file without a name can be given one later: through the
// links of /proc/self/fd.
bool CanNameUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", F_OK) == 0;
    return can;
}

// The file a path leads to through its links (at most 128 of them, as
// the system follows); the path itself when it is not a link. Its status
// in st; false when there is no file there.
bool FollowLinks(QByteArray& path, struct stat& st)
{
    for (int depth = 0; depth < 128; ++depth) {
        if (::lstat(path.constData(), &st) != 0)
            return false;
        if (!S_ISLNK(st.st_mode))
            return true;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n >= target.size())
            return true;
        target.truncate(n);
        if (!target.startsWith('/')) {
            const qsizetype slash = path.lastIndexOf('/');
            target.prepend(slash < 0 ? QByteArray() : path.left(slash + 1));
        }
        path = target;
    }
    return ::stat(path.constData(), &st) == 0;
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// A name beside the target that no file has yet, for the temporary file.
QByteArray TemporaryName(const QByteArray& target)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Names differ from one save to the next and from other processes';
    // one taken meanwhile is passed over by the caller.
    static std::atomic<quint64> s_names = 0;
    QByteArray name = target + ".XXXXXX";
    quint64 bits = (quint64(::getpid()) << 20) ^ (s_names.fetch_add(1) * 0x9E3779B97F4A7C15ULL) ^
                   quint64(std::chrono::steady_clock::now().time_since_epoch().count());
    for (qsizetype i = name.size() - 6; i < name.size(); ++i) {
        name[i] = kLetters[bits % (sizeof(kLetters) - 1)];
        bits /= sizeof(kLetters) - 1;
    }
    return name;
}

} // namespace

CheckedSaveFile::CheckedSaveFile(const QString& path) : m_path(path) {}

CheckedSaveFile::~CheckedSaveFile()
{
    Cancel();
}

bool CheckedSaveFile::Open()
{
    if (IsOpen() || Failed())
        return IsOpen();
    // The room of the files replaced before is free again for this one.
    WaitForReplacedFiles();
    m_target = QFile::encodeName(m_path);
    struct stat st {};
    const bool exists = !m_target.isEmpty() && FollowLinks(m_target, st);
    if (m_target.isEmpty() || (exists && S_ISDIR(st.st_mode))) {
        Fail(qt_error_string(EISDIR));
        return false;
    }
    if (exists && ::access(m_target.constData(), W_OK) != 0) {
        Fail(qt_error_string(errno));
        return false;
    }
    // A file replaced keeps its permissions; until they are set the new
    // content is its owner's alone. A new file takes those of any new file.
    const mode_t mode = exists ? 0600 : 0666;
    m_replacedSize = exists ? int64_t(st.st_size) : -1;
    if (CanNameUnnamedFiles()) {
        m_fd = ::open(FolderOf(m_target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        // File systems that make no unnamed files say so in one of these.
        if (m_fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            Fail(qt_error_string(errno));
            return false;
        }
    }
    for (int attempt = 0; m_fd < 0 && attempt < 100; ++attempt) {
        m_temp = TemporaryName(m_target);
        m_fd = ::open(m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_temp.clear();
        Fail(qt_error_string(errno));
        return false;
    }
    if (exists && ::fchmod(m_fd, st.st_mode & 0777) != 0) {
        Fail(qt_error_string(errno));
        Cancel();
        return false;
    }
    return true;
}

bool CheckedSaveFile::Write(QByteArrayView bytes)
{
    if (Failed())
        return false;
    if (!IsOpen()) {
        Fail(QString());
        return false;
    }
    const char* at = bytes.data();
    for (qsizetype left = bytes.size(); left > 0;) {
        const ssize_t n = ::write(m_fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write cut short (the disk filled up part way) is followed
            // by one that says why; one that says nothing still failed.
            Fail(n < 0 ? qt_error_string(errno) : QStringLiteral("无法写入全部内容"));
            return false;
        }
        at += n;
        left -= n;
        m_written += n;
    }
    return true;
}

bool CheckedSaveFile::PutInPlace()
{
    // An unnamed file is given a name of its own beside the target first:
    // a link cannot replace a file, a rename can.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int attempt = 0; m_temp.isEmpty() && attempt < 100; ++attempt) {
        const QByteArray name = TemporaryName(m_target);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
            m_temp = name;
        else if (errno != EEXIST)
            return false;
    }
    if (m_temp.isEmpty()) {
        errno = EEXIST;
        return false;
    }
    // Some file systems report a failed write only when the file is closed.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0 || ::rename(m_temp.constData(), m_target.constData()) != 0)
        return false;
    m_temp.clear(); // it is the target now
    return true;
}

SaveOutcome CheckedSaveFile::Commit()
{
    SaveOutcome out;
    if (!Failed() && !IsOpen())
        Fail(QString());
    if (!Failed() && m_written == 0)
        Fail(QString::fromUtf16(kNothingWritten));
    // A file system may take the blocks only now (a network share, a
    // delayed allocation): the content must be on disk before it replaces
    // the old.
    if (!Failed() && !SyncFile(m_fd, m_path))
        Fail(qt_error_string(errno));
    // A large file replaced is held open through the rename, which then
    // only takes its name; it is let go afterwards, off the caller's thread.
    // A small one is freed by the rename itself, sooner than a thread starts.
    constexpr int64_t kReleasedApart = int64_t(1) << 20;
    const int replaced =
        Failed() || m_replacedSize < kReleasedApart ? -1 : ::open(m_target.constData(), O_RDONLY | O_CLOEXEC);
    if (!Failed() && !PutInPlace())
        Fail(qt_error_string(errno));
    if (Failed()) {
        if (replaced >= 0)
            ::close(replaced);
        Cancel();
        out.Reason = m_reason;
        return out;
    }
    static_cast<void>(SyncFolder(QFile::decodeName(FolderOf(m_target))));
    if (replaced >= 0)
        ReleaseInBackground(replaced);
    out.Ok = true;
    out.Written = m_written;
    return out;
}

void CheckedSaveFile::Cancel()
{
    if (IsOpen())
        ::close(std::exchange(m_fd, -1));
    if (!m_temp.isEmpty())
        ::unlink(m_temp.constData());
    m_temp.clear();
}

bool CheckedSaveFile::SetMode(unsigned mode)
{
    if (Failed())
        return false;
    if (!IsOpen() || ::fchmod(m_fd, static_cast<mode_t>(mode)) != 0) {
        Fail(IsOpen() ? qt_error_string(errno) : QString());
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
