#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "core/win_history.h"
#include "host/ui/child_form.h"
#include "host/ui/window_host.h"
#include "platform/services.h"
#include "shell/ui/qt_app_env.h"

namespace kelton {
namespace {

// A child window with nothing in it; `unloads` makes it one that is unloaded
// whenever it is closed.
class Form : public CChildForm {
public:
    explicit Form(const QString& caption, bool unloads = false)
        : CChildForm(QStringLiteral("Form"), caption), m_unloads(unloads)
    {
    }

protected:
    bool UnloadsWhenClosed() const override { return m_unloads; }

private:
    bool m_unloads;
};

// A host with a work area and no menus; Closing says whether it is
// unloading its windows.
class FakeHost : public IWindowHost {
public:
    QWidget* HostWidget() override { return &Area; }
    QMdiSubWindow* AddChildWindow(QWidget* holder, QSize client) override
    {
        QMdiSubWindow* sub = Area.addSubWindow(holder);
        sub->resize(client);
        return sub;
    }
    QAction* WindowEntry(const IChildForm&) const override { return nullptr; }
    QAction* DataEntry(const IChildForm&) const override { return nullptr; }
    QAction* Entry(MainCommand) const override { return nullptr; }
    QMenu* Menu(MainMenu) const override { return nullptr; }
    IOtherFilterPanel* PicOtherFilter() const override { return nullptr; }
    ChildFormList& ChildForms() override { return *List; }
    CWinHistory& WindowHistory() override { return History; }

    bool Closing = false;
    QMdiArea Area;
    CWinHistory History;
    std::optional<ChildFormList> List{std::in_place, [this] { return Closing; }};
};

class ChildFormTest : public ::testing::Test {
protected:
    ChildFormTest() { m_host.Area.show(); }

    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::vector<CChildForm*> Listed() const { return m_host.List->Forms(); }

    FakeHost m_host;
    std::optional<ScopedService<IWindowHost>> m_inForce{std::in_place, &m_host};
};

TEST_F(ChildFormTest, WindowsJoinTheirHostsListAndLeaveItWhenTheyGo)
{
    auto* first = new Form(QStringLiteral("first"));
    // Made with no host in force: it joins the host that gives it a frame.
    m_inForce.reset();
    auto* second = new Form(QStringLiteral("second"));
    EXPECT_EQ(Listed(), std::vector<CChildForm*>{first});
    m_inForce.emplace(&m_host);
    second->ShowForm();
    EXPECT_EQ(Listed(), (std::vector<CChildForm*>{first, second}));

    delete first;
    EXPECT_EQ(Listed(), std::vector<CChildForm*>{second});
    second->Unload(); // only hidden
    EXPECT_EQ(Listed(), std::vector<CChildForm*>{second});
    delete second->SubWindow();
    EXPECT_TRUE(Listed().empty());
}

// A window designed for a larger screen than the work area's opens inside
// the area, no larger; the user's later size and place are kept.
TEST_F(ChildFormTest, TheFirstShowingFitsTheWindowIntoTheWorkArea)
{
    m_host.Area.resize(400, 300);
    auto* form = new Form(QStringLiteral("large"));
    form->setMinimumSize(200, 150);
    form->resize(600, 500);
    form->ShowForm();
    QCoreApplication::processEvents();
    QMdiSubWindow* frame = form->SubWindow();
    ASSERT_NE(frame, nullptr);
    const QRect area = m_host.Area.viewport()->rect();
    EXPECT_TRUE(area.contains(frame->geometry())) << frame->width() << "x" << frame->height();
    // Its room is the frame's: it needs no scrolling.
    EXPECT_TRUE(frame->rect().contains(QRect(form->mapTo(frame, QPoint(0, 0)), form->size())));

    frame->setGeometry(50, 40, 500, 280); // the user's choice
    form->SetVisible(false);
    form->ShowForm();
    EXPECT_EQ(frame->geometry(), QRect(50, 40, 500, 280));
    delete frame;
}

// A window shown first while another one is maximised comes up maximised:
// restored, it lies inside the work area as a first showing places it. So
// does a window restored after the area grew smaller than its own geometry.
TEST_F(ChildFormTest, ARestoredWindowComesBackInsideTheWorkArea)
{
    m_host.Area.resize(400, 300);
    auto* front = new Form(QStringLiteral("front"));
    front->resize(200, 150);
    front->ShowForm();
    auto* form = new Form(QStringLiteral("large"));
    form->setMinimumSize(100, 80);
    form->resize(600, 500);
    const auto inside = [&](const char* when) {
        QCoreApplication::processEvents();
        const QRect area = m_host.Area.viewport()->rect();
        const QRect frame = form->SubWindow()->geometry();
        EXPECT_TRUE(area.contains(frame))
            << when << ": " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    };

    front->SubWindow()->showMaximized();
    form->ShowForm();
    ASSERT_TRUE(form->SubWindow()->isMaximized());
    form->SubWindow()->showNormal();
    inside("first shown maximised");

    form->SubWindow()->setGeometry(0, 0, 400, 300);
    form->SubWindow()->showMaximized();
    m_host.Area.resize(300, 200); // the main window made smaller meanwhile
    form->SubWindow()->showNormal();
    inside("restored after the area grew smaller");
    m_host.Area.resize(400, 300);

    // A window the user placed inside comes back where it was.
    form->SubWindow()->setGeometry(50, 40, 300, 200);
    form->SubWindow()->showMaximized();
    form->SubWindow()->showNormal();
    EXPECT_EQ(form->SubWindow()->geometry(), QRect(50, 40, 300, 200));
    delete form->SubWindow();
    delete front->SubWindow();
}

// Three buttons side by side, the first two in a view of their own that is
// narrower than they are, as the filter window's settings.
class BoxesForm : public Form {
public:
    BoxesForm() : Form(QStringLiteral("boxes"))
    {
        View = new QScrollArea(this);
        View->setFocusPolicy(Qt::NoFocus);
        View->setGeometry(0, 0, 150, 60);
        View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* inner = new QWidget;
        inner->resize(400, 60);
        View->setWidget(inner);
        for (int k = 0; k < 3; ++k) {
            Boxes[k] = new QPushButton(k < 2 ? inner : static_cast<QWidget*>(this));
            Boxes[k]->setObjectName(QStringLiteral("box%1").arg(k));
        }
        Boxes[0]->setGeometry(10, 10, 80, 24);
        Boxes[1]->setGeometry(300, 10, 80, 24);
        Boxes[2]->setGeometry(220, 10, 80, 24);
        setMinimumSize(300, 60);
        resize(300, 60);
    }
    QScrollArea* View;
    QPushButton* Boxes[3];
};

// Whether all of a control shows.
bool Shows(const QWidget* control)
{
    return control->isVisible() && control->visibleRegion().boundingRect() == control->rect();
}

class ChildFormKeys : public ChildFormTest {
protected:
    ChildFormKeys()
    {
        // The main window's work area scrolls to a window past its edge.
        m_host.Area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_host.Area.resize(500, 300);
        m_other->ShowForm();
        m_form->ShowForm();
        m_host.Area.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_host.Area));
    }
    ~ChildFormKeys() override
    {
        delete m_form->SubWindow();
        delete m_other->SubWindow();
    }

    BoxesForm* m_form = new BoxesForm;
    Form* m_other = new Form(QStringLiteral("other"));
};

// The window brought forward gives the keyboard back to the control the
// user was in, also after the frame was maximised and restored, or the
// window hidden and shown: hiding the frame moved the keyboard on.
TEST_F(ChildFormKeys, TheKeyboardGoesBackToTheControlLastUsed)
{
    QPushButton* used = m_form->Boxes[0];
    QMdiSubWindow* frame = m_form->SubWindow();
    const auto elsewhereAndBack = [&] {
        m_other->SetFocus();
        m_form->SetFocus();
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"maximised", [&] { frame->showMaximized(); }},
        {"restored", [&] { frame->showNormal(); }},
        {"another window in front and back", elsewhereAndBack},
        {"maximised, elsewhere and back",
         [&] {
             frame->showMaximized();
             elsewhereAndBack();
         }},
        {"restored, elsewhere and back",
         [&] {
             frame->showNormal();
             elsewhereAndBack();
         }},
        {"hidden and shown",
         [&] {
             m_form->Unload();
             m_form->ShowForm();
         }},
        {"hidden, shown by the Window menu",
         [&] {
             m_form->Unload();
             m_form->SetVisible(true);
             m_form->SetFocus();
         }},
    };
    used->setFocus();
    for (const auto& [name, step] : steps) {
        step();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), used)
            << name << ": on "
            << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
    }
}

// A control the keyboard comes to by Tab or Shift+Tab, or as its window is
// brought forward, shows: the views holding it scroll.
TEST_F(ChildFormKeys, AControlGivenTheKeyboardIsBroughtIntoSight)
{
    QPushButton* const* boxes = m_form->Boxes;
    QScrollBar* view = m_form->View->horizontalScrollBar();
    auto* host = qobject_cast<QAbstractScrollArea*>(m_form->SubWindow()->widget());
    ASSERT_NE(host, nullptr);
    struct Case {
        const char* name;
        int from;       // the box with the keyboard first
        int to;         // the box that should take it and show
        int key;        // Tab, Shift+Tab, or none: the window brought forward
        int viewAt;     // the inner view's scroll before
        int frameWidth; // 0: wide enough for the window
        int frameX;     // where the frame lies in the work area
    };
    const Case cases[] = {
        {"Tab into the view from outside it", 2, 0, Qt::Key_Tab, 400, 0, 0},
        {"Shift+Tab into the view from outside it", 2, 1, Qt::Key_Backtab, 0, 0, 0},
        {"brought forward to a box the view scrolled away", 0, 0, 0, 400, 0, 0},
        {"brought forward to a box the frame cuts off", 2, 2, 0, 0, 200, 0},
        {"brought forward to a box past the work area's edge", 2, 2, 0, 0, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_form->SubWindow()->showNormal();
        m_host.Area.horizontalScrollBar()->setValue(0);
        m_form->SubWindow()->setGeometry(c.frameX, 0, c.frameWidth > 0 ? c.frameWidth : 360, 120);
        QCoreApplication::processEvents();
        boxes[c.from]->setFocus();
        ASSERT_TRUE(boxes[c.from]->hasFocus());
        view->setValue(c.viewAt); // the user's scrolling
        host->horizontalScrollBar()->setValue(0);
        if (c.key == Qt::Key_Tab) {
            QTest::keyClick(boxes[c.from], Qt::Key_Tab);
        } else if (c.key == Qt::Key_Backtab) {
            QTest::keyClick(boxes[c.from], Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            m_other->SetFocus();
            m_form->SetFocus();
        }
        EXPECT_TRUE(boxes[c.to]->hasFocus());
        EXPECT_TRUE(Shows(boxes[c.to])) << "at x = " << boxes[c.to]->mapTo(&m_host.Area, QPoint(0, 0)).x();
    }
}

TEST_F(ChildFormTest, AClosedWindowHidesUnlessItsHostUnloadsItsWindowsOrItAlwaysUnloads)
{
    struct Case {
        const char* name;
        bool hostClosing;
        bool unloads;
        bool unloaded;
    };
    const Case cases[] = {
        {"hidden", false, false, false},
        {"host unloading", true, false, true},
        {"unloaded whenever closed", false, true, true},
    };
    for (const Case& c : cases) {
        for (const bool framed : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (framed ? ", framed" : ", never shown"));
            m_host.Closing = c.hostClosing;
            QPointer<Form> form = new Form(QStringLiteral("form"), c.unloads);
            if (framed)
                form->ShowForm();
            form->Unload();
            FlushDeletes();
            EXPECT_EQ(form.isNull(), c.unloaded);
            EXPECT_EQ(Listed().empty(), c.unloaded);
            if (!form)
                continue;
            EXPECT_TRUE(form->FormOpen());
            EXPECT_FALSE(form->Visible());
            form->ShowForm();
            EXPECT_TRUE(form->Visible());
            if (QMdiSubWindow* sub = form->SubWindow())
                delete sub;
            else
                delete form.data();
            EXPECT_TRUE(Listed().empty());
        }
    }
}

TEST_F(ChildFormTest, AWindowOutlivingItsHostsListIsOnNoList)
{
    Form form(QStringLiteral("form"));
    m_host.List.reset();
    // A list made afterwards in the same place, whose host unloads its
    // windows, is not taken for the one that went.
    m_host.List.emplace([] { return true; });
    form.close();
    EXPECT_TRUE(form.FormOpen());
    EXPECT_TRUE(Listed().empty());
}

} // namespace
} // namespace kelton
