#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <QString>

#include "core/child_forms.h"
#include "data/app_tables.h"
#include "data/game_document.h"
#include "data/lotto_items.h"
#include "data/server_info.h"
#include "data/setting_record.h"
#include "data/ssq_file.h"

namespace kelton {

class CLottorData;

// The application's state: the settings and the game document, which
// holds the current lottery. The application context owns one (main makes it; a test makes
// a fresh one) and hands it to the windows when it makes them; nothing
// reaches it any other way. The fixed name tables are constant data
// (data/app_tables.h, platform/name_tables.h).
struct AppState {
    static constexpr int16_t InferCount = 8; // data views
    static_assert(std::tuple_size_v<InferFormSet> == InferCount);

    AppState();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // The child windows are being unloaded for real, not only hidden.
    int16_t FormsClosing = 0;

    // The full path of the settings file. (The help pages are in the
    // program folder's HelpFolder(), platform/help_pages.h.)
    QString SetFilePath;

    // The settings file (data/settings.h): the settings record, the server
    // information, the container object, the list of installed games and
    // how the file fared when it was read.
    SettingRecordType SettingRecord;
    ServerInfo SysInfo;
    CSsqFile SetSsqFile;
    CLottoItem LottoItems;
    SettingsFileState SetFileState = SettingsFileState::NotRead;
    // The game list's text as the settings file holds it: as read at start
    // (a fresh list's when none was read) or as last written.
    QString GameListInFile;

    // The current lottery as the windows share it, with the filter
    // session: the document owns the game, the game controller
    // (shell/game_controller.h) opens it and lets it go, everything else
    // reads it through the document (Document.Game()) and changes it
    // through its operations; the windows subscribe to its signals.
    GameDocument Document;
};

} // namespace kelton
