// The main window's commands: the menu entries, the entries of the two
// popups the child windows show, and the toolbar buttons that run them.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QStatusBar>

#include "core/msg_service.h"
#include "data/app_state.h"
#include "data/lottor_data.h"
#include "data/text_helpers.h"
#include "host/ui/app_context.h"
#include "host/ui/child_form.h"
#include "host/ui/main_toolbar.h"
#include "host/ui/shell_windows.h"
#include "host/ui/xp_toolbar.h"
#include "platform/help_pages.h"
#include "platform/services.h"
#include "platform/string_table.h"
#include "platform/ui/grid_cells.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/message_box.h"
#include "shell/ui/mdi_main.h"
#include "shell/ui/web_open.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// A command's needs: a loaded game, and the window it opens or calls (its
// entry in the registry of windows; none for the main window's own commands).
struct CommandNeeds {
    // The command whose entry UpdateCommands enables or disables.
    MainCommand Entry;
    // True when the command also needs a loaded game (m_gameCommands).
    bool Game;
    // Tests the registry for the command's window; nullptr when the command calls no window, and
    // then only the game rule applies.
    bool (*Installed)(const ShellWindows&);
};

// Reads one slot of the registry of windows through a pointer to member and converts it to bool,
// so the table can name the slot a command needs without a function of its own per slot.
template <auto Slot> bool Has(const ShellWindows& windows)
{
    // A slot that is set converts to true; an empty one to false, which keeps its commands
    // disabled.
    return static_cast<bool>(windows.*Slot);
}

// The table UpdateCommands walks; each row is checked on its own. Entries not listed here (the
// toolbar and status-bar switches, the web pages, the user guide, the list copy, the Window menu)
// are never enabled or disabled by UpdateCommands. The filter popup's rows need no game, unlike
// the Bets menu's entries that call the same windows.
const CommandNeeds kCommandNeeds[] = {
    {MainCommand::SysDataLottor, false, Has<&ShellWindows::ChooseGame>},
    {MainCommand::SysOption, false, Has<&ShellWindows::OptionDialog>},
    {MainCommand::SysDataEdit, true, Has<&ShellWindows::DataSetForm>},
    {MainCommand::SysLottorOption, true, Has<&ShellWindows::LottoOption>},
    {MainCommand::OnlineDownLoadData, true, Has<&ShellWindows::DataSetForm>},
    {MainCommand::OnlineUpgrade, false, Has<&ShellWindows::UpgradeDialog>},
    {MainCommand::DataRefresh, true, nullptr},
    {MainCommand::ChipInFilter, true, Has<&ShellWindows::FilterForm>},
    {MainCommand::ChipInWay, true, Has<&ShellWindows::WayForm>},
    {MainCommand::ChipInGet, true, Has<&ShellWindows::FilterForm>},
    {MainCommand::ChipInPut, true, Has<&ShellWindows::FilterForm>},
    {MainCommand::ChipInOpen, true, Has<&ShellWindows::DataInOut>},
    {MainCommand::ChipInSave, true, Has<&ShellWindows::DataInOut>},
    {MainCommand::ChipInSaveData, true, Has<&ShellWindows::DataInOut>},
    {MainCommand::ChipInQuery, true, Has<&ShellWindows::HitQuery>},
    {MainCommand::HelpAbout, false, Has<&ShellWindows::AboutBox>},
    // The filter window's popup.
    {MainCommand::FilterOpen, false, Has<&ShellWindows::DataInOut>},
    {MainCommand::FilterSave, false, Has<&ShellWindows::DataInOut>},
    {MainCommand::FilterCopy, false, Has<&ShellWindows::FilterForm>},
    {MainCommand::FilterView, false, Has<&ShellWindows::FilterForm>},
    {MainCommand::FilterAdd, false, Has<&ShellWindows::FilterForm>},
    {MainCommand::FilterReplace, false, Has<&ShellWindows::MrReplace>},
    {MainCommand::FilterDelect, false, Has<&ShellWindows::FilterForm>},
    {MainCommand::FilterDelectAll, false, Has<&ShellWindows::FilterForm>},
    {MainCommand::FilterSort, false, Has<&ShellWindows::FilterForm>},
};

} // namespace

// Each call adds one more connection per entry, so a second call would run every handler twice on
// one click.
void MDIMain::ConnectCommands()
{
    // Connects a plain entry; triggered carries the checked flag, which a handler without
    // parameters drops.
    const auto on = [this](MainCommand command, void (MDIMain::*handler)()) {
        connect(Entry(command), &QAction::triggered, this, handler);
    };
    // Entries that carry a tick: the handler decides the tick, so the one
    // the menu has just flipped is put back first.
    const auto onTicked = [this](QAction* entry, std::function<void()> handler) {
        // A checkable entry has already flipped its tick when triggered(checked) arrives; setting
        // it back to !checked makes the handler see the tick as it was before the click. Example:
        // an open analysis window's entry is ticked; the click clears it, this restores it, and
        // ClickInferMenu reads true, so it closes the window.
        connect(entry, &QAction::triggered, this, [entry, handler](bool checked) {
            entry->setChecked(!checked);
            handler();
        });
    };

    on(MainCommand::SysDataLottor, &MDIMain::mnuSysDataLottor_Click);
    on(MainCommand::SysOption, &MDIMain::mnuSysOption_Click);
    // mnuSysBar_Click flips the restored tick itself and makes the toolbar follow it.
    onTicked(Entry(MainCommand::SysBar), [this] { mnuSysBar_Click(); });
    onTicked(Entry(MainCommand::SysStatus), [this] { mnuSysStatus_Click(); });
    on(MainCommand::SysDataEdit, &MDIMain::mnuSysDataEdit_Click);
    on(MainCommand::SysLottorOption, &MDIMain::mnuSysLottorOption_Click);
    on(MainCommand::OnlineDownLoadData, &MDIMain::mnuOnlineDownLoadData_Click);
    on(MainCommand::OnlineUpgrade, &MDIMain::mnuOnlineUpgrade_Click);
    on(MainCommand::OnlineWWW, &MDIMain::mnuOnlineWWW_Click);
    on(MainCommand::OnlineService, &MDIMain::mnuOnlineService_Click);
    on(MainCommand::OnlineNew, &MDIMain::mnuOnlineNew_Click);
    // One data-menu entry per view; i is captured by value, so each entry calls ClickInferMenu
    // with its own view.
    for (int i = 0; i < kViewCount; ++i)
        onTicked(m_dataInfer[i], [this, i] { ClickInferMenu(i); });
    on(MainCommand::DataRefresh, &MDIMain::mnuDataRefresh_Click);
    on(MainCommand::ChipInFilter, &MDIMain::mnuChipInFilter_Click);
    on(MainCommand::ChipInWay, &MDIMain::mnuChipInWay_Click);
    on(MainCommand::ChipInGet, &MDIMain::mnuChipInGet_Click);
    on(MainCommand::ChipInPut, &MDIMain::mnuChipInPut_Click);
    on(MainCommand::ChipInOpen, &MDIMain::mnuChipInOpen_Click);
    on(MainCommand::ChipInSave, &MDIMain::mnuChipInSave_Click);
    on(MainCommand::ChipInSaveData, &MDIMain::mnuChipInSaveData_Click);
    on(MainCommand::ChipInQuery, &MDIMain::mnuChipInQuery_Click);
    on(MainCommand::HelpGuide, &MDIMain::mnuHelpGuide_Click);
    // The Help menu's online entry opens the same first site address as the Online menu's.
    on(MainCommand::HelpOnline, &MDIMain::mnuOnlineWWW_Click);
    on(MainCommand::HelpAbout, &MDIMain::mnuHelpAbout_Click);
    // The filter popup's open and save entries run the Bets menu's handlers, so both reach the
    // same DataInOut dialog modes.
    on(MainCommand::FilterOpen, &MDIMain::mnuChipInOpen_Click);
    on(MainCommand::FilterSave, &MDIMain::mnuChipInSave_Click);
    on(MainCommand::FilterCopy, &MDIMain::mnuFilterCopy_Click);
    on(MainCommand::FilterView, &MDIMain::mnuFilterView_Click);
    on(MainCommand::FilterAdd, &MDIMain::mnuFilterAdd_Click);
    on(MainCommand::FilterReplace, &MDIMain::mnuFilterReplace_Click);
    on(MainCommand::FilterDelect, &MDIMain::mnuFilterDelect_Click);
    on(MainCommand::FilterDelectAll, &MDIMain::mnuFilterDelectAll_Click);
    on(MainCommand::FilterSort, &MDIMain::mnuFilterSort_Click);
    on(MainCommand::ListCopy, &MDIMain::mnuListCopy_Click);
}

// Walks the table, then the data-menu entries, then the toolbar. The toolbar pass must come last,
// because each button copies its entry's state as just set.
void MDIMain::UpdateCommands()
{
    const ShellWindows& windows = m_context.Windows;
    for (const CommandNeeds& command : kCommandNeeds) {
        // Both rules must hold. Example: ChipInWay with its window installed but no game loaded
        // gives (false || false) && true, so it is disabled; SysOption needs no game and only its
        // dialog slot.
        const bool ready =
            (m_gameCommands || !command.Game) && (!command.Installed || command.Installed(windows));
        Entry(command.Entry)->setEnabled(ready);
    }
    // A data-menu entry needs a loaded game and the analysis window of its view made (its
    // InferForms slot non-null).
    for (int i = 0; i < kViewCount; ++i)
        m_dataInfer[i]->setEnabled(m_gameCommands && windows.InferForms[static_cast<size_t>(i)]);
    // Only buttons of the Command role follow an entry; the Prev and Next buttons are left to the
    // window history (EnablePrev, EnableNext).
    for (const MainToolbarItem& item : kMainToolbar) {
        if (item.Kind == MainToolbarItem::Role::Command)
            m_tbr1->ButtonByKey(QLatin1String(item.Key))->setEnabled(Entry(item.Command)->isEnabled());
    }
    // The data button drops its menu down whenever a game is loaded.
    m_tbr1->Button(kDataButton)->setEnabled(m_gameCommands);
}

// Looks the key up in the toolbar table; an unknown key does nothing.
void MDIMain::Tbr1_ButtonClick(const QString& sKey)
{
    const MainToolbarItem* item = MainToolbarButton(sKey.toStdString());
    if (!item)
        return;
    switch (item->Kind) {
    case MainToolbarItem::Role::PrevWindow:
        m_winHistory.WinHistPrev();
        break;
    case MainToolbarItem::Role::NextWindow:
        m_winHistory.WinHistNext();
        break;
    case MainToolbarItem::Role::Command:
        // Triggering the entry runs exactly what the menu runs, through the same connection, tick
        // handling included.
        Entry(item->Command)->trigger();
        break;
    // Any other kind of button, such as the data button, has nothing to run here.
    default:
        break;
    }
}

// Calls the registry's factory for the filter window; nullptr when the slot is empty.
IChildForm* MDIMain::FilterChild() const
{
    const ShellWindows& windows = m_context.Windows;
    return windows.FilterForm ? windows.FilterForm() : nullptr;
}

// nullptr when there is no filter window or it does not implement IFilterForm; every filter
// command below then does nothing.
IFilterForm* MDIMain::FilterForm() const
{
    return dynamic_cast<IFilterForm*>(FilterChild());
}

// Every failure message of these commands goes through this one warning box with the same title
// and a lone Ok button.
void MDIMain::ReportError(const QString& sText)
{
    MsgBox(this, QMessageBox::Warning, LoadResString(Res::OperationError), sText, QMessageBox::Ok);
}

// ---------------------------------------------------------------------------
// System menu

void MDIMain::mnuSysDataLottor_Click()
{
    // Without a chooser, or when the chooser returns false, nothing changes; otherwise the
    // chooser's selected item is the chosen game.
    const ShellWindows& windows = m_context.Windows;
    if (!windows.ChooseGame || !windows.ChooseGame(this))
        return;

    AppState& app = m_context.State;
    const CLottoItem& items = app.LottoItems;
    const QString path = items.LottoItemGet(items.SelectItem(), CLottoItem::kItemPath);
    // An empty canonical path means the data file cannot be found. The message names the full
    // path, or the item's name when the item has no path, and the selection goes back to the game
    // still open.
    if (CLottorData::CanonicalDataPath(path).isEmpty()) {
        const QString shown = path.isEmpty() ? items.LottoItemGet(items.SelectItem(), CLottoItem::kItemName)
                                             : CLottorData::FullDataPath(path);
        ReportError(u"打开彩票失败，找不到彩票数据文件："_s + shown);
        SelectOpenGame();
        return;
    }
    // Choosing the game already open is a no-op: no question, no reload.
    if (m_games.IsOpen(path))
        return; // already loaded
    // What the open game holds unsaved goes with it: asked first.
    if (const QString lost = UnsavedNotice(u"选择其他彩票后"_s);
        !lost.isEmpty() && MsgBox(this, QMessageBox::Question, LoadResString(Res::SystemPrompt),
                                  lost + (lost == UnsavedBetsNotice(u"选择其他彩票后"_s)
                                              ? u"按确定打开选择的彩票，按取消保留这些投注。"_s
                                              : u"按确定打开选择的彩票，按取消留在当前彩票。"_s),
                                  QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
        // Any answer but Ok keeps the open game. The closing line of the question depends on
        // whether the bets notice is all that would be lost (lost equals it exactly then) or more
        // is at stake.
        SelectOpenGame();
        return;
    }

    // The chosen game is opened first: only once it has opened do the
    // previous game's windows close. A game that cannot be opened leaves
    // the open one as it was, its windows, bets and commands.
    const auto closePrevious = [this, &app] {
        // The open page is stored into the game it was opened for and
        // closed, so that it is never pushed into the next game's lists.
        if (m_otherPanel)
            m_otherPanel->CmdOtherFilterClose_Click();
        // Delivers the events pending so far, after the panel has closed its page and before the
        // child windows are unloaded.
        QCoreApplication::processEvents();

        // With FormsClosing set, UnloadChildForms destroys the previous game's windows instead of
        // hiding them; it is cleared again so later unloads only hide.
        app.FormsClosing = kTrue;
        UnloadChildForms();
        if (m_picWindow)
            m_picWindow->hide();
        app.FormsClosing = kFalse;
    };
    // LoadLottor runs closePrevious only after the new game has opened. The filter window is shown
    // only when the main window is already on screen.
    if (LoadLottor(path, closePrevious)) {
        EnableLottoCommands();
        if (isVisible())
            ShowFilterForm();
    } else {
        // The failure names the chosen item, not the game still open.
        ReportLoadFailure(items.LottoItemGet(items.SelectItem(), CLottoItem::kItemName), path);
        SelectOpenGame();
    }
}

// Leaves the selection unchanged when no item's path is the open game's.
void MDIMain::SelectOpenGame()
{
    // The game still open is the one the next start opens, not the one
    // that was chosen and not opened.
    CLottoItem& items = m_context.State.LottoItems;
    // The first item whose path is the open game's wins; a duplicate entry further down is never
    // selected.
    for (int16_t i = 0; i < items.LottoCount(); ++i) {
        if (m_games.IsOpen(items.LottoItemGet(i, CLottoItem::kItemPath))) {
            items.SetSelectItem(i);
            return;
        }
    }
}

// sWhen is set into the middle of the sentence. The trailing blank line lets notices be joined;
// mnuSysDataLottor_Click also compares against this exact text.
QString MDIMain::UnsavedBetsNotice(const QString& sWhen)
{
    return u"投注列表中有尚未保存的投注，"_s + sWhen + u"这些投注和它们的过滤步骤都将丢失。\n\n"_s;
}

// Adds up to three parts in a fixed order (bets, draws, definition). Writing the definition is a
// side effect of building the text, so even a question that is never asked writes it.
QString MDIMain::UnsavedNotice(const QString& sWhen)
{
    GameDocument& doc = m_context.State.Document;
    QString notice = doc.UnsavedBets() ? UnsavedBetsNotice(sWhen) : QString();
    if (doc.UnsavedDraws())
        notice += u"开奖号码的修改未能写入彩票数据文件，"_s + sWhen + u"这些修改将丢失。\n\n"_s;
    // A change typed and not yet written is written now, and one that could
    // not be written may fit now; the question says it when neither is.
    const bool notWritten = [&] {
        // While the flag is set, ReportDefinitionNotSaved returns at once, so a failure here is
        // worded in the question rather than in a box of its own; the rollback restores the flag
        // on the way out.
        const QScopedValueRollback asking(m_askingBeforeLoss, true);
        // A true result is taken as the definition still not written.
        return doc.SaveDefinition();
    }();
    if (notWritten) {
        notice += WriteFailureText(u"彩票设置的更改未能保存"_s,
                                   {doc.DefinitionFaultFile(), doc.DefinitionFaultReason()}) +
                  u"\n"_s + sWhen + u"这些更改将丢失。\n\n"_s;
    }
    // Empty when nothing would be lost, which callers read as no question needed.
    return notice;
}

// Silent while UnsavedNotice words its question and after unload; otherwise the fault's file and
// reason, then what became of the definition.
void MDIMain::ReportDefinitionNotSaved()
{
    if (m_askingBeforeLoss || m_unloaded)
        return;
    const GameDocument& doc = m_context.State.Document;
    ReportError(WriteFailureText(u"彩票设置的更改未能保存"_s,
                                 {doc.DefinitionFaultFile(), doc.DefinitionFaultReason()}) +
                u'\n' + DefinitionKeptText(doc.DefinitionFaultError()));
}

// LoadFailure is empty when no loader tried, and then the user is told nothing.
void MDIMain::ReportLoadFailure(const QString& sName, const QString& sFile)
{
    if (const std::optional<OpenFailure> why = m_games.LoadFailure())
        ReportError(OpenFailureText(sName, CLottorData::FullDataPath(sFile), *why,
                                    m_games.LoadFailureReason(), m_games.LoadFailureError()));
}

// Runs the options dialog from the registry; nothing when it is not installed.
void MDIMain::mnuSysOption_Click()
{
    if (const auto& dialog = m_context.Windows.OptionDialog)
        dialog(this);
}

// onTicked put the tick back first, so this flip yields the clicked state; the setting records
// whether the toolbar is now not hidden.
void MDIMain::mnuSysBar_Click()
{
    QAction* entry = Entry(MainCommand::SysBar);
    entry->setChecked(!entry->isChecked());
    m_tbr1->setVisible(entry->isChecked());
    m_context.State.SettingRecord.SetShowToolBar(Flag(!m_tbr1->isHidden()));
}

// The setting, not the tick, decides: a recorded 0 (hidden) means show now. The tick is then set
// to match and the ticker started or stopped, since it runs only while the status bar shows.
void MDIMain::mnuSysStatus_Click()
{
    AppState& app = m_context.State;
    const bool show = app.SettingRecord.ShowStatusBar() == 0;
    app.SettingRecord.SetShowStatusBar(Flag(show));
    statusBar()->setVisible(show);
    Entry(MainCommand::SysStatus)->setChecked(show);
    UpdateTicker();
}

// Needs both the editor and a loaded game. ShowModal returns the edited draws, or nothing when the
// edit is given up, and then no window is touched.
void MDIMain::mnuSysDataEdit_Click()
{
    const ShellWindows& windows = m_context.Windows;
    IDataSetForm* editor = windows.DataSetForm ? windows.DataSetForm() : nullptr;
    if (!editor || !m_games.HasGame())
        return;
    const std::optional<DrawList> edited = editor->ShowModal(this);
    if (!edited)
        return;

    AppState& app = m_context.State;
    // The child windows are destroyed, not hidden, before the commit, because the controller makes
    // the analysis windows anew.
    app.FormsClosing = kTrue;
    UnloadChildForms();
    app.FormsClosing = kFalse;

    // The controller has the document replace the draws and makes the
    // analysis windows anew; the messages name what went wrong.
    const GameDocument::DrawsOutcome outcome = m_games.CommitDraws(*edited);
    // Replaced needs no message, and neither does a run with no game. Refused names the refusal;
    // every other outcome starts from the write failure, WriteFailed adds what became of the
    // draws, and StatisticsFailed adds the rebuild advice when there is any.
    if (outcome != GameDocument::DrawsOutcome::Replaced) {
        if (const auto game = app.Document.Game()) {
            QString text = outcome == GameDocument::DrawsOutcome::Refused
                               ? RefusedDrawsText(*edited, game->StatsRefusal())
                               : WriteFailureText(u"更新开奖号码失败"_s, game->Fault());
            if (outcome == GameDocument::DrawsOutcome::WriteFailed)
                text += u'\n' + DrawsKeptText(game->Fault().Error);
            else if (const QString again = RebuildAgainText(game->Fault().Error);
                     outcome == GameDocument::DrawsOutcome::StatisticsFailed && !again.isEmpty())
                text += u'\n' + again;
            ReportError(text);
        }
    }
    // Reached on every outcome once the edit was accepted, so the filter window comes back even
    // after a failure.
    ShowFilterForm();
}

void MDIMain::mnuSysLottorOption_Click()
{
    if (const auto& dialog = m_context.Windows.LottoOption)
        dialog(this);
}

// ---------------------------------------------------------------------------
// Online menu

void MDIMain::mnuOnlineDownLoadData_Click()
{
    // Selects the editor's "DownLoad" tab before it is opened; without an editor,
    // mnuSysDataEdit_Click returns at once too.
    const ShellWindows& windows = m_context.Windows;
    if (IDataSetForm* editor = windows.DataSetForm ? windows.DataSetForm() : nullptr)
        editor->SetSelTsp(QStringLiteral("DownLoad"));
    mnuSysDataEdit_Click();
}

void MDIMain::mnuOnlineUpgrade_Click()
{
    if (const auto& dialog = m_context.Windows.UpgradeDialog)
        dialog(this);
}

// The first of the server information's addresses; an empty list gets a warning instead of a page.
void MDIMain::mnuOnlineWWW_Click()
{
    const QStringList& addresses = m_context.State.SysInfo.SysAddress;
    if (addresses.isEmpty()) {
        MsgBox(this, QMessageBox::Warning, LoadResString(Res::SystemPrompt), LoadResString(Res::SiteError),
               QMessageBox::Ok);
        return;
    }
    OpenWebAddress(this, addresses.front());
}

void MDIMain::mnuOnlineService_Click()
{
    // The service address from the server information, opened as given.
    OpenWebAddress(this, m_context.State.SysInfo.SysMenuSever);
}

void MDIMain::mnuOnlineNew_Click()
{
    // The news address from the server information, opened as given.
    OpenWebAddress(this, m_context.State.SysInfo.SysMenuNew);
}

// ---------------------------------------------------------------------------
// Data-analysis menu

void MDIMain::ClickInferMenu(int index)
{
    // An index outside the views does nothing.
    if (index < 0 || index >= kViewCount)
        return;
    // The analysis window sets and clears the tick itself.
    ToggleChildForm(m_context.Windows.InferForms[static_cast<size_t>(index)],
                    m_dataInfer[index]->isChecked());
}

// Needs a loaded game. A true result of RebuildStatistics is taken as failure: a non-empty refusal
// names why the rebuild was refused, otherwise the write failure is shown with any rebuild advice.
void MDIMain::mnuDataRefresh_Click()
{
    GameDocument& doc = m_context.State.Document;
    const auto game = doc.Game();
    if (!game)
        return;
    // FormsClosing stays clear: the child windows only hide. The windows
    // refill their lists on the document's word.
    UnloadChildForms();
    // Unloading first only hides the windows (FormsClosing is clear); they refill their lists on
    // the document's word.
    if (doc.RebuildStatistics()) {
        if (!game->StatsRefusal().isEmpty()) {
            ReportError(StatsRefusedRebuildText(game->StatsRefusal()));
        } else {
            QString text = WriteFailureText(u"重新生成分析数据失败"_s, game->Fault());
            if (const QString again = RebuildAgainText(game->Fault().Error); !again.isEmpty())
                text += u'\n' + again;
            ReportError(text);
        }
    }
    // The filter window is shown again whether or not the rebuild worked.
    ShowFilterForm();
}

// ---------------------------------------------------------------------------
// Bets menu

void MDIMain::mnuChipInFilter_Click()
{
    // The filter window counts as open while its Window-menu entry is visible.
    ToggleChildForm(FilterChild(), Entry(MainCommand::WindowFilter)->isVisible());
}

// Same rule for the way window: open while its Window-menu entry is visible.
void MDIMain::mnuChipInWay_Click()
{
    const ShellWindows& windows = m_context.Windows;
    ToggleChildForm(windows.WayForm ? windows.WayForm() : nullptr,
                    Entry(MainCommand::WindowWay)->isVisible());
}

void MDIMain::mnuChipInGet_Click()
{
    if (IFilterForm* filter = FilterForm())
        filter->OpenChinIn();
}

void MDIMain::mnuChipInPut_Click()
{
    if (IFilterForm* filter = FilterForm())
        filter->SaveChinIn();
}

// The three DataInOut commands differ only in the mode number passed: 2 here, 1 for save, 3 for
// saving the data.
void MDIMain::mnuChipInOpen_Click()
{
    if (const auto& dialog = m_context.Windows.DataInOut)
        dialog(this, 2);
}

void MDIMain::mnuChipInSave_Click()
{
    if (const auto& dialog = m_context.Windows.DataInOut)
        dialog(this, 1);
}

void MDIMain::mnuChipInSaveData_Click()
{
    if (const auto& dialog = m_context.Windows.DataInOut)
        dialog(this, 3);
}

// The query runs inside a MainWait(true) and MainWait(false) pair on the progress service; nothing
// happens when HitQuery is not installed.
void MDIMain::mnuChipInQuery_Click()
{
    const auto& query = m_context.Windows.HitQuery;
    if (!query)
        return;
    CMsg msg;
    msg.MainWait(true);
    query(this);
    msg.MainWait(false);
}

// ---------------------------------------------------------------------------
// Help menu

QString MDIMain::HelpTopic() const
{
    // The active child window; while the main window itself is not the
    // active window, the child window that was active last. A closed (hidden)
    // window is none.
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    // activeSubWindow is null while the work area is not active; currentSubWindow then gives the
    // child window that was active last.
    if (!sub)
        sub = m_mdi->currentSubWindow();
    // A hidden frame counts as none. Example: a shown window named "FInfer" gives "FInfer.htm";
    // none, or an empty name, gives "qy.htm".
    const IChildForm* form = sub && sub->isVisible() ? ChildFormOf(sub) : nullptr;
    const QString name = form ? form->Name() : QString();
    return (name.isEmpty() ? QStringLiteral("qy") : name) + QStringLiteral(".htm");
}

void MDIMain::mnuHelpGuide_Click()
{
    // Opens the topic for the current child window from the help folder in the help viewer.
    ShowHelpTopic(HelpFolder(), HelpTopic());
}

void MDIMain::mnuHelpAbout_Click()
{
    if (const auto& dialog = m_context.Windows.AboutBox)
        dialog(this);
}

// ---------------------------------------------------------------------------
// The popups of the filter window and the analysis windows

void MDIMain::mnuFilterCopy_Click()
{
    if (IFilterForm* filter = FilterForm())
        filter->CopyResultAll();
}

void MDIMain::mnuFilterView_Click()
{
    if (IFilterForm* filter = FilterForm())
        filter->ViewFilterSel();
}

void MDIMain::mnuFilterAdd_Click()
{
    if (IFilterForm* filter = FilterForm())
        filter->AddFilter();
}

void MDIMain::mnuFilterReplace_Click()
{
    if (const auto& dialog = m_context.Windows.MrReplace)
        dialog(this);
}

void MDIMain::mnuFilterDelect_Click()
{
    if (IFilterForm* filter = FilterForm())
        filter->DelResultSel();
}

void MDIMain::mnuFilterDelectAll_Click()
{
    if (IFilterForm* filter = FilterForm())
        filter->DelResultAll();
}

// Sorting is done by pressing the filter window's own "Refresh" result button.
void MDIMain::mnuFilterSort_Click()
{
    if (IFilterForm* filter = FilterForm())
        filter->tbrResult_ButtonClick(QStringLiteral("Refresh"));
}

// Copies only from a window named "FInfer" (any case) that provides a grid; any other active
// window, or none, does nothing.
void MDIMain::mnuListCopy_Click()
{
    IChildForm* form = ActiveChild();
    if (!form || form->Name().compare(QLatin1String("FInfer"), Qt::CaseInsensitive) != 0)
        return;
    auto* source = dynamic_cast<IGridCopySource*>(form);
    IGridCells* grid = source ? source->msgMain() : nullptr;
    if (!grid)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is cleared before the selection's text is set.
    clipboard->clear();
    clipboard->setText(GridSelectionText(*grid));
}

} // namespace kelton
