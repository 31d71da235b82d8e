// On the real history the miss and interval sums reach past 100 (view 1's
// interval sum 165, view 3's miss sum 129, and past them at the next
// issue): conditions set from their extremes are kept as set, by the value
// picker and by the filter run, which keeps every bet inside them.

#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "data/value_set.h"
#include "engine/stat.h"
#include "engine/stat_record.h"
#include "filter/ui/filter_bound_form.h"
#include "games/ui/real_history_test.h"
#include "host/ui/xp_toolbar.h"
#include "pickers/ui/sel_val_dialog.h"
#include "support/open_game.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

class FilterBoundHistoryTest : public test::RealHistoryTest {
protected:
    AppState& State() { return m_context.State; }
    const BetList& Bets() { return State().Document.Bets(); }

    // The sum of statistic kind over the positions of bet i at the next
    // issue in the view: each of its numbers as the view ranks it, with the
    // statistic of that rank at its position.
    int32_t SumAtNextIssue(const CStat& view, int16_t kind, int32_t i)
    {
        const int32_t next = Game().NumCount();
        const std::span<const int16_t> digits = Bets().Digits(i);
        int32_t sum = 0;
        for (int16_t p = 1; p <= 3; ++p) {
            const int16_t number = view.Data(next, digits[static_cast<size_t>(p)], 2);
            sum += view.Stat(next, p, number, kind, 0);
        }
        return sum;
    }
};

TEST_F(FilterBoundHistoryTest, ConditionsSetFromTheExtremesOfTheSumsAreKeptAndRunAsSet)
{
    MDIMain& main = StartWithSampleGame();
    ASSERT_TRUE(test::OpenGame(State()));
    main.Controls().Tbr1->ButtonByKey(u"Filter"_s)->trigger();
    Settle();
    auto* filter = dynamic_cast<fFilter*>(Windows().FilterForm());
    ASSERT_NE(filter, nullptr);
    MakeDirectBets(*filter);
    ASSERT_EQ(Bets().LiveCount(), 1000);

    // "设置" of views 1 and 3 over the whole history.
    QTest::mouseClick(filter->Controls().cmdChipInNearLay, Qt::LeftButton);
    Settle();
    auto* bound = dynamic_cast<FFilterBound*>(Windows().FilterBoundForm());
    ASSERT_NE(bound, nullptr);
    bound->Controls().cboStart->setCurrentIndex(0);
    const std::vector<CStat*> views{Game().StatView(1), Game().StatView(3)};
    QTabBar* tabs = bound->Controls().Tab1;
    for (const int v : {1, 3}) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(v).center());
        QTest::mouseClick(bound->Controls().cmdSetShk, Qt::LeftButton);
    }
    CStat& view1 = *views[0];
    EXPECT_EQ(RangeToStr(view1.ShrinkVal(3)), u"0-165"_s);
    EXPECT_EQ(RangeToStr(views[1]->ShrinkVal(2)), u"0-129"_s);

    // The picker offers every value set, and its "确定" keeps them.
    filter->SelectTab(3); // the filter window shows view 1
    EXPECT_EQ(filter->Controls().TxtFilter[3]->text(), u"0-165"_s);
    OnModal<FSelVal>([](FSelVal& picker) {
        EXPECT_EQ(picker.MaxVal(), 165);
        picker.CmdOk()->click();
    });
    QTest::mouseClick(filter->Controls().TxtFilter[3], Qt::LeftButton);
    EXPECT_EQ(RangeToStr(view1.ShrinkVal(3)), u"0-165"_s);

    // Only the two sums take part in the run.
    State().Document.ChangeConditions([&views](GameConditions&) {
        for (CStat* view : views) {
            for (int16_t k = 0; k <= 45; ++k)
                view->SetShrinkSel(k, k == 2 || k == 3 ? 1 : 0);
        }
    });
    std::vector<int32_t> kept;
    int32_t pastHundred = 0;
    for (int32_t i = 0; i < Bets().BetCount(); ++i) {
        bool inside = true;
        bool past = false;
        for (const CStat* view : views) {
            const int32_t misses = SumAtNextIssue(*view, StatKind::Miss, i);
            const int32_t intervals = SumAtNextIssue(*view, StatKind::Interval, i);
            inside = inside && view->ShrinkVal(2).Contains(misses) && view->ShrinkVal(3).Contains(intervals);
            past = past || misses > 100 || intervals > 100;
        }
        if (inside)
            kept.push_back(i);
        pastHundred += inside && past ? 1 : 0;
    }
    // Two bets lie above view 3's 129; fourteen inside the ranges lie past
    // 100, where the bounds once cut the ranges before the run.
    EXPECT_EQ(kept.size(), 998u);
    EXPECT_EQ(pastHundred, 14);
    filter->Controls().cmdGetFilter->click();
    EXPECT_EQ(Bets().LivePositions(), kept);
    // The boxes show what the run used.
    EXPECT_EQ(RangeToStr(view1.ShrinkVal(3)), u"0-165"_s);
    EXPECT_EQ(filter->Controls().TxtFilter[3]->text(), u"0-165"_s);
}

} // namespace
} // namespace kelton
