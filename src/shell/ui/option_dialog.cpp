/*
 * Builds a modal dialog that edits the proxy settings of a settings record it holds by reference.
 * The constructor creates the widgets inside one group box, connects the check boxes and buttons,
 * and only then calls Form_Load. Form_Load fills the boxes from the record and sets the enabling
 * once. Each later toggle of either check box runs ApplyEnabling again. OK writes every box back
 * into the record and accepts, and Cancel rejects without writing, so the record changes only
 * through OK.
 */
#include "shell/ui/option_dialog.h"

#include <optional>

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "data/numeric_text.h"
#include "data/setting_record.h"
#include "data/text_helpers.h"
#include "platform/help_pages.h"
#include "platform/string_table.h"
#include "platform/ui/dialog_buttons.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/modal_dialog.h"
#include "shell/ui/shell_open.h"

namespace kelton {

using namespace Qt::StringLiterals;

FOption::FOption(SettingRecordType& record, QWidget* parent) : QDialog(parent), m_record(record)
{
    setObjectName(QStringLiteral("FOption"));
    // Drops the title bar's question-mark button, since help comes from the Help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_fraProxy = new QGroupBox(u"网络设置"_s, this);
    auto* picProxy = new QWidget(m_fraProxy);
    picProxy->setObjectName(QStringLiteral("PicProxy"));

    m_chkProxy = new QCheckBox(u"使用代理服务器"_s, picProxy);
    m_lblIP = new QLabel(u"地址："_s, picProxy);
    m_txtIP = new QLineEdit(picProxy);
    m_lblPort = new QLabel(u"端口"_s, picProxy);
    m_txtPort = new QLineEdit(picProxy);
    m_txtPort->setMaximumWidth(80);
    m_chkVail = new QCheckBox(u"需验证"_s, picProxy);
    m_lblUser = new QLabel(u"用户："_s, picProxy);
    m_txtUser = new QLineEdit(picProxy);
    m_lblPassWord = new QLabel(u"密码"_s, picProxy);
    m_txtPassWord = new QLineEdit(picProxy);
    m_txtPassWord->setEchoMode(QLineEdit::Password);
    // Every typed character shows as an asterisk, whatever the style's own.
    m_txtPassWord->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    // The settings file keeps 25 characters of each text: the boxes take no
    // more, and say so, rather than have a longer host cut when it is stored.
    for (QLineEdit* box : {m_txtIP, m_txtUser, m_txtPassWord})
        box->setMaxLength(SettingRecordType::kProxyTextChars);
    m_lblLimit =
        new QLabel(u"地址、用户和密码最多 %1 个字符。"_s.arg(SettingRecordType::kProxyTextChars), picProxy);
    m_lblLimit->setObjectName(QStringLiteral("LblLimit"));
    m_lblLimit->setWordWrap(true);
    m_lblIP->setBuddy(m_txtIP);
    m_lblPort->setBuddy(m_txtPort);
    m_lblUser->setBuddy(m_txtUser);
    m_lblPassWord->setBuddy(m_txtPassWord);

    auto* grid = new QGridLayout(picProxy);
    // Row 0 holds the proxy check box across all four columns, rows 1 and 3 hold label and box
    // pairs in columns 0 to 3, row 2 holds the authentication check box and row 4 holds the length
    // note.
    grid->addWidget(m_chkProxy, 0, 0, 1, 4);
    grid->addWidget(m_lblIP, 1, 0);
    grid->addWidget(m_txtIP, 1, 1);
    grid->addWidget(m_lblPort, 1, 2);
    grid->addWidget(m_txtPort, 1, 3);
    grid->addWidget(m_chkVail, 2, 0, 1, 4);
    grid->addWidget(m_lblUser, 3, 0);
    grid->addWidget(m_txtUser, 3, 1);
    grid->addWidget(m_lblPassWord, 3, 2);
    grid->addWidget(m_txtPassWord, 3, 3);
    grid->addWidget(m_lblLimit, 4, 0, 1, 4);
    auto* frame = new QVBoxLayout(m_fraProxy);
    frame->addWidget(picProxy);

    // This call sets the three button members, which start null, so it must come before the
    // connects below that use them.
    QHBoxLayout* buttons = MakeDialogButtons(this, m_cmdOK, m_cmdCancel, m_cmdHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fraProxy);
    layout->addLayout(buttons);

    connect(m_chkProxy, &QCheckBox::toggled, this, &FOption::chkProxy_Click);
    connect(m_chkVail, &QCheckBox::toggled, this, &FOption::chkVail_Click);
    connect(m_cmdOK, &QPushButton::clicked, this, &FOption::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &FOption::cmdCancel_Click);
    connect(m_cmdHelp, &QPushButton::clicked, this, &FOption::CmdHelp_Click);

    // Runs last, once every widget exists and is connected.
    Form_Load();
}

void FOption::Form_Load()
{
    setWindowTitle(LoadResString(Res::MainOptions));
    m_cmdOK->setText(LoadResString(Res::Ok));
    m_cmdCancel->setText(LoadResString(Res::Cancel));

    const SettingRecordType& record = m_record;
    m_txtIP->setText(record.ProxyHost());
    m_txtUser->setText(record.ProxyUser());
    m_txtPassWord->setText(record.ProxyPassword());
    // A stored port of 0 shows as "0".
    m_txtPort->setText(QString::number(record.ProxyPort()));
    {
        // Without these blockers, each setChecked would emit toggled and run ApplyEnabling while
        // only one box was set. The blockers end with this scope, before the single ApplyEnabling
        // below.
        const QSignalBlocker blockVail(m_chkVail);
        const QSignalBlocker blockProxy(m_chkProxy);
        // Any nonzero stored value counts as checked.
        m_chkVail->setChecked(record.ProxyAuth() != 0);
        m_chkProxy->setChecked(record.UseProxy() != 0);
    }
    ApplyEnabling();
}

void FOption::chkProxy_Click()
{
    ApplyEnabling();
}

void FOption::chkVail_Click()
{
    ApplyEnabling();
}

// The proxy boxes follow chkProxy; user and password also need chkVail.
// Disabled boxes keep their contents.
void FOption::ApplyEnabling()
{
    const bool proxy = m_chkProxy->isChecked();
    // With the proxy box checked and the authentication box checked, all boxes are enabled. With
    // the proxy box unchecked, user and password are disabled even if the authentication box stays
    // checked.
    const bool credentials = proxy && m_chkVail->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(m_lblIP), static_cast<QWidget*>(m_txtIP), static_cast<QWidget*>(m_lblPort),
          static_cast<QWidget*>(m_txtPort), static_cast<QWidget*>(m_chkVail)})
        w->setEnabled(proxy);
    for (QWidget* w : {static_cast<QWidget*>(m_lblUser), static_cast<QWidget*>(m_txtUser),
                       static_cast<QWidget*>(m_lblPassWord), static_cast<QWidget*>(m_txtPassWord)})
        w->setEnabled(credentials);
}

void FOption::cmdOK_Click()
{
    SettingRecordType& record = m_record;
    // Every field is written, including those whose boxes are disabled, so their kept contents are
    // stored too.
    record.SetUseProxy(Flag(m_chkProxy->isChecked()));
    record.SetProxyAuth(Flag(m_chkVail->isChecked()));
    record.SetProxyHost(TrimBlanks(m_txtIP->text()));
    // For example, "8080" is stored, while "abc", "0" or "70000" leave the record's port as it
    // was.
    const std::optional<int32_t> port = NumberTextToInt32(m_txtPort->text());
    if (port && *port >= kMinPort && *port <= kMaxPort)
        record.SetProxyPort(*port);
    record.SetProxyUser(TrimBlanks(m_txtUser->text()));
    // A blank may belong to a password: it is stored as typed.
    record.SetProxyPassword(m_txtPassWord->text());
    // Reached only after all six fields have been written.
    accept();
}

void FOption::cmdCancel_Click()
{
    // Nothing has been written to the record before OK, so it stays as it was.
    reject();
}

void FOption::CmdHelp_Click()
{
    // Opens the page named after the object name, "FOption.htm", in the help folder.
    ShowHelpTopic(HelpFolder(), objectName() + QStringLiteral(".htm"));
}

void ShowOptionDialog(SettingRecordType& record, QWidget* owner)
{
    // The dialog lives on the stack and is destroyed once ExecModal returns.
    FOption dialog(record, owner);
    ExecModal(dialog);
}

} // namespace kelton
