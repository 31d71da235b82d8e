// The filter window's checks of its scheme, reported in the main window's
// side panel, and the commands that open the neighbouring windows.

#include "core/msg_service.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "filter/filter_run.h"
#include "filter/scheme_check.h"
#include "filter/ui/filter_form.h"
#include "filter/ui/scheme_panel.h"
#include "host/ui/shell_windows.h"
#include "host/ui/window_host.h"
#include "platform/services.h"

namespace kelton {

SchemePanel* fFilter::SidePanel() const
{
    // Null when no link was given or when the panel it points at no longer exists; a QPointer
    // clears itself when its object is destroyed.
    return m_sidePanel ? m_sidePanel->data() : nullptr;
}

void fFilter::VerifyScheme()
{
    const auto game = Game();
    // Does nothing until Form_Load has built the window and while no game is open.
    if (!m_loaded || !game)
        return;
    // The issues listed: every draw, then "下期".
    const GameDocument& doc = m_doc;
    // The count matches the target-issue list: with 5 drawn issues it is 6, the last item being
    // "下期".
    const PanelContent content =
        kelton::VerifyScheme(*game, doc.TargetIssue(), game->NumCount() + 1, doc.TargetIssueText());
    if (SchemePanel* panel = SidePanel())
        panel->Fill(content);
}

bool fFilter::CheckFilterSettings()
{
    const auto game = Game();
    if (!game)
        return false;
    const PanelContent content = SettingsCheckPanel(kelton::CheckFilterSettings(*game));
    if (SchemePanel* panel = SidePanel())
        panel->Fill(content);
    // Passes only when the check has no findings, whether or not a side panel is docked to show
    // them.
    return content.Total == 0;
}

void fFilter::cmdChipInNearLay_Click()
{
    const ShellWindows& windows = m_windows;
    // No extreme-range window is registered, so there is nothing to open.
    if (!windows.FilterBoundForm)
        return;
    CMsg msg;
    const MsgBusyGuard wait(msg);
    if (IChildForm* form = windows.FilterBoundForm())
        form->ShowForm();
}

void fFilter::ShowOtherFilterPage(int page)
{
    const IWindowHost* host = Service<IWindowHost>();
    IOtherFilterPanel* pages = host ? host->PicOtherFilter() : nullptr;
    if (!pages)
        return;
    // Closing first stores the open page before another opens; any page besides 0 and 1 opens
    // generating/restraining.
    pages->CmdOtherFilterClose_Click();
    if (page == 0)
        pages->ShowMatch();
    else if (page == 1)
        pages->ShowHistory();
    else
        pages->ShowGather();
}

void fFilter::cmdMatch_Click()
{
    ShowOtherFilterPage(0);
}

void fFilter::cmdHistory_Click()
{
    ShowOtherFilterPage(1);
}

void fFilter::cmdGather_Click()
{
    ShowOtherFilterPage(2);
}

} // namespace kelton
