#include "host/ui/child_form.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStyle>

#include "core/win_history.h"
#include "host/ui/window_host.h"
#include "platform/services.h"
#include "platform/ui/scroll_into_view.h"
#include "platform/ui/tab_chain.h"
#include "platform/window_place.h"

namespace kelton {

namespace {

// The window history of the host in force; none without a host.
CWinHistory* History()
{
    IWindowHost* host = Service<IWindowHost>();
    return host ? &host->WindowHistory() : nullptr;
}

// What a child window's frame holds: the window, filling the frame's client
// area but never smaller than its minimum; where the frame is smaller, the
// window scrolls instead of losing its controls past the frame's edge. A
// size the window is given by code is the size of its client area, as if
// it filled the frame alone: the frame follows.
class CChildHost : public QScrollArea {
public:
    explicit CChildHost(CChildForm* form)
    {
        setObjectName(QStringLiteral("ChildHost"));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(false);
        setWidget(form);
        setWindowTitle(form->windowTitle());
        setWindowIcon(form->windowIcon());
    }

    CChildForm* Form() const { return static_cast<CChildForm*>(widget()); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        Fit();
    }

    // A close of the frame is the window's close request.
    void closeEvent(QCloseEvent* event) override { event->setAccepted(Form()->close()); }

    // Tab and Shift+Tab pass through here wherever they start in the
    // window: the control they reach is brought into sight.
    bool focusNextPrevChild(bool next) override
    {
        if (!QScrollArea::focusNextPrevChild(next))
            return false;
        // A scroll area scrolls for Tab only where the key started inside
        // it: a control reached from outside a view of the window stayed out
        // of sight in it.
        if (QWidget* focus = QApplication::focusWidget(); focus && Form()->isAncestorOf(focus))
            ScrollIntoView(focus);
        return true;
    }

    // The scroll area watches the window it holds; so does the host.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget()) {
            switch (event->type()) {
            case QEvent::Resize:
                if (!m_fitting)
                    FollowForm();
                break;
            case QEvent::WindowTitleChange:
                setWindowTitle(Form()->windowTitle());
                break;
            case QEvent::WindowIconChange:
                setWindowIcon(Form()->windowIcon());
                break;
            default:
                break;
            }
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // The window fills the client area, or keeps its minimum where the area
    // is smaller; a scroll bar takes its room from the other direction.
    void Fit()
    {
        CChildForm* form = Form();
        QSize min = form->minimumSizeHint().expandedTo(QSize(0, 0));
        if (form->minimumWidth() > 0)
            min.setWidth(form->minimumWidth());
        if (form->minimumHeight() > 0)
            min.setHeight(form->minimumHeight());
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        QSize room = maximumViewportSize();
        bool across = room.width() < min.width(); // a horizontal bar
        bool down = room.height() < min.height(); // a vertical bar
        if (across)
            room.rheight() -= bar;
        if (down)
            room.rwidth() -= bar;
        if (!down && room.height() < min.height()) {
            down = true;
            room.rwidth() -= bar;
        }
        if (!across && room.width() < min.width())
            room.rheight() -= bar;
        const QScopedValueRollback fitting(m_fitting, true);
        form->resize(room.expandedTo(min));
    }

    // The window was given a size by code: the frame takes the size that
    // gives the window that room.
    void FollowForm()
    {
        auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (!frame || frame->isMaximized() || frame->isMinimized()) {
            Fit();
            return;
        }
        const QSize grow = Form()->size() - maximumViewportSize();
        if (grow.isNull())
            return;
        frame->resize(frame->size() + grow);
        Fit();
    }

    bool m_fitting = false;
};

} // namespace

CChildForm* ChildFormOf(const QMdiSubWindow* sub)
{
    const auto* host = sub ? dynamic_cast<const CChildHost*>(sub->widget()) : nullptr;
    return host ? host->Form() : nullptr;
}

ChildFormList::ChildFormList(std::function<bool()> closing) : m_closing(std::move(closing)) {}

ChildFormList::~ChildFormList()
{
    for (CChildForm* form : m_forms)
        form->m_list = nullptr;
}

void ChildFormList::Add(CChildForm* form)
{
    if (form->m_list)
        form->m_list->Remove(form);
    form->m_list = this;
    m_forms.push_back(form);
}

void ChildFormList::Remove(CChildForm* form)
{
    m_forms.erase(std::remove(m_forms.begin(), m_forms.end(), form), m_forms.end());
    if (form->m_list == this)
        form->m_list = nullptr;
}

CChildForm::CChildForm(const QString& sName, const QString& sCaption, QWidget* parent)
    : QWidget(parent), m_name(sName)
{
    setObjectName(sName);
    setWindowTitle(sCaption);
    if (IWindowHost* host = Service<IWindowHost>())
        host->ChildForms().Add(this);
    // The control the user works in, noted as the keyboard comes to it while
    // the window shows. Hiding the frame (as the window closes, or while it
    // is maximised or restored) moves the keyboard on to the next control,
    // which the user never chose; the work area gives that control the
    // keyboard again as it shows the frame and makes it active.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && !m_framing && isAncestorOf(now) && isVisible())
            m_lastControl = now;
    });
}

CChildForm::~CChildForm()
{
    if (m_list)
        m_list->Remove(this);
}

void CChildForm::EnsureSubWindow()
{
    if (m_sub)
        return;
    IWindowHost* host = Service<IWindowHost>();
    if (!host)
        return;
    if (!m_list)
        host->ChildForms().Add(this);
    // The size the window asked for, or its preferred size.
    m_designSize = testAttribute(Qt::WA_Resized) ? size() : sizeHint();
    m_sub = host->AddChildWindow(new CChildHost(this), m_designSize);
    connect(m_sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                const Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowMinimized;
                if ((before & sized) == (now & sized))
                    return; // activated or deactivated
                if (!(now & sized))
                    Restored();
                // The control with the keyboard shows in the new size.
                if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
                    ScrollIntoView(focus);
            });
}

void CChildForm::Restored()
{
    // The frame comes back to the geometry the work area kept from before
    // it was maximised, which may lie partly outside the area now: the
    // area grew smaller meanwhile, it was scrolled, or the window was
    // maximised before its first showing could fit it (another window
    // was). It comes back inside, as a first showing places a window.
    QMdiArea* area = m_sub ? m_sub->mdiArea() : nullptr;
    if (area)
        m_sub->setGeometry(FitInside(m_sub->geometry(), area->maximumViewportSize()));
}

QSize CChildForm::minimumSizeHint() const
{
    if (layout() || !m_designSize.isValid())
        return QWidget::minimumSizeHint();
    return m_designSize;
}

QAction* CChildForm::WindowEntry() const
{
    const IWindowHost* host = Service<IWindowHost>();
    return host ? host->WindowEntry(*this) : nullptr;
}

QAction* CChildForm::DataEntry() const
{
    const IWindowHost* host = Service<IWindowHost>();
    return host ? host->DataEntry(*this) : nullptr;
}

void CChildForm::ShowForm()
{
    SetVisible(true);
    if (QAction* entry = WindowEntry()) {
        entry->setVisible(true);
        entry->setChecked(true);
    }
    if (QAction* entry = DataEntry())
        entry->setChecked(true);
    m_formOpen = true;
    if (CWinHistory* history = History())
        history->WinHistAdd(Caption());
    SetFocus();
}

bool CChildForm::Visible() const
{
    if (m_sub)
        return m_sub->isVisible() && !isHidden();
    return isVisible();
}

void CChildForm::SetVisible(bool bVisible)
{
    if (bVisible) {
        EnsureSubWindow();
        show();
        if (m_sub) {
            const bool first = !m_placed;
            {
                const QScopedValueRollback framing(m_framing, true);
                m_sub->show();
            }
            // The work area places a new window where it overlaps least,
            // which may be partly past its edge, and a window designed for a
            // larger screen is larger than the area: the first showing keeps
            // it inside, no larger than the area; later ones leave it where
            // and as the user put it.
            if (first && m_sub->isVisible()) {
                m_placed = true;
                // Shown maximised (another window was), it is fitted when it
                // is restored.
                QMdiArea* area = m_sub->mdiArea();
                if (area && !m_sub->isMaximized() && !m_sub->isMinimized())
                    m_sub->setGeometry(FitInside(m_sub->geometry(), area->viewport()->size()));
            } else if (QMdiArea* area = m_sub->mdiArea();
                       area && m_areaWhenHidden.isValid() && !m_sub->isMaximized() && !m_sub->isMinimized()) {
                // The area grew smaller while the window was hidden (a side
                // panel docked): it comes back inside, as a shown window is
                // kept; otherwise where and as the user left it.
                const QSize now = area->maximumViewportSize();
                if (now.width() < m_areaWhenHidden.width() || now.height() < m_areaWhenHidden.height())
                    m_sub->setGeometry(FitInside(m_sub->geometry(), now));
            }
            m_areaWhenHidden = QSize();
        }
    } else if (m_sub) {
        if (m_sub->isVisible() && m_sub->mdiArea())
            m_areaWhenHidden = m_sub->mdiArea()->maximumViewportSize();
        m_sub->hide();
        // The work area keeps a hidden window active; the window in front
        // takes its place, as the one the user now sees and types into.
        QMdiArea* area = m_sub->mdiArea();
        if (area && area->activeSubWindow() == m_sub) {
            QMdiSubWindow* front = nullptr;
            for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder)) {
                if (sub->isVisible() && !sub->isMinimized())
                    front = sub;
            }
            area->setActiveSubWindow(front);
        }
    } else {
        hide();
    }
}

void CChildForm::SetFocus()
{
    if (m_sub) {
        const QScopedValueRollback framing(m_framing, true);
        if (QMdiArea* area = m_sub->mdiArea())
            area->setActiveSubWindow(m_sub);
        m_sub->raise();
    } else {
        raise();
        activateWindow();
    }
    // The keyboard goes to a control: at the first showing the window's
    // first, later the one the user last worked in. The window itself shows
    // no focus and answers no key. The control is brought into sight.
    QWidget* control = m_keysPlaced ? LastControl() : nullptr;
    if (!control)
        control = FirstControl();
    m_keysPlaced = true;
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        ScrollIntoView(control);
    } else {
        setFocus();
    }
}

QWidget* CChildForm::LastControl() const
{
    QWidget* control = m_lastControl.data();
    const bool usable = control && control != this && isAncestorOf(control) && control->isVisibleTo(this) &&
                        control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
    return usable ? control : nullptr;
}

void CChildForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The frame shown again (maximised or restored: it is hidden for the
    // change) with the keyboard moved on inside the window: it goes back to
    // the control the user was in.
    QWidget* focus = QApplication::focusWidget();
    QWidget* control = LastControl();
    if (focus && control && focus != control && isAncestorOf(focus))
        control->setFocus(Qt::OtherFocusReason);
}

QWidget* CChildForm::FirstControl() const
{
    return FirstTabStop(this);
}

void CChildForm::Unload()
{
    if (m_sub)
        m_sub->close();
    else
        close();
}

void CChildForm::FormActivated()
{
    if (QAction* entry = WindowEntry()) {
        entry->setVisible(true);
        entry->setChecked(true);
    }
    if (QAction* entry = DataEntry())
        entry->setChecked(true);
    if (CWinHistory* history = History())
        history->WinHistActive();
}

void CChildForm::FormDeactivated()
{
    if (QAction* entry = WindowEntry())
        entry->setChecked(false);
}

void CChildForm::closeEvent(QCloseEvent* event)
{
    const bool closing = (m_list && m_list->Closing()) || UnloadsWhenClosed();
    if (CWinHistory* history = History())
        history->WinHistDel(Caption());
    if (QAction* entry = WindowEntry()) {
        entry->setChecked(false);
        entry->setVisible(false);
    }
    if (QAction* entry = DataEntry())
        entry->setChecked(false);
    m_formOpen = !closing;

    if (!closing) {
        // Only hidden: the window keeps its state until ShowForm.
        event->ignore();
        SetVisible(false);
        return;
    }

    // Unloaded for real: the frame deletes itself and this window with it;
    // a window that was never shown goes by itself.
    if (m_list)
        m_list->Remove(this);
    event->accept();
    if (!m_sub)
        deleteLater();
}

} // namespace kelton
