/*
 * Builds the batch-replacement dialog at fixed twips positions and runs its one action.
 * ShowMrReplace first checks that a game is open and that its head has secondary numbers (MrMain
 * not 0), then runs FMrReplace modally. On "替换", cmdOK_Click parses both fields against the head's
 * MrDataLen and refuses the click with a message when either field does not parse. Otherwise it
 * hands both lists to ReplaceSecondary through the document's ChangeBets, reports the returned
 * count and closes. The help button opens a page named after the dialog's object name.
 */
#include "filter/ui/mr_replace_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/game_document.h"
#include "data/lottor_data.h"
#include "filter/mr_replace.h"
#include "platform/help_pages.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/screen_twips.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// The dialog (frame included) and its controls, in twips.
constexpr QSize kOuter{4785, 2520};
// Labels start at x 120 and fields at 1020, so each 900-twip label ends exactly where its field
// begins.
constexpr QRect kLblOld{120, 180, 900, 255};
constexpr QRect kTxtOld{1020, 120, 3495, 315};
constexpr QRect kLblNew{120, 600, 900, 255};
constexpr QRect kTxtNew{1020, 540, 3495, 315};
constexpr QRect kLblNote{120, 960, 4395, 510};
// Help's right edge (3420 + 1095 = 4515) lines up with the fields' right edge (1020 + 3495 =
// 4515).
constexpr QRect kCmdOK{2160, 1590, 1095, 375};
constexpr QRect kCmdHelp{3420, 1590, 1095, 375};

void Tell(QWidget* owner, const QString& text)
{
    MsgBox(owner, QMessageBox::Information, u"系统提示"_s, text);
}

} // namespace

FMrReplace::FMrReplace(GameDocument& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(u"FMrReplace"_s);
    setWindowTitle(u"批量替换"_s);
    QLabel* lblOld = MakeTwipsControl<QLabel>(this, {}, u"原号码："_s, kLblOld);
    QLabel* lblNew = MakeTwipsControl<QLabel>(this, {}, u"新号码："_s, kLblNew);
    QLabel* note = MakeTwipsControl<QLabel>(
        this, {},
        u"注意：替换之前请更新投注；选择多个蓝码时，以空格做为分开；替换时将按新号码轮流顺序投放。"_s,
        kLblNote);
    note->setWordWrap(true);
    m_txtOld = new QLineEdit(this);
    m_txtOld->setObjectName(u"txtOld"_s);
    SetTwipsGeometry(m_txtOld, kTxtOld);
    lblOld->setBuddy(m_txtOld);
    m_txtNew = new QLineEdit(this);
    m_txtNew->setObjectName(u"txtNew"_s);
    SetTwipsGeometry(m_txtNew, kTxtNew);
    lblNew->setBuddy(m_txtNew);
    m_cmdOK = new QPushButton(u"替换"_s, this);
    m_cmdOK->setObjectName(u"cmdOK"_s);
    // As the default button, Enter pressed in either field runs the replacement.
    m_cmdOK->setDefault(true);
    SetTwipsGeometry(m_cmdOK, kCmdOK);
    m_cmdHelp = new QPushButton(u"帮助"_s, this);
    m_cmdHelp->setObjectName(u"CmdHelp"_s);
    SetTwipsGeometry(m_cmdHelp, kCmdHelp);
    connect(m_cmdOK, &QPushButton::clicked, this, &FMrReplace::cmdOK_Click);
    connect(m_cmdHelp, &QPushButton::clicked, this, &FMrReplace::CmdHelp_Click);
    SetFixedOuterSize(this, kOuter, kDialogFrame);
}

void FMrReplace::cmdOK_Click()
{
    // With no open game the click does nothing and the dialog stays open.
    const auto game = m_doc.Game();
    if (!game)
        return;
    const CLottorHead& head = game->HeadData;
    // Both lists are checked against the same MrDataLen; a text that fails to parse yields no
    // value.
    const auto oldNumbers = ParseMrNumbers(m_txtOld->text(), head.MrDataLen);
    const auto newNumbers = ParseMrNumbers(m_txtNew->text(), head.MrDataLen);
    if (!oldNumbers || !newNumbers) {
        Tell(this, u"请输入 0 到 %1 之间的号码，多个号码以空格分开！"_s.arg(head.MrDataLen));
        (oldNumbers ? m_txtNew : m_txtOld)->setFocus();
        return;
    }
    // The count ChangeBets returns from the lambda is the figure shown to the user.
    const int32_t replaced = m_doc.ChangeBets(
        [&](BetList& bets) { return ReplaceSecondary(bets, head.BcMain, *oldNumbers, *newNumbers); });
    Tell(this, u"共替换了 %1 个号码。"_s.arg(replaced));
    // The dialog closes only after a replacement has run; a refused input leaves it open.
    accept();
}

void FMrReplace::CmdHelp_Click()
{
    // The page is "FMrReplace.htm", taken from the object name set in the constructor, so renaming
    // the object changes the help page.
    ShowHelpTopic(HelpFolder(), objectName() + u".htm"_s);
}

void ShowMrReplace(GameDocument& doc, QWidget* owner)
{
    const auto game = doc.Game();
    if (!game)
        return;
    // A head with MrMain 0 gets a message instead of the dialog.
    if (game->HeadData.MrMain == 0) {
        Tell(owner, u"当前彩票没有特别号码，无需替换！"_s);
        return;
    }
    // The dialog lives on the stack; ExecModal does not return until it closes.
    FMrReplace dialog(doc, owner);
    ExecModal(dialog);
}

} // namespace kelton
