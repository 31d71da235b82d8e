/*
 * Tests CFlexGrid, a grid widget whose cells are shown by several QTableView children named by
 * area ("cells" for the scrolling cells, "fixedRows" for the fixed rows, and others), found here
 * through their object names. The fixture makes a 400 x 300 grid, fills each cell with "r,c",
 * shows it and turns the event loop. Its helpers send mouse events to the child widget under a
 * point and key events to the grid's focus proxy, and read the selection as Row, Col, RowSel,
 * ColSel. The tests check what is drawn by grabbing the grid as an image and reading pixels inside
 * CellRect, what the views' models answer, and the order of the grid's signals. Widths and heights
 * are given in twips and shown in pixels at the screen's dpi.
 */
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "platform/twips.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/flex_grid_views.h"
#include "platform/ui/screen_twips.h"
#include "shell/ui/qt_app_env.h"
#include "support/test_support.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    // Paint events seen since the last reset; tests set it to 0 just before the action they
    // measure.
    int count = 0;

protected:
    // Returns false so the paint event still reaches the widget: the filter only counts paints and
    // never stops one.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Each test gets a new grid of 400 x 300 pixels, hidden until Show(); the unique_ptr destroys it
// when the test ends.
class FlexGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_grid = std::make_unique<CFlexGrid>();
        m_grid->resize(400, 300);
    }

    // rows x cols, each cell holding "r,c".
    void Fill(int rows, int cols)
    {
        // Rows and columns are set first, so every (r, c) written below lies inside the grid.
        m_grid->SetRows(rows);
        m_grid->SetCols(cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                m_grid->SetTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    }
    void Show()
    {
        m_grid->show();
        Settle();
    }
    // Three turns of the event loop, so that work posted while one turn runs (layout, scrolling,
    // painting) has run before a test reads the result.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // grab() renders the grid and all its children, so pixels can be read at CellRect positions,
    // which are in the grid's own coordinates.
    QImage Picture() const { return m_grid->grab().toImage(); }

    // A mouse event at a point of the grid, sent to the widget drawn there.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // childAt returns the deepest child under the point, normally a view's viewport, the
        // widget a real click would reach. The ASSERT leaves only this helper, not the calling
        // test.
        QWidget* target = m_grid->childAt(at);
        ASSERT_NE(target, nullptr);
        // A release holds no buttons; every other event holds the given button. A move is sent
        // with no button of its own but with that button held, as in a drag.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // The local position is mapped into the target and the global one is taken from the grid,
        // as a real event would carry them.
        QMouseEvent event(type, QPointF(target->mapFrom(m_grid.get(), at)), QPointF(m_grid->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
        QCoreApplication::sendEvent(target, &event);
    }
    // For a merged cell CellRect is the whole merged rect, so this is the centre of the merge.
    QPoint Centre(int row, int col) const { return m_grid->CellRect(row, col).center(); }
    void ClickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonPress, Centre(row, col), button, modifiers);
        Mouse(QEvent::MouseButtonRelease, Centre(row, col), button, modifiers);
    }
    // Sent straight to the focus proxy, the widget that takes the grid's keys, so the grid needs
    // no keyboard focus.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(m_grid->focusProxy(), &event);
    }
    std::vector<int> Selection() const
    {
        // The order used by every expected selection below: current row, current column, then the
        // row and column the block extends to.
        return {m_grid->Row(), m_grid->Col(), m_grid->RowSel(), m_grid->ColSel()};
    }
    // QHeaderView is an item view too, so only the QTableView children, the cell areas, are kept.
    std::vector<QAbstractItemView*> Views() const
    {
        const QList<QAbstractItemView*> all = m_grid->findChildren<QAbstractItemView*>();
        std::vector<QAbstractItemView*> views;
        for (QAbstractItemView* view : all)
            if (view->inherits("QTableView"))
                views.push_back(view);
        return views;
    }

    std::unique_ptr<CFlexGrid> m_grid;
};

TEST_F(FlexGridTest, FixedCellsAreNeverSelected)
{
    // By default row 0 and column 0 are fixed, so (3, 0) lies in the fixed column and (0, 2) in
    // the fixed row.
    Fill(6, 4);
    Show();

    ClickCell(3, 0); // a fixed column selects the row's scrolling cells
    // Row 3 from column 1 to column 3: the fixed column is left out.
    EXPECT_EQ(Selection(), (std::vector<int>{3, 1, 3, 3}));
    ClickCell(0, 2); // a fixed row the column's
    // Column 2 from row 1 to the last row, 5.
    EXPECT_EQ(Selection(), (std::vector<int>{1, 2, 5, 2}));
    // The corner cell selects nothing and leaves the last selection as it was.
    ClickCell(0, 0);
    EXPECT_EQ(Selection(), (std::vector<int>{1, 2, 5, 2}));

    // The keyboard stops at the fixed cells.
    m_grid->SetRow(1);
    m_grid->SetCol(1);
    // From (1, 1) neither key, nor Ctrl+Home, goes into the fixed row or column.
    Key(Qt::Key_Up);
    Key(Qt::Key_Left);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Selection(), (std::vector<int>{1, 1, 1, 1}));
    // Shift with an arrow moves RowSel and ColSel only, so the block grows from (1, 1) to (2, 2).
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::vector<int>{1, 1, 2, 2}));

    // A block set by code over the fixed cells highlights only the others.
    m_grid->SetRow(0);
    m_grid->SetCol(0);
    m_grid->SetRowSel(5);
    m_grid->SetColSel(3);
    Settle();
    const QImage shown = Picture();
    const QColor fixed = m_grid->BackColorFixed();
    const QColor base = m_grid->palette().color(QPalette::Base);
    // Each probe is 2 pixels inside the cell's top left, clear of the grid lines. The fixed cells
    // inside the block keep the fixed colour.
    for (const QPoint cell : {QPoint(0, 2), QPoint(3, 0), QPoint(0, 0)})
        EXPECT_EQ(shown.pixelColor(m_grid->CellRect(cell.x(), cell.y()).topLeft() + QPoint(2, 2)), fixed)
            << cell.x() << "," << cell.y();
    // A scrolling cell inside the block shows something other than the plain base colour, that is,
    // highlighted.
    EXPECT_NE(shown.pixelColor(m_grid->CellRect(2, 2).topLeft() + QPoint(2, 2)), base);

    for (QAbstractItemView* view : Views()) {
        const QModelIndex first = view->model()->index(0, 0);
        const bool body = view->objectName() == u"cells"_s;
        // Only the scrolling cells' model marks its items selectable; the fixed areas' models
        // never do.
        EXPECT_EQ(static_cast<bool>(view->model()->flags(first) & Qt::ItemIsSelectable), body)
            << view->objectName().toStdString();
    }

    // With the highlight turned off, the same block is drawn on the base colour.
    m_grid->SetHighLight(GridHighLight::Never);
    Settle();
    EXPECT_EQ(Picture().pixelColor(m_grid->CellRect(2, 2).topLeft() + QPoint(2, 2)), base);
}

// The current cell alone keeps the colours it is there to show, with the
// focus frame while the grid has the focus; a block of more than one cell
// shows selected whole, its current cell included. The keys move both.
TEST_F(FlexGridTest, TheCurrentCellAloneKeepsItsColoursABlockShowsSelectedWhole)
{
    Fill(4, 4);
    const QColor white(Qt::white);
    const QColor cycle(255, 255, 0);
    m_grid->SetCellBackColor(1, 1, white);
    m_grid->SetCellBackColor(1, 2, cycle);
    m_grid->SetCellBackColor(1, 3, white);
    Show();
    const QColor highlight = m_grid->palette().color(QPalette::Active, QPalette::Highlight);
    // A point of a cell clear of its text (left aligned) and of the frame.
    const auto shown = [&](int row, int col) {
        const QRect cell = m_grid->CellRect(row, col);
        return Picture().pixelColor(cell.right() - 4, cell.center().y());
    };

    // As the grid opens (and takes the focus), its current cell is the
    // first one, on white.
    ASSERT_EQ(Selection(), (std::vector<int>{1, 1, 1, 1}));
    // A single current cell shows its own background colour, not the highlight.
    EXPECT_EQ(shown(1, 1), white);

    m_grid->activateWindow();
    m_grid->setFocus();
    // The grid only takes the focus in an active window, so the test waits for one before sending
    // keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_grid.get()));
    QTest::keyClick(m_grid->focusProxy(), Qt::Key_Right);
    Settle();
    ASSERT_EQ(Selection(), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(shown(1, 1), white);
    EXPECT_EQ(shown(1, 2), cycle);
    // The cell is grabbed with the focus so it can be compared with how it looks after the focus
    // goes.
    const QImage focused = Picture().copy(m_grid->CellRect(1, 2));
    m_grid->clearFocus();
    Settle();
    EXPECT_EQ(shown(1, 2), cycle);
    // The probe still shows the cell's colour without the focus, so any difference lies in the
    // frame drawn around the cell.
    EXPECT_NE(Picture().copy(m_grid->CellRect(1, 2)), focused) << "the focus frame";

    // Shift and an arrow make a block, which shows selected whole.
    m_grid->setFocus();
    QTest::keyClick(m_grid->focusProxy(), Qt::Key_Right, Qt::ShiftModifier);
    Settle();
    ASSERT_EQ(Selection(), (std::vector<int>{1, 2, 1, 3}));
    // Both cells of the block, the current one included, show the highlight; (1, 1), outside the
    // block, stays white.
    EXPECT_EQ(shown(1, 2), highlight);
    EXPECT_EQ(shown(1, 3), highlight);
    EXPECT_EQ(shown(1, 1), white);
    // Shrinking the block back to one cell gives that cell its own colour again and returns (1, 3)
    // to white.
    QTest::keyClick(m_grid->focusProxy(), Qt::Key_Left, Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(shown(1, 2), cycle);
    EXPECT_EQ(shown(1, 3), white);

    // Whole rows show selected, a row of one cell alone as a current cell.
    m_grid->SetSelectionMode(GridSelectionMode::ByRow);
    // In row mode the move down selects row 2 across columns 1 to 3, all highlighted.
    QTest::keyClick(m_grid->focusProxy(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(shown(2, 1), highlight);
    EXPECT_EQ(shown(2, 3), highlight);
    // With two columns, only column 1 scrolls, so a whole row is one cell.
    m_grid->SetCols(2);
    m_grid->SetCellBackColor(2, 1, cycle);
    // Down and then up returns to row 2; the check below shows that this one-cell row is drawn as
    // a current cell, in its own colour.
    QTest::keyClick(m_grid->focusProxy(), Qt::Key_Down);
    QTest::keyClick(m_grid->focusProxy(), Qt::Key_Up);
    Settle();
    ASSERT_EQ(Selection(), (std::vector<int>{2, 1, 2, 1}));
    EXPECT_EQ(shown(2, 1), cycle);
}

// The grid paints its common cells itself, without the style's item
// layout: every kind of cell must look exactly as the style paints it.
TEST_F(FlexGridTest, CellsLookAsTheStylePaintsThem)
{
    Fill(7, 7);
    // Row 0 merges neighbouring cells of equal text, so the two "百位号码" cells make one caption.
    m_grid->SetMergeCells(GridMerge::RestrictColumns);
    m_grid->SetMergeRow(0, true);
    m_grid->SetTextMatrix(0, 1, u"百位号码"_s);
    m_grid->SetTextMatrix(0, 2, u"百位号码"_s);
    m_grid->SetTextMatrix(0, 4, u"和值"_s);
    m_grid->SetTextMatrix(1, 1, u"大小 big"_s);
    m_grid->SetTextMatrix(2, 1, u"12"_s);
    m_grid->SetTextMatrix(3, 1, u"7.5"_s);
    // Each cell below is a different kind of cell: text wider than its column, trailing spaces,
    // empty, CJK text, a negative number, two lines, and each alignment; the row height of 600
    // twips leaves room for the vertical alignments to differ.
    m_grid->SetTextMatrix(4, 1, u"12345678901234567890"_s); // wider than its column
    m_grid->SetTextMatrix(5, 1, u"ab  "_s);
    m_grid->SetTextMatrix(6, 1, QString());
    m_grid->SetTextMatrix(2, 2, u"一二三四五六七八九十"_s);
    m_grid->SetTextMatrix(3, 2, u"-3"_s);
    m_grid->SetTextMatrix(6, 2, u"两行\n文字"_s);
    m_grid->SetColAlignment(3, Qt::AlignCenter);
    m_grid->SetColAlignment(4, Qt::AlignRight | Qt::AlignTop);
    m_grid->SetColAlignment(5, Qt::AlignLeft | Qt::AlignBottom);
    m_grid->SetFixedAlignment(5, Qt::AlignHCenter | Qt::AlignTop);
    m_grid->SetTextMatrix(3, 3, u" 35 "_s);
    m_grid->SetCellBackColor(2, 3, QColor(255, 0, 0));
    m_grid->SetCellForeColor(3, 3, QColor(0, 0, 255));
    m_grid->SetCell(4, 4, u"中"_s, qRgb(255, 255, 0), qRgb(0, 128, 0));
    m_grid->SetCellBackColor(0, 6, QColor(0, 255, 255));
    m_grid->SetCellForeColor(1, 0, QColor(255, 0, 255));
    m_grid->SetRowHeight(6, 600);
    Show();

    struct Look {
        const char* name;
        std::function<void()> apply;
    };
    // The looks are applied in turn and never undone, so each is checked on top of all the ones
    // before it; the last is a disabled grid with every earlier change in place.
    const Look looks[] = {
        {"as filled", [] {}},
        {"the mouse over a cell",
         [&] {
             QWidget* viewport = m_grid->childAt(Centre(6, 3));
             const QPointF at = viewport->mapFrom(m_grid.get(), Centre(6, 3));
             // A hover event sent to the viewport over (6, 3) puts that cell in the hover state
             // the style draws.
             QHoverEvent hover(QEvent::HoverMove, at, viewport->mapToGlobal(at), QPointF(-1, -1));
             QCoreApplication::sendEvent(viewport, &hover);
         }},
        {"a block selected",
         [&] {
             m_grid->SetRow(2);
             m_grid->SetCol(1);
             m_grid->SetRowSel(5);
             m_grid->SetColSel(4);
         }},
        {"the current cell with the focus",
         [&] {
             m_grid->activateWindow();
             m_grid->setFocus();
         }},
        {"rows selected", [&] { m_grid->SetSelectionMode(GridSelectionMode::ByRow); }},
        {"a bold font",
         [&] {
             QFont bold = m_grid->font();
             bold.setBold(true);
             m_grid->setFont(bold);
         }},
        {"a larger font",
         [&] {
             QFont larger = m_grid->font();
             larger.setPointSizeF(larger.pointSizeF() * 1.5);
             m_grid->setFont(larger);
         }},
        // The texts painted before, in a column of another width: right
        // aligned, each sits elsewhere.
        {"a column narrowed", [&] { m_grid->SetColWidth(4, m_grid->ColWidth(4) * 2 / 3); }},
        {"disabled", [&] { m_grid->setEnabled(false); }},
    };
    // Switches every view's delegate, cast to CCellDelegate to reach SetDirectPaint, between
    // painting cells itself and leaving them to the style.
    const auto paintDirectly = [&](bool on) {
        for (QAbstractItemView* view : Views())
            static_cast<grid_detail::CCellDelegate*>(view->itemDelegate())->SetDirectPaint(on);
    };
    // The same state is grabbed twice, once painted directly and once by the style; the two images
    // must match pixel for pixel.
    for (const Look& look : looks) {
        look.apply();
        Settle();
        paintDirectly(true);
        const QImage direct = Picture();
        paintDirectly(false);
        const QImage styled = Picture();
        ASSERT_EQ(direct.size(), styled.size()) << look.name;
        // Names the first cell that differs.
        for (int r = 0; r < m_grid->Rows(); ++r)
            for (int c = 0; c < m_grid->Cols(); ++c) {
                const QRect rect = m_grid->CellRect(r, c);
                EXPECT_EQ(direct.copy(rect), styled.copy(rect)) << look.name << ": cell " << r << "," << c;
                if (direct.copy(rect) != styled.copy(rect))
                    return;
            }
        // The whole image is compared as well, covering the grid lines and the space outside the
        // cells.
        EXPECT_EQ(direct, styled) << look.name;
    }
}

// Which cells the grid paints itself; the others go through the style.
TEST(FlexGridDirectPaint, OnlyPlainTextCellsArePaintedDirectly)
{
    CFlexGrid grid;
    // plain is the simplest cell: one line of text, a solid background, no eliding, text only,
    // enabled, active and selected. It must be painted directly under the style in use, whose name
    // the message gives.
    QStyleOptionViewItem plain;
    plain.text = u"和值 12"_s;
    plain.backgroundBrush = QColor(255, 0, 0);
    plain.textElideMode = Qt::ElideNone;
    plain.features = QStyleOptionViewItem::HasDisplay;
    plain.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected;
    ASSERT_TRUE(grid_detail::PaintsDirectly(plain, *grid.style())) << grid.style()->name().toStdString();

    struct Case {
        const char* name;
        std::function<void(QStyleOptionViewItem&)> change;
    };
    const Case cases[] = {
        {"focus frame", [](QStyleOptionViewItem& o) { o.state |= QStyle::State_HasFocus; }},
        {"check box", [](QStyleOptionViewItem& o) { o.features |= QStyleOptionViewItem::HasCheckIndicator; }},
        {"icon", [](QStyleOptionViewItem& o) { o.features |= QStyleOptionViewItem::HasDecoration; }},
        {"wrapped", [](QStyleOptionViewItem& o) { o.features |= QStyleOptionViewItem::WrapText; }},
        {"elided", [](QStyleOptionViewItem& o) { o.textElideMode = Qt::ElideRight; }},
        {"right to left", [](QStyleOptionViewItem& o) { o.direction = Qt::RightToLeft; }},
        {"two lines", [](QStyleOptionViewItem& o) { o.text = u"a"_s + QChar::LineSeparator + u"b"_s; }},
        {"a tab", [](QStyleOptionViewItem& o) { o.text = u"a\tb"_s; }},
        {"a pattern",
         [](QStyleOptionViewItem& o) { o.backgroundBrush = QBrush(Qt::red, Qt::Dense4Pattern); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a copy of plain and changes one thing, which alone must send the
        // cell to the style.
        QStyleOptionViewItem cell(plain);
        c.change(cell);
        EXPECT_FALSE(grid_detail::PaintsDirectly(cell, *grid.style())) << c.name;
    }
}

TEST_F(FlexGridTest, MergedCellsSpan)
{
    Fill(5, 6);
    m_grid->SetMergeCells(GridMerge::RestrictColumns);
    m_grid->SetMergeRow(0, true);
    for (int c = 1; c <= 3; ++c) {
        m_grid->SetTextMatrix(0, c, u"百位号码"_s);
        m_grid->SetTextMatrix(1, c, u"5"_s); // no merging in this row
    }
    Show();

    // With equal texts in columns 1 to 3 of row 0, CellRect gives each of the three cells the same
    // merged rect.
    const QRect caption = m_grid->CellRect(0, 1);
    EXPECT_EQ(m_grid->CellRect(0, 2), caption);
    EXPECT_EQ(m_grid->CellRect(0, 3), caption);
    // All columns have the same default width, so the merge is three column widths in pixels.
    EXPECT_EQ(caption.width(), 3 * TwipsToScreenPixels(m_grid->ColWidth(1), m_grid.get()));
    EXPECT_NE(m_grid->CellRect(0, 4), caption);
    // Row 1 holds equal texts too, but only row 0 is set to merge.
    EXPECT_NE(m_grid->CellRect(1, 1), m_grid->CellRect(1, 2));

    // The merge follows the text.
    m_grid->SetTextMatrix(0, 4, u"百位号码"_s);
    Settle();
    EXPECT_EQ(m_grid->CellRect(0, 4).left(), caption.left());
    // The same text written in column 4 joins the merge, which then covers four columns: 4/3 of
    // the three-column width.
    EXPECT_EQ(m_grid->CellRect(0, 4).width(), 4 * caption.width() / 3);

    // A fixed column merges down its scrolling rows, not into the fixed row.
    m_grid->SetMergeCells(GridMerge::Free);
    m_grid->SetMergeCol(0, true);
    for (int r = 0; r < 5; ++r)
        m_grid->SetTextMatrix(r, 0, u"期数"_s);
    Settle();
    const QRect label = m_grid->CellRect(1, 0);
    EXPECT_EQ(m_grid->CellRect(4, 0), label);
    EXPECT_EQ(label.top(), m_grid->CellRect(1, 1).top());
    EXPECT_EQ(label.bottom(), m_grid->CellRect(4, 1).bottom());
    EXPECT_NE(m_grid->CellRect(0, 0), label);
}

// Most grids have no fixed rows or columns and make no views for them; a
// grid given them later, while shown and scrolled, shows and works as one
// that had them from the start.
TEST_F(FlexGridTest, FixedAreasGivenLaterShowAndWorkAsFromTheStart)
{
    QFont font = m_grid->font();
    font.setPointSize(font.pointSize() + 3);
    font.setBold(true);
    // Both grids get exactly the same contents, font, merges, sizes and block selection, so their
    // pictures can be compared.
    const auto fill = [&font](CFlexGrid& grid) {
        grid.setFont(font);
        grid.resize(400, 300);
        grid.SetRows(60);
        grid.SetCols(14);
        for (int r = 0; r < 60; ++r)
            for (int c = 0; c < 14; ++c)
                grid.SetTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        grid.SetMergeCells(GridMerge::Free);
        grid.SetMergeRow(0, true);
        for (int c = 1; c < 4; ++c)
            grid.SetTextMatrix(0, c, u"百位号码"_s);
        grid.SetCellBackColor(1, 2, QColor(0, 255, 255));
        grid.SetRowHeight(1, 500);
        grid.SetColWidth(0, 1400);
        grid.SetRow(22);
        grid.SetCol(2);
        grid.SetRowSel(24);
        grid.SetColSel(4);
    };
    const auto across = [](CFlexGrid& grid) {
        // The scrolling cells' horizontal scroll bar; its value counts the columns scrolled past,
        // as firstCol relies on below.
        return grid.findChild<QAbstractItemView*>(u"cells"_s)->horizontalScrollBar();
    };
    const auto scroll = [&across](CFlexGrid& grid, int top, int left) {
        grid.SetTopRow(top);
        across(grid)->setValue(left);
        Settle();
    };
    // Sorted names of the cell areas, so the two grids compare whatever order their views were
    // made in.
    const auto viewNames = [](const CFlexGrid& grid) {
        QStringList names;
        for (const QAbstractItemView* view : grid.findChildren<QAbstractItemView*>())
            if (view->inherits("QTableView"))
                names << view->objectName();
        names.sort();
        return names;
    };

    m_grid->SetFixedRows(0);
    m_grid->SetFixedCols(0);
    fill(*m_grid);
    Show();
    // With no fixed rows or columns, the scrolling cells are the only area.
    EXPECT_EQ(viewNames(*m_grid), QStringList{u"cells"_s});
    EXPECT_EQ(m_grid->TopRow(), 0);
    scroll(*m_grid, 20, 3);
    // Fixed rows are added while the grid is scrolled down and across; the scroll is set again
    // before the fixed column comes.
    m_grid->SetFixedRows(2); // made while scrolled down and across
    Settle();
    scroll(*m_grid, 20, 2);
    m_grid->SetFixedCols(1);
    Settle();
    const int top = m_grid->TopRow();
    const int left = across(*m_grid)->value();
    // TopRow keeps its value through both changes.
    EXPECT_EQ(top, 20);
    const QImage late = Picture();
    m_grid->hide();

    CFlexGrid early;
    early.SetFixedRows(2);
    early.SetFixedCols(1);
    fill(early);
    early.show();
    Settle();
    scroll(early, top, left);
    // A grid given its fixed areas before it was filled and shown, scrolled to the same place,
    // must draw the same picture and have the same areas.
    EXPECT_TRUE(early.grab().toImage() == late);
    EXPECT_EQ(viewNames(early), viewNames(*m_grid));
    for (const CFlexGrid* grid : std::array<const CFlexGrid*, 2>{&early, m_grid.get()})
        for (const QAbstractItemView* view : grid->findChildren<QAbstractItemView*>())
            EXPECT_EQ(view->font(), font) << view->objectName().toStdString();

    // The fixed areas scroll in step with the cells.
    scroll(early, top + 9, left + 3);
    const QImage earlyMoved = early.grab().toImage();
    early.hide();
    Show();
    scroll(*m_grid, top + 9, left + 3);
    EXPECT_TRUE(Picture() == earlyMoved);

    // A fixed column selects whole rows, a fixed row whole columns.
    const int firstCol = 1 + across(*m_grid)->value();
    ClickCell(top + 10, 0);
    // A click in the fixed column selects that row's scrolling cells, columns 1 to 13.
    EXPECT_EQ(Selection(), (std::vector<int>{top + 10, 1, top + 10, 13}));
    ClickCell(1, firstCol);
    // A click in the second fixed row selects the column from row 2, the first scrolling row, to
    // the last, 59.
    EXPECT_EQ(Selection(), (std::vector<int>{2, firstCol, 59, firstCol}));
}

// Columns and rows resized or reshaped above and left of the first one shown
// leave the grid scrolled to the same cells, drawn in their place.
TEST_F(FlexGridTest, CellsStayInPlaceWhenSectionsChangeOutOfSight)
{
    Fill(60, 30);
    Show();
    m_grid->SetTopRow(20);
    // Scrolled 10 columns across, the first column in sight is 11, so (20, 11) is the top-left
    // scrolling cell shown.
    m_grid->findChild<QAbstractItemView*>(u"cells"_s)->horizontalScrollBar()->setValue(10);
    Settle();
    const QRect first = m_grid->CellRect(20, 11);
    // Column 4 and row 5 both lie before the first ones shown; changing them must not move the
    // cells in sight.
    m_grid->SetColWidth(4, 3000);
    m_grid->SetRowHeight(5, 900);
    Settle();
    EXPECT_EQ(m_grid->CellRect(20, 11), first);
}

TEST_F(FlexGridTest, TwipsMapToPixels)
{
    Fill(4, 5);
    // 1440 twips make one inch, that is, dpi pixels; each width below is checked against the same
    // conversion.
    const double dpi = ScreenDpi(m_grid.get());
    m_grid->SetColWidth(1, 1440);
    m_grid->SetColWidth(2, 30);
    // A width of 0 hides the column, so its CellRect is empty.
    m_grid->SetColWidth(3, 0);
    m_grid->SetRowHeight(2, 300);
    Show();

    EXPECT_EQ(m_grid->CellRect(1, 1).width(), TwipsToPixels(1440, dpi));
    EXPECT_EQ(m_grid->CellRect(1, 2).width(), TwipsToPixels(30, dpi));
    EXPECT_TRUE(m_grid->CellRect(1, 3).isEmpty());
    EXPECT_EQ(m_grid->CellRect(2, 1).height(), TwipsToPixels(300, dpi));
    EXPECT_EQ(m_grid->ColWidth(1), 1440);
    EXPECT_EQ(m_grid->ColWidth(3), 0);
    EXPECT_EQ(m_grid->RowHeight(2), 300);
    // A row outside the grid (it has 4) reads as 0.
    EXPECT_EQ(m_grid->RowHeight(9), 0);

    // A width of -1 gives the column a width chosen by the grid; its rect then matches whatever
    // ColWidth reports.
    m_grid->SetColWidth(1, -1);
    Settle();
    EXPECT_EQ(m_grid->CellRect(1, 1).width(), TwipsToPixels(m_grid->ColWidth(1), dpi));
    EXPECT_EQ(m_grid->CellRect(1, 1).height(), TwipsToPixels(m_grid->RowHeight(1), dpi));
}

// Columns widen, never narrow, to show their texts whole: a text the window
// names, or the widest of a table's cells. A caption merged across columns
// counts for none of them and a hidden column stays hidden.
TEST_F(FlexGridTest, ColumnsFitTheirTexts)
{
    m_grid->SetRows(4);
    m_grid->SetCols(5);
    for (int c = 0; c < 5; ++c)
        m_grid->SetColWidth(c, 270);
    m_grid->SetMergeCells(GridMerge::Free);
    m_grid->SetMergeRow(0, true);
    // The long caption is merged over columns 1 to 3 and must widen none of them.
    for (int c = 1; c < 4; ++c)
        m_grid->SetTextMatrix(0, c, u"一个很长的合并标题"_s);
    // A merged block lower down counts for none of its columns either.
    m_grid->SetMergeRow(3, true);
    for (int c = 2; c < 4; ++c)
        m_grid->SetTextMatrix(3, c, u"又一个很长的合并文字"_s);
    m_grid->SetTextMatrix(1, 1, u"2529"_s);
    m_grid->SetTextMatrix(2, 1, u"7"_s);
    m_grid->SetTextMatrix(2, 2, u"36"_s);
    m_grid->SetTextMatrix(1, 3, u"5"_s);
    m_grid->SetColWidth(4, 0);
    m_grid->SetTextMatrix(1, 4, u"hidden"_s);
    // FitColsToTexts widens each column to its widest cell; FitColWidth widens column 0 to a text
    // that no cell holds.
    m_grid->FitColsToTexts();
    m_grid->FitColWidth(0, u"2025217"_s);
    Show();
    // A cell's padding in pixels: the focus frame margin on each side plus 2. A fitted column,
    // less its 1-pixel grid line, must hold its text plus this padding, with at most one pixel
    // more.
    const int margins = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) * 2 + 2;
    const QFontMetrics fm(m_grid->font());
    for (const auto& [col, text] : {std::pair{0, u"2025217"_s}, {1, u"2529"_s}, {2, u"36"_s}}) {
        EXPECT_GE(m_grid->CellRect(1, col).width() - 1, fm.horizontalAdvance(text) + margins) << col;
        // No wider than it needs.
        EXPECT_LE(m_grid->CellRect(1, col).width() - 1, fm.horizontalAdvance(text) + margins + 1) << col;
    }
    EXPECT_EQ(m_grid->ColWidth(3), 270); // "5" fits as it was
    // The hidden column stays hidden though it holds a wider text.
    EXPECT_EQ(m_grid->ColWidth(4), 0);
    // Fitting never narrows: "1" leaves column 1 as wide as "2529" made it.
    m_grid->FitColWidth(1, u"1"_s);
    EXPECT_EQ(m_grid->ColWidth(1), m_grid->TextTwips(u"2529"_s));
}

// Fitting goes by what cells show: the texts held, a text source's text, a
// text written since the last fit, and the grid's font as it is now.
TEST_F(FlexGridTest, ColumnsFitWhatTheyShowInTheCurrentFont)
{
    m_grid->SetRows(3);
    m_grid->SetCols(4);
    // The text source supplies cell (2, 2), which holds no text of its own.
    m_grid->SetTextSource(
        [](int row, int col) { return col == 2 && row == 2 ? u"来自来源的文字"_s : QString(); });
    for (int r = 1; r < 3; ++r) {
        m_grid->SetTextMatrix(r, 1, u"名称7"_s);
        m_grid->SetTextMatrix(r, 3, u"12"_s);
    }
    // Widths are reset to 100 twips before each fit, so the result comes from the texts alone and
    // not from a width left by an earlier fit.
    const auto fit = [&] {
        for (int c = 0; c < 4; ++c)
            m_grid->SetColWidth(c, 100);
        m_grid->FitColsToTexts();
    };
    const auto expect = [&](const char* when) {
        EXPECT_EQ(m_grid->ColWidth(1), m_grid->TextTwips(u"名称7"_s)) << when;
        EXPECT_EQ(m_grid->ColWidth(2), m_grid->TextTwips(u"来自来源的文字"_s)) << when;
        EXPECT_EQ(m_grid->ColWidth(3), m_grid->TextTwips(u"123456789"_s)) << when;
    };
    fit();
    // At first the widest text in column 3 is "12"; the text written next must count at the next
    // fit.
    EXPECT_EQ(m_grid->ColWidth(3), m_grid->TextTwips(u"12"_s));
    m_grid->SetTextMatrix(2, 3, u"123456789"_s);
    fit();
    expect("first font");
    QFont larger = m_grid->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    m_grid->setFont(larger);
    // TextTwips measures in the current font as well, so after the font doubles the same
    // expectations must hold.
    fit();
    expect("larger font");

    // Which text is the widest depends on the font, numeric texts (whose
    // widths are added up) as much as others.
    m_grid->SetTextMatrix(1, 3, u"iiiiiiii"_s);
    m_grid->SetTextMatrix(2, 3, u"WWW"_s);
    m_grid->SetTextMatrix(1, 0, u"00000000"_s);
    m_grid->SetTextMatrix(2, 0, u"1.1.1.1.1"_s);
    fit();
    // A proportional font and a fixed font rank these texts in opposite orders, so the column
    // widths show which font was measured.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ASSERT_GT(QFontMetrics(fixed).horizontalAdvance(u"iiiiiiii"_s),
              QFontMetrics(fixed).horizontalAdvance(u"WWW"_s));
    ASSERT_GT(QFontMetrics(fixed).horizontalAdvance(u"1.1.1.1.1"_s),
              QFontMetrics(fixed).horizontalAdvance(u"00000000"_s));
    // These two assertions make sure the starting font is one in which the other text is the
    // wider, so the change to the fixed font shows.
    ASSERT_EQ(m_grid->ColWidth(3), m_grid->TextTwips(u"WWW"_s)) << "a proportional font to start with";
    ASSERT_EQ(m_grid->ColWidth(0), m_grid->TextTwips(u"00000000"_s)) << "a proportional font to start with";
    m_grid->setFont(fixed);
    fit();
    EXPECT_EQ(m_grid->ColWidth(3), m_grid->TextTwips(u"iiiiiiii"_s));
    EXPECT_EQ(m_grid->ColWidth(0), m_grid->TextTwips(u"1.1.1.1.1"_s));
}

// A cell written whole: text and the colours given at once, a colour left
// out kept and one given opaque; a shown grid shows it.
TEST_F(FlexGridTest, SetCellWritesTextAndColoursAtOnce)
{
    Fill(3, 3);
    Show();
    struct Case {
        const char* name;
        std::optional<QRgb> back;
        std::optional<QRgb> fore;
        QColor backAfter;
        QColor foreAfter;
    };
    // Before each case the cell is yellow on blue. A colour left out keeps its old value; a
    // transparent colour given comes back opaque, so qRgba(0, 0, 0, 0) reads as black.
    const Case cases[] = {
        {"text only", std::nullopt, std::nullopt, Qt::yellow, Qt::blue},
        {"both", qRgb(255, 0, 0), qRgb(0, 255, 0), Qt::red, Qt::green},
        {"back only, transparent", qRgba(0, 0, 0, 0), std::nullopt, Qt::black, Qt::blue},
        {"fore only", std::nullopt, qRgb(1, 2, 3), Qt::yellow, QColor(1, 2, 3)},
    };
    // Counts the paints of every area's viewport, wherever the cell is drawn.
    PaintCounter painted;
    for (QAbstractItemView* view : Views())
        view->viewport()->installEventFilter(&painted);
    for (const Case& c : cases) {
        m_grid->SetCellBackColor(2, 1, Qt::yellow);
        m_grid->SetCellForeColor(2, 1, Qt::blue);
        Settle();
        painted.count = 0;
        m_grid->SetCell(2, 1, QString::fromUtf8(c.name), c.back, c.fore);
        EXPECT_EQ(m_grid->TextMatrix(2, 1), QString::fromUtf8(c.name));
        EXPECT_EQ(m_grid->CellBackColor(2, 1), c.backAfter) << c.name;
        EXPECT_EQ(m_grid->CellForeColor(2, 1), c.foreAfter) << c.name;
        // The neighbouring cell is not touched.
        EXPECT_EQ(m_grid->TextMatrix(2, 2), u"2,2"_s) << c.name;
        Settle();
        EXPECT_GT(painted.count, 0) << c.name;
    }
    // The grid has rows 0 to 2, so row 3 is outside it: nothing is written and its text reads
    // empty.
    m_grid->SetCell(3, 1, u"out"_s, qRgb(255, 0, 0), std::nullopt); // nothing there: nothing happens
    EXPECT_EQ(m_grid->TextMatrix(3, 1), QString());
}

// A run of a row written into a shown grid, its texts or its colours alone,
// reaches the views: their model answers what was written and they paint
// again once the event loop turns.
TEST_F(FlexGridTest, ARowWrittenIntoAShownGridIsPainted)
{
    Fill(4, 4);
    Show();
    const QAbstractItemModel* cells = m_grid->findChild<QAbstractItemView*>(u"cells"_s)->model();
    PaintCounter painted;
    for (QAbstractItemView* view : Views())
        view->viewport()->installEventFilter(&painted);
    // Settles before zeroing, so paints still pending from earlier work do not count, then settles
    // after writing so the new paints do.
    const auto paintsAfter = [&painted](const std::function<void()>& write) {
        Settle();
        painted.count = 0;
        write();
        Settle();
        return painted.count;
    };
    // The scrolling cells' model counts from row 1, column 1.
    const auto cell = [cells](int row, int col, int role) {
        return cells->index(row - 1, col - 1).data(role);
    };

    const QString xy[] = {u"x"_s, u"y"_s};
    const QString* const texts[] = {&xy[0], &xy[1]};
    const std::optional<QRgb> fores[] = {qRgb(0, 0, 255), std::nullopt};
    // Two texts from (2, 2) on, one background for the whole run, and a foreground per cell, where
    // nullopt keeps the old one.
    EXPECT_GT(paintsAfter([&] { m_grid->SetRowCells(2, 2, texts, qRgb(255, 255, 0), fores); }), 0);
    EXPECT_EQ(cell(2, 2, Qt::DisplayRole).toString(), u"x"_s);
    EXPECT_EQ(cell(2, 3, Qt::DisplayRole).toString(), u"y"_s);
    // The single background reaches every cell of the run, the second included.
    EXPECT_EQ(cell(2, 3, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(cell(2, 2, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));

    const std::optional<QRgb> backs[] = {qRgb(0, 255, 0), qRgb(255, 0, 0)};
    // A background per cell and no foregrounds; the texts stay as they were.
    EXPECT_GT(paintsAfter([&] { m_grid->SetRowColors(3, 1, backs, {}); }), 0);
    EXPECT_EQ(cell(3, 1, Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));
    EXPECT_EQ(cell(3, 2, Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(cell(3, 2, Qt::DisplayRole).toString(), u"3,2"_s);
}

TEST_F(FlexGridTest, FixedCellsTakeTheColumnAlignmentUnlessTheirOwnIsSet)
{
    Fill(3, 4);
    m_grid->SetTextMatrix(0, 3, u"号码"_s);
    m_grid->SetTextMatrix(2, 3, u"12"_s);
    m_grid->SetColAlignment(1, Qt::AlignCenter);
    m_grid->SetColAlignment(2, Qt::AlignCenter);
    // Column 2's fixed cells take their own alignment; column 1's fixed cells fall back to the
    // column's.
    m_grid->SetFixedAlignment(2, Qt::AlignRight | Qt::AlignTop);
    Show();
    struct Case {
        int row;
        int col;
        Qt::Alignment alignment;
    };
    // Columns with no alignment set put text left and numbers right, both centred vertically, in
    // fixed and scrolling cells alike.
    const Case cases[] = {
        {0, 1, Qt::AlignCenter},
        {2, 1, Qt::AlignCenter},
        {0, 2, Qt::AlignRight | Qt::AlignTop},
        {2, 2, Qt::AlignCenter},
        {0, 3, Qt::AlignLeft | Qt::AlignVCenter},  // text
        {2, 3, Qt::AlignRight | Qt::AlignVCenter}, // a number
    };
    for (const Case& c : cases) {
        QAbstractItemView* view =
            m_grid->findChild<QAbstractItemView*>(c.row == 0 ? u"fixedRows"_s : u"cells"_s);
        // The fixed rows' model starts at grid row 0, the cells' model at row 1; both start at
        // column 1.
        const QModelIndex index = view->model()->index(c.row == 0 ? 0 : c.row - 1, c.col - 1);
        EXPECT_EQ(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), c.alignment)
            << c.row << "," << c.col;
    }
}

TEST_F(FlexGridTest, RowDataStaysWithItsRowOnScreen)
{
    m_grid->SetRows(1);
    m_grid->SetCols(2);
    for (int i = 1; i <= 6; ++i) {
        // A tab separates columns, so row i holds i in column 0 and "号码i" in column 1.
        m_grid->AddItem(QString::number(i) + u"\t号码"_s + QString::number(i));
        m_grid->SetRowData(i, 10 * i);
    }
    Show();
    // Removing row 2 and inserting row 4 move rows; each row's data must move with it.
    m_grid->RemoveItem(2);
    m_grid->AddItem(u"9\t号码9"_s, 4);
    m_grid->SetRowData(4, 90);
    Settle();

    QAbstractItemView* cells = m_grid->findChild<QAbstractItemView*>(u"cells"_s);
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->model()->rowCount(), m_grid->Rows() - 1);
    for (int r = 1; r < m_grid->Rows(); ++r) {
        // Each row's data is still 10 times its number, and the view shows that row's own text.
        EXPECT_EQ(m_grid->RowData(r), 10 * m_grid->TextMatrix(r, 0).toInt()) << r;
        EXPECT_EQ(cells->model()->index(r - 1, 0).data().toString(), u"号码"_s + m_grid->TextMatrix(r, 0))
            << r;
    }
}

TEST_F(FlexGridTest, RedrawOffSuppressesPainting)
{
    Fill(5, 3);
    Show();
    PaintCounter painted;
    m_grid->installEventFilter(&painted);
    for (QAbstractItemView* view : Views())
        view->viewport()->installEventFilter(&painted);

    // With redraw off, filling, colouring, scrolling, update() and repaint() must paint nothing,
    // while the data and TopRow still change.
    m_grid->SetRedraw(false);
    Fill(60, 4);
    m_grid->SetCellBackColor(40, 2, Qt::red);
    m_grid->SetTopRow(30);
    m_grid->update();
    m_grid->repaint();
    Settle();
    EXPECT_EQ(painted.count, 0);
    EXPECT_EQ(m_grid->TopRow(), 30);
    EXPECT_EQ(m_grid->TextMatrix(59, 3), u"59,3"_s);

    m_grid->SetRedraw(true);
    Settle();
    EXPECT_GT(painted.count, 0);
    EXPECT_EQ(m_grid->TopRow(), 30);
    const QRect top = m_grid->CellRect(30, 1);
    // Once redraw is back on, row 30 is drawn right below the fixed row.
    EXPECT_EQ(top.top(), m_grid->CellRect(0, 1).bottom() + 1);
}

TEST_F(FlexGridTest, CellRectIsWhereTheCellIsDrawn)
{
    Fill(200, 6);
    // The probes cover each area: the corner, the merged caption, a fixed row, the fixed column
    // scrolled down, and the scrolling cells.
    m_grid->SetFixedRows(2);
    m_grid->SetMergeCells(GridMerge::RestrictColumns);
    m_grid->SetMergeRow(0, true);
    for (int c = 1; c <= 3; ++c)
        m_grid->SetTextMatrix(0, c, QString());
    m_grid->SetColWidth(2, 600);
    // With no highlight, the current cell and block do not cover the colours.
    m_grid->SetHighLight(GridHighLight::Never);
    struct Probe {
        int row;
        int col;
        QColor colour;
    };
    const Probe probes[] = {
        {0, 0, QColor(255, 0, 0)},     // the corner
        {0, 1, QColor(0, 160, 0)},     // merged over columns 1 .. 3
        {1, 4, QColor(0, 0, 255)},     // a fixed row
        {105, 0, QColor(200, 200, 0)}, // the fixed column, scrolled
        {105, 2, QColor(0, 200, 200)}, // scrolled cells
        {101, 5, QColor(200, 0, 200)},
    };
    for (const Probe& p : probes) {
        // The text is cleared so the probe pixels see only the cell's background.
        m_grid->SetTextMatrix(p.row, p.col, QString());
        m_grid->SetCellBackColor(p.row, p.col, p.colour);
    }
    m_grid->SetTopRow(100);
    Show();
    ASSERT_EQ(m_grid->TopRow(), 100);

    const QImage shown = Picture();
    for (const Probe& p : probes) {
        const QRect rect = m_grid->CellRect(p.row, p.col);
        ASSERT_FALSE(rect.isEmpty()) << p.row << "," << p.col;
        EXPECT_EQ(shown.pixelColor(rect.topLeft() + QPoint(2, 2)), p.colour) << p.row << "," << p.col;
        EXPECT_EQ(shown.pixelColor(rect.bottomRight() - QPoint(2, 2)), p.colour) << p.row << "," << p.col;
        // A point 3 pixels left of the rect must show another colour, so the rect does not start
        // right of where the cell is drawn.
        if (rect.left() > 3) {
            EXPECT_NE(shown.pixelColor(rect.left() - 3, rect.center().y()), p.colour)
                << p.row << "," << p.col;
        }
    }
    EXPECT_EQ(m_grid->CellRect(0, 3), m_grid->CellRect(0, 1));
    // A row scrolled out of sight still gets a rect, right above the first row shown.
    EXPECT_EQ(m_grid->CellRect(99, 2).bottom(), m_grid->CellRect(100, 2).top() - 1);
    // Row 200 is past the last row, 199.
    EXPECT_TRUE(m_grid->CellRect(200, 0).isEmpty());
}

TEST_F(FlexGridTest, ScrollingToTheEndShowsTheLastRow)
{
    Fill(500, 3);
    // Sent to the last row before it has a size, the grid shows the last row whole once shown,
    // with as many rows above it as fit.
    m_grid->SetTopRow(499); // before the grid has a size
    Show();
    const QRect last = m_grid->CellRect(499, 1);
    EXPECT_GT(m_grid->TopRow(), 400);
    EXPECT_LE(last.bottom(), m_grid->height());
    EXPECT_GE(last.top(), m_grid->CellRect(0, 1).bottom());

    // Adding a row keeps the scroll position.
    const int top = m_grid->TopRow();
    // Adding a row keeps TopRow as it was.
    m_grid->AddItem(u"new"_s);
    Settle();
    EXPECT_EQ(m_grid->TopRow(), top);

    // A grid filled anew and sent to a row goes there, its first scrolling
    // row included, whether it was hidden while it was filled or not and
    // whether its old scroll position still fits or not.
    struct Case {
        bool hidden;
        int rows;
        int top;
    };
    for (const Case c : {Case{true, 400, 2}, Case{false, 400, 2}, Case{true, 40, 2}, Case{false, 40, 2},
                         Case{true, 40, 39}, Case{false, 40, 20}}) {
        SCOPED_TRACE(testing::Message() << c.hidden << " " << c.rows << " " << c.top);
        Fill(500, 3);
        m_grid->SetTopRow(300);
        Settle();
        ASSERT_EQ(m_grid->TopRow(), 300);
        if (c.hidden)
            m_grid->hide();
        // The grid is refilled under redraw off, from one row and no fixed rows, as a caller
        // refilling a table would do.
        m_grid->SetRedraw(false);
        m_grid->Clear();
        m_grid->SetRows(1);
        m_grid->SetFixedRows(0);
        Fill(c.rows, 3);
        m_grid->SetFixedRows(2);
        m_grid->SetTopRow(c.top);
        m_grid->show();
        m_grid->SetRedraw(true);
        Settle();
        // The row asked for lies inside the grid; when it is 2, the first scrolling row, it sits
        // right below fixed row 1.
        const QRect cell = m_grid->CellRect(c.top, 1);
        EXPECT_TRUE(m_grid->rect().contains(cell)) << m_grid->TopRow();
        if (c.top == 2) {
            EXPECT_EQ(cell.top(), m_grid->CellRect(1, 1).bottom() + 1);
        }
    }
}

// A table sent to its last row keeps showing it whole when the cells'
// room changes under it: columns grown wider bring the horizontal scroll
// bar in, and the last row stays whole above it; until the user scrolls.
TEST_F(FlexGridTest, ATableSentToItsEndStaysThereAsTheScrollBarComesIn)
{
    // The default row height in pixels; the heights tried cover one full row height, so each
    // remainder of room left below the last whole row is tried.
    const int rowPixels = m_grid->CellRect(1, 1).height();
    for (int height = 200; height < 200 + rowPixels; ++height) {
        SCOPED_TRACE(height);
        m_grid->resize(400, height);
        Fill(40, 6);
        m_grid->SetFixedRows(2);
        m_grid->SetFixedCols(1);
        Show();
        m_grid->SetTopRow(39);
        Settle();
        for (int col = 1; col < 6; ++col)
            m_grid->SetColWidth(col, 2000); // wider than the grid together
        Settle();
        const auto* cells = m_grid->findChild<QAbstractScrollArea*>(u"cells"_s);
        ASSERT_TRUE(cells->horizontalScrollBar()->isVisible());
        const QRect shown(cells->viewport()->mapTo(m_grid.get(), QPoint(0, 0)), cells->viewport()->size());
        for (const int col : {0, 1}) {
            const QRect last = m_grid->CellRect(39, col);
            // The last row must lie within the cells' viewport, in the fixed column as in the
            // scrolling cells; one pixel is allowed past the bottom.
            EXPECT_TRUE(last.top() >= shown.top() && last.bottom() <= shown.bottom() + 1)
                << "column " << col << ": y " << last.top() << " to " << last.bottom()
                << ", the cells end at " << shown.bottom();
        }
        // Scrolled by the user, it stays where the user put it.
        cells->verticalScrollBar()->setValue(5);
        m_grid->SetColWidth(1, 2400);
        Settle();
        EXPECT_EQ(m_grid->TopRow(), 7);
    }
}

// A table sent to its end and then given more rows shows the rows it
// showed: the cells' room changing after that (a scroll bar coming in)
// does not send it to the new end.
TEST_F(FlexGridTest, ATableSentToItsEndKeepsItsRowsWhenRowsAreAdded)
{
    m_grid->resize(400, 200);
    Fill(40, 6);
    m_grid->SetFixedRows(2);
    m_grid->SetFixedCols(1);
    Show();
    m_grid->SetTopRow(39);
    Settle();
    const int top = m_grid->TopRow();
    ASSERT_GT(top, 2);
    // More rows make the old end no longer the end, and the rows shown stay.
    m_grid->SetRows(80);
    Settle();
    EXPECT_EQ(m_grid->TopRow(), top);
    for (int col = 1; col < 6; ++col)
        m_grid->SetColWidth(col, 2000); // wider than the grid together
    Settle();
    const auto* cells = m_grid->findChild<QAbstractScrollArea*>(u"cells"_s);
    ASSERT_TRUE(cells->horizontalScrollBar()->isVisible());
    // The scroll bar coming in afterwards does not send the table to the new end.
    EXPECT_EQ(m_grid->TopRow(), top);
}

TEST_F(FlexGridTest, MouseEventsComeInOrder)
{
    Fill(5, 3);
    Show();
    std::vector<QString> events;
    QObject::connect(m_grid.get(), &CFlexGrid::MouseDown,
                     [&](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) {
                         events.push_back(b == Qt::LeftButton ? u"down"_s : u"right down"_s);
                     });
    QObject::connect(m_grid.get(), &CFlexGrid::MouseUp,
                     [&](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) {
                         events.push_back(b == Qt::LeftButton ? u"up"_s : u"right up"_s);
                     });
    QObject::connect(m_grid.get(), &CFlexGrid::Click,
                     [&] { events.push_back(u"click %1,%2"_s.arg(m_grid->Row()).arg(m_grid->Col())); });
    QObject::connect(m_grid.get(), &CFlexGrid::DblClick, [&] { events.push_back(u"double"_s); });

    ClickCell(2, 1);
    Mouse(QEvent::MouseButtonPress, Centre(3, 2));
    Mouse(QEvent::MouseButtonRelease, Centre(3, 2));
    // A double click comes as a press, a release, a double-click event and a release. The
    // double-click event gives "double" and no "down" of its own.
    Mouse(QEvent::MouseButtonDblClick, Centre(3, 2));
    Mouse(QEvent::MouseButtonRelease, Centre(3, 2));
    // The right button raises down and up only: no click, and the current cell stays (3, 2).
    ClickCell(4, 1, Qt::RightButton); // leaves the current cell
    const std::vector<QString> expected = {
        u"down"_s,      u"up"_s,     u"click 2,1"_s, u"down"_s,       u"up"_s,
        u"click 3,2"_s, u"double"_s, u"up"_s,        u"right down"_s, u"right up"_s,
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Selection(), (std::vector<int>{3, 2, 3, 2}));

    // The default button is passed here too, so these moves are sent with the left button held.
    Mouse(QEvent::MouseMove, Centre(4, 1));
    EXPECT_EQ(m_grid->MouseRow(), 4);
    EXPECT_EQ(m_grid->MouseCol(), 1);
    Mouse(QEvent::MouseMove, Centre(1, 0));
    EXPECT_EQ(m_grid->MouseRow(), 1);
    EXPECT_EQ(m_grid->MouseCol(), 0);
    // Past the cells MouseRow and MouseCol read -1, and a text asked for at row -1 is empty.
    Mouse(QEvent::MouseMove, QPoint(m_grid->width() - 30, m_grid->height() - 30)); // past the cells
    EXPECT_EQ(m_grid->MouseRow(), -1);
    EXPECT_EQ(m_grid->MouseCol(), -1);
    EXPECT_EQ(m_grid->TextMatrix(m_grid->MouseRow(), 0), QString());
}

TEST_F(FlexGridTest, DraggingSelectsABlock)
{
    Fill(8, 4);
    Show();
    Mouse(QEvent::MouseButtonPress, Centre(2, 1));
    // The move holds the left button, so it drags the block from (2, 1) to (4, 3).
    Mouse(QEvent::MouseMove, Centre(4, 3), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, Centre(4, 3));
    EXPECT_EQ(Selection(), (std::vector<int>{2, 1, 4, 3}));

    // Shift extends the block from the current cell, which stays (2, 1).
    ClickCell(6, 2, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::vector<int>{2, 1, 6, 2}));

    // Down the fixed column: whole rows.
    Mouse(QEvent::MouseButtonPress, Centre(5, 0));
    Mouse(QEvent::MouseMove, Centre(3, 0), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, Centre(3, 0));
    // Dragging up the fixed column selects whole rows; the current row stays 5 and RowSel becomes
    // 3, above it.
    EXPECT_EQ(Selection(), (std::vector<int>{5, 1, 3, 3}));

    m_grid->SetSelectionMode(GridSelectionMode::ByRow);
    ClickCell(7, 2);
    // In row mode a click selects the whole row, columns 1 to 3.
    EXPECT_EQ(Selection(), (std::vector<int>{7, 1, 7, 3}));
}

TEST_F(FlexGridTest, CtrlCCopiesTheSelectedBlockAndOtherKeysAreOffered)
{
    // A number table's header: a block caption over the digits that name
    // the columns.
    Fill(6, 4);
    m_grid->SetFixedRows(2);
    m_grid->SetMergeCells(GridMerge::Free);
    m_grid->SetMergeRow(0, true);
    m_grid->SetTextMatrix(1, 0, u"期数"_s);
    for (int c = 1; c < 4; ++c) {
        m_grid->SetTextMatrix(0, c, u"0至9号码"_s);
        m_grid->SetTextMatrix(1, c, QString::number(c - 1));
    }
    Show();
    m_grid->SetRow(2);
    m_grid->SetCol(1);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    // The clipboard is set first, so the text checked afterwards must have come from the copy.
    QGuiApplication::clipboard()->setText(u"before"_s);
    Key(Qt::Key_C, Qt::ControlModifier);
    // Row 0 over the block, as the analysis window's grid copy writes it.
    const QString copied = u"0,0\t0至9号码\t0至9号码\r\n2,0\t2,1\t2,2\r\n3,0\t3,1\t3,2\r\n"_s;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);
    EXPECT_EQ(Selection(), (std::vector<int>{2, 1, 3, 2}));

    // A table without rows copies nothing.
    m_grid->SetRows(2);
    Settle();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);

    // A key the grid does not use goes to its window first.
    Fill(6, 4);
    Settle();
    QList<int> offered;
    // KeyDown is raised for Space and X, which the grid does not use, but not for Down, which it
    // does. Accepting Space here is part of the check.
    QObject::connect(m_grid.get(), &CFlexGrid::KeyDown, m_grid.get(), [&offered](QKeyEvent* event) {
        offered << event->key();
        if (event->key() == Qt::Key_Space)
            event->accept();
    });
    Key(Qt::Key_Space);
    Key(Qt::Key_X);
    Key(Qt::Key_Down);
    EXPECT_EQ(offered, QList<int>({Qt::Key_Space, Qt::Key_X}));
}

// Tab and Shift+Tab move the focus one control on from a grid, with or
// without rows, as from any control.
TEST(FlexGridKeys, TabMovesTheFocusOneControlOn)
{
    // A grid of one row has only its fixed row; Tab and Backtab must move on from it as from a
    // grid with rows.
    for (const int rows : {1, 5}) {
        SCOPED_TRACE(rows);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        auto* grid = new CFlexGrid(&window);
        grid->SetRows(rows);
        grid->SetCols(3);
        auto* next = new QLineEdit(&window);
        auto* last = new QLineEdit(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{before, grid, next, last})
            layout->addWidget(w);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        // The key goes to whichever widget inside the grid holds the focus, as a real key press
        // would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
        grid->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), before);
    }
}

TEST_F(FlexGridTest, AScreenReaderReadsEveryCell)
{
    Fill(4, 4);
    m_grid->SetMergeCells(GridMerge::Free);
    m_grid->SetMergeRow(0, true);
    // The merged cell (0, 2) must still be read as a cell of its own.
    m_grid->SetTextMatrix(0, 2, u"0,1"_s); // merged with (0, 1)
    Show();

    int cellsRead = 0;
    for (QAbstractItemView* view : Views()) {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
        ASSERT_NE(table, nullptr);
        QAccessibleTableInterface* cells = table->tableInterface();
        ASSERT_NE(cells, nullptr);
        for (int i = 0; i < cells->rowCount(); ++i) {
            for (int j = 0; j < cells->columnCount(); ++j) {
                const QModelIndex index = view->model()->index(i, j);
                QAccessibleInterface* cell = cells->cellAt(i, j);
                ASSERT_NE(cell, nullptr);
                // Each cell's accessible name is the text its model shows.
                EXPECT_EQ(cell->text(QAccessible::Name), index.data().toString());
                ++cellsRead;
            }
        }
        if (view->objectName() == u"cells"_s) {
            EXPECT_EQ(cells->rowCount(), 3);
            // The cells' columns and rows are described by the texts of their fixed cells.
            EXPECT_EQ(cells->columnDescription(0), u"0,1"_s); // named by its fixed cell
            EXPECT_EQ(cells->rowDescription(2), u"3,0"_s);
        }
    }
    // Every cell of the 4 x 4 grid is read once: the corner 1, the fixed row 3, the fixed column 3
    // and the cells 9.
    EXPECT_EQ(cellsRead, 16);
}

// The cells, where the keyboard works, are read as a table named by the
// grid: from the time the grid shows, and anew when it takes the keyboard
// after a new name.
TEST(FlexGridNames, TheCellsCarryTheGridsName)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* grid = new CFlexGrid(&window);
    grid->setAccessibleName(u"投注结果"_s);
    layout->addWidget(before);
    layout->addWidget(grid);
    QWidget* cells = grid->findChild<QAbstractItemView*>(u"cells"_s);
    ASSERT_NE(cells, nullptr);
    const auto nameOfCells = [&] {
        return QAccessible::queryAccessibleInterface(cells)->text(QAccessible::Name);
    };
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The name is passed to the cells view once the grid shows.
    EXPECT_EQ(nameOfCells(), u"投注结果"_s);

    grid->setAccessibleName(u"中奖结果"_s);
    before->setFocus();
    // After a new name, tabbing into the grid brings the keyboard to the cells view, which must
    // then carry the new name.
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), cells);
    EXPECT_EQ(nameOfCells(), u"中奖结果"_s);
}

TEST_F(FlexGridTest, TextsCanComeFromASource)
{
    // 100000 scrolling rows below the fixed one, with every text given by the source.
    m_grid->SetRows(100001);
    m_grid->SetCols(3);
    int asked = 0;
    m_grid->SetTextSource([&](int row, int col) {
        ++asked;
        return QStringLiteral("%1,%2").arg(row).arg(col);
    });
    Show();
    // Showing asks only for the texts in sight, far fewer than 1000.
    EXPECT_LT(asked, 1000);
    m_grid->SetTopRow(100000);
    Settle();
    // Scrolled to the end, the grid has asked fewer than 2000 times in all.
    EXPECT_LT(asked, 2000);
    EXPECT_EQ(m_grid->TextMatrix(100000, 2), u"100000,2"_s);
    EXPECT_FALSE(m_grid->CellRect(100000, 2).isEmpty());
}

TEST_F(FlexGridTest, TheTipFollowsTheText)
{
    Fill(5, 3);
    Show();
    // Each move sets the tip to the text under the mouse, with a space on each side.
    QObject::connect(m_grid.get(), &CFlexGrid::MouseMove,
                     [&](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint) {
                         m_grid->SetToolTipText(
                             u" "_s + m_grid->TextMatrix(m_grid->MouseRow(), m_grid->MouseCol()) + u" "_s);
                     });
    Mouse(QEvent::MouseMove, Centre(2, 1));
    QWidget* viewport = m_grid->childAt(Centre(2, 1));
    // A tool-tip help event sent to the viewport over the cell makes the grid show its tip.
    QHelpEvent help(QEvent::ToolTip, viewport->mapFrom(m_grid.get(), Centre(2, 1)),
                    m_grid->mapToGlobal(Centre(2, 1)));
    QCoreApplication::sendEvent(viewport, &help);
    EXPECT_EQ(QToolTip::text(), u" 2,1 "_s);
    // The tip is hidden again so that it does not stay up for later tests.
    QToolTip::hideText();
}

} // namespace
} // namespace kelton
