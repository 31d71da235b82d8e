// The number tables of the analysis window: the history table and the
// distribution tables on the number grid.

#include <algorithm>
#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

#include "analysis/number_tables.h"
#include "analysis/ui/infer_form.h"
#include "chart/ui/qvx_chart.h"
#include "core/msg_service.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "engine/stat.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/screen_twips.h"
#include "platform/ui/stored_colour.h"

namespace kelton {

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// Number tables

void FInfer::OptListAll_Click()
{
    // A click that arrives while a view is being built, or while a control is set from code, does
    // nothing, so one build never starts inside another.
    if (m_isBusy)
        return;
    // The run marks the window busy until this handler returns, and with true also starts the main
    // wait when a game head is loaded.
    const ViewRun run(*this, true);
    SetupTopBar(0);
    NameView(m_ui.OptListAll->text());
    // Kind -1 builds the table that lists every period rather than one of the eight ranked kinds.
    BuildNumberTable(-1, m_ui.OptListAll->text());
}

void FInfer::OptList_Click(int16_t index)
{
    // The eight OptList buttons take indices 0 to 7; anything else returns before OptList is
    // indexed.
    if (m_isBusy || index < 0 || index > 7)
        return;
    const ViewRun run(*this, true);
    SetupTopBar(0);
    NameView(m_ui.OptList[static_cast<size_t>(index)]->text());
    BuildNumberTable(index, m_ui.OptList[static_cast<size_t>(index)]->text());
}

// Returns the index of the first checked OptPTKind button among the three, or -1 when none is
// checked.
int FInfer::DisplayMode() const
{
    for (int i = 0; i < 3; ++i) {
        if (m_ui.OptPTKind[static_cast<size_t>(i)]->isChecked())
            return i;
    }
    return -1;
}

void FInfer::ResetNumberGrid(int rows, int cols)
{
    CFlexGrid* grid = m_ui.msgMain;
    // The text source is cleared first so the grid stops reading texts through the previous
    // table's callback while it is cleared and resized.
    grid->SetTextSource({});
    grid->Clear();
    grid->SetRows(1);
    grid->SetCols(1);
    grid->SetMergeCells(GridMerge::RestrictColumns);
    grid->SetRows(3);
    grid->SetFixedRows(2);
    grid->SetCols(cols); // before the rows: the arrays grow once
    grid->SetRows(rows);
    grid->SetMergeRow(0, true);
    // Column 0 is the fixed label column; every column from 1 on is a digit column.
    grid->SetFixedCols(1);
}

// The source is cleared before the table is freed because the callback set in BuildNumberTable
// holds a reference to *m_table.
void FInfer::DropNumberTable()
{
    m_ui.msgMain->SetTextSource({});
    m_table.reset();
}

// Header rows and rows past the end are ignored. The column is the first non-fixed one, clamped to
// the last column, so with FixedCols 1 and Cols 1 the cursor lands on column 0.
void FInfer::StartKeysAt(int row)
{
    CFlexGrid* grid = m_ui.msgMain;
    if (row < grid->FixedRows() || row >= grid->Rows())
        return;
    grid->SetRow(row);
    grid->SetCol(std::min(grid->FixedCols(), grid->Cols() - 1));
}

void FInfer::BuildNumberTable(int16_t kind, const QString& caption)
{
    (void)caption;
    // The head supplies the list order here and the palette below.
    const CLottorHead& head = *Stat().HeadData();
    CNumberTable::Setup setup;
    setup.Kind = kind;
    setup.Mode = CellModeOf(DisplayMode());
    setup.ShowHit = m_ui.chkPTShowHit->isChecked();
    setup.AreaChoice = static_cast<int16_t>(m_ui.cboPTSubarea->currentIndex());
    setup.RangeStart = m_range.RangeStart;
    setup.RangeCount = m_range.RangeCount;
    setup.ListAsc = head.ListAsc != 0;
    // The marks are asked of the document when a cell is drawn: the table
    // holds no game of its own.
    CNumberTable::MarkedFn marked = [&doc = m_doc](int16_t area, int16_t value) {
        // Any non-zero mark counts as marked.
        return doc.Mark(area, value) != 0;
    };
    CFlexGrid* grid = m_ui.msgMain;
    // Drawing stays off for the whole build and is switched back on at the end.
    grid->SetRedraw(false);
    // The old table goes before the new one is made, so the grid never reads a freed table.
    DropNumberTable();
    m_table = std::make_unique<CNumberTable>(Stat(), Secondary(), Sizes(), Names(), setup, std::move(marked));
    const CNumberTable& table = *m_table;
    const NumberGridLayout& layout = table.Layout();

    // Rows 0 and 1 of the table are the two fixed header rows filled just below; period rows start
    // at 2.
    ResetNumberGrid(table.Rows(), layout.Cols);
    for (int col = 0; col < layout.Cols; ++col) {
        grid->SetColWidth(col, ColumnTwips(layout, col));
        grid->SetColAlignment(col, Qt::AlignCenter);
        grid->SetTextMatrix(0, col, table.FixedText(0, col));
        grid->SetTextMatrix(1, col, table.FixedText(1, col));
    }
    grid->SetFixedAlignment(0, Qt::AlignCenter);
    grid->SetFixedAlignment(1, Qt::AlignCenter);

    // Paint: the base colours of every digit cell, then the highlights.
    // The colours of each paint, on rows of either parity, worked out once.
    const NumberTablePalette palette = PaletteOf(head);
    const bool rowColours = m_ui.chkPTColor->isChecked();
    struct PaintColours {
        std::optional<QRgb> Back;
        std::optional<QRgb> Fore;
    };
    // One colour pair for each CellPaint value from 0 through Separator, indexed by that value.
    constexpr size_t kPaints = static_cast<size_t>(CellPaint::Separator) + 1;
    // The outer index is row parity (row % 2), so alternating row colours are worked out once
    // rather than per cell.
    std::array<std::array<PaintColours, kPaints>, 2> colours{};
    for (int parity = 0; parity < 2; ++parity) {
        for (size_t k = 0; k < kPaints; ++k) {
            const auto paint = static_cast<CellPaint>(k);
            PaintColours& c = colours[static_cast<size_t>(parity)][k];
            // Separator cells take the grid's fixed-cell background and keep no foreground.
            if (paint == CellPaint::Separator) {
                c.Back = grid->BackColorFixed().rgb();
            } else if (const std::optional<ViewCellStyle> style =
                           NumberCellStyle(palette, paint, parity, rowColours)) {
                // A paint with no style leaves both colours empty.
                c = {ToQRgb(style->Back), ToQRgb(style->Fore)};
            }
        }
    }
    std::vector<CellPaint> paints;
    // Column 0 is the label column, so there are Cols - 1 digit columns; the max keeps the count
    // at 0 for a layout with no columns.
    const size_t digitCols = static_cast<size_t>(std::max(0, layout.Cols - 1));
    std::vector<std::optional<QRgb>> backs(digitCols);
    std::vector<std::optional<QRgb>> fores(digitCols);
    // The loop starts below the headers, and the paints vector is reused for every row.
    for (int row = 2; row < table.Rows(); ++row) {
        table.PaintRow(row, paints);
        const auto& ofRow = colours[static_cast<size_t>(row % 2)];
        for (size_t i = 0; i < digitCols; ++i) {
            // paints[i + 1] skips the label column, so PaintRow must fill at least Cols entries.
            const PaintColours& c = ofRow[static_cast<size_t>(paints[i + 1])];
            backs[i] = c.Back;
            fores[i] = c.Fore;
        }
        grid->SetRowColors(row, 1, backs, fores);
    }
    // Texts are asked for as the cells are shown; every column is as wide
    // as the widest text it shows over the range.
    grid->SetTextSource([&table](int row, int col) { return table.Text(row, col); });
    // One widest text per block, indexed by the block's position in Layout().Blocks.
    const std::vector<QString> widest = table.WidestTexts();
    for (size_t b = 0; b < layout.Blocks.size(); ++b) {
        const NumberBlock& block = layout.Blocks[b];
        for (int16_t d = 0; d < block.Digits; ++d) {
            // Each digit column fits both its block's widest data text and its own header text.
            grid->FitColWidth(block.Start + d, widest[b]);
            grid->FitColWidth(block.Start + d, table.FixedText(1, block.Start + d));
        }
    }
    // The label column fits the two header rows, the first data row and the last row.
    for (const int row : {0, 1, 2, table.Rows() - 1})
        grid->FitColWidth(0, table.FixedText(row, 0));

    const int rowTwips = grid->RowHeight(0);
    // Rows that fit = grid height in twips / row height in twips; for example, 3000 / 300 gives
    // 10. A zero row height gives 0.
    const int fit = rowTwips > 0 ? static_cast<int>(ScreenPixelsToTwips(grid->height(), grid)) / rowTwips : 0;
    // A negative top row leaves the scroll position as it is.
    const int top = BuildTopRow(setup.ListAsc, table.Rows(), fit);
    if (top >= 0)
        grid->SetTopRow(top);
    // The cursor starts on the newest period's row, which depends on the list order.
    StartKeysAt(NewestPeriodRow(setup.ListAsc, table.Rows(), 2));
    grid->show();
    grid->SetRedraw(true);
}

} // namespace kelton
