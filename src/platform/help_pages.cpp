/*
 * Locates the shipped and program help folders, seeds the program's help folder with any shipped
 * page it lacks, and reads HTML pages into text. SeedHelpPages makes the target folder. It then
 * copies each missing file from DefaultHelpFolder under a ".part" name and renames it into place,
 * counting the pages that land. The fail lambda keeps only the first failure's path, reason and
 * error, and report hands them to the caller's optional outputs on both returns. DecodeHtmlPage
 * picks a decoder from the charset named near the page's start, and ReadHtmlPage feeds it a whole
 * file.
 */
#include "platform/help_pages.h"

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/gbk.h"
#include "platform/program_folder.h"
#include "platform/system_error.h"

namespace kelton {

QString DefaultHelpFolder()
{
    return DefaultsFolder() + QStringLiteral("/Help");
}

QString HelpFolder()
{
    return ProgramPath(QStringLiteral("Help"));
}

int SeedHelpPages(const QString& sHelpFolder, QString* oFailure, int* oError)
{
    QString failure;
    int error = 0;
    const auto fail = [&failure, &error](const QString& file, const QString& reason, int err) {
        if (!failure.isEmpty())
            return;
        failure = QDir::toNativeSeparators(file) + QLatin1Char('\n') + reason;
        error = err;
    };
    const auto report = [&failure, &error, oFailure, oError] {
        if (oFailure)
            *oFailure = failure;
        if (oError)
            *oError = error;
    };
    // errno is cleared so that err reflects only mkpath. An empty folder name records no failure
    // text, so the outputs get an empty text and 0 with the -1.
    errno = 0;
    if (sHelpFolder.isEmpty() || !QDir().mkpath(sHelpFolder)) {
        const int err = errno;
        if (!sHelpFolder.isEmpty())
            fail(sHelpFolder, QStringLiteral("无法建立这个文件夹。"), err);
        report();
        return -1;
    }
    const QDir source(DefaultHelpFolder());
    const QDir target(sHelpFolder);
    int copied = 0;
    const QStringList names = source.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString to = target.filePath(name);
        // A page already there is kept whatever its content, so seeding again never overwrites it.
        if (QFileInfo::exists(to))
            continue;
        // Copied under a temporary name first, so that a failed copy never
        // leaves half a page under the page's own name.
        const QString part = to + QStringLiteral(".part");
        // A leftover ".part" from an earlier failed run is removed first, because QFile::copy does
        // not overwrite an existing file.
        QFile::remove(part);
        QFile page(source.filePath(name));
        errno = 0;
        bool done = page.copy(part);
        int err = errno;
        if (done) {
            errno = 0;
            done = QFile::rename(part, to);
            err = errno;
        }
        if (done) {
            ++copied;
            continue;
        }
        // The reason comes from the file error when errno or the QFile reports one, else from a
        // fixed text. A later failure never replaces the first, but the loop still tries the
        // remaining pages.
        fail(to,
             err != 0 || page.error() != QFileDevice::NoError ? FileErrorText(page, err)
                                                              : QStringLiteral("无法写入。"),
             FileErrorNumber(page, err));
        QFile::remove(part);
    }
    report();
    return copied;
}

QString DecodeHtmlPage(QByteArrayView bytes)
{
    // The charset named in the page's head.
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_\\-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Only the first 1024 bytes are searched. They are read as Latin-1, so every byte maps to one
    // character and the ASCII charset name matches whatever the page's encoding.
    const QString head = QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), 1024)));
    const QString name = charset.match(head).captured(1).toLower();
    if (name == QLatin1String("gbk") || name == QLatin1String("gb2312") || name == QLatin1String("gb18030"))
        return FromText(bytes); // unless saved again as UTF-8 with the head left as it was
    // decoderForHtml goes by a byte order mark or meta charset. When that gives no valid decoder,
    // UTF-8 is used.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

QString ReadHtmlPage(const QString& sPath)
{
    QFile file(sPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeHtmlPage(file.readAll());
}

} // namespace kelton
