// The filter window: its design, the build from the current game, showing
// and closing, and the layout of the window and its panels. The panels'
// behaviour is in filter_form_set.cpp (bet settings), filter_form_chip.cpp
// (conditions) and filter_form_result.cpp (bet results).

#include "filter/ui/filter_form.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QTabBar>
#include <QWheelEvent>

#include "core/msg_service.h"
#include "data/condition_slots.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "filter/bet_commands.h"
#include "filter/result_grid.h"
#include "host/ui/shell_windows.h"
#include "host/ui/tool_icons.h"
#include "host/ui/xp_toolbar.h"
#include "platform/name_tables.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/grid_popup.h"
#include "platform/ui/message_box.h"
#include "platform/ui/page_keys.h"
#include "platform/ui/screen_twips.h"
#include "platform/ui/tab_chain.h"

namespace kelton {

using namespace Qt::StringLiterals;
namespace D = FilterDesign;

namespace {

// Each condition name label carries its row index under this property; eventFilter reads it on a
// mouse release and runs LblFilter_Click for that row.
constexpr char kRowProperty[] = "conditionRow";
// The value boxes open the picker on a click: the box's row, or -1 for the
// three tolerance boxes.
constexpr char kValueBoxProperty[] = "valueBoxRow";

// The tooltip shared by the total tolerance box and every condition value box; MakePageHeader
// builds its own header tips from the same first sentence plus an example of its own.
const QString kValueTip = u"用空格分开每个值,对于连续的值可以用-号连起来。如：3 5-9 13 "_s;

QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent)
{
    // With autoDefault off, a button that takes the focus does not become the default button, so
    // Return in another control does not press it.
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QCheckBox* MakeCheck(const QString& text, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

// A value-set box: it shows the stored set; the value picker edits it.
QLineEdit* MakeValueBox(const QString& name, const QString& tip, QWidget* parent)
{
    // The box is read-only, so its text changes only through code; the property that lets
    // eventFilter open the picker from it is set by ConnectControls or BuildConditionRow, not
    // here.
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setToolTip(tip);
    return box;
}

} // namespace

// The order matters: the three Make*Panel calls create every fixed control before ConnectControls
// wires them, and ConnectControls relies on all of them existing. Condition rows are not made
// here; BuildConditionRow creates and connects them later.
fFilter::fFilter(GameDocument& doc, const ShellWindows& windows, SchemePanelLink sidePanel, QWidget* parent)
    : CChildForm(u"fFilter"_s, u"缩水过滤"_s, parent), m_doc(doc), m_sidePanel(std::move(sidePanel)),
      m_windows(windows)
{
    // The two settings frames lie in a view of their own, which scrolls
    // them sideways where the window is too narrow for them and the bet
    // results beside them.
    m_settingsView = new QScrollArea(this);
    m_settingsView->setObjectName(u"picSettings"_s);
    m_settingsView->setFrameShape(QFrame::NoFrame);
    m_settingsView->setFocusPolicy(Qt::NoFocus);
    m_settingsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_settingsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The inner box keeps the size Form_Resize gives it (kSettingsWidth wide), so a view narrower
    // than that scrolls instead of squeezing the two frames. Form_Resize switches the horizontal
    // bar on when the columns scroll.
    m_settingsView->setWidgetResizable(false);
    m_settingsView->viewport()->setAutoFillBackground(false);
    auto* settings = new QWidget;
    settings->setObjectName(u"picSettingsBox"_s);
    m_settingsView->setWidget(settings);
    m_ui.FraSet = new QGroupBox(u"投注设置"_s, settings);
    m_ui.FraSet->setObjectName(u"FraSet"_s);
    m_ui.FraChipIn = new QGroupBox(u"过滤设置"_s, settings);
    m_ui.FraChipIn->setObjectName(u"FraChipIn"_s);
    // The result frame is a child of the window itself, not of the scrolled box, so it never
    // scrolls with the settings; Form_Resize places it at the left edge that LayoutFilterColumns
    // returns.
    m_ui.FraResult = new QGroupBox(u"投注结果"_s, this);
    m_ui.FraResult->setObjectName(u"FraResult"_s);
    for (QGroupBox* frame : {m_ui.FraSet, m_ui.FraChipIn, m_ui.FraResult})
        frame->hide(); // until the build has filled them
    Place(m_ui.FraSet, D::FraSet);
    Place(m_ui.FraChipIn, D::FraChipIn);
    Place(m_ui.FraResult, D::FraResult);

    // Each panel is built at its design size here; real heights come from Form_Resize after the
    // window is loaded.
    MakeSetPanel();
    MakeChipPanel();
    MakeResultPanel();
    ConnectControls();
    SubscribeToDocument();
    // Design sizes are outer-window twips; subtracting the chrome and converting gives the client
    // area in pixels. The minimum size is worked out the same way from the smallest shown width
    // and height.
    resize(TwipsToScreenPixels(D::kWindowWidth - D::kChromeWidth, this),
           TwipsToScreenPixels(D::kWindowHeight - D::kChromeHeight, this));
    // The frames are laid out down to this size; a smaller frame scrolls.
    setMinimumSize(TwipsToScreenPixels(D::kMinShownWidth - D::kChromeWidth, this),
                   TwipsToScreenPixels(D::kMinWindowHeight - D::kChromeHeight, this));
}

fFilter::~fFilter() = default;

// The window repaints what the document announces while it is loaded; one
// unloaded for real (closed while the program closes its windows) shows
// nothing any more.
void fFilter::SubscribeToDocument()
{
    GameDocument& doc = m_doc;
    // Connecting with this window as the context means Qt drops these connections when the window
    // is destroyed; while it lives, FormOpen() decides whether anything is repainted.
    connect(&doc, &GameDocument::markChanged, this, [this](int16_t pos, int16_t ball) {
        if (FormOpen())
            RefreshBall(pos, ball);
    });
    connect(&doc, &GameDocument::conditionsChanged, this, [this] {
        if (FormOpen())
            RefreshFilter();
    });
    // One lambda serves the statistics signal; it repaints the whole window through RefreshForm.
    const auto refreshForm = [this] {
        if (FormOpen())
            RefreshForm();
    };
    // Rebuilt statistics repaint the window, which stays; a replacement of
    // the draws unloads it and makes it anew.
    connect(&doc, &GameDocument::statisticsRebuilt, this, refreshForm);
    connect(&doc, &GameDocument::betsChanged, this, [this] {
        if (!FormOpen())
            return;
        // QScopedValueRollback restores the earlier value of m_isBusy on return, so a busy state
        // that was already running stays set. While busy, Form_Resize returns at once, so a resize
        // during the count is skipped.
        const QScopedValueRollback busy(m_isBusy, true);
        ShowResultCount();
    });
}

// Every design box goes through here: each twips field is converted on its own, so a widget's
// right edge is left plus converted width, not a converted right edge.
void fFilter::Place(QWidget* widget, const TwipsBox& box) const
{
    widget->setGeometry(TwipsToScreenPixels(box.Left, this), TwipsToScreenPixels(box.Top, this),
                        TwipsToScreenPixels(box.Width, this), TwipsToScreenPixels(box.Height, this));
}

// A pair of separator lines: an etched line across the panel.
QFrame* fFilter::MakeEtchedLine(QWidget* parent, const QString& name)
{
    // The line gets no geometry here; PlaceEtchedLine sets it, at a fixed 2 pixels high.
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void fFilter::PlaceEtchedLine(QFrame* line, int16_t left, int16_t y, int16_t right) const
{
    // The width is clamped at 0, so a right edge left of the start (right - left negative) gives
    // an empty line instead of a negative width.
    line->setGeometry(TwipsToScreenPixels(left, this), TwipsToScreenPixels(y, this),
                      std::max(0, TwipsToScreenPixels(right - left, this)), 2);
}

// ---------------------------------------------------------------------------
// Design

void fFilter::MakeSetPanel()
{
    // The panel sits inset inside its frame, 80 twips narrower than the frame; its kPanelHeight is
    // temporary until Form_Resize sets m_panelHeight.
    m_ui.picSet = new QWidget(m_ui.FraSet);
    m_ui.picSet->setObjectName(u"picSet"_s);
    m_ui.picSet->setAutoFillBackground(true);
    Place(m_ui.picSet,
          {D::kPanelLeft, D::kPanelTop, static_cast<int16_t>(D::FraSet.Width - 80), D::kPanelHeight});

    m_lblNumName = new QLabel(u"投注期号："_s, m_ui.picSet);
    m_lblNumName->setObjectName(u"LblNumName"_s);
    Place(m_lblNumName, D::LblNumName);
    m_ui.cboNumName = new QComboBox(m_ui.picSet);
    m_ui.cboNumName->setObjectName(u"cboNumName"_s);
    // One item per drawn issue, thousands of them: held as plain strings
    // and handed over in one go (FillTargetIssues).
    m_issueItems = new QStringListModel(m_ui.cboNumName);
    m_ui.cboNumName->setModel(m_issueItems);
    // The buddy lets the label's mnemonic move the focus into the issue list.
    m_lblNumName->setBuddy(m_ui.cboNumName);
    Place(m_ui.cboNumName, D::cboNumName);
    m_ui.LblBall = new QLabel(m_ui.picSet);
    m_ui.LblBall->setObjectName(u"LblBall"_s);
    Place(m_ui.LblBall, D::LblBall);
    m_lineSet1 = MakeEtchedLine(m_ui.picSet, u"LineSet1"_s);

    // Four digit rows, indices 0 to 3, each with a caption, a five-column grid and a preset list,
    // all placed at the row's design top.
    for (size_t i = 0; i < 4; ++i) {
        const int16_t top = D::kDigitRowTop[i];
        const QString caption = BetGridCaption(static_cast<int16_t>(i));
        auto* label = new QLabel(caption, m_ui.picSet);
        label->setObjectName(u"LblBc%1"_s.arg(i));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Labels and grids are 495 twips high; each grid is five digit columns wide plus 60 twips.
        Place(label, {D::kDigitLabelLeft, top, D::kDigitLabelWidth, 495});
        m_ui.LblBc[i] = label;

        auto* grid = new CFlexGrid(m_ui.picSet);
        grid->setObjectName(u"msgBc%1"_s.arg(i));
        grid->setAccessibleName(caption);
        grid->SetFixedRows(0);
        grid->SetFixedCols(0);
        // No selection highlight is drawn; the cells show what PaintDigitCell paints on them.
        grid->SetHighLight(GridHighLight::Never);
        grid->SetMousePointer(Qt::PointingHandCursor);
        Place(grid, {D::kDigitGridLeft, top, 5 * D::kDigitColWidth + 60, 495});
        m_ui.msgBc[i] = grid;

        auto* presets = new QComboBox(m_ui.picSet);
        presets->setObjectName(u"CboBc%1"_s.arg(i));
        presets->setAccessibleName(caption);
        Place(presets, {D::kDigitPresetLeft, top, D::kDigitPresetWidth, 300});
        m_ui.CboBc[i] = presets;
        for (QWidget* w :
             {static_cast<QWidget*>(label), static_cast<QWidget*>(grid), static_cast<QWidget*>(presets)})
            w->setVisible(i != 0);
    }

    // Tab takes the digit rows as they are shown, from the hundreds down.
    SetTabChain({m_ui.cboNumName, m_ui.msgBc[0], m_ui.CboBc[0], m_ui.msgBc[3], m_ui.CboBc[3], m_ui.msgBc[2],
                 m_ui.CboBc[2], m_ui.msgBc[1], m_ui.CboBc[1]});

    m_lineSet3 = MakeEtchedLine(m_ui.picSet, u"LineSet3"_s);
    // The group belongs to the window; each option's id is its index, which idClicked hands to
    // optSel_Click.
    m_optGroup = new QButtonGroup(this);
    const QString types[kBetTypeCount] = {u"单选投注"_s, u"所有组选"_s, u"组３投注"_s, u"组６投注"_s,
                                          u"豹子号"_s};
    for (int i = 0; i < kBetTypeCount; ++i) {
        auto* option = new QRadioButton(types[i], m_ui.picSet);
        option->setObjectName(u"optSel%1"_s.arg(i));
        m_optGroup->addButton(option, i);
        // m_optTop keeps each option's current top, e.g. kOptTop + 2 * kOptPitch for the third;
        // picSet_Resize hands these to LayoutSetPanel and stores the tops it returns.
        m_optTop[static_cast<size_t>(i)] = static_cast<int16_t>(D::kOptTop + i * D::kOptPitch);
        Place(option, {D::kOptLeft, m_optTop[static_cast<size_t>(i)], D::kOptWidth, D::kOptHeight});
        m_ui.optSel[static_cast<size_t>(i)] = option;
    }
    // The first bet type starts ticked; Form_Load sets the document's bet type to match when no
    // bets exist.
    m_ui.optSel[0]->setChecked(true);
    // Tab stops on the bet type ticked, the arrows move over the others.
    TabToTickedOptions(*m_ui.picSet);
    m_lineSet7 = MakeEtchedLine(m_ui.picSet, u"LineSet7"_s);
    m_ui.cmdSingle = MakeButton(u"投注 >>"_s, u"cmdSingle"_s, m_ui.picSet);
    Place(m_ui.cmdSingle, D::cmdSingle);
    const int16_t width = D::FraSet.Width - 80;
    PlaceEtchedLine(m_lineSet1, 0, D::kLineSet1Y, width);
    PlaceEtchedLine(m_lineSet3, 0, D::kLineSet3Y, width);
}

void fFilter::MakeChipPanel()
{
    m_ui.picChipIn = new QWidget(m_ui.FraChipIn);
    m_ui.picChipIn->setObjectName(u"picChipIn"_s);
    // The condition panel is 120 twips narrower than its frame.
    Place(m_ui.picChipIn,
          {D::kPanelLeft, D::kPanelTop, static_cast<int16_t>(D::FraChipIn.Width - 120), D::kPanelHeight});

    // A styled frame below the tab bar serves as the tabs' body; picChipIn_Resize overlaps it with
    // the tabs by one pixel.
    m_tabBody = new QFrame(m_ui.picChipIn);
    m_tabBody->setObjectName(u"tspChipInBody"_s);
    m_tabBody->setFrameShape(QFrame::StyledPanel);
    m_ui.tspChipIn = new QTabBar(m_ui.picChipIn);
    m_ui.tspChipIn->setObjectName(u"tspChipIn"_s);
    InstallPageKeys(*m_ui.tspChipIn, *this);
    m_ui.tspChipIn->setExpanding(false);
    m_ui.tspChipIn->setUsesScrollButtons(true);
    m_ui.tspChipIn->setElideMode(Qt::ElideNone);
    // The first tab is the page of other filters, then one tab per name in kViewNames. The tabs
    // exist before ConnectControls connects currentChanged, so the change made by the first addTab
    // does not reach tspChipIn_Click.
    m_ui.tspChipIn->addTab(u"其它过滤"_s);
    for (const char16_t* view : kViewNames)
        m_ui.tspChipIn->addTab(QString::fromUtf16(view));

    m_ui.picChipIn1 = new QWidget(m_ui.picChipIn);
    m_ui.picChipIn1->setObjectName(u"picChipIn1"_s);
    Place(m_ui.picChipIn1, D::picChipIn1);

    // The data page: its header over the rows' columns, then the rows; the
    // other page's header has the same shape.
    MakePageHeader(
        {m_ui.picChipInDataHeader, m_ui.cmdSelAll, m_ui.chkFilterErr, m_ui.TxtFilterErr, m_ui.cmdSelErr},
        {u"picChipInDataHeader"_s, u"cmdSelAll"_s, u"chkFilterErr"_s, u"子容错"_s, u"TxtFilterErr"_s,
         u"cmdSelErr"_s},
        D::chkFilterErr, u"如：0-3 10 "_s);
    // The rows scroll inside an area of their own below the header, which
    // cuts them off at its edges: scrolled, they never cover the header or
    // the controls under the panel.
    m_rowsArea = new QScrollArea(m_ui.picChipIn1);
    // Both bars are off and the area takes no focus: vslChipIn drives it in twips, and the area
    // scrolls by itself only when focus moves to a row out of sight.
    m_rowsArea->setObjectName(u"picChipInRows"_s);
    m_rowsArea->setFrameShape(QFrame::NoFrame);
    m_rowsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsArea->setFocusPolicy(Qt::NoFocus);
    m_ui.picChipInData = new QWidget;
    m_ui.picChipInData->setObjectName(u"picChipInData"_s);
    // The filter lets eventFilter catch wheel events over the rows and pass them to vslChipIn.
    m_ui.picChipInData->installEventFilter(this);
    m_rowsArea->setWidget(m_ui.picChipInData);
    // Tabbing to a row out of sight scrolls the area; the bar follows.
    connect(m_rowsArea->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int pixels) {
        // vslChipIn_Change sets m_scrollingRows while it moves the area, so its own move is not
        // written back to the bar; otherwise the area's pixel value is converted to twips and
        // rounded into the bar.
        if (!m_scrollingRows)
            m_ui.vslChipIn->setValue(static_cast<int>(std::lround(ScreenPixelsToTwips(pixels, this))));
    });

    // The header of the other page is shaped like the data page's; MakeOtherPage hides it.
    MakePageHeader({m_ui.picChipInOtherHeader, m_ui.cmdSelAllOther, m_ui.chkOtherErr, m_ui.TxtOtherErr,
                    m_ui.cmdSelErrOther},
                   {u"picChipInOtherHeader"_s, u"cmdSelAllOther"_s, u"chkOtherErr"_s, u"容错"_s,
                    u"TxtOtherErr"_s, u"cmdSelErrOther"_s},
                   D::chkOtherErr, u"如：0-3 6"_s);
    MakeOtherPage();

    // The bar counts in twips: an arrow moves 100, a page 1000; picChipIn1_Resize sets its
    // maximum.
    m_ui.vslChipIn = new QScrollBar(Qt::Vertical, m_ui.picChipIn1);
    m_ui.vslChipIn->setObjectName(u"vslChipIn"_s);
    m_ui.vslChipIn->setMinimum(0);
    m_ui.vslChipIn->setSingleStep(100);
    m_ui.vslChipIn->setPageStep(1000);
    // The keyboard stays with the panel.
    m_ui.vslChipIn->setFocusPolicy(Qt::NoFocus);
    Place(m_ui.vslChipIn, D::vslChipIn);

    // The total tolerance switch and its value box sit below the tab body; picChipIn_Resize moves
    // them with the panel's height.
    m_ui.ChkErr = MakeCheck(u"数据总容错"_s, u"ChkErr"_s, m_ui.picChipIn);
    Place(m_ui.ChkErr, D::ChkErr);
    m_ui.TxtErr = MakeValueBox(u"TxtErr"_s, kValueTip, m_ui.picChipIn);
    Place(m_ui.TxtErr, D::TxtErr);
    m_ui.cmdChipInVali = MakeButton(u"验证"_s, u"cmdChipInVali"_s, m_ui.picChipIn);
    Place(m_ui.cmdChipInVali, D::cmdChipInVali);
    m_ui.cmdChipInNearLay = MakeButton(u"条件取值"_s, u"cmdChipInNearLay"_s, m_ui.picChipIn);
    Place(m_ui.cmdChipInNearLay, D::cmdChipInNearLay);
}

void fFilter::MakePageHeader(PageHeader header, const PageHeaderNames& names, const TwipsBox& switchBox,
                             const QString& example)
{
    // Both headers are built alike; only the switch's box, its caption and the example in the
    // tooltip differ between them.
    header.Box = new QWidget(m_ui.picChipIn1);
    header.Box->setObjectName(names.Box);
    Place(header.Box, D::picChipInHeader);
    header.SelAll = MakeButton(u"选中"_s, names.SelAll, header.Box);
    Place(header.SelAll, D::cmdSelAll);
    header.ErrSwitch = MakeCheck(names.SwitchCaption, names.ErrSwitch, header.Box);
    Place(header.ErrSwitch, switchBox);
    header.ErrValues = MakeValueBox(
        names.ErrValues, u"用空格分开每个值,对于连续的值可以用-号连起来。"_s + example, header.Box);
    Place(header.ErrValues, D::TxtFilterErr);
    header.SelErr = MakeButton(u"容错"_s, names.SelErr, header.Box);
    Place(header.SelErr, D::cmdSelErr);
    // The separator takes the box's name plus "Line" and spans the header's design width.
    PlaceEtchedLine(MakeEtchedLine(header.Box, names.Box + u"Line"_s), 0, D::kHeaderLineY,
                    D::picChipInHeader.Width);
}

fFilter::OtherRow fFilter::OtherFilterRow(size_t index)
{
    // The three rows of the other page in one fixed order: match, history, gather. MakeOtherPage
    // and ConnectControls use the same order.
    const std::array<OtherRow, 3> rows{{{m_ui.chkMatch, m_ui.cmdMatch, m_ui.chkMatchErr},
                                        {m_ui.chkHistory, m_ui.cmdHistory, m_ui.chkHistoryErr},
                                        {m_ui.chkGather, m_ui.cmdGather, m_ui.ChkGatherErr}}};
    // at() throws std::out_of_range for any index above 2.
    return rows.at(index);
}

void fFilter::MakeOtherPage()
{
    m_ui.PicChipInOther = new QWidget(m_ui.picChipIn1);
    m_ui.PicChipInOther->setObjectName(u"PicChipInOther"_s);
    Place(m_ui.PicChipInOther, D::PicChipInOther);
    // These two arrays follow the row order of OtherFilterRow; each name forms the object names,
    // e.g. "chkMatch" and "cmdMatch".
    const QString switches[3] = {u"匹配过滤"_s, u"历史开奖过滤"_s, u"相生相克过滤"_s};
    const QString names[3] = {u"Match"_s, u"History"_s, u"Gather"_s};
    for (size_t i = 0; i < 3; ++i) {
        const int16_t top = D::kOtherTop[i];
        OtherRow row = OtherFilterRow(i);
        row.Switch = MakeCheck(switches[i], u"chk"_s + names[i], m_ui.PicChipInOther);
        Place(row.Switch, {D::kOtherSwitchLeft, top, D::kOtherSwitchWidth, D::kOtherLineHeight});
        row.SetUp = MakeButton(u"设置"_s, u"cmd"_s + names[i], m_ui.PicChipInOther);
        Place(row.SetUp, {D::kOtherButtonLeft, top, D::kOtherButtonWidth, D::kOtherLineHeight});
        // The third row's tolerance switch is named "ChkGatherErr"; the others follow "chk" + name
        // + "Err", e.g. "chkHistoryErr".
        row.ErrSwitch = MakeCheck(QString(), (i == 2 ? u"ChkGatherErr"_s : u"chk"_s + names[i] + u"Err"_s),
                                  m_ui.PicChipInOther);
        row.ErrSwitch->setAccessibleName(switches[i] + u"容错"_s);
        // The tolerance switches have no caption, so the accessible name carries the filter's
        // caption; they start disabled.
        row.ErrSwitch->setEnabled(false);
        Place(row.ErrSwitch, {D::kOtherErrLeft, top, 255, D::kOtherLineHeight});
    }
    m_lblOtherMsg = new QLabel(u"特别提示：本级容错不算入数据总容错"_s, m_ui.PicChipInOther);
    m_lblOtherMsg->setObjectName(u"LblOtherMsg"_s);
    m_lblOtherMsg->setStyleSheet(u"color: blue"_s);
    Place(m_lblOtherMsg, D::LblOtherMsg);
    // The data page shows first; the other page and its header stay hidden.
    m_ui.PicChipInOther->hide();
    m_ui.picChipInOtherHeader->hide();
}

void fFilter::MakeResultPanel()
{
    m_ui.picResult = new QWidget(m_ui.FraResult);
    m_ui.picResult->setObjectName(u"picResult"_s);
    // The panel width comes from m_resultPanelWidth, which Form_Resize later replaces.
    Place(m_ui.picResult, {D::kPanelLeft, D::kPanelTop, m_resultPanelWidth, D::kPanelHeight});

    m_ui.tbrResult = new CXpToolBar(u"tbrResult"_s, m_ui.picResult);
    m_ui.tbrResult->setObjectName(u"tbrResult"_s);
    m_ui.tbrResult->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_ui.tbrResult->setIconSize(QSize(16, 16));
    // Three buttons in a fixed order: undo, redo and refresh; BuildFilterWindow reaches the first
    // two as Button(0) and Button(1).
    m_ui.tbrResult->AddButton(u"Prev"_s, u"撤消"_s, u"撤消"_s, ToolIcon(u"Prev"_s));
    m_ui.tbrResult->AddButton(u"Next"_s, u"重复"_s, u"重复"_s, ToolIcon(u"Next"_s));
    m_ui.tbrResult->AddButton(u"Refresh"_s, u"刷新"_s, u"刷新"_s, ToolIcon(u"Refresh"_s));
    // Undo and redo have no menu entry: Tab stops on the buttons, Space
    // presses them.
    for (QAction* button : m_ui.tbrResult->actions()) {
        // widgetForAction can return null; only actions that have a widget get tab focus.
        if (QWidget* control = m_ui.tbrResult->widgetForAction(button))
            control->setFocusPolicy(Qt::TabFocus);
    }
    Place(m_ui.tbrResult, D::tbrResult);
    m_lineResult3 = MakeEtchedLine(m_ui.picResult, u"LineResult3"_s);

    m_ui.msgResult = new CFlexGrid(m_ui.picResult);
    m_ui.msgResult->setObjectName(u"msgResult"_s);
    m_ui.msgResult->setAccessibleName(u"投注结果"_s);
    m_ui.msgResult->SetToolTipText(u"这里按下鼠标右键，可以对投注结果进行操作！"_s);
    // A click selects a whole bet row.
    m_ui.msgResult->SetSelectionMode(GridSelectionMode::ByRow);
    Place(m_ui.msgResult, D::msgResult);

    m_ui.lblCount = new QLabel(u"投注数："_s, m_ui.picResult);
    m_ui.lblCount->setObjectName(u"lblCount"_s);
    Place(m_ui.lblCount, D::lblCount);
    m_lineResult1 = MakeEtchedLine(m_ui.picResult, u"LineResult1"_s);
    m_ui.cmdGetFilter = MakeButton(u"过滤  V"_s, u"cmdGetFilter"_s, m_ui.picResult);
    // The two buttons get their places only in picResult_Resize.
    m_ui.cmdPrintFilter = MakeButton(u"打印"_s, u"cmdPrintFilter"_s, m_ui.picResult);
    // Without the print window (tests that leave it out) the button rests.
    m_ui.cmdPrintFilter->setEnabled(static_cast<bool>(m_windows.PrintPreview));
    MakeResultShortcuts();
}

void fFilter::ConnectControls()
{
    // activated fires only on a user's choice, not when code sets the index, so selecting the
    // issue during the build does not run cboNumName_Click.
    connect(m_ui.cboNumName, &QComboBox::activated, this, [this] { cboNumName_Click(); });
    for (int i = 0; i < 4; ++i) {
        // Each lambda captures its own row i by value.
        connect(m_ui.CboBc[static_cast<size_t>(i)], &QComboBox::activated, this,
                [this, i] { CboBc_Click(i); });
        CFlexGrid* grid = m_ui.msgBc[static_cast<size_t>(i)];
        connect(grid, &CFlexGrid::Click, this, [this, i] { msgBc_Click(i); });
        // The arrows move over the digits; Space toggles the current one.
        connect(grid, &CFlexGrid::KeyDown, this, [this, i](QKeyEvent* event) {
            // Only an unmodified Space is taken and accepted; every other key, the arrows
            // included, goes on to the grid.
            if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
                event->accept();
                msgBc_Click(i);
            }
        });
    }
    connect(m_optGroup, &QButtonGroup::idClicked, this, [this](int id) { optSel_Click(id); });
    connect(m_ui.cmdSingle, &QPushButton::clicked, this, &fFilter::cmdSingle_Click);
    // currentChanged fires on every change of the tab, whether from code or the user.
    connect(m_ui.tspChipIn, &QTabBar::currentChanged, this, [this] { tspChipIn_Click(); });
    connect(m_ui.vslChipIn, &QScrollBar::valueChanged, this, [this] { vslChipIn_Change(); });
    connect(m_ui.chkFilterErr, &QCheckBox::clicked, this, &fFilter::chkFilterErr_Click);
    // qOverload<> picks the overload without arguments; the one taking an int serves the per-row
    // switches connected below.
    connect(m_ui.chkOtherErr, &QCheckBox::clicked, this, qOverload<>(&fFilter::chkOtherErr_Click));
    connect(m_ui.ChkErr, &QCheckBox::clicked, this, &fFilter::ChkErr_Click);
    for (int i = 0; i < 3; ++i) {
        const OtherRow row = OtherFilterRow(static_cast<size_t>(i));
        connect(row.Switch, &QCheckBox::clicked, this, [this, i] { chkOther_Click(i); });
        connect(row.ErrSwitch, &QCheckBox::clicked, this, [this, i] { chkOtherErr_Click(i); });
    }
    connect(m_ui.cmdSelAll, &QPushButton::clicked, this, &fFilter::cmdSelAll_Click);
    connect(m_ui.cmdSelErr, &QPushButton::clicked, this, &fFilter::cmdSelErr_Click);
    connect(m_ui.cmdSelAllOther, &QPushButton::clicked, this, &fFilter::cmdSelAllOther_Click);
    connect(m_ui.cmdSelErrOther, &QPushButton::clicked, this, &fFilter::cmdSelErrOther_Click);
    for (QLineEdit* box : {m_ui.TxtErr, m_ui.TxtFilterErr, m_ui.TxtOtherErr}) {
        // The three tolerance boxes carry row -1, so eventFilter can tell them from condition rows
        // when it opens the picker.
        box->setProperty(kValueBoxProperty, -1);
        box->installEventFilter(this);
    }
    connect(m_ui.tbrResult, &CXpToolBar::ButtonClick, this,
            [this](QAction* button) { tbrResult_ButtonClick(CXpToolBar::Key(button)); });
    connect(m_ui.msgResult, &CFlexGrid::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                msgResult_MouseUp(button, pos);
            });
    connect(m_ui.msgResult, &CFlexGrid::DblClick, this, [this] { ViewFilterSel(); });
    // A mouse press marks the bets as being used by mouse; a key press in eventFilter marks them
    // as keyboard again.
    connect(m_ui.msgResult, &CFlexGrid::MouseDown, this, [this] { m_resultByKeys = false; });
    connect(m_ui.msgResult, &CFlexGrid::KeyDown, this,
            [this](QKeyEvent* event) { msgResult_KeyDown(event); });
    // When the grid has a focus proxy, its events go to eventFilter, which tracks keyboard use and
    // handles focus coming into the bets.
    if (QWidget* cells = m_ui.msgResult->focusProxy())
        cells->installEventFilter(this);
    connect(m_ui.cmdGetFilter, &QPushButton::clicked, this, &fFilter::cmdGetFilter_Click);
    connect(m_ui.cmdChipInVali, &QPushButton::clicked, this, &fFilter::VerifyScheme);
    connect(m_ui.cmdChipInNearLay, &QPushButton::clicked, this, &fFilter::cmdChipInNearLay_Click);
    connect(m_ui.cmdMatch, &QPushButton::clicked, this, &fFilter::cmdMatch_Click);
    connect(m_ui.cmdHistory, &QPushButton::clicked, this, &fFilter::cmdHistory_Click);
    connect(m_ui.cmdGather, &QPushButton::clicked, this, &fFilter::cmdGather_Click);
    connect(m_ui.cmdPrintFilter, &QPushButton::clicked, this, &fFilter::cmdPrintFilter_Click);
}

// ---------------------------------------------------------------------------
// Build

GameHandle fFilter::Game() const
{
    // The handle is tested as a bool in Form_Load and EnsureLoaded, where a false handle stops the
    // load.
    return m_doc.Game();
}

void fFilter::BuildFilterWindow()
{
    const auto game = Game();
    // Busy for the whole build: showing the frames sends resize events, and Form_Resize skips
    // them; Form_Load runs the layout once the build is done.
    const QScopedValueRollback busy(m_isBusy, true);
    const CLottorHead& head = game->HeadData;
    // Copied from the head, m_bcMain bounds the digit grids and condition rows and sizes the rows'
    // area.
    m_bcMain = head.BcMain;
    m_mrMain = head.MrMain;
    // p sets the top of the progress at p + 140; e.g. BM = 8 gives p = 250 and a top of 390. Steps
    // run 10 to 50, then per row, then p + 55 to p + 140.
    const int32_t p = (head.BM + 42) * 5;
    CMsg msg;
    MsgProgressGuard progress(msg, u"加载过滤窗口"_s, p + 140, 0, 0, false);

    // Target issues.
    progress.Step(10);
    FillTargetIssues(*game);
    // The last item, index count - 1, is selected as the target issue.
    SelectTargetIssue(m_ui.cboNumName->count() - 1);
    progress.Step(30);

    // Digit grids and their presets.
    for (int16_t j = 0; j <= m_bcMain; ++j)
        BuildDigitGrid(j, *game);
    // The grids are shown according to whether the first bet type is ticked.
    ShowDigitGrids(m_ui.optSel[0]->isChecked());
    progress.Step(40);

    BuildResultHeader(*game);
    progress.Step(45);

    // The two pages of the condition panel.
    m_ui.TxtErr->setText(u"0"_s);
    // Each build starts the total tolerance at "0" and applies it through TxtErr_Change; the other
    // page's tolerance is handled the same way below.
    TxtErr_Change();
    m_ui.picChipInDataHeader->move(0, 0);
    // The data widget is kRowsWidth by ConditionRowsHeight(m_bcMain) twips; the rows' area scrolls
    // over that height.
    m_ui.picChipInData->resize(TwipsToScreenPixels(D::kRowsWidth, this),
                               TwipsToScreenPixels(ConditionRowsHeight(m_bcMain), this));
    m_ui.TxtOtherErr->setText(u"0"_s);
    TxtOtherErr_Change();
    m_ui.picChipInOtherHeader->move(0, 0);
    m_ui.picChipInOtherHeader->hide();
    // The other page starts kRowsTop down, below its header, and stays hidden until its tab is
    // chosen.
    m_ui.PicChipInOther->move(0, TwipsToScreenPixels(D::kRowsTop, this));
    m_ui.PicChipInOther->hide();
    progress.Step(50);

    // Rows 0 to Slot::Position(m_bcMain) inclusive; each one advances the progress to i * 5 + 50.
    for (int16_t i = 0; i <= Slot::Position(m_bcMain); ++i) {
        BuildConditionRow(i);
        progress.Step(i * 5 + 50);
    }
    // Each row keeps its place in the keyboard's order.
    for (size_t i = 0; i < m_ui.chkFilter.size(); ++i) {
        // The chain starts after the header's tolerance button and runs switch, value box,
        // tolerance switch in each row, then on to the next row's switch.
        QWidget* previous = i == 0 ? static_cast<QWidget*>(m_ui.cmdSelErr) : m_ui.chkFilter2[i - 1];
        for (QWidget* next :
             {static_cast<QWidget*>(m_ui.chkFilter[i]), static_cast<QWidget*>(m_ui.TxtFilter[i]),
              static_cast<QWidget*>(m_ui.chkFilter2[i])}) {
            SetTabOrder(previous, next);
            previous = next;
        }
    }

    progress.Step(p + 55);
    // The frames appear one by one, settings, conditions, then results, with progress steps in
    // between.
    m_ui.FraSet->show();
    progress.Step(p + 90);
    m_ui.FraChipIn->show();
    progress.Step(p + 100);
    progress.Step(p + 120);
    // Undo and redo start disabled in a window built anew.
    m_ui.tbrResult->Button(0)->setEnabled(false);
    m_ui.tbrResult->Button(1)->setEnabled(false);
    m_ui.FraResult->show();
    progress.Step(p + 140);
    progress.Finish();
    m_ui.tbrResult->SetFlat(true);
}

void fFilter::BuildDigitGrid(int16_t index, const CLottorData& game)
{
    const CLottorHead& head = game.HeadData;
    CFlexGrid* grid = m_ui.msgBc[static_cast<size_t>(index)];
    const int16_t rows = DigitGridRows(head.BcDataLen);
    // Drawing is off while the cells are filled and back on only when every mark is painted.
    grid->SetRedraw(false);
    grid->SetCols(5);
    grid->SetRows(rows);
    // Each row as high as the first one and its line; the grid as large as
    // its cells within its frame.
    const auto rowTwips = static_cast<int16_t>(grid->RowHeight(0) + 40);
    int height = 0;
    for (int r = 0; r < rows; ++r) {
        grid->SetRowHeight(r, rowTwips);
        height += TwipsToScreenPixels(rowTwips, grid);
    }
    const int frame = 2 * grid->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, grid);
    grid->resize(5 * TwipsToScreenPixels(D::kDigitColWidth, grid) + frame, height + frame);
    for (int c = 0; c < 5; ++c) {
        grid->SetColAlignment(c, Qt::AlignCenter);
        grid->SetColWidth(c, D::kDigitColWidth);
        for (int r = 0; r < rows; ++r) {
            // Cell (r, c) shows the value 5r + c, up to BcDataLen; e.g. with BcDataLen 7 and two
            // rows, cells (1,3) and (1,4) would hold 8 and 9 and stay empty.
            const int v = 5 * r + c;
            if (v <= head.BcDataLen)
                grid->SetTextMatrix(r, c, QString::number(v));
        }
    }
    // The marks of the digits chosen before the window was built.
    for (int16_t v = 0; v < rows * 5; ++v)
        PaintDigitCell(index, v, game);
    grid->SetRedraw(true);

    QComboBox* presets = m_ui.CboBc[static_cast<size_t>(index)];
    // The presets are refilled on each build and the first one is selected.
    presets->clear();
    presets->addItems(PresetItems());
    SelectPreset(index, 0);
}

void fFilter::BuildConditionRow(int16_t index)
{
    // Widgets are created only for an index just past the vector's end, so rows must be built in
    // rising order from 0, as BuildFilterWindow does; a row that already exists is reused and only
    // relabelled and placed again.
    if (static_cast<int16_t>(m_ui.chkFilter.size()) - 1 < index) {
        // The new widgets start hidden and are shown at the end of this method, once they have
        // been placed.
        auto* on = new QCheckBox(m_ui.picChipInData);
        on->setObjectName(u"chkFilter%1"_s.arg(index));
        on->setToolTip(u"只有选中才对过滤起作用"_s);
        auto* name = new QLabel(m_ui.picChipInData);
        name->setObjectName(u"LblFilter%1"_s.arg(index));
        name->setAlignment(Qt::AlignCenter);
        name->setCursor(Qt::PointingHandCursor);
        name->setToolTip(u"点击查看近期走势"_s);
        // The label carries its row index, so a mouse release on it reaches LblFilter_Click
        // through eventFilter.
        name->setProperty(kRowProperty, index);
        name->installEventFilter(this);
        auto* value = MakeValueBox(u"TxtFilter%1"_s.arg(index), kValueTip, m_ui.picChipInData);
        auto* err = new QCheckBox(m_ui.picChipInData);
        err->setObjectName(u"chkFilter2_%1"_s.arg(index));
        err->setToolTip(u"只有选中，该指标才对容错起作用"_s);
        for (QWidget* w : {static_cast<QWidget*>(on), static_cast<QWidget*>(name),
                           static_cast<QWidget*>(value), static_cast<QWidget*>(err)})
            w->hide();
        // Each row's lambdas capture their own index by value.
        connect(on, &QCheckBox::clicked, this, [this, index] { chkFilter_Click(index); });
        connect(err, &QCheckBox::clicked, this, [this, index] { chkFilter2_Click(index); });
        // The value box carries its row index, which eventFilter passes to ValueBox_Click.
        value->setProperty(kValueBoxProperty, index);
        value->installEventFilter(this);
        m_ui.chkFilter.push_back(on);
        m_ui.LblFilter.push_back(name);
        m_ui.TxtFilter.push_back(value);
        m_ui.chkFilter2.push_back(err);
    }
    const auto i = static_cast<size_t>(index);
    const QString caption = ConditionName(index);
    m_ui.LblFilter[i]->setText(caption);
    // The caption is also kept under the "tag" property of the label.
    m_ui.LblFilter[i]->setProperty("tag", caption);
    m_ui.chkFilter[i]->setAccessibleName(caption);
    m_ui.TxtFilter[i]->setAccessibleName(caption);
    m_ui.chkFilter2[i]->setAccessibleName(caption + u"容错"_s);
    // ConditionRowAt gives the four twips boxes of the row: switch, name, value and tolerance
    // switch.
    const ConditionRowBoxes boxes = ConditionRowAt(index);
    Place(m_ui.chkFilter[i], boxes.Check);
    Place(m_ui.LblFilter[i], boxes.Name);
    Place(m_ui.TxtFilter[i], boxes.Value);
    Place(m_ui.chkFilter2[i], boxes.ErrCheck);
    for (QWidget* w : {static_cast<QWidget*>(m_ui.chkFilter[i]), static_cast<QWidget*>(m_ui.LblFilter[i]),
                       static_cast<QWidget*>(m_ui.TxtFilter[i]), static_cast<QWidget*>(m_ui.chkFilter2[i])})
        w->show();
}

void fFilter::BuildResultHeader(const CLottorData& game)
{
    const CLottorHead& head = game.HeadData;
    CFlexGrid* grid = m_ui.msgResult;
    grid->SetRedraw(false);
    // Columns, titles and widths all come from ResultGridColumns; the grid holds only the fixed
    // header row and a fixed first column.
    const std::vector<ResultColumn> columns = ResultGridColumns(head);
    grid->SetCols(static_cast<int>(columns.size()));
    grid->SetRows(1);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    for (size_t c = 0; c < columns.size(); ++c) {
        const int col = static_cast<int>(c);
        grid->SetTextMatrix(0, col, columns[c].Title);
        grid->SetColAlignment(col, Qt::AlignCenter);
        grid->SetColWidth(col, columns[c].Width);
    }
    // The selection spans row 0 from column 1 to the last column.
    grid->SetRow(0);
    grid->SetCol(1);
    grid->SetColSel(grid->Cols() - 1);
    // The widest numbers are kept for ResultCellText, which formats the cells.
    m_bcWidth = head.BcNumMaxLen;
    m_mrWidth = head.MrNumMaxLen;
    // The grid asks for each cell's text through this callback instead of storing the text.
    grid->SetTextSource([this](int row, int col) { return ResultCellText(row, col); });
    grid->SetRedraw(true);
}

// ---------------------------------------------------------------------------
// Loading, showing and closing

void fFilter::Form_Load()
{
    // The window loads once; without an open game it stays unloaded.
    if (m_loaded || !Game())
        return;
    BuildFilterWindow();
    // m_loaded turns true only after the build, so Form_Resize does nothing until the build has
    // ended.
    m_loaded = true;
    // A window built anew shows the bets the list already holds, and the
    // bet type they were made as.
    GameDocument& doc = m_doc;
    // Existing bets decide the ticked bet type; with none, the document is set back to the direct
    // type.
    const BetList& bets = doc.Bets();
    if (bets.BetCount() > 0)
        SelectBetType(static_cast<int>(bets.Type()));
    else
        doc.SetBetType(BetType::Direct); // the type the options start at
    SelectTab(2);
    // The resizes skipped during the build are made up here, now that m_loaded is true.
    Form_Resize();
    ShowResultCount();
}

// True once loaded; false with no game, or when the game's BcMain does not fit the window, in
// which case the user gets a message and nothing is built.
bool fFilter::EnsureLoaded()
{
    if (m_loaded)
        return true;
    const auto game = Game();
    if (!game)
        return false;
    if (!FilterWindowFits(game->HeadData.BcMain)) {
        MsgBox(nullptr, QMessageBox::Information, u"系统提示"_s, FilterWindowRefusal(game->HeadData.BcMain));
        return false;
    }
    Form_Load();
    return m_loaded;
}

void fFilter::ShowForm()
{
    // An unloaded window is never shown.
    if (EnsureLoaded())
        CChildForm::ShowForm();
}

bool fFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Events on the bet grid's focus proxy are handled here first and then passed to the base
    // class, apart from popup requests.
    if (m_ui.msgResult && watched == m_ui.msgResult->focusProxy()) {
        // The keyboard coming into the bets finds the current one in view;
        // the Menu key's own popup request is answered by the key.
        if (event->type() == QEvent::KeyPress)
            m_resultByKeys = true;
        // Only focus arriving by Tab, Backtab or a shortcut brings the current bet into view; a
        // click leaves the view as it is.
        if (event->type() == QEvent::FocusIn) {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                m_resultByKeys = true;
                ShowCurrentBet();
                break;
            default: // a click, the window coming back, a busy state ending
                break;
            }
        }
        // A popup request from the keyboard is swallowed here, since the key's own press answers
        // it.
        if (IsKeyboardPopupRequest(*event))
            return true;
        return CChildForm::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        // A value box opens its picker from the keyboard as on a click.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QVariant box = watched->property(kValueBoxProperty);
        const bool opens =
            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        // Keypad keys carry KeypadModifier, which is masked off: Enter on the keypad opens the
        // picker, while Shift+Space does not.
        if (box.isValid() && opens && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            ValueBox_Click(static_cast<QLineEdit*>(watched), box.toInt());
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // A release anywhere on a value box opens its picker; toInt() gives the row, or -1 for a
        // tolerance box.
        if (const QVariant box = watched->property(kValueBoxProperty); box.isValid()) {
            ValueBox_Click(static_cast<QLineEdit*>(watched), box.toInt());
            return true;
        }
        const QVariant row = watched->property(kRowProperty);
        auto* label = qobject_cast<QLabel*>(watched);
        // A name label reacts only when the button is released inside it, so a press dragged off
        // the label does nothing.
        if (row.isValid() && label &&
            label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            LblFilter_Click(row.toInt());
            return true;
        }
    }
    // The wheel is always swallowed over the rows, so the area never scrolls itself; the bar gets
    // the event only while it is visible.
    if (watched == m_ui.picChipInData && event->type() == QEvent::Wheel) {
        // The wheel over the rows scrolls them through the bar.
        if (m_ui.vslChipIn->isVisible())
            QCoreApplication::sendEvent(m_ui.vslChipIn, event);
        return true;
    }
    return CChildForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Layout

int32_t fFilter::OuterWidthTwips() const
{
    // Client pixels are turned into outer-window twips, the units of the design; the cast cuts off
    // any fraction.
    return static_cast<int32_t>(ScreenPixelsToTwips(width(), this)) + D::kChromeWidth;
}

int32_t fFilter::OuterHeightTwips() const
{
    return static_cast<int32_t>(ScreenPixelsToTwips(height(), this)) + D::kChromeHeight;
}

void fFilter::resizeEvent(QResizeEvent* event)
{
    CChildForm::resizeEvent(event);
    // Every resize runs the layout, which itself returns while the window is busy or unloaded.
    Form_Resize();
}

void fFilter::Form_Resize()
{
    // During the build or a result count, and before loading, there is nothing to lay out.
    if (m_isBusy || !m_loaded)
        return;
    // Where the settings scroll sideways, their bar takes its height from
    // all three frames, which keep one bottom line.
    // A window as wide as designed, in whole pixels, is not narrower for
    // the rounding of its twips.
    const bool designWidth = width() >= TwipsToScreenPixels(D::kWindowWidth - D::kChromeWidth, this);
    // A client at least as wide as the design width in pixels counts as at least kWindowWidth
    // twips, so twips lost in the rounding back from pixels cannot turn the columns into scrolling
    // ones.
    const FilterColumns columns = LayoutFilterColumns(
        designWidth ? std::max<int32_t>(OuterWidthTwips(), D::kWindowWidth) : OuterWidthTwips());
    // Where the columns scroll, the bar's height in pixels, converted to twips and rounded up, is
    // taken off the height given to LayoutFilterFrames, so the frames end above the bar.
    const int bar =
        columns.Scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_settingsView) : 0;
    const FilterFrameLayout layout = LayoutFilterFrames(
        OuterWidthTwips(),
        OuterHeightTwips() - static_cast<int32_t>(std::ceil(ScreenPixelsToTwips(bar, this))), m_resultWidth,
        m_resultPanelWidth);
    m_panelHeight = layout.PanelHeight;
    // Scrolling columns keep the result frame at its design width and its panel 80 twips narrower;
    // otherwise both take the widths LayoutFilterFrames returns.
    m_resultWidth = columns.Scrolls ? D::FraResult.Width : layout.ResultWidth;
    m_resultPanelWidth =
        columns.Scrolls ? static_cast<int16_t>(D::FraResult.Width - 80) : layout.ResultPanelWidth;
    m_settingsView->setHorizontalScrollBarPolicy(columns.Scrolls ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    // The view takes columns.ViewWidth and the full height; the box inside is kSettingsWidth wide
    // and the bar's height shorter.
    m_settingsView->setGeometry(0, 0, TwipsToScreenPixels(columns.ViewWidth, this), height());
    m_settingsView->widget()->resize(TwipsToScreenPixels(D::kSettingsWidth, this), height() - bar);
    Place(m_ui.FraSet, {D::FraSet.Left, D::FraSet.Top, D::FraSet.Width, layout.FrameHeight});
    Place(m_ui.FraChipIn, {D::FraChipIn.Left, D::FraChipIn.Top, D::FraChipIn.Width, layout.FrameHeight});
    Place(m_ui.FraResult, {columns.ResultLeft, D::FraResult.Top, m_resultWidth, layout.FrameHeight});
    Place(m_ui.picSet,
          {D::kPanelLeft, D::kPanelTop, static_cast<int16_t>(D::FraSet.Width - 80), m_panelHeight});
    Place(m_ui.picChipIn,
          {D::kPanelLeft, D::kPanelTop, static_cast<int16_t>(D::FraChipIn.Width - 120), m_panelHeight});
    Place(m_ui.picResult, {D::kPanelLeft, D::kPanelTop, m_resultPanelWidth, m_panelHeight});
    // The panels are laid out after m_panelHeight and the result widths are set; picChipIn_Resize
    // also sets m_innerHeight before it lays out the rows.
    picSet_Resize();
    picChipIn_Resize();
    picResult_Resize();
}

void fFilter::picSet_Resize()
{
    std::array<int16_t, kBetTypeCount> heights{};
    heights.fill(D::kOptHeight);
    // The separator above the bet types stands clear of the digit grids,
    // which are as high as the font draws their rows.
    int gridsBottom = 0;
    for (const CFlexGrid* grid : m_ui.msgBc)
        gridsBottom = std::max(gridsBottom, grid->geometry().bottom() + 1);
    const auto line3Y = static_cast<int16_t>(std::max<int>(
        D::kLineSet3Y, static_cast<int>(std::ceil(ScreenPixelsToTwips(gridsBottom, this))) + 60));
    PlaceEtchedLine(m_lineSet3, 0, line3Y, D::FraSet.Width - 80);
    // LayoutSetPanel starts from the tops of the previous layout, and its result becomes the new
    // m_optTop.
    const SetPanelLayout layout = LayoutSetPanel(m_panelHeight, line3Y, m_optTop, heights);
    PlaceEtchedLine(m_lineSet7, 0, layout.LineY, D::FraSet.Width - 80);
    m_optTop = layout.OptTop;
    for (size_t i = 0; i < m_ui.optSel.size(); ++i)
        Place(m_ui.optSel[i], {layout.OptLeft[i], m_optTop[i], D::kOptWidth, D::kOptHeight});
    Place(m_ui.cmdSingle, {D::cmdSingle.Left, layout.SingleTop, D::cmdSingle.Width, D::cmdSingle.Height});
}

void fFilter::picResult_Resize()
{
    // The fixed part of the grid's width is column 0, plus column 2 when there are more than two
    // columns; column 1 takes the width that remains.
    int16_t fixedCols = static_cast<int16_t>(m_ui.msgResult->ColWidth(0));
    if (m_ui.msgResult->Cols() > 2)
        fixedCols = static_cast<int16_t>(fixedCols + m_ui.msgResult->ColWidth(2));
    const ResultPanelLayout layout =
        LayoutResultPanel(m_resultPanelWidth, m_panelHeight, D::msgResult.Top, m_gridWidth, m_gridHeight,
                          fixedCols, D::kResultButtonWidth);
    PlaceEtchedLine(m_lineResult1, 0, layout.LowY, m_resultPanelWidth);
    PlaceEtchedLine(m_lineResult3, 0, D::kLineResult3Y, m_resultPanelWidth);
    // A negative value from the layout keeps the grid's earlier width or height; the same holds
    // for the numbers column.
    if (layout.GridWidth >= 0)
        m_gridWidth = layout.GridWidth;
    if (layout.GridHeight >= 0)
        m_gridHeight = layout.GridHeight;
    Place(m_ui.msgResult, {D::msgResult.Left, D::msgResult.Top, m_gridWidth, m_gridHeight});
    if (layout.NumbersWidth >= 0)
        m_ui.msgResult->SetColWidth(1, layout.NumbersWidth);
    // The count label spans the panel less 120 twips.
    Place(m_ui.lblCount, {D::lblCount.Left, layout.CountTop, static_cast<int16_t>(m_resultPanelWidth - 120),
                          D::lblCount.Height});
    Place(m_ui.cmdGetFilter,
          {layout.GetLeft, layout.ButtonTop, D::kResultButtonWidth, D::kResultButtonHeight});
    Place(m_ui.cmdPrintFilter,
          {layout.PrintLeft, layout.ButtonTop, D::kResultButtonWidth, D::kResultButtonHeight});
}

void fFilter::picChipIn_Resize()
{
    // The tab strip keeps its natural height in pixels; LayoutChipPanel gets it in twips, with any
    // fraction cut off.
    const int tabsHeight = m_ui.tspChipIn->sizeHint().height();
    const ChipPanelLayout layout =
        LayoutChipPanel(m_panelHeight, static_cast<int16_t>(ScreenPixelsToTwips(tabsHeight, this)));
    Place(m_ui.ChkErr, {D::ChkErr.Left, layout.ErrTop, D::ChkErr.Width, D::ChkErr.Height});
    Place(m_ui.TxtErr, {D::TxtErr.Left, layout.TxtErrTop, D::TxtErr.Width, D::TxtErr.Height});
    Place(m_ui.cmdChipInVali,
          {D::cmdChipInVali.Left, layout.ButtonTop, D::cmdChipInVali.Width, D::cmdChipInVali.Height});
    Place(m_ui.cmdChipInNearLay, {D::cmdChipInNearLay.Left, layout.ButtonTop, D::cmdChipInNearLay.Width,
                                  D::cmdChipInNearLay.Height});
    // The tab strip: its tabs, and its body below them.
    m_ui.tspChipIn->setGeometry(TwipsToScreenPixels(D::tspChipIn.Left, this), 0,
                                TwipsToScreenPixels(D::tspChipIn.Width, this), tabsHeight);
    // The body starts one pixel above the bottom of the tabs, so the tabs join it, and runs down
    // to layout.TabHeight, never below zero height.
    m_tabBody->setGeometry(TwipsToScreenPixels(D::tspChipIn.Left, this), tabsHeight - 1,
                           TwipsToScreenPixels(D::tspChipIn.Width, this),
                           std::max(0, TwipsToScreenPixels(layout.TabHeight, this) - tabsHeight + 1));
    // m_innerHeight also bounds the other page and the rows' area in picChipIn1_Resize.
    m_innerHeight = layout.InnerHeight;
    // The other page ends with the inner box, as the rows' area does; its
    // note stays on it.
    const auto otherHeight = static_cast<int16_t>(std::max(0, m_innerHeight - D::kRowsTop));
    // The other page keeps its width and ends where the inner box ends.
    m_ui.PicChipInOther->resize(m_ui.PicChipInOther->width(), TwipsToScreenPixels(otherHeight, this));
    Place(m_lblOtherMsg,
          {D::LblOtherMsg.Left, OtherNoteTop(otherHeight), D::LblOtherMsg.Width, D::LblOtherMsg.Height});
    Place(m_ui.picChipIn1, {D::picChipIn1.Left, layout.InnerTop, D::picChipIn1.Width, m_innerHeight});
    picChipIn1_Resize();
}

void fFilter::picChipIn1_Resize()
{
    // LayoutConditionScroll is told whether the other page's tab (tab 1) is selected, along with
    // the inner height, the header height and the rows' full height.
    const ConditionScroll scroll = LayoutConditionScroll(m_innerHeight, D::picChipInHeader.Height,
                                                         ConditionRowsHeight(m_bcMain), SelectedTab() == 1);
    // The rows' area fills the box below the header; the bar runs beside
    // it, clear of the header's separator.
    const auto rowsHeight = static_cast<int16_t>(std::max(0, m_innerHeight - D::kRowsTop));
    Place(m_rowsArea, {0, D::kRowsTop, D::vslChipIn.Left, rowsHeight});
    // The bar runs beside the area and is never taller than it.
    Place(m_ui.vslChipIn,
          {D::vslChipIn.Left, D::kRowsTop, D::vslChipIn.Width, std::min(scroll.BarHeight, rowsHeight)});
    m_ui.vslChipIn->setMaximum(scroll.Max);
    m_ui.vslChipIn->setVisible(scroll.Visible);
    // The bar is raised above the rows' area, which shares its parent.
    m_ui.vslChipIn->raise();
}

void fFilter::vslChipIn_Change()
{
    // The rows' top, kRowsTop less the value, as a place in their area.
    const int top = ConditionRowsTop(static_cast<int16_t>(m_ui.vslChipIn->value())) - D::kRowsTop;
    // While the area moves, m_scrollingRows stops its valueChanged handler from writing back to
    // the bar; the rollback clears it afterwards.
    const QScopedValueRollback scrolling(m_scrollingRows, true);
    // The area's value is the negated top in pixels; e.g. if the top comes out 1000 twips above
    // kRowsTop, the area scrolls by about 67 pixels at 15 twips per pixel.
    m_rowsArea->verticalScrollBar()->setValue(-TwipsToScreenPixels(top, this));
}

} // namespace kelton
