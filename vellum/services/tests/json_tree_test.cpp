/*
 * Checks what the JSON reader accepts and how the tree it builds is walked. Read takes a whole
 * text and returns false if it will not have it. After a successful Read the tests start at Root
 * and go on through Values, Member and MemberAt. One table drives the UTF-8 cases, and single
 * tests cover member order, nesting depth and damaged texts.
 */
#include "vellum/services/json_tree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vellum::JsonTree;
using vellum::JsonValue;

// One row of the table. The description also becomes the test's name, so two rows must still
// differ once their punctuation is replaced.
struct Utf8Case {
    const char* what;
    std::string text;
    bool well_formed;
};

class TextUtf8 : public ::testing::TestWithParam<Utf8Case> {};

// The reader takes a text only when it is well-formed UTF-8.
TEST_P(TextUtf8, IsReadOnlyWhenWellFormed) {
    JsonTree tree;
    // The bytes go unescaped into a list with one string, so the reader meets them as raw string
    // content.
    EXPECT_EQ(tree.Read("[\"" + GetParam().text + "\"]"), GetParam().well_formed) << GetParam().what;
    if (GetParam().well_formed) {
        ASSERT_EQ(tree.Values(tree.Root()).size(), 1u);
        EXPECT_EQ(tree.Values(tree.Root())[0].Text(), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextUtf8,
    ::testing::Values(
        Utf8Case{"empty", "", true}, Utf8Case{"ascii longer than a word", "a text of plain ASCII letters", true},
        Utf8Case{"two, three and four bytes", "\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80", true},
        Utf8Case{"the last code point", "\xF4\x8F\xBF\xBF", true},
        Utf8Case{"a lone continuation byte", "abc\x80", false},
        Utf8Case{"a lead byte at the end", "abcdefgh\xC3", false},
        Utf8Case{"a missing continuation byte", "\xE2\x82 ", false},
        Utf8Case{"an overlong two-byte form", "\xC0\xAF", false},
        Utf8Case{"an overlong three-byte form", "\xE0\x80\xAF", false},
        Utf8Case{"an overlong four-byte form", "\xF0\x80\x80\xAF", false},
        Utf8Case{"a surrogate", "\xED\xA0\x80", false},
        Utf8Case{"past U+10FFFF", "\xF4\x90\x80\x80", false}, Utf8Case{"a byte never used", "\xFF", false},
        Utf8Case{"damage after eight ASCII bytes", "abcdefgh\xE2\x28\xA1", false}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so "a surrogate" becomes
        // a_surrogate. The cast is needed because isalnum is undefined for negative char values.
        for (const char* c = info.param.what; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(JsonTree, KeepsMembersInTheirOrderAndFindsTheFirstOfAName) {
    JsonTree tree;
    ASSERT_TRUE(tree.Read(R"({"b": [1, -2, 4294967296, 1.5, "x", null, true], "a": {}, "b": 7})"));
    const JsonValue& root = tree.Root();
    ASSERT_TRUE(root.IsObject());
    // The repeated "b" is kept as a member of its own, which makes three. Looking it up by name
    // gives the first, the list, and not the 7.
    ASSERT_EQ(root.size, 3u);
    EXPECT_EQ(tree.MemberAt(root, 1).name.Text(), "a");
    const JsonValue* b = tree.Member(root, "b");
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->IsList());
    const auto values = tree.Values(*b);
    ASSERT_EQ(values.size(), 7u);
    EXPECT_EQ(values[1].integer, -2);
    // 4294967296 is 2 to the 32nd, one more than 32 unsigned bits can hold, so integers have to be
    // kept wider than that.
    EXPECT_EQ(values[2].integer, 4294967296);
    EXPECT_EQ(values[3].kind, JsonValue::kNumber);
    EXPECT_EQ(values[4].Text(), "x");
    EXPECT_TRUE(values[5].IsNull());
    EXPECT_TRUE(values[6].truth);
    EXPECT_EQ(tree.Member(root, "c"), nullptr);
    EXPECT_TRUE(tree.Values(*tree.Member(root, "a")).empty());
}

// Nothing nests deeper than the tree reads, and a text that is not one JSON value reads as nothing.
TEST(JsonTree, RefusesDeepNestingAndDamagedTexts) {
    // nested(2) gives "[[]]", so the argument is the exact depth, and the two checks below sit on
    // either side of the limit.
    const auto nested = [](std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    JsonTree tree;
    EXPECT_TRUE(tree.Read(nested(JsonTree::kMaxNesting)));
    EXPECT_FALSE(tree.Read(nested(JsonTree::kMaxNesting + 1)));
    // The length is given because a plain literal would end at the NUL: six characters of valid
    // JSON and then the zero byte, which has to count as trailing text.
    EXPECT_FALSE(tree.Read(std::string("[1, 2]\0", 7)));
    EXPECT_FALSE(tree.Read("[1, 2] 3"));
    EXPECT_FALSE(tree.Read(R"(["\uDC00"])"));
    // The same tree read a valid text earlier, so a failed Read must leave a null root and not the
    // older content.
    EXPECT_TRUE(tree.Root().IsNull());
    // The first string is an escaped surrogate pair and becomes one four-byte character. In the
    // second the backslash itself is escaped, so "uDC00" after it is plain text and no lone
    // surrogate.
    EXPECT_TRUE(tree.Read(R"(["\uD83D\uDE00", "\\uDC00"])"));
    EXPECT_EQ(tree.Values(tree.Root())[0].Text(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(tree.Values(tree.Root())[1].Text(), "\\uDC00");
}

}  // namespace
