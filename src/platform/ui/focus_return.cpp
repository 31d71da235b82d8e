#include "platform/ui/focus_return.h"

#include <QApplication>

namespace kelton {

ScopedFocusReturn::ScopedFocusReturn()
    : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget())
{
}

ScopedFocusReturn::~ScopedFocusReturn()
{
    QWidget* window = m_window.data();
    if (!window || !window->isVisible() || QApplication::activeWindow() == window)
        return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window)
        return;
    window->activateWindow();
    QWidget* focus = m_focus.data();
    if (focus && focus->window() == window && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace kelton
