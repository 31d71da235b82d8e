#pragma once

class QTabBar;
class QWidget;

namespace kelton {

// The keys of a window's page strip, as in every tabbed window (the strip
// itself takes the focus by Tab and its arrow keys move along it; its
// scroll buttons take no focus): wherever
// the focus is inside window, Ctrl+PageDown and Ctrl+Tab open the next page,
// Ctrl+PageUp and Ctrl+Shift+Tab the previous one, round the ends, passing
// over pages that are disabled or hidden. While the strip is disabled or
// hidden the keys do nothing. The page opens as a click on its tab opens it
// (the strip's currentChanged).
void InstallPageKeys(QTabBar& strip, QWidget& window);

} // namespace kelton
