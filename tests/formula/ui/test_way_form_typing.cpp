// What is typed into the formula editor, as the user walks it in the main
// window: it goes into the game at every key, where the run and every other
// reader find it, and is written to the game's data file once, when the
// user is done with it (the editor left, another formula or page chosen, a
// run, the window closed, another game chosen, the exit), never once a key.
// On a full disk the failure is told then, never under the keys; a kill
// while typing loses no more than what was typed since the editor was last
// left.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "data/app_state.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/settings.h"
#include "formula/ui/way_form.h"
#include "games/ui/game_window_test.h"
#include "games/ui/game_windows.h"
#include "games/ui/lotto_logo.h"
#include "platform/program_folder.h"
#include "platform/system_error.h"
#include "shell/lottor_loader.h"
#include "shell/ui/mdi_main.h"
#include "support/file_saves.h"
#include "support/open_game.h"
#include "support/real_message.h"
#include "support/small_game.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

const QString kTypingExitQuestion = u"你真的要退出程序吗？按确定退出。"_s;
const QString kTypedFormula = u"num(1,3,1)"_s;

// Thirty draws of a three-digit game, highest place first.
std::vector<const char*> TypingDraws()
{
    static const char* const draws[] = {"123", "456", "789", "012", "345", "678", "901", "234", "567", "890",
                                        "135", "246", "357", "468", "579", "680", "791", "802", "913", "024",
                                        "111", "222", "333", "444", "555", "666", "777", "888", "999", "000"};
    return {std::begin(draws), std::end(draws)};
}

// Writes the game "T" at file with a group of two formulas, "一" (its
// selection formula "1") and "二" ("2"), each consulting its own formula.
void MakeTypingGame(const QString& file)
{
    const std::unique_ptr<CLottorData> game = test::SmallGame(file, TypingDraws());
    CLottorHead& head = game->HeadData;
    head.WayGroupAdd(u"组"_s);
    head.WayAdd(0, u"一"_s, u"1"_s, 47, u"Num(1,3,0)"_s);
    head.WayAdd(0, u"二"_s, u"2"_s, 47, u"Num(1,3,0)"_s);
    ASSERT_FALSE(game->SaveDefinition());
}

// The selection formula of row the data file at file holds, read apart from
// the program.
QString StoredFormula(const QString& file, int16_t row)
{
    CLottorData stored;
    EXPECT_FALSE(stored.OpenData(1, file));
    return stored.HeadData.WayGet(row, 2);
}

// The main window over two games, "游戏" (open, with the two formulas) and
// "另一个", and the formula window opened by its command, its first formula
// clicked and the keyboard in the editor, after the formula's text.
class WayTypingTest : public test::GameWindowTest {
protected:
    // Makes the games in the program folder in force and starts.
    void Begin()
    {
        MakeTypingGame(ProgramPath(u"Lottor/typing"_s));
        ASSERT_FALSE(HasFatalFailure());
        test::SmallGame(ProgramPath(u"Lottor/other"_s), TypingDraws());
        WriteSettings(false, {{u"游戏"_s, u"Lottor/typing"_s}, {u"另一个"_s, u"Lottor/other"_s}});
        m_loader.emplace(&OpenLottorFile);
        InstallFormulaWindows(Windows(), m_context.State);
        InstallGameWindows(Windows(), m_context.State);
        Start();
        ASSERT_TRUE(test::OpenGame(State()));
        m_file = test::OpenGame(State())->FilePath();
        m_main->Entry(MainCommand::ChipInWay)->trigger();
        Settle();
        m_form = dynamic_cast<FWay*>(Windows().WayForm());
        ASSERT_NE(m_form, nullptr);
        ClickFormula(0);
        ASSERT_TRUE(Ui().txtWay->isEnabled());
        IntoEditor();
        m_boxes.Texts.clear();
    }

    const WayControls& Ui() const { return m_form->Controls(); }
    // A click on formula i of the group, opened first.
    void ClickFormula(int i)
    {
        QTreeWidgetItem* group = Ui().TreWay->topLevelItem(0);
        group->setExpanded(true);
        QTest::mouseClick(Ui().TreWay->viewport(), Qt::LeftButton, {},
                          Ui().TreWay->visualItemRect(group->child(i)).center());
        Settle();
    }
    // The keyboard back in the editor, after its text.
    void IntoEditor()
    {
        Ui().txtWay->setFocus(Qt::MouseFocusReason);
        Ui().txtWay->moveCursor(QTextCursor::End);
        ASSERT_TRUE(Ui().txtWay->hasFocus());
    }
    // Types text key by key into the editor; none of the keys writes the
    // data file or raises a message, each is in the game at once.
    void TypeKeyByKey(const QString& text)
    {
        const test::FileSaves saves(m_file);
        const QString before = CurrentText();
        const QStringList told = m_boxes.Texts;
        for (qsizetype i = 0; i < text.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), text[i].toLatin1());
            ASSERT_EQ(CurrentText(), before + text.left(i + 1));
        }
        EXPECT_EQ(saves.Count(), 0);
        EXPECT_EQ(m_boxes.Texts, told);
        EXPECT_EQ(Ui().txtWay->toPlainText(), before + text);
    }
    // The selection formula of the first row, as the open game holds it.
    QString CurrentText() const { return test::OpenGame(State())->HeadData.WayGet(0, 2); }
    void ShiftTab() { QTest::keyClick(Ui().txtWay, Qt::Key_Backtab, Qt::ShiftModifier); }

    QString m_file;
    QPointer<FWay> m_form;
};

// Each way the user is done with the text writes it once; the keys before
// wrote nothing, and the game held every one of them meanwhile.
TEST_F(WayTypingTest, WhatIsTypedIsWrittenOnceWhenTheUserIsDoneWithIt)
{
    Begin();
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* done;
        std::function<void()> finish;
    } cases[] = {
        {"Shift+Tab leaves the editor", [this] { ShiftTab(); }},
        {"a click on another formula", [this] { ClickFormula(1); }},
        {"a click on the consult page",
         [this] { QTest::mouseClick(Ui().TabWay, Qt::LeftButton, {}, Ui().TabWay->tabRect(1).center()); }},
        {"the consult page opened by its key, the keyboard staying in the editor",
         [this] {
             QTest::keyClick(Ui().txtWay, Qt::Key_PageDown, Qt::ControlModifier);
             EXPECT_EQ(m_form->CurrentTab(), 2);
             EXPECT_TRUE(Ui().txtWay->hasFocus());
         }},
        {"the run by its key",
         [this] {
             QTest::keyClick(Ui().txtWay, Qt::Key_R, Qt::AltModifier);
             QTest::qWait(300); // the button's click shows first
             EXPECT_EQ(m_form->mWayResult().N, 30);
         }},
        {"the window closed by its command", [this] { m_main->Entry(MainCommand::ChipInWay)->trigger(); }},
    };
    QString text = u"1"_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.done);
        if (!m_form->Visible()) {
            m_main->Entry(MainCommand::ChipInWay)->trigger();
            Settle();
        }
        Ui().TabWay->setCurrentIndex(0);
        ClickFormula(0);
        IntoEditor();
        const QString typed = u"+"_s + QString::number(text.size());
        TypeKeyByKey(typed);
        text += typed;
        const test::FileSaves saves(m_file);
        c.finish();
        Settle();
        EXPECT_EQ(saves.Count(), 1);
        EXPECT_EQ(StoredFormula(m_file, 0), text);
        EXPECT_TRUE(m_boxes.Texts.isEmpty()) << m_boxes.Texts.join(u'|').toStdString();
    }
}

// The keyboard still in the editor, another game chosen: the formula is
// written before the game goes, and nothing is asked.
TEST_F(WayTypingTest, ATypedFormulaIsWrittenWhenAnotherGameIsChosen)
{
    Begin();
    ASSERT_FALSE(HasFatalFailure());
    TypeKeyByKey(u"+"_s + kTypedFormula);
    const test::FileSaves saves(m_file);
    OnChooserRow(u"另一个"_s);
    m_main->Entry(MainCommand::SysDataLottor)->trigger();
    Settle();
    EXPECT_NE(test::OpenGame(State())->FilePath(), m_file);
    EXPECT_TRUE(m_boxes.Texts.isEmpty()) << m_boxes.Texts.join(u'|').toStdString();
    EXPECT_EQ(saves.Count(), 1);
    EXPECT_EQ(StoredFormula(m_file, 0), u"1+"_s + kTypedFormula);
}

// The keyboard still in the editor, the program ended: the formula is
// written on the way out, the exit asks nothing more than it always does,
// and the next session has it in the game and in the editor.
TEST_F(WayTypingTest, ATypedFormulaIsWrittenAtTheExitAndFoundByTheNextSession)
{
    Begin();
    ASSERT_FALSE(HasFatalFailure());
    TypeKeyByKey(u"+"_s + kTypedFormula);
    const test::FileSaves saves(m_file);
    ASSERT_TRUE(m_main->close());
    EXPECT_EQ(m_boxes.Texts, QStringList{kTypingExitQuestion});
    EXPECT_EQ(saves.Count(), 1);
    EXPECT_EQ(StoredFormula(m_file, 0), u"1+"_s + kTypedFormula);

    Restart();
    ASSERT_TRUE(test::OpenGame(State()));
    EXPECT_EQ(CurrentText(), u"1+"_s + kTypedFormula);
    m_main->Entry(MainCommand::ChipInWay)->trigger();
    Settle();
    m_form = dynamic_cast<FWay*>(Windows().WayForm());
    ASSERT_NE(m_form, nullptr);
    ClickFormula(0);
    EXPECT_EQ(Ui().txtWay->toPlainText(), u"1+"_s + kTypedFormula);
}

// On a full disk nothing is said while the user types, and no key is lost
// to a message; leaving the editor tells the failure once, naming the file
// and why. Typed on and left again, it is not told twice; with room again
// the next leaving writes it all. An exit with a change the disk refuses
// names it in its question alone.
class WayTypingFullDiskTest : public WayTypingTest {
protected:
    test::SmallDisk m_disk{16 << 20};
};

TEST_F(WayTypingFullDiskTest, AFullDiskIsToldWhenTheEditorIsLeftNeverUnderTheKeys)
{
    SKIP_WITHOUT_SMALL_DISK(m_disk);
    SetProgramFolder(m_disk.Path());
    Begin();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(m_disk.Fill());
    TypeKeyByKey(u"+"_s + kTypedFormula);
    ASSERT_FALSE(HasFatalFailure());
    ShiftTab();
    Settle();
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_TRUE(m_boxes.Texts[0].startsWith(u"彩票设置的更改未能保存，无法写入文件："_s + m_file + u'\n' +
                                            SystemErrorText(ENOSPC) + u'\n'))
        << m_boxes.Texts[0].toStdString();
    EXPECT_EQ(StoredFormula(m_file, 0), u"1"_s);

    IntoEditor();
    TypeKeyByKey(u"+2"_s);
    ShiftTab();
    Settle();
    EXPECT_EQ(m_boxes.Texts.size(), 1);

    m_disk.Free();
    IntoEditor();
    TypeKeyByKey(u"+3"_s);
    const test::FileSaves saves(m_file);
    ShiftTab();
    Settle();
    EXPECT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_EQ(saves.Count(), 1);
    EXPECT_EQ(StoredFormula(m_file, 0), u"1+"_s + kTypedFormula + u"+2+3"_s);

    ASSERT_TRUE(m_disk.Fill());
    IntoEditor();
    TypeKeyByKey(u"+4"_s);
    m_boxes.Texts.clear();
    m_boxes.Answer = QMessageBox::Cancel;
    EXPECT_FALSE(m_main->close());
    m_boxes.Answer = QMessageBox::Ok;
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    EXPECT_TRUE(m_boxes.Texts[0].endsWith(u"\n退出后这些更改将丢失。\n\n"_s + kTypingExitQuestion))
        << m_boxes.Texts[0].toStdString();
    m_disk.Free();
}

// The message of a full disk, a real one, comes once the editor has been
// left: the keyboard is where Shift+Tab took it, and a key typed right after
// Shift+Tab reaches that control. Shown while the focus was on its way, the
// box took that key and the focus was left half moved.
TEST_F(WayTypingFullDiskTest, TheRealMessageComesOnceTheFocusHasMoved)
{
    SKIP_WITHOUT_SMALL_DISK(m_disk);
    SetProgramFolder(m_disk.Path());
    Begin();
    ASSERT_FALSE(HasFatalFailure());
    QWidget* before = test::RealMessages::TabTarget(Ui().txtWay, false);
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(m_disk.Fill());
    TypeKeyByKey(u"+9"_s);
    ASSERT_FALSE(HasFatalFailure());

    test::RealMessages messages(before);
    test::RealMessages::Type({{Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Q, Qt::NoModifier}});
    ASSERT_TRUE(messages.WaitForOne());
    ASSERT_EQ(messages.Shown.size(), 1U);
    EXPECT_TRUE(messages.Shown[0].Text.startsWith(u"彩票设置的更改未能保存，无法写入文件："_s + m_file +
                                                  u'\n' + SystemErrorText(ENOSPC) + u'\n'))
        << messages.Shown[0].Text.toStdString();
    EXPECT_TRUE(messages.Shown[0].WatchedHadKeyboard);
    EXPECT_EQ(messages.Shown[0].WatchedKeys, QList<int>{Qt::Key_Q});
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_EQ(CurrentText(), u"1+9"_s);
    m_disk.Free();
}

// --- A kill while typing ------------------------------------------------------

constexpr char kTypingFolderVariable[] = "KELTON_TYPING_FOLDER";

// The child: the formula window over the game, "+a" typed and the editor
// left, then "+b" typed; then it waits to be killed.
TEST(WayTypingChild, DISABLED_TypesUntilKilled)
{
    SetProgramFolder(qEnvironmentVariable(kTypingFolderVariable));
    AppState app;
    auto game = std::make_shared<CLottorData>();
    ASSERT_FALSE(game->OpenData(8, u"Lottor/typing"_s));
    app.Document.Open(game, game->HeadData.BM);
    game.reset();
    FWay form(app.Document);
    form.show();
    QApplication::setActiveWindow(&form);
    const WayControls& ui = form.Controls();
    QTreeWidgetItem* group = ui.TreWay->topLevelItem(0);
    ASSERT_NE(group, nullptr);
    ui.TreWay->setCurrentItem(group->child(0));
    ui.txtWay->setFocus();
    ui.txtWay->moveCursor(QTextCursor::End);
    QTest::keyClicks(ui.txtWay, u"+a"_s);
    ui.TreWay->setFocus();
    QCoreApplication::processEvents(); // the editor left: its text is written
    ui.txtWay->setFocus();
    QTest::keyClicks(ui.txtWay, u"+b"_s);
    ASSERT_EQ(app.Document.Game()->HeadData.WayGet(0, 2), u"1+a+b"_s);
    std::printf("typed\n");
    std::fflush(stdout);
    for (;;)
        QThread::msleep(1000);
}

class WayTypingKillTest : public test::ProgramFolderTest {};

// Killed while typing, the program loses what was typed since the editor
// was last left, and no more: the data file is whole and holds the formula
// as it was then.
TEST_F(WayTypingKillTest, AKillLosesOnlyWhatWasTypedSinceTheEditorWasLeft)
{
    MakeTypingGame(ProgramPath(u"Lottor/typing"_s));
    ASSERT_FALSE(HasFatalFailure());
    QProcess child;
    test::StartChildTest(child, u"WayTypingChild.DISABLED_TypesUntilKilled"_s,
                         {{QString::fromLatin1(kTypingFolderVariable), m_dir.path()}});
    ASSERT_FALSE(HasFatalFailure());
    QByteArray output;
    QDeadlineTimer deadline(30000);
    while (!output.contains("typed") && !deadline.hasExpired() && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    ASSERT_TRUE(output.contains("typed"))
        << output.toStdString() << child.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(StoredFormula(ProgramPath(u"Lottor/typing"_s), 0), u"1+a"_s);
}

} // namespace
} // namespace kelton
