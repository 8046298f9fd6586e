// The lines that the joke button btnXu writes to the log.
#pragma once

#include <string>

// The click that closes the window.
inline constexpr int kXuCloseClick = 14;

// The log line (ANSI, two lines joined by CR LF) for click number Clicks,
// 1 to 13; empty for any other number.
std::string XuLogText(int Clicks);
