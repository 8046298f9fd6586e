/*
 * Checks GenerateSeconds, which walks a history and moves messages of the same minute apart by
 * whole seconds, so that their order shows in their times. Generated fills a history, runs the
 * walk and returns the times as text with milliseconds, to be compared with Expect.
 */
#include "qip/seconds.h"

#include <gtest/gtest.h>

namespace {

const TDateTime kDay = EncodeDate(2007, 3, 5);

TDateTime T(int h, int m, int s, int ms = 0) { return kDay + EncodeTime(h, m, s, ms); }

std::vector<std::string> Times(const THistory& h) {
    std::vector<std::string> r;
    for (int i = 0; i < h.Count(); ++i) r.push_back(FormatDateTime("dd/MM/yyyy hh:mm:ss.zzz", h.Items(i).Time));
    return r;
}

std::vector<std::string> Generated(const std::vector<TDateTime>& times, bool on = true) {
    THistory h;
    h.GenSeconds = on;
    for (std::size_t i = 0; i < times.size(); ++i)
        h.AddMessage(false, i % 2 ? "a" : "b", "n", "t", times[i]);
    GenerateSeconds(h);
    return Times(h);
}

std::vector<std::string> Expect(std::initializer_list<const char*> times) {
    std::vector<std::string> r;
    for (const char* t : times) r.push_back(std::string("05/03/2007 ") + t);
    return r;
}

}  // namespace

TEST(GenerateSeconds, RunsWithinAMinute) {
    struct Case {
        const char* name;
        std::vector<TDateTime> in;
        std::vector<std::string> out;
    };
    // Each message is compared with the time just given to the one before it. With 10, 10 and 11
    // the second becomes 11, so the third is no longer later and becomes 12. Seconds stop at 59
    // and never run into the next minute or day.
    const Case cases[] = {
        {"three at once", {T(10, 0, 0), T(10, 0, 0), T(10, 0, 0)},
         Expect({"10:00:00.000", "10:00:01.000", "10:00:02.000"})},
        {"a later second moves on", {T(10, 0, 10), T(10, 0, 10), T(10, 0, 11)},
         Expect({"10:00:10.000", "10:00:11.000", "10:00:12.000"})},
        {"another minute", {T(10, 0, 30), T(10, 1, 10)}, Expect({"10:00:30.000", "10:01:10.000"})},
        {"more than a minute later keeps its milliseconds", {T(10, 0, 30), T(10, 1, 30, 500)},
         Expect({"10:00:30.000", "10:01:30.500"})},
        {"a later second only drops milliseconds", {T(10, 0, 1), T(10, 0, 5, 500)},
         Expect({"10:00:01.000", "10:00:05.000"})},
        {"two contacts share the walk", {T(10, 0, 0), T(10, 0, 0)}, Expect({"10:00:00.000", "10:00:01.000"})},
        {"end of the day", {T(23, 59, 59), T(23, 59, 59)}, Expect({"23:59:59.000", "23:59:59.000"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Generated(c.in), c.out);
    }
}

TEST(GenerateSeconds, SixtyOneMessagesInOneMinute) {
    std::vector<TDateTime> in(63, T(10, 0, 0));
    const auto out = Generated(in);
    // Messages 0 to 58 get their own second; from index 59 on they all share second 59.
    for (int i = 0; i < 63; ++i)
        EXPECT_EQ(out[static_cast<std::size_t>(i)], FormatDateTime("dd/MM/yyyy hh:mm:ss.zzz", T(10, 0, i < 59 ? i : 59)));
    // A second walk changes nothing.
    THistory h;
    h.GenSeconds = true;
    for (TDateTime t : in) h.AddMessage(false, "a", "n", "t", t);
    GenerateSeconds(h);
    const auto once = Times(h);
    GenerateSeconds(h);
    EXPECT_EQ(Times(h), once);
}

TEST(GenerateSeconds, OffChangesNothing) {
    // Equal times with milliseconds would show either change, the shift and the cut.
    const std::vector<TDateTime> in = {T(10, 0, 0, 250), T(10, 0, 0, 250)};
    EXPECT_EQ(Generated(in, false), Expect({"10:00:00.250", "10:00:00.250"}));
}
