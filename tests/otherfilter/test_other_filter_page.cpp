/*
 * Tests the functions behind the other-filter pages. They pull one of a game's three filter lists
 * into a grid of cells, edit that grid (add, delete, toggle, flip, append), and push it back with
 * a tolerance, and they also compute column widths, page and panel layouts, and pick-list entries.
 * Every test works on one CLottorData game and one CGridDataPageCells view over a CGridData, both
 * owned by the fixture. Row 0 of the grid is the header, and column 0 holds each item row's
 * number. The tests follow the order pull, edit, then push.
 */
#include "data/game_conditions.h"
#include "otherfilter/other_filter_page.h"

#include <gtest/gtest.h>

#include "data/filter_items.h"
#include "data/lottor_data.h"
#include "data/value_set.h"
#include "platform/grid_data.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

// The two marks as one-character strings, so they can be compared with cell texts after a toggle
// or flip.
const QString kYes = QString(QChar(kMarkYes));
const QString kNo = QString(QChar(kMarkNo));

// Gives each test a fresh game whose filter lists are set up against its head data, and an empty
// grid.
class PageModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts below depend on these head values. For example, the pull test sees a
        // count of 5 come back as 3, the value of BcMain.
        m_game.HeadData.BcMain = 3;
        m_game.HeadData.BM = 3;
        m_game.HeadData.BcDataLen = 9;
        // Each list is initialised with the head data before any item is added, so its bounds come
        // from these values.
        m_game.FilterMatch.IniClass(&m_game.HeadData);
        m_game.FilterHistory.IniClass(&m_game.HeadData);
        m_game.FilterGather.IniClass(&m_game.HeadData);
    }

    // The grid pushed into the game's list of that page, as the document
    // hands the game's conditions over.
    int Push(const IPageCells& cells, OtherPage page, const PageTolerance& tolerance)
    {
        // A fresh GameConditions over m_game is built for each push, so a push writes straight
        // into the fixture's lists.
        GameConditions conditions(m_game);
        return PushPage(cells, page, tolerance, conditions);
    }

    // Includes the header at row 0, which is why the tests take mid(1) to get the item rows only.
    QStringList Column(int col) const
    {
        QStringList texts;
        for (int r = 0; r < m_cells.Rows(); ++r)
            texts << m_cells.Text(r, col);
        return texts;
    }

    CLottorData m_game;
    CGridData m_data;
    // Declared after m_data because the view is built over it, and members are constructed in
    // declaration order.
    CGridDataPageCells m_cells{m_data};
};

TEST_F(PageModel, PullShowsNumberedItemsInTheirNormalForm)
{
    // Match item lines have five fields: mark, set numbers, count range, and two marks.
    ASSERT_TRUE(m_game.FilterMatch.AddPerVal(u"√\t5 3 1\t0 1\tХ\t√"_s));
    ASSERT_TRUE(m_game.FilterMatch.AddPerVal(u"Х\t1,3,5\t5\t√\tХ"_s));
    // These become the tolerance the pull returns: On, with the range written in its normal form
    // "0-1".
    m_game.FilterMatch.SubErrSel = 1;
    m_game.FilterMatch.SubErrVal = StrToRange(u"0 1"_s, 0, 2);

    const PageTolerance tolerance = PullPage(m_cells, OtherPage::Match, m_game);
    EXPECT_TRUE(tolerance.On);
    EXPECT_EQ(tolerance.Values, u"0-1"_s);
    // Three rows are the header and two items; six columns are the number column and five fields.
    ASSERT_EQ(m_cells.Rows(), 3);
    ASSERT_EQ(m_cells.Cols(), 6);
    // A row line leaves out column 0, so the header line has the same shape as an item line.
    EXPECT_EQ(PageRowLine(m_cells, 0), u"选择\t设定号码\t出号范围\t滤除\t容错"_s);
    EXPECT_EQ(m_cells.Text(0, 0), u"序号"_s);
    EXPECT_EQ(Column(0), QStringList({u"序号"_s, u"1"_s, u"2"_s}));
    // The space-separated set comes back sorted, and the count "0 1" comes back as a range.
    EXPECT_EQ(PageRowLine(m_cells, 1), u"√\t1 3 5\t0-1\tХ\t√"_s);
    // Counts above BcMain come back clamped.
    EXPECT_EQ(PageRowLine(m_cells, 2), u"Х\t1,3,5\t3\t√\tХ"_s);
}

// A list at its limit once made the pull's 16-bit counter wrap: the page
// never opened and memory grew until the program died.
TEST_F(PageModel, AListAtItsLimitIsPulledWholeAndThePageTakesNoMore)
{
    // Fill the list to its limit; the add after that is refused.
    for (int i = 0; i < kMaxFilterItems; ++i)
        ASSERT_TRUE(m_game.FilterMatch.AddPerVal(u"√\t1\t1\tХ\tХ"_s));
    EXPECT_FALSE(m_game.FilterMatch.AddPerVal(u"√\t1\t1\tХ\tХ"_s));
    PullPage(m_cells, OtherPage::Match, m_game);
    ASSERT_EQ(m_cells.Rows(), kMaxFilterItems + 1);
    // The last row's number is the largest signed 16-bit value, shown without wrapping.
    EXPECT_EQ(m_cells.Text(kMaxFilterItems, 0), u"32767"_s);

    // A full grid refuses a new row and keeps its row count.
    EXPECT_FALSE(AddPageRow(m_cells, OtherPage::Match));
    EXPECT_EQ(m_cells.Rows(), kMaxFilterItems + 1);
    // A default tolerance still pushes every row, and the list keeps all of them.
    EXPECT_EQ(Push(m_cells, OtherPage::Match, {}), kMaxFilterItems);
    EXPECT_EQ(m_game.FilterMatch.ItemCount(), kMaxFilterItems);
    // Deleting one row makes room, so a row can be added again.
    DeletePageRow(m_cells);
    EXPECT_TRUE(AddPageRow(m_cells, OtherPage::Match));
}

TEST_F(PageModel, HistoryPullWritesAllDrawsAndTheCleanedCount)
{
    // History lines carry a mark, view, issue count or 全部, numbers, kind and two marks.
    ASSERT_TRUE(m_game.FilterHistory.AddPerVal(u"√\t2\t全部\t1 2 3\t1\tХ\tХ"_s));
    ASSERT_TRUE(m_game.FilterHistory.AddPerVal(u"√\t0\t400\t0\t9\tХ\tХ"_s));
    PullPage(m_cells, OtherPage::History, m_game);
    EXPECT_EQ(PageRowLine(m_cells, 1), u"√\t2\t全部\t1-3\t1\tХ\tХ"_s);
    // The out-of-range 400 and 9 are cleaned by the pull. "1 2 3" in the first row came back as
    // "1-3".
    EXPECT_EQ(PageRowLine(m_cells, 2), u"√\t0\t301\t0\t0\tХ\tХ"_s);
}

TEST_F(PageModel, ClicksToggleMarksAndNameTheEditors)
{
    // The Gather page with no items has only its header. A new row gets No marks, zeros and an
    // empty slave set.
    PullPage(m_cells, OtherPage::Gather, m_game);
    AddPageRow(m_cells, OtherPage::Gather);
    EXPECT_EQ(PageRowLine(m_cells, 1), u"Х\t0\t0\t0\t\tХ\tХ"_s);

    // Clicking a mark cell switches it between kYes and kNo and reports Toggled.
    EXPECT_EQ(ClickPageCell(m_cells, OtherPage::Gather, 1, 1), PageClick::Toggled);
    EXPECT_EQ(m_cells.Text(1, 1), kYes);
    EXPECT_EQ(ClickPageCell(m_cells, OtherPage::Gather, 1, 1), PageClick::Toggled);
    EXPECT_EQ(m_cells.Text(1, 1), kNo);
    // Anything but "√" becomes "√", the Latin X too.
    m_cells.SetText(1, 7, u"X"_s);
    ClickPageCell(m_cells, OtherPage::Gather, 1, 7);
    EXPECT_EQ(m_cells.Text(1, 7), kYes);

    // Other columns open a list or a picker. The number column and the header row return None and
    // leave their text as it was.
    EXPECT_EQ(ClickPageCell(m_cells, OtherPage::Gather, 1, 2), PageClick::OpenList);
    EXPECT_EQ(ClickPageCell(m_cells, OtherPage::Gather, 1, 5), PageClick::OpenPicker);
    EXPECT_EQ(ClickPageCell(m_cells, OtherPage::Gather, 1, 0), PageClick::None);
    EXPECT_EQ(ClickPageCell(m_cells, OtherPage::Gather, 0, 1), PageClick::None);
    EXPECT_EQ(m_cells.Text(0, 1), u"选择"_s);

    // ResetPageGrid switches the grid to another page's columns. Each page's new row has its own
    // defaults.
    ResetPageGrid(m_cells, OtherPage::Match);
    AddPageRow(m_cells, OtherPage::Match);
    EXPECT_EQ(PageRowLine(m_cells, 1), u"Х\t\t\tХ\tХ"_s);
    EXPECT_EQ(ClickPageCell(m_cells, OtherPage::Match, 1, 2), PageClick::OpenPicker);
    EXPECT_EQ(ClickPageCell(m_cells, OtherPage::Match, 1, 3), PageClick::OpenPicker);
    ResetPageGrid(m_cells, OtherPage::History);
    AddPageRow(m_cells, OtherPage::History);
    EXPECT_EQ(PageRowLine(m_cells, 1), u"Х\t0\t5\t\t0\tХ\tХ"_s);
}

TEST_F(PageModel, HeaderDoubleClickFlipsTheColumnAgainstRowOne)
{
    ResetPageGrid(m_cells, OtherPage::Match);
    // With only the header row there is nothing to flip.
    EXPECT_FALSE(FlipMarkColumn(m_cells, OtherPage::Match, 0, 1)); // no items
    for (int i = 0; i < 3; ++i)
        AddPageRow(m_cells, OtherPage::Match);
    // Row 1 decides the flip. It is No, so the whole column becomes Yes even though row 2 already
    // was; the next flip then sets every row to No.
    m_cells.SetText(2, 1, kYes);
    ASSERT_TRUE(FlipMarkColumn(m_cells, OtherPage::Match, 0, 1));
    EXPECT_EQ(Column(1).mid(1), QStringList({kYes, kYes, kYes}));
    ASSERT_TRUE(FlipMarkColumn(m_cells, OtherPage::Match, 0, 1));
    EXPECT_EQ(Column(1).mid(1), QStringList({kNo, kNo, kNo}));
    // A column without marks, or a row that is not the header, is refused and nothing changes.
    EXPECT_FALSE(FlipMarkColumn(m_cells, OtherPage::Match, 0, 2)); // not a mark column
    EXPECT_FALSE(FlipMarkColumn(m_cells, OtherPage::Match, 1, 1)); // an item row
    EXPECT_EQ(Column(1).mid(1), QStringList({kNo, kNo, kNo}));
}

TEST_F(PageModel, DeletingKeepsTheRowNumbers)
{
    ResetPageGrid(m_cells, OtherPage::History);
    // Only the header is left, so the delete does nothing.
    DeletePageRow(m_cells); // no items: nothing
    EXPECT_EQ(m_cells.Rows(), 1);
    for (int i = 0; i < 3; ++i)
        AddPageRow(m_cells, OtherPage::History);
    // The current row picks what to delete. Deleting row 2 keeps the other numbers, leaving 1 and
    // 3.
    m_cells.SetRow(2);
    DeletePageRow(m_cells);
    EXPECT_EQ(Column(0).mid(1), QStringList({u"1"_s, u"3"_s}));
    // A new row takes the row count, which may repeat a number.
    AddPageRow(m_cells, OtherPage::History);
    EXPECT_EQ(Column(0).mid(1), QStringList({u"1"_s, u"3"_s, u"3"_s}));
    // With the header current the first item goes.
    m_cells.SetRow(0);
    DeletePageRow(m_cells);
    EXPECT_EQ(Column(0).mid(1), QStringList({u"3"_s, u"3"_s}));
    m_cells.SetRow(1);
    DeletePageRow(m_cells);
    // The last item row goes, and only the header remains.
    DeletePageRow(m_cells); // the only item row: Rows = 1
    EXPECT_EQ(m_cells.Rows(), 1);
    EXPECT_EQ(m_cells.Text(0, 0), u"序号"_s);
}

TEST_F(PageModel, AppendedLinesAreNumberedFromTheRowCount)
{
    ResetPageGrid(m_cells, OtherPage::Match);
    AddPageRow(m_cells, OtherPage::Match);
    AddPageRow(m_cells, OtherPage::Match);
    // Two rows exist, so the three lines are numbered 3 to 5. The empty string still adds a row.
    AddPageLines(m_cells, {u"√\t1\t1"_s, u"Х\t2\t0-1\tХ\t√\textra"_s, QString()});
    EXPECT_EQ(Column(0).mid(1), QStringList({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    // Missing fields leave cells empty, extra ones are dropped.
    EXPECT_EQ(PageRowLines(m_cells).mid(2),
              QStringList({u"√\t1\t1\t\t"_s, u"Х\t2\t0-1\tХ\t√"_s, u"\t\t\t\t"_s}));
}

TEST_F(PageModel, PushTakesCompleteRowsAndClampsTheTolerance)
{
    ResetPageGrid(m_cells, OtherPage::Match);
    // AddItem takes a whole line with the number column first.
    m_cells.AddItem(u"1\t√\t1 2\t1-3\tХ\t√"_s);
    m_cells.AddItem(u"2\t√\t4\t\tХ\tХ"_s); // no counts: not pushed
    m_cells.AddItem(u"3\tХ\t7 8 9\t0\t√\tХ"_s);
    m_cells.AddItem(u"4\t√\t1,2,3,4\t1 2\tХ\t√\tbad"_s); // one field too many
    // A tab inside cell 5 gives row 4 a field too many, so it is refused.
    m_cells.SetText(4, 5, u"√\tmore"_s);
    const int pushed = Push(m_cells, OtherPage::Match, {true, u"0-5"_s});
    // The refused row still counts towards the tolerance bound.
    EXPECT_EQ(pushed, 3);
    ASSERT_EQ(m_game.FilterMatch.ItemCount(), 2);
    EXPECT_EQ(m_game.FilterMatch.PerVal(1), u"√\t1 2\t1-3\tХ\t√"_s);
    EXPECT_EQ(m_game.FilterMatch.PerVal(2), u"Х\t7 8 9\t0\t√\tХ"_s);
    EXPECT_EQ(m_game.FilterMatch.SubErrSel, 1);
    EXPECT_EQ(RangeToStr(m_game.FilterMatch.SubErrVal), u"0-3"_s);
}

TEST_F(PageModel, ToleranceZeroToFiveWithTwoRowsBecomesZeroToTwo)
{
    ResetPageGrid(m_cells, OtherPage::Gather);
    // Gather lines carry a number, mark, view, place, ball, slave range and two marks.
    m_cells.AddItem(u"1\t√\t0\t1\t5\t0-4\tХ\t√"_s);
    m_cells.AddItem(u"2\t√\t0\t0\t3\t0-30\tХ\t√"_s);
    AddPageRow(m_cells, OtherPage::Gather); // no slave set: left out
    // With two rows pushed, 0-5 is clamped to 0-2, and Off becomes SubErrSel 0. The second item's
    // 0-30 is stored as 0-20.
    EXPECT_EQ(Push(m_cells, OtherPage::Gather, {false, u"0-5"_s}), 2);
    EXPECT_EQ(m_game.FilterGather.SubErrSel, 0);
    EXPECT_EQ(RangeToStr(m_game.FilterGather.SubErrVal), u"0-2"_s);
    EXPECT_EQ(m_game.FilterGather.PerVal(2), u"√\t0\t0\t3\t0-20\tХ\t√"_s);
    // The pushed page pulls back without the incomplete row.
    PullPage(m_cells, OtherPage::Gather, m_game);
    // The pull gives back the header and the two stored items.
    EXPECT_EQ(m_cells.Rows(), 3);
}

TEST_F(PageModel, ColumnWidthsFollowTheGrid)
{
    struct Case {
        OtherPage Page;
        int GridWidth;
        std::vector<int> Widths;
    };
    // At 3700 every column has its designed width, summing to 3600, which is the grid width less
    // 100. Above that width, columns 2 and 3 change: at 3701 they become 850 and 751, which sum to
    // 1601.
    const Case cases[] = {
        {OtherPage::Match, 3700, {500, 500, 1000, 600, 500, 500}},
        {OtherPage::Match, 3701, {500, 500, 850, 751, 500, 500}},
        {OtherPage::Match, 4235, {500, 500, 1117, 1018, 500, 500}},
        {OtherPage::History, 6300, {500, 500, 1200, 1000, 1000, 1000, 500, 500}},
        {OtherPage::History, 6301, {500, 500, 1200, 1000, 1001, 1000, 500, 500}},
        {OtherPage::Gather, 5600, {500, 500, 1000, 1000, 500, 1000, 500, 500}},
        {OtherPage::Gather, 5601, {500, 500, 1000, 1000, 500, 1001, 500, 500}},
    };
    for (const Case& c : cases) {
        const std::vector<int> widths = PageColumnWidths(c.Page, c.GridWidth);
        EXPECT_EQ(widths, c.Widths) << c.GridWidth;
        // Only the widths ending in 1 check that the columns fill the grid width less 100.
        if (c.GridWidth % 100 == 1) {
            int sum = 0;
            for (const int w : widths)
                sum += w;
            EXPECT_EQ(sum, c.GridWidth - 100);
        }
    }
}

TEST_F(PageModel, PageAndPanelLayout)
{
    // The grid takes the page width less 100: 4335 gives 4235. Two rows of buttons and the
    // tolerance controls lie below it.
    const PageLayout wide = OtherPageLayout(4335, 5000);
    EXPECT_EQ(wide.Grid, QRect(0, 0, 4235, 3800));
    EXPECT_EQ(wide.Buttons[0], QRect(0, 3905, 945, 375));
    EXPECT_EQ(wide.Buttons[3], QRect(3480, 3905, 735, 375));
    EXPECT_EQ(wide.Buttons[6], QRect(1920, 4295, 945, 375));
    // No button covers another, nor the tolerance controls below them.
    for (size_t a = 0; a < wide.Buttons.size(); ++a) {
        for (size_t b = a + 1; b < wide.Buttons.size(); ++b)
            EXPECT_FALSE(wide.Buttons[a].intersects(wide.Buttons[b])) << a << " " << b;
        EXPECT_FALSE(wide.Buttons[a].intersects(wide.ErrValues)) << a;
        EXPECT_FALSE(wide.Buttons[a].intersects(wide.ErrCheck)) << a;
    }
    EXPECT_EQ(wide.ErrCheck, QRect(0, 4715, 855, 255));
    EXPECT_EQ(wide.ErrValues, QRect(720, 4685, 3255, 270));
    // Too little height leaves the grid 0 high; too little width leaves it empty.
    const PageLayout narrow = OtherPageLayout(4094, 1000);
    EXPECT_EQ(narrow.Grid, QRect(0, 0, 3994, 0));
    EXPECT_EQ(narrow.Buttons[7].left(), 3240);
    EXPECT_EQ(OtherPageLayout(100, 1200).Grid.size(), QSize(0, 0));

    // The close button is as wide as the header is high: 4350 - 255 = 4095. The page starts below
    // the header at x 60, ends at the panel's right edge, and is 15 short of the bottom: 6000 -
    // 360 - 15 = 5625.
    const PanelLayout panel = OtherPanelLayout(4350, 6000);
    EXPECT_EQ(panel.Splitter, QRect(0, 0, 40, 6000));
    EXPECT_EQ(panel.Header, QRect(0, 0, 4350, 255));
    EXPECT_EQ(panel.CloseButton.left(), 4095);
    // The page ends at the panel's edge.
    EXPECT_EQ(panel.Page, QRect(60, 360, 4290, 5625));
    EXPECT_EQ(OtherPanelLayout(15, 375).Page.size(), QSize(0, 0));
    // A caption taller than the header designed grows it and moves the page
    // down as much.
    const PanelLayout tall = OtherPanelLayout(4350, 6000, 315);
    EXPECT_EQ(tall.Header, QRect(0, 0, 4350, 315));
    EXPECT_EQ(tall.CloseButton, QRect(4035, 0, 315, 315));
    EXPECT_EQ(tall.Page, QRect(60, 420, 4290, 5565));

    // A drag must leave more than 300 to the panel and to the main window.
    EXPECT_EQ(SplitterDragWidth(4350, -650, 10000), 5000);
    EXPECT_EQ(SplitterDragWidth(4350, 4050, 10000), 4350);
    EXPECT_EQ(SplitterDragWidth(4350, 4049, 10000), 301);
    EXPECT_EQ(SplitterDragWidth(4350, -5350, 10000), 4350);
    EXPECT_EQ(SplitterDragWidth(4350, -5349, 10000), 9699);
}

TEST_F(PageModel, PickListsOpenOnTheCellsEntry)
{
    const QStringList views = {u"0=原始数据"_s, u"1=转换数据一"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s,
                               u"7"_s};
    const QStringList issues = {u"1"_s, u"2"_s, u"5"_s, u"300"_s};
    const QStringList balls = {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s,
                               u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s};
    const PageTraits& history = OtherPageTraits(OtherPage::History);
    const PageTraits& gather = OtherPageTraits(OtherPage::Gather);
    // For a numbered list, the cell's index is looked up. "9" is past the eight entries and "abc"
    // is no index, so both open on entry 0.
    EXPECT_EQ(PickListEntry(history.Columns[2], views, u"3"_s, 9), 3);
    EXPECT_EQ(PickListEntry(history.Columns[2], views, u"9"_s, 9), 0);
    EXPECT_EQ(PickListEntry(history.Columns[2], views, u"abc"_s, 9), 0);
    // For plain values, the text is looked up: "300" is entry 3, and 全部 is not in the list, so it
    // gives 0.
    EXPECT_EQ(PickListEntry(history.Columns[3], issues, u"300"_s, 9), 3);
    EXPECT_EQ(PickListEntry(history.Columns[3], issues, u"全部"_s, 9), 0);
    EXPECT_EQ(PickListText(history.Columns[2], views, 1), u"1"_s);
    EXPECT_EQ(PickListText(history.Columns[3], issues, 2), u"5"_s);
    // Ball numbers above the highest passed in open on 0. With 9 as the highest, "9" is allowed;
    // with 6, "7" is not.
    EXPECT_EQ(PickListEntry(gather.Columns[4], balls, u"12"_s, 9), 0);
    EXPECT_EQ(PickListEntry(gather.Columns[4], balls, u"7"_s, 9), 7);
    EXPECT_EQ(PickListEntry(gather.Columns[4], balls, u"9"_s, 9), 9); // the highest number
    EXPECT_EQ(PickListEntry(gather.Columns[4], balls, u"7"_s, 6), 0);
    EXPECT_EQ(gather.Columns[2].PickMinWidth, 1200);
    EXPECT_EQ(gather.Columns[3].PickMinWidth, 1500);
    EXPECT_EQ(gather.Columns[4].PickMinWidth, 0);
    // The same head values give each column a different bound: 3, 50 and 9.
    EXPECT_EQ(ValueSetMax(OtherPageTraits(OtherPage::Match).Columns[3], 3, 9), 3);
    EXPECT_EQ(ValueSetMax(history.Columns[4], 3, 9), 50);
    EXPECT_EQ(ValueSetMax(gather.Columns[5], 3, 9), 9);
}

// A pick writes into its cell the entry's index for the numbered lists and
// the entry's text for the lists of plain values: what the cell then holds
// and shows, and what the item line takes.
TEST_F(PageModel, APickWritesTheIndexOfANumberedEntryAndThePlainValuesText)
{
    const QStringList views = {u"0=原始数据"_s, u"1=转换数据一"_s};
    const QStringList kinds = {u"0=定位号码"_s, u"1=组选号码"_s, u"2=任选二码"_s};
    const QStringList places = {u"0=组选"_s, u"1=百位与十位"_s, u"2=十位与个位"_s};
    const QStringList issues = {u"1"_s, u"2"_s, u"5"_s};
    const QStringList balls = {u"0"_s, u"1"_s, u"2"_s};
    const PageTraits& history = OtherPageTraits(OtherPage::History);
    const PageTraits& gather = OtherPageTraits(OtherPage::Gather);
    struct Case {
        const PageColumn& column;
        const QStringList& entries;
        int picked;
        QString written;
    };
    // Lists written "n=label" give the picked index; plain values give the entry's text.
    const Case cases[] = {
        {history.Columns[2], views, 1, u"1"_s},  {history.Columns[5], kinds, 2, u"2"_s},
        {gather.Columns[2], views, 0, u"0"_s},   {gather.Columns[3], places, 2, u"2"_s},
        {history.Columns[3], issues, 2, u"5"_s}, // plain values: the text
        {gather.Columns[4], balls, 2, u"2"_s},   // the index is the number
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickListText(c.column, c.entries, c.picked), c.written)
            << c.column.Title.toStdString() << " " << c.picked;
}

// Columns grow to what their texts need; the computed column takes the
// rest, never less than its narrowest width.
TEST_F(PageModel, ColumnsGrowToTheirTexts)
{
    // Only columns 2 and 5 need more than their designed width.
    std::vector<int> needed(8, 0);
    needed[2] = 1500; // 转换数据
    needed[5] = 1300; // 过滤项目
    const std::vector<int> wide = PageColumnWidths(OtherPage::History, 8000, needed);
    // The other columns sum to 500+500+1500+1000+1300+500+500 = 5800, so column 4 gets 8000 - 100
    // - 5800 = 2100.
    EXPECT_EQ(wide, (std::vector<int>{500, 500, 1500, 1000, 8000 - 100 - 5800, 1300, 500, 500}));
    const std::vector<int> narrow = PageColumnWidths(OtherPage::History, 4235, needed);
    // On a 4235 grid there is no room left over, so column 4 keeps its narrowest width of 1000.
    EXPECT_EQ(narrow[4], 1000);
    needed.assign(6, 0);
    needed[1] = 700;
    const std::vector<int> match = PageColumnWidths(OtherPage::Match, 4235, needed);
    EXPECT_EQ(match[1], 700);
    // Columns 2 and 3 share what is left after 700 and four columns of 500: 4235 - 2200 - 100.
    EXPECT_EQ(match[2] + match[3], 4235 - 2200 - 100);
}

} // namespace
} // namespace kelton
