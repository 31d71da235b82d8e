#pragma once

#include <QString>

namespace kelton {

// What a reader of a grid's selected block needs (the grid's copy, the
// grid-copy command, a test fake): the selection corners and the cell
// texts. CFlexGrid implements it.
class IGridCells {
public:
    virtual ~IGridCells() = default;
    virtual int Row() const = 0;
    virtual int RowSel() const = 0;
    virtual int Col() const = 0;
    virtual int ColSel() const = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
};

// The selected block of a grid as text for the clipboard: a header line of
// the cell (0, 0) and, for each selected column, a TAB and its cell in row
// 0; then each selected row as its cell in column 0 and, for each selected
// column, a TAB and its cell. Every line ends with CR LF. The selection
// runs between Row/RowSel and Col/ColSel in either direction.
QString GridSelectionText(const IGridCells& grid);

} // namespace kelton
