/*
 * Recognises the keyboard's popup-menu requests and places a menu opened that way next to a grid
 * cell.
 */
#include "platform/ui/grid_popup.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPoint>
#include <QRect>
#include <QScreen>

#include "platform/ui/flex_grid.h"

namespace kelton {

bool IsPopupKey(const QKeyEvent& event)
{
    // The keypad flag is masked off, so a Menu key reported as a keypad key still matches.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

bool IsKeyboardPopupRequest(const QEvent& event)
{
    return event.type() == QEvent::ContextMenu &&
           static_cast<const QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard;
}

QPoint PopupBesideCell(const CFlexGrid& grid, int row, int col, int menuHeight)
{
    const QRect cell = grid.CellRect(row, col);
    QPoint at = grid.mapToGlobal(cell.bottomLeft() + QPoint(0, 1));
    // bottom() is the last usable pixel, so +1 is the first pixel past it. Example: bottom 1079
    // gives 1080, and a 200-high menu at y 900 reaches 1100 > 1080, so it moves to the cell's top
    // minus 200.
    if (grid.screen() && at.y() + menuHeight > grid.screen()->availableGeometry().bottom() + 1)
        at.setY(grid.mapToGlobal(cell.topLeft()).y() - menuHeight);
    return at;
}

} // namespace kelton
