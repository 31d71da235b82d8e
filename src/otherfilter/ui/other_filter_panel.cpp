/*
 * Builds the other-filter panel: three pages (match, history draw, generating/restraining) stacked
 * in one widget, with only one open at a time. Each page has an item grid, eight buttons, a
 * tolerance check box and value box, and for the history and generating pages up to three popup
 * pick lists. A page fills its grid and tolerance from the current game in Pull when shown, and
 * writes them back in Push only while marked open. Before a page is hidden, the panel calls
 * UpDateFilter for it. The import, append, export and close buttons emit signals that the panel
 * handles. Geometry is worked out in twips by layout functions and turned into pixels, and the
 * panel keeps its width in twips across hide and show.
 */
#include "otherfilter/ui/other_filter_panel.h"
#include "otherfilter/ui/page_grid_cells.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "core/msg_service.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/picker_service.h"
#include "pickers/ui/pick.h"
#include "platform/help_pages.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/message_box.h"
#include "platform/ui/screen_twips.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// Button b gets caption b and the name Buttons[b] from NamesOf, so these captions must stay in the
// same order as each page's Buttons array.
const std::array<QString, COtherFilterPage::kButtonCount> kButtonCaptions{
    u"增加"_s, u"删除"_s, u"全部删除"_s, u"帮助"_s, u"导入"_s, u"添加导入"_s, u"导出"_s, u"关闭"_s};

// The control names of each page's buttons, tolerance switch and box.
struct PageNames {
    QString Page;
    QString Grid;
    std::array<QString, COtherFilterPage::kButtonCount> Buttons;
    QString ChkErr;
    QString TxtErr;
    // Names of the three pick lists. An empty name, as on the match page, means no list widget is
    // made and that m_lists slot stays null.
    std::array<QString, 3> Lists;
};

// Indexed by the page's numeric value, so the array order must be Match, History, Gather.
const PageNames& NamesOf(OtherPage page)
{
    static const std::array<PageNames, kOtherPageCount> names{
        PageNames{u"PicOtherMatch"_s,
                  u"msgMatch"_s,
                  {u"cmdMatchAdd"_s, u"cmdMatchDel"_s, u"cmdMatchDelAll"_s, u"cmdMatchHelp"_s,
                   u"cmdMatchOpen"_s, u"CmdMatchOpenAdd"_s, u"cmdMatchSave"_s, u"cmdMatchClose"_s},
                  u"chkMatchErr"_s,
                  u"TxtMatchErr"_s,
                  {}},
        PageNames{u"PicOtherHistory"_s,
                  u"MsgHistory"_s,
                  {u"CmdHistoryAdd"_s, u"CmdHistoryDel"_s, u"CmdHistoryDelAll"_s, u"CmdHistoryHelp"_s,
                   u"CmdHistoryOpen"_s, u"CmdHistoryOpenAdd"_s, u"CmdHistorySave"_s, u"CmdHistoryClose"_s},
                  u"chkHistoryErr"_s,
                  u"TxtHistoryErr"_s,
                  {u"LstHistoryStat"_s, u"LstHistoryIssue"_s, u"LstHistoryType"_s}},
        PageNames{u"PicOtherGather"_s,
                  u"msgGather"_s,
                  {u"CmdGatherAdd"_s, u"CmdGatherDel"_s, u"CmdGatherDelAll"_s, u"CmdGatherHelp"_s,
                   u"CmdGatherOpen"_s, u"CmdGatherOpenAdd"_s, u"CmdGatherSave"_s, u"CmdGatherClose"_s},
                  u"ChkGatherErr"_s,
                  u"TxtGatherErr"_s,
                  {u"LstGatherStat"_s, u"LstGatherPos"_s, u"LstGatherBall"_s}},
    };
    return names[static_cast<size_t>(page)];
}

// Layout values are kept in twips; this turns one into whole pixels through TwipsToScreenPixels
// for the given widget.
int Px(double twips, const QWidget* on)
{
    return TwipsToScreenPixels(twips, on);
}

// The title of the column a pick list serves.
QString traitsTitleOfList(OtherPage page, int list)
{
    // Returns the title of the first pick-list column served by list index `list`, or an empty
    // string when none is. The result becomes the list's accessible name.
    for (const PageColumn& column : OtherPageTraits(page).Columns) {
        if (column.Kind == PageCellKind::PickList && column.PickList == list)
            return column.Title;
    }
    return QString();
}

} // namespace

// ---------------------------------------------------------------------------
// A page

COtherFilterPage::COtherFilterPage(OtherPage page, GameDocument& doc, QWidget* parent)
    : QWidget(parent), m_page(page), m_doc(doc)
{
    const PageNames& names = NamesOf(page);
    setObjectName(names.Page);
    setAutoFillBackground(true);

    m_grid = new CFlexGrid(this);
    m_grid->setObjectName(names.Grid);
    m_grid->setAccessibleName(OtherPageTraits(page).Caption);
    // With no fixed rows or columns, the header row 0 and the number column 0 are ordinary cells
    // laid out by ResetPageGrid. Item rows start at row 1.
    m_grid->SetFixedRows(0);
    m_grid->SetFixedCols(0);
    CFlexGridPageCells cells(*m_grid);
    ResetPageGrid(cells, page);
    connect(m_grid, &CFlexGrid::Click, this, &COtherFilterPage::Grid_Click);
    connect(m_grid, &CFlexGrid::DblClick, this, &COtherFilterPage::Grid_DblClick);
    // The keys work the items: they move over the item rows past the row
    // numbers, and Space or Enter on a cell does what a click on it does.
    m_grid->SetKeyArea(1, 1);
    connect(m_grid, &CFlexGrid::KeyDown, this, &COtherFilterPage::Grid_KeyDown);

    for (int b = 0; b < kButtonCount; ++b) {
        auto* button = new QPushButton(kButtonCaptions[static_cast<size_t>(b)], this);
        button->setObjectName(names.Buttons[static_cast<size_t>(b)]);
        m_cmd[static_cast<size_t>(b)] = button;
    }
    connect(Cmd(Add), &QPushButton::clicked, this, &COtherFilterPage::CmdAdd_Click);
    connect(Cmd(Del), &QPushButton::clicked, this, &COtherFilterPage::CmdDel_Click);
    connect(Cmd(DelAll), &QPushButton::clicked, this, &COtherFilterPage::CmdDelAll_Click);
    connect(Cmd(Help), &QPushButton::clicked, this, &COtherFilterPage::CmdHelp_Click);
    connect(Cmd(Open), &QPushButton::clicked, this, [this] { Q_EMIT OpenRequested(false); });
    connect(Cmd(OpenAdd), &QPushButton::clicked, this, [this] { Q_EMIT OpenRequested(true); });
    connect(Cmd(Save), &QPushButton::clicked, this, [this] { Q_EMIT SaveRequested(); });
    connect(Cmd(Close), &QPushButton::clicked, this, [this] { Q_EMIT CloseRequested(); });

    m_chkErr = new QCheckBox(u"容错"_s, this);
    m_chkErr->setObjectName(names.ChkErr);
    connect(m_chkErr, &QCheckBox::clicked, this, &COtherFilterPage::ChkErr_Click);
    // The value box starts disabled and is enabled only while the tolerance box is checked
    // (ChkErr_Click). The event filter turns a left-button release on it into the value chooser
    // (TxtErr_Click).
    m_txtErr = new QLineEdit(this);
    m_txtErr->setObjectName(names.TxtErr);
    m_txtErr->setAccessibleName(u"容错值"_s);
    m_txtErr->setEnabled(false);
    m_txtErr->installEventFilter(this);

    for (int l = 0; l < 3; ++l) {
        if (names.Lists[static_cast<size_t>(l)].isEmpty())
            continue;
        // A drop-down list: a popup over the grid, the panel and its edges,
        // that closes on Escape and when the user clicks elsewhere
        // (eventFilter: a list view takes both events without closing).
        auto* list = new QListWidget(this);
        // As a Qt::Popup the list is its own top-level window, so OpenList places it in global
        // screen coordinates.
        list->setWindowFlags(Qt::Popup);
        list->setObjectName(names.Lists[static_cast<size_t>(l)]);
        list->setAccessibleName(traitsTitleOfList(page, l));
        list->hide();
        list->installEventFilter(this);
        // A click and an activation (Enter or double-click) both take the list's current entry
        // into the cell.
        connect(list, &QListWidget::itemClicked, this, [this, l] { PickList_Click(l); });
        connect(list, &QListWidget::itemActivated, this, [this, l] { PickList_Click(l); });
        m_lists[static_cast<size_t>(l)] = list;
    }
    // Pages stay hidden until the panel's ShowPage opens one.
    hide();
}

void COtherFilterPage::SetPickLists(const std::array<QStringList, 3>& lists)
{
    // The entries are kept even for slots without a list widget: FitColumns and OpenList read them
    // from m_listEntries, not from the widgets.
    m_listEntries = lists;
    for (size_t l = 0; l < m_lists.size(); ++l) {
        if (!m_lists[l])
            continue;
        m_lists[l]->clear();
        m_lists[l]->addItems(lists[l]);
    }
    // Pick-list columns are sized to their longest entry, so widths are recomputed once the
    // entries change.
    FitColumns();
}

// Rebuilds the grid from scratch, then fills it from the current game. With no game the grid keeps
// only its reset rows and the tolerance controls take PageTolerance's defaults. Row 0 is repainted
// after PullPage has filled the grid.
void COtherFilterPage::Pull()
{
    CFlexGridPageCells cells(*m_grid);
    m_grid->SetRedraw(false);
    ResetPageGrid(cells, m_page);
    LayOut();
    PaintHeader();
    PageTolerance tolerance;
    if (const auto game = m_doc.Game()) {
        tolerance = PullPage(cells, m_page, *game);
        PaintHeader();
    }
    m_txtErr->setText(tolerance.Values);
    m_chkErr->setChecked(tolerance.On);
    // setChecked emits no clicked signal, so the value box's enabled state is set here by hand.
    ChkErr_Click();
    FitColumns();
    ApplyHighlight();
    m_grid->SetRedraw(true);
}

void COtherFilterPage::Push()
{
    // A page that is not open, or a document with no current game, writes nothing back.
    if (!m_open || !m_doc.Game())
        return;
    CMsg msg;
    const MsgBusyGuard busy(msg);
    CFlexGridPageCells cells(*m_grid);
    const PageTolerance tolerance{m_chkErr->isChecked(), m_txtErr->text()};
    PushPage(cells, m_page, tolerance, m_doc);
}

void COtherFilterPage::ApplyHighlight()
{
    // The grid's highlight is either always on or never on, as PageHighlight decides from the
    // page's cells.
    m_grid->SetHighLight(PageHighlight(CFlexGridPageCells(*m_grid)) ? GridHighLight::Always
                                                                    : GridHighLight::Never);
}

void COtherFilterPage::PaintHeader()
{
    const QColor back = palette().color(QPalette::Window);
    for (int c = 0; c < m_grid->Cols(); ++c)
        m_grid->SetCellBackColor(0, c, back);
}

void COtherFilterPage::LayOut()
{
    // The page size goes to twips, OtherPageLayout turns it into one rectangle per control, and
    // each rectangle goes back to pixels.
    const int widthTwips = static_cast<int>(ScreenPixelsToTwips(width(), this));
    const int heightTwips = static_cast<int>(ScreenPixelsToTwips(height(), this));
    const PageLayout layout = OtherPageLayout(widthTwips, heightTwips);
    SetTwipsGeometry(m_grid, layout.Grid);
    for (size_t b = 0; b < m_cmd.size(); ++b)
        SetTwipsGeometry(m_cmd[b], layout.Buttons[b]);
    SetTwipsGeometry(m_chkErr, layout.ErrCheck);
    SetTwipsGeometry(m_txtErr, layout.ErrValues);
    // Raised so the value box stays above any control its rectangle overlaps.
    m_txtErr->raise();
    FitColumns();
}

void COtherFilterPage::FitColumns()
{
    // Each column as wide as its title and the texts it holds need (a
    // pick-list column: whatever a pick writes too), the computed column
    // taking the rest of the grid; the grid scrolls sideways where they are
    // wider.
    const PageTraits& traits = OtherPageTraits(m_page);
    // A column the grid does not have (index at or past Cols()) keeps a needed width of 0.
    std::vector<int> needed(traits.Columns.size(), 0);
    for (size_t c = 0; c < needed.size() && static_cast<int>(c) < m_grid->Cols(); ++c) {
        const int col = static_cast<int>(c);
        needed[c] = m_grid->TextTwips(traits.Columns[c].Title);
        // Starts at row 1: row 0 holds the titles, which are already measured.
        for (int row = 1; row < m_grid->Rows(); ++row)
            needed[c] = std::max(needed[c], m_grid->TextTwips(m_grid->TextMatrix(row, col)));
        const int list = traits.Columns[c].PickList;
        if (list >= 0) {
            const QStringList& entries = m_listEntries[static_cast<size_t>(list)];
            for (int i = 0; i < entries.size(); ++i)
                needed[c] =
                    std::max(needed[c], m_grid->TextTwips(PickListText(traits.Columns[c], entries, i)));
        }
    }
    const int gridTwips = static_cast<int>(ScreenPixelsToTwips(m_grid->width(), this));
    // PageColumnWidths turns the needed widths and the grid's width in twips into the final
    // widths, one per column.
    const std::vector<int> widths = PageColumnWidths(m_page, gridTwips, needed);
    for (size_t c = 0; c < widths.size() && static_cast<int>(c) < m_grid->Cols(); ++c) {
        const int col = static_cast<int>(c);
        m_grid->SetColWidth(col, widths[c]);
        m_grid->SetColAlignment(col, traits.Columns[c].AlignLeft ? Qt::AlignLeft | Qt::AlignVCenter
                                                                 : Qt::AlignCenter);
    }
}

void COtherFilterPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

bool COtherFilterPage::eventFilter(QObject* watched, QEvent* event)
{
    // The left-button release on the value box opens the value chooser, then still passes to the
    // base filter so the box handles it as usual.
    if (watched == m_txtErr && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        TxtErr_Click();
        return QWidget::eventFilter(watched, event);
    }
    // m_lists holds null for pages without lists, but watched is never null, so only a real list
    // matches.
    const auto list = std::find(m_lists.begin(), m_lists.end(), watched);
    if (list == m_lists.end())
        return QWidget::eventFilter(watched, event);
    // A pick list closes, its cell left as it was, when it loses the focus,
    // on Escape and on a click outside it, as any popup does; a list view
    // would take the key and the click and stay open, holding the mouse.
    switch (event->type()) {
    // Losing focus hides the list without taking the event.
    case QEvent::FocusOut:
        (*list)->hide();
        break;
    case QEvent::KeyPress:
        // Escape is taken, so it closes the list only and goes no further.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            (*list)->hide();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The position is in the list's own coordinates. A press outside its rectangle closes it
        // and is taken, so it does not also act on whatever lies beneath.
        if (!(*list)->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            (*list)->hide();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void COtherFilterPage::Grid_Click()
{
    CFlexGridPageCells cells(*m_grid);
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    const auto game = m_doc.Game();
    // ClickPageCell does toggles itself. Only a drop-down list or a picker is left to this method.
    switch (ClickPageCell(cells, m_page, row, col)) {
    case PageClick::None:
    case PageClick::Toggled:
        return;
    case PageClick::OpenList:
        OpenList(col);
        return;
    case PageClick::OpenPicker:
        break;
    }
    const PageColumn& column = OtherPageTraits(m_page).Columns[static_cast<size_t>(col)];
    QString text = m_grid->TextMatrix(row, col);
    // A number-list column uses the game's number picker and writes back only when there is a game
    // and the pick was accepted.
    if (column.Kind == PageCellKind::NumberList) {
        if (game && PickNumberList(game->HeadData, text)) {
            m_grid->SetTextMatrix(row, col, text);
            FitColumns();
        }
        return;
    }
    // With no current game the value-set chooser gets 0 for both lengths when its upper bound is
    // worked out by ValueSetMax.
    const int16_t bcMain = game ? game->HeadData.BcMain : 0;
    const int16_t bcDataLen = game ? game->HeadData.BcDataLen : 0;
    m_grid->SetTextMatrix(row, col,
                          ShowSelVal(text, 0, ValueSetMax(column, bcMain, bcDataLen), QString(), QString()));
    FitColumns();
}

void COtherFilterPage::Grid_KeyDown(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Any modifier other than the keypad's one (held by keypad Enter) leaves the key to the
        // grid. Shift+Space, for example, is not taken as a click.
        if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return;
        event->accept();
        Grid_Click();
        return;
    default:
        return;
    }
}

void COtherFilterPage::Grid_DblClick()
{
    CFlexGridPageCells cells(*m_grid);
    // A double-click flips the mark of the current cell when FlipMarkColumn finds it in a mark
    // column.
    FlipMarkColumn(cells, m_page, m_grid->Row(), m_grid->Col());
}

void COtherFilterPage::OpenList(int col)
{
    const PageColumn& column = OtherPageTraits(m_page).Columns[static_cast<size_t>(col)];
    QListWidget* list = column.PickList >= 0 ? m_lists[static_cast<size_t>(column.PickList)] : nullptr;
    if (!list)
        return;
    const auto game = m_doc.Game();
    const QStringList& entries = m_listEntries[static_cast<size_t>(column.PickList)];
    // PickListEntry finds the entry matching the cell's current text, which the list then shows as
    // its current row.
    const int entry = PickListEntry(column, entries, m_grid->Text(), game ? game->HeadData.BcDataLen : 0);

    // Under the cell, as wide as the cell (or the column's least width)
    // and at least as its widest entry, ten rows at most; kept on the
    // screen, above the cell where there is no room below it.
    const QRect cell = m_grid->CellRect();
    // For example, 25 entries give 10 visible rows, and because 25 > 10 a scroll-bar width is
    // added to the list's width.
    const int rows = std::min(static_cast<int>(entries.size()), 10);
    const int rowHeight = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : fontMetrics().height() + 2;
    const int frame = 2 * list->frameWidth();
    const int bar =
        entries.size() > rows ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
    const int width =
        std::max({cell.width(), Px(column.PickMinWidth, this), list->sizeHintForColumn(0) + frame + bar});
    const int height = rows * rowHeight + frame;
    QPoint at = m_grid->mapToGlobal(cell.bottomLeft() + QPoint(0, 1));
    if (const QScreen* screen = m_grid->screen()) {
        const QRect room = screen->availableGeometry();
        // If the list would pass the bottom of the available area, it opens above the cell
        // instead, its bottom at the cell's top.
        if (at.y() + height > room.bottom() + 1)
            at.setY(m_grid->mapToGlobal(cell.topLeft()).y() - height);
        // The std::max keeps clamp's bounds in order when the list is wider or taller than the
        // screen area, pinning it to the left or top edge.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - width)));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height)));
    }
    list->setGeometry(QRect(at, QSize(width, height)));
    list->setCurrentRow(entry);
    list->scrollToItem(list->currentItem());
    // Remembered so a pick writes into the column this list was opened for.
    m_listCol = col;
    list->show();
    list->raise();
    // Focus is taken so that a later FocusOut closes the list through the event filter.
    list->setFocus();
}

void COtherFilterPage::PickList_Click(int index)
{
    QListWidget* list = m_lists[static_cast<size_t>(index)];
    // A list already hidden takes no pick, so a second signal for the same choice changes nothing.
    if (!list || !list->isVisible())
        return;
    const int row = m_grid->Row();
    // Writes only into an item row below the header (row > 0), outside the number column
    // (m_listCol > 0), and only when an entry is selected.
    if (m_listCol > 0 && row > 0 && list->currentRow() >= 0) {
        const PageColumn& column = OtherPageTraits(m_page).Columns[static_cast<size_t>(m_listCol)];
        m_grid->SetTextMatrix(
            row, m_listCol,
            PickListText(column, m_listEntries[static_cast<size_t>(index)], list->currentRow()));
        FitColumns();
    }
    list->hide();
}

void COtherFilterPage::CmdAdd_Click()
{
    CFlexGridPageCells cells(*m_grid);
    // AddPageRow returns false when it refuses a new row, and the user is then told the page is
    // full.
    if (!AddPageRow(cells, m_page))
        MsgBox(this, QMessageBox::Information, QString::fromUtf16(kOtherFileMessageTitle),
               QString::fromUtf16(kOtherPageFull));
    FitColumns();
    ApplyHighlight();
}

void COtherFilterPage::CmdDel_Click()
{
    CFlexGridPageCells cells(*m_grid);
    DeletePageRow(cells);
    ApplyHighlight();
}

void COtherFilterPage::CmdDelAll_Click()
{
    // On Ok only the header row is kept, and all item rows go. The highlight is recomputed
    // whatever the answer was.
    if (MsgBox(this, QMessageBox::Question, u"系统提示！"_s, OtherPageTraits(m_page).DeleteAllQuestion,
               QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
        m_grid->SetRows(1);
    ApplyHighlight();
}

void COtherFilterPage::CmdHelp_Click()
{
    ShowHelpTopic(HelpFolder(), OtherPageTraits(m_page).HelpTopic);
}

void COtherFilterPage::ChkErr_Click()
{
    m_txtErr->setEnabled(m_chkErr->isChecked());
}

void COtherFilterPage::TxtErr_Click()
{
    // With only the header row there are no items to count, so the chooser does not open.
    if (m_grid->Rows() < 2)
        return;
    // Allowed counts run from 0 to the number of item rows, capped at 32767. For example, a grid
    // with 5 item rows (Rows() = 6) offers 0..5.
    m_txtErr->setText(ShowSelVal(m_txtErr->text(), 0,
                                 static_cast<int16_t>(std::min(m_grid->Rows() - 1, 32767)), QString(),
                                 QString()));
}

// ---------------------------------------------------------------------------
// The panel

PicOtherFilter::PicOtherFilter(GameDocument& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(u"PicOtherFilter"_s);

    for (const OtherPage page : kOtherPages) {
        auto* widget = new COtherFilterPage(page, m_doc, this);
        m_pages[static_cast<size_t>(page)] = widget;
        // Each page's signals are bound with that page captured, so one set of panel handlers
        // serves all three pages.
        connect(widget, &COtherFilterPage::CloseRequested, this, [this, page] { ClosePage(page); });
        connect(widget, &COtherFilterPage::OpenRequested, this,
                [this, page](bool append) { OpenFile(page, append); });
        connect(widget, &COtherFilterPage::SaveRequested, this, [this, page] { SaveFile(page); });
    }

    m_header = new QWidget(this);
    m_header->setObjectName(u"PicOtherFilterHeader"_s);
    m_lblCaption = new QLabel(m_header);
    m_lblCaption->setObjectName(u"LblOtherFilterCaption"_s);
    m_cmdClose = new QPushButton(u"╳"_s, m_header);
    m_cmdClose->setObjectName(u"CmdOtherFilterClose"_s);
    m_cmdClose->setAccessibleName(u"关闭"_s);
    connect(m_cmdClose, &QPushButton::clicked, this, &PicOtherFilter::CmdOtherFilterClose_Click);

    m_splitter = new QWidget(this);
    m_splitter->setObjectName(u"PicOtherFilterSize"_s);
    m_splitter->setAccessibleName(u"调整宽度"_s);
    m_splitter->setCursor(Qt::SizeHorCursor);
    // Mouse tracking delivers moves with no button held too. Splitter_MouseMove ignores those and
    // resizes only while the left button alone is down.
    m_splitter->setMouseTracking(true);
    m_splitter->installEventFilter(this);

    setMinimumWidth(Px(MinimumWidthTwips(), this));
    SetWidthTwips(kPanelInitialWidth);
    // QWidget::setVisible is called directly, skipping this class's override, which would touch a
    // dock and reapply the width during construction.
    QWidget::setVisible(false);
}

void PicOtherFilter::setVisible(bool visible)
{
    // True only on a change from hidden to shown, so hiding or showing again while already shown
    // does not reset the width.
    const bool showing = visible && !isVisible();
    QWidget::setVisible(visible);
    if (auto* dock = qobject_cast<QDockWidget*>(parentWidget()))
        dock->setVisible(visible);
    // Shown again, it takes the width it had.
    if (showing)
        SetWidthTwips(m_widthTwips);
}

void PicOtherFilter::SetWidthTwips(int twips)
{
    // The width is kept in twips and applied in pixels on this screen.
    m_widthTwips = twips;
    const int pixels = Px(twips, this);
    // Docked, the main window sizes the dock; the user may drag its edge
    // as well as the splitter.
    auto* dock = qobject_cast<QDockWidget*>(parentWidget());
    auto* main = dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
    // Docked and visible, the main window gets the new dock width and its layout is activated so
    // the size applies at once; otherwise the panel resizes itself.
    if (main && dock->isVisible()) {
        main->resizeDocks({dock}, {pixels}, Qt::Horizontal);
        if (QLayout* layout = main->layout())
            layout->activate();
    } else {
        resize(pixels, height());
    }
}

int PicOtherFilter::MinimumWidthTwips() const
{
    // The page's widest row: the value box, and the help and close buttons
    // where the page is narrow.
    return kPageLeft + 3975;
}

void PicOtherFilter::FillPickLists(const OtherFilterPickLists& lists)
{
    // The match page has no pick lists and gets none.
    Page(OtherPage::History)->SetPickLists({lists.HistoryStat, lists.HistoryIssue, lists.HistoryType});
    Page(OtherPage::Gather)->SetPickLists({lists.GatherStat, lists.GatherPos, lists.GatherBall});
}

void PicOtherFilter::UpDateOtherFilter()
{
    for (const OtherPage page : kOtherPages)
        UpDateFilter(page);
}

void PicOtherFilter::CmdOtherFilterClose_Click()
{
    // Whether the keyboard was in the panel is read before anything is hidden, since hiding moves
    // the focus.
    const bool hadKeys = m_keys.InPanel();
    // Every page is stored before all of them are marked closed; a closed page's Push writes
    // nothing.
    UpDateOtherFilter();
    for (COtherFilterPage* page : m_pages) {
        page->hide();
        page->SetOpen(false);
    }
    hide();
    m_keys.GiveBack(hadKeys);
}

void PicOtherFilter::ShowPage(OtherPage page)
{
    // One page at a time: another open page is stored and closed first.
    for (const OtherPage other : kOtherPages) {
        if (other != page && Page(other)->IsOpen()) {
            // The other page is stored while it is still open, before SetOpen(false) stops its
            // Push.
            UpDateFilter(other);
            Page(other)->hide();
            Page(other)->SetOpen(false);
        }
    }
    COtherFilterPage* shown = Page(page);
    {
        CMsg msg;
        const MsgBusyGuard busy(msg);
        m_lblCaption->setText(OtherPageTraits(page).Caption);
        m_lblCaption->adjustSize();
        shown->Pull();
        // Marked open only after Pull has filled it, and from then on its Push writes back to the
        // game.
        shown->SetOpen(true);
        shown->show();
        shown->raise();
        show();
    }
    // The page is opened to be worked on: the keyboard goes to its list
    // (the panel lies outside the windows Tab moves through), and comes
    // back when the panel closes.
    m_keys.NoteOpener();
    shown->TakeKeys();
}

void COtherFilterPage::TakeKeys()
{
    // OtherFocusReason marks this focus as set by code rather than by Tab or a click.
    m_grid->setFocus(Qt::OtherFocusReason);
}

void PicOtherFilter::ClosePage(OtherPage page)
{
    // Read before the page is hidden, as in CmdOtherFilterClose_Click.
    const bool hadKeys = m_keys.InPanel();
    // The page is stored while it is still marked open.
    UpDateFilter(page);
    hide();
    Page(page)->hide();
    Page(page)->SetOpen(false);
    m_keys.GiveBack(hadKeys);
}

void PicOtherFilter::Splitter_MouseMove(Qt::MouseButtons buttons, int x)
{
    // Only a drag with the left button alone held resizes; a plain move or any other button
    // changes nothing.
    if (buttons != Qt::LeftButton)
        return;
    const int mainWidth = static_cast<int>(ScreenPixelsToTwips(window()->width(), this));
    const int xTwips = static_cast<int>(ScreenPixelsToTwips(x, this));
    // SplitterDragWidth works out the new width from the old width, the pointer's x on the
    // splitter and the main window's width. Nothing is resized when the result is unchanged.
    const int width = SplitterDragWidth(m_widthTwips, xTwips, mainWidth);
    if (width != m_widthTwips)
        SetWidthTwips(width);
}

bool PicOtherFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_splitter && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        Splitter_MouseMove(move->buttons(), static_cast<int>(move->position().x()));
        // Every mouse move over the splitter is taken here.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PicOtherFilter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int widthTwips = static_cast<int>(std::lround(ScreenPixelsToTwips(width(), this)));
    const int heightTwips = static_cast<int>(ScreenPixelsToTwips(height(), this));
    // The width the user gave it (by the splitter or the dock's edge) is
    // the width it keeps.
    if (isVisible() && std::abs(Px(m_widthTwips, this) - width()) > 0)
        m_widthTwips = widthTwips;
    // The header height is the caption's height in twips, rounded up, plus kCaptionTop above and
    // below it.
    const int captionTwips =
        static_cast<int>(std::ceil(ScreenPixelsToTwips(m_lblCaption->sizeHint().height(), this))) +
        2 * kCaptionTop;
    const PanelLayout layout = OtherPanelLayout(widthTwips, heightTwips, captionTwips);
    SetTwipsGeometry(m_splitter, layout.Splitter);
    SetTwipsGeometry(m_header, layout.Header);
    SetTwipsGeometry(m_cmdClose, layout.CloseButton);
    m_lblCaption->move(Px(kCaptionLeft, this), Px(kCaptionTop, this));
    m_lblCaption->adjustSize();
    for (COtherFilterPage* page : m_pages)
        SetTwipsGeometry(page, layout.Page);
    // Raised above the pages, which share its area, so the splitter keeps receiving the mouse.
    m_splitter->raise();
}

} // namespace kelton
