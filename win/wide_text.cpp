/*
 * Converts text between UTF-8, ANSI and UTF-16 by measuring, allocating and then filling, with
 * UTF-8 as the middle step for ANSI, and evens out line breaks.
 */
#include "win/wide_text.h"

#include <windows.h>

#include "platform/cp1251.h"

std::wstring Widen(std::string_view Utf8) {
    // The API fails on a zero length, so empty text returns here.
    if (Utf8.empty()) return {};
    // The explicit length means n counts no terminator.
    const int n = MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), wide.data(), n);
    return wide;
}

std::string Narrow(std::wstring_view Wide) {
    if (Wide.empty()) return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, Wide.data(), static_cast<int>(Wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Wide.data(), static_cast<int>(Wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::wstring FromAnsiW(std::string_view Ansi) { return Widen(AnsiToUtf8(Ansi)); }

std::string ToAnsiW(std::wstring_view Wide) { return Utf8ToAnsi(Narrow(Wide)); }

std::wstring WithCrLf(std::wstring_view Text) {
    std::wstring out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const wchar_t c = Text[i];
        if (c == L'\r') {
            out += L"\r\n";
            // Skips the LF of a CR LF pair so it isn't counted twice: "a\r\n\nb" gives two breaks,
            // not three, and text already in CR LF comes out unchanged.
            if (i + 1 < Text.size() && Text[i + 1] == L'\n') ++i;
        } else if (c == L'\n') {
            out += L"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}
