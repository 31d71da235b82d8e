#include "platform/ui/scroll_into_view.h"

#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>

namespace kelton {

namespace {

// How far a view over [seenStart, seenEnd) moves to show [start, end):
// none where it shows; its start where it is larger than the view.
int ScrollToShow(int start, int end, int seenStart, int seenEnd)
{
    if (start >= seenStart && end <= seenEnd)
        return 0;
    if (end - start > seenEnd - seenStart || start < seenStart)
        return start - seenStart;
    return end - seenEnd;
}

// The work area's windows lie in its view; its scroll bars move them.
void ShowInWorkArea(QMdiArea& area, const QWidget& control)
{
    const QWidget* view = area.viewport();
    const QRect place(control.mapTo(view, QPoint(0, 0)), control.size());
    const QRect seen = view->rect();
    if (const int dx = ScrollToShow(place.left(), place.right() + 1, seen.left(), seen.right() + 1))
        area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->value() + dx);
    if (const int dy = ScrollToShow(place.top(), place.bottom() + 1, seen.top(), seen.bottom() + 1))
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->value() + dy);
}

} // namespace

void ScrollIntoView(QWidget* control)
{
    if (!control)
        return;
    // Up to the control's window, that one included.
    for (QWidget* holder = control->isWindow() ? nullptr : control->parentWidget(); holder;
         holder = holder->isWindow() ? nullptr : holder->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(holder)) {
            if (scroll->widget() && scroll->widget()->isAncestorOf(control))
                scroll->ensureWidgetVisible(control);
        } else if (auto* area = qobject_cast<QMdiArea*>(holder)) {
            ShowInWorkArea(*area, *control);
        }
    }
}

} // namespace kelton
