/*
 * Implements the shared test fixtures and helpers declared in the header: a temporary program
 * folder, a tmpfs of fixed size, a read-only bind mount, child-test launching, fixture paths, file
 * reading and UTF-16 encoding. SmallDisk and ReadOnlyFolder both mount inside the calling thread's
 * private mount namespace from PrivateMountNamespace. That namespace is made once per thread, so a
 * second object on the same thread reuses the first one's namespace, or its reason for failing. A
 * non-empty skip reason means nothing is left mounted, and each destructor undoes only what its
 * constructor mounted.
 */
#include "support/test_support.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

#include <sched.h>
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>

#include "platform/program_folder.h"
#include "platform/save_file.h"

namespace kelton::test {

void ProgramFolderTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    SetProgramFolder(m_dir.path());
}

void ProgramFolderTest::TearDown()
{
    SetProgramFolder(QString());
}

QString ProgramFolderTest::Path(const QString& relative) const
{
    return m_dir.filePath(relative);
}

namespace {

constexpr char kFillerName[] = ".filler";

// The calling thread's own mount namespace, made once, whose mounts do not
// reach the rest of the system. Empty on success, else why not.
QString PrivateMountNamespace()
{
    // static thread_local runs the lambda once per thread; every later call returns the stored
    // reason without unsharing again.
    static thread_local QString reason = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("no mount namespace of its own: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
        // Without making every mount under / private, on a system whose root is a shared mount the
        // later tmpfs and bind mounts would propagate out and be seen beyond the test.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("mounts not private: ") + QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }();
    return reason;
}

} // namespace

SmallDisk::SmallDisk(qint64 bytes)
{
    if (!m_dir.isValid()) {
        m_skipReason = QStringLiteral("no temporary folder");
        return;
    }
    m_skipReason = PrivateMountNamespace();
    if (!m_skipReason.isEmpty())
        return;
    // With the default 4 << 20 bytes this reads "size=4194304,mode=0755".
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        m_skipReason = QStringLiteral("cannot mount a small file system: ") +
                       QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    // The destructor body runs before m_dir is destroyed, so the tmpfs is detached first and
    // QTemporaryDir then removes the folder under it. MNT_DETACH detaches even while files there
    // are open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallDisk::Fill(qint64 leave)
{
    // The room of files that saves replaced comes free first.
    WaitForReplacedFiles();
    QFile filler(FilePath(QString::fromLatin1(kFillerName)));
    // Unbuffered makes each write reach the file system at once, so a short write reports the lack
    // of room at that call and not at a later flush.
    if (!m_mounted || !filler.open(QIODevice::Append | QIODevice::Unbuffered))
        return false;
    // Down to single bytes, so that not even a part of a block is left.
    for (qint64 block = 1 << 16; block > 0; block /= 2) {
        const QByteArray bytes(block, 'x');
        while (filler.write(bytes) == block) {
        }
    }
    QFile probe(FilePath(QStringLiteral(".probe")));
    // The disk counts as full only if a new file opens and its one-byte write falls short. The
    // probe is removed either way.
    const bool full = probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && probe.write("x", 1) != 1;
    probe.remove();
    // The filler gives back leave bytes without going below zero. For example, a 4190208-byte
    // filler with leave 1000 is cut to 4189208.
    return full && (leave <= 0 || filler.resize(std::max<qint64>(0, filler.size() - leave)));
}

void SmallDisk::Free()
{
    QFile::remove(FilePath(QString::fromLatin1(kFillerName)));
}

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : m_folder(QFile::encodeName(folder))
{
    m_skipReason = PrivateMountNamespace();
    if (!m_skipReason.isEmpty())
        return;
    // A read-only bind takes two steps: this mount binds the folder onto itself, and read-only
    // takes effect only with the remount below.
    if (::mount(m_folder.constData(), m_folder.constData(), nullptr, MS_BIND, nullptr) != 0) {
        m_skipReason =
            QStringLiteral("cannot bind a folder: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // Set before the remount so that, if it fails, the bind is known to exist and is detached,
    // which leaves Ready() false.
    m_mounted = true;
    if (::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        m_skipReason =
            QStringLiteral("cannot make a folder read-only: ") + QString::fromLocal8Bit(std::strerror(errno));
        ::umount2(m_folder.constData(), MNT_DETACH);
        m_mounted = false;
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_mounted)
        ::umount2(m_folder.constData(), MNT_DETACH);
}

QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

void StartChildTest(QProcess& child, const QString& test, const QList<std::pair<QString, QString>>& env)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // The child runs the one test it is started for, whatever the run it
    // was started from was told: a shard of its own, a report file.
    for (const QString& name : variables.keys()) {
        if (name.startsWith(QLatin1String("GTEST_")))
            variables.remove(name);
    }
    for (const auto& [name, value] : env)
        variables.insert(name, value);
    child.setProcessEnvironment(variables);
    // /proc/self/exe leads to this test program, so the child runs the same binary. The
    // disabled-tests flag is needed because the target is a DISABLED_ test.
    child.setProgram(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    child.setArguments(
        {QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_also_run_disabled_tests")});
    child.start();
    ASSERT_TRUE(child.waitForStarted());
}

QString FixturePath(const QString& relative)
{
    return QStringLiteral(KELTON_TEST_DATA_DIR "/") + relative;
}

QString SampleHistoryPath()
{
    return QStringLiteral(KELTON_SAMPLE_HISTORY);
}

QString SeededFoldersRoot()
{
    return QStringLiteral(KELTON_TEST_SEED_DIR);
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Utf16WithMark(const QString& text, bool littleEndian)
{
    // The encoder adds no mark of its own, so the mark appears once: "A" gives FF FE 41 00
    // little-endian and FE FF 00 41 big-endian.
    QStringEncoder encoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return (littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) +
           QByteArray(encoder.encode(text));
}

} // namespace kelton::test

// Declared in Qt's namespace, beside QString, so GoogleTest finds it by argument-dependent lookup.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
