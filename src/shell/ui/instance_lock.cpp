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
    Release();
}

void CInstanceLock::Release()
{
    // Each file is removed while still held, so that no one can take the
    // file that goes; one who opened it meanwhile sees it gone and opens
    // the new one.
    for (const HeldFile& held : m_held) {
        ::unlink(QFile::encodeName(held.Path).constData());
        ::close(held.Fd);
    }
    m_held.clear();
}

QStringList CInstanceLock::LockPaths()
{
    QStringList paths;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        const QByteArray key =
            QCryptographicHash::hash(FolderKey().toUtf8(), QCryptographicHash::Sha256).toHex();
        paths << runtime + QStringLiteral("/kelton-") + QString::fromLatin1(key.left(32)) +
                     QStringLiteral(".lock");
    }
    paths << ProgramPath(QStringLiteral("Kelt.lock"));
    return paths;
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
            m_held.push_back({fd, path});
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
    // The runtime folder's lock (a memory file system) needs no room and no
    // right to write in the program folder; the program folder's own lock
    // is seen by an instance whose runtime folder is another, or that has
    // none. The folder is made first, so that a first start holds it too.
    static_cast<void>(QDir().mkpath(ProgramFolder()));
    for (const QString& path : LockPaths()) {
        if (TryLock(path) != Outcome::HeldElsewhere)
            continue; // a file nobody can lock guards nothing
        Release();
        MsgBox(owner, QMessageBox::Warning, LoadResString(Res::SystemPrompt),
               u"Kelton 已经在运行，正在使用这个数据文件夹：\n"_s +
                   QDir::toNativeSeparators(ProgramFolder()) +
                   u"\n\n一个数据文件夹只能由一个 Kelton 使用，本次启动将退出。"_s);
        return false;
    }
    return true;
}

bool CInstanceLock::Held() const
{
    return !m_held.empty();
}

} // namespace kelton
