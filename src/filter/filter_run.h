#pragma once

// The filter run: every live bet tested against the conditions of all data
// views, their tolerances and the other filters for one target issue; the
// bets that fail are removed as one undoable step. The window asks the
// questions and shows the outcome; this file holds the rules.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <QString>

#include "filter/bet_commands.h"

namespace kelton {

class CLottorData;
class GameConditions;
class GameDocument;
class CStat;
class ValueSet;

// One data view as the run sees it: the statistics of the view in the
// program (StatShrinkView), a counting fake in tests.
class IShrinkView {
public:
    virtual ~IShrinkView() = default;
    // Once per run, before the first bet: the view's statistics as they
    // stood before the target issue was drawn (its conditions are already
    // normalised).
    virtual void PrepareRun(int32_t issue) = 0;
    // The number of tolerated misses of the bet, or -1 when a hard
    // condition or the view's own tolerance rejects it.
    virtual int16_t BetErrors(std::span<const int16_t> digits) = 0;
    // The view's own tolerance is on with a non-empty set (its count was
    // held against that set inside BetErrors).
    virtual bool OwnToleranceOn() const = 0;
};

// The total tolerance: on, and the allowed totals of tolerated misses over
// all views.
struct TotalTolerance {
    bool On = false;
    const ValueSet* Allowed = nullptr;
};

// The other filters under their own tolerance; true = the bet passes.
using OtherFilterTest = std::function<bool(std::span<const int16_t> digits)>;

// The test of one bet (numbers by position, 1 = units). The views are asked
// in order and the first rejection ends the test; a tolerated miss is
// forgiven only by the view's own tolerance or by the total one (the sum
// over all views must lie in its set; an empty set lets nothing pass). The
// other filters are asked only for a bet that passed every view.
bool BetPassesFilter(std::span<IShrinkView* const> views, const TotalTolerance& total,
                     const OtherFilterTest& other, std::span<const int16_t> digits);

// What the test of a bet reads of it: the numbers at positions
// 1..Positions, each within 0..Top, and nothing else (neither position 0
// nor the secondary numbers). A run then decides each form of bet (its
// numbers at those positions) once and gives that verdict to every bet of
// the form. With Positions 0 (the default) every bet is decided on its
// own; so is a bet with a number outside 0..Top, and every bet of a game
// with more than kMaxForms forms.
struct BetForms {
    static constexpr int64_t kMaxForms = int64_t(1) << 20;
    int16_t Positions = 0;
    int16_t Top = 0;
};

// The forms of a game's bets in its filter run: the views' candidate test
// and the other filters read the main numbers 1..BcMain of a bet, each
// 0..BcDataLen, and nothing else.
BetForms GameBetForms(const CLottorData& game);

// Runs the filter over the list: the views prepared once, then a removing
// step with progress every 10 bets ("正在进行过滤") and the stop question,
// failing live bets removed; with forms given, each form is tested once
// (the first time a live bet of it comes up). Refusals of the step (no
// bets, the step limit) change nothing.
RemovalOutcome RunFilter(BetList& list, std::span<IShrinkView* const> views, const TotalTolerance& total,
                         const OtherFilterTest& other, int32_t issue, CMsg& msg, const StopQuestion& ask,
                         const BetForms& forms = {});

// The filter run of a game: the live bets of the list held to every
// statistics view of the game (its conditions and its own tolerance), the
// game's total tolerance and its other filters, for the target issue (an
// index into the draws, or their count for "下期"), each form of bet
// decided once. A list of group bets is held only to the conditions that
// apply to group bets; the stored switches stay as they are. Otherwise as
// RunFilter.
RemovalOutcome RunGameFilter(CLottorData& game, BetList& list, int32_t issue, CMsg& msg,
                             const StopQuestion& ask);
// The same run over a game whose conditions are already as the run stores
// them (GameConditionsNormalised): it changes nothing of the game.
RemovalOutcome RunNormalisedGameFilter(const CLottorData& game, BetList& list, int32_t issue, CMsg& msg,
                                       const StopQuestion& ask);
// Whether every view's conditions are as a run stores them
// (CStat::ConditionsNormalised); NormaliseGameConditions makes them so.
bool GameConditionsNormalised(const CLottorData& game);
void NormaliseGameConditions(GameConditions& game);

// The filter run of the open game of doc over its bet list, for its
// target issue: RunGameFilter as one change of the bets (announced, and
// undoable as one step). The run stores the conditions normalised: that
// is a change of the conditions, announced, only where they were not.
// Without a game nothing is run (NoBets).
RemovalOutcome RunDocumentFilter(GameDocument& doc, CMsg& msg, const StopQuestion& ask);

// The question put when a drawn issue (its text T) is the target instead of
// "下期".
QString DrawnIssueQuestion(const QString& issueText);

// The data view v of a game in a filter run; for group bets held only to
// the conditions that apply to them (CStat::SetGroupBetTest).
class StatShrinkView final : public IShrinkView {
public:
    StatShrinkView(const CStat& stat, int16_t bcMain, bool groupBets = false)
        : m_stat(stat), m_bcMain(bcMain), m_groupBets(groupBets)
    {
    }
    void PrepareRun(int32_t issue) override;
    int16_t BetErrors(std::span<const int16_t> digits) override;
    bool OwnToleranceOn() const override;

private:
    const CStat& m_stat;
    int16_t m_bcMain;
    bool m_groupBets;
};

// The settings check before a run: every switch ticked without values is
// refused, because the run cannot follow it as the user meant it. Per view,
// the switched-on conditions whose value set is empty (indicators first,
// then positions named BcDataName + "号码" + p), which would let no bet
// pass; then "子容错" when the view's own tolerance is on with an empty set,
// which the run would ignore, judging the view's tolerated misses as if the
// switch were off. Then whether the total tolerance and the other filters'
// tolerance are on without a value the run can use: either would remove
// every bet, the latter even with no other filter on.
struct SettingsFinding {
    QString Text;
    // The analysis view that shows the condition (a position's is
    // PlaceName(p) + "位号码"); empty for a tolerance.
    QString View;
    bool operator==(const SettingsFinding&) const = default;
};
struct SettingsFindings {
    std::vector<std::vector<SettingsFinding>> PerView;
    bool TotalToleranceEmpty = false;
    bool OtherToleranceEmpty = false;
    int32_t Count() const;
};
SettingsFindings CheckFilterSettings(const CLottorData& game);

} // namespace kelton
