#pragma once

#include "data/app_state.h"
#include "host/ui/shell_windows.h"

namespace kelton {

// What the windows of one run share: the application's state (current
// game, settings, server information, game list, bets) and the registry of
// the windows the main window opens or docks (the open game's analysis
// windows among them). main owns the one of the program and hands it to
// the main window and the windows' installers; a test builds a fresh one.
class AppContext {
public:
    // Starts with no window at all: main has each part of the program
    // install its windows (the shell's own too), a test what it needs.
    AppContext() = default;
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    AppState State;
    ShellWindows Windows;
};

} // namespace kelton
