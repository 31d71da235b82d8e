/*
 * Tests bets against the filter conditions of every data view, the tolerances and the other
 * filters, then removes the bets that fail from a bet list. BetPassesFilter decides one bet.
 * RunFilter prepares each view once, then removes bets through RunRemoval, caching one verdict per
 * form of bet in FormVerdicts. The game-level entry points build StatShrinkView adapters over a
 * game's statistics and make sure its conditions are normalised before a run. RunDocumentFilter
 * wraps this as one change of a document's bets. CheckFilterSettings finds switches that are
 * ticked with no usable values.
 */
#include "filter/filter_run.h"

#include "data/app_state.h"
#include "data/condition_slots.h"
#include "data/game_conditions.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/value_set.h"
#include "engine/stat.h"
#include "platform/name_tables.h"

namespace kelton {

using namespace Qt::StringLiterals;

bool BetPassesFilter(std::span<IShrinkView* const> views, const TotalTolerance& total,
                     const OtherFilterTest& other, std::span<const int16_t> digits)
{
    const bool totalOn = total.On && total.Allowed;
    // A bound read from the set for an early exit. Errors below zero end the test, so the running
    // sum only grows, and once it passes this bound no later view can bring it back into the set.
    // -1 turns the early exit off.
    const int highest =
        totalOn && !total.Allowed->IsEmpty() ? (*total.Allowed)[total.Allowed->Count()].High : -1;
    int32_t sum = 0;
    for (IShrinkView* view : views) {
        const int16_t errors = view->BetErrors(digits);
        // A negative count is a hard rejection by the view, so no tolerance can forgive it.
        if (errors < 0)
            return false;
        sum += errors;
        // The view's own tolerance has already judged this count inside BetErrors. It still adds
        // to the total, but it is not checked here.
        if (view->OwnToleranceOn())
            continue;
        // With the total tolerance on, a miss is only checked against the whole sum. Without it,
        // any single miss fails the bet.
        if (totalOn) {
            // An empty set is decided below: it lets nothing pass.
            if (highest >= 0 && sum > highest)
                return false;
        } else if (errors != 0) {
            return false;
        }
    }
    // The final sum must lie in the allowed set, even when it is zero.
    if (totalOn && !total.Allowed->Contains(sum))
        return false;
    // An empty other-filter test lets the bet pass.
    return !other || other(digits);
}

namespace {

// The verdicts of a run by form: the numbers at positions 1..Positions as
// the digits of a base-(Top + 1) index, one byte per form.
class FormVerdicts {
public:
    enum : uint8_t { kUndecided = 0, kPasses = 1, kFails = 2 };

    explicit FormVerdicts(const BetForms& forms)
    {
        if (forms.Positions < 1 || forms.Top < 0)
            return;
        const int64_t base = int64_t{forms.Top} + 1;
        int64_t count = 1;
        // The loop stops as soon as the count passes the cap, so the product never overflows. For
        // example, Positions 3 and Top 9 give base 10 and 1000 forms.
        for (int p = 0; p < forms.Positions && count <= BetForms::kMaxForms; ++p)
            count *= base;
        if (count > BetForms::kMaxForms)
            return;
        m_positions = forms.Positions;
        m_base = static_cast<int32_t>(base);
        m_verdicts.assign(static_cast<size_t>(count), kUndecided);
    }

    // The index of the bet's form; -1 for a bet decided on its own.
    int32_t Key(std::span<const int16_t> digits) const
    {
        // The bet needs an entry at index Positions. A table left empty by the constructor sends
        // every bet to its own test.
        if (m_verdicts.empty() || digits.size() <= static_cast<size_t>(m_positions))
            return -1;
        int32_t key = 0;
        // Builds the key with the highest position as the most significant digit. With positions
        // 1..3 holding 4, 7 and 2, the key goes 2, then 27, then 274.
        for (int p = m_positions; p >= 1; --p) {
            const int16_t d = digits[static_cast<size_t>(p)];
            if (d < 0 || d >= m_base)
                return -1;
            key = key * m_base + d;
        }
        return key;
    }

    // Only valid for a key of 0 or more returned by Key.
    uint8_t& operator[](int32_t key) { return m_verdicts[static_cast<size_t>(key)]; }

private:
    int m_positions = 0;
    int32_t m_base = 0;
    std::vector<uint8_t> m_verdicts;
};

} // namespace

BetForms GameBetForms(const CLottorData& game)
{
    return {game.HeadData.BcMain, game.HeadData.BcDataLen};
}

RemovalOutcome RunFilter(BetList& list, std::span<IShrinkView* const> views, const TotalTolerance& total,
                         const OtherFilterTest& other, int32_t issue, CMsg& msg, const StopQuestion& ask,
                         const BetForms& forms)
{
    // With an empty list, the views are never prepared.
    if (list.BetCount() < 1) {
        RemovalOutcome none;
        none.Result = BetList::StepResult::NoBets;
        return none;
    }
    // PrepareRun must happen before the first BetErrors call.
    for (IShrinkView* view : views)
        view->PrepareRun(issue);
    FormVerdicts verdicts(forms);
    // Returns true for a bet that fails. The first bet of a form fixes the verdict for every later
    // bet of that form.
    return RunRemoval(list, msg, ask, u"正在进行过滤"_s, 10, [&](int32_t i) {
        const std::span<const int16_t> digits = list.Digits(i);
        const int32_t key = verdicts.Key(digits);
        if (key < 0)
            return !BetPassesFilter(views, total, other, digits);
        uint8_t& verdict = verdicts[key];
        if (verdict == FormVerdicts::kUndecided)
            verdict =
                BetPassesFilter(views, total, other, digits) ? FormVerdicts::kPasses : FormVerdicts::kFails;
        return verdict == FormVerdicts::kFails;
    });
}

RemovalOutcome RunGameFilter(CLottorData& game, BetList& list, int32_t issue, CMsg& msg,
                             const StopQuestion& ask)
{
    // Normalises a condition view built on the game, so the run below sees the stored conditions.
    GameConditions conditions(game);
    NormaliseGameConditions(conditions);
    return RunNormalisedGameFilter(game, list, issue, msg, ask);
}

RemovalOutcome RunNormalisedGameFilter(const CLottorData& game, BetList& list, int32_t issue, CMsg& msg,
                                       const StopQuestion& ask)
{
    const int16_t bcMain = game.HeadData.BcMain;
    std::vector<StatShrinkView> adapters;
    adapters.reserve(static_cast<size_t>(CStat::kViewCount));
    // Views without statistics are skipped, so the list holds only the views that exist.
    for (int16_t v = 0; v < CStat::kViewCount; ++v) {
        if (const CStat* stat = game.StatView(v))
            adapters.emplace_back(*stat, bcMain, list.GroupBets());
    }
    std::vector<IShrinkView*> views;
    views.reserve(adapters.size());
    for (StatShrinkView& adapter : adapters)
        views.push_back(&adapter);
    // The total tolerance applies only while its switch is nonzero. It points into the game, which
    // outlives the run.
    const TotalTolerance total{game.ShrinkAllErrSel != 0, &game.ShrinkAllErrVal};
    const OtherFilterTest other = [&game, issue](std::span<const int16_t> digits) {
        return game.FilterOther(digits, issue);
    };
    return RunFilter(list, views, total, other, issue, msg, ask, GameBetForms(game));
}

bool GameConditionsNormalised(const CLottorData& game)
{
    for (int16_t v = 0; v < CStat::kViewCount; ++v) {
        if (const CStat* stat = game.StatView(v); stat && !stat->ConditionsNormalised())
            return false;
    }
    return true;
}

void NormaliseGameConditions(GameConditions& game)
{
    for (int16_t v = 0; v < CStat::kViewCount; ++v) {
        if (ViewConditions* view = game.StatView(v))
            view->IniShrinkData();
    }
}

RemovalOutcome RunDocumentFilter(GameDocument& doc, CMsg& msg, const StopQuestion& ask)
{
    const auto game = doc.Game();
    if (!game)
        return {BetList::StepResult::NoBets};
    // Normalising is a change of the conditions, so it is made only when some view is not yet
    // normalised.
    if (!GameConditionsNormalised(*game))
        doc.ChangeConditions(NormaliseGameConditions);
    const int32_t issue = doc.TargetIssue();
    return doc.ChangeBets(
        [&](BetList& bets) { return RunNormalisedGameFilter(*game, bets, issue, msg, ask); });
}

QString DrawnIssueQuestion(const QString& t)
{
    const QString lines = u"\r\n\r\n"_s;
    // Warns that the target is the drawn issue T, not the next one, so the results fit T's draw.
    // It asks the user to confirm T.
    return u"您当前选择的投注期号是<"_s + t + u"期>，而不是<下期>。"_s + lines +
           u"过滤结果将不适用于<下期>的开奖结果，"_s + u"而适用于<"_s + t + u"期>的开奖结果。"_s + lines +
           u"不同期号在相同的方案中过滤后结果是不同的！"_s + lines +
           u"一定要选择正确的期号进行过滤，你确定要过滤的是<"_s + t + u"期>吗？"_s;
}

void StatShrinkView::PrepareRun(int32_t issue)
{
    m_stat.SetGroupBetTest(m_groupBets);
    m_stat.GetFilterIni(issue);
}

int16_t StatShrinkView::BetErrors(std::span<const int16_t> digits)
{
    return m_stat.GetShrinkErr(digits);
}

bool StatShrinkView::OwnToleranceOn() const
{
    const auto own = Slot::Tolerance(m_bcMain);
    // Counts as on only when the switch is set and its value set has some entries. A ticked switch
    // with an empty set is treated as off.
    return m_stat.ShrinkSel(own) != 0 && m_stat.ShrinkValUbound(own) > 0;
}

int32_t SettingsFindings::Count() const
{
    int32_t n = 0;
    for (const auto& names : PerView)
        n += static_cast<int32_t>(names.size());
    // Each tolerance flag adds one finding.
    return n + (TotalToleranceEmpty ? 1 : 0) + (OtherToleranceEmpty ? 1 : 0);
}

SettingsFindings CheckFilterSettings(const CLottorData& game)
{
    SettingsFindings out;
    const CLottorHead& head = game.HeadData;
    for (int16_t v = 0; v < AppState::InferCount; ++v) {
        // An entry is added even for a view without statistics, so that PerView[v] stays aligned
        // with view v.
        std::vector<SettingsFinding>& names = out.PerView.emplace_back();
        const CStat* stat = game.StatView(v);
        if (!stat)
            continue;
        for (int16_t k = 0; k <= Slot::Position(head.BcMain); ++k) {
            // A condition is flagged only when it is switched on and its value set prints as empty
            // text.
            if (stat->ShrinkSel(k) == 0 || !RangeToStr(stat->ShrinkVal(k)).isEmpty())
                continue;
            if (Slot::IsIndicator(k)) {
                const QString& name = IndicatorName(k);
                names.push_back({name, name});
            } else {
                names.push_back({head.BcDataName + u"号码"_s + QString::number(Slot::PositionOf(k)),
                                 PlaceName(Slot::PositionOf(k)) + u"位号码"_s});
            }
        }
        const auto own = Slot::Tolerance(head.BcMain);
        if (stat->ShrinkSel(own) != 0 && stat->ShrinkVal(own).IsEmpty())
            names.push_back({u"子容错"_s, QString()});
    }
    out.TotalToleranceEmpty = game.ShrinkAllErrSel != 0 && game.ShrinkAllErrVal.IsEmpty();
    // The other filters' run holds the failures against the first
    // ShrinkOtherErrValUbound ranges of the set.
    const int16_t otherRanges = game.ShrinkOtherErrValUbound;
    // With the switch at 1, a bound outside 1..Count leaves no ranges to hold the failures
    // against.
    out.OtherToleranceEmpty =
        game.ShrinkOtherErrSel == 1 && (otherRanges < 1 || otherRanges > game.ShrinkOtherErrVal.Count());
    return out;
}

} // namespace kelton
