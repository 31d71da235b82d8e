#include "games/ui/game_windows.h"

#include <memory>

#include <QPointer>

#include "data/app_state.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/settings.h"
#include "games/ui/data_set_form.h"
#include "games/ui/lotto_logo.h"
#include "games/ui/lotto_option.h"
#include "host/ui/shell_windows.h"
#include "platform/ui/modal_dialog.h"

namespace kelton {

bool RunGameChooser(AppState& app, QWidget* owner)
{
    const auto game = app.Document.Game();
    const QString loaded = game ? game->FilePath() : QString();
    // The whole settings file as it stands, with the list just changed.
    const GameListWriter writeList = [&app]() -> std::optional<FileFault> {
        QString failure;
        int err = 0;
        if (SaveSetFile(app, QString::fromLatin1(kSetFileKey), &failure, &err) || failure.isEmpty())
            return std::nullopt;
        return FileFault{app.SetFilePath, failure, err};
    };
    FLottoLogo chooser(app.LottoItems, app.SettingRecord, loaded, writeList, owner);
    ExecModal(chooser);
    return chooser.ClickOk();
}

void RunLottoOption(GameDocument& doc, QWidget* owner)
{
    // The open game, read while its options are shown: the dialog is modal,
    // so no other game opens meanwhile, and what it changes goes through
    // the document, which writes it at once.
    const auto game = doc.Game();
    if (!game)
        return;
    // Periods out of range are put right at once and stay so even when the
    // dialog is cancelled.
    doc.RepairPeriods();
    FLottoOption options(doc.Options(), game->HeadData, owner);
    if (ExecModal(options) == QDialog::Accepted)
        doc.SetOptions(options.Shown());
}

void InstallGameWindows(ShellWindows& windows, AppState& app)
{
    windows.ChooseGame = [&app](QWidget* owner) { return RunGameChooser(app, owner); };
    windows.LottoOption = [&app](QWidget* owner) { RunLottoOption(app.Document, owner); };
    // One draw editor for the run; it belongs to the main window it is
    // first shown over and is made anew should that window go. The
    // registry's entry keeps it (copies of the entry share it).
    windows.DataSetForm = [&app, form = std::make_shared<QPointer<FDataSet>>()]() -> IDataSetForm* {
        if (!*form)
            *form = new FDataSet(app.Document, app.SettingRecord, app.SysInfo);
        return form->data();
    };
}

} // namespace kelton
