#include "platform/ui/grid_cells.h"

#include <algorithm>

namespace kelton {

QString GridSelectionText(const IGridCells& grid)
{
    const int firstRow = std::min(grid.Row(), grid.RowSel());
    const int lastRow = std::max(grid.Row(), grid.RowSel());
    const int firstCol = std::min(grid.Col(), grid.ColSel());
    const int lastCol = std::max(grid.Col(), grid.ColSel());
    const QString crlf = QStringLiteral("\r\n");

    // One line per row: its cell in column 0, then each selected column's
    // cell after a TAB. The header line is row 0's.
    QString text;
    const auto line = [&](int row) {
        text += grid.TextMatrix(row, 0);
        for (int col = firstCol; col <= lastCol; ++col)
            text += QLatin1Char('\t') + grid.TextMatrix(row, col);
        text += crlf;
    };
    line(0);
    for (int row = firstRow; row <= lastRow; ++row)
        line(row);
    return text;
}

} // namespace kelton
