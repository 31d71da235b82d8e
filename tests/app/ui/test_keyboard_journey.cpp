// A user's session with the keyboard alone, on the real history: every
// step is a key sent where the keyboard is (an open menu, else the control
// with the focus); the modal windows get their keys the same way once
// shown. After every modal window the keys go back to the window the user
// was in.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "analysis/ui/infer_controls.h"
#include "analysis/ui/infer_form.h"
#include "analysis/ui/infer_windows.h"
#include "filter/ui/filter_form.h"
#include "games/ui/lotto_logo.h"
#include "games/ui/real_history_test.h"
#include "host/ui/xp_toolbar.h"
#include "otherfilter/ui/other_filter_panel.h"
#include "pickers/ui/sel_val_box.h"
#include "pickers/ui/sel_val_dialog.h"
#include "results/ui/data_in_out.h"
#include "results/ui/results_windows.h"
#include "shell/ui/mdi_main.h"
#include "support/open_game.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

class KeyboardJourney : public test::RealHistoryTest {
protected:
    void SetUp() override
    {
        RealHistoryTest::SetUp();
        InstallAnalysisWindows(Windows(), m_context.State);
        InstallResultsWindows(Windows(), m_context.State);
        InstallOtherFilterWindows(Windows(), m_context.State);
    }

    // Where a key goes: an open menu, else the control with the focus.
    static QWidget* KeyTarget()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        if (QWidget* focus = QApplication::focusWidget())
            return focus;
        return QApplication::activeWindow();
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = KeyTarget();
        ASSERT_NE(target, nullptr) << "the keys go nowhere";
        QTest::keyClick(target, key, modifiers);
        Settle();
    }
    static void Type(const QString& text)
    {
        QWidget* target = KeyTarget();
        ASSERT_NE(target, nullptr) << "the keys go nowhere";
        QTest::keyClicks(target, text);
        Settle();
    }
    // Tab pressed until the control has the focus; false when a whole round
    // never reaches it.
    static bool TabTo(const QWidget* control)
    {
        for (int i = 0; i < 400 && QApplication::focusWidget() != control; ++i) {
            QWidget* target = KeyTarget();
            if (!target)
                return false;
            QTest::keyClick(target, Qt::Key_Tab);
            Settle();
        }
        return QApplication::focusWidget() == control;
    }
    // The name of the control that has the focus, for the messages.
    static std::string FocusName()
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : std::string("(none)");
    }
    // True when the keyboard is inside window and window is in front.
    static bool KeysIn(const QWidget* window)
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus && window->isAncestorOf(focus) && focus->window()->isActiveWindow();
    }
    // A modal window shown as the program shows it, with the keyboard in
    // it.
    static void ShowModal(QDialog& dialog)
    {
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        Settle();
    }
};

TEST_F(KeyboardJourney, FromChoosingTheGameToExitWithKeysOnly)
{
    // The first start's game chooser: the arrows move to "福彩3D", Enter
    // opens it.
    OnModal<FLottoLogo>([](FLottoLogo& chooser) {
        ShowModal(chooser);
        ASSERT_TRUE(chooser.lvwLotto()->hasFocus()) << FocusName();
        Press(Qt::Key_Home);
        for (int r = 0; r < chooser.RowCount() && chooser.RowName(chooser.SelectedRow()) != u"福彩3D"_s; ++r)
            Press(Qt::Key_Down);
        ASSERT_EQ(chooser.RowName(chooser.SelectedRow()), u"福彩3D"_s);
        Press(Qt::Key_Return);
        EXPECT_FALSE(chooser.isVisible());
    });
    MDIMain& main = Start();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    Settle();
    ASSERT_TRUE(test::OpenGame(State()));
    ASSERT_EQ(Game().NumCount(), 8374);
    auto* filter = dynamic_cast<fFilter*>(Windows().FilterForm());
    ASSERT_TRUE(filter && filter->Visible()); // it opens with the game
    EXPECT_TRUE(KeysIn(filter)) << FocusName();
    // On its first control, not on the window itself.
    EXPECT_EQ(QApplication::focusWidget(), filter->Controls().cboNumName) << FocusName();

    // Ctrl+R opens the analysis window of the raw data in front, with the
    // keyboard in it; Ctrl+PageDown goes through its pages and round to the
    // first again, Ctrl+PageUp back.
    Press(Qt::Key_R, Qt::ControlModifier);
    auto* analysis = dynamic_cast<FInfer*>(Windows().InferForms[0].get());
    ASSERT_TRUE(analysis && analysis->Visible());
    ASSERT_TRUE(KeysIn(analysis)) << FocusName();
    QTabBar* pages = analysis->Controls().Tsp1;
    const int first = pages->currentIndex();
    QStringList seen;
    for (int i = 0; i < pages->count(); ++i) {
        Press(Qt::Key_PageDown, Qt::ControlModifier);
        seen << pages->tabText(pages->currentIndex());
        ASSERT_TRUE(KeysIn(analysis)) << FocusName();
    }
    EXPECT_EQ(pages->currentIndex(), first) << seen.join(u' ').toStdString();
    EXPECT_EQ(seen.size(), pages->count());
    EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), pages->count());
    Press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), (first + pages->count() - 1) % pages->count());
    // Tab reaches the strip, whose arrows move along it.
    ASSERT_TRUE(TabTo(pages)) << FocusName();
    const int before = pages->currentIndex();
    Press(before == 0 ? Qt::Key_Right : Qt::Key_Left);
    EXPECT_EQ(pages->currentIndex(), before == 0 ? 1 : before - 1);

    // Ctrl+L shows the game chooser again; Escape leaves the game as it is
    // and the keyboard in the analysis window.
    OnModal<FLottoLogo>([](FLottoLogo& chooser) {
        ShowModal(chooser);
        Press(Qt::Key_Escape);
        EXPECT_FALSE(chooser.isVisible());
    });
    Press(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(Game().NumCount(), 8374);
    EXPECT_TRUE(KeysIn(analysis)) << FocusName();
    EXPECT_EQ(QApplication::focusWidget(), pages);

    // 投注操作 › 缩水过滤 (Alt+C, F) closes the open filter window, and once
    // more shows it in front, the keyboard on the control it had there.
    for (const bool shown : {false, true}) {
        Press(Qt::Key_C, Qt::AltModifier);
        ASSERT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr);
        Press(Qt::Key_F);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_EQ(filter->Visible(), shown);
    }
    ASSERT_TRUE(KeysIn(filter)) << FocusName();
    EXPECT_EQ(QApplication::focusWidget(), filter->Controls().cboNumName) << FocusName();

    // Every digit in every position ("全选" in each position's list), the
    // direct bets, then 投注 pressed: the thousand bets.
    const FilterControls& ui = filter->Controls();
    for (const int position : {3, 2, 1}) {
        ASSERT_TRUE(TabTo(ui.CboBc[static_cast<size_t>(position)])) << position << FocusName();
        Press(Qt::Key_Home);
        Press(Qt::Key_Down); // 全选
        EXPECT_EQ(ui.CboBc[static_cast<size_t>(position)]->currentIndex(), 1);
    }
    // Tab stops on the checked bet type, the direct bets.
    ASSERT_TRUE(TabTo(ui.optSel[0])) << FocusName();
    ASSERT_TRUE(ui.optSel[0]->isChecked());
    ASSERT_TRUE(TabTo(ui.cmdSingle)) << FocusName();
    Press(Qt::Key_Space);
    ASSERT_EQ(ui.lblCount->text(), u"投注数：1000 可恢复：0"_s);
    EXPECT_TRUE(KeysIn(filter)) << FocusName();

    // The page of the raw data's conditions (Ctrl+PageDown from the other
    // filters' page), the sum switched on with Space and set in its value
    // picker to 10..17: the picker opens on Enter in the value box, its
    // cells cleared, then marked with the arrows and Space, and 确定.
    while (ui.tspChipIn->currentIndex() != 1)
        Press(Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(ui.LblFilter[1]->text(), u"和值"_s);
    ASSERT_TRUE(TabTo(ui.chkFilter[1])) << FocusName();
    if (!ui.chkFilter[1]->isChecked())
        Press(Qt::Key_Space);
    ASSERT_TRUE(ui.chkFilter[1]->isChecked());
    ASSERT_TRUE(TabTo(ui.TxtFilter[1])) << FocusName();
    OnModal<FSelVal>([](FSelVal& picker) {
        ShowModal(picker);
        CSelValBox* cells = picker.PicVal();
        // The quick choice "重选" clears the cells: its list dropped down
        // with Alt+Down, the choice taken with Enter.
        ASSERT_TRUE(TabTo(picker.CboChoose())) << FocusName();
        Press(Qt::Key_Down, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        Press(Qt::Key_Home);
        Press(Qt::Key_Return);
        ASSERT_EQ(picker.CboChoose()->currentText(), u"重选"_s);
        ASSERT_EQ(picker.Cells()->Result(), QString());
        ASSERT_TRUE(TabTo(cells)) << FocusName();
        Press(Qt::Key_Home);
        for (int k = 0; k < 10; ++k)
            Press(Qt::Key_Right);
        for (int k = 10; k <= 17; ++k) {
            Press(Qt::Key_Space);
            Press(Qt::Key_Right);
        }
        ASSERT_TRUE(TabTo(picker.CmdOk())) << FocusName();
        Press(Qt::Key_Space);
        EXPECT_FALSE(picker.isVisible());
    });
    Press(Qt::Key_Return);
    EXPECT_EQ(ui.TxtFilter[1]->text(), u"10-17"_s);
    EXPECT_TRUE(KeysIn(filter)) << FocusName();

    // 过滤 run: the bets whose digits add up to 10..17.
    int32_t expected = 0;
    for (int n = 0; n < 1000; ++n) {
        const int sum = n / 100 + n / 10 % 10 + n % 10;
        expected += sum >= 10 && sum <= 17 ? 1 : 0;
    }
    const QString filtered = u"投注数：%1 可恢复：%2"_s.arg(expected).arg(1000 - expected);
    ASSERT_TRUE(TabTo(ui.cmdGetFilter)) << FocusName();
    Press(Qt::Key_Space);
    ASSERT_EQ(ui.lblCount->text(), filtered);

    // Undone from the result toolbar's 撤消, reached by Tab.
    QWidget* undo = ui.tbrResult->widgetForAction(ui.tbrResult->ButtonByKey(u"Prev"_s));
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(TabTo(undo)) << FocusName();
    Press(Qt::Key_Space);
    EXPECT_EQ(ui.lblCount->text(), u"投注数：1000 可恢复：0"_s);
    QWidget* redo = ui.tbrResult->widgetForAction(ui.tbrResult->ButtonByKey(u"Next"_s));
    ASSERT_TRUE(TabTo(redo)) << FocusName();
    Press(Qt::Key_Space);
    EXPECT_EQ(ui.lblCount->text(), filtered);

    // 其它过滤 › 设置 of the match filter opens its docked page with the
    // keyboard in its list; Tab reaches the page's 关闭, which gives the
    // keyboard back to 设置.
    while (ui.tspChipIn->currentIndex() != 0)
        Press(Qt::Key_PageUp, Qt::ControlModifier);
    ASSERT_TRUE(TabTo(ui.cmdMatch)) << FocusName();
    Press(Qt::Key_Space);
    auto* panel = main.findChild<PicOtherFilter*>();
    ASSERT_TRUE(panel && panel->isVisible());
    COtherFilterPage& match = *panel->Page(OtherPage::Match);
    ASSERT_TRUE(match.isVisible());
    EXPECT_TRUE(KeysIn(&match)) << FocusName();
    auto* close = match.findChild<QPushButton*>(u"cmdMatchClose"_s);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(TabTo(close)) << FocusName();
    Press(Qt::Key_Space);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ui.cmdMatch) << FocusName();

    // Ctrl+S saves the list: the path typed into its box, Enter, Escape
    // closes the window.
    QTemporaryDir saved;
    ASSERT_TRUE(saved.isValid());
    const QString path = saved.filePath(u"bets.txt"_s);
    OnModal<FDataInOut>([&](FDataInOut& dialog) {
        ShowModal(dialog);
        ASSERT_TRUE(TabTo(dialog.TxtPath())) << FocusName();
        Type(path);
        Press(Qt::Key_Return);
        Press(Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    const qsizetype told = m_boxes.Texts.size();
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(m_boxes.Texts.size(), told); // saved without a message
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count('\n'), 2 + expected); // the titles and the live bets
    EXPECT_TRUE(KeysIn(filter)) << FocusName();

    // Ctrl+E: asked only whether to exit, the list being saved; OK ends the
    // program.
    m_boxes.Texts.clear();
    Press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(m_boxes.Texts, QStringList{u"你真的要退出程序吗？按确定退出。"_s});
    EXPECT_FALSE(main.isVisible());
}

} // namespace
} // namespace kelton
