/*
 * Searches, cuts, converts and formats strings for callers that count positions from 1. Positions
 * become 0-based offsets for the string_view calls and are turned back on return, which frees 0 to
 * mean not found. IsInteger and StrToIntDef both rest on TryStrToInt, so they accept exactly the
 * same texts.
 */
#include "platform/strutils.h"

#include <cstdio>
#include <limits>

int PosEx(std::string_view sub, std::string_view s, int start) {
    if (sub.empty() || s.empty() || start < 1 || static_cast<std::size_t>(start) > s.size())
        return 0;
    const auto from = static_cast<std::size_t>(start - 1);
    const auto p = sub.size() == 1 ? s.find(sub.front(), from) : s.find(sub, from);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

int LastPos(std::string_view sub, std::string_view s) {
    if (sub.empty() || s.size() < sub.size()) return 0;
    const auto p = sub.size() == 1 ? s.rfind(sub.front()) : s.rfind(sub);
    if (p == std::string_view::npos || p == 0) return 0;
    return static_cast<int>(p) + 1;
}

// The sign comes before the prefix: "-$10" gives -16. value is written only on success.
bool TryStrToInt(std::string_view s, std::int32_t& value) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Nothing is left after the blanks, sign or prefix, as in "-" or "$".
    if (i >= s.size()) return false;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * base + d;
        // Checked after every digit, so v stays far below the 64-bit limit however long the text
        // is.
        if (v > std::int64_t(std::numeric_limits<std::uint32_t>::max())) return false;
    }
    if (base == 10) {
        // The negative side reaches one further: -2147483648 passes, 2147483648 does not.
        if (neg ? v > std::int64_t(1) << 31 : v > std::numeric_limits<std::int32_t>::max())
            return false;
        value = static_cast<std::int32_t>(neg ? -v : v);
    } else {
        // Hexadecimal covers the full 32 bits, as the two's complement pattern.
        auto u = static_cast<std::uint32_t>(v);
        // "$FFFFFFFF" becomes -1; the negation is unsigned, so it wraps instead of overflowing.
        value = static_cast<std::int32_t>(neg ? 0u - u : u);
    }
    return true;
}

bool IsInteger(std::string_view s) {
    std::int32_t v;
    return TryStrToInt(s, v);
}

std::int32_t StrToIntDef(std::string_view s, std::int32_t def) {
    std::int32_t v;
    return TryStrToInt(s, v) ? v : def;
}

std::string Copy(std::string_view s, int start, int count) {
    // A start below 1 moves to 1 without shortening count: Copy("abc", -1, 2) gives "ab".
    if (start < 1) start = 1;
    if (count <= 0 || static_cast<std::size_t>(start) > s.size()) return {};
    // substr shortens a count that runs past the end: Copy("abc", 2, 9) gives "bc".
    return std::string(s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
}

std::string Format(std::string_view fmt, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + 32);
    auto next = args.begin();
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%' || i + 1 >= fmt.size()) {
            out += fmt[i];
            continue;
        }
        const char conv = fmt[++i];
        if (conv == '%') {
            out += '%';
            continue;
        }
        if (next == args.end()) continue;
        const FormatArg& a = *next++;
        // The argument's type decides here, not the conversion letter: a number given for %s
        // prints in decimal.
        if (const auto* str = std::get_if<std::string_view>(&a.value)) {
            out += *str;
        } else {
            char buf[32];
            const auto n = std::get<std::int64_t>(a.value);
            // %x shows the low 32 bits, so -1 appears as ffffffff.
            std::snprintf(buf, sizeof buf, conv == 'x' ? "%llx" : "%lld",
                          conv == 'x' ? static_cast<long long>(static_cast<std::uint32_t>(n))
                                      : static_cast<long long>(n));
            out += buf;
        }
    }
    return out;
}

std::string LogName(std::string_view Name) {
    std::string shown(Name);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return shown;
}
