// The program as it starts on a machine that has never run it: the data
// folder is seeded with the sample game, which opens with its statistics.

#include <cerrno>

#include <sys/mount.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "core/msg_service.h"
#include "data/app_state.h"
#include "data/first_start.h"
#include "data/lottor_data.h"
#include "data/settings.h"
#include "engine/stat.h"
#include "engine/stat_file.h"
#include "engine/stat_record.h"
#include "host/ui/app_context.h"
#include "host/ui/shell_windows.h"
#include "platform/disk_space.h"
#include "platform/gbk.h"
#include "platform/help_pages.h"
#include "platform/program_folder.h"
#include "platform/system_error.h"
#include "platform/ui/message_box.h"
#include "qt_app_env.h"
#include "shell/lottor_loader.h"
#include "shell/ui/mdi_main.h"
#include "shell/ui/shell_start.h"
#include "shell_test_fakes.h"
#include "support/open_game.h"
#include "support/small_game.h"
#include "support/test_support.h"

namespace kelton {
namespace {

class NoBoxes : public IMessageBoxes {
public:
    QMessageBox::StandardButton Show(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                     QMessageBox::StandardButtons) override
    {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
        return QMessageBox::Ok;
    }
};

// What a run of the program starts from: its windows, but no web page on a
// test machine.
struct RunContext : AppContext {
    RunContext()
    {
        InstallShellWindows(Windows, State);
        Windows.OnlineInfoAtStart = false;
    }
};

class FirstStartTest : public test::ProgramFolderTest {
protected:
    NoBoxes m_boxes;
    ScopedService<IMessageBoxes> m_boxesInstalled{&m_boxes};
    ScopedService<LottorLoader> m_loader{&OpenLottorFile};
};

TEST_F(FirstStartTest, OpensOnTheSampleGameWithItsStatistics)
{
    for (int start = 0; start < 2; ++start) {
        RunContext run;
        MDIMain main(run);
        main.MDIForm_Load();
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Kelton 2.04 - [福彩3D]")) << "start " << start;
        EXPECT_TRUE(main.Entry(MainCommand::DataRefresh)->isEnabled());
        ASSERT_TRUE(test::OpenGame(run.State));
        const CLottorData& game = *test::OpenGame(run.State);
        EXPECT_EQ(game.NumCount(), 8374);
        EXPECT_EQ(game.NumName(0), 2002001);
        EXPECT_EQ(game.NumName(8373), 2025217);
        for (int16_t v = 0; v < 8; ++v)
            EXPECT_EQ(game.StatView(v)->RecordCount(), 8375) << "view " << v;
        main.MDIForm_Unload();
    }
}

// The game begun as the program starts, before the main window is built,
// opens as one made while the window loads, and the settings list it.
TEST_F(FirstStartTest, AGameBegunBeforeTheWindowOpensAsOneMadeDuringTheStart)
{
    RunContext run;
    BeginFirstStart(run.Windows);
    MDIMain main(run);
    main.MDIForm_Load();
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Kelton 2.04 - [福彩3D]"));
    ASSERT_TRUE(test::OpenGame(run.State));
    const CLottorData& game = *test::OpenGame(run.State);
    EXPECT_EQ(game.NumCount(), 8374);
    for (int16_t v = 0; v < 8; ++v)
        EXPECT_EQ(game.StatView(v)->RecordCount(), 8375) << "view " << v;
    EXPECT_FALSE(CMsg().IsBusy());
    main.MDIForm_Unload();

    AppState read;
    IniSystem(read);
    ASSERT_EQ(read.LottoItems.LottoCount(), 1);
    EXPECT_EQ(read.LottoItems.LottoItemGet(0, CLottoItem::kItemPath), QStringLiteral("Lottor/lottor1000"));

    // The next start finds games and begins nothing.
    RunContext next;
    BeginFirstStart(next.Windows);
    ASSERT_TRUE(next.Windows.SeedFirstStart);
    EXPECT_EQ(next.Windows.SeedFirstStart(read).Code, SeedOutcome::Result::NotNeeded);
}

// A settings file that cannot be read (empty, cut, zeroed, foreign: an empty
// one is what a full disk used to leave) started the program with no game,
// without a word, and every exit threw the run's changes away. The user is
// told at start, naming the file, and may set it aside.
class UnreadableSettingsTest : public test::ProgramFolderTest {
protected:
    void WriteSettingsBytes(const QByteArray& bytes)
    {
        QFile file(ProgramPath(QStringLiteral("Kelt.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QString Question() const
    {
        return QStringLiteral("设置文件无法读取：\n") +
               QDir::toNativeSeparators(ProgramPath(QStringLiteral("Kelt.dat"))) +
               QStringLiteral(
                   "\n\n彩票列表和程序的设置都保存在这个文件中，它可能已经损坏。\n按确定将它改名为 "
                   "Kelt.unreadable.dat 保留下来，重新开始：安装示例彩票，并重新列出彩票数据文件夹 ") +
               QDir::toNativeSeparators(ProgramPath(QStringLiteral("Lottor"))) +
               QStringLiteral(" 中的全部彩票；\n按取消不改动这个文件，本次运行中的更改将不会保存。");
    }

    test::FakeBoxes m_boxes;
    ScopedService<IMessageBoxes> m_boxesInstalled{&m_boxes};
    ScopedService<LottorLoader> m_loader{&OpenLottorFile};
};

// Set aside, the file keeps its bytes under a new name, and the program
// starts as on a first start, with the sample game; the other games whose
// files its folder holds are listed again under the names their files hold,
// each once (a file that is no game's is not, nor a link to a game's file);
// the settings are saved again.
TEST_F(UnreadableSettingsTest, SetAsideTheProgramStartsAfreshWithTheSampleGame)
{
    WriteSettingsBytes(QByteArray());
    ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("Lottor"))));
    QFile other(ProgramPath(QStringLiteral("Lottor/lottor1003")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    test::SmallGame(ProgramPath(QStringLiteral("Lottor/lottor1001")), {"123", "456"});
    // A link to a game's file lists that game no second time.
    ASSERT_TRUE(QFile::link(ProgramPath(QStringLiteral("Lottor/lottor1001")),
                            ProgramPath(QStringLiteral("Lottor/a-link"))));
    {
        RunContext run;
        BeginFirstStart(run.Windows);
        MDIMain main(run);
        main.MDIForm_Load();
        ASSERT_EQ(m_boxes.Texts, QStringList({Question()}));
        EXPECT_EQ(m_boxes.Titles, QStringList({"系统提示！"}));
        EXPECT_EQ(Bytes(ProgramPath(QStringLiteral("Kelt.unreadable.dat"))), QByteArray());
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Kelton 2.04 - [福彩3D]"));
        ASSERT_TRUE(test::OpenGame(run.State));
        EXPECT_EQ(test::OpenGame(run.State)->NumCount(), 8374);
        main.MDIForm_Unload();
        EXPECT_EQ(m_boxes.Texts.size(), 1);
    }
    AppState read; // what the next start reads
    IniSystem(read);
    EXPECT_EQ(read.SetFileState, SettingsFileState::Loaded);
    const CLottoItem& items = read.LottoItems;
    ASSERT_EQ(items.LottoCount(), 2);
    EXPECT_EQ(items.LottoItemGet(0, CLottoItem::kItemName), QStringLiteral("T"));
    EXPECT_EQ(items.LottoItemGet(0, CLottoItem::kItemPath), QStringLiteral("Lottor/lottor1001"));
    EXPECT_EQ(items.LottoItemGet(1, CLottoItem::kItemPath), QStringLiteral("Lottor/lottor1000"));
    EXPECT_EQ(items.SelectItem(), 1);

    // The game listed again opens with its draws.
    CLottorData relisted;
    ASSERT_FALSE(relisted.OpenData(8, items.LottoItemGet(0, CLottoItem::kItemPath)));
    EXPECT_EQ(relisted.NumCount(), 2);
}

// A settings file that is gone over a game folder that holds games: the
// start lists them again with the sample game, and says so once. It once
// started with an empty chooser, said nothing, and nothing in the program
// could list the games again.
TEST_F(FirstStartTest, AMissingSettingsFileListsTheGamesOfTheFolderAgainAndSaysSo)
{
    test::SmallGame(ProgramPath(QStringLiteral("Lottor/lottor1001")), {"123", "456"});
    test::FakeBoxes boxes;
    const ScopedService<IMessageBoxes> boxesInstalled(&boxes);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        RunContext run;
        BeginFirstStart(run.Windows);
        MDIMain main(run);
        main.MDIForm_Load();
        const CLottoItem& items = run.State.LottoItems;
        ASSERT_EQ(items.LottoCount(), 2);
        EXPECT_EQ(items.LottoItemGet(0, CLottoItem::kItemName), QStringLiteral("T"));
        EXPECT_EQ(items.LottoItemGet(0, CLottoItem::kItemPath), QStringLiteral("Lottor/lottor1001"));
        EXPECT_EQ(items.LottoItemGet(1, CLottoItem::kItemPath), QStringLiteral("Lottor/lottor1000"));
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Kelton 2.04 - [福彩3D]"));
        main.MDIForm_Unload();
        // Said at the first start alone: the next reads the list written.
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_EQ(boxes.Texts[0], QStringLiteral("没有找到设置文件 ") +
                                      QDir::toNativeSeparators(ProgramPath(QStringLiteral("Kelt.dat"))) +
                                      QStringLiteral("，彩票列表已重新建立：彩票数据文件夹 ") +
                                      QDir::toNativeSeparators(ProgramPath(QStringLiteral("Lottor"))) +
                                      QStringLiteral(" 中的 1 种彩票已重新列出：[T]。"));
        EXPECT_EQ(boxes.Titles, QStringList({"系统提示！"}));
    }
}

// Kept, the file is left as it is, and the exit says that the run's
// changes were not saved; the game list, which did not change, is not
// named among them.
TEST_F(UnreadableSettingsTest, KeptTheFileStaysAndTheExitSaysTheChangesWereNotSaved)
{
    AppState good;
    IniSystem(good);
    ASSERT_TRUE(SaveSetFile(good, QString::fromLatin1(kSetFileKey)));
    const QByteArray written = Bytes(ProgramPath(QStringLiteral("Kelt.dat")));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut", written.left(written.size() / 2)},
        {"zeroed", QByteArray(written.size(), '\0')},
        {"foreign", QByteArray("\x89PNG\r\n\x1a\n").leftJustified(600, '\x7F')},
    };
    m_boxes.Answer = QMessageBox::Cancel;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettingsBytes(c.bytes);
        m_boxes.Texts.clear();
        RunContext run;
        MDIMain main(run);
        main.MDIForm_Load();
        ASSERT_EQ(m_boxes.Texts, QStringList({Question()}));
        EXPECT_FALSE(test::OpenGame(run.State));
        main.Entry(MainCommand::SysBar)->trigger(); // a change the exit cannot save
        main.MDIForm_Unload();
        ASSERT_EQ(m_boxes.Texts.size(), 2);
        EXPECT_EQ(m_boxes.Texts[1], QStringLiteral("设置文件无法保存，本次运行中的更改未能保存：") +
                                        ProgramPath(QStringLiteral("Kelt.dat")) +
                                        QStringLiteral("\n启动时无法读取这个文件，它保持原样。"));
        EXPECT_TRUE(Bytes(ProgramPath(QStringLiteral("Kelt.dat"))) == c.bytes);
        EXPECT_FALSE(QFileInfo::exists(ProgramPath(QStringLiteral("Kelt.unreadable.dat"))));
    }
}

// A file that cannot be renamed (a read-only folder) is said so, and the
// run goes on as with the file kept.
TEST(UnreadableSettingsReadOnlyTest, AFileThatCannotBeSetAsideIsSaidSo)
{
    test::SmallDisk disk;
    SKIP_WITHOUT_SMALL_DISK(disk);
    SetProgramFolder(disk.Path());
    {
        QFile file(ProgramPath(QStringLiteral("Kelt.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(disk.Path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                      nullptr),
              0);
    test::FakeBoxes boxes;
    const ScopedService<IMessageBoxes> boxesInstalled(&boxes);
    {
        RunContext run;
        MDIMain main(run);
        main.MDIForm_Load();
        ASSERT_EQ(boxes.Texts.size(), 2);
        EXPECT_TRUE(
            boxes.Texts[1].startsWith(QStringLiteral("设置文件无法改名：") +
                                      QDir::toNativeSeparators(ProgramPath(QStringLiteral("Kelt.dat")))))
            << boxes.Texts[1].toStdString();
        EXPECT_TRUE(boxes.Texts[1].contains(QLatin1Char('\n') + SystemErrorText(EROFS) + QLatin1Char('\n')))
            << boxes.Texts[1].toStdString();
        EXPECT_TRUE(boxes.Texts[1].endsWith(QStringLiteral("本次运行中的更改将不会保存。")));
        main.MDIForm_Unload();
        EXPECT_EQ(boxes.Texts.size(), 3);
    }
    EXPECT_TRUE(QFileInfo::exists(ProgramPath(QStringLiteral("Kelt.dat"))));
    SetProgramFolder(QString());
}

// A program folder on a small disk of its own, as a run of the program
// finds it: the messages recorded, the program's loader in force.
struct SmallDiskFolder {
    explicit SmallDiskFolder(qint64 bytes) : Disk(bytes)
    {
        if (Disk.Ready())
            SetProgramFolder(Disk.Path());
    }
    ~SmallDiskFolder() { SetProgramFolder(QString()); }
    SmallDiskFolder(const SmallDiskFolder&) = delete;
    SmallDiskFolder& operator=(const SmallDiskFolder&) = delete;

    test::SmallDisk Disk;
    test::FakeBoxes Boxes;
    ScopedService<IMessageBoxes> BoxesInstalled{&Boxes};
    ScopedService<LottorLoader> Loader{&OpenLottorFile};
};

// The game templates a start copies, there already.
void CopyTheTemplates()
{
    ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("LottorTemplate"))));
    for (const char* name : {"/LottorTemplate/3D.Ltr", "/LottorTemplate/Pick3.Ltr"})
        ASSERT_TRUE(
            QFile::copy(DefaultsFolder() + QLatin1String(name), ProgramPath(QLatin1String(name).mid(1))));
}

// A first start with room for the settings but not for the sample game:
// the user is told why, and the next start with room installs the game. A
// settings file with no game once kept the sample game out for good, and
// nothing was said.
TEST(FullDiskFirstStartTest, TellsWhyAndInstallsTheSampleGameWhenThereIsRoom)
{
    SmallDiskFolder folder(32 << 20);
    SKIP_WITHOUT_SMALL_DISK(folder.Disk);
    test::SmallDisk& disk = folder.Disk;
    test::FakeBoxes& boxes = folder.Boxes;
    // The help pages and templates a start copies are there already.
    ASSERT_GT(SeedHelpPages(ProgramPath(QStringLiteral("Help"))), 0);
    ASSERT_NO_FATAL_FAILURE(CopyTheTemplates());
    ASSERT_TRUE(disk.Fill(32 << 10));

    {
        RunContext run;
        MDIMain main(run);
        main.MDIForm_Load();
        EXPECT_FALSE(test::OpenGame(run.State));
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_TRUE(boxes.Texts[0].startsWith(QStringLiteral("示例彩票未能安装：")))
            << boxes.Texts[0].toStdString();
        main.MDIForm_Unload();
        EXPECT_EQ(boxes.Texts.size(), 1); // the settings had room
        ASSERT_TRUE(QFileInfo::exists(ProgramPath(QStringLiteral("Kelt.dat"))));
    }
    // What a new process would start from, with room again: the folder
    // moved to a disk that holds the game's statistics (some 400 MB).
    QTemporaryDir roomy;
    for (const QString& name : {QStringLiteral("Kelt.dat"), QStringLiteral("LottorTemplate/3D.Ltr")}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(roomy.filePath(name)).absolutePath()));
        ASSERT_TRUE(QFile::copy(disk.FilePath(name), roomy.filePath(name)));
    }
    SetProgramFolder(roomy.path());
    {
        RunContext run;
        MDIMain main(run);
        main.MDIForm_Load();
        EXPECT_EQ(boxes.Texts.size(), 1) << boxes.Texts.join(u'|').toStdString();
        ASSERT_TRUE(test::OpenGame(run.State));
        EXPECT_EQ(test::OpenGame(run.State)->NumCount(), 8374);
        main.MDIForm_Unload();
    }
}

// Copies a folder's files and folders into another, hidden ones but the
// small disk's filler left out.
void CopyFolder(const QString& from, const QString& to)
{
    ASSERT_TRUE(QDir().mkpath(to));
    const QDir source(from);
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            CopyFolder(entry.filePath(), target);
        } else if (entry.fileName() != QLatin1String(".filler")) {
            ASSERT_TRUE(QFile::copy(entry.filePath(), target)) << target.toStdString();
        }
    }
}

// A first start with room for the sample game's data file but not for its
// statistics (some 400 MB) writes none of them: the disk keeps its room, the
// settings file lists the sample game and the help pages are there. It says
// at once, before any game is opened, that the sample game's statistics
// could not be written, the room they need and the room free, and that they
// are made when the game opens once there is room; the opening says the
// same. The next start with room opens the game. It once left every
// statistics file cut and the disk full, with no settings file and no help
// pages, and the message named one statistics file and "这些文件可以写入后".
TEST(FullDiskFirstStartTest, SaysAtTheStartWhatCouldNotBeWritten)
{
    SmallDiskFolder folder(8 << 20);
    SKIP_WITHOUT_SMALL_DISK(folder.Disk);
    test::SmallDisk& disk = folder.Disk;
    test::FakeBoxes& boxes = folder.Boxes;
    const int helpPages = QDir(DefaultHelpFolder()).entryList(QDir::Files).size();
    const QString game = disk.FilePath(QStringLiteral("Lottor/lottor1000"));
    {
        RunContext run;
        BeginFirstStart(run.Windows);
        MDIMain main(run);
        main.MDIForm_Load();
        ASSERT_TRUE(QFileInfo::exists(game));
        for (int16_t v = 0; v < CStat::kViewCount; ++v)
            EXPECT_FALSE(QFileInfo::exists(CLottorData::StatPath(game, v))) << v;
        // The room the statistics would have taken is free.
        const DiskRoom room = RoomOnDisk(disk.Path());
        EXPECT_GT(room.Free, 6 << 20);
        EXPECT_EQ(QDir(disk.FilePath(QStringLiteral("Help"))).entryList(QDir::Files).size(), helpPages);
        AppState read;
        IniSystem(read);
        ASSERT_EQ(read.SetFileState, SettingsFileState::Loaded);
        ASSERT_EQ(read.LottoItems.LottoCount(), 1);
        EXPECT_EQ(read.LottoItems.LottoItemGet(0, CLottoItem::kItemPath),
                  QStringLiteral("Lottor/lottor1000"));

        ASSERT_EQ(boxes.Texts.size(), 2) << boxes.Texts.join(u'|').toStdString();
        const QStringList parts = boxes.Texts[0].split(QStringLiteral("\n\n"));
        ASSERT_EQ(parts.size(), 3) << boxes.Texts[0].toStdString();
        EXPECT_EQ(parts[0], QStringLiteral("以下文件无法写入："));
        // The sample history's statistics: eight files of 8,375 records.
        CLottorHead head;
        head.SetHeadStr(
            FromGbk(test::FileBytes(DefaultsFolder() + QStringLiteral("/LottorTemplate/3D.Ltr"))));
        const int64_t needed =
            CStat::kViewCount *
            room.Taken(kStatHeaderLen + 8375 * StatLayout::RecordBytes(head.BcDataLen, head.BcMain, head.BM));
        const QString roomSaid = QStringLiteral("示例彩票的分析数据：") + CLottorData::StatPath(game, 0) +
                                 QStringLiteral(" 至 lottor1000.7\n") + SystemErrorText(ENOSPC) +
                                 QStringLiteral("：分析数据需要 ") + ByteCountText(needed, true) +
                                 QStringLiteral("，磁盘上可用的只有 ");
        ASSERT_TRUE(parts[1].startsWith(roomSaid)) << parts[1].toStdString();
        // The room free before the settings file and the help pages took
        // theirs.
        const QString free = parts[1].mid(roomSaid.size());
        ASSERT_TRUE(free.endsWith(QStringLiteral("\u00A0MB"))) << free.toStdString();
        const double freeMiB = free.chopped(3).toDouble();
        EXPECT_GE(freeMiB + 0.1, double(room.Free) / (1 << 20));
        EXPECT_LT(freeMiB, 8.0);
        EXPECT_EQ(parts[2], QStringLiteral("有了空间后，分析数据在打开彩票时重新生成。"));
        EXPECT_TRUE(boxes.Texts[1].startsWith(QStringLiteral("打开彩票“福彩3D”失败，分析数据无法写入文件：")))
            << boxes.Texts[1].toStdString();
        EXPECT_TRUE(boxes.Texts[1].endsWith(QStringLiteral("有了空间后再打开这种彩票即可生成分析数据。\n"
                                                           "彩票数据文件未作任何改动。")))
            << boxes.Texts[1].toStdString();
        main.MDIForm_Unload();
    }
    // What a new process would start from, with room again.
    QTemporaryDir roomy;
    CopyFolder(disk.Path(), roomy.path());
    SetProgramFolder(roomy.path());
    const qsizetype said = boxes.Texts.size();
    {
        RunContext run;
        BeginFirstStart(run.Windows);
        MDIMain main(run);
        main.MDIForm_Load();
        EXPECT_EQ(boxes.Texts.size(), said) << boxes.Texts.join(u'|').toStdString();
        ASSERT_TRUE(test::OpenGame(run.State));
        EXPECT_EQ(test::OpenGame(run.State)->NumCount(), 8374);
        main.MDIForm_Unload();
    }
}

// A first start on a full disk whose help folder is on a disk mounted
// read-only: the statistics and the settings file wait for room, the help
// pages for a disk that can be written, and the message says so of each,
// the files of one cause together.
TEST(FullDiskFirstStartTest, EachFileThatCannotBeWrittenGetsTheRemedyOfItsCause)
{
    SmallDiskFolder folder(8 << 20);
    SKIP_WITHOUT_SMALL_DISK(folder.Disk);
    test::SmallDisk& disk = folder.Disk;
    test::FakeBoxes& boxes = folder.Boxes;
    // The game's data file and the templates are there: a first start cut
    // short before its settings file was written.
    QString definition =
        FromGbk(test::FileBytes(DefaultsFolder() + QStringLiteral("/LottorTemplate/3D.Ltr")));
    std::vector<Draw> draws;
    ASSERT_TRUE(ReadSampleHistory(test::SampleHistoryPath(), 3, draws));
    {
        CLottorData created;
        ASSERT_FALSE(
            created.CreateData(definition, QStringLiteral("Lottor/lottor1000"), kSampleFileTag, draws));
    }
    ASSERT_NO_FATAL_FAILURE(CopyTheTemplates());
    ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("Help"))));
    const test::ReadOnlyFolder help(ProgramPath(QStringLiteral("Help")));
    SKIP_WITHOUT_SMALL_DISK(help);
    ASSERT_TRUE(disk.Fill());
    {
        RunContext run;
        BeginFirstStart(run.Windows);
        MDIMain main(run);
        main.MDIForm_Load();
        ASSERT_GE(boxes.Texts.size(), 1);
        const QStringList parts = boxes.Texts[0].split(QStringLiteral("\n\n"));
        ASSERT_EQ(parts.size(), 5) << boxes.Texts[0].toStdString();
        EXPECT_TRUE(parts[1].startsWith(QStringLiteral("示例彩票的分析数据：")));
        EXPECT_TRUE(parts[2].startsWith(QStringLiteral("设置文件：")) &&
                    parts[2].endsWith(SystemErrorText(ENOSPC)))
            << parts[2].toStdString();
        EXPECT_TRUE(parts[3].startsWith(QStringLiteral("帮助页面：")) &&
                    parts[3].endsWith(SystemErrorText(EROFS)))
            << parts[3].toStdString();
        EXPECT_EQ(parts[4],
                  QStringLiteral("有了空间后，分析数据在打开彩票时重新生成，设置文件在退出程序时保存；"
                                 "磁盘可以写入后，帮助页面在下次启动时补齐。"));
        main.MDIForm_Unload();
    }
}

} // namespace
} // namespace kelton
