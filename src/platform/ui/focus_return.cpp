/*
 * Saves the active window and its focus widget at construction and, on destruction, reactivates
 * that window and refocuses the widget when the keyboard has strayed. PanelKeys records the
 * outside widget that had the keyboard when a panel took it, and returns the keyboard to that
 * widget later.
 */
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
    // QPointer reads null once the window is deleted, and a window that is already active needs
    // nothing.
    if (!window || !window->isVisible() || QApplication::activeWindow() == window)
        return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window)
        return;
    window->activateWindow();
    QWidget* focus = m_focus.data();
    if (focus && focus->window() == window && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

void PanelKeys::NoteOpener()
{
    if (QWidget* focus = QApplication::focusWidget(); focus && !m_panel.isAncestorOf(focus))
        m_opener = focus;
}

bool PanelKeys::InPanel() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && m_panel.isAncestorOf(focus);
}

void PanelKeys::GiveBack(bool hadKeys)
{
    QWidget* opener = m_opener.data();
    if (hadKeys && opener && opener->isVisible() && opener->isEnabled())
        opener->setFocus(Qt::OtherFocusReason);
}

} // namespace kelton
