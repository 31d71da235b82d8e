// The keys and number tables worked out from the draws are those the
// statistics build stores in the views' files.

#include <gtest/gtest.h>

#include "engine/stat.h"
#include "engine/stat_views.h"
#include "engine/view_numbers.h"
#include "stat_reference.h"
#include "stat_test_views.h"

namespace kelton::test {
namespace {

// Fixture for the tests below. Each case makes a random history from the shape, draw count and
// seed, flattens it, and builds the views with BuiltViews. The tests then check that the
// standalone functions give what the build wrote.
class ViewNumbersAgainstBuild : public ::testing::TestWithParam<ShapeCase> {
protected:
    void SetUp() override
    {
        const ShapeCase& c = GetParam();
        history = RandomHistory(c.Shape, c.Draws, c.Seed);
        flat = history.Flat();
        // Asserting here ends the test when the build fails, so the comparisons never read views
        // that were not built.
        ASSERT_TRUE(built.Build(c.Shape, history));
    }
    // Number of int16 slots per draw in the flat history, one for each position 0 through BM,
    // passed to both functions as the stride.
    size_t Stride() const { return static_cast<size_t>(GetParam().Shape.BM() + 1); }
    CStat& View(int v) { return *built.Set.Views[static_cast<size_t>(v)]; }

    History history;
    std::vector<int16_t> flat;
    BuiltViews built;
};

// Every view's table against the one read from its file.
TEST_P(ViewNumbersAgainstBuild, NumberTablesAreTheFilesOwn)
{
    const Game& g = GetParam().Shape;
    for (int16_t v = 0; v < CStat::kViewCount; ++v) {
        const std::vector<int16_t> table = ViewNumTable(v, flat, history.Count(), Stride(), g.BcMain, g.N());
        EXPECT_EQ(table, View(v).NumTable()) << "view " << v;
    }
}

// From the first record, from one in the middle and from the next issue's.
TEST_P(ViewNumbersAgainstBuild, KeysAreThoseViewZeroKeeps)
{
    const Game& g = GetParam().Shape;
    const int32_t draws = history.Count();
    // Taking from = draws gives draws - from + 1 = 1 row, the next issue's keys. With 420 draws,
    // from = 210 gives 211 rows of N values each.
    for (const int32_t from : {0, draws / 2, draws}) {
        // Starts at 1 because view 0 holds no keys of its own, as the last test shows; it stores
        // the other views' keys.
        for (int16_t v = 1; v < CStat::kViewCount; ++v) {
            // Filled with -1 so that any slot ViewKeyRows leaves unwritten still shows up in the
            // comparison.
            std::vector<int16_t> rows(static_cast<size_t>(draws - from + 1) * static_cast<size_t>(g.N()), -1);
            ASSERT_TRUE(ViewKeyRows(v, flat, draws, Stride(), g.BcMain, g.N(), from, rows.data()));
            std::vector<int16_t> stored;
            // View 0 keeps each other view's keys as a stat array of kind ViewStatKind(v); these
            // are read back from the same starting record.
            View(0).StatArray(ViewStatKind(v), from, stored);
            EXPECT_EQ(rows, stored) << "view " << v << " from record " << from;
        }
    }
}

// OneDraw and NoDraws cover the edges. With 0 draws, every value of from is 0 and a single row is
// asked for.
INSTANTIATE_TEST_SUITE_P(Shapes, ViewNumbersAgainstBuild,
                         ::testing::Values(ShapeCase{"ThreeDigits", Game{9, 3, 0, 0, 10}, 420, 13},
                                           ShapeCase{"FourMainOneSecondary", Game{11, 4, 5, 1, 10}, 300, 3},
                                           ShapeCase{"TwentyOneValues", Game{20, 3, 0, 0, 10}, 260, 5},
                                           ShapeCase{"OneDraw", Game{9, 3, 0, 0, 10}, 1, 2},
                                           ShapeCase{"NoDraws", Game{9, 3, 0, 0, 10}, 0, 2}),
                         ShapeCaseName);

// A view or a history the build could not hold gives nothing.
TEST(ViewNumbers, NothingForWhatTheBuildCannotHold)
{
    // Two draws at stride 4, slot 0 of each left zero, then three digits.
    const std::vector<int16_t> draws = {0, 1, 2, 3, 0, 4, 5, 6};
    std::vector<int16_t> rows(30, -1);
    // View indices 8 and -1 both give an empty table.
    EXPECT_TRUE(ViewNumTable(8, draws, 2, 4, 3, 10).empty());
    EXPECT_TRUE(ViewNumTable(-1, draws, 2, 4, 3, 10).empty());
    // Three draws at stride 4 need 12 numbers, but only 8 are given.
    EXPECT_TRUE(ViewNumTable(1, draws, 3, 4, 3, 10).empty()) << "fewer numbers than draws";
    // The second draw holds 6, which is not among 6 values.
    EXPECT_TRUE(ViewNumTable(1, draws, 2, 4, 3, 6).empty()) << "a number beyond the values";
    // Four main positions need slot 4, which is past a stride of 4.
    EXPECT_TRUE(ViewNumTable(1, draws, 2, 4, 4, 10).empty()) << "more main positions than the stride";
    EXPECT_FALSE(ViewKeyRows(0, draws, 2, 4, 3, 10, 0, rows.data())) << "view 0 has no keys";
    // With 2 draws the next issue is record 2, so a start of 3 is refused.
    EXPECT_FALSE(ViewKeyRows(1, draws, 2, 4, 3, 10, 3, rows.data())) << "from beyond the next issue";
    // Failed calls write nothing into rows.
    EXPECT_EQ(rows, std::vector<int16_t>(30, -1));
}

} // namespace
} // namespace kelton::test
