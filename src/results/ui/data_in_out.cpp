/*
 * A modal dialog that saves bets, loads bets or exports the draw history, and also edits the
 * game's list of number formats. ShowDataInOut builds it, sets ShowTag and calls Load to fill the
 * formats and pick the tab, then runs it modally. cmdOK_Click dispatches on the current tab's data
 * key to LoadBetFile, ExportHistoryFile or SaveBetFile. It passes a BetFileProgress whose
 * callbacks ask questions and switch the controls to the busy state. The Cancel button's enabled
 * state is the busy flag: it blocks a second OK and blocks closing. done writes the edited formats
 * back to the document.
 */
#include "results/ui/data_in_out.h"

#include <algorithm>
#include <initializer_list>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include "data/app_tables.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "platform/help_pages.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/page_keys.h"
#include "platform/ui/screen_twips.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// The dialog (frame included) and its controls, in twips.
constexpr QSize kOuter{5535, 4740};
constexpr QRect kTsp{120, 120, 5175, 375};
constexpr QRect kLblFormat{240, 645, 1500, 255};
constexpr QRect kLstFormat{240, 930, 4935, 2250};
constexpr QRect kTxtPath{240, 3300, 3855, 315};
constexpr QRect kCmdPath{4200, 3285, 975, 345};
constexpr QRect kCmdOK{1620, 3840, 1095, 375};
constexpr QRect kCmdCancel{2850, 3840, 1095, 375};
constexpr QRect kCmdHelp{4080, 3840, 1095, 375};

// The tab data keys, compared in cmdOK_Click and cmdPath_Click. A key matching neither kOpenFilter
// nor kSaveData runs the bet save.
const QString kSaveFilter = u"SaveFilter"_s;
const QString kOpenFilter = u"OpenFilter"_s;
const QString kSaveData = u"SaveData"_s;

} // namespace

FDataInOut::FDataInOut(GameDocument& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(u"FDataInOut"_s);
    setWindowTitle(u"数据导入导出"_s);
    // Of fixed size: no maximise box.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    m_tsp = new QTabBar(this);
    m_tsp->setObjectName(u"Tsp"_s);
    InstallPageKeys(*m_tsp, *this);
    m_tsp->setExpanding(false);
    // Each tab stores its key as tab data, so SelectedKey does not depend on the caption. The
    // order here fixes ShowTag 1..3 to the tabs 0..2.
    const std::pair<QString, QString> tabs[] = {
        {kSaveFilter, u"保存投注"_s}, {kOpenFilter, u"加载投注"_s}, {kSaveData, u"导出开奖数据"_s}};
    for (const auto& [key, caption] : tabs)
        m_tsp->setTabData(m_tsp->addTab(caption), key);
    SetTwipsGeometry(m_tsp, kTsp);
    // A font that draws its lines higher than the design's gets a tab row as
    // high as it needs, into the room above the format label.
    m_tsp->setFixedHeight(std::clamp(m_tsp->sizeHint().height(), m_tsp->height(),
                                     TwipsToScreenPixels(kLblFormat.top() - kTsp.top(), this)));

    auto* label = new QLabel(u"数据格式："_s, this);
    SetTwipsGeometry(label, kLblFormat);
    m_lstFormat = new QListWidget(this);
    m_lstFormat->setObjectName(u"LstFormat"_s);
    SetTwipsGeometry(m_lstFormat, kLstFormat);
    label->setBuddy(m_lstFormat);
    m_lstFormat->setAccessibleName(u"数据格式"_s);

    // A hidden line editor that LstFormat_DblClick lays over the current row. eventFilter hides it
    // on focus-out and cmdOK_Click hides it too.
    m_txtFormat = new QLineEdit(this);
    m_txtFormat->setObjectName(u"TxtFormat"_s);
    m_txtFormat->setAccessibleName(u"编辑数据格式"_s);
    m_txtFormat->hide();
    m_txtFormat->installEventFilter(this);

    m_txtPath = new QLineEdit(this);
    m_txtPath->setObjectName(u"TxtPath"_s);
    m_txtPath->setAccessibleName(u"文件路径"_s);
    SetTwipsGeometry(m_txtPath, kTxtPath);
    m_cmdPath = MakeTwipsControl<QPushButton>(this, u"cmdPath"_s, u"文件"_s, kCmdPath);
    m_cmdOK = MakeTwipsControl<QPushButton>(this, u"cmdOK"_s, u"确定"_s, kCmdOK);
    m_cmdOK->setDefault(true);
    m_cmdCancel = MakeTwipsControl<QPushButton>(this, u"cmdCancel"_s, u"取消"_s, kCmdCancel);
    // Cancel starts disabled. Busy() reads its enabled state, so the dialog starts out idle.
    m_cmdCancel->setEnabled(false);
    m_cmdHelp = MakeTwipsControl<QPushButton>(this, u"CmdHelp"_s, u"帮助"_s, kCmdHelp);

    connect(m_cmdOK, &QPushButton::clicked, this, &FDataInOut::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &FDataInOut::cmdCancel_Click);
    connect(m_cmdPath, &QPushButton::clicked, this, &FDataInOut::cmdPath_Click);
    connect(m_cmdHelp, &QPushButton::clicked, this, &FDataInOut::CmdHelp_Click);
    connect(m_lstFormat, &QListWidget::itemDoubleClicked, this, &FDataInOut::LstFormat_DblClick);
    // Every change the user makes goes into the row at once.
    connect(m_txtFormat, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (QListWidgetItem* item = m_lstFormat->currentItem())
            item->setText(text);
    });
    SetFixedOuterSize(this, kOuter, kDialogFrame);
}

void FDataInOut::Load()
{
    // Clears and refills the list. Without a game the list stays empty and setCurrentRow(0)
    // selects nothing.
    m_lstFormat->clear();
    if (const auto game = m_doc.Game()) {
        for (int16_t i = 0; i < CLottorHead::kFormatCount; ++i)
            m_lstFormat->addItem(game->HeadData.NumFormatStr(i));
    }
    m_lstFormat->setCurrentRow(0);
    // ShowTag 1..3 picks tabs 0..2, so 3 opens the export tab; any other value opens the save tab.
    const int tab = ShowTag >= 1 && ShowTag <= 3 ? ShowTag - 1 : 0;
    m_tsp->setCurrentIndex(tab);
    // The dialog opens with the keys in the path box, which every command
    // needs; the page strip, first in Tab order, would take a typed path
    // for its own keys.
    m_txtPath->setFocus();
}

QString FDataInOut::SelectedKey() const
{
    return m_tsp->tabData(m_tsp->currentIndex()).toString();
}

bool FDataInOut::Busy() const
{
    // isEnabledTo(this) looks only at Cancel's own flag up to the dialog. Disabling the dialog
    // from outside therefore does not change the busy state.
    return m_cmdCancel->isEnabledTo(this);
}

QString FDataInOut::SelectedFormat() const
{
    const QListWidgetItem* item = m_lstFormat->currentItem();
    // With no current row, for example an empty list, the format is empty.
    return item ? item->text() : QString();
}

void FDataInOut::SetInOutControls(bool busy)
{
    // The busy state disables every window but the main one: the dialog
    // itself comes back so that Cancel can be clicked.
    setEnabled(true);
    // The six input controls take the opposite of Cancel's state, so only one side is usable at a
    // time.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_tsp, m_txtFormat, m_cmdPath, m_txtPath, m_lstFormat, m_cmdOK})
        w->setEnabled(!busy);
    m_cmdCancel->setEnabled(busy);
}

BetFileProgress FDataInOut::Progress()
{
    // Bundles m_msg, a question callback that is true only when the user picks Ok, and a callback
    // that enters the busy state.
    return BetFileProgress{m_msg,
                           [this](const QString& question, const QString& title) {
                               return MsgBox(this, QMessageBox::Question, title, question,
                                             QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
                           },
                           [this] { SetInOutControls(true); }};
}

void FDataInOut::Report(const BetFileOutcome& out)
{
    // An error shows a critical box. Success with a non-empty notice shows an information box;
    // plain success shows nothing.
    if (!out.Ok())
        MsgBox(this, QMessageBox::Critical, u"操作错误"_s, out.Message());
    else if (const QString notice = out.Notice(); !notice.isEmpty())
        MsgBox(this, QMessageBox::Information, u"操作提示"_s, notice);
}

void FDataInOut::cmdOK_Click()
{
    const auto game = m_doc.Game();
    // Without a game, or while an operation is still marked busy, a click does nothing.
    if (!game || Busy())
        return;
    // The editor's edits already reached the row through textEdited, so hiding it loses nothing.
    m_txtFormat->hide();
    const QString key = SelectedKey();
    const QString path = m_txtPath->text();
    const QString format = SelectedFormat();
    BetFileOutcome out;
    if (key == kOpenFilter) {
        // The windows showing the bets follow the document; the bets are of
        // the type the filter window offers.
        GameDocument& doc = m_doc;
        // A list that was saved stays so when the load leaves it as it was.
        const bool saved = !doc.UnsavedBets();
        out = doc.ChangeBets([&](BetList& bets) {
            return LoadBetFile(path, format, game->HeadData, doc.OfferedBetType(), bets, Progress());
        });
        // A failed load on a list that already had unsaved changes leaves it unsaved.
        if (out.Ok() || saved)
            doc.BetsSaved();
    } else if (key == kSaveData) {
        out = ExportHistoryFile(path, format, *game, AppTitle(), Progress());
    } else {
        out = SaveBetFile(path, format, game->HeadData, AppTitle(), m_doc.Bets(), Progress());
        // Only a successful save marks the bets saved; a failed one leaves the unsaved state as it
        // was.
        if (out.Ok())
            m_doc.BetsSaved();
    }
    // The busy state ends before the report, so Busy() is false while the message box is shown.
    SetInOutControls(false);
    Report(out);
}

void FDataInOut::cmdCancel_Click()
{
    // Only sets the click flag on m_msg; the controls stay busy until cmdOK_Click returns.
    m_msg.SetIsClick(true);
}

void FDataInOut::cmdPath_Click()
{
    const auto game = m_doc.Game();
    // Without a game, the filter captions start with no game name.
    const QString name = game ? game->HeadData.LottorName : QString();
    const QString key = SelectedKey();
    QString chosen;
    if (key == kOpenFilter) {
        chosen =
            GetOpenFile(this, u"加载投注数据"_s, name + u"投注数据(*.voskr)|*.voskr|文本文件(*.txt)|*.txt"_s);
    } else if (key == kSaveData) {
        chosen = GetSaveFile(this, u"保存历史开奖数据"_s,
                             name + u"历史数据(*.voskr)|*.voskr|文本文件(*.txt)|*.txt"_s);
    } else {
        chosen =
            GetSaveFile(this, u"保存投注数据"_s, name + u"投注数据(*.voskr)|*.voskr|文本文件(*.txt)|*.txt"_s);
    }
    // An empty result, such as a cancelled file dialog, keeps the old path.
    if (!chosen.isEmpty())
        m_txtPath->setText(chosen);
}

void FDataInOut::CmdHelp_Click()
{
    // The topic file is named after the object name: "FDataInOut.htm".
    ShowHelpTopic(HelpFolder(), objectName() + u".htm"_s);
}

void FDataInOut::LstFormat_DblClick()
{
    QListWidgetItem* item = m_lstFormat->currentItem();
    if (!item)
        return;
    QRect row = m_lstFormat->visualItemRect(item);
    // A row scrolled partly above the viewport gets the editor pinned to the viewport's top.
    if (row.top() < 0)
        row.moveTop(0);
    const QPoint topLeft = m_lstFormat->viewport()->mapTo(this, row.topLeft());
    // The editor spans the viewport's width and is at least as high as its own size hint, even
    // over a short row.
    m_txtFormat->setGeometry(topLeft.x(), topLeft.y(), m_lstFormat->viewport()->width(),
                             std::max(row.height(), m_txtFormat->sizeHint().height()));
    m_txtFormat->setText(item->text());
    m_txtFormat->show();
    m_txtFormat->raise();
    m_txtFormat->selectAll();
    m_txtFormat->setFocus();
}

bool FDataInOut::eventFilter(QObject* watched, QEvent* event)
{
    // Hiding on focus-out ends the edit. The event still goes on to the base class.
    if (watched == m_txtFormat && event->type() == QEvent::FocusOut)
        m_txtFormat->hide();
    return QDialog::eventFilter(watched, event);
}

void FDataInOut::done(int r)
{
    // Every way of closing passes through done, so none of them can end the dialog during an
    // operation.
    if (Busy()) {
        MsgBox(this, QMessageBox::Information, u"操作提示"_s, u"请取消正在操作的导入导出,再退出！"_s);
        return;
    }
    // A row the game does not accept leaves its stored format.
    QStringList formats;
    // Copies at most kFormatCount rows, and fewer when the list is shorter, for example empty
    // without a game.
    for (int i = 0; i < CLottorHead::kFormatCount && i < m_lstFormat->count(); ++i)
        formats << m_lstFormat->item(i)->text();
    m_doc.SetNumberFormats(formats);
    QDialog::done(r);
}

void ShowDataInOut(GameDocument& doc, QWidget* owner, int16_t sShowTag)
{
    // Without a game, no dialog opens.
    if (!doc.Game())
        return;
    FDataInOut dialog(doc, owner);
    dialog.ShowTag = sShowTag;
    // Load needs ShowTag, so it is set first, and Load runs before the modal loop starts.
    dialog.Load();
    ExecModal(dialog);
}

} // namespace kelton
