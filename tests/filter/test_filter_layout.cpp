/*
 * Checks the filter window's pure layout functions against fixed numbers in twips. These cover the
 * frames and columns from the window size, spreading the bet-type options on the set panel, the
 * results panel, the condition panel and its scroll bar, the condition rows, the digit grids and
 * the other-page note. Every test is a table of inputs against a whole expected struct compared
 * with EXPECT_EQ, so each layout struct needs an equality operator. A failing case is reported by
 * its name.
 */
#include "filter/filter_layout.h"

#include <gtest/gtest.h>

namespace kelton {
namespace {

struct FrameCase {
    const char* name;
    int32_t width, height;
    // These are the results frame's and its panel's widths as they stood before the resize. The
    // expected struct holds their new values.
    int16_t resultWidth, resultPanelWidth; // before
    FilterFrameLayout expected;
};

TEST(FilterLayoutTest, FramesFollowTheWindow)
{
    // In the wider case the height is 9000 - 660 = 8340, and the panel height is 8340 - 360 =
    // 7980. Both widths grow by 15000 - 11975 = 3025, giving 6280 and 6200. The same extra width
    // turns negative for the 8790 case, where 3255 - 3185 = 70. For the largest case, 32767 is
    // used in place of 90000.
    const FrameCase cases[] = {
        {"as designed", 11975, 7635, 3255, 3175, {6975, 6615, 3255, 3175}},
        {"wider: only the results frame grows", 15000, 9000, 3255, 3175, {8340, 7980, 6280, 6200}},
        {"below the least size counts as it", 2000, 3000, 3255, 3175, {5540, 5180, 3255, 3175}},
        {"results frame too narrow for its box keeps the box",
         8790,
         7635,
         3255,
         3175,
         {6975, 6615, 70, 3175}},
        {"just wide enough for the box", 8801, 7635, 3255, 3175, {6975, 6615, 81, 1}},
        {"past 16 bits counts as 32767", 90000, 90000, 3255, 3175, {32107, 31747, 24047, 23967}},
    };
    for (const FrameCase& c : cases)
        EXPECT_EQ(LayoutFilterFrames(c.width, c.height, c.resultWidth, c.resultPanelWidth), c.expected)
            << c.name;
}

// Below the designed 11975 both widths become width - 3455 (11974 gives 8519, 7900 gives 4445),
// and the flag turns true. At or above 11975 they stay at 8520 and 8535.
TEST(FilterLayoutTest, TheResultsStayWholeAndTheSettingsScrollInANarrowWindow)
{
    const struct {
        const char* name;
        int32_t width;
        FilterColumns expected;
    } cases[] = {
        {"as designed", 11975, {8520, 8535, false}},
        {"wider", 15000, {8520, 8535, false}},
        {"a twip narrower", 11974, {8519, 8519, true}},
        {"beside a side panel", 7900, {4445, 4445, true}},
        {"below the least counts as it", 1000, {1800, 1800, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayoutFilterColumns(c.width), c.expected) << c.name;
}

struct SetCase {
    const char* name;
    int16_t panelHeight;
    SetPanelLayout expected;
};

TEST(FilterLayoutTest, BetTypesSpreadBetweenTheSeparators)
{
    // These design tops are also what the set panel must keep unchanged when the separator lies
    // above the options.
    const std::array<int16_t, 5> designTops{4080, 4440, 4800, 5160, 5520};
    const std::array<int16_t, 5> heights{255, 255, 255, 255, 255};
    const std::array<int16_t, 5> kOneColumn{1080, 1080, 1080, 1080, 1080};
    // In every case the separator sits 615 above the panel's bottom (6615 gives 6000, 5000 gives
    // 4385), and the last field is 240 below the separator.
    const SetCase cases[] = {
        // gap 6000 - 3600 = 2400; (2400 - 1275) \ 6 = 187
        {"as designed", 6615, {6000, {3787, 4229, 4671, 5113, 5555}, kOneColumn, 6240}},
        // (785 - 1275) \ 6 truncates to -81: two columns, (785 - 765) \ 4 = 5
        {"no room for six gaps: two columns",
         5000,
         {4385, {3605, 3865, 4125, 3605, 3865}, {120, 120, 120, 1800, 1800}, 4625}},
        // (1500 - 1275) \ 6 = 37: too close, two columns 183 apart
        {"too little room: two columns",
         5715,
         {5100, {3783, 4221, 4659, 3783, 4221}, {120, 120, 120, 1800, 1800}, 5340}},
        // (1545 - 1275) \ 6 = 45: one column still
        {"just room for one column", 5760, {5145, {3645, 3945, 4245, 4545, 4845}, kOneColumn, 5385}},
        {"separator above the options: they stay", 4000, {3385, designTops, kOneColumn, 3625}},
        {"panel no higher than 615: separator at 0", 615, {0, designTops, kOneColumn, 240}},
    };
    for (const SetCase& c : cases)
        EXPECT_EQ(LayoutSetPanel(c.panelHeight, FilterDesign::kLineSet3Y, designTops, heights), c.expected)
            << c.name;
}

struct ResultCase {
    const char* name;
    int16_t panelWidth, panelHeight, gridWidth, gridHeight, fixedCols;
    ResultPanelLayout expected;
};

// The separator again sits 615 above the panel's bottom, and the grid is 40 narrower than the
// panel.
TEST(FilterLayoutTest, ResultsGridAndButtonsFollowThePanel)
{
    const ResultCase cases[] = {
        // the buttons share 3175 - 1710 = 1465 in three gaps of 488.3
        {"as designed", 3175, 6615, 3135, 4485, 800, {6000, 3135, 5120, 2055, 5720, 6240, 488, 1831}},
        {"secondary column takes its share",
         3175,
         6615,
         3135,
         4485,
         1200,
         {6000, 3135, 5120, 1655, 5720, 6240, 488, 1831}},
        {"wider", 6200, 7980, 3135, 4485, 800, {7365, 6160, 6485, 5080, 7085, 7605, 1497, 3849}},
        {"no room for the numbers column",
         1000,
         6615,
         3135,
         4485,
         800,
         {6000, 960, 5120, -1, 5720, 6240, -237, 381}},
        {"panel of 40: grid keeps its width",
         40,
         6615,
         3135,
         4485,
         800,
         {6000, -1, 5120, 2055, 5720, 6240, -557, -259}},
        {"grid top below the separator: grid keeps its height",
         3175,
         1000,
         3135,
         4485,
         800,
         {385, 3135, -1, 2055, 5085, 625, 488, 1831}},
    };
    for (const ResultCase& c : cases)
        EXPECT_EQ(LayoutResultPanel(c.panelWidth, c.panelHeight, FilterDesign::msgResult.Top, c.gridWidth,
                                    c.gridHeight, c.fixedCols, FilterDesign::kResultButtonWidth),
                  c.expected)
            << c.name;
}

TEST(FilterLayoutTest, ConditionPanelFollowsItsHeight)
{
    // In the taller-tab case the sixth field grows by 85 (310 to 395) and the seventh shrinks by
    // the same 85 (5635 to 5550), so their sum stays 5945.
    EXPECT_EQ(LayoutChipPanel(6615, 250), (ChipPanelLayout{6270, 6240, 6240, 6015, 5635, 310, 5635}));
    // Taller tabs push the rows' box down and keep its bottom.
    EXPECT_EQ(LayoutChipPanel(6615, 375), (ChipPanelLayout{6270, 6240, 6240, 6015, 5635, 395, 5550}));
}

struct ScrollCase {
    const char* name;
    int16_t inner, rows;
    bool otherTab;
    ConditionScroll expected;
};

TEST(FilterLayoutTest, RowsScrollBar)
{
    const ScrollCase cases[] = {
        {"box below 5480: bar 5000 high", 5479, 16100, false, {5000, 11071, true}},
        {"box of 5480: bar fills it under the header", 5480, 16100, false, {5030, 11070, true}},
        {"rows fit: no scrolling", 16550, 16100, false, {16100, 1, false}},
        {"rows overflow by one twip: still no bar", 16551 - 2, 16100, false, {16099, 1, false}},
        {"other-filter tab hides it", 5635, 16100, true, {5185, 10915, false}},
    };
    for (const ScrollCase& c : cases)
        EXPECT_EQ(LayoutConditionScroll(c.inner, FilterDesign::picChipInHeader.Height, c.rows, c.otherTab),
                  c.expected)
            << c.name;
    // The rows start at 480 and move up by the scroll value, so a value of 1000 gives 480 - 1000 =
    // -520.
    EXPECT_EQ(ConditionRowsTop(0), 480);
    EXPECT_EQ(ConditionRowsTop(1000), -520);
}

TEST(FilterLayoutTest, ConditionRowsAndDigitGrids)
{
    EXPECT_EQ(ConditionRowAt(0),
              (ConditionRowBoxes{
                  {120, 60, 255, 225}, {420, 80, 975, 240}, {1560, 40, 2175, 270}, {4080, 60, 255, 255}}));
    // Rows are 350 twips apart: row 45 is 45 × 350 = 15750 below row 0, so the check box is at 60
    // + 15750.
    EXPECT_EQ(ConditionRowAt(45).Check.Top, 15810);
    EXPECT_EQ(ConditionRowAt(45).Name.Top, 15830);
    EXPECT_EQ(ConditionRowAt(45).Value.Top, 15790);
    // One more row pair adds 700 = 2 × 350 to the total height, which is why 3 gives 16100 and 1
    // gives 15400.
    EXPECT_EQ(ConditionRowsHeight(3), 16100);
    EXPECT_EQ(ConditionRowsHeight(1), 15400);

    // The number of grid rows is len / 5 + 1 with integer division: 4 gives 1, 9 gives 2, 10 gives
    // 3 and 15 gives 4.
    const std::pair<int16_t, int16_t> rows[] = {{4, 1}, {5, 2}, {9, 2}, {10, 3}, {14, 3}, {15, 4}};
    for (const auto& [len, expected] : rows)
        EXPECT_EQ(DigitGridRows(len), expected) << "largest value " << len;
}

TEST(FilterLayoutTest, TheOtherPagesNoteStaysOnItsPage)
{
    EXPECT_EQ(OtherNoteTop(4185), 3600); // as designed
    EXPECT_EQ(OtherNoteTop(3630), 3255); // a low page: 120 above its bottom
}

} // namespace
} // namespace kelton
