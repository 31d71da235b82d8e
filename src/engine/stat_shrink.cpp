// The shrink conditions of a data view and the test of a candidate bet
// against them.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "data/app_tables.h"
#include "data/condition_slots.h"
#include "data/lottor_head.h"
#include "engine/indicators.h"
#include "engine/stat.h"

namespace kelton {

namespace {

// Membership in ranges stored low/high, ascending.
bool InRanges(const int16_t* ranges, int count, int x)
{
    // Range r (counted from 0) is the pair at words 2r and 2r+1; for example ranges {1,3, 7,9}
    // with count 2 hold x = 8 through the second pair and not x = 5.
    return InAscendingRanges(count, x, [ranges](int r) {
        return ValueRange{ranges[2 * r], ranges[2 * r + 1]};
    });
}

// Candidates a view keeps answers for: N^BcMain at most this many.
constexpr int64_t kMaxVerdicts = 65536;
// No answer kept yet.
constexpr int16_t kNoVerdict = INT16_MIN;
// The verdict tests the slots this many at a time.
constexpr size_t kVerdictBlock = 16;

} // namespace

// One counter shared by every view in the process, atomic so that views reset on different threads
// still get distinct revisions; the first call answers 1.
uint64_t CStat::NewRevision()
{
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// Empties the target and the two earlier records, sizes the per-value and per-position buffers,
// and gives the view a new revision so that a held number table no longer counts as current.
void CStat::ResetShrinkState()
{
    m_filterTarget = m_blank;
    m_filterPrev = m_blank;
    m_filterPrev2 = m_blank;
    const size_t values = m_layout ? static_cast<size_t>(m_layout->Values()) : 0;
    m_rankOf.assign(values, 0);
    m_candNum.assign(static_cast<size_t>(m_bcMain) + 1, 0);
    m_candSorted.assign(static_cast<size_t>(m_bcMain) + 1, 0);
    // Padded to whole blocks of the verdict's loop; the padding never fails.
    const size_t slots = static_cast<size_t>(m_bcMain) + kIndicatorCount;
    // Rounds the slot count up to whole blocks of 16; for example 20 slots become 32.
    // FlattenConditions gives every padded slot a range that nothing fails and no weight.
    m_candValues.assign((slots + kVerdictBlock - 1) / kVerdictBlock * kVerdictBlock, 0);
    m_condDirty = true;
    m_revision = NewRevision();
    m_indicatorTable.Reset();
    // The verdict cache needs N^BcMain entries. The loop stops as soon as the product passes the
    // cap, so it cannot overflow: with 11 values and BcMain 3 there are 1331 entries, but with 50
    // values 125000 exceeds 65536 and the cache stays empty. With BcMain 0 it is empty too.
    int64_t candidates = m_bcMain > 0 ? 1 : 0;
    for (int p = 0; p < m_bcMain && candidates <= kMaxVerdicts; ++p)
        candidates *= static_cast<int64_t>(values);
    m_verdicts.assign(candidates <= kMaxVerdicts ? static_cast<size_t>(candidates) : 0, kNoVerdict);
}

void CStat::SetShrinkSel(int16_t sFilter, int16_t sValue)
{
    // An index outside the conditions is ignored. Marking the conditions dirty makes the next
    // GetShrinkErr flatten them again and drop its cached answers.
    if (sFilter < 0 || sFilter >= ConditionCount())
        return;
    m_shrinkSel[static_cast<size_t>(sFilter)] = sValue;
    m_condDirty = true;
}

void CStat::SetShrinkVal(int16_t sFilter, const ValueSet& sValue)
{
    if (sFilter < 0 || sFilter >= ConditionCount())
        return;
    m_shrinkVal[static_cast<size_t>(sFilter)] = sValue;
    // The upper bound follows the set's range count, and FlattenConditions reads no more ranges
    // than this.
    m_shrinkValUbound[static_cast<size_t>(sFilter)] = static_cast<int16_t>(sValue.Count());
    m_condDirty = true;
}

void CStat::SetShrinkErr(int16_t sFilter, int16_t sValue)
{
    if (sFilter < 0 || sFilter >= ConditionCount())
        return;
    m_shrinkErr[static_cast<size_t>(sFilter)] = sValue;
    m_condDirty = true;
}

namespace {

// True when a set is already what the text round trip of IniShrinkData
// makes of it: ranges ascending, apart, each inside lo..hi (lo >= 0).
bool Normalised(const ValueSet& set, int16_t lo, int16_t hi)
{
    // A negative lower bound always sends the set through the text round trip.
    if (lo < 0)
        return false;
    // Requiring the next range to start at least 2 past the last High rejects touching ranges:
    // {1-3, 5-6} passes, while {1-3, 4-6} fails. It is 32-bit so that High = INT16_MAX cannot
    // overflow.
    int32_t after = lo; // the lowest value the next range may start at
    for (int r = 1; r <= set.Count(); ++r) {
        if (set[r].Low < after || set[r].High < set[r].Low || set[r].High > hi)
            return false;
        after = int32_t{set[r].High} + 2;
    }
    return true;
}

} // namespace

void CStat::IniShrinkData()
{
    if (!m_head)
        return;
    for (int16_t k = 0; k < ConditionCount(); ++k) {
        const size_t i = static_cast<size_t>(k);
        // Any nonzero flag becomes 1, which is the form FlattenConditions and ConditionsNormalised
        // expect.
        if (m_shrinkSel[i] != 0)
            m_shrinkSel[i] = 1;
        if (m_shrinkErr[i] != 0)
            m_shrinkErr[i] = 1;
        const int16_t lo = m_head->ShrinkHL(k, 0);
        const int16_t hi = m_head->ShrinkHL(k, 1);
        // Only a set that is not already in round-trip form is rebuilt from its text, clipped to
        // the head's lo..hi for this condition.
        if (!Normalised(m_shrinkVal[i], lo, hi))
            m_shrinkVal[i] = StrToRange(RangeToStr(m_shrinkVal[i]), lo, hi);
        m_shrinkValUbound[i] = static_cast<int16_t>(m_shrinkVal[i].Count());
    }
    m_condDirty = true;
}

// Tests the same points that IniShrinkData sets, so it is true exactly when IniShrinkData would
// change nothing. With no head there is nothing to compare against.
bool CStat::ConditionsNormalised() const
{
    if (!m_head)
        return true;
    for (int16_t k = 0; k < ConditionCount(); ++k) {
        const size_t i = static_cast<size_t>(k);
        if (m_shrinkSel[i] != 0 && m_shrinkSel[i] != 1)
            return false;
        if (m_shrinkErr[i] != 0 && m_shrinkErr[i] != 1)
            return false;
        if (!Normalised(m_shrinkVal[i], m_head->ShrinkHL(k, 0), m_head->ShrinkHL(k, 1)))
            return false;
        if (m_shrinkValUbound[i] != m_shrinkVal[i].Count())
            return false;
    }
    return true;
}

void CStat::SetGroupBetTest(bool groupBets) const
{
    // Setting the same mode again leaves the flattened conditions and their cached verdicts in
    // place.
    if (m_groupBetTest == groupBets)
        return;
    m_groupBetTest = groupBets;
    m_condDirty = true;
}

void CStat::GetFilterIni(int32_t sIssueIndex) const
{
    if (!m_layout)
        return;
    // For n <= 0 the two earlier records stay as they were, blank after ResetShrinkState.
    const int32_t n = sIssueIndex;
    if (n > 0) {
        m_filterPrev = LoadRecord(n - 1);
        m_filterPrev2 = LoadRecord(n - 2);
    }
    m_filterTarget = LoadRecord(n);
    // Data sort 2 gives the rank of each value, and CandidateValues turns a candidate's raw
    // numbers into ranks through this table.
    for (int v = 0; v < m_layout->Values(); ++v)
        m_rankOf[static_cast<size_t>(v)] = m_filterTarget.Data(2, v);
    const StatLayout& L = *m_layout;
    IndicatorInput in;
    in.State = &m_filterTarget;
    in.PrevNum = m_filterPrev.Words() + L.Num;
    in.PrevSorted = m_filterPrev.Words() + L.Sorted;
    in.Prev2Sorted = m_filterPrev2.Words() + L.Sorted;
    in.Index = m_filterTarget.Index();
    // The table is prepared without a candidate, since CandidateValues supplies Num and Sorted
    // later. The cached verdicts belong to the old target, so they are cleared.
    m_indicatorTable.Prepare(in);
    std::fill(m_verdicts.begin(), m_verdicts.end(), kNoVerdict);
}

void CStat::FlattenConditions() const
{
    std::fill(m_verdicts.begin(), m_verdicts.end(), kNoVerdict);
    const size_t slots = m_candValues.size(); // padded
    // A default slot has low INT16_MIN and span 65535; any value minus INT16_MIN, taken as uint16,
    // is at most 65535, so the slot never fails.
    m_rangeLow.assign(slots, INT16_MIN);
    m_rangeSpan.assign(slots, UINT16_MAX);
    m_rangeTolerated.assign(slots, 0);
    m_rangeHard.assign(slots, 0);
    m_condFlat.clear();
    m_tolRanges.clear();
    m_needIndicators = false;
    // Conditions below this index are tested slot by slot, and the condition at this index limits
    // the number of tolerated errors.
    const int tolerance = Slot::Tolerance(m_bcMain);
    auto ranges = [this](int k) {
        // A range count beyond the stored set is held to the set.
        return std::min<int>(m_shrinkValUbound[static_cast<size_t>(k)],
                             m_shrinkVal[static_cast<size_t>(k)].Count());
    };
    for (int k = 0; k < tolerance; ++k) {
        const int count = ranges(k);
        if (m_shrinkSel[static_cast<size_t>(k)] == 0 || count <= 0)
            continue;
        // A group-bet test keeps only the indicator conditions that carry the group flag.
        if (m_groupBetTest && (k >= kIndicatorCount || kGroupIndicatorFlag[static_cast<size_t>(k)] == 0))
            continue;
        const ValueSet& set = m_shrinkVal[static_cast<size_t>(k)];
        const int16_t tolerated = m_shrinkErr[static_cast<size_t>(k)] != 0 ? int16_t(1) : int16_t(0);
        if (k < kIndicatorCount)
            m_needIndicators = true;
        // A condition with one well-formed range goes to the branch-free slot arrays. Any other
        // goes to the flat list, where InRanges decides.
        if (count == 1 && set[1].Low <= set[1].High && static_cast<size_t>(k) < slots) {
            const size_t i = static_cast<size_t>(k);
            m_rangeLow[i] = set[1].Low;
            m_rangeSpan[i] = static_cast<uint16_t>(set[1].High - set[1].Low);
            m_rangeTolerated[i] = static_cast<uint16_t>(tolerated);
            // A failing slot either adds an error or rejects the candidate, never both.
            m_rangeHard[i] = static_cast<uint16_t>(tolerated ^ 1);
            continue;
        }
        // Flat entry: the condition, the tolerated flag, the range count, then the low/high pairs;
        // for example {7,1,2, 2,4, 8,9}. Verdict steps 3 + 2*count words per entry.
        m_condFlat.push_back(static_cast<int16_t>(k));
        m_condFlat.push_back(tolerated);
        m_condFlat.push_back(static_cast<int16_t>(count));
        for (int r = 1; r <= count; ++r) {
            m_condFlat.push_back(set[r].Low);
            m_condFlat.push_back(set[r].High);
        }
    }
    const int count = ranges(tolerance);
    // The allowed error counts, tested against the candidate's total in Verdict.
    m_tolActive = m_shrinkSel[static_cast<size_t>(tolerance)] != 0 && count > 0;
    if (m_tolActive) {
        const ValueSet& set = m_shrinkVal[static_cast<size_t>(tolerance)];
        for (int r = 1; r <= count; ++r) {
            m_tolRanges.push_back(set[r].Low);
            m_tolRanges.push_back(set[r].High);
        }
    }
    m_condDirty = false;
}

// Maps the candidate into the view and computes the values of every slot
// the live conditions test: the indicators exactly as the builder computes
// them for a drawn record, with the candidate's numbers in place of the
// draw's. False for a candidate the view cannot take.
bool CStat::CandidateValues(std::span<const int16_t> sNum) const
{
    const int bcMain = m_bcMain;
    // sNum is 1-based: positions 1..BcMain are read and element 0 is ignored.
    if (sNum.size() < static_cast<size_t>(bcMain) + 1)
        return false;
    int16_t* num = m_candNum.data();
    int16_t* sorted = m_candSorted.data();
    for (int p = 1; p <= bcMain; ++p) {
        const int16_t raw = sNum[static_cast<size_t>(p)];
        if (raw < 0 || raw > m_bcDataLen)
            return false;
        num[p] = m_rankOf[static_cast<size_t>(raw)];
        // Insertion into the sorted copy.
        int j = p;
        // Insertion keeps sorted[1..p] ascending; ranks 5, 2, 9 give {5}, then {2,5}, then
        // {2,5,9}.
        while (j > 1 && sorted[j - 1] > num[p]) {
            sorted[j] = sorted[j - 1];
            --j;
        }
        sorted[j] = num[p];
    }
    int16_t* values = m_candValues.data();
    // Without a live indicator condition the indicator slots are not rewritten; no live slot reads
    // them then.
    if (m_needIndicators) {
        const StatLayout& L = *m_layout;
        IndicatorInput in;
        in.State = &m_filterTarget;
        in.Num = num;
        in.Sorted = sorted;
        in.PrevNum = m_filterPrev.Words() + L.Num;
        in.PrevSorted = m_filterPrev.Words() + L.Sorted;
        in.Prev2Sorted = m_filterPrev2.Words() + L.Sorted;
        in.Index = m_filterTarget.Index();
        IndicatorValues indicators;
        // The table prepared in GetFilterIni is used when ready; otherwise the indicators are
        // worked out in full from the same input.
        if (m_indicatorTable.Ready())
            m_indicatorTable.Compute(num, sorted, indicators);
        else
            ComputeIndicators(in, indicators);
        std::memcpy(values, indicators.data(), sizeof(indicators));
    }
    // Slot kIndicatorCount + p - 1 holds the rank at position p.
    std::memcpy(values + kIndicatorCount, num + 1, sizeof(int16_t) * static_cast<size_t>(bcMain));
    return true;
}

int32_t CStat::CandidateKey(std::span<const int16_t> sNum) const
{
    if (m_verdicts.empty() || sNum.size() < static_cast<size_t>(m_bcMain) + 1)
        return -1;
    // Base-N number with position 1 as the lowest digit: with N = 10 and numbers 3, 1, 4 at
    // positions 1..3, the key is (4*10 + 1)*10 + 3 = 413. The largest key, N^BcMain - 1, is the
    // last cache entry.
    const int32_t n = m_bcDataLen + 1;
    int32_t key = 0;
    for (int p = m_bcMain; p >= 1; --p) {
        const int16_t raw = sNum[static_cast<size_t>(p)];
        if (raw < 0 || raw > m_bcDataLen)
            return -1;
        key = key * n + raw;
    }
    return key;
}

int16_t CStat::GetShrinkErr(std::span<const int16_t> sNum) const
{
    // Answers -1 for a rejected candidate or one the view cannot take, otherwise the count of
    // tolerated failures.
    if (!m_layout || m_shrinkSel.empty())
        return -1;
    if (m_condDirty)
        FlattenConditions();
    const int32_t key = CandidateKey(sNum);
    // A cached answer is returned before the candidate's values are computed.
    if (key >= 0 && m_verdicts[static_cast<size_t>(key)] != kNoVerdict)
        return m_verdicts[static_cast<size_t>(key)];
    if (!CandidateValues(sNum))
        return -1;
    const int16_t verdict = Verdict();
    if (key >= 0)
        m_verdicts[static_cast<size_t>(key)] = verdict;
    return verdict;
}

// The candidate's answer from its values: every condition tested, without
// a branch for the ranges of one piece.
int16_t CStat::Verdict() const
{
    const int16_t* values = m_candValues.data();
    const int16_t* low = m_rangeLow.data();
    const uint16_t* span = m_rangeSpan.data();
    const uint16_t* tolerated = m_rangeTolerated.data();
    const uint16_t* hardSlot = m_rangeHard.data();
    const size_t slots = m_rangeLow.size(); // whole blocks
    uint16_t failed[kVerdictBlock] = {};
    uint16_t rejected[kVerdictBlock] = {};
    for (size_t base = 0; base < slots; base += kVerdictBlock) {
        for (size_t l = 0; l < kVerdictBlock; ++l) {
            const size_t k = base + l;
            // One unsigned comparison tests low <= value <= low + span: for the range 3..7 (span
            // 4), value 2 gives 65535 > 4 and fails, while value 7 gives 4 and passes.
            const uint16_t fail = static_cast<uint16_t>(values[k] - low[k]) > span[k] ? 1 : 0;
            // Sixteen independent lanes keep the inner loop free of cross-lane dependencies; they
            // are summed after it.
            failed[l] = static_cast<uint16_t>(failed[l] + (fail & tolerated[k]));
            rejected[l] = static_cast<uint16_t>(rejected[l] | (fail & hardSlot[k]));
        }
    }
    int errors = 0;
    int hard = 0;
    for (size_t l = 0; l < kVerdictBlock; ++l) {
        errors += failed[l];
        hard |= rejected[l];
    }
    const int16_t* c = m_condFlat.data();
    const int16_t* end = c + m_condFlat.size();
    while (c < end) {
        const int count = c[2];
        if (!InRanges(c + 3, count, values[c[0]])) {
            // A tolerated condition adds one error; any other rejects the candidate.
            hard |= c[1] ^ 1;
            errors += c[1];
        }
        c += 3 + 2 * count;
    }
    if (hard)
        return -1;
    // With tolerance ranges 0..1, a candidate with 2 errors is rejected.
    if (m_tolActive && !InRanges(m_tolRanges.data(), static_cast<int>(m_tolRanges.size() / 2), errors))
        return -1;
    return static_cast<int16_t>(errors);
}

std::vector<std::array<int16_t, 2>> CStat::GetShrinkLowHigh(int32_t nStart, int32_t nEnd) const
{
    // Slot order matches CandidateValues: the indicators first, then positions 1..BcMain.
    const int kinds = m_bcMain + kIndicatorCount;
    std::vector<std::array<int16_t, 2>> result(static_cast<size_t>(kinds), {0, 0});
    const int32_t c = m_recordCount;
    if (!m_layout || c < 2 || !FileReady())
        return result;
    // Only records 0..count-2 are scanned. An inverted range collapses to the single record e, and
    // on a read failure or with fewer than 2 records every pair stays {0,0}.
    const int32_t last = c - 2;
    int32_t s = std::clamp(nStart, 0, last);
    const int32_t e = std::clamp(nEnd, 0, last);
    if (e < s)
        s = e;

    const StatLayout& L = *m_layout;
    std::vector<std::array<int16_t, 2>> range(static_cast<size_t>(kinds));
    bool first = true;
    const bool ok = ReadRecords(s, e - s + 1, [&](int32_t, const int16_t* words) {
        for (int k = 0; k < kinds; ++k) {
            const int16_t x =
                k < kIndicatorCount ? words[L.Filter + k] : words[L.Num + k - kIndicatorCount + 1];
            auto& r = range[static_cast<size_t>(k)];
            // The first record read seeds both bounds.
            if (first) {
                r = {x, x};
            } else {
                r[0] = std::min(r[0], x);
                r[1] = std::max(r[1], x);
            }
        }
        first = false;
        return true;
    });
    if (ok)
        result = std::move(range);
    return result;
}

// A held table serves rows from..end when it is of this revision and record count and starts at or
// before from.
bool CStat::HoldsNumTable(int32_t from) const
{
    // The count guards against a rebuild still under way (its revision was
    // taken when it started).
    return m_numTableRevision == m_revision && m_numTableRecords == m_recordCount &&
           m_numTableFrom <= std::max(from, 0);
}

// Takes a table built elsewhere only if it has exactly recordCount rows of BM+1 words, and marks
// it complete from row 0.
bool CStat::AdoptNumTable(std::vector<int16_t> table) const
{
    const size_t stride = m_layout ? static_cast<size_t>(m_layout->BM() + 1) : 0;
    if (!m_layout || m_recordCount <= 0 || table.size() != static_cast<size_t>(m_recordCount) * stride)
        return false;
    m_numTable = std::move(table);
    m_numTableRevision = m_revision;
    m_numTableRecords = m_recordCount;
    m_numTableFrom = 0;
    return true;
}

void CStat::LoadNumTables(std::span<const NumTableNeed> needs)
{
    std::vector<NumTableNeed> missing;
    for (const NumTableNeed& need : needs) {
        if (!need.View || need.View->HoldsNumTable(need.From))
            continue;
        const auto same = std::find_if(missing.begin(), missing.end(),
                                       [&](const NumTableNeed& m) { return m.View == need.View; });
        // A view needed twice is read once, from the smaller of its starts.
        if (same == missing.end())
            missing.push_back(need);
        else
            same->From = std::min(same->From, need.From);
    }
    // Each view on a thread of its own: every view reads its own file into
    // its own table.
    if (missing.size() < 2 || std::thread::hardware_concurrency() < 2) {
        for (const NumTableNeed& need : missing)
            need.View->NumTable(need.From);
        return;
    }
    std::vector<std::jthread> readers;
    // The first view is read on the calling thread and the rest on jthreads, which are joined when
    // the vector is destroyed on return.
    for (size_t i = 1; i < missing.size(); ++i)
        readers.emplace_back([need = missing[i]] { need.View->NumTable(need.From); });
    missing[0].View->NumTable(missing[0].From);
}

void CStat::LoadNumTables(std::span<const CStat* const> views)
{
    std::vector<NumTableNeed> needs;
    for (const CStat* view : views)
        needs.push_back({view, 0});
    LoadNumTables(needs);
}

const std::vector<int16_t>& CStat::NumTable(int32_t from) const
{
    from = std::clamp(from, 0, std::max(m_recordCount, 0));
    if (HoldsNumTable(from))
        return m_numTable;
    const size_t stride = m_layout ? static_cast<size_t>(m_layout->BM() + 1) : 0;
    // A current table that starts later is filled downwards: held from 100 and asked from 40, rows
    // 40..99 are read into it, and it then starts at 40.
    const bool partial =
        m_numTableRevision == m_revision && m_numTableRecords == m_recordCount && !m_numTable.empty();
    // Rows from..until are read: up to the rows held, or to the end.
    const int32_t until = partial ? m_numTableFrom : m_recordCount;
    if (!partial)
        m_numTable.clear();
    m_numTableRevision = m_revision;
    m_numTableRecords = m_recordCount;
    if (!m_layout || m_recordCount <= 0 || !FileReady()) {
        m_numTable.clear();
        m_numTableFrom = 0;
        return m_numTable;
    }
    std::vector<int16_t> table =
        partial ? std::move(m_numTable) : std::vector<int16_t>(static_cast<size_t>(m_recordCount) * stride);
    const int64_t recLen = m_layout->RecLen();
    // Byte offset of record from's Num array. Each of the until - from records advances by recLen
    // bytes, and 2*stride bytes of each land in one table row.
    const bool ok = m_file.ReadStrided(m_headerLen + int64_t(from) * recLen + 2 * int64_t(m_layout->Num),
                                       recLen, until - from, 2 * int64_t(stride),
                                       table.data() + static_cast<size_t>(from) * stride);
    if (ok) {
        m_numTable = std::move(table);
        m_numTableFrom = from;
    } else {
        m_numTable.clear();
        m_numTableFrom = 0;
    }
    return m_numTable;
}

} // namespace kelton
