#include "engine/stat_builder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/cycles.h"
#include "engine/indicators.h"

namespace kelton {

namespace {

constexpr int kStatStride = StatKind::Kinds * kStatColumns; // words per value in a Stat block

// Offsets inside a Stat block.
constexpr int S0(int kind, int v)
{
    return kind + kStatStride * v; // column 0: the statistic of v
}
constexpr int S1(int kind, int v)
{
    return kind + StatKind::Kinds + kStatStride * v; // column 1: the rank of v
}
constexpr int S2(int kind, int r)
{
    return kind + 2 * StatKind::Kinds + kStatStride * r; // column 2: the value at rank r
}

// Eight lanes of 16 bits, the width every x86-64 processor compares at once.
using Lanes = int16_t __attribute__((vector_size(16)));
constexpr int kPerVector = 8;

// Adds to a stored count; false when the sum leaves the 16-bit range.
bool AddTo(int16_t& cell, int delta)
{
    const int sum = cell + delta;
    if (sum > std::numeric_limits<int16_t>::max() || sum < std::numeric_limits<int16_t>::min())
        return false;
    cell = static_cast<int16_t>(sum);
    return true;
}

// The largest miss and interval of a drawn value, once its miss and
// interval are set.
inline void CarryDrawnMaxima(int16_t* stat, const int16_t* prevStat, int x)
{
    stat[S0(StatKind::MaxMiss, x)] =
        std::max(prevStat[S0(StatKind::MaxMiss, x)], stat[S0(StatKind::Miss, x)]);
    stat[S0(StatKind::MaxInterval, x)] =
        std::max(prevStat[S0(StatKind::MaxInterval, x)], stat[S0(StatKind::Interval, x)]);
}

} // namespace

StatRecordBuilder::StatRecordBuilder(std::shared_ptr<const StatLayout> layout, int16_t customStat)
    : m_layout(std::move(layout)), m_custom(customStat < 0 ? 0 : customStat), m_values(m_layout->Values()),
      m_bcMain(m_layout->BcMain()), m_stride(m_layout->BcMain() + 1),
      m_zeros(static_cast<size_t>(m_stride), 0), m_order(static_cast<size_t>(m_values), 0),
      m_keys(static_cast<size_t>(m_values), 0), m_transSums(static_cast<size_t>(m_values), 0)
{
    const StatLayout& L = *m_layout;
    const int n = m_values;
    // The word ranges Build writes itself, in order; what lies between them
    // comes from the blank record.
    std::vector<std::pair<int, int>> written = {
        {0, 4}, // Index, Issue
        {L.Data, 4 * n},
        {L.Num + 1, m_bcMain},
        {L.Filter, kIndicatorCount},
        {L.TransAll, n * n},
        {L.StatAll, StatKind::Kinds * kStatColumns * n},
        {L.Period, 1},
        {L.Sorted + 1, m_bcMain},
        {L.Recent7, n},
    };
    for (int p = 1; p <= m_bcMain; ++p) {
        written.emplace_back(L.Stat[p], StatKind::Kinds * kStatColumns * n);
        written.emplace_back(L.Trans[p], n * n);
        written.emplace_back(L.CycleCount[p], 1);
        written.emplace_back(L.IsCycle[p], 1);
    }
    std::sort(written.begin(), written.end());
    // Runs a few written words apart are copied as one: the words between
    // are written again, at less cost than another call.
    constexpr int kJoinGap = 32;
    auto addBlank = [&](int at, int end) {
        if (end <= at)
            return;
        if (!m_blankRuns.empty() && at - (m_blankRuns.back().first + m_blankRuns.back().second) <= kJoinGap)
            m_blankRuns.back().second = end - m_blankRuns.back().first;
        else
            m_blankRuns.emplace_back(at, end - at);
    };
    int w = 0; // the first word not known to be written
    for (const auto& [at, count] : written) {
        if (count <= 0)
            continue;
        addBlank(w, at);
        w = std::max(w, at + count);
    }
    addBlank(w, L.Words());
}

int32_t StatRecordBuilder::LookBack() const
{
    return std::max<int32_t>(101, m_custom + 1);
}

void StatRecordBuilder::StartHistory(int32_t base, int32_t expected)
{
    m_base = base;
    m_lastBuilt = -1;
    m_overflow = StatOverflow();
    m_count = 0;
    // The room is made once; the records kept are the first m_count rows.
    const size_t room = static_cast<size_t>(std::max(expected, 0)) * static_cast<size_t>(m_stride);
    m_num.assign(room, 0);
    m_sorted.assign(room, 0);
}

void StatRecordBuilder::AddNumbers(const int16_t* num, const int16_t* sorted)
{
    const size_t words = static_cast<size_t>(m_stride);
    const size_t at = static_cast<size_t>(m_count) * words;
    if (at + words > m_num.size()) {
        m_num.resize(std::max(2 * m_num.size(), at + words));
        m_sorted.resize(m_num.size());
    }
    std::copy_n(num, words, m_num.data() + at);
    std::copy_n(sorted, words, m_sorted.data() + at);
    ++m_count;
}

namespace {

// The numbers of stored records and the same sorted, for main numbers
// 1..B (B the game's count, or 0 for any count, given in b): one test for
// all the records, not a branch per number. The common counts are
// unrolled, a loop of a few steps costing more than the work in it.
template <int B>
bool CopyAndSort(const int16_t* num, size_t step, size_t rows, size_t stride, int b, int16_t high,
                 int16_t* toNum, int16_t* toSorted)
{
    const int count = B > 0 ? B : b;
    bool fit = true;
    for (size_t r = 0; r < rows; ++r, num += step, toNum += stride, toSorted += stride) {
        int16_t row[B > 0 ? B + 1 : 1];
        int16_t* sorted = B > 0 ? row : toSorted;
        sorted[0] = 0;
        for (int p = 1; p <= count; ++p) {
            const int16_t v = num[p];
            fit &= (v >= 0) & (v <= high);
            int q = p;
            for (; q > 1 && sorted[q - 1] > v; --q)
                sorted[q] = sorted[q - 1];
            sorted[q] = v;
        }
        if constexpr (B > 0) {
            std::memcpy(toNum, num, sizeof(int16_t) * (B + 1));
            std::memcpy(toSorted, row, sizeof(int16_t) * (B + 1));
        } else {
            std::memcpy(toNum, num, sizeof(int16_t) * stride);
        }
    }
    return fit;
}

} // namespace

bool StatRecordBuilder::AddStoredNumbers(const int16_t* num, size_t step, int32_t count)
{
    if (count <= 0)
        return true;
    const size_t stride = static_cast<size_t>(m_stride);
    // The records kept are the first m_count rows of the room made.
    const size_t at = static_cast<size_t>(m_count) * stride;
    const size_t rows = static_cast<size_t>(count);
    if (at + rows * stride > m_num.size()) {
        m_num.resize(std::max(2 * m_num.size(), at + rows * stride));
        m_sorted.resize(m_num.size());
    }
    int16_t* toNum = m_num.data() + at;
    int16_t* toSorted = m_sorted.data() + at;
    const int16_t high = m_layout->BcDataLen();
    bool fit = false;
    switch (m_bcMain) {
    case 3:
        fit = CopyAndSort<3>(num, step, rows, stride, m_bcMain, high, toNum, toSorted);
        break;
    case 4:
        fit = CopyAndSort<4>(num, step, rows, stride, m_bcMain, high, toNum, toSorted);
        break;
    case 5:
        fit = CopyAndSort<5>(num, step, rows, stride, m_bcMain, high, toNum, toSorted);
        break;
    default:
        fit = CopyAndSort<0>(num, step, rows, stride, m_bcMain, high, toNum, toSorted);
        break;
    }
    if (!fit)
        return false; // the rows copied are not counted as kept
    m_count += count;
    return true;
}

bool StatRecordBuilder::Build(int32_t i, bool drawn, int32_t issue, const int16_t* raw, const int16_t* keys,
                              const int16_t* prevWords, int16_t* words)
{
    const StatLayout& L = *m_layout;
    // The words are those of the buffer the record is built in: the blank
    // record's where Build does not write them all itself.
    const int16_t* blank = L.Blank().data();
    if (i > 1 && drawn) {
        for (const auto& [at, count] : m_blankRuns)
            std::memcpy(words + at, blank + at, 2 * static_cast<size_t>(count));
    } else {
        std::memcpy(words, blank, 2 * static_cast<size_t>(L.Words()));
    }
    std::memcpy(words, &i, 4);
    std::memcpy(words + 2, &issue, 4);
    words[L.Period] = static_cast<int16_t>(m_custom);

    // The ranking table of the keys; a drawn number is stored as its rank.
    // The previous record's orders are a fair start for the rankings when
    // this builder made it; a record read from the file is not relied on.
    const bool fromPrev = m_lastBuilt >= 0 && m_lastBuilt == i - 1;
    FindLookBacks(i);
    int16_t* data = words + L.Data;
    BuildRanking(keys, prevWords + L.Data, fromPrev, data);
    int16_t* num = words + L.Num;
    if (drawn) {
        for (int p = 1; p <= m_bcMain; ++p)
            num[p] = data[2 + 4 * raw[p]];
    }

    bool ok = true;
    for (int p = 1; p <= m_bcMain; ++p)
        ok = BuildPosition(i, p, prevWords, fromPrev, words) && ok;

    int16_t* sorted = words + L.Sorted;
    if (drawn) {
        // A few numbers: sorted by insertion.
        for (int p = 1; p <= m_bcMain; ++p) {
            const int16_t x = num[p];
            int at = p;
            for (; at > 1 && sorted[at - 1] > x; --at)
                sorted[at] = sorted[at - 1];
            sorted[at] = x;
        }
    }

    ok = BuildAllPositions(i, prevWords, fromPrev, words) && ok;

    UpdateRecent7(i, prevWords + L.Recent7, prevWords + L.Sorted, SortedOf(i - (kRecentDraws + 1)), m_bcMain,
                  m_values, words + L.Recent7);

    const StatRecordView rec(&L, words);
    IndicatorInput in;
    in.State = &rec;
    in.Num = num;
    in.Sorted = sorted;
    in.PrevNum = prevWords + L.Num;
    in.PrevSorted = prevWords + L.Sorted;
    in.Prev2Sorted = m_back.Sorted2;
    in.Index = i;
    IndicatorValues values;
    int unfit = -1;
    if (!ComputeIndicators(in, values, &unfit)) {
        NoteOverflow(StatOverflow::Count::Indicator, 0, i, unfit);
        ok = false;
    }
    std::memcpy(words + L.Filter, values.data(), sizeof(values));

    AddNumbers(num, sorted);
    m_lastBuilt = i;
    return ok;
}

void StatRecordBuilder::FindLookBacks(int32_t i)
{
    // The draws leaving the windows of kinds 1..4, none while the window
    // still reaches back before record 0.
    const int32_t leave[] = {0, 101, 51, 21, m_custom + 1};
    for (int k = StatKind::Count100; k <= StatKind::CountCustom; ++k) {
        m_back.LeavingNum[k] = i >= leave[k] ? NumOf(i - leave[k]) : nullptr;
        m_back.LeavingSorted[k] = i >= leave[k] ? SortedOf(i - leave[k]) : nullptr;
    }
    m_back.Num1 = NumOf(i - 1);
    m_back.Num2 = NumOf(i - 2);
    m_back.Sorted2 = SortedOf(i - 2);
}

void StatRecordBuilder::BuildRanking(const int16_t* keys, const int16_t* prevData, bool fromPrev,
                                     int16_t* data)
{
    const int n = m_values;
    if (!keys && fromPrev) {
        // Ranked by value: the table of the record before.
        std::memcpy(data, prevData, sizeof(int16_t) * 4 * static_cast<size_t>(n));
        return;
    }
    int16_t* order = m_order.data();
    int32_t* key = m_keys.data();
    for (int v = 0; v < n; ++v) {
        const int32_t k = keys ? keys[v] : v;
        key[v] = k * 65536 + v;
        order[v] = fromPrev ? prevData[4 * v] : static_cast<int16_t>(v);
        data[3 + 4 * v] = static_cast<int16_t>(k);
    }
    SortOrder(key);
    for (int r = 0; r < n; ++r) {
        const int16_t v = order[r];
        data[4 * r] = v;
        data[1 + 4 * r] = data[3 + 4 * v];
        data[2 + 4 * v] = static_cast<int16_t>(r);
    }
}

bool StatRecordBuilder::BuildPosition(int32_t i, int p, const int16_t* prevWords, bool fromPrev,
                                      int16_t* words)
{
    const StatLayout& L = *m_layout;
    const int n = m_values;
    int16_t* trans = words + L.Trans[p];
    const int16_t* prevTrans = prevWords + L.Trans[p];
    int16_t* stat = words + L.Stat[p];
    const int16_t* prevStat = prevWords + L.Stat[p];
    const int x = prevWords[L.Num + p]; // the number drawn at p in draw i-1

    bool ok = true;
    if (i > 1) {
        std::memcpy(trans, prevTrans, sizeof(int16_t) * static_cast<size_t>(n) * static_cast<size_t>(n));
        const int from = m_back.Num2[p];
        ok = AddTo(trans[from + n * x], 1);
        if (!ok)
            NoteOverflow(StatOverflow::Count::Transition, p, i);
    }

    if (i > 0) {
        StepUndrawn(stat, prevStat, trans + x, n);
        stat[S0(StatKind::Miss, x)] = 0;
        stat[S0(StatKind::Interval, x)] = prevStat[S0(StatKind::Miss, x)];
        for (int k = StatKind::Count; k <= StatKind::CountCustom; ++k)
            ++stat[S0(k, x)];
        CarryDrawnMaxima(stat, prevStat, x);
        // The draws leaving the windows of kinds 1..4.
        for (int k = StatKind::Count100; k <= StatKind::CountCustom; ++k) {
            if (const int16_t* gone = m_back.LeavingNum[k])
                --stat[S0(k, gone[p])];
        }
    }
    RankKinds(stat, prevStat, fromPrev);

    int16_t* cycles = words + L.Cycle[p];
    const int16_t cycleCount = BuildCycles(i, m_back.Num1 + p, m_stride, cycles, n);
    words[L.CycleCount[p]] = cycleCount;
    const int16_t number = words[L.Num + p];
    words[L.IsCycle[p]] = cycles[kCycleRecWords * number + 2 * kCycleSlots] > 0 ? 1 : 0;
    return ok;
}

bool StatRecordBuilder::BuildAllPositions(int32_t i, const int16_t* prevWords, bool fromPrev, int16_t* words)
{
    // The three-number games, the program's own, take the unrolled loops.
    if (m_bcMain == 3)
        return BuildAllPositionsOf<3>(i, prevWords, fromPrev, words);
    return BuildAllPositionsOf<0>(i, prevWords, fromPrev, words);
}

template <int B>
bool StatRecordBuilder::BuildAllPositionsOf(int32_t i, const int16_t* prevWords, bool fromPrev,
                                            int16_t* words)
{
    const StatLayout& L = *m_layout;
    const int n = m_values;
    const int b = B > 0 ? B : m_bcMain;
    int16_t* transAll = words + L.TransAll;
    int16_t* stat = words + L.StatAll;
    const int16_t* prevStat = prevWords + L.StatAll;
    const int16_t* prevSorted = prevWords + L.Sorted;

    bool ok = true;
    if (i > 1) {
        std::memcpy(transAll, prevWords + L.TransAll,
                    sizeof(int16_t) * static_cast<size_t>(n) * static_cast<size_t>(n));
        const int16_t* prev2Sorted = m_back.Sorted2;
        for (int a = 1; a <= b; ++a) {
            for (int c = 1; c <= b; ++c) {
                if (!AddTo(transAll[prev2Sorted[a] + n * prevSorted[c]], 1)) {
                    NoteOverflow(StatOverflow::Count::Transition, 0, i);
                    ok = false;
                }
            }
        }
    }

    if (i > 0) {
        int16_t* sums = m_transSums.data();
        for (int v = 0; v < n; ++v) {
            const int16_t* column = transAll + static_cast<ptrdiff_t>(n) * v;
            int sum = 0;
            for (int p = 1; p <= b; ++p)
                sum += column[prevSorted[p]];
            if (sum > std::numeric_limits<int16_t>::max()) {
                NoteOverflow(StatOverflow::Count::TransitionSum, 0, i);
                ok = false;
                sum = std::numeric_limits<int16_t>::max();
            }
            sums[v] = static_cast<int16_t>(sum);
        }
        StepUndrawn(stat, prevStat, sums, 1);
        for (int p = 1; p <= b; ++p) {
            const int x = prevSorted[p];
            stat[S0(StatKind::Miss, x)] = 0;
            stat[S0(StatKind::Interval, x)] = prevStat[S0(StatKind::Miss, x)];
            for (int k = StatKind::Count; k <= StatKind::CountCustom; ++k) {
                if (!AddTo(stat[S0(k, x)], 1)) {
                    NoteOverflow(StatOverflow::Count::Occurrence, 0, i);
                    ok = false;
                }
            }
        }
        for (int p = 1; p <= b; ++p)
            CarryDrawnMaxima(stat, prevStat, prevSorted[p]);
        for (int k = StatKind::Count100; k <= StatKind::CountCustom; ++k) {
            if (const int16_t* gone = m_back.LeavingSorted[k]) {
                for (int p = 1; p <= b; ++p)
                    --stat[S0(k, gone[p])];
            }
        }
    }
    RankKinds(stat, prevStat, fromPrev);
    return ok;
}

void StatRecordBuilder::NoteOverflow(StatOverflow::Count what, int position, int32_t i, int indicator)
{
    if (m_overflow.Any())
        return;
    m_overflow.What = what;
    m_overflow.Position = position;
    m_overflow.Indicator = indicator;
    m_overflow.Record = i;
}

// Every value's statistics as if it was not drawn: the counts and interval
// of the previous record, its miss one more, and the largest miss and
// interval so far (the previous record's, or this record's where larger);
// its transitions are trans[v * transStep].
void StatRecordBuilder::StepUndrawn(int16_t* stat, const int16_t* prevStat, const int16_t* trans,
                                    int transStep) const
{
    static_assert(StatKind::Miss < kPerVector && StatKind::Interval < kPerVector &&
                  StatKind::MaxMiss == kPerVector && StatKind::MaxInterval == kPerVector + 1);
    static_assert(StatKind::Interval == 5 && StatKind::Miss == 6);
    Lanes step{};
    step[StatKind::Miss] = 1;
    // The words from the largest miss on: the largest miss and interval in
    // the first two lanes, the ranks of the first kinds in the others, which
    // a value's miss and interval leave as they are: the miss and interval
    // are set beside zeros, and no rank is below zero. The two are moved to
    // the front by shuffling the high half and shifting it down, a few
    // instructions where lane by lane takes a dozen.
    using Quads = int64_t __attribute__((vector_size(16)));
    using Words = uint32_t __attribute__((vector_size(16)));
    const Words front = {~uint32_t{0}, 0, 0, 0};
    for (int v = 0; v < m_values; ++v) {
        Lanes row;
        std::memcpy(&row, prevStat + S0(0, v), sizeof(Lanes));
        row += step;
        row[StatKind::Trans] = trans[static_cast<ptrdiff_t>(v) * transStep];
        std::memcpy(stat + S0(0, v), &row, sizeof(Lanes));
        Lanes maxima;
        std::memcpy(&maxima, prevStat + S0(StatKind::MaxMiss, v), sizeof(Lanes));
        const Lanes high = __builtin_shufflevector(row, row, 0, 1, 2, 3, StatKind::Miss, StatKind::Interval,
                                                   StatKind::Miss, StatKind::Interval);
        const Lanes reached = reinterpret_cast<Lanes>(
            reinterpret_cast<Words>(__builtin_shufflevector(reinterpret_cast<Quads>(high), Quads{}, 1, 2)) &
            front);
        maxima = maxima > reached ? maxima : reached;
        std::memcpy(stat + S0(StatKind::MaxMiss, v), &maxima, sizeof(Lanes));
    }
}

void StatRecordBuilder::RankKinds(int16_t* stat, const int16_t* prevStat, bool fromPrev)
{
    if (m_values <= kLaneRankValues) {
        RankKindsByCounting(stat, prevStat, fromPrev);
        return;
    }
    for (int k = 0; k < StatKind::Kinds; ++k)
        RankKind(stat, prevStat, k, fromPrev);
}

namespace {

// The rank in every lane of each of N values: the number of values whose
// combined key lane * 65536 + value is smaller, that is the values u < v
// with a statistic no larger and the values u > v with a smaller one. N is
// fixed, so that the loops unroll.
template <int N> void CountRanks(const Lanes* s, Lanes* rank)
{
#pragma GCC unroll 16
    for (int v = 0; v < N; ++v) {
        // The values before v count unless their statistic is larger (the
        // comparison gives -1 where it is), those after v where it is smaller.
        Lanes r = Lanes{} + static_cast<int16_t>(v);
#pragma GCC unroll 16
        for (int u = 0; u < v; ++u)
            r += s[u] > s[v];
#pragma GCC unroll 16
        for (int u = v + 1; u < N; ++u)
            r -= s[v] > s[u];
        rank[v] = r;
    }
}

// The comparators of Batcher's odd-even merge sort of n elements, in order:
// a sorting network, so that N values sort with straight-line code.
constexpr int NetworkSize(int n, std::array<int, 2>* out = nullptr)
{
    int count = 0;
    for (int p = 1; p < n; p *= 2) {
        for (int k = p; k >= 1; k /= 2) {
            for (int j = k % p; j + k < n; j += 2 * k) {
                for (int i = 0; i < std::min(k, n - j - k); ++i) {
                    if ((i + j) / (2 * p) == (i + j + k) / (2 * p)) {
                        if (out)
                            out[count] = {i + j, i + j + k};
                        ++count;
                    }
                }
            }
        }
    }
    return count;
}

// Ten values, the digit games', sort with 29 comparators where the merge
// sort takes 32 (Waksman's network).
constexpr std::array<std::array<int, 2>, 29> kTenNetwork = {{
    {0, 8}, {1, 9}, {2, 7}, {3, 5}, {4, 6}, {0, 2}, {1, 4}, {5, 8}, {7, 9}, {0, 3},
    {2, 4}, {5, 7}, {6, 9}, {0, 1}, {3, 6}, {8, 9}, {1, 5}, {2, 3}, {4, 8}, {6, 7},
    {1, 2}, {3, 5}, {4, 6}, {7, 8}, {2, 3}, {4, 5}, {6, 7}, {3, 4}, {5, 6},
}};

// True when the comparators sort every input of zeros and ones, and so
// every input at all.
template <size_t S>
constexpr bool SortsEveryZeroOneInput(int n, const std::array<std::array<int, 2>, S>& pairs)
{
    for (uint32_t input = 0; input < (uint32_t{1} << n); ++input) {
        uint32_t bits = input;
        for (const auto& [a, b] : pairs) {
            const uint32_t atA = (bits >> a) & 1;
            const uint32_t atB = (bits >> b) & 1;
            if (atA > atB)
                bits ^= (uint32_t{1} << a) | (uint32_t{1} << b);
        }
        // Sorted: the zeros first, then the ones.
        const uint32_t ones = static_cast<uint32_t>(std::popcount(bits));
        if (bits != ((uint32_t{1} << n) - 1) - ((uint32_t{1} << (n - static_cast<int>(ones))) - 1))
            return false;
    }
    return true;
}
static_assert(SortsEveryZeroOneInput(10, kTenNetwork));

template <int N> constexpr auto Network()
{
    if constexpr (N == 10) {
        return kTenNetwork;
    } else {
        std::array<std::array<int, 2>, static_cast<size_t>(NetworkSize(N))> pairs{};
        NetworkSize(N, pairs.data());
        return pairs;
    }
}

// Puts the smaller of each lane in a, the larger in b.
[[gnu::always_inline]] inline void CompareExchange(Lanes& a, Lanes& b)
{
    const Lanes less = a < b ? a : b;
    b = a < b ? b : a;
    a = less;
}

// Sorts N vectors lane by lane, ascending.
template <int N, size_t... I>
[[gnu::always_inline]] inline void SortLanes([[maybe_unused]] Lanes* k, std::index_sequence<I...>)
{
    [[maybe_unused]] static constexpr auto kPairs = Network<N>();
    (CompareExchange(k[kPairs[I][0]], k[kPairs[I][1]]), ...);
}

template <int N> [[gnu::always_inline]] inline void SortLanes(Lanes* k)
{
    SortLanes<N>(k, std::make_index_sequence<Network<N>().size()>{});
}

// The ranking of kinds 0..7 of N values (s[v]: the kinds of value v) by
// sorting rather than counting, where the statistics of each kind lie
// within 4,096 of each other: then statistic and value make one 16-bit
// key, (statistic - least) * 16 + value, whose order is that of the
// statistic, equal statistics by value. Sorted, the keys give the value at
// each rank (column 2); the ranks, sorted by their values, give the rank
// of each value (column 1). False, with nothing written, where a kind's
// statistics lie further apart.
template <int N> bool RankLowBySorting(const Lanes* s, int16_t* stat)
{
    static_assert(N <= 16);
    Lanes least = s[0];
    Lanes most = s[0];
#pragma GCC unroll 16
    for (int v = 1; v < N; ++v) {
        least = s[v] < least ? s[v] : least;
        most = s[v] > most ? s[v] : most;
    }
    // The spread of each kind, 0..65535, and the keys, 0..65535, worked out
    // without sign; the keys are then moved down by 32768 to compare as
    // signed.
    using Unsigned = uint16_t __attribute__((vector_size(16)));
    const Unsigned base = __builtin_convertvector(least, Unsigned);
    const Unsigned spread = __builtin_convertvector(most, Unsigned) - base;
    const Lanes wide = spread >= static_cast<uint16_t>(4096);
    uint64_t halves[2];
    std::memcpy(halves, &wide, sizeof(halves));
    if ((halves[0] | halves[1]) != 0)
        return false;
    const Unsigned bias = Unsigned{} + static_cast<uint16_t>(0x8000);
    std::array<Lanes, N> key;
#pragma GCC unroll 16
    for (int v = 0; v < N; ++v) {
        const Unsigned rise = __builtin_convertvector(s[v], Unsigned) - base;
        key[static_cast<size_t>(v)] =
            __builtin_convertvector(((rise << 4) | static_cast<uint16_t>(v)) ^ bias, Lanes);
    }
    SortLanes<N>(key.data());
#pragma GCC unroll 16
    for (int r = 0; r < N; ++r) {
        const Lanes value = key[static_cast<size_t>(r)] & static_cast<int16_t>(15);
        std::memcpy(stat + S2(0, r), &value, sizeof(Lanes));
        // value * 16 + r, at most 255: moved down as the keys were.
        key[static_cast<size_t>(r)] =
            ((value << 4) | static_cast<int16_t>(r)) + std::numeric_limits<int16_t>::min();
    }
    SortLanes<N>(key.data());
#pragma GCC unroll 16
    for (int v = 0; v < N; ++v) {
        const Lanes rank = key[static_cast<size_t>(v)] & static_cast<int16_t>(15);
        std::memcpy(stat + S1(0, v), &rank, sizeof(Lanes));
    }
    return true;
}

// Every kind of a statistics block of N values at once, one lane per kind.
// The kinds past the first eight (the largest miss and interval) seldom
// move: when the previous record, built here, holds the same statistics for
// them, its ranking of them is taken over.
template <int N> void RankByCounting(int16_t* stat, const int16_t* prevStat, bool fromPrev)
{
    constexpr int kHigh = StatKind::Kinds - kPerVector; // kinds in the second vector
    static_assert(kHigh > 0 && kHigh <= kPerVector);
    static_assert(kHigh == 2); // the kinds of the second vector compared as one 32-bit word
    std::array<Lanes, N> low;  // kinds 0..7 of each value
    std::array<Lanes, N> high; // kinds 8.. of each value
    uint32_t moved = 0;
#pragma GCC unroll 16
    for (int v = 0; v < N; ++v) {
        std::memcpy(&low[static_cast<size_t>(v)], stat + S0(0, v), sizeof(Lanes));
        uint32_t now;
        uint32_t before;
        std::memcpy(&now, stat + S0(kPerVector, v), sizeof(now));
        std::memcpy(&before, prevStat + S0(kPerVector, v), sizeof(before));
        moved |= now ^ before;
    }
    const bool highMoved = !fromPrev || moved != 0;
    if (highMoved) {
        for (int v = 0; v < N; ++v) {
            const size_t at = static_cast<size_t>(v);
            high[at] = Lanes{};
            std::memcpy(&high[at], stat + S0(kPerVector, v), sizeof(int16_t) * kHigh);
        }
    }
    std::array<Lanes, N> rLow;
    std::array<Lanes, N> rHigh;
    const bool lowSorted = RankLowBySorting<N>(low.data(), stat);
    if (!lowSorted)
        CountRanks<N>(low.data(), rLow.data());
    if (highMoved)
        CountRanks<N>(high.data(), rHigh.data());

    // Column 2 keeps the value at rank r of kind k at S2(k, r): the offsets
    // of a value's ranks, worked out in their lanes.
    const Lanes lowAt = {S2(0, 0), S2(1, 0), S2(2, 0), S2(3, 0), S2(4, 0), S2(5, 0), S2(6, 0), S2(7, 0)};
    const Lanes highAt = lowAt + static_cast<int16_t>(kPerVector);
    static_assert(S2(StatKind::Kinds - 1, N - 1) <= std::numeric_limits<int16_t>::max());
#pragma GCC unroll 16
    for (int v = 0; v < N; ++v) {
        const size_t at = static_cast<size_t>(v);
        if (!lowSorted) {
            std::memcpy(stat + S1(0, v), &rLow[at], sizeof(Lanes));
            const Lanes offLow = rLow[at] * static_cast<int16_t>(kStatStride) + lowAt;
            [&]<int... K>(std::integer_sequence<int, K...>)
            {
                ((stat[static_cast<uint16_t>(offLow[K])] = static_cast<int16_t>(v)), ...);
            }
            (std::make_integer_sequence<int, kPerVector>{});
        }
        if (highMoved) {
            std::memcpy(stat + S1(kPerVector, v), &rHigh[at], sizeof(int16_t) * kHigh);
            const Lanes offHigh = rHigh[at] * static_cast<int16_t>(kStatStride) + highAt;
            [&]<int... K>(std::integer_sequence<int, K...>)
            {
                ((stat[static_cast<uint16_t>(offHigh[K])] = static_cast<int16_t>(v)), ...);
            }
            (std::make_integer_sequence<int, kHigh>{});
        } else {
            std::memcpy(stat + S1(kPerVector, v), prevStat + S1(kPerVector, v), sizeof(int16_t) * kHigh);
            std::memcpy(stat + S2(kPerVector, v), prevStat + S2(kPerVector, v), sizeof(int16_t) * kHigh);
        }
    }
}

using RankByCountingFn = void (*)(int16_t*, const int16_t*, bool);
template <size_t... I>
constexpr std::array<RankByCountingFn, sizeof...(I)> RankByCountingTable(std::index_sequence<I...>)
{
    return {&RankByCounting<static_cast<int>(I) + 1>...};
}

} // namespace

// Every kind at once, one lane per kind. For the few values of a digit game
// this costs a fraction of sorting each kind, and gives the same ranks and
// orders.
void StatRecordBuilder::RankKindsByCounting(int16_t* stat, const int16_t* prevStat, bool fromPrev) const
{
    static constexpr auto kRank = RankByCountingTable(std::make_index_sequence<kLaneRankValues>{});
    kRank[static_cast<size_t>(m_values - 1)](stat, prevStat, fromPrev);
}

// Sorts m_order (a permutation of the values) ascending by the combined key
// statistic * 65536 + value. The keys are distinct, so the result does not
// depend on the starting order and equals a stable sort of the values by
// statistic (equal statistics keep the smaller value first); starting from
// the previous record's order, which differs from the new one in a few
// values, makes the insertion sort nearly linear.
void StatRecordBuilder::SortOrder(const int32_t* key)
{
    const int n = m_values;
    int16_t* order = m_order.data();
    for (int r = 1; r < n; ++r) {
        const int16_t v = order[r];
        const int32_t k = key[v];
        int j = r;
        while (j > 0 && key[order[j - 1]] > k) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = v;
    }
}

void StatRecordBuilder::RankKind(int16_t* stat, const int16_t* prevStat, int kind, bool fromPrev)
{
    const int n = m_values;
    int16_t* order = m_order.data();
    int32_t* key = m_keys.data();
    for (int v = 0; v < n; ++v) {
        key[v] = int32_t(stat[S0(kind, v)]) * 65536 + v;
        order[v] = fromPrev ? prevStat[S2(kind, v)] : static_cast<int16_t>(v);
    }
    SortOrder(key);
    for (int r = 0; r < n; ++r) {
        stat[S2(kind, r)] = order[r];
        stat[S1(kind, order[r])] = static_cast<int16_t>(r);
    }
}

} // namespace kelton
