#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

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

// True when the program folder already holds games: a game in the list, or
// a settings file whose game list was not read (`settings`, how the
// settings file fared when it was read: not Loaded, so it may hold some). A
// settings file read with an empty game list holds none but for what its
// "Lottor" folder holds besides the sample game's own files (which a first
// start may have left half done): it was written by a first start that
// could not install the sample game, or the user took every game off the
// list (a game file there is listed again: SeedProgramFolder). Without a
// settings file (Missing, NotRead), or with one set aside at
// the user's word (SettingsFileState::SetAside), the list starts afresh:
// the folder counts as holding none, whatever its "Lottor" folder holds,
// and the seeding lists those games again.
bool ProgramFolderHasGames(const CLottoItem& items, SettingsFileState settings);

// Reads a draw history kept as "issue,date,digits" lines (digits highest
// place first, e.g. "2002001,2002-01-01,073") into draws in reading order.
// Lines that are not such a draw (the heading) are skipped. False when the
// file cannot be read.
bool ReadSampleHistory(const QString& path, int16_t bcMain, std::vector<Draw>& oDraws);

// A file a start could not write, said at the start
// (UnwrittenAtStartMessage): which of the start's files it is, for the
// remedy, its entry (UnwrittenFile) and the errno of its reason where the
// system said why.
struct UnwrittenAtStart {
    enum class Kind : uint8_t { Statistics, Settings, Help };
    Kind What = Kind::Statistics;
    QString Text;
    int Error = 0;
};

// What a first start did. Converts to true when the sample game was
// installed.
struct SeedOutcome {
    enum class Result : uint8_t { NotNeeded, Seeded, Failed };
    Result Code = Result::NotNeeded;
    QString Reason; // why it Failed
    int Error = 0;  // errno of Reason where the system said why
    // The names of the games of the game folder listed again besides the
    // sample game (ListFolderGames).
    QStringList Relisted;
    // What the start could not write though the game was listed, said at
    // the start (UnwrittenAtStartMessage).
    std::vector<UnwrittenAtStart> Unwritten;
    // The names of the games of the game folder that the list read from the
    // settings file did not name, listed again (ListUnlistedGames) by a
    // start that seeded nothing.
    QStringList Unlisted;

    explicit operator bool() const { return Code == Result::Seeded; }
};

// The message of a first start that could not install the sample game.
QString SeedFailureMessage(const SeedOutcome& outcome);

// An entry of SeedOutcome::Unwritten: what it is, the file and why it could
// not be written.
QString UnwrittenFile(const QString& what, const QString& file, const QString& reason);

// What a start says of the files it could not write (SeedOutcome::Unwritten),
// and when each is written again, after the condition its cause names
// (WhenWritableAgain: "有了空间后", ...; "文件可以写入后" where the cause
// names none), the files of one condition together: the statistics when the
// game opens, the settings file at exit, the help pages at the next start.
// Only the files that failed are spoken of. Empty when there are none.
QString UnwrittenAtStartMessage(const std::vector<UnwrittenAtStart>& unwritten);

// What a start without a settings file (settingsFile, not found) says once
// it has listed again the games of the game folder (their names): how many,
// and their names (the first ten), as UnlistedGamesMessage does.
QString RelistedGamesMessage(const QString& settingsFile, const QStringList& names);

// What a start says once it has listed again the games of the game folder
// that the list it read did not name (SeedOutcome::Unlisted): the folder,
// how many, and their names (the first ten).
QString UnlistedGamesMessage(const QStringList& names);

// All a start says of the game list and the first start's files, in one
// message; empty when there is nothing to say: the games the list read
// lacked (UnlistedGamesMessage), the games listed again
// (RelistedGamesMessage, when sayRelisted: the
// settings file was missing, not set aside at the user's word, whose
// question said so), why the sample game was not installed
// (SeedFailureMessage) and what could not be written
// (UnwrittenAtStartMessage).
QString FirstStartMessage(const SeedOutcome& outcome, const QString& settingsFile, bool sayRelisted);

// The sample game's files as a first start makes them, before the game is
// listed: Made when its data file is there (its statistics built too, when
// asked for), else the Reason it could not be made.
struct SampleGame {
    bool Made = false;
    bool Created = false; // its data file written by this start, not found there
    QString Name;         // the game's name: the one its data file holds
    QString Reason;
    int Error = 0; // errno of Reason where the system said why
    // Its statistics could not be written: what the start says of them.
    std::optional<UnwrittenAtStart> StatsUnwritten;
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
// the order of the file names, and answers their names. Each game is listed
// once: a link to a file listed already, or to the sample game's file
// (which is left to the seeding), is passed over, and so is a link that
// leads out of the game folder; a file is listed under its own name rather
// than that of a link to it.
QStringList ListFolderGames(CLottoItem& items);

// Lists the games of the game folder that no game of the list names (by the
// canonical path of its data file), as ListFolderGames does, the sample
// game's file included: the games of a run that ended before it wrote the
// list. Answers their names, in the order they were listed.
QStringList ListUnlistedGames(CLottoItem& items);

// Seeds a program folder that holds no games (first start): copies the game
// templates shipped in the defaults folder, writes the sample game's data
// file from the 3D template and the sample history, lists again the games of
// the game folder (ListFolderGames: a list started afresh, by a missing
// settings file or one set aside), adds the sample game to the game list
// (group 0, "全部彩票", made when the list has no group) as the default
// game, calls registered (where the caller writes the settings file), and
// then builds the game's statistics.
//
// A first start cut short is completed the same way by the next: its
// settings file was never written, or written with no game, so the folder
// still counts as holding no games. The data file is written whole or not at
// all; one that is there is kept and registered under the name it holds,
// and statistics left unfinished are rebuilt when the game opens. Nothing
// else that is there is replaced.
//
// With an early game begun (EarlySampleGame) the files are that game's:
// made, statistics and all, before the game is listed and registered is
// called.
//
// Seeded when the sample game was added to the list, even when its
// statistics could not be built (Unwritten says so; opening the game tries
// again); NotNeeded for a folder with games, whose list, read from the
// settings file, takes the games of the folder it does not name
// (ListUnlistedGames, Unlisted), registered called when there are any. Failed, with the reason and
// nothing of the game left, when its data file cannot be written (a full
// disk) or the defaults it comes from are missing; the games listed again
// stay listed.
SeedOutcome SeedProgramFolder(CLottoItem& items, SettingsFileState settings,
                              const std::function<void()>& registered = {}, EarlySampleGame* early = nullptr);

} // namespace kelton
