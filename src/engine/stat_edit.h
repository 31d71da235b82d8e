#pragma once

// One edit of a view's records in the making: what CStat::BeginEdit,
// BuildRecords and EndEdit share (the statistics engine's own header).

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/stat.h"
#include "engine/stat_builder.h"

namespace kelton {

struct CStat::EditRun {
    // The inputs of StatEdit.
    std::span<const int32_t> Names;
    std::span<const int16_t> Nums;
    std::span<const int16_t> Keys; // empty for the identity
    int32_t Count = 0;
    int32_t Start = 0;
    int16_t Period = 0; // the custom period the records are counted with
    // Called before record Start + j is built; false ends the run as failed.
    std::function<bool(int32_t j)> BeforeRecord;
    // Called with each record once it is handed to the file; the record lies
    // in the file's write buffer and is read there before the next is built.
    std::function<void(int32_t j, const StatRecordView& rec)> AfterRecord;

    // The records are worked out in Scratch (two records, built in turn)
    // and never written: the view and its file stay as they were.
    bool Dry = false;
    std::vector<int16_t> Scratch;

    std::optional<StatRecordBuilder> Builder;
    StatRecord Prev;        // the record before Start, read from the file (blank for 0)
    bool KeepTable = false; // the number table held before the edit stays good up to Start
};

} // namespace kelton
