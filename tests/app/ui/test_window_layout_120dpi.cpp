// The windows that once lost their texts on a small laptop at 120 dots per
// inch in a Chinese locale: the value picker, the new-game dialog and the
// extreme-range window on a 1024 x 700 screen, checked as a user sees them.

#include <functional>
#include <string>
#include <utility>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

#include "analysis/ui/infer_form.h"
#include "analysis/ui/infer_windows.h"
#include "core/msg_service.h"
#include "filter/ui/filter_bound_form.h"
#include "filter/ui/filter_form.h"
#include "filter/ui/scheme_panel.h"
#include "formula/ui/way_form.h"
#include "games/ui/lotto_reg.h"
#include "games/ui/real_history_test.h"
#include "host/ui/xp_toolbar.h"
#include "otherfilter/ui/other_filter_panel.h"
#include "pickers/ui/sel_val_box.h"
#include "pickers/ui/sel_val_dialog.h"
#include "platform/ui/flex_grid.h"
#include "support/layout_check.h"
#include "support/tab_walk.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

const QRect kScreen(0, 0, 1024, 700);

// Set before the application starts: one screen of 1024 x 700 at 120 dots
// per inch, and a Chinese locale.
const bool g_environmentSet = [] {
    qputenv("QT_FONT_DPI", "120");
    qputenv("LANG", "zh_CN.UTF-8");
    qputenv("LC_ALL", "zh_CN.UTF-8");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return false; // on a real display, its own screens
    static QTemporaryFile config;
    if (!config.open())
        return false;
    config.write(
        u"{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"laptop\", \"x\": 0, \"y\": 0, "
        u"\"width\": %1, \"height\": %2, \"logicalDpi\": 120, \"logicalBaseDpi\": 96, \"dpr\": 1}]}"_s
            .arg(kScreen.width())
            .arg(kScreen.height())
            .toUtf8());
    config.flush();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
    return true;
}();

// The screen as the windows see it: at 120 dots per inch Qt scales every
// window by 1.25, so the 1024 x 700 pixels hold 819 x 560 of the windows'
// pixels.
QRect Screen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : kScreen;
}

class WindowLayout120Dpi : public test::RealHistoryTest {
protected:
    static void Check(const QWidget& window, const QString& state = {})
    {
        Settle();
        for (const QString& fault : test::CheckLayout(window, {.Screen = Screen()}))
            ADD_FAILURE() << fault.toStdString() << (state.isEmpty() ? "" : "  — " + state.toStdString());
    }

    // The program on the sample game, its main window filling the screen,
    // frame and all.
    MDIMain& StartFillingTheScreen()
    {
        MDIMain& main = StartWithSampleGame();
        main.show();
        Settle();
        main.setGeometry(
            Screen().marginsRemoved(QMargins(main.geometry().left() - main.frameGeometry().left(),
                                             main.geometry().top() - main.frameGeometry().top(),
                                             main.frameGeometry().right() - main.geometry().right(),
                                             main.frameGeometry().bottom() - main.geometry().bottom())));
        Settle();
        return main;
    }

    // The filter window opened from the toolbar, maximised, with the direct
    // bets of every digit made.
    fFilter& MaximisedFilterWithBets(MDIMain& main)
    {
        main.Controls().Tbr1->ButtonByKey(u"Filter"_s)->trigger();
        Settle();
        auto* filter = dynamic_cast<fFilter*>(Windows().FilterForm());
        EXPECT_NE(filter, nullptr);
        filter->SubWindow()->showMaximized();
        MakeDirectBets(*filter);
        return *filter;
    }
};

// Every cell's text is drawn within its cell: no dark pixel of the box lies
// outside the cells (its frame aside), and every cell shows some.
void ExpectTextsInTheirCells(CSelValBox& box)
{
    const QImage image = box.grab().toImage();
    const double ratio = image.devicePixelRatio(); // the image's pixels per the box's
    const QRect inside = QRect(QPoint(0, 0), image.size()).adjusted(3, 3, -3, -3);
    std::vector<int> inkPerCell(static_cast<size_t>(box.Cells()->Shown()), 0);
    int outside = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) >= 96)
                continue;
            bool inCell = false;
            for (int k = 0; k < box.Cells()->Shown() && !inCell; ++k) {
                if (QRectF(box.CellPixels(k)).contains((x + 0.5) / ratio, (y + 0.5) / ratio)) {
                    inCell = true;
                    ++inkPerCell[static_cast<size_t>(k)];
                }
            }
            outside += inCell ? 0 : 1;
        }
    }
    EXPECT_EQ(outside, 0) << "dark pixels outside the cells";
    for (size_t k = 0; k < inkPerCell.size(); ++k)
        EXPECT_GT(inkPerCell[k], 0) << "cell " << k << " shows no text";
}

TEST_F(WindowLayout120Dpi, TheValuePickerShowsItsTextsInTheirCells)
{
    const QScreen* screen = QApplication::primaryScreen();
    if (g_environmentSet) {
        ASSERT_EQ(screen->logicalDotsPerInch() * screen->devicePixelRatio(), 120)
            << screen->logicalDotsPerInch() << " dpi, ratio " << screen->devicePixelRatio();
    }
    for (const QString& valName :
         {QString(), u"0=升升;1=升平;2=升降;3=平升;4=平平;5=平降;6=降升;7=降平;8=降降"_s}) {
        FSelVal picker;
        picker.SetStrVal(u"1 3-5"_s);
        picker.SetMinVal(0);
        picker.SetMaxVal(valName.isEmpty() ? 27 : 8);
        picker.SetValName(valName);
        picker.SetShowMsg(u"上期：12"_s);
        picker.show();
        Check(picker, valName.isEmpty() ? u"digits"_s : u"labels"_s);
        ExpectTextsInTheirCells(*picker.PicVal());
    }
}

TEST_F(WindowLayout120Dpi, TheNewGameDialog)
{
    FLottoReg reg;
    reg.show();
    Check(reg);
}

TEST_F(WindowLayout120Dpi, TheExtremeRangeWindowOnEveryTab)
{
    MDIMain& main = StartFillingTheScreen();
    main.Controls().Tbr1->ButtonByKey(u"Filter"_s)->trigger();
    Settle();
    auto* filter = dynamic_cast<fFilter*>(Windows().FilterForm());
    ASSERT_NE(filter, nullptr);
    MakeDirectBets(*filter);
    filter->Controls().cmdChipInNearLay->click();
    auto* bound = dynamic_cast<FFilterBound*>(Windows().FilterBoundForm());
    ASSERT_NE(bound, nullptr);
    ASSERT_EQ(bound->Controls().Tab1->count(), 9);
    QTabBar* tabs = bound->Controls().Tab1;
    for (int tab = 0; tab < 9; ++tab) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        ASSERT_EQ(tabs->currentIndex(), tab);
        Check(*bound, tabs->tabText(tab));
    }
    // All nine tabs show whole at once, without scrolling the strip.
    const QTabBar& bar = *bound->Controls().Tab1;
    for (int i = 0; i < bar.count(); ++i) {
        EXPECT_TRUE(bar.rect().contains(bar.tabRect(i)))
            << bar.tabText(i).toStdString() << " lies outside the strip";
        EXPECT_LE(bar.fontMetrics().horizontalAdvance(bar.tabText(i)), bar.tabRect(i).width());
    }
    bound->Unload();
}

// With the filter window maximised, a side panel takes its room from the
// settings, never from the bet results: the count line, 过滤 and 打印 stay
// whole on the screen beside the scheme check's panel and beside every page
// of the other filters' panel.
TEST_F(WindowLayout120Dpi, TheBetResultsStayInSightBesideEveryPanel)
{
    InstallOtherFilterWindows(Windows(), m_context.State);
    MDIMain& main = StartFillingTheScreen();
    fFilter* const filter = &MaximisedFilterWithBets(main);
    const auto resultsInSight = [&](const QString& state) {
        Check(*filter, state);
        Check(main, state);
        for (const QWidget* control : {static_cast<QWidget*>(filter->Controls().lblCount),
                                       static_cast<QWidget*>(filter->Controls().cmdGetFilter),
                                       static_cast<QWidget*>(filter->Controls().cmdPrintFilter)}) {
            const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
            const QWidget* area = main.Controls().MdiArea->viewport();
            EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
            EXPECT_TRUE(Screen().contains(onScreen) &&
                        QRect(area->mapToGlobal(QPoint(0, 0)), area->size()).contains(onScreen))
                << control->objectName().toStdString() << " lies off the screen or the work area, "
                << state.toStdString();
        }
    };

    // The scheme check before a target issue is set, and for a drawn one.
    filter->Controls().cmdChipInVali->click();
    Settle();
    ASSERT_TRUE(main.Controls().picWindow->isVisible());
    resultsInSight(u"scheme check"_s);
    Pick(filter->Controls().cboNumName, Game().NumCount() - 151);
    filter->Controls().cmdChipInVali->click();
    resultsInSight(u"scheme check of a drawn issue"_s);
    main.Controls().picWindow->hide();

    // Each page of the other filters, opened by its 设置 button.
    filter->SelectTab(1);
    auto* panel = dynamic_cast<PicOtherFilter*>(main.PicOtherFilter());
    ASSERT_NE(panel, nullptr);
    for (QPushButton* setUp :
         {filter->Controls().cmdMatch, filter->Controls().cmdHistory, filter->Controls().cmdGather}) {
        setUp->click();
        Settle();
        ASSERT_TRUE(panel->PanelWidget()->isVisible());
        resultsInSight(panel->LblCaption()->text());
    }
}

// The filter window as it opens (not maximised) is squeezed while the side
// panels are open; once they are closed it has the room it had again: the
// count line, 过滤 and 打印 whole and on the screen.
TEST_F(WindowLayout120Dpi, TheFilterWindowGetsItsRoomBackWhenThePanelsClose)
{
    InstallOtherFilterWindows(Windows(), m_context.State);
    MDIMain& main = StartFillingTheScreen();
    auto* filter = dynamic_cast<fFilter*>(Windows().FilterForm()); // open with the game
    ASSERT_TRUE(filter && filter->Visible());
    QMdiSubWindow* const sub = filter->SubWindow();
    ASSERT_FALSE(sub->isMaximized());
    MakeDirectBets(*filter);
    Settle();
    const QRect own = sub->geometry();

    // The scheme check's panel on the left, the match page on the right.
    filter->Controls().cmdChipInVali->click();
    filter->SelectTab(1);
    filter->Controls().cmdMatch->click();
    Settle();
    auto* scheme = qobject_cast<SchemePanel*>(main.Controls().picWindow);
    auto* others = dynamic_cast<PicOtherFilter*>(main.PicOtherFilter());
    ASSERT_TRUE(scheme && others);
    ASSERT_TRUE(scheme->isVisible() && others->PanelWidget()->isVisible());
    ASSERT_LT(sub->width(), own.width()) << "the panels left the window its room";

    // Both closed by their own buttons.
    scheme->CmdWindowClose()->click();
    auto* closeMatch = others->Page(OtherPage::Match)->findChild<QPushButton*>(u"cmdMatchClose"_s);
    ASSERT_NE(closeMatch, nullptr);
    closeMatch->click();
    Settle();
    ASSERT_FALSE(scheme->isVisible() || others->PanelWidget()->isVisible());
    EXPECT_EQ(sub->geometry(), own) << sub->width() << " wide, was " << own.width();
    Check(*filter, u"panels closed"_s);
    const QWidget* area = main.Controls().MdiArea->viewport();
    const QRect work(area->mapToGlobal(QPoint(0, 0)), area->size());
    const QRect frame(sub->mapToGlobal(QPoint(0, 0)), sub->size());
    const FilterControls& c = filter->Controls();
    for (const QWidget* control : {static_cast<QWidget*>(c.lblCount), static_cast<QWidget*>(c.cmdGetFilter),
                                   static_cast<QWidget*>(c.cmdPrintFilter)}) {
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
        EXPECT_TRUE(kScreen.contains(onScreen) && work.contains(onScreen) && frame.contains(onScreen))
            << control->objectName().toStdString() << " lies off the screen, the work area or its window";
    }
}

// The progress bar of a run shows where it takes no room from the work
// area: the maximised filter window's controls stay where they are while
// the list changes.
TEST_F(WindowLayout120Dpi, TheFilterWindowsControlsStayPutWhileARunShowsItsProgress)
{
    MDIMain& main = StartFillingTheScreen();
    fFilter* const filter = &MaximisedFilterWithBets(main);
    const FilterControls& c = filter->Controls();
    const std::vector<QWidget*> controls{c.cmdSingle, c.optSel[4], c.lblCount, c.cmdGetFilter,
                                         c.cmdPrintFilter};
    const auto places = [&] {
        Settle();
        std::vector<QRect> at;
        for (const QWidget* w : controls)
            at.emplace_back(w->mapToGlobal(QPoint(0, 0)), w->size());
        return at;
    };
    const std::vector<QRect> before = places();
    static_cast<IMsgDisplay&>(main).ShowProgress(100, 0, 50, true);
    EXPECT_TRUE(main.Controls().Prg->isVisible());
    const std::vector<QRect> during = places();
    static_cast<IMsgDisplay&>(main).HideProgress();
    for (size_t k = 0; k < controls.size(); ++k) {
        EXPECT_EQ(during[k], before[k]) << controls[k]->objectName().toStdString();
    }
    EXPECT_EQ(places(), before);
}

// Runs a step each time a widget receives an event of a type.
class EventWatch : public QObject {
public:
    EventWatch(QObject* watched, QEvent::Type type, std::function<void()> step)
        : m_type(type), m_step(std::move(step))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_step();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_step;
};

// The maximised filter window's bet types and its lower row (投注 >>, 过滤,
// 打印, the count line) stay where they are while the user works: before
// and after 投注, after a filter run and after its undo.
TEST_F(WindowLayout120Dpi, TheFilterWindowsControlsStayPutAsTheListChanges)
{
    MDIMain& main = StartFillingTheScreen();
    main.Controls().Tbr1->ButtonByKey(u"Filter"_s)->trigger();
    Settle();
    auto* filter = dynamic_cast<fFilter*>(Windows().FilterForm());
    ASSERT_NE(filter, nullptr);
    filter->SubWindow()->showMaximized();
    const FilterControls& c = filter->Controls();
    std::vector<QWidget*> controls{c.cmdSingle, c.lblCount, c.cmdGetFilter, c.cmdPrintFilter};
    for (QRadioButton* option : c.optSel)
        controls.push_back(option);
    const auto placesNow = [&] {
        std::vector<QRect> at;
        for (const QWidget* w : controls)
            at.emplace_back(w->mapToGlobal(QPoint(0, 0)), w->size());
        return at;
    };
    const auto places = [&] {
        Settle();
        return placesNow();
    };
    // Where they stood while each run showed its progress, as the run
    // ended.
    std::vector<std::vector<QRect>> during;
    EventWatch endOfRun(main.Controls().Prg, QEvent::Hide, [&] { during.push_back(placesNow()); });
    const auto expectPlaces = [&](const std::vector<QRect>& before, const char* state) {
        std::vector<std::vector<QRect>> seen = std::exchange(during, {});
        seen.push_back(places());
        for (const std::vector<QRect>& now : seen) {
            for (size_t k = 0; k < controls.size(); ++k) {
                EXPECT_EQ(now[k], before[k])
                    << controls[k]->objectName().toStdString() << " " << k << " moved " << state;
            }
        }
    };
    const std::vector<QRect> before = places();

    MakeDirectBets(*filter); // 投注
    ASSERT_EQ(c.lblCount->text(), u"投注数：1000 可恢复：0"_s);
    ASSERT_FALSE(during.empty()) << "投注 showed no progress";
    expectPlaces(before, "after 投注");

    // The count of odd digits odd, then 过滤 and its undo.
    filter->SelectTab(2);
    ASSERT_EQ(c.LblFilter[12]->text(), u"奇数个数"_s);
    QTest::mouseClick(c.chkFilter[12], Qt::LeftButton);
    OnModal<FSelVal>([](FSelVal& picker) {
        picker.CboChoose()->setCurrentIndex(picker.CboChoose()->findText(u"奇数"_s));
        picker.CboChoose_Click();
        picker.CmdOk_Click();
    });
    QTest::mouseClick(c.TxtFilter[12], Qt::LeftButton);
    ASSERT_EQ(c.TxtFilter[12]->text(), u"1 3"_s);
    QTest::mouseClick(c.cmdGetFilter, Qt::LeftButton);
    ASSERT_EQ(c.lblCount->text(), u"投注数：500 可恢复：500"_s);
    expectPlaces(before, "after 过滤");
    filter->tbrResult_ButtonClick(u"Prev"_s);
    ASSERT_EQ(c.lblCount->text(), u"投注数：1000 可恢复：0"_s);
    expectPlaces(before, "after the undo");
}

// Nine windows tiled on the laptop's screen, in rows and in columns: each
// shows its title, its top bar whole from top to bottom and its table's
// first rows, inside the work area; none is told the area is too small.
TEST_F(WindowLayout120Dpi, NineTiledWindowsEachShowTheirTopBarAndTable)
{
    InstallAnalysisWindows(Windows(), m_context.State);
    MDIMain& main = StartFillingTheScreen();
    // Lower by the title bar a window manager keeps over a maximised window.
    main.setGeometry(main.geometry().adjusted(0, 20, 0, 0));
    Settle();
    for (QAction* open : main.Controls().mnuDataInfer)
        open->trigger();
    Entry(MainCommand::WindowFilter)->trigger(); // the open filter window in front
    Settle();
    const QWidget* area = main.Controls().MdiArea->viewport();
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : main.Controls().MdiArea->subWindowList()) {
        if (sub->isVisible())
            shown << sub;
    }
    ASSERT_EQ(shown.size(), 9);
    // What of a control shows on the screen, in its own pixels.
    const auto seen = [](const QWidget* w) { return w->visibleRegion().boundingRect(); };
    for (const MainCommand tile : {MainCommand::WindowTileHorizontal, MainCommand::WindowTileVertical}) {
        const QString how = tile == MainCommand::WindowTileHorizontal ? u"水平平铺"_s : u"垂直平铺"_s;
        Entry(tile)->trigger();
        Settle();
        EXPECT_TRUE(m_boxes.Texts.isEmpty()) << m_boxes.Texts.join(u'\n').toStdString();
        for (QMdiSubWindow* sub : shown) {
            const std::string name = (how + u" "_s + sub->windowTitle()).toStdString();
            EXPECT_TRUE(area->rect().contains(sub->geometry())) << name;
            auto* form = dynamic_cast<FInfer*>(sub->widget()->findChild<FInfer*>());
            if (!form) {
                EXPECT_FALSE(seen(sub->widget()).isEmpty()) << name;
                continue;
            }
            const QWidget* top = form->Controls().picTop;
            EXPECT_EQ(seen(top).height(), top->height()) << name << ": the top bar is cut";
            const CFlexGrid& grid = *form->Grid();
            ASSERT_TRUE(grid.isVisible()) << name;
            const QRect firstRow = grid.CellRect(grid.TopRow(), 0);
            EXPECT_TRUE(!firstRow.isEmpty() && seen(&grid).contains(firstRow))
                << name << ": the table shows " << seen(&grid).height() << " px, its first row ends at "
                << firstRow.bottom();
        }
    }
}

// The analysis window as it first opens, fitted to the work area, on the
// view with the widest values (four-digit counts over the whole history):
// the next issue's row at the bottom of the table is whole above the
// table's own scroll bar, and stays whole at every size down to the
// window's least.
TEST_F(WindowLayout120Dpi, TheNextIssuesRowIsWholeAboveTheTablesScrollBar)
{
    InstallAnalysisWindows(Windows(), m_context.State);
    MDIMain& main = StartFillingTheScreen();
    // Lower by the title bar a window manager keeps over a maximised window.
    main.setGeometry(main.geometry().adjusted(0, 20, 0, 0));
    Settle();
    main.Controls().mnuDataInfer[0]->trigger();
    Settle();
    auto* form = dynamic_cast<FInfer*>(Windows().InferForms[0].get());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    QTest::mouseClick(form->Controls().OptPTKind[0], Qt::LeftButton); // 号码数值
    QTest::mouseClick(form->Controls().OptList[0], Qt::LeftButton);   // 历史出数分布
    Settle();
    const CFlexGrid& grid = *form->Grid();
    ASSERT_EQ(grid.TextMatrix(grid.Rows() - 1, 0), u"下期"_s);
    const auto* cells = grid.findChild<QAbstractScrollArea*>(u"cells"_s);
    ASSERT_NE(cells, nullptr);
    ASSERT_TRUE(cells->horizontalScrollBar()->isVisible());
    const auto nextRowWhole = [&](const QString& state) {
        Check(*form, state);
        const QRect shown(cells->viewport()->mapTo(&grid, QPoint(0, 0)), cells->viewport()->size());
        for (const int col : {0, 1}) { // the fixed column and the first scrolling one
            const QRect cell = grid.CellRect(grid.Rows() - 1, col);
            EXPECT_TRUE(!cell.isEmpty() && cell.top() >= shown.top() && cell.bottom() <= shown.bottom() + 1)
                << "下期 y " << cell.top() << " to " << cell.bottom() << ", the cells end at "
                << shown.bottom() << ", column " << col << ", " << state.toStdString();
        }
    };
    nextRowWhole(u"as it opens"_s);
    QMdiSubWindow* frame = form->SubWindow();
    const QSize start = frame->size();
    const QSize least = start - form->size() + form->minimumSize();
    for (const int width : {start.width(), (start.width() + least.width()) / 2, least.width()}) {
        for (int height = start.height(); height >= least.height(); height -= 3) {
            frame->resize(width, height);
            Settle();
            nextRowWhole(u"%1 x %2"_s.arg(width).arg(height));
        }
    }
}

// A window opened while another one is maximised comes up maximised; Ctrl+F10
// restores it inside the work area, with the keyboard on a control in
// sight. 转换数据二 came back 866 x 455 in an area of 819 x 435, and the
// formula window 795 x 588 with the keyboard at x = 927.
TEST_F(WindowLayout120Dpi, AWindowFirstShownMaximisedIsRestoredInsideTheWorkArea)
{
    InstallAnalysisWindows(Windows(), m_context.State);
    InstallFormulaWindows(Windows(), m_context.State);
    MDIMain& main = StartFillingTheScreen();
    // Lower by the title bar a window manager keeps over a maximised window.
    main.setGeometry(main.geometry().adjusted(0, 20, 0, 0));
    Settle();
    const QWidget* area = main.Controls().MdiArea->viewport();
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        Settle();
    };
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    press(Qt::Key_F10); // the filter window maximised
    for (const auto& [name, key] :
         {std::pair(u"转换数据二"_s, Qt::Key_F2), std::pair(u"选号杀号公式工具"_s, Qt::Key_W)}) {
        SCOPED_TRACE(name.toStdString());
        press(key);
        auto* sub = main.Controls().MdiArea->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        ASSERT_EQ(sub->windowTitle(), name);
        ASSERT_TRUE(sub->isMaximized());
        press(Qt::Key_F10);
        ASSERT_FALSE(sub->isMaximized());
        EXPECT_TRUE(area->rect().contains(sub->geometry()))
            << sub->x() << "," << sub->y() << " " << sub->width() << " x " << sub->height() << " in "
            << area->width() << " x " << area->height();
        const QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && sub->isAncestorOf(focus));
        const QPoint at = focus->mapTo(area, QPoint(0, 0));
        EXPECT_TRUE(area->rect().contains(at) && !focus->visibleRegion().isEmpty())
            << focus->objectName().toStdString() << " at " << at.x() << "," << at.y();
        Check(*sub, u"restored"_s);
        press(Qt::Key_F10); // maximised again for the next one
    }
}

// Beside the other filters' panel the filter window's settings scroll
// sideways; the control with the keyboard is always in sight there: at
// every Tab stop, round to the first, and after 投注操作 › 缩水过滤 has
// closed the window and opened it again, when the keyboard comes back to
// the control it was on. Tab round put the keyboard on 下期 at x = -198,
// and so did closing and opening the window with the keyboard on 过滤.
TEST_F(WindowLayout120Dpi, TheControlWithTheKeyboardIsInSightBesideAPanel)
{
    InstallOtherFilterWindows(Windows(), m_context.State);
    MDIMain& main = StartFillingTheScreen();
    auto* filter = dynamic_cast<fFilter*>(Windows().FilterForm());
    ASSERT_TRUE(filter && filter->Visible());
    filter->SelectTab(1);
    filter->Controls().cmdMatch->click();
    Settle();
    auto* view = filter->findChild<QScrollArea*>(u"picSettings"_s);
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->horizontalScrollBar()->maximum(), 0) << "the settings do not scroll";
    const QWidget* area = main.Controls().MdiArea->viewport();
    // Whole, or as much of it as the settings' view shows at once.
    const auto inSight = [&](const QWidget* control) {
        const QRect seen = control->visibleRegion().boundingRect();
        const bool wider = view->isAncestorOf(control) && control->width() > view->viewport()->width();
        return seen == control->rect() || (wider && seen.height() == control->height() && seen.width() > 0);
    };
    const auto where = [&](const QWidget* control) {
        const QPoint at = control ? control->mapTo(area, QPoint(0, 0)) : QPoint();
        return test::ControlName(control).toStdString() + " at x = " + std::to_string(at.x());
    };
    QComboBox* first = filter->Controls().cboNumName;
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    first->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && filter->isAncestorOf(focus)) << where(focus);
        EXPECT_TRUE(inSight(focus)) << where(focus);
        if (focus == first)
            break;
    }
    ASSERT_EQ(QApplication::focusWidget(), first);

    QAction* command = Entry(MainCommand::ChipInFilter);
    for (QWidget* control :
         {static_cast<QWidget*>(filter->Controls().cmdGetFilter), static_cast<QWidget*>(first)}) {
        control->setFocus(Qt::TabFocusReason);
        // The settings scrolled away by their bar, as by the mouse.
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        command->trigger();
        Settle();
        ASSERT_FALSE(filter->Visible());
        command->trigger();
        Settle();
        ASSERT_TRUE(filter->Visible());
        EXPECT_EQ(QApplication::focusWidget(), control) << where(QApplication::focusWidget());
        EXPECT_TRUE(inSight(QApplication::focusWidget())) << where(QApplication::focusWidget());
    }
}

} // namespace
} // namespace kelton
