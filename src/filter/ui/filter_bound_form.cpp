/*
 * A child window that sets one data view's condition values to the extremes over a span of issues
 * and edits the tolerance of the shown view or of all views. A tab strip picks the view. The
 * slider's value sizes the out-of-range chart and, through SliderStartIndex, moves the start list.
 * The two issue lists bound the span cmdSetShk uses. Form_Load must run before the form first
 * shows: it fills the lists, places the slider and selects tab 1, which draws the chart and loads
 * the tolerance controls. After that, the document's conditionsChanged signal keeps a loaded, open
 * window's tolerance controls current.
 */
#include "filter/ui/filter_bound_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>

#include "chart/ui/qvx_chart.h"
#include "core/msg_service.h"
#include "data/app_tables.h"
#include "data/condition_slots.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/value_set.h"
#include "engine/stat.h"
#include "filter/filter_bound.h"
#include "pickers/ui/pick.h"
#include "platform/ui/label_fit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/page_keys.h"
#include "platform/ui/screen_twips.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// Design sizes are in twips, turned into pixels by SetTwipsGeometry and TwipsToScreenPixels.
constexpr int32_t kDesignWidth = 10095;
constexpr int32_t kTabTop = 4080;
constexpr int32_t kTabHeight = 1815;
constexpr int32_t kFrameHeight = 1455;
// The slider's value on first load.
constexpr int kSliderAtLoad = 20;

// The strip's captions in its parent's font, made smaller in half points
// (down to 6 points) until every tab shows whole at once in width pixels:
// nine tabs need more room than a small screen or a Chinese font leaves.
void FitTabs(QTabBar* bar, int width)
{
    // Each call restarts from the parent's font, so a wider window lets the captions grow back.
    QFont font = bar->parentWidget()->font();
    bar->setFont(font);
    // A font sized in pixels reports no point size, and then the strip is left at that font.
    if (font.pointSizeF() <= 0)
        return;
    // For example, a 9-point font that is still too wide steps to 8.5, 8 and so on, stopping at 6
    // even if still too wide.
    while (bar->sizeHint().width() > width && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        bar->setFont(font);
    }
}

} // namespace

FFilterBound::FFilterBound(GameDocument& doc, QWidget* parent)
    : CChildForm(u"FFilterBound"_s, u"设置过滤极值范围"_s, parent), m_doc(doc)
{
    m_ui.chMain = new QvxChart(this);
    m_ui.chMain->setObjectName(u"chMain"_s);
    SetTwipsGeometry(m_ui.chMain, {0, 0, kDesignWidth, 3975});

    m_tabBody = new QFrame(this);
    m_tabBody->setObjectName(u"Tab1Body"_s);
    m_tabBody->setFrameShape(QFrame::StyledPanel);
    m_ui.Tab1 = new QTabBar(m_tabBody);
    m_ui.Tab1->setObjectName(u"Tab1"_s);
    InstallPageKeys(*m_ui.Tab1, *this);
    m_ui.Tab1->setAccessibleName(u"数据"_s);
    m_ui.Tab1->addTab(u"原始数据"_s);
    // There are nine tabs: the raw data, seven converted views and the all-data tab. SelectedTab
    // numbers them from 1.
    for (int v = 1; v <= 7; ++v)
        m_ui.Tab1->addTab(u"转换数据%1"_s.arg(v));
    m_ui.Tab1->addTab(u"所有数据"_s);

    m_ui.Frame1 = new QFrame(this);
    m_ui.Frame1->setObjectName(u"Frame1"_s);
    m_picData = new QWidget(m_ui.Frame1);
    m_picData->setObjectName(u"picData"_s);
    SetTwipsGeometry(m_picData, {120, 120, 9615, 1215});

    MakeTwipsControl<QLabel>(m_picData, u"Label1"_s, u"最近极值(期)"_s, {0, 120, 855, 495})
        ->setWordWrap(true);
    m_ui.sdrLay = new QSlider(Qt::Horizontal, m_picData);
    m_ui.sdrLay->setObjectName(u"sdrLay"_s);
    m_ui.sdrLay->setAccessibleName(u"最近极值(期)"_s);
    m_ui.sdrLay->setRange(0, 100);
    m_ui.sdrLay->setSingleStep(1);
    m_ui.sdrLay->setPageStep(10);
    SetTwipsGeometry(m_ui.sdrLay, {1080, 120, 7455, 255});
    // The scale's numbers stand under the slider's handle at their values.
    const QRect scaleTwips(1080, 375, 7455, 180); // under the slider, as wide
    auto* scale = new CFramingLabel(
        u"0       10      20      30      40      50      60      70      80      90     100"_s, m_picData);
    scale->setObjectName(u"Label2"_s);
    SetTwipsGeometry(scale, scaleTwips);
    QStyleOptionSlider option;
    option.initFrom(m_ui.sdrLay);
    option.orientation = Qt::Horizontal;
    // The handle's center stops half a handle length from each end at 0 and 100, so the words are
    // spread over that span and line up with it.
    const int handle = m_ui.sdrLay->style()->pixelMetric(QStyle::PM_SliderLength, &option, m_ui.sdrLay);
    scale->SpreadWords(handle / 2, scale->width() - (handle + 1) / 2);
    // cmdView and cmdViewAll share one place; Tab1_Click shows only one of them at a time.
    m_ui.cmdView = MakeTwipsControl<QPushButton>(m_picData, u"cmdView"_s, u"查看"_s, {8640, 120, 735, 375});
    m_ui.cmdViewAll =
        MakeTwipsControl<QPushButton>(m_picData, u"cmdViewAll"_s, u"所有"_s, {8640, 120, 735, 375});
    MakeTwipsControl<QLabel>(m_picData, u"Label4"_s, u"本期极值设置范围"_s, {0, 720, 855, 495})
        ->setWordWrap(true);
    // The range label's words stand right of the lists in its blanks.
    const QRect rangeLabel(1080, 915, 4470, 270);
    const QRect start(1320, 840, 1575, 300);
    const QRect end(3240, 840, 1575, 300);
    auto* range = new CFramingLabel(u"从                   到                    期"_s, m_picData);
    range->setObjectName(u"Label3"_s);
    SetTwipsGeometry(range, rangeLabel);
    // "到" and "期" are placed 30 twips past the right edge of the start and end lists, measured
    // from the label's left.
    range->FitBlanks({{u'到', start.left() + start.width() + 30 - rangeLabel.left()},
                      {u'期', end.left() + end.width() + 30 - rangeLabel.left()}});
    m_ui.cboStart = new QComboBox(m_picData);
    m_ui.cboStart->setObjectName(u"cboStart"_s);
    m_ui.cboStart->setAccessibleName(u"从"_s);
    SetTwipsGeometry(m_ui.cboStart, start);
    m_ui.cboEnd = new QComboBox(m_picData);
    m_ui.cboEnd->setObjectName(u"cboEnd"_s);
    m_ui.cboEnd->setAccessibleName(u"到"_s);
    SetTwipsGeometry(m_ui.cboEnd, end);
    m_ui.chkErr = new QCheckBox(u"子容错"_s, m_picData);
    m_ui.chkErr->setObjectName(u"chkErr"_s);
    SetTwipsGeometry(m_ui.chkErr, {5400, 870, 855, 255});
    m_ui.TxtErr = new QLineEdit(m_picData);
    m_ui.TxtErr->setObjectName(u"TxtErr"_s);
    m_ui.TxtErr->setReadOnly(true); // edited through the value picker only
    m_ui.TxtErr->setToolTip(u"用空格分开每个值,对于连续的值可以用-号连起来。如：0-3 10 "_s);
    m_ui.TxtErr->setAccessibleName(u"容错值"_s);
    // eventFilter turns a mouse release on this read-only box into TxtErr_Click.
    m_ui.TxtErr->installEventFilter(this);
    SetTwipsGeometry(m_ui.TxtErr, {6240, 840, 1935, 270});
    m_ui.cmdSetShk =
        MakeTwipsControl<QPushButton>(m_picData, u"cmdSetShk"_s, u"设置"_s, {8640, 840, 735, 375});

    connect(m_ui.Tab1, &QTabBar::currentChanged, this, [this] { Tab1_Click(); });
    connect(m_ui.sdrLay, &QSlider::valueChanged, this, [this] { sdrLay_Change(); });
    connect(m_ui.cmdView, &QPushButton::clicked, this, &FFilterBound::cmdView_Click);
    connect(m_ui.cmdViewAll, &QPushButton::clicked, this, &FFilterBound::cmdViewAll_Click);
    connect(m_ui.cmdSetShk, &QPushButton::clicked, this, &FFilterBound::cmdSetShk_Click);
    connect(m_ui.chkErr, &QCheckBox::clicked, this, &FFilterBound::chkErr_Click);
    // TxtErr_Change sets the text with signals blocked, so this connection does not re-enter it.
    connect(m_ui.TxtErr, &QLineEdit::textChanged, this, [this] { TxtErr_Change(); });

    // A loaded window shows the tolerances as they change, whoever changes
    // them.
    connect(&m_doc, &GameDocument::conditionsChanged, this, [this] {
        // Until Form_Load has run, no refresh happens, so a window never shown stays unfilled.
        if (m_loaded && FormOpen())
            RefreshFilter();
    });

    // The height reaches the bottom of the tab strip.
    resize(TwipsToScreenPixels(kDesignWidth, this), TwipsToScreenPixels(kTabTop + kTabHeight, this));
}

FFilterBound::~FFilterBound() = default;

GameHandle FFilterBound::Game() const
{
    return m_doc.Game();
}

int FFilterBound::SelectedTab() const
{
    // Returns 0 when no tab is current, since currentIndex is then -1.
    return m_ui.Tab1->currentIndex() + 1;
}

int16_t FFilterBound::ShownViewIndex() const
{
    const int tab = SelectedTab();
    // Tab 1 gives view 0. Tabs above kViewCount give -1, and ShownView then returns null.
    return tab >= 1 && tab <= CStat::kViewCount ? static_cast<int16_t>(tab - 1) : int16_t(-1);
}

const CStat* FFilterBound::ShownView() const
{
    const auto game = Game();
    const int16_t view = ShownViewIndex();
    return game && view >= 0 ? game->StatView(view) : nullptr;
}

// ---------------------------------------------------------------------------
// Protocol

void FFilterBound::ShowForm()
{
    // Form_Load runs once, on the first show.
    if (!m_loaded)
        Form_Load();
    CChildForm::ShowForm();
}

void FFilterBound::Form_Load()
{
    m_loaded = true;
    FillIssueLists();
    // The end list goes to the latest issue before the slider places the start list.
    m_ui.cboEnd->setCurrentIndex(m_ui.cboEnd->count() - 1);
    // setValue emits valueChanged only on a change, so when the value is already 20 the handler is
    // called directly to place the start list.
    if (m_ui.sdrLay->value() == kSliderAtLoad)
        sdrLay_Change();
    else
        m_ui.sdrLay->setValue(kSliderAtLoad);
    // SelectTab runs Tab1_Click even when tab 1 is already current, so the chart and tolerance
    // controls are always loaded.
    SelectTab(1);
    Form_Resize();
}

void FFilterBound::FillIssueLists()
{
    // The lists are cleared even without a game, leaving them empty.
    m_ui.cboStart->clear();
    m_ui.cboEnd->clear();
    const auto game = Game();
    if (!game)
        return;
    QStringList issues;
    issues.reserve(game->NumCount());
    for (int32_t i = 0; i < game->NumCount(); ++i)
        issues << QString::number(game->NumName(i));
    m_ui.cboStart->addItems(issues);
    m_ui.cboEnd->addItems(issues);
}

void FFilterBound::RefreshForm()
{
    // m_isBusy is held true until return and restored after, including an early return.
    const QScopedValueRollback busy(m_isBusy, true);
    FillIssueLists();
    m_ui.cboEnd->setCurrentIndex(m_ui.cboEnd->count() - 1);
    sdrLay_Change();
}

void FFilterBound::RefreshFilter()
{
    const auto game = Game();
    if (!game)
        return;
    const QScopedValueRollback busy(m_isBusy, true);
    // chkErr_Click returns early while m_isBusy is set, so loading the check box here writes
    // nothing back to the document.
    if (AllViews()) {
        m_ui.chkErr->setChecked(game->ShrinkAllErrSel != 0);
    } else if (const CStat* stat = ShownView()) {
        m_ui.chkErr->setChecked(stat->ShrinkSel(Slot::Tolerance(game->HeadData.BcMain)) != 0);
    }
    TxtErr_Change();
    // The value box is usable only while its tolerance is switched on.
    m_ui.TxtErr->setEnabled(m_ui.chkErr->isChecked());
}

// ---------------------------------------------------------------------------
// Handlers

void FFilterBound::SelectTab(int tab)
{
    // setCurrentIndex emits currentChanged only on a change, so reselecting the current tab calls
    // Tab1_Click directly.
    if (m_ui.Tab1->currentIndex() == tab - 1)
        Tab1_Click();
    else
        m_ui.Tab1->setCurrentIndex(tab - 1); // runs Tab1_Click
}

void FFilterBound::Tab1_Click()
{
    CMsg msg;
    const MsgBusyGuard wait(msg);
    const bool all = AllViews();
    m_ui.cmdView->setVisible(!all);
    m_ui.cmdSetShk->setVisible(!all);
    m_ui.cmdViewAll->setVisible(all);
    m_ui.chkErr->setText(all ? u"总容错"_s : u"子容错"_s);
    RefreshFilter();
    DrawChart(all);
}

void FFilterBound::sdrLay_Change()
{
    m_ui.sdrLay->setToolTip(QString::number(m_ui.sdrLay->value()));
    // A negative result from SliderStartIndex leaves the start list where it is.
    const int32_t start =
        SliderStartIndex(m_ui.cboEnd->currentIndex(), m_ui.sdrLay->value(), m_ui.cboStart->count());
    if (start >= 0)
        m_ui.cboStart->setCurrentIndex(start);
}

void FFilterBound::cmdSetShk_Click()
{
    const auto game = Game();
    const int16_t view = ShownViewIndex();
    // Needs a game and a single view, which ShownView gives only for tabs 1..kViewCount.
    if (!game || !ShownView())
        return;
    if (game->NumCount() < 1) {
        MsgBox(this, QMessageBox::Information, u"操作提示"_s, u"还没有开奖数据，不能设置极值范围！"_s);
        return;
    }
    // A list with no current item, index -1, is taken as the first issue.
    const int32_t start = std::max(m_ui.cboStart->currentIndex(), 0);
    const int32_t end = std::max(m_ui.cboEnd->currentIndex(), 0);
    // When SetConditionsToExtremes returns false, no message is shown.
    if (!SetConditionsToExtremes(m_doc, view, start, end))
        return;
    MsgBox(this, QMessageBox::NoIcon, AppTitle(),
           ExtremesSetMessage(m_ui.Tab1->tabText(m_ui.Tab1->currentIndex()), m_ui.cboStart->currentText(),
                              m_ui.cboEnd->currentText()));
}

void FFilterBound::DrawChart(bool allViews)
{
    const auto game = Game();
    if (!game)
        return;
    std::vector<const CStat*> views;
    if (allViews) {
        // Every view's StatView result goes in as returned.
        for (int16_t v = 0; v < CStat::kViewCount; ++v)
            views.push_back(game->StatView(v));
    } else {
        views.push_back(ShownView());
    }
    // The slider's value is passed to OutOfRangeChart together with the chosen views.
    m_ui.chMain->StatData(OutOfRangeChart(*game, views, m_ui.sdrLay->value()), 1, -1,
                          OutOfRangeTitle(game->HeadData.LottorName), -1, 255, 3);
}

void FFilterBound::cmdView_Click()
{
    CMsg msg;
    const MsgBusyGuard wait(msg);
    DrawChart(false);
}

void FFilterBound::cmdViewAll_Click()
{
    CMsg msg;
    const MsgBusyGuard wait(msg);
    DrawChart(true);
}

void FFilterBound::chkErr_Click()
{
    const auto game = Game();
    // Ignores clicks while a refresh is loading the controls, and when there is no game.
    if (m_isBusy || !game)
        return;
    const int16_t on = m_ui.chkErr->isChecked() ? 1 : 0;
    if (AllViews())
        m_doc.SetToleranceOn(GameDocument::Tolerance::Total, on);
    else if (ShownView())
        m_doc.SetConditionOn(ShownViewIndex(), Slot::Tolerance(game->HeadData.BcMain), on);
}

void FFilterBound::TxtErr_Click()
{
    const auto game = Game();
    if (!game || !m_ui.TxtErr->isEnabled())
        return;
    // The picker starts from the stored set, whatever the box shows. The
    // other windows show the same tolerance: they follow at once.
    GameDocument& doc = m_doc;
    if (AllViews()) {
        // The total tolerance is picked within 0..200, and a view's own tolerance within the
        // head's ShrinkHL low and high bounds for that slot.
        const QString picked = ShowSelVal(RangeToStr(game->ShrinkAllErrVal), 0, 200, QString(), QString());
        doc.SetToleranceValues(GameDocument::Tolerance::Total, StrToRange(picked, 0, kConditionValueHigh));
    } else if (const CStat* stat = ShownView()) {
        const auto own = Slot::Tolerance(game->HeadData.BcMain);
        const QString picked = ShowSelVal(RangeToStr(stat->ShrinkVal(own)), game->HeadData.ShrinkHL(own, 0),
                                          game->HeadData.ShrinkHL(own, 1), QString(), QString());
        doc.SetConditionValues(ShownViewIndex(), own, StrToRange(picked, 0, kConditionValueHigh));
    }
    // The box is refreshed from the stored value after the document has been written.
    TxtErr_Change();
}

void FFilterBound::TxtErr_Change()
{
    const auto game = Game();
    if (!game)
        return;
    QString text;
    if (AllViews())
        text = RangeToStr(game->ShrinkAllErrVal);
    else if (const CStat* stat = ShownView())
        text = RangeToStr(stat->ShrinkVal(Slot::Tolerance(game->HeadData.BcMain)));
    // The text is set only when it differs, with signals blocked so textChanged does not call back
    // here.
    if (m_ui.TxtErr->text() != text) {
        const QSignalBlocker quiet(m_ui.TxtErr);
        m_ui.TxtErr->setText(text);
    }
}

// ---------------------------------------------------------------------------
// Layout

void FFilterBound::Form_Resize()
{
    const auto twips = [this](int pixels) {
        return static_cast<int32_t>(std::lround(ScreenPixelsToTwips(pixels, this)));
    };
    // When the form is hosted in a subwindow, the layout takes the outer width from that subwindow
    // instead of from the form.
    const QWidget* outer = SubWindow() ? static_cast<QWidget*>(SubWindow()) : this;
    const FilterBoundLayout layout =
        LayOutFilterBound(twips(outer->width()), twips(width()), twips(height()), kTabHeight);
    SetTwipsGeometry(m_tabBody, {0, layout.TabTop, layout.TabWidth, kTabHeight});
    // The captions are fitted to the body's pixel width after the body has its new geometry.
    FitTabs(m_ui.Tab1, m_tabBody->width());
    m_ui.Tab1->setGeometry(0, 0, m_tabBody->width(), m_ui.Tab1->sizeHint().height());
    SetTwipsGeometry(m_ui.Frame1, {layout.FrameLeft, layout.FrameTop, layout.FrameWidth, kFrameHeight});
    SetTwipsGeometry(m_ui.chMain, {0, 0, layout.ChartWidth, layout.ChartHeight});
    // Frame1 is raised so it stays above the chart wherever the layout puts them.
    m_ui.Frame1->raise();
}

QWidget* FFilterBound::FirstControl() const
{
    return m_ui.Tab1;
}

void FFilterBound::resizeEvent(QResizeEvent* event)
{
    CChildForm::resizeEvent(event);
    // The base class handles the resize first, then the layout is recomputed for the new size.
    Form_Resize();
}

bool FFilterBound::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui.TxtErr && event->type() == QEvent::MouseButtonRelease) {
        TxtErr_Click();
        // The release is consumed, so the read-only box takes no further action on it.
        return true;
    }
    return CChildForm::eventFilter(watched, event);
}

} // namespace kelton
