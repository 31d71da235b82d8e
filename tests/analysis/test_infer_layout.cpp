/*
 * Tests pure layout functions for the number grid, period rows and scroll position, period
 * defaults, the top bar and the frame. The tests use integer twips and build no windows.
 * NumberGrid cases run as parameters and check block order, starts, separators and captions, then
 * round-trip every digit column. Top bar plans are checked for overlaps against the label words,
 * and wrapped into rows when narrow. LayoutFrame is driven by window size and page key to check
 * view height, tab and holder positions, page widths and the scroll bar.
 */
#include "analysis/infer_layout.h"

#include <gtest/gtest.h>

#include "analysis/infer_frame.h"
#include "analysis/infer_views.h"
#include "platform/twips.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

// The one secondary area name. With two secondary numbers it becomes 蓝球1 and 蓝球2; with one it
// stands alone.
AreaNames Names()
{
    return AreaNames{u"蓝球"_s};
}

// The expected area, first column, separator flag and caption for one block.
struct BlockWant {
    int16_t Area;
    int16_t Start;
    bool Separator;
    const char16_t* Caption;
};

// One parameter case: a name for the test, game sizes, an area choice, and the expected column
// count and blocks.
struct GridCase {
    const char* Name;
    GameSizes Sizes;
    int16_t Choice;
    int16_t Cols;
    std::vector<BlockWant> Blocks;
};

// Three digits 0..9; with two secondary numbers 0..12.
const GameSizes kPlain{9, 3, 0, 0};
// The same three digits plus two secondary numbers 0..12, each taking a 13-column block.
const GameSizes kTwoMr{9, 3, 12, 2};

class NumberGridCases : public testing::TestWithParam<GridCase> {};

// Beyond the listed blocks, every digit column must map to its area and digit and back. Digits
// take 270 twips, separators 30, and the issue column 1000.
TEST_P(NumberGridCases, BlocksStartsSeparatorsAndCaptions)
{
    const GridCase& c = GetParam();
    const NumberGridLayout layout = NumberGrid(c.Sizes, c.Choice, Names());
    EXPECT_EQ(layout.Cols, c.Cols);
    ASSERT_EQ(layout.Blocks.size(), c.Blocks.size());
    for (size_t i = 0; i < c.Blocks.size(); ++i) {
        const NumberBlock& b = layout.Blocks[i];
        EXPECT_EQ(b.Area, c.Blocks[i].Area) << i;
        EXPECT_EQ(b.Start, c.Blocks[i].Start) << i;
        EXPECT_EQ(b.SeparatorAfter, c.Blocks[i].Separator) << i;
        EXPECT_EQ(b.Caption, QString::fromUtf16(c.Blocks[i].Caption)) << i;
    }

    // Every digit column maps to its area and digit and back; separators
    // hold no digit; column widths add up to the blocks.
    for (const NumberBlock& b : layout.Blocks) {
        for (int16_t d = 0; d < b.Digits; ++d) {
            const int col = DigitColumn(layout, b.Area, d);
            ASSERT_EQ(col, b.Start + d);
            const auto at = ColumnAt(layout, col);
            ASSERT_TRUE(at);
            EXPECT_EQ(at->Area, b.Area);
            EXPECT_EQ(at->Digit, d);
            EXPECT_EQ(ColumnTwips(layout, col), 270);
        }
        // One past a block's last digit has no column.
        EXPECT_EQ(DigitColumn(layout, b.Area, b.Digits), -1);
        if (b.SeparatorAfter) {
            const auto sep = ColumnAt(layout, b.SeparatorCol());
            ASSERT_TRUE(sep);
            EXPECT_EQ(sep->Digit, -1);
            EXPECT_EQ(ColumnTwips(layout, b.SeparatorCol()), 30);
        }
    }
    // Column 0 is the issue column and Cols is one past the end; neither belongs to any block.
    EXPECT_FALSE(ColumnAt(layout, 0));
    EXPECT_FALSE(ColumnAt(layout, layout.Cols));
    EXPECT_EQ(ColumnTwips(layout, 0), 1000);
}

// Choices 0 to 7 mean all blocks, area 0, all positions, hundreds, tens, units, and each secondary
// number. Choice 6 in a plain game yields no block and only the issue column. AllTwoMr's 72
// columns are 1 + 4×10 + 2×13 + 5 separators.
INSTANTIATE_TEST_SUITE_P(
    AreaChoices, NumberGridCases,
    testing::Values(GridCase{"AllPlain",
                             kPlain,
                             0,
                             44,
                             {{0, 1, true, u"0至9号码"},
                              {3, 12, true, u"百位号码"},
                              {2, 23, true, u"十位号码"},
                              {1, 34, false, u"个位号码"}}},
                    GridCase{"AreaZeroPlain", kPlain, 1, 11, {{0, 1, false, u"0至9号码"}}},
                    GridCase{
                        "PositionsPlain",
                        kPlain,
                        2,
                        33,
                        {{3, 1, true, u"百位号码"}, {2, 12, true, u"十位号码"}, {1, 23, false, u"个位号码"}}},
                    GridCase{"HundredsPlain", kPlain, 3, 11, {{3, 1, false, u"百位号码"}}},
                    GridCase{"UnitsPlain", kPlain, 5, 11, {{1, 1, false, u"个位号码"}}},
                    GridCase{"NoSuchChoicePlain", kPlain, 6, 1, {}},
                    // (L + 2)(B + 1) + (M + 2)R = 44 + 30
                    GridCase{"AllTwoMr",
                             kTwoMr,
                             0,
                             72,
                             {{0, 1, true, u"0至9号码"},
                              {3, 12, true, u"百位号码"},
                              {2, 23, true, u"十位号码"},
                              {1, 34, true, u"个位号码"},
                              {4, 45, true, u"蓝球1"},
                              {5, 59, false, u"蓝球2"}}},
                    GridCase{"AreaZeroTwoMr", kTwoMr, 1, 11, {{0, 1, false, u"0至9号码"}}},
                    GridCase{"PositionsTwoMr",
                             kTwoMr,
                             2,
                             61,
                             {{3, 1, true, u"百位号码"},
                              {2, 12, true, u"十位号码"},
                              {1, 23, true, u"个位号码"},
                              {4, 34, true, u"蓝球1"},
                              {5, 48, false, u"蓝球2"}}},
                    GridCase{"TensTwoMr", kTwoMr, 4, 11, {{2, 1, false, u"十位号码"}}},
                    GridCase{"FirstMrAlone", kTwoMr, 6, 14, {{4, 1, false, u"蓝球1"}}},
                    GridCase{"SecondMrAlone", kTwoMr, 7, 14, {{5, 1, false, u"蓝球2"}}}),
    [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.Name); });

TEST(InferLayout, OneSecondaryNumberIsCaptionedByTheAreaAlone)
{
    // One secondary number 0..15. Its captions drop the index except in the run-time option, which
    // still appends 1.
    const GameSizes g{9, 3, 15, 1};
    const NumberGridLayout layout = NumberGrid(g, 0, Names());
    EXPECT_EQ(layout.Blocks.back().Caption, u"蓝球"_s);
    EXPECT_EQ(RunTimeOptionCaption(46, g, Names()), u"蓝球号码1"_s);
    EXPECT_EQ(SubareaItems(g, Names()),
              (QStringList{u"全部号码"_s, u"0至9分布"_s, u"全部位码"_s, u"百位号码"_s, u"十位号码"_s,
                           u"个位号码"_s, u"蓝球"_s}));
    EXPECT_EQ(Subarea2Items(kTwoMr, Names()), (QStringList{u"全部号码"_s, u"百位号码"_s, u"十位号码"_s,
                                                           u"个位号码"_s, u"蓝球1"_s, u"蓝球2"_s}));
}

// PeriodRow(index, count, ascending) puts index 0 in row 2 when descending and in row 6 when
// ascending, for five periods.
TEST(InferLayout, RowOrderFollowsListAsc)
{
    // Five periods: oldest first from row 2, or newest in row 2.
    EXPECT_EQ(PeriodRow(0, 5, false), 2);
    EXPECT_EQ(PeriodRow(4, 5, false), 6);
    EXPECT_EQ(PeriodRow(0, 5, true), 6);
    EXPECT_EQ(PeriodRow(4, 5, true), 2);
    // Scrolled to the end when the rows do not fit, to row 2 otherwise; an
    // empty table is left alone.
    EXPECT_EQ(BuildTopRow(false, 100, 20), 99);
    EXPECT_EQ(BuildTopRow(false, 10, 20), 2);
    EXPECT_EQ(BuildTopRow(true, 100, 20), 2);
    EXPECT_EQ(BuildTopRow(true, 2, 20), -1);
    EXPECT_EQ(BuildTopRow(false, 2, 20), -1);
    // The newest period, where the keys start: the top or the bottom row,
    // none in an empty table.
    EXPECT_EQ(NewestPeriodRow(false, 100, 2), 99);
    EXPECT_EQ(NewestPeriodRow(true, 100, 2), 2);
    EXPECT_EQ(NewestPeriodRow(false, 3, 2), 2);
    EXPECT_EQ(NewestPeriodRow(true, 61, 1), 1);
    EXPECT_EQ(NewestPeriodRow(false, 2, 2), -1);
    EXPECT_EQ(NewestPeriodRow(true, 1, 1), -1);
}

TEST(InferLayout, PeriodDefaultsAndRange)
{
    // 500 draws and "下期": the last 40 items.
    const PeriodChoice c = DefaultPeriods(501, 40);
    EXPECT_EQ(c.Start, 461);
    EXPECT_EQ(c.End, 500);
    EXPECT_EQ(c.Index, 500);
    EXPECT_EQ(DefaultPeriods(30, 40).Start, 0);
    EXPECT_EQ(DefaultPeriods(1, 40).Start, 0);
    // A course of nothing stays inside the list.
    EXPECT_EQ(DefaultPeriods(501, 0).Start, 500);
    EXPECT_EQ(DefaultPeriods(501, -3).Start, 500);

    // RangeCount is end − start + 1 (500 − 461 + 1 = 40) and is 0 when start passes end.
    EXPECT_EQ(StoreRange(461, 500, 500).RangeCount, 40);
    EXPECT_EQ(StoreRange(7, 7, 0).RangeCount, 1);
    EXPECT_EQ(StoreRange(8, 7, 0).RangeCount, 0);
    EXPECT_EQ(StoreRange(-1, -1, -1).StatPeriod, -1);
}

TEST(InferLayout, BcTaxisHoldsItsDefaultInsideTheList)
{
    // Three digits 0..9 give items 0 to 4, with 3 as the default.
    EXPECT_EQ(BcTaxisItems(kPlain), (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(BcTaxisDefault(kPlain), 3);
    // Five positions over 0..5: items 0..2, the last selected.
    EXPECT_EQ(BcTaxisDefault(GameSizes{5, 5, 0, 0}), 2);
}

TEST(InferViews, FindViewByCaption)
{
    ViewCaptions c;
    c.ListAll = u"历史分布图"_s;
    // Stat and list captions are built for a 10-period count, so list 4 is captioned 10期出数分布.
    for (int16_t k = 0; k < 8; ++k) {
        c.List[static_cast<size_t>(k)] = OptListCaption(k, 10);
        c.Stat[static_cast<size_t>(k)] = OptStatCaption(k, 10);
    }
    c.StatAll = u"综合排行"_s;
    c.All = u"综合"_s;
    c.Filter = {u"AC值"_s, u"和值"_s};
    c.Cycle = u"循环分布数据"_s;
    c.Gather = {u"组选号码生克"_s, u"百位与十位生克"_s, u"十位与个位生克"_s, u"个位与百位生克"_s};
    c.FilterMiss = {u"遗漏值"_s, u"最大遗漏"_s, u"平均遗漏"_s, u"出现概率"_s};
    c.FilterMiss2 = {u"遗漏组值"_s, u"最大遗漏组"_s, u"平均遗漏组值"_s, u"出现概率组值"_s, u"次数统计组值"_s};

    EXPECT_EQ(FindView(c, u"10期出数分布"_s).Id, (ViewId{ViewFamily::List, 4}));
    // An empty caption and the partial 期出数分布 both resolve to list 4.
    EXPECT_EQ(FindView(c, u""_s).Id, (ViewId{ViewFamily::List, 4}));
    EXPECT_EQ(FindView(c, u"期出数分布"_s).Id, (ViewId{ViewFamily::List, 4}));
    const ViewOption unknown = FindView(c, u"没有这个"_s);
    // An unknown caption falls back to ListAll on tab 1.
    EXPECT_EQ(unknown.Id, (ViewId{ViewFamily::ListAll, 0}));
    EXPECT_EQ(unknown.Tab, 1);
    EXPECT_EQ(FindView(c, u"和值"_s).Id, (ViewId{ViewFamily::Filter, 1}));
    EXPECT_EQ(FindView(c, u"和值"_s).Tab, 2);
    EXPECT_EQ(FindView(c, u"综合"_s).Id, (ViewId{ViewFamily::All, 0}));
    // Of two equal captions the earlier in the order wins.
    c.Filter[1] = u"综合排行"_s;
    EXPECT_EQ(FindView(c, u"综合排行"_s).Id, (ViewId{ViewFamily::Filter, 1}));
}

TEST(InferViews, TopBarKindZeroAfterKindFive)
{
    // PlanTopBar takes a starting geometry, so a plan can start from the one before. Kind 5 widens
    // the colour box to 2000 twips and renames it.
    const TopBarPlan five = PlanTopBar(5, TopBarDesign());
    EXPECT_EQ(five.ColorCaption, u"突出循环码"_s);
    EXPECT_EQ(five.Geometry[size_t(TopCtl::chkPTColor)].width(), 2000);
    // Planning kind 0 from kind 5's geometry restores the width of 1000 and places the colour box,
    // hit box and subarea list.
    const TopBarPlan zero = PlanTopBar(0, five.Geometry);
    EXPECT_EQ(zero.ColorCaption, u"行颜色"_s);
    const QRect color = zero.Geometry[size_t(TopCtl::chkPTColor)];
    EXPECT_EQ(color.width(), 1000);
    EXPECT_EQ(color.left(), 10280);
    EXPECT_EQ(zero.Geometry[size_t(TopCtl::chkPTShowHit)].left(), 8480);
    EXPECT_EQ(zero.Geometry[size_t(TopCtl::cboPTSubarea)].left(), 11290);
    EXPECT_TRUE(zero.Shown[size_t(TopCtl::cboPTSubarea)]);
    EXPECT_FALSE(zero.Shown[size_t(TopCtl::lblPT4)]);

    // Kinds 1 and 3 from the design places.
    const TopBarPlan one = PlanTopBar(1, TopBarDesign());
    EXPECT_TRUE(one.ColorCaption.isEmpty());
    EXPECT_EQ(one.Geometry[size_t(TopCtl::chkPTSort)].left(), 2655);
    EXPECT_EQ(one.Geometry[size_t(TopCtl::cboPTSubarea2)].left(), 4260);
    const TopBarPlan three = PlanTopBar(3, TopBarDesign());
    EXPECT_EQ(three.Geometry[size_t(TopCtl::chkPTSort)].left(), 4590);
    EXPECT_EQ(three.Geometry[size_t(TopCtl::chkPTColor)].left(), 4590);
    EXPECT_EQ(PlanTopBar(2, TopBarDesign()).Geometry[size_t(TopCtl::cboPTSubarea)].left(), 7120);
    EXPECT_TRUE(PlanTopBar(4, TopBarDesign()).ShowChart);
    // lblPT4 stays hidden for every kind from -1 to 9.
    for (int kind = -1; kind <= 9; ++kind)
        EXPECT_FALSE(PlanTopBar(kind, TopBarDesign()).Shown[size_t(TopCtl::lblPT4)]) << kind;
}

TEST(InferViews, TopBarControlsKeepClearOfEachOtherAndOfTheLabelWords)
{
    // The words after the lists stand just right of them; a following
    // control leaves room for one word (330 twips).
    const TopBarLabelMarks marks = TopBarMarks();
    // Each word after a list is drawn 30 twips to the right of that list's design edge, measured
    // from its label's left.
    const TopBarGeometry design = TopBarDesign();
    const auto right = [&](TopCtl c) { return design[size_t(c)].left() + design[size_t(c)].width(); };
    EXPECT_EQ(marks.RangeTo, right(TopCtl::cboPTStart) + 30);
    EXPECT_EQ(marks.RangeEnd, right(TopCtl::cboPTEnd) + 30);
    EXPECT_EQ(marks.PeriodEnd, right(TopCtl::cboPTIndex) + 30);
    EXPECT_EQ(marks.PlacesEnd, 1365);
    EXPECT_LE(marks.RangeTo + 330, design[size_t(TopCtl::cboPTEnd)].left());
    EXPECT_LE(marks.RangeEnd + 330, design[size_t(TopCtl::LblPT1)].width());

    struct Word {
        TopCtl Label;
        int At;
    };
    // The words' label-relative offsets; they are checked only while their label is shown.
    const Word words[] = {{TopCtl::LblPT1, marks.RangeTo},
                          {TopCtl::LblPT1, marks.RangeEnd},
                          {TopCtl::LblPT2, marks.PeriodEnd},
                          {TopCtl::LblPT3, marks.PlacesEnd}};
    const auto isLabel = [](TopCtl c) {
        return c == TopCtl::LblPT1 || c == TopCtl::LblPT2 || c == TopCtl::LblPT3 || c == TopCtl::lblPT4;
    };
    const auto overlap = [](int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; };
    // For kinds 0 to 8, shown controls must end inside TopBarExtent and must not cover a word's
    // 330 twips. No two non-label controls may overlap.
    for (int kind = 0; kind <= 8; ++kind) {
        const TopBarPlan plan = PlanTopBar(kind, TopBarDesign());
        for (int c = 0; c < kTopCtlCount; ++c) {
            if (plan.Shown[size_t(c)]) {
                EXPECT_LE(plan.Geometry[size_t(c)].left() + plan.Geometry[size_t(c)].width(), TopBarExtent())
                    << kind;
            }
        }
        for (int a = 0; a < kTopCtlCount; ++a) {
            const auto ca = static_cast<TopCtl>(a);
            if (!plan.Shown[size_t(a)] || isLabel(ca))
                continue;
            const QRect ra = plan.Geometry[size_t(a)];
            for (const Word& w : words) {
                if (!plan.Shown[size_t(w.Label)])
                    continue;
                const int at = design[size_t(w.Label)].left() + w.At;
                EXPECT_FALSE(overlap(ra.left(), ra.left() + ra.width(), at, at + 330)) << kind << " " << a;
            }
            for (int b = a + 1; b < kTopCtlCount; ++b) {
                const auto cb = static_cast<TopCtl>(b);
                if (!plan.Shown[size_t(b)] || isLabel(cb))
                    continue;
                // Kind 3 puts the sort and colour boxes at the same left (4590), so that pair is
                // exempt.
                if (kind == 3 && ca == TopCtl::chkPTColor && cb == TopCtl::chkPTSort)
                    continue; // one place, the relation view shows one of the two
                const QRect rb = plan.Geometry[size_t(b)];
                EXPECT_FALSE(overlap(ra.left(), ra.left() + ra.width(), rb.left(), rb.left() + rb.width()))
                    << kind << " " << a << " " << b;
            }
        }
    }
}

TEST(InferViews, ANarrowTopBarRunsOnInRows)
{
    const TopBarPlan plan = PlanTopBar(0, TopBarDesign());
    const auto at = [](const TopBarRows& rows, TopCtl c) { return rows.Geometry[static_cast<size_t>(c)]; };
    // Wide enough: one row, as planned.
    const TopBarRows wide = WrapTopBar(plan, TopBarExtent());
    EXPECT_EQ(wide.Rows, 1);
    EXPECT_EQ(wide.Geometry, plan.Geometry);
    // Narrower: the range label with its two lists, then the display modes
    // in the first row; the rest in the second, from its left edge on,
    // keeping their distances.
    const TopBarRows narrow = WrapTopBar(plan, 9960);
    EXPECT_EQ(narrow.Rows, 2);
    for (const TopCtl c : {TopCtl::LblPT1, TopCtl::cboPTStart, TopCtl::cboPTEnd, TopCtl::picPTKind})
        EXPECT_EQ(at(narrow, c), plan.Geometry[static_cast<size_t>(c)]) << static_cast<int>(c);
    const QRect hit = plan.Geometry[static_cast<size_t>(TopCtl::chkPTShowHit)];
    EXPECT_EQ(at(narrow, TopCtl::chkPTShowHit), hit.translated(-hit.left(), kTopBarRowHeight));
    EXPECT_EQ(at(narrow, TopCtl::cboPTSubarea).left() - at(narrow, TopCtl::chkPTShowHit).left(),
              plan.Geometry[static_cast<size_t>(TopCtl::cboPTSubarea)].left() - hit.left());
    // A label and its lists stay together even where they are wider than
    // the bar.
    const TopBarRows tiny = WrapTopBar(plan, 3000);
    EXPECT_EQ(at(tiny, TopCtl::cboPTEnd).top(), plan.Geometry[static_cast<size_t>(TopCtl::cboPTEnd)].top());
    EXPECT_EQ(at(tiny, TopCtl::picPTKind).left(), 0);
    // The narrowest window needs two rows for some kinds, never more.
    EXPECT_EQ(TopBarMostRows(kFrameMinWidth - 2 * kTopBarLeft), 2);
    EXPECT_EQ(TopBarMostRows(TopBarExtent()), 1);
}

TEST(InferFrame, TallerRowsMakeRoomBelowThem)
{
    FrameInput in;
    in.W = 12000;
    in.H = 8000;
    in.Key = u"Data"_s;
    const FrameLayout designed = LayoutFrame(in);
    // Both the top bar and the tabs row grow past their designed heights; the view gives up both
    // increases.
    in.TopHeight = 2 * kTopBarRowHeight;
    in.TabsRowHeight = kTabClosedHeight + 100;
    const FrameLayout taller = LayoutFrame(in);
    // The view starts below the second row and gives up the height of both.
    EXPECT_EQ(taller.Top.height(), 2 * kTopBarRowHeight);
    EXPECT_EQ(taller.View.top(), designed.View.top() + kTopBarRowHeight);
    EXPECT_EQ(taller.View.height(), designed.View.height() - kTopBarRowHeight - 100);
    // The strip's row of tabs is as high as drawn; the page holder stands
    // below it, as high as designed.
    EXPECT_EQ(taller.TabsRowHeight, kTabClosedHeight + 100);
    EXPECT_EQ(taller.Tabs.height(), kTabOpenHeight + 100);
    EXPECT_EQ(taller.Holder.top() - taller.Tabs.top(), designed.Holder.top() - designed.Tabs.top() + 100);
    EXPECT_EQ(taller.Holder.height(), designed.Holder.height());
    EXPECT_EQ(taller.Tabs.bottom(), designed.Tabs.bottom());
    // A row lower than designed counts as designed.
    in.TopHeight = 0;
    in.TabsRowHeight = 100;
    EXPECT_EQ(LayoutFrame(in).View, designed.View);
}

TEST(InferFrame, PageSizingAndScrollBar)
{
    // Holder V = W - 190 for a window of width W.
    FrameInput in;
    in.H = 8000;
    in.Key = u"Sort"_s;
    in.W = 9240 + 190;
    FrameLayout out = LayoutFrame(in);
    EXPECT_EQ(out.Holder.width(), 9240);
    EXPECT_EQ(out.PageWidth, 9000);
    EXPECT_FALSE(out.BarVisible);
    // An 8000 holder is narrower than the Sort page, so the bar shows with a maximum of 880.
    in.W = 8000 + 190;
    out = LayoutFrame(in);
    EXPECT_TRUE(out.BarVisible);
    EXPECT_EQ(out.BarMax, 880);
    EXPECT_EQ(out.BarSmallChange, 89);
    in.W = 10000 + 190;
    out = LayoutFrame(in);
    // A 10000 holder centres a 9760 page: 10000 − 2 × 120.
    EXPECT_EQ(out.PageWidth, 9760);
    EXPECT_EQ(out.PageLeft, 120);

    in.Key = u"Data"_s;
    in.W = 8000 + 190;
    out = LayoutFrame(in);
    // The Data page uses different widths: 7260 with a bar maximum of 760 for the same holder.
    EXPECT_EQ(out.PageWidth, 7260);
    EXPECT_EQ(out.BarMax, 760);
    EXPECT_EQ(out.BarSmallChange, 77);

    EXPECT_EQ(PosPageWidth(3), 5700);
    in.Key = u"Character"_s;
    in.W = 7440 + 190;
    out = LayoutFrame(in);
    // The character page keeps its six columns clear of each other and
    // scrolls instead; the relation page keeps its list whole.
    EXPECT_EQ(out.PageWidth, kCharacterPageMin);
    EXPECT_TRUE(out.BarVisible);
    // The bar's range is the page minimum less the holder width minus 1500, the width the
    // character page is compared against.
    EXPECT_EQ(out.BarMax, kCharacterPageMin - (7440 - 1500));
    // The bar stands below the options' last row and inside the window.
    EXPECT_GE(out.BarTop, out.Holder.top() + 840 + kOptionHeight);
    EXPECT_LE(out.BarTop + 255, in.H - kDialogFrame.Height);
    // Character page column 4 stands one 1215 width plus a 105 gap past column 1.
    EXPECT_EQ(CharacterPage(kCharacterPageMin)[4].x() - CharacterPage(kCharacterPageMin)[1].x(), 1215 + 105);
    in.Key = u"Relate"_s;
    out = LayoutFrame(in);
    EXPECT_EQ(out.PageWidth, kRelatePageMin);
    EXPECT_FALSE(out.BarVisible);
    in.Key = u"Pos"_s;
    out = LayoutFrame(in);
    EXPECT_EQ(out.PageWidth, 3960);
    in.Key = u"Character"_s;

    // A low window: no view area, the tabs 60 below its top.
    in.H = kTopBarHeight + kTabOpenHeight + 580;
    out = LayoutFrame(in);
    EXPECT_EQ(out.View.height(), 0);
    EXPECT_EQ(out.Tabs.top(), 360 + 60);
    // Four numbers: four columns on the position page.
    const std::vector<QPoint> pos = PosPage(4240, 4);
    ASSERT_EQ(pos.size(), 10u);
    // Ten points for four numbers: the last lies in the fourth column, 120 + 3 × 1000.
    EXPECT_EQ(pos[9].x(), 120 + 1000 * 3);
}

} // namespace
} // namespace kelton
