#include "platform/gbk.h"

#include <algorithm>
#include <string>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/program_folder.h"
#include "support/test_support.h"

namespace kelton {
namespace {

TEST(GbkTest, RoundTripsChineseText)
{
    ASSERT_TRUE(GbkAvailable());
    const QString text = QStringLiteral("福彩3D 投注单\r\n√Х");
    EXPECT_EQ(FromGbk(ToGbk(text)), text);
    EXPECT_EQ(ToGbk(QStringLiteral("原始数据")), QByteArrayLiteral("\xD4\xAD\xCA\xBC\xCA\xFD\xBE\xDD"));
}

// Only ASCII takes one byte: U+0080..U+00FF take two (a few GBK has) or four.
TEST(GbkTest, ByteCountIsTheEncodedLength)
{
    for (char16_t c = 0x7E; c <= 0x100; ++c) {
        const QString one(QChar{c});
        GbkByteCount count;
        count.Add(one);
        EXPECT_EQ(count.Bytes(), ToGbk(one).size()) << int(c);
    }
    const QString mixed = QStringLiteral("a·b×c\u0080d统计");
    GbkByteCount count;
    count.Add(QStringView(mixed).first(3));
    count.Add(QStringView(mixed).sliced(3));
    EXPECT_EQ(count.Bytes(), ToGbk(mixed).size());
}

struct EncodingCase {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
};

std::vector<EncodingCase> EncodingCases()
{
    const QByteArray bom("\xEF\xBB\xBF");
    const QString chinese = QStringLiteral("[LOTTONAME]\r\n福彩3D\r\n");
    // "统" is CD B3 in GBK, a valid two-byte UTF-8 sequence; "计" (BC C6) is
    // not.
    const QByteArray looksUtf8 = ToGbk(QString(4000, QChar(u'统')));
    return {
        {"Ascii", "N:X X X\r\n2024001:1 2 3\r\n", TextEncoding::Gbk},
        {"Empty", "", TextEncoding::Gbk},
        {"Gbk", ToGbk(chinese), TextEncoding::Gbk},
        {"GbkValidUtf8UntilItsLastCharacter", looksUtf8 + ToGbk(QStringLiteral("计")), TextEncoding::Gbk},
        {"Utf8", chinese.toUtf8(), TextEncoding::Utf8},
        {"Utf8WithMark", bom + chinese.toUtf8(), TextEncoding::Utf8},
        {"MarkBeforeAscii", bom + "N:X X X", TextEncoding::Utf8},
        {"MarkAlone", bom, TextEncoding::Utf8},
        {"MarkBeforeGbk", bom + ToGbk(chinese), TextEncoding::Utf8},
        {"TwoBytesAlone", "\xC2\xB7", TextEncoding::Gbk}, // as GBK, 路 (C2 B7) is a character
        {"OneByte", "\xB7", TextEncoding::Gbk},
        {"FourByteSequence", "ok \xF0\x9F\x98\x80", TextEncoding::Utf8},
        {"CutShortAtTheEnd", QStringLiteral("福彩").toUtf8().chopped(1), TextEncoding::Gbk},
        {"ContinuationWithoutLead", "a\x80z", TextEncoding::Gbk},
        {"OverlongTwoBytes", "\xC0\x80", TextEncoding::Gbk},
        {"OverlongThreeBytes", "\xE0\x80\x80", TextEncoding::Gbk},
        {"Surrogate", "\xED\xA0\x80", TextEncoding::Gbk},
        {"PastTheLastCharacter", "\xF4\x90\x80\x80", TextEncoding::Gbk},
        {"Utf16LeWithMark", test::Utf16WithMark(chinese, true), TextEncoding::Utf16Le},
        {"Utf16BeWithMark", test::Utf16WithMark(chinese, false), TextEncoding::Utf16Be},
        {"Utf16LeMarkAlone", "\xFF\xFE", TextEncoding::Utf16Le},
        {"Utf16BeMarkAlone", "\xFE\xFF", TextEncoding::Utf16Be},
        {"Utf16WithoutMark", QByteArray("1\0002\0003\0", 6), TextEncoding::Gbk},
    };
}

class TextEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

// However the text is cut into pieces, the whole of it decides.
TEST_P(TextEncodingTest, TheWholeTextDecides)
{
    const EncodingCase& c = GetParam();
    EXPECT_EQ(EncodingOf(c.bytes), c.encoding);
    for (qsizetype cut = 0; cut <= c.bytes.size(); cut += std::max<qsizetype>(1, c.bytes.size() / 50)) {
        for (const qsizetype piece : {qsizetype(1), qsizetype(2), c.bytes.size()}) {
            TextEncodingCheck check;
            check.Add(QByteArrayView(c.bytes).first(cut));
            for (qsizetype at = cut; at < c.bytes.size(); at += piece)
                check.Add(QByteArrayView(c.bytes).sliced(at, std::min(piece, c.bytes.size() - at)));
            EXPECT_EQ(check.Encoding(), c.encoding) << "cut " << cut << ", pieces of " << piece;
            if (c.bytes.size() > 100)
                break; // pieces of one byte once are enough for a long text
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TextEncodingTest, ::testing::ValuesIn(EncodingCases()),
                         [](const ::testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

TEST(TextEncodingTest, TextsAreDecodedInTheirEncoding)
{
    const QString text = QStringLiteral("[LOTTONAME]\r\n福彩3D\r\n");
    EXPECT_EQ(FromText(ToGbk(text)), text);
    EXPECT_EQ(FromText(text.toUtf8()), text);
    EXPECT_EQ(FromText("\xEF\xBB\xBF" + text.toUtf8()), text); // the mark is no character of the text
    EXPECT_EQ(FromText(text.toUtf8(), TextEncoding::Gbk), FromGbk(text.toUtf8()));
    // A GBK text whose characters are each a valid two-byte UTF-8 sequence
    // (杀 is C9 B1) stays GBK.
    EXPECT_EQ(FromText(ToGbk(QStringLiteral("杀\t统一说"))), QStringLiteral("杀\t统一说"));
    // UTF-16 either way round, its mark no character of the text.
    EXPECT_EQ(FromText(test::Utf16WithMark(text, true)), text);
    EXPECT_EQ(FromText(test::Utf16WithMark(text, false)), text);
    // Nothing at all, as an empty file reads.
    EXPECT_EQ(EncodingOf(QByteArrayView()), TextEncoding::Gbk);
    EXPECT_EQ(FromText(QByteArray()), QString());
}

// UTF-16 bytes of the code units given, behind the mark of their order.
QByteArray Utf16Units(std::u16string_view units, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const char16_t u : units) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

// Half a UTF-16 character (a surrogate without its other half, an odd last
// byte) reads as U+FFFD, as bytes GBK or UTF-8 cannot read do, and makes the
// text no whole text; so also when the file is read in pieces, however cut,
// where a pair cut between two pieces is one character.
TEST(TextEncodingTest, HalfAUtf16CharacterReadsAsTheReplacementCharacter)
{
    const QString r(QChar::ReplacementCharacter);
    const struct {
        const char* name;
        std::u16string units;
        bool oddByte;
        QString text;
    } cases[] = {
        {"Pair", u"a\U0001F600b", false, QStringLiteral("a\U0001F600b")},
        {"SecondHalfAlone", {u'a', 0xDC00, u'b'}, false, u'a' + r + u'b'},
        {"FirstHalfAlone", {u'a', 0xD800, u'b'}, false, u'a' + r + u'b'},
        {"FirstHalfAtTheEnd", {u'a', 0xD83D}, false, u'a' + r},
        {"FirstHalvesInARow", {0xD800, 0xD83D, 0xDE00}, false, r + QStringLiteral("\U0001F600")},
        {"HalvesTheWrongWayRound", {0xDE00, 0xD83D}, false, r + r},
        {"OddByte", u"ab", true, QStringLiteral("ab") + r},
        {"FirstHalfAndOddByte", {u'a', 0xD83D}, true, u'a' + r + r},
    };
    for (const auto& c : cases) {
        for (const bool littleEndian : {true, false}) {
            QByteArray bytes = Utf16Units(c.units, littleEndian);
            if (c.oddByte)
                bytes += 'x';
            const std::string name = std::string(c.name) + (littleEndian ? " LE" : " BE");
            const bool whole = !c.text.contains(r);
            EXPECT_EQ(FromText(bytes), c.text) << name;
            EXPECT_EQ(WholeText(bytes).has_value(), whole) << name;
            for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
                for (const qsizetype piece : {qsizetype(1), qsizetype(3), bytes.size()}) {
                    Utf16Decoder decoder(littleEndian ? TextEncoding::Utf16Le : TextEncoding::Utf16Be);
                    QString text = decoder.Decode(QByteArrayView(bytes).first(cut));
                    for (qsizetype at = cut; at < bytes.size(); at += piece)
                        text += decoder.Decode(
                            QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
                    text += decoder.Finish();
                    EXPECT_EQ(text, c.text) << name << ", cut " << cut << ", pieces of " << piece;
                    EXPECT_EQ(decoder.Whole(), whole) << name << ", cut " << cut << ", pieces of " << piece;
                }
            }
        }
    }
}

// A whole text is one every byte of which is part of a character: U+FFFD
// written as a character is one, a character cut off or bytes the encoding
// cannot read are not.
TEST(TextEncodingTest, AWholeTextIsOneOfCharactersOnly)
{
    const QByteArray bom("\xEF\xBB\xBF");
    const QString text = QStringLiteral("福彩\uFFFD3D");
    EXPECT_EQ(WholeText(ToGbk(text)), text);
    EXPECT_EQ(WholeText(text.toUtf8()), text);
    EXPECT_EQ(WholeText(bom + text.toUtf8()), text);
    EXPECT_EQ(WholeText(test::Utf16WithMark(text, false)), text);
    EXPECT_EQ(WholeText(kGbkMark.toByteArray() + ToGbk(text)), text);
    EXPECT_EQ(WholeText(QByteArray()), QString());

    const QByteArray cutOff = ToGbk(QStringLiteral("福彩")).chopped(1);
    EXPECT_FALSE(WholeText(cutOff));
    EXPECT_EQ(FromText(cutOff), QStringLiteral("福")); // the half left out
    EXPECT_FALSE(WholeText("a\x80z"));
    EXPECT_FALSE(WholeText(bom + "a\x80z"));
}

// Every text file Kelton writes reads back as the text it was, also one
// whose GBK bytes would pass for UTF-8: that one, and only that one, goes
// behind GB18030's mark, which the reader drops. Any other text is written
// as it always was.
TEST(TextEncodingTest, EveryTextWrittenReadsBackAsItWas)
{
    const struct {
        const char* name;
        QString text;
        bool marked;
    } cases[] = {
        {"Empty", QString(), false},
        {"Ascii", QStringLiteral("[Issue]\r\n1\r\n"), false},
        {"Chinese", QStringLiteral("\r\n杀号\tNum(1,3,1)\t0\t\r\n"), false},
        {"TwoByteSequencesOnly", QStringLiteral("杀\t统一说"), false},
        // 锘 (EF BB) and 縖 (BF 5B): in UTF-8, its byte-order mark and "[".
        {"LikeUtf8sMark", QStringLiteral("\r\nf\t\u9518\u7E1618030[]\r\n"), true},
        {"LikeUtf8sMarkInFront", QStringLiteral("\u9518\u7E16"), true},
        // 涓 (E4 B8) and 瑼 (AD 41): in UTF-8, 中 and "A".
        {"LikeUtf8Chinese", QStringLiteral("x=\u6D93\u747C"), true},
        // GB18030 writes U+FEFF as the mark itself.
        {"StartsWithTheMark", QStringLiteral("\uFEFFx"), true},
        {"TheMarkInside", QStringLiteral("x\uFEFF"), false},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = GbkFileBytes(c.text);
        EXPECT_EQ(FromText(bytes), c.text) << c.name;
        EXPECT_EQ(bytes, c.marked ? kGbkMark.toByteArray() + ToGbk(c.text) : ToGbk(c.text)) << c.name;
    }
    // A file from elsewhere behind the mark reads without it.
    EXPECT_EQ(FromText(kGbkMark.toByteArray() + ToGbk(QStringLiteral("福彩"))), QStringLiteral("福彩"));
}

// Every text Kelton ships or writes is GBK, and read as such.
TEST(TextEncodingTest, TheShippedTemplatesAreGbk)
{
    const QDir folder(DefaultsFolder() + QStringLiteral("/LottorTemplate"));
    const QStringList names = folder.entryList({QStringLiteral("*.Ltr")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(EncodingOf(bytes), TextEncoding::Gbk) << name.toStdString();
        EXPECT_EQ(FromText(bytes), FromGbk(bytes)) << name.toStdString();
    }
}

} // namespace
} // namespace kelton
