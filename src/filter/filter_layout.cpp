/*
 * Turns window and panel sizes into control positions for the filter window. Each function takes
 * the current size of one container plus the FilterDesign constants and returns a struct of tops,
 * widths and heights that the window applies. Every result is clamped into 16-bit twips by Twips16
 * so oversized inputs cannot wrap, and fractional results are made whole through Whole. The frame
 * layout yields the panel heights that the set, result and chip panel layouts then take as input.
 */
#include "filter/filter_layout.h"

#include "data/condition_slots.h"
#include "platform/name_tables.h"

#include <algorithm>
#include <cmath>

namespace kelton {

namespace {

// A layout number as the 16-bit twips the window keeps.
int16_t Twips16(int32_t v)
{
    // Clamps instead of casting: 40000 becomes 32767 rather than wrapping to a negative value.
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// A floating-point result made whole, halves to even.
int32_t Whole(double v)
{
    // Under the default rounding mode nearbyint rounds halves to even: 2.5 gives 2, 3.5 gives 4.
    return static_cast<int32_t>(std::nearbyint(v));
}

} // namespace

FilterFrameLayout LayoutFilterFrames(int32_t windowWidth, int32_t windowHeight, int16_t resultWidth,
                                     int16_t resultPanelWidth)
{
    // The height is held between kMinWindowHeight (6200) and INT16_MAX, the width likewise from
    // kMinWindowWidth.
    const int32_t h = std::clamp<int32_t>(windowHeight, FilterDesign::kMinWindowHeight, INT16_MAX);
    const int32_t w = std::clamp<int32_t>(windowWidth, FilterDesign::kMinWindowWidth, INT16_MAX);
    FilterFrameLayout out;
    // Height 7635 gives frame 6975 and panel 6615, the design values.
    out.FrameHeight = Twips16(h - 660);
    out.PanelHeight = Twips16(out.FrameHeight - 360);
    out.ResultWidth = resultWidth;
    out.ResultPanelWidth = resultPanelWidth;
    const int32_t left = FilterDesign::FraResult.Left;
    // The results frame widens only past its left edge plus a 200 margin: width 11975 gives 11975
    // - 8520 - 200 = 3255, its design width. Otherwise the passed width is kept.
    if (left + 200 < w)
        out.ResultWidth = Twips16(w - left - 200);
    if (out.ResultWidth > 80)
        out.ResultPanelWidth = Twips16(out.ResultWidth - 80);
    return out;
}

FilterColumns LayoutFilterColumns(int32_t windowWidth)
{
    namespace D = FilterDesign;
    // At or above the design width the results stay at their design left and the settings view
    // takes its full width.
    if (windowWidth >= D::kWindowWidth)
        return {D::FraResult.Left, D::kSettingsWidth, false};
    const int32_t w = std::max<int32_t>(windowWidth, D::kMinShownWidth);
    // Width 10000 gives left 10000 - 200 - 3255 = 6545, and the settings view is that wide; below
    // kMinShownWidth (5255) the left stays 1800.
    const auto left = Twips16(w - D::kResultRightMargin - D::FraResult.Width);
    return {left, left, true};
}

SetPanelLayout LayoutSetPanel(int16_t panelHeight, int16_t line3Y, const std::array<int16_t, 5>& optTop,
                              const std::array<int16_t, 5>& optHeight)
{
    SetPanelLayout out;
    // The line sits 615 above the panel bottom, or at 0 on a panel 615 high or lower.
    out.LineY = panelHeight > 615 ? Twips16(panelHeight - 615) : int16_t(0);
    out.OptTop = optTop;
    const int32_t room = out.LineY - line3Y;
    if (room >= 1) {
        // Six gaps around five options sized by optHeight[0]: panel 6615 and line3Y 3600 give
        // LineY 6000, room 2400, gap (2400 - 1275) / 6 = 187, first top 3787.
        int32_t gap = (room - 5 * optHeight[0]) / 6; // integer division truncates
        if (gap >= FilterDesign::kOptMinGap) {
            out.OptTop[0] = Twips16(line3Y + gap);
            for (size_t i = 1; i < out.OptTop.size(); ++i)
                out.OptTop[i] = Twips16(out.OptTop[i - 1] + optHeight[i - 1] + gap);
        } else {
            // Two columns with four gaps around three rows: options 0-2 in the column at 120, 3-4
            // at 1800, each column restarting at line3Y + gap.
            gap = (room - 3 * optHeight[0]) / 4;
            for (size_t i = 0; i < out.OptTop.size(); ++i) {
                const size_t row = i % 3;
                out.OptTop[i] = Twips16(row == 0 ? line3Y + gap : out.OptTop[i - 1] + optHeight[i - 1] + gap);
                out.OptLeft[i] = FilterDesign::kOptColumnLeft[i / 3];
            }
        }
    }
    out.SingleTop = Twips16(out.LineY + 240);
    return out;
}

ResultPanelLayout LayoutResultPanel(int16_t panelWidth, int16_t panelHeight, int16_t gridTop,
                                    int16_t gridWidth, int16_t gridHeight, int16_t fixedColsWidth,
                                    int16_t getWidth)
{
    ResultPanelLayout out;
    out.LowY = Twips16(panelHeight - 615);
    // The grid is 40 narrower than the panel; otherwise -1 keeps the old width, and the given
    // gridWidth is used below.
    if (panelWidth > 40)
        out.GridWidth = Twips16(panelWidth - 40);
    const int16_t width = out.GridWidth >= 0 ? out.GridWidth : gridWidth;
    // The grid ends 400 above LowY, but only when its top is more than 40 above LowY.
    if (gridTop + 40 < out.LowY)
        out.GridHeight = Twips16(out.LowY - gridTop - 400);
    const int16_t height = out.GridHeight >= 0 ? out.GridHeight : gridHeight;
    if (fixedColsWidth + 280 < width)
        out.NumbersWidth = Twips16(width - fixedColsWidth - 280);
    out.CountTop = Twips16(gridTop + height + 120);
    out.ButtonTop = Twips16(out.LowY + 240);
    // What the two 855-wide buttons leave is split into three gaps: panel 3175 gives share 1465,
    // GetLeft round(488.33) = 488, and with getWidth 855 PrintLeft round(1831.33) = 1831.
    const int32_t share = Whole(panelWidth - 2.0 * FilterDesign::kResultButtonWidth);
    out.GetLeft = Twips16(Whole(share / 3.0));
    out.PrintLeft = Twips16(Whole(out.GetLeft + getWidth + share / 3.0));
    return out;
}

ChipPanelLayout LayoutChipPanel(int16_t panelHeight, int16_t tabsHeight)
{
    ChipPanelLayout out;
    // Panel 6615 gives ErrTop 6270, TxtErrTop 6240, TabHeight 6015 and OtherHeight 5635.
    out.ErrTop = Twips16(panelHeight - 345);
    out.TxtErrTop = Twips16(panelHeight - 375);
    out.ButtonTop = out.TxtErrTop;
    out.TabHeight = Twips16(panelHeight - 600);
    out.OtherHeight = Twips16(out.TabHeight - 380);
    const int16_t designTop = FilterDesign::picChipIn1.Top;
    // The inner box stays at its design top of 310 unless the tabs are taller; tabsHeight 330
    // gives top 350 and a box 40 shorter.
    out.InnerTop = std::max<int16_t>(designTop, Twips16(tabsHeight + 20));
    out.InnerHeight = Twips16(out.OtherHeight - (out.InnerTop - designTop));
    return out;
}

int16_t OtherNoteTop(int16_t pageHeight)
{
    const TwipsBox& note = FilterDesign::LblOtherMsg;
    // Page 3000 gives min(3600, 3000 - 255 - 120) = 2625.
    return std::min<int16_t>(note.Top, Twips16(pageHeight - note.Height - 120));
}

ConditionScroll LayoutConditionScroll(int16_t innerHeight, int16_t headerHeight, int16_t rowsHeight,
                                      bool otherTab)
{
    ConditionScroll out;
    const int32_t room = innerHeight - headerHeight;
    // The bar fills the room below the header on an inner box at least 5480 high, otherwise it
    // stays 5000.
    out.BarHeight = innerHeight >= 5480 ? Twips16(room) : int16_t(5000);
    // Max is the overflow, or 1 when the rows fit: room 5000 and rows 6000 give 1000. An overflow
    // of exactly 1 also gives Max 1, so the bar stays hidden.
    out.Max = room >= rowsHeight ? int16_t(1) : Twips16(rowsHeight - room);
    out.Visible = out.Max > 1 && !otherTab;
    return out;
}

int16_t ConditionRowsTop(int16_t scrollValue)
{
    // Scrolling by the bar's value moves the rows' box up from kRowsTop.
    return Twips16(FilterDesign::kRowsTop - scrollValue);
}

ConditionRowBoxes ConditionRowAt(int16_t row)
{
    // Row 2 gives top 760, its name at 780 and its value box at 740.
    const int16_t top = Twips16(row * 350 + 60);
    // The name sits 20 lower and the value box 20 higher, reckoned in
    // single precision from the on flag's top.
    const auto offset = [top](float by) { return Twips16(Whole(static_cast<float>(top) + by)); };
    return {
        {120, top, 255, 225},
        {420, offset(20.0f), 975, 240},
        {1560, offset(-20.0f), 2175, 270},
        {4080, top, 255, 255},
    };
}

int16_t ConditionRowsHeight(int16_t bcMain)
{
    // A row per indicator and per position.
    return Twips16((kIndicatorCount + bcMain) * 350);
}

int16_t DigitGridRows(int16_t bcDataLen)
{
    // Five values per row plus one row: bcDataLen 9 (values 0..9) gives 2 rows, 10 gives 3;
    // negative counts as 0, giving 1.
    return static_cast<int16_t>(std::max<int32_t>(bcDataLen, 0) / 5 + 1);
}

} // namespace kelton
