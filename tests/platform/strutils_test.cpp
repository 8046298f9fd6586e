/*
 * Checks the string helpers, whose positions count from 1 and whose result 0 means nothing was
 * found. Odd input gives a plain result instead of an error: an empty needle, a start out of
 * range, a negative count or a missing format argument.
 */
#include "platform/strutils.h"

#include <gtest/gtest.h>

TEST(StrUtils, PosEx) {
    EXPECT_EQ(PosEx("b", "abcb"), 2);
    EXPECT_EQ(PosEx("b", "abcb", 3), 4);
    EXPECT_EQ(PosEx("b", "abcb", 5), 0);
    EXPECT_EQ(PosEx("", "abc"), 0);
    EXPECT_EQ(PosEx("a", ""), 0);
    EXPECT_EQ(PosEx("x", "abc"), 0);
    EXPECT_EQ(PosEx("a", "abc", 0), 0);
}

// A match at position 1 gives 0, the same as no match: "(abc" yields 0, while "a(b(c" yields 4.
TEST(StrUtils, LastPosIgnoresAnOccurrenceAtTheFirstCharacter) {
    EXPECT_EQ(LastPos(" (", "Bob (home) (01"), 11);
    EXPECT_EQ(LastPos("(", "(abc"), 0);
    EXPECT_EQ(LastPos("(", "a(b(c"), 4);
    EXPECT_EQ(LastPos("x", "abc"), 0);
    EXPECT_EQ(LastPos("", "abc"), 0);
}

TEST(StrUtils, IntegerTest) {
    struct Case { const char* text; bool ok; int value; };
    // Blanks may lead but not trail, and a value one past the 32-bit range is refused, not
    // wrapped.
    const Case cases[] = {
        {"0", true, 0}, {"123456789", true, 123456789}, {"-5", true, -5}, {"+7", true, 7},
        {" 12", true, 12}, {"0x1F", true, 31}, {"$10", true, 16}, {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1}, {"2147483648", false, 0}, {"12 ", false, 0},
        {"", false, 0}, {"-", false, 0}, {"abc", false, 0}, {"1.5", false, 0}, {"0x", false, 0},
    };
    for (const auto& c : cases) {
        std::int32_t v = -1;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        // What a failed call leaves in v is not checked.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        EXPECT_EQ(StrToIntDef(c.text, 99), c.ok ? c.value : 99) << c.text;
    }
}

TEST(StrUtils, CopyClamps) {
    EXPECT_EQ(Copy("hist123.crms", 5, 3), "123");
    EXPECT_EQ(Copy("abc", 2, 100), "bc");
    EXPECT_EQ(Copy("abc", 4, 1), "");
    EXPECT_EQ(Copy("abc", 1, -1), "");
}

TEST(StrUtils, Format) {
    EXPECT_EQ(Format("%s: %d", {"n", 5}), "n: 5");
    EXPECT_EQ(Format("%x:%d", {255, -3}), "ff:-3");
    EXPECT_EQ(Format("100%% %s", {std::string("x")}), "100% x");
    // The second %s has no argument and becomes empty, so the blank before it stays.
    EXPECT_EQ(Format("%s %s", {"a"}), "a ");
    EXPECT_EQ(Format("%s", {std::string_view("a\0b", 3)}), std::string("a\0b", 3));
}
