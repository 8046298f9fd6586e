#include <gtest/gtest.h>

#include "readers/record_file.h"
#include "readers/record_stores.h"
#include "support/log_capture.h"
#include "support/rms_builders.h"
#include "support/temp_dir.h"

TEST(MotorolaStoreContactID, FirstHalfAfterTheLastHistLessFourCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        // 30 characters, "_hist" at 3: (30 - 8 + 1) div 2 - 4 = 7 characters from the 8th.
        {"ab_hist1234567xxxxxxx00000.rms", "1234567"},
        {"x_histold_hist123456789abcdefgh00000.rms", "123456789"},  // the last "_hist" counts
        // Without "_hist": (N - 4) div 2 - 4 characters from the 5th.
        {"abcd123456789012345678900000.rms", "1234567890"},
        // A leading "_hist" alone is not found: read from the 5th character.
        {"_hist12345678901234567800000.rms", "t123456789"},
        // What follows the last "_hist" has 9 characters or fewer.
        {"ab_hist00000.rms", ""},
        {"ab_hist0.rms", ""},
        {"short.rms", ""},
        {"", ""},
    };
    for (const auto& [name, contact] : cases) EXPECT_EQ(MotorolaStoreContactID(name), contact) << name;
}

TEST(MotorolaStore, ContactComesFromTheFileName) {
    TempDir dir;
    THistory history;
    LogCapture log;
    history.OnLog = log.Proc();
    LoadMotorolaStore(history, dir.Write("ab_hist1234567xxxxxxx00000.rms",
                                         rms::MotorolaStoreFile()
                                             .Record(rms::MessageRecord(0, "n", "t", "05.03.2008 07:15"))
                                             .Bytes()));
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Items(0).Contact, "1234567");
}
