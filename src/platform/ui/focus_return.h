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

// The keyboard of a docked panel, which lies outside the windows Tab moves
// through: the panel notes the control outside it that had the keyboard
// when the panel took it, and gives the keyboard back to that control when
// the panel closes with the keyboard in it.
class PanelKeys {
public:
    explicit PanelKeys(QWidget& panel) : m_panel(panel) {}
    // Notes the control outside the panel that has the keyboard now.
    void NoteOpener();
    // True while the keyboard is in the panel.
    bool InPanel() const;
    // After the panel closed: the keyboard back to the noted control when
    // the panel had it (hadKeys) and the control is shown and enabled.
    void GiveBack(bool hadKeys);

private:
    QWidget& m_panel;
    QPointer<QWidget> m_opener;
};

} // namespace kelton
