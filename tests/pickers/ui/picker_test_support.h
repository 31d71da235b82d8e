#pragma once

#include <algorithm>

// What the picker window tests share: a game definition of a given shape,
// message boxes that answer at once, the modal dialogs worked by the test,
// and clicks on a number grid's cells.

#include <functional>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include "data/app_state.h"
#include "pickers/number_grid.h"
#include "pickers/picker_head.h"
#include "platform/services.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog.h"
#include "shell/ui/qt_app_env.h"
#include "support/test_support.h"

namespace kelton::test {

// Answers every message box with Ok and remembers what was asked.
class AnsweringBoxes : public IMessageBoxes {
public:
    QMessageBox::StandardButton Show(QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons) override
    {
        Titles << title;
        Texts << text;
        Buttons.push_back(buttons);
        return QMessageBox::Ok;
    }
    QStringList Titles;
    QStringList Texts;
    std::vector<QMessageBox::StandardButtons> Buttons;

private:
    ScopedService<IMessageBoxes> m_installed{this};
};

// Lets the pending events through.
inline void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Works every modal dialog with the handler, the dialog shown unless asked
// not to; counts the dialogs. A dialog the handler leaves open is cancelled.
class WorkedDialogs {
public:
    explicit WorkedDialogs(std::function<void(QDialog&)> handler, bool show = true)
        : m_handler(std::move(handler)), m_runner([this, show](QDialog& dialog) {
              ++Shown;
              if (show) {
                  dialog.show();
                  Settle();
              }
              m_handler(dialog);
              return dialog.result();
          })
    {
    }
    int Shown = 0;

private:
    std::function<void(QDialog&)> m_handler;
    ScopedService<ModalRunner> m_runner;
};

// Clicks the cell of a value on a number grid that is shown.
inline void ClickNumber(CFlexGrid* grid, int value)
{
    const QPoint centre = grid->CellRect(number_grid::RowOf(value), number_grid::ColOf(value)).center();
    QWidget* target = grid->childAt(centre);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(grid, centre));
}

// The values whose cells on a number grid have their own back colour.
inline std::vector<int> ColouredNumbers(const CFlexGrid* grid)
{
    std::vector<int> values;
    for (int v = 0; v < grid->Rows() * number_grid::kCols; ++v) {
        if (grid->CellBackColor(number_grid::RowOf(v), number_grid::ColOf(v)).isValid())
            values.push_back(v);
    }
    return values;
}

// A key sent where the keyboard is, as a user presses it.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "the keys go nowhere";
    QTest::keyClick(focus, key, modifiers);
    Settle();
}

// Makes the dialog the active window, as it is when it opens in front.
inline ::testing::AssertionResult MakeActive(QWidget* window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return ::testing::AssertionFailure() << "the window did not become active";
    Settle();
    return ::testing::AssertionSuccess();
}

// True when the control (or a part of it, as a grid's cells) has the
// keyboard.
inline bool HasKeys(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

// The widgets of `among` in the order Tab reaches them, from `start` once
// round the window's focus chain.
inline std::vector<QWidget*> FocusChainThrough(QWidget* start, const std::vector<QWidget*>& among)
{
    std::vector<QWidget*> order;
    QWidget* w = start;
    do {
        if (std::find(among.begin(), among.end(), w) != among.end())
            order.push_back(w);
        w = w->nextInFocusChain();
    } while (w && w != start);
    return order;
}

} // namespace kelton::test
