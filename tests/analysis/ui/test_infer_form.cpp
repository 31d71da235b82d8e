#include "analysis/ui/infer_form.h"

#include <optional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "analysis/number_tables.h"
#include "analysis/ranking.h"
#include "analysis/ui/infer_windows.h"
#include "chart/ui/qvx_chart.h"
#include "core/infer_form_factory.h"
#include "core/msg_service.h"
#include "data/app_state.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "engine/stat.h"
#include "games/ui/game_window_test.h"
#include "games/ui/game_windows.h"
#include "games/ui/lotto_logo.h"
#include "host/ui/shell_windows.h"
#include "platform/name_tables.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/screen_twips.h"
#include "shell/lottor_loader.h"
#include "shell/ui/mdi_main.h"
#include "shell/ui/shell_start.h"
#include "support/draw_rows.h"
#include "support/open_game.h"
#include "support/tab_walk.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

const QString kThreeDigits = u"[LOTTONAME]\r\n三位数\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"_s;

class InferFormTest : public test::GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        m_loader.emplace(&OpenLottorFile);
        InstallAnalysisWindows(Windows(), m_context.State);
    }

    // A small game with these draws (hundreds first), loaded in the main
    // window.
    MDIMain& OpenSmall(const std::vector<const char*>& draws, const QString& definition = kThreeDigits)
    {
        const QString file = u"Lottor/lottor1000"_s;
        {
            CLottorData created;
            EXPECT_FALSE(created.CreateData(definition, file, 1000));
        }
        {
            CLottorData game;
            EXPECT_FALSE(game.OpenData(8, file));
            EXPECT_EQ(game.Add(test::Draws(draws, 2024001)), static_cast<int>(draws.size()));
            EXPECT_FALSE(game.UpData());
        }
        MDIMain& main = Start();
        EXPECT_TRUE(main.LoadLottor(file));
        main.EnableLottoCommands();
        return main;
    }

    // The first start with the sample game "福彩3D" and its whole history.
    MDIMain& OpenSample()
    {
        InstallShellWindows(Windows(), m_context.State);
        Windows().OnlineInfoAtStart = false; // no web page on a test machine
        InstallGameWindows(Windows(), m_context.State);
        InstallAnalysisWindows(Windows(), m_context.State);
        OnChooserRow(u"福彩3D"_s);
        return Start();
    }

    FInfer* Window(int view)
    {
        return dynamic_cast<FInfer*>(m_context.Windows.InferForms[static_cast<size_t>(view)].get());
    }

    // The first analysis window of a small game of 60 draws, shown in the
    // main window made active, as a user finds it to work in with the keys;
    // nullptr when the main window did not become active.
    FInfer* ShowActive()
    {
        MDIMain& main = OpenSmall(std::vector<const char*>(60, "123"));
        FInfer* form = Window(0);
        form->ShowForm();
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            return nullptr;
        Settle();
        return form;
    }

    // The text and whether the cell stands out, of digit d of area a in the
    // row of the issue.
    static std::pair<QString, bool> Cell(const FInfer& form, const QString& issue, int16_t area, int16_t d)
    {
        const CFlexGrid* grid = form.Grid();
        for (int row = 2; row < grid->Rows(); ++row) {
            if (grid->TextMatrix(row, 0) != issue)
                continue;
            const int col = DigitColumn(form.NumberTable()->Layout(), area, d);
            return {grid->TextMatrix(row, col), form.NumberTable()->Paint(row, col) == CellPaint::Hit};
        }
        return {u"no row"_s, false};
    }

    std::optional<ScopedService<LottorLoader>> m_loader;
};

TEST_F(InferFormTest, TheDataCommandsOpenEachViewOnItsHistoryTable)
{
    MDIMain& main = OpenSample();
    ASSERT_TRUE(test::OpenGame(m_context.State));
    ASSERT_EQ(test::OpenGame(m_context.State)->NumCount(), 8374);
    for (int i = 0; i < 8; ++i) {
        QAction* entry = main.Controls().mnuDataInfer[i];
        ASSERT_TRUE(entry->isEnabled()) << i;
        entry->trigger();
        FInfer* form = Window(i);
        ASSERT_NE(form, nullptr) << i;
        EXPECT_TRUE(form->Visible());
        EXPECT_EQ(form->Caption(), ViewName(i));
        EXPECT_TRUE(entry->isChecked());
        EXPECT_EQ(form->CurrentViewName(), u"历史分布图"_s);
        EXPECT_EQ(form->SelectedTab(), 1);
        EXPECT_TRUE(form->Grid()->isVisibleTo(form));
        EXPECT_FALSE(form->IsBusy());
    }
    EXPECT_FALSE(test::OpenGame(m_context.State)->HeadData.msg.IsBusy());
    main.findChild<QMdiArea*>()->tileSubWindows();
    Settle();

    // View 0 over its last 40 periods: the last draw 2025217 is 8 9 4.
    FInfer& form = *Window(0);
    EXPECT_EQ(form.Range().RangeCount, 40);
    EXPECT_EQ(form.Grid()->Rows(), 42);
    EXPECT_EQ(Cell(form, u"2025217"_s, 3, 8), std::make_pair(u"8"_s, true));
    EXPECT_EQ(Cell(form, u"2025217"_s, 2, 9), std::make_pair(u"9"_s, true));
    EXPECT_EQ(Cell(form, u"2025217"_s, 1, 4), std::make_pair(u"4"_s, true));
    EXPECT_EQ(Cell(form, u"2025217"_s, 0, 9), std::make_pair(u"9"_s, true));
    EXPECT_EQ(Cell(form, u"2025217"_s, 1, 8), std::make_pair(QString(), false));
    EXPECT_EQ(Cell(form, u"2025217"_s, 0, 5), std::make_pair(QString(), false));
    const int32_t mainColour = ColorRgb(test::OpenGame(m_context.State)->HeadData.BcMainColor);
    const int hitCol = DigitColumn(form.NumberTable()->Layout(), 1, 4);
    for (int row = 2; row < form.Grid()->Rows(); ++row) {
        if (form.Grid()->TextMatrix(row, 0) == u"2025217"_s) {
            EXPECT_EQ(form.Grid()->CellBackColor(row, hitCol),
                      QColor(mainColour & 0xFF, (mainColour >> 8) & 0xFF, (mainColour >> 16) & 0xFF));
        }
    }
    // The next issue closes the range.
    int nextRow = -1;
    for (int row = 2; row < form.Grid()->Rows(); ++row)
        if (form.Grid()->TextMatrix(row, 0) == u"下期"_s)
            nextRow = row;
    EXPECT_EQ(nextRow, test::OpenGame(m_context.State)->HeadData.ListAsc ? 2 : 41);
}

TEST_F(InferFormTest, FindClickDispatchesByCaption)
{
    OpenSmall({"507", "123", "888"});
    // A window never shown opens on the view asked for.
    FInfer& other = *Window(1);
    other.ShowLay(u"和值"_s);
    EXPECT_TRUE(other.Visible());
    EXPECT_EQ(other.CurrentView(), (ViewId{ViewFamily::Filter, 1}));
    EXPECT_EQ(other.TabViewName(1), u"历史分布图"_s);

    FInfer& form = *Window(0);
    form.ShowForm();
    ASSERT_TRUE(form.Loaded());
    EXPECT_EQ(form.Controls().OptList[4]->text(), u"10期出数分布"_s);

    // An empty name and a piece of the custom caption open the same view.
    form.SetCurrentViewName(QString());
    form.FindClick();
    EXPECT_EQ(form.CurrentView(), (ViewId{ViewFamily::List, 4}));
    EXPECT_EQ(form.CurrentViewName(), u"10期出数分布"_s);
    form.SetCurrentViewName(u"期出数分布"_s);
    form.FindClick();
    EXPECT_EQ(form.CurrentView(), (ViewId{ViewFamily::List, 4}));
    EXPECT_TRUE(form.Controls().OptList[4]->isChecked());

    // An indicator opens its tab; an unknown name falls back to tab 1.
    form.ShowLay(u"和值"_s);
    EXPECT_EQ(form.SelectedTab(), 2);
    EXPECT_EQ(form.CurrentView(), (ViewId{ViewFamily::Filter, 1}));
    EXPECT_TRUE(form.chMain()->isVisibleTo(&form));
    form.SetCurrentViewName(u"没有这个视图"_s);
    form.FindClick();
    EXPECT_EQ(form.SelectedTab(), 1);
    EXPECT_EQ(form.CurrentViewName(), u"历史分布图"_s);

    // The data tab remembers "和值".
    form.Controls().Tsp1->setCurrentIndex(1);
    EXPECT_EQ(form.CurrentViewName(), u"和值"_s);
    EXPECT_EQ(form.TabViewName(1), u"历史分布图"_s);

    // Two options with one caption: the earlier runs, once.
    form.Controls().OptFilter[5]->setText(form.Controls().OptFilter[3]->text());
    const int runs = form.ViewRuns();
    form.SetCurrentViewName(form.Controls().OptFilter[3]->text());
    form.FindClick();
    EXPECT_EQ(form.ViewRuns(), runs + 1);
    EXPECT_EQ(form.CurrentView(), (ViewId{ViewFamily::Filter, 3}));

    // "隐藏分析栏" draws nothing; a top-bar change opens the view's tab again.
    const int before = form.ViewRuns();
    form.Controls().Tsp1->setCurrentIndex(kHideTab - 1);
    EXPECT_EQ(form.ViewRuns(), before);
    // (a click on the bar itself)
    QTest::mouseClick(form.Controls().picTop, Qt::LeftButton, {},
                      QPoint(form.Controls().picTop->width() - 3, 3));
    EXPECT_EQ(form.SelectedTab(), 2);
    EXPECT_EQ(form.ViewRuns(), before + 1);
}

TEST_F(InferFormTest, ViewsNeverWriteAConditionAndAlwaysReleaseTheBusyState)
{
    OpenSmall({"507", "123", "888", "123"});
    FInfer& form = *Window(0);
    form.ShowForm();
    CStat& stat = *test::OpenGame(m_context.State)->StatView(0);
    stat.SetShrinkSel(1, 1);
    const int16_t slots = stat.ConditionCount();
    std::vector<int16_t> before;
    for (int16_t k = 0; k < slots; ++k)
        before.push_back(stat.ShrinkSel(k));
    form.Controls().chkFilter->setChecked(true);
    for (const char16_t* name : {u"和值", u"历史分布图", u"综合", u"循环分布数据", u"遗漏值", u"组选号码生克",
                                 u"遗漏组值", u"综合排行", u"历史出数排行", u"和值"}) {
        form.ShowLay(QString::fromUtf16(name));
        EXPECT_FALSE(form.IsBusy()) << QString::fromUtf16(name).toStdString();
        EXPECT_FALSE(test::OpenGame(m_context.State)->HeadData.msg.IsBusy());
        // Only the trend of the sum shows its condition (which is on).
        const bool sum = QString::fromUtf16(name) == u"和值"_s;
        EXPECT_EQ(form.Controls().chkFilter->isChecked(), sum);
        EXPECT_EQ(form.Controls().TxtFilter->isEnabled(), sum);
    }
    for (int16_t k = 0; k < slots; ++k)
        EXPECT_EQ(stat.ShrinkSel(k), before[static_cast<size_t>(k)]) << k;
}

TEST_F(InferFormTest, AMissViewOfAKindWithoutValuesShowsAnEmptyChartOfItsOwn)
{
    // One position: the AC value has no value at all.
    OpenSmall({"5", "1", "8"}, u"[LOTTONAME]\r\n一位数\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n1\r\n"_s);
    FInfer& form = *Window(0);
    form.ShowLay(u"和值"_s);
    ASSERT_GT(form.chMain()->Model().Data().PointCount(), 1);
    for (const char16_t* name : {u"遗漏值", u"出现概率", u"遗漏组值"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        form.ShowLay(QString::fromUtf16(name));
        ASSERT_EQ(form.Controls().cboPTFilter->currentIndex(), 0);
        const ChartData& data = form.chMain()->Model().Data();
        EXPECT_EQ(data.PointCount(), 1);
        EXPECT_EQ(ChartCellText(data.At(1, 0)), QString());
        EXPECT_EQ(ChartCellText(data.At(1, 1)), QString());
        const QString series = ChartCellText(data.At(0, 1));
        EXPECT_TRUE(series == QString::fromUtf16(name) || series.startsWith(u"A代表AC值"_s))
            << series.toStdString();
        EXPECT_TRUE(form.chMain()->Model().ChartTitle().startsWith(series))
            << form.chMain()->Model().ChartTitle().toStdString();
    }
}

TEST_F(InferFormTest, AViewOpensOnItsNewestRowsInEitherOrder)
{
    std::vector<std::string> digits;
    for (int i = 0; i < 60; ++i)
        digits.push_back(std::to_string(100 + (i * 37) % 900));
    std::vector<const char*> draws;
    for (const std::string& d : digits)
        draws.push_back(d.c_str());
    OpenSmall(draws);
    FInfer& form = *Window(0);
    form.ShowForm();
    Settle();
    const CFlexGrid& grid = *form.Grid();
    // Whether a row stands in the grid's visible cells.
    const auto shown = [&grid](int row) {
        const QRect cell = grid.CellRect(row, 1);
        return !cell.isEmpty() && grid.rect().contains(cell.center());
    };
    // At its size and so small that the combined ranking's eleven rows do
    // not fit.
    for (const int height : {form.SubWindow()->height(), 260}) {
        form.SubWindow()->resize(form.SubWindow()->width(), height);
        for (const int16_t listAsc : {int16_t{-1}, int16_t{0}}) {
            test::OpenGame(m_context.State)->HeadData.ListAsc = listAsc;
            for (const char16_t* view :
                 {u"历史分布图", u"遗漏分布", u"循环分布数据", u"综合", u"综合排行", u"组选号码生克"}) {
                const QString name = QString::fromUtf16(view);
                SCOPED_TRACE(name.toStdString() + (listAsc ? " newest on top" : " oldest on top") +
                             " height " + std::to_string(height));
                // The history table over every period, scrolled to its
                // middle.
                form.Controls().cboPTStart->setCurrentIndex(0);
                form.ShowLay(u"历史分布图"_s);
                form.Grid()->SetTopRow(30);
                Settle();
                ASSERT_EQ(grid.TopRow(), 30);
                form.ShowLay(name);
                Settle();
                // The next issue's row, or the relations' first row.
                int newest = grid.FixedRows();
                for (int row = 0; row < grid.Rows(); ++row) {
                    if (grid.TextMatrix(row, 0) == u"下期"_s)
                        newest = row;
                }
                EXPECT_TRUE(shown(newest)) << "row " << newest << ", top row " << grid.TopRow();
                // The keys start there: the current cell stood on the
                // first row, the oldest draw, out of sight, and the first
                // arrow jumped to it.
                EXPECT_EQ(grid.Row(), newest);
                EXPECT_EQ(grid.Col(), grid.FixedCols());
                const bool atBottom = newest == grid.Rows() - 1 && newest > grid.FixedRows();
                QTest::keyClick(grid.focusProxy(), atBottom ? Qt::Key_Up : Qt::Key_Down);
                EXPECT_EQ(grid.Row(), atBottom ? newest - 1 : newest + 1);
                EXPECT_TRUE(shown(newest)) << "after the first arrow, top row " << grid.TopRow();
            }
        }
    }
}

TEST_F(InferFormTest, ALowerWindowKeepsItsTopRowOrTheNextIssuesRow)
{
    std::vector<const char*> draws(60, "123");
    OpenSmall(draws);
    FInfer& form = *Window(0);
    form.ShowForm();
    test::OpenGame(m_context.State)->HeadData.ListAsc = 0; // the next issue at the bottom
    form.Controls().cboPTStart->setCurrentIndex(0);
    form.ShowLay(u"历史分布图"_s);
    Settle();
    const CFlexGrid& grid = *form.Grid();
    const int next = grid.Rows() - 1;
    ASSERT_EQ(grid.TextMatrix(next, 0), u"下期"_s);
    // Its row whole in the grid.
    const auto whole = [&grid](int row) {
        const QRect cell = grid.CellRect(row, 1);
        return !cell.isEmpty() && grid.rect().contains(cell);
    };
    ASSERT_TRUE(whole(next));
    QMdiSubWindow* frame = form.SubWindow();
    frame->resize(frame->width(), frame->height() - 80);
    Settle();
    EXPECT_TRUE(whole(next)) << "top row " << grid.TopRow();
    // Scrolled elsewhere, the table keeps its top row.
    form.Grid()->SetTopRow(10);
    Settle();
    frame->resize(frame->width(), frame->height() - 40);
    Settle();
    EXPECT_EQ(grid.TopRow(), 10);
}

// The pages by keyboard alone: Tab from the table reaches the page strip,
// the arrows move along it, and the page keys turn the pages from the table.
TEST_F(InferFormTest, TheKeyboardReachesEveryPage)
{
    FInfer* shown = ShowActive();
    ASSERT_NE(shown, nullptr);
    FInfer& form = *shown;
    QTabBar* strip = form.Controls().Tsp1;
    ASSERT_TRUE(strip->isVisible());
    form.Grid()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), strip);
    QTest::keyClick(strip, Qt::Key_Right);
    EXPECT_EQ(form.SelectedTab(), 2);

    form.Grid()->setFocus();
    const struct {
        Qt::Key key;
        int tab;
    } steps[] = {{Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2}, {Qt::Key_Tab, 3}};
    for (const auto& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key, Qt::ControlModifier);
        EXPECT_EQ(form.SelectedTab(), step.tab) << step.key;
        EXPECT_EQ(form.CurrentViewName(), form.TabViewName(step.tab));
    }
}

// The cycle page's text box is left by Tab and Shift+Tab, as any box: it
// took Tab as a tab, and only Shift+Tab led out.
TEST_F(InferFormTest, TabAndShiftTabLeaveTheCycleTextBox)
{
    FInfer* shown = ShowActive();
    ASSERT_NE(shown, nullptr);
    FInfer& form = *shown;
    form.Controls().Tsp1->setCurrentIndex(2); // 循环分析
    Settle();
    QPlainTextEdit* box = form.Controls().txtCycle;
    ASSERT_TRUE(box->isVisible());
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    form.Controls().LstCycle->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box);
    press(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), box);
    EXPECT_TRUE(box->toPlainText().isEmpty());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), box);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.Controls().LstCycle);
    EXPECT_TRUE(box->toPlainText().isEmpty());
}

// Opened or brought forward by the keys of its commands, an analysis window
// has the keyboard in its view: the arrows move in the grid at once, and a
// chart's options take them.
TEST_F(InferFormTest, TheCommandsKeysPutTheKeyboardInTheView)
{
    std::vector<const char*> draws(60, "123");
    MDIMain& main = OpenSmall(draws);
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Settle();
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : QApplication::activeWindow(), key, modifiers);
        Settle();
    };
    ASSERT_TRUE(main.Controls().mnuDataInfer[1]->isEnabled());

    press(Qt::Key_R, Qt::ControlModifier);
    FInfer& first = *Window(0);
    ASSERT_TRUE(first.Visible());
    ASSERT_TRUE(first.Grid()->hasFocus());
    // From the newest draw, at the bottom.
    const int row = first.Grid()->Row();
    ASSERT_EQ(row, first.Grid()->Rows() - 1);
    press(Qt::Key_Up);
    EXPECT_EQ(first.Grid()->Row(), row - 1);

    // Another window by its key, and back by the Window menu (the key of an
    // open window closes it).
    press(Qt::Key_F1, Qt::ControlModifier);
    FInfer& second = *Window(1);
    ASSERT_TRUE(second.Visible());
    EXPECT_TRUE(second.Grid()->hasFocus());
    main.Controls().mnuWindowInfer[0]->trigger();
    Settle();
    EXPECT_TRUE(first.Grid()->hasFocus());

    // A window showing a chart: its options.
    first.Controls().OptStat[0]->click();
    ASSERT_TRUE(first.chMain()->isVisible());
    main.Controls().mnuWindowInfer[1]->trigger();
    Settle();
    ASSERT_TRUE(second.Grid()->hasFocus());
    main.Controls().mnuWindowInfer[0]->trigger();
    Settle();
    // On the option of the chart kind shown (the ranking's bars), whose
    // arrows switch the kind.
    ASSERT_TRUE(first.chMain()->OptKind(1)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), first.chMain()->OptKind(1));
    press(Qt::Key_Up);
    EXPECT_TRUE(first.chMain()->OptKind(0)->isChecked());
}

TEST_F(InferFormTest, TheTopBarAndTheTableAgreeOnTheDefaultCourse)
{
    std::vector<const char*> draws(60, "123");
    MDIMain& main = OpenSmall(draws);
    FInfer& form = *Window(0);
    form.ShowForm();
    CLottorHead& head = test::OpenGame(m_context.State)->HeadData;
    ASSERT_EQ(head.InferShowCourse, 40);
    // The periods of the table, and those the range lists stand for.
    const auto agree = [&form](int course) {
        EXPECT_EQ(form.Controls().cboPTStart->currentIndex(), 61 - course);
        EXPECT_EQ(form.Controls().cboPTEnd->currentIndex(), 60);
        EXPECT_EQ(form.Range().RangeCount, course);
        EXPECT_EQ(form.Grid()->Rows(), course + 2);
    };
    agree(40);

    // 彩票选项 sets 20: the next view shows 20 periods, lists and table.
    head.InferShowCourse = 20;
    form.Controls().chkPTShowHit->click();
    agree(20);
    // A range the user picks then stays.
    form.Controls().cboPTStart->setCurrentIndex(50);
    form.TopBarChanged();
    form.ShowLay(u"遗漏分布"_s);
    EXPECT_EQ(form.Range().RangeCount, 11);

    // After a statistics rebuild the lists start again from the default,
    // and the table with them.
    head.InferShowCourse = 10;
    main.Entry(MainCommand::DataRefresh)->trigger();
    form.ShowForm();
    agree(10);
    EXPECT_EQ(form.CurrentViewName(), u"遗漏分布"_s);
}

// A new custom period in the game options reaches the counts at the next
// rebuild; until then the custom views, their chart and their row of the
// combined ranking are named for the period the counts were counted with,
// and the view shown stays shown under its new name after the rebuild.
TEST_F(InferFormTest, TheCustomViewsAreNamedForThePeriodOfTheirCounts)
{
    MDIMain& main = OpenSmall({"507", "123", "388"});
    test::OpenGame(m_context.State)->HeadData.CustomStat = 30; // as 彩票选项 writes it
    FInfer& form = *Window(0);
    form.ShowForm();
    const int rankRow = RankTableRankRow(test::OpenGame(m_context.State)->HeadData.ListAsc, 4);
    const auto named = [&](const QString& period) {
        EXPECT_EQ(form.Controls().OptList[4]->text(), period + u"期出数分布"_s);
        EXPECT_EQ(form.Controls().OptStat[4]->text(), period + u"期出数排行"_s);
        form.ShowLay(u"综合排行"_s);
        EXPECT_EQ(form.Grid()->TextMatrix(rankRow, 0), period + u"出现次数排行"_s);
        form.ShowLay(period + u"期出数排行"_s);
        EXPECT_EQ(form.CurrentView(), (ViewId{ViewFamily::Stat, 4}));
        EXPECT_EQ(form.chMain()->Model().ChartTitle(), period + u"出现次数排行"_s);
    };
    named(u"10"_s);

    main.Entry(MainCommand::DataRefresh)->trigger();
    form.ShowForm();
    ASSERT_EQ(test::OpenGame(m_context.State)->StatView(0)->CustomStat(), 30);
    EXPECT_EQ(form.CurrentView(), (ViewId{ViewFamily::Stat, 4}));
    EXPECT_EQ(form.CurrentViewName(), u"30期出数排行"_s);
    named(u"30"_s);
}

TEST_F(InferFormTest, TopBarPlacesKindZeroAfterKindFive)
{
    OpenSmall({"507", "123"});
    FInfer& form = *Window(0);
    form.ShowForm();
    form.ShowLay(u"循环分布数据"_s);
    EXPECT_EQ(form.Controls().chkPTColor->text(), u"突出循环码"_s);
    form.ShowLay(u"历史分布图"_s);
    EXPECT_EQ(form.Controls().chkPTColor->text(), u"行颜色"_s);
    const TopBarGeometry& at = form.TopBarPlaces();
    EXPECT_EQ(at[size_t(TopCtl::chkPTColor)], QRect(10280, 40, 1000, 255));
    EXPECT_EQ(at[size_t(TopCtl::cboPTSubarea)].left(), 11290);
    EXPECT_EQ(form.Controls().chkPTColor->geometry(), TwipsRectToScreen(QRect(10280, 40, 1000, 255), &form));
    EXPECT_TRUE(form.Controls().cboPTSubarea->isVisibleTo(&form));
    EXPECT_FALSE(form.Controls().Top[size_t(TopCtl::lblPT4)]->isVisibleTo(&form));
    EXPECT_FALSE(form.Controls().cboPTIndex->isVisibleTo(&form));
}

TEST_F(InferFormTest, PeriodListsAndTheNumberTable)
{
    OpenSmall({"507", "123", "388"});
    FInfer& form = *Window(0);
    HeadlessMsgDisplay shown;
    {
        const ScopedService<IMsgDisplay> display(&shown);
        form.ShowForm();
    }
    // Built under progress: three draws and three positions.
    EXPECT_TRUE(shown.StatusTexts.contains(u"加载原始数据"_s));
    EXPECT_EQ(shown.ShownMax, 3 + 40 + 5 * 3);
    EXPECT_EQ(shown.Values.back(), 58);
    // The busy state of the first view is left again.
    EXPECT_FALSE(shown.BusyCalls.empty());
    EXPECT_FALSE(shown.BusyCalls.back());
    // Three draws and "下期", all within the default course.
    EXPECT_EQ(form.Controls().cboPTStart->count(), 4);
    EXPECT_EQ(form.Controls().cboPTStart->currentIndex(), 0);
    EXPECT_EQ(form.Controls().cboPTEnd->currentText(), u"下期"_s);
    EXPECT_EQ(form.Controls().cboPTBcTaxis->currentText(), u"3"_s);
    EXPECT_EQ(form.Controls().cboPTSubarea->count(), 6);
    EXPECT_EQ(form.Controls().OptFilter[43]->text(), u"个位号码"_s);
    EXPECT_EQ(static_cast<int>(form.Controls().OptFilter.size()), 46);

    // A draw with a repeated digit stands out once in the area-0 block.
    EXPECT_EQ(Cell(form, u"2024003"_s, 0, 8), std::make_pair(u"8"_s, true));
    EXPECT_EQ(Cell(form, u"2024003"_s, 0, 3), std::make_pair(u"3"_s, true));
    // The rank mode off: every cell carries its number.
    form.Controls().chkPTShowHit->click();
    EXPECT_EQ(Cell(form, u"2024003"_s, 0, 5), std::make_pair(u"5"_s, false));

    // A distribution table counts the earlier draws: before 2024003 the
    // hundreds digit 5 was drawn once.
    form.Controls().OptPTKind[0]->click();
    form.ShowLay(u"历史出数分布"_s);
    EXPECT_EQ(Cell(form, u"2024003"_s, 3, 5).first, u"1"_s);
    EXPECT_EQ(Cell(form, u"2024003"_s, 3, 3).first, u"0"_s);

    // An end before the start: the caption rows alone.
    form.Controls().cboPTStart->setCurrentIndex(3);
    form.Controls().cboPTEnd->setCurrentIndex(1);
    form.TopBarChanged();
    EXPECT_EQ(form.Range().RangeCount, 0);
    EXPECT_EQ(form.Grid()->Rows(), 2);
    EXPECT_EQ(form.Grid()->TextMatrix(0, 1), u"0至9号码"_s);

    // Rebuilt statistics reset the lists and draw the view once with them.
    const int runs = form.ViewRuns();
    ASSERT_FALSE(m_context.State.Document.RebuildStatistics());
    EXPECT_EQ(form.Controls().cboPTEnd->currentIndex(), 3);
    EXPECT_EQ(form.ViewRuns(), runs + 1);
    EXPECT_EQ(form.Grid()->Rows(), 4 + 2);
}

TEST_F(InferFormTest, AWindowThatCannotBeBuiltDrawsNothing)
{
    OpenSmall({"507"});
    {
        // While no game is open the window shows a blank view.
        GameDocument& doc = m_context.State.Document;
        const std::shared_ptr<CLottorData> game = test::OpenGame(doc);
        doc.Open(nullptr, 3);
        FInfer form(doc, 0);
        form.FindClick(); // loads the window without showing it
        EXPECT_TRUE(form.Loaded());
        EXPECT_EQ(form.ViewRuns(), 0);
        EXPECT_FALSE(form.IsBusy());
        EXPECT_TRUE(m_boxes.Texts.isEmpty()); // no game definition: nothing to report
        doc.Open(game, 3);
    }

    // A view that cannot be read is reported, and no view is drawn.
    CStat& unread = *test::OpenGame(m_context.State)->StatView(7);
    unread.StatClose();
    FInfer broken(m_context.State.Document, 7);
    broken.FindClick();
    EXPECT_EQ(broken.ViewRuns(), 0);
    EXPECT_FALSE(broken.IsBusy());
    EXPECT_FALSE(broken.Controls().Tsp1->isVisibleTo(&broken));
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_TRUE(m_boxes.Texts[0].contains(u"转换数据七"_s));
}

TEST_F(InferFormTest, TheRightButtonOnTheGridOpensTheCopyMenu)
{
    MDIMain& main = OpenSmall({"507", "123"});
    FInfer& form = *Window(0);
    form.ShowForm();
    QMenu* menu = main.Menu(MainMenu::List);
    ASSERT_NE(menu, nullptr);
    Q_EMIT form.Grid()->MouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(menu->isVisible());
    Q_EMIT form.Grid()->MouseDown(Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

// Shift+F10 and the Menu key open the grid's popup, as the right button
// does, at the current cell, brought into view first: beside it, never over
// it. Its entry, reached by the keys, copies the block chosen by the keys.
TEST_F(InferFormTest, TheGridPopupOpensByKeysAtTheCurrentCell)
{
    FInfer* form = ShowActive();
    ASSERT_NE(form, nullptr);
    CFlexGrid& grid = *form->Grid();
    QMenu* menu = m_main->Menu(MainMenu::List);
    ASSERT_NE(menu, nullptr);
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        test::PressWhereTheKeysGo(key, modifiers);
        Settle();
    };
    const auto onScreen = [&grid](int row, int col) {
        const QRect cell = grid.CellRect(row, col);
        return QRect(grid.mapToGlobal(cell.topLeft()), cell.size());
    };
    grid.setFocus(Qt::TabFocusReason);
    // A block from the newest draw's first digit up a row and one digit on.
    press(Qt::Key_Up, Qt::ShiftModifier);
    press(Qt::Key_Right, Qt::ShiftModifier);
    const int row = grid.Row();
    const int col = grid.Col();
    ASSERT_EQ(row, grid.Rows() - 1);
    grid.SetTopRow(grid.FixedRows()); // scrolled away, as by the mouse wheel
    Settle();
    ASSERT_FALSE(grid.rect().contains(grid.CellRect(row, col)));

    press(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(grid.rect().contains(grid.CellRect(row, col)));
    EXPECT_FALSE(menu->geometry().intersects(onScreen(row, col)));
    EXPECT_TRUE(menu->geometry().intersects(onScreen(row, col).adjusted(0, -1, 0, 1)));
    QAction* copy = m_main->Entry(MainCommand::ListCopy);
    for (int k = 0; k < 3 && menu->activeAction() != copy; ++k)
        press(Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), copy);
    QGuiApplication::clipboard()->setText(u"before"_s);
    press(Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(u"\r\n"_s), 3); // row 0 over the two rows
    EXPECT_TRUE(grid.isAncestorOf(QApplication::focusWidget()));

    press(Qt::Key_Menu);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_FALSE(menu->geometry().intersects(onScreen(row, col)));
    press(Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(grid.isAncestorOf(QApplication::focusWidget()));
}

// "复制到剪帖板" copies the selected block under row 0 of the table, each
// row led by its issue: in a number table the block caption of the top
// fixed row heads the digits' columns.
TEST_F(InferFormTest, TheGridCopyWritesRowZeroOverTheBlock)
{
    MDIMain& main = OpenSmall({"507", "123", "888"});
    FInfer& form = *Window(0);
    form.ShowForm();
    Settle();
    CFlexGrid& grid = *form.Grid();
    ASSERT_EQ(grid.TextMatrix(1, 0), u"期数"_s);
    // From the second draw's digit 2 back to the first draw's digit 0.
    grid.SetRow(3);
    grid.SetCol(3);
    grid.SetRowSel(2);
    grid.SetColSel(1);
    QGuiApplication::clipboard()->setText(u"before"_s);
    main.Entry(MainCommand::ListCopy)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"位码\t0至9号码\t0至9号码\t0至9号码\r\n"
                                                    u"2024001\t0\t\t\r\n"
                                                    u"2024002\t\t1\t2\r\n"_s);
}

} // namespace
} // namespace kelton
