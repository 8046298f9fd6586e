// What the viewer's text area shows: the rendered text with its very long
// lines broken, and the line that says a file could not be read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The rendered text (ANSI) as the viewer shows it: its lines ended by LF,
// and lines longer than kViewerLineChars characters broken into pieces of at
// most that many (at a blank where one lies in the last quarter of a piece).
// A text area lays out a very long line in time that grows with its square.
inline constexpr std::size_t kViewerLineChars = 1000;
std::string BreakViewerLines(std::string_view AnsiText);

// Why a file could not be shown (UTF-8).
inline constexpr const char* kViewDamaged = "файл повреждён или это не файл истории";
inline constexpr const char* kViewNoMessages = "сообщения в нём не найдены";
inline constexpr const char* kViewCannotOpen = "файл не может быть открыт";

// The viewer's line (ANSI) while File (the system's name) is being read.
std::string ViewReadingText(const std::string& File);
// The viewer's line (ANSI) for a file that could not be shown; Reason is ANSI.
std::string ViewFailureText(const std::string& File, const std::string& Reason);
