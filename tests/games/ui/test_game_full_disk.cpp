// The draw editor and the game's options on a disk that fills up, as the
// user walks them: what cannot be written is told, never shown as stored,
// kept for another try and asked for before it is lost; with room again it
// is written, and the next start finds it.

#include <cerrno>
#include <optional>

#include <sys/stat.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "data/app_state.h"
#include "data/lottor_data.h"
#include "data/settings.h"
#include "engine/stat.h"
#include "game_window_test.h"
#include "games/ui/data_set_form.h"
#include "games/ui/game_windows.h"
#include "games/ui/lotto_logo.h"
#include "games/ui/lotto_option.h"
#include "platform/program_folder.h"
#include "platform/system_error.h"
#include "platform/ui/flex_grid.h"
#include "shell/lottor_loader.h"
#include "shell/ui/mdi_main.h"
#include "support/open_game.h"
#include "support/test_support.h"

namespace kelton::test {
namespace {

using namespace Qt::StringLiterals;

const QString kThreeDigits = u"[LOTTONAME]\r\n三位数\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"_s;
const QString kExitQuestion = u"你真的要退出程序吗？按确定退出。"_s;

// The main window over two games of three draws each (issues 101..103), on
// a small disk, started on the first.
class GameFullDiskTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        SKIP_WITHOUT_SMALL_DISK(m_disk);
        SetProgramFolder(m_disk.Path());
        InstallGameWindows(Windows(), m_context.State);
        m_loader.emplace(OpenLottorFile);
        for (const QString& path : {u"Lottor/game"_s, u"Lottor/other"_s}) {
            {
                CLottorData created;
                ASSERT_FALSE(created.CreateData(kThreeDigits, path, 1000));
            }
            CLottorData game;
            ASSERT_FALSE(game.OpenData(CStat::kViewCount, path));
            ASSERT_EQ(
                game.AddStrNum(game.HeadData.GetDefFormat(), u"101:1 2 3\r\n102:4 5 6\r\n103:7 8 9\r\n"_s),
                3);
            ASSERT_FALSE(game.UpData());
        }
        WriteSettings(false, {{u"游戏"_s, u"Lottor/game"_s}, {u"另一个"_s, u"Lottor/other"_s}});
        Start();
        ASSERT_TRUE(test::OpenGame(State()));
        m_data = Game().FilePath();
        m_stored = test::FileBytes(m_data);
        m_boxes.Texts.clear();
    }

    CLottorData& Game() const { return *test::OpenGame(State()); }
    void Trigger(MainCommand command) const { m_main->Entry(command)->trigger(); }
    static QString NoSpace() { return SystemErrorText(ENOSPC); }

    // The draw editor shown: the draw typed is added and "更新" pressed.
    void AddDrawAndUpdate(const QString& numbers)
    {
        OnModal<FDataSet>([numbers](FDataSet& form) {
            form.Controls().txtBcMain->setText(numbers);
            form.Controls().CmdAdd->click();
            form.Controls().cmdOK->click();
        });
        Trigger(MainCommand::SysDataEdit);
    }
    // The draw editor opened again shows the draws the game holds, ending
    // with lastRow, and no edit waiting: "更新" then asks nothing and says
    // nothing.
    void ExpectTheEditorOpensOnTheStoredDraws(const QString& lastRow)
    {
        QString shown;
        bool changed = true;
        m_boxes.Texts.clear();
        UpdateAgain(shown, changed);
        EXPECT_EQ(shown, lastRow);
        EXPECT_FALSE(changed);
        EXPECT_TRUE(m_boxes.Texts.isEmpty()) << m_boxes.Texts.join(u'|').toStdString();
    }
    // The draw editor shown: its last row noted, then "更新" pressed.
    void UpdateAgain(QString& lastRow, bool& changed)
    {
        OnModal<FDataSet>([&](FDataSet& form) {
            const CFlexGrid& grid = *form.Controls().Grid;
            lastRow = grid.TextMatrix(grid.Rows() - 1, 0) + u':' + grid.TextMatrix(grid.Rows() - 1, 1);
            changed = form.GridChanged();
            form.Controls().cmdOK->click();
        });
        Trigger(MainCommand::SysDataEdit);
    }
    // The exit asked, answered with answer; true when the window closed.
    bool Exit(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        m_boxes.Answer = answer;
        const bool closed = m_main->close();
        m_boxes.Answer = QMessageBox::Ok;
        return closed;
    }
    // The next start, the window before gone.
    void Restart()
    {
        MainWindowTest::Restart();
        ASSERT_TRUE(test::OpenGame(State()));
    }
    // The options dialog sets the custom ranking period.
    void SetCustomPeriod(int period)
    {
        OnModal<FLottoOption>([period](FLottoOption& options) {
            options.cboCustomStat()->setCurrentIndex(period - 1);
            options.CmdOk()->click();
        });
        Trigger(MainCommand::SysLottorOption);
    }
    // The custom period the data file holds, read apart from the program.
    int16_t StoredPeriod() const
    {
        CLottorData stored;
        EXPECT_FALSE(stored.OpenData(1, m_data));
        return stored.HeadData.CustomStat;
    }

    SmallDisk m_disk{16 << 20};
    QString m_data;
    QByteArray m_stored;
};

// A draw added on a full disk: the failure says so and the history stays
// the stored one; the editor offers the edit again, changed and not stored,
// and "更新" writes it once there is room. The exit asks before it goes; the
// next start finds the draw written.
TEST_F(GameFullDiskTest, ADrawThatCannotBeWrittenIsOfferedAgainAndWrittenWithRoom)
{
    ASSERT_TRUE(m_disk.Fill());
    AddDrawAndUpdate(u"1 2 3"_s);
    ASSERT_EQ(m_boxes.Texts.size(), 2); // the question, then the failure
    EXPECT_TRUE(
        m_boxes.Texts[1].startsWith(u"更新开奖号码失败，无法写入文件："_s + m_data + u'\n' + NoSpace()))
        << m_boxes.Texts[1].toStdString();
    EXPECT_EQ(Game().NumCount(), 3);
    EXPECT_EQ(Game().StatView(0)->RecordCount(), 4);
    EXPECT_TRUE(test::FileBytes(m_data) == m_stored);

    // Still no room: "更新" without a further edit tries again, and says so.
    QString lastRow;
    bool changed = false;
    m_boxes.Texts.clear();
    UpdateAgain(lastRow, changed);
    EXPECT_EQ(lastRow, u"104:1 2 3"_s);
    EXPECT_TRUE(changed);
    ASSERT_EQ(m_boxes.Texts.size(), 2);
    EXPECT_TRUE(m_boxes.Texts[1].startsWith(u"更新开奖号码失败"_s));
    EXPECT_EQ(Game().NumCount(), 3);

    m_boxes.Texts.clear();
    EXPECT_FALSE(Exit(QMessageBox::Cancel));
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_EQ(m_boxes.Texts[0],
              u"开奖号码的修改未能写入彩票数据文件，退出后这些修改将丢失。\n\n"_s + kExitQuestion);

    m_disk.Free();
    m_boxes.Texts.clear();
    UpdateAgain(lastRow, changed);
    EXPECT_EQ(m_boxes.Texts, QStringList{u"你真的要把刚才的操作更新到分析数据中去吗？"_s});
    ASSERT_EQ(Game().NumCount(), 4);
    EXPECT_EQ(Game().NumName(3), 104);
    EXPECT_EQ(Game().StatView(0)->RecordCount(), 5);

    m_boxes.Texts.clear();
    ASSERT_TRUE(Exit());
    EXPECT_EQ(m_boxes.Texts, QStringList{kExitQuestion});
    Restart();
    EXPECT_EQ(Game().NumCount(), 4);
    EXPECT_EQ(Game().NumName(3), 104);
}

// A draw written whose statistics then find no room: the failure names the
// statistics file, and the draw is the game's, stored. Nothing waits for
// another try: the editor opens on the stored draws, unchanged, and the
// exit asks about no draws.
TEST_F(GameFullDiskTest, ADrawWrittenWhoseStatisticsFailIsNotKeptAsUnwritten)
{
    // Room for the data file, not for a draw's statistics in every view.
    ASSERT_TRUE(m_disk.Fill(16 << 10));
    AddDrawAndUpdate(u"1 2 3"_s);
    m_disk.Free();
    ASSERT_EQ(m_boxes.Texts.size(), 2); // the question, then the failure
    EXPECT_TRUE(m_boxes.Texts[1].startsWith(u"更新开奖号码失败，无法写入文件："_s + m_data + u'.'))
        << m_boxes.Texts[1].toStdString();
    EXPECT_FALSE(m_boxes.Texts[1].contains(u"开奖号码未作改动"_s)) << m_boxes.Texts[1].toStdString();
    EXPECT_EQ(Game().NumCount(), 4);
    EXPECT_FALSE(test::FileBytes(m_data) == m_stored);

    m_boxes.Texts.clear();
    EXPECT_FALSE(Exit(QMessageBox::Cancel));
    EXPECT_EQ(m_boxes.Texts, QStringList{kExitQuestion});

    ExpectTheEditorOpensOnTheStoredDraws(u"104:1 2 3"_s);
    Restart();
    EXPECT_EQ(Game().NumCount(), 4);
    EXPECT_EQ(Game().NumName(3), 104);
}

// An exit agreed to after a draw could not be written loses the edit, as
// asked, and invents nothing: the next start has the stored draws, and the
// editor shows them.
TEST_F(GameFullDiskTest, AnExitAfterAFailedDrawKeepsTheStoredHistory)
{
    ASSERT_TRUE(m_disk.Fill());
    AddDrawAndUpdate(u"1 2 3"_s);
    ASSERT_EQ(Game().NumCount(), 3);
    ASSERT_TRUE(Exit());
    m_disk.Free();
    Restart();
    EXPECT_EQ(Game().NumCount(), 3);
    EXPECT_TRUE(test::FileBytes(m_data) == m_stored);
    ExpectTheEditorOpensOnTheStoredDraws(u"103:7 8 9"_s);
}

// A change of the game's options on a full disk is told at once, naming the
// file and why, and kept; the exit names it before it is lost, and with
// room again the exit writes it: the next start has it.
TEST_F(GameFullDiskTest, AnOptionThatCannotBeWrittenIsToldAskedForAndWrittenWithRoom)
{
    ASSERT_EQ(StoredPeriod(), 10);
    ASSERT_TRUE(m_disk.Fill());
    m_boxes.Texts.clear();
    SetCustomPeriod(36);
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_TRUE(m_boxes.Texts[0].startsWith(u"彩票设置的更改未能保存，无法写入文件："_s + m_data + u'\n' +
                                            NoSpace() + u'\n'))
        << m_boxes.Texts[0].toStdString();
    EXPECT_EQ(Game().HeadData.CustomStat, 36);
    EXPECT_EQ(StoredPeriod(), 10);

    m_boxes.Texts.clear();
    EXPECT_FALSE(Exit(QMessageBox::Cancel));
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_EQ(m_boxes.Texts[0], u"彩票设置的更改未能保存，无法写入文件："_s + m_data + u'\n' + NoSpace() +
                                    u"\n退出后这些更改将丢失。\n\n"_s + kExitQuestion);

    m_disk.Free();
    m_boxes.Texts.clear();
    ASSERT_TRUE(Exit());
    EXPECT_EQ(m_boxes.Texts, QStringList{kExitQuestion});
    EXPECT_EQ(StoredPeriod(), 36);
    Restart();
    EXPECT_EQ(Game().HeadData.CustomStat, 36);
}

// Choosing another game asks before a change of the definition that cannot
// be written is lost; cancelled, the game stays open with the change.
TEST_F(GameFullDiskTest, AGameChangeAsksBeforeAnUnwrittenOptionIsLost)
{
    ASSERT_TRUE(m_disk.Fill());
    SetCustomPeriod(36);
    const auto choose = [this](QMessageBox::StandardButton answer) {
        OnChooserRow(u"另一个"_s);
        m_boxes.Answer = answer;
        m_boxes.Texts.clear();
        Trigger(MainCommand::SysDataLottor);
        m_boxes.Answer = QMessageBox::Ok;
    };
    choose(QMessageBox::Cancel);
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_TRUE(m_boxes.Texts[0].endsWith(
        u"\n选择其他彩票后这些更改将丢失。\n\n按确定打开选择的彩票，按取消留在当前彩票。"_s))
        << m_boxes.Texts[0].toStdString();
    EXPECT_EQ(Game().FilePath(), m_data);
    EXPECT_EQ(Game().HeadData.CustomStat, 36);

    choose(QMessageBox::Ok);
    EXPECT_NE(Game().FilePath(), m_data);
    EXPECT_EQ(StoredPeriod(), 10);
}

// The remedy of a failed write fits its cause: "有了空间后" for a full disk
// only. A data file made read-only was once told to wait for room; a disk
// mounted read-only was told so in English. Each cause, mended, lets
// "更新" and the options write again.
TEST_F(GameFullDiskTest, TheRemedyOfAFailedWriteFitsItsCause)
{
    int period = 20;
    for (const WriteBlock& row : WriteBlocks()) {
        SCOPED_TRACE(row.Name);
        std::optional<WriteBlocked> blocked(std::in_place, row, m_disk, m_data, m_disk.FilePath(u"Lottor"_s));
        SKIP_WITHOUT_SMALL_DISK(*blocked);
        ASSERT_TRUE(blocked->Made());
        const int32_t draws = Game().NumCount();
        m_boxes.Texts.clear();
        AddDrawAndUpdate(u"1 2 3"_s);
        ASSERT_EQ(m_boxes.Texts.size(), 2); // the question, then the failure
        EXPECT_EQ(m_boxes.Texts[1], u"更新开奖号码失败，无法写入文件："_s + m_data + u'\n' + row.Reason +
                                        u"\n开奖号码未作改动。这次的修改留在开奖号码窗口中，"_s + row.When +
                                        u"再点击“更新”即可写入。"_s);
        m_boxes.Texts.clear();
        SetCustomPeriod(++period);
        EXPECT_EQ(m_boxes.Texts, QStringList{u"彩票设置的更改未能保存，无法写入文件："_s + m_data + u'\n' +
                                             row.Reason + u"\n更改仍在程序中："_s + row.When +
                                             u"，下一次更改设置、选择其他彩票或退出程序时会再次写入。"_s});

        blocked.reset();
        QString lastRow;
        bool changed = false;
        m_boxes.Texts.clear();
        UpdateAgain(lastRow, changed);
        EXPECT_EQ(m_boxes.Texts, QStringList{u"你真的要把刚才的操作更新到分析数据中去吗？"_s});
        EXPECT_EQ(Game().NumCount(), draws + 1);
        m_boxes.Texts.clear();
        SetCustomPeriod(++period);
        EXPECT_TRUE(m_boxes.Texts.isEmpty()) << m_boxes.Texts.join(u'|').toStdString();
        EXPECT_EQ(StoredPeriod(), period);
    }
}

} // namespace
} // namespace kelton::test
