/*
 * Tests the history editor FDataSet: opening and scrolling, adding and modifying draws, deleting,
 * confirming or leaving, importing files with the format list, editing the source grid, and help.
 * Each test builds a game with MakeGame from a list of three-digit strings and a first issue, then
 * opens the form with Open on a tab key. Message boxes are recorded in m_boxes, which also gives
 * the answer to any question, and m_files gives the path the file dialog returns and records its
 * filter. Rows() reports the grid as issue:numbers strings, compared against the expected history.
 */
#include "games/ui/data_set_form.h"

#include <functional>

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "data/text_helpers.h"
#include "data_set_test_support.h"
#include "platform/gbk.h"
#include "platform/program_folder.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/screen_twips.h"
#include "support/tab_walk.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;
using test::DataSetTest;

// A click on the cell at row, col of a grid that is shown, as a user gives it.
void ClickCell(CFlexGrid* grid, int row, int col, bool twice = false)
{
    // The grid's cells are drawn by a child widget, so the click goes to the child under the
    // cell's centre, in that child's coordinates.
    const QPoint centre = grid->CellRect(row, col).center();
    QWidget* target = grid->childAt(centre);
    ASSERT_NE(target, nullptr);
    const QPoint at = target->mapFrom(grid, centre);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    // A user's double click comes as a click followed by a double-click event, so both are sent.
    if (twice)
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
}

void DoubleClickCell(CFlexGrid* grid, int row, int col)
{
    ClickCell(grid, row, col, true);
}

// A double click on entry row of a list that is shown.
void DoubleClickItem(QListWidget* list, int row)
{
    // A list widget takes its mouse input on the viewport, so the clicks go there.
    const QPoint centre = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

QStringList Digits(int count)
{
    QStringList digits;
    // Each draw is i modulo 1000, zero-padded to three digits: i = 29 gives "029", the draw 0 2 9.
    for (int i = 0; i < count; ++i)
        digits << QStringLiteral("%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
    return digits;
}

// --- Opening -----------------------------------------------------------------

TEST_F(DataSetTest, OpeningShowsTheHistoryWithTheLatestDrawsInView)
{
    // Issues 2024001 to 2024030; the last is index 29, 0 2 9.
    MakeGame(Digits(30), 2024001);
    FDataSet& form = Open();
    const CFlexGrid* grid = form.Controls().Grid;
    EXPECT_EQ(form.windowTitle(), u"历史开奖号码"_s);
    // The title row plus 30 draws.
    EXPECT_EQ(grid->Rows(), 31);
    EXPECT_EQ(grid->TextMatrix(0, 0), u"期号"_s);
    EXPECT_EQ(grid->TextMatrix(0, 1), u"常规开奖号码"_s);
    EXPECT_EQ(form.Controls().lblBcMain->text(), u"常规开奖号码"_s);
    EXPECT_EQ(Rows().front(), u"2024001:0 0 0"_s);
    EXPECT_EQ(Rows().back(), u"2024030:0 2 9"_s);
    // The width of a '9' in twips; the numbers column is expected at 3 digits times two such
    // widths plus 1000, within 6 twips.
    const int nine = qRound(ScreenPixelsToTwips(grid->fontMetrics().horizontalAdvance(u'9'), &form));
    EXPECT_NEAR(grid->ColWidth(1), 3 * nine * 2 + 1000, 6);
    // Scrolled towards row 10 as far as the grid's height allows: the last
    // draw shows, the first does not.
    EXPECT_GT(grid->TopRow(), 1);
    EXPECT_LE(grid->TopRow(), 10);
    EXPECT_LE(grid->CellRect(30, 1).bottom(), grid->height());
    // The first tab, ready for the next draw.
    EXPECT_EQ(form.CurrentTab(), FDataSet::kTabAdd);
    // The next issue offered is the last one plus one.
    EXPECT_EQ(form.Controls().TxtName->text(), u"2024031"_s);
    EXPECT_EQ(form.Controls().CmdAdd->text(), u"增加"_s);
    EXPECT_FALSE(form.GridChanged());
    EXPECT_TRUE(form.Controls().OptDelete2->isChecked());
}

// The newest draw shows whole on opening, whatever the grid's height and
// font, after an added draw and on opening again after an update.
TEST_F(DataSetTest, TheNewestDrawShowsWholeAtAnySizeAndFont)
{
    struct Case {
        int PointSize;
        int Height;
    };
    // Fonts and heights where the 60 rows never all fit.
    for (const Case c : {Case{9, 300}, Case{16, 600}, Case{20, 360}}) {
        SCOPED_TRACE(testing::Message() << c.PointSize << "pt, " << c.Height << " high");
        m_form.reset();
        // 60 draws from 2025158 end at 2025217.
        MakeGame(Digits(60), 2025158);
        m_form = std::make_unique<FDataSet>(m_doc, m_settings, m_info);
        QFont font = m_form->font();
        font.setPointSize(c.PointSize);
        m_form->setFont(font);
        m_form->resize(m_form->width(), c.Height);
        const auto newestShowsWhole = [&] {
            const CFlexGrid* grid = m_form->Controls().Grid;
            const QRect newest = grid->CellRect(grid->Rows() - 1, 1);
            EXPECT_FALSE(newest.isEmpty());
            EXPECT_GE(newest.top(), grid->CellRect(0, 1).bottom());
            EXPECT_LT(newest.bottom(), grid->height());
            // The grid must be scrolled, else "shows whole" proves nothing.
            EXPECT_GT(grid->TopRow(), 1); // not all rows fit
        };
        FDataSet& form = Open();
        EXPECT_EQ(form.Controls().Grid->TextMatrix(60, 0), u"2025217"_s);
        newestShowsWhole();

        form.Controls().TxtName->setText(u"2025218"_s);
        form.Controls().txtBcMain->setText(u"1 2 3"_s);
        form.Controls().CmdAdd->click();
        newestShowsWhole();

        // Ok answers the update question, so the form closes with the added draw confirmed.
        m_boxes.Answer = QMessageBox::Ok;
        form.Controls().cmdOK->click();
        ASSERT_FALSE(form.isVisible());
        // A game rebuilt with 61 draws, so it holds the confirmed 2025218 as row 61.
        MakeGame(Digits(61), 2025158);
        Open();
        EXPECT_EQ(form.Controls().Grid->TextMatrix(61, 0), u"2025218"_s);
        newestShowsWhole();
    }
}

TEST_F(DataSetTest, AnEmptyHistoryOpensWithTheTitleRowOnly)
{
    // An empty history: only the title row.
    MakeGame({});
    FDataSet& form = Open();
    EXPECT_EQ(form.Controls().Grid->Rows(), 1);
    EXPECT_EQ(form.Controls().TxtName->text(), QString());
    // The tab constants count from 1, and the tab bar's indexes from 0.
    form.Controls().Tab1->setCurrentIndex(FDataSet::kTabChang - 1);
    EXPECT_EQ(form.Controls().TxtName->text(), QString());
    EXPECT_EQ(form.Controls().txtBcMain->text(), QString());
    // With no draw there is nothing to modify.
    EXPECT_FALSE(form.Controls().CmdAdd->isEnabled());

    form.Controls().Tab1->setCurrentIndex(FDataSet::kTabAdd - 1);
    form.Controls().TxtName->setText(u"5"_s);
    form.Controls().txtBcMain->setText(u"1 2 3"_s);
    form.Controls().CmdAdd->click();
    EXPECT_EQ(Rows(), QStringList({u"5:1 2 3"_s}));
}

TEST_F(DataSetTest, TheTabKeyChoosesTheOpeningTabAndStays)
{
    MakeGame({u"123"_s, u"456"_s});
    FDataSet& form = Open(u"Chang"_s);
    EXPECT_EQ(form.CurrentTab(), FDataSet::kTabChang);
    EXPECT_EQ(form.Controls().CmdAdd->text(), u"修改"_s);
    EXPECT_FALSE(form.Controls().TxtName->isEnabled());
    // On the modify tab the issue is fixed and follows the current row.
    EXPECT_EQ(form.Controls().TxtName->text(), u"102"_s); // the last row, current at opening
    EXPECT_EQ(form.Controls().txtBcMain->text(), u"4 5 6"_s);
    EXPECT_TRUE(form.Controls().CmdAdd->isEnabled());

    // The key is set, then the form is closed and loaded again to take it.
    form.SetSelTsp(u"DownLoad"_s);
    form.done(QDialog::Rejected);
    form.Form_Load();
    EXPECT_EQ(form.CurrentTab(), FDataSet::kTabDown);
    EXPECT_TRUE(form.Controls().CmdDownLoad->isEnabled());
    EXPECT_FALSE(form.Controls().CmdCancelDownLoad->isEnabled());
    // The key is kept for the next opening.
    form.done(QDialog::Rejected);
    form.Form_Load();
    EXPECT_EQ(form.CurrentTab(), FDataSet::kTabDown);
}

// --- Adding and modifying ----------------------------------------------------

TEST_F(DataSetTest, AddedDrawsGoToTheirPlace)
{
    MakeGame({u"123"_s, u"456"_s}, 101);
    FDataSet& form = Open();
    const auto add = [&](const QString& issue, const QString& numbers) {
        form.Controls().TxtName->setText(issue);
        form.Controls().txtBcMain->setText(numbers);
        form.Controls().CmdAdd->click();
    };
    // Row 2 is left current, so the checks after the add show the current row moving to the new
    // draw.
    form.Controls().Grid->SetRow(1);
    form.Controls().Grid->SetRow(2);
    add(u"103"_s, u"7 8 9"_s); // after all
    // 104 is offered, and the new row becomes current in the numbers column.
    EXPECT_EQ(form.Controls().TxtName->text(), u"104"_s);
    EXPECT_EQ(form.Controls().Grid->Row(), 3);
    EXPECT_EQ(form.Controls().Grid->Col(), 1);
    // "050" sorts before 101 by its value and keeps its spelling; only the first three of four
    // numbers are taken.
    add(u"050"_s, u"07 0 1 5"_s); // before all; four numbers: the first three, as typed
    // The next issue is 50 + 1, written without the leading zero.
    EXPECT_EQ(form.Controls().TxtName->text(), u"51"_s);
    EXPECT_EQ(form.Controls().txtBcMain->text(), u"07 0 1"_s); // the draw as written
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
    EXPECT_EQ(Rows(), QStringList({u"050:07 0 1"_s, u"101:1 2 3"_s, u"102:4 5 6"_s, u"103:7 8 9"_s}));
    EXPECT_TRUE(form.GridChanged());
    // One line per draw, each ended by CRLF.
    EXPECT_EQ(form.GridToNumStr(), u"050:07 0 1\r\n101:1 2 3\r\n102:4 5 6\r\n103:7 8 9\r\n"_s);
}

// A wrong issue says why; wrong numbers give the one message.
TEST_F(DataSetTest, WrongEntriesAreRefused)
{
    MakeGame({u"123"_s}, 101);
    FDataSet& form = Open();
    // A known, non-numeric or zero issue gets its own message; a double space, too few numbers or
    // a number past 9 get the shared one.
    const struct {
        const char* issue;
        const char* numbers;
        const char* message;
    } cases[] = {
        {"101", "1 1 1", "输入开奖数据错误，期号已经存在。101请检查后再增加！"},
        {"x1", "1 1 1", "输入开奖数据错误，期号必须是数字。请检查后再增加！"},
        {"0", "1 1 1", "输入开奖数据错误，期号必须大于零。请检查后再增加！"},
        {"102", "1  1 1", "输入开奖数据错误，请检查后再增加！"},
        {"102", "1 1", "输入开奖数据错误，请检查后再增加！"},
        {"102", "1 1 10", "输入开奖数据错误，请检查后再增加！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.issue + std::string(" / ") + c.numbers);
        m_boxes.Texts.clear();
        m_boxes.Titles.clear();
        form.Controls().TxtName->setText(QString::fromUtf8(c.issue));
        form.Controls().txtBcMain->setText(QString::fromUtf8(c.numbers));
        form.Controls().CmdAdd->click();
        ASSERT_EQ(m_boxes.Texts.size(), 1);
        EXPECT_EQ(m_boxes.Texts[0], QString::fromUtf8(c.message));
        EXPECT_EQ(m_boxes.Titles[0], u"操作提示"_s);
        EXPECT_EQ(Rows(), QStringList({u"101:1 2 3"_s}));
        EXPECT_FALSE(form.GridChanged());
    }
}

TEST_F(DataSetTest, ModifyingChangesTheNumbersOfTheClickedRow)
{
    MakeGame({u"123"_s, u"456"_s, u"789"_s}, 101);
    FDataSet& form = Open(u"Chang"_s);
    // A click on row 2 makes it the row to modify.
    ClickCell(form.Controls().Grid, 2, 1);
    EXPECT_EQ(form.Controls().TxtName->text(), u"102"_s);
    EXPECT_EQ(form.Controls().txtBcMain->text(), u"4 5 6"_s);
    form.Controls().txtBcMain->setText(u"0 0 0"_s);
    form.Controls().CmdAdd->click();
    EXPECT_EQ(Rows(), QStringList({u"101:1 2 3"_s, u"102:0 0 0"_s, u"103:7 8 9"_s}));
    EXPECT_TRUE(form.GridChanged());
}

// --- Deleting ----------------------------------------------------------------

TEST_F(DataSetTest, DeletingTheSelectionOrEverything)
{
    MakeGame({u"123"_s, u"456"_s, u"789"_s, u"000"_s}, 101);
    FDataSet& form = Open(u"Delect"_s);
    EXPECT_EQ(form.CurrentTab(), FDataSet::kTabDelete);
    // Rows 2 to 3 are selected, so 102 and 103 go.
    form.Controls().Grid->SetRow(2);
    form.Controls().Grid->SetRowSel(3);
    form.Controls().CmdDelete->click();
    EXPECT_EQ(Rows(), QStringList({u"101:1 2 3"_s, u"104:0 0 0"_s}));
    EXPECT_TRUE(form.GridChanged());

    // Delete-all selects rows 1 to the last, here the two left.
    form.Controls().OptDeleteAll->click();
    EXPECT_EQ(form.Controls().Grid->Row(), 1);
    EXPECT_EQ(form.Controls().Grid->RowSel(), 2);
    form.Controls().CmdDelete->click();
    EXPECT_EQ(form.Controls().Grid->Rows(), 1);
    // Nothing left: deleting still counts as an edit.
    form.Controls().CmdDelete->click();
    EXPECT_TRUE(form.GridChanged());
    EXPECT_EQ(form.GridToNumStr(), QString());
}

// The ways of deleting are one stop of Tab, on the way ticked (Tab stopped
// on "删除全部" while "删除选择部分" was ticked, and passed over the ticked
// one); the arrows tick the other, and the stop follows.
TEST_F(DataSetTest, TabStopsOnTheWayOfDeletingTicked)
{
    MakeGame({u"123"_s, u"456"_s, u"789"_s});
    FDataSet& form = Open(u"Delect"_s);
    const auto& c = form.Controls();
    ASSERT_TRUE(c.OptDelete2->isChecked());
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Tab and Shift+Tab visit the tab bar, the ticked option and the delete button, in that order.
    EXPECT_TRUE(test::TabsBothWays({c.Tab1, c.OptDelete2, c.CmdDelete}));
    c.OptDelete2->setFocus(Qt::TabFocusReason);
    // Up ticks delete-all, and its selection of every draw comes with it.
    QTest::keyClick(c.OptDelete2, Qt::Key_Up);
    ASSERT_TRUE(c.OptDeleteAll->isChecked());
    EXPECT_EQ(c.Grid->RowSel(), c.Grid->Rows() - 1); // every draw selected, as by a click
    EXPECT_TRUE(test::TabsBothWays({c.Tab1, c.OptDeleteAll, c.CmdDelete}));
    // Opened again, on the selected part.
    form.done(QDialog::Rejected);
    // Opening again ticks the selection option once more.
    Open(u"Delect"_s);
    ASSERT_TRUE(c.OptDelete2->isChecked());
    EXPECT_TRUE(test::TabsBothWays({c.Tab1, c.OptDelete2, c.CmdDelete}));
}

// Deleting takes exactly the rows the grid shows selected: on opening the
// newest draw, its current cell, after a shift-click the whole block from
// the first click on, highlighted.
TEST_F(DataSetTest, DeletingTakesWhatTheGridShowsSelected)
{
    const struct {
        const char* name;
        std::function<void(CFlexGrid*)> select;
        QStringList left;
        int highlighted;
    } cases[] = {
        // The newest draw alone, the current cell: it keeps its colours and
        // shows by its focus frame.
        {"as opened", [](CFlexGrid*) {}, {u"101:1 2 3"_s, u"102:4 5 6"_s, u"103:7 8 9"_s, u"104:0 0 0"_s}, 0},
        {"a shift-click block",
         [](CFlexGrid* grid) {
             // A click on row 2, then a shift-click on row 4, selects rows 2 to 4, that is 102 to
             // 104, all three highlighted.
             ClickCell(grid, 2, 1);
             const QPoint centre = grid->CellRect(4, 1).center();
             QWidget* target = grid->childAt(centre);
             QTest::mouseClick(target, Qt::LeftButton, Qt::ShiftModifier, target->mapFrom(grid, centre));
         },
         {u"101:1 2 3"_s, u"105:5 5 5"_s},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_form.reset();
        MakeGame({u"123"_s, u"456"_s, u"789"_s, u"000"_s, u"555"_s}, 101);
        FDataSet& form = Open();
        form.Controls().Tab1->setCurrentIndex(FDataSet::kTabDelete - 1);
        CFlexGrid* grid = form.Controls().Grid;
        c.select(grid);
        Settle();
        QStringList shown;
        QStringList kept;
        int highlighted = 0;
        for (int r = 1; r < grid->Rows(); ++r) {
            const QString row = grid->TextMatrix(r, 0) + u':' + grid->TextMatrix(r, 1);
            highlighted += grid->Highlighted(r, 1) ? 1 : 0;
            // A current cell alone is not highlighted, yet it is what the delete takes.
            const bool currentAlone = r == grid->Row() && grid->RowSel() == grid->Row();
            (grid->Highlighted(r, 1) || currentAlone ? shown : kept) << row;
        }
        EXPECT_EQ(kept, c.left);
        EXPECT_EQ(highlighted, c.highlighted);
        form.Controls().CmdDelete->click();
        EXPECT_EQ(Rows(), kept);
        // Every row is either shown selected or kept.
        EXPECT_EQ(shown.size() + kept.size(), 5);
    }
}

// Enter in the numbers box adds the draw and leaves it in the box, selected,
// so that the next draw typed takes its place.
TEST_F(DataSetTest, EnterInTheNumbersBoxAddsTheDraw)
{
    MakeGame({u"123"_s}, 101);
    FDataSet& form = Open();
    form.activateWindow();
    QLineEdit* box = form.Controls().txtBcMain;
    box->setFocus();
    Settle();
    QTest::keyClicks(box, u"7 8 9"_s);
    // Return adds the draw, and the keypad's Enter below does as well.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Rows(), QStringList({u"101:1 2 3"_s, u"102:7 8 9"_s}));
    EXPECT_EQ(box->text(), u"7 8 9"_s);
    EXPECT_EQ(box->selectedText(), u"7 8 9"_s);
    EXPECT_EQ(form.Controls().TxtName->text(), u"103"_s);
    EXPECT_TRUE(form.isVisible());

    QTest::keyClicks(box, u"4 5 6"_s);
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(Rows(), QStringList({u"101:1 2 3"_s, u"102:7 8 9"_s, u"103:4 5 6"_s}));
    EXPECT_EQ(box->text(), u"4 5 6"_s);

    // The selected text is replaced by what is typed; two numbers are refused, and the box keeps
    // them.
    QTest::keyClicks(box, u"1 2"_s);
    QTest::keyClick(box, Qt::Key_Enter);
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_EQ(m_boxes.Texts[0], u"输入开奖数据错误，请检查后再增加！"_s);
    EXPECT_EQ(Rows(), QStringList({u"101:1 2 3"_s, u"102:7 8 9"_s, u"103:4 5 6"_s}));
    EXPECT_EQ(box->text(), u"1 2"_s);
}

// --- Confirming and closing ----------------------------------------------------

TEST_F(DataSetTest, UpdatingWithoutEditsClosesAtOnce)
{
    MakeGame({u"123"_s});
    FDataSet& form = Open();
    form.Controls().cmdOK->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
    // Without edits nothing is handed back.
    EXPECT_FALSE(form.Confirmed());
}

TEST_F(DataSetTest, UpdatingEditsAsksThenHandsTheGridBackOnce)
{
    MakeGame({u"123"_s}, 101);
    FDataSet& form = Open();
    form.Controls().TxtName->setText(u"102"_s);
    form.Controls().txtBcMain->setText(u"4 5 6"_s);
    form.Controls().CmdAdd->click();

    m_boxes.Answer = QMessageBox::Cancel;
    form.Controls().cmdOK->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.Texts, QStringList({u"你真的要把刚才的操作更新到分析数据中去吗？"_s}));
    // Under the program's own title.
    EXPECT_EQ(m_boxes.Titles, QStringList({u"Kelton"_s}));

    m_boxes.Answer = QMessageBox::Ok;
    form.Controls().cmdOK->click();
    EXPECT_FALSE(form.isVisible());
    // Each draw is handed back with 0 ahead of its three numbers.
    EXPECT_EQ(form.Confirmed(), std::optional<DrawList>({{{101, {0, 1, 2, 3}}, {102, {0, 4, 5, 6}}}}));
    // The next showing starts with nothing confirmed.
    Open();
    EXPECT_FALSE(form.Confirmed());
}

TEST_F(DataSetTest, EveryWayOfLeavingWithEditsAsksTheSameQuestion)
{
    MakeGame({u"123"_s, u"456"_s});
    const QString question = u"你真的要放弃对刚才的操作,恢复原来数据吗?"_s;
    // The cancel button, the close box and Escape must all ask the same question.
    const std::function<void(FDataSet&)> ways[] = {
        [](FDataSet& form) { form.Controls().cmdCancel->click(); },
        [](FDataSet& form) { form.close(); }, // the close box
        [](FDataSet& form) { QTest::keyClick(&form, Qt::Key_Escape); },
    };
    for (const auto& leave : ways) {
        FDataSet& form = Open();
        m_boxes.Texts.clear();
        m_boxes.Titles.clear();
        // Without edits: closed, no question.
        leave(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(m_boxes.Texts.isEmpty());

        Open();
        form.Controls().OptDeleteAll->click();
        form.Controls().CmdDelete->click();
        m_boxes.Answer = QMessageBox::Cancel;
        leave(form);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(m_boxes.Texts, QStringList({question}));
        EXPECT_EQ(m_boxes.Titles, QStringList({u"Kelton"_s}));
        m_boxes.Answer = QMessageBox::Ok;
        leave(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.Confirmed());
    }
}

// --- Import and the format list ------------------------------------------------

TEST_F(DataSetTest, ImportingAFileInsertsItsNewDraws)
{
    MakeGame({u"123"_s, u"456"_s}, 101);
    FDataSet& form = Open(u"Import"_s);
    EXPECT_EQ(form.CurrentTab(), FDataSet::kTabImport);
    // Ten format entries, the first selected.
    EXPECT_EQ(form.Controls().LstFormat->count(), 10);
    EXPECT_EQ(form.Controls().LstFormat->item(0)->text(), u"N:X X X"_s);
    EXPECT_EQ(form.Controls().LstFormat->currentRow(), 0);

    // Browsing: a cancelled dialog leaves the path.
    form.Controls().TxtPath->setText(u"before"_s);
    // m_files has no path yet, so the dialog counts as cancelled.
    form.Controls().cmdPath->click();
    EXPECT_EQ(form.Controls().TxtPath->text(), u"before"_s);
    // The dialog's filter, in its pipe-separated form.
    EXPECT_EQ(m_files.Asked, QStringList({u"打开开奖数据|文档文件(*.txt)|*.txt|所有文件(*.*)|*.*"_s}));
    const QString path = Path(u"draws.txt"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A header line, two new draws and the known 102, written in GBK.
        file.write(ToGbk(u"开奖号码\r\n104:0 0 7\r\n102:9 9 9\r\n103:3 3 3\r\n"_s));
    }
    m_files.Path = path;
    form.Controls().cmdPath->click();
    EXPECT_EQ(form.Controls().TxtPath->text(), path);

    // One message counts the inserted draws, the skipped header and the known draw; 102 keeps 4 5
    // 6.
    form.Controls().cmdImprot->click();
    EXPECT_EQ(m_boxes.Texts,
              QStringList({u"已导入2期开奖号码。跳过了1行无法导入的数据，第1行“开奖号码”：不符合数据格式。"
                           u"1期开奖号码已在列表中。"_s}));
    EXPECT_EQ(m_boxes.Titles, QStringList({u"操作提示"_s}));
    EXPECT_EQ(Rows(), QStringList({u"101:1 2 3"_s, u"102:4 5 6"_s, u"103:3 3 3"_s, u"104:0 0 7"_s}));
    EXPECT_TRUE(form.GridChanged());

    // A file of new draws only: the new rows are the answer.
    m_boxes.Texts.clear();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("105:5 5 5\r\n");
    }
    form.Controls().cmdImprot->click();
    // When every line gives a new draw, the inserted rows are the whole answer and no box shows.
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
    EXPECT_EQ(Rows().back(), u"105:5 5 5"_s);
}

// A file whose lines all read with the format but add no draw to the table
// is an edit all the same: "更新" asks its question. The known
// draws alone need no word; draws the history cannot keep are told.
TEST_F(DataSetTest, AnImportWithoutANewDrawIsAnEditToConfirm)
{
    MakeGame({u"123"_s, u"456"_s}, 101);
    const QString path = Path(u"draws.txt"_s);
    const struct {
        const char* name;
        QByteArray file;
        QString format;
        QStringList titles;
        QStringList texts;
    } cases[] = {
        {"known draws", "101:1 2 3\r\n102:4 5 6\r\n", u"N:X X X"_s, {}, {}},
        // A header line above them is told, and is no failure.
        {"known draws under a header line",
         "ISSUE:DRAW\r\n101:1 2 3\r\n102:4 5 6\r\n",
         u"N:X X X"_s,
         {u"操作提示"_s},
         {u"已导入0期开奖号码。跳过了1行无法导入的数据，第1行“ISSUE:DRAW”：不符合数据格式。2期开奖号码已在列表中。"_s}},
        // A format without the issue reads every draw as issue 0.
        {"no issue",
         "1 2 3\r\n4 5 6\r\n",
         u"X X X"_s,
         {u"操作错误"_s},
         {u"导入失败，没有可以导入的开奖号码。跳过了2行无法导入的数据，第1行“1 2 3”：期号必须大于零。"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FDataSet& form = Open(u"Import"_s);
        form.Controls().TxtPath->setText(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
        file.close();
        // Entry 9 takes each case's format.
        form.Controls().LstFormat->item(9)->setText(c.format);
        form.Controls().LstFormat->setCurrentRow(9);
        m_boxes.Texts.clear();
        m_boxes.Titles.clear();
        form.Controls().cmdImprot->click();
        EXPECT_EQ(m_boxes.Texts, c.texts);
        EXPECT_EQ(m_boxes.Titles, c.titles);
        EXPECT_EQ(Rows(), QStringList({u"101:1 2 3"_s, u"102:4 5 6"_s}));
        // An edit even though no row changed.
        EXPECT_TRUE(form.GridChanged());
        // "更新" asks before it writes the edit; answered Cancel, the window
        // stays.
        m_boxes.Texts.clear();
        m_boxes.Answer = QMessageBox::Cancel;
        form.Controls().cmdOK->click();
        m_boxes.Answer = QMessageBox::Ok;
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(m_boxes.Texts, QStringList({u"你真的要把刚才的操作更新到分析数据中去吗？"_s}));
    }
    // A file no line of which the format reads is no edit.
    FDataSet& form = Open(u"Import"_s);
    form.Controls().TxtPath->setText(path);
    form.Controls().LstFormat->setCurrentRow(0);
    form.Controls().cmdImprot->click();
    EXPECT_FALSE(form.GridChanged());
}

TEST_F(DataSetTest, ALongImportAnswersAndItsCancelStopsIt)
{
    MakeGame({u"123"_s, u"456"_s}, 1);
    FDataSet& form = Open(u"Import"_s);
    // A newest-first list: issues 12,002 down to 3.
    QByteArray text;
    // 12000 lines; the third number is the issue's last digit, so 12002 gives 0 0 2.
    for (int issue = 12002; issue >= 3; --issue)
        text += QByteArray::number(issue) + ":0 0 " + QByteArray::number(issue % 10) + "\r\n";
    const QString path = Path(u"many.txt"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    form.Controls().TxtPath->setText(path);
    bool checked = false;
    // On pass 2 the file is being read, so the checks and the cancel run mid-read.
    m_display.OnPump = [&](int pass) {
        if (pass != 2)
            return;
        // Only "取消" is open to the user while the file is read.
        checked = true;
        EXPECT_TRUE(form.Reading());
        EXPECT_TRUE(form.Controls().cmdCancel->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{form.Controls().Tab1, form.Controls().cmdImprot,
                                                          form.Controls().Grid, form.Controls().cmdOK})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        form.Controls().cmdCancel->click();
    };
    form.Controls().cmdImprot->click();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(form.Reading());
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
    EXPECT_EQ(Rows(), QStringList({u"1:1 2 3"_s, u"2:4 5 6"_s}));
    EXPECT_FALSE(form.GridChanged());
    // The same button cancels the read here, not the window.
    EXPECT_TRUE(form.isVisible()); // the cancel stopped the import, not the editor
    for (QWidget* w : std::initializer_list<QWidget*>{form.Controls().Tab1, form.Controls().cmdImprot,
                                                      form.Controls().Grid, form.Controls().cmdOK})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    // Not stopped: every draw in its place.
    m_display.OnPump = nullptr;
    form.Controls().cmdImprot->click();
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 12002);
    EXPECT_EQ(rows[2], u"3:0 0 3"_s);
    EXPECT_EQ(rows.back(), u"12002:0 0 2"_s);
    EXPECT_TRUE(form.GridChanged());
}

TEST_F(DataSetTest, AFullTableTakesNoMoreDraws)
{
    QStringList digits;
    // 32766 draws fill the table: 32767 rows with the title row.
    for (int i = 0; i < 32766; ++i)
        digits << u"123"_s;
    MakeGame(digits, 1);
    FDataSet& form = Open();
    ASSERT_EQ(form.Controls().Grid->Rows(), 32767);
    form.Controls().TxtName->setText(u"40000"_s);
    form.Controls().txtBcMain->setText(u"1 2 3"_s);
    form.Controls().CmdAdd->click();
    EXPECT_EQ(m_boxes.Texts, QStringList({u"不能再增加开奖号码，一种彩票最多保存32766期开奖号码。"_s}));
    EXPECT_EQ(form.Controls().Grid->Rows(), 32767);
    EXPECT_FALSE(form.GridChanged());
    // Modifying a draw is still open.
    form.Controls().Tab1->setCurrentIndex(FDataSet::kTabChang - 1);
    form.Controls().txtBcMain->setText(u"9 9 9"_s);
    form.Controls().CmdAdd->click();
    // The last row is current, so it is the one modified.
    EXPECT_EQ(Rows().back(), u"32766:9 9 9"_s);
}

TEST_F(DataSetTest, AFailedImportSaysWhy)
{
    MakeGame({u"123"_s});
    FDataSet& form = Open(u"Import"_s);
    // A missing file gives the first error.
    form.Controls().TxtPath->setText(Path(u"missing.txt"_s));
    form.Controls().cmdImprot->click();
    // An empty entry as the format.
    QFile file(Path(u"draws.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("102:4 5 6\r\n");
    file.close();
    form.Controls().TxtPath->setText(file.fileName());
    // Entry 5 is empty, so the second import has no format and fails.
    form.Controls().LstFormat->setCurrentRow(5);
    form.Controls().cmdImprot->click();
    EXPECT_EQ(m_boxes.Texts,
              QStringList({u"导入失败，导入文件不存在！"_s, u"导入失败，数据的格式不准确！"_s}));
    EXPECT_EQ(m_boxes.Titles, QStringList({u"操作错误"_s, u"操作错误"_s}));
    EXPECT_FALSE(form.GridChanged());
}

TEST_F(DataSetTest, FormatEntriesAreEditedInPlaceAndOnlyFittingOnesKept)
{
    CLottorData& game = MakeGame({u"123"_s});
    FDataSet& form = Open(u"Import"_s);
    QListWidget* list = form.Controls().LstFormat;
    // The in-place editor opens over entry 2: two rows, each a font height, below the top of the
    // list's viewport.
    DoubleClickItem(list, 2);
    QLineEdit* editor = form.Controls().TxtFormat;
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry().top(),
              list->viewport()->mapTo(list->parentWidget(), QPoint()).y() + 2 * form.fontMetrics().height());
    editor->setText(u"N,X,X,X"_s);
    // Each keystroke goes into the entry at once.
    EXPECT_EQ(list->item(2)->text(), u"N,X,X,X"_s); // copied at once
    // Entry 3 takes a format that does not fit the game.
    DoubleClickItem(list, 3);
    editor->setText(u"N X X"_s);
    EXPECT_EQ(list->item(3)->text(), u"N X X"_s);
    // Moving focus away closes the editor.
    form.Controls().cmdImprot->setFocus();
    EXPECT_FALSE(editor->isVisible());

    // Closing without confirming the draws keeps the fitting entry only.
    form.Controls().cmdCancel->click();
    // "N,X,X,X" reads an issue and three numbers, so it is kept; "N X X" gives two numbers and is
    // dropped.
    EXPECT_EQ(game.HeadData.NumFormatStr(2), u"N,X,X,X"_s);
    EXPECT_EQ(game.HeadData.NumFormatStr(3), QString());
}

// --- The source grid -------------------------------------------------------------

TEST_F(DataSetTest, SourcesAreEditedInPlaceAndWrittenBackOnClosing)
{
    CLottorData& game = MakeGame({u"123"_s});
    game.HeadData.SetWwwNumCaption(0, u"福彩"_s);
    game.HeadData.SetWwwNumLink(0, u"3d.txt"_s);
    game.HeadData.SetWwwNumFormat(0, u"N X X X"_s);
    FDataSet& form = Open(u"DownLoad"_s);
    CFlexGrid* sources = form.Controls().msgDown;
    // A title row and 10 source rows; the number column and three text columns.
    EXPECT_EQ(sources->Rows(), 11);
    EXPECT_EQ(sources->Cols(), 4);
    EXPECT_EQ(sources->TextMatrix(0, 1), u"标题"_s);
    EXPECT_EQ(sources->TextMatrix(0, 2), u"数据地址"_s);
    EXPECT_EQ(sources->TextMatrix(0, 3), u"数据格式"_s);
    EXPECT_EQ(sources->TextMatrix(1, 1), u"福彩"_s);
    EXPECT_EQ(sources->ColWidth(2), 1000);
    EXPECT_EQ(sources->Row(), 1);

    DoubleClickCell(sources, 4, 2);
    QLineEdit* editor = form.Controls().TxtDown;
    ASSERT_TRUE(editor->isVisible());
    // The editor lies over the cell, in the form's coordinates.
    EXPECT_EQ(editor->geometry(), sources->CellRect(4, 2).translated(sources->pos()));
    editor->setText(u"http://other.example/p3.txt"_s);
    EXPECT_EQ(sources->TextMatrix(4, 2), u"http://other.example/p3.txt"_s);
    form.Controls().CmdDownLoad->setFocus();
    EXPECT_FALSE(editor->isVisible());

    // Closing without edits still writes the sources back to the game: row 4 is source 3.
    form.close();
    EXPECT_EQ(game.HeadData.WwwNumLink(3), u"http://other.example/p3.txt"_s);
    EXPECT_EQ(game.HeadData.WwwNumCaption(0), u"福彩"_s);
}

TEST_F(DataSetTest, HelpOpensTheWindowsPage)
{
    MakeGame({u"123"_s});
    FDataSet& form = Open();
    QStringList shown;
    {
        // Within this block the help shower only records the topic.
        const ScopedService<HelpShower> shower([&](const QString&, const QString& topic) { shown << topic; });
        form.Controls().CmdHelp->click();
    }
    EXPECT_EQ(shown, QStringList({u"FDataSet.htm"_s}));
    // The page shown is one that exists in the defaults' help folder.
    EXPECT_TRUE(QFileInfo::exists(DefaultsFolderFor(QString()) + QStringLiteral("/Help/FDataSet.htm")));
}

} // namespace
} // namespace kelton
