// The lines that the joke button btnXu writes to the log.
#pragma once

#include <string>

// The click that closes the window.
inline constexpr int kXuCloseClick = 14;
// After this click, and until the next, Convert only answers the joke.
inline constexpr int kXuJokeClick = 8;
// Convert's answer then (UTF-8).
inline constexpr const char* kXuConvertAnswer = "Ха-ха, а я не сказал на какую кнопку :-P";

// The log line (ANSI, two lines joined by CR LF) for click number Clicks,
// 1 to 13; empty for any other number.
std::string XuLogText(int Clicks);
