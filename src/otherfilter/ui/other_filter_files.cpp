// The pages' files: export, import replacing or appending, and section text
// read into a page.

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

#include "core/msg_service.h"
#include "data/app_tables.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "otherfilter/ui/other_filter_panel.h"
#include "otherfilter/ui/page_grid_cells.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/message_box.h"

namespace kelton {

namespace {

// Casts through the numeric value, so OtherPage and OtherFilterKind must both list Match, History,
// Gather as 0, 1, 2.
OtherFilterKind KindOf(OtherPage page)
{
    return static_cast<OtherFilterKind>(static_cast<int>(page));
}

// The filter window's two switches of the page's filter, which write
// straight into the current game's list.
OtherSwitches SwitchesOf(const GameDocument& doc, OtherPage page)
{
    const auto game = doc.Game();
    // With no current game both switches stay 0, and an export then writes Enabled=0 and
    // ErrEnabled=0.
    if (!game)
        return {};
    switch (page) {
    case OtherPage::Match:
        return {game->FilterMatch.Sel, game->FilterMatch.ErrSel};
    case OtherPage::History:
        return {game->FilterHistory.Sel, game->FilterHistory.ErrSel};
    case OtherPage::Gather:
        return {game->FilterGather.Sel, game->FilterGather.ErrSel};
    }
    // Reached only by a page value outside the three cases: the switches are zero.
    return {};
}

void Tell(QWidget* owner, const QString& text)
{
    MsgBox(owner, QMessageBox::NoIcon, QString::fromUtf16(kOtherFileMessageTitle), text);
}

} // namespace

// Takes a snapshot of the page's controls in the form the file functions read. The rows come from
// the grid's item rows without the number column.
OtherPageState COtherFilterPage::State() const
{
    OtherPageState state;
    state.SubErrEnabled = ChkErr()->isChecked();
    state.SubErrText = TxtErr()->text();
    state.Rows = PageRowLines(CFlexGridPageCells(*Grid()));
    return state;
}

// state holds the page after import. When appending, its first `before` rows are the grid's own
// rows, so only the rows from index `before` onward are added. When replacing, the grid is cut
// back to its header row and refilled.
void COtherFilterPage::TakeImport(const OtherPageState& state, bool append, qsizetype before)
{
    CFlexGridPageCells cells(*Grid());
    Grid()->SetRedraw(false);
    if (append) {
        AddPageLines(cells, state.Rows.mid(before));
    } else {
        Grid()->SetRows(1);
        AddPageLines(cells, state.Rows);
        ChkErr()->setChecked(state.SubErrEnabled);
        // setChecked emits no clicked signal, so this call is what makes the value box's enabled
        // state follow the imported check.
        ChkErr_Click();
        TxtErr()->setText(state.SubErrText);
    }
    FitColumns();
    ApplyHighlight();
    Grid()->SetRedraw(true);
}

// Imports text into a copy of the page's state. The grid changes only when the outcome is
// Imported, so any other outcome leaves the page as it was.
OtherImportOutcome PicOtherFilter::OpenPage(OtherPage page, const QString& text, bool append)
{
    COtherFilterPage* shown = Page(page);
    OtherPageState state = shown->State();
    // Counted before the import, because appending grows state.Rows.
    const qsizetype before = state.Rows.size();
    const OtherImportOutcome outcome = ImportOtherSectionText(text, KindOf(page), state, append);
    if (outcome == OtherImportOutcome::Imported)
        shown->TakeImport(state, append, before);
    return outcome;
}

void PicOtherFilter::OpenFile(OtherPage page, bool append)
{
    const OtherFilterKind kind = KindOf(page);
    const OtherFileTextSet texts = OtherFileTexts(kind);
    const QString path = GetOpenFile(this, texts.ImportTitle, OtherFileFilter(kind, AppTitle()));
    // A cancelled dialog gives an empty path, and a path that is not a regular file is dropped
    // without a message.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QCoreApplication::processEvents();
    CMsg msg;
    msg.StartShowMsg(QString::fromUtf16(kOtherImportStatus));
    // The guard lives to the end of the function, the early return included.
    const MsgBusyGuard busy(msg);
    COtherFilterPage* shown = Page(page);
    OtherPageState state = shown->State();
    const qsizetype before = state.Rows.size();
    // A file without the page's section, one that cannot be read, is too
    // large, or would take the page past its limit leaves the page as it
    // was.
    if (const OtherImportOutcome outcome = ImportOtherFilterFile(path, kind, state, append);
        outcome != OtherImportOutcome::Imported) {
        Tell(this, OtherImportFailure(kind, outcome));
        return;
    }
    shown->TakeImport(state, append, before);
    Tell(this, texts.ImportDone);
}

void PicOtherFilter::SaveFile(OtherPage page)
{
    const OtherFilterKind kind = KindOf(page);
    const OtherFileTextSet texts = OtherFileTexts(kind);
    const QString path = GetSaveFile(this, texts.ExportTitle, OtherFileFilter(kind, AppTitle()));
    if (path.isEmpty())
        return;
    QCoreApplication::processEvents();
    CMsg msg;
    msg.StartShowMsg(QString::fromUtf16(kOtherExportStatus));
    const MsgBusyGuard busy(msg);
    const SaveOutcome written =
        WriteOtherFilterFile(path, kind, SwitchesOf(m_doc, page), Page(page)->State());
    // SaveOutcome is tested as a truth value for success. On failure its Reason names why the file
    // could not be written.
    Tell(this, written ? texts.ExportDone : OtherExportFailure(path, written.Reason));
}

} // namespace kelton
