#pragma once

class QWidget;

namespace kelton {

// Brings a control into sight: every scroll area holding it, from the
// innermost out, scrolls so that it shows (a scroll area as it does for a
// control reached by Tab, the text cursor of a text box first; the main
// window's work area by its own scroll bars, which move its windows). A
// control larger than an area shows its start there. Nothing scrolls
// where the control shows already.
void ScrollIntoView(QWidget* control);

} // namespace kelton
