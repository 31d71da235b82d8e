/*
 * Keeps the filter window's candidate bets in flat arrays, with one removal level per bet, and
 * runs the step history over them. A removing operation calls BeginStep, then MarkRemoved for each
 * bet it drops, then CloseStep, which records the step's count and moves BetStep on. Undo and Redo
 * only move BetStep, so whether a bet is live is always worked out from its Level against BetStep.
 * Each change to the live bets draws a fresh number from one process-wide counter, which
 * LiveRevision reports. The text methods read the same arrays to build grid cells, the count line
 * and clipboard text.
 */
#include "core/bet_list.h"

#include <algorithm>
#include <atomic>

#include <QtGlobal>

namespace kelton {

uint64_t BetList::NextRevision()
{
    // One counter shared by every list and starting at 0, so the first revision handed out is 1;
    // the atomic increment keeps two calls from getting the same number.
    static std::atomic<uint64_t> s_revision{0};
    return ++s_revision;
}

void BetList::LiveChanged()
{
    m_liveRevision = NextRevision();
}

void BetList::Reset(int16_t bm)
{
    // Emptying a list that had bets changes its live bets; clearing a list that is already empty
    // keeps the revision.
    if (m_count > 0)
        LiveChanged();
    // A negative bm counts as 0, giving stride 1 with only the unused index 0; bm 3 gives stride
    // 4.
    m_stride = static_cast<int16_t>(std::max<int>(bm, 0) + 1);
    m_count = 0;
    m_step = 0;
    m_lastStep = 0;
    m_type = BetType::Direct;
    m_marked = 0;
    m_digits.clear();
    m_level.clear();
    m_stepCount.clear();
}

bool BetList::AssignBets(std::vector<int16_t> digits, BetType type)
{
    const size_t stride = static_cast<size_t>(m_stride);
    // Checks come before any member is touched, so a refused call leaves the list as it was. For
    // example, 10 numbers at stride 4 are refused, while 12 give 3 bets.
    if (digits.size() % stride != 0 || digits.size() / stride > static_cast<size_t>(INT32_MAX))
        return false;
    const int32_t count = static_cast<int32_t>(digits.size() / stride);
    if (count > 0 || m_count > 0)
        LiveChanged();
    // Index 0 of each bet is forced to 0, whatever the caller passed.
    for (size_t at = 0; at < digits.size(); at += stride)
        digits[at] = 0;
    m_digits = std::move(digits);
    m_level.assign(static_cast<size_t>(count), 0);
    m_count = count;
    m_step = count > 0 ? 1 : 0;
    m_lastStep = 0;
    m_type = type;
    m_marked = 0;
    m_stepCount.clear();
    return true;
}

int32_t BetList::BetStepCount(int16_t k) const
{
    if (k < 1 || k > m_lastStep || static_cast<size_t>(k) >= m_stepCount.size())
        return 0;
    return m_stepCount[static_cast<size_t>(k)];
}

int32_t BetList::Recoverable() const
{
    int32_t sum = 0;
    // Sums entries 1..BetStep-1, capped by the array's size. For example, BetStep 3 with counts
    // [_, 5, 2, 4] gives 5 + 2 = 7, the bets of the two steps in force.
    const size_t end = std::min(m_stepCount.size(), static_cast<size_t>(std::max<int>(m_step, 0)));
    for (size_t k = 1; k < end; ++k)
        sum += m_stepCount[k];
    return sum;
}

std::vector<int32_t> BetList::LivePositions() const
{
    std::vector<int32_t> rows;
    rows.reserve(static_cast<size_t>(m_count));
    for (int32_t i = 0; i < m_count; ++i)
        if (IsLive(i))
            rows.push_back(i);
    return rows;
}

QString BetList::CountText() const
{
    const int32_t recoverable = Recoverable();
    return QStringLiteral("投注数：") + QString::number(m_count - recoverable) + QStringLiteral(" 可恢复：") +
           QString::number(recoverable);
}

namespace {

// Positions from..to of a bet (either direction), padded to width, one blank
// between.
QString JoinPadded(std::span<const int16_t> d, int from, int to, int16_t width)
{
    QString text;
    // Walks from `from` to `to`, both included, in either direction, skipping positions outside
    // 1..size-1. For example, 3 down to 1 over {0, 4, 0, 7} at width 2 gives "07 00 04"; width 0
    // pads nothing.
    const int step = from <= to ? 1 : -1;
    for (int p = from;; p += step) {
        if (p >= 1 && p < static_cast<int>(d.size())) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += QStringLiteral("%1").arg(d[static_cast<size_t>(p)], width, 10, QLatin1Char('0'));
        }
        if (p == to)
            break;
    }
    return text;
}

} // namespace

QString BetList::BetText(int32_t i, int16_t bcMain, int16_t width) const
{
    if (bcMain < 1)
        return QString();
    return JoinPadded(Digits(i), bcMain, 1, width);
}

QString BetList::SecondaryText(int32_t i, int16_t bcMain, int16_t width) const
{
    if (bcMain + 1 > BM())
        return QString();
    return JoinPadded(Digits(i), bcMain + 1, BM(), width);
}

QString BetList::CopyText(int16_t bcMain) const
{
    // Clamping means each position is written once: main 0 writes only the secondary part, and
    // main BM writes only the main part.
    const int16_t main = std::clamp<int16_t>(bcMain, 0, BM());
    QString text;
    bool first = true;
    for (int32_t i = 0; i < m_count; ++i) {
        if (!IsLive(i))
            continue;
        if (!first)
            text += QStringLiteral("\r\n");
        first = false;
        QString line = main >= 1 ? JoinPadded(Digits(i), main, 1, 0) : QString();
        if (main < BM()) {
            if (!line.isEmpty())
                line += QLatin1Char(' ');
            line += JoinPadded(Digits(i), main + 1, BM(), 0);
        }
        text += line;
    }
    return text;
}

BetList::StepResult BetList::BeginStep()
{
    if (m_count < 1)
        return StepResult::NoBets;
    // BetStep is at most kMaxStep past this check, so CloseStep's BetStep + 1 stays within
    // int16_t.
    if (m_step > kMaxStep)
        return StepResult::StepLimit;
    if (m_step < 1) {
        // A list filled bet by bet before it had a step.
        m_step = 1;
        m_lastStep = 0;
        m_stepCount.clear();
    }
    if (m_lastStep >= m_step) {
        // A new step replaces the undone ones.
        for (int16_t& level : m_level)
            if (level >= m_step)
                level = 0;
        m_lastStep = static_cast<int16_t>(m_step - 1);
    }
    // Drops the counts of discarded steps and keeps entries 0..BetLastStep, leaving the next index
    // free for CloseStep.
    m_stepCount.resize(static_cast<size_t>(m_lastStep) + 1);
    m_marked = 0;
    return StepResult::Ok;
}

void BetList::MarkRemoved(int32_t i)
{
    Q_ASSERT(i >= 0 && i < m_count);
    int16_t& level = m_level[static_cast<size_t>(i)];
    // Level 0, or a Level at or above BetStep, means the bet is live; only bets removed by a step
    // still in force are skipped.
    if (level != 0 && level < m_step)
        return;
    level = m_step;
    ++m_marked;
}

int32_t BetList::CloseStep()
{
    const int32_t marked = m_marked;
    m_marked = 0;
    // A step that marked nothing leaves BetStep, the history and the revision as they were.
    if (marked > 0) {
        m_lastStep = m_step;
        m_step = static_cast<int16_t>(m_step + 1);
        m_stepCount.resize(static_cast<size_t>(m_lastStep) + 1);
        m_stepCount[static_cast<size_t>(m_lastStep)] = marked;
        LiveChanged();
    }
    return marked;
}

void BetList::Undo()
{
    if (m_count < 1)
        return;
    // Every closed step removed a bet: a step moved is a change of the
    // live bets.
    const int16_t step = m_step > 2 ? static_cast<int16_t>(m_step - 1) : int16_t{1};
    if (step != m_step)
        LiveChanged();
    m_step = step;
}

void BetList::Redo()
{
    if (m_count < 1)
        return;
    // With BetStep 2 and BetLastStep 4, step 2 comes back and BetStep becomes 3. With BetStep 5
    // and BetLastStep 4, BetStep stays at 5.
    const int16_t step =
        m_lastStep < m_step ? static_cast<int16_t>(m_lastStep + 1) : static_cast<int16_t>(m_step + 1);
    if (step != m_step)
        LiveChanged();
    m_step = step;
}

void BetList::Compact()
{
    const size_t stride = static_cast<size_t>(m_stride);
    int32_t kept = 0;
    for (int32_t j = 0; j < m_count; ++j) {
        if (!IsLive(j))
            continue;
        // kept never exceeds j, so the copy only overwrites rows that were already moved or
        // dropped.
        if (kept != j)
            std::copy_n(m_digits.begin() + static_cast<ptrdiff_t>(j * stride), stride,
                        m_digits.begin() + static_cast<ptrdiff_t>(kept * stride));
        m_level[static_cast<size_t>(kept)] = 0;
        ++kept;
    }
    m_count = kept;
    m_digits.resize(static_cast<size_t>(kept) * stride);
    m_level.resize(static_cast<size_t>(kept));
    // The live bets keep their numbers and order, so the revision stays.
    m_step = kept > 0 ? 1 : 0;
    m_lastStep = 0;
    m_marked = 0;
    m_stepCount.clear();
}

void BetList::AddBet(std::span<const int16_t> digits, BetType newListType)
{
    // Only the first bet of an empty list sets the list's type.
    if (m_count == 0)
        m_type = newListType;
    LiveChanged();
    const size_t stride = static_cast<size_t>(m_stride);
    m_digits.resize(m_digits.size() + stride, 0);
    m_level.push_back(0);
    ++m_count;
    SetDigits(m_count - 1, digits);
    if (m_step < 1) {
        m_step = 1;
        m_lastStep = 0;
        m_stepCount.clear();
    }
}

void BetList::SetDigits(int32_t i, std::span<const int16_t> digits)
{
    int16_t* row = m_digits.data() + static_cast<size_t>(i) * static_cast<size_t>(m_stride);
    const size_t n = std::min(digits.size(), static_cast<size_t>(m_stride));
    // Starts at 1 so index 0 keeps its 0; digits longer than the stride are cut off.
    for (size_t p = 1; p < n; ++p) {
        if (row[p] != digits[p]) {
            row[p] = digits[p];
            // Editing a removed bet changes nothing a bet file keeps, so the revision stays.
            if (IsLive(i))
                LiveChanged();
        }
    }
}

size_t BetList::MemoryBytes() const
{
    // Counts capacity rather than size, so memory that is reserved but unused is included.
    return sizeof(*this) + m_digits.capacity() * sizeof(int16_t) + m_level.capacity() * sizeof(int16_t) +
           m_stepCount.capacity() * sizeof(int32_t);
}

} // namespace kelton
