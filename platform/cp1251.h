// Windows-1251 ("ANSI") <-> UTF-8 conversions.
#pragma once

#include <string>
#include <string_view>

// Every byte has a UTF-8 form (0x98, which the code page leaves unassigned,
// becomes U+0098), so this conversion always succeeds.
std::string AnsiToUtf8(std::string_view ansi);
// The same, appended to `out`.
void AppendAnsiToUtf8(std::string& out, std::string_view ansi);

// Converts character by character. A malformed byte becomes "?"; Java's
// modified UTF-8 is accepted (C0 80 is U+0000, a surrogate pair written as
// two 3-byte sequences is the character it encodes). A character without a
// Windows-1251 form becomes a similar one where that is obvious (a Latin
// letter without its accent), else "?".
std::string Utf8ToAnsi(std::string_view utf8);
// The same, appended to `out`.
void AppendUtf8ToAnsi(std::string& out, std::string_view utf8);

// The length in bytes of the well-formed UTF-8 character at `at` (Java's
// forms are none); 0 when the bytes there are no such character.
std::size_t Utf8CharLength(std::string_view text, std::size_t at);
// Whether the text is well-formed UTF-8 (Java's forms of NUL and of
// surrogate pairs are not).
bool IsUtf8(std::string_view text);
// Well-formed UTF-8 to ANSI, strictly: a character without a Windows-1251
// form, and a malformed byte, become "?" (no similar letters).
std::string Utf8ToAnsiExact(std::string_view utf8);
// The length in bytes of the well-formed UTF-8 character at `at` (Java's
// forms are none); 0 when the bytes there are no such character.
std::size_t Utf8CharLength(std::string_view text, std::size_t at);
// Whether the text is well-formed UTF-8 of characters that Windows-1251
// has: Utf8ToAnsi and AnsiToUtf8 then give it back unchanged.
bool FitsAnsi(std::string_view utf8);

// An ANSI text from a UTF-8 literal of the source code: Ansi("Файл").
inline std::string Ansi(std::string_view utf8) { return Utf8ToAnsi(utf8); }

// The Unicode code point of one Windows-1251 byte.
char32_t AnsiCharToUnicode(unsigned char c);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);
