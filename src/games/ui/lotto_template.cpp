/*
 * A dialog for picking a template: the list shows template names, and choosing one shows that
 * template's description in a read-only box. OK copies the box's text into m_lottorInfo and
 * accepts the dialog. LottorInfo then hands that text to the caller once. Help opens a page named
 * after the dialog's object name.
 */
#include "games/ui/lotto_template.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "data/app_state.h"
#include "games/new_game.h"
#include "games/ui/shown_text.h"
#include "platform/help_pages.h"
#include "platform/string_table.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/screen_twips.h"

namespace kelton {

using namespace Qt::StringLiterals;

FLottoTemplate::FLottoTemplate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FLottoTemplate"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(u"彩票类型选择"_s);

    auto* lblTemplate = new QLabel(u"模板："_s, this);
    m_lstTemplate = new QListWidget(this);
    m_lstTemplate->setObjectName(QStringLiteral("LstTemplate"));
    // Sizes are given in twips and converted to pixels for this widget's screen.
    m_lstTemplate->setMinimumWidth(TwipsToScreenPixels(2400, this));
    lblTemplate->setBuddy(m_lstTemplate);
    // A list takes no name from its label: screen readers get it here.
    m_lstTemplate->setAccessibleName(u"模板"_s);
    auto* lblInfo = new QLabel(u"彩票类型描述："_s, this);
    m_txtLottorInfo = new QPlainTextEdit(this);
    m_txtLottorInfo->setObjectName(QStringLiteral("TxtLottorInfo"));
    m_txtLottorInfo->setReadOnly(true);
    m_txtLottorInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtLottorInfo->setMinimumSize(TwipsToScreenPixels(4000, this), TwipsToScreenPixels(4000, this));
    lblInfo->setBuddy(m_txtLottorInfo);

    m_cmdOK = new QPushButton(LoadResString(Res::Ok), this);
    m_cmdOK->setObjectName(QStringLiteral("CmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdHelp = new QPushButton(u"帮助"_s, this);
    m_cmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdHelp);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblTemplate, 0, 0);
    layout->addWidget(lblInfo, 0, 1);
    layout->addWidget(m_lstTemplate, 1, 0);
    layout->addWidget(m_txtLottorInfo, 1, 1);
    // Only the description column takes extra width as the dialog grows.
    layout->setColumnStretch(1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);

    connect(m_lstTemplate, &QListWidget::currentRowChanged, this, &FLottoTemplate::LstTemplate_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &FLottoTemplate::CmdOK_Click);
    connect(m_cmdHelp, &QPushButton::clicked, this, &FLottoTemplate::CmdHelp_Click);

    // The list is filled after the signals are connected, so any current-row change this causes
    // also fills the box.
    Form_Load();
}

QString FLottoTemplate::LottorInfo()
{
    // Hands the text over and leaves it empty, so a second call returns an empty string. Closing
    // without OK never sets it either.
    return std::exchange(m_lottorInfo, QString());
}

void FLottoTemplate::Form_Load()
{
    m_lstTemplate->clear();
    m_lstTemplate->addItems(TemplateNames());
}

void FLottoTemplate::LstTemplate_Click()
{
    const QListWidgetItem* item = m_lstTemplate->currentItem();
    // With no current row or a blank name, the box keeps its text.
    if (!item || item->text().isEmpty())
        return;
    // A template that can't be read leaves the previous description showing.
    if (const std::optional<QString> text = ReadTemplate(item->text()))
        SetBoxText(*m_txtLottorInfo, *text);
}

void FLottoTemplate::CmdOK_Click()
{
    // The result is the box's text at the moment of OK.
    m_lottorInfo = BoxText(*m_txtLottorInfo);
    accept();
}

void FLottoTemplate::CmdHelp_Click()
{
    // The page is the object name plus ".htm", so renaming the object changes which page opens.
    ShowHelpTopic(HelpFolder(), objectName() + QStringLiteral(".htm"));
}

} // namespace kelton
