#include "filter/filter_run.h"

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <QStringList>

#include <gtest/gtest.h>

#include "core/msg_service.h"
#include "data/app_state.h"
#include "data/app_tables.h"
#include "data/condition_slots.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "data/value_set.h"
#include "engine/stat.h"
#include "filter/bet_commands.h"
#include "support/small_game.h"
#include "support/test_support.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

// A view whose misses are given per bet (by its units digit) and whose own
// tolerance, when on, works as the statistics' candidate test does: a count
// outside the set rejects. It counts what it is asked.
class CountingView : public IShrinkView {
public:
    void PrepareRun(int32_t issue) override
    {
        ++Prepared;
        PreparedFor = issue;
    }
    int16_t BetErrors(std::span<const int16_t> digits) override
    {
        ++Asked;
        const auto found = Errors.find(digits[1]);
        const int16_t e = found == Errors.end() ? 0 : found->second;
        if (e >= 0 && Own && !Own->Contains(e))
            return -1;
        return e;
    }
    bool OwnToleranceOn() const override { return Own && !Own->IsEmpty(); }

    std::map<int16_t, int16_t> Errors; // units digit -> misses (-1 rejects)
    const ValueSet* Own = nullptr;
    int Prepared = 0;
    int32_t PreparedFor = -1;
    int Asked = 0;
};

// Bets 0..n-1 with their units digit = their number mod 10.
BetList Bets(int n)
{
    BetList list(3);
    for (int i = 0; i < n; ++i)
        list.AddBet(std::vector<int16_t>{0, static_cast<int16_t>(i % 10), 0, 0});
    return list;
}

class FilterRun : public test::HeadlessMsgTest {
protected:
    // The live bets' units digits after a run over bets 0..9.
    std::vector<int16_t> Survivors(std::vector<IShrinkView*> views, const TotalTolerance& total,
                                   const OtherFilterTest& other = {})
    {
        BetList list = Bets(10);
        const RemovalOutcome out = RunFilter(list, views, total, other, 7, m_msg, {});
        EXPECT_TRUE(out.Ok());
        std::vector<int16_t> live;
        for (const int32_t i : list.LivePositions())
            live.push_back(list.Digits(i)[1]);
        return live;
    }
};

TEST_F(FilterRun, TolerancesDecideWhichMissesAreForgiven)
{
    const ValueSet oneOrTwo = StrToRange(u"1-2", 0, 100);
    const ValueSet twoOrFour = StrToRange(u"2 4", 0, 100);
    const ValueSet empty;
    const std::map<int16_t, int16_t> misses = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {9, -1}};

    struct Case {
        const char* Name;
        const ValueSet* Own;
        TotalTolerance Total;
        std::vector<int16_t> Live;
    };
    const Case cases[] = {
        {"no tolerance: any miss removes", nullptr, {}, {0, 6, 7, 8}},
        {"own 1-2: 0 removed, 1 and 2 pass", &oneOrTwo, {}, {1, 2}},
        {"total 2 4: 0, 3 and 5 removed, 4 passes", nullptr, {true, &twoOrFour}, {2, 4}},
        {"an empty total set removes all", nullptr, {true, &empty}, {}},
    };
    for (const Case& c : cases) {
        CountingView view;
        view.Errors = misses;
        view.Own = c.Own;
        EXPECT_EQ(Survivors({&view}, c.Total), c.Live) << c.Name;
        EXPECT_EQ(view.Prepared, 1) << c.Name;
        EXPECT_EQ(view.PreparedFor, 7) << c.Name;
    }

    // Misses of a view with its own tolerance still count towards the total:
    // 1 + 1 = 2 passes, 2 + 2 = 4 passes, 1 + 0 = 1 does not.
    CountingView own;
    own.Errors = {{1, 1}, {2, 2}, {3, 1}};
    own.Own = &oneOrTwo;
    CountingView plain;
    plain.Errors = {{1, 1}, {2, 2}, {3, 0}};
    EXPECT_EQ(Survivors({&own, &plain}, {true, &twoOrFour}), (std::vector<int16_t>{1, 2}));
}

TEST_F(FilterRun, TheOtherFiltersAreAskedLastAndHaveNoShareInTheTotal)
{
    const ValueSet upToFour = StrToRange(u"0-4", 0, 100);
    CountingView first;
    first.Errors = {{1, -1}, {2, 1}};
    CountingView second;
    second.Errors = {{3, -1}};
    std::vector<int16_t> asked;
    const OtherFilterTest other = [&asked](std::span<const int16_t> d) {
        asked.push_back(d[1]);
        return d[1] != 5;
    };
    // 5 fails the other filters although the total would allow more misses.
    EXPECT_EQ(Survivors({&first, &second}, {true, &upToFour}, other),
              (std::vector<int16_t>{0, 2, 4, 6, 7, 8, 9}));
    // No view is asked after a rejection; the other filters only for bets
    // that passed every view.
    EXPECT_EQ(first.Asked, 10);
    EXPECT_EQ(second.Asked, 9);
    EXPECT_EQ(asked, (std::vector<int16_t>{0, 2, 4, 5, 6, 7, 8, 9}));
}

TEST_F(FilterRun, RemovedBetsAreNeverTestedAndTheRunIsOneStep)
{
    BetList list = Bets(25);
    CountingView view;
    view.Errors = {{3, -1}};
    ASSERT_TRUE(RunFilter(list, std::vector<IShrinkView*>{&view}, {}, {}, 0, m_msg, {}).Ok());
    EXPECT_EQ(list.CountText(), u"投注数：22 可恢复：3"_s);
    view.Asked = 0;
    view.Errors = {{4, -1}};
    const RemovalOutcome second = RunFilter(list, std::vector<IShrinkView*>{&view}, {}, {}, 0, m_msg, {});
    EXPECT_EQ(second.Marked, 3);
    EXPECT_EQ(view.Asked, 22);
    list.Undo();
    EXPECT_EQ(list.CountText(), u"投注数：22 可恢复：3"_s);
    // Progress every 10 bets with the run's status; the bar is closed.
    EXPECT_TRUE(m_display.StatusTexts.contains(u"正在进行过滤"_s));
    EXPECT_FALSE(m_msg.PrgVisible());

    // An empty list is refused before any view is prepared.
    BetList none(3);
    view.Prepared = 0;
    EXPECT_EQ(RunFilter(none, std::vector<IShrinkView*>{&view}, {}, {}, 0, m_msg, {}).Result,
              BetList::StepResult::NoBets);
    EXPECT_EQ(view.Prepared, 0);
}

TEST_F(FilterRun, AConfirmedStopKeepsTheMarksMadeSoFar)
{
    m_display.OnPump = [](int pass) {
        if (pass == 2) // at bet 10
            MsgProgressClicked();
    };
    BetList list = Bets(25);
    CountingView view;
    view.Errors = {{3, -1}};
    QStringList asked;
    const RemovalOutcome out =
        RunFilter(list, std::vector<IShrinkView*>{&view}, {}, {}, 0, m_msg, [&asked](const QString& q) {
            asked << q;
            return true;
        });
    EXPECT_TRUE(out.Stopped);
    EXPECT_EQ(out.Marked, 1); // bet 3; bets 10..24 untested
    EXPECT_EQ(view.Asked, 10);
    EXPECT_EQ(asked, QStringList{RemovalStopQuestion()});
    EXPECT_EQ(list.CountText(), u"投注数：24 可恢复：1"_s);
    EXPECT_FALSE(m_msg.PrgVisible());
}

TEST_F(FilterRun, EachFormIsTestedOnceAndItsVerdictGoesToEveryBetOfIt)
{
    // Units digit 3 fails. The forms are the main numbers (positions 1..3,
    // each 0..9): position 0 and the secondary number (position 4) are no
    // part of them; a number outside 0..9 is tested on its own each time.
    const std::vector<std::vector<int16_t>> bets = {
        {0, 3, 1, 2, 5}, {0, 4, 1, 2, 5}, {7, 3, 1, 2, 6},  {0, 4, 1, 2, 9},
        {0, 3, 1, 3, 5}, {0, 4, 1, 2, 5}, {0, 10, 1, 2, 0}, {0, 10, 1, 2, 0},
        {0, 4, 1, 3, 1}, {0, 4, 1, 2, 5}, {0, 3, 1, 2, 0},  {0, 4, 1, 3, 5},
    };
    BetList list(4);
    for (const std::vector<int16_t>& bet : bets)
        list.AddBet(bet);
    CountingView view;
    view.Errors = {{3, -1}};
    const RemovalOutcome out =
        RunFilter(list, std::vector<IShrinkView*>{&view}, {}, {}, 0, m_msg, {}, BetForms{3, 9});
    // 312, 412, 313 and 413 once each, the two bets holding 10 each time.
    EXPECT_EQ(view.Asked, 6);
    EXPECT_EQ(out.Marked, 4);
    EXPECT_EQ(list.LivePositions(), (std::vector<int32_t>{1, 3, 5, 6, 7, 8, 9, 11}));

    // Too many forms to keep (102^3 > 2^20): every bet is tested on its own.
    BetList again(4);
    for (const std::vector<int16_t>& bet : bets)
        again.AddBet(bet);
    view.Asked = 0;
    ASSERT_TRUE(
        RunFilter(again, std::vector<IShrinkView*>{&view}, {}, {}, 0, m_msg, {}, BetForms{3, 101}).Ok());
    EXPECT_EQ(view.Asked, 12);
}

// The numbers of a form are digits of base Top + 1: in a game of 0..15
// (12, 1) and (2, 2) are two forms, each with its own verdict, in either
// order.
TEST_F(FilterRun, FormsOfAWiderGameKeepTheirOwnVerdicts)
{
    const std::vector<int16_t> twelveOne = {0, 12, 1};
    const std::vector<int16_t> twoTwo = {0, 2, 2};
    const std::vector<std::vector<int16_t>> orders[] = {{twelveOne, twoTwo}, {twoTwo, twelveOne}};
    for (const std::vector<std::vector<int16_t>>& bets : orders) {
        BetList list(2);
        for (const std::vector<int16_t>& bet : bets)
            list.AddBet(bet);
        CountingView view;
        view.Errors = {{12, -1}};
        ASSERT_TRUE(
            RunFilter(list, std::vector<IShrinkView*>{&view}, {}, {}, 0, m_msg, {}, BetForms{2, 15}).Ok());
        EXPECT_EQ(view.Asked, 2);
        ASSERT_EQ(list.LivePositions().size(), 1u);
        EXPECT_EQ(list.Digits(list.LivePositions()[0])[1], 2);
    }
}

// A run that decides each form once against the run that decides each bet
// on its own, bet for bet, on games of several shapes with random draws,
// random conditions and tolerances, random other-filter items and random
// bet lists full of repeated forms, direct and group, some stopped halfway.
class FormsAgainstBets : public test::ProgramFolderTest {
protected:
    struct Shape {
        const char* Name;
        int16_t Top;  // BcDataLen
        int16_t Main; // BcMain
        int16_t MrTop;
        int16_t Mr;
    };

    std::unique_ptr<CLottorData> Game(const Shape& s, int draws)
    {
        const QString file = Path(QString::fromLatin1(s.Name));
        {
            CLottorData created;
            EXPECT_FALSE(created.CreateData(
                u"[LOTTONAME]\r\n%1\r\n[BCDATALEN]\r\n%2\r\n[BCMAIN]\r\n%3\r\n"
                u"[MRDATALEN]\r\n%4\r\n[MRMAIN]\r\n%5\r\n"_s.arg(QString::fromLatin1(s.Name))
                    .arg(s.Top)
                    .arg(s.Main)
                    .arg(s.MrTop)
                    .arg(s.Mr),
                file, 1000));
        }
        auto game = std::make_unique<CLottorData>();
        EXPECT_FALSE(game->OpenData(8, file));
        std::vector<int32_t> issues;
        std::vector<std::vector<int16_t>> numbers;
        for (int d = 0; d < draws; ++d) {
            issues.push_back(2024001 + d);
            std::vector<int16_t> row{0};
            for (int p = 0; p < s.Main; ++p)
                row.push_back(static_cast<int16_t>(Pick(0, s.Top)));
            for (int p = 0; p < s.Mr; ++p)
                row.push_back(static_cast<int16_t>(Pick(0, s.MrTop)));
            numbers.push_back(row);
        }
        EXPECT_EQ(game->Add(issues, numbers), draws);
        EXPECT_FALSE(game->UpData());
        return game;
    }

    // A three-digit game of 40 draws opened in doc, the next issue its target.
    std::shared_ptr<CLottorData> OpenSmallGame(GameDocument& doc)
    {
        std::shared_ptr<CLottorData> game = Game({"3D", 9, 3, 0, 0}, 40);
        doc.Open(game, game->HeadData.BM);
        doc.SetTargetIssue(game->NumCount(), u"下期"_s);
        return game;
    }

    // The digits of the thousand direct bets, four numbers a bet.
    static std::vector<int16_t> ThousandDirectDigits()
    {
        std::vector<int16_t> digits;
        for (int16_t n = 0; n < 1000; ++n)
            digits.insert(digits.end(), {0, int16_t(n % 10), int16_t(n / 10 % 10), int16_t(n / 100)});
        return digits;
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }
    QString Mark(int percent) { return Chance(percent) ? u"√"_s : u"Х"_s; }

    // "a-b" or "a-b c-d" inside low..high, mostly wide.
    QString Ranges(int low, int high)
    {
        const int span = high - low;
        const int a = Pick(low, low + span / 3);
        const int b = Pick(high - span / 3, high);
        if (b - a >= 4 && Chance(30)) {
            const int gap = Pick(a + 1, b - 2);
            return u"%1-%2 %3-%4"_s.arg(a).arg(gap - 1).arg(gap + 1).arg(b);
        }
        return u"%1-%2"_s.arg(a).arg(b);
    }

    // Digits 0..top, one to three of them, blank between.
    QString Numbers(int top)
    {
        QStringList out;
        for (int n = Pick(1, 3); n > 0; --n)
            out << QString::number(Pick(0, top));
        return out.join(u' ');
    }

    void RandomConditions(CLottorData& game, int sel)
    {
        const CLottorHead& head = game.HeadData;
        const auto own = static_cast<int16_t>(head.BcMain + 43);
        for (int16_t v = 0; v < AppState::InferCount; ++v) {
            CStat& stat = *game.StatView(v);
            for (int16_t k = 0; k < own; ++k) {
                stat.SetShrinkSel(k, Chance(sel) ? 1 : 0);
                stat.SetShrinkErr(k, Chance(60) ? 1 : 0);
                stat.SetShrinkVal(k, StrToRange(Ranges(head.ShrinkHL(k, 0), head.ShrinkHL(k, 1)), 0, 32676));
            }
            stat.SetShrinkSel(own, Chance(40) ? 1 : 0);
            stat.SetShrinkVal(own, Chance(10) ? ValueSet() : StrToRange(Ranges(0, 8), 0, 32676));
        }
        game.ShrinkAllErrSel = Chance(40) ? 1 : 0;
        game.ShrinkAllErrVal = StrToRange(Ranges(0, 14), 0, 200);
        game.ShrinkAllErrValUbound = static_cast<int16_t>(game.ShrinkAllErrVal.Count());
    }

    void RandomOtherFilters(CLottorData& game)
    {
        const CLottorHead& head = game.HeadData;
        const int top = head.BcDataLen;
        const int main = head.BcMain;
        game.FilterMatch.IniClass(&head);
        game.FilterHistory.IniClass(&head);
        game.FilterGather.IniClass(&head);
        for (int n = Pick(0, 3); n > 0; --n) {
            QStringList groups;
            for (int p = Chance(50) ? 1 : main; p > 0; --p)
                groups << Numbers(top);
            game.FilterMatch.AddPerVal(
                QStringList{Mark(85), groups.join(u','), Ranges(0, main), Mark(30), Mark(50)}.join(u'\t'));
        }
        for (int n = Pick(0, 3); n > 0; --n) {
            game.FilterHistory.AddPerVal(QStringList{Mark(85), QString::number(Pick(0, 8)),
                                                     QString::number(Pick(0, 40)), Ranges(0, 6),
                                                     QString::number(Pick(0, 2)), Mark(30), Mark(50)}
                                             .join(u'\t'));
        }
        for (int n = Pick(0, 3); n > 0; --n) {
            game.FilterGather.AddPerVal(
                QStringList{Mark(85), QString::number(Pick(0, 7)), QString::number(Pick(0, 3)),
                            QString::number(Pick(0, top)), Ranges(0, top), Mark(30), Mark(50)}
                    .join(u'\t'));
        }
        auto lists = [&](auto& list) {
            list.Sel = Chance(60) ? 1 : 0;
            list.ErrSel = Chance(50) ? 1 : 0;
            list.SubErrSel = Chance(50) ? 1 : 0;
            list.SubErrVal = StrToRange(Ranges(0, 3), 0, 50);
        };
        lists(game.FilterMatch);
        lists(game.FilterHistory);
        lists(game.FilterGather);
        game.ShrinkOtherErrSel = Chance(50) ? 1 : 0;
        game.ShrinkOtherErrVal = StrToRange(Ranges(0, 3), 0, 3);
        game.ShrinkOtherErrValUbound = static_cast<int16_t>(game.ShrinkOtherErrVal.Count());
    }

    // Bets drawn from a few forms, so that most repeat; a group list holds
    // each form's numbers in any order. Secondary numbers at random; now
    // and then a number beyond the game's. Some bets already removed.
    BetList RandomBets(const CLottorData& game, BetType type)
    {
        const CLottorHead& head = game.HeadData;
        std::vector<std::vector<int16_t>> forms(static_cast<size_t>(Pick(3, 60)));
        for (std::vector<int16_t>& form : forms)
            for (int p = 0; p < head.BcMain; ++p)
                form.push_back(
                    static_cast<int16_t>(Chance(2) ? head.BcDataLen + 1 : Pick(0, head.BcDataLen)));
        std::vector<int16_t> digits;
        const int count = Pick(20, 400);
        for (int b = 0; b < count; ++b) {
            std::vector<int16_t> form =
                forms[static_cast<size_t>(Pick(0, static_cast<int>(forms.size()) - 1))];
            if (type != BetType::Direct)
                std::shuffle(form.begin(), form.end(), m_random);
            digits.push_back(0);
            digits.insert(digits.end(), form.begin(), form.end());
            for (int p = 0; p < head.MrMain; ++p)
                digits.push_back(static_cast<int16_t>(Pick(0, head.MrDataLen)));
        }
        BetList list(head.BM);
        EXPECT_TRUE(list.AssignBets(std::move(digits), type));
        if (Chance(60)) {
            CMsg msg;
            const RemovalOutcome removed =
                DelResultSel(list, Pick(0, count - 1), Pick(0, count - 1), msg, {});
            EXPECT_TRUE(removed.Ok());
            if (Chance(30))
                list.Undo();
        }
        return list;
    }

    struct Tally {
        int Runs = 0;
        int Passed = 0;
        int Removed = 0;
        int Stopped = 0;
    };

    // The run of bets one by one, over the statistics views behind their
    // adapters, as the reference the game's own run is held to.
    RemovalOutcome RunBetByBet(CLottorData& game, BetList& bets, int32_t issue, const StopQuestion& ask)
    {
        const int16_t bcMain = game.HeadData.BcMain;
        std::vector<StatShrinkView> adapters;
        for (int16_t v = 0; v < AppState::InferCount; ++v)
            adapters.emplace_back(*game.StatView(v), bcMain, bets.GroupBets());
        std::vector<IShrinkView*> views;
        for (StatShrinkView& adapter : adapters)
            views.push_back(&adapter);
        const TotalTolerance total{game.ShrinkAllErrSel != 0, &game.ShrinkAllErrVal};
        const OtherFilterTest other = [&game, issue](std::span<const int16_t> d) {
            return game.FilterOther(d, issue);
        };
        return RunFilter(bets, views, total, other, issue, m_msg, ask, BetForms{});
    }

    static void ExpectSameRun(const RemovalOutcome& aOut, const BetList& a, const RemovalOutcome& bOut,
                              const BetList& b)
    {
        ASSERT_EQ(aOut.Result, bOut.Result);
        ASSERT_EQ(aOut.Marked, bOut.Marked);
        ASSERT_EQ(aOut.Stopped, bOut.Stopped);
        for (int32_t i = 0; i < a.BetCount(); ++i)
            ASSERT_EQ(a.Level(i), b.Level(i)) << "bet " << i;
        ASSERT_EQ(a.BetStep(), b.BetStep());
        ASSERT_EQ(a.BetLastStep(), b.BetLastStep());
        ASSERT_EQ(a.CountText(), b.CountText());
    }

    // One game: trials runs of random settings (up to sel percent of the
    // conditions on), each run twice: the game's own run, which decides
    // each form once, and the run of bets one by one.
    void Compare(CLottorData& game, int trials, int sel, Tally& tally)
    {
        const int16_t bcMain = game.HeadData.BcMain;
        for (int trial = 0; trial < trials; ++trial) {
            SCOPED_TRACE(trial);
            RandomConditions(game, Pick(0, sel));
            RandomOtherFilters(game);
            const BetType type =
                bcMain == 3 && Chance(35) ? static_cast<BetType>(Pick(1, 4)) : BetType::Direct;
            const BetList list = RandomBets(game, type);
            const int32_t issue = Pick(std::max(0, game.NumCount() - 5), game.NumCount());
            // A stop at the same progress step of both runs, now and then.
            const int stopAt = Chance(25) ? Pick(1, list.BetCount() / 10 + 1) : 0;
            const StopQuestion yes = [](const QString&) { return true; };
            auto stopping = [&] {
                const int first = m_display.PumpCount;
                m_display.OnPump = [first, stopAt](int pass) {
                    if (pass - first == stopAt)
                        MsgProgressClicked();
                };
            };
            BetList byForm = list;
            BetList byBet = list;
            stopping();
            const RemovalOutcome formOut = RunGameFilter(game, byForm, issue, m_msg, yes);
            stopping();
            const RemovalOutcome betOut = RunBetByBet(game, byBet, issue, yes);
            ExpectSameRun(formOut, byForm, betOut, byBet);
            ++tally.Runs;
            tally.Removed += formOut.Marked;
            tally.Passed += byForm.LiveCount();
            tally.Stopped += formOut.Stopped ? 1 : 0;
        }
    }

    std::mt19937 m_random{20240611};
    MsgState m_msgState;
    ScopedService<MsgState> m_msgInForce{&m_msgState};
    HeadlessMsgDisplay m_display;
    ScopedService<IMsgDisplay> m_displayed{&m_display};
    CMsg m_msg;
};

TEST_F(FormsAgainstBets, EveryBetGetsTheVerdictItGetsOnItsOwn)
{
    struct Case {
        Shape Game;
        int Trials;
        int Sel; // at most this percent of the conditions on
    };
    const Case cases[] = {
        {{"3D", 9, 3, 0, 0}, 100, 8},    // the three-digit game, direct and group
        {{"Plus", 9, 3, 9, 1}, 25, 8},   // with a secondary number
        {{"Two", 15, 2, 0, 0}, 25, 12},  // fewer positions, a larger range
        {{"Four", 35, 4, 11, 2}, 10, 4}, // too many forms: every bet on its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Game.Name);
        std::unique_ptr<CLottorData> game = Game(c.Game, 40);
        Tally tally;
        Compare(*game, c.Trials, c.Sel, tally);
        ASSERT_EQ(tally.Runs, c.Trials);
        // The settings let bets through and take bets out; some runs stop.
        EXPECT_GT(tally.Passed, 0);
        EXPECT_GT(tally.Removed, 0);
        EXPECT_GT(tally.Stopped, 0);
    }
}

// A list of group bets is held to the conditions that apply to group bets
// alone: the run gives the verdicts of a run with the others switched off,
// and leaves every stored switch as it was.
TEST_F(FormsAgainstBets, GroupBetsAreHeldOnlyToTheConditionsThatApplyToThem)
{
    std::unique_ptr<CLottorData> game = Game({"3D", 9, 3, 0, 0}, 40);
    CLottorData& g = *game;
    const int16_t own = 3 + 43;
    int differ = 0;
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(trial);
        RandomConditions(g, 8);
        // A units condition, which group bets cannot be held to.
        CStat& raw = *g.StatView(0);
        raw.SetShrinkSel(Slot::Position(1), 1);
        raw.SetShrinkErr(Slot::Position(1), 0);
        raw.SetShrinkVal(Slot::Position(1), StrToRange(u"0-4"_s, 0, kConditionValueHigh));
        g.FilterMatch.Sel = g.FilterHistory.Sel = g.FilterGather.Sel = 0;
        g.ShrinkAllErrSel = 0;
        const BetList drawn = RandomBets(g, BetType::Group6);
        std::vector<int16_t> digits;
        for (int32_t i = 0; i < drawn.BetCount(); ++i)
            digits.insert(digits.end(), drawn.Digits(i).begin(), drawn.Digits(i).end());
        BetList group(drawn.BM());
        ASSERT_TRUE(group.AssignBets(digits, BetType::Group6));
        std::vector<int16_t> stored;
        for (int16_t v = 0; v < AppState::InferCount; ++v)
            for (int16_t k = 0; k <= own; ++k)
                stored.push_back(g.StatView(v)->ShrinkSel(k));

        BetList run = group;
        const RemovalOutcome out = RunGameFilter(g, run, g.NumCount(), m_msg, {});
        size_t next = 0;
        for (int16_t v = 0; v < AppState::InferCount; ++v)
            for (int16_t k = 0; k <= own; ++k)
                ASSERT_EQ(g.StatView(v)->ShrinkSel(k), stored[next++]) << v << " " << k;

        // The reference: the same bets as direct ones, with the conditions
        // that do not apply to group bets switched off by hand.
        BetList asDirect(drawn.BM());
        ASSERT_TRUE(asDirect.AssignBets(digits, BetType::Direct));
        BetList unrestricted = asDirect;
        const RemovalOutcome all = RunGameFilter(g, unrestricted, g.NumCount(), m_msg, {});
        for (int16_t v = 0; v < AppState::InferCount; ++v)
            for (int16_t k = 0; k < own; ++k)
                if (!Slot::IsIndicator(k) || kGroupIndicatorFlag[static_cast<size_t>(k)] == 0)
                    g.StatView(v)->SetShrinkSel(k, 0);
        const RemovalOutcome ref = RunGameFilter(g, asDirect, g.NumCount(), m_msg, {});
        ASSERT_EQ(out.Marked, ref.Marked);
        for (int32_t i = 0; i < run.BetCount(); ++i)
            ASSERT_EQ(run.Level(i), asDirect.Level(i)) << "bet " << i;
        differ += all.Marked != ref.Marked ? 1 : 0;
    }
    // The conditions left out made a difference in some trials.
    EXPECT_GT(differ, 0);
}

// The run of the open game stores its conditions normalised: a switch
// stored as -1 (as older schemes hold it) becomes 1, and that is announced
// once. A run over conditions already normalised changes none, and
// announces only the bets.
TEST_F(FormsAgainstBets, TheDocumentRunAnnouncesTheConditionsOnlyWhenItNormalisesThem)
{
    GameDocument doc;
    const std::shared_ptr<CLottorData> game = OpenSmallGame(doc);
    const std::vector<int16_t> digits = ThousandDirectDigits();
    doc.ChangeBets([&](BetList& bets) { EXPECT_TRUE(bets.AssignBets(digits, BetType::Direct)); });
    const int16_t units = Slot::Position(1);
    doc.SetConditionValues(0, units, StrToRange(u"0-4"_s, 0, kConditionValueHigh));
    doc.SetConditionOn(0, units, -1);
    int conditions = 0;
    int bets = 0;
    QObject::connect(&doc, &GameDocument::conditionsChanged, [&] { ++conditions; });
    QObject::connect(&doc, &GameDocument::betsChanged, [&] { ++bets; });

    const RemovalOutcome first = RunDocumentFilter(doc, m_msg, {});
    EXPECT_EQ(first.Marked, 500);
    EXPECT_EQ(game->StatView(0)->ShrinkSel(units), 1);
    EXPECT_EQ(conditions, 1);
    EXPECT_EQ(bets, 1);

    doc.ChangeBets([](BetList& list) { list.Undo(); });
    const RemovalOutcome again = RunDocumentFilter(doc, m_msg, {});
    EXPECT_EQ(again.Marked, 500);
    EXPECT_EQ(conditions, 1);
    EXPECT_EQ(bets, 3);
}

// A switch stored as -1 is normalised in whichever view it is, the last
// one included, and the run holds the bets to it.
TEST_F(FormsAgainstBets, TheDocumentRunNormalisesTheConditionsOfEveryView)
{
    const int16_t units = Slot::Position(1);
    for (int16_t v = 0; v < AppState::InferCount; ++v) {
        SCOPED_TRACE(v);
        GameDocument doc;
        const std::shared_ptr<CLottorData> game = OpenSmallGame(doc);
        const std::vector<int16_t> digits = ThousandDirectDigits();
        doc.ChangeBets([&](BetList& bets) { EXPECT_TRUE(bets.AssignBets(digits, BetType::Direct)); });
        doc.SetConditionValues(v, units, StrToRange(u"0-4"_s, 0, kConditionValueHigh));
        doc.SetConditionOn(v, units, -1);
        EXPECT_FALSE(GameConditionsNormalised(*game));

        const RemovalOutcome out = RunDocumentFilter(doc, m_msg, {});
        EXPECT_EQ(out.Marked, 500);
        EXPECT_EQ(game->StatView(v)->ShrinkSel(units), 1);
        EXPECT_TRUE(GameConditionsNormalised(*game));
    }
}

// Direct and group bets filtered one after the other over the same
// conditions are each held to their own: a units condition removes direct
// bets and no group bet, whichever kind ran before.
TEST_F(FormsAgainstBets, DirectAndGroupBetsInTurnAreEachHeldToTheirOwnConditions)
{
    GameDocument doc;
    const std::shared_ptr<CLottorData> game = OpenSmallGame(doc);
    const int16_t units = Slot::Position(1);
    doc.SetConditionValues(0, units, StrToRange(u"0-4"_s, 0, kConditionValueHigh));
    doc.SetConditionOn(0, units, 1);
    const std::vector<int16_t> digits = ThousandDirectDigits();
    const struct {
        BetType Type;
        int32_t Removed;
    } runs[] = {{BetType::Direct, 500}, {BetType::AllGroup, 0}, {BetType::Direct, 500}, {BetType::Group6, 0}};
    for (const auto& run : runs) {
        SCOPED_TRACE(static_cast<int>(run.Type));
        doc.ChangeBets([&](BetList& bets) { EXPECT_TRUE(bets.AssignBets(digits, run.Type)); });
        const RemovalOutcome out = RunDocumentFilter(doc, m_msg, {});
        EXPECT_EQ(out.Marked, run.Removed);
        EXPECT_EQ(doc.Bets().LiveCount(), 1000 - run.Removed);
    }
}

TEST(FilterRunTexts, TheDrawnIssueQuestionNamesTheIssueThreeTimes)
{
    EXPECT_EQ(DrawnIssueQuestion(u"2025217"_s),
              u"您当前选择的投注期号是<2025217期>，而不是<下期>。\r\n\r\n"
              u"过滤结果将不适用于<下期>的开奖结果，而适用于<2025217期>的开奖结果。\r\n\r\n"
              u"不同期号在相同的方案中过滤后结果是不同的！\r\n\r\n"
              u"一定要选择正确的期号进行过滤，你确定要过滤的是<2025217期>吗？"_s);
}

} // namespace
} // namespace kelton
