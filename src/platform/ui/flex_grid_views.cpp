/*
 * Feeds and paints the grid's region views. CRegionModel shows a window of the grid's cells (a
 * base row and column and a count of each) as a Qt table model, and works out each cell's
 * alignment and colours from the grid's defaults. CCellDelegate paints each cell, taking its
 * highlight from the grid rather than from the view and drawing the grid's own focus frame. For
 * plain single-line cells under the fusion or windows style it lays the text out itself, keeping
 * the layouts in CTextLines. CRegionView is a QTableView with no selection or editing of its own,
 * and each layout pass reports back to the grid.
 */
#include "platform/ui/flex_grid_views.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>

#include "platform/ui/flex_grid.h"

namespace kelton::grid_detail {

namespace {

// Text left, numbers right, as a grid aligns cells nobody aligned.
Qt::Alignment GeneralAlignment(const QString& text)
{
    // For example, " 12.5 " aligns right, while "abc" and the empty text align left.
    bool number = false;
    text.trimmed().toDouble(&number);
    return number ? Qt::AlignRight : Qt::AlignLeft;
}

// A character the style's text layout treats other than as part of one
// line of text.
bool BreaksLine(QChar c)
{
    // Covers control characters such as tab and newline, and the two Unicode separators.
    return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

// Says whether PaintCellDirectly can draw the cell. It can only for a cell without focus or
// editing, wrapping, a check box or an icon, left to right, unelided, with no background or a
// solid one, on one line, and under the fusion or windows style. Everything else goes to the
// style.
bool PaintsDirectly(const QStyleOptionViewItem& cell, const QStyle& style)
{
    using Item = QStyleOptionViewItem;
    if (cell.state & (QStyle::State_HasFocus | QStyle::State_Editing))
        return false;
    if (cell.features & (Item::WrapText | Item::HasCheckIndicator | Item::HasDecoration))
        return false;
    if (cell.direction != Qt::LeftToRight || cell.textElideMode != Qt::ElideNone)
        return false;
    const Qt::BrushStyle back = cell.backgroundBrush.style();
    if (back != Qt::NoBrush && back != Qt::SolidPattern)
        return false;
    if (std::any_of(cell.text.cbegin(), cell.text.cend(), BreaksLine))
        return false;
    const QString name = style.name();
    return name == QLatin1String("fusion") || name == QLatin1String("windows");
}

const QTextLayout& CTextLines::Of(const QString& text, const QFont& font, int width, Qt::Alignment horizontal)
{
    // Only the horizontal bits of the alignment go into the key and the layout. The caller places
    // the line vertically.
    Key key{text, font, width, static_cast<int>(horizontal & Qt::AlignHorizontal_Mask)};
    if (const auto at = m_lines.find(key); at != m_lines.end())
        return *at->second;
    // A full cache is emptied whole, so a returned reference holds only until a later call finds
    // the cache full.
    if (m_lines.size() >= kMaxLines)
        m_lines.clear();
    // One line, laid out as the style lays out an item's text.
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option(static_cast<Qt::Alignment>(key.Alignment));
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    layout->beginLayout();
    layout->createLine().setLineWidth(width);
    layout->endLayout();
    return *m_lines.emplace(std::move(key), std::move(layout)).first->second;
}

void PaintCellDirectly(QPainter* painter, const QStyleOptionViewItem& cell, const QStyle& style,
                       CTextLines& lines)
{
    // The colour group follows the cell's state: Disabled first, then Inactive, otherwise Normal.
    QPalette::ColorGroup group = QPalette::Normal;
    if (!(cell.state & QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (!(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const bool selected = cell.state & QStyle::State_Selected;
    if (cell.backgroundBrush.style() != Qt::NoBrush)
        painter->fillRect(cell.rect, cell.backgroundBrush);
    // The highlight is filled over the cell's own background.
    if (selected)
        painter->fillRect(cell.rect, cell.palette.brush(group, QPalette::Highlight));
    if (cell.text.isEmpty())
        return;

    // One line across the cell less a margin at either side, on whole
    // pixels vertically, as the style lays it out.
    const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    const QRect box = cell.rect.adjusted(margin, 0, -margin, 0);
    const QTextLayout& layout = lines.Of(cell.text, cell.font, box.width(), cell.displayAlignment);
    // Only the vertical alignment places the line's bounding box. The layout's own line aligns it
    // horizontally.
    const QRect line = QStyle::alignedRect(Qt::LeftToRight, cell.displayAlignment & Qt::AlignVertical_Mask,
                                           layout.boundingRect().size().toSize(), box);
    painter->save();
    // The clip keeps text wider than the cell from spilling into its neighbours.
    painter->setClipRect(cell.rect);
    painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    layout.draw(painter, QPointF(box.left(), line.top()));
    painter->restore();
}

void PaintFocusFrame(QPainter* painter, const QStyleOptionViewItem& cell)
{
    // Two pixels inside the cell, in the selection's colour, or on a
    // selected cell in its text's.
    const QPalette::ColorGroup group =
        cell.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    const QColor colour = cell.palette.color(
        group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Highlight);
    // The rectangle is shrunk by one at the right and bottom so the outer ring falls on the cell's
    // last pixels. The inner ring lies one pixel inside it.
    const QRect outer = cell.rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setPen(colour);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(outer);
    painter->drawRect(outer.adjusted(1, 1, -1, -1));
    painter->restore();
}

// The two flags say whether the model serves fixed rows, fixed columns, or (both false) the
// scrolling body.
CRegionModel::CRegionModel(CFlexGrid* grid, bool fixedRows, bool fixedCols, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid), m_fixedRows(fixedRows), m_fixedCols(fixedCols)
{
}

int CRegionModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_rows;
}

int CRegionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

// Only stores the window. It sends no model signals of its own.
void CRegionModel::SetWindow(int rowBase, int rows, int colBase, int cols)
{
    m_rowBase = rowBase;
    m_rows = rows;
    m_colBase = colBase;
    m_cols = cols;
}

void CRegionModel::AllChanged()
{
    // An empty window sends nothing, since index(-1, -1) would be invalid.
    if (m_rows > 0 && m_cols > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
}

QVariant CRegionModel::data(const QModelIndex& index, int role) const
{
    const CGridData& cells = m_grid->Data();
    const int row = m_rowBase + index.row();
    const int col = m_colBase + index.column();
    // A cell gone from the data since the window was set reads as nothing.
    if (!index.isValid() || !cells.Contains(row, col))
        return QVariant();
    const bool fixed = m_fixedRows || m_fixedCols;
    switch (role) {
    case Qt::DisplayRole:
        return cells.Text(row, col);
    case Qt::TextAlignmentRole: {
        // Alignment is taken from the fixed cell's own setting, then the column's, then from the
        // text (numbers right). It is centred vertically unless set otherwise.
        Qt::Alignment alignment = fixed ? cells.FixedAlignment(col) : Qt::Alignment();
        if (!alignment)
            alignment = cells.ColAlignment(col);
        if (!(alignment & Qt::AlignHorizontal_Mask))
            alignment |= GeneralAlignment(cells.Text(row, col));
        if (!(alignment & Qt::AlignVertical_Mask))
            alignment |= Qt::AlignVCenter;
        return QVariant::fromValue(alignment);
    }
    // A background is always given, so every cell is painted over whatever the view drew beneath
    // it.
    case Qt::BackgroundRole: {
        const GridColor color = cells.BackColor(row, col);
        if (color != kNoGridColor)
            return QColor::fromRgb(color);
        // Painted over whatever the view drew beneath a cell.
        return fixed ? m_grid->BackColorFixed() : m_grid->palette().color(QPalette::Base);
    }
    case Qt::ForegroundRole: {
        const GridColor color = cells.ForeColor(row, col);
        if (color != kNoGridColor)
            return QColor::fromRgb(color);
        // A body cell without a colour of its own gets no foreground and takes the view's text
        // colour.
        return fixed ? QVariant(m_grid->palette().color(QPalette::ButtonText)) : QVariant();
    }
    default:
        return QVariant();
    }
}

Qt::ItemFlags CRegionModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Fixed cells can never be selected.
    if (m_fixedRows || m_fixedCols)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant CRegionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    const int base = orientation == Qt::Horizontal ? m_colBase : m_rowBase;
    // The section is counted from the model's window and turned into a grid row or column.
    return m_grid->HeaderText(orientation, base + section);
}

CCellDelegate::CCellDelegate(CFlexGrid* grid, const CRegionModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_grid(grid), m_model(model)
{
}

void CCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    const int row = m_model->RowBase() + index.row();
    const int col = m_model->ColBase() + index.column();
    // The view's own selection is replaced by the grid's highlight for the cell.
    cell.state.setFlag(QStyle::State_Selected, m_grid->Highlighted(row, col));
    // The grid draws the focus frame itself, as a frame alone: a style's
    // may tint the whole cell, and the current cell is there to show its
    // own colours.
    const CGridData& cells = m_grid->Data();
    const bool framed = (cell.state & QStyle::State_HasFocus) && row == cells.Row() && col == cells.Col();
    // HasFocus is cleared so the style draws no focus of its own. The grid's frame goes only on
    // the current cell.
    cell.state &= ~QStyle::State_HasFocus;
    initStyleOption(&cell, index);
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    // The direct path is taken only when m_direct is set and PaintsDirectly accepts the cell.
    if (m_direct && PaintsDirectly(cell, *style))
        PaintCellDirectly(painter, cell, *style, m_lines);
    else
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    if (framed)
        PaintFocusFrame(painter, cell);
}

CRegionView::CRegionView(CFlexGrid* grid, CRegionModel* model, bool body, QWidget* parent)
    : QTableView(parent), m_grid(grid), m_model(model), m_body(body)
{
    // Only the body uses CRoomHeader headers and shows them. The fixed views hide theirs.
    if (body) {
        setHorizontalHeader(new CRoomHeader(Qt::Horizontal, this));
        setVerticalHeader(new CRoomHeader(Qt::Vertical, this));
    }
    setModel(model);
    setItemDelegate(new CCellDelegate(grid, model, this));
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setVisible(body);
        // A minimum size of 0 lets a width of 0 hide a column, and Fixed mode stops the user from
        // resizing.
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
    }
    horizontalHeader()->setStretchLastSection(false);
    setSelectionMode(QAbstractItemView::NoSelection); // the grid selects, see CFlexGrid
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setAutoScroll(false);
    // Scrolling by items makes the scroll bars count rows and columns. The edge scrolling in the
    // input code and AlignToScrollBars rely on this.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    viewport()->setMouseTracking(true);
    // The fixed views have no frame, focus or scroll bars of their own.
    if (!body) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        viewport()->setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void CRegionView::AlignToScrollBars()
{
    // As a table view scrolling by items places its headers.
    const auto align = [](QHeaderView* header, const QScrollBar* bar) {
        const int before = header->offset();
        // At the bar's maximum the last section is put flush with the end. Otherwise the header
        // starts at the section the bar's value counts to.
        if (bar->maximum() > 0 && bar->value() == bar->maximum())
            header->setOffsetToLastSection();
        else
            header->setOffsetToSectionPosition(bar->value());
        return header->offset() != before;
    };
    const bool across = align(horizontalHeader(), horizontalScrollBar());
    const bool down = align(verticalHeader(), verticalScrollBar());
    // The cells are repainted only when a header's offset changed.
    if (across || down)
        viewport()->update();
}

bool CRegionView::SetRoom(int left, int top)
{
    // Both headers take their room, whether or not the first changed.
    const bool rows = static_cast<CRoomHeader*>(verticalHeader())->SetRoom(left);
    const bool cols = static_cast<CRoomHeader*>(horizontalHeader())->SetRoom(top);
    return rows || cols;
}

void CRegionView::updateGeometries()
{
    QTableView::updateGeometries();
    // The body reports its new layout to the grid. Each fixed view asks the grid to follow the
    // body.
    if (m_body)
        m_grid->BodyLaidOut();
    else
        m_grid->FollowBody();
}

} // namespace kelton::grid_detail
