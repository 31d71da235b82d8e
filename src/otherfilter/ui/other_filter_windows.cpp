/*
 * Registers a factory in the main window's set that builds the other-filter panel over the app's
 * game document.
 */
#include "data/app_state.h"
#include "otherfilter/ui/other_filter_panel.h"

namespace kelton {

void InstallOtherFilterWindows(ShellWindows& windows, AppState& app)
{
    windows.OtherFilterPanel = [&doc = app.Document](QWidget* parent) -> IOtherFilterPanel* {
        return new PicOtherFilter(doc, parent);
    };
}

} // namespace kelton
