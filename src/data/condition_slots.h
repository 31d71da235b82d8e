#pragma once

#include <cstdint>

#include "platform/name_tables.h"

namespace kelton {

// The condition slots of a data view, numbered as the conditions, the
// scheme file, the extreme ranges and the formula function Fil() number
// them: 0..42 the indicators, 43..42+BcMain the number at each position
// (43 the units), BcMain+43 the view's own tolerance.
namespace Slot {

// The indicators by their fixed numbers (their names: kIndicatorNames,
// platform/name_tables.h).
enum Indicator : int16_t {
    AcValue = 0,
    Sum = 1,
    MissSum = 2,
    IntervalSum = 3,
    HotCount = 20,
    WarmCount = 21,
    ColdCount = 22,
    Road0Count = 23,
    Road1Count = 24,
    Road2Count = 25,
    NeighbourCount = 26,
    AloneCount = 27,
    PassCount = 28,
    GapCount = 29,
    MiddleCount = 30,
    RiseCount = 31,
    FlatCount = 32,
    FallCount = 33,
    BigCount = 34,
    MidCount = 35,
    SmallCount = 36,
    // The pattern codes of the six classes.
    HotWarmCold = 37,
    Road012 = 38,
    NeighbourAlonePass = 39,
    RepeatGapMiddle = 40,
    RiseFlatFall = 41,
    BigMidSmall = 42,
};

// The slot of the number at position pos (1 = units).
constexpr int16_t Position(int pos)
{
    return static_cast<int16_t>(kIndicatorCount - 1 + pos);
}

// The position (1 = units) whose number a position slot holds.
constexpr int PositionOf(int slot)
{
    return slot - (kIndicatorCount - 1);
}

// True for the slots of the indicators, 0..42.
constexpr bool IsIndicator(int slot)
{
    return slot >= 0 && slot < kIndicatorCount;
}

// The slot of the view's own tolerance, the first after the positions.
constexpr int16_t Tolerance(int bcMain)
{
    return static_cast<int16_t>(kIndicatorCount + bcMain);
}
} // namespace Slot

// The largest value a condition's value set, a tolerance or a value box
// takes (the picker's range ends there too).
inline constexpr int16_t kConditionValueHigh = 32676;

} // namespace kelton
