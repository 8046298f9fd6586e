// Date-time values: a double counting days since 30 December 1899, the
// fraction being the time of day. Dates before that day are negative, and
// their time of day is subtracted (the whole part is the day, the absolute
// fraction the time).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

using TDateTime = double;

// Where the program reads the current local date and time; tests inject one.
using TClock = std::function<TDateTime()>;
TDateTime Now();  // the system's local date and time

struct TDateParts {
    int year = 0, month = 0, day = 0;
};
struct TTimeParts {
    int hour = 0, minute = 0, second = 0, msec = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int minute, int second, int msec = 0);

// Build values; the Try forms answer false for an invalid date or time.
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& time);
// Throw EConvertError for an invalid date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
// Date plus time of day, with the sign convention above.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// Split a value (rounded to the millisecond).
TDateParts DecodeDate(TDateTime dt);
TTimeParts DecodeTime(TDateTime dt);
// The whole-day part of a value.
TDateTime DateOf(TDateTime dt);

// Appends "hh:mm:ss dd/MM/yyyy" with dateSep for '/': what FormatDateTime
// gives for "hh:mm:ss", a blank and "dd/MM/yyyy", without building texts.
void AppendTimeAndDate(std::string& out, TDateTime dt, char dateSep);

// Formats with the patterns the program uses: yyyy, yy, MM, M, dd, d, hh, h,
// mm (minutes), nn, ss, s, zzz; '/' and ':' become the given separators;
// text in double or single quotes is copied; anything else is copied as is.
std::string FormatDateTime(std::string_view pattern, TDateTime dt, char dateSep = '/',
                           char timeSep = ':');

// "h:mm:ss" leniently: one or two digits for each field, seconds optional.
// Throws EConvertError "'%s' is not a valid time".
TDateTime StrToTime(std::string_view text);
// The same, answering false instead of throwing.
bool TryStrToTime(std::string_view text, TDateTime& time);
// "d/MM/yyyy" leniently: one or two digits for day and month, a four-digit
// year, "/" or "." between them. Throws EConvertError "'%s' is not a valid date".
TDateTime StrToDate(std::string_view text);
// The same, answering false instead of throwing.
bool TryStrToDate(std::string_view text, TDateTime& date);
