/*
 * Tests for the help window. HelpPagePath turns a topic into a page of the help folder, falling
 * back to the start page qy.htm. ShowHelpTopic shows that page in the viewer of whichever
 * HelpViewerOwner is installed through ScopedService, or passes it to an installed HelpShower
 * instead. The fixture makes a Help folder for each test and installs its own owner. The tests
 * cover link following, modal dialogs, the Escape key and the owner's lifetime.
 */
#include <optional>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "platform/ui/help_viewer.h"
#include "shell/ui/qt_app_env.h"
#include "support/test_support.h"

namespace kelton {
namespace {

// Each test gets a fresh Help folder, and m_help is the owner in force unless a test says
// otherwise.
class HelpViewerTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_folder = Path(QStringLiteral("Help"));
        QDir().mkpath(m_folder);
    }
    void TearDown() override
    {
        // The window is closed before the base fixture's teardown, so no help window stays shown
        // into the next test.
        m_help.Close();
        ProgramFolderTest::TearDown();
    }
    // Returns the full path so tests can compare it with HelpPagePath and PagePath. A failed open
    // is recorded as a test failure, but the path is still returned.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString m_folder;
    HelpViewerOwner m_help;
    // The optional is built in place with m_help when the fixture is made, and a test can reset()
    // it to leave no owner in force.
    std::optional<ScopedService<HelpViewerOwner>> m_helpInForce{std::in_place, &m_help};
};

TEST_F(HelpViewerTest, ATopicFallsBackToTheStartPage)
{
    // With no start page on disk, even the start page's own name resolves to an empty string.
    EXPECT_EQ(HelpPagePath(m_folder, QStringLiteral("qy.htm")), QString());
    const QString start = Write(QStringLiteral("qy.htm"), "<html>start</html>");
    const QString filter = Write(QStringLiteral("fFilter.htm"), "<html>filter</html>");
    Write(QStringLiteral("secret.htm"), "<html>x</html>");

    EXPECT_EQ(HelpPagePath(m_folder, QStringLiteral("fFilter.htm")), filter);
    // Names differ in case on this file system.
    EXPECT_EQ(HelpPagePath(m_folder, QStringLiteral("FFilter.htm")), start);
    // A topic with no page, such as FInfer.htm, also falls back to qy.htm.
    EXPECT_EQ(HelpPagePath(m_folder, QStringLiteral("FInfer.htm")), start);
    // A topic is a page of the folder, never a path.
    for (const char* topic : {"../Kelt.dat", "/etc/passwd", "..", "", "a\\b.htm", "sub/qy.htm"})
        EXPECT_EQ(HelpPagePath(m_folder, QLatin1String(topic)), start) << topic;
    // An empty folder gives an empty result even when the start page exists elsewhere.
    EXPECT_EQ(HelpPagePath(QString(), QStringLiteral("qy.htm")), QString());
}

TEST_F(HelpViewerTest, TheWindowShowsTheTopicAndFollowsLinksInTheFolder)
{
    Write(QStringLiteral("qy.htm"), "<html><head><meta charset=\"utf-8\"><title>目录</title></head>"
                                    "<body>start <a href=\"FOption.htm\">options</a></body></html>");
    const QString options = Write(QStringLiteral("FOption.htm"), "<html><body>代理服务器</body></html>");

    ShowHelpTopic(m_folder, QStringLiteral("FUpgrade.htm")); // no page: the start page
    CHelpViewer* viewer = &m_help.Viewer();
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->Browser()->toPlainText().startsWith(QStringLiteral("start")));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("使用帮助 - 目录"));
    // Closing the help window must not count toward quitting the application.
    EXPECT_FALSE(viewer->testAttribute(Qt::WA_QuitOnClose));

    // Emitting anchorClicked stands for a click on a link. The relative href is expected to
    // resolve to the page in the help folder.
    Q_EMIT viewer->Browser()->anchorClicked(QUrl(QStringLiteral("FOption.htm")));
    EXPECT_EQ(viewer->PagePath(), options);
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("代理服务器")));

    // Links out of the folder are not followed.
    Write(QStringLiteral("../outside.htm"), "<html>outside</html>");
    Q_EMIT viewer->Browser()->anchorClicked(QUrl(QStringLiteral("../outside.htm")));
    Q_EMIT viewer->Browser()->anchorClicked(QUrl(QStringLiteral("file:///etc/hostname")));
    // Both refused links leave the options page in place.
    EXPECT_EQ(viewer->PagePath(), options);

    // A second topic reuses the window.
    ShowHelpTopic(m_folder, QStringLiteral("qy.htm"));
    // The owner hands back the same viewer object, not a new one.
    EXPECT_EQ(&m_help.Viewer(), viewer);
    EXPECT_TRUE(viewer->Browser()->toPlainText().startsWith(QStringLiteral("start")));
    m_help.Close();
    EXPECT_FALSE(viewer->isVisible());
}

// Shows page, then clicks "目录" through the window system, where a modal
// dialog blocks the windows it does not own; true when the click took the
// window to the start page.
bool HomeClickTakes(CHelpViewer* viewer, const QString& page, const QString& start)
{
    // Showing the page first puts the window away from the start page, so a later match on start
    // can only come from the click.
    viewer->ShowPage(page);
    QPushButton* home = nullptr;
    for (QPushButton* button : viewer->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("目录"))
            home = button;
    }
    QWindow* window = viewer->windowHandle();
    if (!home || !window || !viewer->isVisible())
        return false;
    // The click goes to the QWindow rather than the widget, so it passes through the window
    // system, where modal blocking applies. The point is the button's centre in viewer
    // coordinates.
    QTest::mouseClick(window, Qt::LeftButton, {}, home->mapTo(viewer, home->rect().center()));
    return viewer->PagePath() == start;
}

TEST_F(HelpViewerTest, HelpAskedForInAModalDialogTakesClicks)
{
    const QString start = Write(QStringLiteral("qy.htm"), "<html>start</html>");
    const QString options = Write(QStringLiteral("FOption.htm"), "<html>options</html>");
    auto* outer = new QDialog;
    outer->setWindowModality(Qt::ApplicationModal);
    outer->show();
    // inner is a child of outer, so deleting outer also deletes inner.
    auto* inner = new QDialog(outer);
    inner->setWindowModality(Qt::ApplicationModal);
    inner->show();

    ShowHelpTopic(m_folder, QStringLiteral("FOption.htm")); // a dialog's help button
    // The QPointer becomes null if the viewer is destroyed along with the dialogs, and the ASSERT
    // after the delete checks exactly that.
    QPointer<CHelpViewer> viewer = &m_help.Viewer();
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->PagePath(), options);
    EXPECT_TRUE(HomeClickTakes(viewer, options, start));

    // The inner dialog closes: the outer one still blocks the rest.
    inner->hide();
    EXPECT_TRUE(HomeClickTakes(viewer, options, start));

    // The help window outlives the dialogs, however they go.
    delete outer;
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(HomeClickTakes(viewer, options, start));
}

TEST_F(HelpViewerTest, EscapeClosesTheWindowAndNotTheDialogBelowIt)
{
    Write(QStringLiteral("qy.htm"), "<html>start</html>");
    ShowHelpTopic(m_folder, QStringLiteral("qy.htm"));
    CHelpViewer* viewer = &m_help.Viewer();
    ASSERT_TRUE(viewer->isVisible());
    // Escape is sent to the browser, the widget that has focus inside the viewer.
    QTest::keyClick(viewer->Browser(), Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());

    // Over a modal dialog (its help button): only the help window goes.
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ShowHelpTopic(m_folder, QStringLiteral("qy.htm"));
    ASSERT_TRUE(viewer->isVisible());
    QTest::keyClick(viewer->Browser(), Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(HelpViewerTest, TheShownTopicCanBeReplaced)
{
    QStringList asked;
    {
        // While this shower is in force, ShowHelpTopic only records the folder and topic it asked
        // for.
        const ScopedService<HelpShower> shower(
            [&](const QString& folder, const QString& topic) { asked << folder + "|" + topic; });
        Write(QStringLiteral("qy.htm"), "<html>start</html>");
        ShowHelpTopic(m_folder, QStringLiteral("fFilter.htm"));
    }
    EXPECT_EQ(asked, QStringList({m_folder + "|fFilter.htm"}));
    // The replaced shower means the owner's window was never shown.
    EXPECT_FALSE(m_help.Viewer().isVisible());
}

TEST_F(HelpViewerTest, TopicsGoToTheWindowOfTheOwnerInForceWhichGoesWithIt)
{
    Write(QStringLiteral("qy.htm"), "<html>start</html>");
    QPointer<CHelpViewer> viewer;
    {
        // other is declared before inForce, so inForce is undone first. Then other goes, taking
        // its viewer with it, which is why the QPointer ends up null.
        HelpViewerOwner other;
        const ScopedService<HelpViewerOwner> inForce(&other);
        ShowHelpTopic(m_folder, QStringLiteral("qy.htm"));
        viewer = &other.Viewer();
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_NE(viewer, &m_help.Viewer());
        EXPECT_FALSE(m_help.Viewer().isVisible());
    }
    EXPECT_TRUE(viewer.isNull());

    // With no owner in force nothing shows.
    m_helpInForce.reset();
    ShowHelpTopic(m_folder, QStringLiteral("qy.htm"));
    EXPECT_FALSE(m_help.Viewer().isVisible());
}

} // namespace
} // namespace kelton
