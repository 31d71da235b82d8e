// What reaches the disk itself, in which order, when a game's draws change:
// a power cut at any moment must never leave old statistics that pass for
// the new draws, nor a new file under a name the folder does not yet hold.

#include <map>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include "data/first_start.h"
#include "data/lottor_data.h"
#include "engine/stat.h"
#include "platform/gbk.h"
#include "platform/program_folder.h"
#include "platform/save_file.h"
#include "support/sync_calls.h"
#include "support/test_support.h"

namespace kelton {
namespace {

class SyncLog : public IFileSyncWatch {
public:
    void Synced(const QString& path) override { Paths << path; }
    QStringList Paths;
};

class DurabilityTest : public test::ProgramFolderTest {
protected:
    // The first n draws of the sample history.
    static void SampleDraws(std::vector<Draw>& draws, size_t n)
    {
        ASSERT_TRUE(ReadSampleHistory(test::SampleHistoryPath(), 3, draws));
        draws.resize(n);
    }

    // A 3D game of the given draws, its eight views built.
    void MakeGame(CLottorData& game, const std::vector<Draw>& draws)
    {
        QFile definition(DefaultsFolder() + QStringLiteral("/LottorTemplate/3D.Ltr"));
        ASSERT_TRUE(definition.open(QIODevice::ReadOnly));
        ASSERT_FALSE(game.CreateData(FromGbk(definition.readAll()), QStringLiteral("Lottor/g"), 1, draws));
        ASSERT_FALSE(game.OpenData(8, QStringLiteral("Lottor/g")));
    }
};

// An edit that keeps the number of draws: the statistics' count on disk is
// all that tells old statistics from current ones.
TEST_F(DurabilityTest, TheStaleMarkIsOnDiskBeforeTheDrawsAndTheNewNameAfterThem)
{
    std::vector<Draw> draws;
    ASSERT_NO_FATAL_FAILURE(SampleDraws(draws, 200));
    CLottorData game;
    ASSERT_NO_FATAL_FAILURE(MakeGame(game, draws));

    draws.back().Num[1] = static_cast<int16_t>((draws.back().Num[1] + 1) % 10);
    ASSERT_GT(game.Add(draws), 0);
    SyncLog log;
    const ScopedService<IFileSyncWatch> watched(&log);
    ASSERT_FALSE(game.UpData());

    const qsizetype data = log.Paths.indexOf(game.FilePath());
    ASSERT_GE(data, 0) << log.Paths.join(u' ').toStdString();
    for (int16_t v = 0; v < 8; ++v) {
        const qsizetype marked = log.Paths.indexOf(CLottorData::StatPath(game.FilePath(), v));
        EXPECT_GE(marked, 0) << "view " << v;
        EXPECT_LT(marked, data) << "view " << v;
    }
    EXPECT_GT(log.Paths.indexOf(QFileInfo(game.FilePath()).absolutePath(), data), data);
}

// A view whose stale mark cannot be written leaves the draws unwritten, and
// the failure names the view's file and why.
TEST_F(DurabilityTest, AStaleMarkThatCannotBeWrittenSaysWhichFileAndWhy)
{
    std::vector<Draw> draws;
    ASSERT_NO_FATAL_FAILURE(SampleDraws(draws, 200));
    CLottorData game;
    ASSERT_NO_FATAL_FAILURE(MakeGame(game, draws));
    const QByteArray before = test::FileBytes(game.FilePath());

    // The open handle of view 3's file now takes no writes, as on a disk
    // that went read-only under the program.
    const QString stat = QFileInfo(CLottorData::StatPath(game.FilePath(), 3)).canonicalFilePath();
    int handle = -1;
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        if (fd.symLinkTarget() == stat)
            handle = fd.fileName().toInt();
    }
    ASSERT_GE(handle, 0);
    const int readOnly = ::open(QFile::encodeName(stat).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(readOnly, 0);
    ASSERT_EQ(::dup2(readOnly, handle), handle);
    ::close(readOnly);

    draws.back().Num[1] = static_cast<int16_t>((draws.back().Num[1] + 1) % 10);
    ASSERT_GT(game.Add(draws), 0);
    EXPECT_TRUE(game.UpData());
    EXPECT_EQ(QFileInfo(game.Fault().File).canonicalFilePath(), stat);
    EXPECT_FALSE(game.Fault().Reason.isEmpty());
    EXPECT_EQ(test::FileBytes(game.FilePath()), before);
}

// A rebuild of the statistics leaves the draws as they are on disk: the
// build writes the views again byte for byte, so nothing is marked or
// synced before it.
TEST_F(DurabilityTest, ARebuildOfUnchangedDrawsSyncsNothing)
{
    std::vector<Draw> draws;
    ASSERT_NO_FATAL_FAILURE(SampleDraws(draws, 200));
    CLottorData game;
    ASSERT_NO_FATAL_FAILURE(MakeGame(game, draws));
    const QByteArray before = test::FileBytes(CLottorData::StatPath(game.FilePath(), 5));

    SyncLog log;
    {
        const ScopedService<IFileSyncWatch> watched(&log);
        ASSERT_FALSE(game.ReStat());
    }
    EXPECT_TRUE(log.Paths.isEmpty()) << log.Paths.join(u' ').toStdString();
    EXPECT_EQ(test::FileBytes(CLottorData::StatPath(game.FilePath(), 5)), before);
}

// A rebuild with a new custom period (set in an earlier session) writes
// records the files did not hold: each view's zero count is on the disk
// itself before its first record is rewritten, so that a power cut during
// the build leaves a view that is rebuilt, never one of two periods.
TEST_F(DurabilityTest, ARebuildWithANewCustomPeriodPutsTheStaleMarkOnDiskFirst)
{
    std::vector<Draw> draws;
    ASSERT_NO_FATAL_FAILURE(SampleDraws(draws, 200));
    {
        CLottorData first;
        ASSERT_NO_FATAL_FAILURE(MakeGame(first, draws));
        ASSERT_EQ(first.HeadData.CustomStat, 10);
        first.HeadData.CustomStat = 30; // as the options change writes it
        ASSERT_FALSE(first.SaveDefinition());
    }
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, QStringLiteral("Lottor/g")));

    // What each view's file holds when it is synced: its count, and the
    // period its next-issue record was counted with.
    const StatLayout& layout = *game.StatView(0)->Layout();
    const qsizetype periodAt = 37 + 200 * qsizetype(layout.RecLen()) + 2 * qsizetype(layout.Period);
    class HeaderLog : public IFileSyncWatch {
    public:
        explicit HeaderLog(qsizetype at) : m_at(at) {}
        void Synced(const QString& path) override
        {
            const QByteArray bytes = test::FileBytes(path);
            if (bytes.size() >= m_at + 2)
                Seen[path].push_back({qFromLittleEndian<int32_t>(bytes.constData() + 29),
                                      qFromLittleEndian<int16_t>(bytes.constData() + m_at)});
        }
        std::map<QString, std::vector<std::pair<int32_t, int16_t>>> Seen;

    private:
        qsizetype m_at;
    } log(periodAt);
    {
        const ScopedService<IFileSyncWatch> watched(&log);
        ASSERT_FALSE(game.ReStat());
    }
    for (int16_t v = 0; v < 8; ++v) {
        const QString path = CLottorData::StatPath(game.FilePath(), v);
        const std::vector<std::pair<int32_t, int16_t>> once = {{0, 10}};
        EXPECT_EQ(log.Seen[path], once) << "view " << v;
        EXPECT_EQ(game.StatView(v)->CustomStat(), 30);
    }
    EXPECT_EQ(test::FileBytes(CLottorData::StatPath(game.FilePath(), 3)).mid(periodAt, 2),
              QByteArray("\x1e\0", 2));
}

// An append changes the number of draws: statistics of the old count are
// refused by the next open as they stand, so none is synced before the
// draws; even all of their writes lost leave statistics that are rebuilt.
TEST_F(DurabilityTest, AnAppendSyncsNoStatisticsAndOldOnesAreRebuilt)
{
    std::vector<Draw> draws;
    ASSERT_NO_FATAL_FAILURE(SampleDraws(draws, 201));
    const Draw last = draws.back();
    draws.pop_back();
    CLottorData game;
    ASSERT_NO_FATAL_FAILURE(MakeGame(game, draws));
    std::vector<QByteArray> before;
    for (int16_t v = 0; v < 8; ++v)
        before.push_back(test::FileBytes(CLottorData::StatPath(game.FilePath(), v)));

    draws.push_back(last);
    ASSERT_EQ(game.Add(draws), 201);
    SyncLog log;
    const int syncsBefore = test::SyncCalls();
    {
        const ScopedService<IFileSyncWatch> watched(&log);
        ASSERT_FALSE(game.UpData());
    }
    // The data file synced, then its folder; no statistics, and no sync
    // beyond these and QSaveFile's own of the data file.
    EXPECT_EQ(log.Paths, QStringList({game.FilePath(), QFileInfo(game.FilePath()).absolutePath()}));
    EXPECT_EQ(test::SyncCalls() - syncsBefore, 3);

    std::vector<QByteArray> built;
    for (int16_t v = 0; v < 8; ++v) {
        const QString path = CLottorData::StatPath(game.FilePath(), v);
        built.push_back(test::FileBytes(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(before[static_cast<size_t>(v)]), before[static_cast<size_t>(v)].size());
    }
    CLottorData again;
    ASSERT_FALSE(again.OpenData(8, QStringLiteral("Lottor/g")));
    for (int16_t v = 0; v < 8; ++v)
        EXPECT_EQ(test::FileBytes(CLottorData::StatPath(game.FilePath(), v)), built[static_cast<size_t>(v)])
            << "view " << v;
}

} // namespace
} // namespace kelton
