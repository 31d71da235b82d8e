#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "data/draw_text.h"
#include "data/lottor_data.h"
#include "platform/services.h"

namespace kelton {

// A game opened from its data file, with what the main window shows of it.
struct LoadedLottor {
    std::shared_ptr<CLottorData> Lottor; // becomes the current lottery
    QString LottorName;                  // for the caption
    int16_t BM = 0;                      // positions of a draw (bets are sized to it)
    int16_t MrMain = 0;                  // secondary numbers per draw
    QString MrDataName;                  // the secondary area's name
    // Why the game could not be opened, in a result without Lottor, and the
    // system's words where a file failed (FaultReasonText), with its errno.
    OpenFailure Failure = OpenFailure::None;
    QString FailureReason;
    int FailureError = 0;
    // Why the game's statistics could not be built from its draws (it opens
    // with views that hold no draw); empty when they were.
    QString StatsRefusal;
};

// Opens a game's data file with nViews data views (reads the draws, opens
// or rebuilds the statistics; the main window makes the analysis windows
// afterwards). When the
// file cannot be opened: a result without Lottor that says why, or nothing
// when the loader cannot tell. Shows no message.
using LottorLoader = std::function<std::optional<LoadedLottor>(const QString& sFile, int16_t nViews)>;

// The main window's LoadLottor goes through the installed loader, a
// service (platform/services.h); the program installs OpenLottorFile. While
// none is installed every load fails softly and the program stays without a
// game.

// The program's loader: a fresh CLottorData opened with OpenData.
std::optional<LoadedLottor> OpenLottorFile(const QString& sFile, int16_t nViews);

// The message telling the user that the game sName (its data file sFile,
// full path) could not be opened, and why (what failed, then the system's
// words when there are any); the files were left as they were. Statistics
// that could not be written are made by another opening once the condition
// the cause names is met (err, the fault's errno; WhenWritableAgain).
QString OpenFailureText(const QString& sName, const QString& sFile, OpenFailure why,
                        const QString& reason = QString(), int err = 0);

// The message of a failed write of a game's files: what failed ("更新开奖号码
// 失败"), the file and the reason (FaultFileText, FaultReasonText).
QString WriteFailureText(const QString& failed, const FileFault& fault);

// What the message of statistics that could not be written promises, by
// the cause (err, the fault's errno; WhenWritableAgain): "重新生成分析数据"
// chosen again writes them. Empty where the cause names no condition.
QString RebuildAgainText(int err);

// What the messages of a failed write promise for the change kept in the
// program, by the cause (err, the fault's errno; WhenWritableAgain): a
// change of the game's definition written again at the next change, game
// or exit, and the draws kept in the draw editor for another "更新".
QString DefinitionKeptText(int err);
QString DrawsKeptText(int err);

// The message telling the user why an edited draw list was refused, the
// draws staying as they were: the statistics cannot take them
// (statsRefusal, the game's StatsRefusal, says why), it holds more draws
// than a game keeps, or none could be read from it.
QString RefusedDrawsText(const DrawList& list, const QString& statsRefusal = QString());

// The messages of a game whose statistics cannot take its draws (reason,
// the game's StatsRefusal): opened with views that hold no draw, and a
// rebuild of its statistics that failed.
QString StatsRefusedOpenText(const QString& sName, const QString& reason);
QString StatsRefusedRebuildText(const QString& reason);

} // namespace kelton
