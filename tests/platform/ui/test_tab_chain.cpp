#include <memory>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/flex_grid.h"
#include "platform/ui/tab_chain.h"
#include "shell/ui/qt_app_env.h"
#include "support/tab_walk.h"

namespace kelton {
namespace {

// A control named name laid out next in layout.
QWidget* AddNamed(QVBoxLayout* layout, QWidget* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    layout->addWidget(control);
    return control;
}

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
    const auto add = [layout](QWidget* control, const char* name) { return AddNamed(layout, control, name); };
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

// Tab stops on the ticked option of a group alone, or on its first while
// none is ticked, whichever option was ticked or had the focus last; the
// arrows still move over the group and tick.
TEST(TabChain, TabStopsOnTheTickedOptionOfEachGroup)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    const auto add = [layout](QWidget* control, const char* name) { return AddNamed(layout, control, name); };
    const auto group = [&](const char* name, int count) {
        auto* box = static_cast<QWidget*>(add(new QWidget, name));
        auto* column = new QVBoxLayout(box);
        std::vector<QRadioButton*> options;
        for (int i = 0; i < count; ++i) {
            options.push_back(new QRadioButton(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i)));
            options.back()->setObjectName(options.back()->text());
            column->addWidget(options.back());
        }
        return options;
    };
    QWidget* before = add(new QLineEdit, "before");
    const std::vector<QRadioButton*> a = group("a", 3);
    QWidget* middle = add(new QLineEdit, "middle");
    const std::vector<QRadioButton*> b = group("b", 2);
    QWidget* after = add(new QLineEdit, "after");
    a[2]->setChecked(true);
    TabToTickedOptions(window);
    window.show();

    EXPECT_TRUE(test::TabsBothWays({before, a[2], middle, b[0], after}));
    // Ticked by the program, after the stop had the focus.
    a[0]->setChecked(true);
    EXPECT_TRUE(test::TabsBothWays({before, a[0], middle, b[0], after}));
    // The arrows tick the next option, where the keyboard comes back.
    a[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(a[0], Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), a[1]);
    EXPECT_TRUE(a[1]->isChecked());
    EXPECT_TRUE(test::TabsBothWays({a[1], middle, b[0]}));
    // An option given the focus by the program keeps no stop once left.
    a[2]->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(test::TabsBothWays({before, a[1], middle}));
    // A ticked option disabled or hidden hands its stop to the first.
    a[1]->setEnabled(false);
    EXPECT_TRUE(test::TabsBothWays({before, a[0], middle}));
    a[1]->setEnabled(true);
    a[1]->hide();
    EXPECT_TRUE(test::TabsBothWays({before, a[0], middle}));
    a[1]->show();
    EXPECT_TRUE(test::TabsBothWays({before, a[1], middle}));
}

// A window closed with the keyboard on one of its options, and an option
// deleted on its own: each lets the keyboard go as it is destroyed, by then
// no longer a button (the sanitizer build stops on a button's call made on
// it), and the group's stop goes on to an option that is left.
TEST(TabChain, AnOptionDestroyedWithTheKeyboardOnItHandsTheStopOn)
{
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    QWidget* before = AddNamed(layout, new QLineEdit, "before");
    std::vector<QRadioButton*> options;
    for (const char* name : {"a", "b", "c"})
        options.push_back(
            static_cast<QRadioButton*>(AddNamed(layout, new QRadioButton(QLatin1String(name)), name)));
    QWidget* after = AddNamed(layout, new QLineEdit, "after");
    options[1]->setChecked(true);
    TabToTickedOptions(*window);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    options[1]->setFocus(Qt::TabFocusReason);
    delete options[1];
    EXPECT_TRUE(test::TabsBothWays({before, options[0], after}));

    options[2]->setFocus(Qt::TabFocusReason);
    window.reset();
}

} // namespace
} // namespace kelton
