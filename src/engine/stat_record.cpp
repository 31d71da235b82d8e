/*
 * Computes and reads the stored form of a statistics record. StatLayout works out, from the data
 * length, bcMain and bm, the word offset of every array, and builds a blank record that has each
 * array's descriptor in place. RecordBytes repeats the same sum without building anything, so the
 * two must change together. StatRecordView reads fields through those offsets, checks every index
 * and returns 0 when an index is out of range. StatRecord owns a copy of the words and repoints
 * its view after each copy or move.
 */
#include "engine/stat_record.h"

#include <cstring>

namespace kelton {

namespace {

// Words of an array descriptor of d dimensions: the count, then two 32-bit
// fields per dimension.
constexpr int DescriptorWords(int dims)
{
    // Example: two dimensions take 1 + 8 = 9 words, the dimension count and then a 32-bit count
    // and a 32-bit lower bound for each dimension.
    return 1 + 4 * dims;
}

} // namespace

// Negative lengths count as 0 and bm is raised to at least bcMain, so there is at least one value
// and at least one position.
StatLayout::StatLayout(int16_t bcDataLen, int16_t bcMain, int16_t bm)
    : m_bcDataLen(bcDataLen < 0 ? int16_t(0) : bcDataLen), m_bcMain(bcMain < 0 ? int16_t(0) : bcMain),
      m_bm(bm < m_bcMain ? m_bcMain : bm), m_values(m_bcDataLen + 1)
{
    const int32_t n = m_values;
    // The first four words, Index and Issue, have no descriptor.
    m_blank.assign(4, 0); // Index, Issue
    m_words = 4;

    // AddArray returns the word just after the descriptor, where the elements begin; the caller
    // then advances m_words past them. Data holds 4 sorts per value, at sort + 4 * y.
    Data = AddArray({4, n});
    m_words += 4 * n;

    // Positions run from 0 to bm, but only 1..bcMain get arrays; the others get one-word empty
    // descriptors, and their Stat, Cycle and Trans stay -1. Example: bcDataLen 9, bcMain 5, bm 5
    // gives 10 values and 6 positions, with position 0 empty.
    const int positions = m_bm + 1;
    Stat.assign(positions, -1);
    Cycle.assign(positions, -1);
    CycleCount.assign(positions, -1);
    IsCycle.assign(positions, -1);
    Trans.assign(positions, -1);
    // The position blocks that follow are this array's elements, so m_words is not advanced for
    // it.
    AddArray({positions});
    for (int p = 0; p < positions; ++p) {
        const bool filled = p >= 1 && p <= m_bcMain;
        if (filled) {
            Stat[p] = AddArray({StatKind::Kinds, kStatColumns, n});
            m_words += StatKind::Kinds * kStatColumns * n;
            Cycle[p] = AddArray({n});
            m_words += kCycleRecWords * n;
        } else {
            AddEmptyArray();
            AddEmptyArray();
        }
        // CycleCount and IsCycle take one word at every position, filled or not.
        CycleCount[p] = m_words++;
        IsCycle[p] = m_words++;
        if (filled) {
            Trans[p] = AddArray({n, n});
            m_words += n * n;
        } else {
            AddEmptyArray();
        }
    }

    Num = AddArray({positions});
    m_words += positions;
    Filter = AddArray({kIndicatorCount});
    m_words += kIndicatorCount;
    TransAll = AddArray({n, n});
    m_words += n * n;
    StatAll = AddArray({StatKind::Kinds, kStatColumns, n});
    m_words += StatKind::Kinds * kStatColumns * n;
    CycleAll = AddArray({n});
    // Period is the word right after the cycle set's elements, inside the span added on the next
    // line.
    Period = CycleAll + kCycleRecWords * n;
    m_words += kCycleRecWords * n + 2; // the cycle set, then the period and a reserved word
    Sorted = AddArray({m_bcMain + 1});
    m_words += m_bcMain + 1;
    Recent7 = AddArray({n});
    m_words += n;

    // The elements are zero, so the blank record is all zero apart from the descriptors and Index.
    m_blank.resize(static_cast<size_t>(m_words), 0);
    // Index -1 marks a blank record, matching Long's -1 for word 0 when there is no view.
    m_blank[0] = -1; // Index -1 (little-endian low word, then the sign word)
    m_blank[1] = -1;
}

int64_t StatLayout::RecordBytes(int16_t bcDataLen, int16_t bcMain, int16_t bm)
{
    // The same sum as the constructor: descriptors and elements, array by array.
    const int64_t main = bcMain < 0 ? 0 : bcMain;
    const int64_t n = (bcDataLen < 0 ? 0 : int64_t{bcDataLen}) + 1;
    const int64_t positions = (bm < main ? main : int64_t{bm}) + 1;
    const int64_t statWords = int64_t{StatKind::Kinds} * kStatColumns * n;
    int64_t words = 4;                   // Index, Issue
    words += DescriptorWords(2) + 4 * n; // Data
    words += DescriptorWords(1);         // the position array
    words += main * (DescriptorWords(3) + statWords + DescriptorWords(1) + kCycleRecWords * n +
                     DescriptorWords(2) + n * n);         // Stat, Cycle, Trans of a main position
    // Each position outside 1..main has three one-word empty descriptors, for Stat, Cycle and
    // Trans.
    words += (positions - main) * 3;                      // their empty arrays elsewhere
    words += positions * 2;                               // CycleCount, IsCycle
    words += DescriptorWords(1) + positions;              // Num
    words += DescriptorWords(1) + kIndicatorCount;        // Filter
    words += DescriptorWords(2) + n * n;                  // TransAll
    words += DescriptorWords(3) + statWords;              // StatAll
    words += DescriptorWords(1) + kCycleRecWords * n + 2; // CycleAll, the period, a reserved word
    words += DescriptorWords(1) + main + 1;               // Sorted
    words += DescriptorWords(1) + n;                      // Recent7
    // Two bytes per word.
    return 2 * words;
}

int StatLayout::AddArray(std::initializer_list<int32_t> counts)
{
    const int dims = static_cast<int>(counts.size());
    const int start = m_words;
    m_blank.resize(static_cast<size_t>(m_words + DescriptorWords(dims)), 0);
    // The dimension count takes one word; each count and its lower bound of 0 take two words each.
    m_blank[static_cast<size_t>(start)] = static_cast<int16_t>(dims);
    int word = start + 1;
    for (int32_t count : counts) {
        const int32_t lowerBound = 0;
        std::memcpy(&m_blank[static_cast<size_t>(word)], &count, 4);
        std::memcpy(&m_blank[static_cast<size_t>(word + 2)], &lowerBound, 4);
        word += 4;
    }
    // The span is recorded so that DescriptorsMatch compares exactly these words.
    m_descriptors.emplace_back(start, DescriptorWords(dims));
    m_words += DescriptorWords(dims);
    return m_words;
}

void StatLayout::AddEmptyArray()
{
    // An empty array is a single word of 0: no dimensions.
    m_blank.resize(static_cast<size_t>(m_words + 1), 0);
    m_descriptors.emplace_back(m_words, 1);
    ++m_words;
}

bool StatLayout::DescriptorsMatch(const int16_t* words) const
{
    for (const auto& [offset, count] : m_descriptors) {
        // Only descriptor words are compared; a record made with other sizes fails because its
        // counts, or the places of its descriptors, differ.
        if (std::memcmp(words + offset, m_blank.data() + offset, 2 * static_cast<size_t>(count)) != 0)
            return false;
    }
    return true;
}

StatRecord::StatRecord(std::shared_ptr<const StatLayout> layout)
    : m_layout(std::move(layout)), m_words(m_layout->Blank())
{
    Repoint();
}

StatRecord::StatRecord(const StatRecord& other)
    : StatRecordView(), m_layout(other.m_layout), m_words(other.m_words)
{
    // The view must point into this object's words, not into the other's.
    Repoint();
}

StatRecord::StatRecord(StatRecord&& other) noexcept
    : StatRecordView(), m_layout(std::move(other.m_layout)), m_words(std::move(other.m_words))
{
    // The moved-from record is repointed too, since its words went away.
    Repoint();
    other.Repoint();
}

StatRecord& StatRecord::operator=(const StatRecord& other)
{
    if (this != &other) {
        m_layout = other.m_layout;
        m_words = other.m_words;
        Repoint();
    }
    return *this;
}

StatRecord& StatRecord::operator=(StatRecord&& other) noexcept
{
    if (this != &other) {
        m_layout = std::move(other.m_layout);
        m_words = std::move(other.m_words);
        Repoint();
        other.Repoint();
    }
    return *this;
}

void StatRecord::Reset()
{
    // The blank has the same length as these words, since both come from one layout; without a
    // layout nothing happens.
    if (m_layout)
        std::memcpy(m_words.data(), m_layout->Blank().data(), 2 * m_words.size());
}

void StatRecord::SetLong(int word, int32_t value)
{
    // The 32-bit value fills two consecutive words; word is not checked against the record's
    // length.
    if (m_layout)
        std::memcpy(m_words.data() + word, &value, 4);
}

int32_t StatRecordView::Long(int word) const
{
    // Without a view the record reads as blank: Index -1, every other long 0.
    if (!m_view)
        return word == 0 ? -1 : 0;
    int32_t value = 0;
    std::memcpy(&value, m_at + word, 4);
    return value;
}

int16_t StatRecordView::Data(int sort, int y) const
{
    // An index out of range returns 0, just like a stored 0.
    if (!m_view || sort < 0 || sort > 3 || !ValueOk(y))
        return 0;
    return At(m_view->Data + sort + 4 * y);
}

int16_t StatRecordView::Stat(int p, int kind, int column, int y) const
{
    if (!m_view || !PosOk(p) || kind < 0 || kind >= StatKind::Kinds || column < 0 || column >= kStatColumns ||
        !ValueOk(y))
        return 0;
    return At(m_view->Stat[p] + StatLayout::StatIndex(kind, column, y));
}

int16_t StatRecordView::StatAll(int kind, int column, int y) const
{
    if (!m_view || kind < 0 || kind >= StatKind::Kinds || column < 0 || column >= kStatColumns || !ValueOk(y))
        return 0;
    return At(m_view->StatAll + StatLayout::StatIndex(kind, column, y));
}

CycleRec StatRecordView::Cycle(int p, int value) const
{
    CycleRec rec;
    if (!m_view || !PosOk(p) || !ValueOk(value))
        return rec;
    // Each value's cycle record holds kCycleSlots period words, kCycleSlots run words, then its
    // count word.
    const int16_t* base = m_at + m_view->Cycle[p] + kCycleRecWords * value;
    std::memcpy(rec.Period.data(), base, 2 * kCycleSlots);
    std::memcpy(rec.Runs.data(), base + kCycleSlots, 2 * kCycleSlots);
    rec.Count = base[2 * kCycleSlots];
    return rec;
}

int16_t StatRecordView::CycleCountOf(int p, int value) const
{
    if (!m_view || !PosOk(p) || !ValueOk(value))
        return 0;
    // Reads only the count word rather than copying the whole CycleRec.
    return At(m_view->Cycle[p] + kCycleRecWords * value + 2 * kCycleSlots);
}

int16_t StatRecordView::CycleCount(int p) const
{
    // Every position 0..bm has a CycleCount word, so the check is against BM, not the main
    // positions.
    if (!m_view || p < 0 || p > m_view->BM())
        return 0;
    return At(m_view->CycleCount[p]);
}

int16_t StatRecordView::IsCycle(int p) const
{
    if (!m_view || p < 0 || p > m_view->BM())
        return 0;
    return At(m_view->IsCycle[p]);
}

int16_t StatRecordView::Trans(int p, int a, int b) const
{
    if (!m_view || !PosOk(p) || !ValueOk(a) || !ValueOk(b))
        return 0;
    // Element a + n * b: with n = 10, a = 3 and b = 7, the element is at word 73 of the matrix.
    return At(m_view->Trans[p] + a + m_view->Values() * b);
}

int16_t StatRecordView::TransAll(int a, int b) const
{
    if (!m_view || !ValueOk(a) || !ValueOk(b))
        return 0;
    return At(m_view->TransAll + a + m_view->Values() * b);
}

int16_t StatRecordView::Num(int p) const
{
    if (!m_view || p < 0 || p > m_view->BM())
        return 0;
    return At(m_view->Num + p);
}

int16_t StatRecordView::Filter(int kind) const
{
    if (!m_view || kind < 0 || kind >= kIndicatorCount)
        return 0;
    return At(m_view->Filter + kind);
}

int16_t StatRecordView::Sorted(int p) const
{
    // Sorted has bcMain + 1 entries, so it is bounded by BcMain rather than BM.
    if (!m_view || p < 0 || p > m_view->BcMain())
        return 0;
    return At(m_view->Sorted + p);
}

int16_t StatRecordView::Recent7(int value) const
{
    if (!m_view || !ValueOk(value))
        return 0;
    return At(m_view->Recent7 + value);
}

} // namespace kelton
