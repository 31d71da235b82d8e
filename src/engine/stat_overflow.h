#pragma once

#include <cstdint>

#include <QString>

namespace kelton {

// A count of a statistics record that would leave the 16 bits the record
// keeps it in: a history the statistics cannot take. The counts over all
// positions together grow with the draws times the positions (and their
// square for the transitions), so a long history whose digits keep to a
// few pairs can pass the limit well within the draws a game keeps.
struct StatOverflow {
    enum class Count : uint8_t {
        None,
        Transition,    // transitions from one number to the next
        Occurrence,    // occurrences over the whole history
        TransitionSum, // the transition counts of the drawn numbers together (the probability)
        Indicator,     // an indicator's value
    };
    Count What = Count::None;
    int Position = 0;    // 1..BcMain a position's own count; 0 all positions together
    int Indicator = 0;   // the indicator (0..42) for Count::Indicator
    int32_t Record = -1; // the record that could not be built

    bool Any() const { return What != Count::None; }
};

// Why a history cannot be counted, in the user's words: the view (0..7),
// the count, the issue of the draw that takes it past the limit, and the
// limit ("“原始数据”中各位合计的号码转移次数计到第2024223期时超过了分析数据的上限32767").
QString StatOverflowText(const StatOverflow& overflow, int16_t view, int32_t issue);

} // namespace kelton
