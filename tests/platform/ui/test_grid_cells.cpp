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
    QString TextMatrix(int r, int c) const override { return text ? text(r, c) : u"%1.%2"_s.arg(r).arg(c); }

    int row = 0, rowSel = 0, col = 0, colSel = 0;
    std::function<QString(int, int)> text;
};

TEST(GridSelectionText, RowZeroOverTheBlockAndEachRowLedByColumnZero)
{
    // A selection from row 5 back to row 3 and columns 2..4: the header line
    // (row 0 with columns 0, 2, 3, 4), then rows 3, 4, 5, each with its
    // column 0 first.
    FakeCells grid;
    grid.row = 5;
    grid.rowSel = 3;
    grid.col = 2;
    grid.colSel = 4;
    EXPECT_EQ(GridSelectionText(grid), u"0.0\t0.2\t0.3\t0.4\r\n"
                                       u"3.0\t3.2\t3.3\t3.4\r\n"
                                       u"4.0\t4.2\t4.3\t4.4\r\n"
                                       u"5.0\t5.2\t5.3\t5.4\r\n"_s);
    // A block in column 0 copies it twice in each line.
    grid.row = grid.rowSel = 1;
    grid.col = grid.colSel = 0;
    EXPECT_EQ(GridSelectionText(grid), u"0.0\t0.0\r\n1.0\t1.0\r\n"_s);

    // A number table's two fixed rows: row 0 holds the block caption over
    // the digits of row 1, and row 0 is the header all the same.
    FakeCells numbers;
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
    EXPECT_EQ(GridSelectionText(numbers), u"位码\t0至9号码\t0至9号码\t0至9号码\r\n"
                                          u"2024002\t2.1\t2.2\t2.3\r\n"
                                          u"2024003\t3.1\t3.2\t3.3\r\n"_s);
}

} // namespace
} // namespace kelton
