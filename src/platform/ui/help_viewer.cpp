/*
 * Resolves help topics to page files in one folder and shows them in a single reused help window.
 * ShowHelpTopic prefers an installed HelpShower, then the HelpViewerOwner. The owner's ShowTopic
 * resolves the path with HelpPagePath, loads it with CHelpViewer::ShowPage and puts the window
 * above the current modal window with SetHost. The window's event filter follows its host as modal
 * windows hide, and clicked links stay inside the help folder or go to the desktop web browser.
 */
#include "platform/ui/help_viewer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/help_pages.h"
#include "platform/open_targets.h"
#include "platform/services.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

constexpr char kStartPage[] = "qy.htm";

// A topic is a page name of the help folder itself, never a path.
bool IsPlainFileName(const QString& name)
{
    // Empty, "." and ".." would name the folder or its parent rather than a page.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // Separators and the drive colon would let a topic reach outside the folder, and
        // characters below 0x20 are control characters.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

QString PageIn(const QString& folder, const QString& name)
{
    const QFileInfo info(QDir(folder).filePath(name));
    // Empty when the name is missing or is a directory; the path is absolute, so later folder
    // checks compare full paths.
    return info.isFile() ? info.absoluteFilePath() : QString();
}

// The browser reads every page through ReadHtmlPage, so that the page's own
// charset decides how it is decoded.
class CHelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        // Only local HTML pages are read here; images, other resources and pages that read as
        // empty fall back to the base loader.
        if (type == QTextDocument::HtmlResource && name.isLocalFile()) {
            const QString text = ReadHtmlPage(name.toLocalFile());
            if (!text.isEmpty())
                return text;
        }
        return QTextBrowser::loadResource(type, name);
    }
};

} // namespace

QString HelpPagePath(const QString& sHelpFolder, const QString& sTopic)
{
    if (sHelpFolder.isEmpty())
        return {};
    if (IsPlainFileName(sTopic)) {
        const QString page = PageIn(sHelpFolder, sTopic);
        if (!page.isEmpty())
            return page;
    }
    return PageIn(sHelpFolder, QLatin1String(kStartPage));
}

void ShowHelpTopic(const QString& sHelpFolder, const QString& sTopic)
{
    // An installed but empty std::function counts as none, so the owner still gets the topic.
    if (const HelpShower* shower = Service<HelpShower>(); shower && *shower) {
        (*shower)(sHelpFolder, sTopic);
        return;
    }
    if (HelpViewerOwner* owner = Service<HelpViewerOwner>())
        owner->ShowTopic(sHelpFolder, sTopic);
}

HelpViewerOwner::~HelpViewerOwner()
{
    // QPointer turns null if the window was deleted elsewhere, and deleting null does nothing.
    delete m_viewer.data();
}

CHelpViewer& HelpViewerOwner::Viewer()
{
    if (!m_viewer)
        m_viewer = new CHelpViewer;
    return *m_viewer;
}

bool HelpViewerOwner::ShowTopic(const QString& sHelpFolder, const QString& sTopic)
{
    const QString page = HelpPagePath(sHelpFolder, sTopic);
    if (page.isEmpty())
        return false;
    CHelpViewer& viewer = Viewer();
    // Viewer() has already made the window even when loading fails; it is then left hidden or as
    // it was.
    if (!viewer.ShowPage(page))
        return false;
    // Help asked for in a modal dialog must be usable while it is open.
    viewer.SetHost(QApplication::activeModalWidget());
    viewer.show();
    viewer.raise();
    viewer.activateWindow();
    return true;
}

void HelpViewerOwner::Close()
{
    if (m_viewer)
        m_viewer->close();
}

CHelpViewer::CHelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(u"使用帮助"_s);
    // An open help window does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_browser = new CHelpBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setAccessibleName(windowTitle());
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &CHelpViewer::LinkClicked);

    auto* back = new QPushButton(u"后退"_s, this);
    auto* forward = new QPushButton(u"前进"_s, this);
    auto* home = new QPushButton(u"目录"_s, this);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    // Home looks for the start page in the folder of the current page; when that folder has none,
    // the button does nothing.
    connect(home, &QPushButton::clicked, this, [this] {
        const QString start = PageIn(QFileInfo(m_path).absolutePath(), QLatin1String(kStartPage));
        if (!start.isEmpty())
            m_browser->setSource(QUrl::fromLocalFile(start));
    });
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        // A source that is not a local file keeps the last local path, which Home and the link
        // checks rely on.
        if (url.isLocalFile())
            m_path = url.toLocalFile();
        const QString page = m_browser->documentTitle();
        setWindowTitle(page.isEmpty() ? QString::fromUtf16(u"使用帮助")
                                      : QString::fromUtf16(u"使用帮助 - ") + page);
        // The page is read by its title.
        m_browser->setAccessibleName(page.isEmpty() ? QString::fromUtf16(u"使用帮助") : page);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(home);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);
    resize(640, 520);
}

void CHelpViewer::SetHost(QWidget* host)
{
    // Reparenting is skipped when nothing changes, because setParent hides the window.
    if (host == m_host)
        return;
    if (m_host)
        m_host->removeEventFilter(this);
    m_host = host;
    if (m_host)
        m_host->installEventFilter(this);
    const bool shown = isVisible();
    // The geometry is saved and restored so the window stays in place across the reparent, and it
    // is shown again only if it was visible.
    const QRect frame = geometry();
    setParent(host, Qt::Window); // hides the window
    setGeometry(frame);
    if (shown)
        show();
}

bool CHelpViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Hide) {
        // The modal window below the host, if any, blocks the rest now.
        QWidget* next = nullptr;
        // Each step jumps to the enclosing window and the loop then moves to its parent, so the
        // first visible modal window up the host's parent chain becomes the next host; with none,
        // nullptr leaves the window standing alone.
        for (QWidget* w = m_host->parentWidget(); w && !next; w = w->parentWidget()) {
            QWidget* window = w->window();
            if (window->isModal() && window->isVisible())
                next = window;
            w = window;
        }
        SetHost(next);
    }
    // The event is never consumed, so the host still receives its hide.
    return QWidget::eventFilter(watched, event);
}

void CHelpViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CHelpViewer::ShowPage(const QString& sPath)
{
    const QFileInfo info(sPath);
    // A page that reads as empty is refused, as loadResource also gives up on it.
    if (!info.isFile() || ReadHtmlPage(info.absoluteFilePath()).isEmpty())
        return false;
    m_path = info.absoluteFilePath();
    m_browser->setSource(QUrl::fromLocalFile(m_path));
    return true;
}

void CHelpViewer::LinkClicked(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // Web links that IsWebUrl rejects are dropped and never followed inside the window.
        if (IsWebUrl(url))
            QDesktopServices::openUrl(url);
        return;
    }
    // A page of the help folder (a link within the page included).
    const QUrl target = m_browser->source().resolved(url);
    if (!target.isLocalFile())
        return;
    const QString file = target.toLocalFile();
    const QString page = QFileInfo(m_path).canonicalFilePath();
    // The current page itself matches by canonical path; any other file must lie inside the
    // current page's folder.
    if ((!page.isEmpty() && QFileInfo(file).canonicalFilePath() == page) ||
        IsPathInside(file, QFileInfo(m_path).absolutePath()))
        m_browser->setSource(target);
}

} // namespace kelton
