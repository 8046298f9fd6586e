/*
 * Checks the decoding of Jimm text to UTF-8. Byte 06 is followed by one byte holding a character,
 * byte 07 by two bytes holding a UTF-16 unit, high byte first, and other bytes are Windows-1251.
 */
#include "readers/jimm_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp1251.h"
#include "support/text_builders.h"

namespace {

using namespace std::string_literals;

struct EscapeCase {
    const char* what;
    std::string bytes;
    std::string utf8;
};

TEST(JimmBytesToUtf8, DecodesEscapesAndTheCodePage) {
    // The units D83D and DE00 join to U+1F600; half a pair alone becomes "?". Literals with a zero
    // byte need the suffix s, or the string would end there, and "b" stands apart so that it is
    // not read as a hex digit.
    const EscapeCase cases[] = {
        {"Windows-1251", Ansi("Ёж «№» — …’"), "Ёж «№» — …’"},
        {"byte escape", "caf\x06\xE9", "café"},
        {"unit escape", "\x07\x04\x01\x07\x20\xAC", "Ё€"},
        {"surrogate pair", "a\x07\xD8\x3D\x07\xDE\x00z"s, "a\U0001F600z"},
        {"lone high surrogate", "a\x07\xD8\x3Dz", "a?z"},
        {"high surrogate before a unit that is no low one", "\x07\xD8\x3D\x07\x04\x01", "?Ё"},
        {"lone low surrogate", "\x07\xDE\x00"s, "?"},
        {"two high surrogates, then a low one", "\x07\xD8\x3D\x07\xD8\x3D\x07\xDE\x00"s, "?\U0001F600"},
        // An escape may hold the bytes of CR and LF; they are no line break.
        {"escape holding CR LF", "a\x07\x0D\x0A" "b", "a\u0D0Ab"},
        {"byte escape of a CR", "a\x06\x0D" "b", "a\rb"},
        {"U+0000", "\x06\x00"s, "\0"s},
        // A lead byte without its full escape is a byte of the code page.
        {"06 at the end", "a\x06", "a\x06"},
        {"07 with one byte after it", "a\x07\x04", "a\x07\x04"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(JimmBytesToUtf8(c.bytes), c.utf8) << c.what;
}

TEST(JimmBytesToUtf8, UndoesTheClientsSingleByteForm) {
    const std::string text = "«ё» — № 5… it’s café 😀 Привет";
    EXPECT_TRUE(HasJimmEscapes(JimmSingleByte(text)));
    EXPECT_EQ(JimmBytesToUtf8(JimmSingleByte(text)), text);
    // All these characters exist in Windows-1251, so no escape is needed.
    EXPECT_FALSE(HasJimmEscapes(Ansi("«ё» — № 5… it’s")));
}

}  // namespace
