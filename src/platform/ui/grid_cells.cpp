#include "platform/ui/grid_cells.h"

#include <algorithm>

namespace kelton {

namespace {

// The shown text of the first cell with text from (row, col) back towards
// (0, 0) along one direction: up the fixed rows or left along the fixed
// columns.
QString NameCell(const IGridCells& grid, int row, int col, bool up)
{
    for (;;) {
        QString text = grid.ShownTextOf(row, col);
        if (!text.isEmpty() || (up ? row : col) == 0)
            return text;
        --(up ? row : col);
    }
}

} // namespace

QString GridSelectionText(const IGridCells& grid)
{
    const int firstRow = std::min(grid.Row(), grid.RowSel());
    const int lastRow = std::max(grid.Row(), grid.RowSel());
    const int firstCol = std::min(grid.Col(), grid.ColSel());
    const int lastCol = std::max(grid.Col(), grid.ColSel());
    const int nameRow = grid.FixedRows() - 1; // -1: no header line
    const int nameCol = grid.FixedCols() - 1; // -1: no row names
    const QString crlf = QStringLiteral("\r\n");

    QString text;
    const auto cell = [&](int col, const QString& shown) {
        if (col > firstCol || nameCol >= 0)
            text += QLatin1Char('\t');
        text += shown;
    };
    if (nameRow >= 0) {
        if (nameCol >= 0) {
            // The corner: its last row, or the first name found up it.
            QString corner;
            for (int row = nameRow; row >= 0 && corner.isEmpty(); --row)
                corner = NameCell(grid, row, nameCol, false);
            text += corner;
        }
        for (int col = firstCol; col <= lastCol; ++col)
            cell(col, NameCell(grid, nameRow, col, true));
        text += crlf;
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        if (nameCol >= 0)
            text += NameCell(grid, row, nameCol, false);
        for (int col = firstCol; col <= lastCol; ++col)
            cell(col, grid.ShownTextOf(row, col));
        text += crlf;
    }
    return text;
}

} // namespace kelton
