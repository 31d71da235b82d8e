#include <csignal>
#include <cstdio>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "platform/program_folder.h"
#include "platform/ui/message_box.h"
#include "qt_app_env.h"
#include "shell/ui/instance_lock.h"
#include "shell_test_fakes.h"
#include "support/test_support.h"

namespace kelton {
namespace {

// A step to take at the next lock of the file at a path, just before the
// lock: what another instance may do between the open of a lock file and
// its lock.
struct BeforeLock {
    QByteArray Path;
    std::function<void()> Step;
};
BeforeLock s_beforeLock;

void ArmBeforeLock(const QString& path, std::function<void()> step)
{
    s_beforeLock = {QFile::encodeName(path), std::move(step)};
}

} // namespace
} // namespace kelton

// Every flock of this test program comes here: the armed step runs at the
// lock of its file, then the lock is the system's.
extern "C" int flock(int fd, int operation) noexcept
{
    kelton::BeforeLock& armed = kelton::s_beforeLock;
    struct stat opened {};
    struct stat named {};
    if (armed.Step && ::fstat(fd, &opened) == 0 && ::stat(armed.Path.constData(), &named) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
        const std::function<void()> step = std::exchange(armed.Step, nullptr);
        step();
    }
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

namespace kelton {
namespace {

constexpr char kChildFolder[] = "KELTON_LOCK_CHILD";

// The child: holds the program folder until it is killed.
TEST(InstanceLockChild, DISABLED_HoldsTheFolderUntilKilled)
{
    SetProgramFolder(qEnvironmentVariable(kChildFolder));
    CInstanceLock lock;
    ASSERT_TRUE(lock.Claim());
    std::puts("folder held");
    std::fflush(stdout);
    for (;;)
        QThread::msleep(50);
}

class InstanceLockTest : public test::ProgramFolderTest {
protected:
    QTemporaryDir m_other;
    test::FakeBoxes m_boxes;
    ScopedService<IMessageBoxes> m_boxesInstalled{&m_boxes};
};

TEST_F(InstanceLockTest, ASecondInstanceIsToldAndEnds)
{
    auto first = std::make_unique<CInstanceLock>();
    ASSERT_TRUE(first->Claim());
    EXPECT_TRUE(first->Held());
    // However old the lock file, its holder still runs.
    QFile file(CInstanceLock::LockPaths().front());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    file.close();

    CInstanceLock second;
    EXPECT_FALSE(second.Claim());
    EXPECT_FALSE(second.Held());
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_EQ(m_boxes.Titles[0], QStringLiteral("系统提示！"));
    EXPECT_TRUE(m_boxes.Texts[0].startsWith(QStringLiteral("Kelton 已经在运行")));
    EXPECT_TRUE(m_boxes.Texts[0].contains(QDir::toNativeSeparators(ProgramFolder())));

    // The lock goes by the folder, however it is reached.
    const QString link = m_other.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(m_dir.path(), link));
    SetProgramFolder(link);
    EXPECT_FALSE(CInstanceLock().Claim());
    EXPECT_EQ(m_boxes.Texts.size(), 2);
    // Another folder is free.
    SetProgramFolder(m_other.path());
    EXPECT_TRUE(CInstanceLock().Claim());
    SetProgramFolder(m_dir.path());

    // Once the first has ended, the folder is free.
    first.reset();
    EXPECT_TRUE(second.Claim());
    EXPECT_EQ(m_boxes.Texts.size(), 2);
}

// A program folder on a full disk, or one that cannot be written, once took
// no lock, and two instances ran side by side on the same files.
TEST_F(InstanceLockTest, AFolderWithoutRoomOrRightToWriteIsGuardedToo)
{
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "full");
        test::SmallDisk disk;
        SKIP_WITHOUT_SMALL_DISK(disk);
        SetProgramFolder(disk.Path());
        if (readOnly)
            ASSERT_EQ(::mount(nullptr, QFile::encodeName(disk.Path()).constData(), nullptr,
                              MS_REMOUNT | MS_RDONLY, nullptr),
                      0);
        else
            ASSERT_TRUE(disk.Fill());
        m_boxes.Texts.clear();
        CInstanceLock first;
        ASSERT_TRUE(first.Claim());
        EXPECT_TRUE(first.Held());
        CInstanceLock second;
        EXPECT_FALSE(second.Claim());
        EXPECT_EQ(m_boxes.Texts.size(), 1);
    }
    SetProgramFolder(m_dir.path());
}

// The runtime folder an instance runs with, for the life of the object; an
// empty one is none given (Qt then takes a folder of its own in /tmp).
class RuntimeFolder {
public:
    explicit RuntimeFolder(const QString& folder)
        : m_set(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), m_saved(qgetenv("XDG_RUNTIME_DIR"))
    {
        if (folder.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    ~RuntimeFolder()
    {
        if (m_set)
            qputenv("XDG_RUNTIME_DIR", m_saved);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    bool m_set;
    QByteArray m_saved;
};

// Two runtime folders for the instances of a test.
class InstanceRuntimes {
public:
    InstanceRuntimes()
    {
        for (const QString& name : {QStringLiteral("one"), QStringLiteral("two")})
            EXPECT_EQ(::mkdir(QFile::encodeName(m_dir.filePath(name)).constData(), 0700), 0);
    }
    QString One() const { return m_dir.filePath(QStringLiteral("one")); }
    QString Two() const { return m_dir.filePath(QStringLiteral("two")); }

private:
    QTemporaryDir m_dir;
};

// The lock lived in the runtime folder alone: two instances whose runtime
// folders differ (another session, or one started without the session's),
// ran on one program folder.
TEST_F(InstanceLockTest, InstancesWithOtherRuntimeFoldersKeepEachOtherOff)
{
    const InstanceRuntimes runtimes;
    const struct {
        const char* name;
        QString first;
        QString second;
    } cases[] = {
        {"other runtime folders", runtimes.One(), runtimes.Two()},
        {"the second without the session's", runtimes.One(), QString()},
        {"the first without the session's", QString(), runtimes.Two()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.Texts.clear();
        CInstanceLock first;
        {
            const RuntimeFolder runtime(c.first);
            ASSERT_TRUE(first.Claim());
        }
        const RuntimeFolder runtime(c.second);
        CInstanceLock second;
        EXPECT_FALSE(second.Claim());
        EXPECT_FALSE(second.Held());
        EXPECT_EQ(m_boxes.Texts.size(), 1);
    }
    // Refused, the second held nothing: once the first is gone the folder is free.
    const RuntimeFolder runtime(runtimes.Two());
    EXPECT_TRUE(CInstanceLock().Claim());
}

// A program folder that cannot be written but holds the lock file of an
// earlier run: the file is locked as it is, read-only.
TEST_F(InstanceLockTest, AReadOnlyLockFileInTheFolderStillGuardsIt)
{
    test::SmallDisk disk;
    SKIP_WITHOUT_SMALL_DISK(disk);
    SetProgramFolder(disk.Path());
    {
        QFile file(ProgramPath(QStringLiteral("Kelt.lock")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(disk.Path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                      nullptr),
              0);
    const InstanceRuntimes runtimes;
    CInstanceLock first;
    {
        const RuntimeFolder runtime(runtimes.One());
        ASSERT_TRUE(first.Claim());
    }
    const RuntimeFolder runtime(runtimes.Two());
    CInstanceLock second;
    EXPECT_FALSE(second.Claim());
    EXPECT_EQ(m_boxes.Texts.size(), 1);
    SetProgramFolder(m_dir.path());
}

// An instance that is ending still holds the folder's lock while it writes
// its settings: a start meanwhile is refused. Its last step removes the
// file, still held; a start from then on takes the folder.
TEST_F(InstanceLockTest, AnEndingInstanceHoldsTheFolderUntilItsLastStep)
{
    const InstanceRuntimes runtimes;
    const QByteArray path = QFile::encodeName(ProgramPath(QStringLiteral("Kelt.lock")));
    const int ending = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(ending, 0);
    ASSERT_EQ(::flock(ending, LOCK_EX | LOCK_NB), 0);

    const RuntimeFolder runtime(runtimes.One());
    CInstanceLock starting;
    EXPECT_FALSE(starting.Claim());
    EXPECT_EQ(m_boxes.Texts.size(), 1);

    ASSERT_EQ(::unlink(path.constData()), 0);
    EXPECT_TRUE(starting.Claim());
    EXPECT_TRUE(QFile::exists(QFile::decodeName(path)));
    ::close(ending);
    // The new file is the one that counts.
    const RuntimeFolder other(runtimes.Two());
    EXPECT_FALSE(CInstanceLock().Claim());
    EXPECT_EQ(m_boxes.Texts.size(), 2);
}

TEST_F(InstanceLockTest, ALockHeldByAnotherProcessIsTakenOverOnlyOnceItHasDied)
{
    QProcess child;
    test::StartChildTest(child, QStringLiteral("InstanceLockChild.DISABLED_HoldsTheFolderUntilKilled"),
                         {{QString::fromLatin1(kChildFolder), m_dir.path()}});
    ASSERT_FALSE(HasFatalFailure());
    QByteArray output;
    const QDeadlineTimer deadline(30000);
    while (!output.contains("folder held") && !deadline.hasExpired() && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    ASSERT_TRUE(output.contains("folder held")) << output.toStdString();

    CInstanceLock lock;
    EXPECT_FALSE(lock.Claim());
    EXPECT_EQ(m_boxes.Texts.size(), 1);

    // Killed, the child leaves its lock file behind: a stale lock.
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished());
    for (const QString& path : CInstanceLock::LockPaths())
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(lock.Claim());
    EXPECT_TRUE(lock.Held());
    EXPECT_EQ(m_boxes.Texts.size(), 1);
}

// The instance that holds the folder may end just after a starting one
// opened the lock file and before it locks it: the lock is then free, and
// the file gone, removed as the holder ended. A lock kept on that file is
// on one no other instance finds, and a third instance ran beside the
// second. The starting instance sees the file gone and locks the one now
// at its name.
TEST_F(InstanceLockTest, ALockFileRemovedBeforeItIsLockedIsNotKept)
{
    // Runtime folders of their own: the program folder's file is the one
    // both look at.
    const InstanceRuntimes runtimes;
    auto first = std::make_unique<CInstanceLock>();
    {
        const RuntimeFolder runtime(runtimes.One());
        ASSERT_TRUE(first->Claim());
    }
    const QString path = ProgramPath(QStringLiteral("Kelt.lock"));
    ArmBeforeLock(path, [&first] { first.reset(); });
    CInstanceLock second;
    {
        const RuntimeFolder runtime(runtimes.Two());
        EXPECT_TRUE(second.Claim());
    }
    ASSERT_EQ(first, nullptr) << "the first instance did not end between the open and the lock";
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(m_boxes.Texts.isEmpty());

    const RuntimeFolder runtime(runtimes.One());
    EXPECT_FALSE(CInstanceLock().Claim());
    EXPECT_EQ(m_boxes.Texts.size(), 1);
}

} // namespace
} // namespace kelton
