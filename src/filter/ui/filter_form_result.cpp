// The filter window's bets: making them, the count line, the result grid
// with its popup and keys, editing, adding, copying and deleting bets, and
// the result toolbar's steps.

#include <optional>
#include <utility>
#include <vector>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcut>

#include "core/msg_service.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "filter/bet_commands.h"
#include "filter/result_grid.h"
#include "filter/ui/filter_form.h"
#include "host/ui/shell_windows.h"
#include "host/ui/window_host.h"
#include "host/ui/xp_toolbar.h"
#include "pickers/ui/pick.h"
#include "platform/services.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/grid_popup.h"
#include "platform/ui/message_box.h"
#include "platform/ui/stored_colour.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// The popup entries whose keys work while the result grid has the focus.
constexpr MainCommand kKeyedEntries[] = {MainCommand::FilterView, MainCommand::FilterAdd,
                                         MainCommand::FilterDelect, MainCommand::FilterSort};

} // namespace

// The returned callback shows an OK/Cancel box owned by owner and yields true only for OK. It
// keeps the raw owner pointer, so it is for use only while that widget exists.
StopQuestion fFilter::AskToStop(QWidget* owner)
{
    return [owner](const QString& question) {
        return MsgBox(owner, QMessageBox::NoIcon, u"操作提示"_s, question,
                      QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
}

// ---------------------------------------------------------------------------
// Making bets

void fFilter::cmdSingle_Click()
{
    const auto game = Game();
    if (!game)
        return;
    GameDocument& doc = m_doc;
    CMsg msg;
    // The window shows the new list on the document's word.
    const ExpandOutcome outcome = doc.ChangeBets([&](BetList& bets) {
        // ExpandBets fills the list from the offered bet type, the game's selection and BcMain. It
        // reports progress through msg and asks the stop question through the callback. ChangeBets
        // hands back whatever the lambda returns.
        return ExpandBets(doc.OfferedBetType(), SelectionOf(*game), game->HeadData.BcMain, bets, msg,
                          AskToStop(this));
    });
    // Only a failed expansion is reported; a success shows nothing here.
    if (!outcome.Ok())
        MsgBox(this, QMessageBox::Information, u"系统提示"_s, outcome.Message());
}

// ---------------------------------------------------------------------------
// Count line and result grid

void fFilter::ShowResultCount()
{
    if (!m_loaded)
        return;
    const BetList& bets = m_doc.Bets();
    // The first two toolbar buttons follow the list's undo and redo state.
    m_ui.tbrResult->Button(0)->setEnabled(bets.CanUndo());
    m_ui.tbrResult->Button(1)->setEnabled(bets.CanRedo());
    m_ui.lblCount->setText(bets.CountText());
    ShowPage();
}

// Row 0 is the header and has no text. For other rows, RowData holds the list index of the bet,
// not its grid row.
QString fFilter::ResultCellText(int row, int col) const
{
    if (row < 1)
        return QString();
    return kelton::ResultCellText(m_doc.Bets(), m_ui.msgResult->RowData(row), col,
                                  {m_bcMain, m_bcWidth, m_mrWidth});
}

void fFilter::ShowPage()
{
    const auto game = Game();
    if (!m_loaded || !game)
        return;
    CFlexGrid* grid = m_ui.msgResult;
    GameDocument& doc = m_doc;
    const BetList& bets = doc.Bets();
    // The grid is cut to its header first, so rows from an earlier list go away even when the new
    // list is empty.
    grid->SetRows(1);
    if (bets.BetCount() == 0) {
        grid->SetHighLight(GridHighLight::Never);
        // An emptied list starts afresh for the game's positions.
        const int16_t bm = game->HeadData.BM;
        // The reset runs only when some part differs from a fresh direct list for the game's BM,
        // so a list already in that state is left untouched.
        if (bets.BM() != bm || bets.BetStep() != 0 || bets.BetLastStep() != 0 ||
            bets.Type() != BetType::Direct)
            doc.ChangeBets([bm](BetList& list) { list.Reset(bm); });
        return;
    }

    CMsg msg;
    {
        // The busy guard lasts for the block, so its message ends before the highlight and scroll
        // below.
        const MsgBusyGuard busy(msg, u"正在显示"_s);
        msg.DoEvents();
        // With redraw off, the grid is not repainted cell by cell during the fill; redraw is
        // turned on again at the end of the block.
        grid->SetRedraw(false);
        for (int c = 0; c < grid->Cols(); ++c)
            grid->SetColAlignment(c, Qt::AlignCenter);
        // Every live bet gets a row; its cells read their text from the
        // list when they are shown.
        const std::vector<int32_t> live = bets.LivePositions();
        // Grid row r holds list index live[r - 1]. For example, live = {0, 2, 5} gives 4 grid
        // rows, and row 3 stores 5, so bets that are not live get no row.
        const int rows = static_cast<int>(live.size());
        grid->SetRows(rows + 1);
        // The number columns in the game's colours.
        std::vector<std::pair<int, QColor>> colours;
        // Colours are gathered once per column, then applied to every row; the bound checks both
        // the grid's columns and the game's column list.
        const std::vector<ResultColumn> columns = ResultGridColumns(game->HeadData);
        for (int c = 0; c < grid->Cols() && c < static_cast<int>(columns.size()); ++c) {
            if (const std::optional<int32_t> rgb = columns[static_cast<size_t>(c)].RowColour)
                colours.emplace_back(c, ToQColor(*rgb));
        }
        for (int r = 1; r <= rows; ++r) {
            grid->SetRowData(r, live[static_cast<size_t>(r - 1)]);
            for (const auto& [c, colour] : colours)
                grid->SetCellForeColor(r, c, colour);
        }
        // After the fill, the last bet is the current row, with columns 1 to the last selected.
        grid->SetRow(rows);
        grid->SetCol(1);
        grid->SetColSel(grid->Cols() - 1);
        grid->SetRedraw(true);
    }
    grid->SetHighLight(grid->Rows() > 1 ? GridHighLight::Always : GridHighLight::Never);
    ShowCurrentBet();
}

void fFilter::ShowCurrentBet()
{
    CFlexGrid* grid = m_ui.msgResult;
    // The view scrolls only after the grid was worked by keys (m_resultByKeys) and while its focus
    // proxy holds the focus.
    if (m_resultByKeys && grid->focusProxy() && grid->focusProxy()->hasFocus())
        grid->ScrollIntoView(grid->Row(), grid->FixedCols());
}

// ---------------------------------------------------------------------------
// Editing, adding, copying

void fFilter::ViewFilterSel()
{
    const auto game = Game();
    GameDocument& doc = m_doc;
    const BetList& bets = doc.Bets();
    const int row = m_ui.msgResult->Row();
    if (!m_loaded || !game || !BetRowCommandsEnabled(row, bets.BetCount()))
        return;
    const int32_t i = m_ui.msgResult->RowData(row);
    if (i < 0 || i >= bets.BetCount())
        return;
    const std::span<const int16_t> digits = bets.Digits(i);
    // The picker edits a copy, so the list changes, through ChangeBets, only when PickBetNumber
    // confirms.
    std::vector<int16_t> work(digits.begin(), digits.end());
    if (!PickBetNumber(game->HeadData, work))
        return;
    doc.ChangeBets([&](BetList& list) { list.SetDigits(i, work); });
    // The list is shown again; the edited bet stays the current row.
    m_ui.msgResult->SetRow(row);
    ShowCurrentBet();
}

void fFilter::AddFilter()
{
    const auto game = Game();
    if (!m_loaded || !game)
        return;
    // The new bet starts as BM + 1 zeros; for BM 5 that is six digits.
    std::vector<int16_t> work(static_cast<size_t>(game->HeadData.BM) + 1, 0);
    if (!PickBetNumber(game->HeadData, work))
        return;
    // A bet typed in holds no type: begun with it, the list is of the type
    // the window offers.
    GameDocument& doc = m_doc;
    doc.ChangeBets([&](BetList& bets) { bets.AddBet(work, doc.OfferedBetType()); });
    MsgBox(this, QMessageBox::Information, u"操作提示"_s, u"已经增加到最后一注！"_s);
}

void fFilter::CopyResultAll()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is cleared before the list's text is set, using m_bcMain for the layout.
    clipboard->clear();
    clipboard->setText(m_doc.Bets().CopyText(m_bcMain));
}

// ---------------------------------------------------------------------------
// Steps

void fFilter::ReportStepRefusal(const RemovalOutcome& outcome)
{
    // An empty message means the outcome needs no report.
    const QString message = StepRefusalMessage(outcome.Result);
    if (!message.isEmpty())
        MsgBox(this, QMessageBox::Information, u"操作提示"_s, message);
}

void fFilter::DelResultSel()
{
    const int row = m_ui.msgResult->Row();
    const int rowSel = m_ui.msgResult->RowSel();
    if (!m_loaded || !DeleteSelectionApplies(row, rowSel))
        return;
    CMsg msg;
    // The current row and the selection end give the first and last list indices of the selected
    // bets; both go to kelton::DelResultSel.
    const int32_t first = m_ui.msgResult->RowData(row);
    const int32_t last = m_ui.msgResult->RowData(rowSel);
    const RemovalOutcome outcome = m_doc.ChangeBets(
        [&](BetList& bets) { return kelton::DelResultSel(bets, first, last, msg, AskToStop(this)); });
    ReportStepRefusal(outcome);
}

void fFilter::DelResultAll()
{
    GameDocument& doc = m_doc;
    if (!m_loaded || doc.Bets().BetCount() < 1)
        return;
    CMsg msg;
    const RemovalOutcome outcome =
        doc.ChangeBets([&](BetList& bets) { return kelton::DelResultAll(bets, msg); });
    ReportStepRefusal(outcome);
}

void fFilter::tbrResult_ButtonClick(const QString& sKey)
{
    if (!m_loaded)
        return;
    // The busy flag holds for the whole step and its focus handling, and the rollback clears it on
    // return.
    const QScopedValueRollback busy(m_isBusy, true);
    const auto control = [this](const QString& key) {
        QAction* button = m_ui.tbrResult->ButtonByKey(key);
        return button ? m_ui.tbrResult->widgetForAction(button) : nullptr;
    };
    QWidget* undo = control(u"Prev"_s);
    QWidget* redo = control(u"Next"_s);
    QWidget* pressed = control(sKey);
    // This is worked out before the step, because the step can disable the pressed button, and Qt
    // then moves the focus away from it.
    const bool keysOnStep = pressed && pressed->hasFocus() && (pressed == undo || pressed == redo);
    GameDocument& doc = m_doc;
    if (sKey == QLatin1String("Prev")) {
        doc.ChangeBets([](BetList& bets) { bets.Undo(); });
    } else if (sKey == QLatin1String("Next")) {
        doc.ChangeBets([](BetList& bets) { bets.Redo(); });
    } else if (sKey == QLatin1String("Refresh")) {
        doc.ChangeBets([](BetList& bets) { bets.Compact(); });
    }
    // Undo or redo pressed by the keys: the keys stay on it while it can act
    // again, else go to the other step (the focus went on to 刷新 as the
    // button was disabled, and a second undo needed Shift+Tab first).
    if (keysOnStep) {
        // The focus stays on the pressed step while it is still enabled; otherwise it goes to the
        // other step if that one is enabled and visible.
        QWidget* other = pressed == undo ? redo : undo;
        QWidget* keep = pressed->isEnabled() ? pressed : other;
        if (keep && keep->isEnabled() && keep->isVisible())
            keep->setFocus(Qt::TabFocusReason);
    }
}

// ---------------------------------------------------------------------------
// The popup and its keys

void fFilter::MakeResultShortcuts()
{
    const IWindowHost* host = Service<IWindowHost>();
    if (!host)
        return;
    // Each keyed entry that has a shortcut gets a QShortcut on the grid, which runs the entry
    // through RunPopupEntry; entries with no shortcut are skipped.
    for (const MainCommand command : kKeyedEntries) {
        const QAction* entry = host->Entry(command);
        if (!entry || entry->shortcut().isEmpty())
            continue;
        auto* key = new QShortcut(entry->shortcut(), m_ui.msgResult);
        const std::string_view name = MainCommandName(command);
        key->setObjectName(u"key_"_s + QLatin1StringView(name.data(), static_cast<qsizetype>(name.size())));
        // WidgetWithChildrenShortcut makes the key work only while the focus is in the grid or one
        // of its children.
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, [this, command] { RunPopupEntry(command); });
    }
}

void fFilter::EnableBetRowEntries()
{
    const IWindowHost* host = Service<IWindowHost>();
    if (!host)
        return;
    // The view and delete entries are enabled only when the current row is a bet row, as
    // BetRowCommandsEnabled judges from the row and the bet count.
    const bool onBet = BetRowCommandsEnabled(m_ui.msgResult->Row(), m_doc.Bets().BetCount());
    for (const MainCommand command : {MainCommand::FilterDelect, MainCommand::FilterView}) {
        if (QAction* entry = host->Entry(command))
            entry->setEnabled(onBet);
    }
    // The batch replace needs its dialog too.
    if (QAction* entry = host->Entry(MainCommand::FilterReplace))
        entry->setEnabled(onBet && static_cast<bool>(m_windows.MrReplace));
}

void fFilter::RunPopupEntry(MainCommand command)
{
    const IWindowHost* host = Service<IWindowHost>();
    if (!host)
        return;
    // The enabled state is refreshed first, so a key cannot trigger an entry that the current row
    // does not allow.
    EnableBetRowEntries();
    QAction* entry = host->Entry(command);
    if (entry && entry->isEnabled() && entry->isVisible())
        entry->trigger();
}

void fFilter::msgResult_MouseUp(Qt::MouseButton button, QPoint pos)
{
    const IWindowHost* host = Service<IWindowHost>();
    if (button != Qt::RightButton || !host)
        return;
    // The entries act on the bet pointed at (or on the selection it lies in).
    CFlexGrid* grid = m_ui.msgResult;
    // PopupRow picks the row from the mouse row, the current row, the selection end and the row
    // count. A result of zero or less leaves the selection as it is.
    if (const int row = PopupRow(grid->MouseRow(), grid->Row(), grid->RowSel(), grid->Rows()); row > 0) {
        grid->SetRow(row);
        grid->SetCol(grid->FixedCols());
        grid->SetColSel(grid->Cols() - 1);
    }
    PopupResultMenu(m_ui.msgResult->mapToGlobal(pos));
}

void fFilter::msgResult_KeyDown(QKeyEvent* event)
{
    if (!IsPopupKey(*event))
        return;
    event->accept();
    CFlexGrid* grid = m_ui.msgResult;
    // Setting m_resultByKeys lets ShowCurrentBet scroll the current row into view before the menu
    // opens.
    m_resultByKeys = true;
    ShowCurrentBet();
    // Beside the current row: never over the bet it acts on.
    const IWindowHost* host = Service<IWindowHost>();
    const QMenu* menu = host ? host->Menu(MainMenu::Filter) : nullptr;
    // The menu's size-hint height lets PopupBesideCell place it next to the current row rather
    // than over it.
    PopupResultMenu(
        PopupBesideCell(*grid, grid->Row(), grid->FixedCols(), menu ? menu->sizeHint().height() : 0));
}

void fFilter::PopupResultMenu(QPoint globalPos)
{
    const IWindowHost* host = Service<IWindowHost>();
    if (!host)
        return;
    EnableBetRowEntries();
    if (QMenu* menu = host->Menu(MainMenu::Filter))
        menu->popup(globalPos);
}

// ---------------------------------------------------------------------------
// Parts that come with their own windows

void fFilter::cmdPrintFilter_Click()
{
    // PrintPreview is a callable; when it is empty there is no print window and nothing happens.
    const auto& preview = m_windows.PrintPreview;
    if (!preview)
        return;
    CMsg msg;
    // The guard lives to the end of the function, so its message covers the whole preview call.
    MsgBusyGuard busy(msg, u"加载打印窗口"_s);
    IWindowHost* host = Service<IWindowHost>();
    preview(host ? host->HostWidget() : nullptr);
}

} // namespace kelton
