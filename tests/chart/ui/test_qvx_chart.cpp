/*
 * Checks the QvxChart control as a user and a host see it. It covers where the option column
 * (PicBar) places its radio buttons and boxes, and how StatData and clicks choose what chMain
 * draws and what the title box TxtMsg says. It also covers how a chart wider than the room scrolls
 * under Hsl, how resizing lays everything out again, and how the keyboard and screen readers reach
 * the control. Most tests show the control offscreen through ShownChart, hand it a one-series
 * table with StatData, act, and then inspect chMain's Picture and the child widgets' geometry.
 */
#include "chart/ui/qvx_chart.h"

#include <functional>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "chart/series_table.h"
#include "chart/ui/chart_view.h"
#include "shell/ui/qt_app_env.h"

namespace kelton {
namespace {

// Values cycle through 0..27, so any count of points gives numeric data in the same range.
ChartData Points(int count)
{
    std::vector<QVariant> values;
    for (int i = 0; i < count; ++i)
        values.emplace_back(i % 28);
    return test::SeriesTable(values);
}

// A control whose chart has `available` pixels beside the option column.
void SetAvailable(QvxChart& chart, int available, int height = QvxChart::kDesignHeight)
{
    // The column's width is added, so `available` is what is left for the chart and the scroll
    // bar. A negative value makes the control narrower than the column.
    chart.resize(available + chart.PicBar()->width(), height);
}

// A control on the (offscreen) screen, where it gets its resize events.
class ShownChart : public QvxChart {
public:
    // Showing the control in the constructor means every later resize delivers the resize event
    // that the control's layout runs on.
    ShownChart() { show(); }
};

TEST(QvxChartTest, AFreshControlLaysOutItsPartsAsDesigned)
{
    ShownChart chart;
    struct Part {
        QAbstractButton* widget;
        bool checked;
    };
    // Stacked from the top in this order, each whole inside the column.
    const Part parts[] = {
        {chart.OptKind(0), true}, {chart.OptKind(1), false}, {chart.chkAll(), true},
        {chart.ChkLineX(), true}, {chart.ChkLineY(), true},  {chart.chkMean(), false},
        {chart.chkDif(), false},  {chart.chkBack(), false},
    };
    // Tracks the bottom of the previous part. Each part must start at or below it, so the parts
    // are stacked in order without overlapping.
    int below = 0;
    for (const Part& p : parts) {
        SCOPED_TRACE(p.widget->objectName().toStdString());
        EXPECT_EQ(p.widget->parentWidget(), chart.PicBar());
        EXPECT_EQ(p.widget->isChecked(), p.checked);
        EXPECT_GE(p.widget->y(), below);
        EXPECT_TRUE(chart.PicBar()->rect().contains(p.widget->geometry()));
        // No option is narrower than it asks to be, so its text is not clipped.
        EXPECT_GE(p.widget->width(), p.widget->sizeHint().width());
        below = p.widget->geometry().bottom() + 1;
    }
    EXPECT_EQ(chart.size(), QSize(483, 318));
    // At the right edge, full height, at least as wide as designed.
    const QRect bar = chart.PicBar()->geometry();
    // The control is 483 wide, so a column flush with the right edge ends at pixel 482.
    EXPECT_EQ(bar.right(), 482);
    EXPECT_EQ(bar.height(), 318);
    EXPECT_GE(bar.width(), ChartGeometry::kBarWidth);
    EXPECT_FALSE(chart.Hsl()->isVisibleTo(&chart));
    EXPECT_EQ(chart.TxtMsg()->toPlainText(), QString());
    EXPECT_EQ(chart.TxtMsg()->palette().color(QPalette::Text), QColor(150, 0, 150));
    EXPECT_EQ(chart.Model().DataKind(), 0);
    // Neither the chart nor the scroll bar takes focus, so the keyboard reaches only the options.
    EXPECT_EQ(chart.chMain()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(chart.Hsl()->focusPolicy(), Qt::NoFocus);
}

TEST(QvxChartTest, ALowControlRunsItsOptionsOnInColumns)
{
    ShownChart chart;
    const std::vector<QAbstractButton*> options{chart.OptKind(0), chart.OptKind(1), chart.chkAll(),
                                                chart.ChkLineX(), chart.ChkLineY(), chart.chkMean(),
                                                chart.chkDif(),   chart.chkBack()};
    // The width of the single column at the design height, the baseline the lower heights are
    // compared with.
    const int oneColumn = chart.PicBar()->width();
    for (const int height : {QvxChart::kDesignHeight, 150, 90}) {
        SCOPED_TRACE(height);
        chart.resize(QvxChart::kDesignWidth, height);
        // Lets the pending events run, so the relayout after the resize is done before the
        // geometry is read.
        QCoreApplication::processEvents();
        // Every option whole inside the column, clear of the others, in
        // order down each column and then on to the next.
        const QRect bar = chart.PicBar()->rect();
        for (size_t i = 0; i < options.size(); ++i) {
            const QRect place = options[i]->geometry();
            EXPECT_TRUE(bar.contains(place)) << options[i]->objectName().toStdString();
            EXPECT_GE(place.height(), options[i]->sizeHint().height())
                << options[i]->objectName().toStdString();
            for (size_t k = 0; k < i; ++k)
                EXPECT_FALSE(place.intersects(options[k]->geometry()))
                    << options[i]->objectName().toStdString() << " "
                    << options[k]->objectName().toStdString();
            if (i > 0) {
                const QRect before = options[i - 1]->geometry();
                EXPECT_TRUE(place.top() > before.top() || place.left() > before.left());
            }
        }
        EXPECT_EQ(chart.PicBar()->geometry().right(), chart.width() - 1);
        // Only at the design height does one column hold every option; lower heights need the
        // options spread over a wider column area.
        if (height == QvxChart::kDesignHeight)
            EXPECT_EQ(chart.PicBar()->width(), oneColumn);
        else
            EXPECT_GT(chart.PicBar()->width(), oneColumn);
    }
}
TEST(QvxChartTest, ClicksBeforeAnyDataDrawNothing)
{
    // Without data, clicks on the options change nothing that can be drawn: the picture stays
    // Empty and the title blank.
    ShownChart chart;
    chart.ChkLineX()->click();
    chart.OptKind(1)->click();
    EXPECT_EQ(chart.chMain()->Picture().Kind, ChartKind::Empty);
    EXPECT_EQ(chart.TxtMsg()->toPlainText(), QString());
}

TEST(QvxChartTest, StatDataHandsBackTheNormalisedChartKind)
{
    struct Case {
        int16_t showKind;
        int16_t handedBack;
        bool bars; // selected afterwards; the user had selected bars
    };
    // The out-of-range kinds 7 and -3 fall back to the line chart and are handed back as 0. The
    // value -1 keeps the kind the user chose, here bars, and is handed back unchanged.
    const Case cases[] = {{7, 0, false}, {-3, 0, false}, {-1, -1, true}, {1, 1, true}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showKind);
        ShownChart chart;
        chart.StatData(test::SeriesTable({1, 2}));
        // The user picks bars before the second call, so the -1 case can show that choice being
        // kept.
        chart.OptKind(1)->click();
        EXPECT_EQ(chart.StatData(test::SeriesTable({3, 4}), 1, c.showKind), c.handedBack);
        EXPECT_EQ(chart.OptKind(1)->isChecked(), c.bars);
        EXPECT_EQ(chart.chMain()->Picture().Kind, c.bars ? ChartKind::Bar : ChartKind::Line);
    }
}

TEST(QvxChartTest, TheFitBoxFollowsStatData)
{
    // Of these values, only 1 leaves the fit box ticked after the user has unticked it.
    const std::pair<int16_t, bool> cases[] = {{1, true}, {-1, false}, {2, false}, {0, false}};
    for (const auto& [all, ticked] : cases) {
        ShownChart chart;
        chart.chkAll()->click(); // the user unticks it
        chart.StatData(test::SeriesTable({1, 2}), 1, 0, QString(), all);
        EXPECT_EQ(chart.chkAll()->isChecked(), ticked) << all;
    }
}

TEST(QvxChartTest, BarsHideTheStatisticBoxesAndLinesShowThemUnchanged)
{
    ShownChart chart;
    chart.show();
    chart.StatData(test::SeriesTable({1, 2, 2}), 1, 0, QStringLiteral("和值"));
    // Ticking the standard deviation box first shows that hiding the boxes for bars does not clear
    // them.
    chart.chkDif()->click();
    chart.OptKind(1)->click();
    EXPECT_EQ(chart.chMain()->Picture().Kind, ChartKind::Bar);
    EXPECT_EQ(chart.TxtMsg()->toPlainText(), QStringLiteral("和值  每个值的出现次数"));
    for (QCheckBox* box : {chart.chkMean(), chart.chkDif(), chart.chkBack()})
        EXPECT_FALSE(box->isVisible());
    chart.OptKind(0)->click();
    EXPECT_EQ(chart.chMain()->Picture().Kind, ChartKind::Line);
    EXPECT_EQ(chart.TxtMsg()->toPlainText(), QStringLiteral("和值  走势图"));
    for (QCheckBox* box : {chart.chkMean(), chart.chkDif(), chart.chkBack()})
        EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(chart.chkDif()->isChecked());
    EXPECT_TRUE(chart.chMain()->Picture().StdDevLines);
}

TEST(QvxChartTest, AWideChartScrollsUnderTheView)
{
    ShownChart chart;
    // 341 pixels beside the column for 300 points gives a chart 4000 wide, far wider than the
    // room.
    SetAvailable(chart, 341);
    // With the last argument 0 the chart is not fitted to the room; the click on the fit box
    // further down fits it.
    chart.StatData(Points(300), 1, 0, QString(), 0);
    EXPECT_TRUE(chart.Hsl()->isVisibleTo(&chart));
    // The maximum is the chart's width less the room: 4000 − 341 = 3659.
    EXPECT_EQ(chart.Hsl()->maximum(), 3659);
    EXPECT_EQ(chart.Hsl()->singleStep(), 74);
    EXPECT_EQ(chart.Hsl()->pageStep(), 366);
    // The scroll bar takes the bottom 17 of the 318 rows, under a chart 301 high, and spans the
    // 341 pixels of room.
    EXPECT_EQ(chart.Hsl()->geometry(), QRect(0, 301, 341, 17));
    EXPECT_EQ(chart.chMain()->size(), QSize(4000, 301));
    // The title sits 10 px in from each side (341 − 20 = 321), and its bottom is on the chart's:
    // 260 + 41 = 301.
    EXPECT_EQ(chart.TxtMsg()->geometry(), QRect(10, 260, 321, 41));

    chart.Hsl()->setValue(500);
    EXPECT_EQ(chart.chMain()->x(), -500);
    // The scroll value carries over to the next drawing and data set.
    chart.ChkLineY()->click();
    EXPECT_EQ(chart.chMain()->x(), -500);
    chart.StatData(Points(50));
    // 50 points give a chart 1000 wide: 1000 − 341 = 659, so the value 500 still fits.
    EXPECT_EQ(chart.Hsl()->maximum(), 659);
    EXPECT_EQ(chart.chMain()->x(), -500);
    // A smaller maximum pulls the value down.
    chart.StatData(Points(30));
    // 30 points give 600 − 341 = 259, below the old value of 500, so the chart moves to −259.
    EXPECT_EQ(chart.Hsl()->maximum(), 259);
    EXPECT_EQ(chart.chMain()->x(), -259);

    chart.chkAll()->click();
    EXPECT_FALSE(chart.Hsl()->isVisibleTo(&chart));
    EXPECT_EQ(chart.chMain()->geometry(), QRect(0, 0, 341, 318));
}

TEST(QvxChartTest, ResizeLaysTheChartOutAgain)
{
    struct Case {
        const char* name;
        int points;
        int available;
        bool scrolls;
        QSize chartSize;
        int titleWidth;
    };
    // With -19 the control is narrower than its option column. The scroll bar's width is clamped
    // to 0 and the title gets no width.
    const Case cases[] = {
        {"scrolls", 300, 341, true, {4000, 301}, 321},
        {"fits", 10, 341, false, {341, 318}, 321},
        {"narrower than the option column", 300, -19, true, {4000, 301}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownChart chart;
        chart.StatData(Points(c.points), 1, 0, QString(), 0);
        SetAvailable(chart, c.available);
        EXPECT_EQ(chart.Hsl()->isVisibleTo(&chart), c.scrolls);
        EXPECT_EQ(chart.chMain()->size(), c.chartSize);
        EXPECT_EQ(chart.TxtMsg()->width(), c.titleWidth);
        if (c.scrolls)
            EXPECT_EQ(chart.Hsl()->width(), std::max(c.available, 0));
        else
            EXPECT_EQ(chart.chMain()->x(), 0);
    }
    ShownChart fit;
    fit.StatData(Points(10));
    // A control only 40 wide, less than its column, leaves no width for the fitted chart or for
    // the title.
    fit.resize(40, 318);
    EXPECT_EQ(fit.chMain()->width(), 0);
    EXPECT_EQ(fit.TxtMsg()->width(), 0);
}

// A title that lists every code of a pattern wraps in its box, which grows
// to show all of it and the chart leaves room for it; a short title keeps
// the box as designed.
TEST(QvxChartTest, ALongTitleShowsWhole)
{
    // 27 codes, each with its pattern, make a title too long for one line at 600 pixels.
    QString legend;
    for (int c = 0; c <= 26; ++c)
        legend += QStringLiteral("%1=热温冷;").arg(c);
    ShownChart chart;
    chart.resize(600, 400);
    // With data kind 0 and a last argument of 1, the chart fits the room and the title shows the
    // legend exactly, with no kind suffix.
    chart.StatData(Points(27), 0, 0, legend, 1);
    QPlainTextEdit* title = chart.TxtMsg();
    EXPECT_EQ(title->toPlainText(), legend);
    EXPECT_GT(title->height(), ChartGeometry::kTitleHeight);
    EXPECT_LE(title->height(), chart.height() / 2);
    QCoreApplication::processEvents();
    // Once laid out, the title box has no scroll range left: it is tall enough for every line.
    EXPECT_EQ(title->verticalScrollBar()->maximum(), 0); // nothing scrolled away
    // The chart reserves its bottom rows for the title, leaving them blank beneath it, and the two
    // share a bottom edge.
    EXPECT_EQ(chart.chMain()->BottomReserve(), title->height());
    EXPECT_EQ(title->geometry().bottom(), chart.chMain()->geometry().bottom());

    chart.StatData(Points(27), 0, 0, QStringLiteral("和值"), 1);
    // A short title shrinks the box back to its design height.
    EXPECT_EQ(title->height(), ChartGeometry::kTitleHeight);
}

// A title shown again, as a run of the same formula shows it, is shown from
// its start with nothing selected, as a new one is, whatever the user did
// with the box meanwhile.
TEST(QvxChartTest, ATitleShownAgainIsShownFromItsStart)
{
    QString legend;
    // 100 codes in a 400×200 control are more than the box may show, so the title must scroll.
    for (int c = 0; c <= 99; ++c)
        legend += QStringLiteral("%1=热温冷;").arg(c);
    const struct {
        const char* what;
        std::function<void(QPlainTextEdit&)> move;
    } cases[] = {
        {"scrolled to its end",
         [](QPlainTextEdit& box) { box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum()); }},
        {"selected back to its start",
         [](QPlainTextEdit& box) {
             QTextCursor cursor = box.textCursor();
             // The anchor is at 5 and the cursor is moved back to 0. The cursor is already at the
             // start, so only the hasSelection check can catch this case.
             cursor.setPosition(5);
             cursor.setPosition(0, QTextCursor::KeepAnchor);
             box.setTextCursor(cursor);
         }},
        {"all selected", [](QPlainTextEdit& box) { box.selectAll(); }},
    };
    for (const auto& c : cases) {
        ShownChart chart;
        chart.resize(400, 200);
        chart.StatData(Points(27), 0, 0, legend, 1);
        QPlainTextEdit* title = chart.TxtMsg();
        QCoreApplication::processEvents();
        ASSERT_GT(title->verticalScrollBar()->maximum(), 0) << "the title must scroll";
        c.move(*title);

        // The same legend is handed in again, as when a formula is run twice.
        chart.StatData(Points(27), 0, 0, legend, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(title->toPlainText(), legend) << c.what;
        EXPECT_EQ(title->verticalScrollBar()->value(), 0) << c.what;
        EXPECT_FALSE(title->textCursor().hasSelection()) << c.what;
        EXPECT_EQ(title->textCursor().position(), 0) << c.what;
    }
}

TEST(QvxChartTest, AnEmptyTableKeepsThePictureAndTheOptionsStayLive)
{
    ShownChart chart;
    chart.StatData(test::SeriesTable({1, 5}), 1, 0, QStringLiteral("和值"));
    const auto data = chart.chMain()->Picture().Data;
    // A table with no points: the picture keeps the old data, the line kind stays selected despite
    // the bar request, and the title is not replaced.
    chart.StatData(ChartData(0, 1), 1, 1, QStringLiteral("新"));
    EXPECT_EQ(chart.chMain()->Picture().Data, data);
    EXPECT_TRUE(chart.OptKind(0)->isChecked());
    EXPECT_EQ(chart.TxtMsg()->toPlainText(), QStringLiteral("和值  走势图"));
    // Clicking the grid box still redraws from the kept data, now with GridX off.
    chart.ChkLineX()->click();
    EXPECT_EQ(chart.chMain()->Picture().Data, data);
    EXPECT_FALSE(chart.chMain()->Picture().GridX);
}

TEST(QvxChartTest, BarsOfAFirstTextValueShowAnEmptyChartTitledForTheNewData)
{
    ShownChart chart;
    chart.StatData(test::SeriesTable({1, 2, 2}), 1, 1, QStringLiteral("旧"));
    ASSERT_EQ(chart.chMain()->Picture().Kind, ChartKind::Bar);
    // The first value is text and -1 keeps the bar kind. The bar picture comes out Empty, while
    // the title already names the new data.
    chart.StatData(test::SeriesTable({QStringLiteral("无"), 2}), 1, -1, QStringLiteral("新"));
    EXPECT_EQ(chart.chMain()->Picture().Kind, ChartKind::Empty);
    EXPECT_EQ(chart.TxtMsg()->toPlainText(), QStringLiteral("新  每个值的出现次数"));
    // The option column stays live: the line chart of the same data draws.
    chart.OptKind(0)->click();
    EXPECT_EQ(chart.chMain()->Picture().Kind, ChartKind::Line);
}

// The keyboard given to the control lands on the option of the chart kind
// shown, never on the column itself or the title; the arrows switch the
// kind, Tab goes down the boxes and Space ticks them, Shift+Tab comes back.
TEST(QvxChartTest, TheOptionColumnIsWorkedWithTheKeys)
{
    // A line edit before the chart gives Tab and Shift+Tab a place to leave to.
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* chart = new QvxChart(&window);
    chart->move(0, 30);
    window.resize(chart->width(), chart->height() + 30);
    window.show();
    window.activateWindow();
    // Focus moves only within an active window, so the test waits for activation before pressing
    // keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    chart->StatData(test::SeriesTable({1, 2, 2}), 1, 0, QStringLiteral("和值"));
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };

    chart->setFocus();
    // Focus given to the control passes on to the option of the kind shown, which is the line
    // chart at first.
    EXPECT_EQ(QApplication::focusWidget(), chart->OptKind(0));
    // An arrow key moves within the radio group and checks the option it reaches, which redraws
    // the chart as bars.
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), chart->OptKind(1));
    EXPECT_TRUE(chart->OptKind(1)->isChecked());
    EXPECT_EQ(chart->chMain()->Picture().Kind, ChartKind::Bar);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), chart->chkAll());
    press(Qt::Key_Space);
    EXPECT_FALSE(chart->chkAll()->isChecked());
    EXPECT_FALSE(chart->Options().All);
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    EXPECT_FALSE(chart->chMain()->Picture().GridX);
    // Going back from the grid box reaches chkAll and then the radio group, which takes a single
    // tab stop.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), chart->OptKind(1));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);

    // Given again, the keyboard goes to the kind now shown.
    before->setFocus();
    // Focus given to the column passes on to the bars option, now the checked one.
    chart->PicBar()->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), chart->OptKind(1));
    // From the last box Tab leaves the control, past the title.
    chart->ChkLineY()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST(QvxChartTest, TheChartTellsScreenReadersWhatItShows)
{
    ShownChart chart;
    // Values 3 and 20 give an axis from 2 to 22 and four categories: the two points plus the two
    // empty end categories.
    chart.StatData(test::SeriesTable({3, 20}), 1, 0, QStringLiteral("和值"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(chart.chMain());
    ASSERT_NE(face, nullptr);
    // The chart is exposed to screen readers with the Chart role and named by its title.
    EXPECT_EQ(face->role(), QAccessible::Chart);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("和值  走势图"));
    EXPECT_EQ(chart.chMain()->accessibleDescription(),
              QStringLiteral("线状图，系列：系列1；4 个类别；数值轴 2 至 22"));
    // The option boxes carry accessible names too; here the standard deviation line box is
    // checked.
    EXPECT_EQ(chart.chkDif()->accessibleName(), QStringLiteral("标准偏差线"));
}

} // namespace
} // namespace kelton
