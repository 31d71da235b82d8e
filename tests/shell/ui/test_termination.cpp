// SIGTERM, SIGINT and SIGHUP end the program the way closing it does: a
// child process runs the main window on a program folder of its own, changes
// a setting, has a formula typed into its game and not yet written, and is
// sent the signal while idle, during a long operation and with a modal
// dialog open; the settings file and the game's data file must hold the
// changes and the folder's lock be released. So must an exit() from inside
// the event loop, which is how Qt's X11 connection ends the process when the
// display goes. A program started with SIGHUP ignored (nohup) keeps it
// ignored.
//
// The child says when it is where the signal is to find it, and the test
// waits for that, not for a time: on a busy machine the child takes longer
// to get there. The child starts with the signals as a program is started
// with, whatever started the tests (a shell's background job ignores
// SIGINT, nohup SIGHUP).

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/msg_service.h"
#include "data/app_state.h"
#include "data/lottor_data.h"
#include "data/settings.h"
#include "host/ui/app_context.h"
#include "host/ui/shell_windows.h"
#include "platform/program_folder.h"
#include "platform/termination_signals.h"
#include "qt_app_env.h"
#include "shell/ui/instance_lock.h"
#include "shell/ui/mdi_main.h"
#include "shell_test_fakes.h"
#include "support/small_game.h"
#include "support/test_support.h"

namespace kelton {
namespace {

constexpr char kFolderVariable[] = "KELTON_TERM_FOLDER";
constexpr char kModeVariable[] = "KELTON_TERM_MODE";
constexpr char kTermGame[] = "Lottor/term";

void Say(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

// The child: the program as main() runs it, with the toolbar switched off
// once it runs and the game open with "typed" typed as its formula's
// selection formula and not yet written (the keyboard still in the editor);
// then, by mode, idle, inside a long operation that may be stopped, inside
// a modal dialog, or calling exit(1). It says "ready" once it is idle in the
// event loop, inside the operation or inside the dialog. Exit confirmations
// are refused, so that only the signal can end it.
TEST(TerminationChild, DISABLED_RunsUntilSignalled)
{
    SetProgramFolder(qEnvironmentVariable(kFolderVariable));
    const QString mode = qEnvironmentVariable(kModeVariable);
    test::FakeBoxes boxes;
    boxes.Answer = QMessageBox::Cancel;
    const ScopedService<IMessageBoxes> answered(&boxes);
    AppContext context;
    CInstanceLock lock;
    ASSERT_TRUE(lock.Claim());

    MDIMain window(context);
    CTerminationSignals terminationSignals([&window] { window.RequestTermination(); });
    ASSERT_TRUE(terminationSignals.Installed());
    QTimer::singleShot(0, &window, [&] {
        window.Entry(MainCommand::SysBar)->trigger();
        auto game = std::make_shared<CLottorData>();
        ASSERT_FALSE(game->OpenData(1, QString::fromLatin1(kTermGame)));
        GameDocument& doc = context.State.Document;
        doc.Open(game, game->HeadData.BM);
        doc.SetFormulaField(0, 2, QStringLiteral("typed"), GameDocument::DefinitionWrite::WhenFinished);
        ASSERT_TRUE(doc.UnsavedDefinition());
        Say("running");
        if (mode == QLatin1String("operation")) {
            CMsg msg;
            msg.StartPrg(1000000, 0, nullptr, true);
            for (int32_t i = 0; i < 1000000; ++i) {
                if (msg.IsClick()) {
                    Say("operation stopped");
                    break;
                }
                msg.prgValue(i);
                msg.DoEvents();
                if (i == 0)
                    Say("ready");
                QThread::msleep(2);
            }
            msg.EndPrg();
        } else if (mode == QLatin1String("dialog")) {
            QDialog dialog(&window);
            QTimer::singleShot(0, &dialog, [] { Say("ready"); });
            if (dialog.exec() == QDialog::Rejected)
                Say("dialog cancelled");
        } else if (mode == QLatin1String("exit")) {
            std::exit(1);
        } else {
            QTimer::singleShot(0, &window, [] { Say("ready"); });
        }
    });
    EXPECT_EQ(window.Run(), 0);
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(QLatin1Char(';')).toStdString();
    Say("ended");
}

// The child's disposition of signal as the system reports it: 'c' caught by
// a handler, 'i' ignored, 'd' the default.
char Disposition(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return '?';
    const quint64 bit = quint64(1) << (signal - 1);
    char said = 'd';
    for (const QByteArray& line : status.readAll().split('\n')) {
        const bool caught = line.startsWith("SigCgt:");
        if ((caught || line.startsWith("SigIgn:")) && (line.mid(7).trimmed().toULongLong(nullptr, 16) & bit))
            said = caught ? 'c' : 'i';
    }
    return said;
}

// No start, signal or shut-down takes this long however busy the machine:
// a child still short of what it was waited for is stuck.
constexpr int kStuckMs = 300000;

class TerminationTest : public test::ProgramFolderTest {};

TEST_F(TerminationTest, ASignalEndsTheProgramAndKeepsTheSettings)
{
    struct Case {
        int signal; // 0: none, the child ends by itself
        const char* mode;
        const char* said; // what the child says on the way out
        int exitCode = 0;
        bool noHangUp = false; // started by nohup: SIGHUP ignored, SIGTERM then
    };
    const Case cases[] = {
        {SIGTERM, "idle", "ended"},
        {SIGINT, "idle", "ended"},
        {SIGHUP, "idle", "ended"},
        {SIGTERM, "operation", "operation stopped"},
        {SIGINT, "dialog", "dialog cancelled"},
        {SIGHUP, "dialog", "dialog cancelled"},
        {0, "exit", "running", 1},
        {SIGHUP, "idle", "ended", 0, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.signal) + (c.noHangUp ? " nohup" : ""));
        // A program folder of its own, whose settings show the toolbar.
        const QString folder = m_dir.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        SetProgramFolder(folder);
        AppState written;
        IniSystem(written);
        written.SettingRecord.SetShowToolBar(kTrue);
        ASSERT_TRUE(SaveSetFile(written, QString::fromLatin1(kSetFileKey)));
        {
            const std::unique_ptr<CLottorData> game =
                test::SmallGame(QString::fromLatin1(kTermGame), {"123", "456"});
            game->HeadData.WayGroupAdd(QStringLiteral("组"));
            game->HeadData.WayAdd(0, QStringLiteral("一"), QStringLiteral("1"), 0, QString());
            ASSERT_FALSE(game->SaveDefinition());
        }

        QProcess child;
        QList<std::pair<QString, QString>> env = {
            {QString::fromLatin1(kFolderVariable), folder},
            {QString::fromLatin1(kModeVariable), QLatin1String(c.mode)}};
        // exit() leaves every object of the window behind on purpose: no
        // leak report for it under the sanitizers.
        if (c.signal == 0)
            env.append({QStringLiteral("ASAN_OPTIONS"),
                        qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":detect_leaks=0")});
        // The signals at their defaults and let through, or SIGHUP ignored
        // as nohup starts a program (async-signal-safe calls only: the
        // child runs this between fork and exec).
        child.setChildProcessModifier([noHangUp = c.noHangUp] {
            sigset_t set;
            sigemptyset(&set);
            for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
                sigaddset(&set, number);
                ::signal(number, number == SIGHUP && noHangUp ? SIG_IGN : SIG_DFL);
            }
            ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
        });
        test::StartChildTest(child, QStringLiteral("TerminationChild.DISABLED_RunsUntilSignalled"), env);
        ASSERT_FALSE(HasFatalFailure());
        // Where the signal is to find it: idle, inside the operation or the
        // dialog; the exit() comes right after "running".
        const QByteArray awaited = c.signal == 0 ? "running" : "ready";
        QByteArray output;
        QDeadlineTimer stuck(kStuckMs);
        while (!output.contains(awaited) && !stuck.hasExpired() && child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
        }
        ASSERT_TRUE(output.contains(awaited)) << output.toStdString();
        const qint64 pid = child.processId();
        // A signal the child does not catch could not end it as closing
        // does ('c' caught, 'i' ignored, 'd' default).
        if (c.noHangUp) {
            // The program keeps SIGHUP ignored: the system drops it.
            EXPECT_EQ(Disposition(pid, SIGHUP), 'i');
            ASSERT_EQ(Disposition(pid, SIGTERM), 'c');
            ::kill(static_cast<pid_t>(pid), SIGHUP);
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        } else if (c.signal != 0) {
            ASSERT_EQ(Disposition(pid, c.signal), 'c');
            ::kill(static_cast<pid_t>(pid), c.signal);
        }
        // A child seen to end while its output was read has ended.
        if (child.state() != QProcess::NotRunning && !child.waitForFinished(kStuckMs)) {
            child.kill();
            child.waitForFinished();
            FAIL() << "the signal did not end the child";
        }
        output += child.readAllStandardOutput();
        ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child.exitCode(), c.exitCode) << output.toStdString();
        EXPECT_TRUE(output.contains(c.said)) << output.toStdString();
        if (c.signal != 0) {
            EXPECT_TRUE(output.contains("ended")) << output.toStdString();
        }
        // The folder is free again.
        EXPECT_TRUE(CInstanceLock().Claim());

        // The setting changed after the start was written.
        AppState read; // what a new run reads the file into
        IniSystem(read);
        ASSERT_EQ(read.SetFileState, SettingsFileState::Loaded);
        EXPECT_EQ(read.SettingRecord.ShowToolBar(), 0);
        // And so does the formula typed.
        CLottorData stored;
        ASSERT_FALSE(stored.OpenData(1, QString::fromLatin1(kTermGame)));
        EXPECT_EQ(stored.HeadData.WayGet(0, 2), QStringLiteral("typed"));
    }
}

} // namespace
} // namespace kelton
