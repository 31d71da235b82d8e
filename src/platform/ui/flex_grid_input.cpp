// Mouse, keyboard and tooltip handling of CFlexGrid.

#include <algorithm>

#include <QClipboard>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>

#include "platform/ui/flex_grid.h"
#include "platform/ui/flex_grid_views.h"

namespace kelton {

using grid_detail::CRegionView;

// Finds the made view whose viewport is the given object, so an event from a viewport can be
// traced back to its region. It gives null for any other object, the body view itself included,
// since only viewports are compared.
CRegionView* CFlexGrid::ViewOf(QObject* viewport) const
{
    for (CRegionView* view : Views())
        if (view->viewport() == viewport)
            return view;
    return nullptr;
}

// Turns a point in a region's viewport into grid row and column. The view counts from the start of
// its model's window, so RowBase and ColBase are added: with a RowBase of 1, view row 3 is grid
// row 4. It gives false, leaving row and col as they were, when the point lies past the last row
// or column. The region's view must exist.
bool CFlexGrid::CellAt(Region region, QPoint viewportPos, int& row, int& col) const
{
    const CRegionView* view = m_views[region];
    const int r = view->rowAt(viewportPos.y());
    const int c = view->columnAt(viewportPos.x());
    if (r < 0 || c < 0)
        return false;
    row = view->Model()->RowBase() + r;
    col = view->Model()->ColBase() + c;
    return true;
}

// Two kinds of object pass through here. The body view itself brings key and focus events, and
// every view's viewport brings mouse, wheel and tooltip events. Returning true keeps an event from
// its view.
bool CFlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_views[kBody])
        return false; // torn down
    CRegionView* body = m_views[kBody];
    if (watched == body) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return KeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            NameCells(); // a name given since the grid was shown
            // A click puts its own cell current, so only focus that comes by the keys or from the
            // program moves the current cell into the key area.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
                EnterKeyArea();
            // Focus coming or going changes what WithFocus highlights, so both cases repaint.
            [[fallthrough]];
        case QEvent::FocusOut:
            if (m_highLight == GridHighLight::WithFocus)
                RepaintAll();
            return false;
        default:
            return false;
        }
    }
    CRegionView* view = ViewOf(watched);
    if (!view)
        return QWidget::eventFilter(watched, event);
    // The region is the view's index in m_views, which the Region values number.
    const Region region =
        static_cast<Region>(std::find(m_views.begin(), m_views.end(), view) - m_views.begin());
    QWidget* viewport = view->viewport();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return MouseEvent(region, viewport, static_cast<QMouseEvent*>(event));
    // Fixed views have no scroll bars, so the wheel over them is passed to the body's viewport and
    // scrolls the table from wherever the mouse is.
    case QEvent::Wheel:
        if (region == kBody)
            return false;
        QCoreApplication::sendEvent(body->viewport(), event);
        return true;
    // The grid's own tip is shown and the event consumed, so the view shows no item tip of its
    // own.
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        ShowToolTip(viewport, help->pos(), help->globalPos());
        return true;
    }
    default:
        return false;
    }
}

// Records the cell under the mouse and maps the point to the grid's pixels for the signals. It
// always returns true, so no view acts on the mouse itself.
bool CFlexGrid::MouseEvent(Region region, QWidget* viewport, QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    int row = -1;
    int col = -1;
    const bool onCell = CellAt(region, pos, row, col);
    m_mouseRow = onCell ? row : -1;
    m_mouseCol = onCell ? col : -1;
    const QPoint gridPos = viewport->mapTo(this, pos);
    const Qt::KeyboardModifiers shift = event->modifiers();

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Every button takes the focus, with MouseFocusReason, so the FocusIn in eventFilter
        // leaves the clicked cell where it is.
        m_views[kBody]->setFocus(Qt::MouseFocusReason);
        if (event->button() == Qt::LeftButton) {
            m_pressed = true;
            m_doubleClicked = false;
            m_drag = Drag::None;
            if (onCell)
                PressCell(row, col, shift);
        }
        Q_EMIT MouseDown(event->button(), shift, gridPos);
        break;
    // A double click comes as press, release, double click, release. Marking it here makes the
    // last release give MouseUp but no Click. For other buttons the second press is reported as a
    // plain MouseDown.
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::LeftButton) {
            m_pressed = true;
            m_doubleClicked = true;
            m_drag = Drag::None;
            Q_EMIT DblClick();
        } else {
            Q_EMIT MouseDown(event->button(), shift, gridPos);
        }
        break;
    case QEvent::MouseMove:
        // Dragging starts only after PressCell has chosen a kind of drag. A press past the cells
        // leaves m_drag None.
        if (m_pressed && (event->buttons() & Qt::LeftButton) && m_drag != Drag::None) {
            // Past the edge of the cells the selection follows the nearest
            // cell and the grid scrolls a row or column at a time.
            const QRect area = viewport->rect();
            QScrollBar* vertical = m_views[kBody]->verticalScrollBar();
            QScrollBar* horizontal = m_views[kBody]->horizontalScrollBar();
            // The views scroll by items, so each move past an edge scrolls one row or column. The
            // top and corner regions never scroll down, and the left and corner regions never
            // scroll across.
            if (pos.y() >= area.height() && region != kTop && region != kCorner)
                vertical->setValue(vertical->value() + 1);
            else if (pos.y() < 0 && region != kTop && region != kCorner)
                vertical->setValue(vertical->value() - 1);
            if (pos.x() >= area.width() && region != kLeft && region != kCorner)
                horizontal->setValue(horizontal->value() + 1);
            else if (pos.x() < 0 && region != kLeft && region != kCorner)
                horizontal->setValue(horizontal->value() - 1);
            const CRegionView* view = m_views[region];
            // The point is pulled inside the viewport so that rowAt finds the edge cell. For
            // example, with a height of 200 a y of 250 becomes 199. Room past the last cell still
            // gives -1, which is taken as the last row or column.
            const QPoint inside(std::clamp(pos.x(), 0, std::max(area.width() - 1, 0)),
                                std::clamp(pos.y(), 0, std::max(area.height() - 1, 0)));
            int r = view->rowAt(inside.y());
            int c = view->columnAt(inside.x());
            r = r < 0 ? Rows() - 1 : view->Model()->RowBase() + r;
            c = c < 0 ? Cols() - 1 : view->Model()->ColBase() + c;
            DragTo(r, c);
        }
        Q_EMIT MouseMove(event->buttons(), shift, gridPos);
        break;
    case QEvent::MouseButtonRelease: {
        // Whether this release is a click is decided before the press state below is reset.
        const bool click = event->button() == Qt::LeftButton && m_pressed && !m_doubleClicked;
        if (event->button() == Qt::LeftButton) {
            m_pressed = false;
            m_doubleClicked = false;
            m_drag = Drag::None;
        }
        // If a MouseUp handler destroys the grid, the QPointer becomes null and Click is not sent.
        const QPointer<CFlexGrid> alive(this); // a handler may close the window
        Q_EMIT MouseUp(event->button(), shift, gridPos);
        if (click && alive)
            Q_EMIT Click();
        break;
    }
    default:
        break;
    }
    return true;
}

// Picks the kind of drag from where the press lands. A body cell drags cells. A fixed column drags
// whole rows, and a fixed row whole columns, but only while there are scrolling cells to take. The
// corner, or a fixed cell with nothing to select, does nothing.
void CFlexGrid::PressCell(int row, int col, Qt::KeyboardModifiers shift)
{
    const int fixedRows = FixedRows();
    const int fixedCols = FixedCols();
    const bool extend = shift & Qt::ShiftModifier;
    const bool bodyRow = row >= fixedRows;
    const bool bodyCol = col >= fixedCols;
    if (bodyRow && bodyCol)
        m_drag = Drag::Cells;
    else if (bodyRow && Cols() > fixedCols)
        m_drag = Drag::Rows; // a fixed column selects whole rows
    else if (bodyCol && Rows() > fixedRows)
        m_drag = Drag::Cols; // a fixed row whole columns
    else
        return;
    // Without Shift the current cell moves. For whole rows it is put at the first scrolling
    // column: a press on the fixed column at row 5, with one fixed column, makes the current cell
    // (5, 1), and DragTo then stretches ColSel to the last column. With Shift only the other
    // corner moves.
    if (!extend) {
        const bool wholeRows = m_drag == Drag::Rows || m_selectionMode == GridSelectionMode::ByRow;
        const bool wholeCols = m_drag == Drag::Cols || m_selectionMode == GridSelectionMode::ByColumn;
        m_data.SetRow(wholeCols ? fixedRows : row);
        m_data.SetCol(wholeRows ? fixedCols : col);
    }
    DragTo(row, col);
}

// Keeps the selection's other corner inside the scrolling cells. The std::max keeps the clamp's
// upper bound from falling below its lower one when there are no scrolling rows or columns. In
// whole-row or whole-column selection the corner goes to the last column or row.
void CFlexGrid::DragTo(int row, int col)
{
    row = std::clamp(row, FixedRows(), std::max(Rows() - 1, FixedRows()));
    col = std::clamp(col, FixedCols(), std::max(Cols() - 1, FixedCols()));
    if (m_drag == Drag::Rows || m_selectionMode == GridSelectionMode::ByRow)
        col = Cols() - 1;
    if (m_drag == Drag::Cols || m_selectionMode == GridSelectionMode::ByColumn)
        row = Rows() - 1;
    m_data.SetRowSel(row);
    m_data.SetColSel(col);
    SelectionChanged();
}

// Returns true when the grid used the key.
bool CFlexGrid::KeyPress(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        return true;
    }
    const int fixedRows = FixedRows();
    const int fixedCols = FixedCols();
    // With no scrolling cells, the keys have nowhere to move to.
    if (Rows() <= fixedRows || Cols() <= fixedCols)
        return OfferKey(event);
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    // With Shift the selection's other corner moves, and the current cell stays as the anchor.
    int row = extend ? RowSel() : Row();
    int col = extend ? ColSel() : Col();
    // A page is the number of default-height rows that fit, less one, and never below 1. For
    // example, a 300 px viewport with 20 px rows gives 14.
    const int page = std::max(m_views[kBody]->viewport()->height() / std::max(DefaultRowPixels(), 1) - 1, 1);
    switch (event->key()) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Left:
        --col;
        break;
    case Qt::Key_Right:
        ++col;
        break;
    case Qt::Key_PageUp:
        row -= page;
        break;
    case Qt::Key_PageDown:
        row += page;
        break;
    // Home and End go to column 0 or the last column, or with Ctrl to row 0 or the last row. The
    // clamp below lifts 0 to the key area.
    case Qt::Key_Home:
        (control ? row : col) = 0;
        break;
    case Qt::Key_End:
        (control ? row : col) = (control ? Rows() : Cols()) - 1;
        break;
    default:
        return OfferKey(event);
    }
    // KeyFirstRow never passes Rows() - 1, so these clamp bounds stay ordered.
    row = std::clamp(row, KeyFirstRow(), Rows() - 1);
    col = std::clamp(col, KeyFirstCol(), Cols() - 1);
    if (extend) {
        m_data.SetRowSel(row);
        m_data.SetColSel(col);
    } else {
        m_data.SetRow(row);
        m_data.SetCol(col);
    }
    // In whole-row or whole-column selection the block is stretched across the table after the
    // move.
    if (m_selectionMode == GridSelectionMode::ByRow) {
        if (!extend)
            m_data.SetCol(fixedCols);
        m_data.SetColSel(Cols() - 1);
    } else if (m_selectionMode == GridSelectionMode::ByColumn) {
        if (!extend)
            m_data.SetRow(fixedRows);
        m_data.SetRowSel(Rows() - 1);
    }
    // The moved end of the selection is scrolled into view.
    ScrollIntoView(row, col);
    SelectionChanged();
    return true;
}

// A key row past the fixed ones counts only while the table has rows beyond it. With one fixed row
// and a key row of 2, a table of 2 rows gives 1 and a table of 5 rows gives 2. The same rule holds
// for columns.
int CFlexGrid::KeyFirstRow() const
{
    return Rows() > m_keyFirstRow ? std::max(FixedRows(), m_keyFirstRow) : FixedRows();
}

int CFlexGrid::KeyFirstCol() const
{
    return Cols() > m_keyFirstCol ? std::max(FixedCols(), m_keyFirstCol) : FixedCols();
}

void CFlexGrid::EnterKeyArea()
{
    // A grid without a key area of its own keeps its current cell.
    if (m_keyFirstRow == 0 && m_keyFirstCol == 0)
        return;
    // The current cell is only ever moved forward, into the key area.
    if (Row() < KeyFirstRow())
        SetRow(KeyFirstRow());
    if (Col() < KeyFirstCol())
        SetCol(KeyFirstCol());
}

bool CFlexGrid::OfferKey(QKeyEvent* event)
{
    // The event is ignored before KeyDown is sent, so a handler's accept can be told apart.
    event->ignore();
    Q_EMIT KeyDown(event);
    if (event->isAccepted())
        return true;
    // A key no handler took goes on to the view as it came: ignored, Tab
    // would move the focus twice, once from the view and again from the
    // grid it passes the key up to.
    event->accept();
    return false;
}

// The clipboard is emptied before the text is set. A fixed current cell copies nothing.
void CFlexGrid::CopySelection() const
{
    // Only a block of body cells: a table without rows copies nothing.
    if (Rows() <= FixedRows() || Cols() <= FixedCols() || m_data.IsFixed(Row(), Col()))
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(GridSelectionText(*this));
}

void CFlexGrid::ScrollIntoView(int row, int col)
{
    // Sync runs first so that m_shown and the body model's window match the data. The index is
    // then taken relative to the body, whose cells start after the fixed ones.
    Sync();
    if (m_data.IsFixed(row, col) || !m_data.Contains(row, col))
        return;
    // A top row still waiting is dropped, so this scroll is not undone when it would be applied.
    m_pendingTopRow = -1;
    m_views[kBody]->scrollTo(
        m_views[kBody]->Model()->index(row - m_shown.fixedRows, col - m_shown.fixedCols));
}

// An empty tip hides any tip being shown.
void CFlexGrid::ShowToolTip(QWidget* viewport, QPoint viewportPos, QPoint globalPos)
{
    if (m_toolTip.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // The tip stays while the mouse stays on its cell.
    QRect area = viewport->rect();
    const CRegionView* view = ViewOf(viewport);
    const int r = view->rowAt(viewportPos.y());
    const int c = view->columnAt(viewportPos.x());
    if (r >= 0 && c >= 0)
        area = view->visualRect(view->model()->index(r, c));
    QToolTip::showText(globalPos, m_toolTip, viewport, area);
}

} // namespace kelton
