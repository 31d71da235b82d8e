#pragma once

#include <vector>

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kelton {

// Where a top-level window of the designed size `design` opens on a screen
// whose free area is `available` (pixels, the window's frame left out): in
// each direction of `grow` it takes nine tenths of the area when that is
// more than the design; it is never larger than the area, and centred on
// it.
QRect PlaceOnScreen(QSize design, const QRect& available, Qt::Orientations grow);

// Where a main window of the designed client size `design` opens on a
// screen whose free area is `available`, its frame taking `frame` round its
// client area: the client area is placed as PlaceOnScreen places it, growing
// both ways, in the room the frame leaves inside the area, so the frame's
// title bar stays on the screen. On an area too small for the design, frame
// and all, the window opens maximised (Maximised), and Client is where it
// goes when the user restores it.
struct MainWindowPlace {
    QRect Client;
    bool Maximised = false;
};
MainWindowPlace PlaceMainWindow(QSize design, const QRect& available, const QMargins& frame);

// Where a child window at `window` goes so that it lies inside a work area
// of `area` (pixels, from 0,0): moved left and up as far as it needs, never
// past the area's top left, so a window larger than the area starts there.
QPoint KeepInside(const QRect& window, QSize area);

// Where a child window at `window` goes when the work area becomes `area`:
// no larger than the area, then moved inside it as KeepInside does.
QRect FitInside(const QRect& window, QSize area);

// A child window the work area made smaller or moved: the place it had
// (Own; null when it has its own place) and the place the area gave it
// (Given).
struct SqueezedPlace {
    QRect Own;
    QRect Given;
};

// Where a child window at `window` goes when the work area becomes `area`,
// `before` what it was given at the last change: a window still where the
// area put it starts again from its own place, one the user or the program
// placed since from where it is; that place fitted inside the area as
// FitInside does. The result remembers the own place while the window
// lies elsewhere, so that the room comes back as the area grows again.
SqueezedPlace FitKeepingOwnPlace(const QRect& window, const SqueezedPlace& before, QSize area);

// The places of cascaded child windows of the sizes given, in order (the
// last on top), in a work area of `area`: each keeps its size, no larger
// than the area, and lies `step` right of and below the one before, so that
// every title bar shows; a window is shortened where it would pass the
// area's right or bottom edge, and the cascade starts again at the top left
// before its offset passes half the area.
std::vector<QRect> CascadePlaces(const std::vector<QSize>& sizes, QSize area, int step);

// The places of `count` tiled child windows in a work area of `area`: in
// rows one above the other (bRows) or in columns side by side, sharing the
// area evenly, the rounding spread over them.
std::vector<QRect> TilePlaces(int count, QSize area, bool bRows);

// The same, each window no smaller than `least`: where the rows (columns)
// would be lower (narrower) than that, as many rows (columns) as hold it
// share the area and the windows stand in several of them side by side (one
// above the other), the columns (rows) sharing the windows evenly and the
// windows of each sharing its length. Where the area cannot hold `count`
// windows of that size, the windows are as small as the area makes them:
// at least one row (column), every window placed.
std::vector<QRect> TilePlaces(int count, QSize area, bool bRows, QSize least);

// Where minimised child windows of the sizes given go, in order (the top
// left of each): in a row along the bottom of a work area of `area` from
// the left, a new row above the last once the next one would pass the
// right edge; the first of a row always takes its place, however wide.
std::vector<QPoint> IconPlaces(const std::vector<QSize>& sizes, QSize area);

} // namespace kelton
