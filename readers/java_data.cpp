/*
 * Turns Base64 text into bytes and undoes the escapes that two emulators put into file names. The
 * name decoders keep a malformed escape as plain characters, so they give a result for any file
 * name, while the Base64 decoder can reject its input. Wireless Toolkit names are first gathered
 * as UTF-16 units, because a character outside the 16-bit range takes two escapes that must be
 * joined before UTF-8 is written.
 */
#include "readers/java_data.h"

#include <vector>

#include "platform/cp1251.h"

namespace {

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// UTF-16 units as UTF-8; a surrogate without its partner is "?".
std::string Utf8OfUnits(const std::vector<char16_t>& Units) {
    std::string out;
    for (std::size_t i = 0; i < Units.size(); ++i) {
        const char16_t u = Units[i];
        // The pair D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600, in hexadecimal.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < Units.size() && Units[i + 1] >= 0xDC00 && Units[i + 1] < 0xE000) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(Units[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            out += '?';
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace

bool DecodeBase64(std::string_view Text, std::string& Bytes) {
    Bytes.clear();
    if (Text.size() % 4 != 0) return false;
    std::size_t end = Text.size();
    // At most two "=" are dropped; a third, or one inside the text, fails as a digit below. Bytes
    // then holds what was decoded so far.
    for (int pad = 0; pad < 2 && end > 0 && Text[end - 1] == '='; ++pad) --end;
    std::uint32_t bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const int v = Base64Value(Text[i]);
        if (v < 0) return false;
        // Older bits run off the top harmlessly, as only the newest count bits are used. After two
        // digits count is 12: one byte goes out and 4 bits wait.
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            Bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return true;
}

std::string WtkStoreName(std::string_view FileName) {
    std::vector<char16_t> units;
    for (std::size_t i = 0; i < FileName.size(); ++i) {
        const char c = FileName[i];
        if (c == '#' && i + 1 < FileName.size()) continue;  // the capital letter follows
        // All four digits must be present; otherwise "%" is kept as itself.
        if (c == '%' && i + 4 < FileName.size()) {
            int v = 0;
            bool hex = true;
            for (std::size_t k = 1; k <= 4 && hex; ++k) {
                const int d = HexValue(FileName[i + k]);
                hex = d >= 0;
                v = v * 16 + d;
            }
            if (hex) {
                units.push_back(static_cast<char16_t>(v));
                i += 4;
                continue;
            }
        }
        units.push_back(static_cast<unsigned char>(c));
    }
    // The escapes stand for UTF-16 units; the plain characters are ASCII.
    return Utf8OfUnits(units);
}

std::string MicroEmulatorStoreName(std::string_view FileName) {
    std::string out;
    std::size_t i = 0;
    while (i < FileName.size()) {
        if (FileName.substr(i, 3) == "_%%") {
            const std::size_t close = FileName.find("%%_", i + 3);
            const std::string_view digits =
                close == std::string_view::npos ? std::string_view() : FileName.substr(i + 3, close - i - 3);
            std::uint32_t code = 0;
            // Five digits cover every code accepted below. A longer run may wrap the unsigned
            // code, but ok is already false then.
            bool ok = !digits.empty() && digits.size() <= 5;
            for (const char d : digits) {
                ok = ok && d >= '0' && d <= '9';
                code = code * 10 + static_cast<std::uint32_t>(d - '0');
            }
            // Surrogates and anything above stay as written. "_%%58%%_" passes and becomes ":".
            if (ok && code < 0xD800) {
                AppendUtf8(out, code);
                i = close + 3;
                continue;
            }
        }
        out += FileName[i++];
    }
    return out;
}
