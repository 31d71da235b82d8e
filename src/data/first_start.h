#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <vector>

#include <QString>

#include "data/draw_text.h"
#include "data/setting_record.h"

namespace kelton {

class CLottoItem;

// The game the first start installs, and where its pieces come from.
inline constexpr char kSampleGamePath[] = "Lottor/lottor1000"; // under the program folder
inline constexpr int16_t kSampleFileTag = 1000;
inline constexpr char kSampleTemplate[] = "3D.Ltr";
inline constexpr char kTemplateFolder[] = "LottorTemplate";
inline constexpr char kAllGamesGroup[] = "全部彩票";

// True when the program folder already holds games: a game in the list, a
// settings file whose game list was not read (`settings`, how the settings
// file fared when it was read: not Loaded, so it may hold some), or anything
// in its "Lottor" folder besides the sample game's own files (which a first
// start may have left half done). A settings file read with an empty game
// list holds none: it was written by a first start that could not install
// the sample game. A settings file set aside at the user's word
// (SettingsFileState::SetAside) starts afresh: with no game in the list the
// folder counts as holding none, whatever its "Lottor" folder holds.
bool ProgramFolderHasGames(const CLottoItem& items, SettingsFileState settings);

// Reads a draw history kept as "issue,date,digits" lines (digits highest
// place first, e.g. "2002001,2002-01-01,073") into draws in reading order.
// Lines that are not such a draw (the heading) are skipped. False when the
// file cannot be read.
bool ReadSampleHistory(const QString& path, int16_t bcMain, std::vector<Draw>& oDraws);

// What a first start did. Converts to true when the sample game was
// installed.
struct SeedOutcome {
    enum class Result : uint8_t { NotNeeded, Seeded, Failed };
    Result Code = Result::NotNeeded;
    QString Reason; // why it Failed

    explicit operator bool() const { return Code == Result::Seeded; }
};

// The message of a first start that could not install the sample game.
QString SeedFailureMessage(const SeedOutcome& outcome);

// The sample game's files as a first start makes them, before the game is
// listed: Made when its data file is there (its statistics built too, when
// asked for), else the Reason it could not be made.
struct SampleGame {
    bool Made = false;
    QString Name; // the game's name, from its template
    QString Reason;
};

// The sample game made on a thread of its own while the main window is
// built, for SeedProgramFolder to list. The thread reaches no service
// (NoServicesOnThisThread): it shows no progress, and nothing else touches
// the program folder's game files before the game is listed.
class EarlySampleGame {
public:
    // Begins making the game when the program folder holds no games
    // (ProgramFolderHasGames over the game list and settings file state as
    // read); does nothing otherwise.
    void BeginIfFirstStart(const CLottoItem& items, SettingsFileState settings);
    bool Begun() const { return m_made.valid(); }
    // True once the game is made, waiting at most `wait` for it.
    bool Ready(std::chrono::milliseconds wait) const;
    // The game, once made (waits for it). Only once.
    SampleGame Take();

private:
    std::future<SampleGame> m_made;
};

// Lists the games of the game folder (CLottorData::GameFolder) again, as a
// list started afresh does: each file there that reads as a game's data
// file (DataFileGameName) is added to group 0 under the name it holds, in
// the order of the file names. The sample game's file is left to the
// seeding.
void ListFolderGames(CLottoItem& items);

// Seeds a program folder that holds no games (first start): copies the game
// templates shipped in the defaults folder, writes the sample game's data
// file from the 3D template and the sample history, adds the game to the
// game list (group 0, "全部彩票", made when the list has no group) as the
// default game, calls registered (where the caller writes the settings
// file), and then builds the game's statistics. A list started afresh at
// the user's word (SettingsFileState::SetAside) first lists again the games
// of the game folder (ListFolderGames).
//
// A first start cut short is completed the same way by the next: its
// settings file was never written, or written with no game, so the folder
// still counts as holding no games. The data file is written whole or not at
// all; one that is there is kept and registered, and statistics left
// unfinished are rebuilt when the game opens. Nothing else that is there is
// replaced.
//
// With an early game begun (EarlySampleGame) the files are that game's:
// made, statistics and all, before the game is listed and registered is
// called.
//
// Seeded when the sample game was added to the list, even when its
// statistics could not be built (opening the game tries again and says why
// it fails); NotNeeded for a folder with games. Failed, with the reason and
// nothing of the game left, when its data file cannot be written (a full
// disk) or the defaults it comes from are missing.
SeedOutcome SeedProgramFolder(CLottoItem& items, SettingsFileState settings,
                              const std::function<void()>& registered = {}, EarlySampleGame* early = nullptr);

} // namespace kelton
