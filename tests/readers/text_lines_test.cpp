#include "readers/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> out;
    for (TLineCursor c(text); !c.AtEnd(); c.Next()) {
        EXPECT_EQ(c.Number(), out.size() + 1);
        out.emplace_back(c.Line());
    }
    return out;
}

TEST(TLineCursor, BreaksAtCrLfLoneCrAndLoneLf) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Split(""), V{});
    EXPECT_EQ(Split("a"), V{"a"});
    EXPECT_EQ(Split("a\r\n"), V{"a"});  // a break at the end adds no line
    EXPECT_EQ(Split("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(Split("\n\r\n\r"), (V{"", "", ""}));
    EXPECT_EQ(Split("a\n\rb"), (V{"a", "", "b"}));  // LF CR is two breaks
    EXPECT_EQ(Split("a\r\n\r\n"), (V{"a", ""}));
}

TEST(TLineCursor, PeeksAheadWithoutMoving) {
    TLineCursor c("a\r\nb\nc\r");
    std::string_view line;
    ASSERT_TRUE(c.Peek(2, line));
    EXPECT_EQ(line, "c");
    EXPECT_FALSE(c.Peek(3, line));
    EXPECT_EQ(c.Line(), "a");
    c.Next();
    ASSERT_TRUE(c.Peek(1, line));
    EXPECT_EQ(line, "c");
    c.Next();
    EXPECT_FALSE(c.Peek(1, line));
    c.Next();
    EXPECT_TRUE(c.AtEnd());
    EXPECT_FALSE(c.Peek(1, line));
}

struct HeaderCase {
    const char* line;
    bool header;
    const char* nick = "";
    const char* date = "";  // day.month.year as taken
    const char* time = "";  // hour:minute[:second] as taken
};

class ParseTextHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ParseTextHeaderTest, TakesFieldsCountedBackFromTheLastCloser) {
    const HeaderCase& c = GetParam();
    TTextHeader h;
    ASSERT_EQ(ParseTextHeader(c.line, h), c.header) << c.line;
    if (!c.header) return;
    EXPECT_EQ(h.Nick, c.nick);
    EXPECT_EQ(std::string(h.Day) + "." + std::string(h.Month) + "." + std::string(h.Year), c.date);
    EXPECT_EQ(h.DateText, c.date);
    std::string time = std::string(h.Hour) + ":" + std::string(h.Minute);
    if (!h.Second.empty()) {
        time += ':';
        time += h.Second;
    }
    EXPECT_EQ(time, c.time);
    EXPECT_EQ(h.TimeText, c.time);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTextHeaderTest,
    ::testing::Values(
        HeaderCase{" Bob (01.02.2007 12:30):", true, "Bob", "01.02.2007", "12:30"},
        HeaderCase{" Bob (01.02.2007 12:30:45):", true, "Bob", "01.02.2007", "12:30:45"},
        // Only the last " (" before the date ends the nick.
        HeaderCase{" Bob (home) (01.02.2007 12:30):", true, "Bob (home)", "01.02.2007", "12:30"},
        // Whatever follows the last "): " is not part of the header...
        HeaderCase{" Bob (01.02.2007 12:30): hi", true, "Bob", "01.02.2007", "12:30"},
        // ...and a later "):" moves the fields.
        HeaderCase{" Bob (01.02.2007 12:30): x (02.02.2007 13:00):", true,
                   "Bob (01.02.2007 12:30): x", "02.02.2007", "13:00"},
        HeaderCase{"  (01.02.2007 12:30):", true, "", "01.02.2007", "12:30"},
        // With seconds the character between date and time is not examined;
        // the fields are not checked for digits.
        HeaderCase{" Bob (xx.02.2007T25:99:00):", true, "Bob", "xx.02.2007", "25:99:00"},
        HeaderCase{" Bob (01.02.2007T12:30):", false},
        HeaderCase{" Bob (01.02.2007 9:30):", false},   // one-digit hour
        HeaderCase{" (01.02.2007 12:30):", false},      // " (" at the first character
        HeaderCase{"Bob (01.02.2007 12:30):", false},   // no leading space
        HeaderCase{" Bob(01.02.2007 12:30):", false},   // no blank before "("
        HeaderCase{" Bob (01.02.2007 12:30)", false},   // no "):"
        HeaderCase{" Bob (01-02-2007 12:30):", false},  // date separators
        HeaderCase{" Bob (01.02.2007 12.30):", false},
        HeaderCase{" Bob (01.02.2007 12:30-45):", false},
        HeaderCase{" (1.02.2007 12:30):", false},
        HeaderCase{" 12:30):", false},  // positions before the line's start
        HeaderCase{" ):", false},
        HeaderCase{"", false},
        HeaderCase{" ", false}));

TEST(IsUndatedTextHeader, TheClientsMarkerInPlaceOfTheDate) {
    const std::pair<const char*, bool> cases[] = {
        {" Bob (***error***):", true},
        {" Bob (***error***): text after the closer", true},
        {"  (***error***):", true},  // empty nick
        {" Bob (home) (***error***):", true},
        {" Bob (***error*** 12:30):", true},  // in place of the date alone
        {" (***error***):", false},           // " (" at the first character
        {"Bob (***error***):", false},        // no leading space
        {" Bob (***error***)", false},        // no "):"
        {" Bob (***error***x):", false},
        {" Bob(***error***):", false},
        {" Bob (01.02.2007 12:30):", false},
        {"", false},
    };
    for (const auto& [line, undated] : cases) EXPECT_EQ(IsUndatedTextHeader(line), undated) << line;
}

}  // namespace
