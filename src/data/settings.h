#pragma once

#include <QString>

#include "data/app_state.h"

namespace kelton {

// The container key of the settings file, the same for reading and writing.
inline constexpr char kSetFileKey[] = "Kelt#Setting204";

// The settings file "Kelt.dat" in the program folder is a record container
// whose Data stream holds the 2092-byte settings record, then the server
// information text, then the game-list text, both as UTF-16LE code units
// without terminator; the record's SysInfoLen and GameListLen give their
// byte lengths.

// Sets app's SetFilePath and reads the settings file into app. Called once
// at start-up.
void IniSystem(AppState& app);

// Reads the settings file into app's settings record, server information
// and game list. A missing file leaves the fresh-installation record,
// an empty game list and the default address; a file that exists but is
// refused leaves the same and is then never overwritten.
void OpenSetFile(AppState& app, const QString& key);

// Writes app's settings record, server information and game list into
// the settings file, creating it when there is none: at exit, and whenever
// the game list changes during the run. The file takes the list compacted,
// the list in memory stays as it is (its indexes unchanged). True when the
// file was written. Nothing is written over a settings file that could not be read,
// nor over one that appeared during the run without being read. A write
// that fails (a full disk) leaves the file as it was. Whenever nothing was
// written, oFailure says why (but for a state that names no settings file),
// and oError gives the system's error number where it said why (0 else).
// A file made read-only is not written ("文件是只读的", as a game's file).
bool SaveSetFile(AppState& app, const QString& key, QString* oFailure = nullptr, int* oError = nullptr);

// The game list in memory holds what the settings file does not
// (AppState::GameListInFile): a change of it would be lost were the file
// not written.
bool GameListUnsaved(const AppState& app);

// The name an unreadable settings file is set aside under: "Kelt.unreadable.dat"
// beside it, or "Kelt.unreadable.2.dat" and on, the first that is free.
QString SetAsidePath(const QString& setFilePath);

// Renames the settings file that could not be read to `to`, keeping its
// bytes, so that the run starts afresh (SetAside: the settings of a fresh
// installation, no games, the file created at exit). False, with the reason
// in oFailure and nothing changed, when it cannot be renamed.
bool SetAsideSetFile(AppState& app, const QString& to, QString* oFailure = nullptr);

} // namespace kelton
