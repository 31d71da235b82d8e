// A formula value holds a text as a list of numbers exactly when the list
// writes that text back, and knows its text's length without making it.

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "formula/way_value.h"
#include "support/test_support.h"

namespace kelton {
namespace {

// Assign keeps the list form only for the exact spelling that the list would write back. "-0",
// "07", "+7", spaces, empty items, doubled braces and values past the 32-bit range (2147483648,
// -2147483649) all stay text.
TEST(WayValueTest, ATextIsAListOnlyWhereTheListWritesItBack)
{
    const struct {
        const char* text;
        bool list;
    } cases[] = {
        {"", true},
        {"{}", true},
        {"7", true},
        {"-7", true},
        {"0", true},
        {"{1;2;3}", true},
        {"1;2", true},
        {"{-2147483648;2147483647}", true},
        {"-0", false},
        {"07", false},
        {"+7", false},
        {"7.0", false},
        {"1e3", false},
        {"{ 1}", false},
        {" 7", false},
        {"{1;}", false},
        {"1;", false},
        {";1", false},
        {"{1;;2}", false},
        {"{", false},
        {"}", false},
        {"{1}{2}", false},
        {"{{1}}", false},
        {"2147483648", false},
        {"-2147483649", false},
        {"99999999999", false},
        {"-", false},
        {"{-}", false},
        {"a", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        WayValue v;
        v.Assign(text);
        // Whichever form Assign chose, Text and Size must both give back the assigned text
        // unchanged.
        EXPECT_EQ(v.IsList(), c.list) << c.text;
        EXPECT_EQ(v.Text(), text) << c.text;
        EXPECT_EQ(v.Size(), text.size()) << c.text;
        // ToText drops the list form, and the text must come through it intact.
        v.ToText();
        EXPECT_FALSE(v.IsList()) << c.text;
        EXPECT_EQ(v.Text(), text) << c.text;
    }
}

TEST(WayValueTest, AListsTextAndLength)
{
    const struct {
        std::vector<int32_t> items;
        bool braced;
        const char* text;
    } cases[] = {
        {{}, false, ""},
        {{}, true, "{}"},
        {{0}, false, "0"},
        {{-5}, true, "{-5}"},
        {{10, -100, 9}, true, "{10;-100;9}"},
        {{INT32_MIN, INT32_MAX, 0}, false, "-2147483648;2147483647;0"},
    };
    for (const auto& c : cases) {
        WayValue v;
        v.SetList(c.items, c.braced);
        EXPECT_EQ(v.Text(), QString::fromLatin1(c.text));
        // Size must match the written length. For example, braced {10;-100;9} is 11 characters:
        // two braces, seven for the numbers and two separators.
        EXPECT_EQ(v.Size(), static_cast<int64_t>(std::strlen(c.text))) << c.text;
        // NoItems follows the items, not the text: the braced empty list writes "{}" yet has no
        // items.
        EXPECT_EQ(v.NoItems(), c.items.empty()) << c.text;
    }
    WayValue v;
    v.SetNumber(-12);
    EXPECT_EQ(v.Text(), QStringLiteral("-12"));
    v.SetText(QStringLiteral("12"));
    EXPECT_FALSE(v.IsList());
    EXPECT_EQ(v.Size(), 2);
    // SetEmpty turns the value back into a list whose text is a null QString.
    v.SetEmpty();
    EXPECT_TRUE(v.IsList());
    EXPECT_EQ(v.Text(), QString());
}

} // namespace
} // namespace kelton
