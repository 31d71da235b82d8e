// The draw editor: construction, opening, the tabs, adding, modifying and
// deleting draws, confirming and closing. The import and download tabs are
// in data_set_lists.cpp.

#include "games/ui/data_set_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include "data/app_tables.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/text_helpers.h"
#include "platform/help_pages.h"
#include "platform/string_table.h"
#include "platform/ui/dialog_buttons.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/page_keys.h"
#include "platform/ui/screen_twips.h"
#include "platform/ui/tab_chain.h"
#include "shell/net/downloader.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// The draw table over the editor's grid control.
class CFlexGridDrawRows : public IDrawRows {
public:
    // Lets the shared draw-table functions (FillDrawRows, DeleteDrawRows, CheckNewIssue,
    // GridToNumStr) work on the grid's rows; row 0 is the grid's fixed header row.
    explicit CFlexGridDrawRows(CFlexGrid& grid) : m_grid(grid) {}
    int Rows() const override { return m_grid.Rows(); }
    QString TextMatrix(int row, int col) const override { return m_grid.TextMatrix(row, col); }
    void SetTextMatrix(int row, int col, const QString& text) override
    {
        m_grid.SetTextMatrix(row, col, text);
    }
    void InsertRow(int index, const QString& issue, const QString& numbers) override
    {
        // Issue and numbers are passed to the grid as one tab-joined item text, inserted at index.
        m_grid.AddItem(issue + u'\t' + numbers, index);
    }
    void InsertRows(std::span<const int> before, std::span<const QString> texts) override
    {
        m_grid.InsertRows(before, texts);
    }
    void RemoveRow(int index) override { m_grid.RemoveItem(index); }
    // One row is kept, the fixed header row, so clearing leaves the titles in place.
    void ClearRows() override { m_grid.SetRows(1); }

private:
    CFlexGrid& m_grid;
};

// The stacked panel of each tab: add and modify share one.
int PanelOfTab(int tab)
{
    // Tabs count from 1 in the order added. Adding and modifying share panel 0, and each later tab
    // maps to its panel by subtracting 2: the third tab, 删除, gives 3 − 2 = 1, the delete panel,
    // which is the second panel added.
    return tab <= FDataSet::kTabChang ? 0 : tab - 2;
}

} // namespace

// Only builds the controls and connects them; the grid is filled, and the game read, by Form_Load
// each time ShowModal runs.
FDataSet::FDataSet(GameDocument& doc, const SettingRecordType& settings, ServerInfo& server, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_settings(settings), m_server(server)
{
    setObjectName(u"FDataSet"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(u"历史开奖号码"_s);

    m_ui.Grid = new CFlexGrid(this);
    m_ui.Grid->setObjectName(u"Grid"_s);
    m_ui.Grid->setAccessibleName(u"历史开奖号码"_s);
    // The row adapter exists from construction on, so every later step can go through m_rows.
    m_rows = std::make_unique<CFlexGridDrawRows>(*m_ui.Grid);

    m_ui.Tab1 = new QTabBar(this);
    m_ui.Tab1->setObjectName(u"Tab1"_s);
    InstallPageKeys(*m_ui.Tab1, *this);
    m_ui.Tab1->setExpanding(false);
    for (const QString& caption : {u"增加"_s, u"修改"_s, u"删除"_s, u"下载"_s, u"导入"_s})
        m_ui.Tab1->addTab(caption);
    m_panels = new QStackedWidget(this);
    m_panels->setFrameShape(QFrame::StyledPanel);
    // The order in which panels are added must match PanelOfTab.
    m_panels->addWidget(MakeAddPanel());
    m_panels->addWidget(MakeDeletePanel());
    m_panels->addWidget(MakeDownPanel());
    m_panels->addWidget(MakeImportPanel());

    auto* hint = new QLabel(u"要对刚才的修改写入磁盘,请点击\"更新\"按键."_s, this);
    hint->setObjectName(u"Label2"_s);
    hint->setWordWrap(true);
    QHBoxLayout* buttons = MakeDialogButtons(this, m_ui.cmdOK, m_ui.cmdCancel, m_ui.CmdHelp);
    m_ui.cmdOK->setText(u"更新"_s);
    m_ui.cmdCancel->setText(LoadResString(Res::Cancel));
    // Enter in a box never confirms nor cancels.
    for (QPushButton* button : {m_ui.cmdOK, m_ui.cmdCancel, m_ui.CmdHelp}) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(m_ui.Tab1);
    right->addWidget(m_panels, 1);
    right->addSpacing(8);
    right->addWidget(hint);
    right->addSpacing(8);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_ui.Grid, 1);
    layout->addLayout(right);
    resize(TwipsToScreenPixels(9600, this), TwipsToScreenPixels(6600, this));

    // The timer drives the moving download marker at the marker's tick interval.
    m_timer1.setInterval(DownloadMarker::kTickMs);
    connect(&m_timer1, &QTimer::timeout, this, &FDataSet::Timer1_Timer);
    connect(m_ui.Tab1, &QTabBar::currentChanged, this, [this] {
        // During Form_Load m_busy is set, so tab changes made by code do not run Tab1_Click;
        // Form_Load then calls it once itself.
        if (!m_busy)
            Tab1_Click();
    });
    connect(m_ui.Grid, &CFlexGrid::MouseUp, this, [this] { Grid_MouseUp(); });
    connect(m_ui.CmdAdd, &QPushButton::clicked, this, &FDataSet::CmdAdd_Click);
    // Enter in the numbers box adds (or modifies) as the button does.
    connect(m_ui.txtBcMain, &QLineEdit::returnPressed, this, [this] {
        if (m_ui.CmdAdd->isEnabled() && m_ui.CmdAdd->isVisible())
            CmdAdd_Click();
    });
    connect(m_ui.OptDeleteAll, &QRadioButton::clicked, this, &FDataSet::OptDeleteAll_Click);
    connect(m_ui.OptDelete2, &QRadioButton::clicked, this, &FDataSet::OptDelete2_Click);
    connect(m_ui.CmdDelete, &QPushButton::clicked, this, &FDataSet::CmdDelete_Click);
    connect(m_ui.cmdOK, &QPushButton::clicked, this, &FDataSet::cmdOK_Click);
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, &FDataSet::cmdCancel_Click);
    connect(m_ui.CmdHelp, &QPushButton::clicked, this, &FDataSet::CmdHelp_Click);
    // The filter selects a box's text when it takes focus and hides the two in-place editors when
    // they lose it.
    for (QLineEdit* box : {m_ui.TxtName, m_ui.txtBcMain, m_ui.TxtFormat, m_ui.TxtDown})
        box->installEventFilter(this);
}

// A download still waited for ends with its window: the downloader goes
// and the wait returns at once. A text still read stops at its next step,
// before it touches the grid.
FDataSet::~FDataSet()
{
    StopReading();
}

QWidget* FDataSet::MakeAddPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(u"PicAdd"_s);
    auto* lblName = new QLabel(u"期数:"_s, panel);
    m_ui.TxtName = new QLineEdit(panel);
    m_ui.TxtName->setObjectName(u"TxtName"_s);
    lblName->setBuddy(m_ui.TxtName);
    m_ui.lblBcMain = new QLabel(panel);
    m_ui.lblBcMain->setObjectName(u"lblBcMain"_s);
    m_ui.txtBcMain = new QLineEdit(panel);
    m_ui.txtBcMain->setObjectName(u"txtBcMain"_s);
    m_ui.lblBcMain->setBuddy(m_ui.txtBcMain);
    m_ui.CmdAdd = MakeButton(u"增加"_s, u"CmdAdd"_s, panel);
    // The second sentence starts a line of its own.
    auto* note = new QLabel(u"注意:填写的数据必须是数字!"_s + QString(13, QChar(0x3000)) +
                                u"号码与号码之间用空格分开！"_s,
                            panel);
    note->setObjectName(u"Label1"_s);
    note->setWordWrap(true);
    note->setFixedWidth(TwipsToScreenPixels(3800, this));

    auto* grid = new QGridLayout(panel);
    grid->addWidget(lblName, 0, 0);
    grid->addWidget(m_ui.TxtName, 0, 1);
    grid->addWidget(m_ui.lblBcMain, 1, 0, 1, 2);
    grid->addWidget(m_ui.txtBcMain, 2, 0, 1, 2);
    grid->addWidget(m_ui.CmdAdd, 3, 1, Qt::AlignRight);
    grid->addWidget(note, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    return panel;
}

QWidget* FDataSet::MakeDeletePanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(u"PicDelete"_s);
    m_ui.OptDeleteAll = new QRadioButton(u"删除全部"_s, panel);
    m_ui.OptDeleteAll->setObjectName(u"OptDeleteAll"_s);
    m_ui.OptDelete2 = new QRadioButton(u"删除选择部分"_s, panel);
    m_ui.OptDelete2->setObjectName(u"OptDelete2"_s);
    m_ui.CmdDelete = MakeButton(u"删除"_s, u"CmdDelete"_s, panel);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(m_ui.OptDeleteAll);
    layout->addWidget(m_ui.OptDelete2);
    layout->addWidget(m_ui.CmdDelete, 0, Qt::AlignRight);
    layout->addStretch(1);
    // Tab stops on the way of deleting ticked, the arrows move to the other.
    TabToTickedOptions(*panel);
    return panel;
}

QPushButton* FDataSet::MakeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Enter in a box presses no button.
    button->setAutoDefault(false);
    return button;
}

GameHandle FDataSet::Game() const
{
    // Once done() has set m_closed, this returns an empty handle, so Head() gives nullptr and
    // handlers such as CmdAdd_Click stop early.
    return m_closed ? GameHandle() : m_doc.Game();
}

const CLottorHead* FDataSet::Head() const
{
    // The game outlives the window: the application holds it.
    const auto game = Game();
    return game ? &game->HeadData : nullptr;
}

int FDataSet::CurrentTab() const
{
    // Tab indexes start at 0; adding 1 gives the 1-based numbers the kTab constants and PanelOfTab
    // use.
    return m_ui.Tab1->currentIndex() + 1;
}

std::optional<DrawList> FDataSet::ShowModal(QWidget* owner)
{
    // Without an open game the window is not shown and nothing is returned.
    if (!m_doc.Game())
        return std::nullopt;
    if (parentWidget() != owner)
        setParent(owner, windowFlags());
    Form_Load();
    ExecModal(*this);
    // m_confirmed is reset in Form_Load and set only by a confirmed 更新 with changes, so every
    // other way out returns nothing.
    return m_confirmed;
}

void FDataSet::SetUpGrid()
{
    // ShowModal and Form_Load have already checked that a game is open, so Head() is not null
    // here.
    const CLottorHead& head = *Head();
    m_ui.Grid->SetRedraw(false);
    m_ui.Grid->SetRows(1);
    m_ui.Grid->SetCols(2);
    m_ui.Grid->SetFixedRows(1);
    m_ui.Grid->SetFixedCols(1);
    const QString numbersTitle = head.BcDataName + u"开奖号码"_s;
    m_ui.Grid->SetTextMatrix(0, kIssueCol, u"期号"_s);
    m_ui.Grid->SetTextMatrix(0, kNumbersCol, numbersTitle);
    m_ui.lblBcMain->setText(numbersTitle);
    m_ui.Grid->SetColAlignment(kIssueCol, Qt::AlignCenter);
    m_ui.Grid->SetColAlignment(kNumbersCol, Qt::AlignCenter);
    const double nine = ScreenPixelsToTwips(m_ui.Grid->fontMetrics().horizontalAdvance(u'9'), this);
    // Width in twips: twice BM nine-widths plus 1000; with BM = 7 and a nine 120 twips wide, 7 ×
    // 120 × 2 + 1000 = 2680.
    m_ui.Grid->SetColWidth(kNumbersCol, static_cast<int>(head.BM * nine * 2 + 1000));
    // As wide as its columns and the scroll bar.
    int width = 2 * m_ui.Grid->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_ui.Grid) +
                m_ui.Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_ui.Grid) + 4;
    // Column widths are in twips and are converted to pixels before being added to the frame and
    // scroll bar allowance.
    for (int c = 0; c < m_ui.Grid->Cols(); ++c)
        width += TwipsToScreenPixels(m_ui.Grid->ColWidth(c), m_ui.Grid);
    m_ui.Grid->setFixedWidth(width);
}

void FDataSet::Form_Load()
{
    // Cleared for each opening, because done() sets it when the previous showing closed.
    m_closed = false;
    const auto game = Game();
    if (!game) {
        m_closed = true;
        return;
    }
    // Rolled back when Form_Load returns, on every path after this point.
    const QScopedValueRollback busy(m_busy, true);
    m_confirmed.reset();
    // In-place editors left showing from an earlier opening start out hidden.
    m_ui.TxtFormat->hide();
    m_ui.TxtDown->hide();

    SetUpGrid();
    // An edit whose draws could not be written comes back as it was left,
    // not yet stored, for "更新" to write once there is room.
    const std::optional<DrawList>& unsaved = m_doc.UnsavedDraws();
    if (unsaved)
        FillDrawRows(*m_rows, game->HeadData, *unsaved);
    else
        FillDrawRows(*m_rows, *game);
    FillSources();

    m_ui.OptDelete2->setChecked(true);
    OptDelete2_Click();
    // Filling the grid and selecting rows during the load must not count as changes; the real
    // value is set at the end.
    m_gridChanged = false;
    // A new downloader for each opening, because done() cancels or destroys the previous one; the
    // setup hook, when set, configures it before use.
    m_downloader = std::make_unique<Downloader>();
    if (m_downloaderSetup)
        m_downloaderSetup(*m_downloader);
    // 0 means no download is under way.
    m_downId = 0;

    m_ui.Tab1->setCurrentIndex(OpeningTab(m_selTsp) - 1);
    // Called directly because m_busy suppressed the signal, and because setCurrentIndex emits
    // nothing when the index is unchanged.
    Tab1_Click();

    m_ui.Grid->SetRedraw(true);
    // The newest draw shows whole, whatever the grid's height and font: the
    // grid scrolls as far towards the last row as it can once it has its size.
    if (m_ui.Grid->Rows() > 1)
        m_ui.Grid->SetTopRow(m_ui.Grid->Rows() - 1);
    // Draws that are still unsaved count as changed, so 更新 asks and writes them, and 取消 asks
    // before dropping them.
    m_gridChanged = unsaved.has_value();
}

void FDataSet::Tab1_Click()
{
    const int tab = CurrentTab();
    m_panels->setCurrentIndex(PanelOfTab(tab));
    const int last = m_ui.Grid->Rows() - 1;
    const int lastCol = m_ui.Grid->Cols() - 1;
    switch (tab) {
    case kTabAdd:
        m_ui.CmdAdd->setText(u"增加"_s);
        m_ui.CmdAdd->setEnabled(true);
        m_ui.TxtName->setEnabled(true);
        m_ui.TxtName->clear();
        // The issue box suggests the next issue: if the last row's issue is 105, it shows 106; an
        // unparsable issue leaves the box empty.
        if (last >= 1) {
            if (const std::optional<int64_t> issue = IssueValue(m_ui.Grid->TextMatrix(last, kIssueCol)))
                m_ui.TxtName->setText(QString::number(*issue + 1));
            m_ui.Grid->SetRow(last);
            m_ui.Grid->SetColSel(lastCol);
            if (m_ui.Grid->Row() > 1)
                m_ui.Grid->SetTopRow(m_ui.Grid->Row());
        }
        break;
    case kTabChang: {
        m_ui.CmdAdd->setText(u"修改"_s);
        m_ui.TxtName->setEnabled(false);
        const int row = m_ui.Grid->Row();
        // The modify tab copies the current data row into the boxes; with no valid row, both boxes
        // are cleared and the button is disabled.
        if (row >= 1 && row <= last) {
            const std::optional<int64_t> issue = IssueValue(m_ui.Grid->TextMatrix(row, kIssueCol));
            // The issue is shown as a number when it parses, else as the raw cell text.
            m_ui.TxtName->setText(issue ? QString::number(*issue) : m_ui.Grid->TextMatrix(row, kIssueCol));
            m_ui.txtBcMain->setText(m_ui.Grid->TextMatrix(row, kNumbersCol));
            m_ui.CmdAdd->setEnabled(true);
        } else {
            m_ui.TxtName->clear();
            m_ui.txtBcMain->clear();
            m_ui.CmdAdd->setEnabled(false);
        }
        if (last >= 1) {
            m_ui.Grid->SetCol(kNumbersCol);
            m_ui.Grid->SetColSel(lastCol);
        }
        break;
    }
    case kTabDelete:
        // With 删除全部 ticked, switching to this tab selects every data row again.
        if (m_ui.OptDeleteAll->isChecked() && last >= 1)
            SelectAllDataRows();
        break;
    case kTabDown:
        // Cancel stays disabled until a download is actually running.
        m_ui.CmdCancelDownLoad->setEnabled(false);
        EnableDownloadControls(true);
        break;
    default:
        break;
    }
}

void FDataSet::SelectNumbersCell(int row)
{
    // The header row and rows past the end are ignored.
    if (row < 1 || row >= m_ui.Grid->Rows())
        return;
    m_ui.Grid->SetRow(row);
    m_ui.Grid->SetCol(kNumbersCol);
    m_ui.Grid->SetColSel(m_ui.Grid->Cols() - 1);
}

void FDataSet::SelectAllDataRows()
{
    if (m_ui.Grid->Rows() < 2)
        return;
    m_ui.Grid->SetRow(1);
    m_ui.Grid->SetCol(kNumbersCol);
    // The selection runs from row 1, numbers column, to the last row and last column.
    m_ui.Grid->SetRowSel(m_ui.Grid->Rows() - 1);
    m_ui.Grid->SetColSel(m_ui.Grid->Cols() - 1);
}

void FDataSet::ScrollRowIntoView(int row)
{
    // Nothing is done while the grid is hidden or for a row outside the data rows.
    if (!m_ui.Grid->isVisible() || row < 1 || row >= m_ui.Grid->Rows())
        return;
    const QRect cell = m_ui.Grid->CellRect(row, kNumbersCol);
    const int bodyTop = m_ui.Grid->CellRect(0, kNumbersCol).bottom();
    // The row counts as out of view when its cell is empty, starts above the header's bottom, or
    // ends below the grid; it is then made the top row.
    if (cell.isEmpty() || cell.top() < bodyTop || cell.bottom() > m_ui.Grid->height())
        m_ui.Grid->SetTopRow(row);
}

void FDataSet::Grid_MouseUp()
{
    const int rows = m_ui.Grid->Rows();
    const int row = m_ui.Grid->Row();
    // With no data rows, only the numbers column is selected.
    if (rows < 2) {
        m_ui.Grid->SetCol(kNumbersCol);
        m_ui.Grid->SetColSel(m_ui.Grid->Cols() - 1);
        return;
    }
    const int tab = CurrentTab();
    // On the add and modify tabs, a clicked data row is copied into both boxes.
    if ((tab == kTabAdd || tab == kTabChang) && row >= 1 && row < rows) {
        m_ui.TxtName->setText(m_ui.Grid->TextMatrix(row, kIssueCol));
        m_ui.txtBcMain->setText(m_ui.Grid->TextMatrix(row, kNumbersCol));
        // A row picked on the modify tab can be modified.
        if (tab == kTabChang)
            m_ui.CmdAdd->setEnabled(true);
    } else if (tab == kTabDelete && m_ui.OptDeleteAll->isChecked()) {
        SelectAllDataRows();
    }
}

void FDataSet::CmdAdd_Click()
{
    if (!Head())
        return;
    // Shows the reason as a warning and puts the focus back in the box at fault.
    const auto refuse = [this](const QString& reason, QLineEdit* box) {
        MsgBox(this, QMessageBox::Warning, u"操作提示"_s, DrawEntryErrorText(reason), QMessageBox::Ok);
        box->setFocus();
    };
    // The checked text, not what was typed, is what goes into the grid and back into the box.
    const std::optional<QString> checked = CheckDrawNumbers(*Head(), m_ui.txtBcMain->text());
    if (!checked) {
        refuse(QString(), m_ui.txtBcMain);
        return;
    }
    const QString& numbers = *checked;
    int row = m_ui.Grid->Row();
    // The mode follows the button's caption, which Tab1_Click sets for each tab.
    const bool adding = m_ui.CmdAdd->text() == u"增加";
    if (adding) {
        // A full table is refused before the issue is even checked.
        if (DrawTableFull(*m_rows)) {
            MsgBox(this, QMessageBox::Warning, u"操作提示"_s, DrawTableFullText(), QMessageBox::Ok);
            return;
        }
        const IssueCheck check = CheckNewIssue(*m_rows, m_ui.TxtName->text());
        if (!check.Ok) {
            refuse(check.Reason, m_ui.TxtName);
            return;
        }
        // The new row goes where CheckNewIssue places it, not after the current row.
        row = check.Row;
        m_rows->InsertRow(row, TrimBlanks(m_ui.TxtName->text()), numbers);
        // Widened to 64 bits before adding 1, and the next issue is suggested for the following
        // entry.
        m_ui.TxtName->setText(QString::number(int64_t{check.Issue} + 1));
    } else {
        // Modifying needs a current data row; otherwise nothing happens.
        if (row < 1 || row >= m_ui.Grid->Rows())
            return;
        m_ui.Grid->SetTextMatrix(row, kNumbersCol, numbers);
    }
    SelectNumbersCell(row);
    // The box shows the draw as written, selected, so that the next draw
    // typed after Enter takes its place.
    m_ui.txtBcMain->setText(numbers);
    m_ui.txtBcMain->selectAll();
    m_gridChanged = true;
    ScrollRowIntoView(row);
}

void FDataSet::OptDeleteAll_Click()
{
    SelectAllDataRows();
}

void FDataSet::OptDelete2_Click()
{
    SelectNumbersCell(m_ui.Grid->Rows() - 1);
}

void FDataSet::CmdDelete_Click()
{
    // Deletes the rows from the current row to the selection end, the span that the selection
    // functions above set.
    DeleteDrawRows(*m_rows, m_ui.Grid->Row(), m_ui.Grid->RowSel());
    m_gridChanged = true;
    // The selection moves to the same row number, or to the new last row when the old one is gone.
    if (m_ui.Grid->Rows() > 1)
        SelectNumbersCell(std::min(m_ui.Grid->Row(), m_ui.Grid->Rows() - 1));
}

void FDataSet::cmdOK_Click()
{
    // OK is ignored while a download runs.
    if (m_downloading)
        return;
    // Without changes the window is accepted with m_confirmed empty, so ShowModal returns nothing.
    if (m_gridChanged) {
        if (MsgBox(this, QMessageBox::Question, AppTitle(), u"你真的要把刚才的操作更新到分析数据中去吗？"_s,
                   QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
            return;
        // The game is open while the window shows.
        m_confirmed = ReadDrawList(*Head(), GridToNumStr());
    }
    accept();
}

bool FDataSet::AskDiscard()
{
    // Asks only when something changed; answering Cancel keeps the window open and the edits
    // intact.
    if (m_gridChanged &&
        MsgBox(this, QMessageBox::Question, AppTitle(), u"你真的要放弃对刚才的操作,恢复原来数据吗?"_s,
               QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return false;
    // An edit that could not be written goes with the others.
    m_doc.DiscardUnsavedDraws();
    return true;
}

void FDataSet::cmdCancel_Click()
{
    // While a text is read, "取消" stops the reading.
    if (m_reading) {
        StopReading();
        return;
    }
    // While a download runs, 取消 is ignored.
    if (m_downloading || !AskDiscard())
        return;
    reject();
}

void FDataSet::CmdHelp_Click()
{
    // The help page is named after the window's object name, "FDataSet.htm".
    ShowHelpTopic(HelpFolder(), objectName() + u".htm"_s);
}

QString FDataSet::GridToNumStr() const
{
    return kelton::GridToNumStr(*m_rows);
}

void FDataSet::closeEvent(QCloseEvent* event)
{
    // The close box asks as "取消" does; during a download or a read it
    // does nothing.
    if (isVisible() && (m_downloading || m_reading || !AskDiscard())) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FDataSet::keyPressEvent(QKeyEvent* event)
{
    // Escape is routed through 取消's own logic, only when that button is enabled, and is swallowed
    // otherwise, so the dialog's default Escape handling never skips the question.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_ui.cmdCancel->isEnabled())
            cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Every way of closing ends here: the lists go back into the game, the
// game is let go, and the downloader goes (after the wait on it has
// returned, when one runs).
void FDataSet::done(int r)
{
    // m_closed makes a second call skip the clean-up.
    if (!m_closed) {
        WriteBackLists();
        m_closed = true;
        if (m_waiting && m_downloader)
            m_downloader->CancelDown(m_downId);
        else
            m_downloader.reset();
        m_downloading = false;
        m_downId = 0;
        // The marker timer stops with the window.
        m_timer1.stop();
    }
    QDialog::done(r);
}

bool FDataSet::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // The issue box is trimmed on entry, so blanks typed around the issue do not stay in it.
        if (box == m_ui.TxtName)
            box->setText(TrimBlanks(box->text()));
        // After the click that gave the focus has placed the cursor.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut && (box == m_ui.TxtFormat || box == m_ui.TxtDown)) {
        // The in-place editors of the format list and the source grid disappear as soon as the
        // focus leaves them.
        box->hide();
    }
    // The event always goes on to the base class, so the boxes still receive their focus events.
    return QDialog::eventFilter(watched, event);
}

} // namespace kelton
