/*
 * Turns indicator values of a record range into miss statistics. KindSlots or PairSlots maps each
 * examined record, newest first, to a slot: a value's offset from its range low, or a pair code.
 * CountMisses walks those slots once and gets each slot's current miss, longest miss and
 * occurrences. MissValues picks one statistic per slot, and MissChart lays it into a one-series
 * chart table. PairSeriesName writes the legend of the pair codes in the same order PairSlots
 * numbers them.
 */
#include "analysis/miss_stats.h"

#include "analysis/indicator_series.h"
#include "data/lottor_head.h"
#include "engine/stat.h"

namespace kelton {

using namespace Qt::StringLiterals;

MissRange KindRange(const CLottorHead& head, int16_t kind)
{
    return {head.ShrinkHL(kind, 0), UsualShrinkHigh(head, kind)};
}

int32_t PairSlotCount(const MissRange& a, const MissRange& b)
{
    // The number of pair codes PairSlots can give; codes run from 0 to this count minus one.
    return a.Count() * b.Count();
}

MissCounts CountMisses(std::span<const int32_t> slotsNewestFirst, int32_t slots)
{
    MissCounts out;
    out.Slots = slots;
    out.Examined = static_cast<int32_t>(slotsNewestFirst.size());
    const int32_t m = out.Examined;
    // A slot that never occurs keeps a current miss equal to the number of examined records.
    out.Current.assign(static_cast<size_t>(slots), m);
    out.Longest.assign(static_cast<size_t>(slots), 0);
    out.Occurrences.assign(static_cast<size_t>(slots), 0);
    // last[s]: the walk position of the latest occurrence seen so far.
    std::vector<int32_t> last(static_cast<size_t>(slots), -1);
    for (int32_t i = 0; i < m; ++i) {
        const int32_t s = slotsNewestFirst[static_cast<size_t>(i)];
        // A value outside the range counts as an absence for every slot, and so does a slot index
        // past the last slot.
        if (s < 0 || s >= slots)
            continue;
        const auto k = static_cast<size_t>(s);
        // The records between this occurrence and the previous, newer one. For a slot's first
        // occurrence last is -1, so the run is i. Trace with slots [2,0,2] and 3 slots: slot 2
        // gets runs 0 and then 1, and slot 0 gets a run of 1.
        const int32_t run = i - last[k] - 1;
        if (last[k] < 0)
            out.Current[k] = i;
        if (run > out.Longest[k])
            out.Longest[k] = run;
        last[k] = i;
        ++out.Occurrences[k];
    }
    for (size_t k = 0; k < static_cast<size_t>(slots); ++k) {
        // The run older than the slot's oldest occurrence. In the trace above, slot 1 never occurs
        // and gets 3 - (-1) - 1 = 3; slot 2 gets 3 - 2 - 1 = 0.
        const int32_t run = m - last[k] - 1;
        if (run > out.Longest[k])
            out.Longest[k] = run;
    }
    return out;
}

int64_t Tenths(int64_t a, int64_t b)
{
    // Computing twice the tenths and then halving rounds halves up. For example, 7/3 gives 140/3 =
    // 46 and (46+1)/2 = 23, which is 2.3. Likewise 1/4 gives 5, then 3, so 0.25 rounds up to 0.3.
    return (20 * a / b + 1) / 2;
}

std::vector<int32_t> MissValues(const MissCounts& counts, MissStat stat)
{
    std::vector<int32_t> out(static_cast<size_t>(counts.Slots), 0);
    const int32_t m = counts.Examined;
    for (size_t k = 0; k < out.size(); ++k) {
        const int32_t c = counts.Occurrences[k];
        switch (stat) {
        case MissStat::Current:
            out[k] = counts.Current[k];
            break;
        case MissStat::Longest:
            out[k] = counts.Longest[k];
            break;
        case MissStat::Average:
            // M over the occurrences: M 100 with 3 occurrences gives 333, shown as 33.3. With no
            // occurrence the value is M itself in tenths.
            out[k] = c > 0 ? static_cast<int32_t>(Tenths(m, c)) : 10 * m;
            break;
        case MissStat::Ratio:
            // The current miss over the slots per occurrence: m ÷ (n ÷ c).
            out[k] = c > 0 ? static_cast<int32_t>(Tenths(int64_t(counts.Current[k]) * c, counts.Slots))
                           : 10 * counts.Current[k];
            break;
        case MissStat::Occurrences:
            out[k] = c;
            break;
        }
    }
    return out;
}

namespace {

int32_t SlotOf(int16_t value, const MissRange& range)
{
    // Range 3..9 puts value 5 in slot 2.
    return value >= range.Low && value <= range.High ? value - range.Low : -1;
}

} // namespace

std::vector<int32_t> KindSlots(const CStat& stat, int16_t kind, const MissRange& range, int32_t rangeStart,
                               int32_t rangeEnd)
{
    if (rangeEnd <= rangeStart)
        return {};
    // The records are read oldest first, as the view reads ahead, and laid
    // out newest first.
    std::vector<int32_t> out(static_cast<size_t>(rangeEnd - rangeStart));
    for (int32_t r = rangeStart; r < rangeEnd; ++r)
        out[static_cast<size_t>(rangeEnd - 1 - r)] = SlotOf(KindValue(stat, r, kind), range);
    return out;
}

std::vector<int32_t> PairSlots(const CStat& stat, int16_t kindA, const MissRange& a, int16_t kindB,
                               const MissRange& b, int32_t rangeStart, int32_t rangeEnd)
{
    if (rangeEnd <= rangeStart)
        return {};
    std::vector<int32_t> out(static_cast<size_t>(rangeEnd - rangeStart));
    const int32_t nB = b.Count();
    for (int32_t r = rangeStart; r < rangeEnd; ++r) {
        const int32_t sa = SlotOf(KindValue(stat, r, kindA), a);
        const int32_t sb = SlotOf(KindValue(stat, r, kindB), b);
        // With b over 0..3 (nB 4), slots 1 and 2 give code 6. A value outside either range makes
        // the record an absence for every code.
        out[static_cast<size_t>(rangeEnd - 1 - r)] = sa < 0 || sb < 0 ? -1 : sa * nB + sb;
    }
    return out;
}

QString PairSeriesName(const QString& nameA, const MissRange& a, const QString& nameB, const MissRange& b)
{
    QString legend;
    int32_t code = 0;
    for (int va = a.Low; va <= a.High; ++va) {
        for (int vb = b.Low; vb <= b.High; ++vb) {
            // The inner loop runs over b, so the codes follow PairSlots' numbering sa * nB + sb.
            // The legend names values, not slots.
            if (code > 0)
                legend += u';';
            legend += QString::number(code) + u"=A"_s + QString::number(va) + u'B' + QString::number(vb);
            ++code;
        }
    }
    return u"A代表"_s + nameA + u",B代表"_s + nameB + u"  "_s + legend;
}

ChartData MissChart(const std::vector<int32_t>& values, MissStat stat, int32_t firstLabel,
                    const QString& seriesName)
{
    const int n = static_cast<int>(values.size());
    // Row 0 holds the blank label cell and the series name. Rows 1..n pair each label with its
    // value.
    ChartData data(n, 1);
    data.Set(0, 0, QStringLiteral(" "));
    data.Set(0, 1, seriesName);
    const bool tenths = MissInTenths(stat);
    for (int i = 0; i < n; ++i) {
        data.Set(i + 1, 0, firstLabel + i);
        const int32_t v = values[static_cast<size_t>(i)];
        data.Set(i + 1, 1, tenths ? QVariant(v / 10.0) : QVariant(v));
    }
    return data;
}

} // namespace kelton
