/*
 * Checks BetList's step model. Each deletion is a numbered step that marks bets with its level.
 * Undo and redo move BetStep between 1 and BetLastStep + 1. A new step taken after an undo drops
 * the undone steps, and Compact removes what is not live and starts over at level 0. Consistent
 * recounts the levels and live bets from scratch after every operation, so any operation that
 * updates its counters wrongly fails where it happens. Further tests cover the step limit,
 * progress and stopping during deletions, the text forms, editing and the list's bet type.
 */
#include "core/bet_list.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "core/msg_service.h"
#include "filter/bet_commands.h"
#include "platform/services.h"
#include "support/test_support.h"

namespace kelton {
namespace {

// The step model's invariant, counted afresh from the bets.
::testing::AssertionResult Consistent(const BetList& l)
{
    // An empty list must sit at step 0 with no steps recorded.
    if (l.BetCount() == 0) {
        if (l.BetStep() != 0 || l.BetLastStep() != 0)
            return ::testing::AssertionFailure() << "empty list at step " << l.BetStep();
        return ::testing::AssertionSuccess();
    }
    // Otherwise BetStep lies in 1..BetLastStep + 1; after one step and an undo, both are 1.
    if (l.BetStep() < 1 || l.BetStep() > l.BetLastStep() + 1)
        return ::testing::AssertionFailure()
               << "BetStep " << l.BetStep() << ", BetLastStep " << l.BetLastStep();
    // One counter per level 0..BetLastStep; level 0 has no step count to check against.
    std::vector<int32_t> counts(static_cast<size_t>(l.BetLastStep()) + 1, 0);
    int32_t live = 0;
    for (int32_t i = 0; i < l.BetCount(); ++i) {
        const int16_t level = l.Level(i);
        if (level < 0 || level > l.BetLastStep())
            return ::testing::AssertionFailure() << "bet " << i << " at level " << level;
        ++counts[static_cast<size_t>(level)];
        // Live bets are counted with IsLive, not from the levels.
        live += l.IsLive(i) ? 1 : 0;
    }
    for (int16_t k = 1; k <= l.BetLastStep(); ++k)
        if (l.BetStepCount(k) != counts[static_cast<size_t>(k)])
            return ::testing::AssertionFailure() << "step " << k << " counts " << l.BetStepCount(k)
                                                 << ", bets " << counts[static_cast<size_t>(k)];
    if (live != l.LiveCount())
        return ::testing::AssertionFailure() << "live " << live << ", counted " << l.LiveCount();
    return ::testing::AssertionSuccess();
}

// n bets with distinct digits: bet i holds i as hundreds, tens, units.
BetList ListOf(int32_t n)
{
    // Bet i holds units i%10, tens i/10%10 and hundreds i/100. Above 999 the hundreds slot exceeds
    // 9 (for example 327 for 32767), but Number still gives back i.
    BetList l(3);
    std::vector<int16_t> d;
    for (int32_t i = 0; i < n; ++i)
        d.insert(d.end(), {0, static_cast<int16_t>(i % 10), static_cast<int16_t>(i / 10 % 10),
                           static_cast<int16_t>(i / 100)});
    l.AssignBets(std::move(d), BetType::Direct);
    return l;
}

// Rebuilds hundreds·100 + tens·10 + units, which is i for ListOf's bet i.
int32_t Number(const BetList& l, int32_t i)
{
    const auto d = l.Digits(i);
    return d[3] * 100 + d[2] * 10 + d[1];
}

// Expected BetStep, BetLastStep, LiveCount, Recoverable, CanUndo and CanRedo after one operation.
struct Expect {
    int16_t Step, Last;
    int32_t Live, Recoverable;
    bool Undo, Redo;
};

struct Op {
    const char* What;
    std::function<void(BetList&)> Run;
    Expect After;
};

struct Scenario {
    const char* Name;
    int32_t Bets;
    std::vector<Op> Ops;
};

class BetListSteps : public test::HeadlessMsgTest {};

CMsg g_msg;

// The bounds may come in either order: Del(l, 1, 0) marks bets 0 and 1. An empty stop question is
// passed.
RemovalOutcome Del(BetList& l, int32_t a, int32_t b)
{
    return DelResultSel(l, a, b, g_msg, {});
}

TEST_F(BetListSteps, ScenariosKeepTheInvariant)
{
    auto undo = [](BetList& l) { l.Undo(); };
    auto redo = [](BetList& l) { l.Redo(); };
    auto compact = [](BetList& l) { l.Compact(); };
    auto delAll = [](BetList& l) { DelResultAll(l, g_msg); };
    const std::vector<int16_t> bet{0, 1, 2, 3};
    // Read the first row this way: deleting 2..4 of 10 bets gives step 2, last step 1, 7 live and
    // 3 recoverable. Deleting all a second time, with nothing live, leaves every counter as it
    // was. After an undo, though, a deletion that marks nothing still drops the undone step.
    const std::vector<Scenario> scenarios = {
        {"one step then undo",
         10,
         {{"delete 2..4", [](BetList& l) { Del(l, 2, 4); }, {2, 1, 7, 3, true, false}},
          {"undo", undo, {1, 1, 10, 0, false, true}},
          {"redo", redo, {2, 1, 7, 3, true, false}}}},
        {"redo with nothing undone",
         10,
         {{"delete 0", [](BetList& l) { Del(l, 0, 0); }, {2, 1, 9, 1, true, false}},
          {"redo", redo, {2, 1, 9, 1, true, false}}}},
        {"undo at the first step", 10, {{"undo", undo, {1, 0, 10, 0, false, false}}}},
        {"undo twice then delete selected",
         10,
         {{"delete 0..1", [](BetList& l) { Del(l, 1, 0); }, {2, 1, 8, 2, true, false}},
          {"delete 2..3", [](BetList& l) { Del(l, 2, 3); }, {3, 2, 6, 4, true, false}},
          {"undo", undo, {2, 2, 8, 2, true, true}},
          {"undo", undo, {1, 2, 10, 0, false, true}},
          // The undone steps go; the selection is the new step 1.
          {"delete 5..6", [](BetList& l) { Del(l, 6, 5); }, {2, 1, 8, 2, true, false}},
          {"redo", redo, {2, 1, 8, 2, true, false}}}},
        {"a step that marks nothing after undo",
         10,
         {{"delete 0..1", [](BetList& l) { Del(l, 0, 1); }, {2, 1, 8, 2, true, false}},
          {"undo", undo, {1, 1, 10, 0, false, true}},
          // Bets 0 and 1 are live again; a step marking nothing still ends
          // the redo history, so no redo counts live bets as removed.
          {"delete nothing", [](BetList& l) { Del(l, 20, 30); }, {1, 0, 10, 0, false, false}}}},
        {"compact after undo",
         10,
         {{"delete 0..2", [](BetList& l) { Del(l, 0, 2); }, {2, 1, 7, 3, true, false}},
          {"delete 3..4", [](BetList& l) { Del(l, 3, 4); }, {3, 2, 5, 5, true, false}},
          {"undo", undo, {2, 2, 7, 3, true, true}},
          {"compact", compact, {1, 0, 7, 0, false, false}}}},
        {"compact with nothing live then add",
         5,
         {{"delete all", delAll, {2, 1, 0, 5, true, false}},
          {"delete all again", delAll, {2, 1, 0, 5, true, false}},
          {"compact", compact, {0, 0, 0, 0, false, false}},
          {"add", [&bet](BetList& l) { l.AddBet(bet); }, {1, 0, 1, 0, false, false}},
          {"delete all", delAll, {2, 1, 0, 1, true, false}}}},
        {"add to a fresh list",
         0,
         {{"add", [&bet](BetList& l) { l.AddBet(bet); }, {1, 0, 1, 0, false, false}},
          {"add", [&bet](BetList& l) { l.AddBet(bet); }, {1, 0, 2, 0, false, false}},
          {"delete 1", [](BetList& l) { Del(l, 1, 1); }, {2, 1, 1, 1, true, false}}}},
        {"add after a step stays through undo and redo",
         4,
         {{"delete 0", [](BetList& l) { Del(l, 0, 0); }, {2, 1, 3, 1, true, false}},
          {"add", [&bet](BetList& l) { l.AddBet(bet); }, {2, 1, 4, 1, true, false}},
          {"undo", undo, {1, 1, 5, 0, false, true}},
          {"redo", redo, {2, 1, 4, 1, true, false}}}},
        {"a stop at 10 of 25",
         25,
         {{"delete 20..24", [](BetList& l) { Del(l, 20, 24); }, {2, 1, 20, 5, true, false}},
          {"undo", undo, {1, 1, 25, 0, false, true}},
          // Every even bet fails; the stop is confirmed at position 10.
          {"stopped walk",
           [](BetList& l) {
               // Installed only for the RunRemoval call through ScopedService, so the test's own
               // display stays in place.
               HeadlessMsgDisplay display;
               // A click during pass 2 raises a stop; the question answers true, so the walk ends.
               // The even bets 0, 2, 4, 6 and 8 are marked, 5 in all, leaving 20 live as a new
               // step 1.
               display.OnPump = [](int pass) {
                   if (pass == 2)
                       MsgProgressClicked();
               };
               const RemovalOutcome out = [&] {
                   const ScopedService<IMsgDisplay> shown(&display);
                   // With 10 passed, progress is reported at positions 0 and 10, as the check
                   // below shows.
                   return RunRemoval(
                       l, g_msg, [](const QString&) { return true; }, QStringLiteral("正在进行过滤"), 10,
                       [](int32_t i) { return i % 2 == 0; });
               }();
               EXPECT_TRUE(out.Stopped);
               EXPECT_EQ(out.Marked, 5);
               EXPECT_EQ(display.Values, std::vector<int32_t>({0, 10}));
           },
           {2, 1, 20, 5, true, false}}}},
    };
    for (const Scenario& s : scenarios) {
        BetList l = ListOf(s.Bets);
        // ListOf(0) is replaced by a list reset to three positions.
        if (s.Bets == 0)
            l.Reset(3);
        // The starting list must already keep the invariant.
        ASSERT_TRUE(Consistent(l)) << s.Name;
        for (const Op& op : s.Ops) {
            op.Run(l);
            const std::string where = std::string(s.Name) + ": " + op.What;
            EXPECT_TRUE(Consistent(l)) << where;
            EXPECT_EQ(l.BetStep(), op.After.Step) << where;
            EXPECT_EQ(l.BetLastStep(), op.After.Last) << where;
            EXPECT_EQ(l.LiveCount(), op.After.Live) << where;
            EXPECT_EQ(l.Recoverable(), op.After.Recoverable) << where;
            EXPECT_EQ(l.CanUndo(), op.After.Undo) << where;
            EXPECT_EQ(l.CanRedo(), op.After.Redo) << where;
        }
    }
}

TEST_F(BetListSteps, WhichBetsStepsAndCompactionTouch)
{
    BetList l = ListOf(10);
    Del(l, 0, 1);
    Del(l, 2, 3);
    l.Undo();
    l.Undo();
    // This third step drops the two undone steps, so bets 0 to 3 go back to level 0.
    Del(l, 5, 6);
    // Bets of the dropped steps are live with Level 0; the new step is 1.
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(l.Level(i), i == 5 || i == 6 ? 1 : 0) << i;

    // Compact after undo keeps the undone bets in order, renumbered.
    BetList c = ListOf(10);
    Del(c, 0, 2);
    Del(c, 3, 4);
    c.Undo();
    // The undone step's bets 3 and 4 are kept; step 1's bets 0 to 2 go. Bets 3 to 9 remain, with
    // Ids 1 to 7.
    c.Compact();
    ASSERT_EQ(c.BetCount(), 7);
    for (int32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(Number(c, i), 3 + i);
        EXPECT_EQ(c.Id(i), i + 1);
        EXPECT_EQ(c.Level(i), 0);
    }
    EXPECT_EQ(c.LivePositions().size(), 7u);

    // The rows of the result grid are the live bets in list order.
    BetList r = ListOf(6);
    Del(r, 1, 2);
    // Live positions skip the removed bets 1 and 2.
    EXPECT_EQ(r.LivePositions(), std::vector<int32_t>({0, 3, 4, 5}));
}

TEST_F(BetListSteps, TheStepCounterStopsAt32767)
{
    const int32_t n = 32767;
    BetList l = ListOf(n);
    for (int32_t k = 0; k < BetList::kMaxStep; ++k) {
        ASSERT_EQ(l.BeginStep(), BetList::StepResult::Ok) << k;
        l.MarkRemoved(k);
        // CloseStep returns the number of bets marked, here 1. After the loop BetStep is 32767 and
        // only bet 32766 is live.
        ASSERT_EQ(l.CloseStep(), 1);
    }
    ASSERT_EQ(l.BetStep(), 32767);
    ASSERT_EQ(l.BetLastStep(), 32766);
    ASSERT_TRUE(Consistent(l));

    // A new step is refused before it changes anything.
    const RemovalOutcome refused = Del(l, n - 1, n - 1);
    EXPECT_EQ(refused.Result, BetList::StepResult::StepLimit);
    EXPECT_FALSE(StepRefusalMessage(refused.Result).isEmpty());
    EXPECT_EQ(DelResultAll(l, g_msg).Result, BetList::StepResult::StepLimit);
    EXPECT_EQ(l.BetStep(), 32767);
    EXPECT_EQ(l.LiveCount(), 1);
    EXPECT_TRUE(Consistent(l));

    // After an undo the last step can be taken again.
    l.Undo();
    // The undo brings back bet 32765. The new step replaces the undone one and removes bet 32766
    // instead, so bet 32765 is now the only live bet.
    EXPECT_EQ(Del(l, n - 1, n - 1).Marked, 1);
    EXPECT_EQ(l.BetStep(), 32767);
    EXPECT_EQ(l.Level(n - 2), 0);
    EXPECT_TRUE(Consistent(l));

    // Compacting makes room again.
    l.Compact();
    EXPECT_EQ(l.BetCount(), 1);
    EXPECT_EQ(Number(l, 0), n - 2);
    // After compacting, the counter starts at step 1 again, so a deletion is allowed.
    EXPECT_TRUE(Del(l, 0, 0).Ok());
    EXPECT_TRUE(Consistent(l));
}

TEST_F(BetListSteps, DeletionsReportProgressAndMayStop)
{
    HeadlessMsgDisplay& display = m_display;
    QStringList asked;
    bool answer = false;
    const StopQuestion ask = [&](const QString& q) {
        asked << q;
        return answer;
    };
    // A click during pass 2 raises a stop request for each deletion below.
    display.OnPump = [](int pass) {
        if (pass == 2)
            MsgProgressClicked();
    };

    // Answered Cancel: the walk runs to the end.
    BetList l = ListOf(250);
    // The bounds are reversed. The answer is false (Cancel), so all 250 bets are marked, with
    // progress at 0, 100 and 200.
    RemovalOutcome out = DelResultSel(l, 249, 0, g_msg, ask);
    EXPECT_FALSE(out.Stopped);
    EXPECT_EQ(out.Marked, 250);
    EXPECT_EQ(display.Values, std::vector<int32_t>({0, 100, 200}));
    EXPECT_EQ(asked, QStringList({RemovalStopQuestion()}));
    EXPECT_TRUE(display.StatusTexts.contains(QStringLiteral("正在进行删除")));
    EXPECT_EQ(display.ShownMax, 250);
    EXPECT_TRUE(display.ShownCanClick);
    EXPECT_FALSE(g_msg.PrgVisible());
    EXPECT_FALSE(g_msg.IsBusy());

    // Answered OK at position 100: bets 0..99 removed, the rest untouched.
    BetList s = ListOf(250);
    display.PumpCount = 0;
    answer = true;
    // The stop is confirmed when the walk reaches position 100, so only bets 0 to 99 are marked.
    out = DelResultSel(s, 0, 249, g_msg, ask);
    EXPECT_TRUE(out.Stopped);
    EXPECT_EQ(out.Marked, 100);
    EXPECT_EQ(s.LiveCount(), 150);
    EXPECT_TRUE(Consistent(s));

    // Delete all never moves the bar nor asks.
    BetList a = ListOf(250);
    display.Values.clear();
    display.PumpCount = 0;
    asked.clear();
    out = DelResultAll(a, g_msg);
    EXPECT_EQ(out.Marked, 250);
    EXPECT_TRUE(display.Values.empty());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(g_msg.PrgVisible());

    // An empty list is left alone.
    BetList e(3);
    // With no bets, no step is taken and the list stays empty at step 0.
    EXPECT_EQ(DelResultAll(e, g_msg).Result, BetList::StepResult::NoBets);
    EXPECT_TRUE(Consistent(e));
}

TEST(BetListTexts, BetTextCopyTextAndCountLine)
{
    BetList l(3);
    l.AddBet(std::vector<int16_t>{0, 7, 4, 0}); // hundreds 0, tens 4, units 7
    l.AddBet(std::vector<int16_t>{0, 3, 2, 1});
    l.AddBet(std::vector<int16_t>{0, 5, 5, 5});
    l.AddBet(std::vector<int16_t>{0, 9, 8, 6});
    EXPECT_EQ(l.BetText(0, 3, 1), QStringLiteral("0 4 7"));
    EXPECT_EQ(l.BetText(1, 3, 1), QStringLiteral("1 2 3"));
    // A width of 2 pads each digit to two places.
    EXPECT_EQ(l.BetText(2, 3, 2), QStringLiteral("05 05 05"));
    // A three-position list has no secondary text.
    EXPECT_EQ(l.SecondaryText(0, 3, 2), QString());
    EXPECT_EQ(l.CountText(), QStringLiteral("投注数：4 可恢复：0"));

    CMsg msg;
    // Removes bet 2 (555), which is why it is missing from the copy.
    DelResultSel(l, 2, 2, msg, {});
    // Hundreds first as the grid shows them, no padding, CR LF between the
    // lines only, live bets only.
    EXPECT_EQ(l.CopyText(3), QStringLiteral("0 4 7\r\n1 2 3\r\n6 8 9"));
    EXPECT_EQ(l.CountText(), QStringLiteral("投注数：3 可恢复：1"));
    DelResultAll(l, msg);
    EXPECT_EQ(l.CopyText(3), QString());

    // Secondary numbers are stored and shown in a column of their own.
    BetList m(4);
    // Slot 4 holds the secondary number 5. It is padded to "05" at width 2, and the copy text puts
    // it after the main digits.
    m.AddBet(std::vector<int16_t>{0, 3, 2, 1, 5});
    EXPECT_EQ(m.BetText(0, 3, 1), QStringLiteral("1 2 3"));
    EXPECT_EQ(m.SecondaryText(0, 3, 2), QStringLiteral("05"));
    EXPECT_EQ(m.CopyText(3), QStringLiteral("1 2 3 5"));
}

TEST(BetListEditing, AnEditKeepsSerialLevelAndPlace)
{
    BetList l = ListOf(5);
    CMsg msg;
    DelResultSel(l, 1, 1, msg, {});
    // Slot 0 is stored as 0 even though 9 is passed. The Id, the level and the place in the list
    // stay as they were.
    l.SetDigits(3, std::vector<int16_t>{9, 1, 1, 1});
    EXPECT_EQ(Number(l, 3), 111);
    EXPECT_EQ(l.Digits(3)[0], 0);
    EXPECT_EQ(l.Id(3), 4);
    EXPECT_EQ(l.Level(3), 0);
    EXPECT_EQ(l.Level(1), 1);
    EXPECT_TRUE(Consistent(l));

    // A bet list whose size does not fit the positions is refused.
    EXPECT_FALSE(l.AssignBets(std::vector<int16_t>(7, 0), BetType::Direct));
    EXPECT_EQ(l.BetCount(), 5);
}

TEST(BetListType, TheListKeepsHowItsBetsWereMade)
{
    BetList l(3);
    EXPECT_EQ(l.Type(), BetType::Direct);
    // Eight numbers make two all-group bets.
    ASSERT_TRUE(l.AssignBets({0, 1, 1, 0, 0, 2, 1, 0}, BetType::AllGroup));
    EXPECT_EQ(l.Type(), BetType::AllGroup);
    EXPECT_TRUE(l.GroupBets());

    // Steps, edits, a bet added and the compaction keep it; a refused
    // assignment too.
    CMsg msg;
    DelResultSel(l, 0, 0, msg, {});
    l.Undo();
    l.SetDigits(1, std::vector<int16_t>{0, 3, 3, 3});
    // Adding a direct bet to a list that has bets does not change the list's type.
    l.AddBet(std::vector<int16_t>{0, 5, 5, 5}, BetType::Direct);
    l.Compact();
    EXPECT_FALSE(l.AssignBets(std::vector<int16_t>(7, 0), BetType::Direct));
    EXPECT_EQ(l.Type(), BetType::AllGroup);

    // An emptied list holds direct bets again; a list begun by adding a bet
    // is of the type it was begun with.
    l.Reset(3);
    EXPECT_EQ(l.Type(), BetType::Direct);
    // Assigning no bets leaves the type open, so the bet added next sets it to Group6.
    ASSERT_TRUE(l.AssignBets({}, BetType::Triple));
    l.AddBet(std::vector<int16_t>{0, 1, 2, 3}, BetType::Group6);
    EXPECT_EQ(l.Type(), BetType::Group6);
}

} // namespace
} // namespace kelton
