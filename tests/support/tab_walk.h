#pragma once

// Tab and Shift+Tab through a window's controls, as a user presses them.

#include <vector>

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kelton::test {

// A key pressed where the keys go: into the popup menu open, else into the
// control that has the keyboard.
inline void PressWhereTheKeysGo(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target =
        QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "the keys go nowhere";
    QTest::keyClick(target, key, modifiers);
}

// The name of a control, or of the nearest named control holding it.
inline QString ControlName(const QWidget* widget)
{
    while (widget && widget->objectName().isEmpty() && widget->accessibleName().isEmpty())
        widget = widget->parentWidget();
    if (!widget)
        return QStringLiteral("nothing");
    return widget->objectName().isEmpty() ? widget->accessibleName() : widget->objectName();
}

// Tab from the first control goes through the controls in their order,
// and Shift+Tab from the last comes back through them all, each key
// landing in the control (or a part of it, as a grid's cells). The
// window is made active first. A failure names the key, the control it
// was pressed in, where the keyboard went and where it should have.
inline ::testing::AssertionResult TabsBothWays(const std::vector<QWidget*>& controls)
{
    if (controls.size() < 2)
        return ::testing::AssertionFailure() << "fewer than two controls";
    QWidget* window = controls.front()->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return ::testing::AssertionFailure() << "the window did not become active";
    const auto holds = [](const QWidget* control) {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == control || control->isAncestorOf(focus));
    };
    const auto name = [](const QWidget* control) { return ControlName(control).toStdString(); };
    const int count = static_cast<int>(controls.size());
    for (const bool forward : {true, false}) {
        QWidget* start = controls[static_cast<size_t>(forward ? 0 : count - 1)];
        start->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (!holds(start))
            return ::testing::AssertionFailure() << name(start) << " takes no focus";
        for (int step = 1; step < count; ++step) {
            const QWidget* from = QApplication::focusWidget();
            const QWidget* expected = controls[static_cast<size_t>(forward ? step : count - 1 - step)];
            if (forward)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            if (!holds(expected))
                return ::testing::AssertionFailure()
                       << (forward ? "Tab" : "Shift+Tab") << " in " << name(from) << " went to "
                       << name(QApplication::focusWidget()) << ", not to " << name(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace kelton::test
