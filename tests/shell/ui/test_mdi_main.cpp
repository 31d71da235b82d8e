/*
 * Tests the MDI main window through the MdiMainTest fixture. Each test writes a settings file,
 * fills the ShellWindows slots with fakes or no-op callables, calls Start(), and then drives menu
 * entries, toolbar buttons, key and mouse events and the CMsg progress service. It checks enabled
 * and checked states, captions, child-window geometry and the texts recorded by the fake message
 * boxes in m_boxes. State(), Windows() and m_boxes are shared between the fixture and the window
 * under test. Tests that start the window more than once either delete m_main and set it to null,
 * or call TearDown() and then SetUp() before the next round.
 */
#include <memory>
#include <optional>
#include <set>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/msg_service.h"
#include "core/win_history.h"
#include "data/app_state.h"
#include "data/game_document.h"
#include "data/settings.h"
#include "data/text_helpers.h"
#include "host/ui/child_form.h"
#include "host/ui/shell_windows.h"
#include "host/ui/window_host.h"
#include "host/ui/xp_toolbar.h"
#include "platform/name_tables.h"
#include "platform/program_folder.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/message_box.h"
#include "qt_app_env.h"
#include "shell/lottor_loader.h"
#include "shell/ui/app_icon.h"
#include "shell/ui/mdi_main.h"
#include "shell_test_fakes.h"
#include "support/open_game.h"
#include "support/test_support.h"

namespace kelton {
namespace {

using test::FakeBoxes;
using test::TestForm;
using namespace Qt::StringLiterals;

// An analysis window with nothing in it.
class TestInferForm : public CChildForm, public IInferForm {
public:
    // Uses the view's name as the caption, so ActiveCaption() can be compared with ViewName(view).
    // The IInferForm base adds nothing here; it only lets the object be stored in
    // Windows().InferForms.
    TestInferForm(int view) : CChildForm(QStringLiteral("FInfer"), ViewName(view)) {}
};

// Adds to MainWindowTest a settings writer keyed by game name, a lazily made filter window and
// short queries on m_main. The queries dereference m_main, so they are only valid after Start().
class MdiMainTest : public test::MainWindowTest {
protected:
    // Writes a settings file with the chooser flag and the games given.
    void WriteSettings(bool showChooser, const QStringList& games, int16_t select = 0)
    {
        // Each game name becomes a pair of the name and its file under Lottor/ in the program
        // folder. For example, "排列三" maps to ProgramPath("Lottor/排列三"). select is passed through
        // unchanged; with select 1 the second game listed is the one loaded.
        QList<std::pair<QString, QString>> paths;
        for (const QString& game : games)
            paths.append({game, ProgramPath(QStringLiteral("Lottor/") + game)});
        MainWindowTest::WriteSettings(showChooser, paths, select);
    }

    // The filter window, created on first use as the real one is.
    void InstallFilterForm()
    {
        // The window is created on the first call only. It is held in a QPointer, so m_filter
        // turns null once the window is really deleted. Tests read m_filter both to see whether
        // the window was ever made and to see whether it was unloaded.
        Windows().FilterForm = [this]() -> IChildForm* {
            if (!m_filter)
                m_filter = new TestForm(QStringLiteral("fFilter"), QStringLiteral("缩水过滤"));
            return m_filter.data();
        };
    }

    // The windows of the commands that need no game, doing nothing.
    void InstallNoGameWindows()
    {
        ShellWindows& windows = Windows();
        // A non-empty slot is enough to enable its command. ChooseGame answers false, so the
        // chooser never picks a game.
        windows.ChooseGame = [](QWidget*) { return false; };
        windows.OptionDialog = [](QWidget*) {};
        windows.UpgradeDialog = [](QWidget*) {};
        windows.AboutBox = [](QWidget*) {};
    }

    // Reads the state of the command's menu entry, which is the same QAction the toolbar and keys
    // use.
    bool Enabled(MainCommand entry) const { return m_main->Entry(entry)->isEnabled(); }
    bool ButtonEnabled(const char* key) const
    {
        // The key must name an existing button, because the result of ButtonByKey is used without
        // a check.
        return m_main->Controls().Tbr1->ButtonByKey(QLatin1String(key))->isEnabled();
    }
    QString ActiveCaption() const
    {
        IChildForm* form = m_main->ActiveChild();
        // Returns an empty string when no child window is active, so comparisons with a caption
        // then simply fail.
        return form ? form->Caption() : QString();
    }

    // Null until InstallFilterForm's factory first runs, and null again after the window is
    // deleted.
    QPointer<TestForm> m_filter;
};

// Window slots that are installed but make nothing.
IChildForm* NoForm()
{
    // A slot holding this function counts as installed even though it makes no window;
    // ACommandIsEnabledOnlyWithItsWindow relies on this to enable commands without real forms.
    return nullptr;
}
IDataSetForm* NoEditor()
{
    // The editor counterpart of NoForm: installed, but yields no editor.
    return nullptr;
}

void ClickBar(QProgressBar* bar)
{
    // The press lands at (5, 5) in the bar's own coordinates and is sent synchronously. No release
    // follows, so the bar reacts to the press alone.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
}

// --- Start-up --------------------------------------------------------------

TEST_F(MdiMainTest, FirstStartWithoutSettingsFileHasNoGame)
{
    // No settings file has been written before this start, which is how a first installation
    // looks.
    InstallFakeLoader();
    MDIMain& main = Start();

    EXPECT_EQ(main.windowTitle(), QStringLiteral("Kelton 2.04"));
    EXPECT_TRUE(main.isVisible());
    // A fresh installation shows the chooser, which is not part of the
    // program here: no game is chosen, none is loaded.
    EXPECT_TRUE(LoadedFiles.isEmpty());
    EXPECT_FALSE(test::OpenGame(State()));
    // The status bar shows the idle text once start-up is over.
    EXPECT_EQ(main.StatusText(), QStringLiteral("就绪"));
    EXPECT_TRUE(main.Controls().Tbr1->isVisible());
    EXPECT_TRUE(main.Entry(MainCommand::SysBar)->isChecked());
    EXPECT_TRUE(main.Controls().StbNews->isVisible());
    EXPECT_TRUE(main.Entry(MainCommand::SysStatus)->isChecked());
    // The toolbar is drawn flat by default, alongside the toolbar and status bar being shown.
    EXPECT_TRUE(main.Controls().Tbr1->Flat());
}

TEST_F(MdiMainTest, TheProgramAndItsWindowsCarryItsIcon)
{
    MDIMain& main = Start();
    // Each of the four windows checked is made in a different way: the main window, an MDI child,
    // a dialog owned by the main window and an ownerless top-level widget.
    auto* form = new TestForm(QStringLiteral("fTest"), QStringLiteral("P"));
    form->ShowForm();
    QDialog dialog(&main);
    QWidget window; // a top-level window of its own, as the print window is
    // The icons are compared as 32-pixel images, because QIcon objects cannot be compared
    // directly.
    const QImage icon = AppIcon().pixmap(32).toImage();
    for (const QWidget* shown :
         {static_cast<const QWidget*>(&main), static_cast<const QWidget*>(form->SubWindow()),
          static_cast<const QWidget*>(&dialog), static_cast<const QWidget*>(&window)})
        EXPECT_EQ(shown->windowIcon().pixmap(32).toImage(), icon) << shown->metaObject()->className();
}

TEST_F(MdiMainTest, EmptyGameListLeavesTheGameCommandsDisabled)
{
    // A settings file with no games: the chooser flag is off, so nothing is chosen and nothing is
    // loaded.
    WriteSettings(false, {});
    InstallFakeLoader();
    InstallNoGameWindows();
    MDIMain& main = Start();

    EXPECT_TRUE(LoadedFiles.isEmpty());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Kelton 2.04"));
    for (MainCommand entry :
         {MainCommand::SysDataEdit, MainCommand::SysLottorOption, MainCommand::OnlineDownLoadData,
          MainCommand::DataRefresh, MainCommand::ChipInFilter, MainCommand::ChipInGet, MainCommand::ChipInPut,
          MainCommand::ChipInOpen, MainCommand::ChipInSave, MainCommand::ChipInQuery, MainCommand::ChipInWay,
          MainCommand::ChipInSaveData})
        EXPECT_FALSE(Enabled(entry)) << MainCommandName(entry);
    // Every analysis entry of the data menu, one per view, stays off without a game.
    for (int i = 0; i < MDIMain::kViewCount; ++i)
        EXPECT_FALSE(main.Controls().mnuDataInfer[i]->isEnabled()) << i;
    for (const char* key : {"Edit", "Query", "Way", "Filter", "Open", "Save", "Prev", "Next"})
        EXPECT_FALSE(ButtonEnabled(key)) << key;
    // The data button has an empty key in the toolbar (see the item table further down), so it is
    // reached by its index instead of by key.
    EXPECT_FALSE(main.Controls().Tbr1->Button(6)->isEnabled()); // the data button
    // What needs no game stays available.
    for (MainCommand entry :
         {MainCommand::SysDataLottor, MainCommand::SysOption, MainCommand::SysBar, MainCommand::SysStatus,
          MainCommand::OnlineUpgrade, MainCommand::OnlineWWW, MainCommand::HelpGuide, MainCommand::HelpAbout,
          MainCommand::WindowCascade, MainCommand::SysExit})
        EXPECT_TRUE(Enabled(entry)) << MainCommandName(entry);
    for (const char* key : {"Lottor", "Help", "Online"})
        EXPECT_TRUE(ButtonEnabled(key)) << key;
}

TEST_F(MdiMainTest, TheLastGameIsLoadedAndTheFilterWindowOpens)
{
    // select 1 marks the second game, 福彩3D, as the last one used.
    WriteSettings(false, {QStringLiteral("排列三"), QStringLiteral("福彩3D")}, 1);
    InstallFakeLoader();
    InstallFilterForm();
    MDIMain& main = Start();

    // Only the selected game is loaded, and only once.
    ASSERT_EQ(LoadedFiles, QStringList({ProgramPath(QStringLiteral("Lottor/福彩3D"))}));
    EXPECT_EQ(LoadedViews, 8);
    EXPECT_TRUE(test::OpenGame(State()));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Kelton 2.04 - [福彩3D]"));
    EXPECT_EQ(State().Document.Bets().Stride(), 4);

    // The commands of the game whose windows are part of the program.
    for (MainCommand entry : {MainCommand::ChipInFilter, MainCommand::ChipInGet, MainCommand::ChipInPut,
                              MainCommand::DataRefresh})
        EXPECT_TRUE(Enabled(entry)) << MainCommandName(entry);
    for (const char* key : {"Filter", "Open", "Save"})
        EXPECT_TRUE(ButtonEnabled(key)) << key;
    EXPECT_TRUE(main.Controls().Tbr1->Button(MDIMain::kDataButton)->isEnabled());
    // Prev and Next wait for a second window in the history.
    EXPECT_FALSE(ButtonEnabled("Prev"));
    EXPECT_FALSE(ButtonEnabled("Next"));

    ASSERT_TRUE(m_filter);
    EXPECT_TRUE(m_filter->Visible());
    EXPECT_TRUE(main.Entry(MainCommand::WindowFilter)->isVisible());
    // Opening the filter window at start-up puts its caption in the window history exactly once.
    EXPECT_EQ(main.WindowHistory().WinHistory(), QStringList({"缩水过滤"}));
}

TEST_F(MdiMainTest, TheChooserDecidesWhetherAGameLoads)
{
    // Runs twice, with the chooser declining and then accepting. The settings and the fake loader
    // are written again in each round, because the previous window is deleted and LoadedFiles is
    // cleared at the end of the round.
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen);
        WriteSettings(true, {QStringLiteral("排列三")});
        InstallFakeLoader();
        int asked = 0;
        // Counts the calls and checks that the chooser is owned by the main window; the chooser's
        // answer alone decides whether a game loads.
        Windows().ChooseGame = [&](QWidget* owner) {
            ++asked;
            EXPECT_EQ(owner, m_main);
            return chosen;
        };
        MDIMain& main = Start();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(LoadedFiles.size(), chosen ? 1 : 0);
        EXPECT_EQ(Enabled(MainCommand::DataRefresh), chosen);
        EXPECT_EQ(main.StatusText(), QStringLiteral("就绪"));
        // Deleting the window and nulling m_main lets Start() build a fresh one in the next round
        // without the fixture deleting it twice.
        delete m_main;
        m_main = nullptr;
        LoadedFiles.clear();
    }
}

TEST_F(MdiMainTest, AGameThatCannotBeOpenedLeavesNoGame)
{
    // The fake loader fails for the name "bad", as AFailedChangeKeepsThePreviousGame also shows.
    WriteSettings(false, {QStringLiteral("bad")});
    InstallFakeLoader();
    InstallFilterForm();
    MDIMain& main = Start();

    EXPECT_EQ(LoadedFiles.size(), 1);
    EXPECT_FALSE(test::OpenGame(State()));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Kelton 2.04"));
    EXPECT_FALSE(ButtonEnabled("Filter"));
    // The factory was never called: the filter window is only opened once a game has loaded.
    EXPECT_FALSE(m_filter);
    // The user is told which game, in one message.
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    // Only the start of the text is fixed, because the reason given after it comes from the
    // loader.
    EXPECT_TRUE(m_boxes.Texts[0].startsWith(QStringLiteral("打开彩票“bad”失败，")))
        << m_boxes.Texts[0].toStdString();

    // Without any loader the program runs without a game too.
    m_loader.emplace(nullptr);
    EXPECT_FALSE(main.LoadLottor(QStringLiteral("anything")));
}

TEST_F(MdiMainTest, ACommandIsEnabledOnlyWithItsWindow)
{
    WriteSettings(false, {QStringLiteral("排列三")});
    // The argument gives the game a secondary area, which is what makes FilterReplace visible (see
    // TheBatchReplaceEntryFollowsTheSecondaryArea).
    InstallFakeLoader(1); // with a secondary area, for the batch replacement
    MDIMain& main = Start();
    ASSERT_TRUE(test::OpenGame(State()));

    // What each command opens or calls, and the toolbar button that runs it.
    struct Row {
        MainCommand entry;
        const char* key;
        void (*install)(ShellWindows&);
    };
    // Several commands share a slot. FilterForm enables filter, get, put and sort; DataInOut
    // enables the four import and export entries; DataSetForm enables both editing and
    // downloading.
    const Row rows[] = {
        {MainCommand::SysDataLottor, "Lottor",
         [](ShellWindows& w) { w.ChooseGame = [](QWidget*) { return false; }; }},
        {MainCommand::SysOption, nullptr, [](ShellWindows& w) { w.OptionDialog = [](QWidget*) {}; }},
        {MainCommand::SysDataEdit, "Edit", [](ShellWindows& w) { w.DataSetForm = &NoEditor; }},
        {MainCommand::OnlineDownLoadData, nullptr, [](ShellWindows& w) { w.DataSetForm = &NoEditor; }},
        {MainCommand::SysLottorOption, nullptr, [](ShellWindows& w) { w.LottoOption = [](QWidget*) {}; }},
        {MainCommand::OnlineUpgrade, nullptr, [](ShellWindows& w) { w.UpgradeDialog = [](QWidget*) {}; }},
        {MainCommand::ChipInFilter, "Filter", [](ShellWindows& w) { w.FilterForm = &NoForm; }},
        {MainCommand::ChipInGet, "Open", [](ShellWindows& w) { w.FilterForm = &NoForm; }},
        {MainCommand::ChipInPut, "Save", [](ShellWindows& w) { w.FilterForm = &NoForm; }},
        {MainCommand::FilterSort, nullptr, [](ShellWindows& w) { w.FilterForm = &NoForm; }},
        {MainCommand::ChipInWay, "Way", [](ShellWindows& w) { w.WayForm = &NoForm; }},
        {MainCommand::ChipInOpen, nullptr, [](ShellWindows& w) { w.DataInOut = [](QWidget*, int16_t) {}; }},
        {MainCommand::ChipInSave, nullptr, [](ShellWindows& w) { w.DataInOut = [](QWidget*, int16_t) {}; }},
        {MainCommand::ChipInSaveData, nullptr,
         [](ShellWindows& w) { w.DataInOut = [](QWidget*, int16_t) {}; }},
        {MainCommand::FilterOpen, nullptr, [](ShellWindows& w) { w.DataInOut = [](QWidget*, int16_t) {}; }},
        {MainCommand::ChipInQuery, "Query", [](ShellWindows& w) { w.HitQuery = [](QWidget*) {}; }},
        {MainCommand::FilterReplace, nullptr, [](ShellWindows& w) { w.MrReplace = [](QWidget*) {}; }},
        {MainCommand::HelpAbout, nullptr, [](ShellWindows& w) { w.AboutBox = [](QWidget*) {}; }},
    };
    // A game is loaded, but no window is part of the program.
    for (const Row& row : rows) {
        // No slot is installed yet, so every command is off although a game is loaded.
        EXPECT_FALSE(Enabled(row.entry)) << MainCommandName(row.entry);
        if (row.key) {
            EXPECT_FALSE(ButtonEnabled(row.key)) << row.key;
        }
    }
    for (int i = 0; i < MDIMain::kViewCount; ++i)
        EXPECT_FALSE(main.Controls().mnuDataInfer[i]->isEnabled()) << i;
    // Regenerating needs only the game; the data button drops it down.
    EXPECT_TRUE(Enabled(MainCommand::DataRefresh));
    EXPECT_TRUE(main.Controls().Tbr1->Button(MDIMain::kDataButton)->isEnabled());

    // A window that installs itself enables its commands.
    for (const Row& row : rows) {
        // Windows() is cleared before each row, so a command can only be enabled by its own slot
        // and not by one left from an earlier row. UpdateCommands() has to be called, because
        // filling a slot does not refresh the entries by itself.
        Windows() = ShellWindows{};
        row.install(Windows());
        main.UpdateCommands();
        EXPECT_TRUE(Enabled(row.entry)) << MainCommandName(row.entry);
        if (row.key) {
            EXPECT_TRUE(ButtonEnabled(row.key)) << row.key;
        }
    }
    // An analysis window made for a view enables that view's entry.
    TestInferForm infer(3);
    Windows().InferForms[3] = &infer;
    main.UpdateCommands();
    for (int i = 0; i < MDIMain::kViewCount; ++i)
        EXPECT_EQ(main.Controls().mnuDataInfer[i]->isEnabled(), i == 3) << i;
    // Without a game the game's commands go off again; the others stay.
    main.DisableLottoCommands();
    EXPECT_FALSE(main.Controls().mnuDataInfer[3]->isEnabled());
    EXPECT_FALSE(Enabled(MainCommand::ChipInQuery));
    EXPECT_TRUE(Enabled(MainCommand::HelpAbout));
    Windows().InferForms[3] = nullptr;
}

TEST_F(MdiMainTest, AFailedChangeKeepsThePreviousGame)
{
    InstallFakeLoader();
    MDIMain& main = Start();
    ASSERT_TRUE(main.LoadLottor(QStringLiteral("first")));
    // The failed load must leave the very same open-game object in place, not an equal copy.
    const auto current = test::OpenGame(State());
    EXPECT_FALSE(main.LoadLottor(QStringLiteral("bad")));
    EXPECT_EQ(test::OpenGame(State()), current);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Kelton 2.04 - [first]"));
    // A good change releases the previous lottery.
    ASSERT_TRUE(main.LoadLottor(QStringLiteral("second")));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Kelton 2.04 - [second]"));
}

TEST_F(MdiMainTest, TheBatchReplaceEntryFollowsTheSecondaryArea)
{
    // Runs with no secondary area and then with one; the entry is shown only when mrMain is above
    // zero.
    for (const int16_t mrMain : {0, 1}) {
        SCOPED_TRACE(mrMain);
        InstallFakeLoader(mrMain);
        MDIMain& main = Start();
        ASSERT_TRUE(main.LoadLottor(QStringLiteral("game")));
        // Called explicitly because LoadLottor is used directly here rather than start-up's
        // loading.
        main.EnableLottoCommands();
        QAction* replace = main.Entry(MainCommand::FilterReplace);
        EXPECT_EQ(replace->isVisible(), mrMain > 0);
        if (mrMain > 0) {
            EXPECT_EQ(replace->text(), QStringLiteral("蓝球号码批量替换"));
        }
        delete m_main;
        m_main = nullptr;
    }
}

// --- Shut-down ---------------------------------------------------------------

TEST_F(MdiMainTest, ExitAsksThenReleasesAndSavesTheSettings)
{
    WriteSettings(false, {QStringLiteral("排列三")});
    InstallFakeLoader();
    InstallFilterForm();
    MDIMain& main = Start();
    ASSERT_TRUE(m_filter);
    // Changes a setting during the run, so the file read back can show it was saved at exit rather
    // than left as it was written.
    State().SettingRecord.SetShowToolBar(0); // as the toolbar toggle leaves it

    // The fake boxes answer Cancel: the close is refused, no form is told to close and the game is
    // not released.
    m_boxes.Answer = QMessageBox::Cancel;
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(m_boxes.Titles, QStringList({"系统提示！"}));
    EXPECT_EQ(m_boxes.Texts, QStringList({"你真的要退出程序吗？按确定退出。"}));
    EXPECT_EQ(State().FormsClosing, 0);
    EXPECT_EQ(Released, 0);

    m_boxes.Answer = QMessageBox::Ok;
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(main.isVisible());
    // An accepted close first marks the forms as closing, then releases the game once.
    EXPECT_EQ(State().FormsClosing, kTrue);
    EXPECT_EQ(Released, 1);
    EXPECT_FALSE(test::OpenGame(State()));
    // The child windows were unloaded for real.
    EXPECT_TRUE(main.ChildForms().Forms().empty());
    // Runs the deferred deletions, so the QPointer to the filter window turns null if the window
    // was really deleted.
    FlushDeletes();
    EXPECT_FALSE(m_filter);

    // The settings file holds what the program ran with.
    AppState read; // what the next run reads
    // Reads the saved file into a fresh AppState, as the next run would.
    IniSystem(read);
    EXPECT_EQ(read.SetFileState, SettingsFileState::Loaded);
    EXPECT_EQ(read.SettingRecord.ShowToolBar(), 0);
    EXPECT_EQ(read.LottoItems.LottoItemGet(0, CLottoItem::kItemName), QStringLiteral("排列三"));
}

TEST_F(MdiMainTest, TheExitQuestionNamesUnsavedBets)
{
    WriteSettings(false, {QStringLiteral("排列三")});
    InstallFakeLoader();
    MDIMain& main = Start();
    GameDocument& doc = State().Document;
    // Adding a bet marks the document's bets as unsaved. The warning is then placed before the
    // usual question, separated by a blank line.
    doc.ChangeBets([](BetList& bets) { bets.AddBet(std::vector<int16_t>{0, 1, 2, 3}); });

    m_boxes.Answer = QMessageBox::Cancel;
    EXPECT_FALSE(main.close());
    EXPECT_EQ(m_boxes.Texts,
              QStringList({"投注列表中有尚未保存的投注，退出后这些投注和它们的过滤步骤都将丢失。"
                           "\n\n你真的要退出程序吗？按确定退出。"}));
    // Cancelling the exit leaves the bets untouched.
    EXPECT_EQ(doc.Bets().BetCount(), 1);
    // Once saved, the question is the plain one.
    doc.BetsSaved();
    m_boxes.Texts.clear();
    EXPECT_FALSE(main.close());
    EXPECT_EQ(m_boxes.Texts, QStringList({"你真的要退出程序吗？按确定退出。"}));
}

TEST_F(MdiMainTest, ExitIsRefusedWhileAnOperationRunsEvenWithoutAGame)
{
    InstallFakeLoader();
    MDIMain& main = Start();
    ASSERT_FALSE(test::OpenGame(State()));

    // StartPrg's last argument is false here, which on the bar means the user cannot stop the
    // operation (see TheProgressBarTakesAStopRequestOnlyWhenAllowed). The close still sets the
    // stop request.
    CMsg msg;
    msg.StartShowMsg(QStringLiteral("统计原始数据"));
    msg.StartPrg(100, 0, 0, false);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(m_boxes.Texts, QStringList({"必须取消正在进行的操作才能退出程序"}));
    EXPECT_EQ(m_boxes.Titles, QStringList({"系统提示！"}));
    EXPECT_EQ(State().FormsClosing, 0);
    // The operation is asked to stop.
    EXPECT_TRUE(msg.IsClick());
    // Ending the operation is what lets the next close reach the usual question.
    msg.EndPrg();

    // Once it has ended the exit is asked for as usual.
    m_boxes.Texts.clear();
    // No game is open, so the plain question is asked, and the fake boxes' default answer lets the
    // close through.
    EXPECT_TRUE(main.close());
    EXPECT_EQ(m_boxes.Texts, QStringList({"你真的要退出程序吗？按确定退出。"}));
}

TEST_F(MdiMainTest, ExitIsRefusedWhenTheOperationEndsDuringTheMessage)
{
    InstallFakeLoader();
    MDIMain& main = Start();
    CMsg msg;
    msg.StartPrg(10, 0, 0, true);
    // The operation ends while the message is on screen: no request is left
    // behind, and the close is still refused.
    struct EndingBoxes : FakeBoxes {
        QMessageBox::StandardButton Show(QWidget* w, QMessageBox::Icon i, const QString& t, const QString& x,
                                         QMessageBox::StandardButtons b) override
        {
            CMsg().EndPrg();
            return FakeBoxes::Show(w, i, t, x, b);
        }
    } boxes;
    // Replaces the boxes service only for the rest of this scope.
    const ScopedService<IMessageBoxes> ending(&boxes);
    EXPECT_FALSE(main.close());
    // No stop request may be left for the next operation that starts.
    EXPECT_FALSE(msg.IsClick());
}

// --- Progress service on screen ------------------------------------------

TEST_F(MdiMainTest, TheWindowActsOnAProgressStateOfItsOwn)
{
    // A stop request left pending before the window exists must not leak into the window's own
    // progress state.
    CMsg msg;
    msg.StartShowMsg(QStringLiteral("导入"));
    msg.SetIsClick(true); // left by what ran before the window
    MDIMain& main = Start();
    // The window's state starts idle.
    EXPECT_FALSE(msg.StopPending());
    msg.StartShowMsg(QStringLiteral("统计原始数据"));
    msg.StartPrg(100, 0, 0, true);
    EXPECT_TRUE(main.Controls().Prg->isVisible());
    EXPECT_TRUE(msg.IsBusy());

    // Its state goes with it; the one before is back as it was.
    delete m_main;
    m_main = nullptr;
    FlushDeletes();
    EXPECT_EQ(msg.StatusText(), QStringLiteral("导入"));
    EXPECT_FALSE(msg.IsBusy());
    EXPECT_FALSE(msg.PrgVisible());
    // Deleting the window restores the earlier state, including its pending stop request and its
    // status text.
    EXPECT_TRUE(msg.StopPending());
}

TEST_F(MdiMainTest, TheProgressBarTakesAStopRequestOnlyWhenAllowed)
{
    MDIMain& main = Start();
    QProgressBar* bar = main.Controls().Prg;
    EXPECT_FALSE(bar->isVisible());
    CMsg msg;

    int32_t start = 0;
    // StartPrg(max, min, &start, allowStop) writes the bar's starting value through the pointer:
    // here 1, which is also the bar's minimum.
    msg.StartPrg(100, 1, &start, true);
    EXPECT_EQ(start, 1);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(bar->toolTip(), QStringLiteral("点击可以请求退出"));
    EXPECT_EQ(bar->cursor().shape(), Qt::PointingHandCursor);
    msg.prgValue(40);
    EXPECT_EQ(bar->value(), 40);
    // Two clicks give one request: reading IsClick() consumes it, so the second read is false.
    ClickBar(bar);
    ClickBar(bar);
    EXPECT_TRUE(msg.IsClick());
    EXPECT_FALSE(msg.IsClick());
    msg.EndPrg();
    EXPECT_FALSE(bar->isVisible());

    // With stopping not allowed, the bar offers no tooltip, shows a wait cursor and ignores
    // clicks.
    msg.StartPrg(10, 0, 0, false);
    EXPECT_TRUE(bar->toolTip().isEmpty());
    EXPECT_EQ(bar->cursor().shape(), Qt::WaitCursor);
    ClickBar(bar);
    EXPECT_FALSE(msg.IsClick());
    msg.EndPrg();
}

TEST_F(MdiMainTest, BusyDisablesEverythingButTheMainWindowAndHelp)
{
    InstallFilterForm();
    InstallNoGameWindows();
    MDIMain& main = Start();
    Windows().FilterForm()->ShowForm();
    QDialog dialog(&main);
    dialog.show();

    CMsg msg;
    msg.StartShowMsg(QStringLiteral("统计原始数据"));
    EXPECT_EQ(main.StatusText(), QStringLiteral("统计原始数据"));
    // Two busy-on calls are not counted: the single busy-off below ends both.
    msg.MainWait(true);
    msg.MainWait(true);
    EXPECT_FALSE(main.Controls().Tbr1->isEnabled());
    for (MainMenu menu :
         {MainMenu::Sys, MainMenu::Online, MainMenu::Data, MainMenu::ChipIn, MainMenu::Window})
        EXPECT_FALSE(main.MenuBarEntry(menu)->isEnabled()) << MainMenuName(menu);
    EXPECT_TRUE(main.MenuBarEntry(MainMenu::Help)->isEnabled());
    // Child windows and the open dialog are disabled too, while the main window itself stays
    // enabled so the help menu can be used.
    EXPECT_FALSE(m_filter->SubWindow()->isEnabled());
    EXPECT_FALSE(dialog.isEnabled());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(main.cursor().shape(), Qt::WaitCursor);
    // The status text stays while busy.
    EXPECT_EQ(main.StatusText(), QStringLiteral("统计原始数据"));

    // The keys of the disabled menus do nothing either; help's still work.
    int ran = 0;
    QAction* choose = main.Entry(MainCommand::SysDataLottor);
    QAction* guide = main.Entry(MainCommand::HelpGuide);
    QObject::connect(choose, &QAction::triggered, [&] { ++ran; });
    QObject::connect(guide, &QAction::triggered, [&] { ran += 10; });
    // Sending the shortcut event straight to each action shows the disabled menu swallows the key
    // while help's key still triggers its entry: ran becomes 10, not 11.
    QShortcutEvent chooseKey(choose->shortcut(), 0);
    QApplication::sendEvent(choose, &chooseKey);
    QShortcutEvent guideKey(guide->shortcut(), 0);
    QApplication::sendEvent(guide, &guideKey);
    EXPECT_EQ(ran, 10);

    // One busy-off ends it, whatever came before.
    msg.MainWait(false);
    // After busy-off the same key runs its command, adding the 1 that was held back.
    QShortcutEvent againKey(choose->shortcut(), 0);
    QApplication::sendEvent(choose, &againKey);
    EXPECT_EQ(ran, 11);
    EXPECT_TRUE(main.Controls().Tbr1->isEnabled());
    for (MainMenu menu :
         {MainMenu::Sys, MainMenu::Online, MainMenu::Data, MainMenu::ChipIn, MainMenu::Window})
        EXPECT_TRUE(main.MenuBarEntry(menu)->isEnabled()) << MainMenuName(menu);
    EXPECT_TRUE(m_filter->SubWindow()->isEnabled());
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_EQ(main.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(main.StatusText(), QStringLiteral("就绪"));

    // The game commands keep their own state through a busy spell.
    EXPECT_FALSE(Enabled(MainCommand::ChipInQuery));
    msg.StartPrg(5, 0, 0, false);
    msg.EndPrg();
    EXPECT_FALSE(Enabled(MainCommand::ChipInQuery));
    EXPECT_TRUE(Enabled(MainCommand::SysDataLottor));
}

TEST_F(MdiMainTest, EventsAreProcessedAtEachProgressStep)
{
    MDIMain& main = Start();
    CMsg msg;
    int fired = 0;
    msg.StartPrg(3, 0, 0, true);
    for (int step = 1; step <= 3; ++step) {
        // A zero-time timer is queued before each step; DoEvents() must run it in that same step,
        // so fired tracks step exactly.
        QTimer::singleShot(0, &main, [&] { ++fired; });
        msg.prgValue(step);
        msg.DoEvents();
        EXPECT_EQ(fired, step);
    }
    msg.EndPrg();
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    // Installed for the object's whole life; the filter passes every event on, so counting never
    // stops a paint.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(MdiMainTest, ALongOperationRepaintsTheBarAndPassesTheLoopOncePerFrame)
{
    MDIMain& main = Start();
    QProgressBar* bar = main.Controls().Prg;
    CMsg msg;
    // A range no machine steps through in the test's time, so the bar never
    // stops at its end.
    msg.StartPrg(1'000'000'000, 0, 0, true);
    // Lets the paints caused by starting the bar happen before the counter exists, so they are not
    // counted.
    QApplication::processEvents();
    PaintCounter painted(bar);
    int timerTicks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++timerTicks; });
    // A 1 ms timer fires each time the event loop actually runs, so timerTicks counts the loop's
    // passes.
    timer.start(1);

    // Steps as fast as they come for a tenth of a second, and two hundred
    // at least, however slow a busy machine makes them.
    QElapsedTimer clock;
    clock.start();
    int32_t steps = 0;
    // Keeps stepping until at least 100 ms have passed and at least 200 steps have been made.
    while (!clock.hasExpired(100) || steps < 200) {
        msg.prgValue(++steps);
        msg.DoEvents();
    }
    // Allows one frame per kFrameMs of elapsed time plus 2 for the partial frames at either end.
    // With a 20 ms frame and 105 ms elapsed, that is 5 + 2 = 7. Steps must exceed this, and both
    // paints and loop passes must stay within it.
    const qint64 frames = clock.elapsed() / MDIMain::kFrameMs + 2;
    EXPECT_GT(steps, frames);
    EXPECT_LE(painted.Paints, frames);
    EXPECT_LE(timerTicks, frames);
    EXPECT_GE(timerTicks, 1); // the loop is still passed
    // The bar shows the last value once the next frame has come.
    QThread::msleep(MDIMain::kFrameMs + 1);
    msg.DoEvents();
    EXPECT_EQ(bar->value(), steps);

    // A click waiting in the queue is seen at the next frame.
    QCoreApplication::postEvent(bar, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5),
                                                     bar->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                                                     Qt::LeftButton, Qt::NoModifier));
    bool stopped = false;
    clock.restart();
    while (!stopped && !clock.hasExpired(1000)) {
        msg.prgValue(++steps);
        msg.DoEvents();
        stopped = msg.IsClick();
    }
    EXPECT_TRUE(stopped);
    msg.EndPrg();
}

// --- Child windows -----------------------------------------------------------

TEST_F(MdiMainTest, ClosingAChildWindowOnlyHidesIt)
{
    InstallFilterForm();
    MDIMain& main = Start();
    IChildForm* form = Windows().FilterForm();
    QAction* entry = main.Entry(MainCommand::WindowFilter);
    form->ShowForm();
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(entry->isChecked());

    // Unload() without FormsClosing set only hides the window: its Window-menu entry goes, it
    // leaves the history, and FormOpen() stays true.
    form->Unload(); // as the close box does
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(entry->isVisible());
    EXPECT_FALSE(entry->isChecked());
    EXPECT_TRUE(main.WindowHistory().WinHistory().isEmpty());
    EXPECT_TRUE(form->FormOpen());
    FlushDeletes();
    ASSERT_TRUE(m_filter);

    // The Window-menu command brings the same window back.
    m_filter->setProperty("state", 42);
    main.Entry(MainCommand::WindowFilter)->trigger();
    EXPECT_TRUE(m_filter->Visible());
    EXPECT_EQ(m_filter->property("state").toInt(), 42);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(main.WindowHistory().WinHistory(), QStringList({"缩水过滤"}));
}

TEST_F(MdiMainTest, AnalysisWindowsTickTheirDataEntryAndUnloadForReal)
{
    MDIMain& main = Start();
    // Held in a QPointer so the test can tell when the form has really been deleted.
    QPointer<TestInferForm> infer = new TestInferForm(2);
    Windows().InferForms[2] = infer;
    auto* other = new TestForm(QStringLiteral("fWay"), QStringLiteral("号码选杀号公式"));

    // Triggering the Window-menu entry for view 2 shows the form installed in InferForms[2]. The
    // data-menu tick then means the window is open, and the Window-menu tick means it is active.
    main.Controls().mnuWindowInfer[2]->trigger();
    EXPECT_TRUE(infer->Visible());
    EXPECT_TRUE(main.Controls().mnuDataInfer[2]->isChecked());
    EXPECT_TRUE(main.Controls().mnuWindowInfer[2]->isVisible());
    EXPECT_TRUE(main.Controls().mnuWindowInfer[2]->isChecked());

    // Another window becomes active: only the Window-menu tick moves.
    other->ShowForm();
    Settle();
    EXPECT_EQ(ActiveCaption(), QStringLiteral("号码选杀号公式"));
    EXPECT_FALSE(main.Controls().mnuWindowInfer[2]->isChecked());
    EXPECT_TRUE(main.Controls().mnuDataInfer[2]->isChecked());
    EXPECT_TRUE(main.Entry(MainCommand::WindowWay)->isChecked());

    // Choosing the entry of the active window keeps its tick; choosing the
    // entry of another window moves the tick there.
    main.Entry(MainCommand::WindowWay)->trigger();
    Settle();
    EXPECT_TRUE(main.Entry(MainCommand::WindowWay)->isChecked());
    EXPECT_FALSE(main.Controls().mnuWindowInfer[2]->isChecked());
    main.Controls().mnuWindowInfer[2]->trigger();
    Settle();
    EXPECT_EQ(ActiveCaption(), ViewName(2));
    EXPECT_TRUE(main.Controls().mnuWindowInfer[2]->isChecked());
    EXPECT_FALSE(main.Entry(MainCommand::WindowWay)->isChecked());
    main.Controls().mnuWindowInfer[2]->trigger();
    Settle();
    EXPECT_TRUE(main.Controls().mnuWindowInfer[2]->isChecked());

    // Only with FormsClosing set does UnloadChildForms() delete the windows. The flag is reset
    // afterwards, and the main window clears the view's slot itself.
    State().FormsClosing = kTrue;
    main.UnloadChildForms();
    State().FormsClosing = 0;
    EXPECT_FALSE(main.Controls().mnuDataInfer[2]->isChecked());
    EXPECT_FALSE(main.Controls().mnuWindowInfer[2]->isVisible());
    EXPECT_EQ(Windows().InferForms[2], nullptr);
    EXPECT_TRUE(main.ChildForms().Forms().empty());
    FlushDeletes();
    EXPECT_FALSE(infer);
}

TEST_F(MdiMainTest, TheToolbarWalksTheWindowHistory)
{
    MDIMain& main = Start();
    // Each window is shown and allowed to settle in turn, so the history lists them in the order
    // they were first shown.
    for (const char* caption : {"P", "Q", "R"}) {
        (new TestForm(QStringLiteral("fTest"), QLatin1String(caption)))->ShowForm();
        Settle();
    }
    EXPECT_EQ(main.WindowHistory().WinHistory(), QStringList({"P", "Q", "R"}));
    EXPECT_EQ(ActiveCaption(), QStringLiteral("R"));
    EXPECT_TRUE(ButtonEnabled("Prev"));
    EXPECT_TRUE(ButtonEnabled("Next"));

    // Prev steps back through the history and wraps from the first entry to the last: from R it
    // goes to Q, then P, then R again.
    for (const char* expected : {"Q", "P", "R"}) {
        main.Controls().Tbr1->ButtonByKey(QStringLiteral("Prev"))->trigger();
        Settle();
        EXPECT_EQ(ActiveCaption(), QLatin1String(expected));
    }
    // With Q active, a new window is inserted right after Q, giving P, Q, S, R; Next from S then
    // wraps through R, P and Q.
    main.Controls().Tbr1->ButtonByKey(QStringLiteral("Prev"))->trigger(); // Q
    Settle();
    (new TestForm(QStringLiteral("fTest"), QStringLiteral("S")))->ShowForm();
    Settle();
    EXPECT_EQ(main.WindowHistory().WinHistory(), QStringList({"P", "Q", "S", "R"}));
    for (const char* expected : {"R", "P", "Q", "S"}) {
        main.Controls().Tbr1->ButtonByKey(QStringLiteral("Next"))->trigger();
        Settle();
        EXPECT_EQ(ActiveCaption(), QLatin1String(expected));
    }
}

// A child window of a designed size, with a minimum when one is given.
TestForm* ShownForm(const char* caption, QSize size, QSize minimum = {})
{
    // A default QSize is invalid, so the minimum is set only when the caller gives one.
    auto* form = new TestForm(QStringLiteral("fTest"), QLatin1String(caption));
    form->resize(size);
    if (minimum.isValid())
        form->setMinimumSize(minimum);
    form->ShowForm();
    return form;
}

QScrollArea* Holder(const TestForm* form)
{
    // The child form sits inside a scroll area within its sub-window; the first scroll area found
    // is taken as its holder.
    return form->SubWindow()->findChild<QScrollArea*>();
}

TEST_F(MdiMainTest, FocusReturnsToTheWindowTheUserWasIn)
{
    // What happens, with or without a dialog, to the control that had the
    // focus in the window the user was in.
    enum class Meanwhile { Nothing, Busy, ControlHidden, ControlGone, OtherShownByCode };
    // One scenario per row: what happens while the user is away, whether a dialog is involved, the
    // caption that must end active, and whether the original control must get the focus back.
    struct Case {
        Meanwhile meanwhile;
        bool dialog;
        const char* active; // the child window active at the end
        bool sameControl;   // and the control with the focus
    };
    const Case cases[] = {
        {Meanwhile::Nothing, true, "Q", true},
        {Meanwhile::Busy, true, "Q", true},  // busy around the dialog
        {Meanwhile::Busy, false, "Q", true}, // a long operation
        {Meanwhile::ControlHidden, true, "Q", false},
        {Meanwhile::ControlGone, true, "Q", false},
        {Meanwhile::OtherShownByCode, true, "P", false}, // the command's choice stands
    };
    // Each case needs a fresh window, so the fixture is torn down and set up again at the end of
    // the loop body.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.meanwhile) << (c.dialog ? " dialog" : ""));
        MDIMain& main = Start();
        // The first window made (the filter window, as a rule) and the one
        // the user works in.
        auto* first = new TestForm(QStringLiteral("fTest"), QStringLiteral("P"));
        // The first window has a control of its own, so it could take the focus if the wrong
        // window were restored.
        new QLineEdit(first);
        auto* used = new TestForm(QStringLiteral("fTest"), QStringLiteral("Q"));
        (new QLineEdit(used))->move(0, 40);
        QPointer<QLineEdit> edit = new QLineEdit(used);
        first->ShowForm();
        used->ShowForm();
        edit->setFocus();
        Settle();
        ASSERT_EQ(ActiveCaption(), QStringLiteral("Q"));

        CMsg msg;
        // The busy spell covers the dialog, or stands alone as a long operation when there is no
        // dialog.
        if (c.meanwhile == Meanwhile::Busy)
            msg.MainWait(true);
        if (c.dialog) {
            QDialog dialog(&main);
            dialog.show();
            dialog.activateWindow();
            Settle();
            // These changes happen while the dialog is active, so Q's focused control is hidden,
            // deleted or passed over before the main window gets the focus back.
            if (c.meanwhile == Meanwhile::ControlHidden)
                edit->hide();
            if (c.meanwhile == Meanwhile::ControlGone)
                delete edit;
            if (c.meanwhile == Meanwhile::OtherShownByCode)
                first->ShowForm();
            dialog.hide();
            Settle();
        }
        if (c.meanwhile == Meanwhile::Busy)
            msg.MainWait(false);
        main.activateWindow();
        Settle();

        EXPECT_EQ(ActiveCaption(), QLatin1String(c.active));
        QWidget* focus = QApplication::focusWidget();
        // Whatever the case, the focus must end on some control inside the active child window.
        EXPECT_TRUE(focus && ChildFormOf(main.Controls().MdiArea->activeSubWindow())->isAncestorOf(focus));
        if (c.sameControl) {
            EXPECT_TRUE(edit && edit->hasFocus());
        }
        // Resets the fixture for the next case; the dialog has already gone out of scope at the
        // end of its block.
        TearDown();
        SetUp();
    }
}

// The keys of a child window's frame, from a control inside the window: with
// Qt's own Chinese texts installed, as the program installs them, and
// without them.
TEST_F(MdiMainTest, ChildWindowsAreMaximisedAndTheirMenuOpenedByKeys)
{
    for (const bool qtTexts : {false, true}) {
        SCOPED_TRACE(qtTexts ? "Qt's Chinese texts" : "no texts of Qt's");
        // Qt's Chinese translation is loaded from Qt's translations folder. The ASSERT stops the
        // test if that file is missing, and the translator is removed again once the window is
        // torn down.
        QTranslator translator;
        if (qtTexts) {
            ASSERT_TRUE(
                translator.load(u"qtbase_zh_CN"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
            QCoreApplication::installTranslator(&translator);
        }
        MDIMain& main = Start();
        main.resize(1100, 800);
        auto* form = new TestForm(QStringLiteral("fTest"), QStringLiteral("P"));
        form->resize(400, 250);
        auto* edit = new QLineEdit(form);
        form->ShowForm();
        edit->setFocus();
        Settle();
        ASSERT_TRUE(edit->hasFocus());
        QMdiSubWindow* sub = form->SubWindow();
        // The size is kept so restoring can be checked against it.
        const QSize normal = sub->size();

        // Ctrl+F10 maximises the window and restores it; the keys stay
        // where they were.
        QTest::keyClick(edit, Qt::Key_F10, Qt::ControlModifier);
        EXPECT_TRUE(sub->isMaximized());
        EXPECT_TRUE(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_F10, Qt::ControlModifier);
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_EQ(sub->size(), normal);

        // Alt+- opens the frame's menu, in Chinese; its letters act.
        const auto openMenu = [&]() -> QMenu* {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::AltModifier);
            Settle();
            return qobject_cast<QMenu*>(QApplication::activePopupWidget());
        };
        QMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu, sub->systemMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        // The expected texts are the same with and without Qt's translation, so the Chinese texts
        // must not come from Qt's translator alone.
        EXPECT_EQ(texts, QStringList({u"还原(&R)"_s, u"移动(&M)"_s, u"大小(&S)"_s, u"最小化(&N)"_s,
                                      u"最大化(&X)"_s, u"置顶(&T)"_s, u"关闭(&C)"_s}));
        QTest::keyClick(menu, Qt::Key_X);
        Settle();
        EXPECT_TRUE(sub->isMaximized());
        EXPECT_TRUE(edit->hasFocus());
        menu = openMenu();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_R);
        Settle();
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_EQ(sub->size(), normal);
        menu = openMenu();
        ASSERT_NE(menu, nullptr);
        // C is the menu's close, and closing a child only hides it.
        QTest::keyClick(menu, Qt::Key_C); // the window's close: it hides
        Settle();
        EXPECT_FALSE(form->Visible());
        EXPECT_TRUE(form->FormOpen());

        TearDown();
        SetUp();
        if (qtTexts)
            QCoreApplication::removeTranslator(&translator);
    }
}

TEST_F(MdiMainTest, CascadeKeepsEachWindowsSize)
{
    MDIMain& main = Start();
    main.resize(1100, 800);
    Settle();
    const QList<TestForm*> forms = {ShownForm("P", {500, 300}), ShownForm("Q", {300, 200}),
                                    ShownForm("R", {420, 260})};
    QList<QSize> sizes;
    for (TestForm* form : forms)
        sizes << form->SubWindow()->size();
    // Making Q active means the cascade has to leave it on top of the stack.
    forms[1]->SetFocus();
    Settle();

    main.Entry(MainCommand::WindowCascade)->trigger();
    // StackingOrder lists the windows from bottom to top. The step is taken from the first two,
    // and each window must then sit at k times the step on both axes and keep the size it had.
    QList<QMdiSubWindow*> order; // as they lay, the active one last
    for (QMdiSubWindow* sub : main.Controls().MdiArea->subWindowList(QMdiArea::StackingOrder))
        order << sub;
    ASSERT_EQ(order.size(), 3);
    EXPECT_EQ(order.back(), forms[1]->SubWindow());
    const int step = order[1]->y() - order[0]->y();
    EXPECT_GT(step, 10);
    for (qsizetype k = 0; k < order.size(); ++k) {
        EXPECT_EQ(order[k]->pos(), QPoint(int(k) * step, int(k) * step)) << k;
        EXPECT_EQ(order[k]->size(), sizes[forms.indexOf(ChildFormOf(order[k]))]) << k;
    }
}

TEST_F(MdiMainTest, CascadeAfterATileGivesTheWindowsTheirSizeBack)
{
    MDIMain& main = Start();
    main.resize(1100, 800);
    Settle();
    QList<TestForm*> forms;
    // Nine windows, so either tile makes each one smaller than its designed size, as the ASSERT
    // below confirms.
    for (const char* name : {"P", "Q", "R", "S", "T", "U", "V", "W", "X"})
        forms << ShownForm(name, {420, 260});
    QList<QSize> designed;
    for (TestForm* form : forms)
        designed << form->SubWindow()->size();
    for (const MainCommand tile : {MainCommand::WindowTileHorizontal, MainCommand::WindowTileVertical}) {
        main.Entry(tile)->trigger();
        Settle();
        ASSERT_LT(forms[0]->SubWindow()->width() * forms[0]->SubWindow()->height(),
                  designed[0].width() * designed[0].height());
        main.Entry(MainCommand::WindowCascade)->trigger();
        Settle();
        const QSize area = main.Controls().MdiArea->viewport()->size();
        for (qsizetype k = 0; k < forms.size(); ++k) {
            // At least as designed, as far as the area lets it.
            const QRect place = forms[k]->SubWindow()->geometry();
            // Each window must get back its designed size, except where the area's edge stops it.
            // For example, in a 1000 by 700 area, a 420 by 260 window placed at (200, 300) must be
            // at least min(420, 800) by min(260, 400), that is 420 by 260.
            const QSize least = designed[k].boundedTo(area - QSize(place.x(), place.y()));
            EXPECT_TRUE(place.width() >= least.width() && place.height() >= least.height())
                << forms[k]->Caption().toStdString() << " " << place.width() << "x" << place.height();
        }
    }
}

TEST_F(MdiMainTest, TilingGivesEachWindowItsShareAndScrollsWhatDoesNotFit)
{
    MDIMain& main = Start();
    main.resize(1000, 760);
    Settle();
    // A window with a minimum of its own, one whose controls are placed for
    // its designed size, and a small one.
    TestForm* big = ShownForm("P", {640, 520}, {600, 500});
    TestForm* placed = ShownForm("R", {600, 480});
    TestForm* small = ShownForm("Q", {200, 100});

    main.Entry(MainCommand::WindowTileHorizontal)->trigger();
    Settle(); // the scroll bars follow their ranges
    const QSize area = main.Controls().MdiArea->viewport()->size();
    // A horizontal tile gives each of the three windows a third of the height, in the order they
    // were shown.
    const int share = area.height() / 3;
    EXPECT_EQ(big->SubWindow()->geometry(), QRect(0, 0, area.width(), share));
    // The second window ends at two thirds of the height. With a height of 601, the share is 200
    // and the window runs from 200 to 400, 200 high.
    EXPECT_EQ(placed->SubWindow()->geometry(), QRect(0, share, area.width(), area.height() * 2 / 3 - share));
    // Too short for their shares: they keep their minimum height and scroll,
    // and take the width they are given.
    EXPECT_EQ(big->size(), QSize(Holder(big)->viewport()->width(), 500));
    EXPECT_EQ(placed->size(), QSize(Holder(placed)->viewport()->width(), 480));
    for (TestForm* form : {big, placed}) {
        EXPECT_TRUE(Holder(form)->verticalScrollBar()->isVisible()) << form->Caption().toStdString();
        EXPECT_FALSE(Holder(form)->horizontalScrollBar()->isVisible()) << form->Caption().toStdString();
    }
    // Larger than its design, it fills its share.
    EXPECT_EQ(small->size(), Holder(small)->viewport()->size());
    EXPECT_FALSE(Holder(small)->verticalScrollBar()->isVisible());

    main.Entry(MainCommand::WindowTileVertical)->trigger();
    Settle();
    EXPECT_EQ(big->SubWindow()->geometry(), QRect(0, 0, area.width() / 3, area.height()));
    // In a vertical tile, the two larger windows keep their 600-pixel width, one from its minimum
    // and one from its design, and scroll horizontally instead of shrinking.
    EXPECT_EQ(big->size(), QSize(600, Holder(big)->viewport()->height()));
    EXPECT_EQ(placed->size(), QSize(600, Holder(placed)->viewport()->height()));
    EXPECT_TRUE(Holder(placed)->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(Holder(placed)->verticalScrollBar()->isVisible());

    // A size given by code is the window's room: its frame follows.
    const QSize frame = small->SubWindow()->size();
    // Resizing the form from code grows the sub-window frame by exactly the same amount, and the
    // form still fills its viewport.
    small->resize(small->width() + 40, small->height() + 30);
    EXPECT_EQ(small->SubWindow()->size(), frame + QSize(40, 30));
    EXPECT_EQ(small->size(), Holder(small)->viewport()->size());
}

TEST_F(MdiMainTest, ATileOfMoreWindowsThanTheAreaHoldsPlacesThemAll)
{
    MDIMain& main = Start();
    main.resize(800, 600);
    Settle();
    // Thirty: not even in rows and columns does each keep its title, top
    // bar and table; they are tiled all the same, without a word, as small
    // as the work area makes them, side by side and one above the other.
    QList<TestForm*> forms;
    for (int k = 0; k < 30; ++k)
        forms << ShownForm(QByteArray::number(k).constData(), {300, 200});
    const QRect area = main.Controls().MdiArea->viewport()->rect();
    for (const MainCommand tile : {MainCommand::WindowTileHorizontal, MainCommand::WindowTileVertical}) {
        // Each tile starts from the same cascaded layout rather than from the previous tile.
        main.Entry(MainCommand::WindowCascade)->trigger();
        Settle();
        main.Entry(tile)->trigger();
        Settle();
        // The fake boxes record nothing: tiling thirty windows brings up no message.
        EXPECT_TRUE(m_boxes.Texts.isEmpty());
        std::set<int> lefts;
        std::set<int> tops;
        QList<QRect> places;
        for (TestForm* form : forms) {
            const QRect place = form->SubWindow()->geometry();
            EXPECT_TRUE(area.contains(place)) << form->Caption().toStdString();
            // Every pair of windows is checked, so no two placements may overlap.
            for (const QRect& other : places)
                EXPECT_FALSE(place.intersects(other)) << form->Caption().toStdString();
            places << place;
            lefts.insert(place.left());
            tops.insert(place.top());
        }
        // More than one distinct left edge and more than one distinct top means the windows are
        // laid out in both columns and rows.
        EXPECT_GT(lefts.size(), 1);
        EXPECT_GT(tops.size(), 1);
    }
    // With all but two minimised, the two share the area in rows.
    for (qsizetype k = 0; k < 28; ++k)
        forms[k]->SubWindow()->showMinimized();
    main.Entry(MainCommand::WindowTileHorizontal)->trigger();
    Settle();
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
    EXPECT_EQ(forms[29]->SubWindow()->width(), area.width());
}

TEST_F(MdiMainTest, ArrangingLinesTheMinimisedWindowsUpAlongTheBottom)
{
    MDIMain& main = Start();
    main.resize(1000, 760);
    Settle();
    TestForm* first = ShownForm("P", {300, 200});
    TestForm* second = ShownForm("Q", {300, 200});
    TestForm* open = ShownForm("R", {300, 200});
    for (TestForm* form : {first, second}) {
        form->SubWindow()->showMinimized();
        Settle();
        // Moves each minimised window out of the bottom row, so the arrange command has to put it
        // back.
        form->SubWindow()->move(150, 40); // out of the row
    }
    const QRect before = open->SubWindow()->geometry();

    main.Entry(MainCommand::WindowArrangeIcons)->trigger();
    const int bottom = main.Controls().MdiArea->viewport()->height();
    const QRect icon = first->SubWindow()->geometry();
    // The first minimised window goes to the bottom-left corner and the second sits right beside
    // it.
    EXPECT_EQ(icon.topLeft(), QPoint(0, bottom - icon.height()));
    EXPECT_EQ(second->SubWindow()->pos(), QPoint(icon.width(), bottom - second->SubWindow()->height()));
    EXPECT_EQ(open->SubWindow()->geometry(), before); // a window not minimised stays
}

TEST_F(MdiMainTest, ChildWindowsStayInsideASmallerMainWindow)
{
    MDIMain& main = Start();
    main.resize(1200, 900);
    Settle();
    TestForm* form = ShownForm("P", {700, 500}, {300, 200});
    // This position and size would reach past the area once the main window shrinks, so the window
    // must be moved or resized to stay inside.
    form->SubWindow()->move(450, 300);
    TestForm* other = ShownForm("Q", {300, 200});
    other->SubWindow()->move(20, 20);

    main.resize(800, 600);
    Settle();
    const QRect area(QPoint(0, 0), main.Controls().MdiArea->viewport()->size());
    EXPECT_TRUE(area.contains(form->SubWindow()->geometry())) << area.width() << "x" << area.height();
    EXPECT_EQ(other->SubWindow()->pos(), QPoint(20, 20)); // inside: left where it was
    // The area shows no vertical scroll bar: the child windows were brought inside instead of the
    // area scrolling to them.
    EXPECT_FALSE(main.Controls().MdiArea->verticalScrollBar()->isVisible());
}

// --- Menus and toolbar ---------------------------------------------------------

TEST_F(MdiMainTest, TheToolbarHasItsEighteenItems)
{
    MDIMain& main = Start();
    CXpToolBar* tbr = main.Controls().Tbr1;
    struct Item {
        int index;
        const char* key;
        const char16_t* caption;
    };
    // Separators are at 0, 2, 5, 8 and 12. The data button at 6 is the only item with an empty
    // key.
    const Item items[] = {
        {1, "Lottor", u"选择彩票"},  {3, "Edit", u"开奖号码"},  {4, "Query", u"中奖查询"},
        {6, "", u"数据分析"},        {7, "Way", u"公式选杀"},   {9, "Filter", u"缩水过滤"},
        {10, "Open", u"调出方案"},   {11, "Save", u"保存方案"}, {13, "Help", u"使用帮助"},
        {14, "Online", u"访问网站"}, {16, "Prev", u"前一窗口"}, {17, "Next", u"下一窗口"},
    };
    // Eighteen actions in all; index 15 is tested neither as an item nor as a separator.
    EXPECT_EQ(tbr->actions().size(), 18);
    for (const Item& item : items) {
        QAction* button = tbr->Button(item.index);
        ASSERT_TRUE(button) << item.index;
        EXPECT_EQ(CXpToolBar::Key(button), QLatin1String(item.key));
        EXPECT_EQ(button->text(), QString::fromUtf16(item.caption));
    }
    for (int index : {0, 2, 5, 8, 12})
        EXPECT_TRUE(tbr->Button(index)->isSeparator()) << index;
    EXPECT_EQ(tbr->Button(1)->toolTip(), QStringLiteral("选择要分析的彩票"));
    // The seventh button drops down the data-analysis menu.
    EXPECT_EQ(tbr->ButtonMenu(6), main.Menu(MainMenu::Data));
    EXPECT_EQ(tbr->ButtonMenu(1), nullptr);
    // Prev and Next sit at the right edge.
    main.resize(1200, 700);
    QApplication::processEvents();
    // After widening, the Next button's widget lies in the right half of the toolbar.
    const QWidget* next = tbr->widgetForAction(tbr->Button(17));
    EXPECT_GT(next->geometry().left(), tbr->width() / 2);
}

TEST_F(MdiMainTest, TheToolbarHasNoMenuOfItsOwn)
{
    MDIMain& main = Start();
    // Whatever a right click opens is noted and closed at once.
    QStringList opened;
    // A zero-time single shot fires inside any popup's own event loop, records the popup's entries
    // and closes it, so the test cannot hang on a menu. If no popup opened, the processEvents call
    // below lets it fire harmlessly.
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            for (QAction* action : popup->actions())
                opened << action->text();
            popup->close();
        }
    });
    closer.start(0);
    QWidget* bar = main.Controls().Tbr1;
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), bar->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(bar, &click);
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(MdiMainTest, TheDataButtonKeepsItsMenuInTheOverflow)
{
    InstallFakeLoader();
    MDIMain& main = Start();
    ASSERT_TRUE(main.LoadLottor(QStringLiteral("game")));
    main.EnableLottoCommands();
    // Too narrow for the buttons and too low to unfold them: the ones that
    // do not fit are listed in the overflow's menu.
    main.showNormal(); // maximised on the small test screen
    main.resize(260, 120);
    QApplication::processEvents();
    // qt_toolbar_ext_button is the object name QToolBar gives its overflow button.
    auto* more = main.Controls().Tbr1->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_TRUE(more && more->isVisible() && more->menu());
    QAction* data = nullptr;
    for (QAction* action : more->menu()->actions()) {
        if (action->text() == QStringLiteral("数据分析"))
            data = action;
    }
    ASSERT_TRUE(data);
    // In the overflow menu, the data entry still carries the data menu and stays enabled after
    // EnableLottoCommands().
    EXPECT_EQ(data->menu<QMenu*>(), main.Menu(MainMenu::Data));
    EXPECT_TRUE(data->isEnabled());
}

TEST_F(MdiMainTest, MenuEntriesCarryTheirKeys)
{
    MDIMain& main = Start();
    struct Key {
        QAction* entry;
        const char* key;
    };
    // An empty key, as for SysStatus, means the entry has no shortcut. Analysis views 1 to 7 use
    // Ctrl+F1 to Ctrl+F7, of which only the first and last are checked here.
    const Key keys[] = {
        {main.Entry(MainCommand::SysDataLottor), "Ctrl+L"},
        {main.Entry(MainCommand::SysExit), "Ctrl+E"},
        {main.Entry(MainCommand::OnlineNew), "Ctrl+N"},
        {main.Controls().mnuDataInfer[0], "Ctrl+R"},
        {main.Controls().mnuDataInfer[1], "Ctrl+F1"},
        {main.Controls().mnuDataInfer[7], "Ctrl+F7"},
        {main.Entry(MainCommand::ChipInQuery), "Ctrl+Q"},
        {main.Entry(MainCommand::WindowTileVertical), "Ctrl+T"},
        {main.Entry(MainCommand::HelpGuide), "F1"},
        {main.Entry(MainCommand::FilterDelect), "Shift+Del"},
        {main.Entry(MainCommand::FilterSort), "Ctrl+F"},
        {main.Entry(MainCommand::SysStatus), ""},
    };
    for (const Key& key : keys) {
        ASSERT_TRUE(key.entry) << key.key;
        EXPECT_EQ(key.entry->shortcut().toString(QKeySequence::PortableText), QLatin1String(key.key))
            << key.entry->objectName().toStdString();
    }
    const QList<QAction*> top = main.menuBar()->actions();
    QStringList titles;
    for (QAction* action : top)
        titles << action->text();
    EXPECT_EQ(titles, QStringList({"系统(&S)", "在线操作(&O)", "数据分析(&D)", "投注操作(&C)", "窗口(&W)",
                                   "使用帮助(&H)"}));
    EXPECT_EQ(main.Controls().mnuDataInfer[3]->text(), QStringLiteral("转换数据分析三(&M)"));
    EXPECT_EQ(main.Controls().mnuWindowInfer[0]->text(), QStringLiteral("原始数据分析"));
    // The List menu holds a single entry and the Filter menu twelve.
    EXPECT_EQ(main.Menu(MainMenu::List)->actions().size(), 1);
    EXPECT_EQ(main.Menu(MainMenu::Filter)->actions().size(), 12);
}

// Every command and menu has its own entry, named by the command, and the
// windows find the same entries through their host.
TEST_F(MdiMainTest, EveryCommandHasItsOwnEntry)
{
    MDIMain& main = Start();
    const IWindowHost* host = Service<IWindowHost>();
    // The window host service is the main window itself, so windows that look entries up through
    // IWindowHost get the same QActions.
    ASSERT_EQ(host, static_cast<IWindowHost*>(&main));
    std::set<const QAction*> entries;
    for (const MainCommand command : AllMainCommands()) {
        const QAction* entry = main.Entry(command);
        ASSERT_NE(entry, nullptr) << MainCommandName(command);
        EXPECT_EQ(entry->objectName().toStdString(), MainCommandName(command));
        // insert() returns false for an action already seen, so two commands sharing one entry
        // would fail here.
        EXPECT_TRUE(entries.insert(entry).second) << MainCommandName(command);
        EXPECT_EQ(host->Entry(command), entry);
    }
    std::set<const QMenu*> menus;
    for (size_t i = 0; i < kMainMenuCount; ++i) {
        // Each index below kMainMenuCount is cast to a MainMenu value, so every menu is checked by
        // position.
        const auto menu = static_cast<MainMenu>(i);
        ASSERT_NE(main.Menu(menu), nullptr) << MainMenuName(menu);
        EXPECT_EQ(main.Menu(menu)->objectName().toStdString(), MainMenuName(menu));
        EXPECT_TRUE(menus.insert(main.Menu(menu)).second) << MainMenuName(menu);
    }
}

TEST_F(MdiMainTest, TheMenusKeysWinInsideAChildWindow)
{
    WriteSettings(false, {QStringLiteral("a")});
    InstallFakeLoader();
    // With a slot installed and a game loaded, the formula command is enabled, which its key
    // needs.
    Windows().WayForm = NoForm;
    MDIMain& main = Start();
    ASSERT_TRUE(Enabled(MainCommand::ChipInWay));
    auto* form = new TestForm(QStringLiteral("fTest"), QStringLiteral("P"));
    auto* edit = new QLineEdit(form);
    form->ShowForm();
    edit->setFocus();
    Settle();
    ASSERT_TRUE(edit->hasFocus());
    int ran = 0;
    QObject::connect(main.Entry(MainCommand::ChipInWay), &QAction::triggered, [&] { ++ran; });

    // Ctrl+W is the formula command's, also where the child window's own
    // close key (Ctrl+W and Ctrl+F4, both keys of menu entries) would claim it.
    QTest::keyClick(edit, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(form->Visible());
}

// Counts the shortcut events an entry receives and keeps its command from
// running.
class ShortcutCounter : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Passes every other event through, and swallows shortcut events after counting them.
        if (event->type() != QEvent::Shortcut)
            return false;
        ++Count;
        return true;
    }
};

// A text box that claims every Ctrl key for itself, as a text box under X11
// claims Ctrl+E (end of line), Ctrl+D (delete) and more.
class ClaimingTextBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* event) override
    {
        // Accepting a ShortcutOverride is how a widget claims a key for itself before shortcuts
        // are matched.
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ControlModifier)) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
};

// Every key of the menu bar reaches its entry from a text box that claims
// keys for itself, a grid and a list in a child window.
TEST_F(MdiMainTest, EveryMenuKeyWinsWhereverTheFocusIs)
{
    WriteSettings(false, {QStringLiteral("a")});
    InstallFakeLoader();
    MDIMain& main = Start();
    auto* form = new TestForm(QStringLiteral("fTest"), QStringLiteral("P"));
    auto* layout = new QVBoxLayout(form);
    auto* edit = new ClaimingTextBox(u"一二三"_s, form);
    auto* grid = new CFlexGrid(form);
    grid->SetRows(3);
    grid->SetCols(3);
    auto* list = new QListWidget(form);
    list->addItems({u"甲"_s, u"乙"_s});
    for (QWidget* w : std::initializer_list<QWidget*>{edit, grid, list})
        layout->addWidget(w);
    form->ShowForm();
    Settle();

    // Every entry with a shortcut is collected from every top-level menu and enabled, because a
    // disabled action would not receive its key at all.
    std::vector<std::pair<QAction*, QKeySequence>> keys;
    for (QAction* top : main.menuBar()->actions()) {
        for (QAction* entry : top->menu()->actions()) {
            if (entry->shortcut().isEmpty())
                continue;
            entry->setEnabled(true);
            keys.emplace_back(entry, entry->shortcut());
        }
    }
    // At least twenty keys must be found, so an empty or broken collection cannot pass unnoticed.
    ASSERT_GE(keys.size(), 20u);
    const std::pair<const char*, QWidget*> places[] = {{"text box", edit}, {"grid", grid}, {"list", list}};
    for (const auto& [place, target] : places) {
        target->setFocus();
        Settle();
        ASSERT_TRUE(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget())) << place;
        for (const auto& [entry, key] : keys) {
            ShortcutCounter counter;
            entry->installEventFilter(&counter);
            // Only the first chord of each sequence is sent as a key click.
            const QKeyCombination combination = key[0];
            QTest::keyClick(QApplication::focusWidget(), combination.key(), combination.keyboardModifiers());
            entry->removeEventFilter(&counter);
            // A fresh counter per entry: each key must reach its own entry exactly once, wherever
            // the focus is.
            EXPECT_EQ(counter.Count, 1) << place << ": " << key.toString().toStdString();
        }
    }
    // The claiming text box never got to act on any of the Ctrl keys.
    EXPECT_EQ(edit->text(), u"一二三"_s);
}

TEST_F(MdiMainTest, EveryToolbarKeyRunsItsOwnCommand)
{
    // Every command's window is part of the program and a game is loaded, so
    // that every entry is enabled.
    WriteSettings(false, {QStringLiteral("a")});
    InstallFakeLoader();
    InstallNoGameWindows();
    InstallFilterForm();
    ShellWindows& windows = Windows();
    windows.DataSetForm = NoEditor;
    windows.HitQuery = [](QWidget*) {};
    windows.WayForm = NoForm;
    MDIMain& main = Start();
    ASSERT_TRUE(test::OpenGame(State()));

    // Each toolbar key paired with the menu command its button must run.
    const std::pair<const char*, MainCommand> commands[] = {
        {"Lottor", MainCommand::SysDataLottor}, {"Edit", MainCommand::SysDataEdit},
        {"Query", MainCommand::ChipInQuery},    {"Way", MainCommand::ChipInWay},
        {"Filter", MainCommand::ChipInFilter},  {"Open", MainCommand::ChipInGet},
        {"Save", MainCommand::ChipInPut},       {"Help", MainCommand::HelpGuide},
        {"Online", MainCommand::OnlineWWW},
    };
    std::vector<MainCommand> ran;
    for (const auto& [key, entry] : commands) {
        QAction* action = main.Entry(entry);
        ASSERT_TRUE(action && action->isEnabled()) << MainCommandName(entry);
        const MainCommand command = entry;
        // The command is captured by value, so each connection records its own command after the
        // loop variable is gone.
        QObject::connect(action, &QAction::triggered, [&ran, command] { ran.push_back(command); });
    }
    // A help shower that does nothing, so the help button's command shows no real help during the
    // test.
    const ScopedService<HelpShower> noHelp([](const QString&, const QString&) {});
    for (const auto& [key, entry] : commands) {
        ran.clear();
        QAction* button = main.Controls().Tbr1->ButtonByKey(QLatin1String(key));
        ASSERT_TRUE(button) << key;
        button->trigger();
        // The recorded list must hold exactly this one command, so a button that also ran another
        // command would fail.
        EXPECT_EQ(ran, std::vector<MainCommand>({entry})) << key;
    }

    // Prev and Next walk the window history.
    for (const char* caption : {"P", "Q"}) {
        (new TestForm(QStringLiteral("fTest"), QLatin1String(caption)))->ShowForm();
        Settle();
    }
    ran.clear();
    // With Q active, Prev goes to P and Next back to Q. Neither runs a menu command, which is why
    // ran stays empty.
    for (const auto& [key, expected] : {std::pair{"Prev", "P"}, std::pair{"Next", "Q"}}) {
        main.Controls().Tbr1->ButtonByKey(QLatin1String(key))->trigger();
        Settle();
        EXPECT_EQ(ActiveCaption(), QLatin1String(expected)) << key;
    }
    EXPECT_TRUE(ran.empty());
}

TEST_F(MdiMainTest, ToolbarButtonsRunTheirMenuCommands)
{
    InstallNoGameWindows();
    MDIMain& main = Start();
    int chosen = 0;
    QObject::connect(main.Entry(MainCommand::SysDataLottor), &QAction::triggered, [&] { ++chosen; });
    // Button 1 is the Lottor button; triggering it runs the SysDataLottor entry once.
    main.Controls().Tbr1->Button(1)->trigger();
    EXPECT_EQ(chosen, 1);
    // The data button has no command of its own.
    Q_EMIT main.Controls().Tbr1->ButtonClick(main.Controls().Tbr1->Button(MDIMain::kDataButton));
    EXPECT_EQ(chosen, 1);
}

} // namespace
} // namespace kelton
