#pragma once

// The inside of CFlexGrid: four table views over four windows on the one
// CGridData. The scrolling cells fill the grid; the fixed rows, the fixed
// columns and their corner lie over its margins and follow its scrolling.

#include <memory>
#include <unordered_map>

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>

namespace kelton {

class CFlexGrid;

namespace grid_detail {

// One region of the grid as a table model: the rows from RowBase and the
// columns from ColBase, as many as the views were last told. Fixed cells are
// enabled but not selectable. The scrolling region names its columns and
// rows after their fixed cells, which is what a screen reader announces as
// the headers.
class CRegionModel : public QAbstractTableModel {
public:
    CRegionModel(CFlexGrid* grid, bool fixedRows, bool fixedCols, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int RowBase() const { return m_rowBase; }
    int ColBase() const { return m_colBase; }
    bool FixedRows() const { return m_fixedRows; }
    bool FixedCols() const { return m_fixedCols; }

    void BeginReset() { beginResetModel(); }
    void SetWindow(int rowBase, int rows, int colBase, int cols);
    void EndReset() { endResetModel(); }
    // Tells the views that every cell may have changed.
    void AllChanged();

private:
    CFlexGrid* m_grid;
    bool m_fixedRows;
    bool m_fixedCols;
    int m_rowBase = 0;
    int m_rows = 0;
    int m_colBase = 0;
    int m_cols = 0;
};

// Whether a cell, as its option describes it, can be painted directly
// (PaintCellDirectly) and look as the style paints it: one line of text on
// a plain background, without focus frame, icon or check box, left to
// right, not wrapped or elided, in a style that paints items as Fusion and
// Windows do.
bool PaintsDirectly(const QStyleOptionViewItem& cell, const QStyle& style);
// The laid-out lines of cells' texts, each made once per text, font,
// width and alignment: a table repeats a few texts (digits, counts) down
// its columns, and laying a text out (shaping it) costs more than drawing
// it. Holds up to kMaxLines lines, then starts afresh.
class CTextLines {
public:
    static constexpr size_t kMaxLines = 4096;
    // The text laid out as one line across width, aligned horizontally.
    const QTextLayout& Of(const QString& text, const QFont& font, int width, Qt::Alignment horizontal);
    size_t Count() const { return m_lines.size(); }

private:
    struct Key {
        QString Text;
        QFont Font;
        int Width;
        int Alignment;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept
        {
            return qHashMulti(0, k.Text, k.Font, k.Width, k.Alignment);
        }
    };
    std::unordered_map<Key, std::unique_ptr<QTextLayout>, KeyHash> m_lines;
};

// Fills the cell's background (the highlight when selected) and draws its
// text where the style's item layout would put it, laid out by lines.
void PaintCellDirectly(QPainter* painter, const QStyleOptionViewItem& cell, const QStyle& style,
                       CTextLines& lines);

// The focus frame of the current cell: a frame two pixels wide inside the
// cell, leaving its colours.
void PaintFocusFrame(QPainter* painter, const QStyleOptionViewItem& cell);

// Paints the grid's own selection instead of the view's. The common cell is
// painted directly, without the style's text layout, which is most of the
// time a grid takes to paint; the rest goes through the style.
class CCellDelegate : public QStyledItemDelegate {
public:
    CCellDelegate(CFlexGrid* grid, const CRegionModel* model, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Off: the style paints every cell (to compare the two ways).
    void SetDirectPaint(bool on) { m_direct = on; }

private:
    CFlexGrid* m_grid;
    const CRegionModel* m_model;
    bool m_direct = true;
    mutable CTextLines m_lines;
};

// The scrolling view's headers only keep the room for the fixed rows and
// columns, which the fixed views cover; they draw nothing themselves but
// still hold the row heights and column widths, as a table view's headers
// do.
class CRoomHeader : public QHeaderView {
public:
    CRoomHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}
    QSize sizeHint() const override
    {
        return orientation() == Qt::Vertical ? QSize(m_room, 0) : QSize(0, m_room);
    }
    // True when the room changed.
    bool SetRoom(int pixels)
    {
        if (pixels == m_room)
            return false;
        m_room = pixels;
        return true;
    }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    int m_room = 0;
};

class CRegionView : public QTableView {
public:
    CRegionView(CFlexGrid* grid, CRegionModel* model, bool body, QWidget* parent);

    CRegionModel* Model() const { return m_model; }
    // Keeps room for the fixed columns at the left and the fixed rows at the
    // top (the scrolling view only); true when the room changed.
    bool SetRoom(int left, int top);
    // Brings the scroll ranges up to date now.
    void Refit() { updateGeometries(); }
    // Puts the cells where the scroll bars say. A table view moves its
    // headers only as its scroll bars move: sections resized, or the model
    // reset, under a scroll position that stays would leave the cells
    // drawn off their place.
    void AlignToScrollBars();

    // Typing does not move the current cell.
    void keyboardSearch(const QString&) override {}

protected:
    void updateGeometries() override;

private:
    CFlexGrid* m_grid;
    CRegionModel* m_model;
    bool m_body;
};

} // namespace grid_detail
} // namespace kelton
