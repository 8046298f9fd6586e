/*
 * Builds the current local time as one TDateTime from separately encoded date and time-of-day
 * parts.
 */
#include <chrono>
#include <ctime>

#include "platform/datetime.h"

TDateTime Now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count() %
                    1000;
    TDateTime d = 0, tod = 0;
    TryEncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, d);
    // A leap second, which tm_sec reports as 60, is entered as 59.
    TryEncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec, static_cast<int>(ms), tod);
    return ComposeDateTime(d, tod);
}
