/*
 * Drives the game chooser dialog FLottoLogo through its group tree, game list, keyword search,
 * select, add and delete commands, and checks what it writes back to the CLottoItem list and the
 * SettingRecordType record. The fixture builds two groups and three digit games, each with a data
 * file and eight statistics files, and makes item 1 the default. Message boxes are answered
 * through m_boxes, and modal dialogs through handlers given to OnModal. The delete tests check
 * both the refusal texts and which files remain on disk, including entries pointing outside the
 * game folder and a disk remounted read-only. The add tests set up the new-game dialog with
 * CreateInNewGameDialog before clicking the add command.
 */
#include "games/ui/lotto_logo.h"

#include <cerrno>

#include <sys/mount.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "data/lottor_data.h"
#include "game_window_test.h"
#include "games/new_game.h"
#include "games/ui/lotto_reg.h"
#include "platform/system_error.h"
#include "support/tab_walk.h"

namespace kelton::test {
namespace {

using namespace Qt::StringLiterals;

class LottoLogoTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        // Groups are added in this order, so the group strings "0 1", "0" and "1" given to AddGame
        // refer to them by index: 0 is 全部彩票 and 1 is 3D玩法.
        ASSERT_TRUE(m_items.LottoGroupAdd(u"全部彩票"_s));
        ASSERT_TRUE(m_items.LottoGroupAdd(u"3D玩法"_s));
        // Item 0 (福彩3D) is in both groups, item 1 (Pick 3) only in group 0, and item 2 (排列三) only
        // in group 1. Group 0 therefore lists 福彩3D and Pick 3, and group 1 lists 福彩3D and 排列三.
        AddGame(u"0 1"_s, u"福彩3D"_s);
        AddGame(u"0"_s, u"Pick 3"_s);
        AddGame(u"1"_s, u"排列三"_s);
        // With item 1 as the default, a new dialog opens on group 0 with row 1 (Pick 3) selected.
        m_items.SetSelectItem(1);
    }

    // A game with its data file and its statistics.
    void AddGame(const QString& groups, const QString& name)
    {
        const std::optional<CreatedGame> created = MakeDigitGame(name);
        ASSERT_TRUE(created);
        CLottorData game;
        // OpenData reports success by returning false, as every use of it in these tests expects.
        ASSERT_FALSE(game.OpenData(8, created->Path));
        ASSERT_TRUE(m_items.LottoAdd(groups, name, created->Path));
    }

    // The data file's full path comes first, then StatPath for views 0 to 7. Index 0 is therefore
    // the data file and index v+1 is view v's statistics; tests use files[1] (view 0), files[2]
    // (view 1) and files[4] (view 3).
    QStringList Files(int16_t index) const
    {
        const QString path = CLottorData::FullDataPath(m_items.LottoItemGet(index, CLottoItem::kItemPath));
        QStringList files{path};
        for (int16_t v = 0; v < 8; ++v)
            files << CLottorData::StatPath(path, v);
        return files;
    }

    // The delete's failure, after its question: "删除失败!", the file it
    // could not remove, and why.
    void ExpectTheDeleteFailedAt(const QString& file, const QString& why) const
    {
        // Box 0 is the delete question and box 1 the failure. The failure has exactly three lines,
        // and the file is shown with the platform's native separators.
        ASSERT_EQ(m_boxes.Texts.size(), 2);
        const QStringList lines = m_boxes.Texts[1].split(u'\n');
        ASSERT_EQ(lines.size(), 3) << m_boxes.Texts[1].toStdString();
        EXPECT_EQ(lines[0], u"删除失败!"_s);
        EXPECT_EQ(lines[1], u"无法删除文件："_s + QDir::toNativeSeparators(file));
        EXPECT_EQ(lines[2], why);
    }

    // The next new-game dialog creates a three-digit game of that name.
    void CreateInNewGameDialog(const QString& name)
    {
        // The handler runs on the next FLottoReg shown modally. It fills the name, a main-area
        // length of 9 and a main count of 3, then clicks OK so the add command creates the game.
        OnModal<FLottoReg>([name](FLottoReg& reg) {
            reg.txtLottorName()->setText(name);
            reg.txtBcDataLen()->setText(u"9"_s);
            reg.txtBcMain()->setText(u"3"_s);
            reg.CmdOK()->click();
        });
    }

    // Collects the row names of the visible list in order, so whole lists can be compared.
    static QStringList Names(const FLottoLogo& dlg)
    {
        QStringList names;
        for (int r = 0; r < dlg.RowCount(); ++r)
            names << dlg.RowName(r);
        return names;
    }

    // Return in the keyword box runs the search; the keyboard test shows that it never chooses a
    // game.
    void Search(FLottoLogo& dlg, const QString& keyword)
    {
        dlg.TxtSearch()->setText(keyword);
        QTest::keyClick(dlg.TxtSearch(), Qt::Key_Return);
    }

    // The game list the dialog reads and edits: default item, entries and groups.
    CLottoItem m_items;
    // Holds the show-chooser setting that the dialog loads into chkShow and writes back when it
    // closes.
    SettingRecordType m_record = SettingRecordType::Defaults();
};

TEST_F(LottoLogoTest, FillsTheGroupsAndSelectsTheDefaultGame)
{
    // Stored as false, so chkShow must start unchecked.
    m_record.SetShowChooser(kFalse);
    FLottoLogo dlg(m_items, m_record, QString());
    ASSERT_EQ(dlg.tvwLotto()->topLevelItemCount(), 2);
    EXPECT_EQ(dlg.tvwLotto()->topLevelItem(1)->text(0), u"3D玩法"_s);
    EXPECT_EQ(dlg.tvwLotto()->currentItem(), dlg.tvwLotto()->topLevelItem(0));
    EXPECT_EQ(Names(dlg), (QStringList{u"福彩3D"_s, u"Pick 3"_s}));
    // Paths are kept relative; the second game made gets lottor1001.
    EXPECT_EQ(dlg.RowPath(1), u"Lottor/lottor1001"_s);
    // RowIndex maps a visible row to its item index in m_items; here row 1 is item 1.
    EXPECT_EQ(dlg.RowIndex(1), 1);
    EXPECT_EQ(dlg.SelectedRow(), 1);
    // Nothing is chosen until select, a double-click or Enter.
    EXPECT_FALSE(dlg.ClickOk());
    EXPECT_FALSE(dlg.chkShow()->isChecked());
}

TEST_F(LottoLogoTest, GroupClickListsTheGroupAndSelectTakesTheRow)
{
    FLottoLogo dlg(m_items, m_record, QString());
    dlg.show();
    // Group 1 does not contain default item 1, so switching to it relists the games and leaves no
    // row selected.
    dlg.tvwLotto()->setCurrentItem(dlg.tvwLotto()->topLevelItem(1));
    EXPECT_EQ(Names(dlg), (QStringList{u"福彩3D"_s, u"排列三"_s}));
    EXPECT_EQ(dlg.SelectedRow(), -1);
    // Row 1 of group 1 is item 2, so choosing it makes item 2 the default.
    dlg.SelectRow(1);
    dlg.chkShow()->setChecked(false);
    dlg.cmdSel()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.ClickOk());
    EXPECT_EQ(m_items.SelectItem(), 2);
    EXPECT_EQ(m_record.ShowChooser(), kFalse); // written as the dialog closes

    // A double-click chooses as the select button does.
    FLottoLogo again(m_items, m_record, QString());
    again.show();
    // The second dialog reads the record written by the first, so its box starts unchecked.
    EXPECT_TRUE(again.chkShow()->isChecked() == false);
    again.chkShow()->setChecked(true);
    // The dialog must be exposed before visualRect gives the real geometry the mouse clicks need.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    const QRect row = again.lvwLotto()->visualRect(again.lvwLotto()->model()->index(0, 0));
    // The single click selects row 0 (item 0) and the double-click chooses it; the checked box is
    // then written as kTrue.
    QTest::mouseClick(again.lvwLotto()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(again.lvwLotto()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_TRUE(again.ClickOk());
    EXPECT_EQ(m_items.SelectItem(), 0);
    EXPECT_EQ(m_record.ShowChooser(), kTrue);
}

// Tab goes groups, games, keyword, then the commands, and Shift+Tab back.
TEST_F(LottoLogoTest, TabGoesThroughTheControlsAndShiftTabBack)
{
    FLottoLogo dlg(m_items, m_record, QString());
    dlg.show();
    // Select and delete are disabled when no row is selected, and disabled buttons take no focus,
    // so a row is selected first to keep them in the Tab chain.
    dlg.SelectRow(0);
    EXPECT_TRUE(TabsBothWays({dlg.tvwLotto(), dlg.lvwLotto(), dlg.TxtSearch(), dlg.CmdSearch(), dlg.cmdSel(),
                              dlg.CmdLottoAdd(), dlg.CmdLottoDel(), dlg.CmdHelp(), dlg.chkShow()}));
}

TEST_F(LottoLogoTest, TheKeyboardReachesTheListAndEnterChoosesTheGame)
{
    FLottoLogo dlg(m_items, m_record, QString());
    dlg.show();
    dlg.activateWindow();
    // focusWidget is only meaningful once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // The keyboard starts on the games; the groups lie before them.
    EXPECT_EQ(QApplication::focusWidget(), dlg.lvwLotto());
    QTest::keyClick(dlg.lvwLotto(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), dlg.tvwLotto());
    QTest::keyClick(dlg.tvwLotto(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dlg.lvwLotto());

    // Enter in the keyword box searches and chooses nothing.
    dlg.TxtSearch()->setFocus();
    dlg.TxtSearch()->setText(u"排列"_s);
    QTest::keyClick(dlg.TxtSearch(), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Names(dlg), QStringList{u"排列三"_s});
    // Also without a keyword, when a game is selected.
    dlg.SelectRow(0);
    dlg.TxtSearch()->clear();
    QTest::keyClick(dlg.TxtSearch(), Qt::Key_Enter);
    EXPECT_EQ(m_boxes.Texts, QStringList{u"请输入彩票玩法关键字"_s});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.ClickOk());
    // Without a selected game Enter does nothing.
    dlg.tvwLotto()->setFocus();
    // Group 1 lacks the default item, so no row is selected.
    dlg.tvwLotto()->setCurrentItem(dlg.tvwLotto()->topLevelItem(1));
    ASSERT_EQ(dlg.SelectedRow(), -1);
    QTest::keyClick(dlg.tvwLotto(), Qt::Key_Enter);
    EXPECT_TRUE(dlg.isVisible());
    // With one it chooses it, from the groups as from the games.
    dlg.SelectRow(1);
    // Return pressed while the group tree has focus still chooses the selected row, item 2.
    QTest::keyClick(dlg.tvwLotto(), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(dlg.ClickOk());
    EXPECT_EQ(m_items.SelectItem(), 2);

    FLottoLogo again(m_items, m_record, QString());
    again.show();
    again.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    // Default item 2 is not in group 0, which is shown first. The arrow keys end on row 0, so
    // Return chooses item 0.
    QTest::keyClick(again.lvwLotto(), Qt::Key_Down);
    QTest::keyClick(again.lvwLotto(), Qt::Key_Up);
    QTest::keyClick(again.lvwLotto(), Qt::Key_Return);
    EXPECT_TRUE(again.ClickOk());
    EXPECT_EQ(m_items.SelectItem(), 0);
}

TEST_F(LottoLogoTest, SelectWithoutARowOrClosingChoosesNothing)
{
    FLottoLogo dlg(m_items, m_record, QString());
    dlg.show();
    // A row of -1 clears the selection; select then closes the dialog without changing the default
    // (still item 1).
    dlg.SelectRow(-1);
    dlg.cmdSel()->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.ClickOk());
    EXPECT_EQ(m_items.SelectItem(), 1);

    FLottoLogo closed(m_items, m_record, QString());
    closed.show();
    closed.chkShow()->setChecked(false);
    // Closing the window also writes the checkbox into the record.
    closed.close();
    EXPECT_FALSE(closed.ClickOk());
    EXPECT_EQ(m_record.ShowChooser(), kFalse);
}

TEST_F(LottoLogoTest, SearchListsTheBestMatchesFirst)
{
    FLottoLogo dlg(m_items, m_record, QString());
    dlg.show();
    // Surrounding spaces and letter case do not stop " 3d " from matching. Pick 3 comes last
    // because it matches only by the single character 3.
    Search(dlg, u" 3d "_s);
    // The whole keyword in a name, then in a group name ("3D玩法"), then a
    // single character in a name.
    EXPECT_EQ(Names(dlg), (QStringList{u"福彩3D"_s, u"排列三"_s, u"Pick 3"_s}));
    EXPECT_TRUE(dlg.cmdSel()->isEnabled());

    // A blank keyword only prompts, leaving the previous three results listed.
    Search(dlg, u"   "_s);
    EXPECT_EQ(m_boxes.Texts, QStringList{u"请输入彩票玩法关键字"_s});
    EXPECT_EQ(m_boxes.Titles, QStringList{u"操作提示！"_s});
    EXPECT_EQ(Names(dlg).size(), 3);

    // With no match the list is empty and select and delete are disabled; the group tree's current
    // item stays group 0.
    dlg.TxtSearch()->setText(u"双色球"_s);
    dlg.CmdSearch()->click();
    EXPECT_EQ(dlg.RowCount(), 0);
    EXPECT_FALSE(dlg.cmdSel()->isEnabled());
    EXPECT_FALSE(dlg.CmdLottoDel()->isEnabled());
    EXPECT_EQ(dlg.tvwLotto()->currentItem(), dlg.tvwLotto()->topLevelItem(0));
}

TEST_F(LottoLogoTest, TheDefaultAndTheLoadedGameAreNotDeleted)
{
    // Item 0 becomes the default, so row 0 of group 0 is refused as the default.
    m_items.SetSelectItem(0);
    // The loaded game named otherwise than in the list: the same file.
    const QString loaded = Path(u"Lottor/../Lottor/lottor1001"_s);
    FLottoLogo dlg(m_items, m_record, loaded);
    struct Case {
        int row;
        QString refusal;
    };
    // Each delete asks first (box 0), then refuses (box 1); no file or entry is touched.
    const Case cases[] = {{0, u"当前默认选择的彩票玩法不能删除!"_s}, {1, u"当前打开的彩票玩法不能删除!"_s}};
    for (const Case& c : cases) {
        m_boxes.Texts.clear();
        dlg.SelectRow(c.row);
        dlg.CmdLottoDel()->click();
        ASSERT_EQ(m_boxes.Texts.size(), 2);
        EXPECT_EQ(m_boxes.Texts[0], u"确定要删除["_s + dlg.RowName(c.row) + u"]彩票玩法吗?"_s);
        EXPECT_EQ(m_boxes.Texts[1], c.refusal);
        for (const QString& file : Files(dlg.RowIndex(c.row)))
            EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_FALSE(m_items.LottoItemGet(dlg.RowIndex(c.row), CLottoItem::kItemName).isEmpty());
    }
    EXPECT_EQ(dlg.RowCount(), 2);

    // The loaded game's file gone while it is open: it is still the loaded
    // game, and stays.
    ASSERT_TRUE(QFile::remove(Files(1).front()));
    m_boxes.Texts.clear();
    dlg.SelectRow(1);
    dlg.CmdLottoDel()->click();
    ASSERT_EQ(m_boxes.Texts.size(), 2);
    EXPECT_EQ(m_boxes.Texts[1], u"当前打开的彩票玩法不能删除!"_s);
    EXPECT_EQ(dlg.RowCount(), 2);
    EXPECT_FALSE(m_items.LottoItemGet(1, CLottoItem::kItemName).isEmpty());
}

TEST_F(LottoLogoTest, DeleteRemovesTheFilesThenTheEntry)
{
    FLottoLogo dlg(m_items, m_record, QString());
    // Group 1 is shown, so row 1 is item 2 (排列三).
    dlg.tvwLotto()->setCurrentItem(dlg.tvwLotto()->topLevelItem(1));
    dlg.SelectRow(1);
    // Cancel at the question leaves the row and its files.
    m_boxes.Answer = QMessageBox::Cancel;
    dlg.CmdLottoDel()->click();
    EXPECT_EQ(dlg.RowCount(), 2);
    EXPECT_TRUE(QFileInfo::exists(Files(2).front()));

    m_boxes.Answer = QMessageBox::Ok;
    // The file list is taken before the delete because Files reads the entry's path, which is
    // emptied by the delete.
    const QStringList files = Files(2);
    dlg.CmdLottoDel()->click();
    for (const QString& file : files)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(m_items.LottoItemGet(2, CLottoItem::kItemName).isEmpty());
    // The entry is emptied rather than removed, so other items keep their indices and the count
    // stays 3.
    EXPECT_EQ(m_items.LottoCount(), 3); // the entry keeps its index
    EXPECT_EQ(Names(dlg), QStringList{u"福彩3D"_s});
    EXPECT_EQ(m_boxes.Texts.size(), 2); // the two questions, nothing else
}

TEST_F(LottoLogoTest, AFileThatStaysKeepsTheGameAndItsEntry)
{
    // A statistics file that cannot be removed: a folder with something in it.
    const QStringList files = Files(2);
    // View 3's statistics file is replaced by a non-empty folder, so removing it fails with
    // EISDIR.
    ASSERT_TRUE(QFile::remove(files[4]));
    ASSERT_TRUE(QDir().mkpath(files[4] + u"/inside"_s));
    FLottoLogo dlg(m_items, m_record, QString());
    dlg.tvwLotto()->setCurrentItem(dlg.tvwLotto()->topLevelItem(1));
    dlg.SelectRow(1);
    dlg.CmdLottoDel()->click();
    ExpectTheDeleteFailedAt(files[4], SystemErrorText(EISDIR));
    // Statistics files are tried before the data file (the read-only test first fails at
    // files[1]). The failure at files[4] therefore stops short of the data file, and the entry
    // keeps its name.
    EXPECT_TRUE(QFileInfo::exists(files[0])); // the data file stays, and the game opens
    EXPECT_EQ(m_items.LottoItemGet(2, CLottoItem::kItemName), u"排列三"_s);
    EXPECT_EQ(dlg.RowCount(), 2);
    CLottorData game;
    EXPECT_FALSE(game.OpenData(1, files[0]));
}

// An entry whose path names a file that is not its game's own data file in
// the game folder deletes nothing and says why; it stays listed unless the
// user takes it off the list, which deletes no file either. Such an entry
// (a game that cannot be opened) could once never leave the list.
TEST_F(LottoLogoTest, OnlyTheGamesOwnFilesInTheGameFolderAreDeleted)
{
    // Holds files that lie outside the game folder; the delete must never remove them.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    // A file with a ".0" sibling looks like a data file with statistics, but it lies outside the
    // game folder.
    const QString notes = outside.filePath(u"notes.txt"_s);
    write(notes, "notes");
    write(notes + u".0"_s, "more notes");
    // A copy of a game's data file outside, and a link to it in the game folder.
    const QString game = Files(2).front();
    // The link lies in the game folder, but its target, the copy, lies outside it.
    ASSERT_TRUE(QFile::copy(game, outside.filePath(u"copy"_s)));
    ASSERT_TRUE(QFile::link(outside.filePath(u"copy"_s), Path(u"Lottor/link"_s)));
    write(Path(u"Lottor/readme.txt"_s), "not a game");
    write(Path(u"Lottor/readme.txt.1"_s), "not statistics");
    // A file in the program folder, reached by the relative path "notes.txt" and by
    // "Lottor/../notes.txt".
    write(Path(u"notes.txt"_s), "in the program folder");

    struct Case {
        QString path;   // as the list entry names it
        QString name;   // the entry's name
        QString reason; // part of the refusal
        QStringList kept;
    };
    // The cases are an absolute path outside, a relative path in the program folder, a "../"
    // escape, a symbolic link, a file that is not game data, and item 0's own data file listed
    // under another name.
    const Case cases[] = {
        {notes, u"笔记"_s, u"不在彩票数据文件夹"_s, {notes, notes + u".0"_s}},
        {u"notes.txt"_s, u"笔记"_s, u"不在彩票数据文件夹"_s, {Path(u"notes.txt"_s)}},
        {u"Lottor/../notes.txt"_s, u"笔记"_s, u"不在彩票数据文件夹"_s, {Path(u"notes.txt"_s)}},
        {u"Lottor/link"_s, u"排列三"_s, u"不在彩票数据文件夹"_s, {outside.filePath(u"copy"_s)}},
        {u"Lottor/readme.txt"_s,
         u"说明"_s,
         u"不是彩票数据文件"_s,
         {Path(u"Lottor/readme.txt"_s), Path(u"Lottor/readme.txt.1"_s)}},
        {m_items.LottoItemGet(0, CLottoItem::kItemPath), u"排列三"_s, u"是彩票[福彩3D]的数据文件"_s,
         Files(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The entry joins group 0 as the last item, so it becomes the last row of the dialog's
        // first group.
        ASSERT_TRUE(m_items.LottoAdd(u"0"_s, c.name, c.path));
        const auto index = static_cast<int16_t>(m_items.LottoCount() - 1);
        FLottoLogo dlg(m_items, m_record, QString());
        ASSERT_EQ(dlg.RowIndex(dlg.RowCount() - 1), index);
        const int rows = dlg.RowCount();
        dlg.SelectRow(rows - 1);
        m_boxes.Texts.clear();
        // The answers are taken in order: OK to the question, then Cancel to the refusal, which
        // keeps the entry.
        m_boxes.Answers = {QMessageBox::Ok, QMessageBox::Cancel};
        dlg.CmdLottoDel()->click();
        ASSERT_EQ(m_boxes.Texts.size(), 2);
        EXPECT_TRUE(m_boxes.Texts[1].startsWith(u"删除失败!"_s));
        EXPECT_TRUE(m_boxes.Texts[1].contains(c.reason)) << m_boxes.Texts[1].toStdString();
        EXPECT_TRUE(m_boxes.Texts[1].endsWith(u"没有删除任何文件。\n\n按确定只从彩票列表中去掉["_s + c.name +
                                              u"]，不删除任何文件；按取消保留它。"_s))
            << m_boxes.Texts[1].toStdString();
        for (const QString& file : c.kept)
            EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_EQ(m_items.LottoItemGet(index, CLottoItem::kItemName), c.name);
        EXPECT_EQ(dlg.RowCount(), rows);

        // Taken off the list: the entry goes, every file stays.
        dlg.SelectRow(rows - 1);
        dlg.CmdLottoDel()->click();
        // The second delete adds boxes 2 and 3; answering the same refusal with OK removes only
        // the entry.
        ASSERT_EQ(m_boxes.Texts.size(), 4);
        EXPECT_EQ(m_boxes.Texts[3], m_boxes.Texts[1]);
        for (const QString& file : c.kept)
            EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_TRUE(m_items.LottoItemGet(index, CLottoItem::kItemName).isEmpty());
        EXPECT_EQ(dlg.RowCount(), rows - 1);
    }
    // Item 0's data file survives the last case, which named it, and still opens.
    CLottorData first;
    EXPECT_FALSE(first.OpenData(8, m_items.LottoItemGet(0, CLottoItem::kItemPath)));
}

TEST_F(LottoLogoTest, AGameWhoseDataFileIsGoneTakesOnlyItsStatisticsWithIt)
{
    const QStringList files = Files(2);
    ASSERT_TRUE(QFile::remove(files[0]));
    // View 1's statistics file is overwritten with four bytes that are not statistics.
    QFile other(files[2]); // view 1: no statistics file
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(other.write("kept"), 4);
    other.close();
    FLottoLogo dlg(m_items, m_record, QString());
    dlg.tvwLotto()->setCurrentItem(dlg.tvwLotto()->topLevelItem(1));
    dlg.SelectRow(1);
    dlg.CmdLottoDel()->click();
    // With the data file already gone there is no failure box. The delete removes the seven
    // genuine statistics files, keeps view 1's, and empties the entry.
    EXPECT_EQ(m_boxes.Texts.size(), 1); // the question alone
    for (int v = 0; v < 8; ++v)
        EXPECT_EQ(QFileInfo::exists(files[v + 1]), v == 1) << v;
    EXPECT_TRUE(m_items.LottoItemGet(2, CLottoItem::kItemName).isEmpty());
}

// A game folder on a disk mounted read-only: 删除 names the file it could
// not remove and the reason, in Chinese, and the game keeps its files and
// its entry. The reason was once left out.
class LottoLogoReadOnlyTest : public LottoLogoTest {
protected:
    void SetUp() override
    {
        // LottoLogoTest::SetUp is skipped, so the fixture's games are made on the small disk
        // rather than in the normal folder.
        GameWindowTest::SetUp();
        SKIP_WITHOUT_SMALL_DISK(m_disk);
        // The program folder must move onto the disk before AddGame, so that every game file lies
        // on the disk to be remounted.
        SetProgramFolder(m_disk.Path());
        ASSERT_TRUE(m_items.LottoGroupAdd(u"全部彩票"_s));
        AddGame(u"0"_s, u"福彩3D"_s);
        AddGame(u"0"_s, u"Pick 3"_s);
        m_items.SetSelectItem(0);
    }

    SmallDisk m_disk;
};

TEST_F(LottoLogoReadOnlyTest, ADeleteTheDiskRefusesSaysWhy)
{
    const QStringList files = Files(1);
    // Remounts the small disk read-only with MS_REMOUNT | MS_RDONLY; every removal on it then
    // fails.
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(m_disk.Path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                      nullptr),
              0);
    FLottoLogo dlg(m_items, m_record, QString());
    dlg.SelectRow(1);
    dlg.CmdLottoDel()->click();
    // files[1] is view 0's statistics file, the first removal attempted.
    ExpectTheDeleteFailedAt(files[1], u"文件系统是只读的"_s); // the first statistics file
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(m_items.LottoItemGet(1, CLottoItem::kItemName), u"Pick 3"_s);
    EXPECT_EQ(dlg.RowCount(), 2);
}

TEST_F(LottoLogoTest, AddPutsTheNewGameIntoAllGamesAndTheChosenGroup)
{
    FLottoLogo dlg(m_items, m_record, QString());
    dlg.tvwLotto()->setCurrentItem(dlg.tvwLotto()->topLevelItem(1));
    // The handler clicks nothing, so the new-game dialog closes without OK; nothing is added and
    // no message shows.
    OnModal<FLottoReg>([](FLottoReg&) {}); // cancelled
    dlg.CmdLottoAdd()->click();
    EXPECT_EQ(m_items.LottoCount(), 3);
    EXPECT_TRUE(m_boxes.Texts.isEmpty());

    CreateInNewGameDialog(u"新3D"_s);
    dlg.CmdLottoAdd()->click();
    EXPECT_EQ(m_boxes.Texts, QStringList{u"已经增加了新的彩票玩法！"_s});
    ASSERT_EQ(m_items.LottoCount(), 4);
    // The new game is put into group 0 (all games) and the current group 1, written space-padded.
    EXPECT_EQ(m_items.LottoItemGet(3, CLottoItem::kItemGroups), u" 0 1 "_s);
    // Items 0 to 2 use lottor1000 to lottor1002, so the next free number is 1003.
    EXPECT_EQ(m_items.LottoItemGet(3, CLottoItem::kItemPath), u"Lottor/lottor1003"_s);
    EXPECT_EQ(Names(dlg), (QStringList{u"福彩3D"_s, u"排列三"_s, u"新3D"_s}));
}

TEST_F(LottoLogoTest, WithoutGroupsTheFirstAddedGameMakesOne)
{
    CLottoItem none;
    FLottoLogo dlg(none, m_record, QString());
    dlg.show();
    EXPECT_EQ(dlg.tvwLotto()->topLevelItemCount(), 0);
    EXPECT_EQ(dlg.RowCount(), 0);
    // Delete stays enabled with no rows, but clicking it does nothing.
    EXPECT_TRUE(dlg.CmdLottoDel()->isEnabled());
    dlg.CmdLottoDel()->click(); // nothing to delete
    EXPECT_TRUE(m_boxes.Texts.isEmpty());

    CreateInNewGameDialog(u"新3D"_s);
    dlg.CmdLottoAdd()->click();
    // With no groups, the first add creates group 0, 全部彩票.
    ASSERT_EQ(none.LottoGroupCount(), 1);
    EXPECT_EQ(none.LottoGroupGet(0), u"全部彩票"_s);
    // The current group is also group 0 here, so 0 appears twice.
    EXPECT_EQ(none.LottoItemGet(0, CLottoItem::kItemGroups), u" 0 0 "_s);
    EXPECT_EQ(Names(dlg), QStringList{u"新3D"_s});

    dlg.SelectRow(-1);
    dlg.cmdSel()->click();
    EXPECT_FALSE(dlg.ClickOk());
}

} // namespace
} // namespace kelton::test
