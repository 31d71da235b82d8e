/*
 * Works out, in twips, where the analysis window's frame parts go for a given window size, tab
 * strip size and selected tab, and where each option stands on the pages whose width changes.
 * LayoutFrame stacks the top bar, the view area, the tab strip and its page holder from the top
 * down. It then picks the selected page's width and scroll bar by comparing the holder's width
 * with what that page needs. The page functions each take a page width P and return option places,
 * and PosPageWidth computes a width that a caller can pass in as FrameInput::PosPageWidth. None of
 * the functions keeps state between calls.
 */
#include "analysis/infer_frame.h"

#include <algorithm>
#include <cmath>

#include "data/condition_slots.h"

namespace kelton {

namespace {

int RoundEven(double v)
{
    // Example: RoundEven(4.5) gives 4 and RoundEven(5.5) gives 6. The result follows the current
    // floating-point rounding mode, so a changed mode changes every place computed here.
    return static_cast<int>(std::nearbyint(v)); // the default mode rounds halves to even
}

// Option grids fill column n / 3, row n % 3, so cells 0..2 form the first column.
const int kRowTops3[3] = {120, 480, 840};

} // namespace

FrameLayout LayoutFrame(const FrameInput& in)
{
    FrameLayout out;
    // The view is 120 narrower than the window, and 0 wide when the window is 120 or less; W =
    // 10200 gives 10080.
    const int viewWidth = in.W > 120 ? in.W - 120 : 0;
    const int topHeight = std::max(in.TopHeight, kTopBarHeight);
    // The top bar runs from kTopBarLeft to the view's right edge: 10080 - 120 = 9960 wide for W =
    // 10200.
    out.Top = QRect(kTopBarLeft, 0, std::max(0, viewWidth - kTopBarLeft), topHeight);
    // A taller row of tabs adds to the strip; the page keeps its height.
    const int tabsRow = std::max(in.TabsRowHeight, kTabClosedHeight);
    // Example: a 360-high row of tabs gives tabsExtra 60, so a 1575 strip becomes 1635.
    const int tabsExtra = tabsRow - kTabClosedHeight;
    const int tabHeight = in.TabHeight + tabsExtra;
    out.TabsRowHeight = tabsRow;
    const int used = topHeight + tabHeight + 580;
    // After the fixed 580 of margins, the view gets whatever height is left, and 0 once the other
    // parts use up the window.
    const int viewHeight = used >= in.H ? 0 : in.H - used;
    // A top bar taller than 375 pushes the view down by the difference.
    out.View = QRect(0, 360 + topHeight - kTopBarHeight, viewWidth, viewHeight);
    const int tabsTop = out.View.top() + viewHeight + 60;
    const int tabsWidth = in.W > 140 ? in.W - 140 : 0;
    out.Tabs = QRect(20, tabsTop, tabsWidth, tabHeight);
    // The page's scroll bar sits below the last row of options, clear of the
    // tab captions and the options.
    out.BarTop = tabsTop + tabHeight - 135;
    const int holderWidth = tabsWidth > 50 ? tabsWidth - 50 : 0;
    // An open strip (TabHeight 1575) gives 1175, the page height. At 400 or less the holder keeps
    // its current height. The input TabHeight is used here, without tabsExtra.
    const int holderHeight = in.TabHeight > 400 ? in.TabHeight - 400 : in.HolderHeight;
    // The holder moves down by tabsExtra, so the taller strip does not shorten the page.
    out.Holder = QRect(out.Tabs.left() + 15, tabsTop + 320 + tabsExtra, holderWidth, holderHeight);
    const int F = in.FrameWidth;
    // The frame is placed in holder coordinates at the holder's right edge, and at 0 when the
    // holder is no wider than the frame.
    out.Frame = QRect(holderWidth > F ? holderWidth - F : 0, 0, F, kFraFilterHeight);

    const int V = holderWidth;
    // For keys other than those below, the page fields keep these values, with no width and no
    // bar.
    out.PageLeft = in.PageLeft;
    const auto fits = [&](int width) {
        out.PageLeft = 120;
        out.PageWidth = width;
        out.BarVisible = false;
    };
    // Example: an excess of 1500 gives Max 1500 and SmallChange 1500 / 10 + 1 = 151.
    const auto bar = [&](double excess) {
        out.BarVisible = true;
        out.BarMax = RoundEven(excess);
        out.BarSmallChange = out.BarMax / 10 + 1;
    };
    const QString& key = in.Key;
    // These pages hide the frame and use the whole holder. They need 9000, so they fit only past
    // 9000 + 240.
    if (key == QLatin1String("Sort") || key == QLatin1String("Miss")) {
        out.SizesPage = true;
        out.HideFrame = true;
        if (V > 9240) {
            fits(V - 240);
        } else {
            out.PageWidth = 9000;
            // Example: V = 8000 gives a bar with Max 9000 - 8000 - 120 = 880. Between 8880 and
            // 9240 the page is 9000 wide with no bar and keeps its Left.
            if (V + 120 < 9000)
                bar(9000 - V - 120);
        }
    } else if (key == QLatin1String("Data") || key == QLatin1String("Cycle") ||
               key == QLatin1String("Character") || key == QLatin1String("Pos") ||
               key == QLatin1String("Relate")) {
        out.SizesPage = true;
        bool fit = false;
        int narrow = 0;
        if (key == QLatin1String("Data")) {
            fit = V > 9000;
            // With the default frame width 1500, the narrow data page is 9000 - 1500 - 240 = 7260.
            narrow = 9000 - F - 240;
        } else if (key == QLatin1String("Cycle")) {
            fit = V > 10000;
            narrow = 10000 - F - 240;
        } else {
            // These pages compare the room beside the frame with the width the caller passes in.
            fit = V - F - 240 > in.PosPageWidth;
            narrow = in.PosPageWidth - F - 240;
            // The character page's six columns and the relation page's
            // list never squeeze below their own width: the bar scrolls.
            const int own = key == QLatin1String("Character") ? kCharacterPageMin
                            : key == QLatin1String("Relate")  ? kRelatePageMin
                                                              : 0;
            fit = fit && V - F - 240 >= own;
            narrow = std::max(narrow, own);
        }
        if (fit) {
            fits(V - F - 240);
        } else {
            out.PageWidth = narrow;
            // Example for Data: V = 8000 and F = 1500 leave 6500 < 7260, so the bar gets Max 760
            // and SmallChange 77.
            if (V - F < narrow)
                bar(narrow - (V - F));
        }
    }
    return out;
}

int PosPageWidth(int bm, int optionWidth, int frameWidth)
{
    // Example: bm = 5 with the defaults gives 4 columns, so 1320 × 4 + 1500 + 240 = 7020.
    return (optionWidth + 105) * ((bm - 1) / 3 + 3) + frameWidth + 240;
}

SortPagePlaces SortPage(int P, int w)
{
    SortPagePlaces out;
    // Below 9000 the result keeps Applies false and empty lists.
    if (P < 9000)
        return out;
    out.Applies = true;
    // Because P is an int, the rounding changes nothing; P = 10000 gives X = 4950.
    const int X = RoundEven(P - 100) / 2;
    out.SeparatorX = X;
    // Example: P = 10000, w = 1455: (5000 - 4365) / 2.5 = 254.
    const int gap = RoundEven((RoundEven(P) / 2 - 3.0 * w) / 2.5);
    // cell n (0 OptListAll, 1..8 OptList 0..7) in column n \ 3, row n Mod 3
    for (int n = 0; n < 9; ++n) {
        const int top = kRowTops3[n % 3];
        // With those numbers, cells 3..5 stand at 1709 and cells 6..8 at 3418.
        const int left = n < 3 ? 0 : (w + gap) * (n / 3);
        out.List.emplace_back(left, top);
        // Each stat option mirrors its list option, moved right by X + 120.
        const int statLeft = n < 3 ? X + 120 : left + X + 120;
        out.Stat.emplace_back(statLeft, top);
    }
    return out;
}

std::vector<QPoint> DataPage(int P, int w)
{
    static const int tops[4] = {120, 360, 600, 840};
    // Example: P = 9000, w = 1095: 3525 / 4.5 rounds to 783, so the columns are 1878 apart.
    const int gap = RoundEven((P - 5.0 * w) / 4.5);
    std::vector<QPoint> out;
    for (int n = 0; n < 20; ++n)
        out.emplace_back(n == 0 ? 0 : (w + gap) * (n % 5), tops[n / 5]);
    return out;
}

std::vector<QPoint> CharacterPage(int P)
{
    // Example: P = 8160 gives six columns of 1320.
    const int colw = RoundEven(P - 240) / 6;
    std::vector<QPoint> out;
    for (int k = 20; k <= 36; ++k) {
        // k = 29 maps to cell 10, so cell 9 (column 3, row 0) stays empty and the 17 options fill
        // six columns.
        const int n = k <= 28 ? k - 20 : k - 19;
        out.emplace_back(120 + colw * (n / 3), kRowTops3[n % 3]);
    }
    return out;
}

std::vector<QPoint> PosPage(int P, int bm)
{
    // Example: bm = 5 gives 10 / 3 + 1 = 4 columns, each (P - 240) / 4 wide.
    const int columns = (bm + 5) / 3 + 1;
    const int pitch = RoundEven(P - 240) / columns;
    std::vector<QPoint> out;
    for (int k = Slot::HotWarmCold; k <= Slot::Position(bm); ++k) {
        const int n = k - Slot::HotWarmCold;
        out.emplace_back(120 + pitch * (n / 3), kRowTops3[n % 3]);
    }
    return out;
}

MissPagePlaces MissPage(int P, int w0)
{
    MissPagePlaces out;
    // Below 6500 the result keeps Applies false and empty lists.
    if (P < 6500)
        return out;
    out.Applies = true;
    // X is truncated for SeparatorX but kept fractional for the Miss2 lefts.
    const double X = (P - 100) * 0.4;
    out.SeparatorX = static_cast<int>(X);
    // Example: P = 10000, w0 = 1215: 1570 / 1.5 rounds to 1047, so the second column is at 2262.
    const int gap = RoundEven((P * 0.4 - 2.0 * w0) / 1.5);
    out.Miss = {QPoint(120, 120), QPoint(120, 600), QPoint(w0 + gap, 120), QPoint(w0 + gap, 600)};
    static const int tops[5] = {120, 600, 120, 600, 120};
    for (int i = 0; i < 5; ++i)
        out.Miss2.emplace_back(RoundEven(X + 120 + (w0 + gap) * (i / 2)), tops[i]);
    return out;
}

} // namespace kelton
