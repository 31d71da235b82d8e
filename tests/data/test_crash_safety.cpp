// Kills a process that keeps saving the settings file, a game's data file and
// its statistics, at random moments, and checks that every file it leaves is
// whole: the settings and the draws are one of the versions written, and the
// game opens with statistics equal to a fresh build of the draws it holds.
// Kills a first start at random moments too: the next start completes it.

#include <csignal>
#include <memory>
#include <random>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "core/msg_service.h"
#include "data/app_state.h"
#include "data/draw_text.h"
#include "data/first_start.h"
#include "data/lottor_data.h"
#include "data/settings.h"
#include "platform/gbk.h"
#include "platform/program_folder.h"
#include "sample_game.h"
#include "support/test_support.h"

namespace kelton {
namespace {

constexpr char kChildVariable[] = "KELTON_CRASH_CHILD";
constexpr int kBaseDraws = 300;
constexpr char kGame[] = "Lottor/lottor1000";

// The history the writer holds in round r: the base draws plus r % 7 more,
// and every third round the last draw changed in place, so that some saves
// change draws without changing their count.
std::vector<Draw> HistoryOfRound(const std::vector<Draw>& all, int round)
{
    std::vector<Draw> draws(all.begin(), all.begin() + kBaseDraws + round % 7);
    if (round % 3 == 1)
        draws.back().Num[1] = static_cast<int16_t>((draws.back().Num[1] + 1) % 10);
    return draws;
}

// A start of the program on the program folder as far as the data goes:
// settings read, the first start's seeding, and the default game opened.
// The game, or nullptr when none opens.
std::shared_ptr<CLottorData> StartAsTheProgramDoes(AppState& app)
{
    IniSystem(app);
    CLottoItem& items = app.LottoItems;
    if (SeedProgramFolder(items, app.SetFileState,
                          [&app] { SaveSetFile(app, QString::fromLatin1(kSetFileKey)); }))
        SaveSetFile(app, QString::fromLatin1(kSetFileKey));
    auto game = std::make_shared<CLottorData>();
    if (game->OpenData(8, items.LottoItemGet(items.SelectItem(), CLottoItem::kItemPath)))
        return nullptr;
    return game;
}

// The child: saves without end until it is killed. Disabled, so that only
// CrashSafetyTest runs it, in a process of its own.
TEST(CrashSafetyChild, DISABLED_SavesUntilKilled)
{
    const QString folder = qEnvironmentVariable(kChildVariable);
    ASSERT_FALSE(folder.isEmpty());
    SetProgramFolder(folder);
    AppState app;
    IniSystem(app);
    const std::vector<Draw> all = test::SampleDraws(kBaseDraws + 7);
    CLottorData data;
    ASSERT_FALSE(data.OpenData(8, QString::fromLatin1(kGame)));
    for (int round = 1;; ++round) {
        app.LottoItems.LottoAdd(QStringLiteral("0"), QStringLiteral("g%1").arg(round),
                                QStringLiteral("Lottor/none"));
        ASSERT_TRUE(SaveSetFile(app, QString::fromLatin1(kSetFileKey)));
        ASSERT_GT(data.Add(HistoryOfRound(all, round)), 0);
        ASSERT_FALSE(data.UpData());
        if (round % 4 == 0) {
            ASSERT_FALSE(data.ReStat());
        }
    }
}

// The child: changes one draw in place (the count stays) and dies while the
// statistics are being brought up to date, after the draws were written.
TEST(CrashSafetyChild, DISABLED_KilledWhileUpdatingStatistics)
{
    const QString folder = qEnvironmentVariable(kChildVariable);
    ASSERT_FALSE(folder.isEmpty());
    SetProgramFolder(folder);
    CLottorData data;
    ASSERT_FALSE(data.OpenData(8, QString::fromLatin1(kGame)));
    ASSERT_GT(data.Add(HistoryOfRound(test::SampleDraws(kBaseDraws + 7), 1)), 0);
    HeadlessMsgDisplay display;
    display.OnPump = [](int) { ::raise(SIGKILL); };
    const ScopedService<IMsgDisplay> shown(&display);
    static_cast<void>(data.UpData()); // killed before it returns
}

// The child: a first start on the empty program folder, as the program
// makes it (the sample game installed, then opened), then waits to be killed.
TEST(CrashSafetyChild, DISABLED_FirstStart)
{
    const QString folder = qEnvironmentVariable(kChildVariable);
    ASSERT_FALSE(folder.isEmpty());
    SetProgramFolder(folder);
    AppState app;
    StartAsTheProgramDoes(app);
    for (;;)
        QThread::msleep(1000);
}

// Runs child tests in processes of their own and compares statistics files
// with a fresh build.
class CrashHarness : public test::ProgramFolderTest {
protected:
    AppState m_state; // fresh for each test

    // The statistics files of the game as a fresh build of its draws makes them.
    void ExpectStatisticsMatchAFreshBuild(const CLottorData& data)
    {
        QTemporaryDir other;
        ASSERT_TRUE(other.isValid());
        const QString copy = other.filePath(QStringLiteral("copy"));
        ASSERT_TRUE(QFile::copy(data.FilePath(), copy));
        CLottorData fresh;
        ASSERT_FALSE(fresh.OpenData(8, copy)); // no statistics there: builds all
        for (int16_t v = 0; v < 8; ++v) {
            QFile a(CLottorData::StatPath(data.FilePath(), v));
            QFile b(CLottorData::StatPath(copy, v));
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            EXPECT_TRUE(a.readAll() == b.readAll()) << "view " << v << " differs from a fresh build";
        }
    }

    // Runs one child test in a process of its own and kills it after
    // delayMs (or lets it die by itself with delayMs < 0).
    void RunChild(const char* test, int delayMs)
    {
        QProcess child;
        test::StartChildTest(child, QStringLiteral("CrashSafetyChild.") + QLatin1String(test),
                             {{QString::fromLatin1(kChildVariable), m_dir.path()}});
        if (HasFatalFailure())
            return;
        if (delayMs >= 0) {
            QThread::msleep(static_cast<unsigned long>(delayMs));
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        }
        ASSERT_TRUE(child.waitForFinished());
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit)
            << "the child stopped on its own: " << child.readAllStandardOutput().toStdString();
    }
};

// A digest of each statistics file of a data file.
std::vector<size_t> ViewDigests(const QString& dataFile)
{
    std::vector<size_t> digests;
    for (int16_t v = 0; v < 8; ++v)
        digests.push_back(qHash(test::FileBytes(CLottorData::StatPath(dataFile, v))));
    return digests;
}

TEST_F(CrashHarness, AnInterruptedFirstStartIsCompletedByTheNext)
{
    std::mt19937 random(20261211);
    // A whole first start takes about 400 ms here: its data file comes
    // within the first tens of them, the statistics take the rest. Some
    // kills come after it.
    std::uniform_int_distribution<int> delayMs(0, 450);

    QByteArray data;           // the data file of every completed start
    std::vector<size_t> fresh; // the statistics of a fresh build of it
    for (int kill = 0; kill < 8; ++kill) {
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            ASSERT_TRUE(QFileInfo(m_dir.filePath(name)).isDir()
                            ? QDir(m_dir.filePath(name)).removeRecursively()
                            : QFile::remove(m_dir.filePath(name)));
        const int delay = delayMs(random);
        RunChild("DISABLED_FirstStart", delay);
        if (HasFatalFailure())
            return;

        // The next start opens the sample game.
        AppState next;
        const std::shared_ptr<CLottorData> game = StartAsTheProgramDoes(next);
        ASSERT_TRUE(game) << "killed after " << delay << " ms";
        EXPECT_EQ(game->HeadData.LottorName, QStringLiteral("福彩3D"));
        EXPECT_EQ(game->NumCount(), 8374) << "killed after " << delay << " ms";
        const CLottoItem& items = next.LottoItems;
        ASSERT_EQ(items.LottoCount(), 1);
        EXPECT_EQ(items.LottoItemGet(0, CLottoItem::kItemName), QStringLiteral("福彩3D"));

        if (fresh.empty()) {
            data = test::FileBytes(game->FilePath());
            QTemporaryDir other;
            ASSERT_TRUE(other.isValid());
            const QString copy = other.filePath(QStringLiteral("copy"));
            ASSERT_TRUE(QFile::copy(game->FilePath(), copy));
            CLottorData built;
            ASSERT_FALSE(built.OpenData(8, copy)); // no statistics there: builds all
            fresh = ViewDigests(copy);
        }
        EXPECT_TRUE(test::FileBytes(game->FilePath()) == data) << "killed after " << delay << " ms";
        EXPECT_EQ(ViewDigests(game->FilePath()), fresh) << "killed after " << delay << " ms";
    }
}

class CrashSafetyTest : public CrashHarness {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        IniSystem(m_state);
        m_all = test::SampleDraws(kBaseDraws + 7);
        CLottorData data;
        ASSERT_FALSE(data.CreateData(test::SampleDefinitionText(), QString::fromLatin1(kGame), 1000));
        ASSERT_FALSE(data.OpenData(8, QString::fromLatin1(kGame)));
        ASSERT_GT(data.Add(HistoryOfRound(m_all, 0)), 0);
        ASSERT_FALSE(data.UpData());
        ASSERT_TRUE(SaveSetFile(m_state, QString::fromLatin1(kSetFileKey)));
    }

    // True when draws is the history of some round.
    bool IsAWrittenHistory(const CLottorData& data) const
    {
        for (int round = 0; round < 21; ++round) { // the histories repeat every 21 rounds
            const std::vector<Draw> expected = HistoryOfRound(m_all, round);
            if (data.NumCount() != static_cast<int16_t>(expected.size()))
                continue;
            bool same = true;
            for (int16_t i = 0; same && i < data.NumCount(); ++i) {
                same = data.NumName(i) == expected[i].Issue;
                // Positions in the store run from the units up; LineToNum's
                // rows run in reading order.
                for (int16_t p = 1; same && p <= 3; ++p)
                    same = data.Num(p, i) == expected[i].Num[4 - p];
            }
            if (same)
                return true;
        }
        return false;
    }

    std::vector<Draw> m_all;
};

TEST_F(CrashSafetyTest, AKillDuringTheStatisticsUpdateRebuildsThem)
{
    RunChild("DISABLED_KilledWhileUpdatingStatistics", -1);
    CLottorData data;
    ASSERT_FALSE(data.OpenData(8, QString::fromLatin1(kGame)));
    ASSERT_TRUE(IsAWrittenHistory(data));
    ExpectStatisticsMatchAFreshBuild(data);
}

TEST_F(CrashSafetyTest, EveryFileIsWholeAfterAKill)
{
    std::mt19937 random(20261210);
    std::uniform_int_distribution<int> delayMs(20, 400);

    for (int kill = 0; kill < 12; ++kill) {
        RunChild("DISABLED_SavesUntilKilled", delayMs(random));
        if (HasFatalFailure())
            return;

        m_state.LottoItems = CLottoItem();
        OpenSetFile(m_state, QString::fromLatin1(kSetFileKey));
        ASSERT_EQ(m_state.SetFileState, SettingsFileState::Loaded) << "kill " << kill;
        // The games the child added are g1, g2, ... in order, none missing.
        const CLottoItem& items = m_state.LottoItems;
        for (int16_t i = 0; i < items.LottoCount(); ++i)
            EXPECT_EQ(items.LottoItemGet(i, CLottoItem::kItemName), QStringLiteral("g%1").arg(i + 1));

        CLottorData data;
        ASSERT_FALSE(data.OpenData(8, QString::fromLatin1(kGame))) << "kill " << kill;
        EXPECT_TRUE(IsAWrittenHistory(data)) << "kill " << kill << ": " << data.NumCount() << " draws";
        ExpectStatisticsMatchAFreshBuild(data);
        // Start the next child from a clean list, so names stay in step.
        m_state.LottoItems = CLottoItem();
        ASSERT_TRUE(SaveSetFile(m_state, QString::fromLatin1(kSetFileKey)));
    }
}

} // namespace
} // namespace kelton
