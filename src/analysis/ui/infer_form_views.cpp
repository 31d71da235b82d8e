// The analysis window's dispatch, busy state and top bar.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

#include "analysis/infer_frame.h"
#include "analysis/number_tables.h"
#include "analysis/ui/infer_form.h"
#include "chart/ui/qvx_chart.h"
#include "core/msg_service.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "engine/stat.h"
#include "platform/name_tables.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/screen_twips.h"

namespace kelton {

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// The busy state of a build

FInfer::ViewRun::ViewRun(FInfer& form, bool bWait) : m_form(form)
{
    // The wait starts only when asked for and a head exists; otherwise m_msg stays null and the
    // destructor ends no wait.
    if (bWait) {
        if (const CLottorHead* head = form.Stat().HeadData()) {
            m_msg = &head->msg;
            m_msg->MainWait(true);
        }
    }
    m_form.m_isBusy = true;
}

FInfer::ViewRun::~ViewRun()
{
    // Busy clears when the run ends, and the wait ends only if this run started it.
    m_form.m_isBusy = false;
    if (m_msg)
        m_msg->MainWait(false);
}

// Records the caption as the current view and, for tabs 1 to kTabCount, as that tab's view, then
// counts the run.
void FInfer::NameView(const QString& caption)
{
    m_currentViewName = caption;
    const int tab = SelectedTab();
    if (tab >= 1 && tab <= kTabCount)
        m_tabViewName[static_cast<size_t>(tab)] = caption;
    ++m_viewRuns;
}

// ---------------------------------------------------------------------------
// Dispatch

ViewCaptions FInfer::Captions() const
{
    // Collects the option captions that FindView matches the current view name against.
    ViewCaptions c;
    c.ListAll = m_ui.OptListAll->text();
    for (size_t k = 0; k < 8; ++k) {
        c.List[k] = m_ui.OptList[k]->text();
        c.Stat[k] = m_ui.OptStat[k]->text();
    }
    c.StatAll = m_ui.OptStatAll->text();
    c.All = m_ui.OptAll->text();
    // The positions and secondary numbers of the game in hand only.
    const GameSizes g = Sizes();
    // Only as many trend captions as the indicators plus the game's B and R sizes, capped by the
    // options that exist.
    const size_t last =
        std::min<size_t>(m_ui.OptFilter.size(), static_cast<size_t>(kIndicatorCount + g.B + g.R));
    for (size_t k = 0; k < last; ++k)
        c.Filter.push_back(m_ui.OptFilter[k]->text());
    c.Cycle = m_ui.OptCycle->text();
    for (size_t k = 0; k < 4; ++k) {
        c.Gather[k] = m_ui.OptGather[k]->text();
        c.FilterMiss[k] = m_ui.optFilterMiss[k]->text();
    }
    for (size_t k = 0; k < 5; ++k)
        c.FilterMiss2[k] = m_ui.optFilterMiss2[k]->text();
    return c;
}

// Tabs are numbered from 1 here and from 0 in Tsp1.
void FInfer::SelectTab(int tab)
{
    // Raises Tsp1_Click at once.
    m_ui.Tsp1->setCurrentIndex(tab - 1);
}

void FInfer::FindClick()
{
    // An unloaded window loads first instead of dispatching.
    if (!m_loaded) {
        Form_Load(); // the load dispatches CurrentViewName itself
        return;
    }
    if (!Stat().HeadData())
        return;
    const ViewOption hit = FindView(Captions(), m_currentViewName);
    // Busy during the tab switch, so Tsp1_Click does not dispatch a second view.
    m_isBusy = true;
    if (SelectedTab() != hit.Tab)
        SelectTab(hit.Tab);
    m_isBusy = false;
    // An id without an option button just runs its view.
    if (QRadioButton* option = m_ui.OptionOf(hit.Id))
        option->setChecked(true);
    RunView(hit.Id);
}

// A dispatch during a build is ignored; otherwise the id is remembered and its family's handler
// runs with the id's index.
void FInfer::RunView(const ViewId& id)
{
    if (m_isBusy)
        return;
    m_currentView = id;
    switch (id.Family) {
    case ViewFamily::ListAll:
        OptListAll_Click();
        break;
    case ViewFamily::List:
        OptList_Click(id.Index);
        break;
    case ViewFamily::Stat:
        OptStat_Click(id.Index);
        break;
    case ViewFamily::StatAll:
        OptStatAll_Click();
        break;
    case ViewFamily::All:
        OptAll_Click();
        break;
    case ViewFamily::Filter:
        OptFilter_Click(id.Index);
        break;
    case ViewFamily::Cycle:
        OptCycle_Click();
        break;
    case ViewFamily::Gather:
        OptGather_Click(id.Index);
        break;
    case ViewFamily::FilterMiss:
        optFilterMiss_Click(id.Index);
        break;
    case ViewFamily::FilterMiss2:
        optFilterMiss2_Click(id.Index);
        break;
    }
}

void FInfer::Tsp1_Click()
{
    // Every page is hidden, then only the selected tab's page is shown.
    for (QWidget* page : m_ui.Pages) {
        if (page)
            page->hide();
    }
    m_ui.FraFilter->show();
    // 1575 with a page shown and 300 without one; Form_Resize reads this height.
    m_tspHeight = 1575;
    const int tab = SelectedTab();
    QWidget* page = m_ui.Page(tab);
    if (page) {
        page->show();
        // The Sort tab hides the condition frame.
        if (TabKey(tab) == u"Sort"_s)
            m_ui.FraFilter->hide();
    } else {
        m_tspHeight = 300;
    }
    Form_Resize();
    // Without a page, or while busy, the tab's remembered view is not rebuilt.
    if (!m_isBusy && m_tspHeight != 300) {
        m_currentViewName = TabViewName(tab);
        FindClick();
    }
}

void FInfer::TopBarChanged()
{
    // Changes made while a view is built do not start another build.
    if (m_isBusy)
        return;
    FindClick();
}

// ---------------------------------------------------------------------------
// The top bar

int FInfer::PlaceTopBar()
{
    // The bar wraps to the window's outer width less a left margin on both sides, floored at 0.
    const TopBarRows rows = WrapTopBar(m_topPlan, std::max(0, OuterWidthTwips() - 2 * kTopBarLeft));
    for (int c = 0; c < kTopCtlCount; ++c)
        SetTwipsGeometry(m_ui.Top[static_cast<size_t>(c)], rows.Geometry[static_cast<size_t>(c)]);
    return rows.Rows;
}

void FInfer::SetupTopBar(int kind)
{
    // The condition link goes off; IsBusy keeps its handler from storing.
    m_ui.chkFilter->setEnabled(false);
    // Unchecking and clearing here leave the condition box empty until a trend view loads it.
    m_ui.chkFilter->setChecked(false);
    m_ui.TxtFilter->setEnabled(false);
    m_ui.TxtFilter->clear();

    for (QWidget* control : m_ui.Top)
        control->hide();
    m_ui.chMain->hide();
    m_ui.msgMain->hide();
    m_ui.msgMain->SetToolTipText(QString());

    // The plan starts from the previous geometry and replaces it below.
    const TopBarPlan plan = PlanTopBar(kind, m_topGeom);
    if (!plan.ColorCaption.isEmpty())
        m_ui.chkPTColor->setText(plan.ColorCaption);
    m_topGeom = plan.Geometry;
    m_topPlan = plan;
    // The bar takes as many rows as the window's width needs; the view
    // makes room for them.
    if (PlaceTopBar() != m_topRows)
        Form_Resize();
    // Controls are shown only after they are placed.
    for (int c = 0; c < kTopCtlCount; ++c) {
        if (plan.Shown[static_cast<size_t>(c)])
            m_ui.Top[static_cast<size_t>(c)]->show();
    }
    if (plan.ShowChart)
        m_ui.chMain->show();
    // A new default course (彩票选项) takes effect at the next view, as the
    // game's colours and list order do, lists and table together.
    const CLottorHead* head = Stat().HeadData();
    // Reselecting the periods happens before the range is read, so the new course is in the range.
    if (head && head->InferShowCourse != m_showCourse)
        SelectDefaultPeriods();
    // The range is taken from the three period lists after any reselection.
    m_range = StoreRange(m_ui.cboPTStart->currentIndex(), m_ui.cboPTEnd->currentIndex(),
                         m_ui.cboPTIndex->currentIndex());
}

} // namespace kelton
