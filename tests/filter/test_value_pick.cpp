/*
 * Tests ConditionPickText, which gives the value picker the value names, a hint and the offered
 * bounds for a row of view 0 at an issue position. The fixture builds a small game of draws 123,
 * 456 and 581. The text Pick passes only heads the hint; the issue position chooses which draw the
 * hint looks back on.
 */
#include "filter/value_pick.h"

#include <memory>

#include <gtest/gtest.h>

#include "data/app_state.h"
#include "data/lottor_data.h"
#include "data/value_set.h"
#include "engine/stat.h"
#include "platform/name_tables.h"
#include "support/small_game.h"
#include "support/test_support.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

class ValuePick : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_game = test::SmallGame(Path(u"game"_s), {"123", "456", "581"});
    }
    // The issue is a position among the draws, 0 to 2 here and 3 for the next one.
    ValuePickText Pick(int16_t row, int32_t issue, const QString& text = u"2024002"_s) const
    {
        return ConditionPickText(*m_game, *m_game->StatView(0), row, issue, text);
    }
    std::unique_ptr<CLottorData> m_game;
};

TEST_F(ValuePick, PlainRowsHaveNeitherNamesNorHint)
{
    for (int16_t row : {0, 5, 19, 43, 44, 45}) {
        const ValuePickText text = Pick(row, 1);
        EXPECT_EQ(text.Names, QString()) << row;
        EXPECT_EQ(text.Hint, QString()) << row;
    }
}

TEST_F(ValuePick, TheValuesOfferedHoldTheValuesSet)
{
    struct Case {
        int16_t Row;
        const char16_t* Values; // nullptr: the default set
        int16_t Low;
        int16_t High;
    };
    // The miss and interval sums offer their usual 0..100, or up to the
    // highest value set.
    const Case cases[] = {
        {0, nullptr, 1, 3},    {1, nullptr, 0, 27}, {2, nullptr, 0, 100}, {2, u"0-140", 0, 140},
        {3, u"5 250", 0, 250}, {3, u"", 0, 100},    {45, u"2", 0, 9},
    };
    // The cases run in order on one view, so a set stays for the later cases of its row. Row 2
    // offers 0..100 until 0-140 is set, and row 3 is widened to 250 by "5 250", then drops back to
    // 100 once its set is empty. Row 1 offers 0..27, and row 45 keeps 0..9 whatever is set.
    CStat& view = *m_game->StatView(0);
    for (const Case& c : cases) {
        if (c.Values)
            view.SetShrinkVal(c.Row, StrToRange(QString::fromUtf16(c.Values), 0, 32676));
        const ValuePickText text = Pick(c.Row, 1);
        EXPECT_EQ(text.Low, c.Low) << c.Row;
        EXPECT_EQ(text.High, c.High) << c.Row;
    }
}

TEST_F(ValuePick, PatternRowsNameTheirValues)
{
    // Row 37's names are feature legend 0, 27 pairs of the form "n=name". Its hint lists the hot,
    // warm and cold classes that view 0 gives for issue 1.
    const ValuePickText hot = Pick(37, 1);
    EXPECT_EQ(hot.Names, FeatureLegend(0));
    EXPECT_TRUE(hot.Names.startsWith(u"0="_s));
    EXPECT_EQ(hot.Names.count(u'='), 27);
    const CStat& view = *m_game->StatView(0);
    EXPECT_EQ(hot.Hint, u"期号：2024002\n"_s + ClassList(u"热号："_s, view.GetHWC(1, 0)) +
                            ClassList(u"  温号："_s, view.GetHWC(1, 1)) +
                            ClassList(u"  冷号："_s, view.GetHWC(1, 2)));
    EXPECT_EQ(Pick(42, 1).Names, FeatureLegend(5));
}

TEST_F(ValuePick, RoadsAreTheNumbersByTheirRemainder)
{
    // At issue 2 these rows list the digits by their remainder on division by 3.
    for (int16_t row : {23, 24, 25, 38})
        EXPECT_EQ(Pick(row, 2).Hint, u"期号：2024002\n０路：0369  １路：147  ２路：258"_s) << row;
}

TEST_F(ValuePick, RiseAndFallNameThePreviousDrawHighestPlaceFirst)
{
    // The first issue has no previous draw: no hint, the names stay.
    const ValuePickText first = Pick(41, 0, u"2024001"_s);
    EXPECT_EQ(first.Hint, QString());
    EXPECT_EQ(first.Names, FeatureLegend(4));
    EXPECT_EQ(Pick(31, 0).Hint, QString());
    // Position 3 is past the last draw, so the previous draw is 581. At issue 1 it is 123.
    EXPECT_EQ(Pick(41, 3, u"下期"_s).Hint, u"期号：下期\n上期号码：581"_s);
    EXPECT_EQ(Pick(33, 1).Hint, u"期号：2024002\n上期号码：123"_s);
}

TEST_F(ValuePick, ClassListsOfTheNeighbourAndRepeatClasses)
{
    // The draw before issue 1 is 1 2 3.
    EXPECT_EQ(Pick(26, 1).Hint, u"期号：2024002\n邻号：04  孤号：56789  传号：123"_s);
    EXPECT_EQ(Pick(28, 1).Hint,
              u"期号：2024002\n邻号：04  孤号：56789  传(复)号：123  隔号：  中号：0456789"_s);
    EXPECT_EQ(Pick(29, 1).Hint, u"期号：2024002\n复号：123  隔号：  中号：0456789"_s);
    // No previous draw for the first issue: the lists are empty.
    EXPECT_EQ(Pick(39, 0, u"2024001"_s).Hint, u"期号：2024001\n邻号：  孤号：  传号："_s);
    EXPECT_EQ(Pick(36, 2).Hint, u"期号：2024002\n大号：789  中号：3456  小号：012"_s);
}

} // namespace
} // namespace kelton
