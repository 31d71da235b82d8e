/*
 * Derives the analysis window's number grid and its top bar lists and captions from a game's
 * sizes. SubareaAreas turns an area choice into a list of areas, NumberGrid lays out one column
 * block per area, and ColumnAt, DigitColumn and ColumnTwips read that layout back. PeriodRow,
 * BuildTopRow and NewestPeriodRow map periods onto grid rows. The remaining functions build
 * combo-box items, option captions and a progress maximum. No function keeps state.
 */
#include "analysis/infer_layout.h"

#include <algorithm>

#include "data/condition_slots.h"
#include "data/lottor_head.h"
#include "platform/name_tables.h"

namespace kelton {

using namespace Qt::StringLiterals;

GameSizes SizesOf(const CLottorHead& head)
{
    return GameSizes{head.BcDataLen, head.BcMain, head.MrDataLen, head.MrMain};
}

QString AreaNames::PositionCaption(int16_t p) const
{
    // Positions outside the place-name table give an empty caption.
    if (p < 0 || static_cast<size_t>(p) >= kPlaceNames.size())
        return QString();
    return PlaceName(p) + u"位号码"_s;
}

QString AreaNames::SecondaryCaption(int16_t j, int16_t R) const
{
    // Example: with R = 2 the captions are the name followed by 1 and by 2, and with R = 1 the
    // name alone.
    return R > 1 ? MrDataName + QString::number(j) : MrDataName;
}

// ---------------------------------------------------------------------------

std::vector<int16_t> SubareaAreas(const GameSizes& g, int16_t choice)
{
    std::vector<int16_t> areas;
    // The main positions run from the highest down, then the secondary areas follow; B = 3, R = 1
    // gives 3, 2, 1, 4.
    const auto positionsDown = [&] {
        for (int16_t k = g.B; k >= 1; --k)
            areas.push_back(k);
        for (int16_t j = 1; j <= g.R; ++j)
            areas.push_back(static_cast<int16_t>(g.B + j));
    };
    if (choice == 0) {
        areas.push_back(0);
        positionsDown();
    } else if (choice == 1) {
        areas.push_back(0);
    } else if (choice == 2) {
        positionsDown();
    } else if (choice >= 3 && choice <= g.B + 2) {
        // Example with B = 3: choice 3 gives area 3 and choice 5 gives area 1.
        areas.push_back(static_cast<int16_t>(g.B + 3 - choice));
    } else if (choice > g.B + 2 && choice <= g.B + 2 + g.R) {
        // Choice B + 3 gives area B + 1, the first secondary number.
        areas.push_back(static_cast<int16_t>(choice - 2));
    }
    return areas;
}

NumberGridLayout NumberGrid(const GameSizes& g, int16_t choice, const AreaNames& names)
{
    NumberGridLayout layout;
    const std::vector<int16_t> areas = SubareaAreas(g, choice);
    // Column 0 is the label column, so the first block starts at 1.
    int col = 1;
    for (size_t i = 0; i < areas.size(); ++i) {
        NumberBlock block;
        block.Area = areas[i];
        block.Start = static_cast<int16_t>(col);
        block.Secondary = areas[i] > g.B;
        // Digits 0..L inclusive, so L = 9 gives 10 columns.
        block.Digits = static_cast<int16_t>((block.Secondary ? g.M : g.L) + 1);
        block.SeparatorAfter = i + 1 < areas.size();
        if (block.Area == 0)
            block.Caption = u"0至9号码"_s;
        else if (block.Secondary)
            block.Caption = names.SecondaryCaption(static_cast<int16_t>(block.Area - g.B), g.R);
        else
            block.Caption = names.PositionCaption(block.Area);
        // Example: choice 0 with L = 9, B = 3, R = 0 gives four blocks of 10 and three separators,
        // so Cols = 1 + 40 + 3 = 44.
        col += block.Digits + (block.SeparatorAfter ? 1 : 0);
        layout.Blocks.push_back(block);
    }
    layout.Cols = static_cast<int16_t>(col);
    return layout;
}

std::optional<GridColumn> ColumnAt(const NumberGridLayout& layout, int col)
{
    for (size_t i = 0; i < layout.Blocks.size(); ++i) {
        const NumberBlock& b = layout.Blocks[i];
        // A block's separator is the column straight after its last digit.
        if (col >= b.Start && col < b.Start + b.Digits)
            return GridColumn{static_cast<int16_t>(i), b.Area, static_cast<int16_t>(col - b.Start)};
        if (col == b.SeparatorCol())
            return GridColumn{static_cast<int16_t>(i), b.Area, -1};
    }
    return std::nullopt;
}

int DigitColumn(const NumberGridLayout& layout, int16_t area, int16_t d)
{
    for (const NumberBlock& b : layout.Blocks) {
        if (b.Area == area)
            return d >= 0 && d < b.Digits ? b.Start + d : -1;
    }
    return -1;
}

int ColumnTwips(const NumberGridLayout& layout, int col)
{
    // Column 0 is answered before the lookup because ColumnAt has nothing for it. Columns past the
    // grid get width 0.
    if (col == 0)
        return kLabelColTwips;
    const std::optional<GridColumn> at = ColumnAt(layout, col);
    if (!at)
        return 0;
    return at->Digit < 0 ? kSeparatorColTwips : kDigitColTwips;
}

int PeriodRow(int m, int rangeCount, bool listAsc)
{
    // Example: rangeCount = 5 with ListAsc puts m = 4 in row 2 and m = 0 in row 6; without
    // ListAsc, m = 0 goes to row 2.
    return listAsc ? rangeCount - 1 - m + 2 : m + 2;
}

int BuildTopRow(bool listAsc, int rows, int fitRows)
{
    if (rows <= 2)
        return -1;
    if (listAsc)
        return 2;
    // Without ListAsc the newest period is last, so a table taller than the grid scrolls to its
    // last row.
    return rows > fitRows ? rows - 1 : 2;
}

int NewestPeriodRow(bool listAsc, int rows, int firstRow)
{
    if (rows <= firstRow)
        return -1;
    return listAsc ? firstRow : rows - 1;
}

// ---------------------------------------------------------------------------

PeriodChoice DefaultPeriods(int listCount, int showCourse)
{
    PeriodChoice c;
    // An empty or negative list leaves every choice at -1.
    if (listCount <= 0)
        return c;
    c.End = listCount - 1;
    c.Index = listCount - 1;
    if (showCourse <= 0)
        c.Start = listCount - 1; // a course of nothing shows the next issue alone
    else
        c.Start = showCourse < listCount ? listCount - showCourse : 0;
    return c;
}

TopBarRange StoreRange(int start, int end, int index)
{
    TopBarRange r;
    r.RangeStart = static_cast<int16_t>(start);
    r.RangeEnd = static_cast<int16_t>(end);
    // The values are narrowed to int16_t. Start 5 and End 3 give a count of 0.
    r.RangeCount = static_cast<int16_t>(std::max(0, end - start + 1));
    r.StatPeriod = static_cast<int16_t>(index);
    return r;
}

QStringList BcTaxisItems(const GameSizes& g)
{
    QStringList items;
    // Integer halving: L = 9 gives the items 0..4.
    for (int i = 0; i <= g.L / 2; ++i)
        items << QString::number(i);
    return items;
}

int BcTaxisDefault(const GameSizes& g)
{
    // The max with 0 keeps the bounds ordered, as std::clamp requires. B = 6, L = 9 gives 4.
    return std::clamp<int>(g.B, 0, std::max(0, g.L / 2));
}

namespace {

void AddAreaItems(QStringList& items, const GameSizes& g, const AreaNames& names)
{
    // The highest position comes first, matching SubareaAreas, so SubareaItems item 3 names area
    // B, as choice 3 shows it.
    for (int16_t p = g.B; p >= 1; --p)
        items << names.PositionCaption(p);
    for (int16_t j = 1; j <= g.R; ++j)
        items << names.SecondaryCaption(j, g.R);
}

} // namespace

QStringList SubareaItems(const GameSizes& g, const AreaNames& names)
{
    QStringList items{u"全部号码"_s, u"0至%1分布"_s.arg(g.L), u"全部位码"_s};
    AddAreaItems(items, g, names);
    return items;
}

QStringList Subarea2Items(const GameSizes& g, const AreaNames& names)
{
    QStringList items{u"全部号码"_s};
    AddAreaItems(items, g, names);
    return items;
}

QStringList IndicatorItems(const GameSizes& g, const AreaNames& names)
{
    QStringList items;
    // Position p is item kIndicatorCount + p - 1.
    for (int k = 0; k < kIndicatorCount; ++k)
        items << IndicatorName(k);
    for (int16_t p = 1; p <= g.B; ++p)
        items << names.PositionCaption(p);
    return items;
}

QStringList RelateItems(const GameSizes& g)
{
    QStringList items{u"全部号码"_s};
    // This gives L + 2 items in all.
    for (int d = 0; d <= g.L; ++d)
        items << u"号码%1"_s.arg(d);
    return items;
}

namespace {

// Entry 4 is left empty because OptListCaption and OptStatCaption build it from the custom period
// count.
const char16_t* const kListCaptions[] = {
    u"历史出数分布", u"百期出数分布", u"50期出数分布", u"20期出数分布", u"",
    u"间隔分布",     u"遗漏分布",     u"概率分布"};
const char16_t* const kStatCaptions[] = {
    u"历史出数排行", u"百期出数排行", u"50期出数排行", u"20期出数排行", u"",
    u"间隔排行",     u"遗漏排行",     u"概率排行"};

} // namespace

QString OptListCaption(int16_t k, int16_t customStat)
{
    // Example: customStat 30 gives "30期出数分布".
    if (k == 4)
        return QString::number(customStat) + u"期出数分布"_s;
    return k >= 0 && k < 8 ? QString::fromUtf16(kListCaptions[k]) : QString();
}

QString OptStatCaption(int16_t k, int16_t customStat)
{
    if (k == 4)
        return QString::number(customStat) + u"期出数排行"_s;
    return k >= 0 && k < 8 ? QString::fromUtf16(kStatCaptions[k]) : QString();
}

QString RunTimeOptionCaption(int16_t k, const GameSizes& g, const AreaNames& names)
{
    const int p = Slot::PositionOf(k);
    // Positions 1..B get the main caption, B + 1..B + R the secondary one; anything else is empty.
    if (p >= 1 && p <= g.B)
        return names.PositionCaption(static_cast<int16_t>(p));
    const int j = p - g.B;
    if (j >= 1 && j <= g.R)
        return names.MrDataName + u"号码"_s + QString::number(j);
    return QString();
}

int32_t ConstructionProgressMax(int32_t draws, const GameSizes& g)
{
    // Example: 1000 draws with B = 3 and R = 1 give 1000 + 40 + 20 = 1060.
    return draws + 40 + 5 * (g.B + g.R);
}

} // namespace kelton
