// The main window on a program folder whose disk is full: every write that
// fails says which file and why, and the files stay as they were.

#include <cerrno>

#include <QAction>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "data/app_state.h"
#include "data/lottor_data.h"
#include "data/settings.h"
#include "engine/stat.h"
#include "host/ui/shell_windows.h"
#include "platform/disk_space.h"
#include "platform/program_folder.h"
#include "platform/system_error.h"
#include "qt_app_env.h"
#include "shell/lottor_loader.h"
#include "shell/ui/mdi_main.h"
#include "shell_test_fakes.h"
#include "support/open_game.h"
#include "support/test_support.h"

namespace kelton {
namespace {

const QString kFullDiskGame =
    QStringLiteral("[LOTTONAME]\r\n三位数\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n");
const QString kGame = QStringLiteral("Lottor/game");

// count draws of issues 2024001.. .
std::vector<Draw> Draws(int count)
{
    std::vector<Draw> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back({2024001 + i, {0, int16_t(i % 10), int16_t(i / 10 % 10), int16_t(i / 100 % 10)}});
    return draws;
}

// The draw editor: confirms the draws the test sets.
class ConfirmingEditor : public IDataSetForm {
public:
    void SetSelTsp(const QString&) override {}
    std::optional<DrawList> ShowModal(QWidget*) override { return Confirmed; }
    DrawList Confirmed;
};

class FullDiskMainWindowTest : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SKIP_WITHOUT_SMALL_DISK(m_disk);
        SetProgramFolder(m_disk.Path());
    }

    // A game of four draws, its statistics built, as the game the settings
    // open.
    void MakeGame()
    {
        {
            CLottorData created;
            ASSERT_FALSE(created.CreateData(kFullDiskGame, kGame, 1000));
        }
        CLottorData game;
        ASSERT_FALSE(game.OpenData(CStat::kViewCount, kGame));
        ASSERT_EQ(game.Add(Draws(4)), 4);
        ASSERT_FALSE(game.UpData());
        WriteSettings(false, {{QStringLiteral("三位数"), kGame}});
    }

    static QString NoSpace() { return SystemErrorText(ENOSPC); }
    // What a failure of the game's statistics for want of room says after
    // the file: all the statistics files, and the room they need and have.
    static QString StatsWithoutRoom(const QString& data, const FileFault& fault)
    {
        return data + QStringLiteral(".0 至 game.7\n") + NoSpace() + QStringLiteral("：分析数据需要 ") +
               ByteCountText(fault.Needed, true) + QStringLiteral("，磁盘上可用的只有 ") +
               ByteCountText(fault.Free, false);
    }
    static QString RebuildWithRoom()
    {
        return QStringLiteral("有了空间后再点击“重新生成分析数据”，分析数据即可生成。");
    }

    test::SmallDisk m_disk{16 << 20};
};

// The settings that cannot be saved at exit are told, with the file and
// why; the game list, which did not change, is not named among the changes
// lost.
TEST_F(FullDiskMainWindowTest, SettingsThatCannotBeSavedAtExitAreReported)
{
    WriteSettings(false, {});
    const QByteArray before = test::FileBytes(m_disk.FilePath(QStringLiteral("Kelt.dat")));
    MDIMain& main = Start();
    main.Entry(MainCommand::SysBar)->trigger(); // a change to save
    ASSERT_TRUE(m_disk.Fill());
    m_boxes.Texts.clear();
    main.MDIForm_Unload();
    EXPECT_EQ(m_boxes.Texts,
              QStringList{QStringLiteral("设置文件无法保存，本次运行中的更改未能保存：") +
                          m_disk.FilePath(QStringLiteral("Kelt.dat")) + QLatin1Char('\n') + NoSpace()});
    EXPECT_TRUE(test::FileBytes(m_disk.FilePath(QStringLiteral("Kelt.dat"))) == before);
}

// Draws confirmed in the editor, and the statistics rebuilt from the menu,
// on a disk that fills up: each message names the files that could not be
// written and the system's reason, for the statistics the room they need and
// the room free, and the remedy; the statistics keep none of the room. With
// room again the rebuild completes the statistics the update could not
// write. Draws that could not be written stay out of the game, and the
// rebuild writes none of them.
TEST_F(FullDiskMainWindowTest, DrawsAndStatisticsThatCannotBeWrittenSayWhy)
{
    MakeGame();
    m_loader.emplace(&OpenLottorFile);
    ConfirmingEditor editor;
    Windows().DataSetForm = [&editor] { return &editor; };
    MDIMain& main = Start();
    ASSERT_TRUE(test::OpenGame(State()));
    const QString data = test::OpenGame(State())->FilePath();

    // Room for the draws, none for their statistics.
    ASSERT_TRUE(m_disk.Fill(16 << 10));
    const auto statSizes = [&data] {
        qint64 bytes = 0;
        for (int16_t v = 0; v < CStat::kViewCount; ++v)
            bytes += QFileInfo(CLottorData::StatPath(data, v)).size();
        return bytes;
    };
    const qint64 statBytes = statSizes();
    editor.Confirmed.Draws = Draws(100);
    m_boxes.Texts.clear();
    main.Entry(MainCommand::SysDataEdit)->trigger();
    const FileFault& fault = test::OpenGame(State())->Fault();
    EXPECT_EQ(m_boxes.Texts,
              QStringList{QStringLiteral("更新开奖号码失败，无法写入文件：") + StatsWithoutRoom(data, fault) +
                          QLatin1Char('\n') + RebuildWithRoom()});
    EXPECT_GT(fault.Needed, fault.Free);
    EXPECT_EQ(test::OpenGame(State())->NumCount(), 100);
    EXPECT_EQ(statSizes(), statBytes);

    // The rebuild has no more room than the update had.
    m_boxes.Texts.clear();
    main.Entry(MainCommand::DataRefresh)->trigger();
    EXPECT_EQ(m_boxes.Texts, QStringList{QStringLiteral("重新生成分析数据失败，无法写入文件：") +
                                         StatsWithoutRoom(data, test::OpenGame(State())->Fault()) +
                                         QLatin1Char('\n') + RebuildWithRoom()});
    EXPECT_EQ(statSizes(), statBytes);

    // No room for the draws either: they stay as they were.
    ASSERT_TRUE(m_disk.Fill());
    const QByteArray stored = test::FileBytes(data);
    editor.Confirmed.Draws = Draws(101);
    m_boxes.Texts.clear();
    main.Entry(MainCommand::SysDataEdit)->trigger();
    EXPECT_EQ(m_boxes.Texts,
              QStringList{
                  QStringLiteral("更新开奖号码失败，无法写入文件：") + data + QLatin1Char('\n') + NoSpace() +
                  QStringLiteral(
                      "\n开奖号码未作改动。这次的修改留在开奖号码窗口中，有了空间后再点击“更新”即可写入。")});
    EXPECT_TRUE(test::FileBytes(data) == stored);
    EXPECT_EQ(test::OpenGame(State())->NumCount(), 100);

    m_disk.Free();
    m_boxes.Texts.clear();
    main.Entry(MainCommand::DataRefresh)->trigger();
    EXPECT_TRUE(m_boxes.Texts.isEmpty()) << m_boxes.Texts.join(u'|').toStdString();
    EXPECT_EQ(test::OpenGame(State())->StatView(7)->RecordCount(), 101);
    EXPECT_TRUE(test::FileBytes(data) == stored);
}

// A game whose statistics must be built as it opens, on a full disk.
TEST_F(FullDiskMainWindowTest, AGameWhoseStatisticsCannotBeBuiltSaysWhy)
{
    MakeGame();
    const QString data = ProgramPath(kGame);
    for (int16_t v = 0; v < CStat::kViewCount; ++v)
        ASSERT_TRUE(QFile::remove(CLottorData::StatPath(data, v)));
    const QByteArray stored = test::FileBytes(data);
    ASSERT_TRUE(m_disk.Fill());
    m_loader.emplace(&OpenLottorFile);
    Start();
    EXPECT_FALSE(test::OpenGame(State()));
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_TRUE(m_boxes.Texts[0].startsWith(QStringLiteral("打开彩票“三位数”失败，分析数据无法写入文件：") +
                                            data + QLatin1Char('\n') + NoSpace() +
                                            QStringLiteral("：分析数据需要 ")))
        << m_boxes.Texts[0].toStdString();
    EXPECT_TRUE(m_boxes.Texts[0].endsWith(QStringLiteral("，磁盘上可用的只有 0\u00A0字节\n"
                                                         "有了空间后再打开这种彩票即可生成分析数据。\n"
                                                         "彩票数据文件未作任何改动。")))
        << m_boxes.Texts[0].toStdString();
    EXPECT_TRUE(test::FileBytes(data) == stored);
    for (int16_t v = 0; v < CStat::kViewCount; ++v)
        EXPECT_FALSE(QFileInfo::exists(CLottorData::StatPath(data, v))) << v;
}

} // namespace
} // namespace kelton
