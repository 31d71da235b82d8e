/*
 * Checks how ServerInfo reads sectioned server text into its lists and single values, and how
 * ToText writes it back. Also checks how TakeServerPage and IsServerInfoText decide whether a
 * downloaded page is taken. Most tests build a ServerInfo through ReadInfo and then compare
 * fields, or run ToText and FromText and compare the result. FromText leaves some single values
 * from an earlier read in place, so tests start from a new object or set stale values on purpose.
 * The caps on kept text and on page size are checked against the class's own constants.
 */
#include "data/server_info.h"

#include <gtest/gtest.h>

#include "data/app_state.h"
#include "platform/gbk.h"
#include "support/test_support.h"

namespace kelton {
namespace {

// Starts from a default-constructed object so nothing from an earlier read leaks in, and decodes
// the literal as UTF-8 so the Chinese test texts come through intact.
ServerInfo ReadInfo(const char* text)
{
    ServerInfo info;
    info.FromText(QString::fromUtf8(text));
    return info;
}

TEST(ServerInfoTest, ReadsEverySection)
{
    // Each known section fills its own field: list sections collect one value per line,
    // single-value sections hold one string. The blank after "Data=" on the first address is
    // trimmed away.
    const ServerInfo info =
        ReadInfo("[Address]\r\nData= http://a.example/\r\nhttp://b.example/?a=1\r\n"
                 "[Notify]\r\nHello\thttp://n.example/\textra\r\nPlain notice\r\n"
                 "[News]\r\nn1\r\n[Field]\r\nhttp://f.example/\r\n[Email]\r\nme@x\r\n"
                 "[QQ]\r\n12345\r\n[Tel]\r\n010-1\r\n[ShowPage]\r\nhttp://s1/\r\nhttp://s2/\r\n"
                 "[SendInfo]\r\nsend\r\n[LottoDataWebPath]\r\nhttp://d.example/\r\n"
                 "[MenuSever]\r\nhttp://m.example/\r\n[MenuNew]\r\nhttp://new.example/\r\n");
    EXPECT_EQ(info.SysAddress, QStringList({"http://a.example/", "http://b.example/?a=1"}));
    ASSERT_EQ(info.SysNotify.size(), 2);
    // A notice line splits on tabs into text and link, and a third field is dropped. A line
    // without a tab becomes text with an empty link.
    EXPECT_EQ(info.SysNotify[0], (SysNotice{"Hello", "http://n.example/"}));
    EXPECT_EQ(info.SysNotify[1], (SysNotice{"Plain notice", ""}));
    EXPECT_EQ(info.SysNews, QStringList({"n1"}));
    EXPECT_EQ(info.SysField, QStringList({"http://f.example/"}));
    EXPECT_EQ(info.SysEmail, QStringList({"me@x"}));
    EXPECT_EQ(info.SysQQ, QStringList({"12345"}));
    EXPECT_EQ(info.SysTel, QStringList({"010-1"}));
    EXPECT_EQ(info.SysShowPage, QStringList({"http://s1/", "http://s2/"}));
    EXPECT_EQ(info.SysSendInfo, u"send");
    EXPECT_EQ(info.SysLottoDataWebPath, u"http://d.example/");
    EXPECT_EQ(info.SysMenuSever, u"http://m.example/");
    EXPECT_EQ(info.SysMenuNew, u"http://new.example/");
    // Every section in this text is known, so nothing is left over for SysOther.
    EXPECT_TRUE(info.SysOther.isEmpty());
}

struct ServerLineCase {
    const char* text;
    const char* news; // the News entries joined by "|"
};

class ServerInfoLineTest : public ::testing::TestWithParam<ServerLineCase> {};

// Each case reads one text and joins the News values with "|": an empty expected string means no
// value was kept, and "a|b" means two values.
TEST_P(ServerInfoLineTest, ValueOfALine)
{
    const ServerInfo info = ReadInfo(GetParam().text);
    EXPECT_EQ(info.SysNews.join(u'|'), QString::fromUtf8(GetParam().news)) << GetParam().text;
}

// These cases pin the line rules. An exact, case-sensitive "Data=" prefix is stripped, and blanks
// around a value are trimmed but tabs are not. A quote marks a comment only in the first column,
// and empty values are skipped. LF ends a line as well as CRLF. A value goes to the header that
// precedes it, and text before the first header is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerInfoLineTest,
    ::testing::Values(ServerLineCase{"[News]\r\nData=  x  \r\n", "x"},
                      ServerLineCase{"[News]\r\ndata=x\r\n", "data=x"},      // "Data" is case-sensitive
                      ServerLineCase{"[News]\r\nData =x\r\n", "Data =x"},    // no blank before "="
                      ServerLineCase{"[News]\r\nData=\r\nData=   \r\n", ""}, // empty values are skipped
                      ServerLineCase{"[News]\r\n'comment\r\n 'not a comment\r\n", "'not a comment"},
                      ServerLineCase{"[News]\r\n\tTabbed\t\r\n", "\tTabbed\t"}, // tabs are no blanks
                      ServerLineCase{"[News]\n a \n b\n", "a|b"},               // LF line ends too
                      ServerLineCase{"early\r\n[News]\r\nlate\r\n", "late"},
                      ServerLineCase{"[News]\r\n[Other]\r\nx\r\n[News]\r\ny\r\n", "y"},
                      ServerLineCase{"[news]\r\nx\r\n", ""})); // section names are case-sensitive

TEST(ServerInfoTest, UnknownSectionsAreKeptValueByValue)
{
    // Values of an unknown section go into SysOther one at a time, each under a copy of its header
    // and with "Data=" in front, whether or not the input had it. Reading that text again yields
    // the same SysOther.
    const ServerInfo info = ReadInfo("[Extra]\r\none\r\nData=two\r\n[Mixed Case]\r\nthree\r\n");
    EXPECT_EQ(info.SysOther, QStringLiteral("[Extra]\r\nData=one\r\n[Extra]\r\nData=two\r\n"
                                            "[Mixed Case]\r\nData=three\r\n"));
    const ServerInfo again = ReadInfo(info.ToText().toUtf8().constData());
    EXPECT_EQ(again.SysOther, info.SysOther);
}

TEST(ServerInfoTest, ValuesBeforeTheFirstSectionAreDropped)
{
    // Both the bare value and the "Data=" value sit before any header, so neither reaches SysOther
    // or the written text.
    const ServerInfo info = ReadInfo("stray\r\nData=also\r\n[Address]\r\nhttp://a/\r\n");
    EXPECT_TRUE(info.SysOther.isEmpty());
    EXPECT_EQ(info.SysAddress, QStringList({"http://a/"}));
    EXPECT_FALSE(info.ToText().contains(u"stray"));
}

TEST(ServerInfoTest, EmptyAddressListGetsTheMakersSite)
{
    // Three ways to end up with no address: no text at all, no Address section, and an Address
    // section holding only an empty line. Each gets the single default address, and the default
    // survives a round trip.
    for (const char* text : {"", "[News]\r\nx\r\n", "[Address]\r\n\r\n"}) {
        const ServerInfo info = ReadInfo(text);
        EXPECT_EQ(info.SysAddress, QStringList({QString::fromLatin1(kDefaultSiteAddress)})) << text;
        EXPECT_EQ(ReadInfo(info.ToText().toUtf8().constData()).SysAddress, info.SysAddress);
    }
}

struct EditionCase {
    const char* lines;
    const char* edition;
    const char* list;
};

class NewEditionTest : public ::testing::TestWithParam<EditionCase> {};

TEST_P(NewEditionTest, OnlyTheOfferForThisVersionCounts)
{
    // Stale values are set first, so the cases that expect empty strings show that FromText clears
    // them when no offer fits.
    ServerInfo info;
    info.SysNewEdition = QStringLiteral("stale");
    info.SysNewEditionList = QStringLiteral("http://stale/");
    // The Email section after the offer shows that a rejected or short offer line does not stop
    // the rest of the text from being read.
    info.FromText(QStringLiteral("[NewEdition3]\r\n") + QString::fromUtf8(GetParam().lines) +
                  QStringLiteral("\r\n[Email]\r\nafter@x\r\n"));
    EXPECT_EQ(info.SysNewEdition, QString::fromUtf8(GetParam().edition)) << GetParam().lines;
    EXPECT_EQ(info.SysNewEditionList, QString::fromUtf8(GetParam().list)) << GetParam().lines;
    EXPECT_EQ(info.SysEmail, QStringList({"after@x"})); // reading went on
}

// An offer line is version, new edition and list link, separated by tabs. Only a line whose first
// field equals 2.04 as a number counts, so "2.040" matches while "2.03" and "beta" are passed
// over. Fields are trimmed, and a line with two fields is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewEditionTest,
    ::testing::Values(EditionCase{"2.04\t2.10\thttp://up/list.txt", "2.10", "http://up/list.txt"},
                      EditionCase{"2.040\t 2.10 \t http://up/ ", "2.10", "http://up/"}, // read as numbers
                      EditionCase{"2.03\t2.10\thttp://old/", "", ""}, // another version's offer
                      EditionCase{"2.04\t2.10\thttp://up/\r\n2.03\t2.05\thttp://old/", "2.10", "http://up/"},
                      EditionCase{"beta\t2.10\thttp://x/\r\n2.04\t2.11\thttp://up/", "2.11", "http://up/"},
                      EditionCase{"2.04\t2.10", "", ""}, // too few fields
                      EditionCase{"", "", ""}));

TEST(ServerInfoTest, SomeSingleValuesSurviveATextWithoutThem)
{
    ServerInfo info =
        ReadInfo("[MenuSever]\r\nhttp://m/\r\n[MenuNew]\r\nhttp://n/\r\n[LottoDataWebPath]\r\nhttp://d/\r\n"
                 "[SendInfo]\r\ns\r\n");
    // The second text has none of these sections: the menu and data paths keep their earlier
    // values, while SendInfo is cleared.
    info.FromText(QStringLiteral("[News]\r\nx\r\n"));
    EXPECT_EQ(info.SysMenuSever, u"http://m/");
    EXPECT_EQ(info.SysMenuNew, u"http://n/");
    EXPECT_EQ(info.SysLottoDataWebPath, u"http://d/");
    EXPECT_TRUE(info.SysSendInfo.isEmpty());
}

TEST(ServerInfoTest, WritesTheSectionsInOrder)
{
    ServerInfo info;
    info.SysAddress = {"http://a/"};
    info.SysNotify = {{"t", "http://l/"}};
    info.SysNewEdition = "2.10";
    info.SysNewEditionList = "http://up/";
    info.SysMenuSever = "http://m/";
    info.SysOther = "[X]\r\nData=1\r\n";
    // Every list section is written in a fixed order, even when empty. The offer is written back
    // with the 2.04 prefix, and SendInfo and LottoDataWebPath, both empty here, are left out.
    // MenuNew gets a header and an empty value line, and SysOther is appended unchanged before a
    // closing CRLF.
    EXPECT_EQ(info.ToText(), QStringLiteral("[Address]\r\nhttp://a/\r\n[Notify]\r\nt\thttp://l/\r\n[News]\r\n"
                                            "[Field]\r\n[Email]\r\n[QQ]\r\n[Tel]\r\n"
                                            "[NewEdition3]\r\n2.04\t2.10\thttp://up/\r\n[ShowPage]\r\n"
                                            "[MenuSever]\r\nhttp://m/\r\n[MenuNew]\r\n\r\n"
                                            "[X]\r\nData=1\r\n\r\n"));
}

TEST(ServerInfoTest, TextRoundTripKeepsEveryList)
{
    // The text covers every section, a Chinese notice and two unknown values, so equality after
    // ToText and FromText shows that nothing is lost.
    ServerInfo info =
        ReadInfo("[Address]\r\nhttp://a/\r\n[Notify]\r\n通知\thttp://n/\r\nNo link\r\n[News]\r\nn\r\n"
                 "[Field]\r\nf\r\n[Email]\r\ne\r\n[QQ]\r\nq\r\n[Tel]\r\nt\r\n"
                 "[NewEdition3]\r\n2.04\t2.10\thttp://up/\r\n[ShowPage]\r\np1\r\np2\r\n"
                 "[SendInfo]\r\nsi\r\n[LottoDataWebPath]\r\nhttp://d/\r\n[MenuSever]\r\nms\r\n"
                 "[MenuNew]\r\nmn\r\n[Unknown]\r\nu1\r\nu2\r\n");
    const ServerInfo again = ReadInfo(info.ToText().toUtf8().constData());
    EXPECT_EQ(again, info);
}

// What is kept goes into the settings file at every save: a page near the
// download's cap of some 4 MB made that file 17 to 22 MB. The addresses and
// the rest keep each a cap of their own, the values read first staying.
TEST(ServerInfoTest, WhatIsKeptHasACapOfItsOwn)
{
    // Each short value of a section with a long name is kept with its
    // section line, so a small page grows many times over.
    QString text =
        QStringLiteral("[Address]\r\nhttp://a.example/\r\n[Notify]\r\nfirst\thttp://n.example/\r\n");
    // Each of the 100 unknown sections has a 2000-character name, and each kept value repeats its
    // header, so every value costs over 2000 characters in SysOther.
    const QString section = QLatin1Char('[') + QString(2000, u'S') + QStringLiteral("]\r\n");
    for (int i = 0; i < 100; ++i)
        text += section + QStringLiteral("x\r\n");
    text += QStringLiteral("[News]\r\nlast\r\n");
    ServerInfo info;
    info.FromText(text);
    EXPECT_EQ(info.SysAddress, QStringList({"http://a.example/"}));
    EXPECT_EQ(info.SysNotify, QList<SysNotice>({{"first", "http://n.example/"}}));
    // SysOther stops taking values once its cap is reached, and 32 headers fit. The sections
    // around the unknown ones are still read in full.
    EXPECT_EQ(info.SysOther.count(u'['), 32); // as many as the cap holds
    EXPECT_EQ(info.SysNews, QStringList({"last"}));
    const QString written = info.ToText();
    // The written text stays within kMaxKeptChars plus a small margin for the headers of the known
    // sections.
    EXPECT_LE(written.size(), ServerInfo::kMaxKeptChars + 512);
    // ReadInfo again, it keeps all it kept.
    ServerInfo again;
    // The capped text fits within the cap, so a second read keeps all of it and compares equal.
    again.FromText(written);
    EXPECT_EQ(again, info);

    // The addresses keep their own share.
    QString addresses = QStringLiteral("[Address]\r\n");
    for (int i = 0; i < 1000; ++i)
        addresses += QStringLiteral("http://host%1.example/\r\n").arg(i, 4, 10, QLatin1Char('0'));
    info.FromText(addresses + QStringLiteral("[Field]\r\nhttp://f.example/\r\n"));
    const qsizetype each = QStringLiteral("http://host0000.example/\r\n").size();
    EXPECT_EQ(info.SysAddress.size(), ServerInfo::kMaxAddressChars / each);
    EXPECT_EQ(info.SysAddress.front(), QStringLiteral("http://host0000.example/"));
    EXPECT_EQ(info.SysField, QStringList({"http://f.example/"}));
}

TEST(ServerInfoTest, ADownloadedPageIsTakenOnlyWhenServerInformationWithinItsCap)
{
    const QByteArray head = "[LottoDataWebPath]\r\nnew/\r\n[News]\r\n";
    // The page is the head, then "n" filler, then CRLF, sized so the total is exactly
    // kMaxServerPageBytes. One byte more must be refused.
    const QByteArray atCap = head + QByteArray(kMaxServerPageBytes - head.size() - 2, 'n') + "\r\n";
    ASSERT_EQ(atCap.size(), kMaxServerPageBytes);
    const struct {
        QByteArray page;
        ServerPage fate;
    } cases[] = {
        {atCap, ServerPage::Taken},
        {atCap + "x", ServerPage::TooLarge},
        {"<html>maintenance</html>", ServerPage::NotServerInfo},
        {"", ServerPage::NotServerInfo},
    };
    // Only a taken page changes SysLottoDataWebPath. An oversize page, or one that is not server
    // text, leaves the earlier value in place.
    for (const auto& c : cases) {
        ServerInfo info;
        info.SysLottoDataWebPath = QStringLiteral("data/");
        EXPECT_EQ(TakeServerPage(info, c.page), c.fate) << c.page.size();
        EXPECT_EQ(info.SysLottoDataWebPath, c.fate == ServerPage::Taken ? u"new/" : u"data/")
            << c.page.size();
    }
    // One byte past the cap is reported as 65 KB against the 64 KB limit, so the size in the
    // message is rounded up.
    EXPECT_EQ(
        ServerPageTooLargeText(kMaxServerPageBytes + 1),
        QStringLiteral("服务器信息有 65 KB，超过了 64 KB 的上限，没有采用；程序沿用原有的服务器信息。"));
}

// A page is read in the encoding it was saved in, GBK or UTF-8.
TEST(ServerInfoTest, ADownloadedPageIsReadInItsOwnEncoding)
{
    const QString text = QStringLiteral("[Notify]\r\n今日开奖\thttp://n.example/\r\n[News]\r\n新版上线\r\n");
    // The same text as GBK bytes, as UTF-8, and as UTF-8 behind a byte order mark. Each must
    // decode to the same notice and news, and the hex dump in the message tells which one failed.
    const QByteArray pages[] = {ToGbk(text), text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8()};
    for (const QByteArray& page : pages) {
        ServerInfo info;
        ASSERT_EQ(TakeServerPage(info, page), ServerPage::Taken) << page.toHex().constData();
        ASSERT_EQ(info.SysNotify.size(), 1);
        EXPECT_EQ(info.SysNotify[0],
                  (SysNotice{QStringLiteral("今日开奖"), QStringLiteral("http://n.example/")}));
        EXPECT_EQ(info.SysNews, QStringList({QStringLiteral("新版上线")}));
    }
}

// A text counts only if some line, trimmed of blanks, is an exact known section header. Comment
// lines, LF endings and a header without values still count. HTML, unknown or lower-case headers
// and bare key=value lines do not.
TEST(ServerInfoTest, OnlyATextWithAKnownSectionIsServerInformation)
{
    const struct {
        const char* text;
        bool info;
    } cases[] = {
        {"[Address]\r\nhttp://a/\r\n", true},
        {"' notes\r\n  [LottoDataWebPath]  \nData/\n", true}, // LF lines, blanks around
        {"[MenuNew]\r\n", true},                              // a known section without values
        {"", false},
        {"<html><body>Not found</body></html>", false},
        {"[Unknown]\r\nu\r\n", false},
        {"[address]\r\nhttp://a/\r\n", false}, // section names are exact
        {"Address=http://a/\r\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsServerInfoText(QString::fromUtf8(c.text)), c.info) << c.text;
}

} // namespace
} // namespace kelton
