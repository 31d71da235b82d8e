/*
 * Exercises the game windows installed on the main window: choosing, adding and deleting games
 * through the chooser dialogs, the per-game options dialog and the draw editor. Each fixture first
 * writes game files and a settings file the way an earlier run would, then starts the main window
 * over them. Dialogs are answered by handlers queued with OnModal or OnChooserRow before the
 * command that opens them is triggered, and nested handlers are queued from inside the outer
 * handler before the click that opens the inner dialog. GameReleaseTest checks that switching
 * games and exiting let go of the earlier game and write back only the current game's definition.
 * DrawCommandsTest checks the tab the draw editor opens on and that confirmed draws reach the
 * stored history and statistics.
 */
#include "games/ui/game_windows.h"

#include <memory>
#include <optional>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include "data/lottor_data.h"
#include "engine/stat.h"
#include "game_window_test.h"
#include "games/new_game.h"
#include "games/ui/data_set_form.h"
#include "games/ui/lotto_logo.h"
#include "games/ui/lotto_option.h"
#include "games/ui/lotto_reg.h"
#include "games/ui/lotto_template.h"
#include "host/ui/xp_toolbar.h"
#include "platform/ui/flex_grid.h"
#include "support/open_game.h"

namespace kelton::test {
namespace {

using namespace Qt::StringLiterals;

class GameWindowsTest : public GameWindowTest {
protected:
    // The base setup runs first, and the game windows are registered with the shared state before
    // any test starts the main window.
    void SetUp() override
    {
        GameWindowTest::SetUp();
        InstallGameWindows(Windows(), m_context.State);
        m_loader.emplace(OpenLottorFile);
    }

    // Tests match only the " - [name]" suffix of this title.
    QString Caption() const { return m_main->windowTitle(); }
};

TEST_F(GameWindowsTest, ANewGameFromTheTemplateIsChosenAndOpensWithEmptyStatistics)
{
    // A program folder with the game "福彩3D" and the chooser shown at start.
    const std::optional<QString> text = ReadTemplate(u"3D.Ltr"_s);
    ASSERT_TRUE(text);
    const std::optional<CreatedGame> first = CreateGame(*text);
    ASSERT_TRUE(first);
    {
        // Scoped so the state exists only as the saved set file when the main window starts and
        // reads it.
        AppState written; // what an earlier run left
        IniSystem(written);
        written.LottoItems.LottoGroupAdd(u"全部彩票"_s);
        written.LottoItems.LottoAdd(u"0"_s, first->Name, first->Path);
        ASSERT_TRUE(SaveSetFile(written, QString::fromLatin1(kSetFileKey)));
    }

    // Queued before Start so the chooser shown at start picks this row.
    OnChooserRow(u"福彩3D"_s);
    MDIMain& main = Start();
    EXPECT_TRUE(Caption().endsWith(u" - [福彩3D]"_s));
    EXPECT_TRUE(main.Entry(MainCommand::SysDataLottor)->isEnabled());
    EXPECT_TRUE(main.Entry(MainCommand::SysLottorOption)->isEnabled());
    EXPECT_TRUE(main.Controls().Tbr1->ButtonByKey(u"Lottor"_s)->isEnabled());

    // Add a game from the template under another name and choose it.
    OnModal<FLottoLogo>([this](FLottoLogo& chooser) {
        // Queued while the chooser is open and before CmdLottoAdd is clicked, so the registration
        // dialog it opens finds this handler.
        OnModal<FLottoReg>([this](FLottoReg& reg) {
            OnModal<FLottoTemplate>([](FLottoTemplate& list) {
                list.LstTemplate()->setCurrentItem(
                    list.LstTemplate()->findItems(u"3D.Ltr"_s, Qt::MatchExactly)[0]);
                list.CmdOK()->click();
            });
            // Import opens the template list answered by the handler queued just above.
            reg.CmdImport()->click();
            reg.txtLottorName()->setText(u"我的3D"_s);
            reg.CmdOK()->click();
        });
        chooser.CmdLottoAdd()->click();
        // The game from the set file plus the one just added.
        ASSERT_EQ(chooser.RowCount(), 2);
        EXPECT_EQ(chooser.RowName(1), u"我的3D"_s);
        chooser.SelectRow(1);
        chooser.cmdSel()->click();
    });
    main.Controls().Tbr1->ButtonByKey(u"Lottor"_s)->trigger();
    EXPECT_TRUE(Caption().endsWith(u" - [我的3D]"_s));
    // The game now held by the state; the new game was given a fresh data file rather than sharing
    // the template game's.
    const std::shared_ptr<CLottorData> game = test::OpenGame(State());
    ASSERT_TRUE(game);
    // Both sides go through CanonicalDataPath so the comparison does not depend on how each path
    // is spelled.
    EXPECT_EQ(CLottorData::CanonicalDataPath(game->FilePath()),
              CLottorData::CanonicalDataPath(u"Lottor/lottor1001"_s));
    EXPECT_EQ(game->NumCount(), 0);
    ASSERT_EQ(game->ViewCount(), CStat::kViewCount);
    for (int16_t v = 0; v < CStat::kViewCount; ++v)
        EXPECT_EQ(game->StatView(v)->RecordCount(), 1) << v; // the next issue alone

    // And back.
    OnChooserRow(u"福彩3D"_s);
    main.Entry(MainCommand::SysDataLottor)->trigger();
    EXPECT_TRUE(Caption().endsWith(u" - [福彩3D]"_s));
    // The first listed game is the selected one again.
    EXPECT_EQ(State().LottoItems.SelectItem(), 0);

    // The options of the current game.
    OnModal<FLottoOption>([](FLottoOption& options) {
        EXPECT_EQ(options.ColourTitle(kBcColour), u"常规号码颜色"_s);
        options.cmdCancel()->click();
    });
    // The handler is queued before this trigger opens the options dialog.
    main.Entry(MainCommand::SysLottorOption)->trigger();
}

// --- No window keeps a game past what it shows ------------------------------------

// The main window over two games made from the templates, "福彩3D" (the first
// game file) and "Pick 3", started on "福彩3D".
class GameReleaseTest : public GameWindowsTest {
protected:
    void SetUp() override
    {
        GameWindowsTest::SetUp();
        for (const QString& name : {u"3D.Ltr"_s, u"Pick3.Ltr"_s}) {
            const std::optional<QString> text = ReadTemplate(name);
            ASSERT_TRUE(text);
            const std::optional<CreatedGame> game = CreateGame(*text);
            ASSERT_TRUE(game);
            m_games.push_back(*game);
        }
        AppState written; // what an earlier run left
        IniSystem(written);
        written.LottoItems.LottoGroupAdd(u"全部彩票"_s);
        for (const CreatedGame& game : m_games)
            written.LottoItems.LottoAdd(u"0"_s, game.Name, game.Path);
        ASSERT_TRUE(SaveSetFile(written, QString::fromLatin1(kSetFileKey)));
        OnChooserRow(u"福彩3D"_s);
        Start();
        ASSERT_TRUE(Caption().endsWith(u" - [福彩3D]"_s));
    }

    void Trigger(MainCommand command) const { m_main->Entry(command)->trigger(); }
    void ChooseGame(const QString& name)
    {
        OnChooserRow(name);
        Trigger(MainCommand::SysDataLottor);
        // The name is streamed so a failure shows which game was being chosen.
        ASSERT_TRUE(Caption().endsWith(u" - ["_s + name + u']')) << name.toStdString();
    }
    // The draw editor opened and closed without an edit.
    void OpenAndCloseTheDrawEditor()
    {
        // Cancelling leaves the draws untouched; the point is only that the editor was opened on
        // the current game.
        OnModal<FDataSet>([](FDataSet& form) { form.Controls().cmdCancel->click(); });
        Trigger(MainCommand::SysDataEdit);
    }
    // Exit, answered OK, and the main window gone with everything it owns.
    void Exit()
    {
        // close() must be accepted; the window is then deleted and deferred deletions flushed, so
        // nothing it owned is alive when a test rereads a file.
        ASSERT_TRUE(m_main->close());
        delete m_main;
        m_main = nullptr;
        FlushDeletes();
    }
    // The definition stored in a game's data file.
    static CLottorHead Stored(const QString& path)
    {
        // A separate object reads the file from disk; OpenData returns false on success, as the
        // expectation shows.
        CLottorData game;
        EXPECT_FALSE(game.OpenData(1, path)) << path.toStdString();
        return game.HeadData;
    }

    // In template order, so index 0 is the "福彩3D" game the window starts on.
    std::vector<CreatedGame> m_games;
};

TEST_F(GameReleaseTest, AnOptionSetAfterTheDrawEditorWasOpenedOnAnEarlierLoadIsKept)
{
    // The stored value before the change, so the later check shows the option was really written.
    ASSERT_EQ(Stored(m_games[0].Path).CustomStat, 10);
    OpenAndCloseTheDrawEditor();
    // A weak_ptr, so the test itself does not keep the game alive.
    const std::weak_ptr<CLottorData> first = test::OpenGame(State());
    ChooseGame(u"Pick 3"_s);
    EXPECT_TRUE(first.expired()) << "the game left is released";

    ChooseGame(u"福彩3D"_s);
    OnModal<FLottoOption>([](FLottoOption& options) {
        // The test expects this index to be stored as 77.
        options.cboCustomStat()->setCurrentIndex(76);
        options.CmdOk()->click();
    });
    Trigger(MainCommand::SysLottorOption);
    Exit();
    EXPECT_EQ(Stored(m_games[0].Path).CustomStat, 77);
}

TEST_F(GameReleaseTest, ANewGameInTheFileOfADeletedOneKeepsItsOwnDefinition)
{
    // The draw editor is opened while the first game is loaded, before switching away from it.
    OpenAndCloseTheDrawEditor();
    ChooseGame(u"Pick 3"_s);
    // "福彩3D" deleted, and a new game made that takes its file.
    OnChooserRow(u"福彩3D"_s, [this](FLottoLogo& chooser) {
        // Deletes the "福彩3D" row the queued choice pointed at; the handler for the registration
        // dialog is queued next, before Add is clicked.
        chooser.CmdLottoDel()->click();
        OnModal<FLottoReg>([this](FLottoReg& reg) {
            OnModal<FLottoTemplate>([](FLottoTemplate& list) {
                list.LstTemplate()->setCurrentItem(
                    list.LstTemplate()->findItems(u"Pick3.Ltr"_s, Qt::MatchExactly)[0]);
                list.CmdOK()->click();
            });
            reg.CmdImport()->click();
            reg.txtLottorName()->setText(u"我的三位数"_s);
            reg.CmdOK()->click();
        });
        chooser.CmdLottoAdd()->click();
        // "Pick 3" plus the new game, the deleted one gone.
        EXPECT_EQ(chooser.RowCount(), 2);
    });
    Trigger(MainCommand::SysDataLottor);
    const CLottoItem& items = State().LottoItems;
    // The new entry is appended, so it is the last one.
    const int16_t added = static_cast<int16_t>(items.LottoCount() - 1);
    ASSERT_EQ(items.LottoItemGet(added, CLottoItem::kItemName), u"我的三位数"_s);
    // The new game reuses the data file of the deleted one.
    ASSERT_EQ(CLottorData::CanonicalDataPath(items.LottoItemGet(added, CLottoItem::kItemPath)),
              CLottorData::CanonicalDataPath(m_games[0].Path));

    Exit();
    // On exit the file holds the new game's definition, not the deleted game's.
    EXPECT_EQ(Stored(m_games[0].Path).LottorName, u"我的三位数"_s);
}

// A game whose data file no longer reads as a game's is refused by the
// choice and by the deletion, which deletes no file; at the user's word its
// entry still leaves the list, and the next run lists it no more. It once
// stayed in the list for good.
TEST_F(GameReleaseTest, AGameThatCannotBeOpenedCanStillLeaveTheList)
{
    // Cut to 60 bytes so the file no longer reads as a game's data file.
    const QString damaged = CLottorData::FullDataPath(m_games[1].Path);
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(60));
    }
    // Rereads the file each call; a removed file yields "<missing>", which would differ from the
    // saved bytes.
    const auto bytes = [&damaged] {
        QFile file(damaged);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    const QByteArray before = bytes();
    // Cleared so the box counts below cover only this test.
    m_boxes.Texts.clear();
    OnChooserRow(u"Pick 3"_s);
    Trigger(MainCommand::SysDataLottor);
    // One box for the refused choice, and the caption still names the game that was open.
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_TRUE(m_boxes.Texts[0].contains(u"彩票数据文件已损坏"_s)) << m_boxes.Texts[0].toStdString();
    EXPECT_TRUE(Caption().endsWith(u" - [福彩3D]"_s));

    OnChooserRow(u"Pick 3"_s, [](FLottoLogo& chooser) {
        chooser.CmdLottoDel()->click();
        EXPECT_EQ(chooser.RowCount(), 1);
    });
    Trigger(MainCommand::SysDataLottor);
    // The deletion adds two more boxes; the last asks whether to drop only the list entry.
    ASSERT_EQ(m_boxes.Texts.size(), 3);
    EXPECT_TRUE(m_boxes.Texts[2].contains(u"不是彩票数据文件"_s)) << m_boxes.Texts[2].toStdString();
    EXPECT_TRUE(
        m_boxes.Texts[2].endsWith(u"按确定只从彩票列表中去掉[Pick 3]，不删除任何文件；按取消保留它。"_s));
    Exit();

    AppState read; // what the next run reads
    IniSystem(read);
    // The saved settings list only the game that could be opened.
    ASSERT_EQ(read.LottoItems.LottoCount(), 1);
    EXPECT_EQ(read.LottoItems.LottoItemGet(0, CLottoItem::kItemName), u"福彩3D"_s);
    // The damaged file is left byte for byte as it was.
    EXPECT_EQ(bytes(), before);
}

// --- The draw editor ------------------------------------------------------------

// The main window over a game file with draws.
class DrawCommandsTest : public GameWindowsTest {
protected:
    // Writes a game of the definition with the draws (default format), lists
    // it in the settings and starts the main window with it.
    void StartWith(const QString& definition, const QString& draws)
    {
        // Relative data path; the same string is listed in the settings below.
        const QString path = u"Lottor/game"_s;
        {
            CLottorData created;
            // CreateData returns false on success; the scope closes the created game before it is
            // reopened to add draws.
            ASSERT_FALSE(created.CreateData(definition, path, 1000));
        }
        {
            CLottorData game;
            ASSERT_FALSE(game.OpenData(8, path));
            // AddStrNum returns the number of draws read, so a count of zero means the text was
            // not parsed.
            ASSERT_GT(game.AddStrNum(game.HeadData.GetDefFormat(), draws), 0);
            // UpData writes the added draws back to the file before the main window opens it.
            ASSERT_FALSE(game.UpData());
        }
        WriteSettings(false, {{u"游戏"_s, path}});
        Start();
        ASSERT_TRUE(test::OpenGame(State()));
    }
    // Valid only after StartWith has opened a game.
    CLottorData& Game() const { return *test::OpenGame(State()); }
    QAction* Entry(MainCommand command) const { return m_main->Entry(command); }
};

const QString kWindowsGame = u"[LOTTONAME]\r\n三位数\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"_s;

TEST_F(DrawCommandsTest, TheDrawCommandsOpenTheEditorOnTheirTab)
{
    StartWith(kWindowsGame, u"101:1 2 3\r\n102:4 5 6\r\n"_s);
    EXPECT_TRUE(Entry(MainCommand::SysDataEdit)->isEnabled());
    EXPECT_TRUE(Entry(MainCommand::OnlineDownLoadData)->isEnabled());
    EXPECT_TRUE(m_main->Controls().Tbr1->ButtonByKey(u"Edit"_s)->isEnabled());

    // Tabs are recorded in the order the editor opens.
    QList<int> tabs;
    // Three handlers, taken by the three triggers below in turn.
    for (int i = 0; i < 3; ++i) {
        OnModal<FDataSet>([&](FDataSet& form) {
            EXPECT_EQ(form.parentWidget(), m_main);
            tabs << form.CurrentTab();
            form.Controls().cmdCancel->click();
        });
    }
    Entry(MainCommand::SysDataEdit)->trigger();
    Entry(MainCommand::OnlineDownLoadData)->trigger();
    // The toolbar button runs the draw command; the download tab stays chosen.
    m_main->Controls().Tbr1->ButtonByKey(u"Edit"_s)->trigger();
    EXPECT_EQ(tabs, QList<int>({FDataSet::kTabAdd, FDataSet::kTabDown, FDataSet::kTabDown}));
    // Every editor was cancelled, so the draw count stays at two.
    EXPECT_EQ(Game().NumCount(), 2);
}

TEST_F(DrawCommandsTest, AConfirmedDrawReachesTheHistoryAndTheStatistics)
{
    StartWith(kWindowsGame, u"101:1 2 3\r\n102:4 5 6\r\n"_s);
    OnModal<FDataSet>([](FDataSet& form) {
        // The editor proposes the issue after the last stored one, 102.
        EXPECT_EQ(form.Controls().TxtName->text(), u"103"_s);
        form.Controls().txtBcMain->setText(u"7 8 9"_s);
        form.Controls().CmdAdd->click();
        // OK asks a question, which the test's message box answers OK.
        form.Controls().cmdOK->click(); // the question is answered OK
    });
    Entry(MainCommand::SysDataEdit)->trigger();
    // That question is the only box shown.
    EXPECT_EQ(m_boxes.Texts, QStringList({u"你真的要把刚才的操作更新到分析数据中去吗？"_s}));
    ASSERT_EQ(Game().NumCount(), 3);
    EXPECT_EQ(Game().NumName(2), 103);
    EXPECT_EQ(Game().Num(1, 2), 9); // units
    // Three draws plus the one record for the next issue, as an empty game showed one.
    EXPECT_EQ(Game().StatView(0)->RecordCount(), 4);
}

TEST_F(DrawCommandsTest, ASecondaryNumberAboveTheMainRangeSurvivesAnUpdate)
{
    // Main numbers 0..12, a secondary number 0..30.
    StartWith(
        u"[LOTTONAME]\r\n两区\r\n[BCDATALEN]\r\n12\r\n[BCMAIN]\r\n2\r\n[MRDATALEN]\r\n30\r\n[MRMAIN]\r\n1\r\n"_s,
        u"101:1 2 30\r\n102:3 4 5\r\n"_s);
    OnModal<FDataSet>([](FDataSet& form) {
        // A header row plus the two stored draws; row 1 is the first draw.
        EXPECT_EQ(form.Controls().Grid->Rows(), 3);
        EXPECT_EQ(form.Controls().Grid->TextMatrix(1, 1), u"01 02 30"_s);
        // 29 is above the main range but inside the secondary one.
        form.Controls().txtBcMain->setText(u"5 6 29"_s);
        form.Controls().CmdAdd->click();
        form.Controls().cmdOK->click();
    });
    Entry(MainCommand::SysDataEdit)->trigger();
    ASSERT_EQ(Game().NumCount(), 3);
    EXPECT_EQ(Game().NumName(0), 101);
    // The first argument picks the number slot and the second the draw, so slot 3 holds the
    // secondary numbers 30 and 29 of draws 0 and 2.
    EXPECT_EQ(Game().Num(3, 0), 30);
    EXPECT_EQ(Game().Num(3, 2), 29);
}

} // namespace
} // namespace kelton::test
