// The window's texts: Windows takes UTF-16 at every call; the form's fields
// hold ANSI (Windows-1251) texts, its descriptions UTF-8.
#pragma once

#include <string>
#include <string_view>

std::wstring Widen(std::string_view Utf8);
std::string Narrow(std::wstring_view Wide);  // to UTF-8
std::wstring FromAnsiW(std::string_view Ansi);
std::string ToAnsiW(std::wstring_view Wide);
// The program's paths are the system's names, on Windows UTF-8.
inline std::wstring FromPathW(std::string_view Path) { return Widen(Path); }
inline std::string ToPathW(std::wstring_view Wide) { return Narrow(Wide); }
// A text for an edit control: every line break becomes CR LF.
std::wstring WithCrLf(std::wstring_view Text);
