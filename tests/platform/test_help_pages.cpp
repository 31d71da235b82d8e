/*
 * Checks how help pages reach the program's own Help folder and how a page is read back. The
 * shipped folder from DefaultHelpFolder must hold the start page, every page the listed windows
 * need, and every page its links name. SeedHelpPages copies into a target folder only the pages
 * missing there and returns how many it copied, or -1 when the folder cannot be had. ReadHtmlPage
 * must yield the page's text whatever charset its head names, and an empty string for a file that
 * is not there.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "platform/help_pages.h"
#include "platform/program_folder.h"
#include "support/test_support.h"

namespace kelton {
namespace {

class HelpPagesTest : public test::ProgramFolderTest {};

TEST_F(HelpPagesTest, TheShippedPagesAreCopiedOnce)
{
    // The shipped file list is the expected set for the whole test: its size is the count the
    // first seeding must return, and each name is compared byte for byte below.
    const QStringList shipped = QDir(DefaultHelpFolder()).entryList(QDir::Files);
    // The start page, and a page for every window with a help button or
    // child window the help command can name.
    for (const char* page :
         {"qy.htm",           "MDIMain.htm",    "FOption.htm",        "FUpgrade.htm",     "FAbout.htm",
          "FLottoLogo.htm",   "FLottoReg.htm",  "FLottoTemplate.htm", "FLottoOption.htm", "FDataSet.htm",
          "FSelVal.htm",      "FBalls.htm",     "fBall.htm",          "fFilter.htm",      "FMrReplace.htm",
          "fWay.htm",         "FDataInOut.htm", "fHitQuery.htm",      "fPrinter.htm",     "FInfer.htm",
          "FFilterBound.htm", "OtherMatch.htm", "OtherHistory.htm",   "OtherGather.htm"})
        EXPECT_TRUE(shipped.contains(QLatin1String(page))) << page;
    // Every link of the start page leads to a shipped page.
    const QString start = QString::fromUtf8(test::FileBytes(DefaultHelpFolder() + QStringLiteral("/qy.htm")));
    // The capture stops at a quote or '#', and the closing quote must follow at once, so
    // href="x.htm" is checked while href="x.htm#a" and href="#top" do not match and are not
    // checked.
    for (const QRegularExpressionMatch& link :
         QRegularExpression(QStringLiteral("href=\"([^\"#]+)\"")).globalMatch(start))
        EXPECT_TRUE(shipped.contains(link.captured(1))) << link.captured(1).toStdString();

    // The target Help folder under the fixture's program folder, which starts without any copied
    // pages.
    const QString folder = ProgramPath(QStringLiteral("Help"));
    EXPECT_EQ(SeedHelpPages(folder), shipped.size());
    for (const QString& page : shipped)
        EXPECT_EQ(test::FileBytes(folder + QLatin1Char('/') + page),
                  test::FileBytes(DefaultHelpFolder() + QLatin1Char('/') + page));
    // Besides the copies, no file ending in .part may be left in the folder.
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());

    // A page the user changed stays; a missing one comes back.
    QFile changed(folder + QStringLiteral("/qy.htm"));
    // Overwriting qy.htm and deleting FAbout.htm sets up the rule checked next: only absent pages
    // are copied.
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    changed.write("mine");
    changed.close();
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/FAbout.htm")));
    // Only FAbout.htm is missing, so one page is copied and the changed qy.htm keeps "mine".
    EXPECT_EQ(SeedHelpPages(folder), 1);
    EXPECT_EQ(test::FileBytes(folder + QStringLiteral("/qy.htm")), QByteArray("mine"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/FAbout.htm")));
    // With every page present a further seeding copies nothing and returns 0.
    EXPECT_EQ(SeedHelpPages(folder), 0);
}

TEST_F(HelpPagesTest, AFolderThatCannotBeMadeIsReported)
{
    // A plain file at the Help path leaves no room for a folder of that name, so seeding must
    // return -1 rather than copy.
    QFile blocker(ProgramPath(QStringLiteral("Help")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(SeedHelpPages(ProgramPath(QStringLiteral("Help"))), -1);
    // An empty folder path is refused the same way.
    EXPECT_EQ(SeedHelpPages(QString()), -1);
}

TEST_F(HelpPagesTest, TheShippedPagesAreUtf8HtmlWithTheirCharset)
{
    const QDir shipped(DefaultHelpFolder());
    for (const QString& page : shipped.entryList({QStringLiteral("*.htm")}, QDir::Files)) {
        const QByteArray bytes = test::FileBytes(shipped.filePath(page));
        EXPECT_TRUE(bytes.contains("charset=utf-8")) << page.toStdString();
        // hasError reports any byte sequence that is not valid UTF-8, so a page saved in another
        // encoding fails here even if it names utf-8.
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(bytes);
        EXPECT_FALSE(decoder.hasError()) << page.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << page.toStdString();
    }
}

TEST_F(HelpPagesTest, PagesAreDecodedByTheirCharset)
{
    const QString folder = ProgramPath(QStringLiteral("Help"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The QFile closes when the lambda returns, so the bytes are on disk before ReadHtmlPage opens
    // the path.
    auto write = [&folder](const char* name, const QByteArray& bytes) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QString text = QStringLiteral("缩水过滤");
    const QString utf8 = write("u.htm", "<html><head><meta charset=\"utf-8\"></head><body>" + text.toUtf8() +
                                            "</body></html>");
    const QString gbk =
        write("g.htm", "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                       "</head><body>" +
                           ToGbk(text) + "</body></html>");
    // No charset at all; the page is still expected to read back as the UTF-8 text.
    const QString plain = write("p.htm", "<html><body>" + text.toUtf8() + "</body></html>");
    // Saved again as UTF-8 by an editor that kept the head naming GBK.
    const QString resaved =
        write("r.htm", "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                       "</head><body>" +
                           text.toUtf8() + "</body></html>");
    for (const QString& page : {utf8, gbk, plain, resaved})
        EXPECT_TRUE(ReadHtmlPage(page).contains(text)) << page.toStdString();
    // A missing page gives a null QString, not an error text.
    EXPECT_EQ(ReadHtmlPage(folder + QStringLiteral("/none.htm")), QString());
}

} // namespace
} // namespace kelton
