/*
 * Exercises FSelVal on its own. Each test builds a fresh dialog through Open, which sets the
 * starting text, value range, label legend and hint before showing it. The test then drives the
 * dialog's CSelValBox grid with the mouse, the keyboard, the quick-choice list and the
 * accessibility interface. Marked reads the current marking as the dialog would return it, while
 * StrVal is read only after the dialog closes. Cells lie ten to a row, and with the minimum of 0
 * used throughout, cell k sits at row k / 10, column k % 10; the drag, keyboard and accessibility
 * expectations rely on this.
 */
#include "pickers/ui/sel_val_dialog.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "picker_test_support.h"
#include "pickers/quick_choice.h"
#include "pickers/ui/sel_val_box.h"
#include "platform/ui/screen_twips.h"
#include "support/tab_walk.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

class SelValDialogTest : public ::testing::Test {
protected:
    // The picker over minVal..maxVal starting from text, shown.
    FSelVal& Open(const QString& text, int16_t minVal, int16_t maxVal, const QString& valName = {},
                  const QString& showMsg = {})
    {
        // Replaces and destroys any earlier dialog, so a reference returned by a previous Open
        // must not be used after the next call.
        m_dialog = std::make_unique<FSelVal>();
        m_dialog->SetStrVal(text);
        m_dialog->SetMinVal(minVal);
        m_dialog->SetMaxVal(maxVal);
        m_dialog->SetShowMsg(showMsg);
        m_dialog->SetValName(valName);
        // The dialog is shown and settled before returning, because the geometry, visibility and
        // focus checks read it as shown.
        m_dialog->show();
        test::Settle();
        return *m_dialog;
    }
    CSelValBox* Box() const { return m_dialog->PicVal(); }
    QPoint Centre(int k) const { return Box()->CellPixels(k).center(); }
    // The marked values as the picker would hand them back.
    QString Marked() const { return m_dialog->Cells()->Result(); }

    void Drag(Qt::MouseButton button, QPoint from, QPoint to)
    {
        QTest::mousePress(Box(), button, {}, from);
        // The halfway move gives the box a motion event before the end point; a press and release
        // with no move changes nothing, as a later test shows.
        QTest::mouseMove(Box(), (from + to) / 2);
        QTest::mouseMove(Box(), to);
        QTest::mouseRelease(Box(), button, {}, to);
    }
    // A double click as the window system reports it: a press and release,
    // then the second press as a double click and its release.
    void DoubleClick(Qt::MouseButton button, QPoint at)
    {
        QTest::mouseClick(Box(), button, {}, at);
        QTest::mouseDClick(Box(), button, {}, at);
        QTest::mouseRelease(Box(), button, {}, at);
    }

    std::unique_ptr<FSelVal> m_dialog;
};

TEST_F(SelValDialogTest, BuildsTheWindowInTwips)
{
    FSelVal& dialog = Open(u"5 3 4 9"_s, 0, 27, {}, u"上期：12"_s);
    EXPECT_EQ(dialog.windowTitle(), u"快捷选值器"_s);
    EXPECT_TRUE(dialog.windowFlags() & Qt::Tool);
    // Of fixed size, with no maximise box.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_TRUE(dialog.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog.LblMsg()->text().contains(u"双击鼠标左键选择，双击右键取消选择。"_s));
    EXPECT_TRUE(dialog.LblMsg()->text().contains(u"再放开鼠标右键。"_s));
    const sel_val::Layout& layout = dialog.Layout();
    // 0..27 is 28 values, which fill three rows of ten; the one-row picker opened below is 500
    // twips high.
    EXPECT_EQ(layout.PicVal.size(), QSize(6750, 1200)); // three rows of ten
    EXPECT_EQ(Box()->geometry(), TwipsRectToScreen(layout.PicVal, Box()));
    EXPECT_EQ(dialog.CmdOk()->geometry(), TwipsRectToScreen(layout.CmdOk, Box()));
    EXPECT_EQ(dialog.CmdCancel()->text(), u"取消"_s);
    EXPECT_TRUE(dialog.TxtMsg()->isVisible());
    EXPECT_EQ(dialog.TxtMsg()->toPlainText(), u"上期：12"_s);
    // Layout.Outer includes the tool-window frame, so the dialog's size is the outer twips less
    // kToolWindowFrame, converted to pixels.
    EXPECT_EQ(dialog.size(),
              QSize(TwipsToScreenPixels(layout.Outer.width() - kToolWindowFrame.Width, &dialog),
                    TwipsToScreenPixels(layout.Outer.height() - kToolWindowFrame.Height, &dialog)));
    // The starting "5 3 4 9" already reads sorted, with runs joined.
    EXPECT_EQ(Marked(), u"3-5 9"_s);
    // The list shows "重选" without applying it.
    EXPECT_EQ(dialog.CboChoose()->count(), kQuickChoiceCount);
    EXPECT_EQ(dialog.CboChoose()->currentText(), u"重选"_s);

    FSelVal& plain = Open({}, 0, 3);
    EXPECT_FALSE(plain.TxtMsg()->isVisible());
    EXPECT_EQ(plain.Layout().PicVal.height(), 500);
    EXPECT_EQ(Box()->CellName(3), u"3"_s);
}

TEST_F(SelValDialogTest, CellsAsWideAsTheLastLabel)
{
    QStringList legend;
    for (int i = 0; i <= 26; ++i)
        legend << u"%1=冷冷冷"_s.arg(i);
    // The fourth argument is a legend of "value=label" pairs separated by ';', and each cell shows
    // its own label.
    Open({}, 0, 26, legend.join(u';'));
    const double textWidth = QFontMetricsF(Box()->font()).horizontalAdvance(legend.last());
    // The +1 allows for comparing a fractional text advance with a whole-pixel cell width.
    EXPECT_GE(Box()->CellPixels(0).width() + 1, textWidth);
    EXPECT_EQ(Box()->CellName(5), u"5=冷冷冷"_s);
}

TEST_F(SelValDialogTest, DragsMarkWithTheLeftButtonAndUnmarkWithTheRight)
{
    Open({}, 0, 29);
    // The band from cell 0 to cell 12 spans columns 0 to 2 of rows 0 and 1, so it marks 0-2 and
    // 10-12.
    Drag(Qt::LeftButton, Centre(0), Centre(12));
    EXPECT_EQ(Marked(), u"0-2 10-12"_s);
    EXPECT_FALSE(Box()->Drag().BandVisible());
    // The right-button band covers only 11 and 12, so 10 in that row stays marked.
    Drag(Qt::RightButton, Centre(12) + QPoint(2, 2), Centre(11));
    EXPECT_EQ(Marked(), u"0-2 10"_s);
    // The middle button does nothing.
    Drag(Qt::MiddleButton, Centre(20), Centre(29));
    EXPECT_EQ(Marked(), u"0-2 10"_s);
}

TEST_F(SelValDialogTest, APressAndReleaseWithoutAMoveChangeNothing)
{
    Open(u"3"_s, 0, 9);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        for (int k : {3, 4}) {
            QTest::mousePress(Box(), button, {}, Centre(k));
            QTest::mouseRelease(Box(), button, {}, Centre(k));
        }
    }
    // Without a move, clicking neither the marked 3 nor the unmarked 4 toggles anything.
    EXPECT_EQ(Marked(), u"3"_s);
}

TEST_F(SelValDialogTest, DoubleClicksMarkAndUnmarkTheCellUnderThePointer)
{
    Open(u"3"_s, 0, 9);
    DoubleClick(Qt::LeftButton, Centre(5));
    EXPECT_EQ(Marked(), u"3 5"_s);
    DoubleClick(Qt::RightButton, Centre(3));
    EXPECT_EQ(Marked(), u"5"_s);
    // A left double click only marks, so 5 stays marked; a double click between 6 and 7 lands on
    // no cell.
    DoubleClick(Qt::LeftButton, Centre(5));                   // stays marked
    DoubleClick(Qt::LeftButton, (Centre(6) + Centre(7)) / 2); // in a gap
    EXPECT_EQ(Marked(), u"5"_s);
}

TEST_F(SelValDialogTest, TheBandStaysWithinTheBox)
{
    Open({}, 0, 29);
    // A point far below and to the right of the box, in pixels.
    const QPoint outside(Box()->width() + 300, Box()->height() + 300);
    QTest::mousePress(Box(), Qt::LeftButton, {}, Centre(0));
    QTest::mouseMove(Box(), outside);
    const QRectF band = Box()->Drag().Band();
    // The band is kept in twips and is clipped to the box's size in twips on both axes.
    EXPECT_LE(band.x() + band.width(), ScreenPixelsToTwips(Box()->width(), Box()));
    EXPECT_LE(band.y() + band.height(), ScreenPixelsToTwips(Box()->height(), Box()));
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, outside);
    // The clipped band covers every cell, so all of 0 to 29 is marked.
    EXPECT_EQ(Marked(), u"0-29"_s);
}

TEST_F(SelValDialogTest, QuickChoicesReplaceTheMarking)
{
    FSelVal& dialog = Open(u"0-9"_s, 0, 9);
    dialog.CboChoose()->setCurrentIndex(static_cast<int>(QuickChoice::Middle));
    // setCurrentIndex alone does not emit activated, which is the signal the dialog answers, so
    // the test emits it as a user's choice would.
    Q_EMIT dialog.CboChoose()->activated(dialog.CboChoose()->currentIndex());
    // Middle over 0..9 replaces the full marking with 3-5, and the list keeps showing the chosen
    // entry.
    EXPECT_EQ(Marked(), u"3-5"_s);
    EXPECT_EQ(dialog.CboChoose()->currentText(), u"中数"_s);
}

TEST_F(SelValDialogTest, OkHandsBackTheMarkingCancelTheGivenText)
{
    FSelVal& dialog = Open(u"5 3 4 9"_s, 0, 9);
    dialog.CmdOk()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.StrVal(), u"3-5 9"_s);

    FSelVal& empty = Open({}, 0, 9);
    empty.CmdOk()->click();
    // With nothing marked, Ok hands back an empty string.
    EXPECT_EQ(empty.StrVal(), u""_s);

    for (bool closeBox : {false, true}) {
        FSelVal& changed = Open(u"7 x"_s, 0, 9);
        Drag(Qt::LeftButton, Centre(0), Centre(2));
        if (closeBox)
            changed.close();
        else
            changed.CmdCancel()->click();
        EXPECT_EQ(changed.result(), QDialog::Rejected);
        // Both Cancel and the close box reject the dialog and give back the starting text,
        // discarding the drag that marked 0-2.
        EXPECT_EQ(changed.StrVal(), u"7 x"_s);
    }
}

TEST_F(SelValDialogTest, TheKeyboardMovesOverTheCellsMarksThemAndAnswers)
{
    FSelVal& dialog = Open(u"3"_s, 0, 24);
    EXPECT_TRUE(Box()->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(dialog.focusWidget(), Box());
    // The cursor starts on cell 0, not on the marked 3, and Space toggles the cell under the
    // cursor.
    EXPECT_EQ(Box()->CurrentCell(), 0);
    QTest::keyClick(Box(), Qt::Key_Space);
    EXPECT_EQ(Marked(), u"0 3"_s);
    // Right, down a row of ten, left past nothing, up again.
    struct Step {
        Qt::Key Key;
        int Cell;
    };
    // Moves stop at the edges: Down from 21 would reach 31, past the last cell 24, so it stays
    // put; Right at 24 and Left or Up at 0 also stay; Up from 24 goes to 14.
    for (const Step step :
         {Step{Qt::Key_Right, 1}, Step{Qt::Key_Down, 11}, Step{Qt::Key_Down, 21}, Step{Qt::Key_Down, 21},
          Step{Qt::Key_Right, 22}, Step{Qt::Key_Right, 23}, Step{Qt::Key_Right, 24}, Step{Qt::Key_Right, 24},
          Step{Qt::Key_Up, 14}, Step{Qt::Key_Home, 0}, Step{Qt::Key_Left, 0}, Step{Qt::Key_Up, 0},
          Step{Qt::Key_End, 24}}) {
        QTest::keyClick(Box(), step.Key);
        EXPECT_EQ(Box()->CurrentCell(), step.Cell) << step.Key;
    }
    QTest::keyClick(Box(), Qt::Key_Space);
    QTest::keyClick(Box(), Qt::Key_Home);
    // Home went back to 0, so this Space removes the mark the first Space set, which leaves 3 and
    // 24.
    QTest::keyClick(Box(), Qt::Key_Space); // unmarks
    EXPECT_EQ(Marked(), u"3 24"_s);
    QTest::keyClick(Box(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.StrVal(), u"3 24"_s);

    for (const Qt::Key key : {Qt::Key_Enter, Qt::Key_Escape}) {
        FSelVal& again = Open(u"3"_s, 0, 24);
        QTest::keyClick(Box(), Qt::Key_Space);
        // Pressed on the combo box, Enter still accepts the dialog with its marking, and Escape
        // rejects it with the starting text.
        QTest::keyClick(again.CboChoose(), key);
        EXPECT_FALSE(again.isVisible());
        EXPECT_EQ(again.result(), key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_EQ(again.StrVal(), key == Qt::Key_Escape ? u"3"_s : u"0 3"_s);
    }
}

// Tab goes in reading order both ways: the cells, the hint where there is
// one, then the bottom row from the left, "取消" before "确定" (the buttons
// went from the right).
TEST_F(SelValDialogTest, TabFollowsTheReadingOrderBothWays)
{
    for (const QString& hint : {u"上期 3"_s, QString()}) {
        SCOPED_TRACE(hint.isEmpty() ? "without a hint" : "with a hint");
        FSelVal& dialog = Open(u"3"_s, 0, 24, {}, hint);
        // These checks fix the on-screen order as list, Cancel, Ok, so the tab order is tested
        // against the reading order.
        ASSERT_LT(dialog.CboChoose()->x(), dialog.CmdCancel()->x());
        ASSERT_LT(dialog.CmdCancel()->x(), dialog.CmdOk()->x());
        std::vector<QWidget*> order{Box(), dialog.TxtMsg(), dialog.CboChoose(), dialog.CmdCancel(),
                                    dialog.CmdOk()};
        if (hint.isEmpty())
            std::erase(order, dialog.TxtMsg());
        EXPECT_TRUE(test::TabsBothWays(order));
    }
}

TEST_F(SelValDialogTest, ScreenReadersSeeATableOfCells)
{
    Open(u"12"_s, 0, 24);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Box());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::Table);
    // The box takes its accessible name from the window title.
    EXPECT_EQ(box->text(QAccessible::Name), u"快捷选值器"_s);
    // There is one child for each value 0..24, laid out as a table of three rows of ten.
    EXPECT_EQ(box->childCount(), 25);
    QAccessibleTableInterface* table = box->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 10);
    // Row 2, column 5 would be value 25, which is past the last value, 24.
    EXPECT_EQ(table->cellAt(2, 5), nullptr); // past the last cell
    // Row 1, column 2 is value 12, the marked one, reported as selected and as child 12.
    QAccessibleInterface* cell = table->cellAt(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), u"12"_s);
    EXPECT_TRUE(cell->state().selected);
    EXPECT_EQ(box->indexOfChild(cell), 12);
    EXPECT_EQ(table->selectedCellCount(), 1);

    QAccessibleInterface* other = table->cellAt(0, 4);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->state().checked);
    // The toggle action marks the value just as a click would.
    other->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Marked(), u"4 12"_s);
    const QRect place = other->rect();
    // Hit-testing the centre of the cell's own rectangle finds that same cell again.
    EXPECT_EQ(box->childAt(place.center().x(), place.center().y()), other);
}

} // namespace
} // namespace kelton
