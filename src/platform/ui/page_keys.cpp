#include "platform/ui/page_keys.h"

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>

namespace kelton {

namespace {

// The page step pages away from the current one that can be opened, round
// the ends; the current page when there is none.
int PageAway(const QTabBar& strip, int step)
{
    const int count = strip.count();
    const int current = strip.currentIndex();
    for (int i = 1; i < count; ++i) {
        const int page = ((current + step * i) % count + count) % count;
        if (strip.isTabEnabled(page) && strip.isTabVisible(page))
            return page;
    }
    return current;
}

} // namespace

void InstallPageKeys(QTabBar& strip, QWidget& window)
{
    // The strip's own arrow keys move along it and scroll it: its scroll
    // buttons are for the mouse, no stops of Tab.
    for (QToolButton* scroll : strip.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        scroll->setFocusPolicy(Qt::NoFocus);
    const QPointer<QTabBar> bar(&strip);
    const auto turn = [bar](int step) {
        if (!bar || !bar->isEnabled() || !bar->isVisible() || bar->count() < 2)
            return;
        bar->setCurrentIndex(PageAway(*bar, step));
    };
    // Ctrl+Shift+Tab comes as Backtab with Ctrl and Shift; the X11 keyboard
    // matches it as Ctrl+Backtab, Shift taken into the key, where the other
    // would match nothing and the work area would switch windows.
    const std::pair<QKeyCombination, int> keys[] = {
        {Qt::CTRL | Qt::Key_PageDown, 1}, {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageUp, -1},  {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::Key_Backtab, -1},
    };
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), &window);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &strip, [turn, step = step] { turn(step); });
    }
}

} // namespace kelton
