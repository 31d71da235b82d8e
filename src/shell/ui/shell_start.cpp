#include "shell/ui/shell_start.h"

#include <chrono>
#include <memory>
#include <optional>

#include "core/msg_service.h"
#include "data/app_state.h"
#include "data/first_start.h"
#include "data/settings.h"

#include "host/ui/shell_windows.h"
#include "shell/ui/about_dialog.h"
#include "shell/ui/option_dialog.h"
#include "shell/ui/upgrade_dialog.h"

namespace kelton {

namespace {

// Seeds the program folder, or lists the games its list lacks; the
// settings file records the list as soon as it changed, and the outcome
// says when it could not.
SeedOutcome SeedAndRecord(AppState& app, EarlySampleGame* early)
{
    std::optional<UnwrittenAtStart> unwritten;
    SeedOutcome out = SeedProgramFolder(
        app.LottoItems, app.SetFileState,
        [&app, &unwritten] {
            QString failure;
            int error = 0;
            if (!SaveSetFile(app, QString::fromLatin1(kSetFileKey), &failure, &error))
                unwritten = UnwrittenAtStart{
                    UnwrittenAtStart::Kind::Settings,
                    UnwrittenFile(QStringLiteral("设置文件"), app.SetFilePath, failure), error};
        },
        early);
    if (unwritten)
        out.Unwritten.push_back(*unwritten);
    return out;
}

} // namespace

void InstallShellWindows(ShellWindows& windows, AppState& app)
{
    windows.OnlineInfoAtStart = true;
    // The settings file records the sample game as soon as its data file is
    // complete, before its statistics are built.
    windows.SeedFirstStart = [](AppState& app) { return SeedAndRecord(app, nullptr); };
    windows.OptionDialog = [&app](QWidget* owner) { ShowOptionDialog(app.SettingRecord, owner); };
    windows.UpgradeDialog = [&app](QWidget* owner) {
        ShowUpgradeDialog(app.SysInfo, app.SettingRecord, owner);
    };
    windows.AboutBox = [&app](QWidget* owner) { ShowAboutBox(app.SysInfo, owner); };
}

void BeginFirstStart(ShellWindows& windows)
{
    AppState read;
    IniSystem(read);
    auto early = std::make_shared<EarlySampleGame>();
    early->BeginIfFirstStart(read.LottoItems, read.SetFileState);
    if (!early->Begun())
        return;
    windows.SeedFirstStart = [early](AppState& app) {
        {
            // The window stays painted and busy while the game is made.
            CMsg msg;
            const MsgBusyGuard busy(msg);
            while (!early->Ready(std::chrono::milliseconds(16)))
                msg.DoEvents();
        }
        return SeedAndRecord(app, early.get());
    };
}

} // namespace kelton
