#include "engine/cycles.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/stat_record.h"

namespace kelton {

namespace {

// The search of BuildCycles over periods 2..top, the history's rows Stride
// words apart (or stride for Stride = 0) and the top period Top (or top for
// Top = 0): with both fixed, the search unrolls into loads at fixed offsets.
template <int Stride, int Top>
int16_t FindCycles(int last, int top, const int16_t* previous, ptrdiff_t stride, int16_t* cycles, int values)
{
    const ptrdiff_t step = Stride > 0 ? Stride : stride;
    const int lastT = Top > 0 ? Top : top;
    int16_t withCycle = 0;
    // Only the value found t draws back can hit at period t, so each period
    // adds at most one cycle, and each value's cycles come out in ascending
    // order of period. A cycle needs the value 2t draws back as well.
#pragma GCC unroll 16
    for (int t = kCycleMinPeriod; t <= lastT; ++t) {
        const int value = previous[-(t - 1) * step];                                // draw i - t
        if (previous[-(2 * t - 1) * step] != value || value < 0 || value >= values) // draw i - 2t
            continue;
        int runs = 2;
        for (int d = 3 * t; d <= last && previous[-static_cast<ptrdiff_t>(d - 1) * step] == value; d += t)
            ++runs;
        int16_t* rec = cycles + kCycleRecWords * value;
        int16_t& count = rec[2 * kCycleSlots];
        if (count == 0)
            ++withCycle;
        rec[count] = static_cast<int16_t>(t);
        rec[kCycleSlots + count] = static_cast<int16_t>(runs);
        ++count;
    }
    return withCycle;
}

} // namespace

int16_t BuildCycles(int32_t i, const int16_t* previous, int stride, int16_t* cycles, int values)
{
    if (i <= 1)
        return 0;
    // The furthest draw looked back at: fewer than kCycleLookBack back, and
    // none before record 0.
    const int last = static_cast<int>(std::min<int32_t>(i, kCycleLookBack - 1));
    const int lastPeriod = std::min(kCycleMaxPeriod, last);
    const int lastT = std::min(lastPeriod, last / 2);
    // Past the first few records every period is searched; the rows of a
    // three-number game are four words apart.
    if (lastT == kCycleMaxPeriod && stride == 4)
        return FindCycles<4, kCycleMaxPeriod>(last, lastT, previous, stride, cycles, values);
    return FindCycles<0, 0>(last, lastT, previous, stride, cycles, values);
}

void UpdateRecent7(int32_t i, const int16_t* prevRecent7, const int16_t* prevSorted,
                   const int16_t* leavingSorted, int bcMain, int values, int16_t* out)
{
    if (i <= 0) {
        std::memset(out, 0, sizeof(int16_t) * static_cast<size_t>(values));
        return;
    }
    std::memcpy(out, prevRecent7, sizeof(int16_t) * static_cast<size_t>(values));
    for (int p = 1; p <= bcMain; ++p) {
        const int x = prevSorted[p];
        if ((p > 1 && x == prevSorted[p - 1]) || x < 0 || x >= values)
            continue;
        ++out[x];
    }
    if (i >= kRecentDraws + 1) {
        for (int p = 1; p <= bcMain; ++p) {
            const int x = leavingSorted[p];
            if ((p > 1 && x == leavingSorted[p - 1]) || x < 0 || x >= values)
                continue;
            --out[x];
        }
    }
}

} // namespace kelton
