// The filter window's conditions at work: the switches and value boxes of
// the condition panel that store what the user sets, and the filter run.

#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "core/msg_service.h"
#include "data/condition_slots.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/value_set.h"
#include "engine/stat.h"
#include "filter/filter_run.h"
#include "filter/ui/filter_form.h"
#include "filter/value_pick.h"
#include "pickers/ui/pick.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/message_box.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// The highest value a picked set keeps.

int16_t Ticked(const QCheckBox* box)
{
    // Turns a check box into the 1 or 0 flag that the document setters take.
    return box->isChecked() ? 1 : 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Switches

void fFilter::chkFilter_Click(int index)
{
    // A busy refill, a tab with no data view, or a row outside the condition rows makes the click
    // store nothing.
    if (m_isBusy || !ShownView() || index < 0 || index >= ConditionRows())
        return;
    const QScopedValueRollback busy(m_isBusy, true);
    const auto i = static_cast<size_t>(index);
    // The row's value box and its tolerance switch are usable only while the row is on.
    m_ui.TxtFilter[i]->setEnabled(m_ui.chkFilter[i]->isChecked());
    m_ui.chkFilter2[i]->setEnabled(m_ui.chkFilter[i]->isChecked());
    m_doc.SetConditionOn(ShownViewIndex(), static_cast<int16_t>(index), Ticked(m_ui.chkFilter[i]));
}

void fFilter::chkFilter2_Click(int index)
{
    if (m_isBusy || !ShownView() || index < 0 || index >= ConditionRows())
        return;
    const QScopedValueRollback busy(m_isBusy, true);
    m_doc.SetConditionTolerated(ShownViewIndex(), static_cast<int16_t>(index),
                                Ticked(m_ui.chkFilter2[static_cast<size_t>(index)]));
}

void fFilter::chkFilterErr_Click()
{
    if (m_isBusy || !ShownView())
        return;
    {
        // The flag covers only the enabling of the box. It is cleared before the store, because
        // RefreshFilter returns at once while m_isBusy is set.
        const QScopedValueRollback busy(m_isBusy, true);
        m_ui.TxtFilterErr->setEnabled(m_ui.chkFilterErr->isChecked());
    }
    // Every window showing tolerances follows, this one too.
    m_doc.SetConditionOn(ShownViewIndex(), Slot::Tolerance(m_bcMain), Ticked(m_ui.chkFilterErr));
}

void fFilter::ChkErr_Click()
{
    const auto game = Game();
    if (m_isBusy || !game)
        return;
    {
        // As in chkFilterErr_Click, the flag is cleared before the store, so a refill caused by it
        // is not blocked.
        const QScopedValueRollback busy(m_isBusy, true);
        m_ui.TxtErr->setEnabled(m_ui.ChkErr->isChecked());
    }
    // Every window showing tolerances follows, this one too.
    m_doc.SetToleranceOn(GameDocument::Tolerance::Total, Ticked(m_ui.ChkErr));
}

void fFilter::chkOtherErr_Click()
{
    const auto game = Game();
    if (m_isBusy || !game)
        return;
    // Here the flag is still held during the store, unlike the total tolerance's handler.
    const QScopedValueRollback busy(m_isBusy, true);
    m_ui.TxtOtherErr->setEnabled(m_ui.chkOtherErr->isChecked());
    m_doc.SetToleranceOn(GameDocument::Tolerance::OtherFilters, Ticked(m_ui.chkOtherErr));
}

void fFilter::chkOther_Click(int index)
{
    const auto game = Game();
    // Indices 0 to 2 are the three rows OtherFilterRow gives: match, history and gather.
    if (m_isBusy || !game || index < 0 || index > 2)
        return;
    const auto i = static_cast<size_t>(index);
    const QScopedValueRollback busy(m_isBusy, true);
    const OtherRow row = OtherFilterRow(i);
    row.ErrSwitch->setEnabled(row.Switch->isChecked());
    m_doc.SetOtherFilterOn(static_cast<GameDocument::OtherFilter>(index), Ticked(row.Switch));
}

void fFilter::chkOtherErr_Click(int index)
{
    const auto game = Game();
    if (m_isBusy || !game || index < 0 || index > 2)
        return;
    const QScopedValueRollback busy(m_isBusy, true);
    m_doc.SetOtherFilterTolerated(static_cast<GameDocument::OtherFilter>(index),
                                  Ticked(OtherFilterRow(static_cast<size_t>(index)).ErrSwitch));
}

// One click switches a whole column on when all of it is off, and off as
// soon as any box of it is on; every box that changes stores its value
// through its own handler.
void fFilter::SwitchColumn(const std::vector<QCheckBox*>& boxes, const std::function<void(int)>& click,
                           QWidget* header)
{
    // For example, boxes off, off, off give anyOn false, and all three are switched on. Boxes on,
    // off, on give anyOn true, and only boxes 0 and 2 are switched off and clicked.
    const bool anyOn =
        std::any_of(boxes.begin(), boxes.end(), [](const QCheckBox* b) { return b->isChecked(); });
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A box already at the target value is skipped, so its handler does not run again.
        if (boxes[i]->isChecked() == !anyOn)
            continue;
        boxes[i]->setChecked(!anyOn);
        click(static_cast<int>(i));
    }
    // The focus moves to the page header after the column switch.
    header->setFocus();
}

void fFilter::cmdSelAll_Click()
{
    // Each column reuses its row handler, so the enabling of boxes and the stores follow the same
    // rules as a single click.
    SwitchColumn(
        m_ui.chkFilter, [this](int i) { chkFilter_Click(i); }, m_ui.picChipInDataHeader);
}

void fFilter::cmdSelErr_Click()
{
    SwitchColumn(
        m_ui.chkFilter2, [this](int i) { chkFilter2_Click(i); }, m_ui.picChipInDataHeader);
}

void fFilter::cmdSelAllOther_Click()
{
    SwitchColumn(
        {m_ui.chkMatch, m_ui.chkHistory, m_ui.chkGather}, [this](int i) { chkOther_Click(i); },
        m_ui.picChipInOtherHeader);
}

void fFilter::cmdSelErrOther_Click()
{
    SwitchColumn(
        {m_ui.chkMatchErr, m_ui.chkHistoryErr, m_ui.ChkGatherErr}, [this](int i) { chkOtherErr_Click(i); },
        m_ui.picChipInOtherHeader);
}

// ---------------------------------------------------------------------------
// Value boxes: a set is entered only through the picker

void fFilter::TxtFilter_Click(int index)
{
    const auto game = Game();
    const CStat* stat = ShownView();
    // A disabled box, which belongs to a row that is off, opens no picker.
    if (!game || !stat || index < 0 || index >= ConditionRows() ||
        !m_ui.TxtFilter[static_cast<size_t>(index)]->isEnabled())
        return;
    const auto k = static_cast<int16_t>(index);
    GameDocument& doc = m_doc;
    // ConditionPickText supplies the picker's bounds, value names and hint for slot k, using the
    // target issue and its text.
    const ValuePickText text = ConditionPickText(*game, *stat, k, doc.TargetIssue(), doc.TargetIssueText());
    // The picker starts from the stored set, whatever the box shows.
    const QString picked =
        ShowSelVal(RangeToStr(stat->ShrinkVal(k)), text.Low, text.High, text.Names, text.Hint);
    const QScopedValueRollback busy(m_isBusy, true);
    // The picker's text is parsed into a set limited to 0..kConditionValueHigh before it is
    // stored, with the busy flag held.
    doc.SetConditionValues(ShownViewIndex(), k, StrToRange(picked, 0, kConditionValueHigh));
    TxtFilter_Change(index);
}

// A row of 0 or more means a condition box. Otherwise the box pointer chooses the total, the
// view's own, or the other-filters tolerance picker.
void fFilter::ValueBox_Click(QLineEdit* box, int row)
{
    if (row >= 0)
        TxtFilter_Click(row);
    else if (box == m_ui.TxtErr)
        TxtErr_Click();
    else if (box == m_ui.TxtFilterErr)
        TxtFilterErr_Click();
    else if (box == m_ui.TxtOtherErr)
        TxtOtherErr_Click();
}

void fFilter::TxtFilter_Change(int index)
{
    const CStat* stat = ShownView();
    if (stat && index >= 0 && index < ConditionRows())
        m_ui.TxtFilter[static_cast<size_t>(index)]->setText(
            RangeToStr(stat->ShrinkVal(static_cast<int16_t>(index))));
}

void fFilter::TxtFilterErr_Click()
{
    const auto game = Game();
    const CStat* stat = ShownView();
    if (!game || !stat || !m_ui.TxtFilterErr->isEnabled())
        return;
    const auto own = Slot::Tolerance(m_bcMain);
    // The picker's bounds for the view's own tolerance come from ShrinkHL(own, 0) and
    // ShrinkHL(own, 1).
    const QString picked = ShowSelVal(RangeToStr(stat->ShrinkVal(own)), game->HeadData.ShrinkHL(own, 0),
                                      game->HeadData.ShrinkHL(own, 1), QString(), QString());
    m_doc.SetConditionValues(ShownViewIndex(), own, StrToRange(picked, 0, kConditionValueHigh));
    // The box is filled again from the stored set, not from the picker's text.
    m_ui.TxtFilterErr->setText(RangeToStr(stat->ShrinkVal(own)));
}

void fFilter::TxtErr_Click()
{
    const auto game = Game();
    if (!game || !m_ui.TxtErr->isEnabled())
        return;
    // The picker offers 0..200, but the text is parsed with the general limit
    // 0..kConditionValueHigh.
    const QString picked = ShowSelVal(RangeToStr(game->ShrinkAllErrVal), 0, 200, QString(), QString());
    m_doc.SetToleranceValues(GameDocument::Tolerance::Total, StrToRange(picked, 0, kConditionValueHigh));
    TxtErr_Change();
}

void fFilter::TxtOtherErr_Click()
{
    const auto game = Game();
    if (!game || !m_ui.TxtOtherErr->isEnabled())
        return;
    // The picker for the other-filters tolerance offers 0..3.
    const QString picked = ShowSelVal(RangeToStr(game->ShrinkOtherErrVal), 0, 3, QString(), QString());
    const QScopedValueRollback busy(m_isBusy, true);
    m_doc.SetToleranceValues(GameDocument::Tolerance::OtherFilters,
                             StrToRange(picked, 0, kConditionValueHigh));
    TxtOtherErr_Change();
}

// ---------------------------------------------------------------------------
// The filter run

void fFilter::cmdGetFilter_Click()
{
    const auto game = Game();
    if (!m_loaded || !game || m_isBusy)
        return;
    GameDocument& doc = m_doc;
    if (doc.Bets().BetCount() < 1) {
        // With no bets, the grid is cut to its header and redrawn before the message.
        m_ui.msgResult->SetRows(1);
        m_ui.msgResult->SetRedraw(true);
        MsgBox(this, QMessageBox::Information, u"操作提示"_s, u"需要投注后才可以过滤！"_s);
        return;
    }
    // Settings that CheckFilterSettings rejects stop the run before anything is filtered.
    if (!CheckFilterSettings()) {
        m_ui.msgResult->SetRedraw(true);
        MsgBox(this, QMessageBox::Information, u"操作提示"_s, u"过滤指标设置存在错误，请更正后再过滤！"_s);
        return;
    }
    // The other filters run with the items the panel shows.
    UpDateOtherFilter();
    const int32_t issue = doc.TargetIssue();
    // A target position below the game's NumCount first asks the drawn-issue question; any answer
    // but OK stops the run.
    if (issue < game->NumCount() &&
        MsgBox(this, QMessageBox::NoIcon, u"操作提示"_s, DrawnIssueQuestion(doc.TargetIssueText()),
               QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;

    CMsg msg;
    // RunDocumentFilter filters the document's bets, with progress through msg and the stop
    // question; only a refused step is reported.
    const RemovalOutcome outcome = RunDocumentFilter(doc, msg, AskToStop(this));
    ReportStepRefusal(outcome);
}

} // namespace kelton
