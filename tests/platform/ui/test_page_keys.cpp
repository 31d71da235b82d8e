#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/page_keys.h"
#include "shell/ui/qt_app_env.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

// A window with a page strip of four pages, the third disabled, and a text
// box holding the focus.
class PageKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_strip = new QTabBar(&m_window);
        for (const QString& caption : {u"排行分布"_s, u"数据分析"_s, u"循环分析"_s, u"关系分析"_s})
            m_strip->addTab(caption);
        m_strip->setTabEnabled(2, false);
        m_box = new QLineEdit(&m_window);
        layout->addWidget(m_strip);
        layout->addWidget(m_box);
        InstallPageKeys(*m_strip, m_window);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_box->setFocus();
    }

    QWidget m_window;
    QTabBar* m_strip = nullptr;
    QLineEdit* m_box = nullptr;
};

// From the text box the page keys turn the pages round the ends, passing
// the disabled one; the box keeps the focus and its text. Ctrl+Shift+Tab
// comes as Backtab with Ctrl and Shift, and under X11 it matches the keys
// as Ctrl+Backtab (Shift taken into the key): it turned no page there, and
// the work area switched to another window instead.
TEST_F(PageKeysTest, ThePageKeysTurnThePagesFromInsideTheWindow)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
    } steps[] = {
        {Qt::Key_PageDown, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 3}, // past the disabled page
        {Qt::Key_Tab, Qt::ControlModifier, 0},      // round the end
        {Qt::Key_PageUp, Qt::ControlModifier, 3},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_Backtab, Qt::ControlModifier, 0}, // Ctrl+Shift+Tab as X11 matches it
    };
    for (const auto& step : steps) {
        QTest::keyClick(m_box, step.key, step.modifiers);
        EXPECT_EQ(m_strip->currentIndex(), step.page) << step.key;
        EXPECT_TRUE(m_box->hasFocus());
    }
    // A disabled strip stays where it is.
    m_strip->setEnabled(false);
    QTest::keyClick(m_box, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(m_strip->currentIndex(), 0);
}

} // namespace
} // namespace kelton
