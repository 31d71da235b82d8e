#pragma once

#include <QString>

namespace kelton {

// What a reader of a grid's selected block needs (the grid's copy, the
// grid-copy command, a test fake): the selection corners, the fixed rows
// and columns that name the others, and the cell texts. CFlexGrid
// implements it.
class IGridCells {
public:
    virtual ~IGridCells() = default;
    virtual int Row() const = 0;
    virtual int RowSel() const = 0;
    virtual int Col() const = 0;
    virtual int ColSel() const = 0;
    virtual int FixedRows() const = 0;
    virtual int FixedCols() const = 0;
    // What a cell holds, and what it shows where that differs (a code shown
    // by its name).
    virtual QString TextMatrix(int row, int col) const = 0;
    virtual QString ShownTextOf(int row, int col) const { return TextMatrix(row, col); }
};

// The selected block of a grid as text for the clipboard, cells as they
// are shown: a header line naming each selected column, then each selected
// row led by its name; cells joined by TAB, every line ending with CR LF.
// A column's name is its cell in the last fixed row, or, where that is
// empty, in the nearest fixed row above it (a caption over several rows);
// a row's name likewise from the fixed columns, the header line's from the
// fixed corner. A grid without fixed rows (columns) copies no header line
// (no row names). The selection runs between Row/RowSel and Col/ColSel in
// either direction.
QString GridSelectionText(const IGridCells& grid);

} // namespace kelton
