#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/stat_overflow.h"
#include "engine/stat_record.h"

namespace kelton {

// Computes the statistics records of one data view, one record at a time in
// a forward pass. Record i is derived from record i-1 (passed in whole) and
// from the numbers of a few earlier records, which the builder keeps: the
// Num and Sorted arrays of every record from a base index on (the records
// leaving the 100/50/20/custom windows, the cycle search and Recent7 look
// back at most max(101, CustomStat + 1) records). Every record it builds
// holds the custom period it was counted with.
class StatRecordBuilder {
public:
    StatRecordBuilder(std::shared_ptr<const StatLayout> layout, int16_t customStat);

    // How many records before the first one built must be known.
    int32_t LookBack() const;

    // Starts the kept numbers at record `base`; records are then added in
    // order with AddNumbers (for records read from the file) or Build.
    // `expected` is how many records will be added, for room made once.
    void StartHistory(int32_t base, int32_t expected = 0);
    void AddNumbers(const int16_t* num, const int16_t* sorted);
    // Adds the stored numbers of `count` records in order: record r's
    // positions 0..BcMain at num + r * step; their sorted numbers are worked
    // out here. False, with none added, when a main number lies outside
    // 0..BcDataLen.
    bool AddStoredNumbers(const int16_t* num, size_t step, int32_t count);
    int32_t HistoryStart() const { return m_base; }
    int32_t HistoryEnd() const { return m_base + m_count; }

    // The kept numbers of record k (positions 0..BcMain); all zero for k < 0.
    const int16_t* NumOf(int32_t k) const { return KeptOf(m_num, k); }
    const int16_t* SortedOf(int32_t k) const { return KeptOf(m_sorted, k); }

    // Builds record i = HistoryEnd() into the words of a record of the
    // layout, wherever they lie (the file's write buffer): every word is
    // written, whatever the words held. prev holds the words of record i-1
    // (the blank record for i = 0). raw holds the draw's raw numbers by
    // position 0..BM (ignored for the next-issue record, drawn false); keys
    // the key of every value 0..BcDataLen, or nullptr for the identity. The
    // caller makes sure every raw number lies in 0..BcDataLen. Returns false
    // when a count no longer fits in 16 bits; Overflow() then says which.
    bool Build(int32_t i, bool drawn, int32_t issue, const int16_t* raw, const int16_t* keys,
               const int16_t* prev, int16_t* words);
    // The first count that did not fit since StartHistory; none while all did.
    const StatOverflow& Overflow() const { return m_overflow; }

private:
    const int16_t* KeptOf(const std::vector<int16_t>& kept, int32_t k) const
    {
        if (k < m_base || k >= m_base + m_count)
            return m_zeros.data();
        return kept.data() + static_cast<size_t>(k - m_base) * static_cast<size_t>(m_stride);
    }
    // The kept numbers record i looks back at, found once for all its
    // positions.
    void FindLookBacks(int32_t i);
    bool BuildPosition(int32_t i, int p, const int16_t* prevWords, bool fromPrev, int16_t* words);
    bool BuildAllPositions(int32_t i, const int16_t* prevWords, bool fromPrev, int16_t* words);
    // For B main numbers, or any count for B = 0.
    template <int B>
    bool BuildAllPositionsOf(int32_t i, const int16_t* prevWords, bool fromPrev, int16_t* words);
    void BuildRanking(const int16_t* keys, const int16_t* prevData, bool fromPrev, int16_t* data);
    void StepUndrawn(int16_t* stat, const int16_t* prevStat, const int16_t* trans, int transStep) const;
    // The ranking of every kind of a statistics block: the rank of each
    // value (column 1) and the value at each rank (column 2), ordered by
    // statistic, equal statistics by value.
    void RankKinds(int16_t* stat, const int16_t* prevStat, bool fromPrev);
    // Games of at most this many values rank all kinds at once by counting.
    static constexpr int kLaneRankValues = 16;
    void RankKindsByCounting(int16_t* stat, const int16_t* prevStat, bool fromPrev) const;
    void RankKind(int16_t* stat, const int16_t* prevStat, int kind, bool fromPrev);
    void SortOrder(const int32_t* key);
    // Keeps the first count that did not fit.
    void NoteOverflow(StatOverflow::Count what, int position, int32_t i, int indicator = 0);

    std::shared_ptr<const StatLayout> m_layout;
    int32_t m_custom;
    int m_values;
    int m_bcMain;
    int m_stride; // BcMain + 1

    int32_t m_base = 0;
    int32_t m_count = 0;
    std::vector<int16_t> m_num; // (record - base) * stride + p
    std::vector<int16_t> m_sorted;
    std::vector<int16_t> m_zeros;
    // The word ranges (offset, count) a drawn record past the second takes
    // from the blank record: descriptors and the words Build leaves alone
    // (the cycle sets it counts up from zero among them); every other word
    // of such a record Build writes itself.
    std::vector<std::pair<int, int>> m_blankRuns;
    int32_t m_lastBuilt = -1;     // the record Build made last
    std::vector<int16_t> m_order; // scratch for the rankings
    StatOverflow m_overflow;
    std::vector<int32_t> m_keys;
    struct LookBacks {
        const int16_t* Num1 = nullptr;    // record i-1's numbers
        const int16_t* Num2 = nullptr;    // record i-2's
        const int16_t* Sorted2 = nullptr; // and in order
        // The numbers leaving the window of count kind k (1..4), by
        // position and in order; null while none leaves.
        std::array<const int16_t*, StatKind::CountCustom + 1> LeavingNum{};
        std::array<const int16_t*, StatKind::CountCustom + 1> LeavingSorted{};
    };
    LookBacks m_back;                 // of the record being built
    std::vector<int16_t> m_transSums; // scratch for the all-position transitions
};

} // namespace kelton
