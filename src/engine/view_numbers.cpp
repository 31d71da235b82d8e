#include "engine/view_numbers.h"

#include <algorithm>
#include <limits>

#include "engine/stat.h"
#include "engine/stat_record.h"

namespace kelton {

namespace {

// The draws a windowed count spans, as the builder lets them leave.
int32_t WindowOf(int kind)
{
    switch (kind) {
    case StatKind::Count100:
        return 100;
    case StatKind::Count50:
        return 50;
    case StatKind::Count20:
        return 20;
    default:
        return 0;
    }
}

bool ViewFits(int16_t view)
{
    return view >= 1 && view < CStat::kViewCount;
}

// One all-position statistic of view 0 (a StatKind of the transformed
// views: Count, Count100, Count50, Count20, Interval, Miss or Trans), moved
// on one record at a time from the blank record 0: record i sees draws
// 0..i-1, as the statistics builder makes it.
class AllPositionStat {
public:
    AllPositionStat(int kind, std::span<const int16_t> numbers, size_t stride, int bcMain, int values);

    int32_t Record() const { return m_record; }
    // The statistic of value v (0..values-1) in the current record.
    int16_t Value(int v) const { return m_value[static_cast<size_t>(v)]; }
    // Moves to the next record, taking in draw Record().
    void Next();

private:
    const int16_t* Draw(int32_t d) const { return m_numbers.data() + static_cast<size_t>(d) * m_stride; }

    int m_kind;
    std::span<const int16_t> m_numbers;
    size_t m_stride;
    int m_bcMain;
    int m_values;
    int32_t m_record = 0;
    int32_t m_window = 0; // the draws a windowed count spans; 0 for the others
    std::vector<int16_t> m_value;
    std::vector<int16_t> m_miss;     // Interval: the misses it is taken from
    std::vector<int32_t> m_transAll; // Trans: the transitions a + values * b
};

AllPositionStat::AllPositionStat(int kind, std::span<const int16_t> numbers, size_t stride, int bcMain,
                                 int values)
    : m_kind(kind), m_numbers(numbers), m_stride(stride), m_bcMain(bcMain), m_values(values),
      m_window(WindowOf(kind)), m_value(static_cast<size_t>(values), 0)
{
    if (kind == StatKind::Interval)
        m_miss.assign(static_cast<size_t>(values), 0);
    if (kind == StatKind::Trans)
        m_transAll.assign(static_cast<size_t>(values) * static_cast<size_t>(values), 0);
}

void AllPositionStat::Next()
{
    const int32_t r = m_record++;
    const int16_t* draw = Draw(r);
    const auto add = [&](const int16_t* d, int delta) {
        for (int p = 1; p <= m_bcMain; ++p)
            m_value[static_cast<size_t>(d[p])] =
                static_cast<int16_t>(m_value[static_cast<size_t>(d[p])] + delta);
    };
    switch (m_kind) {
    case StatKind::Count:
        add(draw, 1);
        break;
    case StatKind::Count100:
    case StatKind::Count50:
    case StatKind::Count20:
        add(draw, 1);
        if (r >= m_window)
            add(Draw(r - m_window), -1);
        break;
    case StatKind::Miss:
        for (int16_t& miss : m_value)
            miss = static_cast<int16_t>(miss + 1);
        for (int p = 1; p <= m_bcMain; ++p)
            m_value[static_cast<size_t>(draw[p])] = 0;
        break;
    case StatKind::Interval:
        // A drawn value's interval is the miss it ended.
        for (int p = 1; p <= m_bcMain; ++p)
            m_value[static_cast<size_t>(draw[p])] = m_miss[static_cast<size_t>(draw[p])];
        for (int16_t& miss : m_miss)
            miss = static_cast<int16_t>(miss + 1);
        for (int p = 1; p <= m_bcMain; ++p)
            m_miss[static_cast<size_t>(draw[p])] = 0;
        break;
    case StatKind::Trans: {
        // Every pair from a value of the draw before to a value of this one,
        // then how often each value followed the values just drawn.
        const size_t n = static_cast<size_t>(m_values);
        if (r >= 1) {
            const int16_t* before = Draw(r - 1);
            for (int a = 1; a <= m_bcMain; ++a) {
                for (int c = 1; c <= m_bcMain; ++c)
                    ++m_transAll[static_cast<size_t>(before[a]) + n * static_cast<size_t>(draw[c])];
            }
        }
        for (size_t v = 0; v < n; ++v) {
            int32_t sum = 0;
            for (int p = 1; p <= m_bcMain; ++p)
                sum += m_transAll[static_cast<size_t>(draw[p]) + n * v];
            m_value[v] = static_cast<int16_t>(std::min<int32_t>(sum, std::numeric_limits<int16_t>::max()));
        }
        break;
    }
    default:
        break;
    }
}

// The key rows of a view that fits, for a history that fits (ViewKeyRows).
void KeyRows(int16_t view, std::span<const int16_t> numbers, int32_t draws, size_t stride, int bcMain,
             int values, int32_t from, int16_t* rows)
{
    AllPositionStat stat(ViewStatKind(view), numbers, stride, bcMain, values);
    while (stat.Record() < from)
        stat.Next();
    const size_t n = static_cast<size_t>(values);
    for (int16_t* row = rows;; row += n) {
        int16_t least = stat.Value(0);
        for (int v = 1; v < values; ++v)
            least = std::min(least, stat.Value(v));
        for (int v = 0; v < values; ++v)
            row[v] = static_cast<int16_t>(stat.Value(v) - least);
        if (stat.Record() == draws)
            return;
        stat.Next();
    }
}

} // namespace

bool DrawsFit(std::span<const int16_t> numbers, int32_t draws, size_t stride, int bcMain, int values)
{
    if (draws < 0 || bcMain < 1 || static_cast<size_t>(bcMain) >= stride || values < 1 ||
        numbers.size() < static_cast<size_t>(draws) * stride)
        return false;
    for (size_t d = 0; d < static_cast<size_t>(draws); ++d) {
        for (int p = 1; p <= bcMain; ++p) {
            const int16_t x = numbers[d * stride + static_cast<size_t>(p)];
            if (x < 0 || x >= values)
                return false;
        }
    }
    return true;
}

bool ViewKeyRows(int16_t view, std::span<const int16_t> numbers, int32_t draws, size_t stride, int bcMain,
                 int values, int32_t from, int16_t* rows)
{
    if (!ViewFits(view) || from < 0 || from > draws || !DrawsFit(numbers, draws, stride, bcMain, values))
        return false;
    KeyRows(view, numbers, draws, stride, bcMain, values, from, rows);
    return true;
}

std::vector<int16_t> ViewNumTable(int16_t view, std::span<const int16_t> numbers, int32_t draws,
                                  size_t stride, int bcMain, int values)
{
    if ((view != 0 && !ViewFits(view)) || !DrawsFit(numbers, draws, stride, bcMain, values))
        return {};
    std::vector<int16_t> table((static_cast<size_t>(draws) + 1) * stride, 0);
    std::vector<int16_t> keys;
    if (view != 0) {
        keys.resize((static_cast<size_t>(draws) + 1) * static_cast<size_t>(values));
        KeyRows(view, numbers, draws, stride, bcMain, values, 0, keys.data());
    }
    for (size_t d = 0; d < static_cast<size_t>(draws); ++d) {
        const int16_t* key = keys.empty() ? nullptr : keys.data() + d * static_cast<size_t>(values);
        for (int p = 1; p <= bcMain; ++p) {
            const int16_t x = numbers[d * stride + static_cast<size_t>(p)];
            int16_t rank = x;
            if (key) {
                // Ranked by key, equal keys by value, as the records rank them.
                rank = 0;
                for (int u = 0; u < values; ++u)
                    rank = static_cast<int16_t>(rank + (key[u] < key[x] || (key[u] == key[x] && u < x)));
            }
            table[d * stride + static_cast<size_t>(p)] = rank;
        }
    }
    return table;
}

} // namespace kelton
