#include "shell/ui/instance_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/program_folder.h"
#include "platform/string_table.h"
#include "platform/ui/message_box.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// The program folder as one path, however it was reached.
QString FolderKey()
{
    const QString folder = ProgramFolder();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

// True when the open file fd is the file at path, not one put in its place
// (or removed) by the instance that held it before.
bool StillThere(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

CInstanceLock::CInstanceLock() = default;

CInstanceLock::~CInstanceLock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that no one can take the file that goes;
    // one who opened it meanwhile sees it gone and opens the new one.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

QString CInstanceLock::LockPath()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty() || !QFileInfo(runtime).isDir())
        return ProgramPath(QStringLiteral("Kelt.lock"));
    const QByteArray key = QCryptographicHash::hash(FolderKey().toUtf8(), QCryptographicHash::Sha256).toHex();
    return runtime + QStringLiteral("/kelton-") + QString::fromLatin1(key.left(32)) + QStringLiteral(".lock");
}

CInstanceLock::Outcome CInstanceLock::TryLock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC); // there, but no right to write
        if (fd < 0)
            return Outcome::NoLock;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::NoLock;
        }
        if (StillThere(fd, name)) {
            m_fd = fd;
            m_path = path;
            return Outcome::Held;
        }
        ::close(fd); // released and removed meanwhile: the next file is the one
    }
    return Outcome::NoLock;
}

bool CInstanceLock::Claim(QWidget* owner)
{
    if (Held())
        return true;
    // The lock is a kernel lock on a file of the user's runtime folder (a
    // memory file system) named after the program folder: it needs no room
    // and no right to write in the program folder, and it goes with the
    // process, however that ends.
    const Outcome outcome = TryLock(LockPath());
    if (outcome != Outcome::HeldElsewhere)
        return true; // a folder nobody can lock is not guarded
    MsgBox(owner, QMessageBox::Warning, LoadResString(Res::SystemPrompt),
           u"Kelton 已经在运行，正在使用这个数据文件夹：\n"_s + QDir::toNativeSeparators(ProgramFolder()) +
               u"\n\n一个数据文件夹只能由一个 Kelton 使用，本次启动将退出。"_s);
    return false;
}

bool CInstanceLock::Held() const
{
    return m_fd >= 0;
}

} // namespace kelton
