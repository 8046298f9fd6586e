/*
 * Checks that case conversion and case-blind comparison agree on Windows-1251 letters, and that
 * different texts stay different and keep alphabetical order.
 */
#include "platform/ansi_case.h"

#include <gtest/gtest.h>

#include "platform/cp1251.h"

TEST(AnsiCase, LettersMatchTheirOtherCase) {
    const char* pairs[][2] = {
        {"ABCXYZ", "abcxyz"}, {"АБВЭЮЯ", "абвэюя"}, {"Ё", "ё"}, {"ЇІЄҐЎ", "їієґў"},
        {"ЂЃЉЊЌЋЏ", "ђѓљњќћџ"}, {"ЈЅ", "јѕ"}, {"ABC123", "abc123"},
    };
    for (const auto& p : pairs) {
        const std::string a = Ansi(p[0]), b = Ansi(p[1]);
        EXPECT_TRUE(AnsiSameText(a, b)) << p[0];
        EXPECT_EQ(AnsiLowerCase(a), b) << p[0];
        EXPECT_EQ(AnsiUpperCase(b), a) << p[1];
        EXPECT_EQ(AnsiCompareText(a, b), 0) << p[0];
    }
}

TEST(AnsiCase, DifferentTextsDiffer) {
    EXPECT_FALSE(AnsiSameText(Ansi("Е"), Ansi("Ё")));
    EXPECT_FALSE(AnsiSameText("abc", "abcd"));
    EXPECT_FALSE(AnsiSameText("a1", "a2"));
    // The two codes differ by 0x20, just as "A" and "a" do.
    EXPECT_FALSE(AnsiSameText("@", "`"));  // not letters: no case
    // By byte value ё (0xB8) would come before е (0xE5); the comparison must put it between е and
    // ж.
    EXPECT_LT(AnsiCompareText(Ansi("ежик"), Ansi("ёжик")), 0);
    EXPECT_LT(AnsiCompareText(Ansi("ёжик"), Ansi("жук")), 0);
    EXPECT_LT(AnsiCompareText("abc", "ABCD"), 0);
    EXPECT_GT(AnsiCompareText("b", "A"), 0);
}
