#include <gtest/gtest.h>

#include "readers/record_file.h"
#include "readers/record_stores.h"
#include "support/log_capture.h"
#include "support/rms_builders.h"
#include "support/temp_dir.h"

TEST(SonyEricssonContactID, WholeNameWithoutFolder) {
    EXPECT_EQ(SonyEricssonContactID("123456789.d"), "123456789.d");
    EXPECT_EQ(SonyEricssonContactID("notes.RMS"), "notes.RMS");
}

// Files of other kinds are read as this layout, and hold no messages.
TEST(SonyEricssonRMS, FileOfAnotherKindHoldsNoMessages) {
    TempDir dir;
    THistory history;
    LogCapture log;
    history.OnLog = log.Proc();
    LoadSonyEricssonRMS(history, dir.Write("readme.txt.bak", std::string(40, 'x')));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"В файле 'readme.txt.bak' сообщения не найдены.", ""}));

    // A longer file takes bytes 8 to 11 as the record count: here 'xxxx',
    // far more than the file holds.
    log.lines.clear();
    LoadSonyEricssonRMS(history, dir.Write("picture.jpg", std::string(100, 'x')));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"В файле 'picture.jpg' сообщения не найдены.", ""}));
    EXPECT_EQ(history.Count(), 0);
}
