// The draw editor's download and import tabs: the source grid and the
// format list with their in-place editors, the import of a draw text file
// and the download of draws from a source.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/msg_service.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/server_info.h"
#include "data/setting_record.h"
#include "games/draw_import.h"
#include "games/ui/data_set_form.h"
#include "platform/gbk.h"
#include "platform/string_table.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/screen_twips.h"
#include "shell/http_request.h"
#include "shell/net/downloader.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// Source grid columns.
constexpr int kCaptionCol = 1;
// Column 0 is the grid's fixed column, so the source columns start at 1; row 0 holds the headings
// and source i sits on row i + 1.
constexpr int kLinkCol = 2;
constexpr int kFormatCol = 3;

// The track of a running download with its moving marker, drawn in twips
// from the panel's left edge; the track runs through the middle.
class CDownloadTrack : public QWidget {
public:
    // The widget is kLeft + kRight twips wide, so the track from kLeft to kRight has a margin of
    // kLeft on each side; the marker is held by reference and belongs to the form that owns this
    // widget.
    CDownloadTrack(const DownloadMarker& marker, QWidget* parent) : QWidget(parent), m_marker(marker)
    {
        setObjectName(u"LineTrack"_s);
        setAccessibleName(u"正在下载"_s);
        setFixedSize(TwipsToScreenPixels(DownloadMarker::kRight + DownloadMarker::kLeft, this),
                     TwipsToScreenPixels(240, this));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Pen widths are clamped to at least one pixel, so a width that rounds to zero on a
        // low-resolution screen still draws.
        const auto px = [this](int twips) { return std::max(1, TwipsToScreenPixels(twips, this)); };
        QPainter painter(this);
        const int y = height() / 2;
        const int left = TwipsToScreenPixels(DownloadMarker::kLeft, this);
        const int right = TwipsToScreenPixels(DownloadMarker::kRight, this);
        // The track is drawn twice on the same line, a wide cyan stroke under a narrow green one,
        // which gives it a border.
        painter.setPen(QPen(QColor(0, 192, 192), px(5)));
        painter.drawLine(left, y, right, y);
        painter.setPen(QPen(QColor(0, 255, 0), px(2)));
        painter.drawLine(left, y, right, y);
        // The marker's X is kept in twips like the track ends, so it is converted here on every
        // paint; its vertical stroke is about 15 twips tall and centred on the track.
        const int x = TwipsToScreenPixels(m_marker.X, this);
        const int half = TwipsToScreenPixels(15, this) / 2 + 1;
        painter.setPen(QPen(QColor(128, 255, 255), px(5)));
        painter.drawLine(x, y - half, x, y + half);
    }

private:
    // A reference, so each repaint shows the position that Timer1_Timer has just ticked.
    const DownloadMarker& m_marker;
};

// An in-place editor: no frame, hidden until a cell or entry is edited.
QLineEdit* InPlaceEditor(const QString& name, QWidget* parent)
{
    // The editor is parented to the panel, not to the list or grid it edits, so its callers give
    // it geometry in panel coordinates.
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFrame(false);
    box->hide();
    return box;
}

} // namespace

// Builds the download tab: the source grid above, the download and cancel buttons, then the label
// and track shown only while a download runs, with TxtDown floating over the grid.
QWidget* FDataSet::MakeDownPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(u"PicDown"_s);
    m_ui.msgDown = new CFlexGrid(panel);
    m_ui.msgDown->setObjectName(u"msgDown"_s);
    m_ui.msgDown->setAccessibleName(u"下载地址"_s);
    // A fixed minimum height in twips keeps the source rows visible when the dialog is made small.
    m_ui.msgDown->setMinimumHeight(TwipsToScreenPixels(2400, this));
    m_ui.CmdDownLoad = MakeButton(u"下载"_s, u"CmdDownLoad"_s, panel);
    m_ui.CmdCancelDownLoad = MakeButton(u"取消"_s, u"CmdCancelDownLoad"_s, panel);
    m_ui.LblDownload = new QLabel(u"正在下载"_s, panel);
    m_ui.LblDownload->setObjectName(u"LblDownload"_s);
    m_ui.DownloadTrack = new CDownloadTrack(m_marker, panel);
    m_ui.TxtDown = InPlaceEditor(u"TxtDown"_s, panel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ui.CmdDownLoad);
    buttons->addWidget(m_ui.CmdCancelDownLoad);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(m_ui.msgDown, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_ui.LblDownload);
    layout->addWidget(m_ui.DownloadTrack);
    // Showing them while a download runs does not move the controls above.
    for (QWidget* shown : std::initializer_list<QWidget*>{m_ui.LblDownload, m_ui.DownloadTrack}) {
        QSizePolicy policy = shown->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        shown->setSizePolicy(policy);
        // These stay hidden until EnableDownloadControls(false) shows them.
        shown->hide();
    }

    connect(m_ui.CmdDownLoad, &QPushButton::clicked, this, &FDataSet::CmdDownLoad_Click);
    connect(m_ui.CmdCancelDownLoad, &QPushButton::clicked, this, &FDataSet::CmdCancelDownLoad_Click);
    connect(m_ui.msgDown, &CFlexGrid::DblClick, this, &FDataSet::msgDown_DblClick);
    // Each change in the editor is written straight into the grid's current cell. The visibility
    // check skips changes made while the editor is hidden, including the setText in
    // msgDown_DblClick that runs before show.
    connect(m_ui.TxtDown, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_ui.TxtDown->isVisible())
            m_ui.msgDown->SetTextMatrix(m_ui.msgDown->Row(), m_ui.msgDown->Col(), text);
    });
    return panel;
}

// Builds the import tab: the file path with its browse button, the format list with its in-place
// editor TxtFormat, and the import button.
QWidget* FDataSet::MakeImportPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(u"PicImport"_s);
    auto* lblPath = new QLabel(u"导入数据文件路径"_s, panel);
    m_ui.TxtPath = new QLineEdit(panel);
    m_ui.TxtPath->setObjectName(u"TxtPath"_s);
    lblPath->setBuddy(m_ui.TxtPath);
    m_ui.cmdPath = MakeButton(u"打开"_s, u"cmdPath"_s, panel);
    auto* lblFormats = new QLabel(u"导入的数据文件格式"_s, panel);
    auto* lblChoose = new QLabel(u"格式选择"_s, panel);
    m_ui.LstFormat = new QListWidget(panel);
    m_ui.LstFormat->setObjectName(u"LstFormat"_s);
    m_ui.LstFormat->setAccessibleName(u"导入的数据文件格式"_s);
    lblChoose->setBuddy(m_ui.LstFormat);
    // One line of text per entry, so that the editor placed by lines lies
    // over its entry.
    const int line = fontMetrics().height();
    // The list always holds exactly kFormatCount entries, left empty here and given their text by
    // FillSources, so item(i) is valid for every i below kFormatCount in FillSources and
    // WriteBackLists.
    for (int i = 0; i < CLottorHead::kFormatCount; ++i) {
        auto* item = new QListWidgetItem(m_ui.LstFormat);
        item->setSizeHint(QSize(0, line));
    }
    m_ui.TxtFormat = InPlaceEditor(u"TxtFormat"_s, panel);
    m_ui.cmdImprot = MakeButton(u"导入"_s, u"cmdImprot"_s, panel);

    auto* layout = new QGridLayout(panel);
    layout->addWidget(lblPath, 0, 0, 1, 2);
    layout->addWidget(m_ui.TxtPath, 1, 0);
    layout->addWidget(m_ui.cmdPath, 1, 1);
    layout->addWidget(lblFormats, 2, 0, 1, 2);
    layout->addWidget(lblChoose, 3, 0, 1, 2);
    layout->addWidget(m_ui.LstFormat, 4, 0, 1, 2);
    layout->addWidget(m_ui.cmdImprot, 5, 1);
    layout->setRowStretch(4, 1);

    connect(m_ui.cmdPath, &QPushButton::clicked, this, &FDataSet::cmdPath_Click);
    connect(m_ui.cmdImprot, &QPushButton::clicked, this, &FDataSet::cmdImprot_Click);
    connect(m_ui.LstFormat, &QListWidget::itemDoubleClicked, this, [this] { LstFormat_DblClick(); });
    // As with TxtDown, typing rewrites the current entry only while the editor is shown; with no
    // current entry nothing is written.
    connect(m_ui.TxtFormat, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (QListWidgetItem* item = m_ui.LstFormat->currentItem(); item && m_ui.TxtFormat->isVisible())
            item->setText(text);
    });
    return panel;
}

// Head() is dereferenced unchecked, so this needs a game to be open; it loads the format entries
// and a grid of one heading row plus one row per source.
void FDataSet::FillSources()
{
    const CLottorHead& head = *Head();
    for (int i = 0; i < CLottorHead::kFormatCount; ++i)
        m_ui.LstFormat->item(i)->setText(head.NumFormatStr(static_cast<int16_t>(i)));
    m_ui.LstFormat->setCurrentRow(0);

    m_ui.msgDown->SetRedraw(false);
    m_ui.msgDown->SetRows(CLottorHead::kSourceCount + 1);
    m_ui.msgDown->SetCols(4);
    m_ui.msgDown->SetFixedRows(1);
    m_ui.msgDown->SetFixedCols(1);
    m_ui.msgDown->SetTextMatrix(0, kCaptionCol, u"标题"_s);
    m_ui.msgDown->SetTextMatrix(0, kLinkCol, u"数据地址"_s);
    m_ui.msgDown->SetTextMatrix(0, kFormatCol, u"数据格式"_s);
    // Column 0 is the narrow fixed column; the other three widths fit the caption, address and
    // format texts.
    const int widths[] = {150, 1200, 1000, 1300};
    for (int c = 0; c < 4; ++c)
        m_ui.msgDown->SetColWidth(c, widths[c]);
    m_ui.msgDown->SetColAlignment(kCaptionCol, Qt::AlignRight | Qt::AlignVCenter);
    m_ui.msgDown->SetFixedAlignment(kCaptionCol, Qt::AlignLeft | Qt::AlignVCenter);
    for (int16_t i = 0; i < CLottorHead::kSourceCount; ++i) {
        m_ui.msgDown->SetTextMatrix(i + 1, kCaptionCol, head.WwwNumCaption(i));
        m_ui.msgDown->SetTextMatrix(i + 1, kLinkCol, head.WwwNumLink(i));
        m_ui.msgDown->SetTextMatrix(i + 1, kFormatCol, head.WwwNumFormat(i));
    }
    // The first source starts selected, so pressing download without clicking a row uses source 0.
    m_ui.msgDown->SetRow(1);
    m_ui.msgDown->SetCol(kCaptionCol);
    m_ui.msgDown->SetRedraw(true);
}

void FDataSet::WriteBackLists()
{
    // With no game, as before the opening or after the game was let go, nothing is written.
    if (!Head())
        return;
    // Formats that do not fit the game leave the previous one in place.
    QStringList formats;
    for (int i = 0; i < CLottorHead::kFormatCount; ++i)
        formats << m_ui.LstFormat->item(i)->text();
    m_doc.SetNumberFormats(formats);
    std::vector<GameDocument::DrawSource> sources;
    // Source i is read back from grid row i + 1, the same mapping FillSources used to fill it.
    for (int16_t i = 0; i < CLottorHead::kSourceCount; ++i) {
        sources.push_back({m_ui.msgDown->TextMatrix(i + 1, kCaptionCol),
                           m_ui.msgDown->TextMatrix(i + 1, kLinkCol),
                           m_ui.msgDown->TextMatrix(i + 1, kFormatCol)});
    }
    m_doc.SetDrawSources(sources);
}

// ---------------------------------------------------------------------------
// Import

void FDataSet::cmdPath_Click()
{
    // On cancel the dialog gives an empty path, and the field keeps what it held.
    const QString path =
        GetOpenFile(this, u"打开开奖数据"_s, u"文档文件(*.txt)|*.txt|所有文件(*.*)|*.*"_s, QString());
    if (!path.isEmpty())
        m_ui.TxtPath->setText(path);
}

void FDataSet::cmdImprot_Click()
{
    // A second import is ignored while a reading runs, because the window keeps answering during
    // ParseDrawText.
    if (!Head() || m_reading)
        return;
    const QListWidgetItem* item = m_ui.LstFormat->currentItem();
    // With no entry selected the format is empty, and ReadDrawFile judges it like any other.
    const QString format = item ? item->text() : QString();
    QString text;
    if (const ImportFault fault = ReadDrawFile(*Head(), m_ui.TxtPath->text(), format, text);
        fault != ImportFault::None) {
        MsgBox(this, QMessageBox::Warning, u"操作错误"_s, ImportFailureText(fault), QMessageBox::Ok);
        return;
    }
    // ParseDrawText lets events run, so the window may be destroyed before it returns; the report
    // is shown only if it still exists.
    const QPointer<FDataSet> self(this);
    const DrawReadReport report = DrawImportReport(ParseDrawText(text, format));
    if (self && !report.Text.isEmpty())
        MsgBox(this, report.Failure ? QMessageBox::Warning : QMessageBox::Information,
               report.Failure ? u"操作错误"_s : u"操作提示"_s, report.Text, QMessageBox::Ok);
}

// Reads through the shared draw reader into m_rows, with grid redraws off. It disables the
// controls only if the reader goes busy, then restores them, marks the change and selects the last
// new draw.
DrawTextRead FDataSet::ParseDrawText(const QString& sText, const QString& sFormat)
{
    const auto game = Game();
    if (!game || m_reading)
        return {};
    const QPointer<FDataSet> self(this);
    m_reading = true;
    bool controlsOff = false;
    m_ui.Grid->SetRedraw(false);
    // controlsOff records whether the callback turned the controls off, so that only then are they
    // turned back on below.
    const DrawTextRead read = kelton::ParseDrawText(*m_rows, game->HeadData, sText, sFormat, [&] {
        // The busy state disables every window but the main one: this one
        // comes back so that its "取消" can stop the reading.
        setEnabled(true);
        // During a download, EnableDownloadControls has already disabled the tab strip, grid and
        // buttons, and m_panels must stay enabled so the download's 取消 can be pressed; EndDownload
        // restores the rest.
        if (!m_downloading) {
            controlsOff = true;
            for (QWidget* w :
                 std::initializer_list<QWidget*>{m_ui.Tab1, m_panels, m_ui.Grid, m_ui.cmdOK, m_ui.CmdHelp})
                w->setEnabled(false);
        }
    });
    // If the window went away during the reading, no member is touched.
    if (!self)
        return read;
    m_reading = false;
    if (controlsOff) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_ui.Tab1, m_panels, m_ui.Grid, m_ui.cmdOK, m_ui.CmdHelp})
            w->setEnabled(true);
    }
    // A text with a line the format reads is an edit to confirm, also when
    // each of its draws was in the table already; a stop changed nothing.
    if (read.Read && !read.Cancelled)
        m_gridChanged = true;
    // Nothing is selected when no draw was new, for example when every line duplicated a stored
    // draw, although the grid still counts as changed.
    if (read.Inserted > 0)
        SelectNumbersCell(read.LastRow);
    m_ui.Grid->SetRedraw(true);
    if (read.Inserted > 0)
        ScrollRowIntoView(read.LastRow);
    return read;
}

// Works only while a reading runs: it sets the message service's click flag, the same stop the
// reading's own 取消 gives, so the reading ends and ParseDrawText restores the controls.
void FDataSet::StopReading()
{
    if (m_reading)
        CMsg().SetIsClick(true);
}

// A current row of -1 means no entry is selected, and the editor stays hidden.
void FDataSet::LstFormat_DblClick()
{
    const int entry = m_ui.LstFormat->currentRow();
    if (entry < 0)
        return;
    const QWidget* viewport = m_ui.LstFormat->viewport();
    const QModelIndex first = m_ui.LstFormat->indexAt(QPoint(0, 0));
    // The origin is mapped into the panel, the editor's parent. The first visible row lets
    // FormatEditorTop allow for scrolling, and since each entry is one font line high, a line-high
    // editor covers exactly one entry.
    const QPoint origin = viewport->mapTo(m_ui.LstFormat->parentWidget(), QPoint(0, 0));
    const int line = fontMetrics().height();
    const int top = FormatEditorTop(origin.y(), line, entry, first.isValid() ? first.row() : 0);
    m_ui.TxtFormat->setGeometry(origin.x(), top, viewport->width(), line);
    m_ui.TxtFormat->setText(m_ui.LstFormat->item(entry)->text());
    m_ui.TxtFormat->show();
    m_ui.TxtFormat->raise();
    m_ui.TxtFormat->setFocus();
    m_ui.TxtFormat->selectAll();
}

// ---------------------------------------------------------------------------
// Download

void FDataSet::msgDown_DblClick()
{
    // With only the heading row there is no source cell to edit.
    if (m_ui.msgDown->Rows() <= 1)
        return;
    const QRect cell = m_ui.msgDown->CellRect();
    if (cell.isEmpty())
        return;
    // The cell rectangle is relative to the grid, so it is shifted by the grid's position inside
    // the panel that parents the editor.
    m_ui.TxtDown->setGeometry(cell.translated(m_ui.msgDown->pos()));
    m_ui.TxtDown->setText(m_ui.msgDown->Text());
    m_ui.TxtDown->show();
    m_ui.TxtDown->raise();
    m_ui.TxtDown->setFocus();
    m_ui.TxtDown->selectAll();
}

// Resetting the marker in both directions means each download starts its marker from the reset
// position. While busy, msgDown is disabled as well, so the source row cannot change between the
// two fetches.
void FDataSet::EnableDownloadControls(bool bIdle)
{
    if (bIdle)
        m_timer1.stop();
    else
        m_timer1.start();
    m_ui.LblDownload->setVisible(!bIdle);
    m_ui.DownloadTrack->setVisible(!bIdle);
    m_marker.Reset();
    m_ui.DownloadTrack->update();
    m_ui.CmdDownLoad->setEnabled(bIdle);
    m_ui.CmdCancelDownLoad->setEnabled(!bIdle);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_ui.Tab1, m_ui.Grid, m_ui.msgDown, m_ui.cmdOK, m_ui.cmdCancel})
        control->setEnabled(bIdle);
}

// Runs on each m_timer1 tick while a download runs; the track repaints from the marker it
// references.
void FDataSet::Timer1_Timer()
{
    m_marker.Tick();
    m_ui.DownloadTrack->update();
}

// Queues one transfer with the proxy from the settings and waits for it into oData. m_waiting
// blocks a second download button press during the wait and is cleared only if the window survived
// it.
int16_t FDataSet::FetchInto(const QString& sUrl, QByteArray& oData)
{
    oData.clear();
    const SettingRecordType& settings = m_settings;
    m_downId = m_downloader->AddDownFile(sUrl, 0, QString(), ProxyFromSettings(settings));
    const QPointer<FDataSet> self(this);
    m_waiting = true;
    int32_t last = -1;
    const int16_t status = m_downloader->GetDownWait(m_downId, oData, last);
    if (self)
        m_waiting = false;
    return status;
}

// Two fetches in order: the server information first, which may update m_server, and then the draw
// data of the selected source, using the possibly updated addresses.
void FDataSet::CmdDownLoad_Click()
{
    if (m_waiting || m_reading || !m_downloader || !Game())
        return;
    const QPointer<FDataSet> self(this);
    CMsg msg;
    m_downloading = true;
    m_downCancelled = false;
    EnableDownloadControls(false);
    msg.StartShowMsg(u"更新下载列表"_s);

    // The server information first: it may move the draw-data folder.
    QByteArray data;
    // QList::value gives an empty string when there is no server address.
    const QString server = m_server.SysAddress.value(0);
    int16_t status = FetchInto(ServerInfoAddress(server), data);
    if (!self)
        return;
    // Only a page that is too large is reported; any other outcome of the server step goes on to
    // the draw data.
    if (status == DownloadStatus::Done && TakeServerPage(m_server, data) == ServerPage::TooLarge) {
        MsgBox(this, QMessageBox::Information, LoadResString(Res::SystemPrompt),
               ServerPageTooLargeText(data.size()), QMessageBox::Ok);
        if (!self)
            return;
    }
    // A cancel or a close during the first wait ends the run here, before the draw data is
    // requested.
    if (m_downCancelled || m_closed) {
        EndDownload();
        return;
    }

    msg.StartShowMsg(u"正在下载"_s);
    const ServerInfo& info = m_server;
    // The source row is read now, but msgDown has been disabled since the click, so it is still
    // the row selected then.
    const int row = m_ui.msgDown->Row();
    const QString address = DrawDataAddress(info.SysAddress.value(0), info.SysLottoDataWebPath,
                                            m_ui.msgDown->TextMatrix(row, kLinkCol));
    const QString format = m_ui.msgDown->TextMatrix(row, kFormatCol);
    status = FetchInto(address, data);
    if (!self)
        return;
    if (m_closed) {
        EndDownload();
        return;
    }
    DrawTextRead read;
    // A reply under two bytes is not read; the report is then built from the status and size with
    // an empty read.
    if (status == DownloadStatus::Done && data.size() >= 2) {
        read = ParseDrawText(FromText(data), format);
        if (!self)
            return;
    }
    const DownloadReport report = DrawDownloadReport(status, data.size(), read, format);
    if (!report.Text.isEmpty())
        MsgBox(this, QMessageBox::Information, report.Title, report.Text, QMessageBox::Ok);
    // The message box may have let the window close, so the download is ended only if it still
    // exists.
    if (self)
        EndDownload();
}

void FDataSet::EndDownload()
{
    CMsg().EndShowMsg();
    m_downloading = false;
    EnableDownloadControls(true);
    // The window closed while the download was waited for.
    if (m_closed)
        m_downloader.reset();
}

// Cancelling ends the busy state at once. The waiting CmdDownLoad_Click later sees m_downCancelled
// or the status, and its EndDownload runs again on controls that are already idle.
void FDataSet::CmdCancelDownLoad_Click()
{
    if (!m_downloading)
        return;
    // The draws have arrived and are being read: the download ends once the
    // reading has stopped.
    if (m_reading) {
        StopReading();
        return;
    }
    // The downloader may already be gone if the window closed during an earlier wait.
    if (m_downloader)
        m_downloader->CancelDown(m_downId);
    m_downCancelled = true;
    m_downloading = false;
    CMsg().EndShowMsg();
    EnableDownloadControls(true);
}

} // namespace kelton
