/*
 * Checks that ExpandBets turns a selection of digits into bets and replaces a BetList's bets, type
 * and step history, reporting progress through the headless message display and asking a stop
 * question through a callback. Selections keep the group digits in slot 0 and the units, tens and
 * hundreds in slots 1 to 3. Refusals and a confirmed stop must leave the old list exactly as it
 * was. SelectionOf reads the chooser's picks from game data. The free helpers for counting
 * combinations, enabling row commands and choosing a popup row are checked by table.
 */
#include "filter/bet_commands.h"

#include <utility>
#include <vector>

#include <QStringList>

#include <gtest/gtest.h>

#include "core/msg_service.h"
#include "data/lottor_data.h"
#include "support/test_support.h"

namespace kelton {
namespace {

using Result = ExpandOutcome::Result;

// All ten digits: a full selection for one position or for the group.
std::vector<int16_t> AllDigits()
{
    return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}

// A group selection fills only slot 0; slots 1 to 3 stay empty.
BetSelection Group(std::vector<int16_t> digits)
{
    BetSelection s;
    s.Digits[0] = std::move(digits);
    return s;
}

// Arguments come units first, while bet texts read hundreds first, so Direct({3}, {2}, {1}) makes
// the bet "123".
BetSelection Direct(std::vector<int16_t> units, std::vector<int16_t> tens, std::vector<int16_t> hundreds)
{
    BetSelection s;
    s.Digits[1] = std::move(units);
    s.Digits[2] = std::move(tens);
    s.Digits[3] = std::move(hundreds);
    return s;
}

// The bets as numbers written hundreds first ("013").
QStringList BetTexts(const BetList& l)
{
    QStringList out;
    // BetText separates digits with spaces ("0 0 0"); removing them gives "000".
    for (int32_t i = 0; i < l.BetCount(); ++i)
        out << l.BetText(i, 3, 1).remove(QLatin1Char(' '));
    return out;
}

// A list of a few group bets with a step and an undone step, to see it
// survive.
BetList OldList()
{
    // Each bet is four numbers: a zero slot, then units, tens and hundreds. The loop makes the
    // group-3 bets 111 to 555.
    BetList l(3);
    std::vector<int16_t> digits;
    for (int16_t v = 1; v <= 5; ++v)
        digits.insert(digits.end(), {0, v, v, v});
    l.AssignBets(std::move(digits), BetType::Group3);
    // Two steps, each removing one bet; the undo then leaves one step in force and one that can be
    // redone.
    for (int32_t i : {0, 1}) {
        l.BeginStep();
        l.MarkRemoved(i);
        l.CloseStep();
    }
    l.Undo();
    return l;
}

// Compares counts, type, both step counters, each step's bet count, and every bet's level and
// text. Ids are not compared.
void ExpectSameList(const BetList& a, const BetList& b)
{
    ASSERT_EQ(a.BetCount(), b.BetCount());
    EXPECT_EQ(a.Type(), b.Type());
    EXPECT_EQ(a.BetStep(), b.BetStep());
    EXPECT_EQ(a.BetLastStep(), b.BetLastStep());
    for (int16_t k = 1; k <= a.BetLastStep(); ++k)
        EXPECT_EQ(a.BetStepCount(k), b.BetStepCount(k));
    for (int32_t i = 0; i < a.BetCount(); ++i) {
        EXPECT_EQ(a.Level(i), b.Level(i));
        EXPECT_EQ(a.BetText(i, 3, 1), b.BetText(i, 3, 1));
    }
}

// The fixture's m_msg and m_display stand in for the message service. Expand records every stop
// question in m_asked and answers with m_answer, which is false unless a test sets it.
class BetExpansion : public test::HeadlessMsgTest {
protected:
    ExpandOutcome Expand(BetType type, const BetSelection& sel, BetList& list, int16_t bcMain = 3)
    {
        return ExpandBets(type, sel, bcMain, list, m_msg, [this](const QString& q) {
            m_asked << q;
            return m_answer;
        });
    }

    QStringList m_asked;
    bool m_answer = false;
};

TEST_F(BetExpansion, TypesMakeTheirBetsInOrder)
{
    struct Row {
        const char* Name;
        BetType Type;
        BetSelection Sel;
        int32_t Count;
        QStringList BetTexts; // all of them, or the first and the last
    };
    // The counts follow from the types. Direct is the product of the positions: 2·1·2 = 4. Group-3
    // of n digits gives n(n-1), so 10 → 90 and 3 → 6. Group-6 gives C(n,3), so 10 → 120. All group
    // gives C(n+2,3), so 2 → 4 and 10 → 220. Triples give n.
    const std::vector<Row> rows = {
        {"direct, one digit each", BetType::Direct, Direct({3}, {2}, {1}), 1, {"123"}},
        {"direct, two by one by two",
         BetType::Direct,
         Direct({0, 5}, {7}, {1, 9}),
         4,
         {"170", "175", "970", "975"}},
        {"group-3 of 3 and 7", BetType::Group3, Group({3, 7}), 2, {"337", "377"}},
        {"group-3 of 0 1 2",
         BetType::Group3,
         Group({0, 1, 2}),
         6,
         {"001", "002", "011", "022", "112", "122"}},
        {"group-6 of three", BetType::Group6, Group({1, 4, 8}), 1, {"148"}},
        {"all group of 0 and 1", BetType::AllGroup, Group({0, 1}), 4, {"000", "001", "011", "111"}},
        {"triples of 1 and 5", BetType::Triple, Group({1, 5}), 2, {"111", "555"}},
        {"group-3 of ten", BetType::Group3, Group(AllDigits()), 90, {"001", "899"}},
        {"group-6 of ten", BetType::Group6, Group(AllDigits()), 120, {"012", "789"}},
        {"all group of ten", BetType::AllGroup, Group(AllDigits()), 220, {"000", "999"}},
        {"triples of ten", BetType::Triple, Group(AllDigits()), 10, {"000", "999"}},
    };
    for (const Row& r : rows) {
        // Each row starts from OldList, so the checks below can see its bets and steps replaced.
        BetList l = OldList();
        const ExpandOutcome out = Expand(r.Type, r.Sel, l);
        ASSERT_TRUE(out.Ok()) << r.Name;
        EXPECT_EQ(out.Count, r.Count) << r.Name;
        // BetCountOf predicts the count from the selection alone and must agree with the bets
        // actually built.
        EXPECT_EQ(BetCountOf(r.Type, r.Sel, 3), r.Count) << r.Name;
        ASSERT_EQ(l.BetCount(), r.Count) << r.Name;
        EXPECT_EQ(l.Type(), r.Type) << r.Name;
        const QStringList bets = BetTexts(l);
        // Rows list every bet when they are few; otherwise only the first and the last are
        // compared.
        if (r.BetTexts.size() == r.Count) {
            EXPECT_EQ(bets, r.BetTexts) << r.Name;
        } else {
            EXPECT_EQ(QStringList({bets.first(), bets.last()}), r.BetTexts) << r.Name;
        }
        // Group bets never descend from the hundreds to the units.
        if (r.Type != BetType::Direct) {
            for (int32_t i = 0; i < l.BetCount(); ++i)
                EXPECT_TRUE(l.Digits(i)[3] <= l.Digits(i)[2] && l.Digits(i)[2] <= l.Digits(i)[1]) << r.Name;
        }
        // The old bets and their steps are gone.
        EXPECT_EQ(l.BetStep(), 1) << r.Name;
        EXPECT_EQ(l.BetLastStep(), 0) << r.Name;
        // No bet of the new list is marked removed.
        EXPECT_EQ(l.LiveCount(), r.Count) << r.Name;
        EXPECT_FALSE(l.CanUndo() || l.CanRedo()) << r.Name;
    }
}

TEST_F(BetExpansion, DirectBetsWithEveryDigitRunFrom000To999)
{
    BetList l(3);
    const ExpandOutcome out = Expand(BetType::Direct, Direct(AllDigits(), AllDigits(), AllDigits()), l);
    ASSERT_TRUE(out.Ok());
    ASSERT_EQ(l.BetCount(), 1000);
    for (int32_t i = 0; i < 1000; ++i) {
        const auto d = l.Digits(i);
        // The i-th bet is the number i, so hundreds vary slowest and units fastest.
        ASSERT_EQ(d[3] * 100 + d[2] * 10 + d[1], i);
        // The zero slot stays 0 in every bet.
        ASSERT_EQ(d[0], 0);
    }
    // Ids count from 1 in list order.
    EXPECT_EQ(l.Id(0), 1);
    EXPECT_EQ(l.BetText(0, 3, 1), QStringLiteral("0 0 0"));
    EXPECT_EQ(l.Id(999), 1000);
    EXPECT_EQ(l.BetText(999, 3, 1), QStringLiteral("9 9 9"));
    // The count line shows 1000 bets and 0 recoverable.
    EXPECT_EQ(l.CountText(), QStringLiteral("投注数：1000 可恢复：0"));

    // Progress at bets 1, 101, .., 901, one pass each; the bar is closed.
    std::vector<int32_t> values;
    // Ten values from 1 to 901 in steps of 100, one for each of the ten pumps checked next.
    for (int32_t c = 1; c <= 901; c += 100)
        values.push_back(c);
    EXPECT_EQ(m_display.Values, values);
    EXPECT_EQ(m_display.PumpCount, 10);
    // The bar is opened with the full count as its maximum and can be clicked, which is how a stop
    // is requested.
    EXPECT_EQ(m_display.ShownMax, 1000);
    EXPECT_TRUE(m_display.ShownCanClick);
    EXPECT_TRUE(m_display.StatusTexts.contains(QStringLiteral("复式分解单注")));
    EXPECT_FALSE(m_msg.PrgVisible());
    EXPECT_FALSE(m_msg.IsBusy());
    // With no click, no stop question is asked.
    EXPECT_TRUE(m_asked.isEmpty());
}

TEST_F(BetExpansion, DirectBetsOfOneAndTwoPositionGames)
{
    struct Row {
        int16_t BcMain;
        BetSelection Sel;     // digits chosen past the game's positions count for nothing
        QStringList BetTexts; // highest place first
    };
    // One position uses only the units. Two positions write tens then units, so units {0,5} and
    // tens {1,9} give 10, 15, 90, 95.
    const Row rows[] = {
        {1, Direct({2, 7}, {}, {}), {"2", "7"}},
        {1, Direct({4}, {1, 2}, {3}), {"4"}},
        {2, Direct({0, 5}, {1, 9}, {}), {"10", "15", "90", "95"}},
        {2, Direct({3}, {6}, {1, 2}), {"63"}},
    };
    for (const Row& r : rows) {
        BetList l(r.BcMain);
        const ExpandOutcome out = Expand(BetType::Direct, r.Sel, l, r.BcMain);
        ASSERT_TRUE(out.Ok()) << r.BcMain;
        // The outcome's count is the number of expected texts.
        EXPECT_EQ(out.Count, r.BetTexts.size()) << r.BcMain;
        EXPECT_EQ(BetCountOf(BetType::Direct, r.Sel, r.BcMain), r.BetTexts.size()) << r.BcMain;
        QStringList bets;
        for (int32_t i = 0; i < l.BetCount(); ++i)
            bets << l.BetText(i, r.BcMain, 1).remove(QLatin1Char(' '));
        EXPECT_EQ(bets, r.BetTexts) << r.BcMain;
    }
}

TEST_F(BetExpansion, RefusalsKeepTheOldList)
{
    struct Row {
        const char* Name;
        BetType Type;
        BetSelection Sel;
        int16_t BcMain;
        Result Code;
        QString Message;
    };
    const QString shortfall = QStringLiteral("[组选号码]选择号码个数不够!");
    // Group-6 needs three digits; group-3, all group and triples each need two. Direct needs every
    // position: with units and tens both empty, the message names the units. Direct is refused
    // with four positions and group-3 with two.
    const std::vector<Row> rows = {
        {"direct, units and tens empty", BetType::Direct, Direct({}, {}, {1}), 3, Result::MissingPosition,
         QStringLiteral("请选择[个位号码]")},
        {"direct, hundreds empty", BetType::Direct, Direct({1}, {2}, {}), 3, Result::MissingPosition,
         QStringLiteral("请选择[百位号码]")},
        {"group-6 of two", BetType::Group6, Group({1, 2}), 3, Result::TooFewGroupDigits, shortfall},
        {"group-3 of one", BetType::Group3, Group({1}), 3, Result::TooFewGroupDigits, shortfall},
        {"all group of one", BetType::AllGroup, Group({1}), 3, Result::TooFewGroupDigits, shortfall},
        {"triples of one", BetType::Triple, Group({4}), 3, Result::TooFewGroupDigits, shortfall},
        {"direct, four positions", BetType::Direct, Direct({1}, {2}, {3}), 4, Result::UnsupportedPositions,
         QStringLiteral("投注只适用于三个号码位置的彩票！")},
        {"group, two positions", BetType::Group3, Group({1, 2}), 2, Result::UnsupportedPositions,
         QStringLiteral("投注只适用于三个号码位置的彩票！")},
    };
    for (const Row& r : rows) {
        BetList l = OldList();
        // A copy of the whole list, so that the refusal is checked against every bet and step.
        const BetList before = l;
        const ExpandOutcome out = Expand(r.Type, r.Sel, l, r.BcMain);
        EXPECT_EQ(out.Code, r.Code) << r.Name;
        EXPECT_EQ(out.Message(), r.Message) << r.Name;
        ExpectSameList(l, before);
        EXPECT_FALSE(m_msg.PrgVisible()) << r.Name;
        EXPECT_FALSE(m_msg.IsBusy()) << r.Name;
    }
}

TEST_F(BetExpansion, AStopRequestIsPutToTheUser)
{
    const BetSelection all = Direct(AllDigits(), AllDigits(), AllDigits());
    // A click on the progress bar during the pump numbered 1 raises a stop request.
    m_display.OnPump = [](int pass) {
        if (pass == 1)
            MsgProgressClicked();
    };

    // Cancel: the expansion runs to the full count, the request used up.
    BetList l = OldList();
    // m_answer is false, so the question is answered Cancel and expansion carries on.
    ExpandOutcome out = Expand(BetType::Direct, all, l);
    EXPECT_TRUE(out.Ok());
    EXPECT_EQ(l.BetCount(), 1000);
    // Asked exactly once, so the click's request is spent by one question.
    EXPECT_EQ(m_asked, QStringList({ExpandStopQuestion()}));

    // OK: the old list and its steps stay.
    m_display.PumpCount = 0;
    m_asked.clear();
    m_answer = true;
    BetList k = OldList();
    out = Expand(BetType::Direct, all, k);
    // Confirming the stop ends with Cancelled, and the list is left untouched.
    EXPECT_EQ(out.Code, Result::Cancelled);
    EXPECT_EQ(out.Message(), QStringLiteral("取消投注！"));
    EXPECT_EQ(m_asked.size(), 1);
    // Compared with a freshly made OldList: the bets, levels and step counts are unchanged, and
    // the undone step can still be redone.
    ExpectSameList(k, OldList());
    EXPECT_TRUE(k.CanRedo());
    EXPECT_FALSE(m_msg.PrgVisible());
    EXPECT_FALSE(m_msg.IsBusy());
}

TEST_F(BetExpansion, SecondaryPositionsStayZero)
{
    // A four-slot list stores five numbers per bet: the zero slot, three main digits and one
    // secondary. Expand still uses 3 main positions.
    BetList l(4);
    ASSERT_TRUE(Expand(BetType::Group6, Group({1, 2, 3}), l).Ok());
    ASSERT_EQ(l.Digits(0).size(), 5u);
    EXPECT_EQ(l.Digits(0)[4], 0);
    // With 3 positions, BetText shows only the main digits.
    EXPECT_EQ(l.BetText(0, 3, 1), QStringLiteral("1 2 3"));
}

TEST_F(BetExpansion, TheChooserFeedsTheSelection)
{
    CLottorData game;
    game.HeadData.SetHeadStr(QStringLiteral("[LOTTONAME]\r\nT\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"));
    // One row of ten flags for each slot 0 to 3, all cleared before picking.
    game.SelBc().assign(4, std::vector<int16_t>(10, 0));
    // Group slot 0 gets 7 and then 3, units get 9, hundreds get 0; tens get nothing.
    for (auto [p, v] : std::vector<std::pair<int16_t, int16_t>>{{0, 7}, {0, 3}, {1, 9}, {3, 0}})
        game.SelectBall(p, v, -1);
    const BetSelection sel = SelectionOf(game);
    // The selection lists the digits in ascending order, whatever order they were picked in.
    EXPECT_EQ(sel.Digits[0], std::vector<int16_t>({3, 7}));
    EXPECT_EQ(sel.Digits[1], std::vector<int16_t>({9}));
    EXPECT_TRUE(sel.Digits[2].empty());
    EXPECT_EQ(sel.Digits[3], std::vector<int16_t>({0}));
}

TEST(BetTypes, CombinationsAndTheChosenType)
{
    struct Row {
        int16_t P, Q, R;
        int32_t Want;
    };
    // Rows with R = 0 are binomials: C(10,3) = 120 and C(1000,3) = 166167000. A Q above P gives 0.
    // A result past 32 bits gives INT32_MAX rather than wrapping.
    for (const Row& r : std::vector<Row>{{10, 3, 0, 120},
                                         {3, 3, 0, 1},
                                         {2, 3, 0, 0},
                                         {5, 2, 1, 4},
                                         {3, 1, 2, 0},
                                         {1000, 3, 0, 166167000},
                                         {32767, 16000, 0, INT32_MAX}})
        EXPECT_EQ(CountCombinations(r.P, r.Q, r.R), r.Want) << r.P << " " << r.Q << " " << r.R;

    // False whenever either argument is 0.
    EXPECT_FALSE(BetRowCommandsEnabled(0, 5));
    EXPECT_FALSE(BetRowCommandsEnabled(1, 0));
    EXPECT_TRUE(BetRowCommandsEnabled(1, 1));
    // Like the row commands: false whenever either argument is 0.
    EXPECT_FALSE(DeleteSelectionApplies(0, 3));
    EXPECT_FALSE(DeleteSelectionApplies(3, 0));
    EXPECT_TRUE(DeleteSelectionApplies(3, 1));

    // A right click: the bet under the pointer, unless it is selected.
    const struct {
        int32_t mouse, row, rowSel, rows, want;
    } clicks[] = {
        {3, 5, 5, 10, 3},  {5, 5, 5, 10, -1},  {4, 6, 3, 10, -1},  {7, 3, 6, 10, 7},
        {0, 5, 5, 10, -1}, {-1, 5, 5, 10, -1}, {10, 5, 5, 10, -1}, {1, 0, 0, 2, 1},
    };
    // Gives the clicked row unless it lies between row and rowSel (in either order). Row 0,
    // negative rows, and rows at or past the count also give -1.
    for (const auto& c : clicks)
        EXPECT_EQ(PopupRow(c.mouse, c.row, c.rowSel, c.rows), c.want)
            << c.mouse << " " << c.row << "-" << c.rowSel;
}

} // namespace
} // namespace kelton
