/*
 * Builds and shows the About box. AboutInfoText puts together the welcome line and the server's
 * contact sections. CLinkLabel turns a plain label into a clickable link. FAbout lays out the
 * title, the read-only information text, the link and the OK button. Instance reuses a box that is
 * already a child of the owner, so Form_Load runs only when the box is made, and later openings
 * show the same text; ShowAboutBox runs it application-modal.
 */
#include "shell/ui/about_dialog.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/app_tables.h"
#include "data/server_info.h"
#include "platform/ui/modal_dialog.h"
#include "shell/ui/web_open.h"

namespace kelton {

using namespace Qt::StringLiterals;

QString AboutInfoText(const QString& sAppTitle, const ServerInfo& info)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QString::fromUtf16(u"欢迎使用") + sAppTitle + crlf + crlf;
    // Writes the heading, then each entry, each followed by CR LF; every section but the first is
    // preceded by one blank line. A list with entries "a" and "b" adds
    // "\r\nheading\r\na\r\nb\r\n", and an empty list still writes its heading.
    const auto section = [&](const char16_t* heading, const QStringList& entries, bool first) {
        if (!first)
            text += crlf;
        text += QString::fromUtf16(heading) + crlf;
        for (const QString& entry : entries)
            text += entry + crlf;
    };
    section(u"主页", info.SysField, true);
    section(u"联系邮箱", info.SysEmail, false);
    section(u"联系电话", info.SysTel, false);
    section(u"联系QQ", info.SysQQ, false);
    return text;
}

CLinkLabel::CLinkLabel(const QString& sText, QWidget* parent) : QLabel(sText, parent)
{
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    setPalette(palette);
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only for a left-button release inside the label, so pressing and dragging off
    // the label emits nothing; the base handler runs either way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

FAbout::FAbout(const ServerInfo& info, QWidget* parent) : QDialog(parent), m_info(info)
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    QFont title = m_label2->font();
    title.setPointSizeF(title.pointSizeF() * 1.6);
    title.setBold(true);
    m_label2->setFont(title);

    auto* line1 = new QFrame(this);
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);

    m_txtInfo = new QPlainTextEdit(this);
    m_txtInfo->setObjectName(QStringLiteral("TxtInfo"));
    m_txtInfo->setReadOnly(true);
    // Read under the title line above it, which names it to screen readers.
    m_label2->setBuddy(m_txtInfo);

    auto* line2 = new QFrame(this);
    line2->setFrameShape(QFrame::HLine);
    line2->setFrameShadow(QFrame::Sunken);

    m_label1 = new CLinkLabel(u"访问网站"_s, this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_cmdOk = new QPushButton(u"确   定"_s, this);
    m_cmdOk->setObjectName(QStringLiteral("CmdOk"));
    m_cmdOk->setDefault(true);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_label1);
    bottom->addStretch(1);
    bottom->addWidget(m_cmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label2);
    layout->addWidget(line1);
    layout->addWidget(m_txtInfo, 1);
    layout->addWidget(line2);
    layout->addLayout(bottom);
    resize(420, 340);

    connect(m_label1, &CLinkLabel::clicked, this, &FAbout::Label1_Click);
    connect(m_cmdOk, &QPushButton::clicked, this, &FAbout::CmdOk_Click);
}

void FAbout::Form_Load()
{
    setWindowTitle(QString::fromUtf16(u"关于... "));
    m_label2->setText(AppTitle() + QLatin1Char(' ') + QLatin1String(kVersionText));
    m_infoText = AboutInfoText(AppTitle(), m_info);
    QString shown = m_infoText;
    // Only the shown copy gets LF line ends; m_infoText keeps CR LF for InfoText.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_txtInfo->setPlainText(shown);
}

void FAbout::Label1_Click()
{
    const QStringList& fields = m_info.SysField;
    // With no home page in the server information, the click does nothing.
    if (!fields.isEmpty())
        OpenWebAddress(this, fields.front());
}

void FAbout::CmdOk_Click()
{
    // Hidden, not unloaded: the next opening shows the same text.
    hide();
}

FAbout* FAbout::Instance(const ServerInfo& info, QWidget* owner)
{
    // Only direct children of owner are searched, so a box parented elsewhere is not found; with
    // no owner, every call makes and loads a new box.
    FAbout* box = owner ? owner->findChild<FAbout*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!box) {
        box = new FAbout(info, owner);
        box->Form_Load();
    }
    return box;
}

void ShowAboutBox(const ServerInfo& info, QWidget* owner)
{
    FAbout* box = FAbout::Instance(info, owner);
    // Modality is set on every call, including for a reused box, before ExecModal runs it.
    box->setWindowModality(Qt::ApplicationModal);
    ExecModal(*box);
}

} // namespace kelton
