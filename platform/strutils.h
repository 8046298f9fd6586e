// String utilities with 1-based positions; 0 means "not found".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// Position of the first occurrence of `sub` in `s` at or after `start`;
// 0 when there is none or when either string is empty.
int PosEx(std::string_view sub, std::string_view s, int start = 1);

// Position of the last occurrence of `sub` in `s`, not counting one that
// begins at the first character; 0 when there is none.
int LastPos(std::string_view sub, std::string_view s);

// The standard text-to-integer conversion: leading blanks, an optional sign,
// decimal digits or hexadecimal after "$" or "0x"; nothing may follow.
bool TryStrToInt(std::string_view s, std::int32_t& value);
bool IsInteger(std::string_view s);
std::int32_t StrToIntDef(std::string_view s, std::int32_t def);

// Delphi-style 1-based Copy: clamps start and count to the string.
std::string Copy(std::string_view s, int start, int count);

// A printf-like formatter for the log texts: %s takes a string, %d a number,
// %x a number in lower-case hex, %% a percent sign. Missing arguments leave
// their conversion out.
struct FormatArg {
    FormatArg(std::string_view s) : value(s) {}
    FormatArg(const std::string& s) : value(std::string_view(s)) {}
    FormatArg(const char* s) : value(std::string_view(s)) {}
    FormatArg(int n) : value(std::int64_t(n)) {}
    FormatArg(long n) : value(std::int64_t(n)) {}
    FormatArg(long long n) : value(std::int64_t(n)) {}
    FormatArg(unsigned n) : value(std::int64_t(n)) {}
    FormatArg(unsigned long n) : value(std::int64_t(n)) {}
    FormatArg(unsigned long long n) : value(std::int64_t(n)) {}
    std::variant<std::string_view, std::int64_t> value;
};
std::string Format(std::string_view fmt, std::initializer_list<FormatArg> args);

// An identifier or file name as a log entry shows it: control bytes (below
// 0x20) become "?", so that a name never breaks its entry into lines of its
// own; the entry's own line breaks are not part of the name.
std::string LogName(std::string_view Name);
