/*
 * Tests the about box: the text AboutInfoText builds from the server information, the box
 * FAbout::Instance hands back again for the same owner, and which home pages its link passes on to
 * be opened. Each test starts over a fresh program folder with empty server information. A
 * ShellOpener that records each URL in Opened, instead of opening it, stays in force for the whole
 * test, so a test clicks and then checks Opened.
 */
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "data/server_info.h"
#include "qt_app_env.h"
#include "shell/ui/about_dialog.h"
#include "shell/ui/shell_open.h"
#include "support/test_support.h"

namespace kelton {
namespace {

class AboutTest : public test::ProgramFolderTest {
protected:
    ServerInfo m_info; // fresh for each test: no server information
    QStringList Opened;
    // The lambda captures this, so it fills this fixture's Opened; Opened is declared first and so
    // outlives the opener.
    ScopedService<ShellOpener> m_opener{[this](const QUrl& url) { Opened << url.toString(); }};
};

TEST_F(AboutTest, TheTextListsTheContactSections)
{
    ServerInfo info;
    info.SysField = {QStringLiteral("http://www.one.example/"), QStringLiteral("http://www.two.example/")};
    info.SysEmail = {QStringLiteral("mail@one.example")};
    info.SysTel = {QStringLiteral("010-1234"), QStringLiteral("010-5678")};
    info.SysQQ = {QStringLiteral("12345")};
    // Each heading is followed by its entries, one per CRLF-ended line, and every section after
    // the first is set off by one more CRLF.
    EXPECT_EQ(AboutInfoText(QStringLiteral("Kelton"), info),
              QStringLiteral("欢迎使用Kelton\r\n\r\n"
                             "主页\r\nhttp://www.one.example/\r\nhttp://www.two.example/\r\n"
                             "\r\n联系邮箱\r\nmail@one.example\r\n"
                             "\r\n联系电话\r\n010-1234\r\n010-5678\r\n"
                             "\r\n联系QQ\r\n12345\r\n"));
    // Without any of the sections: the headings alone.
    EXPECT_EQ(AboutInfoText(QStringLiteral("Kelton"), ServerInfo()),
              QStringLiteral("欢迎使用Kelton\r\n\r\n主页\r\n\r\n联系邮箱\r\n\r\n联系电话\r\n\r\n联系QQ\r\n"));
}

TEST_F(AboutTest, TheBoxKeepsTheTextItWasLoadedWith)
{
    m_info.SysField = {QStringLiteral("http://home.example/")};
    QWidget owner;
    FAbout* box = FAbout::Instance(m_info, &owner);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("关于... "));
    EXPECT_EQ(box->Label2()->text(), QStringLiteral("Kelton 2.04"));
    EXPECT_EQ(box->Label1()->text(), QStringLiteral("访问网站"));
    EXPECT_EQ(box->CmdOk()->text(), QStringLiteral("确   定"));
    EXPECT_TRUE(box->TxtInfo()->isReadOnly());
    // The edit's plain text is matched with \n line ends, not the CRLF that AboutInfoText writes.
    EXPECT_TRUE(box->TxtInfo()->toPlainText().contains(QStringLiteral("主页\nhttp://home.example/\n")));
    const QString text = box->InfoText();

    box->show();
    box->CmdOk()->click();
    EXPECT_FALSE(box->isVisible());

    // The server information changes during the run: the box shows what it
    // was loaded with.
    m_info.SysField = {QStringLiteral("http://changed.example/")};
    // The same owner gets the same box back, not a rebuilt one, which is why its text stays as
    // first loaded.
    EXPECT_EQ(FAbout::Instance(m_info, &owner), box);
    EXPECT_EQ(box->InfoText(), text);
    // Its link follows the server information of the moment.
    box->Label1_Click();
    EXPECT_EQ(Opened, QStringList({"http://changed.example/"}));
}

TEST_F(AboutTest, TheLinkOpensOnlyAWebHomePage)
{
    FAbout box(m_info);
    box.Form_Load();
    box.Label1_Click();
    EXPECT_TRUE(Opened.isEmpty()); // no home page

    // A home page with any of these schemes opens nothing.
    for (const char* field : {"file:///etc/passwd", "file:Kelt.dat", "mailto:someone@example.com"}) {
        m_info.SysField = {QLatin1String(field)};
        box.Label1_Click();
    }
    EXPECT_TRUE(Opened.isEmpty());

    // A home page written without "http://" is one, as the downloader reads it.
    m_info.SysField = {QStringLiteral("www.home.example/kelton")};
    box.Label1_Click();
    EXPECT_EQ(Opened, QStringList({"http://www.home.example/kelton"}));
    Opened.clear();

    // Of several home pages, only the first is opened.
    m_info.SysField = {QStringLiteral("https://home.example/"), QStringLiteral("http://second.example/")};
    // A real left-button release at (2, 2) on the label, resized so the point falls inside it,
    // opens the page as Label1_Click does.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), box.Label1()->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    box.Label1()->resize(60, 20);
    QApplication::sendEvent(box.Label1(), &release);
    EXPECT_EQ(Opened, QStringList({"https://home.example/"}));
}

} // namespace
} // namespace kelton
