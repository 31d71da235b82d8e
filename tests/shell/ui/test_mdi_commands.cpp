/*
 * Drives the main MDI window through its commands (menu entries, toolbar buttons, keys and the
 * ticker's timer) and checks what each one loads, shows, stores, opens or reports. CommandsTest
 * builds on the main-window fixture. It installs a filter-window maker that makes a FakeFilterForm
 * anew once the last one is unloaded, and it records the addresses given to the shell opener and
 * the help requests. Each test writes settings, installs a loader (fake, the real CLottorData one,
 * or OpenLottorFile) and any fakes, then calls Start. Windows installed after Start need
 * UpdateCommands before their commands act. The fixture's recorded message boxes are how most
 * failures are seen.
 */
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/infer_form_factory.h"
#include "core/msg_service.h"
#include "core/win_history.h"
#include "data/app_state.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/settings.h"
#include "data/text_helpers.h"
#include "engine/stat.h"
#include "host/ui/child_form.h"
#include "host/ui/shell_windows.h"
#include "host/ui/xp_toolbar.h"
#include "platform/help_pages.h"
#include "platform/name_tables.h"
#include "platform/program_folder.h"
#include "platform/system_error.h"
#include "platform/ui/grid_cells.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/message_box.h"
#include "qt_app_env.h"
#include "shell/lottor_loader.h"
#include "shell/ui/mdi_main.h"
#include "shell/ui/shell_open.h"
#include "shell_test_fakes.h"
#include "support/open_game.h"
#include "support/test_support.h"

namespace kelton {
namespace {

// The definition text given to CreateData for every game these tests make; CLottorData reads its
// sections and values as they stand.
const QString kThreeDigits = QStringLiteral("[LOTTONAME]\r\n三位数\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n");

// A filter window that records the operations the commands call, and its
// refills on the game document's word.
class FakeFilterForm : public CChildForm, public IFilterForm {
public:
    // Joins the game document's statisticsRebuilt signal, as the real filter window does, so each
    // rebuild leaves one "RefreshForm" in Calls.
    explicit FakeFilterForm(GameDocument& document)
        : CChildForm(QStringLiteral("fFilter"), QStringLiteral("缩水过滤"))
    {
        // The form is the connection's context object, so the connection ends when the form is
        // deleted and a later rebuild never reaches a dead object.
        connect(&document, &GameDocument::statisticsRebuilt, this,
                [this] { Calls << QStringLiteral("RefreshForm"); });
    }
    // Each operation only appends its own name, so a test can check that one command led to
    // exactly one call, and which one.
    void OpenChinIn() override { Calls << QStringLiteral("OpenChinIn"); }
    void SaveChinIn() override { Calls << QStringLiteral("SaveChinIn"); }
    void AddFilter() override { Calls << QStringLiteral("AddFilter"); }
    void ViewFilterSel() override { Calls << QStringLiteral("ViewFilterSel"); }
    void DelResultSel() override { Calls << QStringLiteral("DelResultSel"); }
    void DelResultAll() override { Calls << QStringLiteral("DelResultAll"); }
    void CopyResultAll() override { Calls << QStringLiteral("CopyResultAll"); }
    // Keeps the button key after a prefix, so the sort command can be checked as the call
    // "tbrResult:Refresh".
    void tbrResult_ButtonClick(const QString& sKey) override { Calls << QStringLiteral("tbrResult:") + sKey; }
    // Tests clear this before each command and compare the whole list, so an extra or repeated
    // call fails the check.
    QStringList Calls;
};

// A grid whose cell (r, c) reads "r.c".
class FakeGrid : public IGridCells {
public:
    // The four selection bounds come from the plain fields below, which a test sets directly
    // before copying.
    int Row() const override { return row; }
    int RowSel() const override { return rowSel; }
    int Col() const override { return col; }
    int ColSel() const override { return colSel; }
    // Each cell names its own coordinates; with row 5, rowSel 3, col 2 and colSel 4 the copy test
    // expects rows 3 to 5 and columns 2 to 4, plus row 0 and column 0 as headers.
    QString TextMatrix(int r, int c) const override { return QStringLiteral("%1.%2").arg(r).arg(c); }
    int row = 0, rowSel = 0, col = 0, colSel = 0;
};

// An analysis window with a grid; counts its refreshes (as an open analysis
// window refreshes, on the game document's word) and notes the view it was
// made for.
class FakeInferForm : public CChildForm, public IInferForm, public IGridCopySource {
public:
    // The window's title is ViewName(view); the view and its statistics are kept so a test can
    // check which view each window was made for.
    FakeInferForm(GameDocument& document, int16_t view, const CStat* stat = nullptr)
        : CChildForm(QStringLiteral("FInfer"), ViewName(view)), View(view), Stat(stat)
    {
        // Counts a refresh only while the form is still open, so a window that is hidden but not
        // unloaded still counts, and one that was unloaded does not.
        connect(&document, &GameDocument::statisticsRebuilt, this, [this] {
            if (FormOpen())
                ++Refreshed;
        });
    }
    // The grid the copy command reads when this window is the active one.
    IGridCells* msgMain() override { return &Grid; }
    int Refreshed = 0;
    FakeGrid Grid;
    int16_t View;
    const CStat* Stat;
};

// Stands in for the analysis-window factory the main window uses once for each view of the loaded
// game.
class FakeFactory : public IInferFormFactory {
public:
    explicit FakeFactory(GameDocument& document) : m_document(document) {}
    // Looks up the open game at the moment of creation; with none open, the form's Stat stays
    // null.
    IInferForm* CreateInferForm(int16_t sView) override
    {
        const std::shared_ptr<const CLottorData> game = test::OpenGame(m_document);
        // A new FakeInferForm is made for each call, and the factory keeps only a QPointer to it.
        auto* form = new FakeInferForm(m_document, sView, game ? game->StatView(sView) : nullptr);
        // Made keeps QPointers, so a window that has really been deleted reads null; tests rely on
        // this, after FlushDeletes, to tell an unload from a hide.
        Made << form;
        return form;
    }
    QList<QPointer<FakeInferForm>> Made;

private:
    // A reference to the document; the factory must not outlive it.
    GameDocument& m_document;
};

// The draw editor: hands back the draws of the text the test sets, read as
// the editor reads its grid's text on "更新".
class FakeDataSet : public IDataSetForm {
public:
    // Stands in for the draw editor. It reads the open game through the document only when it is
    // shown.
    explicit FakeDataSet(const GameDocument& document) : m_document(document) {}
    // Records the tab the command asked for; ShowModal copies it into ShownWith so a test sees the
    // tab in force at the showing.
    void SetSelTsp(const QString& sKey) override { SelTsp = sKey; }
    // Counts each showing and checks that the owner is the main window. It returns no list, as
    // when the editor is closed without confirming, if Chang is false or no game is open.
    // Otherwise it returns Text parsed by ReadDrawList against the game's head data, as the real
    // editor reads its grid.
    std::optional<DrawList> ShowModal(QWidget* owner) override
    {
        ++Shown;
        ShownWith = SelTsp;
        EXPECT_NE(qobject_cast<MDIMain*>(owner), nullptr); // over the main window
        const std::shared_ptr<const CLottorData> game = test::OpenGame(m_document);
        if (!Chang || !game)
            return std::nullopt;
        return ReadDrawList(game->HeadData, Text);
    }
    QString SelTsp;
    QString ShownWith;
    int Shown = 0;
    // False by default, so an editor the test has not set up hands nothing back.
    bool Chang = false;
    QString Text;

private:
    const GameDocument& m_document;
};

// The fixture most command tests start from.
class CommandsTest : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Each time the main window asks for the filter window, a new FakeFilterForm is made if
        // the last one was deleted (the QPointer reads null) or has been unloaded (FormOpen is
        // false). The same one is returned otherwise, so comparing QPointers shows whether a
        // command unloaded it.
        Windows().FilterForm = [this]() -> IChildForm* {
            // A window unloaded for real is made anew.
            if (!m_filter || !m_filter->FormOpen())
                m_filter = new FakeFilterForm(State().Document);
            // The fixture keeps only a QPointer to the window, which reads null once the window is
            // deleted.
            return m_filter.data();
        };
    }

    // An empty file under the program folder.
    QString Touch(const QString& relative)
    {
        // ProgramPath places the relative name under the program folder; its result is what the
        // test stores in the settings and compares later.
        const QString path = ProgramPath(relative);
        // Makes any missing parent folders first, so names such as "Lottor/a/game" can be opened.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Opening for writing creates the file empty; the QFile closes it as the function returns.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // The real loader over CLottorData.
    void InstallRealLoader()
    {
        // Replaces any loader set before. Every requested file is appended to LoadedFiles first,
        // even one that then fails to open, so tests can count load attempts.
        m_loader.emplace([this](const QString& sFile, int16_t nViews) -> std::optional<LoadedLottor> {
            LoadedFiles << sFile;
            auto lottor = std::make_shared<CLottorData>();
            // OpenData returns a non-zero value on failure, which becomes an empty result.
            if (lottor->OpenData(nViews, sFile))
                return std::nullopt;
            // The head fields are read through lottor before it is moved into the result; moving
            // it first would leave lottor empty at these reads.
            LoadedLottor game;
            game.LottorName = lottor->HeadData.LottorName;
            game.BM = lottor->HeadData.BM;
            game.MrMain = lottor->HeadData.MrMain;
            game.MrDataName = lottor->HeadData.MrDataName;
            game.Lottor = std::move(lottor);
            return game;
        });
    }

    // A game file of three-digit draws 2024001.. with the digits given.
    void MakeGame(const QString& relative, const QStringList& digits)
    {
        {
            // An inner scope, so the object that created the file is destroyed before the file is
            // opened again below.
            CLottorData created;
            // CreateData, like OpenData and UpData, returns a value that tests as false on
            // success.
            ASSERT_FALSE(created.CreateData(kThreeDigits, relative, 1000));
        }
        CLottorData game;
        // The first argument is the number of views, as in the real loader; eight matches the
        // eight analysis windows the factory is checked for.
        ASSERT_FALSE(game.OpenData(8, relative));
        std::vector<Draw> draws;
        for (int i = 0; i < digits.size(); ++i) {
            Draw draw;
            // Issues run on from 2024001, so the third draw of a list is issue 2024003.
            draw.Issue = 2024001 + i;
            // Each draw's numbers start with a 0 and then take one entry per digit: "123" gives
            // {0, 1, 2, 3}, the same shape the bets and the long draw lists use.
            draw.Num = {0};
            for (const QChar c : digits[i])
                draw.Num.push_back(static_cast<int16_t>(c.digitValue()));
            draws.push_back(draw);
        }
        // Add returns how many draws it took; anything short of the full list stops the test.
        ASSERT_EQ(game.Add(draws), digits.size());
        // Writes the added draws to the file, so the game a test opens later holds them.
        ASSERT_FALSE(game.UpData());
    }

    QAction* Entry(MainCommand command) const { return m_main->Entry(command); }

    // Set only through the filter-window maker; null before Start and after an unload followed by
    // FlushDeletes.
    QPointer<FakeFilterForm> m_filter;
    // Each address given to the shell opener, as text and in order.
    QStringList Opened;
    // Each help request, as the folder and the topic joined by "|".
    QStringList Help;
    ScopedService<ShellOpener> m_opener{[this](const QUrl& url) { Opened << url.toString(); }};
    ScopedService<HelpShower> m_help{
        [this](const QString& folder, const QString& topic) { Help << folder + "|" + topic; }};
};

// --- Start-up ----------------------------------------------------------------

TEST_F(CommandsTest, WithoutAChooserTheStartUpOpensTheLastGame)
{
    // A fresh settings file asks for the chooser, which is not part of the
    // program here: the game the list names opens.
    WriteSettings(true, {{QStringLiteral("排列三"), QStringLiteral("Lottor/lottor1000")}});
    // With the fake loader, LoadedFiles shows which file the start asked for.
    InstallFakeLoader();
    MDIMain& main = Start();
    EXPECT_EQ(LoadedFiles, QStringList({"Lottor/lottor1000"}));
    // The caption carries the game's file name, not its listed name.
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Kelton 2.04 - [lottor1000]"));
    ASSERT_TRUE(m_filter);
    // A game that opens shows the filter window at once.
    EXPECT_TRUE(m_filter->Visible());
}

TEST_F(CommandsTest, TheStartUpSeedsTheHelpPages)
{
    Start();
    // The main window's own help page and another page are both written to the help folder by the
    // start.
    EXPECT_TRUE(QFileInfo(HelpFolder() + QStringLiteral("/qy.htm")).isFile());
    EXPECT_TRUE(QFileInfo(HelpFolder() + QStringLiteral("/FAbout.htm")).isFile());
}

TEST_F(CommandsTest, AGameThatCannotBeOpenedAtStartUpIsReportedEveryTime)
{
    // Each case damages a freshly made game in its own way and states the reason and any system
    // words the report must carry.
    const struct {
        const char* name;
        std::function<void(const QString& file)> fault;
        QString reason;
        QString words; // the system's, where a file failed
    } cases[] = {
        // One bit of the draw count flipped: 3 draws read as 7, records
        // that would run into the definition text.
        {"damaged",
         [](const QString& file) {
             QFile f(file);
             // Writes one byte at offset 25, which the comment above calls a bit of the draw
             // count.
             ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(25) && f.write("\x07", 1) == 1);
         },
         QStringLiteral("彩票数据文件已损坏"), QString()},
        // A folder where a statistics file must be rebuilt.
        {"statistics",
         [](const QString& file) {
             // Replacing view 3's statistics file with a folder forces a rebuild that cannot write
             // there, so the report carries the system's words for EISDIR.
             const QString view = CLottorData::StatPath(file, 3);
             ASSERT_TRUE(QFile::remove(view) && QDir().mkpath(view));
         },
         QStringLiteral("分析数据无法写入文件"), SystemErrorText(EISDIR)},
    };
    // The program's own loader, so both damages are found as a real start would find them.
    m_loader.emplace(&OpenLottorFile);
    for (const auto& c : cases) {
        MakeGame(QStringLiteral("Lottor/g"),
                 {QStringLiteral("123"), QStringLiteral("456"), QStringLiteral("789")});
        const QString file = ProgramPath(QStringLiteral("Lottor/g"));
        c.fault(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The data file's bytes before the starts, to prove afterwards that a failed open changed
        // nothing.
        const QByteArray before = f.readAll();
        f.close();
        // false, where the first test passes true for what it calls a fresh settings file; here
        // the listed game opens without the chooser.
        WriteSettings(false, {{QStringLiteral("我的游戏"), QStringLiteral("Lottor/g")}});
        // Reported at every start, not only the first.
        for (int start = 0; start < 2; ++start) {
            m_boxes.Texts.clear();
            Restart();
            ASSERT_EQ(m_boxes.Texts.size(), 1) << c.name;
            // The expected text is the listed name and the reason, then the file's path, then the
            // system's words on their own line when the case has any, then a closing line.
            EXPECT_EQ(m_boxes.Texts[0], QStringLiteral("打开彩票“我的游戏”失败，") + c.reason +
                                            QStringLiteral("：") + file +
                                            (c.words.isEmpty() ? QString() : QLatin1Char('\n') + c.words) +
                                            QStringLiteral("\n彩票数据文件未作任何改动。"))
                << c.name;
            // No game is open after the failure, so the regenerate command is disabled.
            EXPECT_FALSE(test::OpenGame(State()));
            EXPECT_FALSE(Entry(MainCommand::DataRefresh)->isEnabled());
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before) << c.name;
        f.close();
        // Removes the whole game folder so the next case's MakeGame starts from nothing.
        QDir(ProgramPath(QStringLiteral("Lottor"))).removeRecursively();
    }
}

// --- Choose game -------------------------------------------------------------

TEST_F(CommandsTest, ChoosingTheLoadedGameKeepsItsWindows)
{
    const QString path = Touch(QStringLiteral("Lottor/a/game"));
    WriteSettings(false, {{QStringLiteral("A"), path}});
    InstallFakeLoader();
    MDIMain& main = Start();
    ASSERT_EQ(LoadedFiles.size(), 1);

    // The list names the same file another way: relative, with a detour.
    for (const QString& spelling :
         {path, QStringLiteral("Lottor/a/game"), QStringLiteral("Lottor/a/../a/game")}) {
        SCOPED_TRACE(spelling.toStdString());
        // The chooser adds a new list entry that names the same file and selects it, and returns
        // true as if the user confirmed.
        Windows().ChooseGame = [&](QWidget*) {
            State().LottoItems.LottoAdd(QStringLiteral("0"), QStringLiteral("A2"), spelling);
            State().LottoItems.SetSelectItem(static_cast<int16_t>(State().LottoItems.LottoCount() - 1));
            return true;
        };
        main.Entry(MainCommand::SysDataLottor)->trigger();
        // Still one load: the entry is seen to be the open game whatever its spelling, and nothing
        // is reloaded or reported.
        EXPECT_EQ(LoadedFiles.size(), 1);
        ASSERT_TRUE(m_filter);
        EXPECT_TRUE(m_filter->Visible());
        EXPECT_TRUE(m_boxes.Texts.isEmpty());
    }
}

TEST_F(CommandsTest, AGameOfTheSameFileNameElsewhereIsAnotherGame)
{
    const QString first = Touch(QStringLiteral("Lottor/a/game"));
    const QString second = Touch(QStringLiteral("Lottor/b/game"));
    WriteSettings(false, {{QStringLiteral("A"), first}, {QStringLiteral("B"), second}});
    InstallFakeLoader();
    MDIMain& main = Start();
    // Kept to check, after FlushDeletes, that this filter window was really deleted and a new one
    // made.
    QPointer<FakeFilterForm> before = m_filter;

    Windows().ChooseGame = [this](QWidget*) {
        State().LottoItems.SetSelectItem(1);
        return true;
    };
    // The chooser was installed after Start, so the commands are updated before the entry is
    // triggered.
    main.UpdateCommands();
    main.Entry(MainCommand::SysDataLottor)->trigger();
    // Two loads in order: files of the same name in different folders are different games.
    EXPECT_EQ(LoadedFiles, QStringList({first, second}));
    EXPECT_EQ(main.LottorPath(), second);
    // The windows of the previous game were unloaded for real; the filter
    // window opens afresh.
    FlushDeletes();
    EXPECT_FALSE(before);
    ASSERT_TRUE(m_filter);
    EXPECT_TRUE(m_filter->Visible());
    // No window is still counted as closing once the switch is done.
    EXPECT_EQ(State().FormsClosing, 0);
}

TEST_F(CommandsTest, AChosenGameWhoseFileIsMissingIsReported)
{
    const QString current = Touch(QStringLiteral("Lottor/now"));
    WriteSettings(
        false, {{QStringLiteral("Now"), current}, {QStringLiteral("Gone"), QStringLiteral("Lottor/gone")}});
    InstallFakeLoader();
    MDIMain& main = Start();
    ASSERT_EQ(LoadedFiles.size(), 1);
    // The files of both games are gone: compared by what is on disk alone,
    // they would count as the same game.
    QFile::remove(current);
    Windows().ChooseGame = [this](QWidget*) {
        State().LottoItems.SetSelectItem(1);
        return true;
    };
    main.UpdateCommands();
    main.Entry(MainCommand::SysDataLottor)->trigger();
    // The chosen game's missing file is found before any load is tried.
    EXPECT_EQ(LoadedFiles.size(), 1); // no load attempted
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_EQ(m_boxes.Titles[0], QStringLiteral("操作错误"));
    // The report names the missing file by the path ProgramPath gives for its relative entry.
    EXPECT_EQ(m_boxes.Texts[0],
              QStringLiteral("打开彩票失败，找不到彩票数据文件：") + ProgramPath("Lottor/gone"));
    // Nothing was closed.
    EXPECT_TRUE(m_filter && m_filter->Visible());
    // The open game's commands stay enabled, since nothing was closed.
    EXPECT_TRUE(Entry(MainCommand::ChipInFilter)->isEnabled());

    // Without a game loaded it is reported all the same.
    State().Document.Close();
    main.Entry(MainCommand::SysDataLottor)->trigger();
    EXPECT_EQ(LoadedFiles.size(), 1);
    EXPECT_EQ(m_boxes.Texts.size(), 2);
}

TEST_F(CommandsTest, AGameThatCannotBeOpenedLeavesTheOpenGameAsItWas)
{
    FakeFactory factory(State().Document);
    const ScopedService<IInferFormFactory> factoryInstalled(&factory);
    MakeGame(QStringLiteral("Lottor/good"), {"123", "456", "789"});
    MakeGame(QStringLiteral("Lottor/cut"), {"123", "456", "789", "012"});
    MakeGame(QStringLiteral("Lottor/other"), {"111"});
    // The damaged game's data file cut in half.
    const QString cut = ProgramPath(QStringLiteral("Lottor/cut"));
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Halving the file's size gives the damaged game whose open must fail.
    ASSERT_TRUE(file.resize(file.size() / 2));
    file.close();
    WriteSettings(false, {{QStringLiteral("Good"), QStringLiteral("Lottor/good")},
                          {QStringLiteral("Cut"), QStringLiteral("Lottor/cut")},
                          {QStringLiteral("Other"), QStringLiteral("Lottor/other")}});
    m_loader.emplace(&OpenLottorFile);
    MDIMain& main = Start();
    const std::shared_ptr<CLottorData> current = test::OpenGame(State());
    ASSERT_TRUE(current);
    const QString caption = main.windowTitle();
    const QPointer<FakeFilterForm> filter = m_filter;
    ASSERT_TRUE(filter && filter->Visible());
    // Analysis window 0 is shown so its open state can be checked after the failed switch.
    ASSERT_TRUE(Windows().InferForms[0]);
    Windows().InferForms[0]->ShowForm();
    // A copy of the window set, to compare each slot after the switch.
    const InferFormSet windows = Windows().InferForms;
    // One unsaved bet, so choosing another game first asks about the bets.
    State().Document.ChangeBets([](BetList& bets) { bets.AddBet(std::vector<int16_t>{0, 1, 2, 3}); });

    // Index 1 is the damaged game, as listed in the settings above.
    int16_t chosen = 1;
    Windows().ChooseGame = [&](QWidget*) {
        State().LottoItems.SetSelectItem(chosen);
        return true;
    };
    main.UpdateCommands();
    // The unsaved bets given up when asked: they are kept all the same.
    main.Entry(MainCommand::SysDataLottor)->trigger();
    FlushDeletes();
    // Two boxes: the bets question, then the open failure.
    ASSERT_EQ(m_boxes.Texts.size(), 2);
    EXPECT_TRUE(m_boxes.Texts[0].startsWith(QStringLiteral("投注列表中有尚未保存的投注")));
    EXPECT_EQ(m_boxes.Texts[1], QStringLiteral("打开彩票“Cut”失败，彩票数据文件已损坏：") + cut +
                                    QStringLiteral("\n彩票数据文件未作任何改动。"));
    // The open game is as it was: its windows, its bets, its commands and
    // the caption.
    EXPECT_EQ(test::OpenGame(State()), current);
    EXPECT_EQ(State().Document.Game().get(), current.get());
    EXPECT_EQ(main.windowTitle(), caption);
    EXPECT_EQ(main.LottorPath(), QStringLiteral("Lottor/good"));
    EXPECT_TRUE(filter && filter->Visible());
    for (size_t v = 0; v < windows.size(); ++v)
        EXPECT_EQ(Windows().InferForms[v].get(), windows[v].get()) << v;
    EXPECT_TRUE(Windows().InferForms[0] && Windows().InferForms[0]->FormOpen());
    EXPECT_EQ(State().Document.Bets().BetCount(), 1);
    for (MainCommand command : {MainCommand::ChipInFilter, MainCommand::DataRefresh})
        EXPECT_TRUE(Entry(command)->isEnabled()) << static_cast<int>(command);
    EXPECT_TRUE(main.Controls().mnuDataInfer[0]->isEnabled());
    // And it stays the game the next start opens.
    EXPECT_EQ(State().LottoItems.SelectItem(), 0);

    // The open game chosen again stays as it is; another game opens.
    chosen = 0;
    main.Entry(MainCommand::SysDataLottor)->trigger();
    EXPECT_EQ(test::OpenGame(State()), current);
    EXPECT_EQ(State().Document.Bets().BetCount(), 1);
    EXPECT_TRUE(filter && filter->Visible());
    EXPECT_EQ(m_boxes.Texts.size(), 2);
    // A different, sound game: the bet is still unsaved, so the question comes a second time, and
    // the one-draw game opens.
    chosen = 2;
    main.Entry(MainCommand::SysDataLottor)->trigger();
    EXPECT_EQ(m_boxes.Texts.size(), 3); // the bets asked for once more
    EXPECT_EQ(main.LottorPath(), QStringLiteral("Lottor/other"));
    ASSERT_TRUE(test::OpenGame(State()));
    EXPECT_EQ(test::OpenGame(State())->NumCount(), 1);
    EXPECT_TRUE(m_filter && m_filter->Visible());
    EXPECT_TRUE(Entry(MainCommand::ChipInFilter)->isEnabled());
}

TEST_F(CommandsTest, UnsavedBetsAreAskedForBeforeAnotherGameOpens)
{
    const QString games[] = {Touch(QStringLiteral("Lottor/a")), Touch(QStringLiteral("Lottor/b"))};
    WriteSettings(false, {{QStringLiteral("A"), games[0]}, {QStringLiteral("B"), games[1]}});
    InstallFakeLoader();
    MDIMain& main = Start();
    int16_t chosen = 0;
    Windows().ChooseGame = [&](QWidget*) {
        State().LottoItems.SetSelectItem(chosen);
        return true;
    };
    main.UpdateCommands();
    GameDocument& doc = State().Document;
    const auto makeBet = [&doc] {
        doc.ChangeBets([](BetList& bets) { bets.AddBet(std::vector<int16_t>{0, 1, 2, 3}); });
    };

    // The exact question expected whenever unsaved bets would be lost.
    const QString question =
        QStringLiteral("投注列表中有尚未保存的投注，选择其他彩票后这些投注和它们的过滤步骤都将"
                       "丢失。\n\n按确定打开选择的彩票，按取消保留这些投注。");
    const struct {
        const char* name;
        std::function<void()> bets;
        QMessageBox::StandardButton answer;
        bool asked;
        bool changed;
    } cases[] = {
        {"no bets", [] {}, QMessageBox::Ok, false, true},
        {"unsaved bets kept", makeBet, QMessageBox::Cancel, true, false},
        {"unsaved bets given up", makeBet, QMessageBox::Ok, true, true},
        {"saved bets", [&] { makeBet(), doc.BetsSaved(); }, QMessageBox::Cancel, false, true},
    };
    // Cases run one after another on the same window; each switches to whichever game is not open,
    // so every case really changes games.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.bets();
        const std::shared_ptr<CLottorData> before = test::OpenGame(State());
        const int32_t bets = doc.Bets().BetCount();
        // Picks the other game: 1 when game 0 is open, else 0.
        const int index = games[0] == main.LottorPath() ? 1 : 0;
        chosen = static_cast<int16_t>(index);
        m_boxes.Texts.clear();
        // The answer the fixture's box gives to the question, if one is asked.
        m_boxes.Answer = c.answer;
        main.Entry(MainCommand::SysDataLottor)->trigger();
        // Saved bets, or none at all, open the other game without a question.
        EXPECT_EQ(m_boxes.Texts, c.asked ? QStringList{question} : QStringList());
        if (c.changed) {
            EXPECT_EQ(main.LottorPath(), games[index]);
            EXPECT_EQ(doc.Bets().BetCount(), 0);
        } else {
            // Everything is kept: the game, its bets, its windows, and it
            // stays the game the next start opens.
            EXPECT_EQ(test::OpenGame(State()), before);
            EXPECT_EQ(doc.Bets().BetCount(), bets);
            EXPECT_TRUE(m_filter && m_filter->Visible());
            EXPECT_EQ(State().LottoItems.SelectItem(), 1 - index);
        }
        // Whatever the case, a game is open afterwards, so the filter command stays enabled.
        EXPECT_TRUE(Entry(MainCommand::ChipInFilter)->isEnabled());
    }
}

TEST_F(CommandsTest, ACancelledChooserChangesNothing)
{
    const QString path = Touch(QStringLiteral("Lottor/a"));
    WriteSettings(false, {{QStringLiteral("A"), path}});
    InstallFakeLoader();
    MDIMain& main = Start();
    int asked = 0;
    // The chooser returns false, as when the user cancels; it must be given the main window as its
    // owner.
    Windows().ChooseGame = [&](QWidget* owner) {
        ++asked;
        EXPECT_EQ(owner, &main);
        return false;
    };
    main.UpdateCommands(); // a window installed after the start
    Entry(MainCommand::SysDataLottor)->trigger();
    // The toolbar button runs the same command, so the chooser is asked twice and nothing is
    // loaded.
    main.Controls().Tbr1->ButtonByKey(QStringLiteral("Lottor"))->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(LoadedFiles.size(), 1);
    EXPECT_TRUE(m_filter && m_filter->Visible());
}

// --- Draw numbers --------------------------------------------------------------

class DrawCommitTest : public CommandsTest {
protected:
    // Order matters: the four-draw game and the settings must exist and the loader and editor must
    // be installed before Start, which loads the game and makes its windows. m_factory and
    // m_editor are members built before this body runs, so the factory is already installed when
    // Start runs.
    void SetUp() override
    {
        CommandsTest::SetUp();
        MakeGame(QStringLiteral("Lottor/game"), {"123", "456", "789", "012"});
        WriteSettings(false, {{QStringLiteral("三位数"), QStringLiteral("Lottor/game")}});
        InstallRealLoader();
        Windows().DataSetForm = [this] { return &m_editor; };
        Start();
        ASSERT_TRUE(test::OpenGame(State()));
        // Four draws, as made above; tests then edit from this count.
        ASSERT_EQ(Game().NumCount(), 4);
    }
    // Dereferences the open game's pointer, so it is usable only while a game is open.
    CLottorData& Game() const { return *test::OpenGame(State()); }

    // Built with the document, so each analysis window the factory makes looks the game up through
    // it.
    FakeFactory m_factory{State().Document};
    ScopedService<IInferFormFactory> m_factoryInstalled{&m_factory};
    FakeDataSet m_editor{State().Document};
};

// Start asked the factory once per view, in view order.
TEST_F(DrawCommitTest, TheLoadedGameHasOneAnalysisWindowPerView)
{
    // The windows are made one per view, bound to its statistics.
    ASSERT_EQ(m_factory.Made.size(), 8);
    // Each window has its own view number and that view's statistics, and fills the matching slot
    // of InferForms.
    for (int16_t v = 0; v < 8; ++v) {
        ASSERT_TRUE(m_factory.Made[v]) << v;
        EXPECT_EQ(m_factory.Made[v]->View, v);
        EXPECT_EQ(m_factory.Made[v]->Stat, Game().StatView(v));
        EXPECT_EQ(Windows().InferForms[static_cast<size_t>(v)], m_factory.Made[v].data());
    }
}

TEST_F(CommandsTest, AGameWhoseViewsWereRebuiltGetsItsWindows)
{
    FakeFactory factory(State().Document);
    const ScopedService<IInferFormFactory> installed(&factory);
    MakeGame(QStringLiteral("Lottor/game"), {"123", "456"});
    // Removing view 5's statistics file makes the open rebuild it.
    ASSERT_TRUE(QFile::remove(CLottorData::StatPath(ProgramPath(QStringLiteral("Lottor/game")), 5)));
    WriteSettings(false, {{QStringLiteral("三位数"), QStringLiteral("Lottor/game")}});
    m_loader.emplace(&OpenLottorFile);
    Start();
    ASSERT_TRUE(test::OpenGame(State()));
    // Two draws give three records; the statistics hold one record more than the draws, as other
    // tests here also show.
    EXPECT_EQ(test::OpenGame(State())->StatView(5)->RecordCount(), 3);
    // The rebuilt view still gets its window: eight are made, one per view.
    ASSERT_EQ(factory.Made.size(), 8);
    for (int16_t v = 0; v < 8; ++v)
        EXPECT_EQ(Windows().InferForms[static_cast<size_t>(v)], factory.Made[v].data());
}

// A data file holding draws the statistics cannot take (digits that cycle
// through 8,223 draws) opens, says why its analysis is empty, and keeps its
// draws editable; the same draws confirmed again are refused before
// anything is written, saying which count is out of range; one draw fewer
// is stored and counted.
TEST_F(CommandsTest, DrawsTheStatisticsCannotTakeOpenSayWhyAndCanBeEdited)
{
    FakeFactory factory(State().Document);
    const ScopedService<IInferFormFactory> installed(&factory);
    FakeDataSet editor(State().Document);
    Windows().DataSetForm = [&editor] { return &editor; };
    std::vector<Draw> draws;
    QString list; // the same draws as the editor hands them back
    // Digits h, t, u are the hundreds, tens and units of i, so i = 123 gives 1 2 3 and the digits
    // repeat every 1000 draws. The last draw, i = 8222, is issue 2008223, the issue the reason
    // names.
    for (int i = 0; i < 8223; ++i) {
        const int16_t h = int16_t(i / 100 % 10), t = int16_t(i / 10 % 10), u = int16_t(i % 10);
        draws.push_back(Draw{2000001 + i, {0, h, t, u}});
        // The same draws written in the editor's "issue: d d d" lines, so the editor can hand them
        // back unchanged.
        list += QStringLiteral("%1: %2 %3 %4\r\n").arg(2000001 + i).arg(h).arg(t).arg(u);
    }
    {
        CLottorData created;
        ASSERT_FALSE(created.CreateData(kThreeDigits, QStringLiteral("Lottor/game"), 1000, draws));
    }
    const QString file = ProgramPath(QStringLiteral("Lottor/game"));
    // The file's bytes, or an empty array if it cannot be opened, to compare before and after a
    // refused edit.
    const auto stored = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = stored();
    WriteSettings(false, {{QStringLiteral("三位数"), QStringLiteral("Lottor/game")}});
    m_loader.emplace(&OpenLottorFile);
    Start();
    // The expected reason names a view, a draw and a limit; it appears both in the open's message
    // and in the refused edit's message.
    const QString reason =
        QStringLiteral("“转换数据七”中各位合计的概率数计到第2008223期时超过了分析数据的上限32767");
    ASSERT_TRUE(test::OpenGame(State()));
    EXPECT_EQ(test::OpenGame(State())->NumCount(), 8223);
    // The open still succeeds, with all 8223 draws, and shows one message carrying the reason.
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_TRUE(m_boxes.Texts[0].contains(reason)) << m_boxes.Texts[0].toStdString();
    EXPECT_TRUE(Entry(MainCommand::SysDataEdit)->isEnabled());

    // The editor hands back the same draws, confirmed.
    editor.Chang = true;
    editor.Text = list;
    Entry(MainCommand::SysDataEdit)->trigger();
    ASSERT_EQ(m_boxes.Texts.size(), 2);
    EXPECT_EQ(m_boxes.Texts[1],
              QStringLiteral("更新开奖号码失败，") + reason + QStringLiteral("，原有的开奖号码未作改动。"));
    // The refusal happens before anything is written: the file's bytes are unchanged.
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(test::OpenGame(State())->NumCount(), 8223);

    // Cuts the text at the last line, the draw of issue 2008223, leaving 8222 draws.
    editor.Text = list.left(list.lastIndexOf(QStringLiteral("2008223")));
    Entry(MainCommand::SysDataEdit)->trigger();
    EXPECT_EQ(m_boxes.Texts.size(), 2);
    EXPECT_EQ(test::OpenGame(State())->NumCount(), 8222);
    // 8222 draws give 8223 records.
    EXPECT_EQ(test::OpenGame(State())->StatView(7)->RecordCount(), 8223);
}

// Draws that views cannot take at different draws: the refusal names the
// first draw any view cannot take, and its view, whether the views are
// checked in turn (a few draws added) or side by side (a long import).
// After a run of "111" a run of "000" passes the probability count of
// "转换数据三" at the 1,218th draw, of "转换数据一" at the 1,220th and of
// others later, "原始数据" last; after a short run of "999" it passes that
// of "转换数据一" (and "转换数据三") at the 1,218th and "原始数据" at the
// 1,225th.
TEST_F(CommandsTest, DrawsTheViewsCannotTakeAreRefusedNamingTheFirstDraw)
{
    FakeFactory factory(State().Document);
    const ScopedService<IInferFormFactory> installed(&factory);
    FakeDataSet editor(State().Document);
    Windows().DataSetForm = [&editor] { return &editor; };
    {
        // An empty game; each case stores its own draws through the editor.
        CLottorData created;
        ASSERT_FALSE(created.CreateData(kThreeDigits, QStringLiteral("Lottor/game"), 1000));
    }
    WriteSettings(false, {{QStringLiteral("三位数"), QStringLiteral("Lottor/game")}});
    m_loader.emplace(&OpenLottorFile);
    Start();
    ASSERT_TRUE(test::OpenGame(State()));

    // Every case fails at issue 3001218, the 1218th draw from 3000001; only the view named
    // differs.
    const auto reason = [](const char* view) {
        return QStringLiteral("“%1”中各位合计的概率数计到第3001218期时超过了分析数据的上限32767")
            .arg(QString::fromUtf8(view));
    };
    const struct {
        const char* first; // the digits of the first draws, then "000"
        int firsts;
        int stored; // draws stored before the edit
        int edited; // draws the edit hands back
        const char* view;
    } cases[] = {
        {"111", 300, 1200, 1230, "转换数据三"}, // in turn
        {"111", 300, 1000, 1500, "转换数据三"}, // side by side
        {"999", 10, 1210, 1230, "转换数据一"},  // in turn, "原始数据" first refused
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + std::to_string(c.stored) + " " + std::to_string(c.edited));
        // The first `firsts` draws use the case's digits and the rest are "000", numbered from
        // 3000001.
        const auto list = [&c](int draws) {
            QString text;
            for (int i = 0; i < draws; ++i) {
                const char* digits = i < c.firsts ? c.first : "000";
                text += QStringLiteral("%1: %2 %3 %4\r\n")
                            .arg(3000001 + i)
                            .arg(QLatin1Char(digits[0]))
                            .arg(QLatin1Char(digits[1]))
                            .arg(QLatin1Char(digits[2]));
            }
            return text;
        };
        // First stores `stored` draws, which must be taken without a message.
        editor.Chang = true;
        editor.Text = list(c.stored);
        m_boxes.Texts.clear();
        Entry(MainCommand::SysDataEdit)->trigger();
        ASSERT_TRUE(m_boxes.Texts.isEmpty()) << m_boxes.Texts.join(u'|').toStdString();
        ASSERT_EQ(test::OpenGame(State())->NumCount(), c.stored);

        // Then `edited` draws: in the first case 1230 draws after 1200 stored, refused at the
        // 1218th with the view named.
        editor.Text = list(c.edited);
        Entry(MainCommand::SysDataEdit)->trigger();
        ASSERT_EQ(m_boxes.Texts.size(), 1);
        EXPECT_EQ(m_boxes.Texts[0], QStringLiteral("更新开奖号码失败，") + reason(c.view) +
                                        QStringLiteral("，原有的开奖号码未作改动。"));
        // The refused edit leaves the stored draws as they were.
        EXPECT_EQ(test::OpenGame(State())->NumCount(), c.stored);
    }
}

TEST_F(DrawCommitTest, AnEditorClosedWithoutConfirmingChangesNothing)
{
    // Chang is false by default, so the editor hands back nothing, as if closed without
    // confirming.
    m_editor.Text = QString();
    Entry(MainCommand::SysDataEdit)->trigger();
    EXPECT_EQ(m_editor.Shown, 1);
    EXPECT_EQ(Game().NumCount(), 4);
    ASSERT_TRUE(m_filter);
    // After the deferred deletions, the filter window and the first analysis window still exist:
    // nothing was unloaded.
    FlushDeletes();
    EXPECT_TRUE(m_filter);
    EXPECT_TRUE(m_factory.Made[0]);
}

TEST_F(DrawCommitTest, ConfirmedDrawsAreStoredAndTheWindowsComeBack)
{
    m_editor.Chang = true;
    // Three draws, the last one all nines.
    m_editor.Text = QStringLiteral("2024001: 1 2 3\r\n2024002: 4 5 6\r\n2024003: 9 9 9\r\n");
    // QPointers to the first set of windows, to see them deleted after the commit.
    const auto firstWindows = m_factory.Made;
    Entry(MainCommand::SysDataEdit)->trigger();
    EXPECT_TRUE(m_boxes.Texts.isEmpty()) << m_boxes.Texts.join(';').toStdString();
    EXPECT_EQ(Game().NumCount(), 3);
    // A digit of the edited last draw, read back from the game, shows that the new draws were
    // stored.
    EXPECT_EQ(Game().Num(1, 2), 9);
    // Three draws give four records.
    EXPECT_EQ(Game().StatView(0)->RecordCount(), 4);
    // The analysis windows were unloaded for real and made anew.
    FlushDeletes();
    for (const auto& form : firstWindows)
        EXPECT_FALSE(form);
    // Each slot holds a window again, made anew after the commit.
    for (int i = 0; i < AppState::InferCount; ++i)
        EXPECT_NE(Windows().InferForms[i], nullptr) << i;
    ASSERT_TRUE(m_filter);
    EXPECT_TRUE(m_filter->Visible());
    // No window is left counted as closing after the commit.
    EXPECT_EQ(State().FormsClosing, 0);
}

TEST_F(DrawCommitTest, OnlyAnEmptyListDeletesTheHistory)
{
    struct Case {
        const char* text;
        int16_t count; // draws kept
        bool reported;
    };
    // Unreadable text, too few numbers or a number out of range keep all four draws and report;
    // only text with no draws at all, blank lines included, empties the game without a message.
    const Case cases[] = {
        {"not a draw\r\nnor this\r\n", 4, true}, // nothing readable: kept, reported
        {"2024001: 1 2\r\n", 4, true},           // too few numbers
        {"2024001: 1 2 33\r\n", 4, true},        // a number out of range
        {"  \r\n\r\n", 0, false},                // the user removed every draw
        {"", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Back to four draws.
        m_editor.Chang = true;
        m_editor.Text =
            QStringLiteral("2024001: 1 2 3\r\n2024002: 4 5 6\r\n2024003: 7 8 9\r\n2024004: 0 1 2\r\n");
        m_main->Entry(MainCommand::SysDataEdit)->trigger();
        ASSERT_EQ(Game().NumCount(), 4);
        m_boxes.Texts.clear();
        m_boxes.Titles.clear();

        m_editor.Text = QString::fromUtf8(c.text);
        m_main->Entry(MainCommand::SysDataEdit)->trigger();
        EXPECT_EQ(Game().NumCount(), c.count);
        // Records stay one more than draws: an emptied game still has one record.
        EXPECT_EQ(Game().StatView(0)->RecordCount(), c.count + 1);
        ASSERT_EQ(m_boxes.Texts.size(), c.reported ? 1 : 0);
        if (c.reported) {
            // A reported case uses the error title and starts with the failed-update text.
            EXPECT_EQ(m_boxes.Titles.back(), QStringLiteral("操作错误"));
            EXPECT_TRUE(m_boxes.Texts.back().startsWith(QStringLiteral("更新开奖号码失败，")));
        }
        ASSERT_TRUE(m_filter);
        EXPECT_TRUE(m_filter->Visible());
    }
}

TEST_F(DrawCommitTest, MoreDrawsThanAGameKeepsAreRefusedForThatReason)
{
    m_editor.Chang = true;
    m_editor.Text = QStringLiteral("2024001: 1 2 3\r\n2024002: 4 5 6\r\n");
    m_main->Entry(MainCommand::SysDataEdit)->trigger();
    ASSERT_EQ(Game().NumCount(), 2);
    m_boxes.Texts.clear();

    QString text;
    // One draw more than kMaxDraws, issues 1 onwards.
    for (int issue = 1; issue <= CLottorData::kMaxDraws + 1; ++issue)
        text += QString::number(issue) + QStringLiteral(": 1 2 3\r\n");
    m_editor.Text = text;
    m_main->Entry(MainCommand::SysDataEdit)->trigger();
    EXPECT_EQ(Game().NumCount(), 2);
    // The message names the limit as its reason, and the two stored draws are kept.
    EXPECT_EQ(m_boxes.Texts,
              QStringList({QStringLiteral(
                  "更新开奖号码失败，开奖号码超过了一种彩票最多可保存的32766期，原有的开奖号码未作改动。")}));
}

TEST_F(DrawCommitTest, AFailedUpdateIsReported)
{
    // The data file can no longer be replaced.
    const QString path = Game().FilePath();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    m_editor.Chang = true;
    m_editor.Text = QStringLiteral("2024001: 1 2 3\r\n");
    m_main->Entry(MainCommand::SysDataEdit)->trigger();
    ASSERT_EQ(m_boxes.Titles, QStringList{QStringLiteral("操作错误")});
    // The file and the system's reason.
    const QString prefix = QStringLiteral("更新开奖号码失败，无法写入文件：") + path + QLatin1Char('\n');
    ASSERT_TRUE(m_boxes.Texts[0].startsWith(prefix)) << m_boxes.Texts[0].toStdString();
    EXPECT_GT(m_boxes.Texts[0].size(), prefix.size());
}

TEST_F(DrawCommitTest, TheDownloadCommandOpensTheEditorOnItsDownloadTab)
{
    // The download command opens the same editor, asking for its download tab.
    Entry(MainCommand::OnlineDownLoadData)->trigger();
    EXPECT_EQ(m_editor.ShownWith, QStringLiteral("DownLoad"));
    // The tab stays chosen for the next opening.
    Entry(MainCommand::SysDataEdit)->trigger();
    EXPECT_EQ(m_editor.Shown, 2);
    EXPECT_EQ(m_editor.ShownWith, QStringLiteral("DownLoad"));
}

// --- Regenerate ------------------------------------------------------------------

TEST_F(DrawCommitTest, RegeneratingRebuildsTheViewsAndRefreshesTheWindows)
{
    // Window 2 is shown, so the rebuild must refresh it.
    auto* infer = m_factory.Made[2].data();
    ASSERT_TRUE(infer);
    infer->ShowForm();
    Settle();
    // Every view is written again.
    const QString statFile = CLottorData::StatPath(Game().FilePath(), 7);
    // Dates view 7's statistics file back, so a later date proves the file was written again.
    QFile(statFile).setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);

    Entry(MainCommand::DataRefresh)->trigger();
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
    EXPECT_GT(QFileInfo(statFile).lastModified().date().year(), 2001);
    // Four draws give five records.
    EXPECT_EQ(Game().StatView(7)->RecordCount(), 5);
    // The windows were only hidden, and each open one refreshed.
    FlushDeletes();
    ASSERT_TRUE(m_factory.Made[2]);
    EXPECT_FALSE(infer->Visible());
    // The window was refreshed once and, after the deferred deletions, is still the same object in
    // its slot: regenerating hides the windows but does not remake them.
    EXPECT_EQ(infer->Refreshed, 1);
    EXPECT_EQ(Windows().InferForms[2], infer);
    ASSERT_TRUE(m_filter);
    // The filter window got exactly one refresh and stays shown.
    EXPECT_EQ(m_filter->Calls, QStringList({"RefreshForm"}));
    EXPECT_TRUE(m_filter->Visible());
}

TEST_F(DrawCommitTest, AFailedRegenerationIsReported)
{
    const QString path = Game().FilePath();
    // A folder where the data file was makes the rebuild fail.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    // One error box, and the filter window is left shown.
    m_main->Entry(MainCommand::DataRefresh)->trigger();
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_EQ(m_boxes.Titles[0], QStringLiteral("操作错误"));
    ASSERT_TRUE(m_filter);
    EXPECT_TRUE(m_filter->Visible());
}

// --- Data and bet commands -----------------------------------------------------

TEST_F(DrawCommitTest, TheDataMenuOpensAndClosesAnAnalysisWindow)
{
    // The fifth view's window and its Data menu entry.
    FakeInferForm* infer = m_factory.Made[4];
    QAction* entry = m_main->Controls().mnuDataInfer[4];
    // The entry toggles: the first trigger shows and ticks it, the second hides and unticks it.
    entry->trigger();
    EXPECT_TRUE(infer->Visible());
    EXPECT_TRUE(entry->isChecked());
    entry->trigger();
    EXPECT_FALSE(infer->Visible());
    EXPECT_FALSE(entry->isChecked());
    // Hiding keeps the window loaded: it stays open for later refreshes.
    EXPECT_TRUE(infer->FormOpen());
}

// A window's own command closes (hides) the window while it is open,
// wherever it lies: behind another, minimised or in front. Hidden in
// front, the window in front of the rest becomes the active one.
TEST_F(DrawCommitTest, AWindowsCommandHidesItWhereverItLies)
{
    FakeInferForm* infer = m_factory.Made[0];
    QAction* entry = m_main->Controls().mnuDataInfer[0];
    QAction* windowEntry = m_main->Controls().mnuWindowInfer[0];
    // Settles events first, then asks whether the form is both visible and the main window's
    // active child.
    const auto active = [this](CChildForm* form) {
        Settle();
        return form->Visible() && m_main->ActiveChild() == static_cast<IChildForm*>(form);
    };
    // Hidden means hidden, gone from the Window menu and unticked in the Data menu.
    const auto hidden = [&] {
        Settle();
        return !infer->Visible() && !windowEntry->isVisible() && !entry->isChecked();
    };
    entry->trigger();
    ASSERT_TRUE(active(infer));

    // Behind another window: hidden.
    ASSERT_TRUE(m_filter && m_filter->Visible());
    // The filter window is laid exactly over the analysis window, so the analysis window lies
    // wholly behind it.
    m_filter->SubWindow()->setGeometry(infer->SubWindow()->geometry());
    m_filter->SetFocus();
    ASSERT_TRUE(active(m_filter));
    // The entry hides the analysis window even though it is behind, and the filter window stays
    // active.
    entry->trigger();
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(active(m_filter));

    // In front: hidden, and gone from the Window menu; the window now in
    // front is the active one, ticked.
    entry->trigger();
    ASSERT_TRUE(active(infer));
    EXPECT_TRUE(entry->isChecked());
    entry->trigger();
    EXPECT_TRUE(hidden());
    // Hiding the front window passes activity to the filter window, now in front, whose Window
    // entry is ticked.
    EXPECT_TRUE(active(m_filter));
    EXPECT_TRUE(Entry(MainCommand::WindowFilter)->isChecked());

    // Minimised: hidden; shown again as it was, its icon, in the Window
    // menu and active.
    entry->trigger();
    // Minimised, then hidden by the entry and shown by the next trigger: it comes back still
    // minimised, listed and active.
    infer->SubWindow()->showMinimized();
    Settle();
    entry->trigger();
    EXPECT_TRUE(hidden());
    entry->trigger();
    EXPECT_TRUE(active(infer));
    EXPECT_TRUE(infer->SubWindow()->isMinimized());
    EXPECT_TRUE(windowEntry->isVisible());

    // The filter window's toolbar button: behind the analysis window the
    // filter window is hidden all the same, and shown again by the next.
    infer->SubWindow()->showNormal();
    m_filter->SubWindow()->setGeometry(infer->SubWindow()->geometry());
    infer->SetFocus();
    ASSERT_TRUE(active(infer));
    // The filter button follows the same rule for the filter window while it lies behind the
    // analysis window.
    QAction* button = m_main->Controls().Tbr1->ButtonByKey(QStringLiteral("Filter"));
    button->trigger();
    Settle();
    EXPECT_FALSE(m_filter->Visible());
    EXPECT_FALSE(Entry(MainCommand::WindowFilter)->isVisible());
    button->trigger();
    EXPECT_TRUE(active(m_filter));
}

TEST_F(CommandsTest, TheBetsMenuTogglesTheFilterWindowAndCallsItsOperations)
{
    const QString path = Touch(QStringLiteral("Lottor/a"));
    WriteSettings(false, {{QStringLiteral("A"), path}});
    InstallFakeLoader();
    MDIMain& main = Start();
    ASSERT_TRUE(m_filter && m_filter->Visible());

    // The bets entry hides and shows the filter window, and takes it off the Window menu while
    // hidden.
    Entry(MainCommand::ChipInFilter)->trigger();
    EXPECT_FALSE(m_filter->Visible());
    EXPECT_FALSE(Entry(MainCommand::WindowFilter)->isVisible());
    Entry(MainCommand::ChipInFilter)->trigger();
    EXPECT_TRUE(m_filter->Visible());

    struct Call {
        MainCommand entry;
        const char* call;
    };
    // Each bets or filter command and the one filter-window operation it must call.
    const Call calls[] = {
        {MainCommand::ChipInGet, "OpenChinIn"},         {MainCommand::ChipInPut, "SaveChinIn"},
        {MainCommand::FilterCopy, "CopyResultAll"},     {MainCommand::FilterView, "ViewFilterSel"},
        {MainCommand::FilterAdd, "AddFilter"},          {MainCommand::FilterDelect, "DelResultSel"},
        {MainCommand::FilterDelectAll, "DelResultAll"}, {MainCommand::FilterSort, "tbrResult:Refresh"},
    };
    for (const Call& call : calls) {
        m_filter->Calls.clear();
        Entry(call.entry)->trigger();
        // MainCommandName labels a failing command in the test output.
        EXPECT_EQ(m_filter->Calls, QStringList({QLatin1String(call.call)})) << MainCommandName(call.entry);
    }
    // The toolbar's scheme buttons run the same commands.
    m_filter->Calls.clear();
    // The toolbar's Open and Save buttons call the same operations, in the order pressed.
    main.Controls().Tbr1->ButtonByKey(QStringLiteral("Open"))->trigger();
    main.Controls().Tbr1->ButtonByKey(QStringLiteral("Save"))->trigger();
    EXPECT_EQ(m_filter->Calls, QStringList({"OpenChinIn", "SaveChinIn"}));
}

TEST_F(CommandsTest, TheDialogCommandsOpenTheirDialogs)
{
    const QString path = Touch(QStringLiteral("Lottor/a"));
    WriteSettings(false, {{QStringLiteral("A"), path}});
    InstallFakeLoader();
    MDIMain& main = Start();

    QStringList shown;
    ShellWindows& windows = Windows();
    // The data dialog is given the main window as owner and a tag that tells open, save and
    // save-data apart: 2, 1 and 3 in the table below.
    windows.DataInOut = [&](QWidget* owner, int16_t tag) {
        EXPECT_EQ(owner, &main);
        shown << QStringLiteral("DataInOut%1").arg(tag);
    };
    windows.HitQuery = [&](QWidget*) {
        // The prize query runs with the program busy.
        EXPECT_TRUE(CMsg().IsBusy());
        shown << QStringLiteral("HitQuery");
    };
    windows.LottoOption = [&](QWidget*) { shown << QStringLiteral("LottoOption"); };
    windows.MrReplace = [&](QWidget*) { shown << QStringLiteral("MrReplace"); };
    windows.OptionDialog = [&](QWidget*) { shown << QStringLiteral("Option"); };
    windows.UpgradeDialog = [&](QWidget*) { shown << QStringLiteral("Upgrade"); };
    windows.AboutBox = [&](QWidget*) { shown << QStringLiteral("About"); };
    // The dialogs were installed after Start, so the commands are updated before use.
    main.UpdateCommands();

    struct Expect {
        MainCommand entry;
        const char* dialog;
    };
    const Expect expects[] = {
        {MainCommand::ChipInOpen, "DataInOut2"},
        {MainCommand::FilterOpen, "DataInOut2"},
        {MainCommand::ChipInSave, "DataInOut1"},
        {MainCommand::FilterSave, "DataInOut1"},
        {MainCommand::ChipInSaveData, "DataInOut3"},
        {MainCommand::ChipInQuery, "HitQuery"},
        {MainCommand::SysLottorOption, "LottoOption"},
        {MainCommand::FilterReplace, "MrReplace"},
        {MainCommand::SysOption, "Option"},
        {MainCommand::OnlineUpgrade, "Upgrade"},
        {MainCommand::HelpAbout, "About"},
    };
    for (const Expect& expect : expects) {
        shown.clear();
        main.Entry(expect.entry)->trigger();
        EXPECT_EQ(shown, QStringList({QLatin1String(expect.dialog)})) << MainCommandName(expect.entry);
    }
    // The busy state is cleared once the prize query has ended.
    EXPECT_FALSE(CMsg().IsBusy());

    // Windows that are not part of the program: the commands are disabled,
    // and their handlers do nothing either.
    windows = ShellWindows{};
    for (const Expect& expect : expects)
        main.Entry(expect.entry)->trigger();
    main.UpdateCommands();
    for (const Expect& expect : expects)
        EXPECT_FALSE(main.Entry(expect.entry)->isEnabled()) << MainCommandName(expect.entry);
    EXPECT_FALSE(CMsg().IsBusy());
    // No dialog and no message came from the commands without their windows.
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
}

// --- Toolbar and status bar toggles ----------------------------------------------

TEST_F(CommandsTest, TheBarTogglesAreKeptAcrossARestart)
{
    MDIMain* main = &Start();
    // Both toggles turn their bar off, untick their entries and set the settings record to 0.
    Entry(MainCommand::SysBar)->trigger();
    Entry(MainCommand::SysStatus)->trigger();
    EXPECT_FALSE(main->Controls().Tbr1->isVisible());
    EXPECT_FALSE(main->Controls().StbNews->isVisible());
    EXPECT_FALSE(Entry(MainCommand::SysBar)->isChecked());
    EXPECT_FALSE(Entry(MainCommand::SysStatus)->isChecked());
    EXPECT_EQ(State().SettingRecord.ShowToolBar(), 0);
    EXPECT_EQ(State().SettingRecord.ShowStatusBar(), 0);
    // The window is closed before Restart, and the new window reads the bars' state back.
    ASSERT_TRUE(main->close());

    Restart();
    main = m_main;
    EXPECT_FALSE(main->Controls().Tbr1->isVisible());
    EXPECT_FALSE(main->Controls().StbNews->isVisible());
    EXPECT_FALSE(Entry(MainCommand::SysBar)->isChecked());
    EXPECT_FALSE(Entry(MainCommand::SysStatus)->isChecked());

    // And back on, by the keys.
    Entry(MainCommand::SysBar)->trigger();
    // Turned on again, both bars stay on across the next restart.
    main->Entry(MainCommand::SysStatus)->trigger();
    EXPECT_TRUE(main->Controls().Tbr1->isVisible());
    EXPECT_TRUE(main->Controls().StbNews->isVisible());
    EXPECT_TRUE(Entry(MainCommand::SysBar)->isChecked());
    EXPECT_TRUE(Entry(MainCommand::SysStatus)->isChecked());
    ASSERT_TRUE(main->close());
    Restart();
    EXPECT_TRUE(m_main->Controls().Tbr1->isVisible());
    EXPECT_TRUE(m_main->Controls().StbNews->isVisible());
}

// --- Notice ticker ---------------------------------------------------------------

void SetNotices(ServerInfo& info, const QStringList& texts)
{
    // Replaces the whole list; each notice links to an address ending in its own text, so a test
    // can tell which notice a click opened.
    QList<SysNotice>& notices = info.SysNotify;
    notices.clear();
    for (const QString& text : texts)
        notices.push_back({text, QStringLiteral("http://news.example/") + text});
}

// One tick of the ticker's timer.
void Tick(MDIMain& main)
{
    // Emits the timer's timeout directly, so one tick runs at once and does not wait for the
    // interval.
    QMetaObject::invokeMethod(main.Controls().tmrStatus, "timeout");
}

// A left click on a panel of the status bar.
void ClickPanel(QLabel* panel)
{
    // A left press at (2, 2) inside the panel, with the matching global point; only a press is
    // sent.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), panel->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
}

// Ticks until the next notice starts.
void AdvanceToNextNotice(MDIMain& main)
{
    // Ticks at least once and stops at the tick where the next notice shows its first character
    // (NoticeShown is 1).
    do
        Tick(main);
    while (main.NoticeShown() != 1);
}

// The notice entries in the order they start, over a number of ticks.
QList<int> StartedNotices(MDIMain& main, int ticks)
{
    // After each tick, the index of any notice that has just shown its first character is
    // recorded, giving the order in which notices start.
    QList<int> started;
    for (int i = 0; i < ticks; ++i) {
        Tick(main);
        if (main.NoticeShown() == 1)
            started << main.NoticeIndex();
    }
    return started;
}

TEST_F(CommandsTest, TheTickerShowsTheNoticesInTurn)
{
    MDIMain& main = Start();
    // No timer runs before there are notices to show; it ticks every 300 ms.
    EXPECT_FALSE(main.Controls().tmrStatus->isActive());
    EXPECT_EQ(main.Controls().tmrStatus->interval(), 300);

    SetNotices(State().SysInfo, {"a", "bb", "c"});
    // With notices present, DataSetOther starts the timer.
    main.DataSetOther();
    EXPECT_TRUE(main.Controls().tmrStatus->isActive());
    // Each notice takes its length plus 60 blank steps.
    EXPECT_EQ(StartedNotices(main, 61 + 62 + 61 + 61 + 1), QList<int>({1, 2, 0, 1}));

    // One notice: the same one after every 60 blanks.
    Restart();
    SetNotices(State().SysInfo, {"abc"});
    m_main->DataSetOther();
    // The first tick shows notice 0's first character; the next tick adds one more.
    Tick(*m_main);
    EXPECT_EQ(m_main->NoticeIndex(), 0);
    EXPECT_EQ(m_main->Controls().NoticePanel->text(), QStringLiteral("a"));
    Tick(*m_main);
    EXPECT_EQ(m_main->Controls().NoticePanel->text(), QStringLiteral("ab"));
    // The text being scrolled is the notice followed by 60 spaces.
    EXPECT_EQ(m_main->NoticeText(), QStringLiteral("abc") + QString(60, QLatin1Char(' ')));
    // "abc" takes 3 + 60 = 63 ticks, so 126 ticks see it start twice, and only notice 0 ever
    // starts.
    EXPECT_EQ(StartedNotices(*m_main, 63 * 2), QList<int>({0, 0}));
}

TEST_F(CommandsTest, TheTickerRunsOnlyWithNoticesAndAVisibleStatusBar)
{
    MDIMain& main = Start();
    main.DataSetOther();
    // DataSetOther with no notices leaves the timer stopped.
    EXPECT_FALSE(main.Controls().tmrStatus->isActive()); // no notices

    SetNotices(State().SysInfo, {"hello", "world"});
    main.Entry(MainCommand::SysStatus)->trigger(); // hidden
    // Notices present but the status bar hidden: the timer stays stopped until the bar is shown.
    main.DataSetOther();
    EXPECT_FALSE(main.Controls().tmrStatus->isActive());
    main.Entry(MainCommand::SysStatus)->trigger(); // shown again
    EXPECT_TRUE(main.Controls().tmrStatus->isActive());

    for (int i = 0; i < 3; ++i)
        Tick(main);
    // The position before hiding, to check that showing the bar again resumes from it and does not
    // start over.
    const int index = main.NoticeIndex();
    const int shown = main.NoticeShown();
    main.Entry(MainCommand::SysStatus)->trigger();
    EXPECT_FALSE(main.Controls().tmrStatus->isActive());
    main.Entry(MainCommand::SysStatus)->trigger();
    EXPECT_TRUE(main.Controls().tmrStatus->isActive());
    // It goes on where it stopped.
    EXPECT_EQ(main.NoticeIndex(), index);
    EXPECT_EQ(main.NoticeShown(), shown);
    Tick(main);
    // The next tick adds one more character to the notice that was showing.
    EXPECT_EQ(main.Controls().NoticePanel->text(), QStringLiteral("worl"));

    // The timer really ticks, on its own.
    main.Controls().tmrStatus->setInterval(1);
    const int before = main.NoticeShown();
    // A pending single-shot timer keeps the event loop waking during the waits; each wait lasts up
    // to 10 ms and there are at most 50 of them.
    QTimer::singleShot(30, [] {});
    for (int i = 0; i < 50 && main.NoticeShown() == before; ++i)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_NE(main.NoticeShown(), before);
}

TEST_F(CommandsTest, AClickOnTheTickerOpensTheNoticeOnShow)
{
    MDIMain& main = Start();
    // With no notices nothing opens.
    ClickPanel(main.Controls().NoticePanel);
    EXPECT_TRUE(Opened.isEmpty());

    SetNotices(State().SysInfo, {"a", "b"});
    // A bare name and a file: address become notices 2 and 3.
    State().SysInfo.SysNotify.push_back({QStringLiteral("local"), QStringLiteral("Kelt.dat")});
    State().SysInfo.SysNotify.push_back({QStringLiteral("file"), QStringLiteral("file:///etc/passwd")});
    main.DataSetOther();
    Tick(main); // notice 1 starts
    ClickPanel(main.Controls().NoticePanel);
    // The click opens the link of the notice on show, notice 1.
    EXPECT_EQ(Opened, QStringList({"http://news.example/b"}));
    // Another panel's click does nothing.
    ClickPanel(main.Controls().StatusPanel);
    EXPECT_EQ(Opened.size(), 1);

    // A link without a scheme is a web address, as the downloader reads it,
    // never a file of the program folder; one of another scheme is not opened.
    QFile(ProgramPath(QStringLiteral("Kelt.dat"))).open(QIODevice::WriteOnly);
    // Moves on to notices 2 and 3 and clicks each: the bare name opens as an http address and the
    // file: link opens nothing.
    for (int i = 0; i < 2; ++i) {
        AdvanceToNextNotice(main);
        ClickPanel(main.Controls().NoticePanel);
    }
    EXPECT_EQ(main.NoticeIndex(), 3);
    EXPECT_EQ(Opened, QStringList({"http://news.example/b", "http://kelt.dat"}));
}

// --- Start-up online information ---------------------------------------------

TEST_F(CommandsTest, TheStartUpOffersANewerEditionOrOpensAPage)
{
    struct Case {
        const char* edition;
        const char* list;
        bool offered;
    };
    // The offer comes only when the edition is numerically newer than 2.04 and a list address is
    // given; otherwise the listed page opens.
    const Case cases[] = {
        {"2.1", "http://up.example/list.txt", true}, // 2.10 > 2.04, not "2.1" < "2.04" as text
        {"2.05", "http://up.example/list.txt", true},    {"2.04", "http://up.example/list.txt", false},
        {"2.0400", "http://up.example/list.txt", false}, {"2.05", "", false},
        {"new", "http://up.example/list.txt", false},    {"", "", false},
    };
    MDIMain& main = Start();
    int offers = 0;
    // Counts offers and checks that each is made over the main window.
    Windows().UpgradeDialog = [&](QWidget* owner) {
        EXPECT_EQ(owner, &main);
        ++offers;
    };
    State().SysInfo.SysShowPage = {QStringLiteral("http://page.example/one")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        offers = 0;
        Opened.clear();
        State().SysInfo.SysNewEdition = QLatin1String(c.edition);
        State().SysInfo.SysNewEditionList = QLatin1String(c.list);
        main.DataSetOther();
        EXPECT_EQ(offers, c.offered ? 1 : 0);
        // An offer and the page never both happen for one call.
        EXPECT_EQ(Opened, c.offered ? QStringList() : QStringList({"http://page.example/one"}));
    }
}

TEST_F(CommandsTest, ThePageIsOneOfTheListedWebPages)
{
    MDIMain& main = Start();
    main.DataSetOther();
    // No pages listed: DataSetOther opens nothing.
    EXPECT_TRUE(Opened.isEmpty()); // none listed

    const QStringList pages = {QStringLiteral("http://page.example/1"),
                               QStringLiteral("https://page.example/2")};
    State().SysInfo.SysShowPage = pages;
    QSet<QString> seen;
    // Over 60 calls each opens exactly one page, and both listed pages must turn up, so the choice
    // does not fall on the same entry every time.
    for (int i = 0; i < 60; ++i) {
        Opened.clear();
        main.DataSetOther();
        ASSERT_EQ(Opened.size(), 1);
        seen.insert(Opened[0]);
    }
    EXPECT_EQ(seen, QSet<QString>(pages.begin(), pages.end()));

    // An address that is no web page is not opened; one without a scheme is
    // an http page, never the file of that name.
    QFile(ProgramPath(QStringLiteral("Kelt.dat"))).open(QIODevice::WriteOnly);
    // A file: address is not opened at all.
    State().SysInfo.SysShowPage = {QStringLiteral("file:Kelt.dat")};
    Opened.clear();
    main.DataSetOther();
    EXPECT_TRUE(Opened.isEmpty());
    // A bare name opens as an http page, even though a file of that name exists in the program
    // folder.
    State().SysInfo.SysShowPage = {QStringLiteral("Kelt.dat")};
    main.DataSetOther();
    EXPECT_EQ(Opened, QStringList({"http://kelt.dat"}));
}

TEST_F(CommandsTest, TheStartUpAppliesTheOnlineInformationBeforeReady)
{
    {
        // Settings saved beforehand with notices and a page, so the start can apply them.
        AppState written; // what an earlier run left
        IniSystem(written);
        written.SysInfo.FromText(QStringLiteral("[Notify]\r\nnews\thttp://news.example/\r\n[ShowPage]\r\n"
                                                "http://page.example/\r\n"));
        ASSERT_TRUE(SaveSetFile(written, QString::fromLatin1(kSetFileKey)));
    }
    // Has the fixture's start use the online information, as a real start would.
    Windows().OnlineInfoAtStart = true;
    MDIMain& main = Start();
    EXPECT_EQ(Opened, QStringList({"http://page.example/"}));
    EXPECT_TRUE(main.Controls().tmrStatus->isActive());
    // The page opened and the ticker started, and the status ends on its ready text, so the
    // information was applied before ready was set.
    EXPECT_EQ(main.StatusText(), QStringLiteral("就绪"));
}

// --- Web site --------------------------------------------------------------------

TEST_F(CommandsTest, TheSiteCommandsOpenTheServerAddresses)
{
    MDIMain& main = Start();
    ServerInfo& info = State().SysInfo;
    // Only the first site address is used.
    info.SysAddress = {QStringLiteral("http://site.example/"), QStringLiteral("http://other.example/")};
    info.SysMenuSever = QStringLiteral("http://service.example/");
    info.SysMenuNew = QStringLiteral("javascript:alert(1)");
    Entry(MainCommand::OnlineWWW)->trigger();
    Entry(MainCommand::HelpOnline)->trigger();
    main.Controls().Tbr1->ButtonByKey(QStringLiteral("Online"))->trigger();
    Entry(MainCommand::OnlineService)->trigger();
    Entry(MainCommand::OnlineNew)->trigger();
    // The site entry, the online help entry and the Online button all open the first site; the
    // service entry opens its address; the javascript: news address opens nothing.
    EXPECT_EQ(Opened, QStringList({"http://site.example/", "http://site.example/", "http://site.example/",
                                   "http://service.example/"}));
    // A news or service address that is no web page, or none, opens
    // nothing and gives no message, by menu or by key.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Opened.clear();
    // Neither a script address nor an empty one opens anything or gives a message, through the
    // key, the news entry or the service entry.
    for (const QString& address : {QStringLiteral("javascript:alert(1)"), QString()}) {
        info.SysMenuNew = address;
        info.SysMenuSever = address;
        QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
        Entry(MainCommand::OnlineNew)->trigger();
        Entry(MainCommand::OnlineService)->trigger();
    }
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
    m_boxes.Texts.clear();
    m_boxes.Titles.clear();

    info.SysAddress.clear();
    Opened.clear();
    // With no site address, the site command shows the error box instead.
    Entry(MainCommand::OnlineWWW)->trigger();
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_EQ(m_boxes.Titles, QStringList({"系统提示！"}));
    EXPECT_EQ(m_boxes.Texts, QStringList({"访问网站出错！"}));

    // Addresses the server wrote without "http://" open as the downloader
    // reads them.
    info.SysAddress = {QStringLiteral("www.site.example/home")};
    info.SysMenuSever = QStringLiteral("service.example:8080/data");
    info.SysMenuNew = QStringLiteral("www.news.example");
    Entry(MainCommand::OnlineWWW)->trigger();
    Entry(MainCommand::OnlineService)->trigger();
    Entry(MainCommand::OnlineNew)->trigger();
    EXPECT_EQ(Opened, QStringList({"http://www.site.example/home", "http://service.example:8080/data",
                                   "http://www.news.example"}));
    EXPECT_EQ(m_boxes.Texts.size(), 1);
}

// --- Help ------------------------------------------------------------------------

TEST_F(CommandsTest, TheUserGuideShowsThePageOfTheActiveWindow)
{
    MDIMain& main = Start();
    const QString folder = HelpFolder();
    // With no child window active, the topic is the main window's own page.
    EXPECT_EQ(main.HelpTopic(), QStringLiteral("qy.htm"));
    Entry(MainCommand::HelpGuide)->trigger();

    Windows().FilterForm()->ShowForm();
    Settle();
    // The active window's topic is its form name plus ".htm".
    EXPECT_EQ(main.HelpTopic(), QStringLiteral("fFilter.htm"));
    main.Controls().Tbr1->ButtonByKey(QStringLiteral("Help"))->trigger();

    auto* infer = new FakeInferForm(State().Document, 1);
    infer->ShowForm();
    Settle();
    Entry(MainCommand::HelpGuide)->trigger();
    // The guide command and the Help button each ask once, for the active window's page in the
    // help folder.
    EXPECT_EQ(Help, QStringList({folder + "|qy.htm", folder + "|fFilter.htm", folder + "|FInfer.htm"}));

    // Closed windows leave the main window's own page.
    infer->Unload();
    m_filter->Unload();
    Settle();
    // With both windows unloaded, the topic goes back to the main window's page.
    EXPECT_EQ(main.HelpTopic(), QStringLiteral("qy.htm"));
}

// --- Grid copy -------------------------------------------------------------------

TEST_F(CommandsTest, TheGridSelectionIsCopiedWithItsHeaders)
{
    // The text itself: tests/platform/ui/test_grid_cells.cpp.
    const QString expected = QStringLiteral("0.0\t0.2\t0.3\t0.4\r\n"
                                            "3.0\t3.2\t3.3\t3.4\r\n"
                                            "4.0\t4.2\t4.3\t4.4\r\n"
                                            "5.0\t5.2\t5.3\t5.4\r\n");
    MDIMain& main = Start();
    auto* infer = new FakeInferForm(State().Document, 0);
    infer->Grid.row = 5;
    infer->Grid.rowSel = 3;
    infer->Grid.col = 2;
    infer->Grid.colSel = 4;
    infer->ShowForm();
    Settle();
    // A known clipboard text, so an unchanged clipboard can be told from a copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    main.Entry(MainCommand::ListCopy)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);

    // Another window active: the clipboard stays as it is.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Windows().FilterForm()->ShowForm();
    Settle();
    main.Entry(MainCommand::ListCopy)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

} // namespace
} // namespace kelton
