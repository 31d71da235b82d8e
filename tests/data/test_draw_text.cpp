/*
 * Checks the conversion between draw text and Draw records. LineToNum and its byte twin
 * AsciiLineToNum read one line by a format that StrToFormat has parsed into tokens. StrToNum reads
 * a whole list, with optional progress, and NumToStr, AppendNumLine and WriteAsciiNumLine write
 * draws back. Formats use N for the issue, X for main numbers, Y for secondary numbers and T for
 * skipped text, and other characters act as separators. A read draw holds the numbers in written
 * order from position 1, while a stored draw holds the main numbers lowest place first, so writing
 * reverses them.
 */
#include "data/draw_text.h"

#include <algorithm>
#include <memory>

#include <QFile>

#include <gtest/gtest.h>

#include "core/msg_service.h"
#include "data/lottor_head.h"
#include "data/text_helpers.h"
#include "support/test_support.h"

namespace kelton {
namespace {

// Three digits 0..9.
std::unique_ptr<CLottorHead> MakeThreeDigits()
{
    auto head = std::make_unique<CLottorHead>();
    // Each bracketed section name is followed by its value on the next line, with CRLF line ends.
    head->SetHeadStr(QStringLiteral("[LOTTONAME]\r\n3D\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
    // void.
    EXPECT_TRUE(head->Enable());
    return head;
}

// Six main numbers 1..33 and one secondary number 1..16.
std::unique_ptr<CLottorHead> MakeTwoAreas()
{
    auto head = std::make_unique<CLottorHead>();
    // The MR sections add the secondary area next to the BC main area.
    head->SetHeadStr(QStringLiteral("[LOTTONAME]\r\nSSQ\r\n[BCDATALEN]\r\n33\r\n[BCMAIN]\r\n6\r\n"
                                    "[MRDATALEN]\r\n16\r\n[MRMAIN]\r\n1\r\n"));
    EXPECT_TRUE(head->Enable());
    return head;
}

FormatTokens Tokens(const CLottorHead& head, const char* format)
{
    FormatTokens tokens;
    // A refused format fails the test with the format text, and the empty token list it returns
    // makes the line readers fail.
    EXPECT_TRUE(head.StrToFormat(QString::fromUtf8(format), tokens)) << format;
    return tokens;
}

// A draw as read: positions 1..BM in the order written.
Draw Read(int32_t issue, std::vector<int16_t> numbers)
{
    // Position 0 stays unused, so the first number written lands at index 1, matching how the
    // readers fill Num.
    numbers.insert(numbers.begin(), 0);
    return Draw{issue, numbers};
}

struct LineCase {
    const char* format;
    const char* line;
    bool ok;
    int32_t issue;
    std::vector<int16_t> numbers; // positions 1..BM when ok
};

// gtest calls this to name a failing parameter, so a failure shows the format and the line.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << '"' << c.format << "\" / \"" << c.line << '"';
}

class LineToNumTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineToNumTest, ReadsTheLineByTheFormat)
{
    const LineCase& c = GetParam();
    auto head = MakeThreeDigits();
    // The draw starts with issue -7 and all nines, so a failed read can be shown to leave it
    // unchanged.
    const Draw untouched = Read(-7, {9, 9, 9});
    Draw draw = untouched;
    const FormatTokens tokens = Tokens(*head, c.format);
    LineFault fault = LineFault::Unreadable;
    const bool ok = LineToNum(*head, tokens, QString::fromUtf8(c.line), draw, &fault);
    EXPECT_EQ(ok, c.ok);
    if (c.ok)
        EXPECT_EQ(draw, Read(c.issue, c.numbers));
    else
        EXPECT_EQ(draw, untouched);

    // An ASCII line with an ASCII format reads the same from its bytes,
    // into numbers left from an earlier line.
    const QByteArrayView bytes(c.line);
    // The byte reader is only compared where it applies: the format must be ASCII and the line
    // must have no byte with the high bit set. The case "101 期号abc:4 5 6" is skipped on that
    // account.
    if (!IsAsciiFormat(tokens) || std::any_of(bytes.begin(), bytes.end(), [](char b) { return b & 0x80; }))
        return;
    // The extra 4s and the issue -7 show that a successful byte read overwrites every position and
    // the issue. In the "X X X" case the issue must become 0 even though the format has no N.
    std::vector<int16_t> num{4, 4, 4, 4, 4, 4};
    int32_t issue = -7;
    LineFault byteFault = ok ? LineFault::TooLarge : LineFault::Unreadable;
    EXPECT_EQ(AsciiLineToNum(*head, tokens, bytes, num, issue, &byteFault), c.ok);
    if (c.ok)
        EXPECT_EQ((Draw{issue, num}), Read(c.issue, c.numbers));
    else
        EXPECT_EQ(byteFault, fault);
}

// Each digit of this game is at most 9, so in "N XXX" each X takes one character. For example,
// "101 1234" gives 1, 2 and then the rest, 34. Lowercase n and x read like N and X, and "1.5" and
// "2.5" both round half to even to 2.
INSTANTIATE_TEST_SUITE_P(
    ThreeDigits, LineToNumTest,
    ::testing::Values(
        LineCase{"N:X X X", "101:1 2 3", true, 101, {1, 2, 3}},
        LineCase{"n:x x x", "101:1 2 3", true, 101, {1, 2, 3}},
        LineCase{"N:X X X", "101:1 a 3", false, 0, {}},
        LineCase{"N:X X X", "101 1 2 3", false, 0, {}}, // the separator must occur
        LineCase{"N:X X X", "", false, 0, {}},
        LineCase{"N XXX", "101 123", true, 101, {1, 2, 3}}, // fixed widths, the last takes the rest
        LineCase{"N XXX", "101 1234", true, 101, {1, 2, 34}},
        LineCase{"N XXX", "101 12", false, 0, {}},                // nothing left for the last field
        LineCase{"N:/X X X", "101:#1 2 3", true, 101, {1, 2, 3}}, // a separator skips any character
        LineCase{"N:X X X", " 101:1 2 3", true, 101, {1, 2, 3}},  // blanks around a number
        LineCase{"N:X X X", "101: 1 2 3 ", true, 101, {1, 2, 3}},
        LineCase{"N X X X", "101   1  2 3", true, 101, {1, 2, 3}}, // any run of blanks
        LineCase{"N   X X X", "101 1 2 3", true, 101, {1, 2, 3}},  // blank tokens act as one
        LineCase{"N T:X X X", "101 期号abc:4 5 6", true, 101, {4, 5, 6}},
        LineCase{"N T:X X X", "101 期号abc 4 5 6", false, 0, {}}, // nothing to skip to
        LineCase{"NAX X X", "101a7 8 9", true, 101, {7, 8, 9}},   // the search ignores letter case
        LineCase{"N:X X X T", "101:1 2 3 rest of line", true, 101, {1, 2, 3}},
        LineCase{"X X X", "4 5 6", true, 0, {4, 5, 6}}, // no issue token
        LineCase{"N:X X X", "-5:1 2 3", true, -5, {1, 2, 3}},
        LineCase{"N:X X X", "101:1.5 2 3", true, 101, {2, 2, 3}},
        LineCase{"N:X X X", "101:1 2 40000", false, 0, {}},    // beyond 16 bits
        LineCase{"N:X X X", "3000000000:1 2 3", false, 0, {}}, // beyond 32 bits
        LineCase{"N:X X X", "2147483647:+1 -0 9", true, INT32_MAX, {1, 0, 9}},
        LineCase{"N:X X X", "0000000101:1 2 3", true, 101, {1, 2, 3}}, // zeros in front
        LineCase{"N:X X X", "101:1 2 -32768", true, 101, {1, 2, -32768}},
        LineCase{"N:X X X", "101:1 2 32768", false, 0, {}},
        LineCase{"N:X X X", "101:1 2 2.5", true, 101, {1, 2, 2}}, // halves to even
        LineCase{"N:X X X", "101:1 - 3", false, 0, {}}, LineCase{"N:X X X", "101:1 2", false, 0, {}},
        LineCase{"N:X X X", "101:", false, 0, {}},
        LineCase{"N XXX", "101 1", false, 0, {}}, // fixed widths past the end of the line
        LineCase{"N XXX", "101 12 3", true, 101, {1, 2, 3}},
        LineCase{"N:X,X,X", "2002001:0,7,3", true, 2002001, {0, 7, 3}}));

TEST(DrawTextTest, TwoAreaLinesFillMainThenSecondary)
{
    auto head = MakeTwoAreas();
    Draw draw;
    // The two-digit maximum 33 pads "01" and "05". The secondary area's maximum of 16 is also two
    // digits, so its number reads as "07".
    ASSERT_TRUE(LineToNum(*head, Tokens(*head, "N:X X X X X X Y"), u"2024001:01 05 12 20 28 33 07", draw));
    EXPECT_EQ(draw, Read(2024001, {1, 5, 12, 20, 28, 33, 7}));

    // Side by side, main numbers take two characters each.
    ASSERT_TRUE(LineToNum(*head, Tokens(*head, "N XXXXXXY"), u"2024002 020406081012 16", draw));
    EXPECT_EQ(draw, Read(2024002, {2, 4, 6, 8, 10, 12, 16}));

    // An "X" beyond the main numbers takes the secondary number.
    ASSERT_TRUE(LineToNum(*head, Tokens(*head, "N:X X X X X X X"), u"2024003:01 05 12 20 28 33 07", draw));
    EXPECT_EQ(draw, Read(2024003, {1, 5, 12, 20, 28, 33, 7}));
    QString text;
    // NumToStr returns false on success. The stored draw lists the main numbers units first (33
    // down to 1), so they are written back as 01 up to 33, with the secondary 07 last.
    ASSERT_FALSE(NumToStr(*head, QStringLiteral("N:X X X X X X X"),
                          {Draw{2024003, {0, 33, 28, 20, 12, 5, 1, 7}}}, text));
    EXPECT_EQ(text, QStringLiteral(" 2024003:01 05 12 20 28 33 07"));
}

// Whatever a token array holds, a line never reaches past the draw.
TEST(DrawTextTest, TokensBeyondTheDrawRefuseTheLine)
{
    auto head = MakeThreeDigits();
    // Token arrays built by hand skip StrToFormat's checks; index 0 holds a null QChar and the
    // tokens follow it. The first asks for four main numbers in a three-number game, the second
    // for a Y in a game with no secondary area, and the third for nothing at all.
    const FormatTokens fourMain = {QChar(), u'X', u' ', u'X', u' ', u'X', u' ', u'X'};
    const FormatTokens secondary = {QChar(), u'X', u' ', u'X', u' ', u'X', u' ', u'Y'};
    Draw draw = Read(1, {1, 1, 1});
    EXPECT_FALSE(LineToNum(*head, fourMain, u"1 2 3 4", draw));
    EXPECT_FALSE(LineToNum(*head, secondary, u"1 2 3 4", draw));
    EXPECT_FALSE(LineToNum(*head, FormatTokens{}, u"1 2 3", draw));
    // All three refusals must leave the draw exactly as it was.
    EXPECT_EQ(draw, Read(1, {1, 1, 1}));
}

TEST(DrawTextTest, OnlyAListWithoutADrawLineIsEmpty)
{
    // Text of only blanks and line breaks counts as empty. The size of each string is streamed so
    // a failure shows which case failed.
    for (const char16_t* empty : {u"", u"\r\n", u"  \n\n  ", u"\r\n\r\n "})
        EXPECT_TRUE(IsEmptyDrawList(QStringView(empty))) << QString::fromUtf16(empty).size();
    // Any other character makes the list non-empty, even one that would not read as a draw, such
    // as the "x" in "x\n\n".
    for (const char16_t* draws : {u"2024001 1 2 3", u"\r\n \r\n2024001 1 2 3", u"x\n\n"})
        EXPECT_FALSE(IsEmptyDrawList(QStringView(draws))) << QString::fromUtf16(draws).size();
}

TEST(DrawTextTest, StrToNumKeepsTheLinesThatRead)
{
    auto head = MakeThreeDigits();
    // The sentinel shows that a call reading no line leaves the output vector as it was.
    const std::vector<Draw> sentinel = {Read(1, {1, 1, 1})};
    struct Case {
        const char* text;
        std::vector<Draw> expected; // empty: the result is 0 and the output untouched
    };
    const Case cases[] = {
        {"", {}},
        {"bad\r\nworse", {}},
        {"101:1 2 3\r\nbad line\r\n102:4 5 6", {Read(101, {1, 2, 3}), Read(102, {4, 5, 6})}},
        {"101:1 2 3\n102:4 5 6\n", {Read(101, {1, 2, 3}), Read(102, {4, 5, 6})}}, // LF line ends
        {"101:1 2 3\r\n\r\n102:4 5 6\r\n", {Read(101, {1, 2, 3}), Read(102, {4, 5, 6})}},
        {"103:7 8 9", {Read(103, {7, 8, 9})}},
    };
    for (const Case& c : cases) {
        std::vector<Draw> draws = sentinel;
        // The last argument turns the progress display off. The return value is the number of
        // lines read.
        const int32_t count =
            StrToNum(*head, QStringLiteral("N:X X X"), QString::fromUtf8(c.text), draws, false);
        EXPECT_EQ(count, static_cast<int32_t>(c.expected.size())) << c.text;
        EXPECT_EQ(draws, c.expected.empty() ? sentinel : c.expected) << c.text;
    }

    std::vector<Draw> draws = sentinel;
    // A format with fewer X tokens than the game's three main numbers is refused before any line
    // is read.
    EXPECT_EQ(StrToNum(*head, QStringLiteral("N:X X"), u"101:1 2", draws, false), 0); // format refused
    // Four X tokens reach past a three-number draw, so nothing is read and the sentinel survives
    // both calls.
    EXPECT_EQ(StrToNum(*head, QStringLiteral("N:X X X X"), u"101:1 2 3 4", draws, false), 0); // past the draw
    EXPECT_EQ(draws, sentinel);
}

TEST(DrawTextTest, StrToNumShowsOneProgressStepPerLine)
{
    auto head = MakeThreeDigits();
    MsgState state;
    // ScopedService puts the message state and a headless display in force for this scope only, so
    // StrToNum shows its progress on them.
    const ScopedService<MsgState> inForce(&state);
    HeadlessMsgDisplay display;
    const ScopedService<IMsgDisplay> shown(&display);

    std::vector<Draw> draws;
    // Three lines, one of them bad, give 2 draws. Progress is still shown for every line.
    EXPECT_EQ(StrToNum(*head, QStringLiteral("N:X X X"), u"101:1 2 3\r\nbad\r\n102:4 5 6", draws, true), 2);
    EXPECT_EQ(display.ShowCount, 1);
    EXPECT_EQ(display.ShownMax, 2);
    EXPECT_EQ(display.ShownMin, 0);
    EXPECT_FALSE(display.ShownCanClick);
    // One value per line, 0 to 2, with the maximum set to 2. The bar is shown once, cannot be
    // clicked and is hidden once at the end.
    EXPECT_EQ(display.Values, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(display.HideCount, 1);
    // After the call the head's message state shows no progress bar and is not busy.
    EXPECT_FALSE(head->msg.PrgVisible());
    EXPECT_FALSE(head->msg.IsBusy());

    HeadlessMsgDisplay quiet;
    const ScopedService<IMsgDisplay> quietShown(&quiet);
    // With progress off, or with empty text, the newly installed display is never shown.
    EXPECT_EQ(StrToNum(*head, QStringLiteral("N:X X X"), u"101:1 2 3", draws, false), 1);
    EXPECT_EQ(StrToNum(*head, QStringLiteral("N:X X X"), u"", draws, true), 0);
    EXPECT_EQ(quiet.ShowCount, 0);
}

// A draw as stored: the main numbers from the lowest place up.
Draw Stored(int32_t issue, std::vector<int16_t> positions)
{
    positions.insert(positions.begin(), 0);
    return Draw{issue, positions};
}

TEST(DrawTextTest, NumToStrWritesOneLinePerDraw)
{
    auto head = MakeThreeDigits();
    struct Case {
        const char* format;
        std::vector<Draw> draws;
        const char* text; // nullptr: failure, output untouched
    };
    // A hundred draws make the highest draw index 99, two digits, so every issue is padded to
    // width 2.
    std::vector<Draw> hundred;
    for (int i = 0; i < 100; ++i)
        hundred.push_back(Stored(i, {1, 2, 3}));
    const Case cases[] = {
        {"N:X X X", {Stored(101, {3, 2, 1})}, " 101:1 2 3"},
        {"n:x x x", {Stored(101, {3, 2, 1})}, " 101:1 2 3"},
        {"N T:X X X", {Stored(101, {3, 2, 1})}, " 101 :1 2 3"}, // T writes nothing
        {"N XXX", {Stored(7, {0, 5, 9})}, " 7 950"},
        {"N:X X X", {Stored(1, {1, 2, 3}), Stored(2, {4, 5, 6})}, " 1:3 2 1\r\n 2:6 5 4"},
        {"N:X X X", {Stored(-5, {0, 0, 0}), Stored(1, {0, 0, 0})}, " -5:0 0 0\r\n 1:0 0 0"},
        {"", {Stored(101, {3, 2, 1})}, nullptr},
        {"N:X X", {Stored(101, {3, 2, 1})}, nullptr},     // refused by the format check
        {"N:X X X X", {Stored(101, {3, 2, 1})}, nullptr}, // past the draw's last position
        {"N:X X X", {}, nullptr},                         // nothing to write
        {"N:X X X", {Stored(101, {3, 2})}, nullptr},      // the draw lacks a position
    };
    for (const Case& c : cases) {
        QString text = QStringLiteral("untouched");
        const bool failed = NumToStr(*head, QString::fromUtf8(c.format), c.draws, text);
        // NumToStr returns true on failure, and a failure must leave the text as it was.
        EXPECT_EQ(failed, c.text == nullptr) << c.format;
        EXPECT_EQ(text, c.text ? QString::fromUtf8(c.text) : QStringLiteral("untouched")) << c.format;
    }

    // Issues are padded to the digits of the highest draw index.
    QString text;
    ASSERT_FALSE(NumToStr(*head, QStringLiteral("N:X X X"), hundred, text));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 100);
    EXPECT_EQ(lines[7], QStringLiteral(" 07:3 2 1"));
    EXPECT_EQ(lines[99], QStringLiteral(" 99:3 2 1"));
    // A single draw has index 0, a one-digit width, so issue 7 is written without padding.
    ASSERT_FALSE(NumToStr(*head, QStringLiteral("N:X X X"), {hundred[7]}, text));
    EXPECT_EQ(text, QStringLiteral(" 7:3 2 1"));
}

// Lines written as bytes are the text writer's lines with the blanks at
// both ends trimmed, or refused alike.
TEST(DrawTextTest, AsciiLinesAreTheTextLinesTrimmed)
{
    auto three = MakeThreeDigits();
    auto two = MakeTwoAreas();
    const struct {
        const CLottorHead& head;
        const char* format;
        Draw draw;
        int issueWidth;
        const char* line; // nullptr: refused
    } cases[] = {
        {*three, "N:X X X", Stored(101, {3, 2, 1}), 1, "101:1 2 3"},
        {*three, "N:X X X", Stored(7, {3, 2, 1}), 4, "0007:1 2 3"},
        {*three, "N:X X X", Stored(-5, {0, -12, 1}), 3, "-005:1 -12 0"},
        {*three, "N:X X X", Stored(INT32_MIN, {32767, -32768, 0}), 1, "-2147483648:0 -32768 32767"},
        {*three, "  N T:X X X  ", Stored(9, {3, 2, 1}), 1, "9 :1 2 3"},
        {*three, "T X X X T", Stored(9, {3, 2, 1}), 1, "1 2 3"},
        {*three, "N XXX", Stored(7, {0, 5, 9}), 1, "7 950"},
        {*three, "N:X X X", Stored(101, {3, 2}), 1, nullptr}, // the draw lacks a position
        {*two, "N:X X X X X X Y", Stored(2024001, {33, 28, 20, 12, 5, 1, 7}), 1,
         "2024001:01 05 12 20 28 33 07"},
        {*two, "XXXXXX Y ", Stored(1, {33, 28, 20, 12, 5, 1, 7}), 1, "010512202833 07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const FormatTokens tokens = Tokens(c.head, c.format);
        ASSERT_TRUE(IsAsciiFormat(tokens));
        QString text;
        const bool written = AppendNumLine(c.head, tokens, c.draw, c.issueWidth, text);
        // The buffer is sized to the bound AsciiNumLineBound gives for these tokens and this
        // width. The '#' filler shows up in the result if the writer skips a byte.
        std::vector<char> room(static_cast<size_t>(AsciiNumLineBound(tokens, c.issueWidth)), '#');
        // WriteAsciiNumLine returns the end of what it wrote, or nullptr when it refuses the draw.
        char* const end =
            WriteAsciiNumLine(c.head, tokens, c.draw.Issue, c.draw.Num, c.issueWidth, room.data());
        EXPECT_EQ(end != nullptr, written);
        if (!c.line) {
            EXPECT_EQ(end, nullptr);
            continue;
        }
        ASSERT_NE(end, nullptr);
        const QByteArray bytes(room.data(), end - room.data());
        EXPECT_EQ(bytes, QByteArray(c.line));
        // The bytes equal the text writer's line with the blanks at both ends trimmed, read as
        // Latin-1.
        EXPECT_EQ(bytes, TrimBlanks(text).toLatin1());
    }
}

TEST(DrawTextTest, NumToStrPadsTwoAreaNumbers)
{
    auto head = MakeTwoAreas();
    QString text;
    const Draw draw = Stored(2024001, {33, 28, 20, 12, 5, 1, 7});
    // The default format of the two-area game writes the issue, a colon, six two-digit main
    // numbers and the two-digit secondary number.
    ASSERT_FALSE(NumToStr(*head, head->GetDefFormat(), {draw}, text));
    EXPECT_EQ(text, QStringLiteral(" 2024001:01 05 12 20 28 33 07"));

    Draw back;
    FormatTokens tokens;
    ASSERT_TRUE(head->StrToFormat(head->GetDefFormat(), tokens));
    // Reading the written line back with the same default format gives the numbers in written
    // order.
    ASSERT_TRUE(LineToNum(*head, tokens, text, back));
    EXPECT_EQ(back, Read(2024001, {1, 5, 12, 20, 28, 33, 7}));
}

// Numbers side by side take the width of their own area's largest value.
TEST(DrawTextTest, FixedWidthsAreEachAreasOwn)
{
    const struct {
        const char* definition;
        const char* format;
        const char16_t* line;
        std::vector<int16_t> numbers; // as written: main highest place first, then secondary
    } cases[] = {
        // Main numbers up to 33, a secondary number up to 9.
        {"[BCDATALEN]\r\n33\r\n[BCMAIN]\r\n2\r\n[MRDATALEN]\r\n9\r\n[MRMAIN]\r\n1\r\n",
         "XXY",
         u"05127",
         {5, 12, 7}},
        // Main numbers up to 9, secondary numbers up to 16.
        {"[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n2\r\n[MRDATALEN]\r\n16\r\n[MRMAIN]\r\n2\r\n",
         "XXYY",
         u"350716",
         {3, 5, 7, 16}},
        {"[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n2\r\n[MRDATALEN]\r\n16\r\n[MRMAIN]\r\n1\r\n",
         "XXY",
         u"3507",
         {3, 5, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        CLottorHead head;
        head.SetHeadStr(QStringLiteral("[LOTTONAME]\r\ng\r\n") + QString::fromUtf8(c.definition));
        ASSERT_TRUE(head.Enable());
        ASSERT_TRUE(head.FormatVail(QString::fromUtf8(c.format)));
        Draw read;
        ASSERT_TRUE(LineToNum(head, Tokens(head, c.format), QStringView(c.line), read));
        EXPECT_EQ(read, Read(0, c.numbers));

        // Written back the same; the main numbers are stored units first.
        std::vector<int16_t> stored = c.numbers;
        // Only the first BcMain entries are reversed, because the secondary numbers are stored in
        // the order they are written.
        std::reverse(stored.begin(), stored.begin() + head.BcMain);
        QString text;
        ASSERT_FALSE(NumToStr(head, QString::fromUtf8(c.format), {Stored(0, stored)}, text));
        // The written line equals the input with one blank in front, the blank NumToStr puts
        // before every line.
        EXPECT_EQ(text, u' ' + QString::fromUtf16(c.line));
    }
}

// The real history, written as "issue:h t u" lines, reads back draw for draw
// and writes out as the same lines.
TEST(DrawTextTest, RealHistoryRoundTrips)
{
    QFile file(test::SampleHistoryPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(rows.size(), 1000);

    QStringList lines;
    std::vector<Draw> expected;
    for (qsizetype r = 1; r < rows.size(); ++r) { // row 0 is the header
        // Each data row must be "issue,x,ddd": three comma-separated columns whose third column is
        // exactly three digits.
        const QStringList cols = rows[r].trimmed().split(QLatin1Char(','));
        ASSERT_EQ(cols.size(), 3) << rows[r].toStdString();
        const QString digits = cols[2];
        ASSERT_EQ(digits.size(), 3);
        lines << QStringLiteral("%1:%2 %3 %4")
                     .arg(cols[0], digits.mid(0, 1), digits.mid(1, 1), digits.mid(2, 1));
        // digitValue turns each character into its digit, so "407" gives 4, 0 and 7 at positions
        // 1, 2 and 3.
        expected.push_back(Read(cols[0].toInt(), {static_cast<int16_t>(digits[0].digitValue()),
                                                  static_cast<int16_t>(digits[1].digitValue()),
                                                  static_cast<int16_t>(digits[2].digitValue())}));
    }

    auto head = MakeThreeDigits();
    std::vector<Draw> draws;
    // Every line must read, so the count equals the number of rows after the header.
    ASSERT_EQ(StrToNum(*head, head->GetDefFormat(), lines.join(QStringLiteral("\r\n")), draws, false),
              static_cast<int32_t>(expected.size()));
    ASSERT_EQ(draws, expected);

    // Stored form: units at position 1.
    std::vector<Draw> stored;
    for (const Draw& d : draws)
        stored.push_back(Stored(d.Issue, {d.Num[3], d.Num[2], d.Num[1]}));
    QString text;
    ASSERT_FALSE(NumToStr(*head, head->GetDefFormat(), stored, text));
    const QStringList written = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(written.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        ASSERT_EQ(written[i], QLatin1Char(' ') + lines[i]) << i;
}

} // namespace
} // namespace kelton
