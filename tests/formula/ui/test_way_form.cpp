// The formula window over a real game: the tree and its commands, the
// editor with its help, the run with its chart, formula files, and the
// main window's commands that open it.

#include <cerrno>
#include <functional>
#include <memory>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "chart/ui/qvx_chart.h"
#include "core/msg_service.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "formula/game_way_history.h"
#include "formula/ui/way_form.h"
#include "formula/way_run.h"
#include "host/ui/xp_toolbar.h"
#include "platform/gbk.h"
#include "platform/program_folder.h"
#include "platform/string_table.h"
#include "platform/system_error.h"
#include "platform/ui/file_dialogs.h"
#include "shell/ui/qt_app_env.h"
#include "shell/ui/shell_test_fakes.h"
#include "support/draw_rows.h"
#include "support/full_definition.h"
#include "support/open_game.h"
#include "support/tab_walk.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

const QString kThreeDigits = u"[LOTTONAME]\r\n三位数\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"_s;

class WayFormTest : public test::MainWindowTest {
protected:
    void SetUp() override { MainWindowTest::SetUp(); }

    void TearDown() override
    {
        delete m_form;
        MainWindowTest::TearDown();
    }

    // A three-digit game at Lottor/g with `count` draws from issue 2024001,
    // the last three 421, 123, 905.
    static void MakeGame(int count)
    {
        {
            CLottorData created;
            ASSERT_FALSE(created.CreateData(kThreeDigits, u"Lottor/g"_s, 1000));
        }
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, u"Lottor/g"_s));
        std::vector<Draw> draws;
        const char* const last[] = {"421", "123", "905"};
        for (int i = 0; i < count; ++i) {
            const int tail = i - (count - 3);
            const QByteArray digits =
                tail >= 0 ? QByteArray(last[tail]) : QByteArray::number(100 + (i * 37) % 900);
            draws.push_back(test::DigitsDraw(2024001 + i, digits.constData()));
        }
        if (count > 0) {
            ASSERT_EQ(game.Add(draws), count);
            ASSERT_FALSE(game.UpData());
        }
    }

    // The main window started on the game of `count` draws, the formula
    // window installed, as the program starts.
    MDIMain& StartOnGame(int count)
    {
        MakeGame(count);
        WriteSettings(false, {{u"三位数"_s, u"Lottor/g"_s}});
        m_loader.emplace(&OpenLottorFile);
        InstallFormulaWindows(Windows(), m_context.State);
        return Start();
    }

    // Opens the game in the document (without analysis windows); the
    // fixture holds it as the application does.
    CLottorHead& Load(int count = 120)
    {
        MakeGame(count);
        auto game = std::make_shared<CLottorData>();
        EXPECT_FALSE(game->OpenData(8, u"Lottor/g"_s));
        m_game = game;
        State().Document.Open(game, game->HeadData.BM);
        return game->HeadData;
    }

    FWay& Open()
    {
        m_form = new FWay(State().Document);
        m_form->resize(m_form->sizeHint());
        m_form->show();
        return *m_form;
    }

    QTreeWidgetItem* Group(int i) const { return m_form->Controls().TreWay->topLevelItem(i); }

    void Type(const QString& text) { QTest::keyClicks(m_form->Controls().txtWay, text); }

    QString LastMessage() const { return m_boxes.Texts.isEmpty() ? QString() : m_boxes.Texts.last(); }

    test::FakeFileDialogs m_files;
    ScopedService<IFileDialogs> m_filesInstalled{&m_files};
    QPointer<FWay> m_form;
    std::shared_ptr<CLottorData> m_game; // the open game, as the application holds it
};

// The length of a stored text in the editor, whose lines end in LF alone.
qsizetype EditorSize(const QString& stored)
{
    return stored.size() - stored.count(u"\r\n"_s);
}

QStringList Names(const QTreeWidgetItem* group)
{
    QStringList names;
    for (int i = 0; i < group->childCount(); ++i)
        names << group->child(i)->text(0);
    return names;
}

TEST_F(WayFormTest, LoadsGroupsFormulasAndLists)
{
    CLottorHead& head = Load(120);
    head.WayGroupAdd(u"甲"_s);
    head.WayGroupAdd(u"删掉的"_s);
    head.WayGroupAdd(u"乙"_s);
    head.WayGroupDel(1);
    head.WayAdd(2, u"乙一"_s, u"1"_s, 0, QString());
    head.WayAdd(0, u"甲一"_s, u"2"_s, 0, QString());
    head.WayAdd(9, u"无类别"_s, u"3"_s, 0, QString());
    head.WayAdd(0, u"删掉"_s, u"4"_s, 0, QString());
    head.WayDel(3);

    FWay& form = Open();
    EXPECT_EQ(form.windowTitle(), u"选号杀号公式工具"_s);
    ASSERT_EQ(form.Controls().TreWay->topLevelItemCount(), 2);
    EXPECT_EQ(Group(0)->text(0), u"甲"_s);
    EXPECT_EQ(Group(1)->text(0), u"乙"_s);
    EXPECT_EQ(Names(Group(0)), QStringList({u"甲一"_s}));
    // A formula whose group has no node goes under the last group.
    EXPECT_EQ(Names(Group(1)), QStringList({u"乙一"_s, u"无类别"_s}));
    EXPECT_FALSE(Group(0)->isExpanded());

    ASSERT_EQ(form.Controls().cboConsult->count(), 48);
    EXPECT_EQ(form.Controls().cboConsult->itemText(0), u"组选号码"_s);
    EXPECT_EQ(form.Controls().cboConsult->itemText(1), u"百"_s);
    EXPECT_EQ(form.Controls().cboConsult->itemText(47), u"自定义"_s);
    EXPECT_FALSE(form.Controls().cboConsult->isVisible());
    ASSERT_EQ(form.Controls().cboCount->count(), 120);
    EXPECT_EQ(form.Controls().cboCount->currentText(), u"100"_s);
    EXPECT_EQ(form.Controls().TxtMsg->toPlainText(), LoadResString(1000).replace(u"\r\n"_s, u"\n"_s));
    // Nothing selected: nothing to edit or run.
    EXPECT_FALSE(form.Controls().txtWay->isEnabled());
    EXPECT_FALSE(form.Controls().cmdView->isEnabled());
}

// The tree follows the document's formulas, whoever changes them: a group
// added with its formulas, names changed, a formula and a group deleted.
TEST_F(WayFormTest, TreeFollowsTheDocumentsFormulas)
{
    CLottorHead& head = Load(20);
    head.WayGroupAdd(u"甲"_s);
    head.WayAdd(0, u"甲一"_s, u"1"_s, 0, QString());
    FWay& form = Open();
    GameDocument& doc = State().Document;

    ASSERT_TRUE(
        doc.AddFormulaGroup(u"乙"_s, {{u"乙一"_s, u"2"_s, 0, QString()}, {u"乙二"_s, u"3"_s, 0, QString()}}));
    ASSERT_EQ(form.Controls().TreWay->topLevelItemCount(), 2);
    EXPECT_EQ(Group(1)->text(0), u"乙"_s);
    EXPECT_EQ(Names(Group(1)), QStringList({u"乙一"_s, u"乙二"_s}));

    ASSERT_TRUE(doc.AddFormula(0, {u"甲二"_s, QString(), 0, QString()}));
    doc.RenameFormulaGroup(0, u"丙"_s);
    doc.SetFormulaField(0, 1, u"丙一"_s);
    EXPECT_EQ(Group(0)->text(0), u"丙"_s);
    EXPECT_EQ(Names(Group(0)), QStringList({u"丙一"_s, u"甲二"_s}));

    ASSERT_TRUE(doc.DeleteFormula(0));
    EXPECT_EQ(Names(Group(0)), QStringList({u"甲二"_s}));
    ASSERT_TRUE(doc.DeleteFormula(3));
    ASSERT_TRUE(doc.DeleteFormula(1));
    ASSERT_TRUE(doc.DeleteFormula(2));
    ASSERT_TRUE(doc.DeleteFormulaGroup(1));
    ASSERT_EQ(form.Controls().TreWay->topLevelItemCount(), 1);
    EXPECT_EQ(Group(0)->childCount(), 0);
}

TEST_F(WayFormTest, PeriodListFollowsTheDraws)
{
    const struct {
        int draws;
        int entries;
        const char* chosen;
    } cases[] = {{0, 0, ""}, {40, 40, "40"}, {100, 100, "100"}, {250, 250, "100"}};
    for (const auto& c : cases) {
        delete m_form;
        m_game.reset();
        QDir(ProgramPath(u"Lottor"_s)).removeRecursively();
        Load(c.draws);
        FWay& form = Open();
        EXPECT_EQ(form.Controls().cboCount->count(), c.entries) << c.draws;
        EXPECT_EQ(form.Controls().cboCount->currentText(), QString::fromLatin1(c.chosen)) << c.draws;
    }
}

TEST_F(WayFormTest, NewFormulaRenameEditAndRun)
{
    CLottorHead& head = Load(120);
    FWay& form = Open();

    form.Controls().CmdWayAdd->click();
    EXPECT_EQ(LastMessage(), u"必须至少有一个类别,请先增加类别"_s);
    EXPECT_EQ(head.WayCount(), 0);

    form.Controls().cmdGroupAdd->click();
    ASSERT_EQ(form.Controls().TreWay->topLevelItemCount(), 1);
    EXPECT_EQ(Group(0)->text(0), u"新类别"_s);
    EXPECT_EQ(head.WayGroupGet(0), u"新类别"_s);
    EXPECT_EQ(form.Controls().TreWay->currentItem(), nullptr);

    // With nothing selected the formula goes to the first group.
    form.Controls().CmdWayAdd->click();
    ASSERT_EQ(Names(Group(0)), QStringList({u"无标题公式"_s}));
    EXPECT_EQ(head.WayGet(0, 0), u"0"_s);
    EXPECT_EQ(head.WayGet(0, 3), u"0"_s);
    QTreeWidgetItem* formula = Group(0)->child(0);

    // Renamed in the tree: blanks are refused, the name is stored trimmed
    // and shown as typed.
    form.Controls().TreWay->setCurrentItem(formula);
    const auto rename = [&](const QString& text) {
        form.Controls().cmdChangName->click();
        QLineEdit* editor = nullptr;
        for (QLineEdit* line : form.Controls().TreWay->viewport()->findChildren<QLineEdit*>()) {
            if (line->isVisible())
                editor = line;
        }
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle(); // the edit ends on the next turn of the event loop
    };
    rename(u"   "_s);
    EXPECT_EQ(LastMessage(), u"不能为空!"_s);
    EXPECT_EQ(formula->text(0), u"无标题公式"_s);
    rename(u" 组选杀号 "_s);
    EXPECT_EQ(formula->text(0), u" 组选杀号 "_s);
    EXPECT_EQ(head.WayGet(0, 1), u"组选杀号"_s);

    // A click on the formula fills the editor; what is typed is stored.
    QTest::mouseClick(form.Controls().TreWay->viewport(), Qt::LeftButton, {},
                      form.Controls().TreWay->visualItemRect(formula).center());
    EXPECT_TRUE(form.Controls().txtWay->isEnabled());
    Type(u"  num(1,3,1)"_s);
    EXPECT_EQ(head.WayGet(0, 2), u"num(1,3,1)"_s);
    EXPECT_EQ(form.Controls().txtWay->toPlainText(), u"  num(1,3,1)"_s);

    QTest::mouseClick(form.Controls().cmdView, Qt::LeftButton);
    // The chart shows the hit table over the last 100 periods.
    GameWayHistory history(*State().Document.Game());
    ASSERT_EQ(form.mWayResult().N, 100);
    const ChartData expected = WayHitTable(form.mWayResult(), history);
    const ChartData& shown = form.Controls().chMain->Model().Data();
    ASSERT_EQ(shown.PointCount(), 100);
    for (int r = 0; r <= 100; ++r) {
        for (int c = 0; c <= 2; ++c)
            ASSERT_EQ(shown.At(r, c), expected.At(r, c)) << r << "," << c;
    }
    EXPECT_EQ(shown.At(100, 0), QVariant(u"下期"_s));
    EXPECT_EQ(shown.At(99, 0), QVariant(2024120)); // the last draw
    EXPECT_EQ(form.Controls().chMain->Model().ChartTitle(), u"组选杀号"_s);
    // The next issue repeats the last draw 905.
    EXPECT_EQ(form.Controls().TxtMsg->toPlainText(), u"5 0 9"_s);
    EXPECT_TRUE(form.Controls().txtWay->hasFocus());
}

// 新增公式 adds the formula to its group's node and leaves the selection and
// the editor as they were (the first group selected when nothing was): the
// editor goes on showing the selected node's formula, and what is typed
// next goes into that one, never into another. The keys reach the new
// formula in the tree; there the editor shows it, and what is typed is its
// own.
TEST_F(WayFormTest, ANewFormulaWaitsInTheTreeAndTheEditorKeepsTheSelectedOne)
{
    enum class Before { Nothing, FormulaOnConsultTab, ClosedGroup };
    const struct {
        Before before;
        int group; // the new formula's
    } cases[] = {{Before::Nothing, 0}, {Before::FormulaOnConsultTab, 1}, {Before::ClosedGroup, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        delete m_form;
        m_game.reset();
        QDir(ProgramPath(u"Lottor"_s)).removeRecursively();
        CLottorHead& head = Load(20);
        head.WayGroupAdd(u"甲"_s);
        head.WayGroupAdd(u"乙"_s);
        head.WayAdd(0, u"甲一"_s, u"1"_s, 0, QString());
        head.WayAdd(1, u"乙一"_s, u"2"_s, 47, u"c"_s); // its own consult formula
        FWay& form = Open();
        QApplication::setActiveWindow(&form);
        const WayControls& ui = form.Controls();
        if (c.before == Before::FormulaOnConsultTab) {
            Group(1)->setExpanded(true);
            ui.TreWay->setCurrentItem(Group(1)->child(0));
            ui.TabWay->setCurrentIndex(1);
        } else if (c.before == Before::ClosedGroup) {
            ui.TreWay->setCurrentItem(Group(0));
        }
        QTreeWidgetItem* const selected =
            c.before == Before::FormulaOnConsultTab ? Group(1)->child(0) : Group(0);
        const QString shown = ui.txtWay->toPlainText();
        const int tab = ui.TabWay->currentIndex();
        ui.CmdWayAdd->setFocus();
        ASSERT_TRUE(ui.CmdWayAdd->hasFocus());

        QTest::keyClick(ui.CmdWayAdd, Qt::Key_Space);
        ASSERT_EQ(head.WayCount(), 3);
        ASSERT_EQ(Group(c.group)->childCount(), 2);
        QTreeWidgetItem* added = Group(c.group)->child(1);
        EXPECT_EQ(added->text(0), u"无标题公式"_s);
        EXPECT_EQ(ui.TreWay->currentItem(), selected);
        EXPECT_EQ(Group(c.group)->isExpanded(), c.before == Before::FormulaOnConsultTab);
        EXPECT_EQ(ui.TabWay->currentIndex(), tab);
        EXPECT_EQ(ui.txtWay->toPlainText(), shown);
        EXPECT_EQ(ui.txtWay->isEnabled(), c.before == Before::FormulaOnConsultTab);
        EXPECT_TRUE(ui.CmdWayAdd->hasFocus());

        // Typed into the editor, the keys go into the formula it shows.
        if (ui.txtWay->isEnabled()) {
            ui.txtWay->setFocus();
            ui.txtWay->moveCursor(QTextCursor::End);
            QTest::keyClicks(QApplication::focusWidget(), u"+1"_s);
            EXPECT_EQ(head.WayGet(1, 4), u"c+1"_s);
        }
        EXPECT_EQ(head.WayGet(2, 2), QString());

        // The arrows in the tree open the group and go down to the formula.
        ui.TreWay->setFocus();
        for (int key = 0; key < 6 && ui.TreWay->currentItem() != added; ++key) {
            const QTreeWidgetItem* at = ui.TreWay->currentItem();
            QTest::keyClick(ui.TreWay, !at->parent() && !at->isExpanded() ? Qt::Key_Right : Qt::Key_Down);
        }
        ASSERT_EQ(ui.TreWay->currentItem(), added);
        ui.TabWay->setCurrentIndex(0);
        EXPECT_TRUE(ui.txtWay->isEnabled());
        EXPECT_TRUE(ui.txtWay->toPlainText().isEmpty());
        ui.txtWay->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), u"num(1,3,1)"_s);
        EXPECT_EQ(head.WayGet(2, 2), u"num(1,3,1)"_s);
        EXPECT_EQ(head.WayGet(0, 2), u"1"_s);
        EXPECT_EQ(head.WayGet(1, 2), u"2"_s);
    }
}

TEST_F(WayFormTest, AFailedRunSaysWhyAndClearsTheChart)
{
    CLottorHead& head = Load(120);
    head.WayGroupAdd(u"g"_s);
    head.WayAdd(0, u"f"_s, u"Num(1,3,1)"_s, 0, QString());
    FWay& form = Open();
    form.Controls().TreWay->setCurrentItem(Group(0)->child(0));
    ASSERT_EQ(form.Controls().chMain->Model().PointCount(), 100);

    // The first period whose units digit is 0 is draw 2024031, 310.
    head.WaySet(0, 2, u"Mod(1,Num(3,3,0))"_s);
    form.Controls().cmdView->click();
    EXPECT_EQ(form.Controls().TxtMsg->toPlainText(),
              u"公式运算出错：选值公式，2024031期，Mod函数：除数为0"_s);
    EXPECT_TRUE(form.mWayResult().Empty());
    EXPECT_EQ(form.Controls().chMain->Model().PointCount(), 1);
    EXPECT_FALSE(form.Controls().chMain->Model().Data().At(1, 1).isValid());

    // A group node: nothing to run.
    head.WaySet(0, 2, u"Num(1,3,1)"_s);
    form.Controls().cmdView->click();
    ASSERT_EQ(form.Controls().chMain->Model().PointCount(), 100);
    form.Controls().TreWay->setCurrentItem(Group(0));
    EXPECT_EQ(form.Controls().TxtMsg->toPlainText(), QString());
    EXPECT_EQ(form.Controls().chMain->Model().PointCount(), 1);
}

TEST_F(WayFormTest, ParseErrorsAreMarkedInTheFormulaAsWritten)
{
    CLottorHead& head = Load(20);
    head.WayGroupAdd(u"g"_s);
    const QString selection = u"x=Num(1,\r\n3,1)\r\nx+Nu(1)"_s;
    head.WayAdd(0, u"f"_s, selection, 47, u"Max(1,2))"_s);
    FWay& form = Open();

    // The consult formula is checked first.
    form.Controls().TreWay->setCurrentItem(Group(0)->child(0));
    EXPECT_EQ(form.CurrentTab(), 2);
    EXPECT_TRUE(form.Controls().cboConsult->isVisible());
    EXPECT_EQ(form.Controls().TxtMsg->toPlainText(), u"参照公式中存在错误：2)"_s);
    EXPECT_EQ(form.Controls().txtWay->textCursor().selectedText(), u"2)"_s);

    head.WaySet(0, 4, u"Num(1,3,0)"_s);
    form.Controls().cmdView->click();
    EXPECT_EQ(form.CurrentTab(), 1);
    // The message quotes the piece of the joined text the parser read; the
    // editor keeps the formula as written, lines and all, with that piece
    // selected across the line ends.
    EXPECT_EQ(form.Controls().TxtMsg->toPlainText(), u"选值公式中存在错误：(1,3,1)x"_s);
    EXPECT_EQ(form.Controls().txtWay->toPlainText(), u"x=Num(1,\n3,1)\nx+Nu(1)"_s);
    EXPECT_EQ(form.Controls().txtWay->textCursor().selectedText(), u"(1,\u20293,1)\u2029x"_s);
    // What is typed next goes into the formula as written.
    form.Controls().txtWay->moveCursor(QTextCursor::End);
    Type(u"+1"_s);
    EXPECT_EQ(head.WayGet(0, 2), selection + u"+1"_s);
}

// A run that lasts shows the progress bar; its click cancels the run and
// leaves what the run before showed.
TEST_F(WayFormTest, ALongRunShowsTheBarAndACancelKeepsTheResultsBefore)
{
    CLottorHead& head = Load(120);
    head.WayGroupAdd(u"g"_s);
    head.WayAdd(0, u"前"_s, u"Num(1,3,1)"_s, 0, QString());
    head.WayAdd(0, u"后"_s, u"Num(1,1,1)"_s, 0, QString());
    HeadlessMsgDisplay display;
    const ScopedService<IMsgDisplay> displayed(&display);
    FWay& form = Open();

    // A run that ends within a moment shows no bar.
    form.Controls().TreWay->setCurrentItem(Group(0)->child(0));
    ASSERT_EQ(form.mWayResult().N, 100);
    EXPECT_EQ(display.ShowCount, 0);
    const WayTexts before = form.mWayResult().Selection;
    const QString message = form.Controls().TxtMsg->toPlainText();

    form.SetProgressDelay(0);
    int passes = 0;
    display.OnPump = [&](int pass) {
        passes = pass;
        // The window answers; the commands that change the tree wait.
        EXPECT_FALSE(form.Controls().cmdDel->isEnabled());
        EXPECT_FALSE(form.Controls().cmdOpen->isEnabled());
        EXPECT_FALSE(form.Controls().CmdWayAdd->isEnabled());
        EXPECT_FALSE(form.Controls().cboCount->isEnabled());
        if (pass == 5)
            MsgProgressClicked();
    };
    form.Controls().TreWay->setCurrentItem(Group(0)->child(1));
    EXPECT_EQ(display.ShowCount, 1);
    EXPECT_EQ(display.ShownMax, 199); // 2 x 100 - 1 evaluations
    EXPECT_TRUE(display.ShownCanClick);
    EXPECT_EQ(passes, 5);
    EXPECT_FALSE(CMsg().PrgVisible());
    EXPECT_FALSE(CMsg().IsBusy());
    EXPECT_TRUE(form.mWayResult().Selection == before);
    EXPECT_EQ(form.Controls().chMain->Model().ChartTitle(), u"前"_s);
    EXPECT_EQ(form.Controls().chMain->Model().PointCount(), 100);
    EXPECT_EQ(form.Controls().TxtMsg->toPlainText(), message);
    EXPECT_TRUE(form.Controls().cmdDel->isEnabled());
    EXPECT_TRUE(form.Controls().cboCount->isEnabled());
}

// A formula reached by an arrow key or clicked while another runs with its
// bar takes that run's place.
TEST_F(WayFormTest, ANewRunTakesThePlaceOfTheOneRunning)
{
    CLottorHead& head = Load(120);
    head.WayGroupAdd(u"g"_s);
    head.WayAdd(0, u"一"_s, u"Num(1,3,1)"_s, 0, QString());
    head.WayAdd(0, u"二"_s, u"Num(1,1,1)"_s, 0, QString());
    head.WayAdd(0, u"三"_s, u"Num(2,2,1)"_s, 0, QString());
    HeadlessMsgDisplay display;
    const ScopedService<IMsgDisplay> displayed(&display);
    FWay& form = Open();
    form.SetProgressDelay(0);
    Group(0)->setExpanded(true);

    QStringList ran; // the formula each pass belongs to
    display.OnPump = [&](int pass) {
        ran << form.Controls().TreWay->currentItem()->text(0);
        if (pass == 3) {
            QTest::keyClick(form.Controls().TreWay, Qt::Key_Down);
        } else if (pass == 6) {
            QTreeWidgetItem* third = Group(0)->child(2);
            QTest::mouseClick(form.Controls().TreWay->viewport(), Qt::LeftButton, {},
                              form.Controls().TreWay->visualItemRect(third).center());
        }
    };
    form.Controls().TreWay->setCurrentItem(Group(0)->child(0));
    // Each run stopped at the step after the new one was asked for.
    EXPECT_EQ(ran.mid(0, 3), QStringList(3, u"一"_s));
    EXPECT_EQ(ran.mid(3, 3), QStringList(3, u"二"_s));
    EXPECT_EQ(ran.size(), 6 + 199);
    EXPECT_EQ(display.ShowCount, 3);
    EXPECT_EQ(form.Controls().TreWay->currentItem(), Group(0)->child(2));
    EXPECT_EQ(form.Controls().chMain->Model().ChartTitle(), u"三"_s);
    // The tens digit of the last draw, 905.
    EXPECT_EQ(form.Controls().TxtMsg->toPlainText(), u"0"_s);
    EXPECT_FALSE(CMsg().IsBusy());
}

TEST_F(WayFormTest, TheEditorAlwaysShowsTheSelectedFormula)
{
    CLottorHead& head = Load(20);
    head.WayGroupAdd(u"g"_s);
    head.WayGroupAdd(u"空"_s);
    head.WayAdd(0, u"一"_s, u"1"_s, 0, QString());
    head.WayAdd(0, u"二"_s, u"2"_s, 0, QString());
    FWay& form = Open();

    form.Controls().cmdDel->click();
    EXPECT_EQ(LastMessage(), u"没有选择要删除的任何公式和类别"_s);
    form.Controls().TreWay->setCurrentItem(Group(0));
    form.Controls().cmdDel->click();
    EXPECT_EQ(LastMessage(), u"该类别下还有公式,不能删除该项!"_s);
    EXPECT_EQ(head.WayGroupGet(0), u"g"_s);

    // The second formula goes; the selection moves to the first, and so
    // does the editor: what is typed next belongs to the first.
    form.Controls().TreWay->setCurrentItem(Group(0)->child(1));
    EXPECT_EQ(form.Controls().txtWay->toPlainText(), u"2"_s);
    form.Controls().cmdDel->click();
    EXPECT_EQ(form.Controls().TreWay->currentItem(), Group(0)->child(0));
    EXPECT_EQ(Names(Group(0)), QStringList({u"一"_s}));
    EXPECT_EQ(head.WayGet(1, 1), QString());
    EXPECT_EQ(form.Controls().txtWay->toPlainText(), u"1"_s);
    form.Controls().txtWay->moveCursor(QTextCursor::End);
    Type(u"+3"_s);
    EXPECT_EQ(head.WayGet(0, 2), u"1+3"_s);
    // Lines typed end in CR LF in the store.
    QTest::keyClick(form.Controls().txtWay, Qt::Key_Return);
    Type(u"x"_s);
    EXPECT_EQ(head.WayGet(0, 2), u"1+3\r\nx"_s);
    EXPECT_EQ(head.WayGet(1, 2), QString());

    // The only formula goes: the selection moves to its group.
    form.Controls().cmdDel->click();
    EXPECT_EQ(form.Controls().TreWay->currentItem(), Group(0));
    EXPECT_FALSE(form.Controls().txtWay->isEnabled());
    // Empty groups go; the last one leaves nothing selected.
    form.Controls().cmdDel->click();
    EXPECT_EQ(form.Controls().TreWay->currentItem(), Group(0));
    EXPECT_EQ(Group(0)->text(0), u"空"_s);
    form.Controls().cmdDel->click();
    EXPECT_EQ(form.Controls().TreWay->topLevelItemCount(), 0);
    EXPECT_EQ(form.Controls().TreWay->currentItem(), nullptr);
    EXPECT_EQ(head.WayGroupGet(0), QString());
    EXPECT_EQ(head.WayGroupGet(1), QString());
}

// Tab goes tree, page strip, editor, 运行, the period count, the help text
// and the tree's commands; Shift+Tab back. Tab leaves the editor, as any
// box, typing nothing into the formula; Ctrl+Tab there turns the page and
// takes the keyboard along to the page's first control (the consult list;
// the box, disabled there, left it on 运行), Ctrl+Shift+Tab back to the box.
// On the strip the keyboard stays on the strip.
TEST_F(WayFormTest, TabAndShiftTabGoThroughTheControlsInOrder)
{
    CLottorHead& head = Load(20);
    head.WayGroupAdd(u"g"_s);
    head.WayAdd(0, u"一"_s, u"1"_s, 0, QString());
    FWay& form = Open();
    const auto& c = form.Controls();
    c.TreWay->setCurrentItem(Group(0)->child(0));
    ASSERT_TRUE(c.txtWay->isEnabled());
    EXPECT_TRUE(
        test::TabsBothWays({c.TreWay, c.TabWay, c.txtWay, c.cmdView, c.cboCount, c.TxtMsg, c.CmdWayAdd,
                            c.cmdGroupAdd, c.cmdChangName, c.cmdDel, c.cmdOpen, c.cmdSave}));
    EXPECT_EQ(c.txtWay->toPlainText(), u"1"_s);
    EXPECT_EQ(head.WayGet(0, 2), u"1"_s);
    c.txtWay->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(c.TabWay->currentIndex(), 0);
    QTest::keyClick(c.txtWay, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(c.TabWay->currentIndex(), 1);
    EXPECT_FALSE(c.txtWay->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), c.cboConsult);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(c.TabWay->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), c.txtWay);
    EXPECT_EQ(head.WayGet(0, 2), u"1"_s);
    c.TabWay->setFocus(Qt::TabFocusReason);
    QTest::keyClick(c.TabWay, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(c.TabWay->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), c.TabWay);
}

TEST_F(WayFormTest, ConsultTab)
{
    CLottorHead& head = Load(20);
    head.WayGroupAdd(u"g"_s);
    head.WayAdd(0, u"f"_s, u"Num(1,3,1)"_s, 2, u"own"_s);
    FWay& form = Open();
    form.Controls().TreWay->setCurrentItem(Group(0)->child(0));

    form.Controls().TabWay->setCurrentIndex(1);
    EXPECT_TRUE(form.Controls().cboConsult->isVisible());
    EXPECT_EQ(form.Controls().cboConsult->currentIndex(), 2);
    EXPECT_EQ(form.Controls().txtWay->toPlainText(), u"num(2,2,0)"_s);
    EXPECT_FALSE(form.Controls().txtWay->isEnabled());
    EXPECT_GT(form.Controls().txtWay->y(), form.Controls().cboConsult->y());

    // "自定义" shows the formula's own consult formula, to be edited.
    form.Controls().cboConsult->setCurrentIndex(47);
    Q_EMIT form.Controls().cboConsult->activated(47);
    EXPECT_EQ(head.WayGet(0, 3), u"47"_s);
    EXPECT_EQ(form.Controls().txtWay->toPlainText(), u"own"_s);
    EXPECT_TRUE(form.Controls().txtWay->isEnabled());
    form.Controls().txtWay->moveCursor(QTextCursor::End);
    Type(u"+1"_s);
    EXPECT_EQ(head.WayGet(0, 4), u"own+1"_s);
    EXPECT_EQ(head.WayGet(0, 2), u"Num(1,3,1)"_s);

    form.Controls().TabWay->setCurrentIndex(0);
    EXPECT_FALSE(form.Controls().cboConsult->isVisible());
    EXPECT_EQ(form.Controls().txtWay->toPlainText(), u"Num(1,3,1)"_s);
}

TEST_F(WayFormTest, HelpFollowsTheCaret)
{
    CLottorHead& head = Load(20);
    head.WayGroupAdd(u"g"_s);
    head.WayAdd(0, u"f"_s, QString(), 0, QString());
    FWay& form = Open();
    form.Controls().TreWay->setCurrentItem(Group(0)->child(0));

    Type(u"Num"_s);
    EXPECT_EQ(form.Controls().TxtMsg->toPlainText(), LoadResString(1131));
    Type(u"(1,"_s);
    EXPECT_TRUE(form.Controls().picWayMsg->isVisible());
    EXPECT_TRUE(form.Controls().picWayMsg->text().contains(u"<b>至第几位</b>"_s));
    EXPECT_EQ(form.Controls().TxtMsg->toPlainText(), LoadResString(1133));
    Type(u"2,3,4,"_s); // a fifth argument: both keep what they show
    EXPECT_EQ(form.Controls().TxtMsg->toPlainText(), LoadResString(1135));

    // The arrow keys move the help without a change of the text.
    form.Controls().txtWay->moveCursor(QTextCursor::Start);
    QTest::keyClick(form.Controls().txtWay, Qt::Key_Left);
    EXPECT_FALSE(form.Controls().picWayMsg->isVisible());
    EXPECT_EQ(form.Controls().TxtMsg->toPlainText(), LoadResString(1000).replace(u"\r\n"_s, u"\n"_s));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(form.Controls().txtWay, Qt::Key_Right);
    EXPECT_TRUE(form.Controls().picWayMsg->isVisible());
    EXPECT_TRUE(form.Controls().picWayMsg->text().contains(u"<b>第几位</b>"_s));
}

TEST_F(WayFormTest, ExportedGroupsImportAsNewGroups)
{
    CLottorHead& head = Load(20);
    head.WayGroupAdd(u"杀号"_s);
    head.WayAdd(0, u"一"_s, u"a=Num(1,3,1)\r\n'注释\r\na"_s, 47, u"x=[1]\r\nx,2"_s);
    head.WayAdd(0, u"二"_s, u"Num(2,2,1)"_s, 2, QString());
    FWay& form = Open();
    form.Controls().TreWay->setCurrentItem(Group(0)->child(1));

    // Cancelled: nothing written.
    form.Controls().cmdSave->click();
    EXPECT_EQ(m_files.Titles.last(), u"导出当前类别公式"_s);
    EXPECT_EQ(m_files.Filters.last(), u"Kelton公式文件(*.way)|*.way|文本文件(*.txt)|*.txt"_s);
    EXPECT_EQ(m_files.FileNames.last(), u"杀号"_s);

    const QString path = ProgramPath(u"我的公式.way"_s);
    m_files.Paths.push_back(path);
    form.Controls().cmdSave->click();
    ASSERT_TRUE(QFile::exists(path));
    m_boxes.Texts.clear();

    m_files.Paths.push_back(path);
    form.Controls().cmdOpen->click();
    EXPECT_EQ(m_files.Titles.last(), u"导入公式"_s);
    EXPECT_EQ(LastMessage(), u"恭喜，成功导入公式！"_s);
    EXPECT_EQ(m_boxes.Titles.last(), u"操作提示"_s);
    ASSERT_EQ(form.Controls().TreWay->topLevelItemCount(), 2);
    EXPECT_EQ(Group(1)->text(0), u"我的公式"_s);
    EXPECT_EQ(Names(Group(1)), QStringList({u"一"_s, u"二"_s}));
    EXPECT_EQ(head.WayGet(2, 0), u"1"_s);
    for (int kind = 1; kind <= 4; ++kind) {
        EXPECT_EQ(head.WayGet(2, kind), head.WayGet(0, kind)) << kind;
        EXPECT_EQ(head.WayGet(3, kind), head.WayGet(1, kind)) << kind;
    }

    // A file of another layout adds nothing and says so; a missing one too.
    const QString other = ProgramPath(u"三段.way"_s);
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ToGbk(u"a\tb\tc\r\n"_s));
    file.close();
    m_files.Paths.push_back(other);
    form.Controls().cmdOpen->click();
    EXPECT_EQ(LastMessage(), u"导入失败，这不是公式文件！"_s);
    m_files.Paths.push_back(ProgramPath(u"none.way"_s));
    form.Controls().cmdOpen->click();
    EXPECT_EQ(LastMessage(), u"找不到此文件！"_s);
    EXPECT_EQ(m_boxes.Titles.last(), u"操作提示"_s);
    EXPECT_EQ(form.Controls().TreWay->topLevelItemCount(), 2);
    EXPECT_EQ(head.WayGroupCount(), 2);

    // A group without formulas comes back as one.
    form.Controls().cmdGroupAdd->click();
    form.Controls().TreWay->setCurrentItem(Group(2));
    const QString empty = ProgramPath(u"空组.way"_s);
    m_files.Paths.push_back(empty);
    form.Controls().cmdSave->click();
    m_files.Paths.push_back(empty);
    form.Controls().cmdOpen->click();
    EXPECT_EQ(LastMessage(), u"恭喜，成功导入公式！"_s);
    ASSERT_EQ(form.Controls().TreWay->topLevelItemCount(), 4);
    EXPECT_EQ(Group(3)->text(0), u"空组"_s);
    EXPECT_EQ(Group(3)->childCount(), 0);

    // A file that cannot be written is reported.
    m_files.Paths.push_back(ProgramPath(u"missing/x.way"_s));
    form.Controls().cmdSave->click();
    EXPECT_TRUE(LastMessage().startsWith(u"导出失败"_s));
}

// A formula comes back from its file as it was, also one whose GBK would
// pass for UTF-8.
TEST_F(WayFormTest, AnExportedFormulaImportsAsItWas)
{
    CLottorHead& head = Load(20);
    head.WayGroupAdd(u"g"_s);
    // In UTF-8, 涓瑼 (E4 B8 AD 41 in GBK) would be 中A and 锘縖 (EF BB BF 5B)
    // UTF-8's byte-order mark and "[".
    head.WayAdd(0, u"\u6D93\u747C"_s, u"\u9518\u7E1618030[]"_s, 47, u"x=\u6D93\u747C"_s);
    FWay& form = Open();
    form.Controls().TreWay->setCurrentItem(Group(0));
    const QString path = ProgramPath(u"g.way"_s);
    m_files.Paths.push_back(path);
    form.Controls().cmdSave->click();
    m_files.Paths.push_back(path);
    form.Controls().cmdOpen->click();
    EXPECT_EQ(LastMessage(), u"恭喜，成功导入公式！"_s);
    ASSERT_EQ(head.WayCount(), 2);
    for (int kind = 1; kind <= 4; ++kind)
        EXPECT_EQ(head.WayGet(1, kind), head.WayGet(0, kind)) << kind;
    EXPECT_EQ(Names(Group(1)), QStringList{u"\u6D93\u747C"_s});
}

// An export to a full disk says why it failed, and leaves no file.
TEST_F(WayFormTest, AnExportToAFullDiskSaysWhy)
{
    test::SmallDisk disk(256 << 10);
    SKIP_WITHOUT_SMALL_DISK(disk);
    CLottorHead& head = Load(20);
    head.WayGroupAdd(u"杀号"_s);
    head.WayAdd(0, u"一"_s, u"Num(1,3,1)"_s, 0, QString());
    FWay& form = Open();
    form.Controls().TreWay->setCurrentItem(Group(0));
    ASSERT_TRUE(disk.Fill());
    const QString path = disk.FilePath(u"杀号.way"_s);
    m_files.Paths.push_back(path);
    form.Controls().cmdSave->click();
    EXPECT_EQ(LastMessage(), u"导出失败，无法写入文件："_s + path + u'\n' + SystemErrorText(ENOSPC));
    EXPECT_FALSE(QFile::exists(path));
}

// The game's data file can name a definition of at most 2,147,483,647
// bytes, formulas included (HeadLen is a signed 32-bit count): at that size
// an edit, a new formula and an import that would take it further are
// refused, saying so, and the editor goes back to what is stored.
TEST_F(WayFormTest, FormulasTheDataFileCannotHoldAreRefused)
{
    CLottorHead& head = Load(20);
    const int16_t big = test::FillDefinition(head, 0);
    ASSERT_EQ(head.DefinitionBytes(head.Ways()), DataFileHeader::kMaxHeadLen);
    const QString full = head.WayGet(big, 2);
    FWay& form = Open();
    form.Controls().TreWay->setCurrentItem(Group(0)->child(big));

    form.Controls().txtWay->moveCursor(QTextCursor::End);
    Type(u"1"_s);
    EXPECT_EQ(head.WayGet(big, 2), full);
    EXPECT_EQ(form.Controls().txtWay->toPlainText().size(), EditorSize(full));
    EXPECT_EQ(form.Controls().txtWay->textCursor().position(), EditorSize(full));
    EXPECT_EQ(
        form.Controls().TxtMsg->toPlainText(),
        u"公式太长，这次修改没有保存：修改后彩票的设置将超过数据文件容许的2147483647字节，无法保存！"_s);

    form.Controls().CmdWayAdd->click();
    EXPECT_EQ(LastMessage(), u"无法增加新公式：彩票的设置将超过数据文件容许的2147483647字节，无法保存！"_s);
    EXPECT_EQ(head.WayCount(), big + 1);

    const QString path = ProgramPath(u"one.way"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\r\nf\tNum(1,3,1)\t0\tnum(1,3,0)\r\n");
    file.close();
    m_files.Paths.push_back(path);
    form.Controls().cmdOpen->click();
    EXPECT_EQ(LastMessage(),
              u"导入失败，公式太多或太长：导入后彩票的设置将超过数据文件容许的2147483647字节，无法保存！"_s);
    EXPECT_EQ(form.Controls().TreWay->topLevelItemCount(), 1);
    EXPECT_EQ(head.WayGroupCount(), 1);
    // What is stored still fits the game's data file.
    EXPECT_EQ(head.DefinitionBytes(head.Ways()), DataFileHeader::kMaxHeadLen);
}

// A formula file whose import takes the definition past 524,288 bytes, where
// Kelton once stopped, is imported, written into the game's data file and
// there when the game is opened again.
TEST_F(WayFormTest, AnImportPast512KBIsSaved)
{
    CLottorHead& head = Load(20);
    QByteArray bytes = "\r\n";
    constexpr int kFormulas = 20000;
    for (int i = 0; i < kFormulas; ++i)
        bytes += ToGbk(u"杀号%1\tNum(1,3,1)+Num(2,3,1)|Sor(0,6,0,2)\t0\t\r\n"_s.arg(i));
    const QString path = ProgramPath(u"大量公式.way"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    Open();
    m_files.Paths.push_back(path);
    m_form->Controls().cmdOpen->click();
    EXPECT_EQ(LastMessage(), u"恭喜，成功导入公式！"_s);
    EXPECT_EQ(head.WayCount(), kFormulas);
    EXPECT_GT(head.DefinitionBytes(head.Ways()), 512 * 1024);

    CLottorData again;
    ASSERT_FALSE(again.OpenData(8, u"Lottor/g"_s));
    ASSERT_EQ(again.HeadData.WayCount(), kFormulas);
    EXPECT_EQ(again.HeadData.WayGet(kFormulas - 1, 1), u"杀号%1"_s.arg(kFormulas - 1));
}

// Every import says whether its formulas were written into the game's data
// file: after the main window's long message on the first write that
// failed, a short line, and the short line alone on the next while the file
// still refuses; once the file takes them, the success.
TEST_F(WayFormTest, AnImportSaysWhetherItsFormulasWereWritten)
{
    MDIMain& main = StartOnGame(20);
    const std::shared_ptr<CLottorData> game = test::OpenGame(State());
    ASSERT_TRUE(game);
    main.Entry(MainCommand::ChipInWay)->trigger();
    Settle();
    auto* form = dynamic_cast<FWay*>(Windows().WayForm());
    ASSERT_NE(form, nullptr);
    const QString path = ProgramPath(u"one.way"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\r\nf\tNum(1,3,1)\t0\t\r\n");
    file.close();

    const QString data = game->FilePath();
    ASSERT_TRUE(QFile::setPermissions(data, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString unwritten = u"公式已导入，但未能写入彩票数据文件，尚未保存。"_s;
    m_boxes.Texts.clear();
    m_files.Paths.push_back(path);
    form->Controls().cmdOpen->click();
    ASSERT_EQ(m_boxes.Texts.size(), 2);
    EXPECT_TRUE(m_boxes.Texts[0].startsWith(u"彩票设置的更改未能保存"_s)) << m_boxes.Texts[0].toStdString();
    EXPECT_EQ(m_boxes.Texts[1], unwritten);
    EXPECT_EQ(m_boxes.Titles.last(), u"操作提示"_s);

    m_boxes.Texts.clear();
    m_files.Paths.push_back(path);
    form->Controls().cmdOpen->click();
    EXPECT_EQ(m_boxes.Texts, QStringList{unwritten});
    EXPECT_EQ(form->Controls().TreWay->topLevelItemCount(), 2);

    ASSERT_TRUE(QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner));
    m_boxes.Texts.clear();
    m_files.Paths.push_back(path);
    form->Controls().cmdOpen->click();
    EXPECT_EQ(m_boxes.Texts, QStringList{u"恭喜，成功导入公式！"_s});
    // The file holds the three groups.
    CLottorData stored;
    ASSERT_FALSE(stored.OpenData(1, data));
    EXPECT_EQ(stored.HeadData.WayGroupCount(), 3);
}

// --- The main window's commands ----------------------------------------------

TEST_F(WayFormTest, TheMenuTheButtonAndTheWindowEntryOpenIt)
{
    MDIMain& main = StartOnGame(20);
    ASSERT_TRUE(State().Document.Game());

    QAction* command = main.Entry(MainCommand::ChipInWay);
    QAction* entry = main.Entry(MainCommand::WindowWay);
    QAction* button = main.Controls().Tbr1->ButtonByKey(u"Way"_s);
    ASSERT_TRUE(command && entry && button);
    EXPECT_TRUE(command->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(entry->isVisible());

    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    command->trigger();
    Settle();
    auto* form = dynamic_cast<FWay*>(Windows().WayForm());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Visible());
    // The keyboard in the tree of formulas, not on the chart's title.
    EXPECT_EQ(QApplication::focusWidget(), form->Controls().TreWay);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(entry->isChecked());

    // The command closes it again; the window only hides.
    command->trigger();
    Settle();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(dynamic_cast<FWay*>(Windows().WayForm()), form);

    main.Controls().Tbr1->ButtonClick(button);
    Settle();
    EXPECT_TRUE(form->Visible());
    form->SetVisible(false);
    entry->trigger();
    Settle();
    EXPECT_TRUE(form->Visible());
}

// The window maximised, restored, or closed and opened again gives the
// keyboard back to the button the user was on: it went one control on each
// time, so that Space meant for 新增类别 started 改名.
TEST_F(WayFormTest, TheKeyboardStaysOnTheButtonTheUserWasOn)
{
    MDIMain& main = StartOnGame(20);
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QAction* command = main.Entry(MainCommand::ChipInWay);
    command->trigger();
    Settle();
    auto* form = dynamic_cast<FWay*>(Windows().WayForm());
    ASSERT_NE(form, nullptr);
    QPushButton* button = form->Controls().cmdGroupAdd;
    for (int i = 0; i < 20 && QApplication::focusWidget() != button; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button);
    const auto frameKey = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ControlModifier);
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"maximised (Ctrl+F10)", frameKey},
        {"restored (Ctrl+F10)", frameKey},
        {"closed and opened by its command",
         [&] {
             command->trigger();
             Settle();
             command->trigger();
         }},
        {"closed, opened by the Window menu",
         [&] {
             command->trigger();
             Settle();
             main.Entry(MainCommand::WindowWay)->trigger();
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), button)
            << name << ": on " << test::ControlName(QApplication::focusWidget()).toStdString();
    }
}

// Under the main window's busy state, a run with its bar keeps the formula
// window usable while the rest of the program waits.
TEST_F(WayFormTest, TheFormulaWindowAnswersWhileItsRunShowsTheBar)
{
    MDIMain& main = StartOnGame(120);
    const std::shared_ptr<CLottorData> game = test::OpenGame(State());
    ASSERT_TRUE(game);
    CLottorHead& head = game->HeadData;
    head.WayGroupAdd(u"g"_s);
    head.WayAdd(0, u"f"_s, u"Num(1,3,1)"_s, 0, QString());
    main.Entry(MainCommand::ChipInWay)->trigger();
    Settle();
    auto* form = dynamic_cast<FWay*>(Windows().WayForm());
    ASSERT_NE(form, nullptr);
    form->SetProgressDelay(0);
    form->Controls().TreWay->topLevelItem(0)->setExpanded(true);

    bool seen = false;
    QTimer::singleShot(0, form, [&] {
        seen = true;
        EXPECT_TRUE(CMsg().PrgVisible());
        EXPECT_FALSE(main.Controls().Tbr1->isEnabled());
        EXPECT_TRUE(form->isEnabled());
        EXPECT_TRUE(form->Controls().TreWay->isEnabled());
        EXPECT_TRUE(form->Controls().txtWay->isEnabled());
        EXPECT_FALSE(form->Controls().cmdDel->isEnabled());
        MsgProgressClicked();
    });
    form->Controls().TreWay->setCurrentItem(form->Controls().TreWay->topLevelItem(0)->child(0));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(form->mWayResult().Empty());
    EXPECT_FALSE(CMsg().IsBusy());
    EXPECT_TRUE(main.Controls().Tbr1->isEnabled());
    EXPECT_TRUE(form->Controls().cmdDel->isEnabled());
}

} // namespace
} // namespace kelton
