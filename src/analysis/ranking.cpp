/*
 * Builds the ranking views' data. RankChartArea turns an area-list index into a statistics area.
 * RankChart charts one statistic over that area, from stat.Stat or, for a secondary area, from a
 * SecondaryRanking of the history. For the combined ranking table, RankPeriodCells and
 * RankRowCells make a main block's cells, and RankTablePeriodRow and RankTableRankRow place rows
 * by the list order. CombinedRankingCells sends every cell to the sink and builds the secondary
 * blocks' tables only on first use.
 */
#include "analysis/ranking.h"

#include <array>
#include <memory>

#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "engine/stat.h"
#include "platform/name_tables.h"

namespace kelton {

using namespace Qt::StringLiterals;

RankArea RankChartArea(const CLottorHead& head, int listIndex)
{
    const int b = head.BcMain;
    // Main positions are listed from the highest down: with BcMain 5, index 1 is position 5 and
    // index 5 is position 1.
    if (listIndex >= 1 && listIndex <= b)
        return {static_cast<int16_t>(b + 1 - listIndex), head.BcDataLen};
    // Secondary entries keep their list index as their area, BcMain + j for secondary j.
    if (listIndex > b && listIndex <= b + head.MrMain)
        return {static_cast<int16_t>(listIndex), head.MrDataLen};
    // Index 0, and any index outside the list, charts all main positions.
    return {0, head.BcDataLen};
}

QString RankTitle(int16_t kind, int16_t customStat)
{
    if (kind < 0 || kind > 7)
        return QString();
    const QString& name = RankName(kind);
    return kind == 4 ? QString::number(customStat) + name : name;
}

ChartData RankChart(const CStat& stat, const SecondaryDraws& secondary, int16_t kind, int32_t period,
                    RankArea area, bool sorted, const QString& seriesName)
{
    const int n = area.Largest;
    // Row 0 holds the series name; rows 1..n+1 hold the numbers 0..n.
    ChartData data(n + 1, 1);
    data.Set(0, 1, seriesName);
    const bool inside = period >= 0 && period < stat.BallCount();
    // The statistics views count no secondary number: its statistics come
    // from the history.
    const int16_t bcMain = stat.HeadData() ? stat.HeadData()->BcMain : 0;
    const bool fromHistory = area.Area > bcMain;
    const SecondaryRanking ranking =
        inside && fromHistory ? SecondaryRanking(secondary, kind, period, 1) : SecondaryRanking();
    const auto statistic = [&](int16_t y, int16_t sort) {
        return fromHistory ? ranking.Stat(period, static_cast<int16_t>(area.Area - bcMain), y, sort)
                           : stat.Stat(period, area.Area, y, kind, sort);
    };
    for (int d = 0; d <= n; ++d) {
        const auto y = static_cast<int16_t>(d);
        if (!inside) {
            data.Set(d + 1, 0, d);
            data.Set(d + 1, 1, 0);
        } else if (sorted) {
            // Sort 2 gives the number placed at rank d, and its value is then read with sort 0.
            // Row n+1-d puts the highest rank on row 1: with n 9, rank 0 goes to row 10.
            const int16_t number = statistic(y, 2);
            data.Set(n + 1 - d, 0, number);
            data.Set(n + 1 - d, 1, statistic(number, 0));
        } else {
            data.Set(d + 1, 0, d);
            data.Set(d + 1, 1, statistic(y, 0));
        }
    }
    return data;
}

ViewCellStyle RankCellStyle(const CLottorHead& head, int16_t rank, int16_t n, int16_t largest)
{
    if (n < 1)
        return {kViewWhite, kViewBlack};
    // With n 2 and largest 9, ranks 0 and 1 take RankColor(1), ranks 8 and 9 take RankColor(0),
    // and the rest are grey on white.
    if (rank < n)
        return {ColorRgb(head.RankColor(1)), kViewBlack};
    if (rank > largest - n)
        return {ColorRgb(head.RankColor(0)), kViewBlack};
    return {kViewWhite, kViewGrey};
}

std::vector<ViewCell> RankPeriodCells(const CStat& stat, const CLottorData& game, int32_t P, int16_t area,
                                      int row, bool rowColours, bool showHitOnly)
{
    const CLottorHead& head = game.HeadData;
    const int l = head.BcDataLen;
    const int32_t back = ColorRgb(head.RowColor(rowColours ? static_cast<int16_t>(row % 2) : 0));
    std::vector<ViewCell> cells(static_cast<size_t>(l + 1));
    for (int d = 0; d <= l; ++d)
        cells[static_cast<size_t>(d)] = {showHitOnly ? QString() : QString::number(d), back, kViewGrey};
    auto highlight = [&](int d) {
        // Numbers outside 0..BcDataLen are left unhighlighted.
        if (d >= 0 && d <= l)
            cells[static_cast<size_t>(d)] = {QString::number(d), ColorRgb(head.BcMainColor), kViewBlack};
    };
    // A drawn record highlights its numbers at every main position for area 0, or only at the
    // chosen position.
    if (P < stat.BallCount() - 1) {
        for (int k = 1; k <= head.BcMain; ++k) {
            if (area == 0 || area == k)
                highlight(stat.Num(P, static_cast<int16_t>(k), 0));
        }
    } else {
        // The last record is the next issue and has no draw. A digit is highlighted there when the
        // raw number it stands for is marked in the chooser.
        for (int d = 0; d <= l; ++d) {
            if (game.SelectBall(area, stat.Data(P, static_cast<int16_t>(d), 0)) != 0)
                highlight(d);
        }
    }
    return cells;
}

std::vector<ViewCell> RankRowCells(const CStat& stat, int32_t P, int16_t area, int16_t kind, bool byOrder,
                                   int16_t n)
{
    const CLottorHead& head = *stat.HeadData();
    const int l = head.BcDataLen;
    std::vector<ViewCell> cells(static_cast<size_t>(l + 1));
    for (int d = 0; d <= l; ++d) {
        const auto y = static_cast<int16_t>(d);
        // The style follows the rank (sort 1) even when the cell shows the value (sort 0).
        const int16_t rank = stat.Stat(P, area, y, kind, 1);
        const ViewCellStyle style = RankCellStyle(head, rank, n, head.BcDataLen);
        cells[static_cast<size_t>(d)] = {QString::number(byOrder ? rank : stat.Stat(P, area, y, kind, 0)),
                                         style.Back, style.Fore};
    }
    return cells;
}

int RankTablePeriodRow(int16_t listAsc)
{
    // Rows 0 and 1 hold captions. In ascending order the period row is row 2 and kinds 0..7 take
    // rows 3..10. Otherwise kinds 0..7 take rows 9..2 and the period row is row 10.
    return listAsc != 0 ? 2 : 10;
}

int RankTableRankRow(int16_t listAsc, int kind)
{
    return listAsc != 0 ? 3 + kind : 9 - kind;
}

void CombinedRankingCells(const CStat& stat, const CLottorData& game, const SecondaryDraws& secondary,
                          const GameSizes& sizes, const AreaNames& names, const RankTableSetup& setup,
                          const GridCellSink& out)
{
    const NumberGridLayout layout = NumberGrid(sizes, setup.AreaChoice, names);
    const CLottorHead& head = *stat.HeadData();
    const int32_t P = setup.Period;
    const int r0 = RankTablePeriodRow(head.ListAsc);
    const auto put = [&out](int row, int col, const ViewCell& cell) {
        out({row, col, cell.Text, cell.Back, cell.Fore});
    };
    out({0, 0, u"位码"_s, {}, {}});
    out({1, 0, u"期数"_s, {}, {}});
    // The last record is labelled as the next issue, and any other record by its issue name.
    out({r0, 0, P == stat.BallCount() - 1 ? u"下期"_s : QString::number(game.NumName(P)), {}, {}});
    for (int k = 0; k < 8; ++k)
        out({RankTableRankRow(head.ListAsc, k),
             0,
             RankTitle(static_cast<int16_t>(k), stat.CustomStat()),
             {},
             {}});

    // A secondary block reads the history table (index 0) and the
    // distribution tables of the kinds at P, each made once.
    std::array<std::unique_ptr<CNumberTable>, 9> tables;
    const auto table = [&](int k) -> const CNumberTable& {
        // Tables are kept at slot k + 1, so the period row's k = -1 uses slot 0. Each table covers
        // only record P, and its mark test reads the game's chooser.
        std::unique_ptr<CNumberTable>& held = tables[static_cast<size_t>(k + 1)];
        if (!held) {
            CNumberTable::Setup s;
            s.Kind = static_cast<int16_t>(k);
            s.Mode = setup.Mode;
            s.ShowHit = setup.ShowHit;
            s.AreaChoice = setup.AreaChoice;
            s.RangeStart = P;
            s.RangeCount = 1;
            held = std::make_unique<CNumberTable>(
                stat, secondary, sizes, names, s,
                [&game](int16_t area, int16_t value) { return game.SelectBall(area, value) != 0; });
        }
        return *held;
    };
    for (const NumberBlock& block : layout.Blocks) {
        for (int k = -1; k < 8; ++k) {
            // k = -1 stands for the period row; 0..7 stand for the rank rows.
            const int row = k < 0 ? r0 : RankTableRankRow(head.ListAsc, k);
            if (!block.Secondary) {
                const std::vector<ViewCell> cells =
                    k < 0 ? RankPeriodCells(stat, game, P, block.Area, row, setup.RowColours, setup.ShowHit)
                          : RankRowCells(stat, P, block.Area, static_cast<int16_t>(k), setup.ByOrder,
                                         setup.Singled);
                for (int d = 0; d < block.Digits; ++d)
                    put(row, block.Start + d, cells[static_cast<size_t>(d)]);
                continue;
            }
            const CNumberTable& t = table(k);
            const int32_t rowColour =
                ColorRgb(head.RowColor(setup.RowColours ? static_cast<int16_t>(row % 2) : 0));
            for (int d = 0; d < block.Digits; ++d) {
                const int col = block.Start + d;
                // A secondary cell copies the text and hit state of the table's row 2 in the same
                // column. A hit shows black on the secondary colour.
                const CellPaint paint = t.Paint(2, col);
                const bool hit = paint == CellPaint::HitMr || paint == CellPaint::Hit;
                put(row, col,
                    {t.Text(2, col), hit ? ColorRgb(head.MrMainColor) : rowColour,
                     hit ? kViewBlack : kViewGrey});
            }
        }
    }
}

} // namespace kelton
