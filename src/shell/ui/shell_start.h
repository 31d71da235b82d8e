#pragma once

namespace kelton {

struct AppState;
struct ShellWindows;

// Puts the shell's own part of the program into the set: its dialogs over
// app (which outlives the set), the start-up online information and the
// first-start seeding. main calls it beside the other windows' installers;
// a test's set holds only what the test puts in.
void InstallShellWindows(ShellWindows& windows, AppState& app);

// Called once the program holds its program folder, before the main window
// is built: on a first start (by the settings file as it is now), begins
// making the sample game on a thread of its own (EarlySampleGame), and has
// the set's first-start seeding list that game, waiting for it with the
// window busy, in place of making it then.
void BeginFirstStart(ShellWindows& windows);

} // namespace kelton
