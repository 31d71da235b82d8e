/*
 * Runs the prize query dialog over the open game of a GameDocument. Form_Load reads the game's
 * head data to build the mode list, the issue list ending in "下期", one digit box per layout slot,
 * the prize table and an empty hit list. cboName_Click copies the chosen draw into the digit
 * boxes, and CmdQuery_Click reads the main boxes back as a draw and fills the hit list from
 * QueryHits. A prize typed in the in-place editor goes to the document through TxtMsg_Change, and
 * prizeChanged, connected to ShowPrize, repaints its cell; FinishTyping saves the definition on
 * focus loss, query and close. Geometry is kept in twips: HitQueryOpenLayout sets it at load,
 * HitQueryResize at every resize, with m_resultHeight carried between calls.
 */
#include "results/ui/hit_query_form.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

#include "data/app_state.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "host/ui/shell_windows.h"
#include "platform/help_pages.h"
#include "platform/name_tables.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/screen_twips.h"
#include "results/hit_query.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// A sunken horizontal rule inside parent, used for the frame's two separator lines.
QFrame* MakeLine(QWidget* parent, const QString& name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Converts each side of a twips size to pixels on the screen that on is shown on.
QSize TwipsSize(const QSize& twips, const QWidget* on)
{
    return {TwipsToScreenPixels(twips.width(), on), TwipsToScreenPixels(twips.height(), on)};
}

} // namespace

// Only the fixed controls are made here; the digit boxes are made by Form_Load because their count
// depends on the game, and the filtered editor starts hidden.
fHitQuery::fHitQuery(GameDocument& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(u"fHitQuery"_s);
    setWindowTitle(u"中奖查询"_s);
    setSizeGripEnabled(true);

    m_lblType = new QLabel(u"开奖类型"_s, this);
    m_lblType->setObjectName(u"LblType"_s);
    m_cboType = new QComboBox(this);
    m_cboType->setObjectName(u"cboType"_s);
    m_lblType->setBuddy(m_cboType);
    m_label1 = new QLabel(u"期号:"_s, this);
    m_label1->setObjectName(u"Label1"_s);
    m_cboName = new QComboBox(this);
    m_cboName->setObjectName(u"cboName"_s);
    m_label1->setBuddy(m_cboName);
    m_cmdQuery = new QPushButton(u"查询"_s, this);
    m_cmdQuery->setObjectName(u"CmdQuery"_s);
    m_cmdQuery->setAutoDefault(false);
    m_cmdHelp = new QPushButton(u"帮助"_s, this);
    m_cmdHelp->setObjectName(u"CmdHelp"_s);
    m_cmdHelp->setAutoDefault(false);

    m_frame = new QFrame(this);
    m_frame->setObjectName(u"Frame1"_s);
    m_line1 = MakeLine(m_frame, u"Line1"_s);
    m_line2 = MakeLine(m_frame, u"Line2"_s);
    m_msgHitMod = new CFlexGrid(m_frame);
    m_msgHitMod->setObjectName(u"msgHitMod"_s);
    m_msgHitMod->setAccessibleName(u"奖金设置"_s);
    m_msgHit = new CFlexGrid(m_frame);
    m_msgHit->setObjectName(u"msgHit"_s);
    m_msgHit->setAccessibleName(u"中奖结果"_s);
    m_txtMsg = new QLineEdit(m_frame);
    m_txtMsg->setObjectName(u"TxtMsg"_s);
    m_txtMsg->setAccessibleName(u"中奖金额"_s);
    m_txtMsg->hide();
    m_txtMsg->installEventFilter(this);

    // activated fires only on the user's choice, so Form_Load's setCurrentIndex does not reach the
    // handler and it calls cboName_Click itself.
    connect(m_cboName, &QComboBox::activated, this, [this] { cboName_Click(); });
    connect(m_cmdQuery, &QPushButton::clicked, this, &fHitQuery::CmdQuery_Click);
    connect(m_cmdHelp, &QPushButton::clicked, this, &fHitQuery::CmdHelp_Click);
    connect(m_msgHitMod, &CFlexGrid::Click, this, &fHitQuery::msgHitMod_Click);
    // Only the user's edits: putting a cell's text into the editor stores
    // nothing.
    connect(m_txtMsg, &QLineEdit::textEdited, this, &fHitQuery::TxtMsg_Change);
    // Keeps the table in step with prize changes made through the document.
    connect(&m_doc, &GameDocument::prizeChanged, this, &fHitQuery::ShowPrize);
}

GameHandle fHitQuery::CurrentGame() const
{
    return m_doc.Game();
}

QComboBox* fHitQuery::cboNum(int index) const
{
    // Index counts from 0 for position index + 1; an index outside the boxes made so far gives
    // null instead of reading past the vector.
    return index >= 0 && index < BoxCount() ? m_cboNum[static_cast<size_t>(index)] : nullptr;
}

QLabel* fHitQuery::LblNum(int index) const
{
    return index >= 0 && index < BoxCount() ? m_lblNum[static_cast<size_t>(index)] : nullptr;
}

// Without an open game nothing changes and the controls keep what they showed.
void fHitQuery::Form_Load()
{
    const auto game = CurrentGame();
    if (!game)
        return;
    const CLottorHead& head = game->HeadData;

    m_cboType->clear();
    for (int16_t m = 0; m < HitModeCount(head.BcMain); ++m)
        m_cboType->addItem(HitModeName(static_cast<HitMode>(m)));
    m_cboType->setCurrentIndex(0);

    const HitQueryControls c = HitQueryOpenLayout(head.BcMain, head.MrMain);
    SetTwipsGeometry(m_lblType, c.LblType);
    SetTwipsGeometry(m_cboType, c.CboType);
    SetTwipsGeometry(m_label1, c.LblName);
    SetTwipsGeometry(m_cboName, c.CboName);
    // Boxes are only ever added: a later load needing fewer reuses the first ones and the loop
    // after this one hides the rest.
    const int boxes = static_cast<int>(c.Boxes.size());
    for (int b = 0; b < boxes; ++b) {
        if (b >= BoxCount()) {
            auto* box = new QComboBox(this);
            box->setObjectName(u"cboNum%1"_s.arg(b));
            auto* label = new QLabel(this);
            label->setObjectName(u"LblNum%1"_s.arg(b));
            label->setBuddy(box);
            m_cboNum.push_back(box);
            m_lblNum.push_back(label);
        }
        QComboBox* box = m_cboNum[static_cast<size_t>(b)];
        QLabel* label = m_lblNum[static_cast<size_t>(b)];
        SetTwipsGeometry(box, c.Boxes[static_cast<size_t>(b)]);
        SetTwipsGeometry(label, c.Labels[static_cast<size_t>(b)]);
        box->clear();
        // Main boxes list 0..BcDataLen, so a box's index equals its digit; with BcDataLen 9 a box
        // holds "0" to "9" at indexes 0 to 9.
        if (b < head.BcMain) {
            label->setText(PlaceName(b + 1) + u"位号码"_s);
            for (int v = 0; v <= head.BcDataLen; ++v)
                box->addItem(QString::number(v));
        } else {
            // Secondary numbers count from 1 after the main positions: with BcMain 3, box 3 is
            // labelled as number 1.
            label->setText(head.MrDataName + u"号码"_s + QString::number(b - head.BcMain + 1));
            for (int v = 1; v <= head.MrDataLen; ++v)
                box->addItem(QString::number(v));
        }
        box->setCurrentIndex(0);
        box->show();
        label->show();
    }
    for (int b = boxes; b < BoxCount(); ++b) {
        m_cboNum[static_cast<size_t>(b)]->hide();
        m_lblNum[static_cast<size_t>(b)]->hide();
    }

    m_cboName->clear();
    QStringList issues;
    // One more than the draw count, for the "下期" item.
    issues.reserve(game->NumCount() + 1);
    for (int32_t i = 0; i < game->NumCount(); ++i)
        issues << QString::number(game->NumName(i));
    issues << u"下期"_s;
    m_cboName->addItems(issues);
    // The last item is "下期", so the latest draw is second to last: 5 draws give 6 items and index
    // 4; with no draws only "下期" exists and index 0 is chosen.
    m_cboName->setCurrentIndex(m_cboName->count() > 1 ? m_cboName->count() - 2 : 0);
    cboName_Click();

    SetTwipsGeometry(m_cmdQuery, c.CmdQuery);
    SetTwipsGeometry(m_cmdHelp, c.CmdHelp);

    // Tab follows the reading order: the mode, the issue, the digit boxes
    // from the top one down (made last, they came after the tables), the
    // buttons below them, then the tables with the prize cell's editor.
    std::vector<int> down(static_cast<size_t>(boxes));
    std::iota(down.begin(), down.end(), 0);
    // stable_sort keeps the layout order of boxes that share a top, so boxes on one line stay in
    // their given order.
    std::stable_sort(down.begin(), down.end(), [&c](int a, int b) {
        return c.Boxes[static_cast<size_t>(a)].top() < c.Boxes[static_cast<size_t>(b)].top();
    });
    std::vector<QWidget*> chain{m_cboType, m_cboName};
    for (const int b : down)
        chain.push_back(m_cboNum[static_cast<size_t>(b)]);
    chain.insert(chain.end(), {m_cmdQuery, m_cmdHelp, m_msgHitMod, m_txtMsg, m_msgHit});
    for (size_t k = 1; k < chain.size(); ++k)
        QWidget::setTabOrder(chain[k - 1], chain[k]);

    // The prize table: one row per mode offered.
    const int16_t modes = HitModeCount(head.BcMain);
    m_msgHitMod->SetRedraw(false);
    // A header row plus one row per mode, mode m in row m + 1.
    m_msgHitMod->SetRows(1 + modes);
    m_msgHitMod->SetCols(2);
    m_msgHitMod->SetFixedRows(1);
    m_msgHitMod->SetFixedCols(0);
    m_msgHitMod->SetTextMatrix(0, 0, u"中奖类型"_s);
    m_msgHitMod->SetTextMatrix(0, 1, head.BcDataName + u"中奖金额"_s);
    for (int col = 0; col < 2; ++col) {
        m_msgHitMod->SetColWidth(col, 2000);
        m_msgHitMod->SetColAlignment(col, Qt::AlignCenter);
    }
    for (int16_t m = 0; m < modes; ++m) {
        const auto mode = static_cast<HitMode>(m);
        m_msgHitMod->SetTextMatrix(m + 1, 0, HitPrizeCaption(mode));
        // The amount shown is the game's stored prize for the mode's prize index.
        m_msgHitMod->SetTextMatrix(m + 1, 1, head.WinMod(HitPrizeIndex(mode), 0, 1).ToText());
    }
    m_msgHitMod->SetRedraw(true);
    m_txtMsg->hide();
    // No row is under the editor, so TxtMsg_Change ignores input until a prize cell is clicked.
    m_editRow = -1;

    // The hit list: its header and one empty row.
    m_msgHit->SetRedraw(false);
    // Two rows: the header and one blank data row.
    m_msgHit->SetRows(2);
    m_msgHit->SetCols(3);
    m_msgHit->SetFixedRows(1);
    m_msgHit->SetFixedCols(1);
    const QString headers[] = {u"序号"_s, u"中奖结果"_s, u"中奖类型"_s};
    for (int col = 0; col < 3; ++col) {
        m_msgHit->SetTextMatrix(0, col, headers[col]);
        m_msgHit->SetTextMatrix(1, col, QString());
        m_msgHit->SetFixedAlignment(col, Qt::AlignCenter);
    }
    m_msgHit->SetColWidth(1, 3000);
    m_msgHit->SetRedraw(true);

    const QSize frame(kDialogFrame.Width, kDialogFrame.Height);
    // The layout sizes include the window frame; subtracting kDialogFrame gives the client size
    // that resize and setMinimumSize take.
    setMinimumSize(TwipsSize(c.MinOuter - frame, this));
    // Reset before the first ApplyLayout, which hands it to HitQueryResize and stores the result
    // grid's new height.
    m_resultHeight = 0;
    resize(TwipsSize(c.Outer - frame, this));
    ApplyLayout();
}

void fHitQuery::cboName_Click()
{
    const auto game = CurrentGame();
    if (!game)
        return;
    const int32_t i = m_cboName->currentIndex();
    // An index past the last draw is "下期", and -1 is an empty list.
    if (i < 0 || i >= game->NumCount())
        return; // "下期": the boxes keep what they show
    const int16_t bm = game->HeadData.BM;
    const int16_t bcMain = game->HeadData.BcMain;
    // Bounded by BoxCount as well as BM, so a game with more positions than boxes never indexes
    // past the vector.
    for (int16_t k = 1; k <= bm && k <= BoxCount(); ++k) {
        QComboBox* box = m_cboNum[static_cast<size_t>(k - 1)];
        const int16_t value = game->Num(k, i);
        // Main boxes list 0..BcDataLen, secondary boxes 1..MrDataLen.
        const int index = k <= bcMain ? value : value - 1;
        // A value with no matching item leaves the box as it was.
        if (index >= 0 && index < box->count())
            box->setCurrentIndex(index);
    }
}

void fHitQuery::CmdQuery_Click()
{
    // Writes any amount typed to the data file before the query runs.
    FinishTyping();
    const auto game = CurrentGame();
    if (!game)
        return;
    const CLottorHead& head = game->HeadData;
    {
        // The guard lasts to the end of this block, so the busy message ends before the hit list
        // is redrawn.
        MsgBusyGuard busy(head.msg, u"查询中奖情况"_s);
        head.msg.DoEvents();
        m_msgHit->SetRedraw(false);
        // Drops every old result row and keeps only the header.
        m_msgHit->SetRows(1);

        // An empty mode list gives index -1, taken as mode 0.
        const auto mode = static_cast<HitMode>(std::max(m_cboType->currentIndex(), 0));
        // Indexed by position 1..BcMain, with slot 0 unused; only main boxes are read, and each
        // box's index is its digit.
        std::vector<int16_t> draw(static_cast<size_t>(head.BcMain) + 1, 0);
        for (int16_t k = 1; k <= head.BcMain && k <= BoxCount(); ++k)
            draw[static_cast<size_t>(k)] =
                static_cast<int16_t>(m_cboNum[static_cast<size_t>(k - 1)]->currentIndex());
        const BetList& bets = m_doc.Bets();
        const HitTally tally =
            QueryHits(bets, mode, draw, head.BcMain, head.WinMod(HitPrizeIndex(mode), 0, 1));

        const int listed = static_cast<int>(tally.Listed.size());
        // The header, one row per listed bet and two summary rows.
        m_msgHit->SetRows(1 + listed + 2);
        for (int r = 0; r < listed; ++r) {
            const QStringList fields =
                HitRowText(bets, tally.Listed[static_cast<size_t>(r)], mode, head.BcMain, head.BcNumMaxLen)
                    .split(u'\t');
            // Fields past the third are dropped; missing ones leave their cells as SetRows left
            // them.
            for (int col = 0; col < fields.size() && col < 3; ++col)
                m_msgHit->SetTextMatrix(1 + r, col, fields[col]);
        }
        const auto summary = HitSummaryRows(tally, mode);
        for (int s = 0; s < 2; ++s) {
            const QStringList fields = summary[static_cast<size_t>(s)].split(u'\t');
            for (int col = 0; col < 3; ++col)
                m_msgHit->SetTextMatrix(1 + listed + s, col, fields.value(col));
        }
    }
    m_msgHit->SetRedraw(true);
}

void fHitQuery::CmdHelp_Click()
{
    // The help page is named after the object name, "fHitQuery.htm".
    ShowHelpTopic(HelpFolder(), objectName() + u".htm"_s);
}

void fHitQuery::msgHitMod_Click()
{
    const int row = m_msgHitMod->Row();
    const QRect cell = m_msgHitMod->CellRect();
    // Only a data row of the amount column with a visible cell opens the editor; any other click
    // hides it and stops edits from reaching a row.
    if (m_msgHitMod->Col() != 1 || row < 1 || cell.isEmpty()) {
        m_txtMsg->hide();
        m_editRow = -1;
        return;
    }
    m_editRow = row;
    // CellRect is relative to the grid; adding the grid's position places the editor in m_frame,
    // parent of both.
    m_txtMsg->setGeometry(cell.translated(m_msgHitMod->pos()));
    m_txtMsg->setAlignment(m_msgHitMod->ColAlignment(1));
    // setText does not emit textEdited, so filling the editor stores nothing.
    m_txtMsg->setText(m_msgHitMod->Text());
    m_txtMsg->show();
    m_txtMsg->raise();
    m_txtMsg->setFocus();
}

void fHitQuery::TxtMsg_Change(const QString& text)
{
    const auto game = CurrentGame();
    if (!game || m_editRow < 1)
        return;
    // A refused amount changes nothing and says nothing: the stored one
    // stays, and the query uses it.
    const PrizeEntry entry = ReadPrizeText(text);
    if (entry.Check != PrizeTextCheck::Ok)
        return;
    // The table row equals the prize index, as ShowPrize also assumes; the game takes the amount
    // now and the file is written by FinishTyping.
    m_doc.SetPrize(static_cast<int16_t>(m_editRow), entry.Value, GameDocument::DefinitionWrite::WhenFinished);
}

void fHitQuery::FinishTyping()
{
    // The outcome is discarded here; the header says the main window reports a failure.
    static_cast<void>(m_doc.SaveDefinition());
}

void fHitQuery::done(int result)
{
    // The amount typed is written before the dialog closes.
    FinishTyping();
    QDialog::done(result);
}

void fHitQuery::ShowPrize(int16_t x)
{
    const auto game = CurrentGame();
    // Row x of the table shows prize x (HitPrizeIndex).
    if (game && x >= 1 && x < m_msgHitMod->Rows())
        m_msgHitMod->SetTextMatrix(x, 1, game->HeadData.WinMod(x, 0, 1).ToText());
}

bool fHitQuery::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtMsg) {
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the cursor.
            QMetaObject::invokeMethod(m_txtMsg, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the amount's editor finishes the amount, written once
            // the focus has moved: the message of a failure, shown inside
            // the focus change, would take the keys typed next.
            m_txtMsg->hide();
            QMetaObject::invokeMethod(this, &fHitQuery::FinishTyping, Qt::QueuedConnection);
        }
    }
    // Every event is passed on; the filter never swallows one.
    return QDialog::eventFilter(watched, event);
}

void fHitQuery::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ApplyLayout();
}

void fHitQuery::ApplyLayout()
{
    // The client size back in twips plus the frame, the same outer measure HitQueryOpenLayout
    // gave.
    const QSize outer(static_cast<int>(ScreenPixelsToTwips(width(), this)) + kDialogFrame.Width,
                      static_cast<int>(ScreenPixelsToTwips(height(), this)) + kDialogFrame.Height);
    // Every prize row shows, whatever the font: its rows and the frame.
    int prizeRows = 0;
    for (int r = 0; r < m_msgHitMod->Rows(); ++r)
        prizeRows += m_msgHitMod->RowHeight(r);
    const int frame = m_msgHitMod->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_msgHitMod);
    // The grid's frame on both sides plus two pixels, converted to twips and added to the rows'
    // total.
    const int prizeHeight = prizeRows + static_cast<int>(ScreenPixelsToTwips(2 * frame + 2, this));
    const HitQueryFrameLayout l = HitQueryResize(outer, m_resultHeight, prizeHeight);
    SetTwipsGeometry(m_frame, l.Frame);
    // Both rules are 30 twips high and span the frame's line width.
    SetTwipsGeometry(m_line1, {0, l.Line1Top, l.LineWidth, 30});
    SetTwipsGeometry(m_line2, {0, l.Line2Top, l.LineWidth, 30});
    SetTwipsGeometry(m_msgHitMod, l.PrizeGrid);
    SetTwipsGeometry(m_msgHit, l.ResultGrid);
    // Kept for the next call to HitQueryResize.
    m_resultHeight = l.ResultGrid.height();
    // The grids have moved, so the editor would no longer cover its cell.
    m_txtMsg->hide();
}

void ShowHitQuery(GameDocument& doc, QWidget* owner)
{
    // Without a game no dialog is made.
    if (!doc.Game())
        return;
    // A fresh dialog on the stack each time, filled by Form_Load before it is shown.
    fHitQuery dialog(doc, owner);
    dialog.Form_Load();
    ExecModal(dialog);
}

void InstallHitQueryWindow(ShellWindows& windows, AppState& app)
{
    // app is captured by reference, so it must outlive every call of windows.HitQuery.
    windows.HitQuery = [&app](QWidget* owner) { ShowHitQuery(app.Document, owner); };
}

} // namespace kelton
