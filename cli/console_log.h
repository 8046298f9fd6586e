// Log entries and texts printed on a console stream as UTF-8.
#pragma once

#include <cstdio>
#include <string>

#include "core/log.h"

// Converts an ANSI text to UTF-8 with every CR LF made a plain newline.
std::string ConsoleText(const std::string& Ansi);

// Prints each entry as the log window shows it ("[time]: " before stamped
// ones), followed by a newline.
TLogProc ConsoleLog(std::FILE* Stream);
