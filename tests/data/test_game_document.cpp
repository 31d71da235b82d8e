#include "data/game_document.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <QFile>

#include <gtest/gtest.h>

#include "data/app_state.h"
#include "data/condition_slots.h"
#include "data/draw_text.h"
#include "data/game_conditions.h"
#include "data/game_options.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "data/value_set.h"
#include "engine/stat.h"
#include "support/file_saves.h"
#include "support/test_support.h"

namespace kelton {
namespace {

using test::ProgramFolderTest;

// The open game is the document's, as the compiler holds it: the
// application state holds no game of its own; the handle the windows read
// the game through reads only, owns nothing and cannot be kept (neither
// copied nor moved, nor taken for a pointer that owns); a change of the
// conditions reaches what conditions are made of and reads the rest.
template <class State>
concept HoldsAGameOfItsOwn = requires(State& state)
{
    state.CurLottorData;
};
static_assert(!HoldsAGameOfItsOwn<AppState>);
static_assert(std::is_same_v<decltype(std::declval<const GameDocument&>().Game()), GameHandle>);
static_assert(!std::is_copy_constructible_v<GameHandle> && !std::is_move_constructible_v<GameHandle>);
static_assert(!std::is_copy_assignable_v<GameHandle> && !std::is_move_assignable_v<GameHandle>);
static_assert(!std::is_constructible_v<std::shared_ptr<const CLottorData>, GameHandle>);
static_assert(std::is_same_v<decltype(*std::declval<const GameHandle&>()), const CLottorData&>);
// Where handles are not checked a handle is the bare pointer.
static_assert(KELTON_CHECKED_GAME_HANDLES || sizeof(GameHandle) == sizeof(const CLottorData*));
static_assert(!std::is_convertible_v<GameConditions&, CLottorData&>);
static_assert(std::is_same_v<decltype(std::declval<GameConditions&>().Game()), const CLottorData&>);
static_assert(std::is_same_v<decltype(std::declval<ViewConditions&>().Stat()), const CStat&>);

// Draws of the test's game as the draw editor hands them back: positions
// 0..4 in written order, the secondary number last.
const DrawList kOneDraw{{{101, {0, 1, 2, 3, 4}}}};
const DrawList kTwoDraws{{{101, {0, 1, 2, 3, 4}}, {102, {0, 4, 5, 6, 12}}}};

// Every signal of a document, in the order it came: a letter per kind, and
// the cell of each mark.
class SignalLog {
public:
    explicit SignalLog(GameDocument& doc)
    {
        QObject::connect(&doc, &GameDocument::statisticsRebuilt, [this] { Kinds += 'S'; });
        QObject::connect(&doc, &GameDocument::drawsReplaced, [this] { Kinds += 'D'; });
        QObject::connect(&doc, &GameDocument::markChanged, [this](int16_t pos, int16_t ball) {
            Kinds += 'M';
            Marks.push_back({pos, ball});
        });
        QObject::connect(&doc, &GameDocument::conditionsChanged, [this] { Kinds += 'C'; });
        QObject::connect(&doc, &GameDocument::betsChanged, [this] { Kinds += 'B'; });
        QObject::connect(&doc, &GameDocument::betTypeChanged, [this] { Kinds += 'T'; });
        QObject::connect(&doc, &GameDocument::targetChanged, [this] { Kinds += 'I'; });
        QObject::connect(&doc, &GameDocument::optionsChanged, [this] { Kinds += 'O'; });
        QObject::connect(&doc, &GameDocument::numberFormatsChanged, [this] { Kinds += 'F'; });
        QObject::connect(&doc, &GameDocument::drawSourcesChanged, [this] { Kinds += 'W'; });
        QObject::connect(&doc, &GameDocument::formulaGroupChanged, [this](int16_t group) {
            Kinds += 'G';
            Marks.push_back({group, 0});
        });
        QObject::connect(&doc, &GameDocument::formulaChanged, [this](int16_t row) {
            Kinds += 'R';
            Marks.push_back({row, 0});
        });
        QObject::connect(&doc, &GameDocument::definitionNotSaved, [this] { Kinds += 'N'; });
        QObject::connect(&doc, &GameDocument::prizeChanged, [this](int16_t x) {
            Kinds += 'P';
            Marks.push_back({x, 0});
        });
    }
    void Clear()
    {
        Kinds.clear();
        Marks.clear();
    }

    std::string Kinds;
    std::vector<std::array<int, 2>> Marks;
};

class GameDocumentTest : public ProgramFolderTest {
protected:
    // A three-digit game with one secondary number 1..12, open in the
    // document.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        const QString def = QStringLiteral("[LOTTONAME]\r\nT\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n["
                                           "MRDATALEN]\r\n12\r\n[MRMAIN]\r\n1\r\n");
        const QString file = Path(QStringLiteral("game"));
        {
            CLottorData created;
            ASSERT_FALSE(created.CreateData(def, file, 1000));
        }
        ASSERT_FALSE(m_game->OpenData(1, file));
        m_doc.Open(m_game, m_game->HeadData.BM);
        m_log.Clear();
    }

    std::shared_ptr<CLottorData> m_game = std::make_shared<CLottorData>();
    GameDocument m_doc;
    SignalLog m_log{m_doc};
};

// A handle kept across a game change reads a game the document let go
// (freed, when the document held it last): where handles are checked, its
// first use after the change stops the program and names the handle, while
// a handle asked for after the change reads the open game.
using GameHandleDeathTest = GameDocumentTest;

TEST_F(GameHandleDeathTest, AHandleKeptAcrossAGameChangeStopsAtItsNextUse)
{
#if !KELTON_CHECKED_GAME_HANDLES
    GTEST_SKIP() << "handles are checked only where asserts are on (a debug build, the sanitizer build); "
                    "this build defines QT_NO_DEBUG";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto other = std::make_shared<CLottorData>();
    const struct {
        const char* change;
        std::function<void(GameDocument&)> make;
        const CLottorData* open; // the game open after it
    } changes[] = {
        {"another game opened", [&](GameDocument& doc) { doc.Open(other, 3); }, other.get()},
        {"the game closed", [](GameDocument& doc) { doc.Close(); }, nullptr},
        {"the same game opened again", [&](GameDocument& doc) { doc.Open(m_game, 3); }, m_game.get()},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        m_doc.Open(m_game, m_game->HeadData.BM);
        const GameHandle kept = m_doc.Game();
        EXPECT_EQ(kept->NumCount(), 0); // in use before the change
        c.make(m_doc);
        EXPECT_EQ(m_doc.Game().get(), c.open);
        EXPECT_DEATH(static_cast<void>(kept->NumCount()), "GameHandle used after its game was released");
        EXPECT_DEATH(static_cast<void>(static_cast<bool>(kept)),
                     "GameHandle used after its game was released");
    }
    // An empty handle belongs to no document.
    const GameHandle none;
    EXPECT_EQ(none.get(), nullptr);
#endif
}

TEST_F(GameDocumentTest, OpeningStartsAFreshSession)
{
    m_doc.ChangeBets([](BetList& bets) { bets.AddBet(std::vector<int16_t>{0, 1, 2, 3, 4}); });
    m_doc.SetBetType(BetType::Group6);
    m_doc.SetTargetIssue(0, QStringLiteral("下期"));
    m_log.Clear();

    m_doc.Open(m_game, 3);
    EXPECT_EQ(m_doc.Game().get(), m_game.get());
    EXPECT_EQ(m_doc.Bets().BetCount(), 0);
    EXPECT_EQ(m_doc.Bets().BM(), 3);
    EXPECT_TRUE(m_doc.DirectBets());
    EXPECT_EQ(m_doc.TargetIssue(), -1);
    EXPECT_TRUE(m_doc.TargetIssueText().isEmpty());
    EXPECT_EQ(m_log.Kinds, "BTI");
}

// Once the document has let the game go, nothing reaches it.
TEST_F(GameDocumentTest, AGameLetGoChangesNoMore)
{
    const std::weak_ptr<CLottorData> game = m_game;
    m_game.reset();
    m_doc.Close();
    EXPECT_TRUE(game.expired()); // the document held it last
    EXPECT_EQ(m_doc.Game().get(), nullptr);
    m_doc.SetMark(1, 1, -1);
    m_doc.ToggleMark(1, 1);
    EXPECT_EQ(m_doc.Mark(1, 1), 0);
    EXPECT_FALSE(m_doc.RebuildStatistics());
    EXPECT_EQ(m_doc.ReplaceDraws(kOneDraw), GameDocument::DrawsOutcome::Refused);
    m_doc.SetOptions(GameOptions{});
    m_doc.RepairPeriods();
    m_doc.SetPrize(1, Currency::FromUnits(10));
    m_doc.SetNumberFormats({QStringLiteral("a-b-c")});
    m_doc.SetDrawSources({{QStringLiteral("x"), QStringLiteral("http://x"), QString()}});
    EXPECT_TRUE(m_doc.DrawSources().empty());
    EXPECT_EQ(m_doc.Options(), DefaultGameOptions());
    EXPECT_TRUE(m_log.Kinds.empty());
}

TEST_F(GameDocumentTest, EachMarkChangeIsAnnouncedWithItsCell)
{
    m_doc.ToggleMark(2, 5);
    EXPECT_EQ(m_doc.Mark(2, 5), -1);
    EXPECT_EQ(m_game->SelectBall(2, 5), -1);
    m_doc.SetMark(4, 12, -1); // the secondary number
    m_doc.ToggleMark(2, 5);
    EXPECT_EQ(m_doc.Mark(2, 5), 0);
    EXPECT_EQ(m_log.Kinds, "MMM");
    EXPECT_EQ(m_log.Marks, (std::vector<std::array<int, 2>>{{2, 5}, {4, 12}, {2, 5}}));

    // A cell the game does not have changes nothing and is not announced.
    m_log.Clear();
    m_doc.SetMark(1, 10, -1);
    m_doc.ToggleMark(5, 0);
    EXPECT_TRUE(m_log.Kinds.empty());
}

// A change of the conditions is announced once, after the marks it changed
// (main and secondary positions, each cell that differs).
TEST_F(GameDocumentTest, ConditionChangesAnnounceTheMarksTheyChanged)
{
    m_game->SelectBall(1, 3, -1);
    CStat& view = *m_game->StatView(0);
    const int answer = m_doc.ChangeConditions([&view](GameConditions& game) {
        view.SetShrinkSel(5, 1);
        game.ShrinkAllErrSel = 1;
        game.SelectBall(1, 3, -1); // as it was
        game.SelectBall(2, 7, -1);
        game.SelectBall(4, 1, -1);
        return 7;
    });
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(view.ShrinkSel(5), 1);
    EXPECT_EQ(m_game->ShrinkAllErrSel, 1);
    EXPECT_EQ(m_log.Kinds, "MMC");
    EXPECT_EQ(m_log.Marks, (std::vector<std::array<int, 2>>{{2, 7}, {4, 1}}));
}

TEST_F(GameDocumentTest, BetChangesAreAnnounced)
{
    const int32_t count = m_doc.ChangeBets([](BetList& bets) {
        bets.AddBet(std::vector<int16_t>{0, 1, 2, 3, 4});
        return bets.BetCount();
    });
    EXPECT_EQ(count, 1);
    EXPECT_EQ(m_doc.Bets().BetCount(), 1);
    EXPECT_EQ(m_log.Kinds, "B");
}

// Bets made or changed since the list was last saved or read are unsaved;
// an empty list, a fresh session's, or one just saved holds none.
TEST_F(GameDocumentTest, BetsChangedSinceTheyWereSavedAreUnsaved)
{
    const auto add = [](BetList& bets) { bets.AddBet(std::vector<int16_t>{0, 1, 2, 3, 4}); };
    const auto filter = [](BetList& bets) {
        bets.BeginStep();
        bets.MarkRemoved(0);
        bets.CloseStep();
    };
    const struct {
        const char* step;
        std::function<void()> act;
        bool unsaved;
    } steps[] = {
        {"fresh", [] {}, false},
        {"a bet made", [&] { m_doc.ChangeBets(add); }, true},
        {"saved", [&] { m_doc.BetsSaved(); }, false},
        // What leaves the live bets as they were leaves the list saved.
        {"a run that removes nothing",
         [&] {
             m_doc.ChangeBets([](BetList& bets) {
                 bets.BeginStep();
                 bets.CloseStep();
             });
         },
         false},
        {"redone with nothing undone", [&] { m_doc.ChangeBets([](BetList& bets) { bets.Redo(); }); }, false},
        {"compacted", [&] { m_doc.ChangeBets([](BetList& bets) { bets.Compact(); }); }, false},
        {"undone with nothing to undo", [&] { m_doc.ChangeBets([](BetList& bets) { bets.Undo(); }); }, false},
        {"numbers set as they are",
         [&] {
             m_doc.ChangeBets([](BetList& bets) { bets.SetDigits(0, std::vector<int16_t>{0, 1, 2, 3, 4}); });
         },
         false},
        {"numbers changed",
         [&] {
             m_doc.ChangeBets([](BetList& bets) { bets.SetDigits(0, std::vector<int16_t>{0, 4, 3, 2, 1}); });
         },
         true},
        {"saved once more", [&] { m_doc.BetsSaved(); }, false},
        // A list read from a file takes the place of the one there.
        {"a new list put in its place",
         [&] {
             m_doc.ChangeBets([&](BetList& bets) {
                 bets = BetList(4);
                 add(bets);
             });
         },
         true},
        {"saved at last", [&] { m_doc.BetsSaved(); }, false},
        {"filtered", [&] { m_doc.ChangeBets(filter); }, true},
        {"saved again", [&] { m_doc.BetsSaved(); }, false},
        {"undone", [&] { m_doc.ChangeBets([](BetList& bets) { bets.Undo(); }); }, true},
        {"emptied", [&] { m_doc.ChangeBets([](BetList& bets) { bets.Reset(4); }); }, false},
        {"made anew", [&] { m_doc.ChangeBets(add); }, true},
        {"another game", [&] { m_doc.Open(m_game, 4); }, false},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(m_doc.UnsavedBets(), s.unsaved) << s.step;
    }
}

// The bet type and the target issue are announced when they change.
TEST_F(GameDocumentTest, SessionChoicesAreAnnouncedWhenTheyChange)
{
    m_doc.SetBetType(BetType::Group3);
    m_doc.SetBetType(BetType::Group3);
    EXPECT_FALSE(m_doc.DirectBets());
    EXPECT_EQ(m_doc.OfferedBetType(), BetType::Group3);
    m_doc.SetTargetIssue(2, QStringLiteral("2024003"));
    m_doc.SetTargetIssue(2, QStringLiteral("2024003"));
    EXPECT_EQ(m_doc.TargetIssue(), 2);
    EXPECT_EQ(m_doc.TargetIssueText(), QStringLiteral("2024003"));
    m_doc.SetTargetIssue(3, QStringLiteral("下期"));
    EXPECT_EQ(m_log.Kinds, "TII");
}

// The draws change only whole, written and with the views brought up to
// date, and only a replacement that took place is announced.
TEST_F(GameDocumentTest, ReplacedDrawsAreWrittenAndAnnounced)
{
    using Outcome = GameDocument::DrawsOutcome;
    EXPECT_EQ(m_doc.ReplaceDraws(kTwoDraws), Outcome::Replaced);
    EXPECT_EQ(m_log.Kinds, "D");
    EXPECT_EQ(m_game->NumCount(), 2);
    EXPECT_EQ(m_game->NumName(1), 102);
    EXPECT_EQ(m_game->Num(1, 1), 6);                  // the units of 102
    EXPECT_EQ(m_game->StatView(0)->RecordCount(), 3); // a record per draw and the next issue

    // Reopened from its file, the game holds them.
    CLottorData reopened;
    ASSERT_FALSE(reopened.OpenData(1, m_game->FilePath()));
    EXPECT_EQ(reopened.NumCount(), 2);

    // A list of which no line reads as a draw changes nothing.
    m_log.Clear();
    EXPECT_EQ(m_doc.ReplaceDraws(DrawList{{}, true}), Outcome::Refused);
    EXPECT_EQ(m_game->NumCount(), 2);
    EXPECT_TRUE(m_log.Kinds.empty());

    // A list without a draw line empties the history.
    EXPECT_EQ(m_doc.ReplaceDraws(DrawList{}), Outcome::Replaced);
    EXPECT_EQ(m_game->NumCount(), 0);
    EXPECT_EQ(m_log.Kinds, "D");
}

// Draws of a shape the game does not have are refused whole: the draws,
// the views and the file stay as they were, and nothing is announced.
TEST_F(GameDocumentTest, DrawsThatDoNotFitTheGameAreRefusedWhole)
{
    using Outcome = GameDocument::DrawsOutcome;
    ASSERT_EQ(m_doc.ReplaceDraws(kTwoDraws), Outcome::Replaced);
    const QString file = m_game->FilePath();
    const auto stored = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = stored();
    const struct {
        const char* what;
        DrawList list;
    } cases[] = {
        {"too few positions", {{{103, {0, 1, 2, 3}}}}},
        {"too many positions", {{{103, {0, 1, 2, 3, 4, 5}}}}},
        {"one draw of the wrong shape", {{{103, {0, 1, 2, 3, 4}}, {104, {0, 1, 2, 3}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_log.Clear();
        EXPECT_EQ(m_doc.ReplaceDraws(c.list), Outcome::Refused);
        EXPECT_TRUE(m_log.Kinds.empty());
        EXPECT_EQ(m_game->NumCount(), 2);
        EXPECT_EQ(m_game->NumName(1), 102);
        EXPECT_EQ(m_game->StatView(0)->RecordCount(), 3);
        EXPECT_TRUE(stored() == before);
    }
}

// The display options are written into the definition and announced once
// when they change; the same options again, or periods already in range,
// are not announced.
TEST_F(GameDocumentTest, OptionsAreAnnouncedWhenTheyChange)
{
    GameOptions options = m_doc.Options();
    options.CustomStat = 30;
    options.Colours[kCycleColour] = 0; // black
    m_doc.SetOptions(options);
    EXPECT_EQ(m_game->HeadData.CustomStat, 30);
    EXPECT_EQ(m_doc.Options(), options);
    m_doc.SetOptions(options);
    m_doc.RepairPeriods();
    EXPECT_EQ(m_log.Kinds, "O");

    m_log.Clear();
    m_game->HeadData.InferShowCourse = 0;
    m_doc.RepairPeriods();
    EXPECT_EQ(m_game->HeadData.InferShowCourse, GameOptions::kDefaultShowCourse);
    EXPECT_EQ(m_log.Kinds, "O");
}

// A prize is stored in the definition and announced with its row when it
// changes; the same prize again, a row the game does not have and a
// negative prize are not.
TEST_F(GameDocumentTest, PrizesAreAnnouncedWithTheirRowWhenTheyChange)
{
    const Currency ten = Currency::FromUnits(10);
    m_doc.SetPrize(2, ten);
    m_doc.SetPrize(2, ten);
    m_doc.SetPrize(4, ten);
    m_doc.SetPrize(1, Currency::FromUnits(-1));
    m_doc.SetPrize(2, Currency());
    EXPECT_EQ(m_game->HeadData.WinMod(2, 0, 1), Currency());
    EXPECT_EQ(m_log.Kinds, "PP");
    EXPECT_EQ(m_log.Marks, (std::vector<std::array<int, 2>>{{2, 0}, {2, 0}}));
}

// The number formats and the download sources are announced once when any
// of them changed, and not for the same lists again; a format that does not
// fit the game keeps the one before.
TEST_F(GameDocumentTest, FormatsAndSourcesAreAnnouncedWhenTheyChange)
{
    const QString before = m_game->HeadData.NumFormatStr(1);
    QStringList formats;
    for (int16_t i = 0; i < CLottorHead::kFormatCount; ++i)
        formats << m_game->HeadData.NumFormatStr(i);
    m_doc.SetNumberFormats(formats);
    EXPECT_TRUE(m_log.Kinds.empty());
    formats[1] = QStringLiteral("no format");
    m_doc.SetNumberFormats(formats);
    EXPECT_EQ(m_game->HeadData.NumFormatStr(1), before);
    EXPECT_TRUE(m_log.Kinds.empty());
    formats[2] = QStringLiteral("X-X-X Y");
    m_doc.SetNumberFormats(formats);
    EXPECT_EQ(m_game->HeadData.NumFormatStr(2), formats[2]);
    EXPECT_EQ(m_log.Kinds, "F");

    m_log.Clear();
    std::vector<GameDocument::DrawSource> sources = m_doc.DrawSources();
    ASSERT_EQ(sources.size(), static_cast<size_t>(CLottorHead::kSourceCount));
    m_doc.SetDrawSources(sources);
    sources[3] = {QStringLiteral("官网"), QStringLiteral("http://example.org/draws"), formats[2]};
    m_doc.SetDrawSources(sources);
    m_doc.SetDrawSources(sources);
    EXPECT_EQ(m_doc.DrawSources(), sources);
    EXPECT_EQ(m_log.Kinds, "W");
}

// Every number format and every download source is stored, the last ones
// included.
TEST_F(GameDocumentTest, EveryFormatAndSourceIsStored)
{
    QStringList formats;
    std::vector<GameDocument::DrawSource> sources;
    for (int16_t i = 0; i < CLottorHead::kFormatCount; ++i)
        formats << QStringLiteral("N%1X X X Y").arg(QString(i + 1, QLatin1Char(':')));
    for (int16_t i = 0; i < CLottorHead::kSourceCount; ++i)
        sources.push_back({QStringLiteral("源%1").arg(i), QStringLiteral("http://example.org/%1").arg(i),
                           formats[i % CLottorHead::kFormatCount]});
    m_doc.SetNumberFormats(formats);
    m_doc.SetDrawSources(sources);
    for (int16_t i = 0; i < CLottorHead::kFormatCount; ++i)
        EXPECT_EQ(m_game->HeadData.NumFormatStr(i), formats[i]) << i;
    EXPECT_EQ(m_doc.DrawSources(), sources);
    EXPECT_EQ(m_log.Kinds, "FW");
}

// Each formula operation announces the group or row it changed, once; one
// that changes nothing announces nothing, and one the store refuses (or
// made without a game) leaves the formulas as they were.
TEST_F(GameDocumentTest, FormulaChangesAreAnnouncedOnceWithWhatChanged)
{
    using Op = bool (*)(GameDocument&);
    struct Case {
        const char* what;
        Op op;
        bool answer;
        const char* kinds; // empty: the formulas stay as they were
        int index;
    };
    const Case cases[] = {
        {"add a group", [](GameDocument& d) { return d.AddFormulaGroup(QStringLiteral("新")); }, true, "G",
         2},
        {"add a group with formulas",
         [](GameDocument& d) {
             std::vector<int16_t> added;
             const bool done = d.AddFormulaGroup(QStringLiteral("新"),
                                                 {{QStringLiteral("a"), QStringLiteral("1"), 0, QString()},
                                                  {QStringLiteral("b"), QStringLiteral("2"), 0, QString()}},
                                                 &added);
             return done && added == std::vector<int16_t>{2, 3};
         },
         true, "G", 2},
        {"rename a group",
         [](GameDocument& d) {
             d.RenameFormulaGroup(0, QStringLiteral("h"));
             return true;
         },
         true, "G", 0},
        {"rename a group as it is",
         [](GameDocument& d) {
             d.RenameFormulaGroup(0, QStringLiteral(" g "));
             return true;
         },
         true, "", 0},
        {"rename a group blank",
         [](GameDocument& d) {
             d.RenameFormulaGroup(0, QStringLiteral("  "));
             return true;
         },
         true, "", 0},
        {"rename a group out of range",
         [](GameDocument& d) {
             d.RenameFormulaGroup(5, QStringLiteral("h"));
             return true;
         },
         true, "", 0},
        {"delete a group", [](GameDocument& d) { return d.DeleteFormulaGroup(0); }, true, "G", 0},
        {"delete a deleted group", [](GameDocument& d) { return d.DeleteFormulaGroup(1); }, true, "", 0},
        {"delete a group out of range", [](GameDocument& d) { return d.DeleteFormulaGroup(2); }, false, "",
         0},
        {"add a formula",
         [](GameDocument& d) {
             return d.AddFormula(0, {QStringLiteral("n"), {}, 0, {}});
         },
         true, "R", 2},
        {"add a formula to no group",
         [](GameDocument& d) {
             return d.AddFormula(2, {QStringLiteral("n"), {}, 0, {}});
         },
         false, "", 0},
        {"add a formula to group -1",
         [](GameDocument& d) {
             return d.AddFormula(-1, {QStringLiteral("n"), {}, 0, {}});
         },
         false, "", 0},
        {"edit a formula",
         [](GameDocument& d) {
             d.SetFormulaField(0, 2, QStringLiteral("Num(1,3,1)"));
             return true;
         },
         true, "R", 0},
        {"choose a consult row",
         [](GameDocument& d) {
             d.SetFormulaField(0, 3, QStringLiteral("2"));
             return true;
         },
         true, "R", 0},
        {"rename a formula as it is",
         [](GameDocument& d) {
             d.SetFormulaField(0, 1, QStringLiteral("f"));
             return true;
         },
         true, "", 0},
        {"rename a formula blank",
         [](GameDocument& d) {
             d.SetFormulaField(0, 1, QStringLiteral(" "));
             return true;
         },
         true, "", 0},
        {"edit a formula out of range",
         [](GameDocument& d) {
             d.SetFormulaField(2, 2, QStringLiteral("1"));
             return true;
         },
         true, "", 0},
        {"delete a formula", [](GameDocument& d) { return d.DeleteFormula(0); }, true, "R", 0},
        {"delete a deleted formula", [](GameDocument& d) { return d.DeleteFormula(1); }, true, "", 0},
        {"delete a formula out of range", [](GameDocument& d) { return d.DeleteFormula(2); }, false, "", 0},
    };
    CLottorHead& head = m_game->HeadData;
    const CLottorHead fresh = head;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        head = fresh;
        head.WayGroupAdd(QStringLiteral("g"));
        head.WayGroupAdd(QStringLiteral("gone"));
        head.WayGroupDel(1);
        head.WayAdd(0, QStringLiteral("f"), QStringLiteral("1"), 0, QString());
        head.WayAdd(0, QStringLiteral("x"), QStringLiteral("2"), 0, QString());
        head.WayDel(1);
        const FormulaStore before = head.Ways();
        m_log.Clear();
        EXPECT_EQ(c.op(m_doc), c.answer);
        EXPECT_EQ(m_log.Kinds, c.kinds);
        if (*c.kinds) {
            EXPECT_EQ(m_log.Marks, (std::vector<std::array<int, 2>>{{c.index, 0}}));
        } else {
            EXPECT_EQ(head.Ways().Ways(), before.Ways());
            EXPECT_EQ(head.Ways().Groups(), before.Groups());
        }
    }

    // Without a game nothing is written or announced.
    m_doc.Open(nullptr, 3);
    m_log.Clear();
    EXPECT_FALSE(m_doc.AddFormulaGroup(QStringLiteral("新")));
    EXPECT_FALSE(m_doc.AddFormula(0, {}));
    EXPECT_FALSE(m_doc.DeleteFormula(0));
    EXPECT_FALSE(m_doc.DeleteFormulaGroup(0));
    m_doc.RenameFormulaGroup(0, QStringLiteral("h"));
    m_doc.SetFormulaField(0, 2, QStringLiteral("1"));
    EXPECT_TRUE(m_log.Kinds.empty());
}

// Every operation of the document in one table: a change is announced by
// its signal once, the same change again announces nothing, and one the game cannot take (a view, slot
// or row it does not have) changes and announces nothing.
TEST_F(GameDocumentTest, EveryOperationAnnouncesEachChangeOnce)
{
    using Match = GameDocument::OtherFilter;
    using Tolerance = GameDocument::Tolerance;
    const ValueSet fives = StrToRange(u"5", 0, 100);
    const int16_t units = Slot::Position(1);
    const auto addGroup = [](GameDocument& d) { d.AddFormulaGroup(QStringLiteral("组")); };
    struct Case {
        const char* what;
        std::function<void(GameDocument&)> op;
        const char* kinds;
        const char* again; // the same operation once more
    };
    GameOptions options = DefaultGameOptions();
    options.CustomStat = 40;
    GameOptions badPeriod = options;
    badPeriod.InferShowCourse = 0;
    std::vector<GameDocument::DrawSource> sources(CLottorHead::kSourceCount);
    sources[0] = {QStringLiteral("官网"), QStringLiteral("http://example.org"), QString()};
    const Case cases[] = {
        {"open", [this](GameDocument& d) { d.Open(m_game, 3); }, "BTI", "BTI"},
        {"set a mark", [](GameDocument& d) { d.SetMark(1, 2, -1); }, "M", ""},
        {"toggle a mark", [](GameDocument& d) { d.ToggleMark(1, 2); }, "M", "M"},
        {"set options", [&](GameDocument& d) { d.SetOptions(options); }, "O", ""},
        {"set a period out of range", [&](GameDocument& d) { d.SetOptions(badPeriod); }, "O", ""},
        {"repair periods", [](GameDocument& d) { d.RepairPeriods(); }, "O", ""},
        {"set number formats", [](GameDocument& d) { d.SetNumberFormats({QStringLiteral("X-X-X Y")}); }, "F",
         ""},
        {"set draw sources", [&](GameDocument& d) { d.SetDrawSources(sources); }, "W", ""},
        {"set a prize", [](GameDocument& d) { d.SetPrize(3, Currency::FromUnits(1000)); }, "P", ""},
        {"add a formula group", addGroup, "G", "G"},
        {"rename a formula group", [](GameDocument& d) { d.RenameFormulaGroup(1, QStringLiteral("改")); },
         "G", ""},
        {"add a formula",
         [](GameDocument& d) {
             d.AddFormula(1, {QStringLiteral("f"), QStringLiteral("1"), 0, QString()});
         },
         "R", "R"},
        {"set a formula field", [](GameDocument& d) { d.SetFormulaField(1, 1, QStringLiteral("2")); }, "R",
         ""},
        {"delete a formula", [](GameDocument& d) { d.DeleteFormula(1); }, "R", ""},
        {"delete a formula group", [](GameDocument& d) { d.DeleteFormulaGroup(1); }, "G", ""},
        {"switch a condition on", [](GameDocument& d) { d.SetConditionOn(0, 1, 1); }, "C", ""},
        {"tolerate a condition", [](GameDocument& d) { d.SetConditionTolerated(0, 1, 1); }, "C", ""},
        {"set a condition's values", [&](GameDocument& d) { d.SetConditionValues(0, 1, fives); }, "C", ""},
        {"set a position's values", [&](GameDocument& d) { d.SetConditionValues(0, units, fives); }, "C", ""},
        {"switch the total tolerance", [](GameDocument& d) { d.SetToleranceOn(Tolerance::Total, 1); }, "C",
         ""},
        {"set the total tolerance", [&](GameDocument& d) { d.SetToleranceValues(Tolerance::Total, fives); },
         "C", ""},
        {"switch the other tolerance", [](GameDocument& d) { d.SetToleranceOn(Tolerance::OtherFilters, 1); },
         "C", ""},
        {"set the other tolerance",
         [&](GameDocument& d) { d.SetToleranceValues(Tolerance::OtherFilters, fives); }, "C", ""},
        {"switch an other filter", [](GameDocument& d) { d.SetOtherFilterOn(Match::History, 1); }, "C", ""},
        {"tolerate an other filter", [](GameDocument& d) { d.SetOtherFilterTolerated(Match::Gather, 1); },
         "C", ""},
        {"change conditions", [](GameDocument& d) { d.ChangeConditions([](GameConditions&) {}); }, "C", "C"},
        {"change conditions and a mark",
         [](GameDocument& d) { d.ChangeConditions([](GameConditions& game) { game.SelectBall(2, 7, -1); }); },
         "MC", "C"},
        {"change bets", [](GameDocument& d) { d.ChangeBets([](BetList&) {}); }, "B", "B"},
        {"set the bet type", [](GameDocument& d) { d.SetBetType(BetType::Group6); }, "T", ""},
        {"set the target", [](GameDocument& d) { d.SetTargetIssue(0, QStringLiteral("下期")); }, "I", ""},
        {"rebuild statistics", [](GameDocument& d) { (void)d.RebuildStatistics(); }, "S", "S"},
        {"replace draws", [](GameDocument& d) { d.ReplaceDraws(kOneDraw); }, "D", "D"},
        {"note the bets saved", [](GameDocument& d) { d.BetsSaved(); }, "", ""},
        // What the game does not have.
        {"a view it lacks", [](GameDocument& d) { d.SetConditionOn(CStat::kViewCount, 1, 1); }, "", ""},
        {"a slot it lacks", [&](GameDocument& d) { d.SetConditionValues(0, 999, fives); }, "", ""},
        {"a negative slot", [](GameDocument& d) { d.SetConditionTolerated(0, -1, 1); }, "", ""},
        {"a prize row it lacks", [](GameDocument& d) { d.SetPrize(9, Currency::FromUnits(1)); }, "", ""},
        {"a formula row it lacks", [](GameDocument& d) { d.SetFormulaField(99, 1, QStringLiteral("x")); }, "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_log.Clear();
        c.op(m_doc);
        EXPECT_EQ(m_log.Kinds, c.kinds);
        m_log.Clear();
        c.op(m_doc);
        EXPECT_EQ(m_log.Kinds, c.again);
    }
    // The stored values are the ones set.
    const CStat& view = *m_game->StatView(0);
    EXPECT_EQ(view.ShrinkSel(1), 1);
    EXPECT_EQ(view.ShrinkErr(1), 1);
    EXPECT_EQ(view.ShrinkVal(1), fives);
    EXPECT_EQ(view.ShrinkValUbound(1), 1);
    EXPECT_EQ(m_game->ShrinkAllErrSel, 1);
    EXPECT_EQ(m_game->ShrinkAllErrVal, fives);
    EXPECT_EQ(m_game->ShrinkOtherErrSel, 1);
    EXPECT_EQ(m_game->ShrinkOtherErrValUbound, 1);
    EXPECT_EQ(m_game->FilterHistory.Sel, 1);
    EXPECT_EQ(m_game->FilterGather.ErrSel, 1);
    EXPECT_EQ(m_game->FilterMatch.Sel, 0);
}

TEST_F(GameDocumentTest, RebuildingTheStatisticsIsAnnounced)
{
    EXPECT_FALSE(m_doc.RebuildStatistics());
    EXPECT_EQ(m_log.Kinds, "S");
}

// A write the game's file refuses is reported as failed, and announced:
// the draws in memory are the new ones, the file keeps the old. Once the
// file takes writes again, a rebuild stores them.
// Draws the file refuses are reported as failed and are not the game's: it
// keeps the draws its file holds, so that neither a rebuild of the
// statistics nor anything else writes them unasked, and the edit is kept
// for another try, which writes it.
TEST_F(GameDocumentTest, WritesTheFileRefusesAreReportedAsFailed)
{
    using Outcome = GameDocument::DrawsOutcome;
    const QString file = m_game->FilePath();
    ASSERT_EQ(m_doc.ReplaceDraws(kOneDraw), Outcome::Replaced);
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const Outcome replaced = m_doc.ReplaceDraws(kTwoDraws);
    const bool rebuildFailed = m_doc.RebuildStatistics();
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(replaced, Outcome::WriteFailed);
    EXPECT_FALSE(rebuildFailed); // the stored draws need no write
    EXPECT_EQ(m_game->Fault().File, QString());
    EXPECT_EQ(m_log.Kinds, "DDS");
    EXPECT_EQ(m_game->NumCount(), 1);
    EXPECT_EQ(m_game->NumName(0), 101);
    EXPECT_EQ(m_game->StatView(0)->RecordCount(), 2);
    ASSERT_TRUE(m_doc.UnsavedDraws());
    EXPECT_EQ(*m_doc.UnsavedDraws(), kTwoDraws);

    // With room again nothing was written meanwhile; the kept edit is.
    EXPECT_FALSE(m_doc.RebuildStatistics());
    {
        CLottorData stored;
        ASSERT_FALSE(stored.OpenData(1, file));
        EXPECT_EQ(stored.NumCount(), 1);
    }
    const DrawList kept = *m_doc.UnsavedDraws();
    EXPECT_EQ(m_doc.ReplaceDraws(kept), Outcome::Replaced);
    EXPECT_FALSE(m_doc.UnsavedDraws());
    CLottorData reopened;
    ASSERT_FALSE(reopened.OpenData(1, file));
    EXPECT_EQ(reopened.NumCount(), 2);
    EXPECT_EQ(reopened.StatView(0)->RecordCount(), 3);
}

// Each change of the definition, made through the document, is written into
// the game's data file as it is made: another reader of the file finds it
// while the game is still open.
struct DefinitionChange {
    const char* name;
    std::function<void(GameDocument&)> change;
    std::function<bool(const CLottorHead&)> made; // the change is in the definition
};

const DefinitionChange kDefinitionChanges[] = {
    {"Options",
     [](GameDocument& d) {
         GameOptions options = d.Options();
         options.CustomStat = 36;
         d.SetOptions(options);
     },
     [](const CLottorHead& h) { return h.CustomStat == 36; }},
    {"Formats",
     [](GameDocument& d) {
         QStringList formats;
         for (int16_t i = 0; i < CLottorHead::kFormatCount; ++i)
             formats << d.Game()->HeadData.NumFormatStr(i);
         formats[1] = QStringLiteral("X-X-X Y");
         d.SetNumberFormats(formats);
     },
     [](const CLottorHead& h) { return h.NumFormatStr(1) == QStringLiteral("X-X-X Y"); }},
    {"Sources",
     [](GameDocument& d) {
         std::vector<GameDocument::DrawSource> sources = d.DrawSources();
         sources[0] = {QStringLiteral("官网"), QStringLiteral("http://example.org/draws"), QString()};
         d.SetDrawSources(sources);
     },
     [](const CLottorHead& h) { return h.WwwNumLink(0) == QStringLiteral("http://example.org/draws"); }},
    {"Prize", [](GameDocument& d) { d.SetPrize(2, Currency::FromUnits(10)); },
     [](const CLottorHead& h) { return h.WinMod(2, 0, 1) == Currency::FromUnits(10); }},
    {"FormulaGroupAndFormula",
     [](GameDocument& d) {
         d.AddFormulaGroup(QStringLiteral("新组"),
                           {{QStringLiteral("和"), QStringLiteral("X1+X2"), 0, QString()}});
         d.SetFormulaField(static_cast<int16_t>(d.Game()->HeadData.WayCount() - 1), 2,
                           QStringLiteral("X1+X3"));
     },
     [](const CLottorHead& h) {
         return h.WayGroupGet(static_cast<int16_t>(h.WayGroupCount() - 1)) == QStringLiteral("新组") &&
                h.WayGet(static_cast<int16_t>(h.WayCount() - 1), 2) == QStringLiteral("X1+X3");
     }},
    {"FormulaDeleted",
     [](GameDocument& d) {
         // The game's own formulas and a group of two, whose first goes.
         const auto game = d.Game();
         std::vector<int16_t> added;
         d.AddFormulaGroup(QStringLiteral("组"),
                           {{QStringLiteral("甲"), QStringLiteral("1"), 0, QString()},
                            {QStringLiteral("乙"), QStringLiteral("2"), 0, QString()}},
                           &added);
         ASSERT_EQ(added.size(), 2u);
         d.DeleteFormula(added[0]);
         // Its place stays while the game is open.
         EXPECT_EQ(game->HeadData.WayGet(added[1], 1), QStringLiteral("乙"));
     },
     [](const CLottorHead& h) {
         bool second = false;
         for (int16_t r = 0; r < h.WayCount(); ++r) {
             if (h.WayGet(r, 1) == QStringLiteral("甲"))
                 return false;
             second = second || h.WayGet(r, 1) == QStringLiteral("乙");
         }
         return second;
     }},
};

class DefinitionWriteTest : public GameDocumentTest, public ::testing::WithParamInterface<DefinitionChange> {
protected:
    // The definition the data file holds, read apart from the open game.
    CLottorHead Stored() const
    {
        CLottorData stored;
        EXPECT_FALSE(stored.OpenData(1, m_game->FilePath()));
        return stored.HeadData;
    }
};

TEST_P(DefinitionWriteTest, IsWrittenAsItIsMade)
{
    ASSERT_FALSE(GetParam().made(Stored()));
    GetParam().change(m_doc);
    ASSERT_TRUE(GetParam().made(m_game->HeadData));
    EXPECT_TRUE(GetParam().made(Stored()));
    EXPECT_FALSE(m_doc.UnsavedDefinition());
    EXPECT_EQ(m_log.Kinds.find('N'), std::string::npos);
}

// A change the file refuses is told once, stays in the game marked not
// saved, naming the file and why, and is written by the next try once the
// file can be written. Releasing the game writes nothing.
TEST_P(DefinitionWriteTest, AChangeTheFileRefusesIsToldAndKeptUntilWritten)
{
    const QString file = m_game->FilePath();
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray before = read.readAll();
    read.close();
    GetParam().change(m_doc);
    ASSERT_TRUE(GetParam().made(m_game->HeadData));
    EXPECT_EQ(std::count(m_log.Kinds.begin(), m_log.Kinds.end(), 'N'), 1) << m_log.Kinds;
    EXPECT_TRUE(m_doc.UnsavedDefinition());
    EXPECT_EQ(m_doc.DefinitionFaultFile(), file);
    EXPECT_FALSE(m_doc.DefinitionFaultReason().isEmpty());
    EXPECT_TRUE(m_doc.SaveDefinition()); // still refused
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), before);
    read.close();

    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_FALSE(m_doc.SaveDefinition());
    EXPECT_FALSE(m_doc.UnsavedDefinition());
    EXPECT_TRUE(m_doc.DefinitionFaultFile().isEmpty());
    EXPECT_TRUE(GetParam().made(Stored()));
}

INSTANTIATE_TEST_SUITE_P(Changes, DefinitionWriteTest, ::testing::ValuesIn(kDefinitionChanges),
                         [](const ::testing::TestParamInfo<DefinitionChange>& info) {
                             return std::string(info.param.name);
                         });

// Releasing a game writes nothing into its file, whatever its definition
// holds in memory, and changes made one after another into a file that
// refuses them are told once.
TEST_F(GameDocumentTest, AReleaseWritesNothingAndAFailingEditIsToldOnce)
{
    const QString file = m_game->FilePath();
    ASSERT_TRUE(
        m_doc.AddFormulaGroup(QStringLiteral("组"), {{QStringLiteral("和"), QString(), 0, QString()}}));
    const int16_t row = static_cast<int16_t>(m_game->HeadData.WayCount() - 1);
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    m_log.Clear();
    for (const QString& typed : {QStringLiteral("X"), QStringLiteral("X1"), QStringLiteral("X1+")})
        m_doc.SetFormulaField(row, 2, typed);
    EXPECT_EQ(m_log.Kinds, "NRRR");
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray before = read.readAll();
    read.close();

    m_game->HeadData.CustomStat = 17;
    m_game.reset();
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), before);
}

// Text the user types, key by key: a formula in the editor, an amount in the
// prize table. made: the whole text is in the definition.
struct TypedChange {
    const char* name;
    std::function<void(GameDocument&, int16_t row)> type;
    std::function<bool(const CLottorHead&, int16_t row)> made;
};

const TypedChange kTypedChanges[] = {
    {"Formula",
     [](GameDocument& d, int16_t row) {
         for (const QString& keys : {QStringLiteral("X"), QStringLiteral("X1"), QStringLiteral("X1+"),
                                     QStringLiteral("X1+X"), QStringLiteral("X1+X2")})
             d.SetFormulaField(row, 2, keys, GameDocument::DefinitionWrite::WhenFinished);
     },
     [](const CLottorHead& h, int16_t row) { return h.WayGet(row, 2) == QStringLiteral("X1+X2"); }},
    {"Prize",
     [](GameDocument& d, int16_t) {
         for (const int64_t amount : {1, 12, 120})
             d.SetPrize(2, Currency::FromUnits(amount), GameDocument::DefinitionWrite::WhenFinished);
     },
     [](const CLottorHead& h, int16_t) { return h.WinMod(2, 0, 1) == Currency::FromUnits(120); }},
};

// A game with a formula to type into, its file written.
class TypedDefinitionTest : public GameDocumentTest, public ::testing::WithParamInterface<TypedChange> {
protected:
    void SetUp() override
    {
        GameDocumentTest::SetUp();
        ASSERT_TRUE(
            m_doc.AddFormulaGroup(QStringLiteral("组"), {{QStringLiteral("和"), QString(), 0, QString()}}));
        m_row = static_cast<int16_t>(m_game->HeadData.WayCount() - 1);
        m_log.Clear();
    }
    // The definition a data file holds, read apart from the open game.
    static CLottorHead StoredIn(const QString& file)
    {
        CLottorData stored;
        EXPECT_FALSE(stored.OpenData(1, file));
        return stored.HeadData;
    }
    bool MadeInFile(const QString& file) const { return GetParam().made(StoredIn(file), m_row); }
    void Type() { GetParam().type(m_doc, m_row); }

    int16_t m_row = -1;
};

// Typed text goes into the game at every key, where every reader sees it,
// and is not written: the edit finished, one save writes it, and the next
// finish writes nothing more. A change written at once takes what was typed
// with it.
TEST_P(TypedDefinitionTest, IsWrittenOnceWhenTheEditIsFinished)
{
    const QString file = m_game->FilePath();
    const test::FileSaves saves(file);
    Type();
    EXPECT_EQ(saves.Count(), 0);
    EXPECT_TRUE(GetParam().made(m_game->HeadData, m_row));
    EXPECT_FALSE(MadeInFile(file));
    EXPECT_TRUE(m_doc.UnsavedDefinition());

    EXPECT_FALSE(m_doc.SaveDefinition());
    EXPECT_EQ(saves.Count(), 1);
    EXPECT_TRUE(MadeInFile(file));
    EXPECT_FALSE(m_doc.UnsavedDefinition());
    EXPECT_FALSE(m_doc.SaveDefinition());
    EXPECT_EQ(saves.Count(), 1);
    EXPECT_EQ(m_log.Kinds.find('N'), std::string::npos);

    m_doc.SetFormulaField(m_row, 2, QString());
    m_doc.SetPrize(2, Currency());
    const int cleared = saves.Count();
    Type();
    m_doc.RenameFormulaGroup(0, QStringLiteral("改名"));
    EXPECT_EQ(saves.Count(), cleared + 1);
    EXPECT_TRUE(MadeInFile(file));
    EXPECT_FALSE(m_doc.UnsavedDefinition());
}

// Typed text not yet written when the game goes, for another game or at
// the end of the run, is written first, into the file of its own game.
TEST_P(TypedDefinitionTest, IsWrittenBeforeTheGameGoes)
{
    const QString first = m_game->FilePath();
    const QString second = Path(QStringLiteral("second"));
    {
        CLottorData created;
        ASSERT_FALSE(created.CreateData(
            QStringLiteral("[LOTTONAME]\r\nU\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"), second, 1000));
    }
    auto other = std::make_shared<CLottorData>();
    ASSERT_FALSE(other->OpenData(1, second));

    Type();
    m_doc.Open(other, other->HeadData.BM);
    EXPECT_TRUE(MadeInFile(first));
    EXPECT_FALSE(m_doc.UnsavedDefinition());

    ASSERT_TRUE(
        m_doc.AddFormulaGroup(QStringLiteral("组"), {{QStringLiteral("和"), QString(), 0, QString()}}));
    ASSERT_EQ(other->HeadData.WayCount() - 1, m_row);
    Type();
    ASSERT_FALSE(MadeInFile(second));
    m_doc.Close();
    EXPECT_TRUE(MadeInFile(second));
    EXPECT_FALSE(m_doc.UnsavedDefinition());
}

// Typed into a file that refuses it, nothing is said while the user types;
// the finished edit is told once, naming the file and why, and kept; with
// the file writable again the next finish writes it.
TEST_P(TypedDefinitionTest, AFileThatRefusesItIsToldWhenTheEditIsFinished)
{
    const QString file = m_game->FilePath();
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Type();
    EXPECT_EQ(m_log.Kinds.find('N'), std::string::npos) << m_log.Kinds;
    EXPECT_TRUE(m_doc.SaveDefinition());
    EXPECT_EQ(std::count(m_log.Kinds.begin(), m_log.Kinds.end(), 'N'), 1) << m_log.Kinds;
    EXPECT_EQ(m_doc.DefinitionFaultFile(), file);
    EXPECT_FALSE(m_doc.DefinitionFaultReason().isEmpty());
    EXPECT_TRUE(m_doc.UnsavedDefinition());
    // Typed on and finished again: still refused, not told again.
    Type();
    EXPECT_TRUE(m_doc.SaveDefinition());
    EXPECT_EQ(std::count(m_log.Kinds.begin(), m_log.Kinds.end(), 'N'), 1) << m_log.Kinds;

    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_FALSE(m_doc.SaveDefinition());
    EXPECT_TRUE(MadeInFile(file));
    EXPECT_FALSE(m_doc.UnsavedDefinition());
    EXPECT_TRUE(m_doc.DefinitionFaultFile().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Typed, TypedDefinitionTest, ::testing::ValuesIn(kTypedChanges),
                         [](const ::testing::TestParamInfo<TypedChange>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace kelton
