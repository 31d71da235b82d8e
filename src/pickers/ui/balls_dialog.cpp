/*
 * Implements the multi-number picker: a group row (row 0) and one row per main place, each with a
 * number grid and a quick-choice list. The constructor builds only the group row and the controls
 * at design size. Form_Load, after SetHeadData, adds the place rows, resizes everything to the
 * game's range and picks the mode. The two mode options decide which rows are visible: single
 * shows the place rows, group only row 0. Clicks toggle single cells through ToggleNumber, while a
 * quick choice rewrites a whole row through CboBc_Click; both record the change in the list and
 * repaint from it.
 */
#include "pickers/ui/balls_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "data/lottor_head.h"
#include "pickers/number_grid.h"
#include "pickers/quick_choice.h"
#include "pickers/ui/number_grid_view.h"
#include "platform/string_table.h"
#include "platform/twips.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/screen_twips.h"
#include "platform/ui/stored_colour.h"
#include "platform/ui/tab_chain.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

FBalls::FBalls(QWidget* parent) : CNumberPickerDialog(parent, u"FBalls"_s, u"号码选择"_s)
{
    // A layout for zero main places gives design-time positions for the group row, the options and
    // the buttons; Form_Load lays them out again for the real game.
    const BallsLayout design = LayOutBalls(0);
    // The group row is built here as row 0, so the place rows added later get indices 1 and up.
    AddRow(0, u"组选号码"_s, design.Rows[0]);

    m_optSel[0] = new QRadioButton(u"单选"_s, this);
    m_optSel[0]->setObjectName(u"optSel0"_s);
    m_optSel[1] = new QRadioButton(u"组选"_s, this);
    m_optSel[1]->setObjectName(u"optSel1"_s);
    SetTwipsGeometry(m_optSel[0], design.OptSingle);
    SetTwipsGeometry(m_optSel[1], design.OptGroup);
    // The option's index is captured: 0 is single, 1 is group.
    for (int index = 0; index < 2; ++index)
        connect(m_optSel[static_cast<size_t>(index)], &QRadioButton::clicked, this,
                [this, index] { optSel_Click(index); });

    m_cmdHelp = MakeButton(this, u"CmdHelp"_s, u"帮助"_s);
    m_cmdCancel = MakeButton(this, u"cmdCancel"_s, LoadResString(Res::Cancel));
    m_cmdOK = MakeButton(this, u"cmdOK"_s, LoadResString(Res::Ok));
    m_cmdOK->setDefault(true);
    SetTwipsGeometry(m_cmdHelp, design.CmdHelp);
    SetTwipsGeometry(m_cmdCancel, design.CmdCancel);
    SetTwipsGeometry(m_cmdOK, design.CmdOk);
    // Tab order: the rows, the modes, then the buttons' row from the left.
    SetTabOrder(m_optSel[1], m_cmdHelp);
    SetTabOrder(m_cmdHelp, m_cmdCancel);
    SetTabOrder(m_cmdCancel, m_cmdOK);
    // Tab stops on the mode ticked, the arrows move to the other.
    TabToTickedOptions(*this);
    connect(m_cmdOK, &QPushButton::clicked, this, &FBalls::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &FBalls::cmdCancel_Click);
    connect(m_cmdHelp, &QPushButton::clicked, this, &FBalls::CmdHelp_Click);
    SetFixedOuterSize(this, design.Outer, kDialogFrame);
}

void FBalls::SetHeadData(const CLottorHead& head)
{
    m_list.SetHeadData(head);
    // Selected cells use the head's main colour; the list keeps track of which cells are selected.
    m_selectedColour = ToQColor(head.BcMainColor);
}

// A row's caption, grid and quick-choice list, made hidden.
void FBalls::AddRow(int i, const QString& caption, const BallsLayout::Row& place)
{
    // Every row's grid is bounded by BcDataLen, the same range for the group row and for each
    // place.
    const auto [label, grid] = MakeNumberRow(i, caption, place.Caption, place.Grid, m_list.BcDataLen());
    // Unselected cells show the button face, as the grid's empty area does.
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    grid->setPalette(palette);
    auto* list = new QComboBox(this);
    list->setObjectName(u"CboBc%1"_s.arg(i));
    list->setAccessibleName(caption);
    // The caption's buddy is the list, so the caption's shortcut moves the keyboard to the quick
    // choices.
    label->setBuddy(list);
    SetTwipsGeometry(list, place.List);
    // Rows start hidden; optSel_Click decides which ones are shown.
    label->hide();
    grid->hide();
    list->hide();
    OnNumberChosen(grid, [this, i](int value) { ToggleNumber(i, value); });
    connect(list, &QComboBox::activated, this, [this, i] { CboBc_Click(i); });
    // The vectors are indexed by row, so rows must be added in order from 0, as the constructor
    // and Form_Load do.
    m_captions.push_back(label);
    m_grids.push_back(grid);
    m_lists.push_back(list);
}

void FBalls::Form_Load()
{
    // The busy flag is held for the whole load and restored on return, so CboBc_Click ignores any
    // activation while the lists are filled.
    const QScopedValueRollback<bool> busy(m_isBusy, true);
    // Without a head only the buttons remain: the group row is still hidden from AddRow, and the
    // mode options are hidden here.
    if (!m_list.HasHead()) {
        m_optSel[0]->hide();
        m_optSel[1]->hide();
        return;
    }
    const int bcMain = m_list.BcMain();
    // Every grid shows the game's whole range: the group row made with the
    // design grows to it.
    const BallsLayout layout = LayOutBalls(bcMain, m_list.BcDataLen());
    // The constructor's group row was made for the design range; here it is resized to BcDataLen
    // and moved to the real layout.
    SetUpNumberGrid(m_grids[0], m_list.BcDataLen());
    SetTwipsGeometry(m_grids[0], layout.Rows[0].Grid);
    // Place i gets row i; with bcMain 3, rows 1, 2 and 3 are added after the group row.
    for (int i = 1; i <= bcMain; ++i)
        AddRow(i, number_grid::PlaceCaption(i), layout.Rows[static_cast<size_t>(i)]);
    // Tab order: top to bottom, each row's grid then its list.
    QWidget* previous = nullptr;
    // Walking from the highest place down to the group row gives, for bcMain 2: grid 2, list 2,
    // grid 1, list 1, grid 0, list 0, then the two options, which the constructor already chained
    // on to the buttons.
    for (int i = bcMain; i >= 0; --i) {
        if (previous)
            SetTabOrder(previous, m_grids[static_cast<size_t>(i)]);
        SetTabOrder(m_grids[static_cast<size_t>(i)], m_lists[static_cast<size_t>(i)]);
        previous = m_lists[static_cast<size_t>(i)];
    }
    SetTabOrder(previous, m_optSel[0]);
    SetTabOrder(m_optSel[0], m_optSel[1]);

    // Every list gets the same quick-choice texts with the first one current; setting the index in
    // code emits no activated signal, so no quick choice is applied.
    const QStringList choices = QuickChoiceTexts();
    for (int i = 0; i < RowCount(); ++i) {
        PaintRow(i);
        m_lists[static_cast<size_t>(i)]->addItems(choices);
        m_lists[static_cast<size_t>(i)]->setCurrentIndex(0);
    }
    SetTwipsGeometry(m_cmdHelp, layout.CmdHelp);
    SetTwipsGeometry(m_cmdCancel, layout.CmdCancel);
    SetTwipsGeometry(m_cmdOK, layout.CmdOk);
    SetFixedOuterSize(this, layout.Outer, kDialogFrame);

    // setChecked emits no clicked signal, so optSel_Click is called directly to show the mode's
    // rows and tell the list.
    const int mode = m_list.IsSingle() ? 0 : 1;
    m_optSel[static_cast<size_t>(mode)]->setChecked(true);
    optSel_Click(mode);
    // The window opens with the keyboard on its first row.
    m_grids[static_cast<size_t>(mode == 0 ? bcMain : 0)]->setFocus();
}

void FBalls::PaintRow(int i)
{
    CFlexGrid* grid = m_grids[static_cast<size_t>(i)];
    // Covers every cell of the grid, rows times five. For example, a three-row grid repaints
    // values 0 to 14: selected ones in the selected colour, the rest with the empty colour.
    for (int v = 0; v < grid->Rows() * number_grid::kCols; ++v)
        PaintNumberCell(grid, v, m_list.Selected(i, v) ? m_selectedColour : QColor());
}

void FBalls::ToggleNumber(int i, int v)
{
    // Negative values carry no cell and are ignored.
    if (v < 0)
        return;
    // Toggle refuses a value outside the range; then nothing changes and only the message shows.
    if (!m_list.Toggle(i, v)) {
        TellOutOfRange();
        return;
    }
    // Only the toggled cell is repainted, from the list's new state.
    PaintNumberCell(m_grids[static_cast<size_t>(i)], v, m_list.Selected(i, v) ? m_selectedColour : QColor());
}

void FBalls::CboBc_Click(int i)
{
    // Calls are ignored while the flag is set, which covers Form_Load and re-entry from the quick
    // choice below.
    if (m_isBusy)
        return;
    const QScopedValueRollback<bool> busy(m_isBusy, true);
    // A quick choice can change many cells of row i, so the whole row is repainted afterwards.
    m_list.ApplyQuickChoice(i, m_lists[static_cast<size_t>(i)]->currentIndex());
    PaintRow(i);
}

void FBalls::optSel_Click(int index)
{
    const bool single = index == 0;
    for (int i = 0; i < RowCount(); ++i) {
        // Row 0 is shown only in group mode and rows 1 and up only in single mode. With single
        // true, row 0 gives false and row 2 gives true.
        const bool shown = (i == 0) != single;
        m_captions[static_cast<size_t>(i)]->setVisible(shown);
        m_grids[static_cast<size_t>(i)]->setVisible(shown);
        m_lists[static_cast<size_t>(i)]->setVisible(shown);
    }
    // The list records the mode, the same flag Form_Load read from IsSingle to tick an option.
    m_list.SetIsSingle(single);
}

void FBalls::cmdOK_Click()
{
    // Closing as confirmed is what the opener checks before reading the selections.
    CloseConfirmed();
}

void FBalls::cmdCancel_Click()
{
    CloseCancelled();
}

void FBalls::CmdHelp_Click()
{
    ShowHelpPage();
}

} // namespace kelton
