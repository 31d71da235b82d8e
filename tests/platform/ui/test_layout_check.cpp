// The layout check finds each kind of fault it looks for, names the
// window, the control and the sizes, and finds none in a sound window.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include "platform/ui/flex_grid.h"
#include "platform/ui/label_fit.h"
#include "shell/ui/qt_app_env.h"
#include "support/layout_check.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

// Fixture around a 400x300 dialog titled 样例; every expected fault text opens with that title in
// brackets.
class LayoutCheckTest : public ::testing::Test {
public:
    LayoutCheckTest()
    {
        m_window.setObjectName(u"Sample"_s);
        m_window.setWindowTitle(u"样例"_s);
        m_window.resize(400, 300);
    }

    // Shows the window and runs pending events so geometry is applied before the check; the one
    // screen given is 1024x700, which the "window larger than the screen" case passes by resizing
    // to 1100 wide.
    QStringList Faults()
    {
        m_window.show();
        QApplication::processEvents();
        return test::CheckLayout(m_window, {QRect(0, 0, 1024, 700)});
    }

    // Each control is a direct child of the window, which deletes it; the requires-expression lets
    // this serve widgets without setText (combo boxes, lists, grids), and an empty text leaves the
    // control's own text alone.
    template <class W> W* Add(const QString& name, const QRect& place, const QString& text = {})
    {
        auto* w = new W(&m_window);
        w->setObjectName(name);
        w->setGeometry(place);
        if constexpr (requires { w->setText(text); }) {
            if (!text.isEmpty())
                w->setText(text);
        }
        // A child made after the window is already shown stays hidden until shown itself, as when
        // Over is added after a first check.
        w->show();
        return w;
    }

    QDialog m_window;
};

TEST_F(LayoutCheckTest, ASoundWindowHasNoFault)
{
    // The label is the combo's buddy; the combo needs no name of its own, whereas the "Tab stop
    // without a name" case shows a list gets none from its label.
    Add<QLabel>(u"Caption"_s, {10, 10, 120, 24}, u"投注期号："_s)
        ->setBuddy(Add<QComboBox>(u"Issue"_s, {140, 8, 120, 28}));
    m_window.findChild<QComboBox*>(u"Issue"_s)->addItems({u"下期"_s});
    Add<QCheckBox>(u"Switch"_s, {10, 50, 140, 24}, u"子容错"_s);
    Add<QPushButton>(u"Run"_s, {160, 50, 100, 30}, u"过滤"_s);
    // A control the Tab key passes by needs no name.
    Add<QListWidget>(u"Off"_s, {280, 50, 100, 40})->setEnabled(false);
    // A scrolled box may be cut by the area that scrolls it.
    auto* area = Add<QScrollArea>(u"Rows"_s, {10, 100, 200, 100});
    // The scroll area stops the Tab key, so it is given a name a screen reader says.
    area->setAccessibleName(u"条件"_s);
    // The rows run to 19 * 30 + 24 = 594 pixels, far below the 100-high area, and the check takes
    // these cut rows as scrolled, not faulty.
    auto* rows = new QWidget;
    rows->resize(180, 600);
    for (int i = 0; i < 20; ++i) {
        auto* row = new QLabel(u"条件 %1"_s.arg(i), rows);
        row->setGeometry(0, i * 30, 150, 24);
    }
    // The area takes over the rows, so they are deleted with the window.
    area->setWidget(rows);
    EXPECT_EQ(Faults(), QStringList());
}

TEST_F(LayoutCheckTest, NamesEachFault)
{
    // what labels the case in failure output, make builds its controls, and fault is matched as a
    // prefix because the text goes on with measured sizes.
    struct Case {
        const char* what;
        std::function<void(LayoutCheckTest&)> make;
        QString fault; // the start of the one fault expected
    };
    const Case cases[] = {
        {"overlap",
         [](LayoutCheckTest& t) {
             t.Add<QPushButton>(u"Left"_s, {10, 10, 100, 30}, u"左"_s);
             // Left spans x 10 to 110 and Right starts at 100, so the two share 10 pixels.
             t.Add<QPushButton>(u"Right"_s, {100, 10, 100, 30}, u"右"_s);
         },
         u"[样例] Left: 100x30 at (10,10) overlaps Right 100x30 at (100,10)"_s},
        {"label too narrow",
         [](LayoutCheckTest& t) {
             t.Add<QLabel>(u"Count"_s, {10, 10, 30, 24}, u"投注数：1000"_s);
         },
         u"[样例] Count: text \"投注数：1000\" needs"_s},
        {"label too low: the glyphs are cut",
         [](LayoutCheckTest& t) {
             // Six pixels is lower than the glyphs of the font, so the text is cut rather than too
             // wide.
             t.Add<QLabel>(u"Name"_s, {10, 10, 100, 6}, u"和值"_s);
         },
         u"[样例] Name: text \"和值\" is cut"_s},
        {"check box text cut",
         [](LayoutCheckTest& t) {
             t.Add<QCheckBox>(u"Err"_s, {10, 10, 40, 24}, u"数据总容错"_s);
         },
         u"[样例] Err: text \"数据总容错\" needs"_s},
        {"list entry cut",
         [](LayoutCheckTest& t) {
             t.Add<QComboBox>(u"Kind"_s, {10, 10, 40, 28})->addItem(u"0=定位号码"_s);
         },
         u"[样例] Kind: text \"0=定位号码\" needs"_s},
        {"outside the window",
         [](LayoutCheckTest& t) {
             // Far runs from x 350 to 450, past the window's 400-pixel width.
             t.Add<QPushButton>(u"Far"_s, {350, 10, 100, 30}, u"远"_s);
         },
         u"[样例] Far: 100x30 at (350,10) lies outside the window 400x300 at (0,0)"_s},
        {"outside its box",
         [](LayoutCheckTest& t) {
             auto* box = t.Add<QWidget>(u"Box"_s, {10, 10, 100, 100});
             auto* out = new QPushButton(u"出"_s, box);
             out->setObjectName(u"Out"_s);
             // Out at (50,50) in Box is reported in window terms as (60,60), Box's (10,10) added;
             // its right edge 160 passes Box's 110.
             out->setGeometry(50, 50, 100, 30);
             out->show();
         },
         u"[样例] Box/Out: 100x30 at (60,60) lies outside Box 100x100 at (10,10)"_s},
        {"grid cell cut",
         [](LayoutCheckTest& t) {
             auto* grid = t.Add<CFlexGrid>(u"Table"_s, {10, 10, 300, 200});
             // Named so the only fault left is the cut cell, not the missing name.
             grid->setAccessibleName(u"号码"_s);
             grid->SetCols(3);
             grid->SetRows(3);
             grid->SetColWidth(1, 270);
             grid->SetTextMatrix(1, 1, u"2529"_s);
         },
         u"[样例] Table/cells: cell (0, 0) \"2529\" needs"_s},
        {"grid's last row half under its scroll bar",
         [](LayoutCheckTest& t) {
             auto* grid = t.Add<CFlexGrid>(u"Table"_s, {10, 10, 300, 205});
             grid->setAccessibleName(u"号码"_s);
             grid->SetFixedCols(0);
             grid->SetCols(2);
             grid->SetRows(40);
             grid->SetColWidth(1, 6000); // wider than the grid: its scroll bar comes in
             t.m_window.show();
             QApplication::processEvents();
             // One step short of its end, as it stood when the scroll bar came
             // in after the grid was sent to its last row.
             QScrollBar* bar = grid->findChild<QAbstractScrollArea*>(u"cells"_s)->verticalScrollBar();
             // One step short of the maximum leaves the last row partly under the scroll bar's
             // edge.
             bar->setValue(bar->maximum() - 1);
         },
         u"[样例] Table: the last row lies half under the edge of Table/cells"_s},
        {"list entry wider than its list",
         [](LayoutCheckTest& t) {
             auto* list = t.Add<QListWidget>(u"Pick"_s, {10, 10, 40, 100});
             list->setAccessibleName(u"类型"_s);
             list->addItem(u"0=定位号码"_s);
         },
         u"[样例] Pick: \"0=定位号码\" needs"_s},
        {"Tab stop without a name",
         [](LayoutCheckTest& t) {
             // A list takes no name from its label.
             auto* list = t.Add<QListWidget>(u"Pick"_s, {80, 10, 200, 100});
             // The buddy does not name the list, so this is the one fault.
             t.Add<QLabel>(u"Caption"_s, {10, 10, 60, 24}, u"类型："_s)->setBuddy(list);
         },
         u"[样例] Pick: stops the Tab key but has no name a screen reader says"_s},
        {"grid without a name",
         [](LayoutCheckTest& t) {
             // With no name, the fault falls on the grid's inner part named cells, the part that
             // takes the Tab key.
             t.Add<CFlexGrid>(u"Table"_s, {10, 10, 300, 200});
         },
         u"[样例] Table/cells: stops the Tab key but has no name a screen reader says"_s},
        {"tabs lower than their bar",
         [](LayoutCheckTest& t) {
             // A tab bar 10 high is lower than its tab's text.
             auto* tabs = t.Add<QTabBar>(u"Pages"_s, {10, 10, 300, 10});
             tabs->addTab(u"排行分布"_s);
         },
         u"[样例] Pages: text \"排行分布\" needs"_s},
        {"window larger than the screen", [](LayoutCheckTest& t) { t.m_window.resize(1100, 300); },
         u"[样例] the window: window 11"_s},
    };
    for (const Case& c : cases) {
        // Hidden before rebuilding so the check sees each case's window shown anew.
        m_window.hide(); // each window made, then shown
        // Only direct children are deleted; anything nested goes with its parent.
        for (QWidget* child : m_window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            delete child;
        // The last case widens the window to 1100, so each case starts again from 400x300.
        m_window.resize(400, 300);
        c.make(*this);
        const QStringList faults = Faults();
        // Exactly one fault, stopping at once with every fault listed, so a case that also trips
        // another check does not pass unseen.
        ASSERT_EQ(faults.size(), 1) << c.what << ": " << faults.join(u'\n').toStdString();
        EXPECT_TRUE(faults[0].startsWith(c.fault)) << c.what << ": " << faults[0].toStdString();
    }
}

// A window shown in an area that scrolls it (a child window in a frame or
// work area smaller than itself) shows only part of its controls: the rest
// is cut, though the area could be scrolled to it.
TEST(LayoutCheck, AControlBeyondTheWindowsVisibleAreaIsCut)
{
    // The button spans (300,150) to (380,180) in a 400x200 window, held in a scroll area inside a
    // sub-window of a 500x400 work area.
    QMdiArea area;
    area.resize(500, 400);
    auto* host = new QScrollArea;
    auto* window = new QWidget;
    window->setObjectName(u"Inner"_s);
    window->resize(400, 200);
    auto* far = new QPushButton(u"过滤"_s, window);
    far->setObjectName(u"Far"_s);
    far->setGeometry(300, 150, 80, 30);
    host->setWidget(window);
    QMdiSubWindow* frame = area.addSubWindow(host);
    // At 480x320 the frame leaves room for the whole inner window, so nothing is cut.
    frame->resize(480, 320);
    area.show();
    QApplication::processEvents();
    // The check runs on the inner widget, not the frame, with the same 1024x700 screen each time.
    const auto faults = [&] { return test::CheckLayout(*window, {QRect(0, 0, 1024, 700)}); };
    EXPECT_EQ(faults(), QStringList());

    // The frame is now smaller than the 400x200 window; the fault still gives the button's place
    // in the window, (300,150), not where scrolling put it.
    frame->resize(300, 200); // the host scrolls to the button
    QApplication::processEvents();
    QStringList found = faults();
    ASSERT_EQ(found.size(), 1) << found.join(u'\n').toStdString();
    EXPECT_TRUE(found[0].startsWith(u"[Inner] Far: 80x30 at (300,150) is cut"_s)) << found[0].toStdString();

    frame->resize(480, 320);
    // The frame's bottom reaches 200 + 320 = 520, past the work area's 400, so two faults come:
    // the frame reported as the window, then the button cut again.
    frame->move(100, 200); // past the work area's bottom
    QApplication::processEvents();
    found = faults();
    ASSERT_EQ(found.size(), 2) << found.join(u'\n').toStdString();
    EXPECT_TRUE(
        found[0].startsWith(u"[Inner] the window: window 480x320 at (100,200) lies outside the work area"_s))
        << found[0].toStdString();
    EXPECT_TRUE(found[1].startsWith(u"[Inner] Far: 80x30 at (300,150) is cut"_s)) << found[1].toStdString();
}

TEST_F(LayoutCheckTest, ControlsMayStandInTheBlanksOfAFramingLabel)
{
    // Ten blanks stand between 从 and 到, leaving room for a control inside the label.
    auto* label = new CFramingLabel(u"从          到          期"_s, &m_window);
    label->setObjectName(u"Range"_s);
    label->setGeometry(10, 10, 300, 24);
    // Both widths are measured in the label's own font, so the placement holds in any font.
    const int blank = QFontMetrics(label->font()).horizontalAdvance(u' ');
    const int from = QFontMetrics(label->font()).horizontalAdvance(u"从 "_s);
    // Start begins one blank after 从 and is 8 blanks wide, so it ends before 到 and covers only
    // blanks.
    Add<QComboBox>(u"Start"_s, {10 + from, 8, 8 * blank, 28})->setAccessibleName(u"从"_s);
    EXPECT_EQ(Faults(), QStringList());
    // Over a word it covers the label.
    Add<QComboBox>(u"Over"_s, {10, 8, from, 28})->setAccessibleName(u"到"_s);
    const QStringList faults = Faults();
    ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults[0].contains(u"Range"_s) && faults[0].contains(u"overlaps Over"_s))
        << faults[0].toStdString();
}

} // namespace
} // namespace kelton
