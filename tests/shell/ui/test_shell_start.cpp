#include "shell/ui/shell_start.h"

#include <gtest/gtest.h>

#include "host/ui/app_context.h"

namespace kelton {
namespace {

// A context starts with no window at all; the shell puts in its own dialogs
// and start-up steps, and nothing of the other parts.
TEST(ShellStartTest, TheShellInstallsItsOwnPartOnly)
{
    AppContext context;
    EXPECT_FALSE(context.Windows.OptionDialog || context.Windows.SeedFirstStart ||
                 context.Windows.OnlineInfoAtStart);

    InstallShellWindows(context.Windows, context.State);
    EXPECT_TRUE(context.Windows.OptionDialog && context.Windows.UpgradeDialog && context.Windows.AboutBox);
    EXPECT_TRUE(context.Windows.SeedFirstStart && context.Windows.OnlineInfoAtStart);
    EXPECT_FALSE(context.Windows.FilterForm);
}

} // namespace
} // namespace kelton
