/*
 * Builds what the value picker offers for one condition row: the value range from the game's head
 * data, widened by the values the view's statistics have set, the value names of pattern rows and,
 * for count and pattern rows, a hint naming the issue and listing each class's numbers. ClassList
 * turns a flag vector into a label followed by the flagged indices. The hot/warm/cold,
 * neighbour/alone/pass and repeat/gap/middle lists come from the view's per-issue flags. The
 * 0/1/2-road lists come from each number's remainder by 3.
 */
#include "filter/value_pick.h"

#include <algorithm>

#include "data/condition_slots.h"
#include "data/lottor_data.h"
#include "data/value_set.h"
#include "engine/stat.h"
#include "platform/name_tables.h"

namespace kelton {

using namespace Qt::StringLiterals;

// Indices are appended with no separator, so flags {0,1,0,1} under label "A" give "A13", and
// two-digit numbers run together.
QString ClassList(const QString& label, const std::vector<int16_t>& flags)
{
    QString out = label;
    for (size_t n = 0; n < flags.size(); ++n) {
        if (flags[n] == 1)
            out += QString::number(n);
    }
    return out;
}

namespace {

// Flags the numbers 0 to dataLen by remainder: dataLen 9 and road 1 flag 1, 4 and 7. A negative
// dataLen gives an empty vector, as the size is max(dataLen, -1) + 1.
std::vector<int16_t> Road(int16_t dataLen, int16_t road)
{
    std::vector<int16_t> flags(static_cast<size_t>(std::max<int16_t>(dataLen, -1) + 1), 0);
    for (size_t n = 0; n < flags.size(); ++n)
        flags[n] = n % 3 == static_cast<size_t>(road) ? 1 : 0;
    return flags;
}

} // namespace

ValuePickText ConditionPickText(const CLottorData& game, const CStat& stat, int16_t row, int32_t issue,
                                const QString& issueText)
{
    ValuePickText out;
    const CLottorHead& head = game.HeadData;
    out.Low = head.ShrinkHL(row, 0);
    out.High = UsualShrinkHigh(head, row);
    // When the view has set values, High rises to the top of the last set value, but it never
    // falls below the usual high nor goes past the head's upper bound, ShrinkHL(row, 1).
    if (const ValueSet set = stat.ShrinkVal(row); !set.IsEmpty())
        out.High = std::clamp(set[set.Count()].High, out.High, head.ShrinkHL(row, 1));
    // Relies on the pattern rows lying in one Slot range from HotWarmCold to BigMidSmall;
    // FeatureLegend takes the offset within it.
    if (row >= Slot::HotWarmCold && row <= Slot::BigMidSmall)
        out.Names = FeatureLegend(row - Slot::HotWarmCold);
    // Rows outside the count and pattern range get the range, and names if any, but no hint.
    if (row < Slot::HotCount || row > Slot::BigMidSmall)
        return out;
    const bool riseFall = (row >= Slot::RiseCount && row <= Slot::FallCount) || row == Slot::RiseFlatFall;
    // The rise/flat/fall hint reads the draw before the target, so there must be one: an issue of
    // 0 or less gets no hint.
    if (riseFall && issue <= 0)
        return out;

    QString lines;
    switch (row) {
    case Slot::HotCount:
    case Slot::WarmCount:
    case Slot::ColdCount:
    case Slot::HotWarmCold:
        lines = ClassList(u"热号："_s, stat.GetHWC(issue, 0)) +
                ClassList(u"  温号："_s, stat.GetHWC(issue, 1)) +
                ClassList(u"  冷号："_s, stat.GetHWC(issue, 2));
        break;
    case Slot::Road0Count:
    case Slot::Road1Count:
    case Slot::Road2Count:
    // The road classes depend only on each number's remainder by 3, so they come from the data
    // length rather than from the issue.
    case Slot::Road012: {
        const int16_t len = game.HeadData.BcDataLen;
        lines = ClassList(u"０路："_s, Road(len, 0)) + ClassList(u"  １路："_s, Road(len, 1)) +
                ClassList(u"  ２路："_s, Road(len, 2));
        break;
    }
    case Slot::NeighbourCount:
    case Slot::AloneCount:
    case Slot::NeighbourAlonePass:
        lines = ClassList(u"邻号："_s, stat.GetNAP(issue, 0)) +
                ClassList(u"  孤号："_s, stat.GetNAP(issue, 1)) +
                ClassList(u"  传号："_s, stat.GetNAP(issue, 2));
        break;
    // The pass count hint adds the gap and middle classes to the neighbour/alone/pass ones.
    case Slot::PassCount:
        lines =
            ClassList(u"邻号："_s, stat.GetNAP(issue, 0)) + ClassList(u"  孤号："_s, stat.GetNAP(issue, 1)) +
            ClassList(u"  传(复)号："_s, stat.GetNAP(issue, 2)) +
            ClassList(u"  隔号："_s, stat.GetPSN(issue, 1)) + ClassList(u"  中号："_s, stat.GetPSN(issue, 2));
        break;
    case Slot::GapCount:
    case Slot::MiddleCount:
    case Slot::RepeatGapMiddle:
        lines = ClassList(u"复号："_s, stat.GetPSN(issue, 0)) +
                ClassList(u"  隔号："_s, stat.GetPSN(issue, 1)) +
                ClassList(u"  中号："_s, stat.GetPSN(issue, 2));
        break;
    case Slot::RiseCount:
    case Slot::FlatCount:
    case Slot::FallCount:
    case Slot::RiseFlatFall:
        // The previous draw as drawn, highest place first.
        lines = u"上期号码："_s;
        for (int16_t p = game.HeadData.BcMain; p >= 1; --p)
            lines += QString::number(game.Num(p, issue - 1));
        break;
    default: // BigCount, MidCount, SmallCount, BigMidSmall
        lines = u"大号：789  中号：3456  小号：012"_s;
        break;
    }
    out.Hint = u"期号："_s + issueText + u'\n' + lines;
    return out;
}

} // namespace kelton
