// The filter window's condition panel: the tabs, the refill of the rows
// from the shown data view, and the link from a row to the analysis window.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>

#include "data/condition_slots.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/value_set.h"
#include "engine/stat.h"
#include "filter/ui/filter_form.h"

namespace kelton {

// Returns the tab as a one-based number: the bar's zero-based index plus one, so the first tab is
// 1 (the other-filters page in RefreshFilter), and a bar with no current tab gives -1 + 1 = 0.
int fFilter::SelectedTab() const
{
    return m_ui.tspChipIn->currentIndex() + 1;
}

// Takes the same one-based position that SelectedTab returns and subtracts one for the bar, so
// SelectTab(1) shows the first tab.
void fFilter::SelectTab(int tabPosition)
{
    {
        // The blocker stops the bar's change signal while the index is set, so the refill runs
        // once, through the explicit call below. That call also runs when the index was already
        // there, where Qt sends no change signal.
        const QSignalBlocker quiet(m_ui.tspChipIn);
        m_ui.tspChipIn->setCurrentIndex(tabPosition - 1);
    }
    tspChipIn_Click();
}

void fFilter::tspChipIn_Click()
{
    RefreshFilter();
}

// A negative index from TabView means the tab has no data view; ShownView and LblFilter_Click both
// check for it.
int16_t fFilter::ShownViewIndex() const
{
    return TabView(SelectedTab());
}

const CStat* fFilter::ShownView() const
{
    const auto game = Game();
    const int16_t view = ShownViewIndex();
    // Returns null when no game is loaded or the tab has no view; callers then have nothing to
    // show or store.
    return game && view >= 0 ? game->StatView(view) : nullptr;
}

// The other-filters widgets and the data-page widgets are shown in turn: exactly one of the two
// groups is visible after each call.
void fFilter::ShowOtherPage(bool other)
{
    m_ui.picChipInOtherHeader->setVisible(other);
    m_ui.PicChipInOther->setVisible(other);
    m_ui.picChipInData->setVisible(!other);
    m_rowsArea->setVisible(!other);
    m_ui.picChipInDataHeader->setVisible(!other);
    m_ui.ChkErr->setVisible(!other);
    m_ui.TxtErr->setVisible(!other);
    // The rows' scroll bar shows on a data page when the rows overflow.
    m_ui.vslChipIn->setVisible(!other && m_ui.vslChipIn->maximum() > 1);
}

void fFilter::RefreshFilter()
{
    const auto game = Game();
    // The switch handlers in the run file return at once while m_isBusy is set, so any of them run
    // by the setChecked calls below store nothing back.
    if (m_isBusy || !m_loaded || !game)
        return;
    // The rollback resets m_isBusy on every return path below, including the two early returns.
    QScopedValueRollback busy(m_isBusy, true);
    if (SelectedTab() == 1) {
        ShowOtherPage(true);
        // The other filters' tolerance as stored, as the total tolerance is
        // shown on a data page: a window built anew shows it too.
        m_ui.chkOtherErr->setChecked(game->ShrinkOtherErrSel != 0);
        m_ui.TxtOtherErr->setText(RangeToStr(game->ShrinkOtherErrVal));
        m_ui.TxtOtherErr->setEnabled(m_ui.chkOtherErr->isChecked());
        // The order match, history, gather matches OtherFilterRow(0..2), the same order
        // cmdSelAllOther_Click uses for its boxes.
        const int16_t sel[3] = {game->FilterMatch.Sel, game->FilterHistory.Sel, game->FilterGather.Sel};
        const int16_t errSel[3] = {game->FilterMatch.ErrSel, game->FilterHistory.ErrSel,
                                   game->FilterGather.ErrSel};
        for (size_t i = 0; i < 3; ++i) {
            const OtherRow row = OtherFilterRow(i);
            row.Switch->setChecked(sel[i] != 0);
            // The tolerance switch is ticked from its stored value even while it stays disabled
            // because its filter is off.
            row.ErrSwitch->setEnabled(row.Switch->isChecked());
            row.ErrSwitch->setChecked(errSel[i] != 0);
        }
        return;
    }

    ShowOtherPage(false);
    m_ui.ChkErr->setChecked(game->ShrinkAllErrSel != 0);
    m_ui.TxtErr->setText(RangeToStr(game->ShrinkAllErrVal));
    m_ui.TxtErr->setEnabled(m_ui.ChkErr->isChecked());
    const CStat* stat = ShownView();
    if (!stat)
        return;
    // The view's own tolerance has its own slot, Slot::Tolerance(m_bcMain), apart from the
    // condition rows filled in the loop.
    const auto own = Slot::Tolerance(m_bcMain);
    m_ui.chkFilterErr->setChecked(stat->ShrinkSel(own) != 0);
    m_ui.TxtFilterErr->setText(RangeToStr(stat->ShrinkVal(own)));
    m_ui.TxtFilterErr->setEnabled(m_ui.chkFilterErr->isChecked());
    // Row k reads slot k: the same index picks the switch, the tolerance switch, the value box and
    // the stored on flag, tolerated flag and set.
    for (size_t k = 0; k < m_ui.chkFilter.size(); ++k) {
        const auto kind = static_cast<int16_t>(k);
        m_ui.chkFilter[k]->setChecked(stat->ShrinkSel(kind) != 0);
        m_ui.chkFilter2[k]->setChecked(stat->ShrinkErr(kind) != 0);
        m_ui.TxtFilter[k]->setText(RangeToStr(stat->ShrinkVal(kind)));
        const bool on = m_ui.chkFilter[k]->isChecked();
        m_ui.TxtFilter[k]->setEnabled(on);
        m_ui.chkFilter2[k]->setEnabled(on);
    }
}

// The box's text is replaced by the stored total tolerance, or cleared when no game is loaded, so
// the box only shows what the picker stored.
void fFilter::TxtErr_Change()
{
    const auto game = Game();
    m_ui.TxtErr->setText(game ? RangeToStr(game->ShrinkAllErrVal) : QString());
}

void fFilter::TxtOtherErr_Change()
{
    const auto game = Game();
    m_ui.TxtOtherErr->setText(game ? RangeToStr(game->ShrinkOtherErrVal) : QString());
}

// Passes the clicked row's label to the analysis form of the shown view; the label's "tag"
// property chooses what that form lays out.
void fFilter::LblFilter_Click(int index)
{
    const int16_t view = TabView(SelectedTab());
    // Nothing happens when the tab has no view, the view index is outside CStat::kViewCount, or
    // the row index is outside the condition rows.
    if (view < 0 || view >= CStat::kViewCount || index < 0 || index >= ConditionRows())
        return;
    // The analysis form for a view can be null; then the click does nothing.
    if (IInferForm* form = m_windows.InferForms[static_cast<size_t>(view)])
        form->ShowLay(m_ui.LblFilter[static_cast<size_t>(index)]->property("tag").toString());
}

} // namespace kelton
