#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include "platform/binary_file.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

TEST(Files, NamesAndFolders) {
    EXPECT_EQ(ExtractFileName("/a/b/hist1.crms"), "hist1.crms");
    EXPECT_EQ(ExtractFileName("hist1.crms"), "hist1.crms");
    EXPECT_EQ(ExtractFilePath("/a/b/c.txt"), "/a/b/");
    EXPECT_EQ(ExtractFilePath("c.txt"), "");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
}

TEST(Files, ExistsCreateCopy) {
    TempDir dir;
    const std::string f = dir.Write("a.txt", "abc");
    EXPECT_TRUE(FileExists(f));
    EXPECT_FALSE(DirectoryExists(f));
    EXPECT_TRUE(DirectoryExists(dir.path()));
    EXPECT_FALSE(FileExists(dir.path()));

    const std::string sub = dir / Ansi("папка");  // ANSI name, UTF-8 on disk
    EXPECT_TRUE(CreateDir(sub));
    EXPECT_TRUE(DirectoryExists(sub));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "папка"));
    EXPECT_FALSE(CreateDir(sub));  // taken
    EXPECT_FALSE(CreateDir(dir / "missing/child"));

    EXPECT_TRUE(CopyFileNoReplace(f, sub + "/a.txt"));
    EXPECT_EQ(TempDir::Read(dir / "папка/a.txt"), "abc");
    dir.Write("b.txt", "new");
    EXPECT_FALSE(CopyFileNoReplace(dir / "b.txt", sub + "/a.txt"));
    EXPECT_EQ(TempDir::Read(dir / "папка/a.txt"), "abc");
    EXPECT_FALSE(CopyFileNoReplace(dir / "none.txt", sub + "/none.txt"));
}

TEST(Files, LoadAndAtomicSave) {
    TempDir dir;
    const std::string f = dir / "c.txt";
    SaveFileAtomic(f, std::string("x\0y", 3));
    EXPECT_EQ(LoadFileBytes(f), std::string("x\0y", 3));
    SaveFileAtomic(f, "second");
    EXPECT_EQ(LoadFileBytes(f), "second");
    EXPECT_THROW(LoadFileBytes(dir / "none"), EFOpenError);
    EXPECT_THROW(LoadFileBytes(dir.path()), EFOpenError);
    EXPECT_THROW(SaveFileAtomic(dir / "missing/c.txt", "x"), Exception);
}

TEST(Files, FailedSaveKeepsTheOldFile) {
    TempDir dir;
    const std::string f = dir / "c.txt";
    SaveFileAtomic(f, "old");
    {
        FileSizeLimit full(16);
        EXPECT_THROW(SaveFileAtomic(f, std::string(100, 'n')), EInOutError);
    }
    EXPECT_EQ(LoadFileBytes(f), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

TEST(Files, PipesAreNoFilesAndNeverBlock) {
    // A named pipe with a source file's name: nothing waits for a writer.
    TempDir dir;
    const std::string fifo = dir / "jimm_hist_1.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(FileExists(fifo));
    EXPECT_THROW(LoadFileBytes(fifo), EFOpenError);
    EXPECT_FALSE(TBinaryFile().Open(fifo));
    EXPECT_FALSE(CopyFileNoReplace(fifo, dir / "copy.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "copy.txt"));
}

TEST(BinaryFile, ReadsExactlyOrFails) {
    TempDir dir;
    const std::string f = dir.Write("b.bin", "0123456789");
    TBinaryFile file;
    ASSERT_TRUE(file.Open(f));
    EXPECT_EQ(file.Size(), 10);
    char buf[8] = {};
    file.Read(buf, 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(file.Position(), 4);
    try {
        file.Read(buf, 7);
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Read beyond end of file");
    }
    EXPECT_EQ(file.Position(), 4);  // a failed read leaves the position alone
    EXPECT_THROW(file.Read(buf, -1), EInOutError);
    file.Seek(8);
    file.Read(buf, 2);
    EXPECT_EQ(std::string(buf, 2), "89");
    file.Read(buf, 0);
    EXPECT_FALSE(TBinaryFile().Open(dir / "none"));
    EXPECT_FALSE(TBinaryFile().Open(dir.path()));
}
