/*
 * A hidden-after-OK dialog drives a Downloader by polling it on m_timer1 through two steps: step 1
 * awaits the upgrade list, and step 2 queues its files one at a time, each after the previous one
 * is Done. Every end (cancel, failure, completion) stops the timer, drops the downloader and
 * leaves m_upgradeStep at 0. ShowUpgradeDialog reads that step after the modal run to decide who
 * deletes the dialog.
 */
#include "shell/ui/upgrade_dialog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/app_tables.h"
#include "data/server_info.h"
#include "data/setting_record.h"
#include "platform/help_pages.h"
#include "platform/string_table.h"
#include "platform/ui/dialog_buttons.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog.h"
#include "shell/http_request.h"
#include "shell/net/downloader.h"
#include "shell/ui/shell_open.h"

namespace kelton {

using namespace Qt::StringLiterals;

// info and settings are held by reference, so both must outlive the dialog; the timer is set up
// here but only RunUpgrade starts it.
FUpgrade::FUpgrade(const ServerInfo& info, const SettingRecordType& settings, QWidget* parent)
    : QDialog(parent), m_info(info), m_settings(settings)
{
    setObjectName(QStringLiteral("FUpgrade"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(u"发现新版本"_s);

    m_label4 = new QLabel(u"按确定下载并安装新版本（这个过程不会影响你的分析和操作）"_s, this);
    m_label4->setWordWrap(true);
    m_lblCurrent = new QLabel(this);
    m_lblNew = new QLabel(this);
    QHBoxLayout* buttons = MakeDialogButtons(this, m_cmdOK, m_cmdCancel, m_cmdHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label4);
    layout->addWidget(m_lblCurrent);
    layout->addWidget(m_lblNew);
    layout->addLayout(buttons);

    m_timer1.setInterval(kPollInterval);
    connect(&m_timer1, &QTimer::timeout, this, &FUpgrade::Timer1_Timer);
    connect(m_cmdOK, &QPushButton::clicked, this, &FUpgrade::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &FUpgrade::cmdCancel_Click);
    connect(m_cmdHelp, &QPushButton::clicked, this, &FUpgrade::CmdHelp_Click);

    // Runs last because it captions the buttons MakeDialogButtons has just created.
    Form_Load();
}

// The downloader goes with the dialog; files already downloaded stay.
FUpgrade::~FUpgrade() = default;

void FUpgrade::Form_Load()
{
    m_cmdCancel->setText(LoadResString(Res::Cancel));
    m_cmdOK->setText(LoadResString(Res::Ok));
    const QString version = QString::fromLatin1(kVersionText);
    m_lblCurrent->setText(u"当前版本："_s + version);

    const QString& edition = m_info.SysNewEdition;
    // Example: running 2.5 and offered "2.6" gives Newer, showing 2.6 with OK enabled. An offer of
    // "2.5" or "abc" shows the running version with OK disabled; only NotNewer also changes the
    // title.
    switch (CompareEdition(edition)) {
    case EditionOffer::Newer:
        m_lblNew->setText(u"最新版本："_s + edition);
        m_cmdOK->setEnabled(true);
        break;
    case EditionOffer::NotNewer:
        m_lblNew->setText(u"最新版本："_s + version);
        m_cmdOK->setEnabled(false);
        setWindowTitle(u"没有发现更新版本"_s);
        break;
    case EditionOffer::NotNumber:
        m_lblNew->setText(u"最新版本："_s + version);
        m_cmdOK->setEnabled(false);
        break;
    }
}

void FUpgrade::cmdOK_Click()
{
    // Hiding ends ExecModal's loop once this slot returns. By then RunUpgrade has set the step to
    // 1, so ShowUpgradeDialog keeps the dialog alive.
    hide();
    RunUpgrade();
}

void FUpgrade::cmdCancel_Click()
{
    // The step stays 0, so ShowUpgradeDialog deletes the dialog after reject.
    m_timer1.stop();
    m_downloader.reset();
    reject();
}

void FUpgrade::CmdHelp_Click()
{
    ShowHelpTopic(HelpFolder(), objectName() + QStringLiteral(".htm"));
}

void FUpgrade::RunUpgrade()
{
    m_timer1.stop();
    // A fresh downloader for each run; the setup hook adjusts it before anything is queued.
    m_downloader = std::make_unique<Downloader>();
    if (m_downloaderSetup)
        m_downloaderSetup(*m_downloader);
    m_upgradeFiles.clear();
    m_nextUpgrade = 0;
    m_upgradeStep = 1;
    // The proxy settings are read for every download, so changes made in
    // the options meanwhile apply to the next file.
    m_upgradeDownId =
        m_downloader->AddDownFile(m_info.SysNewEditionList, 0, QString(), ProxyFromSettings(m_settings));
    m_timer1.start();
}

void FUpgrade::Timer1_Timer()
{
    // Stopped on entry so that no poll runs while this one waits in a message box. It restarts at
    // the end only while a download is still pending.
    m_timer1.stop();
    if (!m_downloader || m_upgradeStep < 1)
        return;
    QByteArray data;
    int32_t dataCount = -1;
    const int16_t status = m_downloader->GetDown(m_upgradeDownId, data, dataCount);
    if (status < 0) {
        // Failed, refused, cancelled: this download will never arrive.
        EndWithFailure();
        return;
    }
    // Other non-negative statuses mean still under way and fall through to the restart.
    if (status == DownloadStatus::Done) {
        if (m_upgradeStep == 1) {
            const UpgradeList list = ParseUpgradeList(data);
            // A list naming any file outside the upgrade folder is not trusted at all.
            if (list.Entries.isEmpty() || list.Refused > 0) {
                // An empty list, or any refused line, ends the upgrade before a single file is
                // fetched.
                EndWithFailure();
                return;
            }
            m_upgradeFiles = list.Entries;
            m_upgradeStep = 2;
            QueueNextEntry();
        } else if (m_nextUpgrade < UpgradeCount()) {
            QueueNextEntry();
        } else {
            ShowDownloadedFiles();
            return;
        }
    }
    m_timer1.start();
}

void FUpgrade::QueueNextEntry()
{
    // The index is in range because step 1 has a non-empty list and the branch above checks the
    // count.
    const UpgradeEntry& entry = m_upgradeFiles[m_nextUpgrade];
    m_upgradeDownId = m_downloader->AddDownFile(entry.FileUrl, 0, UpgradeTargetPath(entry),
                                                ProxyFromSettings(m_settings), UpgradeFolder());
    ++m_nextUpgrade;
}

void FUpgrade::EndWithFailure()
{
    m_timer1.stop();
    m_downloader.reset();
    // The dialog is hidden by now, so the message is shown over its parent.
    MsgBox(parentWidget(), QMessageBox::Information, LoadResString(Res::SystemPrompt),
           LoadResString(Res::UpgradeFailed), QMessageBox::Ok);
    EndUpgrade();
}

// Every file has arrived: the user is told where they are, and the folder
// opens. Nothing downloaded is run or made executable.
void FUpgrade::ShowDownloadedFiles()
{
    m_timer1.stop();
    m_downloader.reset();
    const QString folder = UpgradeFolder();
    MsgBox(parentWidget(), QMessageBox::Information, LoadResString(Res::SystemPrompt),
           UpgradeDoneMessage(folder, m_upgradeFiles), QMessageBox::Ok);
    // ShellOpenFolder opens the folder only if it exists as a directory inside the program folder.
    ShellOpenFolder(parentWidget(), folder);
    EndUpgrade();
}

void FUpgrade::EndUpgrade()
{
    m_timer1.stop();
    m_downloader.reset();
    m_upgradeStep = 0;
    // With WA_DeleteOnClose already set by ShowUpgradeDialog, closing deletes the dialog.
    close();
}

void ShowUpgradeDialog(const ServerInfo& info, const SettingRecordType& settings, QWidget* owner)
{
    // Allocated on the heap because after OK the dialog must outlive this call.
    auto* dialog = new FUpgrade(info, settings, owner);
    ExecModal(*dialog);
    // After OK the upgrade goes on while the dialog is hidden; it deletes
    // itself when it closes. Otherwise it is done now.
    if (dialog->UpgradeStep() != 0)
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    else
        delete dialog;
}

} // namespace kelton
