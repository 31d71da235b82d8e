/*
 * Gives the number pickers their shared behaviour. The constructor sets the window's name, title
 * and title-bar buttons. Load runs the subclass's Form_Load at most once, from showEvent unless
 * the opener called it first. CloseConfirmed and CloseCancelled record ClickOk before closing.
 * MakeNumberRow builds a caption-and-grid row, and OnNumberChosen sends that grid's clicks and key
 * presses to one callback.
 */
#include "pickers/ui/number_picker_dialog.h"

#include <QKeyEvent>
#include <QLabel>

#include "data/app_state.h"
#include "pickers/ui/number_grid_view.h"
#include "platform/help_pages.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/label_fit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/screen_twips.h"

namespace kelton {

using namespace Qt::StringLiterals;

CNumberPickerDialog::CNumberPickerDialog(QWidget* parent, const QString& name, const QString& caption)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Of fixed size: no maximise box.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowTitle(caption);
}

void CNumberPickerDialog::Load()
{
    // A Load by the opener followed by the first show builds the window only once.
    if (m_loaded)
        return;
    // The flag is set before Form_Load, so a Load reached from inside Form_Load returns at once.
    m_loaded = true;
    Form_Load();
}

void CNumberPickerDialog::showEvent(QShowEvent* event)
{
    // The controls are built before the base class shows the window.
    Load();
    QDialog::showEvent(event);
}

void CNumberPickerDialog::CloseConfirmed()
{
    // ClickOk is set before accept, so it already holds true when the modal run returns.
    m_clickOk = true;
    accept();
}

void CNumberPickerDialog::CloseCancelled()
{
    m_clickOk = false;
    reject();
}

void CNumberPickerDialog::ShowHelpPage()
{
    // The page is the dialog's object name plus ".htm": a dialog named X opens X.htm.
    ShowHelpTopic(HelpFolder(), objectName() + u".htm"_s);
}

void CNumberPickerDialog::TellOutOfRange()
{
    MsgBox(this, QMessageBox::NoIcon, u"操作提示"_s, u"号码超出范围"_s,
           QMessageBox::Ok | QMessageBox::Cancel);
}

CNumberPickerDialog::NumberRow CNumberPickerDialog::MakeNumberRow(int index, const QString& caption,
                                                                  const QRect& captionTwips,
                                                                  const QRect& gridTwips, int largest)
{
    auto* label = new QLabel(this);
    // Object names carry the row index: index 0 gives LblBc0 and msgBc0.
    label->setObjectName(u"LblBc%1"_s.arg(index));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTwipsGeometry(label, captionTwips);
    SetFittedText(label, caption);
    auto* grid = new CFlexGrid(this);
    grid->setObjectName(u"msgBc%1"_s.arg(index));
    grid->setAccessibleName(caption);
    SetUpNumberGrid(grid, largest);
    SetTwipsGeometry(grid, gridTwips);
    return {label, grid};
}

void CNumberPickerDialog::OnNumberChosen(CFlexGrid* grid, std::function<void(int value)> act)
{
    // The grid and the callback are captured by value, and this dialog is the context object, so
    // the connection ends with the dialog.
    connect(grid, &CFlexGrid::Click, this, [grid, act] { act(NumberUnderMouse(grid)); });
    connect(grid, &CFlexGrid::KeyDown, this, [grid, act](QKeyEvent* event) {
        const int key = event->key();
        const bool press = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
        // Only Space, Return or Enter with no modifier acts. The keypad modifier is ignored so
        // that keypad Enter counts, and other keys or combinations return unaccepted.
        if (!press || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return;
        event->accept();
        act(CurrentNumber(grid));
    });
}

} // namespace kelton
