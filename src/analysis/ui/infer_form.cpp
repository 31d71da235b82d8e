/*
 * Builds an analysis child window for one statistics view of the document's game: a top bar of
 * range and display controls, a tab strip over seven option pages, and a grid or chart that shows
 * the chosen view. Controls are built and filled once, on the first ShowForm, through Form_Load,
 * BuildControls and InitInferForm. Option clicks go to RunView and top bar changes go to
 * TopBarChanged. Form_Resize places everything in twips from the rectangles LayoutFrame returns.
 * m_isBusy is raised while lists are filled, and RefreshForm redraws through FindClick only when
 * it was clear.
 */
#include "analysis/ui/infer_form.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStringListModel>
#include <QTabBar>

#include "analysis/infer_frame.h"
#include "analysis/number_tables.h"
#include "chart/ui/qvx_chart.h"
#include "core/msg_service.h"
#include "data/condition_slots.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "engine/stat.h"
#include "host/ui/window_host.h"
#include "platform/name_tables.h"
#include "platform/services.h"
#include "platform/string_table.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/grid_popup.h"
#include "platform/ui/label_fit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/page_keys.h"
#include "platform/ui/screen_twips.h"
#include "platform/ui/tab_chain.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// Captions by view index: kGatherCaptions[k] labels Gather view k, while kMissCaptions and
// kMiss2Captions label the FilterMiss and FilterMiss2 views made in BuildPages.
const char16_t* const kGatherCaptions[4] = {u"组选号码生克", u"百位与十位生克", u"十位与个位生克",
                                            u"个位与百位生克"};
const char16_t* const kMissCaptions[4] = {u"遗漏值", u"最大遗漏", u"平均遗漏", u"出现概率"};
const char16_t* const kMiss2Captions[5] = {u"遗漏组值", u"最大遗漏组", u"平均遗漏组值", u"出现概率组值",
                                           u"次数统计组值"};

// Makes a radio button on page at a twips rectangle; the caller connects its click and may move it
// later in LayoutPage.
QRadioButton* MakeOption(QWidget* page, const QString& caption, const QRect& twips)
{
    auto* option = new QRadioButton(caption, page);
    SetTwipsGeometry(option, twips);
    return option;
}

} // namespace

// Only connections are made here; the controls are built on the first ShowForm. Condition, bet
// type and rebuild signals are ignored while FormOpen() is false, whereas a mark change always
// reaches RefreshBall.
FInfer::FInfer(GameDocument& doc, int16_t view, QWidget* parent)
    : CChildForm(u"FInfer"_s, CStat::ViewName(view), parent), m_doc(doc), m_view(view)
{
    if (const QString name = ViewName(view); !name.isEmpty())
        setWindowTitle(name);
    connect(&m_doc, &GameDocument::markChanged, this, &FInfer::RefreshBall);
    const auto refreshConditions = [this] {
        if (FormOpen())
            RefreshFilter();
    };
    connect(&m_doc, &GameDocument::conditionsChanged, this, refreshConditions);
    connect(&m_doc, &GameDocument::betTypeChanged, this, refreshConditions);
    const auto refreshForm = [this] {
        if (FormOpen())
            RefreshForm();
    };
    // Rebuilt statistics repaint a window that stays; a replacement of the
    // draws unloads the windows and makes them anew.
    connect(&m_doc, &GameDocument::statisticsRebuilt, this, refreshForm);
}

// QWidget's destructor deletes the grid only after this body runs, so the grid's text source is
// emptied here while the grid still exists.
FInfer::~FInfer()
{
    if (m_ui.msgMain)
        m_ui.msgMain->SetTextSource({});
}

// With no game or no such view, this returns a function-static default CStat, so callers test
// HeadData() rather than the reference.
const CStat& FInfer::Stat() const
{
    static const CStat blank;
    // The game outlives its windows: the application holds it.
    const auto game = m_doc.Game();
    const CStat* stat = game ? game->StatView(m_view) : nullptr;
    return stat ? *stat : blank;
}

// Without a head the area name is empty.
AreaNames FInfer::Names() const
{
    const CLottorHead* head = Stat().HeadData();
    return AreaNames{head ? head->MrDataName : QString()};
}

GameSizes FInfer::Sizes() const
{
    const CLottorHead* head = Stat().HeadData();
    return head ? SizesOf(*head) : GameSizes{};
}

// Built from the game and the view's custom period; empty without a game.
SecondaryDraws FInfer::Secondary() const
{
    const auto game = m_doc.Game();
    return game ? SecondaryDraws(*game, Stat().CustomStat()) : SecondaryDraws();
}

// ---------------------------------------------------------------------------
// Loading

void FInfer::ShowForm()
{
    // Form_Load runs once; later calls only show the window.
    if (!m_loaded)
        Form_Load();
    CChildForm::ShowForm();
}

void FInfer::SetFocus()
{
    CChildForm::SetFocus();
    // Opened or brought forward by a command, the window's keys are those of
    // its view, not of the window itself, which none of its controls would
    // get until Tab.
    if (m_ui.msgMain && m_ui.msgMain->isVisibleTo(this))
        m_ui.msgMain->setFocus();
    else if (m_ui.chMain && m_ui.chMain->isVisibleTo(this))
        m_ui.chMain->PicBar()->setFocus();
}

// FindClick runs with the requested name already in m_currentViewName; ShowForm then builds the
// controls if this is the first showing.
void FInfer::ShowLay(const QString& sShowSet)
{
    m_currentViewName = sShowSet;
    FindClick();
    ShowForm();
}

// m_loaded is set before anything is built, so a nested call returns at once. The warning appears
// only when a head exists but InitInferForm fails, which happens only when the view has no record;
// with no head the window stays empty without a message.
void FInfer::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    BuildControls();
    if (InitInferForm()) {
        FindClick();
    } else if (Stat().HeadData()) {
        MsgBox(this, QMessageBox::Warning, LoadResString(Res::OperationPrompt),
               u"分析窗口“%1”无法建立：分析数据不可读。"_s.arg(windowTitle()));
    }
}

void FInfer::BuildControls()
{
    // Wide enough at the start for the widest top bar in one row; a work
    // area too small for that makes it smaller.
    const int width = std::max(11800, kTopBarLeft + TopBarExtent() + 120);
    resize(TwipsToScreenPixels(width, this), TwipsToScreenPixels(6400, this));
    BuildTopBar();

    // The grid's mouse and key signals go to the msgMain_ handlers. Its focus proxy is filtered so
    // eventFilter can swallow the Menu key's popup request.
    m_ui.msgMain = new CFlexGrid(this);
    m_ui.msgMain->setObjectName(u"msgMain"_s);
    m_ui.msgMain->setAccessibleName(windowTitle());
    m_ui.msgMain->hide();
    connect(m_ui.msgMain, &CFlexGrid::MouseMove, this, [this] { msgMain_MouseMove(); });
    connect(m_ui.msgMain, &CFlexGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) { msgMain_MouseDown(button); });
    connect(m_ui.msgMain, &CFlexGrid::KeyDown, this, [this](QKeyEvent* event) { msgMain_KeyDown(event); });
    if (QWidget* cells = m_ui.msgMain->focusProxy())
        cells->installEventFilter(this);
    m_ui.chMain = new QvxChart(this);
    m_ui.chMain->setObjectName(u"chMain"_s);
    m_ui.chMain->hide();

    m_ui.Tsp1 = new QTabBar(this);
    m_ui.Tsp1->setObjectName(u"Tsp1"_s);
    InstallPageKeys(*m_ui.Tsp1, *this);
    m_ui.Tsp1->setExpanding(false);
    // Tab t (1-based) gets its caption, with its TabKey as data. The tabs are added before
    // currentChanged is connected, so the first addTab, which makes tab 0 current, does not run
    // Tsp1_Click.
    for (int tab = 1; tab <= kTabCount; ++tab) {
        m_ui.Tsp1->addTab(TabCaption(tab));
        m_ui.Tsp1->setTabData(tab - 1, TabKey(tab));
    }
    // Smaller, the pages, the top bar in its rows, the open tab strip with
    // its tabs as the font draws them and a few rows of the view would not
    // fit: the main window scrolls the window instead.
    const int tabsExtra = std::max(
        0, static_cast<int>(ScreenPixelsToTwips(m_ui.Tsp1->sizeHint().height(), this)) - kTabClosedHeight);
    // Rows the top bar needs at the narrowest frame, which gives the lowest height that still fits
    // it.
    const int topRows = TopBarMostRows(kFrameMinWidth - 2 * kTopBarLeft);
    setMinimumSize(TwipsToScreenPixels(kFrameMinWidth - kDialogFrame.Width, this),
                   TwipsToScreenPixels(topRows * kTopBarRowHeight + kTabOpenHeight + tabsExtra + 580 + 1200 -
                                           kDialogFrame.Height,
                                       this));
    m_ui.PicTsp = new QWidget(this);
    m_ui.PicTsp->setObjectName(u"PicTsp"_s);
    m_ui.HsbTsp = new QScrollBar(Qt::Horizontal, this);
    m_ui.HsbTsp->setObjectName(u"HsbTsp"_s);
    // With a page step of 1 and no focus, the bar only shifts the page; Form_Resize sets its
    // maximum and single step.
    m_ui.HsbTsp->setMinimum(0);
    m_ui.HsbTsp->setPageStep(1);
    m_ui.HsbTsp->setFocusPolicy(Qt::NoFocus);
    SetTwipsGeometry(m_ui.HsbTsp, QRect(0, 1920, 495, 255));
    m_ui.HsbTsp->hide();
    connect(m_ui.HsbTsp, &QScrollBar::valueChanged, this, [this] { HsbTsp_Change(); });

    // The filter frame lies over the pages inside PicTsp; its check box and text box start
    // disabled.
    m_ui.FraFilter = new QFrame(m_ui.PicTsp);
    m_ui.FraFilter->setObjectName(u"FraFilter"_s);
    m_ui.FraFilter->setFrameShape(QFrame::StyledPanel);
    m_ui.FraFilter->setAutoFillBackground(true); // a page scrolled under it stays hidden
    SetTwipsGeometry(m_ui.FraFilter, QRect(10080, 0, kFraFilterWidth, kFraFilterHeight));
    m_ui.chkFilter = new QCheckBox(u"选择范围"_s, m_ui.FraFilter);
    SetTwipsGeometry(m_ui.chkFilter, QRect(120, 240, 1215, 255));
    m_ui.TxtFilter = new QLineEdit(m_ui.FraFilter);
    SetTwipsGeometry(m_ui.TxtFilter, QRect(120, 600, 1260, 300));
    m_ui.chkFilter->setEnabled(false);
    m_ui.TxtFilter->setEnabled(false);

    BuildPages();
    // Tab stops on the option ticked in each group: on the view's option of
    // a page, on the top bar's mode; the arrows move over the rest.
    TabToTickedOptions(*this);

    connect(m_ui.Tsp1, &QTabBar::currentChanged, this, [this](int) { Tsp1_Click(); });
    ConnectViewControls();
    // The tab strip, holder and top bar stay hidden until InitInferForm shows them, so a view it
    // cannot read never shows them.
    m_ui.Tsp1->hide();
    m_ui.PicTsp->hide();
    m_ui.picTop->hide();
}

// Every top bar control is stored in m_ui.Top under its TopCtl slot at the design geometry and
// starts hidden; the design is also kept in m_topGeom.
void FInfer::BuildTopBar()
{
    m_ui.picTop = new QWidget(this);
    m_ui.picTop->setObjectName(u"picTop"_s);
    m_ui.picTop->installEventFilter(this); // a click on the bar itself redraws
    const TopBarGeometry design = TopBarDesign();
    m_topGeom = design;
    const auto place = [&](TopCtl c, QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        m_ui.Top[static_cast<size_t>(c)] = w;
        SetTwipsGeometry(w, design[static_cast<size_t>(c)]);
        w->hide();
    };
    // Labels first: the lists stand in the blanks of their captions.
    auto* range = new CFramingLabel(u"统计范围: 从              到               期"_s, m_ui.picTop);
    auto* period = new CFramingLabel(u"统计期: 第                 期"_s, m_ui.picTop);
    auto* taxis = new CFramingLabel(u"突出前         位"_s, m_ui.picTop);
    place(TopCtl::LblPT1, range, "LblPT1");
    place(TopCtl::LblPT2, period, "LblPT2");
    place(TopCtl::LblPT3, taxis, "LblPT3");
    place(TopCtl::lblPT4, new QLabel(u"显示号码         位"_s, m_ui.picTop), "lblPT4");
    const TopBarLabelMarks marks = TopBarMarks();
    range->FitBlanks({{u'到', marks.RangeTo}, {u'期', marks.RangeEnd}});
    period->FitBlanks({{u'期', marks.PeriodEnd}});
    taxis->FitBlanks({{u'位', marks.PlacesEnd}});

    // QComboBox::activated fires on user choices only, so the setCurrentIndex calls in
    // InitInferForm and SelectDefaultPeriods trigger no redraw.
    const auto combo = [&](TopCtl c, const char* name) {
        auto* box = new QComboBox(m_ui.picTop);
        place(c, box, name);
        connect(box, &QComboBox::activated, this, [this](int) { TopBarChanged(); });
        return box;
    };
    m_ui.cboPTStart = combo(TopCtl::cboPTStart, "cboPTStart");
    m_ui.cboPTEnd = combo(TopCtl::cboPTEnd, "cboPTEnd");
    QComboBox* index = combo(TopCtl::cboPTIndex, "cboPTIndex");
    m_ui.cboPTIndex = index;
    // After a choice the period index list takes focus again, if it is shown.
    connect(index, &QComboBox::activated, this, [index] {
        if (index->isVisible())
            index->setFocus();
    });
    m_ui.cboPTBcTaxis = combo(TopCtl::cboPTBcTaxis, "cboPTBcTaxis");
    m_ui.cboPTSubarea = combo(TopCtl::cboPTSubarea, "cboPTSubarea");
    m_ui.cboPTSubarea2 = combo(TopCtl::cboPTSubarea2, "cboPTSubarea2");
    m_ui.cboPTFilter = combo(TopCtl::cboPTFilter, "cboPTFilter");
    m_ui.cboPTFilter2 = combo(TopCtl::cboPTFilter2, "cboPTFilter2");

    // Like activated, clicked fires on user action only, so setChecked in InitInferForm is silent.
    const auto check = [&](TopCtl c, const QString& caption, const char* name) {
        auto* box = new QCheckBox(caption, m_ui.picTop);
        place(c, box, name);
        connect(box, &QCheckBox::clicked, this, [this] { TopBarChanged(); });
        return box;
    };
    m_ui.chkPTShowHit = check(TopCtl::chkPTShowHit, u"只显示中出号码"_s, "chkPTShowHit");
    m_ui.chkPTColor = check(TopCtl::chkPTColor, u"行颜色"_s, "chkPTColor");
    m_ui.chkPTColorUpDown = check(TopCtl::chkPTColorUpDown, u"颜色突出升降"_s, "chkPTColorUpDown");
    m_ui.chkPTSort = check(TopCtl::chkPTSort, u"按值大小排列"_s, "chkPTSort");

    auto* kind = new QWidget(m_ui.picTop);
    place(TopCtl::picPTKind, kind, "picPTKind");
    const char16_t* const kindCaptions[3] = {u"号码数值", u"排行序列", u"原始号码"};
    // Left edges by option index: option 1 comes first, then option 2, then option 0.
    const int kindLefts[3] = {2400, 0, 1200};
    for (int i = 0; i < 3; ++i) {
        auto* option =
            MakeOption(kind, QString::fromUtf16(kindCaptions[i]), QRect(kindLefts[i], 0, 1095, 255));
        option->setObjectName(u"OptPTKind%1"_s.arg(i));
        m_ui.OptPTKind[static_cast<size_t>(i)] = option;
        connect(option, &QRadioButton::clicked, this, [this] { TopBarChanged(); });
    }
    auto* list = new QWidget(m_ui.picTop);
    place(TopCtl::picPTList, list, "picPTList");
    m_ui.optPtOrder = MakeOption(list, u"排行次序"_s, QRect(0, 0, 1215, 255));
    m_ui.optPTVal = MakeOption(list, u"号码数值"_s, QRect(1320, 0, 1095, 255));
    // Of the two list options, order ranking is the default.
    m_ui.optPtOrder->setChecked(true);
    connect(m_ui.optPtOrder, &QRadioButton::clicked, this, [this] { TopBarChanged(); });
    connect(m_ui.optPTVal, &QRadioButton::clicked, this, [this] { TopBarChanged(); });
}

// Pages[t - 1] holds the page for tab t; every page starts hidden at its design width. A click on
// any view option calls RunView with that option's family and index.
void FInfer::BuildPages()
{
    const char* const pageNames[7] = {"PicTspSort", "picTspData",   "picTspCycle", "picTspCharacter",
                                      "PicTspPos",  "PicTspRelate", "PicTspMiss"};
    const int pageWidths[7] = {10095, 7425, 8055, 8415, 6735, 5175, 7095};
    for (int t = 0; t < 7; ++t) {
        auto* page = new QWidget(m_ui.PicTsp);
        page->setObjectName(QString::fromLatin1(pageNames[t]));
        SetTwipsGeometry(page, QRect(120, 0, pageWidths[t], kPageHeight));
        page->hide();
        m_ui.Pages[static_cast<size_t>(t)] = page;
    }
    const auto connectView = [this](QRadioButton* option, ViewFamily family, int16_t index) {
        connect(option, &QRadioButton::clicked, this, [this, family, index] {
            RunView(ViewId{family, index});
        });
    };
    const auto separator = [](QWidget* page, int x) {
        auto* line = new QFrame(page);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        SetTwipsGeometry(line, QRect(x, 0, 30, kPageHeight));
        return line;
    };

    // Sort: distributions left, rankings right.
    QWidget* sort = m_ui.Page(1);
    m_ui.OptListAll = MakeOption(sort, u"历史分布图"_s, QRect(0, 120, 1455, 255));
    connectView(m_ui.OptListAll, ViewFamily::ListAll, 0);
    m_ui.OptStatAll = MakeOption(sort, u"综合排行"_s, QRect(4680, 120, 1455, 255));
    connectView(m_ui.OptStatAll, ViewFamily::StatAll, 0);
    // The eight List and Stat options share one rectangle per column until LayoutPage(1) spreads
    // them. Their captions use period 10 until NameCustomViews renames index 4.
    for (int16_t k = 0; k < 8; ++k) {
        m_ui.OptList[static_cast<size_t>(k)] =
            MakeOption(sort, OptListCaption(k, 10), QRect(0, 120, 1455, 255));
        connectView(m_ui.OptList[static_cast<size_t>(k)], ViewFamily::List, k);
        m_ui.OptStat[static_cast<size_t>(k)] =
            MakeOption(sort, OptStatCaption(k, 10), QRect(4680, 120, 1455, 255));
        connectView(m_ui.OptStat[static_cast<size_t>(k)], ViewFamily::Stat, k);
    }
    m_ui.Separators[0] = separator(sort, 4560);

    // Indicator options 0..42 on their pages.
    for (int16_t k = 0; k < kIndicatorCount; ++k) {
        const int tab = TabOf(ViewFamily::Filter, k);
        auto* option = MakeOption(m_ui.Page(tab), IndicatorName(k),
                                  QRect(0, 120, 1215, tab == 2 ? kDataOptionHeight : kOptionHeight));
        connectView(option, ViewFamily::Filter, k);
        m_ui.OptFilter.push_back(option);
    }
    m_ui.OptAll = MakeOption(m_ui.Page(2), u"综合"_s, QRect(0, 120, 1095, kDataOptionHeight));
    connectView(m_ui.OptAll, ViewFamily::All, 0);

    // Cycle.
    m_ui.OptCycle = MakeOption(m_ui.Page(3), u"循环分布数据"_s, QRect(0, 120, 1400, 255));
    connectView(m_ui.OptCycle, ViewFamily::Cycle, 0);
    // Indicator 19 keeps this fixed place: the tab 2 and tab 4 cases of LayoutPage skip it.
    SetTwipsGeometry(m_ui.OptFilter[19], QRect(0, 720, 1400, 255));
    m_ui.LstCycle = new QListWidget(m_ui.Page(3));
    m_ui.LstCycle->setObjectName(u"LstCycle"_s);
    m_ui.LstCycle->setAccessibleName(u"循环列表"_s);
    SetTwipsGeometry(m_ui.LstCycle, QRect(1440, 0, 3240, 1140));
    m_ui.txtCycle = new QPlainTextEdit(m_ui.Page(3));
    m_ui.txtCycle->setObjectName(u"txtCycle"_s);
    m_ui.txtCycle->setAccessibleName(u"循环备注"_s);
    // A tab is no text of a cycle: Tab and Shift+Tab go on, as out of any box.
    m_ui.txtCycle->setTabChangesFocus(true);
    SetTwipsGeometry(m_ui.txtCycle, QRect(4680, 0, 3240, 1140));

    // Relate.
    const int gatherTops[4] = {45, 310, 575, 840};
    for (int16_t k = 0; k < 4; ++k) {
        m_ui.OptGather[static_cast<size_t>(k)] = MakeOption(
            m_ui.Page(6), QString::fromUtf16(kGatherCaptions[k]), QRect(0, gatherTops[k], 1755, 255));
        connectView(m_ui.OptGather[static_cast<size_t>(k)], ViewFamily::Gather, k);
    }
    m_ui.LstRelate = new QListWidget(m_ui.Page(6));
    m_ui.LstRelate->setObjectName(u"LstRelate"_s);
    m_ui.LstRelate->setAccessibleName(u"关系号码"_s);
    // A click or an arrow key: whatever moves the current row redraws.
    connect(m_ui.LstRelate, &QListWidget::currentRowChanged, this, [this] { TopBarChanged(); });
    SetTwipsGeometry(m_ui.LstRelate, QRect(1800, 0, 3240, 1140));

    // Miss.
    for (int16_t k = 0; k < 4; ++k) {
        m_ui.optFilterMiss[static_cast<size_t>(k)] =
            MakeOption(m_ui.Page(7), QString::fromUtf16(kMissCaptions[k]), QRect(120, 120, 1215, 375));
        connectView(m_ui.optFilterMiss[static_cast<size_t>(k)], ViewFamily::FilterMiss, k);
    }
    for (int16_t k = 0; k < 5; ++k) {
        m_ui.optFilterMiss2[static_cast<size_t>(k)] =
            MakeOption(m_ui.Page(7), QString::fromUtf16(kMiss2Captions[k]), QRect(2880, 120, 1455, 375));
        connectView(m_ui.optFilterMiss2[static_cast<size_t>(k)], ViewFamily::FilterMiss2, k);
    }
    m_ui.Separators[1] = separator(m_ui.Page(7), 2760);
    // LayoutPage has no case for tabs 3 and 6, so their options keep their design places.
    for (int t = 1; t <= 7; ++t)
        LayoutPage(t, pageWidths[t - 1]);
}

// Returns false without a head or any record, leaving the window unfilled. Otherwise it fills
// options and lists under a progress guard, sets the default choices, and shows tab 1 through
// Tsp1_Click.
bool FInfer::InitInferForm()
{
    const CLottorHead* head = Stat().HeadData();
    const auto game = m_doc.Game();
    // Nothing to show without a game; a view without records (not even the
    // next issue) cannot be read.
    if (!head || Stat().BallCount() < 1) {
        m_isBusy = false;
        return false;
    }
    m_isBusy = true;
    const GameSizes g = SizesOf(*head);
    const AreaNames names = Names();
    const int bm = g.B + g.R;
    // The last record is the next issue, so draws leaves it out: BallCount() 101 gives 100 named
    // periods plus the appended next-issue item, and BallCount() 1 gives that item alone.
    const int32_t draws = std::max<int32_t>(0, Stat().BallCount() - 1);
    {
        MsgProgressGuard progress(head->msg, u"加载"_s + windowTitle(), ConstructionProgressMax(draws, g), 0,
                                  0, false);
        NameCustomViews();
        progress.Step(2);
        for (int k = 0; k < kIndicatorCount; ++k)
            m_ui.OptFilter[static_cast<size_t>(k)]->setText(IndicatorName(k));
        // The positions and secondary numbers of this game.
        for (int n = 1; n <= bm; ++n) {
            const int k = Slot::Position(n);
            if (static_cast<int>(m_ui.OptFilter.size()) <= k) {
                auto* option =
                    MakeOption(m_ui.Page(5), RunTimeOptionCaption(static_cast<int16_t>(k), g, names),
                               QRect(0, 120, 1215, 255));
                connect(option, &QRadioButton::clicked, this, [this, k] {
                    RunView(ViewId{ViewFamily::Filter, static_cast<int16_t>(k)});
                });
                option->show();
                m_ui.OptFilter.push_back(option);
            }
            // Progress moves through fixed stages: 5n + 2 per position, then one step per draw,
            // then the +20 and +30 marks, ending at ConstructionProgressMax.
            progress.Step(5 * n + 2);
        }
        m_posPageWidth = PosPageWidth(bm);
        m_ui.Tsp1->show();
        m_ui.PicTsp->show();
        m_ui.picTop->show();
        m_ui.HsbTsp->hide();

        std::vector<QString> periods;
        periods.reserve(static_cast<size_t>(draws) + 1);
        for (int32_t i = 0; i < draws; ++i) {
            // Period names come from the game's draw numbers where the game has them, and from the
            // view otherwise.
            periods.push_back(game && i < game->NumCount() ? QString::number(game->NumName(i))
                                                           : Stat().NumName(i));
            progress.Step(5 * bm + 2 + i);
        }
        // The next issue is the last item of each period list.
        periods.push_back(u"下期"_s);
        FillPeriodLists(periods);
        // Ranking order (index 1) is the default number kind.
        m_ui.OptPTKind[1]->setChecked(true);
        progress.Step(draws + 20 + 5 * bm);

        m_ui.cboPTBcTaxis->clear();
        m_ui.cboPTBcTaxis->addItems(BcTaxisItems(g));
        m_ui.cboPTSubarea->clear();
        m_ui.cboPTSubarea->addItems(SubareaItems(g, names));
        m_ui.cboPTSubarea->setCurrentIndex(0);
        m_ui.cboPTSubarea2->clear();
        m_ui.cboPTSubarea2->addItems(Subarea2Items(g, names));
        m_ui.cboPTSubarea2->setCurrentIndex(0);
        m_ui.LstRelate->clear();
        m_ui.LstRelate->addItems(RelateItems(g));
        m_ui.LstRelate->setCurrentRow(0);
        const QStringList indicators = IndicatorItems(g, names);
        for (QComboBox* box : {m_ui.cboPTFilter, m_ui.cboPTFilter2}) {
            box->clear();
            box->addItems(indicators);
            box->setCurrentIndex(0);
        }
        progress.Step(draws + 30 + 5 * bm);
        m_ui.cboPTBcTaxis->setCurrentIndex(BcTaxisDefault(g));
        m_ui.chkPTColor->setChecked(true);
        m_ui.chkPTShowHit->setChecked(true);

        // A name given through ShowLay before loading is kept; otherwise OptListAll's caption
        // names the first view.
        if (m_currentViewName.isEmpty())
            m_currentViewName = m_ui.OptListAll->text();
        m_ui.OptListAll->setChecked(true);
        m_ui.OptFilter[0]->setChecked(true);
        m_ui.OptFilter[19]->setChecked(true);
        // Each tab remembers the caption of its default view, read from the option that OptionOf
        // finds.
        for (int tab = 1; tab <= 7; ++tab) {
            const ViewId id = DefaultTabView(tab);
            m_tabViewName[static_cast<size_t>(tab)] = m_ui.OptionOf(id)->text();
        }
        progress.Step(ConstructionProgressMax(draws, g));
        m_isBusy = false;
    }
    // The first tab's page, laid out.
    m_ui.Tsp1->blockSignals(true);
    m_ui.Tsp1->setCurrentIndex(0);
    m_ui.Tsp1->blockSignals(false);
    m_isBusy = true;
    Tsp1_Click();
    m_isBusy = false;
    return true;
}

// Replacing the string list updates the model the three boxes share; setModel is only called on a
// box not yet using it. SelectDefaultPeriods then sets the three choices again.
void FInfer::FillPeriodLists(const std::vector<QString>& names)
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(names.size()));
    for (const QString& name : names)
        items << name;
    // The three lists hold the same items: one model serves them all, each
    // keeping its own choice.
    if (!m_periods)
        m_periods = new QStringListModel(this);
    m_periods->setStringList(items);
    for (QComboBox* box : {m_ui.cboPTIndex, m_ui.cboPTEnd, m_ui.cboPTStart}) {
        if (box->model() != m_periods)
            box->setModel(m_periods);
    }
    SelectDefaultPeriods();
}

// Reads InferShowCourse from the head (0 without one) and lets DefaultPeriods pick the index, end
// and start from the item count.
void FInfer::SelectDefaultPeriods()
{
    const CLottorHead* head = Stat().HeadData();
    m_showCourse = head ? head->InferShowCourse : 0;
    const PeriodChoice c = DefaultPeriods(m_periods ? m_periods->rowCount() : 0, m_showCourse);
    m_ui.cboPTIndex->setCurrentIndex(c.Index);
    m_ui.cboPTEnd->setCurrentIndex(c.End);
    m_ui.cboPTStart->setCurrentIndex(c.Start);
}

// The custom-period views are named for the period their counts were
// counted with, which stays the view's own until the statistics are rebuilt
// (a new period in the game options waits for that). A view shown or
// remembered under the old caption keeps its place under the new one.
void FInfer::NameCustomViews()
{
    // A custom period of 0 or less names the views with 10, the period they were built with.
    const int16_t custom = Stat().CustomStat() > 0 ? Stat().CustomStat() : int16_t(10);
    const std::array<std::pair<QRadioButton*, QString>, 2> named = {{
        {m_ui.OptStat[4], OptStatCaption(4, custom)},
        {m_ui.OptList[4], OptListCaption(4, custom)},
    }};
    for (const auto& [option, caption] : named) {
        const QString before = option->text();
        if (before == caption)
            continue;
        option->setText(caption);
        // A first naming has nothing remembered under the old caption.
        if (before.isEmpty())
            continue;
        if (m_currentViewName == before)
            m_currentViewName = caption;
        for (QString& name : m_tabViewName) {
            if (name == before)
                name = caption;
        }
    }
}

// m_isBusy is raised while renaming and refilling, then restored, so a refresh that arrives during
// a busy step only refills. Here the lists hold one item per record, each named by the view.
void FInfer::RefreshForm()
{
    if (!m_loaded)
        return;
    const bool wasBusy = std::exchange(m_isBusy, true);
    NameCustomViews();
    std::vector<QString> names;
    const int32_t count = Stat().BallCount();
    names.reserve(static_cast<size_t>(std::max(0, count)));
    for (int32_t i = 0; i < count; ++i)
        names.push_back(Stat().NumName(i));
    FillPeriodLists(names);
    m_isBusy = wasBusy;
    // The view shown follows the lists at once: the top bar and the table
    // never tell two ranges.
    if (!m_isBusy)
        FindClick();
}

IGridCells* FInfer::msgMain()
{
    return m_ui.msgMain;
}

// ---------------------------------------------------------------------------
// Controls

QWidget* InferControls::Page(int tab) const
{
    // Tabs are 1-based, and any other number gives null, which Form_Resize and HsbTsp_Change test.
    return tab >= 1 && tab <= 7 ? Pages[static_cast<size_t>(tab - 1)] : nullptr;
}

QRadioButton* InferControls::OptionOf(const ViewId& id) const
{
    // Indexes are bounds-checked, so an unknown index gives null; OptFilter includes the position
    // options added at run time.
    const auto at = [](const auto& array, int16_t i) -> QRadioButton* {
        return i >= 0 && static_cast<size_t>(i) < array.size() ? array[static_cast<size_t>(i)] : nullptr;
    };
    switch (id.Family) {
    case ViewFamily::ListAll:
        return OptListAll;
    case ViewFamily::List:
        return at(OptList, id.Index);
    case ViewFamily::Stat:
        return at(OptStat, id.Index);
    case ViewFamily::StatAll:
        return OptStatAll;
    case ViewFamily::All:
        return OptAll;
    case ViewFamily::Filter:
        return at(OptFilter, id.Index);
    case ViewFamily::Cycle:
        return OptCycle;
    case ViewFamily::Gather:
        return at(OptGather, id.Index);
    case ViewFamily::FilterMiss:
        return at(optFilterMiss, id.Index);
    case ViewFamily::FilterMiss2:
        return at(optFilterMiss2, id.Index);
    }
    return nullptr;
}

QString FInfer::TabViewName(int tab) const
{
    // m_tabViewName is indexed by the tab number itself, 1..kTabCount.
    return tab >= 1 && tab <= kTabCount ? m_tabViewName[static_cast<size_t>(tab)] : QString();
}

int FInfer::SelectedTab() const
{
    // 1-based; 0 without a tab bar, or when no tab is current (currentIndex -1).
    return m_ui.Tsp1 ? m_ui.Tsp1->currentIndex() + 1 : 0;
}

// ---------------------------------------------------------------------------
// Layout

void FInfer::resizeEvent(QResizeEvent* event)
{
    CChildForm::resizeEvent(event);
    // Controls exist only after Form_Load, so earlier resizes go to the base class alone.
    if (m_loaded && m_ui.Tsp1)
        Form_Resize();
}

int FInfer::OuterWidthTwips() const
{
    // Adds kDialogFrame.Width so that LayoutFrame works with the outer width.
    return static_cast<int>(ScreenPixelsToTwips(width(), this)) + kDialogFrame.Width;
}

// Collects what LayoutFrame needs (outer size, top bar rows, tab row height, page left), applies
// the rectangles it returns, then lays out the current page and its scroll bar.
void FInfer::Form_Resize()
{
    const int tab = SelectedTab();
    FrameInput in;
    in.W = OuterWidthTwips();
    in.H = static_cast<int>(ScreenPixelsToTwips(height(), this)) + kDialogFrame.Height;
    m_topRows = PlaceTopBar();
    in.TopHeight = m_topRows * kTopBarRowHeight;
    in.TabsRowHeight = static_cast<int>(ScreenPixelsToTwips(m_ui.Tsp1->sizeHint().height(), this));
    in.TabHeight = m_tspHeight;
    in.HolderHeight = static_cast<int>(ScreenPixelsToTwips(m_ui.PicTsp->height(), this));
    in.Key = TabKey(tab);
    QWidget* page = m_ui.Page(tab);
    in.PageLeft = page ? static_cast<int>(ScreenPixelsToTwips(page->x(), this)) : 120;
    in.PosPageWidth = m_posPageWidth;
    const FrameLayout out = LayoutFrame(in);

    // Scroll state is kept only for tables of 4 rows or more.
    const int topRow = m_ui.msgMain->Rows() >= 4 ? m_ui.msgMain->TopRow() : -1;
    // A table showing its last row (the next issue's, mostly) keeps showing
    // it, at the bottom, when the view gets lower; any other keeps its top.
    const QRect lastRow = topRow >= 0 ? m_ui.msgMain->CellRect(m_ui.msgMain->Rows() - 1, 0) : QRect();
    // For example, a 200-row table whose last row's top lies inside the grid keeps that row in
    // view after it shrinks; any other table keeps its old top row.
    const bool showsEnd = !lastRow.isEmpty() && lastRow.top() < m_ui.msgMain->height();
    SetTwipsGeometry(m_ui.picTop, out.Top);
    SetTwipsGeometry(m_ui.msgMain, out.View);
    SetTwipsGeometry(m_ui.chMain, out.View);
    SetTwipsGeometry(m_ui.Tsp1, QRect(out.Tabs.left(), out.Tabs.top(), out.Tabs.width(), out.TabsRowHeight));
    SetTwipsGeometry(m_ui.PicTsp, out.Holder);
    SetTwipsGeometry(m_ui.FraFilter, out.Frame);
    SetTwipsGeometry(m_ui.HsbTsp, QRect(0, out.BarTop, 495, 255));
    // Only the current page is shown and laid out; the filter frame is hidden, or raised above the
    // page, as the layout asks.
    if (page && out.SizesPage) {
        page->show();
        if (out.HideFrame)
            m_ui.FraFilter->hide();
        else
            m_ui.FraFilter->raise();
        SetTwipsGeometry(page, QRect(out.PageLeft, 0, out.PageWidth, kPageHeight));
        LayoutPage(tab, out.PageWidth);
        // The bar's range comes from the layout; while the bar is hidden, the page stays at its
        // laid-out left.
        if (out.BarVisible) {
            m_ui.HsbTsp->setMaximum(out.BarMax);
            m_ui.HsbTsp->setSingleStep(out.BarSmallChange);
            m_ui.HsbTsp->show();
            m_ui.HsbTsp->raise();
        } else {
            m_ui.HsbTsp->hide();
        }
    }
    if (topRow >= 0 && m_ui.msgMain->Rows() > 3)
        m_ui.msgMain->SetTopRow(showsEnd ? m_ui.msgMain->Rows() - 1 : topRow);
}

void FInfer::LayoutPage(int tab, int width)
{
    // Moves a widget to a twips point and keeps its current size.
    const auto put = [this](QWidget* w, QPoint twips) {
        const QRect r(twips, QSize(static_cast<int>(ScreenPixelsToTwips(w->width(), this)),
                                   static_cast<int>(ScreenPixelsToTwips(w->height(), this))));
        SetTwipsGeometry(w, r);
    };
    switch (tab) {
    case 1: {
        const SortPagePlaces p = SortPage(width);
        if (!p.Applies)
            return;
        // Index 0 of List and Stat places the overall options; 1..8 place the eight others.
        put(m_ui.OptListAll, p.List[0]);
        put(m_ui.OptStatAll, p.Stat[0]);
        for (int k = 0; k < 8; ++k) {
            put(m_ui.OptList[static_cast<size_t>(k)], p.List[static_cast<size_t>(k + 1)]);
            put(m_ui.OptStat[static_cast<size_t>(k)], p.Stat[static_cast<size_t>(k + 1)]);
        }
        SetTwipsGeometry(m_ui.Separators[0], QRect(p.SeparatorX, 0, 30, kPageHeight));
        return;
    }
    case 2: {
        const std::vector<QPoint> p = DataPage(width);
        // p[0] places OptAll, and p[1..19] place indicators 0..18.
        put(m_ui.OptAll, p[0]);
        for (int k = 0; k <= 18; ++k)
            put(m_ui.OptFilter[static_cast<size_t>(k)], p[static_cast<size_t>(k + 1)]);
        return;
    }
    case 4: {
        const std::vector<QPoint> p = CharacterPage(width);
        // Indicators 20..36 take places 0..16.
        for (int k = 20; k <= 36; ++k)
            put(m_ui.OptFilter[static_cast<size_t>(k)], p[static_cast<size_t>(k - 20)]);
        return;
    }
    case 5: {
        const int bm = Sizes().B + Sizes().R;
        const std::vector<QPoint> p = PosPage(width, bm);
        // Stops at whichever runs out first: the places, or the options from Slot::HotWarmCold on.
        for (size_t n = 0; n < p.size() && Slot::HotWarmCold + n < m_ui.OptFilter.size(); ++n)
            put(m_ui.OptFilter[Slot::HotWarmCold + n], p[n]);
        return;
    }
    case 7: {
        const MissPagePlaces p = MissPage(width);
        if (!p.Applies)
            return;
        for (int k = 0; k < 4; ++k)
            put(m_ui.optFilterMiss[static_cast<size_t>(k)], p.Miss[static_cast<size_t>(k)]);
        for (int k = 0; k < 5; ++k)
            put(m_ui.optFilterMiss2[static_cast<size_t>(k)], p.Miss2[static_cast<size_t>(k)]);
        SetTwipsGeometry(m_ui.Separators[1], QRect(p.SeparatorX, 0, 30, kPageHeight));
        return;
    }
    default:
        return;
    }
}

void FInfer::HsbTsp_Change()
{
    if (QWidget* page = m_ui.Page(SelectedTab())) {
        // Shifts the page left by the bar's value from its 120-twips home: a value of 600 puts it
        // at -480.
        const QRect at(120 - m_ui.HsbTsp->value(), 0,
                       static_cast<int>(ScreenPixelsToTwips(page->width(), this)), kPageHeight);
        SetTwipsGeometry(page, at);
    }
}

// ---------------------------------------------------------------------------
// The grid's mouse and the top bar's click

bool FInfer::eventFilter(QObject* watched, QEvent* event)
{
    // The Menu key's own popup request is answered by the key.
    if (m_ui.msgMain && watched == m_ui.msgMain->focusProxy() && IsKeyboardPopupRequest(*event))
        return true;
    // A release on the bar itself redraws; the event still goes on to the base filter.
    if (watched == m_ui.picTop && event->type() == QEvent::MouseButtonRelease)
        TopBarChanged();
    // TxtFilter reacts to a click only while it is enabled.
    if (watched == m_ui.TxtFilter && event->type() == QEvent::MouseButtonRelease &&
        m_ui.TxtFilter->isEnabled())
        TxtFilter_Click();
    return CChildForm::eventFilter(watched, event);
}

void FInfer::msgMain_MouseMove()
{
    const int row = m_ui.msgMain->MouseRow();
    const int col = m_ui.msgMain->MouseCol();
    // A row whose first column holds the next-issue label offers selection by double click and
    // shows a hand cursor; other cells show their text as a tip, if they have any.
    if (m_ui.msgMain->TextMatrix(row, 0) == u"下期"_s) {
        m_ui.msgMain->SetToolTipText(u" "_s + m_ui.msgMain->TextMatrix(row, col) +
                                     u" 双击这个位置选择或取消号码"_s);
        m_ui.msgMain->SetMousePointer(Qt::PointingHandCursor);
        return;
    }
    const QString text = m_ui.msgMain->TextMatrix(row, col);
    if (!text.isEmpty())
        m_ui.msgMain->SetToolTipText(u" "_s + text + u" "_s);
    m_ui.msgMain->SetMousePointer(Qt::ArrowCursor);
}

void FInfer::msgMain_MouseDown(Qt::MouseButton button)
{
    // Only the right button opens the window host's List menu, at the mouse.
    if (button != Qt::RightButton)
        return;
    if (const IWindowHost* host = Service<IWindowHost>()) {
        if (QMenu* menu = host->Menu(MainMenu::List))
            menu->popup(QCursor::pos());
    }
}

void FInfer::msgMain_KeyDown(QKeyEvent* event)
{
    if (!IsPopupKey(*event))
        return;
    // The popup key is taken even when no host or menu is there to show.
    event->accept();
    const IWindowHost* host = Service<IWindowHost>();
    QMenu* menu = host ? host->Menu(MainMenu::List) : nullptr;
    if (!menu)
        return;
    // At the current cell, brought into view, beside it: never over it.
    CFlexGrid* grid = m_ui.msgMain;
    // The cell is scrolled into view first, so the menu's place is computed from a visible cell.
    grid->ScrollIntoView(grid->Row(), grid->Col());
    menu->popup(PopupBesideCell(*grid, grid->Row(), grid->Col(), menu->sizeHint().height()));
}

} // namespace kelton
