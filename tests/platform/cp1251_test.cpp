/*
 * Checks the conversion between Windows-1251 and UTF-8 in both directions. Single bytes are sent
 * there and back and compared with known characters, then malformed or unmappable UTF-8 is turned
 * into its replacement text. The last test uses the forms that add to an existing string.
 */
#include "platform/cp1251.h"

#include <gtest/gtest.h>

TEST(Cp1251, AllBytesRoundTrip) {
    // NUL is left out here. Byte 0x98, which Windows-1251 leaves unassigned, must survive as well.
    for (int c = 1; c < 256; ++c) {
        const std::string one(1, static_cast<char>(c));
        EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(one)), one) << "byte " << c;
    }
}

TEST(Cp1251, KnownCharacters) {
    struct Case { unsigned char ansi; const char* utf8; };
    const Case cases[] = {
        {0xC0, "А"}, {0xFF, "я"}, {0xA8, "Ё"}, {0xB8, "ё"}, {0xB2, "І"}, {0xB3, "і"},
        {0xAF, "Ї"}, {0xBF, "ї"}, {0xA5, "Ґ"}, {0xB4, "ґ"}, {0xA1, "Ў"}, {0xA2, "ў"},
        {0x88, "€"}, {0xB9, "№"}, {0x96, "–"}, {0x85, "…"}, {0xAB, "«"}, {0xA0, "\u00A0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToUtf8(std::string(1, static_cast<char>(c.ansi))), c.utf8);
        EXPECT_EQ(Utf8ToAnsi(c.utf8), std::string(1, static_cast<char>(c.ansi)));
    }
}

TEST(Cp1251, Utf8ToAnsiEdgeCases) {
    struct Case { std::string utf8; std::string ansi; const char* what; };
    // Malformed input gives one "?" for each bad byte, so E0 80 AF gives three, while a complete
    // character without a counterpart gives a single one, as F0 9F 98 80 does. Literals such as
    // "a\xFF" "b" are split because the hex escape would otherwise take in the next letter.
    const Case cases[] = {
        {"", "", "empty"},
        {"abc", "abc", "ASCII"},
        {"a\xFF" "b", "a?b", "invalid byte alone"},
        {"\xD0\x9F\xD1", Ansi("П") + "?", "sequence cut at the end"},
        {"\xD0" "A", "?A", "continuation missing"},
        {"\x80\x80" "x", "??x", "stray continuation bytes"},
        {"\xC1\x81", "??", "overlong two-byte form"},
        {"\xE0\x80\xAF", "???", "overlong three-byte form"},
        {std::string("\xC0\x80", 2), std::string(1, '\0'), "modified UTF-8 NUL"},
        {"\xED\xA0\xBD\xED\xB8\x80", "?", "surrogate pair of U+1F600"},
        {"\xF0\x9F\x98\x80", "?", "four-byte U+1F600"},
        {"\xED\xA0\xBD" "x", "?x", "lone high surrogate"},
        {"caf\xC3\xA9", "cafe", "accented letter loses its accent"},
        {"\xC5\xA0", "S", "S with caron"},
        {"\xE2\x86\x92", "?", "arrow has no similar character"},
        {"\xC3\x97", "?", "multiplication sign"},
        {"Привет, мир", Ansi("Привет, мир"), "Cyrillic"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.what;
}

// The appending forms keep what the text held before.
TEST(Cp1251, AppendingKeepsTheText) {
    std::string s = "a";
    AppendAnsiToUtf8(s, Ansi("бв"));
    // The lone 0xD0 at the end starts a character that never finishes, hence the final "?".
    AppendUtf8ToAnsi(s, "гд\xD0");
    EXPECT_EQ(s, "aбв" + Ansi("гд") + "?");
}
