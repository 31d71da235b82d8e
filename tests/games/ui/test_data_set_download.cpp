// The draw editor's download against a server on 127.0.0.1.

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "data/server_info.h"
#include "data_set_test_support.h"
#include "platform/gbk.h"
#include "shell/net/downloader.h"
#include "support/local_http_server.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

const QByteArray kInfoPath = "/SoftReg/KELT/Info.txt";

class DataSetDownloadTest : public test::DataSetTest {
protected:
    void SetUp() override
    {
        DataSetTest::SetUp();
        // The program's own server information before any download; the draw request path
        // "/data/3d.txt" comes from this folder and the source link set below.
        m_info.SysAddress = QStringList{u"127.0.0.1"_s};
        m_info.SysLottoDataWebPath = u"data"_s;
        m_settings = SettingRecordType::Defaults();
        // Two known draws, 101:1 2 3 and 102:4 5 6, which every case checks against.
        CLottorData& game = MakeGame({u"123"_s, u"456"_s}, 101);
        game.HeadData.SetWwwNumCaption(0, u"福彩3D"_s);
        game.HeadData.SetWwwNumLink(0, u"3d.txt"_s);
        // One source row: issue, then three numbers, parted by spaces.
        game.HeadData.SetWwwNumFormat(0, u"N X X X"_s);
        m_form = std::make_unique<FDataSet>(m_doc, m_settings, m_info);
        const quint16 port = m_server.Port();
        m_form->SetDownloaderSetup([port](Downloader& d) {
            d.SetSchedulerInterval(2);
            d.SetPollStep(5);
            d.SetDirectPort(port);
        });
        // Every case starts on the download tab.
        Open(u"DownLoad"_s);
    }

    // Draw texts go out GBK-encoded, unlike the UTF-8 pages some cases serve by hand.
    void ServeDraws(const QByteArray& path, const QString& text) { m_server.Serve(path, ToGbk(text)); }
    QList<QByteArray> Paths() const
    {
        QList<QByteArray> paths;
        // The server keeps each raw request; RequestPath reduces it to the path alone.
        for (const QByteArray& request : m_server.requests)
            paths << test::RequestPath(request);
        return paths;
    }
    // Runs act once the condition holds, without holding up the download
    // that is waited for meanwhile.
    void When(std::function<bool()> condition, std::function<void()> act)
    {
        // The timer is parented to the form, so it goes with the form if the form is destroyed
        // first.
        auto* poll = new QTimer(m_form.get());
        QObject::connect(poll, &QTimer::timeout, poll, [poll, condition, act] {
            if (!condition())
                return;
            // Stopped and scheduled for deletion before act runs, so act runs once even if it
            // pumps events itself.
            poll->stop();
            poll->deleteLater();
            act();
        });
        // Checked every 2 ms from within the download's own wait.
        poll->start(2);
    }

    // The state any ended download must leave: not downloading, only the download button and OK
    // enabled, and the ready status.
    void ExpectIdle()
    {
        EXPECT_FALSE(m_form->Downloading());
        EXPECT_TRUE(m_form->Controls().CmdDownLoad->isEnabled());
        EXPECT_FALSE(m_form->Controls().CmdCancelDownLoad->isEnabled());
        EXPECT_TRUE(m_form->Controls().cmdOK->isEnabled());
        EXPECT_EQ(CMsg().StatusText(), u"就绪"_s);
    }

    test::LocalHttpServer m_server;
};

TEST_F(DataSetDownloadTest, ServerInformationThenTheDraws)
{
    // The server moves its draw-data folder. Both texts are UTF-8, the
    // draws behind the byte-order mark.
    m_server.Serve(
        kInfoPath,
        u"[Address]\r\n127.0.0.1/\r\n[LottoDataWebPath]\r\nnew/\r\n[News]\r\n新版本发布\r\n"_s.toUtf8());
    // The UTF-8 byte-order mark comes first; the issues arrive out of order, and 102 is already
    // known.
    m_server.Serve("/new/3d.txt", "\xEF\xBB\xBF"
                                  "103 7 8 9\r\n102 0 0 0\r\n104 0 1 2\r\n");
    m_form->Controls().CmdDownLoad->click();
    // The draws are fetched from "new/", the folder the information just gave, not from "data".
    EXPECT_EQ(Paths(), QList<QByteArray>({kInfoPath, "/new/3d.txt"}));
    EXPECT_EQ(m_info.SysLottoDataWebPath, u"new/"_s);
    EXPECT_EQ(m_info.SysNews, QStringList{u"新版本发布"_s});
    // 102 keeps its known numbers, while 103 and 104 are inserted in issue order.
    EXPECT_EQ(Rows(), QStringList({u"101:1 2 3"_s, u"102:4 5 6"_s, u"103:7 8 9"_s, u"104:0 1 2"_s}));
    EXPECT_TRUE(m_form->GridChanged());
    EXPECT_EQ(m_boxes.Texts, QStringList({u"导入成功,已经添加了新的开奖号码."_s}));
    EXPECT_EQ(m_boxes.Titles, QStringList({u"系统提示！"_s}));
    EXPECT_TRUE(m_display.StatusTexts.contains(u"更新下载列表"_s));
    EXPECT_TRUE(m_display.StatusTexts.contains(u"正在下载"_s));
    ExpectIdle();
}

TEST_F(DataSetDownloadTest, OnlyServerInformationReplacesTheProgramsOwn)
{
    // A page that is no server information, answered with status 200.
    m_server.Serve(kInfoPath, "<html><body>maintenance</body></html>");
    ServeDraws("/data/3d.txt", u"103 7 8 9\r\n"_s);
    m_form->Controls().CmdDownLoad->click();
    EXPECT_EQ(m_info.SysAddress, QStringList({u"127.0.0.1"_s}));
    EXPECT_EQ(m_info.SysLottoDataWebPath, u"data"_s);
    // The draws come from the folder known before.
    EXPECT_EQ(Paths(), QList<QByteArray>({kInfoPath, "/data/3d.txt"}));
    // The two known draws plus 103.
    EXPECT_EQ(Rows().size(), 3);
}

// A page past the cap made the settings file megabytes long: it is refused,
// saying so, and the draws come from the folder known before.
TEST_F(DataSetDownloadTest, AServerPageTooLargeIsRefusedSayingSo)
{
    QByteArray page = "[Address]\r\n127.0.0.1/\r\n[LottoDataWebPath]\r\nnew/\r\n[News]\r\n";
    // Grows until the page is at least one byte past the cap.
    while (page.size() <= kMaxServerPageBytes)
        page += "a line of news for the ticker\r\n";
    m_server.Serve(kInfoPath, page);
    ServeDraws("/data/3d.txt", u"103 7 8 9\r\n"_s);
    m_form->Controls().CmdDownLoad->click();
    EXPECT_EQ(m_info.SysLottoDataWebPath, u"data"_s);
    EXPECT_TRUE(m_info.SysNews.isEmpty());
    EXPECT_EQ(Paths(), QList<QByteArray>({kInfoPath, "/data/3d.txt"}));
    // Two boxes: the refusal first, then the message of the draw import that still followed it.
    ASSERT_EQ(m_boxes.Texts.size(), 2);
    EXPECT_EQ(m_boxes.Texts[0], ServerPageTooLargeText(page.size()));
    EXPECT_EQ(m_boxes.Titles[0], u"系统提示！"_s);
    EXPECT_EQ(Rows().size(), 3);
    ExpectIdle();
}

TEST_F(DataSetDownloadTest, EveryFailureIsToldAndNothingIsInserted)
{
    // Each case serves one failure; every one must leave the two known rows and an idle window.
    const struct {
        const char* name;
        std::function<void(test::LocalHttpServer&)> serve;
        const char* link;
        const char* message;
        // A line of the text read with the source's format: an edit to
        // confirm, though no draw was new.
        bool changed = false;
    } cases[] = {
        {"404", [](test::LocalHttpServer&) {}, "3d.txt",
         "下载失败,服务器没有提供开奖号码,请检查下载地址是否正确."},
        {"truncated body",
         [](test::LocalHttpServer& server) {
             // Announces 100 bytes but sends 11, then drops the connection, so the body ends
             // early.
             server.reply = [](QTcpSocket* s, const QByteArray& request) {
                 if (test::RequestPath(request) == "/data/3d.txt")
                     s->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n103 7 8 9\r\n");
                 else
                     s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
                 s->flush();
                 s->disconnectFromHost();
             };
         },
         "3d.txt", "下载失败,服务器在传输完成之前断开了连接,请稍后再试."},
        {"one byte", [](test::LocalHttpServer& server) { server.Serve("/data/3d.txt", "1"); }, "3d.txt",
         "导入失败,下载的开奖号码或号码格式不正确."},
        {"only known draws",
         [](test::LocalHttpServer& server) { server.Serve("/data/3d.txt", "101 1 2 3\r\n102 4 5 6\r\n"); },
         "3d.txt", "没有找到更新的开奖号码。", true},
        {"a format that does not fit",
         [](test::LocalHttpServer& server) { server.Serve("/data/3d.txt", "103 7 8\r\n"); }, "3d.txt",
         "导入失败,下载的数据中没有一行符合数据格式“N X X X”,请检查下载地址和数据格式是否正确."
         "第1行“103 7 8”：不符合数据格式。"},
        {"known draws and lines that give none",
         [](test::LocalHttpServer& server) {
             server.Serve("/data/3d.txt", "102 4 5 6\r\n0 1 1 1\r\n-5 2 2 2\r\n");
         },
         "3d.txt", "没有找到更新的开奖号码。跳过了2行无法导入的数据，第2行“0 1 1 1”：期号必须大于零。", true},
        {"no draw the history keeps",
         [](test::LocalHttpServer& server) { server.Serve("/data/3d.txt", "0 1 1 1\r\n-5 2 2 2\r\n"); },
         "3d.txt",
         "导入失败,下载的开奖号码都无法导入。跳过了2行无法导入的数据，第1行“0 1 1 1”：期号必须大于零。",
         true},
    };
    // The server's usual reply, restored before each case because the truncated case replaces it.
    const test::LocalHttpServer::Reply served = m_server.reply;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening again resets the grid to the game's two draws before each case.
        Open(u"DownLoad"_s);
        m_server.reply = served;
        c.serve(m_server);
        // The link under test goes into row 1, column 2 of the source grid.
        m_form->Controls().msgDown->SetTextMatrix(1, 2, QString::fromLatin1(c.link));
        m_boxes.Texts.clear();
        m_form->Controls().CmdDownLoad->click();
        EXPECT_EQ(m_boxes.Texts, QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(Rows(), QStringList({u"101:1 2 3"_s, u"102:4 5 6"_s}));
        // True only where some line read with the source's format.
        EXPECT_EQ(m_form->GridChanged(), c.changed);
        ExpectIdle();
    }
}

// An empty address cannot be fetched: the server information comes first,
// then the download ends as one that found no server.
TEST_F(DataSetDownloadTest, AnEmptyAddressCannotBeFetched)
{
    m_server.Serve(kInfoPath, "[LottoDataWebPath]\r\ndata\r\n");
    // No link, so after the information there is no address to fetch.
    m_form->Controls().msgDown->SetTextMatrix(1, 2, QString());
    m_form->Controls().CmdDownLoad->click();
    // The information is still fetched; no draw request follows.
    EXPECT_EQ(Paths(), QList<QByteArray>({kInfoPath}));
    EXPECT_EQ(m_boxes.Texts, QStringList({u"无法连接服务器,请检查下载地址中的域名是否正确."_s}));
    EXPECT_EQ(m_boxes.Titles, QStringList({u"操作提示！"_s}));
    EXPECT_EQ(Rows().size(), 2);
    EXPECT_FALSE(m_form->GridChanged());
    ExpectIdle();
}

TEST_F(DataSetDownloadTest, CancellingDuringTheServerInformationFetchesNoDraws)
{
    // The server information never comes.
    m_server.reply = [](QTcpSocket*, const QByteArray&) {};
    ServeDraws("/data/3d.txt", u"103 7 8 9\r\n"_s);
    // Once the information request has reached the server, the checks and the cancel run inside
    // the click's wait.
    When([this] { return !m_server.requests.isEmpty(); },
         [this] {
             EXPECT_TRUE(m_form->Downloading());
             EXPECT_FALSE(m_form->Controls().cmdOK->isEnabled());
             EXPECT_TRUE(m_form->Controls().LblDownload->isVisible());
             m_form->Controls().CmdCancelDownLoad->click();
         });
    m_form->Controls().CmdDownLoad->click();
    // Cancelling before the information came stops the download before any draw request.
    EXPECT_EQ(Paths(), QList<QByteArray>({kInfoPath}));
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
    EXPECT_EQ(Rows().size(), 2);
    ExpectIdle();
}

// While a download runs only its cancel button answers, and the marker
// moves along its track; afterwards the window is idle again with the marker
// back at its start.
TEST_F(DataSetDownloadTest, TheControlsSwitchBetweenIdleAndBusy)
{
    const DataSetControls& c = m_form->Controls();
    EXPECT_FALSE(c.LblDownload->isVisible());
    EXPECT_FALSE(c.DownloadTrack->isVisible());
    const int start = m_form->MarkerX();
    // The server information never comes.
    m_server.reply = [](QTcpSocket*, const QByteArray&) {};
    // Also waits until the marker has moved 20 past its start, which shows the marker is moving.
    When([this, start] { return !m_server.requests.isEmpty() && m_form->MarkerX() >= start + 20; },
         [&c] {
             EXPECT_TRUE(c.LblDownload->isVisible());
             EXPECT_TRUE(c.DownloadTrack->isVisible());
             EXPECT_FALSE(c.CmdDownLoad->isEnabled());
             EXPECT_TRUE(c.CmdCancelDownLoad->isEnabled());
             for (QWidget* w :
                  std::initializer_list<QWidget*>{c.Tab1, c.Grid, c.msgDown, c.cmdOK, c.cmdCancel})
                 EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
             c.CmdCancelDownLoad->click();
         });
    c.CmdDownLoad->click();
    // Cancelling puts the marker back where it started.
    EXPECT_EQ(m_form->MarkerX(), start);
    EXPECT_FALSE(c.DownloadTrack->isVisible());
    ExpectIdle();
}

TEST_F(DataSetDownloadTest, CancellingDuringTheDrawsShowsNothing)
{
    // The information gets a 404, and the draw request is then left unanswered.
    m_server.reply = [](QTcpSocket* s, const QByteArray& request) {
        if (test::RequestPath(request) == kInfoPath) {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            s->flush();
            s->disconnectFromHost();
        }
    };
    // A 404 for the information still leads to the draw request; the cancel comes while that
    // second request waits.
    When([this] { return m_server.requests.size() == 2; },
         [this] { m_form->Controls().CmdCancelDownLoad->click(); });
    m_form->Controls().CmdDownLoad->click();
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
    ExpectIdle();
}

TEST_F(DataSetDownloadTest, ALongListIsReadWithTheCancelOfTheDownloadWorking)
{
    // A newest-first list long enough to show its progress.
    QString list;
    // 12000 lines, from 12102 down to 103.
    for (int issue = 12102; issue >= 103; --issue)
        list += QString::number(issue) + u" 1 2 3\r\n"_s;
    ServeDraws("/data/3d.txt", list);
    bool checked = false;
    // Called on each pump pass of the read; on pass 2 the read is under way, so the cancel goes in
    // mid-read.
    m_display.OnPump = [&](int pass) {
        if (pass != 2)
            return;
        checked = true;
        EXPECT_TRUE(m_form->Reading());
        EXPECT_TRUE(m_form->Controls().CmdCancelDownLoad->isEnabled());
        m_form->Controls().CmdCancelDownLoad->click();
    };
    m_form->Controls().CmdDownLoad->click();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
    // A read cancelled midway inserts nothing and leaves the grid unedited.
    EXPECT_EQ(Rows().size(), 2);
    EXPECT_FALSE(m_form->GridChanged());
    ExpectIdle();

    // Not cancelled: every draw in its place.
    m_display.OnPump = nullptr;
    m_form->Controls().CmdDownLoad->click();
    EXPECT_EQ(m_boxes.Texts, QStringList({u"导入成功,已经添加了新的开奖号码."_s}));
    const QStringList rows = Rows();
    // The 2 known draws plus 12000 new ones, sorted ascending, so index 2 holds 103.
    ASSERT_EQ(rows.size(), 12002);
    EXPECT_EQ(rows[2], u"103:1 2 3"_s);
    EXPECT_EQ(rows.back(), u"12102:1 2 3"_s);
    ExpectIdle();
}

TEST_F(DataSetDownloadTest, TheWindowStaysWhileADownloadRunsAndAForcedCloseEndsTheWait)
{
    m_server.reply = [](QTcpSocket*, const QByteArray&) {};
    When([this] { return !m_server.requests.isEmpty(); },
         [this] {
             // The close box and Escape do nothing now.
             m_form->close();
             EXPECT_TRUE(m_form->isVisible());
             QTest::keyClick(m_form.get(), Qt::Key_Escape);
             EXPECT_TRUE(m_form->isVisible());
             // Ending the program cancels every dialog.
             m_form->reject();
             EXPECT_FALSE(m_form->isVisible());
         });
    m_form->Controls().CmdDownLoad->click();
    // The wait ended with the window: no second transfer, no message.
    EXPECT_EQ(m_server.requests.size(), 1);
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
    EXPECT_FALSE(m_form->Downloading());
    EXPECT_EQ(CMsg().StatusText(), u"就绪"_s);
    // The next opening works as the first.
    m_server.reply = [](QTcpSocket* s, const QByteArray&) {
        s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        s->flush();
        s->disconnectFromHost();
    };
    // Opening again must give a normal download, ended by the one 404 message.
    Open(u"DownLoad"_s);
    m_form->Controls().CmdDownLoad->click();
    EXPECT_EQ(m_boxes.Texts.size(), 1);
}

TEST_F(DataSetDownloadTest, ClosingTheWindowWhileItWaitsDeletesNothingItStillUses)
{
    m_server.reply = [](QTcpSocket*, const QByteArray&) {};
    // Runs inside the click's wait; WaitUntil pumps events until the request has come, then the
    // form is destroyed while its click is still on the stack.
    QTimer::singleShot(0, [this] {
        ASSERT_TRUE(test::WaitUntil([this] { return !m_server.requests.isEmpty(); }));
        m_form.reset(); // the main window goes, and the editor with it
    });
    // A raw pointer is taken because m_form is reset inside the click.
    FDataSet* form = m_form.get();
    form->Controls().CmdDownLoad->click();
    EXPECT_FALSE(m_form);
}

} // namespace
} // namespace kelton
