#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kelton {

// What the transformed views take from view 0, worked out from the draws
// alone, without view 0's records: the keys that rank each record's values,
// and the numbers the records keep as ranks. The history is given as the
// statistics build takes it: numbers[d * stride + p] for draws
// d = 0..draws-1, positions 0..stride-1 (the main positions 1..bcMain
// count), every main number in 0..values-1.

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

// True when the history fits the shape: enough numbers, every main number
// in 0..values-1, and 1 <= bcMain < stride.
bool DrawsFit(std::span<const int16_t> numbers, int32_t draws, size_t stride, int bcMain, int values);

// The keys of transformed view `view` (1..7) for records from..draws: row j
// (values entries) holds view 0's all-position statistic of the view's kind
// in record from + j, less the row's smallest entry. rows must hold
// (draws - from + 1) * values entries. False, with nothing written, when
// the view or the history does not fit.
bool ViewKeyRows(int16_t view, std::span<const int16_t> numbers, int32_t draws, size_t stride, int bcMain,
                 int values, int32_t from, int16_t* rows);

// The number table of view `view` (0..7) as its records keep it: one row of
// stride entries per record 0..draws, positions 1..bcMain holding each
// drawn number's rank among the record's keys, the rest and the next
// issue's row 0. Empty when the view or the history does not fit.
std::vector<int16_t> ViewNumTable(int16_t view, std::span<const int16_t> numbers, int32_t draws, size_t stride,
                                  int bcMain, int values);

} // namespace kelton
