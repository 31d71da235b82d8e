#pragma once

// One edit of a view's records in the making: what CStat::BeginEdit,
// BuildRecords and EndEdit share (the statistics engine's own header).

#include <functional>
#include <memory>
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
    // and never written: the view and its file stay as they were. With
    // KeepAll, Scratch holds every record, to be kept for the write that
    // follows (CStat::CheckedRecords).
    bool Dry = false;
    bool KeepAll = false;
    std::unique_ptr<int16_t[]> Scratch; // not cleared: Build writes every word
    // The records a check worked out from the same input, written as they
    // are instead of being worked out again; its builder is the run's.
    std::unique_ptr<CheckedRecords> Checked;

    std::optional<StatRecordBuilder> Builder;
    StatRecord Prev;        // the record before Start, read from the file (blank for 0)
    bool KeepTable = false; // the number table held before the edit stays good up to Start
};

// The records a StatCheck worked out, kept for a StatEdit of the same input
// that follows it on the same records of the view: the check of a history
// before anything is written, then its write.
struct CStat::CheckedRecords {
    uint64_t Revision = 0; // the view's, when the records were worked out
    int32_t Start = 0;
    int32_t Count = 0;
    int16_t Period = 0;
    std::vector<int32_t> Names;
    std::vector<int16_t> Nums;
    std::vector<int16_t> Keys;
    std::unique_ptr<int16_t[]> Records; // Count records, word for word as stored
    std::optional<StatRecordBuilder> Builder;

    // The inputs of StatEdit given are those the records were worked out
    // from.
    bool SameInput(std::span<const int32_t> names, std::span<const int16_t> nums,
                   std::span<const int16_t> keys, int32_t count, int32_t start) const;
};

} // namespace kelton
