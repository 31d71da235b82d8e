#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/flex_grid.h"
#include "platform/ui/tab_chain.h"
#include "shell/ui/qt_app_env.h"
#include "support/tab_walk.h"

namespace kelton {
namespace {

// Tab goes through the chained widgets in the order given, whatever the
// order they were made in.
TEST(TabChain, TabFollowsTheOrderGiven)
{
    QWidget window;
    QLineEdit a(&window);
    QLineEdit b(&window);
    QLineEdit c(&window);
    QLineEdit d(&window);
    SetTabChain({&a, &c, &b, &d});
    EXPECT_EQ(a.nextInFocusChain(), &c);
    EXPECT_EQ(c.nextInFocusChain(), &b);
    EXPECT_EQ(b.nextInFocusChain(), &d);
}

// Controls made of others (a grid, a list, a tree, a text box with scroll
// bars, a page strip) chained out of the order they were made in: Tab goes
// along the chain and Shift+Tab back, into the chain and out of it at
// either end, and over a hidden control.
TEST(TabChain, ShiftTabComesBackThroughControlsMadeOfOthers)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    const auto add = [&](QWidget* control, const char* name) {
        control->setObjectName(QLatin1String(name));
        layout->addWidget(control);
        return control;
    };
    QWidget* before = add(new QPushButton(QStringLiteral("before")), "before");
    QWidget* grid = add(new CFlexGrid, "grid");
    QWidget* hidden = add(new CFlexGrid, "hidden");
    QWidget* tree = add(new QTreeWidget, "tree");
    QWidget* list = add(new QListWidget, "list");
    QWidget* line = add(new QLineEdit, "line");
    auto* text = new QPlainTextEdit;
    text->setTabChangesFocus(true);
    add(text, "text");
    auto* pages = new QTabWidget;
    pages->addTab(new QWidget, QStringLiteral("1"));
    pages->addTab(new QWidget, QStringLiteral("2"));
    add(pages, "pages");
    QWidget* combo = add(new QComboBox, "combo");
    QWidget* after = add(new QPushButton(QStringLiteral("after")), "after");
    SetTabChain({before, list, hidden, text, grid, combo, pages, line, tree, after});
    window.show();
    hidden->hide();
    EXPECT_TRUE(test::TabsBothWays({before, list, text, grid, combo, pages, line, tree, after}));
}

} // namespace
} // namespace kelton
