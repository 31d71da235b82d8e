// Int, Dec, Iss, Abs, Max, Min, App, Des, Iif, Iis and Onl over six draws:
// 384, 159, 203, 786, 421, 123 (hundreds, tens, units).

#include <gtest/gtest.h>

#include "formula/way.h"
#include "support/test_support.h"
#include "way_test_support.h"

namespace kelton {
namespace {

using test::CheckCases;

constexpr int32_t kNext = test::kNextIssue;

// Int drops the fraction toward zero (-1.5 gives -1, -0.5 gives 0). Dec keeps the signed fraction,
// rounded to four places (1.23456 gives 0.2346). 1e20 still passes Int but fails Dec, and 1e400
// fails Int.
TEST(WayValueFunctionsTest, Arithmetic)
{
    // Onl keeps the last occurrence of each item, so in the long set the earlier 1 and 5 drop out
    // and appear again at the end. App({0},39) supplies 0 through 39.
    CheckCases({
        {"Int({-1.5;2.5})", kNext, "{-1;2}"},
        {"Int({1.2;4.6;8.4})", kNext, "{1;4;8}"},
        {"Int({})", kNext, ""},
        {"Int({1e20})", kNext, "{100000000000000000000}"},
        {"Int({1e400})", kNext, "FAIL Int函数：数值溢出"},
        {"Int({-0.5})", kNext, "{0}"},
        {"Dec({1.2;4.6;8.4})", kNext, "{0.2;0.6;0.4}"},
        {"Dec({-1.25})", kNext, "{-0.25}"},
        {"Dec({1.23456})", kNext, "{0.2346}"},
        {"Dec({3})", kNext, "{0}"},
        {"Dec({1e20})", kNext, "FAIL Dec函数：数值溢出"},
        {"Abs({-05;3})", kNext, "{5;3}"},
        {"Abs({1.23456})", kNext, "{1.2346}"},
        {"Onl({1;2;1;3})", kNext, "{2;1;3}"},
        // A long set: 0..39, then 5 and 1 again.
        {"Onl(App({0},39)|{5;1})", kNext,
         "{0;2;3;4;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30;31;32;33;34;35;36;"
         "37;38;39;"
         "5;1}"},
    });
}

TEST(WayValueFunctionsTest, IssueNumber)
{
    // At draw 0 Iss() gives 0, and Iss(5) answers the same as Iss(). The next two calls give the
    // fake history other arguments; there the answer keeps its leading zeros, as "005" shows.
    CheckCases({{"Iss()", 0, "0"}, {"Iss()", kNext, "246"}, {"Iss()", 1, "241"}, {"Iss(5)", kNext, "246"}});
    CheckCases({{"Iss()", kNext, "005"}}, test::SixDraws(), 2006000);
    CheckCases({{"Iss()", 2, "7"}}, test::SixDraws(), 6);
}

TEST(WayValueFunctionsTest, PickingAndExtending)
{
    // Max and Min take the n largest or smallest in order, keeping ties and spellings ({1;01}). A
    // count past the item count gives all items, 0 gives "", and 40000 fails. App(x,n,step)
    // follows each item with n values step apart: {1;5},2,3 gives 1;4;7 then 5;8;11. Des keeps
    // items at or above the bound when its second argument is missing or {}, and those at or below
    // when it is given. Iif picks its second argument for any non-empty first, even 0.
    CheckCases({
        {"Max({3;9;1})", kNext, "{9}"},
        {"Max({3;9;1},5)", kNext, "{9;3;1}"},
        {"Max({3;9;9;1},2)", kNext, "{9;9}"},
        {"Max({1;01;1.0},2)", kNext, "{1;01}"},
        {"Min({3;9;1},0)", kNext, ""},
        {"Min({3;9;1},{2})", kNext, "{1;3}"},
        {"Min({},2)", kNext, ""},
        {"Max({1},40000)", kNext, "FAIL Max函数：数值溢出"},
        {"App({1;5},0)", kNext, "1;5"},
        {"App({1},1001)", kNext, ""},
        {"App({1},-1)", kNext, ""},
        {"App({1},1,101)", kNext, ""},
        {"App({1},2,-1)", kNext, "{1;0;-1}"},
        {"App({1;5},2,3)", kNext, "{1;4;7;5;8;11}"},
        {"App({05})", kNext, "{5;6}"},
        {"App({1},1,0)", kNext, "1"},
        {"App({},2)", kNext, ""},
        {"Des({1;5;9})", kNext, "{1;5;9}"},
        {"Des({1;5;9},,5)", kNext, "{5;9}"},
        {"Des({1;5;9},{},5)", kNext, "{5;9}"},
        {"Des({1;5;9},{0},5)", kNext, "{1;5}"},
        {"Des({1;5;9},1,5)", kNext, "{1;5}"},
        {"Des({1;5;9},,10)", kNext, ""},
        {"Des({4.5;5.5},,5)", kNext, "{5.5}"},
        {"Iif({},1,2)", kNext, "2"},
        {"Iif( ,1,2)", kNext, "ERR 5,1"}, // a blank is no literal
        {"Iif(0,1,2)", kNext, "1"},
        {"Iif({0},1,2)", kNext, "1"},
        {"Iif(Val(0,6,50,60),1,2)", kNext, "2"},
        {"Iif(1,{1;2},2)", kNext, "1;2"},
    });
}

// App makes at most 32767 items.
TEST(WayValueFunctionsTest, AppendingPastTheLimit)
{
    QString items;
    // Builds "1;2;...;33", putting a separator before every item but the first.
    for (int i = 1; i <= 33; ++i)
        items += (i > 1 ? QStringLiteral(";") : QString()) + QString::number(i);
    test::FakeWayHistory history(test::SixDraws());
    // Each of the 33 items followed by 1000 more makes 33 × 1001 = 33033 items, past the 32767
    // limit. Evaluate returns the failure line as text.
    const QString failed = test::Evaluate(QStringLiteral("App({%1},1000)").arg(items), kNext, &history);
    EXPECT_EQ(failed, QStringLiteral("FAIL App函数：结果超过32767个号码"));

    // Cutting ";33" leaves 32 items: 32 × 1001 = 32032, which fits. The last item, 32, ends its
    // run at 1032.
    items.truncate(items.lastIndexOf(QLatin1Char(';'))); // 32 items: 32032 in the result
    const QString made = test::Evaluate(QStringLiteral("App({%1},1000)").arg(items), kNext, &history);
    EXPECT_EQ(made.count(QLatin1Char(';')) + 1, 32032);
    EXPECT_TRUE(made.startsWith(QStringLiteral("{1;2;3;")));
    EXPECT_TRUE(made.endsWith(QStringLiteral(";1032}")));
}

TEST(WayValueFunctionsTest, Predicates)
{
    // Feeding all ten digits shows exactly which digits each kind keeps at a given draw.
    const char* all = "{0;1;2;3;4;5;6;7;8;9}";
    auto kind = [all](int k) { return QStringLiteral("Iis(%1,%2)").arg(QString::fromLatin1(all)).arg(k); };
    // Duplicates collapse ({3;5;3} gives {3}). Items match a third argument by spelling, so {05}
    // does not find 5. A bare 8 and Max({8}) act differently as third arguments. Items of a few
    // hundred million still compare, while an item past the 32-bit range fails.
    CheckCases({
        {"Iis({1;2;3;-3})", kNext, "{1;3}"},
        {"Iis({1;2;3;-3},1)", kNext, "{2}"},
        {"Iis({0;1;4;7},3)", kNext, "{0;4}"},
        {"Iis({0;1;4;7},2)", kNext, "{1;7}"},
        {"Iis({199;200;201},2)", kNext, "{199}"},
        {"Iis({-3;-2;3;6;5},7)", kNext, "{-3;3;6}"},
        {"Iis({-3;-2;3;4;5},8)", kNext, "{4}"},
        {"Iis({-3;-2;3;4;5},9)", kNext, "{5}"},
        // Hot: 1, 2, 3; warm: 4, 8; cold: 0, 5, 6, 7, 9 (the six draws).
        {"Iis({3;5;3},4)", kNext, "{3}"},
        {"Iis({5;3},4)", kNext, "{3}"},
        {"Iis({3},4,8)", kNext, ""},
        {"Iis({3},4,Max({8}))", kNext, "{3}"},
        {"Iis({9;8;7;4;10;-1},5)", kNext, "{4;8}"},
        {"Iis({0;1;2;3;4;5;6;7;8;9},6)", kNext, "{0;5;6;7;9}"},
        {"Iis({0;1;2;3;4;5;6;7;8;9},6,1)", kNext, "{4;5;6;8;9}"},
        {"Iis({1;2;5},15)", kNext, "{1;2}"},
        {"Iis({1;2;5},16)", kNext, "{5}"},
        {"Iis({1;5;9},20,{5;1})", kNext, "{5;1}"},
        {"Iis({1;5;9},20,{05})", kNext, ""},
        {"Iis({1;5;9},20)", kNext, ""},
        {"Iis({1;5;9},21,{2;4})", kNext, "{5;9}"},
        {"Iis({1;5;9},22,{2;4})", kNext, "{1}"},
        {"Iis({-200000000;200000000},21,{-300000000})", kNext, "{200000000}"},
        {"Iis({-200000000;200000000},22,{300000000})", kNext, "{-200000000}"},
        {"Iis({1;5;9},21)", kNext, ""},
        {"Iis({1;2},17)", kNext, ""},
        {"Iis({1;2},23)", kNext, ""},
        {"Iis({},0)", kNext, ""},
        {"Iis({3000000000})", kNext, "FAIL Iis函数：数值溢出"},
    });
    // Neighbour, isolated, pass, gap and middle: none at the first draw, no
    // gap at the second.
    const struct {
        int32_t draw;
        const char* expected[5]; // kinds 10..14
    } classes[] = {
        {0, {"", "", "", "", ""}},
        {1, {"{2;5;7;9}", "{0;1;6}", "{3;4;8}", "", "{0;1;2;5;6;7;9}"}},
        {2, {"{0;2;4;6;8}", "{3;7}", "{1;5;9}", "{3;4;8}", "{0;2;6;7}"}},
    };
    for (const auto& c : classes) {
        for (int k = 10; k <= 14; ++k) {
            // Each evaluation gets its own FakeWayHistory over the six draws.
            test::FakeWayHistory history(test::SixDraws());
            // expected[k - 10] maps kinds 10..14 onto the five columns.
            EXPECT_EQ(test::Evaluate(kind(k), c.draw, &history), QString::fromLatin1(c.expected[k - 10]))
                << "kind " << k << " at " << c.draw;
        }
    }
}

} // namespace
} // namespace kelton
