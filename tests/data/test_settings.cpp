/*
 * Checks how settings are opened from and saved to the keyed container at the settings path, and
 * when a save must refuse to touch that file. SettingsTest gives each test a fresh AppState whose
 * SetFilePath points into the test's program folder. Forget returns that state to not-yet-read, so
 * a test can save, forget and open again. OpenSetFile records in SetFileState whether the file was
 * loaded, missing or unreadable, and later saves depend on that state. The stream inside the
 * container is a fixed SettingRecordType, then the server text, then the game list, with both byte
 * lengths carried in the record.
 */
#include "data/settings.h"

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "data/app_state.h"
#include "data/text_helpers.h"
#include "platform/help_pages.h"
#include "support/test_support.h"

namespace kelton {
namespace {

// Built from kSetFileKey and used by most tests both to save and to open.
const QString kKey = QString::fromLatin1(kSetFileKey);

class SettingsTest : public test::ProgramFolderTest {
protected:
    AppState m_state; // fresh for each test

    // The path is set after Forget, which does not touch SetFilePath. Every test works on Kelt.dat
    // inside the folder ProgramFolderTest provides.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Forget();
        m_state.SetFilePath = Path(QStringLiteral("Kelt.dat"));
    }

    // The state of a program that has not read its settings yet.
    void Forget()
    {
        AppState& app = m_state;
        app.SettingRecord = SettingRecordType();
        app.SysInfo = ServerInfo();
        app.LottoItems = CLottoItem();
        // Resetting the state as well means SetFileState reflects only the next OpenSetFile.
        app.SetFileState = SettingsFileState::NotRead;
    }

    QByteArray FileBytes() const
    {
        QFile f(Path(QStringLiteral("Kelt.dat")));
        // An empty array stands for a missing file or one that cannot be opened.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void WriteFileBytes(const QByteArray& bytes)
    {
        QFile f(Path(QStringLiteral("Kelt.dat")));
        // WriteOnly truncates, so the file ends up holding exactly the given bytes.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A container at the settings path holding the given Data stream.
    void WriteStream(const QByteArray& stream, bool firstWrite = false)
    {
        // Removed first so the container is created from nothing rather than over an older file.
        QFile::remove(Path(QStringLiteral("Kelt.dat")));
        CSsqFile box;
        ASSERT_TRUE(box.SetKey(kKey));
        ASSERT_TRUE(box.CreateSsqFile(Path(QStringLiteral("Kelt.dat"))));
        ASSERT_TRUE(box.SetData(stream));
        // firstWrite stores the container as a first write, which the installed-file test needs.
        ASSERT_TRUE(box.UpData(firstWrite));
    }

    // Fills the settings with something of everything.
    void FillSettings()
    {
        AppState& app = m_state;
        // Every record byte, reserved ones included, gets a varying pattern before the named
        // fields are set over it. Any byte that a save and open drops or shifts then shows up when
        // whole records are compared.
        QByteArray raw(SettingRecordType::kSize, '\0');
        for (int i = 0; i < raw.size(); ++i)
            raw[i] = static_cast<char>((i * 7 + 3) & 0xFF); // reserved bytes too
        ASSERT_TRUE(app.SettingRecord.SetBytes(raw));
        app.SettingRecord.SetShowToolBar(kTrue);
        app.SettingRecord.SetShowStatusBar(kFalse);
        app.SettingRecord.SetProxyHost(QStringLiteral("proxy.example"));
        app.SettingRecord.SetProxyPort(8080);
        app.SettingRecord.SetProxyUser(QStringLiteral("用户"));
        // Address, a Chinese notice, an edition offer and an unknown section, so every part of
        // ServerInfo goes through the save.
        app.SysInfo.FromText(
            QStringLiteral("[Address]\r\nhttp://a/\r\n[Notify]\r\n通知\thttp://n/\r\n"
                           "[NewEdition3]\r\n2.04\t2.10\thttp://up/\r\n[Other]\r\nkept\r\n"));
        // One game comes from the text and a second is added and selected, so both entries and the
        // selection index must survive.
        app.LottoItems.SetInfoStr(QStringLiteral("[LOTTOITEM_GROUP]\r\n3D\r\n[LOTTOITEM_DATA]\r\n"
                                                 "0\t福彩3D\t/games/lottor1000\r\n"));
        app.LottoItems.LottoAdd(QStringLiteral("0"), QStringLiteral("Pick=3"),
                                QStringLiteral("/games/lottor1001"));
        app.LottoItems.SetSelectItem(1);
    }
};

// IniSystem points SetFilePath at Kelt.dat in the program folder, path-cleaned, and points the
// help folder at Help beside it.
TEST_F(SettingsTest, IniSystemSetsThePathsInTheProgramFolder)
{
    IniSystem(m_state);
    EXPECT_EQ(m_state.SetFilePath, QDir::cleanPath(Path(QStringLiteral("Kelt.dat"))));
    EXPECT_EQ(HelpFolder(), QDir::cleanPath(Path(QStringLiteral("Help"))));
}

// With no file, the state is Missing and the defaults apply: toolbar, status bar and chooser
// shown, no proxy, and the default address. Only SaveSetFile creates the file.
TEST_F(SettingsTest, FreshMachineStartsEmptyAndCreatesTheFileAtExit)
{
    IniSystem(m_state);
    AppState& app = m_state;
    EXPECT_EQ(app.SetFileState, SettingsFileState::Missing);
    EXPECT_EQ(app.LottoItems.LottoCount(), 0);
    EXPECT_EQ(app.SysInfo.SysAddress, QStringList({QString::fromLatin1(kDefaultSiteAddress)}));
    EXPECT_EQ(app.SettingRecord.ShowToolBar(), kTrue);
    EXPECT_EQ(app.SettingRecord.ShowStatusBar(), kTrue);
    EXPECT_EQ(app.SettingRecord.ShowChooser(), kTrue);
    EXPECT_EQ(app.SettingRecord.UseProxy(), kFalse);
    EXPECT_FALSE(QFile::exists(app.SetFilePath)); // nothing written before exit

    app.LottoItems.LottoAdd(QStringLiteral("0"), QStringLiteral("New"), QStringLiteral("/g/lottor1000"));
    ASSERT_TRUE(SaveSetFile(m_state, kKey));
    ASSERT_TRUE(QFile::exists(app.SetFilePath));

    // Forget and IniSystem again act as the next start, which now finds the file and loads the
    // saved game.
    Forget();
    IniSystem(m_state);
    EXPECT_EQ(app.SetFileState, SettingsFileState::Loaded);
    ASSERT_EQ(app.LottoItems.LottoCount(), 1);
    EXPECT_EQ(app.LottoItems.LottoItemGet(0, 1), u"New");
}

TEST_F(SettingsTest, SaveAndOpenKeepEverything)
{
    FillSettings();
    AppState& app = m_state;
    ASSERT_TRUE(SaveSetFile(m_state, kKey));
    // Copies taken after the save are the reference for what the open must restore.
    const SettingRecordType record = app.SettingRecord;
    const ServerInfo info = app.SysInfo;
    const QString games = app.LottoItems.InfoStr();

    Forget();
    OpenSetFile(m_state, kKey);
    EXPECT_EQ(app.SetFileState, SettingsFileState::Loaded);
    // Bytes() compares the whole record, reserved bytes included, on top of the typed reads below.
    EXPECT_EQ(app.SettingRecord.Bytes(), record.Bytes());
    EXPECT_EQ(app.SettingRecord.ProxyHost(), u"proxy.example");
    EXPECT_EQ(app.SettingRecord.ProxyUser(), u"用户");
    EXPECT_EQ(app.SettingRecord.ProxyPort(), 8080);
    EXPECT_EQ(app.SysInfo, info);
    EXPECT_EQ(app.SysInfo.SysNewEdition, u"2.10");
    EXPECT_EQ(app.LottoItems.InfoStr(), games);
    EXPECT_EQ(app.LottoItems.SelectItem(), 1);
    EXPECT_EQ(app.LottoItems.LottoItemGet(1, 1), u"Pick=3");
}

TEST_F(SettingsTest, TwoSavesDifferButReadTheSame)
{
    FillSettings();
    ASSERT_TRUE(SaveSetFile(m_state, kKey));
    const QByteArray first = FileBytes();
    ASSERT_TRUE(SaveSetFile(m_state, kKey));
    const QByteArray second = FileBytes();
    // Saving the same settings twice gives different bytes, so the loop below checks that each
    // file opens to the same settings.
    EXPECT_NE(first, second);

    const SettingRecordType record = m_state.SettingRecord;
    const ServerInfo info = m_state.SysInfo;
    const QString games = m_state.LottoItems.InfoStr();
    for (const QByteArray& bytes : {first, second}) {
        WriteFileBytes(bytes);
        Forget();
        OpenSetFile(m_state, kKey);
        EXPECT_EQ(m_state.SettingRecord, record);
        EXPECT_EQ(m_state.SysInfo, info);
        EXPECT_EQ(m_state.LottoItems.InfoStr(), games);
    }
}

TEST_F(SettingsTest, StreamLayoutIsRecordThenServerTextThenGameList)
{
    FillSettings();
    ASSERT_TRUE(SaveSetFile(m_state, kKey));
    CSsqFile box;
    ASSERT_TRUE(box.SetKey(kKey));
    bool first = false;
    ASSERT_TRUE(box.OpenSsqFile(m_state.SetFilePath, first));
    const QByteArray stream = box.GetData();
    SettingRecordType record;
    ASSERT_TRUE(record.SetBytes(stream));
    const QString sysText = m_state.SysInfo.ToText();
    const QString gameText = m_state.LottoItems.InfoStr();
    // Both lengths are in bytes, two per UTF-16 code unit of the text.
    EXPECT_EQ(record.SysInfoLen(), 2 * sysText.size());
    EXPECT_EQ(record.GameListLen(), 2 * gameText.size());
    // The server text starts right after the record, kSize bytes in, and runs SysInfoLen bytes.
    // The game list follows it.
    const QByteArray sysBytes = stream.mid(SettingRecordType::kSize, record.SysInfoLen());
    EXPECT_EQ(
        QString::fromUtf16(reinterpret_cast<const char16_t*>(sysBytes.constData()), sysBytes.size() / 2),
        sysText);
    // Little-endian code units: "[" then 0.
    EXPECT_EQ(stream.mid(SettingRecordType::kSize + record.SysInfoLen(), 4), QByteArray("[\0L\0", 4));
}

TEST_F(SettingsTest, InstalledFirstWriteFileIsReadAndRekeyed)
{
    // The stream is a default record whose GameListLen covers a game list encoded here by hand as
    // UTF-16, low byte first, stored as a first write.
    SettingRecordType record = SettingRecordType::Defaults();
    const QString games = QStringLiteral("[LOTTOITEM_DATA]\r\n0\tG\t/g\r\n[LOTTOITEM_SELECT]\r\n0");
    QByteArray gameBytes;
    for (QChar c : games)
        gameBytes.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
    record.SetGameListLen(static_cast<int32_t>(gameBytes.size()));
    WriteStream(record.Bytes() + gameBytes, true);

    // The container was keyed with kKey, yet this first-write file opens with another key. That
    // open rewrites it under the new key, so the second open with AnyKey after Forget still finds
    // the game.
    OpenSetFile(m_state, QStringLiteral("AnyKey"));
    EXPECT_EQ(m_state.SetFileState, SettingsFileState::Loaded);
    EXPECT_EQ(m_state.LottoItems.LottoCount(), 1);

    Forget();
    OpenSetFile(m_state, QStringLiteral("AnyKey")); // now keyed with that key
    EXPECT_EQ(m_state.LottoItems.LottoCount(), 1);
}

struct BadStreamCase {
    const char* name;
    int size;       // bytes in the stream (padded by up to 49 zeros in the container)
    int32_t sysLen; // lengths the record announces
    int32_t gameLen;
};

class SettingsBadStreamTest : public SettingsTest, public ::testing::WithParamInterface<BadStreamCase> {};

// A container that opens but whose stream contradicts its record must be reported Unreadable and
// leave the defaults in place. Every later save must then fail without changing a byte.
TEST_P(SettingsBadStreamTest, UnreadableFileIsNeverOverwritten)
{
    const BadStreamCase& c = GetParam();
    SettingRecordType record;
    record.SetSysInfoLen(c.sysLen);
    record.SetGameListLen(c.gameLen);
    // leftJustified pads the record with 'x' up to the given size, and with truncation on it cuts
    // a longer record, which makes the 2000-byte case shorter than a record.
    WriteStream(record.Bytes().leftJustified(c.size, 'x', true));
    const QByteArray before = FileBytes();

    OpenSetFile(m_state, kKey);
    AppState& app = m_state;
    EXPECT_EQ(app.SetFileState, SettingsFileState::Unreadable);
    EXPECT_EQ(app.LottoItems.LottoCount(), 0);
    EXPECT_EQ(app.SysInfo.SysAddress, QStringList({QString::fromLatin1(kDefaultSiteAddress)}));

    app.LottoItems.LottoAdd(QStringLiteral("0"), QStringLiteral("G"), QStringLiteral("/g"));
    EXPECT_FALSE(SaveSetFile(m_state, kKey));
    EXPECT_EQ(FileBytes(), before);
}

// Since 2000 bytes are already shorter than a record, a 2100-byte stream cannot hold 100 bytes of
// server text, nor 4 plus 96 split across both texts. Two lengths of 0x7FFFFFFE overflow a 32-bit
// sum, and 3 bytes are not whole UTF-16 units.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsBadStreamTest,
                         ::testing::Values(BadStreamCase{"shorter_than_record", 2000, 0, 0},
                                           BadStreamCase{"server_text_past_end", 2100, 100, 0},
                                           BadStreamCase{"game_list_past_end", 2100, 4, 96},
                                           BadStreamCase{"negative_length", 2100, -2, 0},
                                           BadStreamCase{"huge_lengths", 2100, 0x7FFFFFFE, 0x7FFFFFFE},
                                           BadStreamCase{"odd_length", 2100, 3, 0}),
                         [](const ::testing::TestParamInfo<BadStreamCase>& info) {
                             return std::string(info.param.name);
                         });

// Garbage, a good file short by one byte, and an empty file all fail to open, leave the state
// Unreadable, and make the save give a reason instead of writing.
TEST_F(SettingsTest, DamagedOrForeignFileIsNeverOverwritten)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    FillSettings();
    ASSERT_TRUE(SaveSetFile(m_state, kKey));
    const QByteArray good = FileBytes();
    const Case cases[] = {
        {"garbage", QByteArray(500, '\x7F')},
        {"truncated", good.left(good.size() - 1)},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        WriteFileBytes(c.bytes);
        Forget();
        OpenSetFile(m_state, kKey);
        EXPECT_EQ(m_state.SetFileState, SettingsFileState::Unreadable) << c.name;
        QString why;
        EXPECT_FALSE(SaveSetFile(m_state, kKey, &why)) << c.name;
        EXPECT_EQ(why, QStringLiteral("启动时无法读取这个文件，它保持原样。")) << c.name;
        EXPECT_EQ(FileBytes(), c.bytes) << c.name;
    }

    // A settings file written with another key reads as something else or not at all.
    WriteFileBytes(good);
    Forget();
    OpenSetFile(m_state, QStringLiteral("Another key"));
    // This only checks that the two games saved under kKey do not come back; the other key may
    // yield nothing or different data.
    EXPECT_NE(m_state.LottoItems.LottoCount(), 2);
}

TEST_F(SettingsTest, SaveReportsAFailedWrite)
{
    // In a folder that does not exist the open finds no file, so the state is Missing, and the
    // save still fails.
    m_state.SetFilePath = Path(QStringLiteral("no/such/folder/Kelt.dat"));
    OpenSetFile(m_state, kKey);
    EXPECT_EQ(m_state.SetFileState, SettingsFileState::Missing);
    EXPECT_FALSE(SaveSetFile(m_state, kKey));
    EXPECT_FALSE(SaveSetFile(m_state, QStringLiteral("a key longer than fifteen")));
}

// A Missing state allows a save to create the file, but a file that appeared meanwhile was never
// read and is left as found.
TEST_F(SettingsTest, FileAppearingUnreadDuringTheRunIsNotOverwritten)
{
    OpenSetFile(m_state, kKey); // missing
    WriteFileBytes("written by someone else");
    QString why;
    EXPECT_FALSE(SaveSetFile(m_state, kKey, &why));
    EXPECT_EQ(why, QStringLiteral("运行中出现了一个没有读取过的设置文件，它保持原样。"));
    EXPECT_EQ(FileBytes(), QByteArray("written by someone else"));
}

// An unreadable file is set aside under a free name, byte for byte, and the
// run starts afresh: the file is created at exit, and read back.
TEST_F(SettingsTest, AnUnreadableFileSetAsideKeepsItsBytesAndTheRunStartsAfresh)
{
    const QString setFile = Path(QStringLiteral("Kelt.dat"));
    // With the first name free, SetAsidePath returns Kelt.unreadable.dat. Once that name is taken
    // it moves on to Kelt.unreadable.2.dat.
    EXPECT_EQ(SetAsidePath(setFile), Path(QStringLiteral("Kelt.unreadable.dat")));
    WriteFileBytes(QByteArray(3000, '\0')); // zeroed
    {
        QFile taken(Path(QStringLiteral("Kelt.unreadable.dat")));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly)); // set aside by an earlier run
    }
    const QString aside = SetAsidePath(setFile);
    EXPECT_EQ(aside, Path(QStringLiteral("Kelt.unreadable.2.dat")));

    OpenSetFile(m_state, kKey);
    ASSERT_EQ(m_state.SetFileState, SettingsFileState::Unreadable);
    // Setting aside moves the unreadable file to the free name byte for byte, marks the state
    // SetAside, and leaves no file at the settings path.
    ASSERT_TRUE(SetAsideSetFile(m_state, aside));
    EXPECT_EQ(m_state.SetFileState, SettingsFileState::SetAside);
    EXPECT_FALSE(QFileInfo::exists(setFile));
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(3000, '\0'));
    // Nothing is set aside twice.
    QString why;
    EXPECT_FALSE(SetAsideSetFile(m_state, SetAsidePath(setFile), &why));
    EXPECT_FALSE(why.isEmpty());

    m_state.LottoItems.LottoAdd(QStringLiteral("0"), QStringLiteral("G"), QStringLiteral("/g"));
    // From SetAside a save is allowed again, and it creates a new file that then loads.
    ASSERT_TRUE(SaveSetFile(m_state, kKey));
    Forget();
    OpenSetFile(m_state, kKey);
    EXPECT_EQ(m_state.SetFileState, SettingsFileState::Loaded);
    EXPECT_EQ(m_state.LottoItems.LottoCount(), 1);
}

// Deleting the selected second game leaves the selection past the end of the list. The saved list
// holds only the remaining game, and the selection comes back as 0.
TEST_F(SettingsTest, SaveWritesOnlyCompactedGamesAndAValidDefault)
{
    OpenSetFile(m_state, kKey);
    CLottoItem& items = m_state.LottoItems;
    items.LottoAdd(QStringLiteral("0"), QStringLiteral("A"), QStringLiteral("/a"));
    items.LottoAdd(QStringLiteral("0"), QStringLiteral("B"), QStringLiteral("/b"));
    items.SetSelectItem(1);
    items.LottoDel(1);
    ASSERT_TRUE(SaveSetFile(m_state, kKey));
    Forget();
    OpenSetFile(m_state, kKey);
    // items refers into m_state.LottoItems, which Forget reset, so these reads show what the open
    // loaded.
    EXPECT_EQ(items.LottoCount(), 1);
    EXPECT_EQ(items.SelectItem(), 0);
}

// A settings file that kept a server page near the download's cap grew to
// 17 to 22 MB, and every save took seconds. Read, it keeps what the settings
// need, and the next save is small again.
TEST_F(SettingsTest, AServerTextPastItsCapIsReadToItAndSavedSmall)
{
    FillSettings();
    // 300 news values of 1000 characters each, set directly so no read cap applies: 300 000
    // characters of server text.
    m_state.SysInfo.SysNews = QStringList(300, QString(1000, u'n')); // as a run before the cap kept it
    ASSERT_TRUE(SaveSetFile(m_state, kKey));
    const qsizetype before = FileBytes().size();
    // Before is over 1 200 000 bytes, four per news character.
    ASSERT_GT(before, 4 * 300 * 1000);

    Forget();
    OpenSetFile(m_state, kKey);
    ASSERT_EQ(m_state.SetFileState, SettingsFileState::Loaded);
    // Opening applies the kept-text cap. The address and notice read first stay, the news is cut
    // short, and the kept text fits kMaxKeptChars plus a margin.
    EXPECT_EQ(m_state.SysInfo.SysAddress, QStringList({"http://a/"}));
    EXPECT_EQ(m_state.SysInfo.SysNotify.size(), 1);
    EXPECT_LT(m_state.SysInfo.SysNews.size(), 300);
    EXPECT_LE(m_state.SysInfo.ToText().size(), ServerInfo::kMaxKeptChars + 512);
    ASSERT_TRUE(SaveSetFile(m_state, kKey));
    // Each save draws the container's block size anew, which moves the
    // file's size by up to 5/3 for the same text; the kept text is under a
    // quarter of what was saved before.
    EXPECT_LT(FileBytes().size(), before / 2);
    EXPECT_EQ(m_state.LottoItems.LottoCount(), 2); // the games stay
}

// Each setter is applied to an all-zero record and must change only its own bytes at the listed
// offset. Integers are 32-bit little-endian, kTrue is stored as the two bytes FF FF, and texts are
// UTF-16 little-endian, of which only the first byte is compared here.
TEST(SettingRecordTest, EveryFieldLiesAtItsOffset)
{
    struct Field {
        const char* name;
        std::function<void(SettingRecordType&)> set;
        int offset;
        QByteArray bytes;
    };
    const Field fields[] = {
        {"GameListLen", [](SettingRecordType& r) { r.SetGameListLen(0x01020304); }, 0, "\x04\x03\x02\x01"},
        {"SysInfoLen", [](SettingRecordType& r) { r.SetSysInfoLen(0x05060708); }, 4, "\x08\x07\x06\x05"},
        {"ShowToolBar", [](SettingRecordType& r) { r.SetShowToolBar(kTrue); }, 66, "\xFF\xFF"},
        {"ShowStatusBar", [](SettingRecordType& r) { r.SetShowStatusBar(kTrue); }, 68, "\xFF\xFF"},
        {"ShowChooser", [](SettingRecordType& r) { r.SetShowChooser(kTrue); }, 84, "\xFF\xFF"},
        {"UseProxy", [](SettingRecordType& r) { r.SetUseProxy(kTrue); }, 86, "\xFF\xFF"},
        {"ProxyHost", [](SettingRecordType& r) { r.SetProxyHost(QStringLiteral("h")); }, 88, "h"},
        {"ProxyPort", [](SettingRecordType& r) { r.SetProxyPort(0x0A0B0C0D); }, 140, "\x0D\x0C\x0B\x0A"},
        {"ProxyAuth", [](SettingRecordType& r) { r.SetProxyAuth(kTrue); }, 144, "\xFF\xFF"},
        {"ProxyUser", [](SettingRecordType& r) { r.SetProxyUser(QStringLiteral("u")); }, 146, "u"},
        {"ProxyPassword", [](SettingRecordType& r) { r.SetProxyPassword(QStringLiteral("p")); }, 196, "p"},
    };
    for (const Field& f : fields) {
        SettingRecordType record;
        f.set(record);
        QByteArray expected(SettingRecordType::kSize, '\0');
        // The expected record is all zeros except the field's bytes, so a setter that spills into
        // a neighbour fails.
        expected.replace(f.offset, f.bytes.size(), f.bytes);
        EXPECT_EQ(record.Bytes(), expected) << f.name;
    }
}

// A host text is cut to 25 characters and stored in 50 bytes from offset 88 to 138. A shorter text
// zero-fills the rest of the field, so nothing of the longer one remains.
TEST(SettingRecordTest, ProxyTextsTakeAtMost25Characters)
{
    SettingRecordType record;
    record.SetProxyHost(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
    EXPECT_EQ(record.ProxyHost(), u"abcdefghijklmnopqrstuvwxy");
    record.SetProxyHost(QStringLiteral("ab"));
    EXPECT_EQ(record.ProxyHost(), u"ab");
    const QByteArray bytes = record.Bytes();
    EXPECT_EQ(bytes.mid(88, 6), QByteArray("a\0b\0\0\0", 6));
    EXPECT_EQ(bytes.mid(92, 46), QByteArray(46, '\0')); // zero-filled

    record.SetProxyPassword(QStringLiteral("pw"));
    // -2 is stored as its two's complement, FE FF FF FF.
    record.SetProxyPort(-2);
    record.SetUseProxy(kTrue);
    EXPECT_EQ(record.Bytes().mid(196, 4), QByteArray("p\0w\0", 4));
    EXPECT_EQ(record.Bytes().mid(140, 4), QByteArray("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(record.Bytes().mid(86, 2), QByteArray("\xFF\xFF", 2));
    // A 2091-byte array is refused and leaves the record as it was, port -2 included.
    EXPECT_FALSE(record.SetBytes(QByteArray(2091, '\0')));
    EXPECT_EQ(record.ProxyPort(), -2);
}

} // namespace
} // namespace kelton
