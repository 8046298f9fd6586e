#include "qip/duplicates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TDateTime AtMinute(int i, int second = 0) { return EncodeDate(2007, 3, 5) + (i * 60 + second) / 86400.0; }

}  // namespace

// The table grows as keys are added without a reserve; every key is found
// once and keys that differ in one part only are not (many of them share a
// minute or a text, so the probes pass over taken entries).
TEST(WrittenMessages, GrowsAndTakesEveryKeyOnce) {
    TWrittenMessages set;
    EXPECT_TRUE(set.Empty());
    EXPECT_FALSE(set.Take(false, AtMinute(0), "t"));
    constexpr int n = 3000;
    for (int i = 0; i < n; ++i) set.Add(i % 2 == 0, AtMinute(i / 3), "text " + std::to_string(i % 7));
    EXPECT_FALSE(set.Empty());
    int found = 0;
    for (int i = 0; i < n; ++i) {
        const std::string text = "text " + std::to_string(i % 7);
        EXPECT_FALSE(set.Take(i % 2 == 0, AtMinute(i / 3 + n), text)) << i;
        EXPECT_FALSE(set.Take(i % 2 == 0, AtMinute(i / 3), text + "x")) << i;
        found += set.Take(i % 2 == 0, AtMinute(i / 3, i % 60), text) ? 1 : 0;
    }
    EXPECT_EQ(found, n);
    // Each key stands for one message only.
    for (int i = 0; i < n; ++i)
        EXPECT_FALSE(set.Take(i % 2 == 0, AtMinute(i / 3), "text " + std::to_string(i % 7))) << i;
}

// The seconds do not count: another export may give a message other seconds
// of the same minute.
TEST(WrittenMessages, KeysAreTheMinuteTheDirectionAndTheText) {
    TWrittenMessages set;
    set.Add(false, AtMinute(5, 1), "a");
    set.Add(false, AtMinute(5, 2), "a");
    EXPECT_FALSE(set.Take(true, AtMinute(5), "a"));
    EXPECT_FALSE(set.Take(false, AtMinute(6), "a"));
    EXPECT_TRUE(set.Take(false, AtMinute(5, 59), " a\r\n"));
    EXPECT_TRUE(set.Take(false, AtMinute(5), "a"));
    EXPECT_FALSE(set.Take(false, AtMinute(5), "a"));
}
