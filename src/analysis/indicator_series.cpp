/*
 * Builds the chart tables and the combined indicator table of an analysis window. KindName and
 * KindValue turn a kind into a caption and a value at a record. GetFilterArray and GetCycleArray
 * use them to fill a ChartData whose row 0 holds the captions and whose row p holds record sStart
 * + p - 1. CIndicatorTable reads its range once: IndicatorRowValues fills each record's values
 * into flat arrays, and texts, colours and widths are then answered by row. IndicatorTableRows
 * hands that table to a row sink, and IndicatorTableCells routes the same rows to a cell sink.
 */
#include "analysis/indicator_series.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "data/condition_slots.h"
#include "data/lottor_head.h"
#include "engine/stat.h"
#include "filter/filter_form_rules.h"
#include "platform/name_tables.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// A point's value: the empty text on the next issue, which has none.
QVariant SeriesCell(const CStat& stat, int32_t r, int16_t value)
{
    // The last record, BallCount() - 1, is the next issue and has no value yet. With BallCount
    // 500, record 499 shows an empty text and record 498 shows its number.
    if (stat.BallCount() == r + 1)
        return QString();
    return value;
}

} // namespace

QString KindName(const CLottorHead& head, int16_t kind)
{
    // Kinds from 0 up to the slot of the last main position take the condition's name. Past them
    // the position must lie in the secondary range, numbered from 1. With BcMain 5, position 7
    // gives the area name, "号码" and 2.
    if (kind >= 0 && kind <= Slot::Position(head.BcMain))
        return ConditionName(kind);
    const int pos = Slot::PositionOf(kind);
    if (pos > head.BcMain && pos <= head.BcMain + head.MrMain)
        return head.MrDataName + u"号码"_s + QString::number(pos - head.BcMain);
    return QString();
}

int16_t KindValue(const CStat& stat, int32_t r, int16_t kind)
{
    // Indicators read the filter value. Other kinds read the number at the kind's position.
    return Slot::IsIndicator(kind) ? stat.Filter(r, kind)
                                   : stat.Num(r, static_cast<int16_t>(Slot::PositionOf(kind)), 0);
}

int16_t KindValue(const CStat& stat, const SecondaryDraws& secondary, int32_t r, int16_t kind)
{
    // Without head data bcMain is 0, so every kind past Slot::Position(0) is read as secondary.
    const int16_t bcMain = stat.HeadData() ? stat.HeadData()->BcMain : 0;
    if (kind > Slot::Position(bcMain))
        return secondary.Num(r, static_cast<int16_t>(Slot::PositionOf(kind) - bcMain));
    return KindValue(stat, r, kind);
}

bool GetFilterArray(const CStat& stat, const SecondaryDraws& secondary, std::span<const int16_t> sKind,
                    int32_t sStart, int32_t sEnd, ChartData& oData)
{
    const CLottorHead* head = stat.HeadData();
    // True means nothing was built, and oData keeps its old contents. Every kind is checked before
    // the table is made, so one bad kind fails the whole call.
    if (sStart > sEnd || !head || sKind.empty())
        return true;
    const int last = Slot::Position(head->BcMain + head->MrMain);
    for (const int16_t k : sKind) {
        if (k < 0 || k > last)
            return true;
    }
    // sStart 10 and sEnd 14 give 5 points in table rows 1..5.
    const int points = sEnd - sStart + 1;
    const int series = static_cast<int>(sKind.size());
    ChartData data(points, series);
    // A single blank captions the label column.
    data.Set(0, 0, QStringLiteral(" "));
    for (int s = 0; s < series; ++s)
        data.Set(0, s + 1, KindName(*head, sKind[static_cast<size_t>(s)]));
    for (int p = 1; p <= points; ++p) {
        const int32_t r = sStart + p - 1;
        data.Set(p, 0, stat.NumName(r));
        for (int s = 0; s < series; ++s)
            data.Set(p, s + 1,
                     SeriesCell(stat, r, KindValue(stat, secondary, r, sKind[static_cast<size_t>(s)])));
    }
    // oData is replaced only once the whole table is complete.
    oData = std::move(data);
    return false;
}

bool GetCycleArray(const CStat& stat, int32_t sStart, int32_t sEnd, ChartData& oData)
{
    if (sStart > sEnd)
        return true;
    const int points = sEnd - sStart + 1;
    ChartData data(points, 2);
    data.Set(0, 0, QStringLiteral(" "));
    data.Set(0, 1, QStringLiteral("开出的循环个数"));
    data.Set(0, 2, QStringLiteral("可能的循环个数"));
    for (int p = 1; p <= points; ++p) {
        const int32_t r = sStart + p - 1;
        data.Set(p, 0, stat.NumName(r));
        // The drawn count goes through SeriesCell and is empty on the next issue. The possible
        // count is written for every record, the next issue included.
        data.Set(p, 1, SeriesCell(stat, r, stat.Filter(r, 19)));
        data.Set(p, 2, stat.CycleCount(r, 0, 0));
    }
    oData = std::move(data);
    return false;
}

ChartData HeaderOnlySeries(const QString& name)
{
    // Zero points, so the table holds only its caption row.
    ChartData data(0, 1);
    data.Set(0, 0, QStringLiteral(" "));
    data.Set(0, 1, name);
    return data;
}

ChartData OneEmptyPoint(const QString& name)
{
    ChartData data(1, 1);
    data.Set(0, 0, QStringLiteral(" "));
    data.Set(0, 1, name);
    data.Set(1, 0, QString());
    data.Set(1, 1, QString());
    return data;
}

QString TrendTitle(const CLottorHead& head, int16_t kind, const ChartData& series)
{
    // Kinds HotWarmCold..BigMidSmall map to legend indices 0 upward. Any other kind takes the
    // series caption in cell (0, 1).
    if (kind >= Slot::HotWarmCold && kind <= Slot::BigMidSmall)
        return FeatureLegend(kind - Slot::HotWarmCold) + u' ' + head.LottorName;
    return ChartCellText(series.At(0, 1)) + u' ' + head.LottorName;
}

int IndicatorTableCols(const CLottorHead& head)
{
    // With B 5, R 2 and kIndicatorCount 43 this gives 1 + 5 + 2 + 43 = 51 columns.
    return head.BcMain + head.MrMain + kIndicatorCount + 1;
}

QString IndicatorTableCaption(const CLottorHead& head, int col)
{
    const int b = head.BcMain;
    const int r = head.MrMain;
    if (col == 0)
        return QStringLiteral("期数");
    if (col >= 1 && col <= b) {
        // Column 1 is the highest place. With B 5, column 1 gives place 5 and column 5 gives place
        // 1.
        const int q = b - col + 1;
        return PlaceName(q);
    }
    if (col > b && col <= b + r)
        return head.MrDataName.left(1) + QString::number(col - b);
    // Column b + r + 1 is indicator 0.
    const int k = col - b - r - 1;
    if (Slot::IsIndicator(k))
        return IndicatorName(k);
    return QString();
}

std::optional<int16_t> IndicatorTableValue(const CStat& stat, const SecondaryDraws& secondary, int32_t p,
                                           int col, int mode)
{
    const CLottorHead* head = stat.HeadData();
    // The next issue has no values.
    if (!head || p == stat.BallCount() - 1)
        return std::nullopt;
    const int b = head->BcMain;
    const int r = head->MrMain;
    if (col >= 1 && col <= b) {
        const int16_t n = stat.Num(p, static_cast<int16_t>(b - col + 1), 0);
        // Mode 1 gives the number itself. Mode 0 looks it up through Data with sort 1, and any
        // other mode through Data with sort 0.
        if (mode == 1)
            return n;
        if (mode == 0)
            return stat.Data(p, n, 1);
        return stat.Data(p, n, 0);
    }
    if (col > b && col <= b + r)
        return secondary.Num(p, static_cast<int16_t>(col - b));
    const int k = col - b - r - 1;
    if (Slot::IsIndicator(k))
        return stat.Filter(p, static_cast<int16_t>(k));
    return std::nullopt;
}

namespace {

// The values of columns 1.. at record p, as IndicatorTableValue gives them
// (values[c - 1] for column c), the record read once for them all.
void IndicatorRowValues(const CStat& stat, const SecondaryDraws& secondary, int32_t p, int mode,
                        std::span<std::optional<int16_t>> values)
{
    const CLottorHead* head = stat.HeadData();
    // Without a head, and on the next issue, every slot is emptied.
    if (!head || p == stat.BallCount() - 1) {
        std::fill(values.begin(), values.end(), std::nullopt);
        return;
    }
    const int b = head->BcMain;
    const int r = head->MrMain;
    // at counts the filled slots, so a span shorter than the row stops each loop early.
    size_t at = 0;
    // The numbers first: they may come from the numbers cache, the rest
    // from the record.
    for (int col = 1; col <= b && at < values.size(); ++col)
        values[at++] = stat.Num(p, static_cast<int16_t>(b - col + 1), 0);
    for (int j = 1; j <= r && at < values.size(); ++j)
        values[at++] = secondary.Num(p, static_cast<int16_t>(j));
    const StatRecord& record = stat.LoadRecord(p);
    // The main numbers written first are replaced in place by the record's lookup. The sorts are
    // picked as in IndicatorTableValue, so both paths agree.
    if (mode != 1) {
        const int sort = mode == 0 ? 1 : 0;
        for (size_t i = 0; i < static_cast<size_t>(b) && i < values.size(); ++i)
            values[i] = record.Data(sort, *values[i]);
    }
    for (int k = 0; k < kIndicatorCount && at < values.size(); ++k)
        values[at++] = record.Filter(k);
    // Slots past the last value are cleared.
    std::fill(values.begin() + static_cast<std::ptrdiff_t>(at), values.end(), std::nullopt);
}

} // namespace

namespace {

// Issue numbers that are no number: the next issue, and none at all (a
// view without records).
constexpr int32_t kNextIssue = INT32_MIN + 1;
// Both values sit at the bottom of the int32 range, apart from the issues the records give.
constexpr int32_t kNoIssue = INT32_MIN;

} // namespace

CIndicatorTable::CIndicatorTable(const CStat& stat, const SecondaryDraws& secondary, const CLottorHead& head,
                                 const IndicatorTableSetup& setup)
    : m_next(u"下期"_s), m_cols(IndicatorTableCols(head)), m_count(std::max(0, setup.RangeCount)),
      m_setup(setup)
{
    m_captions.resize(static_cast<size_t>(m_cols));
    for (int c = 0; c < m_cols; ++c)
        m_captions[static_cast<size_t>(c)] = IndicatorTableCaption(head, c);
    // Parity 0 and parity 1 get their own row colours only when RowColours is set; otherwise both
    // use colour 0.
    for (int parity = 0; parity < 2; ++parity)
        m_backs[static_cast<size_t>(parity)] =
            ColorRgb(head.RowColor(setup.RowColours ? static_cast<int16_t>(parity) : 0));
    m_shapes.resize(static_cast<size_t>(m_cols));
    // Column 0 holds the issue, so each record stores cols - 1 values.
    const size_t values = static_cast<size_t>(m_cols - 1);
    const auto count = static_cast<size_t>(m_count);
    m_issues.resize(count);
    m_values.resize(count * values);
    // The next issue is always the last record.
    m_nextRecord = stat.BallCount() - 1;
    std::vector<std::optional<int16_t>> now(values);
    // The smallest and the largest value of each column: the longest text
    // of the column is one of theirs.
    std::vector<int16_t> low(values, INT16_MAX);
    // Starting at the opposite extremes lets the first value set both bounds. A column without
    // values ends with low above high, which the check at the end skips.
    std::vector<int16_t> high(values, INT16_MIN);
    bool anyValue = false;
    for (int m = 0; m < m_count; ++m) {
        const int32_t p = setup.RangeStart + m;
        // The values first: they read the record, whose issue follows.
        IndicatorRowValues(stat, secondary, p, setup.Mode, now);
        int32_t& issue = m_issues[static_cast<size_t>(m)];
        // Without a layout no record has an issue. The next issue is only recognised when records
        // exist.
        if (!stat.Layout())
            issue = kNoIssue;
        else if (stat.RecordCount() >= 1 && p == m_nextRecord)
            issue = kNextIssue;
        else
            issue = stat.LoadRecord(p).Issue();
        // Only real issues widen column 0.
        if (issue != kNoIssue && issue != kNextIssue)
            m_shapes[0].Widen(TextShape::Of(issue));
        int16_t* row = m_values.data() + static_cast<size_t>(m) * values;
        for (size_t i = 0; i < values; ++i) {
            const std::optional<int16_t>& v = now[i];
            // A missing value is stored as kNone.
            row[i] = v.value_or(kNone);
            if (v) {
                low[i] = std::min(low[i], *v);
                high[i] = std::max(high[i], *v);
                anyValue = true;
            }
        }
    }
    // When no record had any value, no column is widened.
    for (size_t i = 0; i < values && anyValue; ++i) {
        if (low[i] > high[i])
            continue; // no value in the column
        // The longest text is the smallest or the largest value. For values -3..120, "-3" brings
        // the sign and "120" brings three digits.
        m_shapes[i + 1].Widen(TextShape::Of(low[i]));
        m_shapes[i + 1].Widen(TextShape::Of(high[i]));
    }
}

int32_t CIndicatorTable::RecordOfRow(int row) const
{
    if (row < 1 || row > m_count)
        return -1;
    // With ListAsc and m_count 10, row 1 shows RangeStart + 9; without it, row 1 shows RangeStart.
    return m_setup.RangeStart + (m_setup.ListAsc ? m_count - row : row - 1);
}

size_t CIndicatorTable::At(int row, int col) const
{
    const int m = RecordAt(row);
    // One record's values are cols - 1 slots wide, so this is RecordAt(row) · (cols - 1) + col -
    // 1.
    return static_cast<size_t>(m) * static_cast<size_t>(m_cols - 1) + static_cast<size_t>(col - 1);
}

QString CIndicatorTable::Text(int row, int col) const
{
    // Row m_count is still valid because row 0 holds the captions.
    if (col < 0 || col >= m_cols || row < 0 || row > m_count)
        return QString();
    if (row == 0)
        return m_captions[static_cast<size_t>(col)];
    if (col == 0) {
        const int32_t issue = m_issues[static_cast<size_t>(RecordAt(row))];
        if (issue == kNoIssue)
            return QString();
        return issue == kNextIssue ? m_next : QString::number(issue);
    }
    const int16_t v = m_values[At(row, col)];
    return v == kNone ? QString() : QString::number(v);
}

int32_t CIndicatorTable::Back(int row) const
{
    // Row parity picks the colour; even rows, the caption row among them, take the first one.
    return m_backs[static_cast<size_t>(m_setup.RowColours ? row % 2 : 0)];
}

std::optional<int32_t> CIndicatorTable::Fore(int row, int col) const
{
    if (row < 1 || row > m_count || col < 1 || col >= m_cols)
        return std::nullopt;
    const int m = RecordAt(row);
    const int16_t v = m_values[At(row, col)];
    // The record before is one stride back in the flat array, whatever the display order. The
    // range's first record has none.
    const int16_t u = m > 0 ? m_values[At(row, col) - static_cast<size_t>(m_cols - 1)] : kNone;
    // A missing value is passed as 0. A missing previous value counts as the range's first, so
    // such a cell stays black.
    return UpDownColour(m_setup.UpDown, m == 0 || u == kNone, m_setup.RangeStart + m == m_nextRecord,
                        v == kNone ? int16_t(0) : v, u == kNone ? int16_t(0) : u);
}

void CIndicatorTable::RowFores(int row, std::span<std::optional<int32_t>> out) const
{
    // The count is bounded both by out's size and by the value columns.
    const size_t n = std::min(out.size(), static_cast<size_t>(std::max(0, m_cols - 1)));
    for (size_t i = 0; i < n; ++i)
        out[i] = Fore(row, static_cast<int>(i) + 1);
}

CIndicatorTable::TextShape CIndicatorTable::WidestShape(int col) const
{
    return col >= 0 && col < m_cols ? m_shapes[static_cast<size_t>(col)] : TextShape{};
}

void IndicatorTableRows(const CStat& stat, const SecondaryDraws& secondary, const CLottorHead& head,
                        const IndicatorTableSetup& setup, const GridRowSink& out)
{
    const CIndicatorTable table(stat, secondary, head, setup);
    const int cols = table.Cols();
    std::vector<QString> texts(static_cast<size_t>(cols));
    std::vector<const QString*> refs(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        // The pointers in refs point into texts. texts is never resized, so they stay valid while
        // each row overwrites the strings.
        texts[static_cast<size_t>(c)] = table.Text(0, c);
        refs[static_cast<size_t>(c)] = &texts[static_cast<size_t>(c)];
    }
    out({0, 0, refs, {}, {}, {}});
    const size_t values = static_cast<size_t>(cols - 1);
    std::vector<std::optional<int32_t>> fore(values);
    // Row by row in the order of the records.
    for (int m = 0; m < setup.RangeCount; ++m) {
        // With ListAsc the rows are walked from RangeCount down to 1, so the records still arrive
        // in range order in either list order.
        const int r = setup.ListAsc ? setup.RangeCount - m : m + 1;
        texts[0] = table.Text(r, 0);
        // Column 0 goes out alone without colours. The values then follow from column 1 with the
        // row colour and the up/down text colours.
        out({r, 0, std::span(refs.data(), 1), {}, {}, {}});
        for (int c = 1; c < cols; ++c)
            texts[static_cast<size_t>(c)] = table.Text(r, c);
        table.RowFores(r, fore);
        out({r, 1, std::span(refs.data() + 1, values), table.Back(r), fore, {}});
    }
}

void IndicatorTableCells(const CStat& stat, const SecondaryDraws& secondary, const CLottorHead& head,
                         const IndicatorTableSetup& setup, const GridCellSink& out)
{
    // RowsAsCells turns each row into cells for the cell sink.
    IndicatorTableRows(stat, secondary, head, setup, RowsAsCells(out));
}

int IndicatorColumnTwips(const CLottorHead& head, int col, double charTwips)
{
    // The issue column has a fixed width.
    if (col == 0)
        return 1000;
    // A four-character caption at 120 twips per character gives (4 + 0.5) · 120 = 540.
    return static_cast<int>(std::nearbyint((IndicatorTableCaption(head, col).size() + 0.5) * charTwips));
}

} // namespace kelton
