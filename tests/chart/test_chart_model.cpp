/*
 * Checks the chart layout functions (ResizeLayout, DrawLayout, FitLabelStep) and ChartModel
 * against tables of expected values. A ChartModel takes a table through StatData, which normalises
 * its arguments and replies with a ChartAccept. Draw, DrawTrend and DrawCount then fill the trend
 * or count cache and return a ChartDrawing holding picture, title and layout. The caches stay
 * filled across later draws until the next accepted StatData empties them, and nothing is drawn
 * before the first data. Each test builds its own model, so no state passes between tests.
 */
#include "chart/chart_model.h"

#include <cmath>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "chart/series_table.h"
#include "support/test_support.h"

namespace kelton {
namespace {

// Wraps doubles as numeric QVariant cells; cases needing text or empty cells write QVariant lists
// directly instead.
std::vector<QVariant> Values(std::initializer_list<double> values)
{
    std::vector<QVariant> out;
    for (double v : values)
        out.emplace_back(v);
    return out;
}

// The width is `available` plus kBarWidth, so the layout sees exactly `available` pixels once that
// bar is taken off, as the ScrollWidth check shows. The default height 318 is the chart height
// expected whenever no scroll bar is shown.
ChartGeometry Geometry(int available, int height = 318)
{
    ChartGeometry g;
    g.Width = available + ChartGeometry::kBarWidth;
    g.Height = height;
    return g;
}

// Only the chart kind is set; every other option keeps its default, so tests change options one at
// a time from a known state.
ChartOptions Kind(int16_t kind)
{
    ChartOptions o;
    o.Kind = kind;
    return o;
}

// Counts or values as drawn, -1 where nothing is drawn.
std::vector<double> Drawn(const ChartCache& cache, int series = 1)
{
    std::vector<double> out;
    // Categories and series are 1-based in the cache.
    for (int c = 1; c <= cache.Categories(); ++c) {
        const double v = cache.Value(c, series);
        // NaN marks a category with nothing drawn; it becomes -1 because NaN never compares equal,
        // which would make every EXPECT_EQ on the vector fail.
        out.push_back(std::isnan(v) ? -1 : v);
    }
    return out;
}

// A scrolled chart here is 4000 wide and 301 high whether it has 200 or 5000 points. Ten points
// fit in 341 px, and fit mode always fits, clamping a negative width to 0.
TEST(ChartLayoutTest, ResizeScrollsAWideChartAndFitsANarrowOne)
{
    struct Case {
        int points;
        int available;
        bool fit;
        int chartWidth;
        int chartHeight;
        std::optional<ScrollRange> scroll;
    };
    // Scroll ranges: the first field is chart width minus available, 4000 - 341 = 3659; the second
    // and third are that over 50 and over 10 in integer division, plus one: 3659/50+1 = 74,
    // 3659/10+1 = 366.
    const Case cases[] = {
        {300, 341, false, 4000, 301, ScrollRange{3659, 74, 366}},
        {5000, 341, false, 4000, 301, ScrollRange{3659, 74, 366}},
        {200, 341, false, 4000, 301, ScrollRange{3659, 74, 366}},
        {10, 341, false, 341, 318, std::nullopt},
        {300, 341, true, 341, 318, std::nullopt},
        {300, -19, false, 4000, 301, ScrollRange{4019, 81, 402}},
        {300, -19, true, 0, 318, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, " << c.available << " px, fit " << c.fit);
        const ChartLayout l = ResizeLayout(Geometry(c.available), c.fit, c.points);
        EXPECT_EQ(l.ChartWidth, c.chartWidth);
        EXPECT_EQ(l.ChartHeight, c.chartHeight);
        EXPECT_EQ(l.Scroll, c.scroll);
        // The scroll bar is kept only in fit mode, where no scroll range is given.
        EXPECT_EQ(l.KeepScrollBar, c.fit);
        EXPECT_EQ(l.TitleWidth, std::max(c.available - 20, 0));
        // The title sits 41 px above the chart's bottom, so it moves up with the shorter scrolled
        // chart.
        EXPECT_EQ(l.TitleTop, c.chartHeight - 41);
        if (!c.fit) {
            EXPECT_EQ(l.ScrollTop, 301);
            EXPECT_EQ(l.ScrollWidth, std::max(c.available, 0));
        }
    }
}

// A drawing is sized by category count and data kind. In these cases a scrolled data-kind-1 chart
// labels every second category and a data-kind-0 chart every category. Fitting a kind-1 chart
// takes its step from FitLabelStep, e.g. 500 categories give 28.
TEST(ChartLayoutTest, DrawingLaysOutByWhatItDraws)
{
    struct Case {
        int count;
        int available;
        bool fit;
        int16_t dataKind;
        int chartWidth;
        std::optional<ScrollRange> scroll;
        int labelStep;
    };
    // Scroll ranges follow the same rule as above: 2000 - 500 = 1500, 1500/50+1 = 31, 1500/10+1 =
    // 151.
    const Case cases[] = {
        {100, 500, false, 1, 2000, ScrollRange{1500, 31, 151}, 2},
        {250, 800, false, 1, 4000, ScrollRange{3200, 65, 321}, 2},
        {250, 800, false, 0, 4000, ScrollRange{3200, 65, 321}, 1},
        {30, 800, false, 1, 800, std::nullopt, 2},
        {28, 800, true, 1, 800, std::nullopt, 2},
        {500, 800, true, 1, 800, std::nullopt, 28},
        {500, 800, true, 0, 800, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " categories, " << c.available << " px");
        const ChartLayout l = DrawLayout(Geometry(c.available), c.fit, c.count, c.dataKind);
        EXPECT_EQ(l.ChartWidth, c.chartWidth);
        EXPECT_EQ(l.Scroll, c.scroll);
        EXPECT_EQ(l.LabelStep, c.labelStep);
        // Unlike a resize, a drawing never keeps the scroll bar nor sets a title width.
        EXPECT_FALSE(l.KeepScrollBar);
        EXPECT_FALSE(l.TitleWidth.has_value());
    }
}

// Pairs are category count and expected step for data kind 1; they sit on each side of the points
// where the step changes, 11/12, 20/21, 47/48.
TEST(ChartLayoutTest, FitLabelStepRoundsHalvesToEven)
{
    const std::pair<int, int> cases[] = {{1, 0},  {11, 0}, {12, 1}, {20, 1},   {21, 2},   {37, 2},
                                         {38, 2}, {47, 2}, {48, 3}, {500, 28}, {1000, 55}};
    for (const auto& [count, step] : cases)
        EXPECT_EQ(FitLabelStep(1, static_cast<int16_t>(count)), step) << count;
    // With data kind 0 the step is 1 however many categories there are.
    EXPECT_EQ(FitLabelStep(0, 500), 1);
}

// In this table data kind 0 is taken, while -1 and 5 leave kind 1. Show kinds 7 and -3 become 0
// with selection 0 and All false. Show kind 2, like -1, gives -1 and no selection. A label length
// of 0 or less becomes 5.
TEST(ChartModelTest, StatDataNormalisesItsArguments)
{
    struct Case {
        const char* name;
        int16_t dataKind, showKind, all, labelLen;
        int16_t wantShowKind;
        std::optional<int16_t> wantSelect;
        std::optional<bool> wantAll;
        int16_t wantDataKind;
        int16_t wantLabelLen;
    };
    // Each call follows one that set data kind 1.
    const Case cases[] = {
        {"defaults", -1, -1, -1, 5, -1, std::nullopt, std::nullopt, 1, 5},
        {"unknown data kind", 5, -1, -1, 5, -1, std::nullopt, std::nullopt, 1, 5},
        {"data kind 0", 0, -1, -1, 5, -1, std::nullopt, std::nullopt, 0, 5},
        {"bars", 1, 1, 1, 12, 1, int16_t{1}, true, 1, 12},
        {"kind too large", 1, 7, 2, 0, 0, int16_t{0}, false, 1, 5},
        {"kind negative", 1, -3, 0, -4, 0, int16_t{0}, false, 1, 5},
        {"no such chart", 1, 2, -1, 3, -1, std::nullopt, std::nullopt, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartModel model;
        // Sets data kind 1 first, so each case shows what its own arguments change from that
        // state.
        model.StatData(test::SeriesTable(Values({1, 2})), 1);
        const ChartAccept a = model.StatData(test::SeriesTable(Values({1, 2, 3})), c.dataKind, c.showKind,
                                             QStringLiteral("和值"), c.all, 255, c.labelLen);
        EXPECT_TRUE(a.Accepted);
        EXPECT_EQ(a.ShowKind, c.wantShowKind);
        EXPECT_EQ(a.Select, c.wantSelect);
        EXPECT_EQ(a.All, c.wantAll);
        EXPECT_EQ(model.DataKind(), c.wantDataKind);
        EXPECT_EQ(model.LabelLen(), c.wantLabelLen);
        // Every case is accepted and holds its three points whatever the other arguments.
        EXPECT_EQ(model.PointCount(), 3);
    }
}

// A call with only a table keeps data kind 1 but puts title, colour and label length back to
// empty, 255 and 5.
TEST(ChartModelTest, TheDataAloneResetsTitleColourAndLabelLength)
{
    ChartModel model;
    model.StatData(test::SeriesTable(Values({1, 2})), 1, 1, QStringLiteral("和值"), 2, 0x00FF00, 3);
    model.StatData(test::SeriesTable(Values({4})));
    EXPECT_EQ(model.DataKind(), 1);
    EXPECT_EQ(model.ChartTitle(), QString());
    EXPECT_EQ(model.ChartColor(), 255);
    EXPECT_EQ(model.LabelLen(), 5);
}

TEST(ChartModelTest, ATableWithoutPointsOrSeriesChangesNothing)
{
    ChartModel model;
    model.StatData(test::SeriesTable(Values({1, 2})), 1, 0, QStringLiteral("和值"));
    // The trend cache must be filled first, so the loop can show that a rejected table leaves it
    // filled.
    ASSERT_TRUE(model.DrawTrend(Kind(0), Geometry(400)).Drawn);
    // A default table, one of no points and one of no series are all rejected.
    for (const ChartData& bad : {ChartData(), ChartData(0, 3), ChartData(3, 0)}) {
        const ChartAccept a = model.StatData(bad, 0, 1, QStringLiteral("新"));
        EXPECT_FALSE(a.Accepted);
        EXPECT_FALSE(a.Select.has_value());
        EXPECT_EQ(model.PointCount(), 2);
        EXPECT_EQ(model.ChartTitle(), QStringLiteral("和值"));
        EXPECT_EQ(model.DataKind(), 1);
        EXPECT_FALSE(model.TrendCache().Empty());
    }
}

// A host that fills a table of the same shape for every data set gets the
// one let go of back, to write over.
TEST(ChartModelTest, TheTableLetGoOfIsHandedBack)
{
    // The table passed last receives the table the model stopped holding, so the host can reuse
    // its storage.
    ChartModel model;
    ChartData replaced(5, 5);
    model.StatData(test::SeriesTable(Values({1, 2})), 1, 0, QString(), -1, 255, 5, &replaced);
    // -1 points marks an untouched default table after the first call.
    EXPECT_EQ(replaced.PointCount(), -1) << "nothing was held before";

    model.StatData(test::SeriesTable(Values({3, 4, 5})), 1, 0, QString(), -1, 255, 5, &replaced);
    // The replaced table is the earlier two-point data with its cells intact.
    EXPECT_EQ(replaced.PointCount(), 2);
    EXPECT_EQ(replaced.At(2, 1), QVariant(2.0));
    EXPECT_EQ(model.Data().At(3, 1), QVariant(5.0));

    // A table ignored comes back as it was given; the one held stays.
    model.StatData(ChartData(0, 3), 1, 0, QString(), -1, 255, 5, &replaced);
    EXPECT_EQ(replaced.SeriesCount(), 3);
    EXPECT_EQ(model.PointCount(), 3);
    EXPECT_EQ(model.Data().At(3, 1), QVariant(5.0));
}

// Before any StatData both chart kinds report Drawn false.
TEST(ChartModelTest, NothingIsDrawnBeforeTheFirstData)
{
    ChartModel model;
    EXPECT_FALSE(model.Draw(Kind(0), Geometry(400)).Drawn);
    EXPECT_FALSE(model.Draw(Kind(1), Geometry(400)).Drawn);
}

// Scales are compared whole. Values that halve round to even: 2.5 and 5.5 become 2 and 6, giving 1
// and 7 as the line's bounds. A text cell or an empty cell gives the same scale as a 0 in its
// place, while text that reads as a number counts as that number.
TEST(ChartModelTest, ValueScalesOfBothCharts)
{
    struct Case {
        const char* name;
        int16_t chart;
        int16_t dataKind;
        std::vector<QVariant> values;
        ValueScale want;
    };
    const Case cases[] = {
        {"line 0..9", 0, 1, Values({0, 9, 4}), {-1, 10, 11}},
        {"line 3..20", 0, 1, Values({3, 20}), {2, 22, 10}},
        {"line 0..14", 0, 1, Values({14, 0}), {-1, 17, 9}},
        {"line, one point", 0, 1, Values({7}), {6, 8, 2}},
        {"line, halves to even", 0, 1, Values({2.5, 5.5}), {1, 7, 6}},
        {"line, first value text", 0, 1, {QStringLiteral("x"), 5, 9, 7}, {-1, 10, 11}},
        {"line, empty cell counts 0", 0, 1, {5, QVariant(), 9}, {-1, 10, 11}},
        {"line, text that reads as a number", 0, 1, {QStringLiteral("12"), 5}, {4, 13, 9}},
        {"bars of values 10, 12, 8", 1, 0, Values({10, 12, 8}), {7, 13, 6}},
        {"bars of values -5..40", 1, 0, Values({-5, 40, 3}), {-5, 43, 12}},
        {"bars of values -3, 4", 1, 0, Values({-3, 4}), {-3, 5, 8}},
        {"counts of 3, 5, 5, 7", 1, 1, Values({3, 5, 5, 7}), {0, 3, 3}},
        {"counts of twenty 5s", 1, 1, std::vector<QVariant>(20, 5), {19, 21, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartModel model;
        model.StatData(test::SeriesTable(c.values), c.dataKind, c.chart);
        const ChartDrawing d = model.Draw(Kind(c.chart), Geometry(400));
        ASSERT_TRUE(d.Drawn);
        EXPECT_EQ(d.Picture.Scale, c.want);
    }
}

// Count bars cover every whole value from the smallest to the largest, one label each, wrapped in
// spaces. ValueRange index 2 holds the largest count and index 3 the smallest, which is 0 where a
// value in the range has no bar.
TEST(ChartModelTest, CountsEveryValueFromTheSmallestToTheLargest)
{
    struct Case {
        const char* name;
        std::vector<QVariant> values;
        QStringList labels;
        std::vector<double> counts; // -1: no bar
        int16_t most, least;
    };
    const Case cases[] = {
        {"gaps", Values({3, 5, 5, 7}), {" 3 ", " 4 ", " 5 ", " 6 ", " 7 "}, {1, -1, 2, -1, 1}, 2, 0},
        {"negative", Values({-2, 1}), {" -2 ", " -1 ", " 0 ", " 1 "}, {1, -1, -1, 1}, 1, 0},
        {"text and empty",
         {4, QStringLiteral("abc"), QVariant(), 0},
         {" 0 ", " 1 ", " 2 ", " 3 ", " 4 "},
         {2, -1, -1, -1, 1},
         2,
         0},
        // Each value is rounded once: 3.5 and 4.4 both count as 4.
        {"fractions", Values({3.5, 5, 4.4}), {" 4 ", " 5 "}, {2, 1}, 2, 1},
        {"fraction below", Values({5, 3.5}), {" 4 ", " 5 "}, {1, 1}, 1, 1},
        {"fraction above", Values({5, 6.5, 7.5}), {" 5 ", " 6 ", " 7 ", " 8 "}, {1, 1, -1, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartModel model;
        // A second series is neither counted nor drawn.
        ChartData data = test::SeriesTable(c.values, 2);
        data.Set(1, 2, 1000);
        model.StatData(data, 1, 1, QStringLiteral("和值"));
        const ChartDrawing d = model.DrawCount(Kind(1), Geometry(400));
        ASSERT_EQ(d.Picture.Kind, ChartKind::Bar);
        EXPECT_EQ(model.CountCache().Labels, c.labels);
        EXPECT_EQ(model.CountCache().Series, 1);
        EXPECT_EQ(Drawn(model.CountCache()), c.counts);
        EXPECT_EQ(model.ValueRange()[2], c.most);
        EXPECT_EQ(model.ValueRange()[3], c.least);
        // The count chart's title is the host title followed by a fixed suffix.
        EXPECT_EQ(d.Title, QStringLiteral("和值  每个值的出现次数"));
    }
}

// With label length 3 each trend label keeps its last three characters and gains a space on each
// side: 123 stays, -9000000000 gives 000, 1.25 gives .25. The extra first and last labels are a
// single blank for the framing categories.
TEST(ChartModelTest, LabelsAreCutToTheirLastCharacters)
{
    // Whole numbers of either sign and size, and repeated labels, read as
    // their decimal text does.
    const QVariant labels[] = {2007, 123, QStringLiteral("abc"),  12,   QStringLiteral("第2007001期开奖"),
                               -5,   0,   qlonglong{-9000000000}, 3007, 1.25,
                               -12};
    constexpr int kPoints = static_cast<int>(std::size(labels));
    // One series plus column 0, which carries each point's label.
    ChartData data(kPoints, 1);
    for (int p = 1; p <= kPoints; ++p) {
        data.Set(p, 0, labels[p - 1]);
        data.Set(p, 1, p);
    }
    ChartModel model;
    model.StatData(data, 0, 0, QString(), -1, 255, 3);
    model.DrawTrend(Kind(0), Geometry(400));
    EXPECT_EQ(model.TrendCache().Labels,
              QStringList({" ", " 007 ", " 123 ", " abc ", " 12 ", " 期开奖 ", " -5 ", " 0 ", " 000 ",
                           " 007 ", " .25 ", " -12 ", " "}));

    // With label length 2, abc becomes bc without blanks, while -12 becomes " 12 ".
    model.StatData(data, 0, 1, QString(), -1, 255, 2);
    model.DrawCount(Kind(1), Geometry(400));
    // Bar labels get the blanks only when they read as a number.
    EXPECT_EQ(model.CountCache().Labels, QStringList({" 07 ", " 23 ", "bc", " 12 ", "开奖", " -5 ", " 0 ",
                                                      " 00 ", " 07 ", " 25 ", " 12 "}));
}

// Four points give six categories, the first and last left empty. The text cell and the empty cell
// draw nothing, and names are generated for all three series.
TEST(ChartModelTest, TheLineChartFramesThePointsWithTwoEmptyCategories)
{
    ChartModel model;
    ChartData data = test::SeriesTable({4, QStringLiteral("缺"), QVariant(), 6}, 3);
    model.StatData(data, 1, 0, QStringLiteral("和值"));
    const ChartDrawing d = model.DrawTrend(Kind(0), Geometry(400));
    const ChartCache& cache = model.TrendCache();
    EXPECT_EQ(cache.Categories(), 6);
    EXPECT_EQ(cache.SeriesNames, QStringList({"系列1", "系列2", "系列3"}));
    EXPECT_EQ(Drawn(cache, 1), std::vector<double>({-1, 4, -1, -1, 6, -1}));
    EXPECT_EQ(d.Title, QStringLiteral("和值  走势图"));
    ASSERT_EQ(d.Picture.Styles.size(), 3u);
    EXPECT_EQ(d.Picture.Styles[0].Color, (ChartRgb{255, 0, 0}));
    EXPECT_EQ(d.Picture.Styles[2].Color, (ChartRgb{0, 0, 255}));
    // Series 2's marker fill differs from the line colours checked for series 1 and 3.
    EXPECT_EQ(d.Picture.Styles[1].MarkerFill, (ChartRgb{0, 50, 200}));
    EXPECT_TRUE(d.Picture.Legend);

    // Show kind -1 gives the bare host title, without the trend suffix.
    model.StatData(data, 0, -1, QStringLiteral("和值"));
    EXPECT_EQ(model.DrawTrend(Kind(0), Geometry(400)).Title, QStringLiteral("和值"));
}

// Changing only display options, or switching between the two charts, draws from the filled
// caches; TrendFills and CountFills count how often each is built.
TEST(ChartModelTest, ADrawingAfterAClickReusesTheCache)
{
    ChartModel model;
    model.StatData(test::SeriesTable(Values({1, 2, 3})), 1);
    ChartOptions o = Kind(0);
    model.Draw(o, Geometry(400));
    o.Mean = true;
    o.LineY = false;
    const ChartDrawing again = model.Draw(o, Geometry(400));
    EXPECT_TRUE(again.Picture.MeanLine);
    EXPECT_FALSE(again.Picture.GridY);
    EXPECT_EQ(model.TrendFills(), 1);

    model.Draw(Kind(1), Geometry(400));
    model.Draw(Kind(0), Geometry(400));
    model.Draw(Kind(1), Geometry(400));
    EXPECT_EQ(model.TrendFills(), 1);
    EXPECT_EQ(model.CountFills(), 1);

    // New data empties both caches, so the next trend draw fills it a second time.
    model.StatData(test::SeriesTable(Values({5})));
    EXPECT_TRUE(model.TrendCache().Empty());
    EXPECT_TRUE(model.CountCache().Empty());
    model.Draw(Kind(0), Geometry(400));
    EXPECT_EQ(model.TrendFills(), 2);
}

// When the first value is text, the count chart is an empty picture that is still drawn, titled
// for the new data, with no scroll range and an empty count cache. Both data kinds behave this
// way.
TEST(ChartModelTest, BarsOfAFirstTextValueShowAnEmptyChartTitledForTheNewData)
{
    ChartModel model;
    model.StatData(test::SeriesTable(Values({1, 2, 2})), 1, 1, QStringLiteral("旧"));
    ASSERT_EQ(model.DrawCount(Kind(1), Geometry(400)).Picture.Kind, ChartKind::Bar);

    for (int16_t dataKind : {int16_t{1}, int16_t{0}}) {
        SCOPED_TRACE(dataKind);
        model.StatData(test::SeriesTable({QStringLiteral("无"), 3, 4}), dataKind, 1, QStringLiteral("新"));
        const ChartDrawing d = model.DrawCount(Kind(1), Geometry(400));
        EXPECT_TRUE(d.Drawn);
        EXPECT_EQ(d.Picture.Kind, ChartKind::Empty);
        EXPECT_EQ(d.Title, model.CountTitle());
        EXPECT_TRUE(d.Title.startsWith(QStringLiteral("新")));
        EXPECT_FALSE(d.Layout.Scroll.has_value());
        EXPECT_TRUE(model.CountCache().Empty());
    }
    // The line chart of the same data is drawn as usual.
    EXPECT_EQ(model.DrawTrend(Kind(0), Geometry(400)).Picture.Kind, ChartKind::Line);
}

// Cells outside -32768..32767 after rounding give an empty picture in both charts, whether held as
// doubles or integers. -32768.5 rounds to even, -32768, and so stays in range.
TEST(ChartModelTest, ValuesBeyondSixteenBitsGiveAnEmptyChart)
{
    // Whole numbers, the usual cells, as fractions are: rounded, then held
    // to 16 bits.
    const struct {
        std::vector<QVariant> values;
        bool drawn;
    } cases[] = {
        {Values({1, 40000}), false},
        {{1, 40000}, false},
        {{1, -32769}, false},
        {{32767, -32768}, true},
        {Values({32767.4, -32768.5}), true},
    };
    for (const auto& c : cases) {
        for (int16_t chart : {int16_t{0}, int16_t{1}}) {
            ChartModel model;
            model.StatData(test::SeriesTable(c.values), 1, chart);
            EXPECT_EQ(model.Draw(Kind(chart), Geometry(400)).Picture.Kind != ChartKind::Empty, c.drawn)
                << chart << " " << c.values[1].toString().toStdString();
        }
    }
}

// The host colour is read with red in the lowest byte: 128*256 + 255*65536 gives red 0, green 128,
// blue 255. Only series 1 takes it, other series get no colour, and this bar chart shows no
// legend.
TEST(ChartModelTest, BarColourComesFromTheHostOnlyForSeriesOne)
{
    ChartModel model;
    model.StatData(test::SeriesTable(Values({1, 2}), 3), 0, 1, QString(), -1, 128 * 256 + 255 * 65536);
    const ChartDrawing bars = model.DrawCount(Kind(1), Geometry(400));
    ASSERT_EQ(bars.Picture.Styles.size(), 3u);
    EXPECT_EQ(bars.Picture.Styles[0].Color, (ChartRgb{0, 128, 255}));
    EXPECT_FALSE(bars.Picture.Styles[1].Color.has_value());
    EXPECT_FALSE(bars.Picture.Legend);
    // The line chart keeps its own colours.
    EXPECT_EQ(model.DrawTrend(Kind(0), Geometry(400)).Picture.Styles[0].Color, (ChartRgb{255, 0, 0}));
}

// Statistics with Back set cover series 1 only, skipping the text cell. Values 1, 3, 5 sit at
// categories 2, 4, 5 because the first category is empty. Their mean is 3 and their variance is
// 8/3. The fitted line's slope is 6 / (14/3) = 9/7, and its intercept is 3 - (9/7)(11/3) = -12/7.
TEST(ChartModelTest, StatisticLinesOfSeriesOneSkipGaps)
{
    ChartModel model;
    model.StatData(test::SeriesTable({1, QStringLiteral("-"), 3, 5}, 2), 1);
    ChartOptions o = Kind(0);
    o.Back = true;
    const SeriesStats s = model.DrawTrend(o, Geometry(400)).Picture.Stats;
    // Points at categories 2, 4 and 5.
    EXPECT_EQ(s.Count, 3);
    EXPECT_DOUBLE_EQ(s.Mean, 3);
    EXPECT_DOUBLE_EQ(s.StdDev, std::sqrt(8.0 / 3));
    EXPECT_NEAR(s.Slope, 9.0 / 7, 1e-12);
    EXPECT_NEAR(s.Intercept, -12.0 / 7, 1e-12);
}

} // namespace
} // namespace kelton
