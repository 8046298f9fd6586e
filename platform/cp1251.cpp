/*
 * Converts text between Windows-1251 and UTF-8 and checks UTF-8 for validity. Decode is the
 * tolerant core, which also takes Java's modified forms; DecodeStrict narrows it to standard UTF-8
 * for the checks and the exact conversion. UnicodeToAnsiChar and AnsiCharToUnicode map single
 * characters, and tables filled from them speed up the bulk conversions. Bytes that cannot be
 * decoded are replaced by question marks one at a time, so conversions go on to the end of the
 * text.
 */
#include "platform/cp1251.h"

#include <array>
#include <cstdint>

using namespace std::literals;

namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Base letters of U+00C0..U+017F ('\0': no obvious similar character).
constexpr std::string_view kLatinBase =
    "AAAAAAACEEEEIIII"   // C0
    "DNOOOOO\0OUUUUYTs"  // D0 (D7 is the multiplication sign)
    "aaaaaaaceeeeiiii"   // E0
    "dnooooo\0ouuuuyty"  // F0 (F7 is the division sign)
    "AaAaAaCcCcCcCcDd"   // 100
    "DdEeEeEeEeEeGgGg"   // 110
    "GgGgHhHhIiIiIiIi"   // 120
    "Ii\0\0JjKkkLlLlLlL"   // 130
    "lLlNnNnNnnNnOoOo"   // 140
    "OoOoRrRrRrSsSsSs"   // 150
    "SsTtTtTtUuUuUuUu"   // 160
    "UuUuWwYyYZzZzZzs"sv;  // 170

// Similar: a Latin letter without its accent stands in for the letter.
char UnicodeToAnsiChar(char32_t cp, bool Similar = true) {
    // The result '?' is ambiguous: it is both the real question mark and the sign for a character
    // with no form here. Callers that care must compare cp as well, as FitsAnsi does.
    if (cp < 0x80) return static_cast<char>(cp);
    // U+0416 is 6 past U+0410 and becomes 0xC6.
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(cp - 0x0410 + 0xC0);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    if (Similar && cp >= 0xC0 && cp < 0xC0 + kLatinBase.size()) {
        // U+00E9 has index 0x29, which holds 'e'. The string view literal keeps the embedded null
        // characters, so the indexes after them stay right.
        char base = kLatinBase[cp - 0xC0];
        if (base != '\0') return base;
    }
    return '?';
}

// Continuation bytes have the top bits 10, that is, 0x80 to 0xBF.
bool IsCont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one character at s[i]; returns its length in bytes (0: malformed).
std::size_t Decode(std::string_view s, std::size_t i, char32_t& cp) {
    // The caller must ensure i < s.size(), because the first byte is read before any length check.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const std::size_t left = s.size() - i;
    const unsigned char c = b(0);
    if (c < 0x80) { cp = c; return 1; }
    if (c == 0xC0 && left >= 2 && b(1) == 0x80) { cp = 0; return 2; }  // modified UTF-8 NUL
    // The range starts at C2 because C0 and C1 could only lead overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
        if (left < 2 || !IsCont(b(1))) return 0;
        // D0 96 gives (0x10 << 6) | 0x16 = 0x0416.
        cp = (char32_t(c & 0x1F) << 6) | (b(1) & 0x3F);
        return 2;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !IsCont(b(1)) || !IsCont(b(2))) return 0;
        cp = (char32_t(c & 0x0F) << 12) | (char32_t(b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        if (cp < 0x800) return 0;  // overlong
        // Java writes a character above U+FFFF as two surrogates of three bytes each. ED A0 BD ED
        // B2 80 holds D83D and DC80, which combine to U+1F480 with length 6.
        if (cp >= 0xD800 && cp <= 0xDBFF && left >= 6 && b(3) == 0xED && b(4) >= 0xB0 &&
            b(4) <= 0xBF && IsCont(b(5))) {
            char32_t low = 0xD000 | (char32_t(b(4) & 0x3F) << 6) | (b(5) & 0x3F);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            return 6;
        }
        return 3;  // a lone surrogate decodes to a character without an ANSI form
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !IsCont(b(1)) || !IsCont(b(2)) || !IsCont(b(3))) return 0;
        cp = (char32_t(c & 0x07) << 18) | (char32_t(b(1) & 0x3F) << 12) |
             (char32_t(b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        // Rejects overlong four-byte forms and values above the end of Unicode.
        if (cp < 0x10000 || cp > 0x10FFFF) return 0;
        return 4;
    }
    return 0;
}

}  // namespace

// Makes no check of cp: a lone surrogate is written as three bytes, and a value above 0x10FFFF
// must not be passed. For example, U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The inverse of UnicodeToAnsiChar: every byte has a code point that leads back to it.
char32_t AnsiCharToUnicode(unsigned char c) {
    if (c < 0x80) return c;
    if (c >= 0xC0) return 0x0410 + (c - 0xC0);
    return kHigh[c - 0x80];
}

namespace {

// The UTF-8 form of every byte of the code page (at most three bytes).
struct TUtf8Forms {
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<unsigned char, 256> length{};
    TUtf8Forms() {
        for (int c = 0; c < 256; ++c) {
            std::string s;
            AppendUtf8(s, AnsiCharToUnicode(static_cast<unsigned char>(c)));
            // The length is stored apart, because the three-byte slot is padded with zeros for
            // shorter forms.
            length[c] = static_cast<unsigned char>(s.size());
            for (std::size_t k = 0; k < s.size(); ++k) bytes[c][k] = s[k];
        }
    }
};

const TUtf8Forms& Utf8Forms() {
    static const TUtf8Forms forms;
    return forms;
}

// The ANSI form of every well-formed two-byte UTF-8 sequence (lead bytes
// C2 to DF), as UnicodeToAnsiChar gives it.
struct TTwoByteForms {
    // The 30 rows are the lead bytes C2 to DF, the 64 columns the low six bits of the second byte.
    std::array<std::array<char, 64>, 30> ansi{};
    TTwoByteForms() {
        for (int lead = 0xC2; lead <= 0xDF; ++lead)
            for (int low = 0; low < 64; ++low)
                ansi[lead - 0xC2][low] = UnicodeToAnsiChar((char32_t(lead & 0x1F) << 6) | char32_t(low));
    }
};

const TTwoByteForms& TwoByteForms() {
    static const TTwoByteForms forms;
    return forms;
}

}  // namespace

void AppendAnsiToUtf8(std::string& out, std::string_view ansi) {
    const TUtf8Forms& forms = Utf8Forms();
    std::size_t n = out.size();
    // Room for the longest case, three bytes for each character, is made first and trimmed at the
    // end. The resize may move the buffer, so ansi must not be a view into out.
    out.resize(n + 3 * ansi.size());
    char* p = out.data() + n;
    for (const unsigned char c : ansi) {
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
            continue;
        }
        const auto& b = forms.bytes[c];
        // Three bytes are copied whatever the length, which saves a branch. The surplus is
        // overwritten by the next character or cut off by the last resize, and it stays within the
        // room reserved above.
        p[0] = b[0];
        p[1] = b[1];
        p[2] = b[2];
        p += forms.length[c];
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    AppendAnsiToUtf8(out, ansi);
    return out;
}

void AppendUtf8ToAnsi(std::string& out, std::string_view utf8) {
    const TTwoByteForms& twoByte = TwoByteForms();
    const std::size_t start = out.size();
    // Here too utf8 must not view out, as growing it may move the bytes.
    out.resize(start + utf8.size());  // never longer than its UTF-8 form
    char* p = out.data() + start;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            *p++ = static_cast<char>(c);
            ++i;
            continue;
        }
        // Two-byte characters (Cyrillic, accented Latin) from a table.
        if (c >= 0xC2 && c <= 0xDF && i + 1 < utf8.size()) {
            // When the second byte is no continuation, control falls through to Decode, which
            // reports the lead byte as malformed.
            const auto c2 = static_cast<unsigned char>(utf8[i + 1]);
            if (IsCont(c2)) {
                *p++ = twoByte.ansi[c - 0xC2][c2 & 0x3F];
                i += 2;
                continue;
            }
        }
        char32_t cp = 0;
        const std::size_t len = Decode(utf8, i, cp);
        if (len == 0) {
            *p++ = '?';
            // Only one byte is skipped, so a valid character right after a broken one is still
            // found. A text cut off after E2 82 ends in two question marks.
            ++i;
        } else {
            *p++ = UnicodeToAnsiChar(cp);
            // A surrogate pair in Java's form advances by 6 bytes and gives a single question
            // mark.
            i += len;
        }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    AppendUtf8ToAnsi(out, utf8);
    return out;
}

namespace {

// Decodes one character of well-formed UTF-8 (none of Java's forms); 0 when
// the bytes at i are no such character.
std::size_t DecodeStrict(std::string_view s, std::size_t i, char32_t& cp) {
    // Decode takes C0 80 as a null character, which standard UTF-8 forbids.
    if (static_cast<unsigned char>(s[i]) == 0xC0) return 0;
    const std::size_t len = Decode(s, i, cp);
    // Length 6 occurs only for a surrogate pair, and the range test catches lone surrogates. For
    // malformed bytes cp may still hold an earlier value, but the result is 0 either way.
    if (len == 6 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

std::size_t Utf8CharLength(std::string_view text, std::size_t at) {
    char32_t cp = 0;
    // A position at or past the end gives 0, the same as a malformed byte, so callers must check
    // the bounds to tell them apart.
    return at < text.size() ? DecodeStrict(text, at, cp) : 0;
}

bool IsUtf8(std::string_view text) {
    char32_t cp = 0;
    // An empty text passes the loop untouched and counts as UTF-8.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = DecodeStrict(text, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string Utf8ToAnsiExact(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    char32_t cp = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t len = DecodeStrict(utf8, i, cp);
        // With Similar off, an accented Latin letter becomes '?' instead of its base letter,
        // unlike in Utf8ToAnsi.
        out += len == 0 ? '?' : UnicodeToAnsiChar(cp, false);
        i += len == 0 ? 1 : len;
    }
    return out;
}

bool FitsAnsi(std::string_view utf8) {
    char32_t cp = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t len = DecodeStrict(utf8, i, cp);
        // A question mark in the text itself is let through; any other character that maps to '?'
        // has no form in the code page. The decoder and the mapping are those of Utf8ToAnsiExact,
        // so true means that it loses nothing.
        if (len == 0 || (cp != '?' && UnicodeToAnsiChar(cp, false) == '?')) return false;
        i += len;
    }
    return true;
}
