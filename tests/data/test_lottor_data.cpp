#include "data/lottor_data.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

#include "core/child_forms.h"
#include "core/infer_form_factory.h"
#include "data/first_start.h"
#include "engine/stat.h"
#include "platform/gbk.h"
#include "support/draw_rows.h"
#include "support/quiet_infer_form.h"
#include "support/test_support.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;
using test::Draws;
using test::ProgramFolderTest;

const QString kThreeDigits = QStringLiteral("[LOTTONAME]\r\n三位数\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n");
// Two main numbers 1..5 and one secondary number 1..4.
const QString kTwoAreas = QStringLiteral(
    "[LOTTONAME]\r\nTwo\r\n[BCDATALEN]\r\n5\r\n[BCMAIN]\r\n2\r\n[MRDATALEN]\r\n4\r\n[MRMAIN]\r\n1\r\n");

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

int32_t Int32At(const QByteArray& b, int at)
{
    return qFromLittleEndian<int32_t>(b.constData() + at);
}

int16_t Int16At(const QByteArray& b, int at)
{
    return qFromLittleEndian<int16_t>(b.constData() + at);
}

const std::vector<Draw> kFive = Draws({{101, "073"}, {102, "237"}, {103, "071"}, {104, "204"}, {105, "918"}});

// An analysis window that only counts how it was made.
class FakeInferForm : public test::QuietInferForm {
public:
    explicit FakeInferForm(int16_t view) : View(view) {}
    QString Caption() const override { return CStat::ViewName(View); }

    int16_t View;
};

class FakeFactory : public IInferFormFactory {
public:
    IInferForm* CreateInferForm(int16_t sView) override
    {
        Forms.push_back(std::make_unique<FakeInferForm>(sView));
        return Forms.back().get();
    }
    std::vector<std::unique_ptr<FakeInferForm>> Forms;
};

class LottorDataTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_file = Path(QStringLiteral("Lottor/lottor1000"));
    }

    // A game file holding the given draws, its views built.
    void MakeGame(const std::vector<Draw>& draws, const QString& definition = kThreeDigits)
    {
        {
            CLottorData created;
            ASSERT_FALSE(created.CreateData(definition, m_file, 1000));
        }
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        if (!draws.empty()) {
            ASSERT_EQ(game.Add(draws), static_cast<int16_t>(draws.size()));
            ASSERT_FALSE(game.UpData());
        }
    }

    int32_t ViewRecords(int16_t v)
    {
        CLottorHead head;
        head.SetHeadStr(kThreeDigits);
        CStat view;
        return view.StatOpen(head, CLottorData::StatPath(m_file, v), v);
    }

    FakeFactory m_factory;
    ScopedService<IInferFormFactory> m_factoryInstalled{&m_factory};
    QString m_file;
};

// ---------------------------------------------------------------------------
// Creating

TEST_F(LottorDataTest, CreateWritesHeaderAndDefinitionOnly)
{
    CLottorData data;
    ASSERT_FALSE(data.CreateData(kThreeDigits, m_file, 1234));
    const QByteArray b = test::FileBytes(m_file);
    const QByteArray text = ToGbk(data.HeadData.HeadStr());
    ASSERT_EQ(b.size(), 137 + text.size());
    EXPECT_EQ(b.left(25), QByteArray("QUORVEX-NUMBER-DATA-3.0.0"));
    EXPECT_EQ(Int16At(b, 25), 0);   // DrawCount
    EXPECT_EQ(Int32At(b, 27), 138); // HeadPos, 1-based
    EXPECT_EQ(Int32At(b, 31), text.size());
    EXPECT_EQ(Int16At(b, 35), 1234);
    EXPECT_EQ(b.mid(37, 100), QByteArray(100, '\0'));
    EXPECT_EQ(b.mid(137), text);
    EXPECT_TRUE(text.contains("\r\n[BCMAIN]\r\n3\r\n"));
    // The name is stored in GBK.
    EXPECT_TRUE(text.contains(ToGbk(QStringLiteral("三位数"))));
    EXPECT_FALSE(QFileInfo::exists(m_file + QStringLiteral(".0")));
    EXPECT_EQ(data.SelBc().size(), 4u);
    EXPECT_EQ(data.SelBc()[3].size(), 10u);
}

TEST_F(LottorDataTest, CreateRefusesWithoutWritingAnything)
{
    CLottorData data;
    EXPECT_TRUE(data.CreateData(kThreeDigits, QString(), 1000));
    EXPECT_TRUE(data.CreateData(QString(), m_file, 1000));
    EXPECT_TRUE(data.CreateData(QStringLiteral("[LOTTONAME]\r\nx\r\n[BCDATALEN]\r\n2\r\n[BCMAIN]\r\n3\r\n"),
                                m_file, 1000));
    EXPECT_FALSE(data.HeadData.Enable());
    EXPECT_FALSE(QFileInfo::exists(m_file));
    // A shape the statistics cannot keep.
    EXPECT_TRUE(data.CreateData(
        QStringLiteral("[LOTTONAME]\r\nx\r\n[BCDATALEN]\r\n9999\r\n[BCMAIN]\r\n3\r\n"), m_file, 1000));
    EXPECT_FALSE(data.HeadData.Enable());
    EXPECT_FALSE(QFileInfo::exists(m_file));
}

// ---------------------------------------------------------------------------
// Round trips

TEST_F(LottorDataTest, DrawsRoundTripThroughFileAndViews)
{
    MakeGame(kFive);
    const QByteArray b = test::FileBytes(m_file);
    EXPECT_EQ(Int16At(b, 25), 5);
    // Record 0: issue 101, then units, tens, hundreds of 0-7-3.
    EXPECT_EQ(Int32At(b, 137), 101);
    EXPECT_EQ(Int16At(b, 141), 3);
    EXPECT_EQ(Int16At(b, 143), 7);
    EXPECT_EQ(Int16At(b, 145), 0);
    EXPECT_EQ(Int32At(b, 27), 137 + 5 * 10 + 1);

    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    EXPECT_EQ(game.NumCount(), 5);
    EXPECT_EQ(game.UpFrom(), 4);
    EXPECT_EQ(game.NumName(4), 105);
    EXPECT_EQ(game.Num(1, 4), 8);
    EXPECT_EQ(game.Num(3, 4), 9);
    EXPECT_EQ(game.Num(0, 4), 0);
    for (const auto& [pos, index] :
         std::vector<std::pair<int16_t, int32_t>>{{-1, 0}, {4, 0}, {1, -1}, {1, 5}})
        EXPECT_EQ(game.Num(pos, index), -1) << pos << "," << index;
    EXPECT_EQ(game.NumName(-1), -1);
    EXPECT_EQ(game.NumName(5), -1);
    for (int16_t v = 0; v < 8; ++v)
        EXPECT_EQ(game.StatView(v)->RecordCount(), 6) << v;

    // The model makes no window: the main window makes the analysis windows
    // of the game it loads (test_mdi_commands.cpp).
    EXPECT_TRUE(m_factory.Forms.empty());
    EXPECT_EQ(game.ShrinkAllErrValUbound, 1);
    EXPECT_EQ(game.ShrinkAllErrVal.Count(), 1);
}

TEST_F(LottorDataTest, SecondaryNumbersKeepTheirOrder)
{
    {
        CLottorData created;
        ASSERT_FALSE(created.CreateData(kTwoAreas, m_file, 1000));
    }
    CLottorData game;
    ASSERT_FALSE(game.OpenData(2, m_file));
    const std::vector<int32_t> names{7, 8};
    const std::vector<std::vector<int16_t>> nums{{0, 1, 5, 4}, {0, 2, 3, 1}};
    ASSERT_EQ(game.Add(names, nums), 2);
    EXPECT_EQ(game.Num(1, 0), 5); // units place = the last main number read
    EXPECT_EQ(game.Num(2, 0), 1);
    EXPECT_EQ(game.Num(3, 0), 4); // secondary
    ASSERT_FALSE(game.UpData());

    CLottorData again;
    ASSERT_FALSE(again.OpenData(2, m_file));
    EXPECT_EQ(again.Num(3, 1), 1);
    EXPECT_EQ(again.NumName(1), 8);
    EXPECT_EQ(again.SelMr().size(), 2u);
    EXPECT_EQ(again.SelMr()[1].size(), 5u);
}

TEST_F(LottorDataTest, AppendRewritesFromTheNewDrawOnly)
{
    MakeGame(kFive);
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));

    // The stored history again sets UpFrom to its last draw.
    EXPECT_EQ(game.Add(kFive), 5);
    EXPECT_EQ(game.UpFrom(), 4);

    // Two new draws, the first all zeros, are both written.
    std::vector<Draw> seven = kFive;
    seven.push_back(Draws({{106, "000"}})[0]);
    seven.push_back(Draws({{107, "555"}})[0]);
    EXPECT_EQ(game.Add(seven), 7);
    EXPECT_EQ(game.UpFrom(), 5);
    ASSERT_FALSE(game.UpData());
    EXPECT_EQ(game.StatView(7)->RecordCount(), 8);

    // Changing an issue number rewrites from that draw on.
    seven[2].Issue = 303;
    EXPECT_EQ(game.Add(seven), 7);
    EXPECT_EQ(game.UpFrom(), 2);
    ASSERT_FALSE(game.UpData());

    CLottorData again;
    ASSERT_FALSE(again.OpenData(8, m_file));
    EXPECT_EQ(again.NumCount(), 7);
    EXPECT_EQ(again.NumName(2), 303);
    EXPECT_EQ(again.Num(1, 5), 0);
    EXPECT_EQ(again.Num(2, 6), 5);
}

TEST_F(LottorDataTest, IncrementalUpdateMatchesFullRebuild)
{
    MakeGame(kFive);
    std::vector<Draw> six = kFive;
    six.push_back(Draws({{106, "446"}})[0]);
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        ASSERT_EQ(game.Add(six), 6);
        ASSERT_FALSE(game.UpData());
    }
    std::vector<QByteArray> incremental;
    for (int16_t v = 0; v < 8; ++v)
        incremental.push_back(test::FileBytes(CLottorData::StatPath(m_file, v)));
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        ASSERT_FALSE(game.ReStat());
    }
    for (int16_t v = 0; v < 8; ++v)
        EXPECT_EQ(test::FileBytes(CLottorData::StatPath(m_file, v)), incremental[static_cast<size_t>(v)])
            << v;
}

TEST_F(LottorDataTest, DelAllLeavesDefinitionAtRecordStart)
{
    MakeGame(kFive);
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    ASSERT_FALSE(game.DelAll());
    EXPECT_EQ(game.NumCount(), 0);
    const QByteArray b = test::FileBytes(m_file);
    EXPECT_EQ(Int16At(b, 25), 0);
    EXPECT_EQ(Int32At(b, 27), 138);
    EXPECT_EQ(b.mid(137, Int32At(b, 31)), ToGbk(game.HeadData.HeadStr()));
    for (int16_t v = 0; v < 8; ++v)
        EXPECT_EQ(game.StatView(v)->RecordCount(), 1) << v;

    // A file with no draws opens; its UpData starts at draw 0.
    CLottorData again;
    ASSERT_FALSE(again.OpenData(8, m_file));
    EXPECT_EQ(again.NumCount(), 0);
    EXPECT_FALSE(again.UpData());
    EXPECT_EQ(again.UpFrom(), 0);
}

// A saved definition is in the file, with the draws; releasing a game
// writes nothing of an edit not saved.
TEST_F(LottorDataTest, ASavedDefinitionIsReadBackAndAReleaseWritesNothing)
{
    MakeGame(kFive);
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        game.HeadData.CustomStat = 17;
        game.HeadData.SetNumFormatStr(1, QStringLiteral("N X X X"));
        ASSERT_FALSE(game.SaveDefinition());
        game.HeadData.InferShowCourse = 77;
    }
    CLottorData again;
    ASSERT_FALSE(again.OpenData(8, m_file));
    EXPECT_EQ(again.HeadData.CustomStat, 17);
    EXPECT_EQ(again.HeadData.NumFormatStr(1), QStringLiteral("N X X X"));
    EXPECT_NE(again.HeadData.InferShowCourse, 77);
    EXPECT_EQ(again.NumCount(), 5);
}

// The file a write replaces whole: its inode number.
ino_t InodeOf(const QString& file)
{
    struct stat info {};
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : 0;
}

// Saving a definition that did not change writes nothing: the file is the
// one that was there, byte for byte; an edit replaces it.
TEST_F(LottorDataTest, SavingAnUnchangedDefinitionWritesNothing)
{
    MakeGame(kFive);
    const QByteArray before = test::FileBytes(m_file);
    const ino_t inode = InodeOf(m_file);
    ASSERT_NE(inode, ino_t(0));
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    EXPECT_FALSE(game.SaveDefinition());
    EXPECT_EQ(InodeOf(m_file), inode);
    EXPECT_EQ(test::FileBytes(m_file), before);
    game.HeadData.CustomStat = 17;
    EXPECT_FALSE(game.SaveDefinition());
    EXPECT_NE(InodeOf(m_file), inode);
}

// A definition whose bytes do not all read as GBK (a file made elsewhere)
// is written back as the program writes any text, not with the bytes it
// was read from.
TEST_F(LottorDataTest, ADefinitionNotAllGbkIsWrittenAsTheProgramWritesText)
{
    MakeGame(kFive);
    QByteArray bytes = test::FileBytes(m_file);
    const QByteArray name = ToGbk(u"三位数"_s);
    const qsizetype at = bytes.indexOf(name);
    ASSERT_GT(at, 0);
    bytes.replace(at + name.size() - 2, 2,
                  "\xFF"
                  "A");
    ASSERT_NO_FATAL_FAILURE(WriteBytes(m_file, bytes));

    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    EXPECT_EQ(game.HeadData.LottorName, u"三位\uFFFDA"_s);
    std::vector<Draw> longer = kFive;
    longer.push_back(Draw{106, {0, 1, 2, 3}});
    ASSERT_EQ(game.Add(longer), 6);
    ASSERT_FALSE(game.UpData());
    const QByteArray written = test::FileBytes(m_file);
    EXPECT_TRUE(written.endsWith(ToGbk(game.HeadData.HeadStr())));
    EXPECT_FALSE(written.contains("\xFF"
                                  "A"));
}

// A rebuild of the statistics leaves the draws' file as it was; a new draw
// replaces it.
TEST_F(LottorDataTest, RebuildLeavesTheDrawsUnwritten)
{
    MakeGame(kFive);
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    const QByteArray before = test::FileBytes(m_file);
    const ino_t inode = InodeOf(m_file);
    ASSERT_FALSE(game.ReStat());
    EXPECT_EQ(InodeOf(m_file), inode);
    EXPECT_EQ(test::FileBytes(m_file), before);
    std::vector<Draw> six = kFive;
    six.push_back(Draws({{106, "446"}})[0]);
    ASSERT_EQ(game.Add(six), 6);
    ASSERT_FALSE(game.UpData());
    EXPECT_NE(InodeOf(m_file), inode);
    EXPECT_EQ(game.StatView(0)->RecordCount(), 7);
}

// The statistics files of a game with these draws built afresh with the
// custom period given, one per view, in a game file of its own.
std::vector<QByteArray> FreshStatistics(const QString& folder, const std::vector<Draw>& draws, int period)
{
    std::vector<QByteArray> views;
    const QString file = QStringLiteral("%1/fresh%2-%3").arg(folder).arg(draws.size()).arg(period);
    CLottorData game;
    const QString definition = kThreeDigits + QStringLiteral("[CUSTOMSTAT]\r\n%1\r\n").arg(period);
    if (game.CreateData(definition, file, 1001, draws) || game.OpenData(8, file))
        return views;
    for (int16_t v = 0; v < 8; ++v)
        views.push_back(test::FileBytes(CLottorData::StatPath(file, v)));
    return views;
}

std::vector<QByteArray> Statistics(const QString& file)
{
    std::vector<QByteArray> views;
    for (int16_t v = 0; v < 8; ++v)
        views.push_back(test::FileBytes(CLottorData::StatPath(file, v)));
    return views;
}

// A change of the draws written by a game that is open (the draw editor's
// or the download's) leaves the files a game made afresh with the new draws
// holds, byte for byte: the data file and every view.
struct ChangedDrawsCase {
    const char* name;
    size_t before;  // draws of the open game
    size_t after;   // draws written
    size_t changed; // the first draw written differently (before when only added)
};

class ChangedDrawsTest : public LottorDataTest, public ::testing::WithParamInterface<ChangedDrawsCase> {};

TEST_P(ChangedDrawsTest, WritesTheFilesOfAGameMadeWithThem)
{
    const ChangedDrawsCase& c = GetParam();
    std::vector<Draw> draws;
    ASSERT_TRUE(ReadSampleHistory(test::SampleHistoryPath(), 3, draws));
    ASSERT_GE(draws.size(), c.after);
    std::vector<Draw> before(draws.begin(), draws.begin() + static_cast<ptrdiff_t>(c.before));
    const std::vector<Draw> after(draws.begin(), draws.begin() + static_cast<ptrdiff_t>(c.after));
    for (size_t d = c.changed; d < c.before; ++d)
        before[d].Num[1] = static_cast<int16_t>((before[d].Num[1] + 1) % 10);
    MakeGame(before);
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        ASSERT_EQ(game.Add(after), static_cast<int16_t>(c.after));
        EXPECT_EQ(game.UpFrom(), static_cast<int16_t>(c.changed));
        ASSERT_FALSE(game.UpData());
    }
    const QString made = Path(QStringLiteral("Made/lottor1000"));
    {
        CLottorData game;
        ASSERT_FALSE(game.CreateData(kThreeDigits, made, 1000, after));
        ASSERT_FALSE(game.OpenData(8, made));
    }
    EXPECT_TRUE(test::FileBytes(m_file) == test::FileBytes(made));
    const std::vector<QByteArray> written = Statistics(m_file);
    const std::vector<QByteArray> expected = Statistics(made);
    for (size_t v = 0; v < 8; ++v) {
        EXPECT_EQ(written[v].size(), expected[v].size()) << "view " << v;
        EXPECT_TRUE(written[v] == expected[v]) << "view " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Draws, ChangedDrawsTest,
                         ::testing::Values(ChangedDrawsCase{"OneAdded", 400, 401, 400},
                                           ChangedDrawsCase{"ThreeAdded", 400, 403, 400},
                                           ChangedDrawsCase{"LastRewrittenAndOneAdded", 400, 401, 399},
                                           ChangedDrawsCase{"OneInTheMiddleRewritten", 400, 400, 250},
                                           ChangedDrawsCase{"TheFirstAdded", 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Changes made one after another in one session, each written or not
// before the next, leave the files a game made afresh with the draws of the
// last holds: the data file after each write, and every view at the end.
// Where the first draw that differs lies is found past a row left out.
TEST_F(LottorDataTest, ChangesOneAfterAnotherWriteTheFilesOfAGameMadeWithThem)
{
    std::vector<Draw> sample;
    ASSERT_TRUE(ReadSampleHistory(test::SampleHistoryPath(), 3, sample));
    ASSERT_GE(sample.size(), 420u);
    const auto first = [&](size_t n) {
        return std::vector<Draw>(sample.begin(), sample.begin() + ptrdiff_t(n));
    };
    const auto rewritten = [](std::vector<Draw> draws, size_t d) {
        draws[d].Num[1] = static_cast<int16_t>((draws[d].Num[1] + 1) % 10);
        return draws;
    };
    std::vector<Draw> withABadRow = first(405);
    withABadRow.insert(withABadRow.begin() + 1, Draw{0, {0, 1, 2, 3}});
    struct Step {
        const char* name;
        std::vector<Draw> draws;
        int16_t upFrom;
        bool write; // UpData after the Add
    };
    const Step steps[] = {
        {"one added", first(401), 400, true},
        {"one in the middle rewritten", rewritten(first(401), 250), 250, true},
        {"two added, not written yet", rewritten(first(403), 250), 401, false},
        {"then the one before them rewritten", rewritten(rewritten(first(403), 250), 400), 400, true},
        {"the middle one as it was, the last three gone", first(400), 250, true},
        {"a row left out near the start, five added", withABadRow, 400, true},
    };
    MakeGame(first(400));
    const QString made = Path(QStringLiteral("Made/lottor1000"));
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::vector<Draw> kept = step.draws.size() == 406 ? first(405) : step.draws;
        ASSERT_EQ(game.Add(step.draws), static_cast<int16_t>(kept.size()));
        EXPECT_EQ(game.UpFrom(), step.upFrom);
        if (!step.write)
            continue;
        ASSERT_FALSE(game.UpData());
        CLottorData fresh;
        ASSERT_FALSE(fresh.CreateData(kThreeDigits, made, 1000, kept));
        EXPECT_TRUE(test::FileBytes(m_file) == test::FileBytes(made));
    }
    {
        CLottorData fresh;
        ASSERT_FALSE(fresh.OpenData(8, made));
    }
    EXPECT_TRUE(Statistics(m_file) == Statistics(made));
}

// Games whose rows are of other widths than the common ones (one or two
// numbers; six, eight or nine with secondary numbers or without): the
// data file holds each draw as its issue, then its main numbers units
// first, then the secondary numbers; an append reads back as written and
// leaves the files a game made afresh with the same draws holds.
struct RowWidthCase {
    const char* name;
    int bcDataLen, bcMain, mrDataLen, mrMain;
};

class RowWidthTest : public LottorDataTest, public ::testing::WithParamInterface<RowWidthCase> {};

TEST_P(RowWidthTest, DrawsAreWrittenAppendedAndReadBack)
{
    const RowWidthCase& c = GetParam();
    const QString definition =
        u"[LOTTONAME]\r\nW\r\n[BCDATALEN]\r\n%1\r\n[BCMAIN]\r\n%2\r\n[MRDATALEN]\r\n%3\r\n[MRMAIN]\r\n%4\r\n"_s
            .arg(c.bcDataLen)
            .arg(c.bcMain)
            .arg(c.mrDataLen)
            .arg(c.mrMain);
    const int bm = c.bcMain + c.mrMain;
    std::minstd_rand random(11);
    std::vector<Draw> draws;
    for (int d = 0; d < 40; ++d) {
        Draw draw{2024001 + d, {0}};
        for (int p = 0; p < c.bcMain; ++p)
            draw.Num.push_back(static_cast<int16_t>(random() % (c.bcDataLen + 1)));
        for (int p = 0; p < c.mrMain; ++p)
            draw.Num.push_back(static_cast<int16_t>(random() % (c.mrDataLen + 1)));
        draws.push_back(draw);
    }
    // Stored place e holds the number read at this place of a row.
    const auto readAt = [&](int e) { return e <= c.bcMain ? c.bcMain - e + 1 : e; };
    MakeGame(std::vector<Draw>(draws.begin(), draws.end() - 2), definition);
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        ASSERT_EQ(game.Add(draws), 40);
        EXPECT_EQ(game.UpFrom(), 38);
        ASSERT_FALSE(game.UpData());
    }
    const QByteArray b = test::FileBytes(m_file);
    const int recLen = 4 + 2 * bm;
    ASSERT_EQ(Int16At(b, 25), 40);
    ASSERT_GE(b.size(), 137 + 40 * recLen);
    for (int d = 0; d < 40; ++d) {
        const int at = 137 + d * recLen;
        ASSERT_EQ(Int32At(b, at), draws[size_t(d)].Issue) << "draw " << d;
        for (int e = 1; e <= bm; ++e)
            ASSERT_EQ(Int16At(b, at + 2 + 2 * e), draws[size_t(d)].Num[size_t(readAt(e))])
                << "draw " << d << " place " << e;
    }
    CLottorData again;
    ASSERT_FALSE(again.OpenData(8, m_file));
    ASSERT_EQ(again.NumCount(), 40);
    for (int d = 0; d < 40; ++d) {
        ASSERT_EQ(again.NumName(d), draws[size_t(d)].Issue);
        for (int e = 1; e <= bm; ++e)
            ASSERT_EQ(again.Num(int16_t(e), d), draws[size_t(d)].Num[size_t(readAt(e))])
                << "draw " << d << " place " << e;
    }
    const QString made = Path(u"Made/lottor1000"_s);
    {
        CLottorData fresh;
        ASSERT_FALSE(fresh.CreateData(definition, made, 1000, draws));
        ASSERT_FALSE(fresh.OpenData(8, made));
    }
    EXPECT_TRUE(test::FileBytes(m_file) == test::FileBytes(made));
    EXPECT_TRUE(Statistics(m_file) == Statistics(made));
}

INSTANTIATE_TEST_SUITE_P(Widths, RowWidthTest,
                         ::testing::Values(RowWidthCase{"One", 9, 1, 0, 0}, RowWidthCase{"Two", 9, 2, 0, 0},
                                           RowWidthCase{"FivePlusOne", 20, 5, 9, 1},
                                           RowWidthCase{"SixPlusTwo", 15, 6, 11, 2},
                                           RowWidthCase{"Nine", 12, 9, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A definition changed to one of the same length (a period of two digits
// for another) reaches the data file with the next write of the draws: a
// rebuild of the statistics, or an added draw.
TEST_F(LottorDataTest, ADefinitionOfTheSameLengthIsWrittenWithTheDraws)
{
    MakeGame(kFive);
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    const qsizetype length = ToGbk(game.HeadData.HeadStr()).size();
    ASSERT_EQ(game.HeadData.CustomStat, 10);
    game.HeadData.CustomStat = 17;
    ASSERT_EQ(ToGbk(game.HeadData.HeadStr()).size(), length);
    ASSERT_FALSE(game.ReStat());
    EXPECT_TRUE(test::FileBytes(m_file).endsWith(ToGbk(game.HeadData.HeadStr())));

    game.HeadData.CustomStat = 23;
    std::vector<Draw> six = kFive;
    six.push_back(Draws({{106, "446"}})[0]);
    ASSERT_EQ(game.Add(six), 6);
    ASSERT_FALSE(game.UpData());
    EXPECT_TRUE(test::FileBytes(m_file).endsWith(ToGbk(game.HeadData.HeadStr())));
    CLottorData reopened;
    ASSERT_FALSE(reopened.OpenData(8, m_file));
    EXPECT_EQ(reopened.HeadData.CustomStat, 23);
}

// The check made before draws are written, over a long run of them (the
// views worked out side by side on threads), writes nothing: until the
// draws are committed the files stay as they were.
TEST_F(LottorDataTest, TheCheckOfALongRunOfDrawsWritesNothing)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "the views are checked in turn on one core";
    std::vector<Draw> sample;
    ASSERT_TRUE(ReadSampleHistory(test::SampleHistoryPath(), 3, sample));
    ASSERT_GE(sample.size(), 400u);
    sample.resize(400);
    MakeGame(kFive);
    const QByteArray data = test::FileBytes(m_file);
    const std::vector<QByteArray> views = Statistics(m_file);
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    ASSERT_EQ(game.Add(sample), 400);
    EXPECT_EQ(test::FileBytes(m_file), data);
    EXPECT_TRUE(Statistics(m_file) == views);
    for (int16_t v = 0; v < 8; ++v)
        EXPECT_EQ(game.StatView(v)->RecordCount(), 6) << v;
    ASSERT_FALSE(game.UpData());
    EXPECT_EQ(game.StatView(7)->RecordCount(), 401);
}

// A new custom period set in the options takes effect when the statistics
// are rebuilt: until then the files stay whole at the period they were
// built with, through a restart and an added draw; the rebuild counts with
// the new one, and so do the draws added after it.
TEST_F(LottorDataTest, ANewCustomPeriodWaitsForTheRebuildAndNeverMixes)
{
    std::vector<Draw> draws;
    ASSERT_TRUE(ReadSampleHistory(test::SampleHistoryPath(), 3, draws));
    ASSERT_GE(draws.size(), 82u);
    auto first = [&](size_t n) {
        return std::vector<Draw>(draws.begin(), draws.begin() + static_cast<ptrdiff_t>(n));
    };
    MakeGame(first(80));
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        game.HeadData.CustomStat = 30; // as the options dialog writes it
        ASSERT_FALSE(game.SaveDefinition());
    }
    const QString expected = Path(QStringLiteral("Expected"));
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        EXPECT_EQ(game.HeadData.CustomStat, 30);
        ASSERT_EQ(game.Add(first(81)), 81);
        ASSERT_FALSE(game.UpData());
        EXPECT_EQ(game.StatView(0)->CustomStat(), 10);
        EXPECT_TRUE(Statistics(m_file) == FreshStatistics(expected, first(81), 10));

        ASSERT_FALSE(game.ReStat());
        EXPECT_EQ(game.StatView(7)->CustomStat(), 30);
        EXPECT_TRUE(Statistics(m_file) == FreshStatistics(expected, first(81), 30));
    }
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    ASSERT_EQ(game.Add(first(82)), 82);
    ASSERT_FALSE(game.UpData());
    EXPECT_TRUE(Statistics(m_file) == FreshStatistics(expected, first(82), 30));
}

// A statistics file whose custom-period word was damaged (no period a game
// can have, or one its counts are not those of) is rebuilt when the game
// opens, at the definition's period, and draws added later are counted
// with that period too.
TEST_F(LottorDataTest, AStatisticsFileWithABadPeriodWordIsRebuiltOnOpen)
{
    std::vector<Draw> draws;
    ASSERT_TRUE(ReadSampleHistory(test::SampleHistoryPath(), 3, draws));
    ASSERT_GE(draws.size(), 41u);
    const std::vector<Draw> first40(draws.begin(), draws.begin() + 40);
    const std::vector<Draw> first41(draws.begin(), draws.begin() + 41);
    const QString expected = Path(QStringLiteral("Expected"));
    MakeGame(first40);
    int32_t recLen = 0;
    qint64 periodAt = 0;
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        recLen = game.StatView(0)->Layout()->RecLen();
        periodAt = 2 * game.StatView(0)->Layout()->Period;
    }
    for (const int16_t word : {int16_t(77), int16_t(-5), int16_t(32767), int16_t(20)}) {
        const QString view = CLottorData::StatPath(m_file, 3);
        QFile f(view);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        for (int32_t i = 0; i <= 40; ++i) {
            ASSERT_TRUE(f.seek(37 + qint64(i) * recLen + periodAt));
            ASSERT_EQ(f.write(reinterpret_cast<const char*>(&word), 2), 2);
        }
        f.close();
        {
            CLottorData game;
            ASSERT_FALSE(game.OpenData(8, m_file)) << word;
            EXPECT_EQ(game.StatView(3)->CustomStat(), 10) << word;
            EXPECT_TRUE(Statistics(m_file) == FreshStatistics(expected, first40, 10)) << word;
        }
    }
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    ASSERT_EQ(game.Add(first41), 41);
    ASSERT_FALSE(game.UpData());
    EXPECT_TRUE(Statistics(m_file) == FreshStatistics(expected, first41, 10));
}

// A view of a game without draws has no count to hold its period word to:
// the word alone must be a period a game can have (1 to 499), else the file
// is rebuilt on open; the draws added later are counted with the
// definition's period.
TEST_F(LottorDataTest, APeriodWordNoGameCanHaveIsRebuiltBeforeAnyDraw)
{
    std::vector<Draw> draws;
    ASSERT_TRUE(ReadSampleHistory(test::SampleHistoryPath(), 3, draws));
    ASSERT_GE(draws.size(), 30u);
    draws.resize(30);
    const std::vector<QByteArray> expected = FreshStatistics(Path(u"Expected"_s), draws, 10);
    int file = 2000;
    for (const int16_t word : {int16_t(-1), int16_t(500), int16_t(32767)}) {
        SCOPED_TRACE(word);
        m_file = Path(u"Lottor/lottor%1"_s.arg(++file));
        MakeGame({});
        qsizetype periodAt = 0;
        {
            CLottorData game;
            ASSERT_FALSE(game.OpenData(8, m_file));
            ASSERT_EQ(game.StatView(3)->RecordCount(), 1);
            periodAt = 37 + 2 * game.StatView(3)->Layout()->Period;
        }
        {
            QFile f(CLottorData::StatPath(m_file, 3));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek(periodAt));
            ASSERT_EQ(f.write(reinterpret_cast<const char*>(&word), 2), 2);
        }
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        EXPECT_EQ(game.StatView(3)->CustomStat(), 10);
        ASSERT_EQ(game.Add(draws), 30);
        ASSERT_FALSE(game.UpData());
        EXPECT_TRUE(Statistics(m_file) == expected);
    }
}

// A history whose digits cycle: units i mod 10, tens i / 10 mod 10,
// hundreds i / 100 mod 10. A count over all positions passes its 16 bits at
// the 8,223rd draw.
std::vector<Draw> CyclingDraws(int n)
{
    std::vector<Draw> draws;
    for (int i = 0; i < n; ++i)
        draws.push_back(Draw{2000001 + i, {0, int16_t(i / 100 % 10), int16_t(i / 10 % 10), int16_t(i % 10)}});
    return draws;
}

// Draws the statistics cannot take are refused before anything is written,
// saying which count passes its limit and where. A file that holds such
// draws all the same (written where nothing checked them) opens with views
// that hold no draw and says why; its draws can be edited back to a history
// the statistics take, which then opens as any other.
TEST_F(LottorDataTest, DrawsTheStatisticsCannotTakeAreRefusedBeforeTheyAreWritten)
{
    const std::vector<Draw> fits = CyclingDraws(8222);
    const std::vector<Draw> passes = CyclingDraws(8223);
    const QString reason = u"“转换数据七”中各位合计的概率数计到第2008223期时超过了分析数据的上限32767"_s;
    MakeGame(fits);
    const QByteArray data = test::FileBytes(m_file);
    const std::vector<QByteArray> views = Statistics(m_file);
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        EXPECT_EQ(game.Add(passes), 0);
        EXPECT_EQ(game.StatsRefusal(), reason);
        EXPECT_EQ(game.NumCount(), 8222);
        EXPECT_EQ(game.NumData().size(), size_t(8222) * 4);
        EXPECT_EQ(test::FileBytes(m_file), data);
        EXPECT_TRUE(Statistics(m_file) == views);
    }
    EXPECT_EQ(test::FileBytes(m_file), data);

    const QString held = Path(QStringLiteral("Lottor/lottor1001"));
    {
        CLottorData created;
        ASSERT_FALSE(created.CreateData(kThreeDigits, held, 1001, passes));
    }
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, held));
        EXPECT_EQ(game.NumCount(), 8223);
        EXPECT_EQ(game.StatsRefusal(), reason);
        EXPECT_EQ(game.StatView(7)->RecordCount(), 1);
        EXPECT_TRUE(game.ReStat());
        EXPECT_EQ(game.StatsRefusal(), reason);
        EXPECT_EQ(game.StatView(0)->RecordCount(), 1);

        ASSERT_EQ(game.Add(fits), 8222);
        ASSERT_FALSE(game.UpData());
        EXPECT_TRUE(game.StatsRefusal().isEmpty());
    }
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, held));
    EXPECT_TRUE(game.StatsRefusal().isEmpty());
    EXPECT_EQ(game.NumCount(), 8222);
    EXPECT_TRUE(Statistics(held) == views);
}

// The same draw over and over: its transitions from each number to each
// other pass the statistics' limit (its probability count in every view)
// with the 1,215th draw.
std::vector<Draw> Repeated(const char* digits, int n, int32_t first = 3000001)
{
    std::vector<Draw> draws;
    for (int i = 0; i < n; ++i)
        draws.push_back(test::DigitsDraw(first + i, digits));
    return draws;
}

const QString kProbabilityPassed = u"“原始数据”中各位合计的概率数计到第%1期时超过了分析数据的上限32767"_s;

// A draw refused because the statistics cannot take it leaves the history
// as it was: the next draw added takes its own place and issue, in memory,
// in the file and after a restart.
TEST_F(LottorDataTest, ADrawAfterARefusedOneKeepsItsOwnIssue)
{
    const std::vector<Draw> fits = Repeated("000", 1214);
    MakeGame(fits);
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        std::vector<Draw> refused = fits;
        refused.push_back(test::DigitsDraw(3001215, "000"));
        EXPECT_EQ(game.Add(refused), 0);
        EXPECT_EQ(game.StatsRefusal(), kProbabilityPassed.arg(3001215));
        std::vector<Draw> next = fits;
        next.push_back(test::DigitsDraw(3001216, "123"));
        ASSERT_EQ(game.Add(next), 1215);
        EXPECT_EQ(game.NumName(1214), 3001216);
        EXPECT_EQ(game.NumName(1213), 3001214);
        ASSERT_FALSE(game.UpData());
    }
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    ASSERT_EQ(game.NumCount(), 1215);
    EXPECT_EQ(game.NumName(1214), 3001216);
    EXPECT_EQ(game.Num(3, 1214), 1);
    EXPECT_EQ(game.StatView(0)->LoadRecord(1215).Issue(), 0);
    EXPECT_EQ(game.StatView(0)->LoadRecord(1214).Issue(), 3001216);
}

// An edit that is no append (the first draw changed) and gives a history
// the statistics cannot take is refused before anything is written, though
// the stored history with a draw added would fit: the check starts from
// the first draw that changed, not from the end of the stored history. The
// views, checked side by side, each come to that draw, and the refusal
// names the first view, whichever thread found it first.
TEST_F(LottorDataTest, AnEditTheStatisticsCannotTakeIsRefusedFromWhereItChanges)
{
    std::vector<Draw> stored = Repeated("000", 1215);
    stored[0] = test::DigitsDraw(3000001, "123");
    MakeGame(stored);
    const QByteArray data = test::FileBytes(m_file);
    const std::vector<QByteArray> views = Statistics(m_file);
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        EXPECT_EQ(game.Add(Repeated("000", 1215)), 0);
        EXPECT_EQ(game.StatsRefusal(), kProbabilityPassed.arg(3001215));
        // Views 0, 3 and 6 cannot take that draw; the others can.
        for (int16_t v = 0; v < 8; ++v)
            EXPECT_EQ(game.StatView(v)->Overflow().Record, v % 3 == 0 ? 1215 : -1) << v;
        EXPECT_EQ(game.NumCount(), 1215);
        EXPECT_EQ(game.Num(3, 0), 1);
        EXPECT_FALSE(game.UpData());
    }
    EXPECT_EQ(test::FileBytes(m_file), data);
    EXPECT_TRUE(Statistics(m_file) == views);
}

// Zeros in every place every other draw, and between them three other
// numbers of twenty: the count of zeros over all positions passes its 16
// bits with the 10,923rd draw of zeros, the 21,845th draw. With a one
// after every third draw of zeros (the second of each three), the
// probability of the one passes its limit at that same draw.
std::vector<Draw> ZerosEveryOtherDraw(int n, bool ones)
{
    std::vector<Draw> draws;
    int filler = 0;
    const auto next = [&filler] { return static_cast<int16_t>(2 + filler++ % 18); };
    for (int i = 0; i < n; ++i) {
        Draw draw{3000001 + i, {0}};
        if (i % 2 == 0)
            draw.Num = {0, 0, 0, 0};
        else if (ones && (i / 2) % 3 == 1)
            draw.Num = {0, 1, next(), next()};
        else
            draw.Num = {0, next(), next(), next()};
        draws.push_back(draw);
    }
    return draws;
}

// A count over all positions that passes its 16 bits refuses the draw that
// takes it there, and the refusal names it; where two counts pass their
// limits with the same draw, it names the first that did.
TEST_F(LottorDataTest, ACountPastItsLimitIsRefusedAndTheFirstIsNamed)
{
    const QString twenty = u"[LOTTONAME]\r\nT\r\n[BCDATALEN]\r\n19\r\n[BCMAIN]\r\n3\r\n"_s;
    const struct {
        const char* name;
        bool ones;
        QString count;
    } cases[] = {
        {"zeros alone", false, u"历史出现次数"_s},
        {"zeros and the probability of the ones", true, u"概率数"_s},
    };
    int file = 3000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_file = Path(u"Lottor/lottor%1"_s.arg(++file));
        MakeGame({}, twenty);
        CLottorData game;
        ASSERT_FALSE(game.OpenData(1, m_file));
        const std::vector<Draw> passes = ZerosEveryOtherDraw(21845, c.ones);
        EXPECT_EQ(game.Add(passes), 0);
        EXPECT_EQ(game.StatsRefusal(),
                  u"“原始数据”中各位合计的%1计到第3021845期时超过了分析数据的上限32767"_s.arg(c.count));
        EXPECT_EQ(game.NumCount(), 0);
        EXPECT_EQ(game.Add(std::vector<Draw>(passes.begin(), passes.end() - 1)), 21844);
        EXPECT_TRUE(game.StatsRefusal().isEmpty());
    }
}

// A data file the game must leave as it is: neither an update of the draws
// nor the release of the game writes it.
struct KeptFileCase {
    const char* name;
    std::function<void(CLottorData& game, const QString& file)> apply;
};

class KeptFileTest : public LottorDataTest, public ::testing::WithParamInterface<KeptFileCase> {};

TEST_P(KeptFileTest, NeitherUpdateNorReleaseWritesIt)
{
    MakeGame(kFive);
    const QByteArray before = test::FileBytes(m_file);
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        GetParam().apply(game, m_file);
        std::vector<Draw> six = kFive;
        six.push_back(Draws({{106, "446"}})[0]);
        ASSERT_EQ(game.Add(six), 6);
        EXPECT_TRUE(game.UpData());
        EXPECT_EQ(test::FileBytes(m_file), before);
        // The failure names the file and why.
        EXPECT_EQ(game.Fault().File, m_file);
        EXPECT_FALSE(game.Fault().Reason.isEmpty());
        // Nor does a change of the definition, which says why.
        game.HeadData.CustomStat = 17;
        EXPECT_TRUE(game.SaveDefinition());
        EXPECT_EQ(game.Fault().File, m_file);
        EXPECT_FALSE(game.Fault().Reason.isEmpty());
    }
    EXPECT_EQ(test::FileBytes(m_file), before);
    QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
    CLottorData again;
    ASSERT_FALSE(again.OpenData(8, m_file));
    EXPECT_EQ(again.NumCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeptFileTest,
    ::testing::Values(KeptFileCase{"MadeReadOnly",
                                   [](CLottorData&, const QString& file) {
                                       ASSERT_TRUE(QFile::setPermissions(
                                           file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
                                   }}),
    [](const ::testing::TestParamInfo<KeptFileCase>& info) { return std::string(info.param.name); });

// The data file takes any definition its 32-bit length can name: one past
// the 524,288 bytes Kelton once stopped at, draws and definition, is written
// and opens again as it was (it was refused, and the game could then never
// be saved).
TEST_F(LottorDataTest, ALongDefinitionIsWrittenAndReadBack)
{
    MakeGame(kFive);
    const QString link = u"http://example.cn/"_s + QString(600 * 1024, QLatin1Char('a'));
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        game.HeadData.SetWwwNumLink(0, link);
        std::vector<Draw> six = kFive;
        six.push_back(Draws({{106, "446"}})[0]);
        ASSERT_EQ(game.Add(six), 6);
        EXPECT_FALSE(game.UpData());
        game.HeadData.CustomStat = 17;
        EXPECT_FALSE(game.SaveDefinition());
        EXPECT_TRUE(game.Fault().Reason.isEmpty());
    }
    CLottorData again;
    ASSERT_FALSE(again.OpenData(8, m_file));
    EXPECT_EQ(again.NumCount(), 6);
    EXPECT_EQ(again.HeadData.WwwNumLink(0), link);
    EXPECT_EQ(again.HeadData.CustomStat, 17);
    EXPECT_GT(Int32At(test::FileBytes(m_file), 31), 600 * 1024); // HeadLen
}

// Draws that cannot be written are not kept as if they were: the game goes
// back to the draws its file holds, whatever the change was, and a rebuild
// then writes no draw. The same change made again with room is written.
TEST_F(LottorDataTest, DrawsThatCannotBeWrittenGoBackToTheStoredOnes)
{
    std::vector<Draw> six = kFive;
    six.push_back(Draws({{106, "446"}})[0]);
    std::vector<Draw> rewritten = kFive;
    rewritten[2] = Draws({{103, "555"}})[0];
    struct Case {
        const char* name;
        std::function<void(CLottorData&)> change;
        int16_t count; // draws once written
    };
    const Case cases[] = {
        {"one added", [&](CLottorData& g) { ASSERT_EQ(g.Add(six), 6); }, 6},
        {"one rewritten", [&](CLottorData& g) { ASSERT_EQ(g.Add(rewritten), 5); }, 5},
        {"one added, then one rewritten",
         [&](CLottorData& g) {
             ASSERT_EQ(g.Add(six), 6);
             std::vector<Draw> both = six;
             both[2] = rewritten[2];
             ASSERT_EQ(g.Add(both), 6);
         },
         6},
        {"all emptied", [](CLottorData& g) { g.Add(std::vector<Draw>{}); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeGame(kFive);
        const QByteArray before = test::FileBytes(m_file);
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        const std::vector<int32_t> names(game.NameData().begin(), game.NameData().end());
        const std::vector<int16_t> nums(game.NumData().begin(), game.NumData().end());
        ASSERT_TRUE(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        c.change(game);
        EXPECT_TRUE(game.UpData());
        ASSERT_TRUE(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner));
        EXPECT_TRUE(game.DrawsRestored());
        EXPECT_EQ(game.NumCount(), 5);
        EXPECT_TRUE(std::equal(names.begin(), names.end(), game.NameData().begin(), game.NameData().end()));
        EXPECT_TRUE(std::equal(nums.begin(), nums.end(), game.NumData().begin(), game.NumData().end()));
        EXPECT_FALSE(game.ReStat());
        EXPECT_EQ(test::FileBytes(m_file), before);
        EXPECT_EQ(game.StatView(0)->RecordCount(), 6);

        c.change(game);
        EXPECT_FALSE(game.UpData());
        CLottorData reopened;
        ASSERT_FALSE(reopened.OpenData(8, m_file));
        EXPECT_EQ(reopened.NumCount(), c.count);
    }
}

TEST_F(LottorDataTest, SavingLeavesAFileDamagedMeanwhileAlone)
{
    MakeGame(kFive);
    QByteArray b = test::FileBytes(m_file);
    qToLittleEndian<int16_t>(6, b.data() + 25); // records that run into the text
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        game.HeadData.CustomStat = 17;
        WriteBytes(m_file, b);
        EXPECT_TRUE(game.SaveDefinition());
        EXPECT_EQ(game.Fault().File, m_file);
        EXPECT_FALSE(game.Fault().Reason.isEmpty());
    }
    EXPECT_EQ(test::FileBytes(m_file), b);
}

TEST_F(LottorDataTest, PathsRelativeToTheProgramFolder)
{
    MakeGame(kFive);
    CLottorData game;
    ASSERT_FALSE(game.OpenData(1, QStringLiteral("Lottor/lottor1000")));
    EXPECT_EQ(game.FilePath(), m_file);
    CLottorData absolute;
    ASSERT_FALSE(absolute.OpenData(1, m_file));
    EXPECT_EQ(absolute.FilePath(), m_file);
    EXPECT_EQ(absolute.OpenFailureReason(), OpenFailure::None);
    CLottorData missing;
    EXPECT_TRUE(missing.OpenData(1, QStringLiteral("Lottor/lottor1001")));
    EXPECT_EQ(missing.OpenFailureReason(), OpenFailure::Missing);
}

TEST_F(LottorDataTest, FewerViewsStopAfterTheLast)
{
    {
        CLottorData created;
        ASSERT_FALSE(created.CreateData(kThreeDigits, m_file, 1000));
    }
    CLottorData game;
    ASSERT_FALSE(game.OpenData(3, m_file));
    ASSERT_EQ(game.Add(kFive), 5);
    EXPECT_FALSE(game.UpData());
    EXPECT_FALSE(game.CreatStat());
    EXPECT_EQ(game.ViewCount(), 3);
    EXPECT_EQ(game.StatView(3), nullptr);
    EXPECT_EQ(game.StatView(2)->RecordCount(), 6);
    EXPECT_FALSE(QFileInfo::exists(CLottorData::StatPath(m_file, 3)));
    for (int16_t bad : {0, 9})
        EXPECT_TRUE(CLottorData().OpenData(bad, m_file)) << bad;
}

// ---------------------------------------------------------------------------
// Replacing the history

struct AddCase {
    const char* name;
    std::vector<int32_t> names;
    std::vector<std::vector<int16_t>> nums;
    int16_t result;
    std::vector<int32_t> kept; // issues held afterwards
};

class AddTest : public LottorDataTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddTest, KeepsOnlyGoodRowsAndNeverEmptiesByAccident)
{
    const AddCase& c = GetParam();
    MakeGame(kFive);
    CLottorData game;
    ASSERT_FALSE(game.OpenData(1, m_file));
    EXPECT_EQ(game.Add(c.names, c.nums), c.result);
    std::vector<int32_t> kept;
    for (int32_t i = 0; i < game.NumCount(); ++i)
        kept.push_back(game.NumName(i));
    EXPECT_EQ(kept, c.kept);
}

const std::vector<int32_t> kStored{101, 102, 103, 104, 105};

INSTANTIATE_TEST_SUITE_P(
    Rows, AddTest,
    ::testing::Values(
        AddCase{"IssueZeroAndNegativeDropped",
                {0, 7, -3, 8},
                {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 4, 5, 6}},
                2,
                {7, 8}},
        AddCase{"NumberOutOfRangeDropped", {7, 8, 9}, {{0, 1, 10, 3}, {0, 1, 2, -1}, {0, 4, 5, 6}}, 1, {9}},
        AddCase{"ShapeOfAnotherGame", {7, 8}, {{0, 1, 2}, {0, 1, 2}}, 0, kStored},
        AddCase{"OneRowOfAnotherShape", {7, 8}, {{0, 1, 2, 3}, {0, 1, 2, 3, 4}}, 0, kStored},
        AddCase{"CountsDiffer", {7, 8}, {{0, 1, 2, 3}}, 0, kStored},
        AddCase{"NoGoodRow", {0, 8}, {{0, 1, 2, 3}, {0, 1, 2, 30}}, 0, kStored},
        AddCase{"EmptyList", {}, {}, 0, {}}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

TEST_F(LottorDataTest, TextThatReadsAsNoDrawKeepsTheHistory)
{
    MakeGame(kFive);
    CLottorData game;
    ASSERT_FALSE(game.OpenData(1, m_file));
    const QString format = game.HeadData.DefNumFormat;
    EXPECT_EQ(game.AddStrNum(format, QString()), 0);
    EXPECT_EQ(game.AddStrNum(format, QStringLiteral("garbage\r\nmore garbage")), 0);
    EXPECT_EQ(game.NumCount(), 5);
    EXPECT_EQ(game.AddStrNum(format, QStringLiteral("101:0 7 3\r\n102:2 3 7\r\n")), 2);
    EXPECT_EQ(game.NumCount(), 2);
    EXPECT_EQ(game.Num(1, 0), 3);
    EXPECT_EQ(game.UpFrom(), 1);
}

TEST_F(LottorDataTest, MoreDrawsThanSixteenBitsHoldAreRefused)
{
    MakeGame(kFive);
    CLottorData game;
    ASSERT_FALSE(game.OpenData(1, m_file));
    // Varied draws: the same draw 32,766 times is a history the statistics
    // cannot take (its transition counts pass their 16 bits).
    std::vector<int32_t> names(32767);
    std::vector<std::vector<int16_t>> nums;
    std::minstd_rand random(7);
    const auto digit = [&random] { return static_cast<int16_t>(random() % 10); };
    for (size_t i = 0; i < names.size(); ++i) {
        names[i] = static_cast<int32_t>(i + 1);
        nums.push_back({0, digit(), digit(), digit()});
    }
    EXPECT_EQ(game.Add(names, nums), 0);
    EXPECT_EQ(game.NumCount(), 5);
    names.pop_back();
    nums.pop_back();
    EXPECT_EQ(game.Add(names, nums), 32766);
}

// ---------------------------------------------------------------------------
// Damaged files

struct DamageCase {
    const char* name;
    std::function<void(QByteArray&)> damage;
};

class DamagedFileTest : public LottorDataTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsRefusedAndLeftAlone)
{
    MakeGame(kFive);
    QByteArray b = test::FileBytes(m_file);
    GetParam().damage(b);
    WriteBytes(m_file, b);

    CLottorData game;
    EXPECT_TRUE(game.OpenData(8, m_file));
    EXPECT_EQ(game.OpenFailureReason(), OpenFailure::Damaged);
    EXPECT_FALSE(game.HeadData.Enable());
    EXPECT_EQ(game.NumCount(), 0);
    EXPECT_EQ(game.ViewCount(), 0);
    EXPECT_TRUE(m_factory.Forms.empty());
    EXPECT_TRUE(game.UpData());
    EXPECT_EQ(test::FileBytes(m_file), b);
}

void SetInt16(QByteArray& b, int at, int16_t v)
{
    qToLittleEndian<int16_t>(v, b.data() + at);
}

void SetInt32(QByteArray& b, int at, int32_t v)
{
    qToLittleEndian<int32_t>(v, b.data() + at);
}

INSTANTIATE_TEST_SUITE_P(
    Header, DamagedFileTest,
    ::testing::Values(DamageCase{"MagicOneCharacter", [](QByteArray& b) { b[24] = '1'; }},
                      DamageCase{"MagicLowerCase", [](QByteArray& b) { b[0] = 'q'; }},
                      DamageCase{"ShorterThanHeader", [](QByteArray& b) { b.truncate(100); }},
                      DamageCase{"NegativeDrawCount", [](QByteArray& b) { SetInt16(b, 25, -1); }},
                      // Records that would run into the text.
                      DamageCase{"DrawCountPastTheText", [](QByteArray& b) { SetInt16(b, 25, 6); }},
                      DamageCase{"DrawCountBeyondLimit", [](QByteArray& b) { SetInt16(b, 25, 32767); }},
                      DamageCase{"HeadPosPastEnd", [](QByteArray& b) { SetInt32(b, 27, b.size() + 1); }},
                      DamageCase{"HeadPosInsideHeader", [](QByteArray& b) { SetInt32(b, 27, 20); }},
                      DamageCase{"HeadPosNegative", [](QByteArray& b) { SetInt32(b, 27, -5); }},
                      DamageCase{"HeadLenZero", [](QByteArray& b) { SetInt32(b, 31, 0); }},
                      DamageCase{"HeadLenPastEnd", [](QByteArray& b) { SetInt32(b, 31, 0x7fffffff); }},
                      DamageCase{"TextCutShort", [](QByteArray& b) { b.chop(10); }},
                      DamageCase{"DefinitionRefused",
                                 [](QByteArray& b) { b.replace("LOTTONAME", "LOTTONAMX"); }},
                      DamageCase{"NumberOutOfRange", [](QByteArray& b) { SetInt16(b, 141, 10); }},
                      // Shapes whose statistics records would take gigabytes.
                      DamageCase{"ValuesTooManyForStatistics",
                                 [](QByteArray& b) {
                                     b.replace("[BCDATALEN]\r\n9\r\n", "[BCDATALEN]\r\n9999\r\n");
                                     SetInt32(b, 31, Int32At(b, 31) + 3);
                                 }},
                      DamageCase{"LargestValuesForStatistics",
                                 [](QByteArray& b) {
                                     b.replace("[BCDATALEN]\r\n9\r\n", "[BCDATALEN]\r\n32767\r\n");
                                     SetInt32(b, 31, Int32At(b, 31) + 4);
                                 }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// A file made elsewhere is read as its header names it: the text where
// HeadPos says, as long as HeadLen says, after the records DrawCount counts.
struct ElsewhereCase {
    const char* name;
    std::function<void(QByteArray&)> make;
    int16_t draws;
    bool definitionWritten; // an edited definition is saved
};

class MadeElsewhereTest : public LottorDataTest, public ::testing::WithParamInterface<ElsewhereCase> {};

TEST_P(MadeElsewhereTest, IsReadAsItsHeaderNamesIt)
{
    const ElsewhereCase& c = GetParam();
    MakeGame(kFive);
    QByteArray b = test::FileBytes(m_file);
    c.make(b);
    WriteBytes(m_file, b);
    int16_t customStat = 0;
    {
        CLottorData game;
        ASSERT_FALSE(game.OpenData(8, m_file));
        EXPECT_EQ(game.HeadData.LottorName, QStringLiteral("三位数"));
        ASSERT_EQ(game.NumCount(), c.draws);
        EXPECT_EQ(game.NumName(c.draws - 1), 100 + c.draws);
        EXPECT_EQ(game.StatView(0)->RecordCount(), c.draws + 1);
        customStat = game.HeadData.CustomStat;
        game.HeadData.CustomStat = static_cast<int16_t>(customStat + 1);
        EXPECT_EQ(game.SaveDefinition(), !c.definitionWritten);
    }
    // Saved: the edited definition is written where Kelton writes one, the
    // records in front of it as they were; the game opens again.
    CLottorData again;
    ASSERT_FALSE(again.OpenData(8, m_file));
    EXPECT_EQ(again.NumCount(), c.draws);
    EXPECT_EQ(again.HeadData.CustomStat, c.definitionWritten ? customStat + 1 : customStat);
    if (!c.definitionWritten) {
        EXPECT_EQ(test::FileBytes(m_file), b);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, MadeElsewhereTest,
    ::testing::Values(
        ElsewhereCase{"TextPastTheRecords",
                      [](QByteArray& b) {
                          b.insert(Int32At(b, 27) - 1, QByteArray(10, '\0'));
                          SetInt32(b, 27, Int32At(b, 27) + 10);
                      },
                      5, true},
        // The fifth record's bytes lie between the records and the text.
        ElsewhereCase{"DrawCountShortOfTheRecords", [](QByteArray& b) { SetInt16(b, 25, 4); }, 4, true},
        // Past the 524,288 bytes Kelton once stopped at: read, and
        // written back when edited.
        ElsewhereCase{"LongDefinition",
                      [](QByteArray& b) {
                          const QByteArray formulas = "\r\n[WAY_GROUP]\r\ng\r\n[WAY]\r\n0\tf\t" +
                                                      QByteArray(600 * 1024, '1') + "\t0\t\r\n";
                          b.append(formulas);
                          SetInt32(b, 31, Int32At(b, 31) + static_cast<int32_t>(formulas.size()));
                      },
                      5, true}),
    [](const ::testing::TestParamInfo<ElsewhereCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Statistics files on opening

TEST_F(LottorDataTest, MatchingViewsAreNotRebuilt)
{
    MakeGame(kFive);
    // Bytes past the records do not make a view invalid; a rebuild would
    // cut them off.
    const QString view0 = CLottorData::StatPath(m_file, 0);
    QByteArray b = test::FileBytes(view0);
    const qsizetype size = b.size();
    WriteBytes(view0, b + QByteArray(16, 'x'));
    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    EXPECT_EQ(QFileInfo(view0).size(), size + 16);
}

struct ViewFault {
    const char* name;
    std::function<void(const QString& file)> apply;
};

class ViewFaultTest : public LottorDataTest, public ::testing::WithParamInterface<ViewFault> {};

TEST_P(ViewFaultTest, RebuildsEveryView)
{
    MakeGame(kFive);
    const QString view0 = CLottorData::StatPath(m_file, 0);
    const qsizetype size = QFileInfo(view0).size();
    WriteBytes(view0, test::FileBytes(view0) + QByteArray(16, 'x'));
    GetParam().apply(m_file);

    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    EXPECT_EQ(QFileInfo(view0).size(), size);
    for (int16_t v = 0; v < 8; ++v) {
        EXPECT_EQ(game.StatView(v)->RecordCount(), 6) << v;
        EXPECT_EQ(ViewRecords(v), 6) << v;
    }
    // The main window makes the windows (test_mdi_commands.cpp).
    EXPECT_TRUE(m_factory.Forms.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewFaultTest,
    ::testing::Values(
        ViewFault{"Missing", [](const QString& f) { QFile::remove(CLottorData::StatPath(f, 5)); }},
        ViewFault{"WrongCount",
                  [](const QString& f) {
                      // View 3 of a game with one draw fewer.
                      const QString p = CLottorData::StatPath(f, 3);
                      CLottorHead head;
                      head.SetHeadStr(kThreeDigits);
                      CStat view;
                      ASSERT_EQ(view.StatOpen(head, p, 3), 6);
                      const std::vector<int32_t> issues{101, 102, 103, 104, 0};
                      const std::vector<int16_t> nums{0, 3, 7, 0, 0, 7, 3, 2, 0, 1, 7, 0, 0, 4, 0, 2};
                      ASSERT_FALSE(view.StatEdit(issues, nums, {}, 5, 0));
                      ASSERT_EQ(view.RecordCount(), 5);
                  }},
        ViewFault{"Refused",
                  [](const QString& f) { WriteBytes(CLottorData::StatPath(f, 7), "not statistics"); }}),
    [](const ::testing::TestParamInfo<ViewFault>& info) { return std::string(info.param.name); });

TEST_F(LottorDataTest, OpenFailsWhenTheViewsCannotBeBuilt)
{
    for (int16_t blocked : {0, 4}) {
        MakeGame(kFive);
        const QString p = CLottorData::StatPath(m_file, blocked);
        QFile::remove(p);
        ASSERT_TRUE(QDir().mkpath(p)); // a folder where the file should be

        const QByteArray before = test::FileBytes(m_file);
        CLottorData game;
        EXPECT_TRUE(game.OpenData(8, m_file)) << blocked;
        EXPECT_EQ(game.OpenFailureReason(), OpenFailure::StatsNotWritten);
        EXPECT_EQ(test::FileBytes(m_file), before);
        EXPECT_FALSE(game.HeadData.Enable());
        EXPECT_EQ(game.ViewCount(), 0);
        EXPECT_TRUE(m_factory.Forms.empty());
        ASSERT_TRUE(QDir(p).removeRecursively());
    }
}

// ---------------------------------------------------------------------------
// A failed write

// Makes a folder refuse new files: permissions for a normal user, the
// immutable attribute for root. False when neither can be had here.
bool LockFolder(const QString& folder, bool lock)
{
    if (geteuid() != 0) {
        return QFile::setPermissions(folder, lock ? QFile::ReadOwner | QFile::ExeOwner
                                                  : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return QProcess::execute(QStringLiteral("chattr"),
                             {lock ? QStringLiteral("+i") : QStringLiteral("-i"), folder}) == 0;
}

TEST_F(LottorDataTest, FailedWriteLeavesDrawsAndViewsAsTheyWere)
{
    MakeGame(kFive);
    const QByteArray before = test::FileBytes(m_file);
    const QString folder = QFileInfo(m_file).absolutePath();

    CLottorData game;
    ASSERT_FALSE(game.OpenData(8, m_file));
    std::vector<Draw> six = kFive;
    six.push_back(Draws({{106, "446"}})[0]);
    ASSERT_EQ(game.Add(six), 6);
    if (!LockFolder(folder, true))
        GTEST_SKIP() << "cannot make a folder refuse writes here";
    const bool failed = game.UpData();
    const QByteArray during = test::FileBytes(m_file);
    const int32_t view7 = game.StatView(7)->RecordCount();
    ASSERT_TRUE(LockFolder(folder, false));

    EXPECT_TRUE(failed);
    EXPECT_EQ(during, before);
    EXPECT_EQ(view7, 6);
    // The game holds the stored draws again; the draw added again is
    // written.
    EXPECT_EQ(game.NumCount(), 5);
    ASSERT_EQ(game.Add(six), 6);
    ASSERT_FALSE(game.UpData());
    CLottorData again;
    ASSERT_FALSE(again.OpenData(8, m_file));
    EXPECT_EQ(again.NumCount(), 6);
    EXPECT_EQ(again.StatView(0)->RecordCount(), 7);
}

TEST_F(LottorDataTest, UnloadedGameRefusesEveryWriter)
{
    CLottorData game;
    EXPECT_TRUE(game.UpData());
    EXPECT_TRUE(game.CreatStat());
    EXPECT_TRUE(game.ReStat());
    EXPECT_EQ(game.Add(kFive), 0);
    EXPECT_EQ(game.NumCount(), 0);
    {
        CLottorData created;
        ASSERT_FALSE(created.CreateData(kThreeDigits, m_file, 1000));
        // Created, but no view is open.
        EXPECT_TRUE(created.UpData());
    }
}

} // namespace
} // namespace kelton
