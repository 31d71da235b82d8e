/*
 * Opens a server-given address only once ServerAddressUrl has accepted it.
 */
#include "shell/ui/web_open.h"

#include "platform/open_targets.h"
#include "shell/ui/shell_open.h"

namespace kelton {

bool OpenWebAddress(QWidget* owner, const QString& sAddress)
{
    const QUrl url = ServerAddressUrl(sAddress);
    if (url.isEmpty())
        return false;
    // The fully encoded text is handed to ShellOpen, which parses it again.
    ShellOpen(owner, url.toString(QUrl::FullyEncoded));
    return true;
}

} // namespace kelton
