#include "qip/backup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/file_size_limit.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

class Backup : public ::testing::Test {
protected:
    Backup() {
        h.OnLog = log.Proc();
        h.MakeBackup = true;
        h.Clock = [] { return EncodeDate(2007, 3, 5) + EncodeTime(14, 25, 30); };
    }
    std::size_t Entries(const std::string& folder) const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    TempDir dir;
    THistory h;
    LogCapture log;
};

}  // namespace

TEST_F(Backup, OffAnswersTrueAndDoesNothing) {
    h.MakeBackup = false;
    const std::string f = dir.Write("12345.txt", "old");
    EXPECT_TRUE(BackupFile(h, f));
    EXPECT_TRUE(h.BackupDir.empty());
    EXPECT_EQ(Entries(dir.path()), 1u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Backup, OneFolderPerRun) {
    const std::string a = dir.Write("12345.txt", "old a");
    const std::string b = dir.Write("777.txt", "old b");
    EXPECT_TRUE(BackupFile(h, a));
    EXPECT_EQ(h.BackupDir, dir / "20070305_142530");
    h.Clock = [] { return EncodeDate(2007, 3, 5) + EncodeTime(14, 26, 0); };
    EXPECT_TRUE(BackupFile(h, b));  // same run: same folder
    EXPECT_EQ(TempDir::Read(dir / "20070305_142530/12345.txt"), "old a");
    EXPECT_EQ(TempDir::Read(dir / "20070305_142530/777.txt"), "old b");
    EXPECT_EQ(Entries(dir.path()), 3u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Backup, AFileAlreadyCopiedInTheRunIsNotCopiedAgain) {
    // Several source files of one run append to the same contact's file.
    const std::string f = dir.Write("12345.txt", "original");
    EXPECT_TRUE(BackupFile(h, f));
    dir.Write("12345.txt", "original + first source");
    EXPECT_TRUE(BackupFile(h, f));
    EXPECT_EQ(TempDir::Read(h.BackupDir + "/12345.txt"), "original");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Backup, AFolderNameTakenWithinTheSameSecond) {
    const std::string f = dir.Write("12345.txt", "old");
    std::filesystem::create_directory(dir / "20070305_142530");
    dir.Write("20070305_142530_2", "a file of that name");
    EXPECT_TRUE(BackupFile(h, f));
    EXPECT_EQ(h.BackupDir, dir / "20070305_142530_3");
    EXPECT_EQ(TempDir::Read(dir / "20070305_142530_3/12345.txt"), "old");
    EXPECT_TRUE(std::filesystem::is_empty(dir / "20070305_142530"));

    h.ClearAll();  // the next run
    EXPECT_TRUE(BackupFile(h, f));
    EXPECT_EQ(h.BackupDir, dir / "20070305_142530_4");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Backup, Failures) {
    // The folder cannot be created: its parent does not exist.
    const std::string missing = dir / "gone/12345.txt";
    EXPECT_FALSE(BackupFile(h, missing));
    EXPECT_TRUE(h.BackupDir.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "[S] Не удалось создать папку " + (dir / "gone/20070305_142530 для сохранения резервных копий. Файл пропущен."));

    // The copy fails: the source cannot be read. The folder made for it
    // holds no copy, so it goes again.
    const std::string none = dir / "none.txt";
    EXPECT_FALSE(BackupFile(h, none));
    EXPECT_TRUE(h.BackupDir.empty());
    EXPECT_EQ(Entries(dir.path()), 0u);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1], "[S] Не удалось скопировать файл " + none + ". Файл пропущен.");
}

TEST_F(Backup, ACopyCutShortByTheFileSizeLimitLeavesNothingInTheFolder) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    const std::string f = dir.Write("12345.txt", std::string(20000, 'o'));
    {
        FileSizeLimit full(4096);
        EXPECT_FALSE(BackupFile(h, f));
    }
    EXPECT_EQ(log.lines, std::vector<std::string>{"[S] Не удалось скопировать файл " + f + ". Файл пропущен."});
    // Neither the copy's name nor a temporary file, nor the folder made for them.
    EXPECT_EQ(Entries(dir.path()), 1u);
    EXPECT_TRUE(BackupFile(h, f));  // room again: the copy is made
    EXPECT_EQ(TempDir::Read(h.BackupDir + "/12345.txt"), std::string(20000, 'o'));
}

TEST_F(Backup, ControlBytesOfANameShowAsQuestionMarks) {
    const std::string none = dir / "a\r\n[12:00:00]: b.txt";
    EXPECT_FALSE(BackupFile(h, none));
    EXPECT_EQ(log.lines, std::vector<std::string>{"[S] Не удалось скопировать файл " + (dir / "a??[12:00:00]: b.txt. Файл пропущен.")});
}
