// Formulas over a real game: its draws and the statistics of its views, read
// through GameWayHistory, agree with the plain fake of the other formula
// tests wherever the fake follows the statistics exactly (drawn numbers,
// view 0, sums, issue numbers, class flags); on the real history every
// function gives the values it has always given.

#include <string>
#include <tuple>
#include <vector>

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

#include "data/first_start.h"
#include "data/lottor_data.h"
#include "formula/game_way_history.h"
#include "formula/way.h"
#include "platform/gbk.h"
#include "platform/program_folder.h"
#include "support/draw_rows.h"
#include "support/test_support.h"
#include "way_test_support.h"

namespace kelton {
namespace {

class GameWayHistoryTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        const QString file = Path(QStringLiteral("g.dat"));
        {
            CLottorData created;
            ASSERT_FALSE(created.CreateData(
                QStringLiteral("[LOTTONAME]\r\n三位数\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"), file,
                1000));
        }
        ASSERT_FALSE(m_game.OpenData(8, file));
        std::vector<const char*> rows;
        for (const std::string& d : m_draws)
            rows.push_back(d.c_str());
        ASSERT_EQ(m_game.Add(test::Draws(rows, 2006241)), static_cast<int16_t>(rows.size()));
        ASSERT_FALSE(m_game.UpData());
    }

    std::vector<std::string> m_draws = test::SixDraws();
    CLottorData m_game;
};

TEST_F(GameWayHistoryTest, AgreesWithThePlainHistory)
{
    GameWayHistory real(m_game);
    test::FakeWayHistory fake(m_draws);
    EXPECT_EQ(real.NumCount(), fake.NumCount());
    EXPECT_EQ(real.BcMain(), 3);
    EXPECT_EQ(real.BcDataLen(), 9);
    EXPECT_TRUE(real.HasView(7));
    EXPECT_FALSE(real.HasView(8));

    const char* const formulas[] = {
        "Num(1,3)",
        "Num(1,3,0)",
        "Num(2,3,2)",
        "Bal(0,9)",
        "Fil(1)",
        "Iss()",
        "TiR()",
        "TiR(0,1,1,1,2)",
        "TiL(0,8,1,1,1)",
        "Rep(0,1,1,3)",
        "Rep(3)",
        "a={0;1;2;3;4;5;6;7;8;9}\r\nIis(a,4)|Iis(a,5)|Iis(a,6)",
        "a={0;1;2;3;4;5;6;7;8;9}\r\nIis(a,10)|Iis(a,11)|Iis(a,12)|Iis(a,13)|Iis(a,14)",
    };
    for (const char* formula : formulas) {
        for (int32_t draw = 0; draw <= test::kNextIssue; ++draw) {
            EXPECT_EQ(test::Evaluate(QString::fromLatin1(formula), draw, &real),
                      test::Evaluate(QString::fromLatin1(formula), draw, &fake))
                << formula << " at " << draw;
        }
    }
}

TEST_F(GameWayHistoryTest, RankingsAndViewsOfTheRealStatistics)
{
    GameWayHistory real(m_game);
    for (int16_t v = 0; v < 8; ++v) {
        for (int16_t kind = 0; kind < 8; ++kind) {
            // Every value stands at one rank; every view value stands for one number.
            const QString formula = QStringLiteral("Onl(Sor(0,%1,0,9,0,%2))").arg(kind).arg(v);
            EXPECT_EQ(test::Evaluate(formula, test::kNextIssue, &real).count(QLatin1Char(';')), 9)
                << formula.toStdString();
        }
        const QString all = QStringLiteral("Onl(Bal(0,9,0,%1))").arg(v);
        EXPECT_EQ(test::Evaluate(all, test::kNextIssue, &real).count(QLatin1Char(';')), 9)
            << all.toStdString();
        const QString counted = QStringLiteral("Val(0,0,0,100,0,%1)").arg(v);
        EXPECT_EQ(test::Evaluate(counted, test::kNextIssue, &real).count(QLatin1Char(';')), 9)
            << counted.toStdString();
    }
}

// The first 500 draws of the real history in a 3D game, its eight views
// built.
class SampleHistoryWayTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        std::vector<Draw> draws;
        ASSERT_TRUE(ReadSampleHistory(test::SampleHistoryPath(), 3, draws));
        ASSERT_GE(draws.size(), 500u);
        draws.resize(500);
        QFile definition(DefaultsFolder() + QStringLiteral("/LottorTemplate/3D.Ltr"));
        ASSERT_TRUE(definition.open(QIODevice::ReadOnly));
        ASSERT_FALSE(m_game.CreateData(FromGbk(definition.readAll()), QStringLiteral("Lottor/g"), 1, draws));
        ASSERT_FALSE(m_game.OpenData(8, QStringLiteral("Lottor/g")));
    }

    CLottorData m_game;
};

// Every function and operator, on the values the history gives and on
// written ones, evaluated for every period of the real history (the next
// issue too): the values and failures of all periods, digested, are those
// this engine has always given.
TEST_F(SampleHistoryWayTest, EveryPeriodGivesTheValuesItAlwaysGave)
{
    const struct {
        const char* formula;
        const char* digest; // the first 16 hex digits of the MD5 of every period's value, one a line
    } cases[] = {
        {"Num(1,3,0)", "db225445d445c504"},
        {"a=Num(1,3,1)\r\nb=Sor(0,6,0,2)\r\nc=Val(0,6,5,99)\r\nd=TiR(0,1,1,1,1)\r\ne=Rep(0,1,1,1)\r\n"
         "f=Cyc(1)|Cyc(2)|Cyc(3)\r\nOnl(Max(a|b|c,3)|Iis(f,22,Fil(1))|d)!e",
         "e36887b10141919b"},
        {"Num(1,3)|Num(2,3,2)|Num(1,1,5,3)", "44174c31f9ed5fa0"},
        {"Sor(0,6,0,2)|Sor(1,0,0,9,0,3)|Sor(2,5,3,7,1,1)", "5b7f11b8279c0713"},
        {"Val(0,6,5,99)|Val(3,1,0,3,2,4)|Val(0,0,0,100,0,5)", "5598be2d8732e2fa"},
        {"TiR(0,1,1,1,1)|TiL(0,8,1,1,1)|TiR(2,2,1,1,3,0,5)", "90cb44e019537009"},
        {"Rep(0,1,1,1)|Rep(3)|Rep(0,2,1,3,1,6)", "3312d738fe890f67"},
        {"Cyc(1)|Cyc(2)|Cyc(3)|Cyc(2,1,7)", "2d5638d4ae258acb"},
        {"Fil(1)|Fil(30,2,3)|Bal(0,9)|Bal(2,5,1,6)", "e4632081fd7b7635"},
        {"Iss()+1|Num(1,3)+Iss()", "73c3ba2cd346429e"},
        {"a={0;1;2;3;4;5;6;7;8;9}\r\n\r\nIis(a,4)|Iis(a,5)|Iis(a,6)|Iis(Bal(0,9),12,3)|Iis(a,13)",
         "49b975da28ab375a"},
        {"Iis(Num(1,3)|Sor(0,1,0,9),0)|Iis(Num(1,3,2),3)|Iis(Cyc(1)|Num(1,3),15)|Iis(Cyc(1),16)",
         "f19f9f73812365f9"},
        {"Iis(Num(1,3)*7,8)|Iis(Bal(0,9),20,Num(1,3))|Iis(Bal(0,9),21,Fil(1)\\3)|Iis(Num(1,3,1),22,Fil(1))",
         "7e25c3b57a414ca5"},
        {"(Num(1,3)+Num(1,1,2))|(Num(1,3)-Fil(1))|(Num(1,3)*Fil(30))|(Fil(1)\\Num(1,1))", "35d1467b78cc700e"},
        {"Num(1,3)/Num(2,2,2)", "12814184e20a0d15"},
        {"Mod(Fil(1)*Iss(),Num(1,1))", "2e9df7727e26668e"},
        {"(Bal(0,9)!Num(1,3))|(Num(1,3)&Num(1,3,2))|(Num(1,3)#Num(1,3,1))", "44e37701450459ab"},
        {"({05;5;7.0}&Num(1,3))|(Num(1,3)&{5.0;7})|(Num(1,3)|{ 1; 2})", "35b6fb2fbfe4af33"},
        {"Max(Sor(0,0,0,9),3)|Min(Num(1,3)|Num(1,3,1),2)|Onl(Num(1,3)|Num(1,3,1)|Num(1,3,2))",
         "3c2376ef48cd088f"},
        {"Abs(Num(1,3)-5)|Int(Num(1,3)/4)|Dec(Num(1,3)/4)|App(Num(1,3),2,-3)|App(Num(1,1),0)",
         "294827832f9468a5"},
        {"Des(Sor(0,0,0,9),,Fil(1)\\3)|Des(Sor(0,0,0,9),1,4)|Iif(Num(1,3)&{7},Num(1,3),Fil(1))",
         "700de5e427c8377d"},
        {"Btn(Sor(0,6,0,2))|Ntb(Cyc(1))|"
         "Bet(,2,3,Num(1,3),Num(1,3,1),Num(1,3,2))|Bet(1,1,1,Num(1,3),Bal(0,9))",
         "e52dd2e23872e96e"},
        {"App(Bal(0,9)*1000000,1000,100)", "1dd632865419a643"},
        {"App(Num(1,3)*1000000000,1,2)|((Num(1,3)*100000)*100000)", "f09cb00b5105e4f6"},
        {"Mod(Num(1,3)*1000000000,7)", "9fa87cff71643bff"},
        {"Num(Num(1,1),3)|Num(Btn(Num(1,1)),3)|Num(1,3,Fil(1)-Fil(1)+1)|Val(0,Btn(Fil(1)),5,99)",
         "9d0afa3134073099"},
    };
    // A value doubled line by line up to the work limit, which about a third
    // of the periods exceed: the size of every value counts, and the
    // indicators are one or two digits long.
    QString doubling = QStringLiteral("n0=Bal(0,9)|Fil(1)|Fil(2)|Fil(3)|Fil(4)|Fil(5)|Fil(6)|Fil(7)|Fil(8)");
    for (int i = 1; i <= 12; ++i)
        doubling += QStringLiteral("\r\nn%1=n%2|n%2").arg(i).arg(i - 1);
    doubling += QStringLiteral("\r\nn13=n12|n9");
    // Formulas, the step between the periods evaluated, digests.
    std::vector<std::tuple<QString, int32_t, std::string>> all;
    for (const auto& c : cases)
        all.emplace_back(QString::fromLatin1(c.formula), 1, c.digest);
    all.emplace_back(doubling, 7, "29cc5abcc9189d59");
    GameWayHistory history(m_game);
    for (const auto& [formula, step, digest] : all) {
        CWay way;
        int32_t start = 0, count = 0;
        ASSERT_FALSE(way.TestStrWay(formula, start, count)) << formula.toStdString();
        QCryptographicHash hash(QCryptographicHash::Md5);
        for (int32_t draw = 0; draw <= history.NumCount(); draw += step) {
            const WayResult r = way.GetWayResult(draw, &history);
            hash.addData((r.Ok() ? r.Value : QStringLiteral("FAIL ") + r.Cause).toUtf8() + '\n');
        }
        EXPECT_EQ(hash.result().toHex().left(16).toStdString(), digest) << formula.toStdString();
    }
}

} // namespace
} // namespace kelton
