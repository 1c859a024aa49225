/*
 * Checks vellum::IsUtf8 against a table of byte strings, one test for each row. A row holds the
 * expected verdict and a phrase that serves both as failure message and, once rewritten, as the
 * test's name.
 */
#include "vellum/services/utf8_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    const char* what;
    std::string text;
    bool well_formed;
};

class Utf8Check : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Check, TellsWellFormedTextFromDamagedText) {
    EXPECT_EQ(vellum::IsUtf8(GetParam().text), GetParam().well_formed) << GetParam().what;
}

// The damage after "abcdefgh" is there so that a check stepping over eight ASCII bytes at once
// still has to look at what follows.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Check,
    ::testing::Values(
        Utf8Case{"empty", "", true}, Utf8Case{"ascii longer than a word", "{\"A\": [1, 2, 3], \"B\": \"text\"}", true},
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
        // Test names may hold only letters, digits and underscores and must differ, so two phrases
        // must not become equal once rewritten: "a surrogate" turns into a_surrogate.
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
