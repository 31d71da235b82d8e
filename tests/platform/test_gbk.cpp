#include "platform/gbk.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kelton
