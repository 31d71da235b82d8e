#include "data/first_start.h"

#include <cerrno>
#include <functional>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "core/msg_service.h"
#include "data/app_state.h"
#include "data/lotto_items.h"
#include "data/lottor_data.h"
#include "data/settings.h"
#include "engine/stat.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "platform/system_error.h"
#include "sample_game.h"
#include "support/small_game.h"
#include "support/test_support.h"

namespace kelton {
namespace {

using test::ProgramFolderTest;
using test::ReadOnlyFolder;

constexpr int kSampleDraws = 8374;

class FirstStartTest : public ProgramFolderTest {
protected:
    AppState m_state; // fresh for each test: the settings not read
};

// The records a statistics file of the sample game holds, as an open
// finds them (0 for one unfinished).
int32_t ViewRecords(const QString& game, int16_t v)
{
    CLottorHead head;
    head.SetHeadStr(QStringLiteral("[LOTTONAME]\r\nx\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"));
    CStat view;
    return view.StatOpen(head, CLottorData::StatPath(game, v), v);
}

TEST_F(FirstStartTest, SeedsTheSampleGameWithItsStatistics)
{
    CLottoItem items;
    ASSERT_TRUE(SeedProgramFolder(items, m_state.SetFileState));

    // The game list names the sample as the default game, under group 0.
    ASSERT_EQ(items.LottoCount(), 1);
    EXPECT_EQ(items.SelectItem(), 0);
    EXPECT_EQ(items.LottoItemGet(0, CLottoItem::kItemName), QStringLiteral("福彩3D"));
    EXPECT_EQ(items.LottoItemGet(0, CLottoItem::kItemPath), QStringLiteral("Lottor/lottor1000"));
    EXPECT_EQ(items.LottoItemGet(0, CLottoItem::kItemGroups), QStringLiteral(" 0 "));
    ASSERT_EQ(items.LottoGroupCount(), 1);

    // Both templates are in the program folder, byte for byte.
    for (const char* name : {"3D.Ltr", "Pick3.Ltr"}) {
        const QByteArray copy =
            test::FileBytes(Path(QStringLiteral("LottorTemplate/") + QLatin1String(name)));
        EXPECT_FALSE(copy.isEmpty()) << name;
        EXPECT_EQ(copy, test::FileBytes(DefaultsFolder() + QStringLiteral("/LottorTemplate/") +
                                        QLatin1String(name)));
        EXPECT_TRUE(copy.contains("\r\n")) << name;
    }

    // The data file holds the whole history; each view holds draws + 1
    // records, so opening it rebuilds nothing.
    const QString path = Path(QStringLiteral("Lottor/lottor1000"));
    for (int16_t v = 0; v < CStat::kViewCount; ++v)
        EXPECT_EQ(ViewRecords(path, v), kSampleDraws + 1) << v;
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, QStringLiteral("Lottor/lottor1000")));
    EXPECT_EQ(game.NumCount(), kSampleDraws);
    EXPECT_EQ(game.Header().FileTag, 1000);
    EXPECT_EQ(game.NumName(0), 2002001);
    // 2002001 drew 0-7-3: units first.
    EXPECT_EQ(game.Num(1, 0), 3);
    EXPECT_EQ(game.Num(2, 0), 7);
    EXPECT_EQ(game.Num(3, 0), 0);
    EXPECT_EQ(game.NumName(kSampleDraws - 1), 2025217);
    EXPECT_EQ(game.StatView(7)->RecordCount(), kSampleDraws + 1);
}

// The statistics files of the sample game, byte for byte: their SHA-256 as
// the first start has always written them. A change in how the records are
// built must leave every byte as it was.
TEST_F(FirstStartTest, StatisticsFilesHoldTheSameBytesAsEver)
{
    static constexpr const char* kDigests[CStat::kViewCount] = {
        "ae2e316a6e6de42c89f5a163f5a36092b1b19a78f694767a06eabcdbc180fc52",
        "b6e1fe2c66e5c1947fae2cc19110f57825c7ea16ae04b77f2f2541cd7806cb7c",
        "2575b96050430158e970723bc1c82884e3931b9c3945d1d63b5d3668fdf54fc8",
        "474bba145f4265e837f3896442fd289f3a5d244bc75430e68e9cf3bc35df3693",
        "7b0f3fc5e55fa38f3b5379d2145010c0b47b5e912e560862307996b075be9e0c",
        "250fa254e6bf0bb0c7b0c01734eb34a5c7007113f807a2110c66134e564c4bf6",
        "686d49c9aca487ce37a38f13d88714becddd1b84be888afcd8121b5c6132a310",
        "5c831d73314974fe63a4cade8839115c1575b4774a29fe58728257a9da1bde1f",
    };
    CLottoItem items;
    ASSERT_TRUE(SeedProgramFolder(items, m_state.SetFileState));
    for (int16_t v = 0; v < CStat::kViewCount; ++v) {
        const QByteArray bytes =
            test::FileBytes(CLottorData::StatPath(Path(QStringLiteral("Lottor/lottor1000")), v));
        EXPECT_EQ(bytes.size(), 37 + int64_t(kSampleDraws + 1) * 6040) << "view " << v;
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString(),
                  kDigests[v])
            << "view " << v;
    }
}

TEST_F(FirstStartTest, LeavesAFolderWithGamesAlone)
{
    // A settings file, a game in the list, or a file in the games folder.
    {
        QFile f(Path(QStringLiteral("Kelt.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    CLottoItem items;
    EXPECT_FALSE(SeedProgramFolder(items, m_state.SetFileState));
    EXPECT_EQ(items.LottoCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("Lottor"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("LottorTemplate"))));
    QFile::remove(Path(QStringLiteral("Kelt.dat")));

    // A settings file read with no game, over a game folder that holds
    // something besides the sample game: the user took every game off the
    // list.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Lottor"))));
    {
        QFile f(Path(QStringLiteral("Lottor/lottor1003")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    IniSystem(m_state);
    ASSERT_TRUE(SaveSetFile(m_state, QString::fromLatin1(kSetFileKey)));
    ASSERT_EQ(m_state.SetFileState, SettingsFileState::Loaded);
    EXPECT_FALSE(SeedProgramFolder(items, m_state.SetFileState));
    EXPECT_EQ(test::FileBytes(Path(QStringLiteral("Lottor/lottor1003"))), QByteArray("mine"));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("Lottor/lottor1000"))));

    CLottoItem listed;
    listed.LottoAdd(QStringLiteral("0"), QStringLiteral("g"), QStringLiteral("/x/y"));
    QFile::remove(Path(QStringLiteral("Lottor/lottor1003")));
    QFile::remove(Path(QStringLiteral("Kelt.dat")));
    EXPECT_FALSE(SeedProgramFolder(listed, SettingsFileState::Missing));
    EXPECT_EQ(listed.LottoCount(), 1);
}

// A list started afresh (no settings file, or one set aside) lists again
// every game of the game folder, each once, under the name its file holds,
// then the sample game; what is no game's is not listed, nor a link to a
// game listed already or leading out of the folder, nor what lies beside a
// game's file (its statistics, a save of it cut short). A missing settings
// file once left every game out of reach: an empty list and nothing said.
TEST_F(FirstStartTest, AFreshListListsEachGameOfTheGameFolderOnce)
{
    const auto write = [this](const char* name, const QByteArray& bytes) {
        QFile f(Path(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    test::SmallGame(Path(QStringLiteral("Lottor/lottor1001")), {"123", "456"});
    {
        CLottorData other;
        ASSERT_FALSE(
            other.CreateData(QStringLiteral("[LOTTONAME]\r\n排列三\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"),
                             QStringLiteral("Lottor/lottor1002"), 1002));
    }
    const QByteArray game = test::FileBytes(Path(QStringLiteral("Lottor/lottor1001")));
    write("Lottor/readme.txt", "no game");
    write("Lottor/lottor1001.Xa3kQz", game); // a save cut short, complete
    write("Lottor/.lottor1001.tmp", game);
    QTemporaryDir outside;
    ASSERT_TRUE(
        QFile::copy(Path(QStringLiteral("Lottor/lottor1001")), outside.filePath(QStringLiteral("game"))));
    ASSERT_TRUE(
        QFile::link(Path(QStringLiteral("Lottor/lottor1001")), Path(QStringLiteral("Lottor/a-link"))));
    ASSERT_TRUE(
        QFile::link(Path(QStringLiteral("Lottor/lottor1000")), Path(QStringLiteral("Lottor/b-sample"))));
    ASSERT_TRUE(
        QFile::link(outside.filePath(QStringLiteral("game")), Path(QStringLiteral("Lottor/c-outside"))));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Lottor/sub"))));
    ASSERT_TRUE(
        QFile::copy(Path(QStringLiteral("Lottor/lottor1001")), Path(QStringLiteral("Lottor/sub/game"))));
    // A game of a folder inside, by the first of two links to it.
    for (const char* link : {"Lottor/d-sub", "Lottor/e-sub"})
        ASSERT_TRUE(QFile::link(Path(QStringLiteral("Lottor/sub/game")), Path(QLatin1String(link))));

    // The first start makes the sample game; the next finds its file there.
    for (const SettingsFileState state : {SettingsFileState::Missing, SettingsFileState::SetAside}) {
        SCOPED_TRACE(static_cast<int>(state));
        CLottoItem items;
        EXPECT_FALSE(ProgramFolderHasGames(items, state));
        const SeedOutcome seeded = SeedProgramFolder(items, state);
        ASSERT_EQ(seeded.Code, SeedOutcome::Result::Seeded);
        EXPECT_EQ(seeded.Relisted,
                  QStringList({QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("排列三")}));
        EXPECT_TRUE(seeded.Unwritten.empty());
        QStringList listed;
        for (int16_t i = 0; i < items.LottoCount(); ++i)
            listed << items.LottoItemGet(i, CLottoItem::kItemName) + QLatin1Char('=') +
                          items.LottoItemGet(i, CLottoItem::kItemPath) + QLatin1Char('=') +
                          items.LottoItemGet(i, CLottoItem::kItemGroups);
        EXPECT_EQ(listed, QStringList({QStringLiteral("T=Lottor/d-sub= 0 "),
                                       QStringLiteral("T=Lottor/lottor1001= 0 "),
                                       QStringLiteral("排列三=Lottor/lottor1002= 0 "),
                                       QStringLiteral("福彩3D=Lottor/lottor1000= 0 ")}));
        EXPECT_EQ(items.SelectItem(), 3);
        EXPECT_EQ(items.LottoGroupCount(), 1);
    }
    EXPECT_EQ(test::FileBytes(Path(QStringLiteral("Lottor/lottor1001"))), game);
}

// A game made in the sample game's file after the sample was deleted is
// listed again under its own name.
TEST_F(FirstStartTest, AGameInTheSampleGamesFileKeepsItsName)
{
    test::SmallGame(Path(QStringLiteral("Lottor/lottor1000")), {"123"});
    CLottoItem items;
    ASSERT_TRUE(SeedProgramFolder(items, SettingsFileState::Missing));
    ASSERT_EQ(items.LottoCount(), 1);
    EXPECT_EQ(items.LottoItemGet(0, CLottoItem::kItemName), QStringLiteral("T"));
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, items.LottoItemGet(0, CLottoItem::kItemPath)));
    EXPECT_EQ(game.NumCount(), 1);
}

// A list read from the settings file lacks the games of a run that ended
// before it wrote the list: the start lists every game file of the game
// folder that no game of the list names (the sample game's file included,
// a game made in it), once, and has the list recorded; what the list names
// by another path or through a link, what is no game's, and what lies
// beside a game's file are not listed. Such games once stayed off the list
// for good.
TEST_F(FirstStartTest, AListReadTakesTheGamesOfTheFolderItDoesNotName)
{
    test::SmallGame(Path(QStringLiteral("Lottor/lottor1001")), {"123"});
    test::SmallGame(Path(QStringLiteral("Lottor/lottor1000")), {});
    {
        CLottorData other;
        ASSERT_FALSE(
            other.CreateData(QStringLiteral("[LOTTONAME]\r\n排列三\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"),
                             QStringLiteral("Lottor/lottor1002"), 1002));
    }
    ASSERT_TRUE(
        QFile::link(Path(QStringLiteral("Lottor/lottor1001")), Path(QStringLiteral("Lottor/a-link"))));
    ASSERT_TRUE(
        QFile::copy(Path(QStringLiteral("Lottor/lottor1001")), Path(QStringLiteral("Lottor/lottor1002.3"))));
    {
        QFile f(Path(QStringLiteral("Lottor/readme.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no game");
    }
    IniSystem(m_state);
    CLottoItem& items = m_state.LottoItems;
    items.LottoGroupAdd(QStringLiteral("全部彩票"));
    items.LottoGroupAdd(QStringLiteral("3D"));
    items.LottoAdd(QStringLiteral("1"), QStringLiteral("gone"), QStringLiteral("Lottor/lottor1009"));
    items.LottoAdd(QStringLiteral("0"), QStringLiteral("T"), QStringLiteral("Lottor/../Lottor/lottor1001"));
    items.SetSelectItem(1);
    ASSERT_TRUE(SaveSetFile(m_state, QString::fromLatin1(kSetFileKey)));

    for (const int start : {1, 2}) {
        SCOPED_TRACE(start);
        AppState read;
        IniSystem(read);
        ASSERT_EQ(read.SetFileState, SettingsFileState::Loaded);
        int registered = 0;
        const SeedOutcome out = SeedProgramFolder(read.LottoItems, read.SetFileState, [&] {
            ++registered;
            ASSERT_TRUE(SaveSetFile(read, QString::fromLatin1(kSetFileKey)));
        });
        EXPECT_EQ(out.Code, SeedOutcome::Result::NotNeeded);
        QStringList listed;
        for (int16_t i = 0; i < read.LottoItems.LottoCount(); ++i)
            listed << read.LottoItems.LottoItemGet(i, CLottoItem::kItemName) + QLatin1Char('=') +
                          read.LottoItems.LottoItemGet(i, CLottoItem::kItemPath) + QLatin1Char('=') +
                          read.LottoItems.LottoItemGet(i, CLottoItem::kItemGroups);
        EXPECT_EQ(listed, QStringList({QStringLiteral("gone=Lottor/lottor1009= 1 "),
                                       QStringLiteral("T=Lottor/../Lottor/lottor1001= 0 "),
                                       QStringLiteral("T=Lottor/lottor1000= 0 "),
                                       QStringLiteral("排列三=Lottor/lottor1002= 0 ")}));
        EXPECT_EQ(read.LottoItems.SelectItem(), 1);
        // The first start lists them and records the list; the next has
        // nothing to list.
        EXPECT_EQ(out.Unlisted,
                  start == 1 ? QStringList({QStringLiteral("T"), QStringLiteral("排列三")}) : QStringList());
        EXPECT_EQ(registered, start == 1 ? 1 : 0);
    }

    // A list not read from the file (kept unreadable) takes nothing.
    CLottoItem unread;
    EXPECT_EQ(SeedProgramFolder(unread, SettingsFileState::Unreadable).Unlisted, QStringList());
    EXPECT_EQ(unread.LottoCount(), 0);
}

// Both messages of games listed again name the folder, how many, and the
// first ten of them, " 等" marking more: ten are all named, the eleventh
// is not. The message of a missing settings file once gave the count alone.
TEST_F(FirstStartTest, TheRelistingMessagesNameTheCountAndTheFirstTenGames)
{
    const QString folder = QDir::toNativeSeparators(Path(QStringLiteral("Lottor")));
    const QString settings = Path(QStringLiteral("Kelt.dat"));
    QStringList names;
    for (int n = 1; n <= 12; ++n)
        names << QStringLiteral("G%1").arg(n);
    const QString ten = QStringLiteral("[G1]、[G2]、[G3]、[G4]、[G5]、[G6]、[G7]、[G8]、[G9]、[G10]");
    const struct {
        qsizetype Count;
        QString Named;
    } rows[] = {
        {1, QStringLiteral("[G1]。")},       {2, QStringLiteral("[G1]、[G2]。")},
        {10, ten + QStringLiteral("。")},    {11, ten + QStringLiteral(" 等。")},
        {12, ten + QStringLiteral(" 等。")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Count);
        const QStringList listed = names.first(row.Count);
        const QString count = QString::number(row.Count);
        EXPECT_EQ(UnlistedGamesMessage(listed),
                  QStringLiteral("彩票数据文件夹 ") + folder + QStringLiteral(" 中的 ") + count +
                      QStringLiteral(" 种彩票不在彩票列表中，已重新列出：") + row.Named);
        EXPECT_EQ(RelistedGamesMessage(settings, listed),
                  QStringLiteral("没有找到设置文件 ") + QDir::toNativeSeparators(settings) +
                      QStringLiteral("，彩票列表已重新建立：彩票数据文件夹 ") + folder +
                      QStringLiteral(" 中的 ") + count + QStringLiteral(" 种彩票已重新列出：") + row.Named);
    }
}

// A first start that could not install the sample game still wrote the
// settings file at exit, with no game in it: the next start installs it.
// A settings file that could not be read may hold games, and is left alone.
TEST_F(FirstStartTest, ASettingsFileWithoutGamesIsCompletedOneNotReadIsLeftAlone)
{
    IniSystem(m_state);
    ASSERT_TRUE(SaveSetFile(m_state, QString::fromLatin1(kSetFileKey)));
    m_state.SetFileState = SettingsFileState::Unreadable;
    CLottoItem items;
    EXPECT_EQ(SeedProgramFolder(items, m_state.SetFileState).Code, SeedOutcome::Result::NotNeeded);
    EXPECT_EQ(items.LottoCount(), 0);

    IniSystem(m_state);
    ASSERT_EQ(m_state.SetFileState, SettingsFileState::Loaded);
    const SeedOutcome seeded = SeedProgramFolder(items, m_state.SetFileState);
    EXPECT_EQ(seeded.Code, SeedOutcome::Result::Seeded);
    EXPECT_EQ(items.LottoCount(), 1);
}

TEST(FullDiskFirstStart, SaysWhyAndLeavesNothingOfTheGame)
{
    test::SmallDisk disk(4 << 20);
    SKIP_WITHOUT_SMALL_DISK(disk);
    SetProgramFolder(disk.Path());
    ASSERT_TRUE(disk.Fill(32 << 10));
    CLottoItem items;
    const SeedOutcome seeded = SeedProgramFolder(items, SettingsFileState::NotRead);
    EXPECT_EQ(seeded.Code, SeedOutcome::Result::Failed);
    EXPECT_TRUE(seeded.Reason.endsWith(
        QStringLiteral("（") + disk.FilePath(QStringLiteral("Lottor/lottor1000")) + QStringLiteral("）")))
        << seeded.Reason.toStdString();
    EXPECT_EQ(SeedFailureMessage(seeded), QStringLiteral("示例彩票未能安装：") + seeded.Reason +
                                              QStringLiteral("\n有了空间后，下次启动时将再次安装。"));
    EXPECT_EQ(items.LottoCount(), 0);
    EXPECT_EQ(QDir(disk.FilePath(QStringLiteral("Lottor"))).entryList(QDir::Files | QDir::Hidden),
              QStringList());
    SetProgramFolder(QString());
}

// A program folder on a disk mounted read-only: the sample game cannot be
// installed, and the message says so, promising nothing of room.
TEST_F(FirstStartTest, AReadOnlyDiskIsToldWithoutPromisingRoom)
{
    const ReadOnlyFolder readOnly(m_dir.path());
    SKIP_WITHOUT_SMALL_DISK(readOnly);
    CLottoItem items;
    const SeedOutcome seeded = SeedProgramFolder(items, SettingsFileState::NotRead);
    EXPECT_EQ(seeded.Code, SeedOutcome::Result::Failed);
    EXPECT_EQ(SeedFailureMessage(seeded), QStringLiteral("示例彩票未能安装：文件系统是只读的（") +
                                              CLottorData::FullDataPath(QStringLiteral("Lottor/lottor1000")) +
                                              QStringLiteral("）\n磁盘可以写入后，下次启动时将再次安装。"));
    EXPECT_EQ(items.LottoCount(), 0);
}

// A statistics file that cannot be made (a disk mounted read-only, a folder
// in the place of a view's file): the start names that file and the
// system's reason, and its remedy fits the cause. Nothing the start did not
// make is touched, and no file of the statistics stays.
TEST_F(FirstStartTest, AStatisticsFileThatCannotBeCreatedKeepsItsReasonAndRemedy)
{
    struct Case {
        const char* name;
        int16_t view; // the file that cannot be made
        int err;
        QString remedy;
    };
    const Case cases[] = {
        {"read-only disk", 0, EROFS, QStringLiteral("磁盘可以写入后，分析数据在打开彩票时重新生成。")},
        {"a folder in its place", 5, EISDIR,
         QStringLiteral("文件可以写入后，分析数据在打开彩票时重新生成。")},
    };
    const QString game = Path(QStringLiteral("Lottor/lottor1000"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            CLottorData created;
            ASSERT_FALSE(created.CreateData(test::SampleDefinitionText(), QStringLiteral("Lottor/lottor1000"),
                                            kSampleFileTag, test::SampleDraws(300)));
        }
        const QString failing = CLottorData::StatPath(game, c.view);
        std::optional<ReadOnlyFolder> readOnly;
        if (c.err == EROFS) {
            readOnly.emplace(Path(QStringLiteral("Lottor")));
            if (!readOnly->Ready())
                GTEST_SKIP() << readOnly->SkipReason().toStdString();
        } else {
            ASSERT_TRUE(QDir().mkpath(failing));
        }
        CLottoItem items;
        const SeedOutcome seeded = SeedProgramFolder(items, SettingsFileState::NotRead);
        readOnly.reset();
        EXPECT_EQ(seeded.Code, SeedOutcome::Result::Seeded);
        ASSERT_EQ(seeded.Unwritten.size(), 1u);
        const UnwrittenAtStart& said = seeded.Unwritten[0];
        EXPECT_EQ(said.What, UnwrittenAtStart::Kind::Statistics);
        EXPECT_EQ(said.Error, c.err);
        EXPECT_EQ(said.Text, QStringLiteral("示例彩票的分析数据：") + failing + QLatin1Char('\n') +
                                 SystemErrorText(c.err));
        EXPECT_EQ(UnwrittenAtStartMessage(seeded.Unwritten),
                  QStringLiteral("以下文件无法写入：\n\n") + said.Text + QStringLiteral("\n\n") + c.remedy);
        QStringList left =
            QDir(Path(QStringLiteral("Lottor"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, c.err == EROFS
                            ? QStringList{QStringLiteral("lottor1000")}
                            : QStringList({QStringLiteral("lottor1000"), QStringLiteral("lottor1000.5")}));
        EXPECT_TRUE(QFileInfo(failing).isDir() == (c.err != EROFS));
        QDir(Path(QStringLiteral("Lottor"))).removeRecursively();
    }
}

// What a start could not write is said once, and when each file is written
// again: after the condition its cause names, the files of one condition
// together, the others on their own; only the files that failed.
TEST(UnwrittenAtStartMessageTest, EachFileGetsTheRemedyOfItsCause)
{
    using Kind = UnwrittenAtStart::Kind;
    const UnwrittenAtStart stats{Kind::Statistics, QStringLiteral("示例彩票的分析数据：a"), ENOSPC};
    const UnwrittenAtStart settings{Kind::Settings, QStringLiteral("设置文件：b"), ENOSPC};
    const UnwrittenAtStart help{Kind::Help, QStringLiteral("帮助页面：c"), ENOSPC};
    const auto with = [](UnwrittenAtStart file, int err) {
        file.Error = err;
        return file;
    };
    const struct {
        const char* name;
        std::vector<UnwrittenAtStart> files;
        QString remedy;
    } rows[] = {
        {"the statistics alone", {stats}, QStringLiteral("有了空间后，分析数据在打开彩票时重新生成。")},
        {"a full disk",
         {stats, settings, help},
         QStringLiteral("有了空间后，分析数据在打开彩票时重新生成，设置文件在退出程序时保存，帮助页面在下次启"
                        "动时补齐。")},
        {"the settings and the help",
         {settings, help},
         QStringLiteral("有了空间后，设置文件在退出程序时保存，帮助页面在下次启动时补齐。")},
        {"causes of their own",
         {stats, with(settings, EROFS), with(help, ENOSPC)},
         QStringLiteral("有了空间后，分析数据在打开彩票时重新生成，帮助页面在下次启动时补齐；"
                        "磁盘可以写入后，设置文件在退出程序时保存。")},
        {"a cause that names nothing",
         {with(help, EACCES), with(stats, EIO)},
         QStringLiteral(
             "有了写入权限后，帮助页面在下次启动时补齐；文件可以写入后，分析数据在打开彩票时重新生成。")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList texts;
        for (const UnwrittenAtStart& file : row.files)
            texts << file.Text;
        EXPECT_EQ(UnwrittenAtStartMessage(row.files), QStringLiteral("以下文件无法写入：\n\n") +
                                                          texts.join(QStringLiteral("\n\n")) +
                                                          QStringLiteral("\n\n") + row.remedy);
    }
    EXPECT_EQ(UnwrittenAtStartMessage({}), QString());
}

TEST_F(FirstStartTest, SecondRunChangesNothing)
{
    CLottoItem items;
    int registered = 0;
    ASSERT_TRUE(SeedProgramFolder(items, m_state.SetFileState, [&] {
        // Called with the game in the list, before any statistics exist.
        EXPECT_EQ(items.LottoCount(), 1);
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("Lottor/lottor1000.0"))));
        ++registered;
    }));
    EXPECT_EQ(registered, 1);
    const QByteArray data = test::FileBytes(Path(QStringLiteral("Lottor/lottor1000")));
    const QByteArray view7 = test::FileBytes(Path(QStringLiteral("Lottor/lottor1000.7")));
    EXPECT_FALSE(SeedProgramFolder(items, m_state.SetFileState));
    EXPECT_EQ(items.LottoCount(), 1);

    // A fresh list with no settings file written is a first start cut short:
    // the game is listed again, its files as they are.
    CLottoItem fresh;
    EXPECT_TRUE(SeedProgramFolder(fresh, m_state.SetFileState));
    EXPECT_EQ(fresh.LottoCount(), 1);
    EXPECT_EQ(fresh.LottoItemGet(0, CLottoItem::kItemName), QStringLiteral("福彩3D"));
    EXPECT_EQ(fresh.SelectItem(), 0);
    EXPECT_EQ(test::FileBytes(Path(QStringLiteral("Lottor/lottor1000"))), data);
    EXPECT_EQ(test::FileBytes(Path(QStringLiteral("Lottor/lottor1000.7"))), view7);

    // Draws the user changed stay: the game is listed again, not rewritten.
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, QStringLiteral("Lottor/lottor1000")));
        std::vector<Draw> draws;
        for (int16_t i = 1; i <= 5; ++i)
            draws.push_back(Draw{2030000 + i, {0, i, 2, 3}});
        ASSERT_EQ(game.Add(draws), 5);
        ASSERT_FALSE(game.UpData());
    }
    const QByteArray changed = test::FileBytes(Path(QStringLiteral("Lottor/lottor1000")));
    ASSERT_NE(changed, data);
    CLottoItem again;
    EXPECT_TRUE(SeedProgramFolder(again, m_state.SetFileState));
    EXPECT_EQ(again.LottoCount(), 1);
    EXPECT_TRUE(test::FileBytes(Path(QStringLiteral("Lottor/lottor1000"))) == changed);
    CLottorData reopened;
    ASSERT_FALSE(reopened.OpenData(8, QStringLiteral("Lottor/lottor1000")));
    EXPECT_EQ(reopened.NumCount(), 5);
}

// A game begun before the main window is made on a thread of its own that
// shows no progress (the display belongs to the windows' thread), and is
// listed as one made during the start: the same list, the same files, its
// statistics complete before it is registered.
TEST_F(FirstStartTest, AGameBegunEarlyIsMadeQuietlyAndListedAsAnyOther)
{
    MsgState msgState;
    const ScopedService<MsgState> msgInForce(&msgState);
    HeadlessMsgDisplay display;
    const ScopedService<IMsgDisplay> displayed(&display);

    CLottoItem items;
    EarlySampleGame early;
    early.BeginIfFirstStart(items, m_state.SetFileState);
    ASSERT_TRUE(early.Begun());
    int registered = 0;
    int shown = -1;
    ASSERT_TRUE(SeedProgramFolder(
        items, m_state.SetFileState,
        [&] {
            shown = display.ShowCount + display.PumpCount;
            for (int16_t v = 0; v < CStat::kViewCount; ++v)
                EXPECT_EQ(ViewRecords(Path(QStringLiteral("Lottor/lottor1000")), v), kSampleDraws + 1) << v;
            ++registered;
        },
        &early));
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(shown, 0) << "the game was made in the open";
    ASSERT_EQ(items.LottoCount(), 1);
    EXPECT_EQ(items.SelectItem(), 0);
    EXPECT_EQ(items.LottoItemGet(0, CLottoItem::kItemName), QStringLiteral("福彩3D"));
    EXPECT_EQ(items.LottoItemGet(0, CLottoItem::kItemPath), QStringLiteral("Lottor/lottor1000"));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("LottorTemplate/Pick3.Ltr"))));

    const QByteArray data = test::FileBytes(Path(QStringLiteral("Lottor/lottor1000")));
    const QByteArray view3 = test::FileBytes(Path(QStringLiteral("Lottor/lottor1000.3")));
    QTemporaryDir other;
    SetProgramFolder(other.path());
    CLottoItem made;
    ASSERT_TRUE(SeedProgramFolder(made, SettingsFileState::NotRead));
    EXPECT_EQ(made.LottoItemGet(0, CLottoItem::kItemName), items.LottoItemGet(0, CLottoItem::kItemName));
    EXPECT_TRUE(test::FileBytes(other.filePath(QStringLiteral("Lottor/lottor1000"))) == data);
    EXPECT_TRUE(test::FileBytes(other.filePath(QStringLiteral("Lottor/lottor1000.3"))) == view3);

    // A folder with games begins nothing.
    EarlySampleGame none;
    none.BeginIfFirstStart(made, SettingsFileState::Loaded);
    EXPECT_FALSE(none.Begun());
    EXPECT_TRUE(none.Ready(std::chrono::milliseconds(0)));
}

TEST_F(FirstStartTest, WhatAnInterruptedFirstStartLeftDoesNotStopTheNext)
{
    // A data file written only in part, beside where it would have gone, and
    // an unfinished statistics file.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("Lottor"))));
    for (const char* name : {"Lottor/lottor1000.Xa3kQz", "Lottor/lottor1000.2"}) {
        QFile f(Path(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("part");
    }
    CLottoItem items;
    ASSERT_TRUE(SeedProgramFolder(items, m_state.SetFileState));
    EXPECT_EQ(items.LottoCount(), 1);
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, QStringLiteral("Lottor/lottor1000")));
    EXPECT_EQ(game.NumCount(), kSampleDraws);
    EXPECT_EQ(game.StatView(2)->RecordCount(), kSampleDraws + 1);
}

TEST(SampleHistory, ReadsIssueAndDigitsSkippingOtherLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("期号,日期,号码\r\n2002001,2002-01-01,073\r\nbad,2002-01-02,111\n2002003,x,12\n"
                "2002004,2002-01-04,9a1\n2002005,2002-01-05,900\n");
    }
    std::vector<Draw> draws;
    ASSERT_TRUE(ReadSampleHistory(path, 3, draws));
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0], (Draw{2002001, {0, 0, 7, 3}}));
    EXPECT_EQ(draws[1], (Draw{2002005, {0, 9, 0, 0}}));
    EXPECT_FALSE(ReadSampleHistory(dir.filePath(QStringLiteral("none.csv")), 3, draws));
    EXPECT_EQ(draws.size(), 2u);
}

// Lines of plain digits are read without decoding them; every other line as
// text, with the same rules: blanks around a field are dropped, the issue
// is a whole number above 0, the digits are ASCII digits.
TEST(SampleHistory, PlainAndOtherLinesFollowTheSameRules)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(" 2002002 ,d, 456 \r\n"
                "\t0002003,d,789,extra\n"
                "+2002004,d,111\n"
                "2002005,d,\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\n" // full-width digits
                "2002006,d,12\n"
                "0,d,123\n"
                "99999999999,d,123\n"
                "2002007\xC2\xA0,d,654\n" // a no-break space ends the issue
                "2002008,d\n"
                "2002009,d,321");
    }
    std::vector<Draw> draws;
    ASSERT_TRUE(ReadSampleHistory(path, 3, draws));
    const std::vector<Draw> expected = {Draw{2002002, {0, 4, 5, 6}}, Draw{2003, {0, 7, 8, 9}},
                                        Draw{2002004, {0, 1, 1, 1}}, Draw{2002007, {0, 6, 5, 4}},
                                        Draw{2002009, {0, 3, 2, 1}}};
    EXPECT_EQ(draws, expected);
}

} // namespace
} // namespace kelton
