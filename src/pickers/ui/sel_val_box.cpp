/*
 * Implements the value picker's cell box. It draws the cells of a CSelValCells it does not own at
 * twips places converted to pixels. Mouse presses, moves and releases become CSelValDrag calls
 * whose result marks or unmarks the cells the band touched, and the keys move a current cell.
 * Every change of marking goes through SetCellStates or Refresh, which repaint and emit
 * CellsChanged. Two accessibility classes show the box as a table and each cell as a toggleable
 * table cell; the first box constructed installs their factory.
 */
#include "pickers/ui/sel_val_box.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <qdrawutil.h>

#include "data/text_helpers.h"
#include "platform/ui/screen_twips.h"

namespace kelton {

namespace {

// CellFont's point size; the cell width W is measured in this font.
constexpr int kFontPoints = 9;
// Width in pixels of the sunken frame around the box.
constexpr int kFrameWidth = 2;
const QColor kUnmarked(255, 200, 200);
const QColor kMarked(255, 100, 0);

// Qt has no way to confine the pointer to a rectangle. The drag keeps its
// band within the box whatever the pointer does; under X11 the pointer is
// also put back onto the box's edge when it leaves it while a button is
// held. Other window systems do not let a program move the pointer.
bool MovesThePointer()
{
    // "xcb" is Qt's platform plugin name for X11.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// One cell of the box for screen readers: named after its label, selected
// and checked when marked; its toggle action marks or unmarks it.
class CSelValCellAccessible : public QAccessibleInterface,
                              public QAccessibleTableCellInterface,
                              public QAccessibleActionInterface {
public:
    // The box is held by a QPointer, so once the box is deleted isValid turns false instead of the
    // cell reaching a dangling box.
    CSelValCellAccessible(CSelValBox* box, int k) : m_box(box), m_k(k) {}

    // Valid only while the box exists, has cells, and k is below the number of shown cells; the
    // other accessors check this first.
    bool isValid() const override { return m_box && m_box->Cells() && m_k < m_box->Cells()->Shown(); }
    // A cell is not a QObject, so there is no object to return.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_box ? m_box->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        // The parent is the box's own interface, which the factory below creates.
        return QAccessible::queryAccessibleInterface(m_box.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // Only the Name text is given; it is the trimmed cell label.
        return t == QAccessible::Name && isValid() ? m_box->CellName(m_k) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect cell = m_box->CellPixels(m_k);
        // Accessibility rects are in global coordinates, so the cell's top-left is mapped to the
        // screen and its size is kept.
        return QRect(m_box->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.checkable = true;
        // Selected and checked both mirror the cell's marked state.
        state.selected = state.checked = isSelected();
        state.focusable = true;
        // Focused only when the box has the keyboard and its current cell is this one.
        state.focused = isValid() && m_box->hasFocus() && m_box->CurrentCell() == m_k;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return isValid() && m_box->Cells()->Marked(m_k); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Cells run ten to a row: k = 23 is row 2, column 3.
    int columnIndex() const override { return m_k % sel_val::kColumns; }
    int rowIndex() const override { return m_k / sel_val::kColumns; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override
    {
        // The toggle goes through SetCellStates, so it repaints, announces and emits CellsChanged
        // just as a mouse change does.
        if (name == toggleAction() && isValid())
            m_box->SetCellStates({m_k}, !isSelected());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<CSelValBox> m_box;
    int m_k;
};

// The box for screen readers: a table of its cells, ten columns wide.
class CSelValBoxAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CSelValBoxAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Table) {}
    // Cell interfaces that were created are registered with Qt and deleted here; an id of 0 means
    // that cell was never created.
    ~CSelValBoxAccessible() override
    {
        for (QAccessible::Id id : m_cells) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    // The children are exactly the shown cells, in index order.
    int childCount() const override { return Shown(); }
    QAccessibleInterface* child(int index) const override { return Cell(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only cells already created can match, so a linear scan over the cached ids is enough.
        for (size_t k = 0; k < m_cells.size(); ++k) {
            if (m_cells[k] && QAccessible::accessibleInterface(m_cells[k]) == child)
                return static_cast<int>(k);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const CSelValBox* box = Box();
        if (!box->Cells())
            return nullptr;
        // childAt receives global coordinates; the cell rects are in the box's own pixels.
        const QPoint local = box->mapFromGlobal(QPoint(x, y));
        for (int k = 0; k < Shown(); ++k) {
            if (box->CellPixels(k).contains(local))
                return Cell(k);
        }
        return nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // A row past the end is caught by Cell, which returns null for k at or beyond Shown.
        if (row < 0 || column < 0 || column >= sel_val::kColumns)
            return nullptr;
        return Cell(row * sel_val::kColumns + column);
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (int k = 0; k < Shown(); ++k) {
            if (Box()->Cells()->Marked(k))
                cells << Cell(k);
        }
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    // With 7 cells shown there are 7 columns; with 23 there are 10.
    int columnCount() const override { return std::min(Shown(), sel_val::kColumns); }
    // Rows round up: 23 shown cells give (23 + 9) / 10 = 3 rows.
    int rowCount() const override { return (Shown() + sel_val::kColumns - 1) / sel_val::kColumns; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Whole rows and columns cannot be selected; these calls always report failure.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    CSelValBox* Box() const { return static_cast<CSelValBox*>(widget()); }
    // Without cells the table is empty.
    int Shown() const { return Box()->Cells() ? Box()->Cells()->Shown() : 0; }
    // Cell interfaces are created on first request and cached by id, so repeated requests for cell
    // k return the same interface. The vector grows to k + 1 with zeros first.
    QAccessibleInterface* Cell(int k) const
    {
        if (k < 0 || k >= Shown())
            return nullptr;
        if (m_cells.size() <= static_cast<size_t>(k))
            m_cells.resize(static_cast<size_t>(k) + 1, 0);
        QAccessible::Id& id = m_cells[static_cast<size_t>(k)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new CSelValCellAccessible(Box(), k));
        return QAccessible::accessibleInterface(id);
    }

    mutable std::vector<QAccessible::Id> m_cells;
};

// Only CSelValBox widgets get this interface; for any other class it returns null, so Qt's other
// factories are tried.
QAccessibleInterface* BoxAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(CSelValBox::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new CSelValBoxAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

CSelValBox::CSelValBox(QWidget* parent) : QWidget(parent)
{
    // A function-local static runs the installation once per process, on the first box
    // constructed.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&BoxAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    setObjectName(QStringLiteral("PicVal"));
    setFont(CellFont(font()));
    // Moves after a release go on stretching the hidden band.
    setMouseTracking(true);
    // paintEvent fills the whole rect itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Both Tab and a click give the box the keyboard.
    setFocusPolicy(Qt::StrongFocus);
}

QFont CSelValBox::CellFont(const QFont& base)
{
    QFont font = base;
    font.setPointSize(kFontPoints);
    return font;
}

// The current cell goes back to 0 because the old index may not exist among the new cells.
void CSelValBox::SetCells(CSelValCells* cells, const QStringList& labels, int cellWidth)
{
    m_cells = cells;
    m_labels = labels;
    m_cellWidth = cellWidth;
    m_current = 0;
    update();
}

QString CSelValBox::CellName(int k) const
{
    // The name is the same text paintEvent draws, with the blanks trimmed.
    return m_cells ? TrimBlanks(sel_val::CellText(k, m_labels, m_cells->MinVal())) : QString();
}

QRect CSelValBox::CellPixels(int k) const
{
    // The cell's twips rect, from its index and W, converted for this widget's screen.
    return TwipsRectToScreen(sel_val::CellRect(k, m_cellWidth), this);
}

void CSelValBox::SetCellStates(const std::vector<int>& cells, bool mark)
{
    if (!m_cells)
        return;
    // Each cell is announced on its own, but the repaint and CellsChanged happen once for the
    // whole batch, even when a cell already had that state.
    for (int k : cells) {
        m_cells->SetMarked(k, mark);
        Announce(k);
    }
    update();
    Q_EMIT CellsChanged();
}

void CSelValBox::Refresh()
{
    update();
    Q_EMIT CellsChanged();
}

void CSelValBox::Announce(int k)
{
    // Nothing is built when no accessibility client is listening.
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    event.setChild(k);
    QAccessible::updateAccessibility(&event);
}

void CSelValBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole rect is filled first, as WA_OpaquePaintEvent requires, and then the sunken frame
    // is drawn over it.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    qDrawShadePanel(&painter, rect(), palette(), true, kFrameWidth);
    // Without cells, only the frame is drawn.
    if (!m_cells)
        return;
    const QFontMetrics metrics(font());
    painter.setPen(palette().color(QPalette::WindowText));
    for (int k = 0; k < m_cells->Shown(); ++k) {
        const QRect cell = CellPixels(k);
        painter.fillRect(cell, m_cells->Marked(k) ? kMarked : kUnmarked);
        // The text's ink in the middle of the cell: a line of the font can be
        // taller than the cell (a larger dpi, a Chinese font's leading).
        const QString text = sel_val::CellText(k, m_labels, m_cells->MinVal());
        const QRect ink = metrics.tightBoundingRect(text);
        // The baseline puts the ink in the middle of the cell. With cell y 10, height 20, ink top
        // -9 and height 9, the baseline is 10 + 5 + 9 = 24, so the ink spans 15 to 24. The text
        // starts at the cell's left edge.
        painter.drawText(QPointF(cell.x(), cell.y() + (cell.height() - ink.height()) / 2 - ink.top()), text);
    }
    // The focus frame is drawn only while the box has focus and the current index is a shown cell.
    if (hasFocus() && m_current < m_cells->Shown()) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // One pixel is taken off the right and bottom, so the 1-pixel pen stays inside the cell.
        painter.drawRect(CellPixels(m_current).adjusted(0, 0, -1, -1));
    }
    if (m_drag.BandVisible()) {
        const QRectF band = m_drag.Band();
        // The band is kept in fractional twips; it is rounded to whole twips before the conversion
        // to pixels.
        const QRect pixels = TwipsRectToScreen(
            QRect(qRound(band.x()), qRound(band.y()), qRound(band.width()), qRound(band.height())), this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(pixels);
    }
}

QPointF CSelValBox::ToTwips(QPointF pixels) const
{
    return {ScreenPixelsToTwips(pixels.x(), this), ScreenPixelsToTwips(pixels.y(), this)};
}

// Clamps to 0..width-1 and 0..height-1; std::max keeps the bound at 0 for an empty widget. With
// width 300, x 350 becomes 299 and x -5 becomes 0.
QPoint CSelValBox::Confined(QPoint pixels) const
{
    return {std::clamp(pixels.x(), 0, std::max(width() - 1, 0)),
            std::clamp(pixels.y(), 0, std::max(height() - 1, 0))};
}

// The middle button and any others map to Other, which press and double-click ignore.
CSelValDrag::Button CSelValBox::ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return CSelValDrag::Button::Left;
    case Qt::RightButton:
        return CSelValDrag::Button::Right;
    default:
        return CSelValDrag::Button::Other;
    }
}

void CSelValBox::mousePressEvent(QMouseEvent* event)
{
    const CSelValDrag::Button button = ButtonOf(event->button());
    if (button == CSelValDrag::Button::Other)
        return;
    // The press point is confined before it is converted, so the band always starts inside the
    // box.
    m_drag.Press(button, ToTwips(Confined(event->position().toPoint())));
    update();
}

void CSelValBox::mouseMoveEvent(QMouseEvent* event)
{
    // Moves do nothing until a press has armed the drag.
    if (!m_drag.Armed())
        return;
    QPoint at = event->position().toPoint();
    // Confinement applies only while the left or right button is held; after a release the raw
    // position is passed on.
    if (event->buttons() & (Qt::LeftButton | Qt::RightButton)) {
        // From the press to the release the pointer stays within the box.
        const QPoint inside = Confined(at);
        // The pointer is moved only when it really left the box, and only on X11.
        if (inside != at && MovesThePointer())
            QCursor::setPos(mapToGlobal(inside));
        at = inside;
    }
    m_drag.Move(ToTwips(at));
    if (m_drag.BandVisible())
        update();
}

void CSelValBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before Release, which may hide the band, so a band that vanishes is still erased.
    const bool shown = m_drag.BandVisible();
    const std::optional<CSelValDrag::Apply> apply = m_drag.Release(ButtonOf(event->button()));
    // When the drag yields a change, SetCellStates repaints; otherwise a band that was visible
    // needs a repaint to disappear.
    if (apply && m_cells)
        SetCellStates(m_cells->TouchedCells(apply->Band, m_cellWidth), apply->Mark);
    else if (shown)
        update();
}

// A double click marks (left) or unmarks (right) the cell under the
// pointer, as the instructions say; it does not start a drag.
void CSelValBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    const CSelValDrag::Button button = ButtonOf(event->button());
    if (button == CSelValDrag::Button::Other || !m_cells)
        return;
    // CellAt gives -1 off the cells, so a double click outside every cell changes nothing.
    const int k = m_cells->CellAt(ToTwips(event->position()), m_cellWidth);
    if (k >= 0)
        SetCellStates({k}, button == CSelValDrag::Button::Left);
}

void CSelValBox::SetCurrentCell(int k)
{
    // Out-of-range or unchanged targets are dropped, so Left at cell 0, or Down on the last row,
    // leaves the current cell and sends no event.
    if (!m_cells || k < 0 || k >= m_cells->Shown() || k == m_current)
        return;
    m_current = k;
    update();
    // Screen readers are told which cell now has the focus.
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(k);
        QAccessible::updateAccessibility(&focus);
    }
}

// The arrows move the current cell, a row of ten up or down; Space marks or
// unmarks it. Every other key goes on to the dialog (Enter: OK, Escape:
// Cancel).
void CSelValBox::keyPressEvent(QKeyEvent* event)
{
    // The keypad modifier is stripped, so the keypad's arrows work like the others.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // With no cells, or with any modifier, the base handler leaves the key to the dialog.
    if (!m_cells || m_cells->Shown() == 0 || mods != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        SetCurrentCell(m_current - 1);
        break;
    case Qt::Key_Right:
        SetCurrentCell(m_current + 1);
        break;
    case Qt::Key_Up:
        SetCurrentCell(m_current - sel_val::kColumns);
        break;
    case Qt::Key_Down:
        // Down from 15 with 23 cells shown targets 25, which SetCurrentCell refuses.
        SetCurrentCell(m_current + sel_val::kColumns);
        break;
    case Qt::Key_Home:
        SetCurrentCell(0);
        break;
    case Qt::Key_End:
        SetCurrentCell(m_cells->Shown() - 1);
        break;
    case Qt::Key_Space:
        SetCellStates({m_current}, !m_cells->Marked(m_current));
        break;
    default:
        // Any other key goes to the base class and returns unaccepted, so the dialog sees Enter
        // and Escape.
        QWidget::keyPressEvent(event);
        return;
    }
    // Handled keys are accepted even when the move was refused, so an arrow at an edge does not
    // reach the dialog.
    event->accept();
}

void CSelValBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Repainting shows or hides the current cell's focus frame.
    update();
}

void CSelValBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace kelton
