// The text a grid's selected block is copied as.

#include "platform/ui/grid_cells.h"

#include <functional>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

// A grid whose cell (r, c) reads "r.c" unless the test says otherwise.
class FakeCells : public IGridCells {
public:
    int Row() const override { return row; }
    int RowSel() const override { return rowSel; }
    int Col() const override { return col; }
    int ColSel() const override { return colSel; }
    int FixedRows() const override { return fixedRows; }
    int FixedCols() const override { return fixedCols; }
    QString TextMatrix(int r, int c) const override { return text ? text(r, c) : u"%1.%2"_s.arg(r).arg(c); }
    QString ShownTextOf(int r, int c) const override { return shown ? shown(r, c) : TextMatrix(r, c); }

    int row = 0, rowSel = 0, col = 0, colSel = 0, fixedRows = 1, fixedCols = 1;
    std::function<QString(int, int)> text;
    std::function<QString(int, int)> shown;
};

TEST(GridSelectionText, TheBlockUnderTheNamesOfItsColumnsAndRows)
{
    // A selection from row 5 back to row 3 and columns 2..4: the header line,
    // then rows 3, 4, 5, each with its column 0 first.
    FakeCells grid;
    grid.row = 5;
    grid.rowSel = 3;
    grid.col = 2;
    grid.colSel = 4;
    EXPECT_EQ(GridSelectionText(grid), u"0.0\t0.2\t0.3\t0.4\r\n"
                                       u"3.0\t3.2\t3.3\t3.4\r\n"
                                       u"4.0\t4.2\t4.3\t4.4\r\n"
                                       u"5.0\t5.2\t5.3\t5.4\r\n"_s);
    grid.row = grid.rowSel = 1;
    grid.col = grid.colSel = 0;
    EXPECT_EQ(GridSelectionText(grid), u"0.0\t0.0\r\n1.0\t1.0\r\n"_s);

    // Without fixed rows and columns: the block alone.
    grid.fixedRows = grid.fixedCols = 0;
    grid.row = 1;
    grid.rowSel = 2;
    grid.col = 3;
    grid.colSel = 4;
    EXPECT_EQ(GridSelectionText(grid), u"1.3\t1.4\r\n2.3\t2.4\r\n"_s);
}

TEST(GridSelectionText, NamesAreTheCellsNearestTheBlockAsShown)
{
    // A number table: a block caption over the digits that name the columns
    // ("0至9号码" in each cell of row 0); a relation table: names merged
    // over two fixed rows and columns, the inner corner empty.
    FakeCells numbers;
    numbers.fixedRows = 2;
    numbers.text = [](int r, int c) -> QString {
        if (r == 0)
            return c == 0 ? u"位码"_s : u"0至9号码"_s;
        if (r == 1)
            return c == 0 ? u"期数"_s : QString::number(c - 1);
        return c == 0 ? QString::number(2024000 + r) : u"%1.%2"_s.arg(r).arg(c);
    };
    numbers.row = 2;
    numbers.rowSel = 3;
    numbers.col = 1;
    numbers.colSel = 3;
    EXPECT_EQ(GridSelectionText(numbers), u"期数\t0\t1\t2\r\n"
                                          u"2024002\t2.1\t2.2\t2.3\r\n"
                                          u"2024003\t3.1\t3.2\t3.3\r\n"_s);

    FakeCells relation;
    relation.fixedRows = relation.fixedCols = 2;
    relation.text = [](int r, int c) -> QString {
        if (r < 2 && c < 2)
            return c == 0 ? u"号码"_s : QString();
        if (r == 0)
            return u"十位"_s;
        if (c == 0)
            return u"个位"_s;
        if (r == 1)
            return QString::number(c - 2);
        if (c == 1)
            return QString::number(r - 2);
        return u"%1.%2"_s.arg(r).arg(c);
    };
    relation.row = relation.rowSel = 4;
    relation.col = 3;
    relation.colSel = 4;
    EXPECT_EQ(GridSelectionText(relation), u"号码\t1\t2\r\n2\t4.3\t4.4\r\n"_s);
    // A column whose last fixed row is empty takes the caption above it.
    relation.text = [inner = relation.text](int r, int c) {
        return r == 1 && c == 4 ? QString() : inner(r, c);
    };
    EXPECT_EQ(GridSelectionText(relation), u"号码\t1\t十位\r\n2\t4.3\t4.4\r\n"_s);

    // A cell that shows a name for the code it holds is copied by its name.
    relation.shown = [&relation](int r, int c) {
        return r == 4 && c == 3 ? u"名"_s : relation.TextMatrix(r, c);
    };
    EXPECT_EQ(GridSelectionText(relation), u"号码\t1\t十位\r\n2\t名\t4.4\r\n"_s);
}

} // namespace
} // namespace kelton
