// The game list as runs that end otherwise than by their exit leave it. A
// game added in a run killed before its exit (a child process, killed) is
// listed at the next start; a game deleted in a run killed at any step of
// the deletion is whole and listed, or gone; a listed game whose file is
// gone leaves the list, default or not; a list that cannot be written is
// told when it changes, with the remedy that fits, and the next start lists
// the game all the same. The list was once written at the first start and
// at the exit alone.

#include <cerrno>
#include <csignal>
#include <optional>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include "data/app_state.h"
#include "data/first_start.h"
#include "data/lottor_data.h"
#include "data/settings.h"
#include "engine/stat.h"
#include "game_window_test.h"
#include "games/new_game.h"
#include "games/ui/game_windows.h"
#include "games/ui/lotto_logo.h"
#include "games/ui/lotto_reg.h"
#include "host/ui/app_context.h"
#include "platform/save_file.h"
#include "platform/system_error.h"
#include "shell/lottor_loader.h"
#include "shell/ui/mdi_main.h"
#include "shell/ui/shell_start.h"

namespace kelton::test {
namespace {

using namespace Qt::StringLiterals;

constexpr char kGameListFolderVariable[] = "KELTON_GAMELIST_FOLDER";
constexpr char kGameListKillVariable[] = "KELTON_GAMELIST_KILL";

// The program's windows for the game list, as main() installs them, over a
// fresh context; no web page at start.
struct GameListRun : AppContext {
    GameListRun()
    {
        InstallShellWindows(Windows, State);
        InstallGameWindows(Windows, State);
        Windows.OnlineInfoAtStart = false;
    }
};

QStringList GameNames(const CLottoItem& items)
{
    QStringList names;
    for (int16_t i = 0; i < items.LottoCount(); ++i)
        names << items.LottoItemGet(i, CLottoItem::kItemName);
    return names;
}

// The new-game dialog makes the three-digit game "我的3D".
void MakeMy3D(FLottoReg& reg)
{
    reg.txtLottorName()->setText(u"我的3D"_s);
    reg.txtBcDataLen()->setText(u"9"_s);
    reg.txtBcMain()->setText(u"3"_s);
    reg.CmdOK()->click();
}

// The program on the parent's folder as a child runs it: its chooser
// opened from the menu, each modal dialog worked by work (with what the
// message boxes said), which has the process killed; a run that ends
// otherwise fails.
void RunChooserUntilKilled(const std::function<void(QDialog&, const FakeBoxes&)>& work)
{
    SetProgramFolder(qEnvironmentVariable(kGameListFolderVariable));
    FakeBoxes boxes;
    const ScopedService<IMessageBoxes> answered(&boxes);
    const ScopedService<LottorLoader> loader(&OpenLottorFile);
    const ScopedService<ModalRunner> runner([&](QDialog& dialog) {
        work(dialog, boxes);
        return dialog.result();
    });
    GameListRun run;
    MDIMain main(run);
    main.MDIForm_Load();
    main.Entry(MainCommand::SysDataLottor)->trigger();
    ADD_FAILURE() << "not killed; said: " << boxes.Texts.join(u'|').toStdString();
}

// The child: the program on the parent's folder adds "我的3D" through the
// chooser and is killed, once the game's data file is written (before the
// list is), or once the add was told.
TEST(GameListChild, DISABLED_AddsAGameAndIsKilled)
{
    const bool beforeTheList = qEnvironmentVariable(kGameListKillVariable) == QLatin1String("file");
    RunChooserUntilKilled([beforeTheList](QDialog& dialog, const FakeBoxes& boxes) {
        if (auto* reg = qobject_cast<FLottoReg*>(&dialog)) {
            MakeMy3D(*reg);
            if (beforeTheList && reg->ClickOk()) // its data file written
                ::raise(SIGKILL);
        } else if (auto* chooser = qobject_cast<FLottoLogo*>(&dialog)) {
            chooser->CmdLottoAdd()->click();
            if (!beforeTheList && boxes.Texts == QStringList{u"已经增加了新的彩票玩法！"_s})
                ::raise(SIGKILL);
        }
    });
}

// Kills the process when the file or folder named is synced.
class KillAtSync : public IFileSyncWatch {
public:
    explicit KillAtSync(QString path) : m_path(std::move(path)) {}
    void Synced(const QString& path) override
    {
        if (path == m_path)
            ::raise(SIGKILL);
    }

private:
    QString m_path;
};

// The child: the program on the parent's folder deletes "Pick 3" through
// the chooser and is killed at the step named: "statistics" as the list
// without the game is being written (its content on disk, not yet in
// place), "list" once that list is in place, "deleted" once the deletion
// is done.
TEST(GameListChild, DISABLED_DeletesAGameAndIsKilled)
{
    const QString kill = qEnvironmentVariable(kGameListKillVariable);
    RunChooserUntilKilled([&kill](QDialog& dialog, const FakeBoxes&) {
        auto* chooser = qobject_cast<FLottoLogo*>(&dialog);
        if (!chooser)
            return;
        const QString list = ProgramPath(u"Kelt.dat"_s);
        KillAtSync killer(kill == QLatin1String("statistics") ? list
                          : kill == QLatin1String("list")     ? QFileInfo(list).absolutePath()
                                                              : QString());
        for (int r = 0; r < chooser->RowCount(); ++r) {
            if (chooser->RowName(r) == u"Pick 3"_s)
                chooser->SelectRow(r);
        }
        {
            const ScopedService<IFileSyncWatch> watched(&killer);
            chooser->CmdLottoDel()->click();
        }
        if (kill == QLatin1String("deleted"))
            ::raise(SIGKILL);
    });
}

// A program folder with three games, "福彩3D" (the default), "Pick 3" and
// "排列三", listed by the settings file; the chooser is not shown at start.
class GameListTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        MakeGames();
    }

    void MakeGames()
    {
        m_loader.emplace(OpenLottorFile);
        AppState written; // what an earlier run left
        IniSystem(written);
        written.LottoItems.LottoGroupAdd(u"全部彩票"_s);
        for (const QString& name : {u"福彩3D"_s, u"Pick 3"_s, u"排列三"_s}) {
            const std::optional<CreatedGame> game = MakeDigitGame(name);
            ASSERT_TRUE(game);
            m_games << game->Path;
            written.LottoItems.LottoAdd(u"0"_s, game->Name, game->Path);
        }
        written.LottoItems.SetSelectItem(0);
        written.SettingRecord.SetShowChooser(kFalse);
        ASSERT_TRUE(SaveSetFile(written, QString::fromLatin1(kSetFileKey)));
    }

    // The program started on the folder, with the windows main() installs
    // for the game list.
    MDIMain& StartProgram()
    {
        InstallShellWindows(Windows(), State());
        InstallGameWindows(Windows(), State());
        Windows().OnlineInfoAtStart = false;
        return Start();
    }

    void Trigger(MainCommand command) const { m_main->Entry(command)->trigger(); }

    // The child test run on this program folder, told where to be killed,
    // and killed.
    void RunChildUntilKilled(const QString& test, const char* kill)
    {
        QProcess child;
        StartChildTest(child, test,
                       {{QString::fromLatin1(kGameListFolderVariable), m_dir.path()},
                        {QString::fromLatin1(kGameListKillVariable), QLatin1String(kill)}});
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput();
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << output.toStdString();
    }

    // What the next start finds: the games listed, what it says, and the
    // game it opens (the caption). The run before ends without its exit, as
    // a killed one does, and so does this one.
    struct NextStartSeen {
        QStringList Games;
        QStringList Said;
        QString Caption;
    };
    NextStartSeen NextStart()
    {
        delete m_main;
        m_main = nullptr;
        FlushDeletes();
        m_boxes.Texts.clear();
        GameListRun run;
        MDIMain main(run);
        main.MDIForm_Load();
        return {GameNames(run.State.LottoItems), m_boxes.Texts, main.windowTitle()};
    }

    QString Unlisted(const QString& name) const
    {
        return u"彩票数据文件夹 "_s + QDir::toNativeSeparators(ProgramPath(u"Lottor"_s)) +
               u" 中的 1 种彩票不在彩票列表中，已重新列出：["_s + name + u"]。"_s;
    }

    QStringList m_games; // their data files, as the list names them
};

TEST_F(GameListTest, AGameAddedInARunKilledIsListedAtTheNextStart)
{
    const QByteArray settings = FileBytes(ProgramPath(u"Kelt.dat"_s));
    struct Case {
        const char* kill;
        QStringList said; // by the next start
    };
    const Case cases[] = {{"file", {Unlisted(u"我的3D"_s)}}, {"added", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kill);
        {
            QFile file(ProgramPath(u"Kelt.dat"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(settings), settings.size());
        }
        ASSERT_TRUE(CLottorData::DeleteDataFiles(u"Lottor/lottor1003"_s, u"我的3D"_s).isEmpty());

        RunChildUntilKilled(u"GameListChild.DISABLED_AddsAGameAndIsKilled"_s, c.kill);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(CLottorData::DataFileGameName(u"Lottor/lottor1003"_s), u"我的3D"_s);

        // The next start lists the game, saying so when it had to; the one
        // after finds it in the list.
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            const NextStartSeen seen = NextStart();
            EXPECT_EQ(seen.Games, QStringList({u"福彩3D"_s, u"Pick 3"_s, u"排列三"_s, u"我的3D"_s}));
            EXPECT_EQ(seen.Said, start == 0 ? c.said : QStringList());
            EXPECT_TRUE(seen.Caption.endsWith(u" - [福彩3D]"_s)) << seen.Caption.toStdString();
        }
    }
}

// A run killed at any step of a deletion leaves, at the next start, the
// game whole and listed or gone: never listed without its files, and never
// changed without a word. Its statistics go first (a game opens without
// them), then the list without it is written, then its data file goes; a
// game the list lacks is listed again, and the start says so. The deletion
// once removed the files first and wrote the list last: a run killed in
// between left the game listed without its files, and the start said
// nothing.
TEST_F(GameListTest, AGameDeletedInARunKilledIsWholeOrGoneAtTheNextStart)
{
    const QString settingsFile = ProgramPath(u"Kelt.dat"_s);
    const QByteArray settings = FileBytes(settingsFile);
    const QString data = CLottorData::FullDataPath(m_games[1]);
    const QByteArray game = FileBytes(data);
    struct Case {
        const char* kill;
        QStringList games; // listed at the next start
        QStringList said;  // by it
        bool statistics;   // left
        bool dataFile;     // left
    };
    const Case cases[] = {
        {"statistics", {u"福彩3D"_s, u"Pick 3"_s, u"排列三"_s}, {}, false, true},
        {"list", {u"福彩3D"_s, u"排列三"_s, u"Pick 3"_s}, {Unlisted(u"Pick 3"_s)}, false, true},
        {"deleted", {u"福彩3D"_s, u"排列三"_s}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kill);
        for (const auto& [file, bytes] : {std::pair{settingsFile, settings}, std::pair{data, game}}) {
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            ASSERT_EQ(written.write(bytes), bytes.size());
        }
        {
            CLottorData opened; // its statistics, as a game used has them
            ASSERT_FALSE(opened.OpenData(CStat::kViewCount, m_games[1]));
        }

        RunChildUntilKilled(u"GameListChild.DISABLED_DeletesAGameAndIsKilled"_s, c.kill);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(QFileInfo::exists(CLottorData::StatPath(data, 0)), c.statistics);
        EXPECT_EQ(QFileInfo::exists(data), c.dataFile);

        // The next start lists the game whole or not at all, saying so when
        // it listed it again; the one after finds the list as it left it.
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            const NextStartSeen seen = NextStart();
            EXPECT_EQ(seen.Games, c.games);
            EXPECT_EQ(seen.Said, start == 0 ? c.said : QStringList());
            EXPECT_TRUE(seen.Caption.endsWith(u" - [福彩3D]"_s)) << seen.Caption.toStdString();
        }
        AppState read;
        IniSystem(read);
        for (int16_t i = 0; i < read.LottoItems.LottoCount(); ++i) {
            const QString path = read.LottoItems.LottoItemGet(i, CLottoItem::kItemPath);
            EXPECT_FALSE(CLottorData::DataFileGameName(path).isEmpty()) << path.toStdString();
        }
    }
}

TEST_F(GameListTest, AGameDeletedInARunKilledIsNotListedAgain)
{
    StartProgram();
    OnChooserRow(u"Pick 3"_s, [](FLottoLogo& chooser) {
        chooser.CmdLottoDel()->click();
        EXPECT_EQ(chooser.RowCount(), 2);
    });
    Trigger(MainCommand::SysDataLottor);
    EXPECT_EQ(m_boxes.Texts, QStringList{u"确定要删除[Pick 3]彩票玩法吗?"_s});
    EXPECT_FALSE(QFileInfo::exists(CLottorData::FullDataPath(m_games[1])));

    const NextStartSeen seen = NextStart();
    EXPECT_EQ(seen.Games, QStringList({u"福彩3D"_s, u"排列三"_s}));
    EXPECT_EQ(seen.Said, QStringList());
}

// The list written in the run keeps the games where the chooser has them:
// the game chosen after a deletion is the one chosen.
TEST_F(GameListTest, AGameChosenAfterADeletionIsTheOneChosen)
{
    StartProgram();
    OnChooserRow(u"Pick 3"_s, [this](FLottoLogo& chooser) {
        chooser.CmdLottoDel()->click();
        for (int r = 0; r < chooser.RowCount(); ++r) {
            if (chooser.RowName(r) == u"排列三"_s)
                chooser.SelectRow(r);
        }
        chooser.cmdSel()->click();
        EXPECT_EQ(State().LottoItems.LottoItemGet(State().LottoItems.SelectItem(), CLottoItem::kItemName),
                  u"排列三"_s);
    });
    Trigger(MainCommand::SysDataLottor);
    EXPECT_TRUE(m_main->windowTitle().endsWith(u" - [排列三]"_s)) << m_main->windowTitle().toStdString();
}

// A default game whose files a run deleted before it was killed: the list
// it left names the game, whose file is gone. The start cannot open it; the
// chooser takes it off the list all the same, and the default moves to a
// game that exists. It was once refused as the default until another game
// had been opened.
TEST_F(GameListTest, ADefaultGameWhoseFileIsGoneLeavesTheList)
{
    ASSERT_TRUE(CLottorData::DeleteDataFiles(m_games[0], u"福彩3D"_s).isEmpty());
    StartProgram();
    ASSERT_EQ(m_boxes.Texts.size(), 1); // it cannot be opened
    EXPECT_TRUE(m_boxes.Texts[0].contains(CLottorData::FullDataPath(m_games[0])))
        << m_boxes.Texts[0].toStdString();
    ASSERT_EQ(State().LottoItems.SelectItem(), 0);

    m_boxes.Texts.clear();
    OnChooserRow(u"福彩3D"_s, [this](FLottoLogo& chooser) {
        chooser.CmdLottoDel()->click();
        EXPECT_EQ(chooser.RowCount(), 2);
        EXPECT_EQ(State().LottoItems.LottoItemGet(State().LottoItems.SelectItem(), CLottoItem::kItemName),
                  u"Pick 3"_s);
    });
    Trigger(MainCommand::SysDataLottor);
    EXPECT_EQ(m_boxes.Texts, QStringList{u"确定要删除[福彩3D]彩票玩法吗?"_s});

    const NextStartSeen seen = NextStart();
    EXPECT_EQ(seen.Games, QStringList({u"Pick 3"_s, u"排列三"_s}));
    EXPECT_EQ(seen.Said, QStringList());
    EXPECT_TRUE(seen.Caption.endsWith(u" - [Pick 3]"_s)) << seen.Caption.toStdString();
}

// A data file that cannot be removed (a game folder on a disk that went
// read-only, the game never opened, so without statistics) keeps its game:
// the list, written without it, is written again with it, in its place.
TEST_F(GameListTest, AGameWhoseDataFileStaysStaysListedInItsPlace)
{
    StartProgram();
    {
        const ReadOnlyFolder readOnly(ProgramPath(u"Lottor"_s));
        SKIP_WITHOUT_SMALL_DISK(readOnly);
        OnChooserRow(u"Pick 3"_s, [](FLottoLogo& chooser) {
            chooser.CmdLottoDel()->click();
            EXPECT_EQ(chooser.RowCount(), 3);
        });
        Trigger(MainCommand::SysDataLottor);
    }
    EXPECT_EQ(m_boxes.Texts,
              QStringList({u"确定要删除[Pick 3]彩票玩法吗?"_s,
                           u"删除失败!\n无法删除文件："_s +
                               QDir::toNativeSeparators(CLottorData::FullDataPath(m_games[1])) + u'\n' +
                               SystemErrorText(EROFS)}));

    const NextStartSeen seen = NextStart();
    EXPECT_EQ(seen.Games, QStringList({u"福彩3D"_s, u"Pick 3"_s, u"排列三"_s}));
    EXPECT_EQ(seen.Said, QStringList());
}

// The same program folder on a small disk.
class GameListFullDiskTest : public GameListTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        SKIP_WITHOUT_SMALL_DISK(m_disk);
        SetProgramFolder(m_disk.Path());
        MakeGames();
    }

    SmallDisk m_disk;
};

// A game added when the disk has room for its data file and no more: the
// add says at once that the list could not be written, naming the file and
// why. The run killed before its exit, the next start lists the game.
TEST_F(GameListFullDiskTest, AListThatCannotBeWrittenIsToldAndTheNextStartListsTheGame)
{
    StartProgram();
    OnModal<FLottoLogo>([this](FLottoLogo& chooser) {
        OnModal<FLottoReg>([this](FLottoReg& reg) {
            MakeMy3D(reg);
            ASSERT_TRUE(m_disk.Fill());
        });
        chooser.CmdLottoAdd()->click();
        EXPECT_EQ(chooser.RowCount(), 4);
    });
    Trigger(MainCommand::SysDataLottor);
    ASSERT_EQ(m_boxes.Texts.size(), 1);
    const QStringList lines = m_boxes.Texts[0].split(u'\n');
    ASSERT_EQ(lines.size(), 5) << m_boxes.Texts[0].toStdString();
    EXPECT_EQ(lines[0], u"已经增加了新的彩票玩法！"_s);
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2],
              u"彩票列表未能写入设置文件："_s + QDir::toNativeSeparators(m_disk.FilePath(u"Kelt.dat"_s)));
    EXPECT_EQ(lines[3], SystemErrorText(ENOSPC));
    EXPECT_EQ(lines[4], u"有了空间后，退出程序时将再次尝试写入。"_s);

    // The exit cannot write it either, and says the list is lost with it.
    m_boxes.Texts.clear();
    m_main->MDIForm_Unload();
    EXPECT_EQ(m_boxes.Texts, QStringList{u"设置文件无法保存，本次运行中的更改（如彩票列表）未能保存："_s +
                                         m_disk.FilePath(u"Kelt.dat"_s) + u'\n' + SystemErrorText(ENOSPC)});

    m_disk.Free();
    const NextStartSeen seen = NextStart();
    EXPECT_EQ(seen.Games, QStringList({u"福彩3D"_s, u"Pick 3"_s, u"排列三"_s, u"我的3D"_s}));
    EXPECT_EQ(seen.Said, QStringList{Unlisted(u"我的3D"_s)});
}

// 删除彩票 when the list without the game cannot be written: the game stays
// listed with its data file, and the message names the file, why, and the
// remedy that fits the cause; a settings file made read-only is told as a
// game's file made read-only is. Mended, the deletion goes through. The
// deletion once removed the files all the same, and a run that ended
// before its exit listed the game without them. A game added while the
// settings file is read-only is told the same way.
TEST_F(GameListFullDiskTest, ADeletionTheListCannotTakeKeepsTheGameAndSaysWhatToMend)
{
    const QString settings = m_disk.FilePath(u"Kelt.dat"_s);
    const QString data = CLottorData::FullDataPath(m_games[1]);
    const QString unwritten = u"彩票列表未能写入设置文件："_s + QDir::toNativeSeparators(settings) + u'\n';
    StartProgram();
    for (const WriteBlock& row : WriteBlocks()) {
        SCOPED_TRACE(row.Name);
        std::optional<WriteBlocked> blocked(std::in_place, row, m_disk, settings, m_disk.Path());
        SKIP_WITHOUT_SMALL_DISK(*blocked);
        ASSERT_TRUE(blocked->Made());
        m_boxes.Texts.clear();
        OnChooserRow(u"Pick 3"_s, [](FLottoLogo& chooser) {
            const int rows = chooser.RowCount();
            chooser.CmdLottoDel()->click();
            EXPECT_EQ(chooser.RowCount(), rows);
        });
        Trigger(MainCommand::SysDataLottor);
        EXPECT_EQ(m_boxes.Texts, QStringList({u"确定要删除[Pick 3]彩票玩法吗?"_s,
                                              u"删除失败!\n"_s + unwritten + row.Reason +
                                                  u"\n[Pick 3]仍在彩票列表中，数据文件没有删除；"_s +
                                                  row.When + u"再删除即可。"_s}));
        EXPECT_TRUE(QFileInfo::exists(data));

        if (row.Made == WriteBlock::Cause::ReadOnlyFile) {
            m_boxes.Texts.clear();
            OnModal<FLottoLogo>([this](FLottoLogo& chooser) {
                OnModal<FLottoReg>([](FLottoReg& reg) { MakeMy3D(reg); });
                chooser.CmdLottoAdd()->click();
            });
            Trigger(MainCommand::SysDataLottor);
            EXPECT_EQ(m_boxes.Texts, QStringList{u"已经增加了新的彩票玩法！\n\n"_s + unwritten + row.Reason +
                                                 u"\n有了写入权限后，退出程序时将再次尝试写入。"_s});
        }
    }

    m_boxes.Texts.clear();
    OnChooserRow(u"Pick 3"_s, [](FLottoLogo& chooser) { chooser.CmdLottoDel()->click(); });
    Trigger(MainCommand::SysDataLottor);
    EXPECT_EQ(m_boxes.Texts, QStringList{u"确定要删除[Pick 3]彩票玩法吗?"_s});
    EXPECT_FALSE(QFileInfo::exists(data));

    // The list is in the file: an exit that cannot write the settings does
    // not name it among the changes lost.
    m_main->Entry(MainCommand::SysBar)->trigger();
    ASSERT_TRUE(m_disk.Fill());
    m_boxes.Texts.clear();
    m_main->MDIForm_Unload();
    EXPECT_EQ(m_boxes.Texts, QStringList{u"设置文件无法保存，本次运行中的更改未能保存："_s + settings +
                                         u'\n' + SystemErrorText(ENOSPC)});
    m_disk.Free();
    const NextStartSeen seen = NextStart();
    EXPECT_EQ(seen.Games, QStringList({u"福彩3D"_s, u"排列三"_s, u"我的3D"_s}));
    EXPECT_EQ(seen.Said, QStringList());
}

} // namespace
} // namespace kelton::test
