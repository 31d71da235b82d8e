#pragma once

class QEvent;
class QKeyEvent;
class QPoint;

namespace kelton {

class CFlexGrid;

// A grid's popup menu opened from the keyboard, as a right click opens it
// from the mouse.

// Shift+F10 or the Menu key.
bool IsPopupKey(const QKeyEvent& event);

// The window system's own popup request that follows the Menu key (a
// context-menu event of the keyboard): a grid answering the key drops it,
// so that the popup opens once.
bool IsKeyboardPopupRequest(const QEvent& event);

// Where a popup menu menuHeight pixels high, opened by the keys at the cell
// (row, col) of grid, goes on the screen: below the cell, or above it where
// the screen ends below; never over the cell it acts on. The cell is to be
// in view.
QPoint PopupBesideCell(const CFlexGrid& grid, int row, int col, int menuHeight);

} // namespace kelton
