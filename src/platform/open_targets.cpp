#include "platform/open_targets.h"

#include <QFileInfo>

namespace kelton {

bool IsWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // A host is required, so an http or https address without one is rejected.
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QUrl WebAddressUrl(const QString& sText)
{
    const QUrl url(sText.trimmed(), QUrl::StrictMode);
    return IsWebUrl(url) ? url : QUrl();
}

namespace {

// True when the text begins with a scheme ("mailto:", "file:", "c:"): a
// name of letters, digits, "+", "-" and "." before a colon, unless what
// follows the colon up to the path is a port number ("host:8080/page").
bool HasScheme(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // The colon must not come first and the first character must be an ASCII letter.
    if (colon < 1 || !text.front().isLetter() || text.front().unicode() >= 128)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = text[i];
        const bool schemeChar = c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('+') ||
                                                      c == QLatin1Char('-') || c == QLatin1Char('.'));
        if (!schemeChar)
            return false;
    }
    qsizetype end = colon + 1;
    // Digits right after the colon that end the text or meet "/", "?" or "#" form a port. So
    // "host:8080/x" has no scheme, while "mailto:x" has one.
    while (end < text.size() && text[end].unicode() >= '0' && text[end].unicode() <= '9')
        ++end;
    const bool port = end > colon + 1 && (end == text.size() || text[end] == QLatin1Char('/') ||
                                          text[end] == QLatin1Char('?') || text[end] == QLatin1Char('#'));
    return !port;
}

} // namespace

QUrl ServerAddressUrl(const QString& sText)
{
    const QString text = sText.trimmed();
    if (const QUrl url = WebAddressUrl(text); !url.isEmpty())
        return url;
    if (text.isEmpty() || HasScheme(text))
        return {};
    return WebAddressUrl(
        (text.startsWith(QLatin1String("//")) ? QStringLiteral("http:") : QStringLiteral("http://")) + text);
}

bool IsPathInside(const QString& sPath, const QString& sFolder)
{
    const QString path = QFileInfo(sPath).canonicalFilePath();
    QString folder = QFileInfo(sFolder).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so a missing path or folder is
    // never inside.
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // The trailing slash keeps a sibling like "/data/help2" from counting as inside "/data/help".
    // The folder itself is not inside itself.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return path.startsWith(folder);
}

} // namespace kelton
