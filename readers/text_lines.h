// Lines of the phone clients' text exports and their message header line.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/line_cursor.h"

// The fields of a message header line, " Nick (DD.MM.YYYY hh:mm):" or
// " Nick (DD.MM.YYYY hh:mm:ss):". They point into the line and are not
// checked for digits; Second is empty when the time has no seconds.
struct TTextHeader {
    std::string_view Nick;
    std::string_view Day, Month, Year;
    std::string_view Hour, Minute, Second;
    std::string_view DateText;  // "DD.MM.YYYY"
    std::string_view TimeText;  // "hh:mm" or "hh:mm:ss"
};

// Whether `line` is a header line. The date and time are taken at fixed
// positions counted back from the ')' of the last "):" (whatever follows it
// is ignored); the nick runs from the second character to the last " ("
// before the date, so it may be empty and may hold " (" itself.
bool ParseTextHeader(std::string_view line, TTextHeader& header);

// Whether `line` is the header line of a message whose time the phone client
// could not write: " Nick (***error***):", the marker standing in place of
// the date and time (or of the date alone, " Nick (***error*** hh:mm):").
bool IsUndatedTextHeader(std::string_view line);
