/*
 * Turns a target into an address the desktop may open: a web address from WebAddressUrl, or an
 * existing file resolved against the program folder and kept only inside it. Any other target
 * gives an empty QUrl, which OpenUrl drops without a message. An installed ShellOpener is used in
 * place of QDesktopServices.
 */
#include "shell/ui/shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "platform/open_targets.h"
#include "platform/program_folder.h"
#include "platform/services.h"

namespace kelton {

QUrl ShellOpenUrl(const QString& sTarget)
{
    const QString target = sTarget.trimmed();
    if (target.isEmpty())
        return {};

    if (const QUrl url = WebAddressUrl(target); !url.isEmpty())
        return url;

    // Anything else with a scheme of its own (file:, mailto:, javascript:,
    // an http address without a host ...) is no file name of ours.
    if (target.contains(QLatin1String("://")))
        return {};

    const QString folder = ProgramFolder();
    QString path = target;
    // Backslashes become "/" so that a target such as "doc\a.htm" splits into folders the way QDir
    // reads paths.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(QDir::isAbsolutePath(path) ? path : QDir(folder).filePath(path));
    if (!info.isFile() || !IsPathInside(info.filePath(), folder))
        return {};
    return QUrl::fromLocalFile(info.canonicalFilePath());
}

namespace {

void OpenUrl(const QUrl& url)
{
    if (url.isEmpty())
        return;
    const ShellOpener* opener = Service<ShellOpener>();
    // An installed but empty std::function counts as no opener, so the desktop handler is used.
    if (opener && *opener)
        (*opener)(url);
    else
        QDesktopServices::openUrl(url);
}

} // namespace

void ShellOpen(QWidget* owner, const QString& sTarget)
{
    Q_UNUSED(owner);
    OpenUrl(ShellOpenUrl(sTarget));
}

void ShellOpenFolder(QWidget* owner, const QString& sFolder)
{
    Q_UNUSED(owner);
    const QFileInfo info(sFolder);
    if (info.isDir() && IsPathInside(info.filePath(), ProgramFolder()))
        OpenUrl(QUrl::fromLocalFile(info.canonicalFilePath()));
}

} // namespace kelton
