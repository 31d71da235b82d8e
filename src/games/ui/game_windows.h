#pragma once

class QWidget;

namespace kelton {

struct AppState;
class GameDocument;
struct ShellWindows;

// The game chooser over app's game list and settings record, with the open
// game of its document marked as loaded, modal over owner; a game added or
// deleted has the settings file written at once. True when the user chose a
// game (the list's SelectItem names it).
bool RunGameChooser(AppState& app, QWidget* owner);

// The options of doc's open game, modal over owner, stored through the
// document on OK; nothing without an open game.
void RunLottoOption(GameDocument& doc, QWidget* owner);

// Installs the game windows in the main window's set: the chooser (which
// reaches the new-game dialog and the templates), the game options and the
// draw editor, over app (which outlives the set).
void InstallGameWindows(ShellWindows& windows, AppState& app);

} // namespace kelton
