// The analysis window's chart views: the ranking chart, the indicator
// trends with their condition box, and the miss statistics.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "analysis/condition_link.h"
#include "analysis/indicator_series.h"
#include "analysis/miss_stats.h"
#include "analysis/ranking.h"
#include "analysis/ui/infer_form.h"
#include "chart/ui/qvx_chart.h"
#include "data/condition_slots.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "data/value_set.h"
#include "engine/stat.h"
#include "filter/value_pick.h"
#include "pickers/ui/pick.h"
#include "platform/name_tables.h"
#include "platform/string_table.h"
#include "platform/ui/message_box.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

} // namespace

// ---------------------------------------------------------------------------
// Ranking chart

void FInfer::OptStat_Click(int16_t index)
{
    // The eight OptStat buttons take indices 0 to 7, and a click during a build is ignored.
    if (m_isBusy || index < 0 || index > 7)
        return;
    // false: the window is busy for the run, but no main wait is shown.
    const ViewRun run(*this, false);
    SetupTopBar(1);
    NameView(m_ui.OptStat[static_cast<size_t>(index)]->text());
    const CLottorHead& head = *Stat().HeadData();
    // The ranking chart reads its area from the second subarea list, not the one the number tables
    // use.
    const RankArea area = RankChartArea(head, m_ui.cboPTSubarea2->currentIndex());
    const ChartData data =
        RankChart(Stat(), Secondary(), index, m_range.StatPeriod, area, m_ui.chkPTSort->isChecked(),
                  u"号码:"_s + m_ui.cboPTSubarea2->currentText());
    // The remembered kind is passed plus one; the chart's return value is not kept here.
    m_ui.chMain->StatData(data, 0, static_cast<int16_t>(m_memory.RankChartKind + 1),
                          RankTitle(index, Stat().CustomStat()));
    // A remembered 0 becomes -2, so the next ranking chart passes -1.
    if (m_memory.RankChartKind == 0)
        m_memory.RankChartKind = -2;
    m_ui.chMain->show();
}

// ---------------------------------------------------------------------------
// Indicator trends

void FInfer::OptFilter_Click(int16_t index)
{
    // The index is checked against OptFilter's own size, since the number of trend options varies.
    if (m_isBusy || index < 0 || index >= static_cast<int>(m_ui.OptFilter.size()))
        return;
    const ViewRun run(*this, true);
    SetupTopBar(4);
    NameView(m_ui.OptFilter[static_cast<size_t>(index)]->text());
    const CLottorHead& head = *Stat().HeadData();
    // Only kinds up to the last main position load the condition box; other kinds keep the box as
    // SetupTopBar left it, unchecked, empty and disabled.
    if (index <= Slot::Position(head.BcMain)) {
        m_ui.TxtFilter->show();
        m_ui.TxtFilter->setText(RangeToStr(Stat().ShrinkVal(index)));
        // The text box is editable only while the stored condition is on.
        const bool on = Stat().ShrinkSel(index) != 0;
        m_ui.chkFilter->setChecked(on);
        m_ui.TxtFilter->setEnabled(on);
        m_ui.chkFilter->setEnabled(ConditionBoxEnabled(index, head.BcMain, m_doc.DirectBets()));
    }
    ChartData series;
    const int16_t kinds[] = {index};
    // Kind 19 builds its series from the cycle array, and every other kind from the filter array
    // for that one kind; both return true on failure.
    const bool failed = index == 19 ? GetCycleArray(Stat(), m_range.RangeStart, m_range.RangeEnd, series)
                                    : GetFilterArray(Stat(), Secondary(), kinds, m_range.RangeStart,
                                                     m_range.RangeEnd, series);
    // On failure the chart still gets a header naming the kind.
    if (failed)
        series = HeaderOnlySeries(index == 19 ? IndicatorName(19) : KindName(head, index));
    // The title comes from the series as built, before an empty one is replaced.
    const QString title = TrendTitle(head, index, series);
    // A series without points becomes one empty point, labelled with the text of cell (0, 1).
    if (series.PointCount() < 1)
        series = OneEmptyPoint(ChartCellText(series.At(0, 1)));
    // The kind the chart returns is remembered, and a returned 0 is stored as -1.
    m_memory.TrendChartKind = m_ui.chMain->StatData(series, 1, m_memory.TrendChartKind, title, -1, 255, 3);
    if (m_memory.TrendChartKind == 0)
        m_memory.TrendChartKind = -1;
    m_ui.chMain->show();
}

// Gathers the captions of the kinds that have a condition box and matches them with the current
// view name; a negative result means no such kind is shown, and every caller tests for it. With no
// head, bcMain is 0.
int16_t FInfer::ShownConditionKind() const
{
    const int16_t bcMain = Stat().HeadData() ? Stat().HeadData()->BcMain : 0;
    std::vector<QString> captions;
    for (int k = 0; k <= Slot::Position(bcMain) && k < static_cast<int>(m_ui.OptFilter.size()); ++k)
        captions.push_back(m_ui.OptFilter[static_cast<size_t>(k)]->text());
    return kelton::ShownConditionKind(captions, bcMain, m_currentViewName);
}

void FInfer::chkFilter_Click()
{
    // Skips changes made while a view is built or while RefreshFilter loads the box.
    if (m_isBusy)
        return;
    // The text box follows the checkbox, and the document stores the state as 1 or 0 for this
    // window's view.
    const bool on = m_ui.chkFilter->isChecked();
    m_ui.TxtFilter->setEnabled(on);
    const int16_t k = ShownConditionKind();
    if (k >= 0)
        m_doc.SetConditionOn(m_view, k, on ? 1 : 0);
}

// Runs on textEdited and puts the stored range back over what was typed, so values change only
// through the picker in TxtFilter_Click.
void FInfer::TxtFilter_Change()
{
    const int16_t k = ShownConditionKind();
    if (k >= 0)
        m_ui.TxtFilter->setText(RangeToStr(Stat().ShrinkVal(k)));
}

// Builds the picker's limits, names and hint from the game and the target issue, shows the picker,
// and stores its answer parsed in 0..kConditionValueHigh; the box is then refilled from the stored
// values.
void FInfer::TxtFilter_Click()
{
    const int16_t k = ShownConditionKind();
    const auto game = m_doc.Game();
    if (k < 0 || !game)
        return;
    const ValuePickText text =
        ConditionPickText(*game, Stat(), k, m_doc.TargetIssue(), m_doc.TargetIssueText());
    const QString answer = ShowSelVal(m_ui.TxtFilter->text(), text.Low, text.High, text.Names, text.Hint);
    m_doc.SetConditionValues(m_view, k, StrToRange(answer, 0, kConditionValueHigh));
    TxtFilter_Change();
}

// Does nothing before the window is loaded or when no condition kind is shown.
void FInfer::RefreshFilter()
{
    const int16_t k = ShownConditionKind();
    if (k < 0 || !m_loaded)
        return;
    {
        // Busy only while the box is loaded, so chkFilter_Click does not store the values back.
        const QScopedValueRollback busy(m_isBusy, true);
        m_ui.chkFilter->setChecked(Stat().ShrinkSel(k) != 0);
        m_ui.TxtFilter->setText(RangeToStr(Stat().ShrinkVal(k)));
    }
    // Enabling is done after busy is released, and the text box follows the loaded checkbox state.
    m_ui.chkFilter->setEnabled(ConditionBoxEnabled(k, Stat().HeadData()->BcMain, m_doc.DirectBets()));
    m_ui.TxtFilter->setEnabled(m_ui.chkFilter->isChecked());
}

// ---------------------------------------------------------------------------
// Miss statistics

void FInfer::optFilterMiss_Click(int16_t index)
{
    // The four single-kind miss options take indices 0 to 3.
    if (!m_isBusy && index >= 0 && index <= 3)
        ShowMiss(index, false);
}

void FInfer::optFilterMiss2_Click(int16_t index)
{
    // The five paired miss options take indices 0 to 4.
    if (!m_isBusy && index >= 0 && index <= 4)
        ShowMiss(index, true);
}

void FInfer::ShowMiss(int16_t index, bool pair)
{
    const ViewRun run(*this, false);
    // Top bar layout 8 for paired statistics and 7 for a single kind.
    SetupTopBar(pair ? 8 : 7);
    NameView(pair ? m_ui.optFilterMiss2[static_cast<size_t>(index)]->text()
                  : m_ui.optFilterMiss[static_cast<size_t>(index)]->text());
    const CLottorHead& head = *Stat().HeadData();
    // A list with no selection (-1) reads as kind 0.
    const auto kindA = static_cast<int16_t>(std::max(0, m_ui.cboPTFilter->currentIndex()));
    const auto kindB = static_cast<int16_t>(std::max(0, m_ui.cboPTFilter2->currentIndex()));
    const MissRange a = KindRange(head, kindA);
    const MissRange b = KindRange(head, kindB);
    // A pair has one slot for each combination of the two kinds' values; a single kind has one
    // slot per value in its range.
    const int32_t slots = pair ? PairSlotCount(a, b) : a.Count();
    // Beyond kMaxPairSlots the user is told the count and nothing is charted.
    if (pair && slots > kMaxPairSlots) {
        MsgBox(this, QMessageBox::Information, LoadResString(Res::OperationPrompt),
               u"这两个指标的数值组合太多（%1组），不能进行组合统计。"_s.arg(slots));
        return;
    }
    // One slot number per record in the selected range, from which the misses are counted.
    const std::vector<int32_t> recordSlots =
        pair ? PairSlots(Stat(), kindA, a, kindB, b, m_range.RangeStart, m_range.RangeEnd)
             : KindSlots(Stat(), kindA, a, m_range.RangeStart, m_range.RangeEnd);
    const auto stat = static_cast<MissStat>(index);
    const QString name =
        pair ? PairSeriesName(m_ui.cboPTFilter->currentText(), a, m_ui.cboPTFilter2->currentText(), b)
             : m_currentViewName;
    ChartData data =
        MissChart(MissValues(CountMisses(recordSlots, slots), stat), stat, pair ? 0 : a.Low, name);
    if (data.PointCount() < 1)
        data = OneEmptyPoint(name); // a kind without values: nothing of the chart before stays
    const auto game = m_doc.Game();
    // The game's own lottery name is preferred, and the statistics head's name is used when no
    // game is open.
    const QString lottor = game ? game->HeadData.LottorName : head.LottorName;
    // A reference, so single and paired charts each remember their own kind.
    int16_t& chartKind = pair ? m_memory.PairMissChartKind : m_memory.MissChartKind;
    // For the feature kinds, from HotWarmCold through BigMidSmall, the chart's returned kind is
    // kept with a feature legend; the other kinds pass the remembered kind plus one and keep
    // nothing.
    if (kindA >= Slot::HotWarmCold && kindA <= Slot::BigMidSmall) {
        chartKind = m_ui.chMain->StatData(
            data, 0, chartKind, FeatureLegend(kindA - Slot::HotWarmCold) + u' ' + lottor, -1, 255, 3);
    } else {
        m_ui.chMain->StatData(data, 0, static_cast<int16_t>(chartKind + 1),
                              pair ? name + u' ' : name + u' ' + lottor, -1, 255, 3);
    }
    // A remembered 0 becomes -2, so the next non-feature chart passes -1.
    if (chartKind == 0)
        chartKind = -2;
    m_ui.chMain->show();
}

void FInfer::cboPTFilter_Click(int which)
{
    QComboBox* box = which == 0 ? m_ui.cboPTFilter : m_ui.cboPTFilter2;
    const bool pairShown = which == 1 || m_ui.cboPTFilter2->isVisible();
    // A refused kind is refused only when a pair is being set up, that is from the second list or
    // while the second list is visible.
    if (pairShown && PairKindRefused(static_cast<int16_t>(box->currentIndex()))) {
        MsgBox(this, QMessageBox::Information, LoadResString(Res::OperationPrompt),
               u"不能对<遗漏和>或<间隔和>进行组合"_s);
        // The rollback ends with this block, so the rebuild below still runs, now with kind 0.
        const QScopedValueRollback busy(m_isBusy, true);
        box->setCurrentIndex(0);
    }
    if (!m_isBusy) {
        FindClick();
        // Focus returns to the list after the rebuild.
        box->setFocus();
    }
}

} // namespace kelton
