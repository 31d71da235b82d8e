/*
 * Builds the cycle view: captions listing the cycles of a digit, grids of digit cells with colours
 * for each block at each record, and the arithmetic that maps grid columns and clicked cells to
 * blocks and digits. CCycleTable works out every row once, in its constructor, into flat arrays
 * indexed by record offset and column. Its accessors read those arrays by display row, where rows
 * 0 and 1 are captions and records start at row 2. CycleTableRows walks the table and hands each
 * row to a sink. Cycle entries pack distance and repeat count into one number, which
 * HighlightFromTags unpacks into rows to highlight.
 */
#include "analysis/cycle_view.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "engine/stat.h"
#include "engine/stat_record.h"

namespace kelton {

using namespace Qt::StringLiterals;

std::vector<CycleEntry> CycleEntries(const CStat& stat, int32_t p, int16_t k, int16_t d)
{
    std::vector<CycleEntry> out;
    const CLottorHead* head = stat.HeadData();
    // A missing head, a digit outside 0..BcDataLen or a position outside 1..BcMain gives an empty
    // list.
    if (!head || d < 0 || d > head->BcDataLen || k < 1 || k > head->BcMain)
        return out;
    std::array<int16_t, kCycleSlots> sp{};
    std::array<int16_t, kCycleSlots> count{};
    const int16_t c = stat.Cycle(p, k, d, sp, count);
    // Cycle returns how many slots it filled. The loop also stops at kCycleSlots, so a larger
    // count can't read past the arrays.
    for (int i = 0; i < c && i < kCycleSlots; ++i) {
        const int n = sp[static_cast<size_t>(i)];
        const int m = count[static_cast<size_t>(i)];
        // The item data packs the distance and the count as n*100000+m: n=3 and m=4 give 300004.
        // HighlightFromTags splits this back with /100000 and %100000, which holds while m stays
        // below 100000.
        out.push_back(
            {u"隔"_s + QString::number(n) + u"期循环"_s + QString::number(m) + u'次', n * 100000 + m});
    }
    return out;
}

namespace {

// The background of digit d's cell at position pos of a record: the cycle
// colour where the digit is in a cycle and cycles are coloured.
int32_t CycleBackOf(const CStat& stat, const StatRecord& record, int16_t pos, int16_t d, bool cycleColour)
{
    return cycleColour && record.CycleCountOf(pos, d) > 0 ? ColorRgb(stat.HeadData()->CycleColor)
                                                          : kViewWhite;
}

// The cells of one block of the cycle grid at a record, as CycleRowCells
// gives them, cell by cell: the number each shows (kNoCycleValue: none).
constexpr int16_t kNoCycleValue = INT16_MIN;
struct CycleBlockCells {
    std::vector<int16_t> Values;
    std::vector<int32_t> Backs;
    std::vector<int32_t> Fores;
};

// The cells of one block of the cycle grid at record p into cells.
void FillCycleRowCells(const CStat& stat, const CLottorData& game, int32_t p, int16_t pos, int mode,
                       bool showHitOnly, bool cycleColour, CycleBlockCells& cells)
{
    const CLottorHead& head = game.HeadData;
    // Positions past BcMain belong to the secondary area, which has its own digit range
    // (MrDataLen) and its own colour.
    const bool secondary = pos > head.BcMain;
    const int largest = secondary ? head.MrDataLen : head.BcDataLen;
    const int32_t main = ColorRgb(secondary ? head.MrMainColor : head.BcMainColor);
    // The record of p, read once for the whole block (the blank record for
    // a secondary block, which reads nothing from it).
    const StatRecord* record = secondary ? nullptr : &stat.LoadRecord(p);
    // A secondary number is never ranked: its column is its value, and its
    // draws come from the history.
    auto data = [&](int d, int16_t sort) {
        return secondary ? static_cast<int16_t>(d) : record->Data(sort, d);
    };
    auto value = [&](int d) -> int16_t {
        // Mode 0 shows data(d, 1), mode 2 shows data(d, 0), and any other mode shows the digit
        // itself.
        return mode == 0 ? data(d, 1) : mode == 2 ? data(d, 0) : static_cast<int16_t>(d);
    };
    // There is one cell for each digit from 0 to largest, so a BcDataLen of 9 gives 10 cells.
    // cells is reused across blocks: Fores is reset to grey here, and Values and Backs are
    // overwritten in full by the loop.
    const size_t n = static_cast<size_t>(largest + 1);
    cells.Values.resize(n);
    cells.Backs.resize(n);
    cells.Fores.assign(n, kViewGrey);
    for (int d = 0; d <= largest; ++d) {
        const auto at = static_cast<size_t>(d);
        cells.Backs[at] =
            record ? CycleBackOf(stat, *record, pos, static_cast<int16_t>(d), cycleColour) : kViewWhite;
        // In hit-only mode every cell starts empty, and only hits get a value below.
        cells.Values[at] = showHitOnly ? kNoCycleValue : value(d);
    }
    auto hit = [&](int d) {
        // Digits outside 0..largest are ignored rather than indexed.
        if (d >= 0 && d <= largest) {
            cells.Fores[static_cast<size_t>(d)] = main;
            cells.Values[static_cast<size_t>(d)] = value(d);
        }
    };
    // For each record before the last, the digit drawn at pos is marked. For the last record
    // (shown as the next issue) every digit d is marked where SelectBall returns nonzero for
    // data(d, 0).
    if (p < stat.BallCount() - 1) {
        hit(secondary ? game.Num(pos, p) : stat.Num(p, pos, 0));
    } else {
        for (int d = 0; d <= largest; ++d) {
            if (game.SelectBall(pos, data(d, 0)) != 0)
                hit(d);
        }
    }
}

// Issue numbers that are no number: the next issue's "下期".
constexpr int32_t kNextIssue = INT32_MIN;
// A colour not given: the cells between the blocks.
constexpr int32_t kNoColour = -1;

} // namespace

CCycleTable::CCycleTable(const CStat& stat, const CLottorData& game, const GameSizes& sizes,
                         const AreaNames& names, const CycleTableSetup& setup)
    : m_layout(NumberGrid(sizes, 2, names)), m_count(std::max(0, setup.RangeCount)), m_setup(setup)
{
    m_cols = m_layout.Cols;
    // Column 0 holds the issue, so each row stores m_cols-1 cells, and Index places column col of
    // offset m at m*(m_cols-1)+col-1.
    const size_t cells = static_cast<size_t>(std::max(0, m_cols - 1));
    const auto count = static_cast<size_t>(m_count);
    m_issues.resize(count);
    // Cells that no block writes keep kNoColour. HasCell reports these as absent; they are the
    // gaps between blocks.
    m_values.assign(count * cells, kNoCycleValue);
    m_backs.assign(count * cells, kNoColour);
    m_fores.assign(count * cells, kNoColour);
    m_shapes.resize(static_cast<size_t>(std::max(0, m_cols)));
    const int32_t next = stat.BallCount() - 1;
    CycleBlockCells block;
    for (int m = 0; m < m_count; ++m) {
        const int32_t p = setup.RangeStart + m;
        int32_t& issue = m_issues[static_cast<size_t>(m)];
        // The record at BallCount-1 is shown as the next issue. Column 0's shape is widened only
        // by real issue numbers.
        issue = p == next ? kNextIssue : game.NumName(p);
        if (issue != kNextIssue && !m_shapes.empty())
            m_shapes[0].Widen(TextShape::Of(issue));
        const size_t row = static_cast<size_t>(m) * cells;
        for (const NumberBlock& b : m_layout.Blocks) {
            FillCycleRowCells(stat, game, p, b.Area, setup.Mode, setup.ShowHit, setup.CycleColour, block);
            // At most b.Digits cells are copied from each block, and columns outside 1..m_cols-1
            // are skipped, so a block that runs past the grid is cut short.
            const size_t n = std::min(static_cast<size_t>(std::max<int>(0, b.Digits)), block.Values.size());
            for (size_t d = 0; d < n; ++d) {
                const auto col = static_cast<size_t>(b.Start) + d;
                if (col < 1 || col >= static_cast<size_t>(m_cols))
                    continue;
                const size_t at = row + col - 1;
                m_values[at] = block.Values[d];
                m_backs[at] = block.Backs[d];
                m_fores[at] = block.Fores[d];
                // Only shown values widen a column, so the empty cells of hit-only mode leave the
                // width alone.
                if (block.Values[d] != kNoCycleValue)
                    m_shapes[col].Widen(TextShape::Of(block.Values[d]));
            }
        }
    }
}

int CCycleTable::PeriodOfRow(int row) const
{
    // Rows 2..m_count+1 map to offsets. With m_count 5 and ListAsc, row 2 gives 4 and row 6 gives
    // 0; otherwise row 2 gives 0.
    if (row < 2 || row >= m_count + 2)
        return -1;
    return m_setup.ListAsc ? m_count + 1 - row : row - 2;
}

int32_t CCycleTable::RecordOfRow(int row) const
{
    const int m = PeriodOfRow(row);
    return m < 0 ? -1 : m_setup.RangeStart + m;
}

QString CCycleTable::Text(int row, int col) const
{
    if (col < 0 || col >= m_cols)
        return QString();
    // The two caption rows have text only in column 0.
    if (row == 0 || row == 1)
        return col == 0 ? (row == 0 ? u"位码"_s : u"期数"_s) : QString();
    const int m = PeriodOfRow(row);
    if (m < 0)
        return QString();
    if (col == 0) {
        const int32_t issue = m_issues[static_cast<size_t>(m)];
        return issue == kNextIssue ? u"下期"_s : QString::number(issue);
    }
    const int16_t v = m_values[Index(m, col)];
    return v == kNoCycleValue ? QString() : QString::number(v);
}

bool CCycleTable::HasCell(int row, int col) const
{
    const int m = PeriodOfRow(row);
    // This is false for caption rows, for column 0 and for gap cells.
    return m >= 0 && col >= 1 && col < m_cols && m_backs[Index(m, col)] != kNoColour;
}

void CCycleTable::RowColours(int row, std::span<std::optional<int32_t>> backs,
                             std::span<std::optional<int32_t>> fores) const
{
    const int m = PeriodOfRow(row);
    // Rows without a record get cells 0, so both outputs become all nullopt without reading the
    // arrays.
    const size_t cells = m < 0 ? 0 : static_cast<size_t>(std::max(0, m_cols - 1));
    const auto fill = [&](const std::vector<int32_t>& colours, std::span<std::optional<int32_t>> out) {
        const size_t n = std::min(out.size(), cells);
        // from is null only when n is 0, and then the loop never reads it.
        const int32_t* from = n > 0 ? colours.data() + Index(m, 1) : nullptr;
        for (size_t i = 0; i < n; ++i)
            out[i] = from[i] == kNoColour ? std::nullopt : std::optional<int32_t>(from[i]);
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), std::nullopt);
    };
    fill(m_backs, backs);
    fill(m_fores, fores);
}

TextShape CCycleTable::WidestShape(int col) const
{
    return col >= 0 && col < m_cols ? m_shapes[static_cast<size_t>(col)] : TextShape{};
}

size_t CCycleTable::Index(int m, int col) const
{
    return static_cast<size_t>(m) * static_cast<size_t>(m_cols - 1) + static_cast<size_t>(col - 1);
}

std::vector<int32_t> CycleTableRows(const CStat& stat, const CLottorData& game, const GameSizes& sizes,
                                    const AreaNames& names, const CycleTableSetup& setup,
                                    const GridRowSink& out)
{
    const CCycleTable table(stat, game, sizes, names, setup);
    std::vector<int32_t> records(static_cast<size_t>(table.Rows()), -1);
    for (int r = 0; r < 2; ++r) {
        const QString caption = table.Text(r, 0);
        const QString* const ref = &caption;
        out({r, 0, std::span(&ref, 1), {}, {}, {}});
    }
    const size_t cells = static_cast<size_t>(std::max(0, table.Cols() - 1));
    std::vector<std::optional<int32_t>> backs(cells);
    std::vector<std::optional<int32_t>> fores(cells);
    std::vector<QString> texts;
    std::vector<const QString*> refs;
    // Row by row in the order of the records.
    for (int m = 0; m < setup.RangeCount; ++m) {
        const int r = PeriodRow(m, setup.RangeCount, setup.ListAsc);
        records[static_cast<size_t>(r)] = table.RecordOfRow(r);
        const QString issue = table.Text(r, 0);
        const QString* const issueRef = &issue;
        out({r, 0, std::span(&issueRef, 1), {}, {}, {}});
        table.RowColours(r, backs, fores);
        for (const NumberBlock& block : table.Layout().Blocks) {
            texts.clear();
            // Texts stop at the first column with no cell. The pointers are taken only after all
            // texts are in, since push_back may move the strings and leave earlier pointers
            // dangling.
            for (int c = block.Start; c < block.Start + block.Digits && table.HasCell(r, c); ++c)
                texts.push_back(table.Text(r, c));
            refs.resize(texts.size());
            for (size_t i = 0; i < texts.size(); ++i)
                refs[i] = &texts[i];
            const size_t n = texts.size();
            // Grid columns count from 1 while the colour spans start at column 1, so block.Start-1
            // is the offset into them.
            const auto at = static_cast<size_t>(block.Start - 1);
            out({r, block.Start, refs, {}, std::span(fores).subspan(at, n), std::span(backs).subspan(at, n)});
        }
    }
    return records;
}

std::vector<int32_t> CycleTableCells(const CStat& stat, const CLottorData& game, const GameSizes& sizes,
                                     const AreaNames& names, const CycleTableSetup& setup,
                                     const GridCellSink& out)
{
    return CycleTableRows(stat, game, sizes, names, setup, RowsAsCells(out));
}

int32_t CycleCellBack(const CStat& stat, int32_t p, int16_t pos, int16_t d, bool cycleColour)
{
    // The record is loaded only when colouring is on.
    return cycleColour ? CycleBackOf(stat, stat.LoadRecord(p), pos, d, cycleColour) : kViewWhite;
}

std::vector<ViewCell> CycleRowCells(const CStat& stat, const CLottorData& game, int32_t p, int16_t pos,
                                    int mode, bool showHitOnly, bool cycleColour)
{
    CycleBlockCells block;
    FillCycleRowCells(stat, game, p, pos, mode, showHitOnly, cycleColour, block);
    std::vector<ViewCell> cells(block.Values.size());
    for (size_t d = 0; d < cells.size(); ++d) {
        const int16_t v = block.Values[d];
        cells[d] = {v == kNoCycleValue ? QString() : QString::number(v), block.Backs[d], block.Fores[d]};
    }
    return cells;
}

int CycleGridCols(const CLottorHead& head)
{
    // Each main block takes BcDataLen+2 columns, and each secondary block takes MrDataLen+2.
    // BcDataLen 9 and BcMain 3 with no secondary area give 33.
    return (head.BcDataLen + 2) * head.BcMain + (head.MrDataLen + 2) * head.MrMain;
}

int CycleColumn(const CLottorHead& head, int block, int digit)
{
    // With BcDataLen 9, block 1 digit 0 is column 1, and block 2 digit 0 is column 12.
    return (head.BcDataLen + 2) * (block - 1) + digit + 1;
}

std::optional<CycleClick> LocateCycleClick(const CLottorHead& head, int col)
{
    const int width = head.BcDataLen + 2;
    if (col < 1 || col > width * head.BcMain - 1)
        return std::nullopt;
    // This inverts CycleColumn for main blocks. With width 11, column 12 gives block 2 digit 0,
    // and column 5 gives block 1 digit 4.
    const int b = col / width + 1;
    return CycleClick{static_cast<int16_t>(b), static_cast<int16_t>(col - (b - 1) * width - 1)};
}

std::optional<CycleHighlight> HighlightFromTags(const QString& rowTag, const QString& cellTag,
                                                int32_t itemData)
{
    bool ok = false;
    const int row = rowTag.toInt(&ok);
    // The row tag must parse as a number, and the cell tag must be "block|digit" with both parts
    // numeric.
    if (!ok || cellTag.isEmpty())
        return std::nullopt;
    const QStringList parts = cellTag.split(u'|');
    if (parts.size() != 2)
        return std::nullopt;
    bool okBlock = false;
    bool okDigit = false;
    const int block = parts[0].toInt(&okBlock);
    const int digit = parts[1].toInt(&okDigit);
    if (!okBlock || !okDigit)
        return std::nullopt;
    CycleHighlight h;
    h.AnchorRow = static_cast<int16_t>(row);
    h.Block = static_cast<int16_t>(block);
    h.Digit = static_cast<int16_t>(digit);
    // Item data 300004 gives distance 3 and repeats 4.
    h.Distance = static_cast<int16_t>(itemData / 100000);
    h.Repeats = static_cast<int16_t>(itemData % 100000);
    return h;
}

std::vector<int> CycleHighlightRows(const CycleHighlight& h, bool newestOnTop, int rows)
{
    std::vector<int> out;
    if (h.AnchorRow == 0)
        return out;
    // Repeats+1 rows are produced, Distance apart. Anchor 10, distance 3 and repeats 2 give 10, 13
    // and 16 when newest is on top, otherwise 10, 7 and 4. Rows outside 2..rows-1 are dropped.
    for (int i = 0; i <= h.Repeats; ++i) {
        const int row = newestOnTop ? h.AnchorRow + i * h.Distance : h.AnchorRow - i * h.Distance;
        if (row >= 2 && row <= rows - 1)
            out.push_back(row);
    }
    return out;
}

int32_t CycleHighlightFore(int32_t fore, int32_t mainColour, bool on)
{
    // Turning on changes the main colour to black, and turning off changes black back to the main
    // colour; any other colour is left as it is.
    if (on)
        return fore == mainColour ? kViewBlack : fore;
    return fore == kViewBlack ? mainColour : fore;
}

} // namespace kelton
