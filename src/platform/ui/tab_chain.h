#pragma once

#include <initializer_list>

class QWidget;

namespace kelton {

// Tab moves from first to second, and Shift+Tab back: QWidget::setTabOrder
// with second's controls kept together. Qt's own moves a control made of
// others (a grid, a list, a text box with its scroll bars) without the
// parts of it that take no focus; a part left behind that hands its focus
// on (a list's viewport) then takes Shift+Tab from the control after it
// back into the control it belongs to.
void SetTabOrder(QWidget* first, QWidget* second);

// Tab moves through the widgets in the order given, Shift+Tab back.
void SetTabChain(std::initializer_list<QWidget*> widgets);

// The first control inside container that Tab stops on, in the order of
// the focus chain: shown, enabled, taking the focus by Tab and not handing
// it on. nullptr when there is none.
QWidget* FirstTabStop(const QWidget* container);

// Tab stops on one option of each group of radio buttons inside container
// (the options of one parent, or of one button group): on the ticked one,
// or on the first that is shown and enabled while none is ticked; the
// arrows move between the options of the group. Qt's own stop was the
// option that last had the focus, and every option one until the group
// had had it, so Tab stopped on an option that was not ticked. Options
// already kept so by an earlier call (a control inside container that
// keeps its own) are left as they are.
void TabToTickedOptions(QWidget& container);

} // namespace kelton
