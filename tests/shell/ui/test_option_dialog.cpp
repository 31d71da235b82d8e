/*
 * Tests the proxy options dialog FOption against a settings record. Each test builds the dialog on
 * m_record, works its check boxes and text boxes, then reads back the widgets, or the record after
 * OK, Cancel or closing. The record starts with the proxy and its authentication off but with a
 * host, port, user and password filled in, so stored values can be told apart from defaults. The
 * last test continues into an upgrade download through a local server acting as proxy, showing
 * that what OK stores is what the next download uses.
 */
#include "shell/ui/option_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "data/server_info.h"
#include "data/setting_record.h"
#include "data/text_helpers.h"
#include "platform/gbk.h"
#include "platform/string_table.h"
#include "platform/ui/message_box.h"
#include "qt_app_env.h"
#include "shell/http_request.h"
#include "shell/net/downloader.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/upgrade_dialog.h"
#include "support/local_http_server.h"
#include "support/test_support.h"

namespace kelton {
namespace {

// Answers message boxes, so that an unexpected one cannot block.
class OptionBoxes : public IMessageBoxes {
public:
    // Keeps each message text so a test can count and inspect the boxes shown, and answers Cancel
    // at once instead of waiting for a user.
    QMessageBox::StandardButton Show(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                     QMessageBox::StandardButtons) override
    {
        Texts << text;
        return QMessageBox::Cancel;
    }
    QStringList Texts;
};

class OptionDialogTest : public test::ProgramFolderTest {
protected:
    // The dialog writes into this record on OK, which is why the tests read the results back
    // through Record() rather than from the dialog.
    SettingRecordType m_record; // fresh for each test
    ServerInfo m_info;

    void SetUp() override
    {
        test::ProgramFolderTest::SetUp();
        // Proxy and authentication are off, but every proxy field holds a value, so a test can
        // check that disabled boxes still show and store what was kept.
        SettingRecordType record = SettingRecordType::Defaults();
        record.SetUseProxy(kFalse);
        record.SetProxyHost(QStringLiteral("proxy.example"));
        record.SetProxyPort(3128);
        record.SetProxyAuth(kFalse);
        record.SetProxyUser(QStringLiteral("alice"));
        record.SetProxyPassword(QStringLiteral("secret"));
        m_record = record;
    }

    SettingRecordType& Record() { return m_record; }

    // Which of address, port, authentication box, user and password are enabled.
    static std::array<bool, 5> Enabled(const FOption& dlg)
    {
        // The order of the array matters: the expected arrays in the tests list the same five
        // boxes in this sequence.
        return {dlg.TxtIP()->isEnabled(), dlg.TxtPort()->isEnabled(), dlg.chkVail()->isEnabled(),
                dlg.TxtUser()->isEnabled(), dlg.TxtPassWord()->isEnabled()};
    }
};

TEST_F(OptionDialogTest, LoadsTheStoredSettings)
{
    FOption dlg(m_record);
    EXPECT_EQ(dlg.windowTitle(), LoadResString(Res::MainOptions));
    EXPECT_EQ(dlg.cmdOK()->text(), LoadResString(Res::Ok));
    EXPECT_EQ(dlg.cmdCancel()->text(), LoadResString(Res::Cancel));
    EXPECT_FALSE(dlg.chkProxy()->isChecked());
    EXPECT_FALSE(dlg.chkVail()->isChecked());
    // Proxy off: every proxy box disabled, the stored values in them.
    EXPECT_EQ(Enabled(dlg), (std::array<bool, 5>{false, false, false, false, false}));
    EXPECT_EQ(dlg.TxtIP()->text(), QStringLiteral("proxy.example"));
    EXPECT_EQ(dlg.TxtPort()->text(), QStringLiteral("3128"));
    EXPECT_EQ(dlg.TxtUser()->text(), QStringLiteral("alice"));
    EXPECT_EQ(dlg.TxtPassWord()->text(), QStringLiteral("secret"));
    EXPECT_EQ(dlg.TxtPassWord()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg.TxtPassWord()->displayText(), QStringLiteral("******")); // an asterisk a character

    // The record is changed only after the first dialog was built, so that dialog keeps showing
    // the proxy off while the second is built with both switches on.
    Record().SetUseProxy(kTrue);
    Record().SetProxyAuth(kTrue);
    FOption on(m_record);
    EXPECT_TRUE(on.chkProxy()->isChecked());
    EXPECT_TRUE(on.chkVail()->isChecked());
    EXPECT_EQ(Enabled(on), (std::array<bool, 5>{true, true, true, true, true}));
}

TEST_F(OptionDialogTest, EnablingRules)
{
    FOption dlg(m_record);
    dlg.show();
    // Turning the proxy on enables address, port and the authentication box, but user and password
    // stay disabled while authentication is unchecked.
    dlg.chkProxy()->click();
    EXPECT_EQ(Enabled(dlg), (std::array<bool, 5>{true, true, true, false, false}));
    dlg.chkVail()->click();
    EXPECT_EQ(Enabled(dlg), (std::array<bool, 5>{true, true, true, true, true}));
    dlg.chkVail()->click();
    EXPECT_EQ(Enabled(dlg), (std::array<bool, 5>{true, true, true, false, false}));
    dlg.chkVail()->click();
    dlg.chkProxy()->click();
    EXPECT_EQ(Enabled(dlg), (std::array<bool, 5>{false, false, false, false, false}));
    // Turning the proxy off disables everything without clearing the authentication check or the
    // typed user.
    EXPECT_TRUE(dlg.chkVail()->isChecked()); // disabled boxes keep their contents
    EXPECT_EQ(dlg.TxtUser()->text(), QStringLiteral("alice"));
}

TEST_F(OptionDialogTest, OkStoresAllSixSettings)
{
    FOption dlg(m_record);
    dlg.show();
    dlg.chkProxy()->click();
    dlg.chkVail()->click();
    // The surrounding blanks here, and the tab and inner space below, show which values are
    // trimmed on OK and in what way.
    dlg.TxtIP()->setText(QStringLiteral("  10.0.0.1  "));
    dlg.TxtPort()->setText(QStringLiteral("8080"));
    dlg.TxtUser()->setText(QStringLiteral(" bob\t"));
    dlg.TxtPassWord()->setText(QStringLiteral(" pass word "));
    // Clicking OK, rather than calling the slot, also checks that the button accepts the dialog.
    dlg.cmdOK()->click();

    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Record().UseProxy(), kTrue);
    EXPECT_EQ(Record().ProxyAuth(), kTrue);
    EXPECT_EQ(Record().ProxyHost(), QStringLiteral("10.0.0.1")); // blanks trimmed
    EXPECT_EQ(Record().ProxyPort(), 8080);
    EXPECT_EQ(Record().ProxyUser(), QStringLiteral("bob\t"));           // only blanks are trimmed
    EXPECT_EQ(Record().ProxyPassword(), QStringLiteral(" pass word ")); // a password is never trimmed

    // The next opening shows what was stored.
    FOption again(m_record);
    // A new dialog on the same record reads the stored password back unchanged, inner and outer
    // spaces included.
    EXPECT_EQ(again.TxtPassWord()->text(), QStringLiteral(" pass word "));
}

// The settings keep 25 characters of each text. A longer host name was cut
// when it was stored, without a word, and every download then failed to
// connect: the boxes take no more than is kept, and the dialog says so.
TEST_F(OptionDialogTest, TheBoxesTakeWhatTheSettingsKeepAndSaySo)
{
    FOption dlg(m_record);
    dlg.show();
    dlg.chkProxy()->click();
    dlg.chkVail()->click();
    // Six characters longer than the 25 kept, so the cut is visible in each of the three boxes.
    const QString typed = QStringLiteral("proxy.branch-office.example.com");
    for (QLineEdit* box : {dlg.TxtIP(), dlg.TxtUser(), dlg.TxtPassWord()}) {
        box->clear();
        // Typing key by key, rather than setText, goes through the box's length limit as a user
        // would.
        QTest::keyClicks(box, typed);
        // The box's object name in the failure message tells which of the three boxes went over
        // the limit.
        EXPECT_EQ(box->text(), typed.left(25)) << box->objectName().toStdString();
    }
    // The label is checked for visibility, which only holds once the dialog has been shown.
    EXPECT_TRUE(dlg.LblLimit()->isVisible());
    EXPECT_EQ(dlg.LblLimit()->text(), QStringLiteral("地址、用户和密码最多 25 个字符。"));
    dlg.cmdOK()->click();
    EXPECT_EQ(Record().ProxyHost(), typed.left(25));
    EXPECT_EQ(Record().ProxyUser(), typed.left(25));
    EXPECT_EQ(Record().ProxyPassword(), typed.left(25));
}

TEST_F(OptionDialogTest, ValuesOfDisabledBoxesAreStoredToo)
{
    FOption dlg(m_record);
    // The dialog is never shown and the proxy stays off, yet the texts in the disabled boxes still
    // reach the record.
    dlg.TxtIP()->setText(QStringLiteral("other.example"));
    dlg.TxtUser()->setText(QStringLiteral("carol"));
    dlg.cmdOK_Click();
    EXPECT_EQ(Record().UseProxy(), kFalse);
    EXPECT_EQ(Record().ProxyHost(), QStringLiteral("other.example"));
    EXPECT_EQ(Record().ProxyUser(), QStringLiteral("carol"));
}

TEST_F(OptionDialogTest, PortTexts)
{
    const struct {
        const char* text;
        int32_t port;
    } cases[] = {
        {"8080", 8080},   {" 80 ", 80},    {"3128.4", 3128}, {"1", 1},
        {"65535", 65535}, {"abc", 3128},   {"", 3128},       {"80x", 3128},
        {"0", 3128},      {"-8080", 3128}, {"65536", 3128},  {"99999999999", 3128},
    };
    for (const auto& c : cases) {
        // The port is reset to 3128 before each case, so an expected 3128 means the text was
        // refused and the previous port kept. From the cases, blanks around a number are accepted,
        // while 0, 65536, negatives, overflowing numbers, empty text and text with letters are
        // refused.
        Record().SetProxyPort(3128);
        FOption dlg(m_record);
        dlg.TxtPort()->setText(QString::fromLatin1(c.text));
        dlg.cmdOK_Click();
        EXPECT_EQ(Record().ProxyPort(), c.port) << c.text;
    }
}

TEST_F(OptionDialogTest, CancelAndCloseBoxKeepTheSettings)
{
    const SettingRecordType before = Record();
    for (int way = 0; way < 2; ++way) {
        // Built on the heap and deleted at the end of each pass, so the Cancel pass and the close
        // pass each start from a fresh dialog on the same record.
        auto* dlg = new FOption(m_record);
        QPointer<FOption> guard(dlg);
        dlg->show();
        dlg->chkProxy()->click();
        dlg->chkVail()->click();
        dlg->TxtIP()->setText(QStringLiteral("changed.example"));
        dlg->TxtPort()->setText(QStringLiteral("1"));
        dlg->TxtUser()->setText(QStringLiteral("x"));
        dlg->TxtPassWord()->setText(QStringLiteral("y"));
        // Pass 0 leaves by the Cancel button and pass 1 by closing the window; both must end
        // Rejected and leave the record equal to the copy taken before.
        if (way == 0)
            dlg->cmdCancel()->click();
        else
            dlg->close();
        EXPECT_EQ(dlg->result(), QDialog::Rejected) << way;
        EXPECT_EQ(Record(), before) << way;
        delete dlg;
    }
}

// The settings edited in the dialog are used by the next download: the
// upgrade, pointed at a local server acting as the proxy, asks it for the
// full addresses with the proxy credentials.
TEST_F(OptionDialogTest, EditedProxyReachesTheNextDownload)
{
    test::LocalHttpServer proxy;
    // The list is sent GBK-encoded and names kelt.exe at files.example. Both addresses are
    // registered in absolute form, as a client speaking to a proxy requests them.
    proxy.Serve("http://upgrade.example/list.txt",
                ToGbk(QStringLiteral("kelt.exe\thttp://files.example/kelt.exe\t\\\t0\r\n")));
    proxy.Serve("http://files.example/kelt.exe", "NEW");
    OptionBoxes boxes;
    // Message boxes are answered by the recorder and links are opened by a no-op, so the upgrade
    // cannot block on a box or start a browser.
    const ScopedService<IMessageBoxes> answered(&boxes);
    const ScopedService<ShellOpener> opener([](const QUrl&) {});

    FOption dlg(m_record);
    dlg.show();
    dlg.chkProxy()->click();
    dlg.chkVail()->click();
    dlg.TxtIP()->setText(QStringLiteral("127.0.0.1"));
    dlg.TxtPort()->setText(QString::number(proxy.Port()));
    dlg.TxtUser()->setText(QStringLiteral("bob"));
    dlg.TxtPassWord()->setText(QStringLiteral("pw"));
    dlg.cmdOK()->click();

    m_info = ServerInfo();
    m_info.SysNewEdition = QStringLiteral("2.1");
    m_info.SysNewEditionList = QStringLiteral("http://upgrade.example/list.txt");
    auto* upgrade = new FUpgrade(m_info, m_record);
    QPointer<FUpgrade> guard(upgrade);
    // The dialog deletes itself when it closes, so the guard turning null is the sign that the
    // whole upgrade has ended.
    upgrade->setAttribute(Qt::WA_DeleteOnClose);
    // Short poll and scheduler intervals keep the wait below short.
    upgrade->SetPollInterval(5);
    upgrade->SetDownloaderSetup([](Downloader& d) { d.SetSchedulerInterval(2); });
    upgrade->show();
    upgrade->cmdOK()->click();
    const bool ended = test::WaitUntil([&] { return guard.isNull(); });
    ASSERT_TRUE(ended);
    EXPECT_EQ(boxes.Texts.size(), 1); // where the files are

    // Absolute-form request lines show that both downloads went through the proxy rather than
    // straight to the hosts.
    EXPECT_EQ(proxy.RequestLines(), (QList<QByteArray>{"GET http://upgrade.example/list.txt HTTP/1.1",
                                                       "GET http://files.example/kelt.exe HTTP/1.1"}));
    // Each request must carry Basic credentials built from the user and password typed in the
    // dialog, joined by a colon and base64-encoded.
    for (const QByteArray& request : proxy.requests)
        EXPECT_TRUE(
            request.contains("\r\nProxy-Authorization: Basic " + QByteArray("bob:pw").toBase64() + "\r\n"))
            << request.toStdString();
    // The downloaded body ends up in the Upgrade folder under the program folder, under the name
    // given in the list.
    QFile file(Path(QStringLiteral("Upgrade/kelt.exe")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("NEW"));
}

} // namespace
} // namespace kelton
