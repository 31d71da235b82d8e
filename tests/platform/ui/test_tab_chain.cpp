#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/tab_chain.h"
#include "shell/ui/qt_app_env.h"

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

} // namespace
} // namespace kelton
