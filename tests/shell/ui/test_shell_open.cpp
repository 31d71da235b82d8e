/*
 * Tests ShellOpen and ShellOpenFolder with the opener service replaced by a recorder, so a test
 * sees which URLs would have been opened instead of opening them. The fixture puts a help file
 * inside the program folder and another file in a separate temporary folder. Web addresses over
 * http or https, and existing files or folders inside the program folder, are passed on.
 * Everything else is dropped without a call, including paths that lead outside by .. or by a
 * symbolic link.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/program_folder.h"
#include "shell/ui/shell_open.h"
#include "support/test_support.h"

namespace kelton {
namespace {

class ShellOpenTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QDir().mkpath(Path(QStringLiteral("Help")));
        Touch(Path(QStringLiteral("Help/qy.htm")));
        ASSERT_TRUE(m_outside.isValid());
        Touch(m_outside.filePath(QStringLiteral("elsewhere.htm")));
    }
    static void Touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    // Declared before m_opener, so the list exists when the recorder's lambda first appends to it
    // and is destroyed only after the recorder is gone.
    QList<QUrl> Opened;
    ScopedService<ShellOpener> m_opener{[this](const QUrl& url) { Opened << url; }};
    QTemporaryDir m_outside;
};

TEST_F(ShellOpenTest, WebAddressesAreOpened)
{
    const QString addresses[] = {
        QStringLiteral("http://www.example.com/"),
        QStringLiteral("https://example.com/a?b=1"),
        QStringLiteral(" HTTP://example.com "),
    };
    for (const QString& address : addresses)
        ShellOpen(nullptr, address);
    ASSERT_EQ(Opened.size(), 3);
    EXPECT_EQ(Opened[0], QUrl(QStringLiteral("http://www.example.com/")));
    EXPECT_EQ(Opened[1], QUrl(QStringLiteral("https://example.com/a?b=1")));
    // The third address has blanks around it and an upper-case scheme, yet it is opened; only its
    // host is checked.
    EXPECT_EQ(Opened[2].host(), QStringLiteral("example.com"));
}

TEST_F(ShellOpenTest, FilesInsideTheProgramFolderAreOpened)
{
    ShellOpen(nullptr, QStringLiteral("Help/qy.htm"));
    ShellOpen(nullptr, Path(QStringLiteral("Help/qy.htm")));
    // Relative, absolute and backslash-separated paths all resolve to the same canonical file.
    ShellOpen(nullptr, QStringLiteral("Help\\qy.htm"));
    ASSERT_EQ(Opened.size(), 3);
    for (const QUrl& url : Opened)
        EXPECT_EQ(url,
                  QUrl::fromLocalFile(QFileInfo(Path(QStringLiteral("Help/qy.htm"))).canonicalFilePath()));
}

TEST_F(ShellOpenTest, AnythingElseIsIgnored)
{
    const QString outside = m_outside.filePath(QStringLiteral("elsewhere.htm"));
    const QString targets[] = {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("ftp://example.com/file"),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("mailto:someone@example.com"),
        QStringLiteral("http://"),
        QStringLiteral("http://exa mple.com/"),
        QStringLiteral("/etc/passwd"),
        outside,
        QStringLiteral("../") + QFileInfo(outside).dir().dirName() + QStringLiteral("/elsewhere.htm"),
        QStringLiteral("Help/missing.htm"),
        QStringLiteral("Help"), // a folder
    };
    for (const QString& target : targets)
        ShellOpen(nullptr, target);
    // On failure, the message shows the first URL that got through.
    EXPECT_TRUE(Opened.isEmpty()) << Opened.value(0).toString().toStdString();
}

TEST_F(ShellOpenTest, OnlyFoldersInsideTheProgramFolderOpenAsFolders)
{
    ShellOpenFolder(nullptr, Path(QStringLiteral("Help")));
    ShellOpenFolder(nullptr, Path(QStringLiteral("Help/qy.htm"))); // a file
    // The program folder itself is refused; only a folder below it is opened.
    ShellOpenFolder(nullptr, Path(QString()));                     // the program folder itself
    ShellOpenFolder(nullptr, m_outside.path());
    ShellOpenFolder(nullptr, Path(QStringLiteral("missing")));
    EXPECT_EQ(Opened,
              QList<QUrl>{QUrl::fromLocalFile(QFileInfo(Path(QStringLiteral("Help"))).canonicalFilePath())});
}

TEST_F(ShellOpenTest, ALinkOutOfTheFolderIsIgnored)
{
    const QString link = Path(QStringLiteral("link.htm"));
    // The link lies inside the program folder but points outside, so it is refused.
    ASSERT_TRUE(QFile::link(m_outside.filePath(QStringLiteral("elsewhere.htm")), link));
    ShellOpen(nullptr, QStringLiteral("link.htm"));
    EXPECT_TRUE(Opened.isEmpty());
}

} // namespace
} // namespace kelton
