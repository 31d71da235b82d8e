#pragma once

#include <QString>

class QWidget;

namespace kelton {

// Opens a web page named by the server information (a notice's link, the
// home page, a page shown at start-up, the site addresses) through
// ShellOpen. Only http and https addresses are opened, an address without
// a scheme read as http as the downloader reads it (ServerAddressUrl); any
// other scheme is ignored, since these addresses come from outside, and a
// name is never taken for a file. True when the address was handed on.
bool OpenWebAddress(QWidget* owner, const QString& sAddress);

} // namespace kelton
