/*
 * Derives filter conditions from the lowest and highest values a data view took over a span of
 * issues, and back-tests that rule by counting, per recent issue, how many conditions set from the
 * preceding issues' extremes it falls outside. Both paths read their per-slot low/high pairs from
 * CStat::GetShrinkLowHigh: SetConditionsToExtremes writes them into a view as switched-on ranges,
 * while OutOfRangeCount compares one issue against them and OutOfRangeChart sums those counts
 * across views. The GameDocument overload wraps the view-level call in one change of the
 * document's conditions.
 */
#include "filter/filter_bound.h"

#include <algorithm>
#include <memory>

#include "data/condition_slots.h"
#include "data/game_conditions.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/value_set.h"
#include "engine/stat.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// The chart covers at most this many of the latest issues.
constexpr int32_t kChartedIssues = 100;

} // namespace

int32_t SliderStartIndex(int32_t endIndex, int32_t n, int32_t itemCount)
{
    // A window of n issues ending at endIndex, held at 0: endIndex 10, n 4 gives 7, so issues
    // 7..10; n 20 gives 0. The start is -1 when the list is empty or the start lies past its last
    // item.
    const int32_t i = std::max(endIndex - n + 1, 0);
    return itemCount > 0 && i < itemCount ? i : -1;
}

bool SetConditionsToExtremes(ViewConditions& view, int16_t bcMain, int32_t start, int32_t end)
{
    const CStat& stat = view.Stat();
    // Without a drawn issue there are no extremes: every condition would get
    // the set {0}.
    if (stat.BallCount() < 2)
        return false;
    const auto ranges = stat.GetShrinkLowHigh(start, end);
    // Runs over slots up to Slot::Position(bcMain) but never past the pairs GetShrinkLowHigh
    // returned.
    for (int16_t k = 0; k <= Slot::Position(bcMain) && static_cast<size_t>(k) < ranges.size(); ++k) {
        const auto [low, high] = ranges[static_cast<size_t>(k)];
        // The pair goes through its text form, low 3 and high 7 giving "3-7", parsed by StrToRange
        // within 0..kConditionValueHigh; SetShrinkSel(k, 1) then switches the condition on.
        view.SetShrinkVal(
            k, StrToRange(QString::number(low) + u'-' + QString::number(high), 0, kConditionValueHigh));
        view.SetShrinkSel(k, 1);
    }
    return true;
}

QString ExtremesSetMessage(const QString& tabCaption, const QString& startText, const QString& endText)
{
    return u"已经把<"_s + tabCaption + u">的过滤值设置为第"_s + startText + u"期到第"_s + endText +
           u"期间的极值。"_s;
}

int16_t OutOfRangeCount(const CStat& stat, int16_t bcMain, int32_t p, int32_t n)
{
    // The window is the n issues before p: p 10, n 5 gives issues 5..9. For p below n it starts at
    // 0, and for p 0 both ends clamp to 0, so issue 0 is tested against itself.
    const int32_t ws = std::max(p - n, 0);
    const int32_t we = std::max(p - 1, 0);
    const auto ranges = stat.GetShrinkLowHigh(ws, we);
    int16_t count = 0;
    for (int16_t k = 0; k <= Slot::Position(bcMain) && static_cast<size_t>(k) < ranges.size(); ++k) {
        // Indicator slots read issue p's filter value; position slots read the digit drawn at that
        // slot's position.
        const int16_t x = Slot::IsIndicator(k) ? stat.Filter(p, k)
                                               : stat.Num(p, static_cast<int16_t>(Slot::PositionOf(k)), 0);
        const auto [low, high] = ranges[static_cast<size_t>(k)];
        if (x < low || x > high)
            ++count;
    }
    return count;
}

ChartData OutOfRangeChart(const CLottorData& game, std::span<const CStat* const> views, int32_t n)
{
    const int32_t numCount = game.NumCount();
    const int32_t r = std::min(numCount, kChartedIssues);
    ChartData data(r, 1);
    data.Set(0, 0, u" "_s);
    data.Set(0, 1, u"错误数"_s);
    for (int32_t row = 1; row <= r; ++row) {
        // Oldest first: with 250 issues and r 100, row 1 is issue 150 and row 100 is issue 249.
        const int32_t p = numCount - r + row - 1;
        int16_t count = 0;
        for (const CStat* stat : views) {
            // Null entries in views are skipped, so they add nothing to the row.
            if (stat)
                count = static_cast<int16_t>(count + OutOfRangeCount(*stat, game.HeadData.BcMain, p, n));
        }
        data.Set(row, 0, QString::number(game.NumName(p)));
        data.Set(row, 1, static_cast<int>(count));
    }
    return data;
}

QString OutOfRangeTitle(const QString& lottorName)
{
    return lottorName + u"过滤容错设置走势图：0表示当期数据包含在过滤设置范围内，大于0表示超过范围的个数。"_s;
}

FilterBoundLayout LayOutFilterBound(int32_t outerWidth, int32_t innerWidth, int32_t innerHeight,
                                    int32_t tabHeight)
{
    FilterBoundLayout out;
    // As wide as the window's inside: its outer width would run past the
    // edge by the frame's borders.
    out.TabWidth = std::min(outerWidth, innerWidth);
    // The tab strip sits at the bottom of the inside, or at 0 when taller than it; the chart fills
    // the height above it.
    out.TabTop = tabHeight < innerHeight ? innerHeight - tabHeight : 0;
    out.FrameTop = out.TabTop + 320;
    // The frame is 200 narrower than the tab strip, and 0 wide when the strip is 200 or narrower.
    out.FrameWidth = out.TabWidth > 200 ? out.TabWidth - 200 : 0;
    out.ChartWidth = innerWidth;
    out.ChartHeight = out.TabTop;
    return out;
}

bool SetConditionsToExtremes(GameDocument& doc, int16_t view, int32_t start, int32_t end)
{
    const auto game = doc.Game();
    // The game and view are checked before ChangeConditions runs, so a missing view never starts a
    // change.
    if (!game || !game->StatView(view))
        return false;
    return doc.ChangeConditions([&](GameConditions& changed) {
        // The lambda's result, false when the game has no drawn issue, goes to ChangeConditions,
        // whose result is returned.
        return SetConditionsToExtremes(*changed.StatView(view), changed.HeadData.BcMain, start, end);
    });
}

} // namespace kelton
