// Every window and dialog of the program, on the real history, as a user
// sees it on a large and a small screen, with the default font and one a
// quarter larger: no control covers another or lies outside its window,
// and every text is whole where it is drawn.

#include <functional>
#include <map>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

#include "analysis/infer_views.h"
#include "analysis/ui/infer_form.h"
#include "analysis/ui/infer_windows.h"
#include "data/app_state.h"
#include "data/lottor_data.h"
#include "filter/ui/filter_bound_form.h"
#include "filter/ui/filter_form.h"
#include "filter/ui/mr_replace_dialog.h"
#include "formula/ui/way_form.h"
#include "games/ui/lotto_logo.h"
#include "games/ui/lotto_reg.h"
#include "games/ui/real_history_test.h"
#include "host/ui/xp_toolbar.h"
#include "otherfilter/other_filter_page.h"
#include "otherfilter/ui/other_filter_panel.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/modal_dialog.h"
#include "results/ui/hit_query_form.h"
#include "results/ui/printer_form.h"
#include "results/ui/results_windows.h"
#include "support/layout_check.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

// The screens the windows open on: the offscreen platform shows two, the
// large one first and the small one right of it, so that every window sizes
// and places itself by the screen it is on.
const QRect kLargeScreen(0, 0, 1600, 1000);
const QRect kSmallScreen(1600, 0, 1024, 700);

const bool g_screensConfigured = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return false; // on a real display, its own screens
    static QTemporaryFile config;
    if (!config.open())
        return false;
    QStringList screens;
    for (const QRect& r : {kLargeScreen, kSmallScreen})
        screens << u"{\"name\": \"s%1\", \"x\": %1, \"y\": %2, \"width\": %3, \"height\": %4, "
                   u"\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}"_s.arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    config.write(
        (u"{\"windowFrameMargins\": true, \"screens\": ["_s + screens.join(u", "_s) + u"]}"_s).toUtf8());
    config.flush();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
    return true;
}();

struct Screen {
    QRect Rect;
    int FontPercent;
};

std::ostream& operator<<(std::ostream& os, const Screen& s)
{
    return os << s.Rect.width() << "x" << s.Rect.height() << " font " << s.FontPercent << "%";
}

class WindowLayout : public test::RealHistoryTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override
    {
        RealHistoryTest::SetUp();
        InstallFormulaWindows(Windows(), m_context.State);
        InstallAnalysisWindows(Windows(), m_context.State);
        InstallHitQueryWindow(Windows(), m_context.State);
        InstallPrinterWindow(Windows(), m_context.State);
        InstallResultsWindows(Windows(), m_context.State);
        InstallOtherFilterWindows(Windows(), m_context.State);
        m_font = QApplication::font();
        QFont font = m_font;
        font.setPointSizeF(m_font.pointSizeF() * GetParam().FontPercent / 100.0);
        QApplication::setFont(font);
    }

    void TearDown() override
    {
        RealHistoryTest::TearDown();
        QApplication::setFont(m_font);
    }

    // The filter window shown from the toolbar, holding the thousand direct
    // bets; nullptr when it did not show. It opens with the game, and its
    // button closes an open window: the button is pressed until it shows.
    fFilter* OpenFilterWithDirectBets()
    {
        auto* filter = dynamic_cast<fFilter*>(Windows().FilterForm());
        for (int press = 0; press < 2 && !(filter && filter->isVisible()); ++press) {
            m_main->Controls().Tbr1->ButtonByKey(u"Filter"_s)->trigger();
            Settle();
            filter = dynamic_cast<fFilter*>(Windows().FilterForm());
        }
        if (!filter || !filter->isVisible())
            return nullptr;
        MakeDirectBets(*filter);
        return filter;
    }

    // The program started on the sample game, its main window placed on
    // the screen by its own rule. A window manager keeps the title bar of a
    // maximised window, which the test screen does not draw: unless only
    // the placement is looked at, the window is made that much lower.
    MDIMain& StartOnScreen(bool placementOnly = false)
    {
        MDIMain& main = StartWithSampleGame(TestScreen());
        Settle();
        if (!placementOnly && main.isMaximized()) {
            const QRect client = main.geometry();
            main.showNormal();
            main.setGeometry(client.adjusted(0, kTitleBar, 0, 0));
            Settle();
        }
        return main;
    }
    static constexpr int kTitleBar = 24;

    // A click on a cell of a grid, sent to the view drawn there.
    static void ClickCell(CFlexGrid* grid, int row, int col)
    {
        const QPoint at = grid->CellRect(row, col).center();
        QWidget* target = grid->childAt(at);
        ASSERT_NE(target, nullptr) << row << "," << col;
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, QPointF(target->mapFrom(grid, at)), QPointF(grid->mapToGlobal(at)),
                              Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &event);
        }
    }

    // The screen of the case: the offscreen platform's first or second one.
    // Under QT_FONT_DPI Qt scales the screens, so they are not found by
    // their size in pixels.
    QScreen* TestScreen() const
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (!g_screensConfigured || screens.size() != 2)
            return QGuiApplication::primaryScreen();
        return screens[GetParam().Rect == kSmallScreen ? 1 : 0];
    }
    QRect ScreenRect() const { return TestScreen()->geometry(); }

    // The layout check of a window, its faults reported as failures.
    void Check(const QWidget& window, const QString& state = {})
    {
        Settle();
        // A window on the screen it opened on (the game chooser of the start
        // opens before the main window has moved to the small screen).
        const QRect screen =
            window.isWindow() && window.screen() ? window.screen()->geometry() : ScreenRect();
        for (const QString& fault : test::CheckLayout(window, {screen}))
            ADD_FAILURE() << fault.toStdString() << (state.isEmpty() ? "" : "  — " + state.toStdString());
    }

    // Every tab of every tab strip of a dialog in turn.
    void CheckEveryTab(QWidget& window)
    {
        Check(window);
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                Check(window, u"tab "_s + tabs->tabText(i));
            }
        }
        for (QTabBar* bar : window.findChildren<QTabBar*>()) {
            if (qobject_cast<QTabWidget*>(bar->parentWidget()))
                continue;
            for (int i = 0; i < bar->count(); ++i) {
                bar->setCurrentIndex(i);
                Check(window, u"tab "_s + bar->tabText(i));
            }
        }
    }

    // Every modal dialog is checked on every tab, then worked by the handler
    // a test queued for it (OnModal), else by the step for its class (which
    // may open the next dialog), then cancelled.
    ScopedService<ModalRunner> m_checkingRunner{[this](QDialog& dialog) {
        dialog.show();
        Settle();
        CheckEveryTab(dialog);
        m_checked << dialog.objectName();
        auto& queue = m_handlers[dialog.objectName()];
        if (!queue.empty()) {
            const auto handler = std::move(queue.front());
            queue.pop_front();
            handler(dialog);
            return dialog.result();
        }
        if (const auto step = m_steps.find(dialog.objectName()); step != m_steps.end())
            step->second(dialog);
        return int(QDialog::Rejected);
    }};

    std::map<QString, std::function<void(QDialog&)>> m_steps;
    QStringList m_checked; // the dialogs shown, by class
    QFont m_font;
};

TEST_P(WindowLayout, MainWindowAndItsPanels)
{
    MDIMain& main = StartOnScreen(true);
    Check(main);
    // A screen too small for the window's design, frame and all, has it
    // maximised.
    EXPECT_EQ(main.isMaximized(), GetParam().Rect == kSmallScreen);

    // The other-filter panel on each of its pages, with an item in each and
    // every pick list open.
    auto* panel = dynamic_cast<PicOtherFilter*>(main.PicOtherFilter());
    ASSERT_NE(panel, nullptr);
    static const char* const adds[] = {"cmdMatchAdd", "CmdHistoryAdd", "CmdGatherAdd"};
    for (const OtherPage which : kOtherPages) {
        panel->ShowPage(which);
        COtherFilterPage* page = panel->Page(which);
        auto* add = page->findChild<QPushButton*>(QLatin1String(adds[static_cast<size_t>(which)]));
        ASSERT_NE(add, nullptr);
        QTest::mouseClick(add, Qt::LeftButton);
        Check(main, panel->LblCaption()->text());
        auto* grid = page->findChild<CFlexGrid*>();
        ASSERT_NE(grid, nullptr);
        for (int col = 1; col < grid->Cols(); ++col) {
            if (OtherPageTraits(which).Columns[static_cast<size_t>(col)].Kind != PageCellKind::PickList)
                continue;
            // The arrows bring the item's cell into view; a click drops its
            // list.
            QTest::keyClick(grid->focusProxy(), Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(grid->focusProxy(), Qt::Key_Down);
            QTest::keyClick(grid->focusProxy(), Qt::Key_Home);
            for (int c = 0; c < col; ++c)
                QTest::keyClick(grid->focusProxy(), Qt::Key_Right);
            ClickCell(grid, 1, col);
            const QString state = panel->LblCaption()->text() + u" list of "_s + grid->TextMatrix(0, col);
            Check(main, state);
            auto* list = qobject_cast<QListWidget*>(QApplication::activePopupWidget());
            ASSERT_NE(list, nullptr) << state.toStdString();
            EXPECT_EQ(list->accessibleName(), grid->TextMatrix(0, col));
            Check(*list, state);
            list->hide();
        }
    }
}

TEST_P(WindowLayout, AnalysisWindowInEveryView)
{
    StartOnScreen();
    m_main->Controls().mnuDataInfer[0]->trigger();
    auto* form = dynamic_cast<FInfer*>(Windows().InferForms[0].get());
    ASSERT_NE(form, nullptr);
    Check(*form, u"opened"_s);
    const auto every = [&](ViewFamily family, int count) {
        for (int16_t i = 0; i < count; ++i) {
            const ViewId id{family, i};
            QRadioButton* option = form->Controls().OptionOf(id);
            if (!option)
                continue;
            form->SetCurrentViewName(option->text());
            form->FindClick();
            Check(*form, option->text());
        }
    };
    every(ViewFamily::ListAll, 1);
    every(ViewFamily::List, 8);
    every(ViewFamily::Stat, 8);
    every(ViewFamily::StatAll, 1);
    every(ViewFamily::All, 1);
    every(ViewFamily::Filter, static_cast<int>(form->Controls().OptFilter.size()));
    every(ViewFamily::Cycle, 1);
    every(ViewFamily::Gather, 4);
    every(ViewFamily::FilterMiss, 4);
    every(ViewFamily::FilterMiss2, 5);
    // The miss statistics of a pattern indicator, whose title lists its 27
    // codes, and of the pair AC值 x 和值, whose legend lists 84 pairs.
    const auto miss = [&](QRadioButton* option, int kindA, int kindB) {
        form->SetCurrentViewName(option->text());
        form->FindClick();
        form->Controls().cboPTFilter->setCurrentIndex(kindA);
        if (kindB >= 0)
            form->Controls().cboPTFilter2->setCurrentIndex(kindB);
        form->TopBarChanged();
        Check(*form, option->text() + u" of "_s + form->Controls().cboPTFilter->currentText());
    };
    miss(form->Controls().optFilterMiss[0], 37, -1);
    miss(form->Controls().optFilterMiss2[0], 0, 1);
    // The number tables in every display mode.
    for (int mode = 0; mode < 3; ++mode) {
        form->Controls().OptPTKind[mode]->click();
        for (int16_t i = -1; i < 8; ++i) {
            QRadioButton* option = i < 0 ? form->Controls().OptListAll : form->Controls().OptList[i];
            form->SetCurrentViewName(option->text());
            form->FindClick();
            Check(*form, option->text() + u" / "_s + form->Controls().OptPTKind[mode]->text());
        }
    }
}

TEST_P(WindowLayout, FilterWindowOnEveryTab)
{
    StartOnScreen();
    fFilter* filter = OpenFilterWithDirectBets();
    ASSERT_NE(filter, nullptr);
    for (int tab = 1; tab <= filter->Controls().tspChipIn->count(); ++tab) {
        filter->SelectTab(tab);
        Check(*filter, filter->Controls().tspChipIn->tabText(tab - 1));
    }
    // The condition rows scrolled half way and to their end.
    filter->SelectTab(2);
    for (const int value :
         {filter->Controls().vslChipIn->maximum() / 2, filter->Controls().vslChipIn->maximum()}) {
        filter->Controls().vslChipIn->setValue(value);
        Check(*filter, u"rows scrolled to %1"_s.arg(value));
    }
    // The group bets show the group digit grid.
    filter->SelectBetType(1);
    Check(*filter, u"group bets"_s);
}

TEST_P(WindowLayout, ChildWindowsAndTheSidePanel)
{
    MDIMain& main = StartOnScreen();
    fFilter* filter = OpenFilterWithDirectBets();
    ASSERT_NE(filter, nullptr);

    // The extreme-range window, over the last 100 issues.
    filter->Controls().cmdChipInNearLay->click();
    auto* bound = dynamic_cast<FFilterBound*>(Windows().FilterBoundForm());
    ASSERT_NE(bound, nullptr);
    Check(*bound, u"opened"_s);
    bound->Controls().sdrLay->setValue(100);
    Check(*bound, u"100 issues"_s);
    bound->Unload();

    // The formula window on each of its tabs.
    Entry(MainCommand::ChipInWay)->trigger();
    auto* way = dynamic_cast<FWay*>(Windows().WayForm());
    ASSERT_NE(way, nullptr);
    CheckEveryTab(*way);

    // The scheme check's side panel, for a drawn issue 150 back.
    Pick(filter->Controls().cboNumName, Game().NumCount() - 151);
    filter->Controls().cmdChipInVali->click();
    Settle();
    ASSERT_TRUE(main.Controls().picWindow->isVisible());
    Check(main, u"scheme check"_s);
    filter->ShowForm();
    ASSERT_TRUE(filter->isVisible());
    Check(*filter, u"beside the scheme check"_s);
    main.Controls().picWindow->hide();

    // Beside each page of the other filters' panel, maximised or not.
    auto* panel = dynamic_cast<PicOtherFilter*>(main.PicOtherFilter());
    ASSERT_NE(panel, nullptr);
    for (const bool maximised : {false, true}) {
        if (maximised)
            filter->SubWindow()->showMaximized();
        for (const OtherPage which : kOtherPages) {
            panel->ShowPage(which);
            Check(*filter, u"beside "_s + panel->LblCaption()->text());
        }
    }
    panel->PanelWidget()->hide();
    filter->SubWindow()->showNormal();

    // The print preview of the bets, fitted and at actual size.
    filter->Controls().cmdPrintFilter->click();
    fPrinter* preview = m_main->findChild<fPrinter*>();
    ASSERT_NE(preview, nullptr);
    Check(*preview, u"fitted"_s);
    preview->Controls().cmdZoom->click();
    Check(*preview, u"actual size"_s);
    preview->Controls().cmdExit->click();
}

// Both side panels at once, the scheme check's on the left (its one-line
// refusal for the issue not drawn yet) and the match page on the right: the
// filter window, maximised or not, keeps the count line, 过滤 and 打印 whole
// inside its frame and the work area, the panels show whole, and the main
// window stays on its screen.
TEST_P(WindowLayout, TheBetResultsStayWholeBesideBothSidePanels)
{
    MDIMain& main = StartOnScreen();
    fFilter* filter = OpenFilterWithDirectBets();
    ASSERT_NE(filter, nullptr);
    const QRect placed = main.frameGeometry(); // on the screen, but for the rounding of its scale
    auto* others = dynamic_cast<PicOtherFilter*>(main.PicOtherFilter());
    ASSERT_NE(others, nullptr);
    const QRect screen = ScreenRect();
    for (const bool maximised : {false, true}) {
        const QString state = maximised ? u"maximised"_s : u"not maximised"_s;
        if (maximised)
            filter->SubWindow()->showMaximized();
        filter->ShowForm();
        filter->Controls().cmdChipInVali->click(); // "下期": not drawn yet
        filter->SelectTab(1);
        filter->Controls().cmdMatch->click();
        Settle();
        ASSERT_TRUE(main.Controls().picWindow->isVisible()) << state.toStdString();
        ASSERT_TRUE(others->PanelWidget()->isVisible()) << state.toStdString();
        Check(main, state);
        Check(*filter, state);
        EXPECT_EQ(main.frameGeometry(), placed)
            << "the main window " << main.frameGeometry().width() << " wide, placed " << placed.width()
            << " wide on a screen " << screen.width() << " wide, " << state.toStdString();
        const QWidget* area = main.Controls().MdiArea->viewport();
        const QRect work(area->mapToGlobal(QPoint(0, 0)), area->size());
        const QRect frame(filter->SubWindow()->mapToGlobal(QPoint(0, 0)), filter->SubWindow()->size());
        const FilterControls& c = filter->Controls();
        for (const QWidget* control :
             {static_cast<QWidget*>(c.lblCount), static_cast<QWidget*>(c.cmdGetFilter),
              static_cast<QWidget*>(c.cmdPrintFilter)}) {
            const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
            EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
            EXPECT_TRUE(screen.contains(onScreen) && work.contains(onScreen) && frame.contains(onScreen))
                << control->objectName().toStdString()
                << " lies off the screen, the work area or its window, " << state.toStdString();
        }
        auto* closeMatch = others->Page(OtherPage::Match)->findChild<QPushButton*>(u"cmdMatchClose"_s);
        ASSERT_NE(closeMatch, nullptr);
        EXPECT_TRUE(screen.contains(QRect(closeMatch->mapToGlobal(QPoint(0, 0)), closeMatch->size())))
            << "关闭 lies off the screen, " << state.toStdString();
        main.Controls().picWindow->hide();
        others->PanelWidget()->hide();
    }
    filter->SubWindow()->showNormal();
}

TEST_P(WindowLayout, EveryDialog)
{
    // The chooser at the start, its new game and the new game's templates.
    m_steps = {
        {u"FLottoLogo"_s, [](QDialog& d) { static_cast<FLottoLogo&>(d).CmdLottoAdd()->click(); }},
        {u"FLottoReg"_s, [](QDialog& d) { static_cast<FLottoReg&>(d).CmdImport()->click(); }},
    };
    StartOnScreen();
    Entry(MainCommand::SysDataLottor)->trigger();
    for (MainCommand command :
         {MainCommand::SysOption, MainCommand::SysLottorOption, MainCommand::SysDataEdit,
          MainCommand::HelpAbout, MainCommand::OnlineUpgrade, MainCommand::ChipInSaveData,
          MainCommand::ChipInOpen, MainCommand::ChipInQuery})
        Entry(command)->trigger();
    // The help window, a window of its own.
    Entry(MainCommand::HelpGuide)->trigger();
    Check(Service<HelpViewerOwner>()->Viewer(), u"help"_s);
    Service<HelpViewerOwner>()->Close();

    // The dialogs that need bets, and the pickers.
    fFilter* filter = OpenFilterWithDirectBets();
    ASSERT_NE(filter, nullptr);
    Entry(MainCommand::ChipInSave)->trigger();
    filter->AddFilter(); // the bet-number picker
    filter->SelectTab(2);
    // The value picker of 升平降, its cells named by the pattern's legend.
    QTest::mouseClick(filter->Controls().chkFilter[41], Qt::LeftButton);
    QTest::mouseClick(filter->Controls().TxtFilter[41], Qt::LeftButton);
    auto* panel = dynamic_cast<PicOtherFilter*>(m_main->PicOtherFilter());
    ASSERT_NE(panel, nullptr);
    panel->ShowPage(OtherPage::Match);
    COtherFilterPage* match = panel->Page(OtherPage::Match);
    auto* add = match->findChild<QPushButton*>(u"cmdMatchAdd"_s);
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    auto* grid = match->findChild<CFlexGrid*>(u"msgMatch"_s);
    ASSERT_NE(grid, nullptr);
    ClickCell(grid, 1, 2); // the number-list picker

    // The batch replacement of secondary numbers, whatever the game.
    FMrReplace replace(m_context.State.Document, m_main);
    ExecModal(replace);

    for (const char* name :
         {"FLottoLogo", "FLottoReg", "FLottoTemplate", "FOption", "FLottoOption", "FDataSet", "FAbout",
          "FUpgrade", "FDataInOut", "fHitQuery", "fBall", "FSelVal", "FBalls", "FMrReplace"})
        EXPECT_TRUE(m_checked.contains(QLatin1String(name))) << name << " was never shown";
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowLayout,
                         ::testing::Values(Screen{kLargeScreen, 100}, Screen{kLargeScreen, 125},
                                           Screen{kSmallScreen, 100}, Screen{kSmallScreen, 125}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.Rect.width()) + "x" +
                                    std::to_string(info.param.Rect.height()) + "_font" +
                                    std::to_string(info.param.FontPercent);
                         });

} // namespace
} // namespace kelton
