/*
 * Installs the shell's DataInOut slot, which opens that window over the app's document for the
 * given tag.
 */
#include "results/ui/results_windows.h"

#include "data/app_state.h"
#include "host/ui/shell_windows.h"
#include "results/ui/data_in_out.h"

namespace kelton {

void InstallResultsWindows(ShellWindows& windows, AppState& app)
{
    windows.DataInOut = [&app](QWidget* owner, int16_t sShowTag) {
        ShowDataInOut(app.Document, owner, sShowTag);
    };
}

} // namespace kelton
