// A full disk loses nothing: every save of the settings and of a game's data
// file fails, says so, and leaves the file that was there whole, so that the
// next start, with room again, finds the games and their draws as they were.

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <vector>

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "data/app_state.h"
#include "data/first_start.h"
#include "data/lottor_data.h"
#include "data/settings.h"
#include "engine/stat.h"
#include "engine/stat_file.h"
#include "platform/disk_space.h"
#include "platform/gbk.h"
#include "platform/program_folder.h"
#include "platform/system_error.h"
#include "sample_game.h"
#include "support/test_support.h"

namespace kelton {
namespace {

constexpr char kDiskGame[] = "Lottor/lottor1000";
constexpr int kDraws = 300;

class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_SMALL_DISK(m_disk);
        SetProgramFolder(m_disk.Path());
        IniSystem(m_state);
        CLottorData created;
        ASSERT_FALSE(created.CreateData(test::SampleDefinitionText(), QString::fromLatin1(kDiskGame), 1000,
                                        test::SampleDraws(kDraws)));
        CLottoItem& items = m_state.LottoItems;
        items.LottoGroupAdd(QStringLiteral("全部彩票"));
        ASSERT_TRUE(
            items.LottoAdd(QStringLiteral("0"), QStringLiteral("福彩3D"), QString::fromLatin1(kDiskGame)));
        ASSERT_TRUE(SaveSetFile(m_state, QString::fromLatin1(kSetFileKey)));
        m_game = std::make_unique<CLottorData>();
        ASSERT_FALSE(m_game->OpenData(8, QString::fromLatin1(kDiskGame)));
        m_settings = test::FileBytes(m_state.SetFilePath);
        m_data = test::FileBytes(m_game->FilePath());
        ASSERT_FALSE(m_settings.isEmpty());
        ASSERT_FALSE(m_data.isEmpty());
    }

    void TearDown() override
    {
        m_game.reset();
        SetProgramFolder(QString());
    }

    AppState m_state; // fresh for each test
    test::SmallDisk m_disk{32 << 20};
    std::unique_ptr<CLottorData> m_game;
    QByteArray m_settings;
    QByteArray m_data;
};

// As the program ends: the settings are saved and the game is released.
// The saves once left empty files behind and reported success: every game
// gone from the list, the history lost.
TEST_F(FullDiskTest, AnExitLeavesTheSettingsAndTheGameWhole)
{
    const QString dataPath = m_game->FilePath();
    ASSERT_TRUE(m_disk.Fill());
    m_state.LottoItems.LottoAdd(QStringLiteral("0"), QStringLiteral("新彩票"), QStringLiteral("Lottor/new"));

    QString reason;
    EXPECT_FALSE(SaveSetFile(m_state, QString::fromLatin1(kSetFileKey), &reason));
    EXPECT_FALSE(reason.isEmpty());
    m_game.reset();
    EXPECT_TRUE(test::FileBytes(m_state.SetFilePath) == m_settings);
    EXPECT_TRUE(test::FileBytes(dataPath) == m_data);

    // The next start, with room again, has the game and its draws.
    m_disk.Free();
    m_state.LottoItems = CLottoItem();
    IniSystem(m_state);
    ASSERT_EQ(m_state.LottoItems.LottoCount(), 1);
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, QString::fromLatin1(kDiskGame)));
    EXPECT_EQ(game.NumCount(), kDraws);
}

// A draw update that cannot be written keeps the file, and the game keeps
// the draws the file holds: no later write (a rebuild, another update)
// stores the refused draws unasked. Asked again with room, it is written.
TEST_F(FullDiskTest, ADrawUpdateThatCannotBeWrittenKeepsTheFileAndTheStoredDraws)
{
    ASSERT_TRUE(m_disk.Fill());
    const std::vector<Draw> more = test::SampleDraws(kDraws + 1);
    ASSERT_GT(m_game->Add(more), 0);
    EXPECT_TRUE(m_game->UpData()); // failed
    EXPECT_TRUE(m_game->DrawsRestored());
    EXPECT_TRUE(test::FileBytes(m_game->FilePath()) == m_data);
    EXPECT_EQ(m_game->NumCount(), kDraws);
    EXPECT_EQ(m_game->StatView(0)->RecordCount(), kDraws + 1);

    m_disk.Free();
    EXPECT_FALSE(m_game->ReStat());
    EXPECT_TRUE(test::FileBytes(m_game->FilePath()) == m_data);
    ASSERT_GT(m_game->Add(more), 0);
    EXPECT_FALSE(m_game->UpData());
    EXPECT_FALSE(m_game->DrawsRestored());
    CLottorData reopened;
    ASSERT_FALSE(reopened.OpenData(8, QString::fromLatin1(kDiskGame)));
    EXPECT_EQ(reopened.NumCount(), kDraws + 1);
}

// A game of kDraws draws on a small disk, its statistics not built.
class StatsRoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_SMALL_DISK(m_disk);
        SetProgramFolder(m_disk.Path());
        CLottorData created;
        ASSERT_FALSE(created.CreateData(test::SampleDefinitionText(), QString::fromLatin1(kDiskGame), 1000,
                                        test::SampleDraws(kDraws)));
        m_data = created.FilePath();
    }

    void TearDown() override { SetProgramFolder(QString()); }

    // The bytes of a statistics file of `records` records of the game.
    int64_t StatBytes(int32_t records) const
    {
        CLottorHead head;
        head.SetHeadStr(test::SampleDefinitionText());
        return kStatHeaderLen + records * StatLayout::RecordBytes(head.BcDataLen, head.BcMain, head.BM);
    }
    // The sizes of the views' files, -1 for one that is not there.
    std::vector<int64_t> StatSizes() const
    {
        std::vector<int64_t> sizes;
        for (int16_t v = 0; v < CStat::kViewCount; ++v) {
            const QFileInfo file(CLottorData::StatPath(m_data, v));
            sizes.push_back(file.exists() ? file.size() : -1);
        }
        return sizes;
    }
    int64_t Free() const { return RoomOnDisk(m_disk.Path()).Free; }

    test::SmallDisk m_disk{32 << 20};
    QString m_data;
};

// Statistics that cannot fit on their disk are not begun: the disk keeps
// the room it had, the fault says how much room the statistics need and how
// much is free, and the next opening with room builds them. The first start
// once left every file cut and the disk full, so that neither the settings
// file nor the help pages could be written.
TEST_F(StatsRoomTest, StatisticsThatCannotFitAreNotBegun)
{
    const DiskRoom empty = RoomOnDisk(m_disk.Path());
    const int64_t needed = CStat::kViewCount * empty.Taken(StatBytes(kDraws + 1));
    // A byte short of the room: the files take whole blocks.
    ASSERT_TRUE(m_disk.Fill(needed - 1));
    const int64_t free = Free();
    ASSERT_LT(free, needed);
    CLottorData game;
    EXPECT_TRUE(game.OpenData(CStat::kViewCount, QString::fromLatin1(kDiskGame)));
    EXPECT_EQ(game.OpenFailureReason(), OpenFailure::StatsNotWritten);
    EXPECT_EQ(StatSizes(), std::vector<int64_t>(CStat::kViewCount, -1));
    EXPECT_EQ(Free(), free);
    const FileFault& fault = game.Fault();
    EXPECT_EQ(fault.File, m_data);
    EXPECT_EQ(fault.Error, ENOSPC);
    EXPECT_EQ(fault.StatFiles, CStat::kViewCount);
    EXPECT_EQ(fault.Needed, needed);
    EXPECT_EQ(fault.Free, free);
    EXPECT_EQ(FaultFileText(fault), CLottorData::StatPath(m_data, 0) + QStringLiteral(" 至 lottor1000.7"));
    EXPECT_EQ(FaultReasonText(fault), QStringLiteral("磁盘空间不足：分析数据需要 ") +
                                          ByteCountText(needed, true) +
                                          QStringLiteral("，磁盘上可用的只有 ") + ByteCountText(free, false));

    // Room to the block.
    m_disk.Free();
    ASSERT_TRUE(m_disk.Fill(needed));
    ASSERT_FALSE(game.OpenData(CStat::kViewCount, QString::fromLatin1(kDiskGame)));
    EXPECT_EQ(game.StatView(7)->RecordCount(), kDraws + 1);
    const std::vector<int64_t> whole(CStat::kViewCount, StatBytes(kDraws + 1));
    EXPECT_EQ(StatSizes(), whole);

    // A file gone, and no room for it: the files there are made anew only
    // when all fit, and stay as they are.
    m_disk.Free();
    game.Clear();
    ASSERT_TRUE(QFile::remove(CLottorData::StatPath(m_data, 3)));
    const QByteArray view0 = test::FileBytes(CLottorData::StatPath(m_data, 0));
    ASSERT_TRUE(m_disk.Fill(empty.Taken(StatBytes(kDraws + 1)) - 1));
    EXPECT_TRUE(game.OpenData(CStat::kViewCount, QString::fromLatin1(kDiskGame)));
    std::vector<int64_t> one = whole;
    one[3] = -1;
    EXPECT_EQ(StatSizes(), one);
    EXPECT_TRUE(test::FileBytes(CLottorData::StatPath(m_data, 0)) == view0);
    EXPECT_EQ(game.Fault().Needed, empty.Taken(StatBytes(kDraws + 1)));
    m_disk.Free();
    ASSERT_FALSE(game.OpenData(CStat::kViewCount, QString::fromLatin1(kDiskGame)));
    EXPECT_EQ(StatSizes(), whole);
}

// The files a file system will not let grow past a size (a limit of the
// process here): a build that fails on the way removes every file it wrote,
// whether it made them anew (an opening) or wrote them over from the first
// record (a rebuild), and names the file that failed and why. With the
// limit gone, the next build writes them all.
TEST_F(StatsRoomTest, ABuildThatFailsOnTheWayRemovesTheFilesItWrote)
{
    const int64_t limit = StatBytes(kDraws + 1) / 2;
    struct rlimit was {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    const auto held = [&](bool on) {
        ASSERT_NE(::signal(SIGXFSZ, on ? SIG_IGN : SIG_DFL), SIG_ERR);
        struct rlimit now = was;
        now.rlim_cur = on ? static_cast<rlim_t>(limit) : was.rlim_cur;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &now), 0);
    };
    const int64_t free = Free();
    CLottorData game;
    held(true);
    EXPECT_TRUE(game.OpenData(CStat::kViewCount, QString::fromLatin1(kDiskGame)));
    held(false);
    EXPECT_EQ(game.OpenFailureReason(), OpenFailure::StatsNotWritten);
    EXPECT_EQ(StatSizes(), std::vector<int64_t>(CStat::kViewCount, -1));
    EXPECT_EQ(Free(), free);
    EXPECT_TRUE(game.Fault().File.startsWith(m_data + QLatin1Char('.'))) << game.Fault().File.toStdString();
    EXPECT_EQ(game.Fault().Reason, SystemErrorText(EFBIG));
    EXPECT_EQ(game.Fault().StatFiles, 0);

    ASSERT_FALSE(game.OpenData(CStat::kViewCount, QString::fromLatin1(kDiskGame)));
    const std::vector<int64_t> whole(CStat::kViewCount, StatBytes(kDraws + 1));
    ASSERT_EQ(StatSizes(), whole);
    held(true);
    EXPECT_TRUE(game.ReStat());
    held(false);
    EXPECT_EQ(StatSizes(), std::vector<int64_t>(CStat::kViewCount, -1));
    EXPECT_EQ(game.StatView(0)->RecordCount(), 0);
    EXPECT_FALSE(game.ReStat());
    EXPECT_EQ(StatSizes(), whole);
    EXPECT_EQ(game.StatView(7)->RecordCount(), kDraws + 1);
}

// A draw whose statistics find no room: the draw is written and the game's,
// and the records added to the views are taken back, each file cut to the
// length it had and every view left empty, to be built again as one. A
// rebuild with no more room writes nothing; with room it builds them all.
TEST_F(StatsRoomTest, AnAppendThatFindsNoRoomTakesBackWhatItAdded)
{
    CLottorData game;
    ASSERT_FALSE(game.OpenData(CStat::kViewCount, QString::fromLatin1(kDiskGame)));
    const std::vector<int64_t> before = StatSizes();
    ASSERT_EQ(before, std::vector<int64_t>(CStat::kViewCount, StatBytes(kDraws + 1)));
    const DiskRoom disk = RoomOnDisk(m_disk.Path());
    const int64_t needed =
        CStat::kViewCount * (disk.Taken(StatBytes(kDraws + 2)) - disk.Taken(StatBytes(kDraws + 1)));
    // Room for the data file and a view's record or two.
    ASSERT_TRUE(m_disk.Fill(needed / 4));
    ASSERT_GT(game.Add(test::SampleDraws(kDraws + 1)), 0);
    EXPECT_TRUE(game.UpData());
    EXPECT_FALSE(game.DrawsRestored());
    EXPECT_EQ(game.NumCount(), kDraws + 1);
    EXPECT_EQ(StatSizes(), before);
    for (int16_t v = 0; v < CStat::kViewCount; ++v)
        EXPECT_EQ(game.StatView(v)->RecordCount(), 0) << v;
    const FileFault& fault = game.Fault();
    EXPECT_EQ(fault.Error, ENOSPC);
    EXPECT_EQ(fault.StatFiles, CStat::kViewCount);
    EXPECT_EQ(fault.Needed, needed);
    EXPECT_EQ(fault.Free, Free());

    // The rebuild asks for the room of every record again.
    const int64_t free = Free();
    EXPECT_TRUE(game.ReStat());
    EXPECT_EQ(StatSizes(), before);
    EXPECT_EQ(Free(), free);
    EXPECT_EQ(game.Fault().StatFiles, CStat::kViewCount);
    EXPECT_EQ(game.Fault().Needed, needed);

    m_disk.Free();
    EXPECT_FALSE(game.ReStat());
    EXPECT_EQ(StatSizes(), std::vector<int64_t>(CStat::kViewCount, StatBytes(kDraws + 2)));
    EXPECT_EQ(game.StatView(7)->RecordCount(), kDraws + 2);
    CLottorData reopened;
    ASSERT_FALSE(reopened.OpenData(CStat::kViewCount, QString::fromLatin1(kDiskGame)));
    EXPECT_EQ(reopened.StatView(7)->RecordCount(), kDraws + 2);
}

} // namespace
} // namespace kelton
