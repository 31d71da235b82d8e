#pragma once

#include <QPointer>
#include <QWidget>

namespace kelton {

// Notes the active window and its focus control; when it goes, gives them
// back the keyboard if the window is still shown but no longer active, as
// after a modal window or question has closed while the window manager
// still counts the closed one as active (the keys would go nowhere). A
// modal window still open in front of the window keeps the keyboard.
// ExecModal and MsgBox hold one around every modal run.
class ScopedFocusReturn {
public:
    ScopedFocusReturn();
    ~ScopedFocusReturn();
    ScopedFocusReturn(const ScopedFocusReturn&) = delete;
    ScopedFocusReturn& operator=(const ScopedFocusReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

} // namespace kelton
