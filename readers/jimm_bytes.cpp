/*
 * Decodes the text in one pass, trying the 06 escape, then the 07 escape, then the code page. A
 * lead byte too near the end for its escape falls through to the code page, so no input fails and
 * each turn uses up at least one byte.
 */
#include "readers/jimm_bytes.h"

#include <cstddef>

#include "platform/cp1251.h"

namespace {

constexpr unsigned char kByteEscape = 0x06;  // one byte follows
constexpr unsigned char kUnitEscape = 0x07;  // a UTF-16 unit follows, high byte first

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The UTF-16 unit of the escape at `at`, when a full one stands there.
bool UnitAt(std::string_view bytes, std::size_t at, char32_t& unit) {
    // The second call for a pair may start at or past the end, so the length is tested before a
    // byte is touched.
    if (at + 2 >= bytes.size() || static_cast<unsigned char>(bytes[at]) != kUnitEscape) return false;
    unit = static_cast<char32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<unsigned char>(bytes[at + 2]);
    return true;
}

}  // namespace

bool HasJimmEscapes(std::string_view bytes) {
    return bytes.find_first_of("\x06\x07") != std::string_view::npos;
}

std::string JimmBytesToUtf8(std::string_view bytes) {
    std::string out;
    // Room for growth, since a Cyrillic letter takes two bytes in UTF-8.
    out.reserve(bytes.size() + bytes.size() / 2);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        char32_t unit = 0;
        if (c == kByteEscape && i + 1 < bytes.size()) {
            AppendUtf8(out, static_cast<unsigned char>(bytes[i + 1]));
            i += 2;
        } else if (UnitAt(bytes, i, unit)) {
            i += 3;
            char32_t low = 0;
            // 07 D8 3D 07 DE 00 is one character, U+1F600. When the second escape is no low
            // surrogate, it is not consumed and the next turn decodes it by itself.
            if (IsHighSurrogate(unit) && UnitAt(bytes, i, low) && IsLowSurrogate(low)) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 3;
            } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
                out += '?';
            } else {
                AppendUtf8(out, unit);
            }
        } else {
            AppendUtf8(out, AnsiCharToUnicode(c));
            ++i;
        }
    }
    return out;
}
