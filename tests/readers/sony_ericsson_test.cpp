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

TEST(SonyEricssonRMS, FileOfAnotherKindIsReadAsThisLayout) {
    TempDir dir;
    THistory history;
    LogCapture log;
    history.OnLog = log.Proc();
    LoadSonyEricssonRMS(history, dir.Write("readme.txt.bak", std::string(40, 'x')));
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Ошибка при чтении файла readme.txt.bak, Read beyond end of file", ""}));

    // A longer file takes bytes 8 to 11 as the record count: here 'xxxx',
    // far more than the file holds.
    log.lines.clear();
    LoadSonyEricssonRMS(history, dir.Write("picture.jpg", std::string(100, 'x')));
    EXPECT_EQ(log.lines, std::vector<std::string>{"Ошибка при чтении записи 1 (Read beyond end of file)"});
    EXPECT_EQ(history.Count(), 0);
}
