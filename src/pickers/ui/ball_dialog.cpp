/*
 * Implements the single-bet picker. Each position gets a number row sized to its bound, with its
 * current value painted in the row's colour. Form_Load reads the head given by SetHeadData;
 * without one, the main count is taken as zero. A cell chosen on a row goes through ChooseNumber,
 * which lets the bet decide whether the value moves and then repaints only the two cells involved.
 * The buttons only close the dialog as confirmed or cancelled, or open help.
 */
#include "pickers/ui/ball_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "data/lottor_head.h"
#include "pickers/number_grid.h"
#include "pickers/ui/number_grid_view.h"
#include "platform/string_table.h"
#include "platform/twips.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/screen_twips.h"
#include "platform/ui/stored_colour.h"
#include "platform/ui/tab_chain.h"

namespace kelton {

using namespace Qt::StringLiterals;

fBall::fBall(QWidget* parent) : CNumberPickerDialog(parent, u"fBall"_s, u"投注号码编辑"_s)
{
    m_cmdOk = new QPushButton(LoadResString(Res::Ok), this);
    m_cmdOk->setObjectName(u"cmdOk"_s);
    // Default button, so Enter confirms unless the focused control takes the key.
    m_cmdOk->setDefault(true);
    m_cmdCancel = new QPushButton(LoadResString(Res::Cancel), this);
    m_cmdCancel->setObjectName(u"cmdCancel"_s);
    m_cmdHelp = new QPushButton(u"帮助"_s, this);
    m_cmdHelp->setObjectName(u"Cmdhelp"_s);
    connect(m_cmdOk, &QPushButton::clicked, this, &fBall::cmdOk_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &fBall::cmdCancel_Click);
    connect(m_cmdHelp, &QPushButton::clicked, this, &fBall::Cmdhelp_Click);
}

void fBall::SetHeadData(const CLottorHead& head)
{
    m_bet.SetHeadData(head);
    // Main positions use the head's main colour and secondary ones its secondary colour; RowColour
    // picks between them.
    m_mainColour = ToQColor(head.BcMainColor);
    m_secondaryColour = ToQColor(head.MrMainColor);
}

QColor fBall::RowColour(int position) const
{
    return m_bet.IsSecondary(position) ? m_secondaryColour : m_mainColour;
}

void fBall::Form_Load()
{
    // Without a head there are no main positions, so bcMain and mrMain are both zero.
    const int bcMain = m_bet.HasHead() ? m_bet.BcMain() : 0;
    const int mrMain = m_bet.HasHead() ? m_bet.BM() - bcMain : 0;
    // Each grid shows its position's whole range.
    const BetBallLayout layout = LayOutBetBall(bcMain, mrMain, m_bet.Bound(1), m_bet.Bound(m_bet.BM()));
    for (int i = 0; i < static_cast<int>(layout.Rows.size()); ++i) {
        const int position = i + 1;
        const auto [label, grid] =
            MakeNumberRow(i, m_bet.RowCaption(position), layout.Rows[static_cast<size_t>(i)].Caption,
                          layout.Rows[static_cast<size_t>(i)].Grid, m_bet.Bound(position));
        PaintNumberCell(grid, m_bet.Ball(position), RowColour(position));
        // The keys start from the position's value.
        grid->SetRow(number_grid::RowOf(m_bet.Ball(position)));
        // With five columns, a value of 7 puts the cursor on row 1, column 2.
        grid->SetCol(number_grid::ColOf(m_bet.Ball(position)));
        label->show();
        grid->show();
        // The row index is captured, so a choice on row i always reaches position i + 1.
        OnNumberChosen(grid, [this, i](int value) { ChooseNumber(i, value); });
        m_captions.push_back(label);
        m_grids.push_back(grid);
    }
    // Tab in reading order: the rows from the top (the highest place, down
    // to the units, then the secondary numbers), then the button column
    // from the top.
    std::vector<QWidget*> order;
    // Row i serves position i + 1 and position 1 is the units, so walking the main rows backwards
    // puts the highest place first. With bcMain 3 the order is rows 2, 1, 0, then rows 3 onward.
    for (int i = bcMain - 1; i >= 0; --i)
        order.push_back(m_grids[static_cast<size_t>(i)]);
    for (int i = bcMain; i < RowCount(); ++i)
        order.push_back(m_grids[static_cast<size_t>(i)]);
    order.insert(order.end(), {m_cmdHelp, m_cmdCancel, m_cmdOk});
    // Each widget is chained to the one before it, giving a single tab path through the list; the
    // buttons are always present, so the list is never empty.
    for (size_t k = 1; k < order.size(); ++k)
        SetTabOrder(order[k - 1], order[k]);
    // The window opens with the keyboard on its first row.
    order.front()->setFocus();
    SetTwipsGeometry(m_cmdHelp, layout.CmdHelp);
    SetTwipsGeometry(m_cmdCancel, layout.CmdCancel);
    SetTwipsGeometry(m_cmdOk, layout.CmdOk);
    SetFixedOuterSize(this, layout.Outer, kDialogFrame);
}

void fBall::ChooseNumber(int i, int v)
{
    CFlexGrid* grid = m_grids[static_cast<size_t>(i)];
    // Negative values carry no cell and are ignored.
    if (v < 0)
        return;
    const int position = i + 1;
    // The old value is read before ClickValue can change it, so its cell can be cleared
    // afterwards.
    const int old = m_bet.Ball(position);
    switch (m_bet.ClickValue(position, v)) {
    // A value above the position's bound leaves the bet as it was and only shows the message.
    case CBetBall::Click::OutOfRange:
        TellOutOfRange();
        break;
    case CBetBall::Click::Unchanged:
        break;
    case CBetBall::Click::Moved:
        // The old cell gets the empty colour used for unselected cells, and the new one gets the
        // row's colour.
        PaintNumberCell(grid, old, QColor());
        PaintNumberCell(grid, v, RowColour(position));
        break;
    }
}

void fBall::cmdOk_Click()
{
    // Closing as confirmed is what the opener checks before reading each position's value.
    CloseConfirmed();
}

void fBall::cmdCancel_Click()
{
    CloseCancelled();
}

void fBall::Cmdhelp_Click()
{
    ShowHelpPage();
}

} // namespace kelton
