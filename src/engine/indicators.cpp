#include "engine/indicators.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "data/prime_table.h"

namespace kelton {

namespace {

inline bool Contains(const int16_t* numbers, int count, int x)
{
    for (int p = count; p >= 1; --p) {
        if (numbers[p] == x)
            return true;
    }
    return false;
}

// neighbour 0, isolated 1, pass 2 against the previous draw. An equal number
// anywhere wins over a neighbour.
inline int NeighbourClass(const int16_t* prevSorted, int count, int x)
{
    bool neighbour = false;
    for (int p = count; p >= 1; --p) {
        const int b = prevSorted[p];
        if (b == x)
            return 2;
        if (std::abs(b - x) == 1)
            neighbour = true;
    }
    return neighbour ? 0 : 1;
}

// repeat 0, gap 1, middle 2 against the previous two draws.
inline int RepeatClass(const IndicatorInput& in, int count, int x)
{
    if (Contains(in.PrevSorted, count, x))
        return 0;
    if (in.Index > 1 && Contains(in.Prev2Sorted, count, x))
        return 1;
    return 2;
}

// rise 0, flat 1, fall 2 against the previous draw's number at the position.
int RiseClass(int x, int prev)
{
    return x > prev ? 0 : (x == prev ? 1 : 2);
}

int Road(int x)
{
    const int road = x % 3;
    return road < 0 ? road + 3 : road;
}

} // namespace

bool IsPrimeFlag(int value)
{
    return value >= 0 && value <= 200 && kPrimeTable[static_cast<size_t>(value)];
}

namespace {

// The indicators of a game of B main numbers, or of any count (given in
// count) for B = 0: with the count fixed, the loops over the positions
// unroll.
template <int B> bool IndicatorsOf(const IndicatorInput& in, IndicatorValues& out, int* unfit, int count)
{
    const StatRecordView& state = *in.State;
    const StatLayout* layout = state.IsSized() ? &state.Layout() : nullptr;
    const int bcMain = B > 0 ? B : count;
    const int bcDataLen = layout ? layout->BcDataLen() : 0;
    const int values = bcDataLen + 1;
    const int16_t* words = state.Words();
    const int16_t* num = in.Num;
    const int16_t* sorted = in.Sorted;
    const bool hasPrev = in.Index > 0;

    // Three numbers of 16 bits sum far inside 32 bits, whatever they are;
    // any count is summed in 64.
    using Acc = std::conditional_t<B == 3, int32_t, int64_t>;
    using Bits = std::make_unsigned_t<Acc>;
    std::array<Acc, kIndicatorCount> v{};

    // 0: distinct differences over all pairs of numbers.
    {
        const size_t pairs = bcMain > 1 ? size_t(bcMain) * size_t(bcMain - 1) / 2 : 0;
        constexpr size_t kFewPairs = 28;
        std::array<int, 64> small; // the first n written before read
        std::vector<int> large;
        int* diffs = small.data();
        if (pairs > small.size()) {
            large.resize(pairs);
            diffs = large.data();
        }
        size_t n = 0;
        Acc distinct = 0;
        for (int a = 1; a <= bcMain; ++a) {
            for (int b = a + 1; b <= bcMain; ++b) {
                const int d = std::abs(sorted[a] - sorted[b]);
                if (pairs <= kFewPairs) {
                    // Few pairs: each difference against those before it.
                    bool seen = false;
                    for (size_t k = 0; k < n && !seen; ++k)
                        seen = diffs[k] == d;
                    distinct += seen ? 0 : 1;
                }
                diffs[n++] = d;
            }
        }
        if (pairs > kFewPairs) {
            std::sort(diffs, diffs + n);
            distinct = std::unique(diffs, diffs + n) - diffs;
        }
        v[0] = distinct;
    }

    // The statistics a number reads from the record: zero for a number
    // outside the game's values.
    const auto known = [values](int x) { return x >= 0 && x < values; };

    Acc sum = 0;
    for (int p = 1; p <= bcMain; ++p) {
        const int x = num[p];
        sum += x;
        v[4] += Acc(x) * (bcMain - p + 1);
        if (!known(x))
            continue;
        const int16_t* stat = words + layout->Stat[p];
        if (hasPrev) {
            v[2] += stat[StatLayout::StatIndex(StatKind::Miss, 0, x)];
            v[3] += stat[StatLayout::StatIndex(StatKind::Interval, 0, x)];
        }
        if (words[layout->Cycle[p] + kCycleRecWords * x + 2 * kCycleSlots] > 0)
            ++v[19];
    }
    v[1] = sum;
    if (bcMain >= 1) {
        v[5] = sorted[1] + sorted[bcMain];
        v[6] = sorted[bcMain] - sorted[1];
        v[9] = sorted[1];
        v[8] = sum / bcMain;
    }
    v[7] = sum % 10;
    v[10] = bcMain >= 2 ? sorted[2] : 0;
    v[11] = bcMain >= 3 ? sorted[3] : 0;
    if (bcMain >= 2)
        v[18] += sorted[2] == sorted[1] ? 1 : 0;
    if (bcMain >= 3)
        v[18] += sorted[2] == sorted[3] ? 1 : 0;

    for (int p = 2; p <= bcMain; ++p) {
        const int a = num[p];
        const int b = num[p - 1];
        if (std::abs(a - b) == 1)
            ++v[15];
        if (a % 2 == 0 && b % 2 == 0)
            ++v[16];
        if (a % 2 != 0 && b % 2 != 0)
            ++v[17];
    }

    // The counts of classes (12..14, 20..36) and 37..42, one base-3 digit
    // per position, the highest position first, from one pass over the
    // positions: a count over the numbers is the same whatever their order.
    const int16_t* recent7 = layout ? words + layout->Recent7 : nullptr;
    Acc weight = 1;
    for (int p = 1; p <= bcMain; ++p) {
        const int x = num[p];
        if (x % 2 != 0)
            ++v[12];
        if (x > bcDataLen / 2)
            ++v[13];
        if (IsPrimeFlag(x))
            ++v[14];
        const int hot = IndicatorClass::HotWarmCold(known(x) ? recent7[x] : 0);
        const int road = Road(x);
        const int big = IndicatorClass::BigMidSmall(x);
        ++v[20 + hot];
        ++v[23 + road];
        ++v[34 + big];
        v[37] += weight * hot;
        v[38] += weight * road;
        v[42] += weight * big;
        if (hasPrev) {
            const int neighbour = NeighbourClass(in.PrevSorted, bcMain, x);
            const int repeat = RepeatClass(in, bcMain, x);
            const int rise = RiseClass(x, in.PrevNum[p]);
            ++v[26 + neighbour];
            if (repeat > 0)
                ++v[28 + repeat]; // 29 gap, 30 middle
            ++v[31 + rise];
            v[39] += weight * neighbour;
            v[40] += weight * repeat;
            v[41] += weight * rise;
        }
        if (weight < (Acc(1) << (B == 3 ? 8 : 40)))
            weight *= 3;
    }

    // Most draws fit whole: the values are stored, and only when one of
    // them leaves 16 bits are they clamped and the first such one named.
    // A value fits when, moved up by 32768, it has no bit above the
    // sixteenth (one below INT16_MIN wraps round to many).
    Bits outside = 0;
    for (int k = 0; k < kIndicatorCount; ++k) {
        outside |= static_cast<Bits>(v[static_cast<size_t>(k)]) + Bits{32768};
        out[static_cast<size_t>(k)] = static_cast<int16_t>(v[static_cast<size_t>(k)]);
    }
    if ((outside >> 16) == 0)
        return true;
    bool fits = true;
    for (int k = 0; k < kIndicatorCount; ++k) {
        const int64_t value = std::clamp<int64_t>(v[k], INT16_MIN, INT16_MAX);
        if (fits && value != v[k] && unfit)
            *unfit = k;
        fits = fits && value == v[k];
        out[static_cast<size_t>(k)] = static_cast<int16_t>(value);
    }
    return fits;
}

} // namespace

bool ComputeIndicators(const IndicatorInput& in, IndicatorValues& out, int* unfit)
{
    const int bcMain = in.State->IsSized() ? in.State->Layout().BcMain() : 0;
    // The three-number games, the program's own, take the unrolled loops.
    if (bcMain == 3)
        return IndicatorsOf<3>(in, out, unfit, bcMain);
    return IndicatorsOf<0>(in, out, unfit, bcMain);
}

bool IndicatorTable::Prepare(const IndicatorInput& in)
{
    m_ready = false;
    const StatRecordView& state = *in.State;
    if (!state.IsSized())
        return false;
    const int bcMain = state.Layout().BcMain();
    const int bcDataLen = state.Layout().BcDataLen();
    const int values = bcDataLen + 1;
    if (bcMain < 1 || bcMain > kMaxMain || values > kMaxValues)
        return false;
    static_assert(kIndicatorCount <= kLanes);
    m_bcMain = bcMain;
    m_values = values;
    // What each position's number adds to the indicators that are sums over
    // the numbers; the sums' bounds are checked before they are kept in 16 bits.
    std::vector<int32_t> adds(static_cast<size_t>(bcMain) * static_cast<size_t>(values) * kLanes, 0);
    std::array<int64_t, kLanes> most{};
    std::array<int64_t, kLanes> least{};
    const bool hasPrev = in.Index > 0;
    int32_t weight = 1;
    for (int p = 1; p <= bcMain; ++p, weight *= 3) {
        std::array<int32_t, kLanes> high{};
        std::array<int32_t, kLanes> low{};
        for (int x = 0; x < values; ++x) {
            int32_t* lane =
                adds.data() +
                (static_cast<size_t>(p - 1) * static_cast<size_t>(values) + static_cast<size_t>(x)) * kLanes;
            const int hot = IndicatorClass::HotWarmCold(state.Recent7(x));
            const int big = IndicatorClass::BigMidSmall(x);
            lane[1] += x;
            lane[4] += x * (bcMain - p + 1);
            lane[12] += x % 2 != 0 ? 1 : 0;
            lane[13] += x > bcDataLen / 2 ? 1 : 0;
            lane[14] += IsPrimeFlag(x) ? 1 : 0;
            lane[19] += state.CycleCountOf(p, x) > 0 ? 1 : 0;
            lane[20 + hot] += 1;
            lane[23 + Road(x)] += 1;
            lane[34 + big] += 1;
            lane[37] += weight * hot;
            lane[38] += weight * Road(x);
            lane[42] += weight * big;
            if (hasPrev) {
                const int neighbour = NeighbourClass(in.PrevSorted, bcMain, x);
                const int repeat = RepeatClass(in, bcMain, x);
                const int rise = RiseClass(x, in.PrevNum[p]);
                lane[2] += state.Stat(p, StatKind::Miss, 0, x);
                lane[3] += state.Stat(p, StatKind::Interval, 0, x);
                lane[26 + neighbour] += 1;
                if (repeat > 0)
                    lane[28 + repeat] += 1;
                lane[31 + rise] += 1;
                lane[39] += weight * neighbour;
                lane[40] += weight * repeat;
                lane[41] += weight * rise;
            }
            for (int l = 0; l < kLanes; ++l) {
                high[static_cast<size_t>(l)] =
                    x == 0 ? lane[l] : std::max(high[static_cast<size_t>(l)], lane[l]);
                low[static_cast<size_t>(l)] =
                    x == 0 ? lane[l] : std::min(low[static_cast<size_t>(l)], lane[l]);
            }
        }
        for (size_t l = 0; l < kLanes; ++l) {
            most[l] += high[l];
            least[l] += low[l];
        }
    }
    for (size_t l = 0; l < kLanes; ++l) {
        if (most[l] > INT16_MAX || least[l] < INT16_MIN)
            return false;
    }
    m_adds.assign(adds.begin(), adds.end());
    m_ready = true;
    return true;
}

void IndicatorTable::Compute(const int16_t* num, const int16_t* sorted, IndicatorValues& out) const
{
    const int bcMain = m_bcMain;
    auto row = [&](int p) {
        return m_adds.data() +
               (static_cast<size_t>(p - 1) * static_cast<size_t>(m_values) + static_cast<size_t>(num[p])) *
                   kLanes;
    };
    int16_t sums[kLanes];
    std::memcpy(sums, row(1), sizeof(sums));
    for (int p = 2; p <= bcMain; ++p) {
        const int16_t* lane = row(p);
        for (int l = 0; l < kLanes; ++l)
            sums[l] = static_cast<int16_t>(sums[l] + lane[l]);
    }
    std::memcpy(out.data(), sums, sizeof(int16_t) * kIndicatorCount);

    // The rest stay far inside 16 bits for the games the table takes.
    // 0: distinct differences over all pairs of numbers.
    int diffs[kMaxMain * (kMaxMain - 1) / 2];
    int pairs = 0;
    int distinct = 0;
    for (int a = 1; a <= bcMain; ++a) {
        for (int b = a + 1; b <= bcMain; ++b) {
            const int d = sorted[b] - sorted[a];
            bool seen = false;
            for (int i = 0; i < pairs && !seen; ++i)
                seen = diffs[i] == d;
            distinct += seen ? 0 : 1;
            diffs[pairs++] = d;
        }
    }
    out[0] = static_cast<int16_t>(distinct);
    const int32_t sum = sums[1];
    out[5] = static_cast<int16_t>(sorted[1] + sorted[bcMain]);
    out[6] = static_cast<int16_t>(sorted[bcMain] - sorted[1]);
    out[7] = static_cast<int16_t>(sum % 10);
    out[8] = static_cast<int16_t>(sum / bcMain);
    out[9] = sorted[1];
    out[10] = bcMain >= 2 ? sorted[2] : int16_t(0);
    out[11] = bcMain >= 3 ? sorted[3] : int16_t(0);
    int adjacent = 0, even = 0, odd = 0;
    for (int p = 2; p <= bcMain; ++p) {
        const int a = num[p];
        const int b = num[p - 1];
        adjacent += std::abs(a - b) == 1 ? 1 : 0;
        even += a % 2 == 0 && b % 2 == 0 ? 1 : 0;
        odd += a % 2 != 0 && b % 2 != 0 ? 1 : 0;
    }
    out[15] = static_cast<int16_t>(adjacent);
    out[16] = static_cast<int16_t>(even);
    out[17] = static_cast<int16_t>(odd);
    out[18] = static_cast<int16_t>((bcMain >= 2 && sorted[2] == sorted[1] ? 1 : 0) +
                                   (bcMain >= 3 && sorted[2] == sorted[3] ? 1 : 0));
}

} // namespace kelton
