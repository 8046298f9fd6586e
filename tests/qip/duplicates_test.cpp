#include "qip/duplicates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TDateTime At(int i) { return EncodeDate(2007, 3, 5) + i / 86400.0; }

}  // namespace

// The table grows as keys are added without a reserve; every key is found and
// keys that differ in one part only are not (many of them share a second or
// a text, so the probes pass over taken entries).
TEST(WrittenMessages, GrowsAndFindsEveryKey) {
    TWrittenMessages set;
    EXPECT_TRUE(set.Empty());
    EXPECT_FALSE(set.Holds(false, At(0), "t"));
    constexpr int n = 3000;
    for (int i = 0; i < n; ++i) set.Add(i % 2 == 0, At(i / 3), "text " + std::to_string(i % 7));
    EXPECT_FALSE(set.Empty());
    int found = 0;
    for (int i = 0; i < n; ++i) {
        const std::string text = "text " + std::to_string(i % 7);
        found += set.Holds(i % 2 == 0, At(i / 3), text) ? 1 : 0;
        EXPECT_FALSE(set.Holds(i % 2 == 0, At(i / 3 + n), text)) << i;
        EXPECT_FALSE(set.Holds(i % 2 == 0, At(i / 3), text + "x")) << i;
    }
    EXPECT_EQ(found, n);
    EXPECT_FALSE(set.Holds(false, At(1), "text 1"));  // 3 and 4 are the keys of that second
}
