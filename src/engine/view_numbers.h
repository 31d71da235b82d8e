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
std::vector<int16_t> ViewNumTable(int16_t view, std::span<const int16_t> numbers, int32_t draws,
                                  size_t stride, int bcMain, int values);

} // namespace kelton
