/*
 * Checks dates and times held as one floating-point number, with whole days before the point and
 * the time of day as a fraction. Encoding and validity come first, then splitting a value back
 * into its parts, formatting by pattern and parsing. Many checks go through a second function,
 * such as DecodeTime() on the result of StrToTime(), so a fault in either one can make them fail.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/exceptions.h"

TEST(DateTime, DayNumbers) {
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2 and earlier dates are negative.
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_DOUBLE_EQ(EncodeDate(1, 1, 1), -693593);
    EXPECT_DOUBLE_EQ(EncodeDate(9999, 12, 31), 2958465);
}

TEST(DateTime, Validity) {
    struct Case { int y, m, d; bool ok; };
    const Case cases[] = {
        {2007, 2, 29, false}, {2008, 2, 29, true}, {1900, 2, 29, false}, {2000, 2, 29, true},
        {2007, 4, 31, false}, {2007, 13, 1, false}, {2007, 0, 1, false}, {2007, 1, 0, false},
        {0, 1, 1, false}, {10000, 1, 1, false}, {9999, 12, 31, true}, {1, 1, 1, true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidDate(c.y, c.m, c.d), c.ok) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_TRUE(IsValidTime(23, 59, 59, 999));
    EXPECT_FALSE(IsValidTime(24, 0, 0));
    EXPECT_FALSE(IsValidTime(0, 60, 0));
    EXPECT_FALSE(IsValidTime(0, 0, 60));
    // EncodeDate() reports an impossible date by throwing, where IsValidDate() returns false.
    EXPECT_THROW(EncodeDate(2007, 2, 29), EConvertError);
}

TEST(DateTime, SplitRoundTrip) {
    // The date in 1800 has a negative day number, so times are also checked on that side of day 0.
    for (TDateTime d : {EncodeDate(2007, 3, 5), EncodeDate(1800, 7, 1), EncodeDate(9999, 12, 31)}) {
        for (int ms : {0, 1, 43'199'999, 86'399'999}) {
            // For 43'199'999 this gives 11:59:59.999, and for 86'399'999 the last millisecond of
            // the day, 23:59:59.999. A rounding slip there would show up as a wrong hour or day.
            const int h = ms / 3'600'000, m = ms / 60'000 % 60, s = ms / 1000 % 60, z = ms % 1000;
            const TDateTime dt = ComposeDateTime(d, EncodeTime(h, m, s, z));
            const TDateParts dp = DecodeDate(dt);
            const TTimeParts tp = DecodeTime(dt);
            const TDateParts want = DecodeDate(d);
            EXPECT_EQ(dp.year, want.year);
            EXPECT_EQ(dp.month, want.month);
            EXPECT_EQ(dp.day, want.day);
            EXPECT_EQ(tp.hour, h);
            EXPECT_EQ(tp.minute, m);
            EXPECT_EQ(tp.second, s);
            EXPECT_EQ(tp.msec, z);
        }
    }
}

TEST(DateTime, Format) {
    const TDateTime dt = EncodeDate(2007, 3, 5) + EncodeTime(9, 5, 7);
    struct Case { const char* pattern; const char* text; };
    // Lower-case mm and nn both stand for minutes here, and upper-case MM for the month.
    const Case cases[] = {
        {"hh:mm:ss", "09:05:07"}, {"h:mm:ss", "9:05:07"}, {"dd/MM/yyyy", "05/03/2007"},
        {"d/MM/yyyy", "5/03/2007"}, {"yyyyMMdd", "20070305"}, {"hhmmss", "090507"},
        {"dd.MM.yyyy hh:nn", "05.03.2007 09:05"}, {"yy", "07"}, {"\"at\" h", "at 9"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.pattern, dt), c.text) << c.pattern;
    // The last two arguments replace "/" and ":" of the pattern.
    EXPECT_EQ(FormatDateTime("dd/MM/yyyy hh:mm", dt, '.', '-'), "05.03.2007 09-05");
    // Milliseconds are dropped, not rounded up, so the second stays 59.
    EXPECT_EQ(FormatDateTime("hh:mm:ss", EncodeDate(2007, 1, 1) + EncodeTime(23, 59, 59, 999)), "23:59:59");
}

// The writers' one-step form of "hh:mm:ss" and "dd/MM/yyyy" gives exactly
// what the two patterns give, edge values included.
TEST(DateTime, TimeAndDateAsThePatternsGiveThem) {
    // 4e6 lies past 2958465, the day number of 31 December 9999, and NaN is no date at all. For
    // these values the test fixes no text of its own, only that both forms agree.
    const TDateTime values[] = {
        EncodeDate(2007, 3, 5) + EncodeTime(9, 5, 7),
        EncodeDate(2007, 1, 1) + EncodeTime(23, 59, 59, 999),  // rounds to the next day
        EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 499),
        0,
        -1.25,  // before 30 December 1899
        EncodeDate(5, 6, 7) + EncodeTime(1, 2, 3),
        EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 999),
        4e6,
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (const TDateTime v : values) {
        for (const char sep : {'/', '.'}) {
            // The leading "x" shows that the result is appended to the string and does not replace
            // it.
            std::string out = "x";
            AppendTimeAndDate(out, v, sep);
            EXPECT_EQ(out, "x" + FormatDateTime("hh:mm:ss", v, sep, ':') + " " + FormatDateTime("dd/MM/yyyy", v, sep, ':'))
                << v;
        }
    }
}

TEST(DateTime, ParseTime) {
    struct Case { const char* text; int h, m, s; };
    // Hours, minutes and seconds may have one digit, and missing seconds count as 0.
    const Case good[] = {{"09:05:07", 9, 5, 7}, {"9:05:07", 9, 5, 7}, {"9:5:7", 9, 5, 7},
                         {"23:59:59", 23, 59, 59}, {"12:30", 12, 30, 0}, {"0:00:00", 0, 0, 0}};
    for (const auto& c : good) {
        const TTimeParts t = DecodeTime(StrToTime(c.text));
        EXPECT_EQ(t.hour, c.h) << c.text;
        EXPECT_EQ(t.minute, c.m) << c.text;
        EXPECT_EQ(t.second, c.s) << c.text;
    }
    for (const char* bad : {"12:61:00", "24:00:00", "", "12", "12:00:", "a:00:00", "123:00:00",
                            "12:00:00 ", "12:00:00:00", "-1:00:00"}) {
        // A plain EXPECT_THROW would not check the message, which must quote the rejected text
        // unchanged, even when it is empty.
        try {
            StrToTime(bad);
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid time");
        }
    }
}

TEST(DateTime, ParseDate) {
    struct Case { const char* text; int y, m, d; };
    // The day comes first, so 05/03/2007 is 5 March, and a dot works as well as a slash.
    const Case good[] = {{"05/03/2007", 2007, 3, 5}, {"5/03/2007", 2007, 3, 5}, {"5/3/2007", 2007, 3, 5},
                         {"05.03.2007", 2007, 3, 5}, {"29/02/2008", 2008, 2, 29}};
    for (const auto& c : good) {
        const TDateParts d = DecodeDate(StrToDate(c.text));
        EXPECT_EQ(d.year, c.y) << c.text;
        EXPECT_EQ(d.month, c.m) << c.text;
        EXPECT_EQ(d.day, c.d) << c.text;
    }
    // 01/13/2007 fails because 13 is read as the month. Years of two or five digits and dashes as
    // separators are refused too.
    for (const char* bad : {"29/02/2007", "01/13/2007", "", "1/1/07", "01-01-2007", "1/1/20071", "x"}) {
        try {
            StrToDate(bad);
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid date");
        }
    }
}
