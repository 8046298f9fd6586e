/*
 * Converts between calendar fields, text and day-count doubles. Encoding checks the fields first,
 * then counts days through the Gregorian leap-year rule and takes the time as a fraction of a day.
 * Decoding runs the other way: Split turns the double into whole days and milliseconds, which
 * DateParts and TimeParts break into fields for the decoders and formatters. The parsers read
 * digits and separators, then leave range checks to the encoders. The Try forms write their result
 * only on success, and the throwing forms wrap them.
 */
#include "platform/datetime.h"

#include <cmath>

#include "platform/exceptions.h"
#include "platform/strutils.h"

namespace {

constexpr std::int64_t kMSecsPerDay = 86'400'000;

// The day number of 30 December 1899, counting 1 January of year 1 as day 1.
constexpr std::int64_t kDateDelta = 693594;

// Days in all years before y: 365 for each, plus one for each leap year among them. For 1900 that
// is 693135 + 474 - 18 + 4 = 693595.
std::int64_t DaysBeforeYear(int y) {
    const std::int64_t p = y - 1;
    return p * 365 + p / 4 - p / 100 + p / 400;
}

void Pad(std::string& out, int value, int width) {
    char digits[12];
    int n = 0;
    // Negating in unsigned arithmetic keeps the magnitude right even for the smallest int, which
    // has no positive counterpart.
    unsigned v = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // Digits come out last first, so they are buffered and written backwards; the loop runs at
    // least once so that 0 gives a digit.
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    // The sign is not counted in width, and a value longer than width is written whole.
    if (value < 0) out += '-';
    for (int i = n; i < width; ++i) out += '0';
    while (n > 0) out += digits[--n];
}

// Reads 1..maxDigits decimal digits at s[i]; false when there are none.
bool Digits(std::string_view s, std::size_t& i, int maxDigits, int& value) {
    value = 0;
    int n = 0;
    // Digits past maxDigits stay unread at i, so the caller's next check, for a separator or the
    // end of the text, rejects a field that is too long.
    while (i < s.size() && n < maxDigits && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i++] - '0');
        ++n;
    }
    return n > 0;
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // This guards the table index; 0 makes every day of such a month invalid.
    if (month < 1 || month > 12) return 0;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second, int msec) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           msec >= 0 && msec < 1000;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
    if (!IsValidDate(year, month, day)) return false;
    std::int64_t days = DaysBeforeYear(year);
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    days += day;
    // 1 January 1900 is 693595 + 1 - 693594 = 2.
    date = static_cast<double>(days - kDateDelta);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& time) {
    if (!IsValidTime(hour, minute, second, msec)) return false;
    time = static_cast<double>(hour * 3'600'000 + minute * 60'000 + second * 1000 + msec) /
           static_cast<double>(kMSecsPerDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime d;
    if (!TryEncodeDate(year, month, day, d)) throw EConvertError("Invalid argument to date encode");
    return d;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime t;
    if (!TryEncodeTime(hour, minute, second, msec, t))
        throw EConvertError("Invalid argument to time encode");
    return t;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    // Day -1 at 06:00 is -1 - 0.25 = -1.25; adding would give -0.75, which Split reads as day 0 at
    // 18:00.
    return date < 0 ? date - time : date + time;
}

namespace {

// Whole days since 30 December 1899 and milliseconds of the day.
void Split(TDateTime dt, std::int64_t& days, std::int64_t& msec) {
    // NaN, infinities and values too far out become day 0 at midnight. The bound also keeps the
    // product below within 64 bits, and lies beyond the last day of year 9999 (2958465).
    if (!std::isfinite(dt) || std::fabs(dt) > 3e6) {
        days = 0;
        msec = 0;
        return;
    }
    // Rounding happens before the split, so a value just short of midnight moves to the next day
    // at 00:00:00 instead of giving an hour of 24 or a second of 60.
    const auto total = static_cast<std::int64_t>(std::llround(dt * kMSecsPerDay));
    // Division truncates toward zero, as the sign convention needs: -1.25 is -108000000 ms, hence
    // day -1 and 21600000 ms, 06:00. Day 0 is reached from both sides: -0.25 and 0.25 both give
    // 06:00 of that day.
    days = total / kMSecsPerDay;
    msec = (total < 0 ? -total : total) % kMSecsPerDay;
}

TDateParts DateParts(std::int64_t days) {
    std::int64_t n = days + kDateDelta - 1;  // days since 1 January of year 1
    TDateParts r;
    // A day before year 1 gives all-zero parts.
    if (n < 0) return r;
    // No year exceeds 366 days, so this guess is never too late and the loop only has to move
    // forward. For day 0, n is 693593: the guess is 1896, and the loop stops at 1899.
    int y = static_cast<int>(n / 366) + 1;
    while (DaysBeforeYear(y + 1) <= n) ++y;
    n -= DaysBeforeYear(y);
    // What is left of n is a zero-based day within the year, so the month loop ends by December at
    // the latest. With n = 363, eleven months take 334 days and leave 29, the 30th.
    int m = 1;
    while (n >= DaysInMonth(y, m)) n -= DaysInMonth(y, m++);
    r.year = y;
    r.month = m;
    r.day = static_cast<int>(n) + 1;
    return r;
}

TTimeParts TimeParts(std::int64_t msec) {
    TTimeParts r;
    r.hour = static_cast<int>(msec / 3'600'000);
    r.minute = static_cast<int>(msec / 60'000 % 60);
    r.second = static_cast<int>(msec / 1000 % 60);
    r.msec = static_cast<int>(msec % 1000);
    return r;
}

}  // namespace

TDateParts DecodeDate(TDateTime dt) {
    std::int64_t days, msec;
    Split(dt, days, msec);
    return DateParts(days);
}

TTimeParts DecodeTime(TDateTime dt) {
    std::int64_t days, msec;
    Split(dt, days, msec);
    return TimeParts(msec);
}

TDateTime DateOf(TDateTime dt) {
    std::int64_t days, msec;
    Split(dt, days, msec);
    return static_cast<double>(days);
}

void AppendTimeAndDate(std::string& out, TDateTime dt, char dateSep) {
    std::int64_t days, msec;
    Split(dt, days, msec);
    const TDateParts d = DateParts(days);
    const TTimeParts t = TimeParts(msec);
    char text[20];
    // Writes exactly two digits, so v must lie in 0..99.
    const auto two = [&text](int at, int v) {
        text[at] = static_cast<char>('0' + v / 10);
        text[at + 1] = static_cast<char>('0' + v % 10);
    };
    two(0, t.hour);
    text[2] = ':';
    two(3, t.minute);
    text[5] = ':';
    two(6, t.second);
    text[8] = ' ';
    two(9, d.day);
    text[11] = dateSep;
    two(12, d.month);
    text[14] = dateSep;
    // Only a four-digit year fits the fixed buffer's two pairs; others, such as the 0 of a date
    // before year 1, go through Pad.
    if (d.year >= 1000 && d.year <= 9999) {
        two(15, d.year / 100);
        two(17, d.year % 100);
        out.append(text, 19);
    } else {
        out.append(text, 15);
        Pad(out, d.year, 4);
    }
}

std::string FormatDateTime(std::string_view p, TDateTime dt, char dateSep, char timeSep) {
    const TDateParts d = DecodeDate(dt);
    const TTimeParts t = DecodeTime(dt);
    std::string out;
    std::size_t i = 0;
    const auto run = [&](char c) {
        std::size_t n = 0;
        while (i + n < p.size() && p[i + n] == c) ++n;
        return n;
    };
    while (i < p.size()) {
        const char c = p[i];
        // A run of one letter is one field, its length choosing the padding; the quote case
        // replaces n with its own length.
        std::size_t n = run(c);
        switch (c) {
            case 'y':
                if (n >= 4) Pad(out, d.year, 4);
                else Pad(out, d.year % 100, 2);
                break;
            case 'M': Pad(out, d.month, n >= 2 ? 2 : 1); break;
            case 'd': Pad(out, d.day, n >= 2 ? 2 : 1); break;
            case 'h': Pad(out, t.hour, n >= 2 ? 2 : 1); break;
            case 'm':
            case 'n': Pad(out, t.minute, n >= 2 ? 2 : 1); break;
            case 's': Pad(out, t.second, n >= 2 ? 2 : 1); break;
            case 'z': Pad(out, t.msec, n >= 3 ? 3 : 1); break;
            case '/': out.append(n, dateSep); break;
            case ':': out.append(n, timeSep); break;
            case '"':
            case '\'': {
                // Only the same kind of quote closes the text, so the other kind can stand inside
                // it. Without a closing quote the rest of the pattern is copied.
                const auto close = p.find(c, i + 1);
                const auto end = close == std::string_view::npos ? p.size() : close;
                out.append(p.substr(i + 1, end - i - 1));
                n = (close == std::string_view::npos ? p.size() : close + 1) - i;
                break;
            }
            default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}

bool TryStrToTime(std::string_view text, TDateTime& time) {
    std::size_t i = 0;
    int h = 0, m = 0, s = 0;
    bool ok = Digits(text, i, 2, h) && i < text.size() && text[i++] == ':' && Digits(text, i, 2, m);
    // Seconds are optional, but once anything follows the minutes it must be a colon and digits:
    // "9:5" is 09:05:00, while "9:05:" fails.
    if (ok && i < text.size()) ok = text[i++] == ':' && Digits(text, i, 2, s);
    return ok && i == text.size() && TryEncodeTime(h, m, s, 0, time);
}

TDateTime StrToTime(std::string_view text) {
    TDateTime t = 0;
    if (!TryStrToTime(text, t)) throw EConvertError(Format("'%s' is not a valid time", {text}));
    return t;
}

bool TryStrToDate(std::string_view text, TDateTime& date) {
    std::size_t i = 0;
    int d = 0, m = 0, y = 0;
    // Each separator is checked on its own, so "5/3.2024" passes too.
    const auto sep = [&]() {
        if (i >= text.size() || (text[i] != '/' && text[i] != '.')) return false;
        ++i;
        return true;
    };
    std::size_t yearStart = 0;
    bool ok = Digits(text, i, 2, d) && sep() && Digits(text, i, 2, m) && sep();
    if (ok) {
        yearStart = i;
        // Digits accepts fewer than four, so the count is checked here: "5.3.24" fails rather than
        // meaning year 24. A fifth digit fails the end-of-text check below.
        ok = Digits(text, i, 4, y) && i - yearStart == 4;
    }
    return ok && i == text.size() && TryEncodeDate(y, m, d, date);
}

TDateTime StrToDate(std::string_view text) {
    TDateTime date = 0;
    if (!TryStrToDate(text, date)) throw EConvertError(Format("'%s' is not a valid date", {text}));
    return date;
}
