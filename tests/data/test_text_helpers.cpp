/*
 * Checks the text helpers one expectation at a time: trimming, round-half-even, line splitting,
 * radix conversion of digit strings, escaping of INI values, and reading section names.
 * ChangeRadix runs as a parameterised suite in which each RadixCase row gives the input digits,
 * the two radices and the text expected back.
 */
#include "data/text_helpers.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kelton {
namespace {

TEST(TextHelpersTest, TrimBlanksKeepsTabs)
{
    EXPECT_EQ(TrimBlanks(u"  a b  "), u"a b");
    // Only spaces are trimmed, so tabs at either end stay in place.
    EXPECT_EQ(TrimBlanks(u"\ta\t"), u"\ta\t");
    EXPECT_EQ(TrimBlanks(u"   "), u"");
}

TEST(TextHelpersTest, RoundHalfEven)
{
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    // A tie goes to its even neighbour, so 2.5 gives 2 and -2.5 gives -2, while 2.51 is not a tie
    // and gives 3.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.51), 3);
}

TEST(TextHelpersTest, SplitLinesAcceptsCrLfAndLf)
{
    EXPECT_EQ(SplitLines(u"a\r\nb\r\n"), (QStringList{"a", "b"}));
    EXPECT_EQ(SplitLines(u"a\nb"), (QStringList{"a", "b"}));
    // The empty line between two CRLF breaks stays as an empty entry, but a final break adds none.
    EXPECT_EQ(SplitLines(u"a\r\n\r\nb"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(SplitLines(u""), QStringList{});
}

// Digits are space-separated tokens with the most significant first; an empty expected string
// marks input the conversion refuses.
struct RadixCase {
    const char* digits;
    int16_t from;
    int16_t to;
    const char* expected;
};

class ChangeRadixTest : public ::testing::TestWithParam<RadixCase> {};

TEST_P(ChangeRadixTest, Converts)
{
    const RadixCase& c = GetParam();
    EXPECT_EQ(ChangeRadix(QString::fromUtf8(c.digits), c.from, c.to), QString::fromUtf8(c.expected))
        << c.digits << " from " << c.from << " to " << c.to;
}

// For example, "2 1 0" in radix 3 is 2*9+1*3+0 = 21, written in radix 10 as the digits "2 1";
// likewise "2 2 2" is 26, giving "2 6".
INSTANTIATE_TEST_SUITE_P(Cases, ChangeRadixTest,
                         ::testing::Values(RadixCase{"2 1 0", 3, 10, "2 1"}, RadixCase{"1 0", 3, 10, "3"},
                                           RadixCase{"1 0 0", 3, 10, "9"}, RadixCase{"2 2 2", 3, 10, "2 6"},
                                           RadixCase{"1 0", 10, 10, "1 0"}, // equal to the radix
                                           RadixCase{" 0 0 0 ", 3, 10, "0"}, RadixCase{"", 3, 10, "0"},
                                           RadixCase{"1  0", 3, 10, ""}, // empty token
                                           RadixCase{"1 x", 3, 10, ""},
                                           RadixCase{"9 9 9 9 9 9 9 9 9 9 9", 10, 2, ""}, // overflow
                                           RadixCase{"5", 10, 1, ""},      // radix 1 would never end
                                           RadixCase{"5", 0, 10, "5"},     // 5 x 0^0
                                           RadixCase{"1 2 3", 1, 10, "6"}, // radix 1: the sum
                                           RadixCase{"1 5", 10, 16, "15"}));

TEST(CodeIniStrTest, EscapesEveryBreakingCharacterAndRoundTrips)
{
    const QString value = QStringLiteral("a=b[c]d'e\tf:g,h\r\ni");
    const QString escaped = CodeIniStr(value, false);
    for (char16_t c : {u'=', u'[', u']', u'\'', u'\t', u':', u',', u'\r', u'\n'})
        EXPECT_FALSE(escaped.contains(QChar(c))) << int(c);
    EXPECT_EQ(CodeIniStr(escaped, true), value);
    // One character can become two code units, which is why decoding has to read pairs.
    EXPECT_EQ(CodeIniStr(QStringLiteral("x=y"), false), QString::fromUtf16(u"x\x01\x02y"));
}

TEST(CodeIniStrTest, LoneLineBreaksStayAndOldCodesDecode)
{
    // A lone CR or LF is left as it is; only the CR LF pair is escaped.
    EXPECT_EQ(CodeIniStr(QStringLiteral("a\rb\nc"), false), QStringLiteral("a\rb\nc"));
    EXPECT_EQ(CodeIniStr(QString::fromUtf16(u"a\x02"
                                            u"b\x06"
                                            u"c\x01"
                                            u"d"),
                         true),
              QStringLiteral("a=b\tc\r\nd"));
    // Control characters already in a value are not preserved.
    const QString raw = QString::fromUtf16(u"a\x03z");
    EXPECT_NE(CodeIniStr(CodeIniStr(raw, false), true), raw);
}

TEST(GetSectionNameTest, Cases)
{
    EXPECT_EQ(GetSectionName(u"  [Notify]  "), u"Notify");
    EXPECT_EQ(GetSectionName(u"[]"), u"");
    EXPECT_EQ(GetSectionName(u"[ ]"), u" ");
    // Text after the closing bracket means the line is not a section, and so does a leading tab.
    EXPECT_EQ(GetSectionName(u"[Notify] x"), u"");
    // Only the outermost pair of brackets is removed.
    EXPECT_EQ(GetSectionName(u"[[Notify]]"), u"[Notify]");
    EXPECT_EQ(GetSectionName(u"\t[Notify]"), u"");
    EXPECT_EQ(GetSectionName(u"[notify]"), u"notify");
}

} // namespace
} // namespace kelton
