/*
 * Lays out the findings of a check as rows of labels in a side panel, keeping every size in twips
 * and converting to pixels only when it sets geometry. Fill reuses or grows the label lists by row
 * index, records each row in m_rows, measures the one-line content width, trims surplus labels and
 * sets the Tab order, then shows or hides the panel. picWindow_Resize fixes the width from
 * ShownWidthTwips and calls PlaceRows, which is skipped while the width equals m_placedWidth. It
 * then places the scroll bar, the rows' widget m_vail, the header and the splitter from
 * LayOutSidePanel. Scrolling moves m_vail up by the bar's value times m_scrollUnit. One event
 * filter serves the main window's resizes, the splitter's drags, Enter on the close button, and
 * the links' clicks, keys and focus.
 */
#include "filter/ui/scheme_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include "platform/ui/screen_twips.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// Twips: the designed header height, the splitter's width, a placed row's one-line height, the gap
// after each advancing row and the space left below the last row.
constexpr int32_t kHeaderHeight = 255;
constexpr int32_t kSplitterWidth = 40;
constexpr int32_t kRowHeight = 180;
constexpr int32_t kRowGap = 120;
constexpr int32_t kBottomGap = 300;
// Dynamic properties in which PlaceRows stores each label's place in twips; LabelTwips reads them
// back.
const char* const kLeftProperty = "twipsLeft";
const char* const kTopProperty = "twipsTop";

// Every row uses this font; only links (FilterLabel) ask for the underline.
QFont RowFont(bool underline)
{
    QFont font(u"新宋体"_s);
    font.setPointSize(9);
    font.setUnderline(underline);
    return font;
}

} // namespace

SchemePanel::SchemePanel(const InferFormSet& inferForms, OtherFilterPageOpener openOtherFilterPage,
                         QWidget* parent)
    : QWidget(parent), m_inferForms(inferForms), m_openOtherFilterPage(std::move(openOtherFilterPage))
{
    setObjectName(u"picWindow"_s);
    setAccessibleName(u"过滤方案验证结果"_s);

    m_vail = new QWidget(this);
    m_vail->setObjectName(u"picVail"_s);

    m_box = new QWidget(this);
    m_box->setObjectName(u"picWindowBox"_s);
    m_box->setAutoFillBackground(true);
    QPalette boxColours = m_box->palette();
    boxColours.setColor(QPalette::Window, boxColours.color(QPalette::Active, QPalette::Highlight));
    m_box->setPalette(boxColours);
    m_title = new QLabel(u"过滤方案验证结果"_s, m_box);
    m_title->setObjectName(u"LblWindowBox"_s);
    QPalette titleColours = m_title->palette();
    titleColours.setColor(QPalette::WindowText,
                          titleColours.color(QPalette::Active, QPalette::HighlightedText));
    m_title->setPalette(titleColours);
    m_close = new QPushButton(u"╳"_s, m_box);
    m_close->setObjectName(u"CmdWindowClose"_s);
    m_close->setAccessibleName(u"关闭"_s);
    QFont closeFont(u"宋体"_s);
    closeFont.setPointSize(9);
    closeFont.setBold(true);
    m_close->setFont(closeFont);
    connect(m_close, &QPushButton::clicked, this, &SchemePanel::CmdWindowClose_Click);
    m_close->installEventFilter(this); // Enter closes as Space does

    m_vsl = new QScrollBar(Qt::Vertical, this);
    m_vsl->setObjectName(u"VslWindow"_s);
    m_vsl->setFocusPolicy(Qt::NoFocus); // the bar never keeps the focus
    m_vsl->setTracking(false);          // the rows follow a finished move
    m_vsl->hide();
    connect(m_vsl, &QScrollBar::valueChanged, this, [this] { VslWindow_Change(); });

    m_size = new QWidget(this);
    m_size->setObjectName(u"picWindowSize"_s);
    m_size->setCursor(Qt::SizeHorCursor);
    // With tracking off, the splitter's move events arrive only while a button is held, so the
    // width changes only on a drag.
    m_size->setMouseTracking(false);
    m_size->installEventFilter(this);

    // The share of the main window the panel may take follows its width.
    if (parent)
        parent->window()->installEventFilter(this);

    // Makes label 0 of each list, which Fill always keeps, and hides both until a check fills
    // them.
    StatLabel(0)->hide();
    FilterLabel(0)->hide();
    // Applies the starting width, 2445 twips, before the panel is first shown.
    SetWidthTwips(m_widthTwips);
    hide();
}

int32_t SchemePanel::Twips(int pixels) const
{
    // Rounds to the nearest twip; HeaderTwips rounds up instead so that the title is never cut.
    return static_cast<int32_t>(std::lround(ScreenPixelsToTwips(pixels, this)));
}

int SchemePanel::Pixels(int32_t twips) const
{
    return TwipsToScreenPixels(twips, this);
}

int32_t SchemePanel::HeaderTwips() const
{
    // As designed, or as high as its title needs (in lines, where it wraps).
    const int titleHeight = m_title->wordWrap() ? m_title->height() : m_title->sizeHint().height();
    const int32_t title = static_cast<int32_t>(std::ceil(ScreenPixelsToTwips(titleHeight, this)));
    // The title sits 30 twips down (picWindow_Resize), so 30 twips are kept above and below it.
    // For example, a 20-pixel title at 15 twips per pixel gives 300 + 60 = 360, which wins over
    // 255.
    return std::max(kHeaderHeight, title + 2 * 30);
}

QLabel* SchemePanel::StatLabel(int index)
{
    // Grows on demand: asking for index 3 when only label 0 exists creates labels 1 to 3. All of
    // them are children of m_vail, so they scroll with it.
    while (static_cast<int>(m_lblStat.size()) <= index) {
        auto* label = new QLabel(m_vail);
        label->setObjectName(u"LblStat"_s);
        label->setFont(RowFont(false));
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, QColor(64, 0, 64));
        label->setPalette(colours);
        m_lblStat.push_back(label);
    }
    return m_lblStat[static_cast<size_t>(index)];
}

QLabel* SchemePanel::FilterLabel(int index)
{
    while (static_cast<int>(m_lblFilter.size()) <= index) {
        auto* label = new QLabel(m_vail);
        label->setObjectName(u"LblFilter"_s);
        label->setFont(RowFont(true));
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
        label->setPalette(colours);
        label->setCursor(Qt::PointingHandCursor);
        label->setFocusPolicy(Qt::StrongFocus); // a link, reached by Tab
        // eventFilter gives links their click, Enter/Space and focus handling.
        label->installEventFilter(this);
        m_lblFilter.push_back(label);
    }
    return m_lblFilter[static_cast<size_t>(index)];
}

void SchemePanel::SetWidthTwips(int32_t width)
{
    m_widthTwips = width;
    setFixedWidth(Pixels(ShownWidthTwips()));
}

int32_t SchemePanel::ShownWidthTwips() const
{
    // Within the share of the main window that leaves the filter window's
    // bet results whole beside the other filters' panel.
    const QWidget* main = window();
    if (!main || main == this)
        return std::max(m_widthTwips, m_contentTwips);
    // The separators of the two docks beside the work area, and their
    // frames.
    const QStyle* style = main->style();
    const int chrome = 2 * style->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, main) +
                       4 * std::max(style->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, main), 1);
    return ShownPanelWidth(m_widthTwips, m_contentTwips, MostPanelWidth(Twips(main->width()), Twips(chrome)));
}

QPoint SchemePanel::LabelTwips(const QLabel* label) const
{
    return {label->property(kLeftProperty).toInt(), label->property(kTopProperty).toInt()};
}

void SchemePanel::Fill(const PanelContent& content)
{
    m_rows.clear();
    for (const PanelRow& row : content.Rows) {
        QLabel* label = row.Header ? StatLabel(row.Index) : FilterLabel(row.Index);
        label->setText(row.Text);
        label->setProperty("tag", row.Tag);
        label->setToolTip(row.Tip);
        label->show();
        // Header rows start 120 twips in and links 200, so links sit indented under their header.
        m_rows.push_back({label, row.Header ? 120 : 200, row.Advance});
    }
    m_title->setText(content.Title);
    // The panel would be as wide as its title with the close button and
    // its widest row, each on one line, with the scroll bar and the
    // splitter beside it.
    m_title->setWordWrap(false);
    // The header height stands in for the square close button's side. For example, a title 1500
    // twips wide with a 255 header gives 120 + 1500 + 255 + 60 = 1935 twips.
    int32_t widest = 120 + Twips(m_title->sizeHint().width()) + HeaderTwips() + 60;
    for (const PlacedRow& row : m_rows) {
        row.Label->setWordWrap(false);
        widest = std::max(widest, row.Left + Twips(row.Label->sizeHint().width()) + RowsRightTwips());
    }
    m_contentTwips = widest;
    // Set to -1 so the next PlaceRows lays the new rows out even if the width has not changed.
    m_placedWidth = -1;

    // At least one label stays in each list, so index 0 is always valid; with no items, the kept
    // link is hidden.
    const auto headers = static_cast<size_t>(std::max<int16_t>(content.HeadersUsed, 1));
    while (m_lblStat.size() > headers) {
        delete m_lblStat.back();
        m_lblStat.pop_back();
    }
    const auto items = static_cast<size_t>(std::max<int16_t>(content.ItemsUsed, 0));
    while (m_lblFilter.size() > std::max<size_t>(items, 1)) {
        delete m_lblFilter.back();
        m_lblFilter.pop_back();
    }
    if (items == 0)
        m_lblFilter[0]->hide();

    // Tab goes down the links in the order they show, then to the close
    // button.
    QWidget* before = nullptr;
    for (size_t i = 0; i < items; ++i) {
        if (before)
            setTabOrder(before, m_lblFilter[i]);
        before = m_lblFilter[i];
    }
    if (before)
        setTabOrder(before, m_close);

    if (content.Show) {
        // The findings are there to be worked through: the keyboard goes to
        // the first link, or to the close button when there is none.
        m_keys.NoteOpener();
        show();
        // Laid out after show, because eventFilter skips the main window's resizes while the panel
        // is hidden.
        picWindow_Resize();
        QWidget* first = items > 0 ? static_cast<QWidget*>(m_lblFilter[0]) : m_close;
        first->setFocus(Qt::OtherFocusReason);
    } else {
        // Asked before hide, since hiding the panel takes the focus out of it.
        const bool hadKeys = m_keys.InPanel();
        hide();
        m_keys.GiveBack(hadKeys);
    }
}

void SchemePanel::LinkFocusChanged(QLabel* label, bool focused)
{
    // Marked as a selected row is.
    label->setAutoFillBackground(focused);
    label->setBackgroundRole(focused ? QPalette::Highlight : QPalette::Window);
    label->setForegroundRole(focused ? QPalette::HighlightedText : QPalette::WindowText);
    if (!focused || m_vsl->isHidden())
        return;
    const int32_t top = LabelTwips(label).y();
    // Gives the bar value, in scroll units, that brings the link's top and bottom into the bar's
    // height; it stays within the maximum.
    const int32_t value = ScrollValueShowing(top, top + Twips(label->height()), Twips(m_vsl->height()),
                                             m_vsl->value(), m_scrollUnit, m_vsl->maximum());
    m_vsl->setValue(value); // the rows follow the bar
}

int32_t SchemePanel::RowsRightTwips() const
{
    // For example, a 17-pixel bar at 15 twips per pixel reserves 120 + 255 + 40 = 415 twips to the
    // right of each row.
    return 120 + Twips(m_vsl->sizeHint().width()) + kSplitterWidth;
}

namespace {

// A label on one line where it fits in `most` pixels, else wrapped at that
// width; answers its height on one line.
int FitLabel(QLabel& label, int most)
{
    // Measured unwrapped first, so that callers can subtract the one-line height from the wrapped
    // height to count the extra lines.
    label.setWordWrap(false);
    const QSize oneLine = label.sizeHint();
    if (oneLine.width() <= most) {
        label.resize(oneLine);
    } else {
        label.setWordWrap(true);
        label.resize(most, label.heightForWidth(most));
    }
    return oneLine.height();
}

} // namespace

void SchemePanel::PlaceRows(int32_t width)
{
    // Placing is skipped while the width is unchanged; Fill resets m_placedWidth to force it.
    if (width == m_placedWidth)
        return;
    m_placedWidth = width;
    // The title wraps beside the close button, which keeps the size of a
    // header of one line.
    m_title->setWordWrap(false);
    // Taken while the title is unwrapped, so the button keeps a one-line header's size even when
    // the title then wraps into the room left after 120, the button and 60 twips.
    m_closeTwips = HeaderTwips();
    FitLabel(*m_title, std::max(Pixels(width - 120 - m_closeTwips - 60), 1));
    int32_t y = 120;
    for (const PlacedRow& row : m_rows) {
        QLabel* label = row.Label;
        if (!label)
            continue;
        // A row with RowAdvance::None is put at the rows' top whatever y has reached.
        const int32_t top = row.Advance == RowAdvance::None ? 120 : y;
        const int oneLine = FitLabel(*label, std::max(Pixels(width - row.Left - RowsRightTwips()), 1));
        label->move(Pixels(row.Left), Pixels(top));
        label->setProperty(kLeftProperty, row.Left);
        label->setProperty(kTopProperty, top);
        if (row.Advance == RowAdvance::TextHeight)
            y += Twips(label->height()) + kRowGap;
        else if (row.Advance == RowAdvance::Placed) // and the lines its text wrapped into
            y += kRowHeight + Twips(label->height() - oneLine) + kRowGap;
        else // the rows' area holds the lines it wrapped into
            y = std::max(y, top + Twips(label->height() - oneLine));
    }
    m_vailHeight = y + kBottomGap;
}

void SchemePanel::picWindow_Resize()
{
    // Compared first, so that an unchanged width is not set again from within resizeEvent.
    if (width() != Pixels(ShownWidthTwips()))
        setFixedWidth(Pixels(ShownWidthTwips()));
    const int32_t w = ShownWidthTwips();
    PlaceRows(w);
    const int32_t h = Twips(height());
    const int32_t scrollWidth = Twips(m_vsl->sizeHint().width());
    const SidePanelLayout layout =
        LayOutSidePanel(w, h, HeaderTwips(), m_vailHeight, scrollWidth, kSplitterWidth);
    m_vsl->setGeometry(Pixels(layout.ScrollLeft), Pixels(HeaderTwips()), Pixels(scrollWidth),
                       Pixels(layout.ScrollHeight));
    m_vail->resize(Pixels(layout.ContentWidth), Pixels(m_vailHeight));
    if (layout.ScrollVisible) {
        // Kept so that VslWindow_Change and LinkFocusChanged can turn bar values into twips.
        m_scrollUnit = layout.ScrollUnit;
        {
            // Changing the maximum can move the value and emit valueChanged; it is blocked here,
            // and VslWindow_Change runs once after the bar is shown.
            const QSignalBlocker quiet(m_vsl);
            m_vsl->setMaximum(layout.ScrollMax);
            m_vsl->setPageStep(layout.LargeChange);
        }
        m_vsl->show();
        VslWindow_Change();
    } else {
        m_vsl->hide();
        // Without the bar, the rows sit at the layout's fixed top and the bar's value is ignored.
        m_vail->move(0, Pixels(layout.ContentTop));
    }
    m_size->setGeometry(Pixels(layout.SplitterLeft), 0, Pixels(kSplitterWidth), height());
    const int32_t header = HeaderTwips();
    m_box->setGeometry(0, 0, Pixels(w), Pixels(header));
    // The close button at the header's right end.
    const int32_t boxWidth = w;
    // The button never grows past the header, even when a wrapped title made m_closeTwips larger.
    const int32_t close = std::min(m_closeTwips, header);
    m_close->setGeometry(Pixels(boxWidth > close ? boxWidth - close : 0), 0, Pixels(close), Pixels(close));
    m_title->move(Pixels(120), Pixels(30));
    // Raised last, so the splitter stays above the rows and the header and keeps getting the
    // mouse.
    m_size->raise();
}

void SchemePanel::VslWindow_Change()
{
    // For example, a header of 255 twips, a value of 3 and a unit of 120 put the rows' top at 255
    // - 360 = -105 twips.
    m_vail->move(0, Pixels(HeaderTwips() - m_vsl->value() * m_scrollUnit));
}

void SchemePanel::CmdWindowClose_Click()
{
    // Asked before hide, which takes the focus out of the panel.
    const bool hadKeys = m_keys.InPanel();
    hide();
    m_keys.GiveBack(hadKeys);
}

void SchemePanel::LblFilter_Click(int index)
{
    if (index < 0 || index >= LblFilterCount())
        return;
    const RowLink link = ParseRowTag(m_lblFilter[static_cast<size_t>(index)]->property("tag").toString(),
                                     static_cast<int16_t>(m_inferForms.size()));
    switch (link.Target) {
    case RowLink::View:
        // An empty entry in the analysis windows makes the link do nothing.
        if (IInferForm* form = m_inferForms[static_cast<size_t>(link.ViewIndex)])
            form->ShowLay(link.ViewName);
        break;
    case RowLink::Match:
    case RowLink::History:
    case RowLink::Gather:
        if (m_openOtherFilterPage) {
            // Match, History and Gather map to pages 0, 1 and 2, the pages that
            // OtherFilterPageOpener takes.
            if (link.Target == RowLink::Match)
                m_openOtherFilterPage(0);
            else if (link.Target == RowLink::History)
                m_openOtherFilterPage(1);
            else
                m_openOtherFilterPage(2);
        }
        break;
    case RowLink::Nothing:
        break;
    }
}

void SchemePanel::picWindowSize_MouseMove(Qt::MouseButtons buttons, int32_t xTwips)
{
    const QWidget* main = window();
    // Counts as 0 when the panel is its own window.
    const int32_t mainWidth = main && main != this ? Twips(main->width()) : 0;
    // The last argument is true only when the left button alone is held.
    const int32_t width = DraggedPanelWidth(m_widthTwips, xTwips, mainWidth, buttons == Qt::LeftButton);
    // The width is set and the panel laid out again only when the drag changes the width.
    if (width != m_widthTwips) {
        SetWidthTwips(width);
        picWindow_Resize();
    }
}

bool SchemePanel::event(QEvent* event)
{
    // In a dock the dock follows the panel.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        if (auto* dock = qobject_cast<QDockWidget*>(parentWidget()))
            dock->setVisible(event->type() == QEvent::ShowToParent);
    }
    return QWidget::event(event);
}

void SchemePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    picWindow_Resize();
}

bool SchemePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The main window's resize re-lays the panel only while it is visible, and the event is passed
    // on rather than consumed.
    if (watched == window() && watched != this && event->type() == QEvent::Resize) {
        if (isVisible())
            picWindow_Resize();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_size && event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        picWindowSize_MouseMove(mouse->buttons(), Twips(static_cast<int>(mouse->position().x())));
        // Consumed, so the splitter itself never handles its drags.
        return true;
    }
    if (watched == m_close && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain or keypad Enter is caught; Space still reaches the button's own handling.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)) {
            m_close->click();
            return true;
        }
    }
    const auto link = std::find(m_lblFilter.begin(), m_lblFilter.end(), watched);
    if (link == m_lblFilter.end())
        return QWidget::eventFilter(watched, event);
    const int index = static_cast<int>(link - m_lblFilter.begin());
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // Only the left button's release follows a link; other buttons fall through.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            LblFilter_Click(index);
            return true;
        }
        break;
    case QEvent::KeyPress: {
        // Enter or Space follows the link, as a click does.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
                LblFilter_Click(index);
                return true;
            }
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Not consumed, so the label still receives its own focus events.
        LinkFocusChanged(*link, event->type() == QEvent::FocusIn);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kelton
