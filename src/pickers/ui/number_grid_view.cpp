/*
 * Builds the number pickers' value grids and maps between values and cells. SetUpNumberGrid fills
 * a grid with no fixed cells with one value per cell, using number_grid's row and column mapping.
 * The other three functions use the same mapping to find a value's cell or a cell's value, so
 * painting and hit-testing match the layout drawn at setup.
 */
#include "pickers/ui/number_grid_view.h"

#include "pickers/number_grid.h"
#include "platform/ui/flex_grid.h"

namespace kelton {

namespace {
constexpr int kFontPoints = 9;
} // namespace

void SetUpNumberGrid(CFlexGrid* grid, int largest)
{
    using namespace number_grid;
    const int rows = RowsFor(largest);
    // Redraw stays off while every cell is sized and filled and is turned back on at the end.
    grid->SetRedraw(false);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetRows(rows);
    grid->SetCols(kCols);
    for (int c = 0; c < kCols; ++c) {
        grid->SetColWidth(c, kColWidth);
        grid->SetColAlignment(c, Qt::AlignCenter);
    }
    for (int r = 0; r < rows; ++r) {
        grid->SetRowHeight(r, kCellHeight);
        for (int c = 0; c < kCols; ++c) {
            const int value = ValueAt(r, c, rows);
            // A cell whose value ShowsValue refuses for this largest value gets empty text.
            grid->SetTextMatrix(r, c, ShowsValue(value, largest) ? QString::number(value) : QString());
        }
    }
    // The keys start from the first number.
    grid->SetRow(0);
    grid->SetCol(0);
    grid->SetHighLight(GridHighLight::Never);
    grid->SetMousePointer(Qt::PointingHandCursor);
    QFont font = grid->font();
    font.setPointSize(kFontPoints);
    grid->setFont(font);
    grid->SetRedraw(true);
}

void PaintNumberCell(CFlexGrid* grid, int value, const QColor& colour)
{
    // Values outside the grid's cells are ignored: with 2 rows of 5 columns the bound is 10, so 0
    // to 9 are painted and -1 or 10 do nothing.
    if (value < 0 || value >= grid->Rows() * number_grid::kCols)
        return;
    grid->SetCellBackColor(number_grid::RowOf(value), number_grid::ColOf(value), colour);
}

int NumberUnderMouse(const CFlexGrid* grid)
{
    // ValueAt needs the row count as well as the cell.
    return number_grid::ValueAt(grid->MouseRow(), grid->MouseCol(), grid->Rows());
}

int CurrentNumber(const CFlexGrid* grid)
{
    return number_grid::ValueAt(grid->Row(), grid->Col(), grid->Rows());
}

} // namespace kelton
