/*
 * Defines the three other-filter pages' column tables and the logic the panel runs over a page's
 * cell grid: control layout in twips, cell clicks, adding and deleting rows, and moving rows
 * between the grid and the game's filter lists. OtherPageTraits builds the traits once, and the
 * other functions read columns, key columns and new-row texts from them. Row 0 of the grid holds
 * the column titles that ResetPageGrid writes. Item rows start at 1, with the row number in column
 * 0, so row lines skip column 0. PullPage fills the grid from a list and answers its tolerance;
 * PushPage rebuilds the list from the complete rows, directly or through a document's
 * ChangeConditions.
 */
#include "otherfilter/other_filter_page.h"

#include <algorithm>
#include <initializer_list>

#include "data/filter_items.h"
#include "data/game_conditions.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/value_set.h"
#include "platform/grid_data.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// One-character mark texts; ClickPageCell and FlipMarkColumn toggle between them, and a new row's
// mark cells start at kNo.
const QString kYes = QString(QChar(kMarkYes));
const QString kNo = QString(QChar(kMarkNo));

PageColumn Number()
{
    // NewRow stays empty because AddPageRow writes the row number into column 0 itself and reads
    // NewRow only from column 1 on.
    return {u"序号"_s, PageCellKind::RowNumber, 500, false, QString()};
}

PageColumn Mark(const QString& title)
{
    return {title, PageCellKind::Mark, 500, false, kNo};
}

// list chooses which of the page's pick lists drops down; writesIndex false stores the entry's
// text instead of its index.
PageColumn List(const QString& title, int width, int list, const QString& newRow, int minWidth = 0,
                bool writesIndex = true)
{
    PageColumn column{title, PageCellKind::PickList, width, false, newRow};
    column.PickList = list;
    column.PickMinWidth = minWidth;
    column.PickWritesIndex = writesIndex;
    return column;
}

// Width 0 leaves the width to PageColumnWidths; fixedMax is read only with ValueBound::Fixed.
PageColumn Values(const QString& title, ValueBound bound, int16_t fixedMax = 0)
{
    PageColumn column{title, PageCellKind::ValueSet, 0, false, QString()};
    column.Bound = bound;
    column.FixedMax = fixedMax;
    return column;
}

PageTraits MatchTraits()
{
    // Key columns 2 and 3 must both hold text for a row to be pushed; column 2 is the computed
    // column.
    PageTraits traits{u"匹配过滤"_s, u"你确定要删除全部匹配过滤吗？"_s, u"OtherMatch.htm"_s, {}, {2, 3}, 2};
    PageColumn numbers{u"设定号码"_s, PageCellKind::NumberList, 0, true, QString()};
    traits.Columns = {Number(),        Mark(u"选择"_s), numbers, Values(u"出号范围"_s, ValueBound::BcMain),
                      Mark(u"滤除"_s), Mark(u"容错"_s)};
    return traits;
}

PageTraits HistoryTraits()
{
    // Column 4, the value set, is both the only key column and the computed column.
    PageTraits traits{
        u"历史开奖过滤"_s, u"你确定要删除全部历史开奖过滤吗？"_s, u"OtherHistory.htm"_s, {}, {4}, 4};
    traits.Columns = {Number(),
                      Mark(u"选择"_s),
                      List(u"转换数据"_s, 1200, 0, u"0"_s),
                      List(u"期数范围"_s, 1000, 1, u"5"_s, 0, false),
                      Values(u"出号次数"_s, ValueBound::Fixed, 50),
                      List(u"过滤项目"_s, 1000, 2, u"0"_s),
                      Mark(u"滤除"_s),
                      Mark(u"容错"_s)};
    return traits;
}

PageTraits GatherTraits()
{
    PageTraits traits{
        u"相生相克开奖过滤"_s, u"你确定要删除全部相生相克过滤吗？"_s, u"OtherGather.htm"_s, {}, {5}, 5};
    // PickWithinData makes PickListEntry open entry 0 for an index above bcDataLen.
    PageColumn master = List(u"主号"_s, 500, 2, u"0"_s);
    master.PickWithinData = true;
    traits.Columns = {Number(),
                      Mark(u"选择"_s),
                      List(u"转换数据"_s, 1000, 0, u"0"_s, 1200),
                      List(u"过滤项目"_s, 1000, 1, u"0"_s, 1500),
                      master,
                      Values(u"从号"_s, ValueBound::BcDataLen),
                      Mark(u"滤除"_s),
                      Mark(u"容错"_s)};
    return traits;
}

// A whole decimal number, blanks around it allowed.
bool WholeNumber(const QString& text, int& value)
{
    // "12 " gives 12 and true; "1a" or an empty text gives false.
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

// Resets the grid to its title row, then appends item i as its number and the item's PerVal text;
// AddItem splits the text into cells at each TAB.
template <class List> PageTolerance Pull(IPageCells& cells, OtherPage page, const List& list)
{
    ResetPageGrid(cells, page);
    // An int counter: a list at its limit holds the largest 16-bit count.
    for (int i = 1; i <= list.ItemCount(); ++i)
        cells.AddItem(QString::number(i) + u'\t' + list.PerVal(static_cast<int16_t>(i)));
    // The tolerance comes back as On from SubErrSel and the range text from SubErrVal.
    return {list.SubErrSel != 0, RangeToStr(list.SubErrVal)};
}

template <class List>
int Push(const IPageCells& cells, OtherPage page, const PageTolerance& tolerance, List& list,
         const CLottorHead& head)
{
    // Items go in after list.IniClass(&head), so the list ends up holding only this grid's rows.
    list.IniClass(&head);
    int count = 0;
    for (int r = 1; r < cells.Rows(); ++r) {
        // Incomplete rows are skipped and not counted; a complete row that AddPerVal refuses is
        // still counted.
        if (!PageRowComplete(cells, page, r))
            continue;
        ++count;
        (void)list.AddPerVal(PageRowLine(cells, r)); // a refused line is dropped
    }
    list.SubErrSel = tolerance.On ? 1 : 0;
    // With 3 rows counted, StrToRange gets the bounds 0..3; the cap of 32767 keeps the count
    // inside the 16-bit cast.
    list.SubErrVal = StrToRange(tolerance.Values, 0, static_cast<int16_t>(std::min(count, 32767)));
    return count;
}

} // namespace

const PageTraits& OtherPageTraits(OtherPage page)
{
    // Built on the first call and indexed by the enum value, so the order must be Match, History,
    // Gather.
    static const std::array<PageTraits, kOtherPageCount> traits{MatchTraits(), HistoryTraits(),
                                                                GatherTraits()};
    return traits[static_cast<size_t>(page)];
}

// Every column starts at the larger of its designed width and what it needs. The computed column
// then takes the grid width less the other columns and 100. Example, match page of width 6000: the
// four fixed columns take 2000, so the rest is 4000, above 1700; column 2 gets 2000 and column 3
// gets 4000 - 2000 - 100 = 1900.
std::vector<int> PageColumnWidths(OtherPage page, int gridWidth, const std::vector<int>& needed)
{
    const PageTraits& traits = OtherPageTraits(page);
    std::vector<int> widths;
    for (size_t c = 0; c < traits.Columns.size(); ++c)
        widths.push_back(std::max(traits.Columns[c].Width, c < needed.size() ? needed[c] : 0));
    // Columns past the end of needed need nothing.
    const auto need = [&](size_t c) { return c < needed.size() ? needed[c] : 0; };
    // What the columns of fixed width take; the computed columns share the
    // rest less 100, and keep their narrowest widths where there is none.
    const auto others = [&](std::initializer_list<size_t> computed) {
        int sum = 0;
        for (size_t c = 0; c < widths.size(); ++c) {
            if (std::find(computed.begin(), computed.end(), c) == computed.end())
                sum += widths[c];
        }
        return sum;
    };
    switch (page) {
    case OtherPage::Match: {
        // The others are summed after the needed widths were applied, so a wide fixed column
        // shrinks the share of the computed columns.
        const int rest = gridWidth - others({2, 3});
        if (rest > 1700) {
            widths[2] = rest / 2;
            widths[3] = rest - widths[2] - 100;
        } else {
            // With 1700 or less to share, both columns fall back to 1000 and 600, and may overflow
            // the grid.
            widths[2] = 1000;
            widths[3] = 600;
        }
        widths[2] = std::max(widths[2], need(2));
        widths[3] = std::max(widths[3], need(3));
        break;
    }
    case OtherPage::History:
        // History example: the other columns take 500+500+1200+1000+1000+500+500 = 5200, so a grid
        // 8000 wide gives column 4 a width of 2700; it never drops below 1000.
        widths[4] = std::max({1000, gridWidth - 100 - others({4}), need(4)});
        break;
    case OtherPage::Gather:
        widths[5] = std::max({1000, gridWidth - 100 - others({5}), need(5)});
        break;
    }
    return widths;
}

PageLayout OtherPageLayout(int pageWidth, int pageHeight)
{
    PageLayout layout;
    // The grid leaves 100 to its right and 1200 below it for the button rows and the tolerance
    // controls; on a smaller page it collapses to 0.
    const int gridWidth = pageWidth > 100 ? pageWidth - 100 : 0;
    const int gridHeight = pageHeight > 1200 ? pageHeight - 1200 : 0;
    layout.Grid = QRect(0, 0, gridWidth, gridHeight);
    // The fourth button of each row (帮助, 关闭) follows the right edge once the page is at least 4095
    // wide; below that it stays at 3240.
    const int right = pageWidth >= 4095 ? pageWidth - 855 : 3240;
    // Buttons 945 wide at a pitch of 960, the rows 15 apart: none covers
    // its neighbour.
    const int tops[2] = {gridHeight + 105, gridHeight + 495};
    // Index row*4+i puts buttons 0..2 and 4..6 on the left and 3 and 7 at the right. Example: a
    // 5000 by 4000 page gives a 4900 by 2800 grid, rows at 2905 and 3295, and the right buttons at
    // 4145.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 3; ++i)
            layout.Buttons[static_cast<size_t>(row * 4 + i)] = QRect(i * 960, tops[row], 945, 375);
        layout.Buttons[static_cast<size_t>(row * 4 + 3)] = QRect(right, tops[row], 735, 375);
    }
    layout.ErrCheck = QRect(0, gridHeight + 915, 855, 255);
    layout.ErrValues = QRect(720, gridHeight + 885, 3255, 270);
    return layout;
}

PanelLayout OtherPanelLayout(int panelWidth, int panelHeight, int headerHeight)
{
    PanelLayout layout;
    // A header reported shorter than designed still takes kHeaderHeight.
    headerHeight = std::max(headerHeight, kHeaderHeight);
    layout.Splitter = QRect(0, 0, kSplitterWidth, panelHeight);
    layout.Header = QRect(0, 0, panelWidth, headerHeight);
    // The close button is a square as high as the header, at its right end, or at 0 when the panel
    // is no wider than that.
    const int closeLeft = panelWidth > headerHeight ? panelWidth - headerHeight : 0;
    layout.CloseButton = QRect(closeLeft, 0, headerHeight, headerHeight);
    // The page ends at the panel's right edge, and below a header taller
    // than designed by as much more.
    const int pageTop = kPageTop + headerHeight - kHeaderHeight;
    layout.Page = QRect(kPageLeft, pageTop, std::max(0, panelWidth - kPageLeft),
                        std::max(0, panelHeight - pageTop - 15));
    return layout;
}

int SplitterDragWidth(int panelWidth, int x, int mainWidth)
{
    // x is measured from the splitter at the panel's left edge, so a drag to the left (negative x)
    // widens the panel. Example: panel 4350, x -200, main window 6000: 4550 lies strictly between
    // 300 and 5700 and is taken.
    const int proposed = panelWidth - x;
    return proposed > 300 && proposed < mainWidth - 300 ? proposed : panelWidth;
}

// --- Cells ------------------------------------------------------------------

CGridDataPageCells::CGridDataPageCells(CGridData& cells) : m_cells(cells)
{
    // Without fixed rows or columns, row 0 is an ordinary cell row that holds the titles. The
    // wrapper keeps only a reference, so cells must outlive it.
    m_cells.SetFixedRows(0);
    m_cells.SetFixedCols(0);
}

// These members pass each call to the wrapped CGridData unchanged.
int CGridDataPageCells::Rows() const
{
    return m_cells.Rows();
}
void CGridDataPageCells::SetRows(int rows)
{
    m_cells.SetRows(rows);
}
int CGridDataPageCells::Cols() const
{
    return m_cells.Cols();
}
void CGridDataPageCells::SetCols(int cols)
{
    m_cells.SetCols(cols);
}
QString CGridDataPageCells::Text(int row, int col) const
{
    return m_cells.Text(row, col);
}
void CGridDataPageCells::SetText(int row, int col, const QString& text)
{
    m_cells.SetText(row, col, text);
}
void CGridDataPageCells::AddItem(const QString& item)
{
    m_cells.AddItem(item);
}
void CGridDataPageCells::RemoveItem(int row)
{
    m_cells.RemoveItem(row);
}
int CGridDataPageCells::Row() const
{
    return m_cells.Row();
}
void CGridDataPageCells::SetRow(int row)
{
    m_cells.SetRow(row);
}

void ResetPageGrid(IPageCells& cells, OtherPage page)
{
    const PageTraits& traits = OtherPageTraits(page);
    // Setting one row drops every item row before the column count and the titles are set.
    cells.SetRows(1);
    cells.SetCols(static_cast<int>(traits.Columns.size()));
    for (size_t c = 0; c < traits.Columns.size(); ++c)
        cells.SetText(0, static_cast<int>(c), traits.Columns[c].Title);
}

bool IsMarkColumn(OtherPage page, int col)
{
    const PageTraits& traits = OtherPageTraits(page);
    return col >= 0 && col < static_cast<int>(traits.Columns.size()) &&
           traits.Columns[static_cast<size_t>(col)].Kind == PageCellKind::Mark;
}

PageClick ClickPageCell(IPageCells& cells, OtherPage page, int row, int col)
{
    const PageTraits& traits = OtherPageTraits(page);
    // The title row, the row-number column and cells outside the grid do nothing.
    if (row < 1 || row >= cells.Rows() || col < 1 || col >= static_cast<int>(traits.Columns.size()))
        return PageClick::None;
    switch (traits.Columns[static_cast<size_t>(col)].Kind) {
    case PageCellKind::Mark:
        // Any text other than kYes, including an empty cell, becomes kYes.
        cells.SetText(row, col, cells.Text(row, col) == kYes ? kNo : kYes);
        return PageClick::Toggled;
    case PageCellKind::NumberList:
    case PageCellKind::ValueSet:
        return PageClick::OpenPicker;
    case PageCellKind::PickList:
        return PageClick::OpenList;
    case PageCellKind::RowNumber:
        break;
    }
    return PageClick::None;
}

bool FlipMarkColumn(IPageCells& cells, OtherPage page, int row, int col)
{
    // Only a click on the title row of a mark column, with at least one item row, flips anything.
    if (row != 0 || cells.Rows() < 2 || !IsMarkColumn(page, col))
        return false;
    // The new mark is chosen from row 1 alone: kNo there turns every row to kYes, and anything
    // else turns every row to kNo.
    const QString mark = cells.Text(1, col) == kNo ? kYes : kNo;
    for (int r = 1; r < cells.Rows(); ++r)
        cells.SetText(r, col, mark);
    return true;
}

bool AddPageRow(IPageCells& cells, OtherPage page)
{
    // Rows() - 1 is the number of item rows; the title row does not count toward the limit.
    if (cells.Rows() - 1 >= kMaxFilterItems)
        return false;
    const PageTraits& traits = OtherPageTraits(page);
    // Rows() before the add is the new row's index: with a title and two items the new row is
    // numbered 3.
    QString line = QString::number(cells.Rows());
    for (size_t c = 1; c < traits.Columns.size(); ++c)
        line += u'\t' + traits.Columns[c].NewRow;
    cells.AddItem(line);
    return true;
}

void DeletePageRow(IPageCells& cells)
{
    // Without item rows there is nothing to delete.
    if (cells.Rows() < 2)
        return;
    if (cells.Row() < 1)
        cells.SetRow(1);
    // The last item is dropped by cutting the grid back to its title row, not by RemoveItem.
    // Column 0 is not renumbered: deleting row 2 of rows 1, 2, 3 leaves 1 and 3.
    if (cells.Rows() == 2)
        cells.SetRows(1);
    else
        cells.RemoveItem(cells.Row());
}

QString PageRowLine(const IPageCells& cells, int row)
{
    QStringList fields;
    // Column 0 is left out, so the line matches the PerVal text that Pull appends after the
    // number, and a pull followed by a push hands the same lines back.
    for (int c = 1; c < cells.Cols(); ++c)
        fields << cells.Text(row, c);
    return fields.join(u'\t');
}

QStringList PageRowLines(const IPageCells& cells)
{
    QStringList lines;
    for (int r = 1; r < cells.Rows(); ++r)
        lines << PageRowLine(cells, r);
    return lines;
}

void AddPageLines(IPageCells& cells, const QStringList& lines)
{
    for (const QString& line : lines)
        cells.AddItem(QString::number(cells.Rows()) + u'\t' + line);
}

bool PageRowComplete(const IPageCells& cells, OtherPage page, int row)
{
    // Only the key columns are checked; the other cells may be empty.
    for (const int col : OtherPageTraits(page).KeyColumns) {
        if (cells.Text(row, col).isEmpty())
            return false;
    }
    return true;
}

int16_t ValueSetMax(const PageColumn& column, int16_t bcMain, int16_t bcDataLen)
{
    switch (column.Bound) {
    case ValueBound::Fixed:
        return column.FixedMax;
    case ValueBound::BcMain:
        return bcMain;
    case ValueBound::BcDataLen:
        return bcDataLen;
    // An unbounded column picks to 0.
    case ValueBound::None:
        break;
    }
    return 0;
}

int PickListEntry(const PageColumn& column, const QStringList& entries, const QString& cellText,
                  int16_t bcDataLen)
{
    if (!column.PickWritesIndex)
        return std::max(0, static_cast<int>(entries.indexOf(cellText)));
    int value = 0;
    // Example with five entries: "3" opens entry 3, while "7", "-1" or "a" open entry 0.
    if (!WholeNumber(cellText, value) || value < 0 || value >= entries.size())
        return 0;
    // The master number list also rejects an index above bcDataLen, even when the list holds that
    // entry.
    if (column.PickWithinData && value > bcDataLen)
        return 0;
    return value;
}

QString PickListText(const PageColumn& column, const QStringList& entries, int index)
{
    // An index outside the list writes an empty text.
    if (index < 0 || index >= entries.size())
        return QString();
    return column.PickWritesIndex ? QString::number(index) : entries[index];
}

PageTolerance PullPage(IPageCells& cells, OtherPage page, const CLottorData& game)
{
    switch (page) {
    case OtherPage::Match:
        return Pull(cells, page, game.FilterMatch);
    case OtherPage::History:
        return Pull(cells, page, game.FilterHistory);
    case OtherPage::Gather:
        return Pull(cells, page, game.FilterGather);
    }
    // An OtherPage value outside the three pages fills nothing and answers the tolerance off with
    // no values.
    return {};
}

int PushPage(const IPageCells& cells, OtherPage page, const PageTolerance& tolerance, GameConditions& game)
{
    switch (page) {
    case OtherPage::Match:
        // All three lists are set up from the same game.HeadData.
        return Push(cells, page, tolerance, game.FilterMatch, game.HeadData);
    case OtherPage::History:
        return Push(cells, page, tolerance, game.FilterHistory, game.HeadData);
    case OtherPage::Gather:
        return Push(cells, page, tolerance, game.FilterGather, game.HeadData);
    }
    return 0;
}

int PushPage(const IPageCells& cells, OtherPage page, const PageTolerance& tolerance, GameDocument& doc)
{
    // Without an open game nothing is pushed and the document is left unchanged.
    if (!doc.Game())
        return 0;
    // The push runs inside doc.ChangeConditions, and its result is returned.
    return doc.ChangeConditions([&](GameConditions& game) { return PushPage(cells, page, tolerance, game); });
}

} // namespace kelton
