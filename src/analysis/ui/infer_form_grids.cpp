// The analysis window's grid views beside the number tables: the combined
// ranking table, the combined indicator table, the cycle view and the
// digit-pair relations.

#include <algorithm>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "analysis/cycle_view.h"
#include "analysis/indicator_series.h"
#include "analysis/number_tables.h"
#include "analysis/ranking.h"
#include "analysis/relation_matrix.h"
#include "analysis/ui/infer_form.h"
#include "chart/ui/qvx_chart.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "engine/stat.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/screen_twips.h"
#include "platform/ui/stored_colour.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// A view colour (red + 256 × green + 65536 × blue) as the grid takes it.
std::optional<QRgb> GridRgb(const std::optional<int32_t>& c)
{
    // An absent colour passes on as absent, not as a converted zero, so a cell without a colour of
    // its own is left to the grid's default.
    return c ? std::optional<QRgb>(ToQRgb(*c)) : std::nullopt;
}

// Writes the cells a view lays on the grid.
GridCellSink Into(CFlexGrid* grid)
{
    // The sink keeps the grid pointer, so the grid must outlive every call of it; each cell is
    // written with its text and its back and fore colours converted by GridRgb.
    return [grid](const GridCell& cell) {
        grid->SetCell(cell.Row, cell.Col, cell.Text, GridRgb(cell.Back), GridRgb(cell.Fore));
    };
}

// Caption rows 0 and 1 of the number grid: block captions over the digit
// columns, the digits, column widths.
void NumberCaptions(CFlexGrid* grid, const NumberGridLayout& layout)
{
    // Every column, the label column included, gets its width from the layout and is centred
    // before any caption is written.
    for (int col = 0; col < layout.Cols; ++col) {
        grid->SetColWidth(col, ColumnTwips(layout, col));
        grid->SetColAlignment(col, Qt::AlignCenter);
    }
    // Each block's caption goes into every one of its digit columns in row 0, and the digit into
    // row 1: a block starting at column 1 with 10 digits puts its caption in columns 1..10 and
    // 0..9 beneath them.
    for (const NumberBlock& block : layout.Blocks) {
        for (int d = 0; d < block.Digits; ++d) {
            grid->SetTextMatrix(0, block.Start + d, block.Caption);
            grid->SetTextMatrix(1, block.Start + d, QString::number(d));
        }
    }
    grid->SetFixedAlignment(0, Qt::AlignCenter);
}

// For each block with a separator after it, blanks the separator's cell in this row and paints it
// the fixed colour, so the separator reads as a gap between blocks rather than as an empty value
// cell.
void SeparatorCells(CFlexGrid* grid, const NumberGridLayout& layout, int row)
{
    for (const NumberBlock& block : layout.Blocks) {
        if (block.SeparatorAfter) {
            grid->SetTextMatrix(row, block.SeparatorCol(), QString());
            grid->SetCellBackColor(row, block.SeparatorCol(), grid->BackColorFixed());
        }
    }
}

// The font's widest digit: a number of n characters is never wider than n
// of it.
QChar WidestDigit(const QFontMetrics& metrics)
{
    // Starts from '0' and takes a digit only when it is strictly wider, so on a tie the lower
    // digit is kept.
    QChar widest = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest))
            widest = QChar(d);
    }
    return widest;
}

// Widens a column, never narrowing it, to show every number of the shape
// whole.
void FitShape(CFlexGrid* grid, int col, TextShape shape, QChar widest)
{
    // A shape of no digits means the column holds no number and is left alone; with Minus a sign
    // is added, so Digits 3 with Minus and a widest '8' fits "-888".
    if (shape.Digits > 0)
        grid->FitColWidth(col, (shape.Minus ? u"-"_s : QString()) + QString(shape.Digits, widest));
}

// Widens every column of the combined indicator table, never narrowing
// one, to show its texts whole: its caption, a number of as many
// characters as the column's longest, each digit the font's widest, and in
// the issue column the next issue's "下期" where the table holds it (at one
// end).
void FitNumberColumns(CFlexGrid* grid, const CIndicatorTable& table)
{
    // The widest digit is measured once in the grid's own font and reused for every column.
    const QChar widest = WidestDigit(QFontMetrics(grid->font()));
    for (int c = 0; c < table.Cols(); ++c) {
        grid->FitColWidth(c, table.Text(0, c));
        FitShape(grid, c, table.WidestShape(c), widest);
    }
    // Only the second row and the last are checked, since the next-period row sits at one end or
    // the other depending on the table's order.
    for (const int row : {1, table.Rows() - 1}) {
        if (const QString label = table.Text(row, 0); label == u"下期"_s)
            grid->FitColWidth(0, label);
    }
}

// Widens every column of the cycle grid, never narrowing one, to show its
// texts whole: the digits under a block's caption (and the caption of a
// block of one digit, which no neighbour shares), a number as long as the
// column's longest, and in the label column its captions and the next
// issue's "下期" where the table holds it (at one end).
void FitCycleColumns(CFlexGrid* grid, const CCycleTable& table)
{
    const QChar widest = WidestDigit(QFontMetrics(grid->font()));
    for (const NumberBlock& block : table.Layout().Blocks) {
        for (int d = 0; d < block.Digits; ++d) {
            const int c = block.Start + d;
            grid->FitColWidth(c, grid->TextMatrix(1, c));
            // A one-digit block's caption has no neighbour to share a merged span with, so its own
            // column must hold it whole.
            if (block.Digits == 1)
                grid->FitColWidth(c, grid->TextMatrix(0, c));
            FitShape(grid, c, table.WidestShape(c), widest);
        }
    }
    FitShape(grid, 0, table.WidestShape(0), widest);
    // The label column is fitted to the caption rows, the first data row and the last row, which
    // between them cover the captions and the next-period label.
    for (const int row : {0, 1, 2, table.Rows() - 1})
        grid->FitColWidth(0, table.Text(row, 0));
}

} // namespace

// ---------------------------------------------------------------------------
// Combined ranking table

void FInfer::OptStatAll_Click()
{
    if (m_isBusy)
        return;
    // Held for the whole build, so IsBusy and the wait state are released on the early return
    // below as well as at the end.
    const ViewRun run(*this, true);
    SetupTopBar(2);
    NameView(m_ui.OptStatAll->text());
    // The view is named before the game check, so with no game open the caption is still recorded
    // and the top bar set up, but the grid is left as it was.
    const auto game = m_doc.Game();
    if (!game)
        return;
    const CLottorHead& head = *Stat().HeadData();
    DropNumberTable();
    RankTableSetup setup;
    setup.Period = m_range.StatPeriod;
    setup.AreaChoice = static_cast<int16_t>(m_ui.cboPTSubarea->currentIndex());
    setup.ByOrder = m_ui.optPtOrder->isChecked();
    // A list with nothing selected answers -1, which is read as choice 0.
    setup.Singled = static_cast<int16_t>(std::max(0, m_ui.cboPTBcTaxis->currentIndex()));
    setup.RowColours = m_ui.chkPTColor->isChecked();
    setup.ShowHit = m_ui.chkPTShowHit->isChecked();
    setup.Mode = CellModeOf(DisplayMode());
    const NumberGridLayout layout = NumberGrid(Sizes(), setup.AreaChoice, Names());
    CFlexGrid* grid = m_ui.msgMain;
    // Painting is held off while the cells are written one by one and turned back on only after
    // the columns are fitted.
    grid->SetRedraw(false);
    // Eleven rows: the two caption rows and the nine table rows 2..10 that the separator loop
    // below paints.
    ResetNumberGrid(11, layout.Cols);
    NumberCaptions(grid, layout);
    // A start width for the label column; FitColsToTexts later widens columns to their texts.
    grid->SetColWidth(0, 2000);
    CombinedRankingCells(Stat(), *game, Secondary(), Sizes(), Names(), setup, Into(grid));
    const int r0 = RankTablePeriodRow(head.ListAsc);
    // The separators are painted after the ranking cells, so they override whatever colour the
    // cells were given there.
    for (int row = 2; row < 11; ++row)
        SeparatorCells(grid, layout, row);
    // The period row in sight, whatever the view before had scrolled to.
    grid->SetTopRow(r0 == 2 ? 2 : grid->Rows() - 1);
    StartKeysAt(r0);

    grid->FitColsToTexts();
    grid->show();
    grid->SetRedraw(true);
}

// ---------------------------------------------------------------------------
// Combined indicator table

void FInfer::OptAll_Click()
{
    if (m_isBusy)
        return;
    const ViewRun run(*this, true);
    SetupTopBar(6);
    NameView(m_ui.OptAll->text());
    const CLottorHead& head = *Stat().HeadData();
    DropNumberTable();
    CFlexGrid* grid = m_ui.msgMain;
    grid->SetRedraw(false);
    // The old text source is dropped first, so the grid stops reading texts from the view before
    // while it is being cleared and resized.
    grid->SetTextSource({});
    // Down to one row before emptying it: the cells the view before left
    // are dropped, not emptied one by one.
    grid->SetRows(1);
    grid->Clear();
    grid->SetRows(2);
    grid->SetFixedRows(1);
    grid->SetMergeCells(GridMerge::Never);
    const int count = m_range.RangeCount;
    const int cols = IndicatorTableCols(head);
    grid->SetCols(cols);
    const bool listAsc = head.ListAsc != 0;
    IndicatorTableSetup setup;
    setup.RangeStart = m_range.RangeStart;
    setup.RangeCount = count;
    setup.ListAsc = listAsc;
    setup.Mode = DisplayMode();
    setup.UpDown = m_ui.chkPTColorUpDown->isChecked();
    setup.RowColours = m_ui.chkPTColor->isChecked();
    // The table is shared with the text and colour sources below, which keep it alive for as long
    // as the grid holds them.
    const auto table = std::make_shared<const CIndicatorTable>(Stat(), Secondary(), head, setup);
    grid->SetRows(table->Rows());
    // The label column alone is fixed, whatever an earlier view left.
    grid->SetFixedCols(1);
    grid->SetFixedAlignment(0, Qt::AlignCenter);
    // The width of one "号" in the window's font, converted to twips, is the unit the indicator
    // column widths are computed in.
    const double charTwips = ScreenPixelsToTwips(QFontMetrics(font()).horizontalAdvance(u"号"_s), this);
    for (int c = 0; c < cols; ++c) {
        grid->SetColAlignment(c, Qt::AlignCenter);
        grid->SetColWidth(c, IndicatorColumnTwips(head, c, charTwips));
    }
    // The texts and colours as the cells are shown: the value cells on
    // their row's colour.
    grid->SetTextSource([table](int row, int col) { return table->Text(row, col); });
    // Fixed cells and anything outside the table's value area answer no colours; a value cell
    // takes its row's back colour and its own fore colour, or none.
    grid->SetColorSource([table](int row, int col) {
        if (row < 1 || row >= table->Rows() || col < 1 || col >= table->Cols())
            return GridCellColors{};
        const std::optional<int32_t> fore = table->Fore(row, col);
        return GridCellColors{ToQRgb(table->Back(row)), fore ? ToQRgb(*fore) : kNoGridColor};
    });
    FitNumberColumns(grid, *table);
    // With an empty range there are no period rows, so scrolling and the keys' start are skipped.
    if (count > 0) {
        // fit is how many rows of row 0's height the grid's height holds: 3000 twips high with
        // 300-twip rows gives 10; a zero row height gives 0.
        const int fit = grid->RowHeight(0) > 0
                            ? static_cast<int>(ScreenPixelsToTwips(grid->height(), grid)) / grid->RowHeight(0)
                            : 0;
        // Ascending lists open at row 1; otherwise the grid scrolls to its last row only when the
        // rows overflow what fits.
        grid->SetTopRow(listAsc ? 1 : (grid->Rows() > fit ? grid->Rows() - 1 : 1));
        StartKeysAt(NewestPeriodRow(listAsc, grid->Rows(), 1));
    }
    grid->SetSelectionMode(GridSelectionMode::Free);
    grid->SetHighLight(GridHighLight::Always);
    grid->show();
    grid->SetRedraw(true);
}

// ---------------------------------------------------------------------------
// Cycle view

bool FInfer::CycleViewShown() const
{
    // True only while the selected tab's remembered view is the cycle view and the range holds
    // periods; the click handlers use it to ignore clicks on any other view.
    return TabViewName(SelectedTab()) == m_ui.OptCycle->text() && m_range.RangeCount > 0;
}

void FInfer::OptCycle_Click()
{
    // The cycle list and its text are emptied before the busy check, so even a refused run leaves
    // no cycles from an earlier click on show.
    m_ui.LstCycle->clear();
    m_ui.txtCycle->clear();
    m_ui.LstCycle->setEnabled(true);
    if (m_isBusy)
        return;
    const ViewRun run(*this, true);
    SetupTopBar(5);
    NameView(m_ui.OptCycle->text());
    const auto game = m_doc.Game();
    if (!game)
        return;
    const CLottorHead& head = *Stat().HeadData();
    DropNumberTable();
    // The cycle grid always uses area choice 2, whatever the top bar's subarea list shows.
    const NumberGridLayout layout = NumberGrid(Sizes(), 2, Names());
    CFlexGrid* grid = m_ui.msgMain;
    grid->SetRedraw(false);
    const int count = m_range.RangeCount;
    // Two caption rows plus one row per period of the range.
    ResetNumberGrid(count + 2, layout.Cols);
    NumberCaptions(grid, layout);
    const bool listAsc = head.ListAsc != 0;
    // Remembered for the highlight code, which works out the highlighted rows from the order
    // without rebuilding the table.
    m_memory.CycleNewestOnTop = listAsc;
    CycleTableSetup setup;
    setup.RangeStart = m_range.RangeStart;
    setup.RangeCount = count;
    setup.ListAsc = listAsc;
    setup.Mode = DisplayMode();
    setup.ShowHit = m_ui.chkPTShowHit->isChecked();
    setup.CycleColour = m_ui.chkPTColor->isChecked();
    const auto table = std::make_shared<const CCycleTable>(Stat(), *game, Sizes(), Names(), setup);
    grid->SetTextMatrix(0, 0, table->Text(0, 0));
    grid->SetTextMatrix(1, 0, table->Text(1, 0));
    // The colours cell by cell, the separators on the fixed colour; the
    // texts as the cells are shown.
    const size_t cells = static_cast<size_t>(std::max(0, layout.Cols - 1));
    std::vector<std::optional<int32_t>> backs(cells);
    std::vector<std::optional<int32_t>> fores(cells);
    std::vector<std::optional<QRgb>> gridBacks(cells);
    std::vector<std::optional<QRgb>> gridFores(cells);
    const QRgb separator = grid->BackColorFixed().rgb();
    for (int r = 2; r < table->Rows(); ++r) {
        // Each row keeps its record, which the cell click and the highlight removal read back
        // through RowData.
        grid->SetRowData(r, table->RecordOfRow(r));
        table->RowColours(r, backs, fores);
        std::transform(backs.begin(), backs.end(), gridBacks.begin(), GridRgb);
        std::transform(fores.begin(), fores.end(), gridFores.begin(), GridRgb);
        for (const NumberBlock& block : layout.Blocks) {
            // A separator column c lands at slot c - 1 because slots start at column 1; separators
            // outside the value columns are skipped.
            if (const int col = block.SeparatorCol(); col >= 1 && static_cast<size_t>(col) <= cells)
                gridBacks[static_cast<size_t>(col - 1)] = separator;
        }
        grid->SetRowColors(r, 1, gridBacks, gridFores);
    }
    grid->SetTextSource([table](int row, int col) { return table->Text(row, col); });
    FitCycleColumns(grid, *table);
    const int fit = grid->RowHeight(0) > 0
                        ? static_cast<int>(ScreenPixelsToTwips(grid->height(), grid)) / grid->RowHeight(0)
                        : 0;
    // A negative answer leaves the scroll position as it is.
    const int top = BuildTopRow(listAsc, grid->Rows(), fit);
    if (top >= 0)
        grid->SetTopRow(top);
    StartKeysAt(NewestPeriodRow(listAsc, grid->Rows(), 2));
    grid->show();
    grid->SetRedraw(true);
}

void FInfer::RemoveCycleHighlight()
{
    CycleHighlight& h = m_memory.Highlight;
    // An anchor row of 0 means no highlight is on show.
    if (h.AnchorRow == 0)
        return;
    const CLottorHead& head = *Stat().HeadData();
    const int32_t mainColour = ColorRgb(head.BcMainColor);
    // Cells are restored only when the highlight's column lies inside the grid; the anchor is
    // cleared either way.
    const int col = CycleColumn(head, h.Block, h.Digit);
    const bool colour = m_ui.chkPTColor->isChecked();
    if (col > 0 && col < m_ui.msgMain->Cols()) {
        for (const int row : CycleHighlightRows(h, m_memory.CycleNewestOnTop, m_ui.msgMain->Rows())) {
            const int32_t fore = FromQColor(m_ui.msgMain->CellForeColor(row, col));
            // The fore colour is written only when switching the highlight off changes it.
            if (const int32_t off = CycleHighlightFore(fore, mainColour, false); off != fore)
                m_ui.msgMain->SetCellForeColor(row, col, ToQColor(off));
            // The back colour is computed again from the row's record; the model's block number
            // counts from the other end, so with BcMain 5 a highlight block of 2 is asked for as
            // 4.
            m_ui.msgMain->SetCellBackColor(
                row, col,
                ToQColor(CycleCellBack(Stat(), m_ui.msgMain->RowData(row),
                                       static_cast<int16_t>(head.BcMain - h.Block + 1), h.Digit, colour)));
        }
    }
    h.AnchorRow = 0;
}

void FInfer::msgMain_Click()
{
    if (!CycleViewShown())
        return;
    const CLottorHead& head = *Stat().HeadData();
    // The current cell is read first and put back at the end, so the cell the user clicked stays
    // current after the list and the colours are rebuilt.
    const int r0 = m_ui.msgMain->Row();
    const int c0 = m_ui.msgMain->Col();
    m_ui.txtCycle->clear();
    m_ui.msgMain->SetRedraw(false);
    {
        // The list is emptied with its signals blocked, so its handler does not run on the old
        // entries.
        const QSignalBlocker quiet(m_ui.LstCycle);
        m_ui.LstCycle->clear();
    }
    RemoveCycleHighlight();
    const std::optional<CycleClick> click = LocateCycleClick(head, c0);
    // Only a click on a value column below the two caption rows lists cycles; any other click just
    // clears the list and the highlight.
    if (click && r0 >= 2) {
        m_memory.CycleRowTag = QString::number(r0);
        // The clicked cell is kept as "block|digit", so block 2 digit 7 becomes "2|7", for
        // LstCycle_Click to rebuild the highlight from.
        m_memory.CycleCellTag = QString::number(click->Block) + u'|' + QString::number(click->Digit);
        const std::vector<CycleEntry> entries =
            CycleEntries(Stat(), m_ui.msgMain->RowData(r0),
                         static_cast<int16_t>(head.BcMain - click->Block + 1), click->Digit);
        {
            const QSignalBlocker quiet(m_ui.LstCycle);
            for (const CycleEntry& entry : entries) {
                auto* item = new QListWidgetItem(entry.Text, m_ui.LstCycle);
                item->setData(Qt::UserRole, entry.ItemData);
            }
        }
        // The first entry is selected after the blocker has gone, so this selection is not
        // silenced as the filling was.
        if (!entries.empty())
            m_ui.LstCycle->setCurrentRow(0);
    }
    m_ui.msgMain->SetRow(r0);
    m_ui.msgMain->SetCol(c0);
    m_ui.msgMain->SetRedraw(true);
    m_ui.msgMain->setFocus();
}

void FInfer::LstCycle_Click()
{
    if (!CycleViewShown())
        return;
    const int row = m_ui.msgMain->Row();
    const int col = m_ui.msgMain->Col();
    m_ui.msgMain->SetRedraw(false);
    RemoveCycleHighlight();
    // With no current item there is nothing to highlight, and the call only removes the old
    // highlight.
    const QListWidgetItem* item = m_ui.LstCycle->currentItem();
    const std::optional<CycleHighlight> h =
        item
            ? HighlightFromTags(m_memory.CycleRowTag, m_memory.CycleCellTag, item->data(Qt::UserRole).toInt())
            : std::nullopt;
    const CLottorHead& head = *Stat().HeadData();
    if (h) {
        const int at = CycleColumn(head, h->Block, h->Digit);
        // The highlight is remembered only when its column is in the grid, so RemoveCycleHighlight
        // never acts on a column that was not painted.
        if (at > 0 && at < m_ui.msgMain->Cols()) {
            m_memory.Highlight = *h;
            const int32_t mainColour = ColorRgb(head.BcMainColor);
            for (const int r : CycleHighlightRows(*h, m_memory.CycleNewestOnTop, m_ui.msgMain->Rows())) {
                const int32_t fore = FromQColor(m_ui.msgMain->CellForeColor(r, at));
                if (const int32_t on = CycleHighlightFore(fore, mainColour, true); on != fore)
                    m_ui.msgMain->SetCellForeColor(r, at, ToQColor(on));
                // The highlighted cells take the game's main colour as their back colour.
                m_ui.msgMain->SetCellBackColor(r, at, ToQColor(mainColour));
            }
        }
    }
    m_ui.msgMain->SetRow(row);
    m_ui.msgMain->SetCol(col);
    m_ui.msgMain->SetRedraw(true);
    m_ui.msgMain->setFocus();
}

// ---------------------------------------------------------------------------
// Digit-pair relations

void FInfer::OptGather_Click(int16_t index)
{
    ShowRelate(index);
}

void FInfer::ShowRelate(int16_t index)
{
    // The index is checked before anything is held, so an out-of-range kind changes nothing.
    if (m_isBusy || index < 0 || index >= kRelationKinds)
        return;
    const ViewRun run(*this, true);
    // The caption comes from the option button of this kind.
    NameView(m_ui.OptGather[static_cast<size_t>(index)]->text());
    SetupTopBar(3);
    const CLottorHead& head = *Stat().HeadData();
    // List row 0, or no row, shows the grid; rows from 1 pick a chart, passed on as the row less
    // one. The option the chosen form does not use is hidden: sort for the grid, colour for the
    // chart.
    const bool asGrid = m_ui.LstRelate->currentRow() < 1;
    (asGrid ? m_ui.chkPTSort : m_ui.chkPTColor)->hide();
    DropNumberTable();
    // The matrix for this range and kind is asked of the cache kept between runs.
    const PairMatrix& matrix = m_memory.Relation.Matrix(Stat(), m_range.RangeStart, m_range.RangeEnd, index);
    const int n = head.BcDataLen;
    if (!asGrid) {
        const ChartData data =
            RelationChart(matrix, static_cast<int16_t>(m_ui.LstRelate->currentRow() - 1),
                          m_ui.chkPTSort->isChecked(), index, m_ui.LstRelate->currentItem()->text());
        // The stored kind is passed plus one: 0 goes out as 1 on the first run, then becomes -2,
        // so later runs pass -1.
        m_ui.chMain->StatData(data, 0, static_cast<int16_t>(m_memory.RelationChartKind + 1));
        if (m_memory.RelationChartKind == 0)
            m_memory.RelationChartKind = -2;
        m_ui.chMain->show();
        return;
    }
    CFlexGrid* grid = m_ui.msgMain;
    grid->SetRedraw(false);
    grid->SetTextSource({});
    grid->Clear();
    // Two fixed rows and columns plus one row and column for each digit 0..n.
    grid->SetRows(n + 3);
    grid->SetCols(n + 3);
    grid->SetFixedRows(2);
    grid->SetFixedCols(2);
    grid->SetMergeCells(GridMerge::Free);
    for (const int i : {0, 1}) {
        grid->SetMergeCol(i, true);
        grid->SetMergeRow(i, true);
        grid->SetFixedAlignment(i, Qt::AlignCenter);
    }
    // Digit d sits in column d + 2, after the two fixed columns; 350 twips is a start width that
    // FitColsToTexts widens where texts need it.
    for (int d = 0; d <= n; ++d) {
        grid->SetColAlignment(d + 2, Qt::AlignCenter);
        grid->SetColWidth(d + 2, 350);
    }
    RelationTableCells(matrix, head, index, m_ui.chkPTColor->isChecked(), Into(grid));
    grid->SetTopRow(2); // from the first digit, whatever the view before had scrolled to
    StartKeysAt(2);

    grid->FitColsToTexts();
    grid->show();
    grid->SetRedraw(true);
}

} // namespace kelton
