// A full disk loses nothing: every save of the settings and of a game's data
// file fails, says so, and leaves the file that was there whole, so that the
// next start, with room again, finds the games and their draws as they were.

#include <memory>

#include <QFile>

#include <gtest/gtest.h>

#include "data/app_state.h"
#include "data/first_start.h"
#include "data/lottor_data.h"
#include "data/settings.h"
#include "engine/stat.h"
#include "platform/gbk.h"
#include "platform/program_folder.h"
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

} // namespace
} // namespace kelton
