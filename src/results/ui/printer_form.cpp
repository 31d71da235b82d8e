/*
 * Builds the print preview window: opening it reads the paper size and builds a PrintPlan from the
 * document's bets (Form_Load, then FillPrintGrid), and DrawPreviewPage lays out the view through
 * LayOutPreview and tells PageFrame which page to show. PageFrame draws that page from the plan
 * each time it repaints, so nothing drawn is kept. The zoom mode and the page size live in a
 * PrinterKeptState that every print window of a run shares. Each print copies the printer the
 * options dialog sets up into a fresh QPrinter. While pages are built, BuildingGuard disables the
 * window and sets m_building, and closeEvent checks that flag to refuse a close.
 */
#include "results/ui/printer_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>

#include "data/app_state.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/text_helpers.h"
#include "host/ui/shell_windows.h"
#include "platform/help_pages.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/screen_twips.h"
#include "platform/window_place.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// The button row and the view below it, in twips.
constexpr int kButtonTop = 60;
constexpr int kButtonWidth = 900;
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 60;
// The view starts 60 twips below the button row: 60 + 375 + 60 = 495 twips from the top.
constexpr int kViewTop = kButtonTop + kButtonHeight + 60;

// True for the life of the guard; the window is disabled, the pointer busy.
class BuildingGuard {
public:
    // The enabled state is read before disabling. A guard nested inside another (Form_Load, then
    // FillPrintGrid) therefore sees the window already disabled and leaves it disabled, and only
    // the outer guard enables it again. The override cursors stack and unwind in the same nested
    // way.
    BuildingGuard(QWidget* window, bool& flag)
        : m_window(window), m_flag(flag), m_wasEnabled(window->isEnabled())
    {
        m_flag = true;
        m_window->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BuildingGuard()
    {
        QApplication::restoreOverrideCursor();
        // m_window is a QPointer, so a window deleted while the guard lives (for example during
        // the event processing of a plan build) reads as null and is left alone.
        if (m_window)
            m_window->setEnabled(m_wasEnabled);
        m_flag = false;
    }
    BuildingGuard(const BuildingGuard&) = delete;
    BuildingGuard& operator=(const BuildingGuard&) = delete;

private:
    QPointer<QWidget> m_window;
    bool& m_flag;
    bool m_wasEnabled;
};

int Round(double twips)
{
    return static_cast<int>(RoundHalfEven(twips));
}

// Each field is rounded on its own, so the rounded right edge may differ by one from the rounded
// Left plus the rounded Width.
QRect ToTwipsRect(const TwipsRect& r)
{
    return QRect(Round(r.Left), Round(r.Top), Round(r.Width), Round(r.Height));
}

} // namespace

// The page frame: draws the page it is given from the plan, scaled to its
// own size; white paper when there is none.
class fPrinter::PageFrame : public QWidget {
public:
    explicit PageFrame(fPrinter* form, QWidget* parent) : QWidget(parent), m_form(form)
    {
        setObjectName(u"picPrinter"_s);
        setAccessibleName(u"打印预览"_s);
        setFocusPolicy(Qt::StrongFocus);
        // With an opaque paint event Qt does not clear the widget first, so paintEvent must cover
        // every pixel; that is why it fills white before anything else.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // Draws nothing beyond the white paper when no page is shown (m_shownPage 0), when the page is
    // past the plan's count, or when the page size is empty. Otherwise the painter is scaled so
    // page twips fill the widget. For example, a page 11906 twips wide in a frame 595 pixels wide
    // gives a scale of about 0.05.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const PageSizeTwips page = m_form->PageSize();
        const int32_t shown = m_form->m_shownPage;
        if (shown < 1 || shown > m_form->PageCount() || page.Width <= 0 || page.Height <= 0)
            return;
        painter.scale(width() / static_cast<double>(page.Width), height() / static_cast<double>(page.Height));
        PaintPrintPage(painter, m_form->Plan(), page, shown, m_form->m_texts, m_form->m_gridLines);
    }

private:
    fPrinter* m_form;
};

// Without a shared kept state the window makes its own, so the zoom and the page size then last
// only as long as this window.
fPrinter::fPrinter(GameDocument& doc, QWidget* owner, std::shared_ptr<PrinterKeptState> kept)
    : QWidget(owner, Qt::Window), m_doc(doc),
      m_kept(kept ? std::move(kept) : std::make_shared<PrinterKeptState>()),
      m_plan(std::make_unique<PrintPlan>()), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(u"fPrinter"_s);
    setWindowTitle(u"打印(适用A4纸)"_s);
    // With a full page, the printer's coordinates start at the paper's corner rather than at its
    // printable area, matching the sheet origin PaintPrintSheet draws from.
    m_printer->setFullPage(true);
    BuildControls();
    const QSize design(TwipsToScreenPixels(12600, this), TwipsToScreenPixels(10500, this));
    // Taller on a tall screen: more of the page shows at actual size. On
    // the owner's screen, frame and all.
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The frame: a border at each side, the title bar above.
        const int border = TwipsToScreenPixels(kDialogFrame.Width, this) / 2;
        const int title = TwipsToScreenPixels(kDialogFrame.Height, this) - border;
        const QRect room = screen->availableGeometry().adjusted(border, title, -border, -border);
        setGeometry(PlaceOnScreen(design, room, Qt::Vertical));
    } else {
        resize(design);
    }
}

fPrinter::~fPrinter() = default;

void fPrinter::BuildControls()
{
    int left = kButtonGap;
    // The lambda captures left by reference, so each button starts where the last one ended. Seven
    // buttons end at 60 + 7 × 960 = 6780 twips, and the check box goes at 6840.
    auto button = [&](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        SetTwipsGeometry(b, QRect(left, kButtonTop, kButtonWidth, kButtonHeight));
        left += kButtonWidth + kButtonGap;
        return b;
    };
    m_ui.cmdPrev = button(u"上一页"_s, u"cmdPrev"_s);
    m_ui.cmdNext = button(u"下一页"_s, u"cmdNext"_s);
    m_ui.cmdZoom = button(u"缩放"_s, u"cmdZoom"_s);
    m_ui.cmdPrint = button(u"打印"_s, u"cmdPrint"_s);
    m_ui.cmdOption = button(u"设置"_s, u"cmdOption"_s);
    m_ui.cmdExit = button(u"关闭"_s, u"cmdExit"_s);
    m_ui.CmdHelp = button(u"帮助"_s, u"CmdHelp"_s);
    m_ui.ChkLine = new QCheckBox(u"布线"_s, this);
    m_ui.ChkLine->setObjectName(u"ChkLine"_s);
    SetTwipsGeometry(m_ui.ChkLine, QRect(left + kButtonGap, kButtonTop, 900, kButtonHeight));

    m_picMain = new QWidget(this);
    m_picMain->setObjectName(u"PicMain"_s);
    m_picMain->setAutoFillBackground(true);
    QPalette viewPalette = m_picMain->palette();
    // The view behind the page takes the window palette's Dark colour, so the white page stands
    // out against it.
    viewPalette.setColor(QPalette::Window, palette().color(QPalette::Dark));
    m_picMain->setPalette(viewPalette);
    // The page frame is a child of the view, so its geometry and scrolling are relative to the
    // view rather than to the window.
    m_ui.picPrinter = new PageFrame(this, m_picMain);
    m_ui.HsX = new QScrollBar(Qt::Horizontal, m_picMain);
    m_ui.HsX->setObjectName(u"HsX"_s);
    m_ui.vsY = new QScrollBar(Qt::Vertical, m_picMain);
    m_ui.vsY->setObjectName(u"vsY"_s);
    // The bars hand the keyboard to the page frame.
    m_ui.HsX->setFocusPolicy(Qt::NoFocus);
    m_ui.vsY->setFocusPolicy(Qt::NoFocus);
    m_lblPic = new QLabel(m_picMain);
    m_lblPic->setObjectName(u"lblPic"_s);
    m_lblPic->setAutoFillBackground(true);
    auto shadow = [&](const QString& name) {
        auto* line = new QFrame(m_picMain);
        line->setObjectName(name);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, Qt::black);
        line->setPalette(p);
        return line;
    };
    m_lineX = shadow(u"lineX"_s);
    m_lineY = shadow(u"LineY"_s);

    m_stbMain = new QStatusBar(this);
    m_stbMain->setObjectName(u"stbMain"_s);
    m_stbMain->setSizeGripEnabled(false);
    m_stbPanel = new QLabel(m_stbMain);
    // A stretch of 1 lets the single panel take the whole width of the status bar.
    m_stbMain->addWidget(m_stbPanel, 1);

    connect(m_ui.cmdPrev, &QPushButton::clicked, this, &fPrinter::cmdPrev_Click);
    connect(m_ui.cmdNext, &QPushButton::clicked, this, &fPrinter::cmdNext_Click);
    connect(m_ui.cmdZoom, &QPushButton::clicked, this, &fPrinter::cmdZoom_Click);
    connect(m_ui.cmdPrint, &QPushButton::clicked, this, &fPrinter::cmdPrint_Click);
    connect(m_ui.cmdOption, &QPushButton::clicked, this, &fPrinter::cmdOption_Click);
    connect(m_ui.cmdExit, &QPushButton::clicked, this, &fPrinter::cmdExit_Click);
    // Escape closes the window as its close button does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut fires only while the focus is in this window or one of its children.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &fPrinter::cmdExit_Click);
    connect(m_ui.CmdHelp, &QPushButton::clicked, this, &fPrinter::CmdHelp_Click);
    connect(m_ui.ChkLine, &QCheckBox::clicked, this, &fPrinter::ChkLine_Click);
    // The bars' signals move the frame; DrawPreviewPage blocks them while it sets their ranges and
    // values.
    connect(m_ui.HsX, &QScrollBar::valueChanged, this, &fPrinter::HsX_Change);
    connect(m_ui.vsY, &QScrollBar::valueChanged, this, &fPrinter::vsY_Change);
}

// Read from the shared state, so a zoom chosen in another print window of the run applies here as
// well.
bool fPrinter::FitMode() const
{
    return m_kept->FitMode;
}

PageSizeTwips fPrinter::PageSize() const
{
    return m_kept->PageSize;
}

QString fPrinter::StatusText() const
{
    return m_stbPanel->text();
}

// A window that is loaded and visible keeps its pages and only comes forward. A window that was
// closed has m_loaded cleared, so opening it again rebuilds the pages from the current bets.
void fPrinter::ShowForm()
{
    if (m_loaded && isVisible()) {
        raise();
        activateWindow();
        return;
    }
    Form_Load();
}

void fPrinter::Form_Load()
{
    // The window is shown before the guard disables it, so the busy window is visible while the
    // plan builds.
    show();
    {
        BuildingGuard busy(this, m_building);
        // The grid-line box starts unchecked on every opening, and the pages are built without
        // grid lines.
        m_ui.ChkLine->setChecked(false);
        // The page size is read from the printer on every opening and written into the shared
        // state, replacing whatever another window left there.
        m_kept->PageSize = PageSizeFromPaper(ReadPrinterPaper(*m_printer));
        FillPrintGrid();
    }
    m_loaded = true;
    DrawPreviewPage(true);
}

void fPrinter::ReleasePages()
{
    // The frame stops drawing first and the plan becomes empty, so PageCount is 0 until a new plan
    // arrives; the update repaints plain white.
    m_shownPage = 0;
    m_plan = std::make_unique<PrintPlan>();
    m_currentPage = 0;
    m_ui.picPrinter->update();
}

// Pages are released before the build, so any repaint during the build's event processing finds no
// page to draw from an old plan.
void fPrinter::FillPrintGrid()
{
    BuildingGuard busy(this, m_building);
    m_gridLines = m_ui.ChkLine->isChecked();
    ReleasePages();
    m_stbPanel->setText(u"正在加载....."_s);

    // With no open game, the number format stays default and the title is made from an empty name.
    BetNumberFormat format;
    if (const auto game = m_doc.Game()) {
        const CLottorHead& head = game->HeadData;
        format = {head.BcMain, head.MrMain, head.BcNumMaxLen, head.MrNumMaxLen};
        m_texts.Title = PrintTitleText(head.LottorName);
    } else {
        m_texts.Title = PrintTitleText(QString());
    }
    m_texts.Date = PrintDateText(AppTitle(), QDate::currentDate());
    // The build processes events to stay responsive, and the window may be deleted meanwhile; the
    // QPointer is checked before any member is touched.
    QPointer<fPrinter> self(this);
    auto plan = std::make_unique<PrintPlan>(
        BuildPrintPlan(m_doc.Bets(), format, [] { QCoreApplication::processEvents(); }));
    if (!self)
        return;
    m_plan = std::move(plan);
    // The first page becomes current, or 0 when the plan has no pages.
    m_currentPage = m_plan->PageCount() >= 1 ? 1 : 0;
}

void fPrinter::DrawPreviewPage(bool redraw)
{
    // The frame is hidden while the status bar, the view, the bars and the frame move, then shown
    // once at the end.
    m_ui.picPrinter->hide();
    const int statusHeight = m_stbMain->sizeHint().height();
    m_stbMain->setGeometry(0, height() - statusHeight, width(), statusHeight);
    const int viewTop = TwipsToScreenPixels(kViewTop, this);
    // The view fills the space between the button row and the status bar, never less than zero
    // high.
    const int viewHeight = std::max(0, height() - viewTop - statusHeight);
    m_picMain->setGeometry(0, viewTop, width(), viewHeight);

    const int barExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_ui.HsX);
    const double barTwips = ScreenPixelsToTwips(barExtent, this);
    const std::optional<PreviewLayout> layout =
        LayOutPreview(m_kept->FitMode, PageSize(), ScreenPixelsToTwips(width(), this),
                      ScreenPixelsToTwips(viewHeight, this), barTwips, barTwips);
    // Without a layout, the previous m_layout and the bars stay as they were.
    if (!layout) {
        m_ui.picPrinter->show();
        return;
    }
    m_layout = *layout;
    m_ui.HsX->setVisible(m_layout.ScrollBars);
    m_ui.vsY->setVisible(m_layout.ScrollBars);
    m_lblPic->setVisible(m_layout.ScrollBars);
    if (m_layout.ScrollBars) {
        SetTwipsGeometry(m_ui.HsX, ToTwipsRect(m_layout.Horizontal.Place));
        SetTwipsGeometry(m_ui.vsY, ToTwipsRect(m_layout.Vertical.Place));
        SetTwipsGeometry(m_lblPic, ToTwipsRect(m_layout.Corner));
        for (auto [bar, scroll] :
             {std::pair{m_ui.HsX, &m_layout.Horizontal}, std::pair{m_ui.vsY, &m_layout.Vertical}}) {
            // Blocking signals keeps setValue from calling HsX_Change or vsY_Change halfway
            // through the setup.
            const QSignalBlocker block(bar);
            bar->setRange(0, scroll->Maximum);
            bar->setSingleStep(scroll->SmallStep);
            bar->setPageStep(scroll->LargeStep);
            bar->setValue(scroll->Value);
        }
    }
    PlaceFrame();
    // With redraw false (a resize), m_shownPage keeps the page already shown; only the frame's
    // place and size change.
    if (redraw && PageCount() >= 1) {
        m_shownPage = m_currentPage;
        m_ui.picPrinter->update();
    }
    ShowPageLine();
    m_ui.picPrinter->show();
}

void fPrinter::PlaceFrame()
{
    SetTwipsGeometry(m_ui.picPrinter, ToTwipsRect(m_layout.Frame));
    const TwipsRect& b = m_layout.ShadowBottom;
    const TwipsRect& r = m_layout.ShadowRight;
    const int line = TwipsToScreenPixels(15, this) > 0 ? 15 : 1;
    SetTwipsGeometry(m_lineX, QRect(Round(b.Left), Round(b.Top), Round(b.Width - b.Left), line));
    SetTwipsGeometry(m_lineY, QRect(Round(r.Left), Round(r.Top), line, Round(r.Height - r.Top)));
    // The shadows end where the view does, short of its scroll bars.
    if (m_layout.ScrollBars) {
        const QRect view(0, 0, m_ui.vsY->x(), m_ui.HsX->y());
        m_lineX->setGeometry(m_lineX->geometry() & view);
        m_lineY->setGeometry(m_lineY->geometry() & view);
    }
    // Stacking order: the shadows above the frame, then the bars and the corner label above
    // everything, so a page scrolled under the bars stays hidden.
    m_lineX->raise();
    m_lineY->raise();
    m_ui.HsX->raise();
    m_ui.vsY->raise();
    m_lblPic->raise();
}

// Scrolling moves only the frame's left edge and its shadows; the layout's other fields keep the
// values DrawPreviewPage set.
void fPrinter::HsX_Change(int value)
{
    m_layout.Frame.Left = FrameLeftForScroll(m_layout.MarginX, value);
    PlaceShadows(m_layout);
    PlaceFrame();
}

void fPrinter::vsY_Change(int value)
{
    m_layout.Frame.Top = FrameTopForScroll(m_layout.MarginY, value);
    PlaceShadows(m_layout);
    PlaceFrame();
}

void fPrinter::ShowPageLine()
{
    m_stbPanel->setText(PrintPageLine(m_currentPage, PageCount()));
}

void fPrinter::GoToPage(const PageStep& step)
{
    // Landing on the same page shows no message and draws nothing.
    if (step.Page == m_currentPage)
        return;
    m_currentPage = step.Page;
    if (!step.Message.isEmpty())
        MsgBox(this, QMessageBox::Information, u"操作提示"_s, step.Message);
    DrawPreviewPage(true);
}

void fPrinter::cmdPrev_Click()
{
    GoToPage(PrevPrintPage(m_currentPage, PageCount()));
}

void fPrinter::cmdNext_Click()
{
    GoToPage(NextPrintPage(m_currentPage, PageCount()));
}

void fPrinter::cmdZoom_Click()
{
    // The zoom is toggled in the shared state, so the next print window of the run opens in the
    // same mode.
    m_kept->FitMode = !m_kept->FitMode;
    DrawPreviewPage(true);
}

void fPrinter::cmdPrint_Click()
{
    // Each print starts from a fresh printer: one that failed to start
    // would keep the printer set up here from taking another choice.
    const std::unique_ptr<QPrinter> printer = FreshPrinter(*m_printer);
    QString error;
    if (!PrintPlanPages(*printer, *m_plan, PageSize(), m_texts, m_gridLines, &error))
        MsgBox(this, QMessageBox::Information, u"系统提示"_s, error);
}

void fPrinter::cmdOption_Click()
{
    // The dialog edits the window's own printer, whose settings each later print copies.
    QPrintDialog dialog(m_printer.get(), this);
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    // The page size changes only when the dialog is accepted and the paper can be read. The view
    // picks it up the next time DrawPreviewPage runs.
    if (const std::optional<PrinterPaper> paper = ReadPrinterPaper(*m_printer))
        m_kept->PageSize = PageSizeFromPaper(paper);
}

void fPrinter::cmdExit_Click()
{
    close();
}

void fPrinter::CmdHelp_Click()
{
    // The help page is named after the object name, "fPrinter.htm".
    ShowHelpTopic(HelpFolder(), objectName() + u".htm"_s);
}

void fPrinter::ChkLine_Click()
{
    // The pages are rebuilt because m_gridLines is taken from the box in FillPrintGrid; the
    // rebuild also makes page 1 current again.
    FillPrintGrid();
    DrawPreviewPage(true);
}

void fPrinter::closeEvent(QCloseEvent* event)
{
    // Closing is refused while pages are being built, since the build is still running inside a
    // processEvents call.
    if (m_building) {
        event->ignore();
        return;
    }
    // The plan is dropped and m_loaded cleared, so the next ShowForm builds new pages.
    ReleasePages();
    m_loaded = false;
    event->accept();
}

void fPrinter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DrawPreviewPage(false);
}

// An owner's existing print window, a direct child, is reused. Without an owner, a new window is
// made on every call.
void ShowPrinterWindow(GameDocument& doc, QWidget* owner, const std::shared_ptr<PrinterKeptState>& kept)
{
    fPrinter* form = owner ? owner->findChild<fPrinter*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!form)
        form = new fPrinter(doc, owner, kept);
    form->ShowForm();
}

void InstallPrinterWindow(ShellWindows& windows, AppState& app)
{
    // One kept state is made when the window is installed and captured here, so every print window
    // opened through this slot shares its zoom and page size. app is captured by reference and
    // must outlive the slot.
    windows.PrintPreview = [&app, kept = std::make_shared<PrinterKeptState>()](QWidget* owner) {
        ShowPrinterWindow(app.Document, owner, kept);
    };
}

} // namespace kelton
