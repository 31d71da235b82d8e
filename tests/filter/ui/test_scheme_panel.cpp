/*
 * Exercises the findings panel that Fill builds from a PanelContent. Fill keeps one header label
 * (LblStat) per header row and one link label (LblFilter) per item row, stacks them downward in
 * twips inside picVail, and records the stacked height as VailHeightTwips. Clicking a link sends
 * its tag either to an analysis view in the InferFormSet or to the other-filter callback given at
 * construction. The tests check the stacking arithmetic, wrapping inside a docked main window,
 * link routing, scrolling of overlong lists, and that a right-button drag on the splitter leaves
 * the width alone.
 */
#include "filter/ui/scheme_panel.h"

#include <cmath>
#include <vector>

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "filter/filter_layout.h"
#include "otherfilter/other_filter_page.h"
#include "platform/ui/screen_twips.h"
#include "shell/ui/qt_app_env.h"
#include "support/quiet_infer_form.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

// Records each ShowLay argument instead of showing anything, so a test can see which view a link
// reached and with what text.
class QuietPanelInferForm : public test::QuietInferForm {
public:
    void ShowLay(const QString& sShowSet) override { Shown << sShowSet; }
    QStringList Shown;
};

// A header row carries no tag or tooltip; with the default TextHeight advance, the next row starts
// below it.
PanelRow Header(int16_t index, const QString& text, RowAdvance advance = RowAdvance::TextHeight)
{
    return {true, index, text, QString(), QString(), advance};
}

// The tag picks the target: "3|十位号码" reaches view 3 with the text after the bar, while Match,
// History and Gather go to the other-filter pages.
PanelRow Item(int16_t index, const QString& text, const QString& tag)
{
    return {false, index, text, tag, u"点击查看具体走势"_s, RowAdvance::TextHeight};
}

// n views' headers, each with `items` rows.
PanelContent Findings(int views, int items)
{
    PanelContent content;
    content.Title = u"过滤检查结果：有%1项错误"_s.arg(views * items);
    // Items are numbered on across views, so Findings(3, 2) gives headers 0 to 2 and items 0 to 5,
    // with ItemsUsed and the title count both 6.
    int16_t e = 0;
    for (int16_t v = 0; v < views; ++v) {
        content.Rows.push_back(Header(v, u"视图%1"_s.arg(v)));
        for (int i = 0; i < items; ++i, ++e)
            content.Rows.push_back(Item(e, u"和值"_s, u"%1|和值"_s.arg(v)));
    }
    content.HeadersUsed = static_cast<int16_t>(views);
    content.ItemsUsed = e;
    return content;
}

class SchemePanelTest : public ::testing::Test {
protected:
    InferFormSet m_inferForms;           // fresh for each test: no analysis windows
    std::vector<int> m_otherFilterPages; // the other-filter pages the links opened
    // The callback only records the page number, so a test can check which other-filter pages the
    // links asked for.
    SchemePanel m_panel{m_inferForms, [this](int page) { m_otherFilterPages.push_back(page); }};
};

TEST_F(SchemePanelTest, RowsStackDownwardsAndTheSurplusGoes)
{
    EXPECT_TRUE(m_panel.isHidden());
    EXPECT_EQ(m_panel.LblStatCount(), 1);
    EXPECT_EQ(m_panel.LblFilterCount(), 1);
    EXPECT_EQ(m_panel.CmdWindowClose()->text(), u"╳"_s);

    m_panel.Fill(Findings(3, 2));
    EXPECT_FALSE(m_panel.isHidden());
    EXPECT_EQ(m_panel.LblWindowBox()->text(), u"过滤检查结果：有6项错误"_s);
    ASSERT_EQ(m_panel.LblStatCount(), 3);
    ASSERT_EQ(m_panel.LblFilterCount(), 6);
    // The first header sits at the top-left margin of 120 twips, and the first item sits one step
    // below it, which is how the row step is measured.
    EXPECT_EQ(m_panel.LabelTwips(m_panel.LblStat(0)), QPoint(120, 120));
    const int32_t step = m_panel.LabelTwips(m_panel.LblFilter(0)).y() - 120;
    EXPECT_GT(step, 120);
    EXPECT_EQ(m_panel.LabelTwips(m_panel.LblFilter(0)).x(), 200);
    // Rows run header 0, item 0, item 1, header 1 and so on: item 1 is two steps down, header 1
    // three, and nine rows plus a 300-twip bottom margin give the stacked height.
    EXPECT_EQ(m_panel.LabelTwips(m_panel.LblFilter(1)).y(), 120 + 2 * step);
    EXPECT_EQ(m_panel.LabelTwips(m_panel.LblStat(1)).y(), 120 + 3 * step);
    EXPECT_EQ(m_panel.VailHeightTwips(), 120 + 9 * step + 300);
    EXPECT_EQ(m_panel.LblFilter(3)->toolTip(), u"点击查看具体走势"_s);

    // A check with fewer findings: the surplus labels go, the first item
    // element is only hidden.
    PanelContent none = Findings(2, 0);
    m_panel.Fill(none);
    EXPECT_EQ(m_panel.LblStatCount(), 2);
    ASSERT_EQ(m_panel.LblFilterCount(), 1);
    EXPECT_TRUE(m_panel.LblFilter(0)->isHidden());
    // Two headers and no items stack to 120 + 2 * step, plus the margin.
    EXPECT_EQ(m_panel.VailHeightTwips(), 120 + 2 * step + 300);

    // The refusal row stays at the top without moving the running top.
    PanelContent refused;
    refused.Rows.push_back(
        Header(0, u"还没有<下期>的开奖号码,您必须先输入开奖数据才能验证!"_s, RowAdvance::None));
    refused.HeadersUsed = 1;
    m_panel.Fill(refused);
    EXPECT_EQ(m_panel.LblStatCount(), 1);
    // With a None advance the running top stays at 120, so the height is 120 + 300 = 420.
    EXPECT_EQ(m_panel.VailHeightTwips(), 420);

    // A passed settings check hides the panel; the close button hides it too.
    PanelContent passed = Findings(1, 0);
    // Show set to false hides the panel even though the content still has a header.
    passed.Show = false;
    m_panel.Fill(passed);
    EXPECT_TRUE(m_panel.isHidden());
    m_panel.Fill(Findings(1, 1));
    QTest::mouseClick(m_panel.CmdWindowClose(), Qt::LeftButton);
    EXPECT_TRUE(m_panel.isHidden());
}

// Docked in a main window, the panel takes no more than its share of the
// window: a message too long for that wraps inside the panel, and the rows
// below it move down by the lines it took.
TEST_F(SchemePanelTest, ALongRowWrapsWithinTheShareOfTheMainWindow)
{
    QMainWindow main;
    // The window is sized in twips so that the panel's share is fixed by MostPanelWidth rather
    // than by the screen.
    main.resize(TwipsToScreenPixels(FilterDesign::kMinShownWidth + kPanelInitialWidth + 2445, &main), 500);
    auto* dock = new QDockWidget(&main);
    auto* panel = new SchemePanel(m_inferForms, {}, &main);
    dock->setWidget(panel);
    main.addDockWidget(Qt::LeftDockWidgetArea, dock);
    main.show();
    const QString message = u"还没有<下期>的开奖号码,您必须先输入开奖数据才能验证!"_s;
    PanelContent content;
    content.Title = u"过滤方案验证(不包含容错)结果："_s;
    content.Rows = {Header(0, message, RowAdvance::Placed), Header(1, u"视图1"_s)};
    content.HeadersUsed = 2;
    panel->Fill(content);
    QApplication::processEvents();
    const int32_t most =
        MostPanelWidth(static_cast<int32_t>(std::lround(ScreenPixelsToTwips(main.width(), panel))), 0);
    EXPECT_LE(panel->ShownWidthTwips(), most);
    EXPECT_LE(panel->width(), TwipsToScreenPixels(most, panel));
    QLabel* row = panel->LblStat(0);
    const QRect rowInPanel(row->mapTo(panel, QPoint(0, 0)), row->size());
    EXPECT_TRUE(panel->rect().contains(rowInPanel));
    EXPECT_LT(row->width(), row->fontMetrics().horizontalAdvance(message));
    // A wrapped message is narrower than its one-line advance and at least two lines tall.
    EXPECT_GE(row->height(), 2 * row->fontMetrics().lineSpacing()) << "the message does not wrap";
    // The next header moves down by the wrapped row's full height, converted back to twips.
    EXPECT_GE(panel->LabelTwips(panel->LblStat(1)).y(),
              120 + static_cast<int32_t>(ScreenPixelsToTwips(row->height(), panel)));
    // The title wraps beside the close button.
    const QRect title(panel->LblWindowBox()->mapTo(panel, QPoint(0, 0)), panel->LblWindowBox()->size());
    const QRect close(panel->CmdWindowClose()->mapTo(panel, QPoint(0, 0)), panel->CmdWindowClose()->size());
    EXPECT_FALSE(title.intersects(close));
    EXPECT_TRUE(panel->picWindowBox()->geometry().contains(title));
}

TEST_F(SchemePanelTest, LinksOpenTheirAnalysisView)
{
    QuietPanelInferForm view0, view3;
    m_inferForms[0] = &view0;
    m_inferForms[3] = &view3;
    PanelContent content = Findings(1, 0);
    content.Rows.push_back(Item(0, u"十位号码"_s, u"3|十位号码"_s));
    content.Rows.push_back(Item(1, u"和值"_s, u"9|和值"_s));
    content.ItemsUsed = 2;
    m_panel.Fill(content);
    m_panel.resize(m_panel.width(), 400);
    QApplication::processEvents();
    QTest::mouseClick(m_panel.LblFilter(0), Qt::LeftButton);
    EXPECT_EQ(view3.Shown, QStringList{u"十位号码"_s});
    m_panel.LblFilter_Click(1); // no ninth view: nothing
    // Index 7 is past the two item labels, so it opens nothing either.
    m_panel.LblFilter_Click(7);
    EXPECT_TRUE(view0.Shown.isEmpty());
    EXPECT_EQ(view3.Shown.size(), 1);
}

TEST_F(SchemePanelTest, LinksToTheOtherFiltersOpenTheirPage)
{
    PanelContent content = Findings(1, 0);
    for (const QString& tag : {u"Match"_s, u"History"_s, u"Gather"_s, u"Other"_s})
        content.Rows.push_back(Item(static_cast<int16_t>(content.ItemsUsed++), u"第1项；"_s, tag));
    m_panel.Fill(content);
    for (int i = 0; i < m_panel.LblFilterCount(); ++i)
        m_panel.LblFilter_Click(i);
    EXPECT_EQ(m_otherFilterPages, (std::vector<int>{0, 1, 2}));

    // A panel with nowhere to open them: the links do nothing.
    SchemePanel alone(m_inferForms);
    alone.Fill(content);
    alone.LblFilter_Click(0);
}

TEST_F(SchemePanelTest, LongListsScrollAndTheSplitterSetsTheWidth)
{
    m_panel.Fill(Findings(8, 30));
    m_panel.setFixedHeight(TwipsToScreenPixels(3000, &m_panel));
    m_panel.picWindow_Resize();
    ASSERT_FALSE(m_panel.VslWindow()->isHidden());
    const int32_t header = m_panel.HeaderTwips(); // 255, or what the title needs
    // The overflow is the stacked height minus the visible area below the header: 3000 twips less
    // the header height.
    const int32_t over = m_panel.VailHeightTwips() - (3000 - header);
    ASSERT_GT(over, 10000);
    EXPECT_EQ(m_panel.ScrollUnit(), 100);
    // One scroll step is 100 twips, so a value of 10 lifts picVail by 1000 twips.
    EXPECT_EQ(m_panel.VslWindow()->maximum(), over / 100);
    m_panel.VslWindow()->setValue(10);
    EXPECT_EQ(m_panel.picVail()->y(), TwipsToScreenPixels(header - 1000, &m_panel));

    // A link that takes the keyboard is scrolled into view: the last, then
    // the first again.
    m_panel.activateWindow();
    // Scrolling a link into view on focus needs the panel window to be active before focus moves.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_panel));
    const auto inView = [this](const QLabel* link) {
        const int top = link->mapTo(&m_panel, QPoint(0, 0)).y();
        return top >= m_panel.VslWindow()->y() &&
               top + link->height() <= m_panel.VslWindow()->y() + m_panel.VslWindow()->height();
    };
    QLabel* last = m_panel.LblFilter(m_panel.LblFilterCount() - 1);
    ASSERT_FALSE(inView(last));
    last->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(inView(last));
    m_panel.LblFilter(0)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(inView(m_panel.LblFilter(0)));

    m_panel.Fill(Findings(1, 1));
    EXPECT_TRUE(m_panel.VslWindow()->isHidden());
    // One view with one item fits, so the scrollbar hides and picVail goes back to just below the
    // header.
    EXPECT_EQ(m_panel.picVail()->y(), TwipsToScreenPixels(header, &m_panel));

    EXPECT_EQ(m_panel.WidthTwips(), 2445);
    // A drag with the right button leaves the starting width of 2445 twips unchanged.
    m_panel.picWindowSize_MouseMove(Qt::RightButton, 500);
    EXPECT_EQ(m_panel.WidthTwips(), 2445);
}

} // namespace
} // namespace kelton
