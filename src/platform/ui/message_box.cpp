/*
 * Asks the installed IMessageBoxes service when there is one, so a test answers instead of a user;
 * otherwise it runs a modal QMessageBox and returns the button that exec reports.
 */
#include "platform/ui/message_box.h"

#include "platform/services.h"
#include "platform/ui/focus_return.h"

namespace kelton {

QMessageBox::StandardButton MsgBox(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                   const QString& text, QMessageBox::StandardButtons buttons)
{
    if (IMessageBoxes* boxes = Service<IMessageBoxes>())
        return boxes->Show(owner, icon, title, text, buttons);
    const ScopedFocusReturn back;
    QMessageBox box(icon, title, text, buttons, owner);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace kelton
