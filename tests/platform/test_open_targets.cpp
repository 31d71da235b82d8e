/*
 * Checks which texts are taken as web addresses and when a path lies inside a folder.
 * WebAddressUrl accepts only http or https with a host, trimming spaces and lowering scheme and
 * host; ServerAddressUrl also reads a text without a scheme as http. Anything refused comes back
 * as an empty QUrl. IsPathInside compares paths only after links and ".." are resolved.
 */
#include "platform/open_targets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelton {
namespace {

TEST(OpenTargetsTest, OnlyHttpAndHttpsAddressesWithAHostAreWebPages)
{
    // A null url means the text is refused and the result must be an empty QUrl; otherwise
    // toString must match exactly and IsWebUrl must hold.
    const struct {
        const char* text;
        const char* url; // nullptr: refused
    } cases[] = {
        {"http://example.com/a?b=1", "http://example.com/a?b=1"},
        {"  https://example.com  ", "https://example.com"},
        {"HTTP://Example.com/", "http://example.com/"},
        {"http://", nullptr},
        {"http:example.com", nullptr},
        {"http:///path", nullptr},
        {"ftp://example.com", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"mailto:a@example.com", nullptr},
        {"Help/qy.htm", nullptr},
        {"http://exa mple.com", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const QUrl url = WebAddressUrl(QString::fromLatin1(c.text));
        if (c.url) {
            EXPECT_EQ(url.toString(), QString::fromLatin1(c.url)) << c.text;
            EXPECT_TRUE(IsWebUrl(url)) << c.text;
        } else {
            EXPECT_TRUE(url.isEmpty()) << c.text;
        }
    }
}

// The maker's server writes some addresses without "http://", and the
// downloader fetches them as http: opened, they are read the same way.
TEST(OpenTargetsTest, ServerAddressesWithoutASchemeAreHttp)
{
    const struct {
        const char* text;
        const char* url; // nullptr: refused
    } cases[] = {
        {"http://example.com/a", "http://example.com/a"},
        {"https://example.com/", "https://example.com/"},
        {"www.example.com/page?a=1", "http://www.example.com/page?a=1"},
        {" www.example.com ", "http://www.example.com"},
        {"example.com:8080/page", "http://example.com:8080/page"},
        {"localhost:8080", "http://localhost:8080"},
        {"//example.com/page", "http://example.com/page"},
        {"www.example.com/go?to=http://other.example/", "http://www.example.com/go?to=http://other.example/"},
        {"ftp://example.com", nullptr},
        {"file:///etc/passwd", nullptr},
        {"file:/etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"mailto:a@example.com", nullptr},
        {"data:text/html,x", nullptr},
        {"c:\\Kelt.dat", nullptr},
        {"http:example.com", nullptr},
        {"exa mple.com", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const QUrl url = ServerAddressUrl(QString::fromLatin1(c.text));
        if (c.url) {
            EXPECT_EQ(url.toString(), QString::fromLatin1(c.url)) << c.text;
            EXPECT_TRUE(IsWebUrl(url)) << c.text;
        } else {
            // On failure the message shows what the text was wrongly read as, such as a drive
            // letter taken for a scheme.
            EXPECT_TRUE(url.isEmpty()) << c.text << " read as " << url.toString().toStdString();
        }
    }
}

TEST(OpenTargetsTest, APathIsInsideAFolderOnlyOnceResolved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    // "in" and "inside" share a prefix, so a plain string comparison would wrongly count
    // inside/c.htm as within in.
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/in/sub")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/inside")));
    for (const char* name : {"/in/a.htm", "/in/sub/b.htm", "/inside/c.htm"}) {
        QFile file(root + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // in/out.htm points out of the folder and inside/back.htm points into it, so only resolved
    // targets decide.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/inside/c.htm"), root + QStringLiteral("/in/out.htm")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/in/a.htm"), root + QStringLiteral("/inside/back.htm")));

    const QString folder = root + QStringLiteral("/in");
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"/in/a.htm", true},
        {"/in/sub/b.htm", true},
        {"/in/sub/../a.htm", true},
        {"/in/sub", true},
        {"/in", false},           // the folder itself
        {"/inside/c.htm", false}, // a sibling sharing the folder's name as a prefix
        {"/in/../inside/c.htm", false},
        {"/in/out.htm", false},     // a link out of the folder
        {"/inside/back.htm", true}, // a link into it
        {"/in/missing.htm", false},
    };
    // The folder itself and a missing file both count as not inside; "/in/sub/../a.htm" resolves
    // to in/a.htm and counts.
    for (const auto& c : cases)
        EXPECT_EQ(IsPathInside(root + QLatin1String(c.path), folder), c.inside) << c.path;
    // A folder that does not exist contains nothing, and an empty path is inside nothing.
    EXPECT_FALSE(IsPathInside(root + QStringLiteral("/in/a.htm"), root + QStringLiteral("/nowhere")));
    EXPECT_FALSE(IsPathInside(QString(), folder));
}

} // namespace
} // namespace kelton
