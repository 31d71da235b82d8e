/*
 * Computes window geometry without touching any widget: places for top-level windows on a screen
 * and for child windows in a work area. PlaceMainWindow builds on PlaceOnScreen, FitInside on
 * KeepInside, and FitKeepingOwnPlace on FitInside. The TilePlaces that takes a least size falls
 * back to the plain one when the rows are tall enough. A caller keeps each SqueezedPlace it gets
 * and passes it back at the next change of the area.
 */
#include "platform/window_place.h"

#include <algorithm>

namespace kelton {

QRect PlaceOnScreen(QSize design, const QRect& available, Qt::Orientations grow)
{
    int width = design.width();
    int height = design.height();
    if (grow & Qt::Horizontal)
        width = std::max(width, available.width() * 9 / 10);
    if (grow & Qt::Vertical)
        height = std::max(height, available.height() * 9 / 10);
    // Never larger than the area: a small screen shows the whole window.
    width = std::min(width, available.width());
    height = std::min(height, available.height());
    const int left = available.left() + std::max(0, (available.width() - width) / 2);
    const int top = available.top() + std::max(0, (available.height() - height) / 2);
    return {left, top, width, height};
}

MainWindowPlace PlaceMainWindow(QSize design, const QRect& available, const QMargins& frame)
{
    const QRect room = available.marginsRemoved(frame);
    MainWindowPlace place;
    // This is judged on the design before PlaceOnScreen shrinks it to the room.
    place.Maximised = design.width() > room.width() || design.height() > room.height();
    place.Client = PlaceOnScreen(design, room, Qt::Horizontal | Qt::Vertical);
    return place;
}

QPoint KeepInside(const QRect& window, QSize area)
{
    // The min moves the window so that its right edge meets the area's; the max then wins for a
    // window wider than the area. Example: left 700, width 300 and an area 800 wide give min(700,
    // 500) = 500.
    const int left = std::max(0, std::min(window.left(), area.width() - window.width()));
    const int top = std::max(0, std::min(window.top(), area.height() - window.height()));
    return {left, top};
}

QRect FitInside(const QRect& window, QSize area)
{
    const QRect bounded(window.topLeft(), window.size().boundedTo(area));
    return {KeepInside(bounded, area), bounded.size()};
}

SqueezedPlace FitKeepingOwnPlace(const QRect& window, const SqueezedPlace& before, QSize area)
{
    // Only a window exactly where the area last put it counts as squeezed; any other move or
    // resize makes its current place its own.
    const bool squeezed = !before.Own.isNull() && window == before.Given;
    const QRect own = squeezed ? before.Own : window;
    const QRect given = FitInside(own, area);
    // Own stays null when fitting changed nothing, so a window that fits remembers no other place.
    return {given == own ? QRect() : own, given};
}

std::vector<QRect> CascadePlaces(const std::vector<QSize>& sizes, QSize area, int step)
{
    step = std::max(step, 1);
    // Offsets 0, step, 2 step, ... while they stay within half the area.
    const int steps = std::max(1, std::min(area.width(), area.height()) / 2 / step + 1);
    std::vector<QRect> places;
    places.reserve(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int offset = static_cast<int>(i % static_cast<size_t>(steps)) * step;
        const QSize room(std::max(0, area.width() - offset), std::max(0, area.height() - offset));
        places.emplace_back(QPoint(offset, offset), sizes[i].boundedTo(room));
    }
    return places;
}

std::vector<QRect> TilePlaces(int count, QSize area, bool bRows)
{
    std::vector<QRect> places;
    const int n = std::max(count, 0);
    places.reserve(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        if (bRows) {
            // Example: a height of 100 in 3 rows gives tops 0, 33 and 66, and heights 33, 33 and
            // 34.
            const int top = area.height() * k / n;
            const int bottom = area.height() * (k + 1) / n;
            places.emplace_back(0, top, area.width(), bottom - top);
        } else {
            const int left = area.width() * k / n;
            const int right = area.width() * (k + 1) / n;
            places.emplace_back(left, 0, right - left, area.height());
        }
    }
    return places;
}

std::vector<QRect> TilePlaces(int count, QSize area, bool bRows, QSize least)
{
    const int n = std::max(count, 0);
    // Worked out as rows (bRows); columns are the rows of the area turned.
    const QSize room = bRows ? area : area.transposed();
    const QSize each = bRows ? least : least.transposed();
    if (n == 0 || room.height() / n >= each.height())
        return TilePlaces(n, area, bRows);
    // Example: 7 windows, a room 300 high and a least height of 100 give 3 rows, so 3 columns that
    // hold 2, 2 and 3 windows by the inCol formula.
    const int rows = std::clamp(room.height() / std::max(each.height(), 1), 1, n);
    const int cols = (n + rows - 1) / rows;
    std::vector<QRect> places;
    places.reserve(static_cast<size_t>(n));
    for (int col = 0; col < cols; ++col) {
        const int left = room.width() * col / cols;
        const int right = room.width() * (col + 1) / cols;
        // This column's windows, one above the other.
        const int inCol = n * (col + 1) / cols - n * col / cols;
        for (int k = 0; k < inCol; ++k) {
            const int top = room.height() * k / inCol;
            const int bottom = room.height() * (k + 1) / inCol;
            const QRect place(left, top, right - left, bottom - top);
            // For columns, x and y swap back from the turned area.
            places.push_back(bRows ? place : QRect(top, left, bottom - top, right - left));
        }
    }
    return places;
}

std::vector<QPoint> IconPlaces(const std::vector<QSize>& sizes, QSize area)
{
    std::vector<QPoint> places;
    places.reserve(sizes.size());
    int x = 0;
    int bottom = area.height(); // the bottom edge of the current row
    int rowHeight = 0;
    for (const QSize& size : sizes) {
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            // The next row sits above the last one, raised by the tallest icon of the row just
            // closed.
            bottom -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        places.emplace_back(x, bottom - size.height());
        x += size.width();
    }
    return places;
}

} // namespace kelton
