// Saving onto targets that another program holds or the user protects, and
// paths longer than the old limit of 260 characters.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/binary_file.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/folder_entries.h"
#include "support/system_skip.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

[[maybe_unused]] std::size_t CountEntries(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(FsPath(folder)), {}));
}

}  // namespace

// A contact file "old" that another program holds open as QIP or a viewer
// may: sharing nothing with others.
class HeldTarget : public ::testing::Test {
protected:
#ifdef _WIN32
    void SetUp() override {
        SKIP_ON_POSIX("a POSIX rename replaces a file that others hold open");
        held = ::CreateFileW(FsPath(f).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    void TearDown() override {
        if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
    }
    HANDLE held = INVALID_HANDLE_VALUE;
#else
    void SetUp() override { SKIP_ON_POSIX("a POSIX rename replaces a file that others hold open"); }
#endif
    TempDir dir;
    const std::string f = dir.Write("123456789.txt", "old");
};

TEST_F(HeldTarget, FailsTheSaveAfterTwoSecondsAndStaysAsItWas) {
#ifdef _WIN32
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(SaveFileAtomic(f, "new"), EInOutError);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1500ms);  // tried again meanwhile
    ::CloseHandle(held);
    held = INVALID_HANDLE_VALUE;
    EXPECT_EQ(TempDir::Read(f), "old");
    EXPECT_EQ(CountEntries(dir.path()), 1u);  // the temporary file is gone
#endif
}

TEST_F(HeldTarget, LetGoWithinTheRetriesIsReplaced) {
#ifdef _WIN32
    std::thread viewer([h = held] {
        std::this_thread::sleep_for(300ms);
        ::CloseHandle(h);
    });
    held = INVALID_HANDLE_VALUE;
    SaveFileAtomic(f, "new");
    viewer.join();
    EXPECT_EQ(TempDir::Read(f), "new");
    EXPECT_EQ(CountEntries(dir.path()), 1u);
#endif
}

TEST(SaveTargets, AReadOnlyTargetIsNotReplaced) {
    SKIP_ON_POSIX("on POSIX the folder's permissions decide a rename, not the file's");
#ifdef _WIN32
    TempDir dir;
    const std::string f = dir.Write("123456789.txt", "old");
    const std::filesystem::path p = FsPath(f);
    ASSERT_TRUE(::SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_READONLY));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(SaveFileAtomic(f, "new"), EInOutError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);  // no waiting for it
    EXPECT_EQ(TempDir::Read(f), "old");
    EXPECT_EQ(CountEntries(dir.path()), 1u);
    // A read-only file is a source like any other, and can be backed up.
    EXPECT_EQ(LoadFileBytes(f), "old");
    ASSERT_TRUE(CreateDir(dir / "backup"));
    EXPECT_TRUE(CopyFileNoReplace(f, dir / "backup/123456789.txt"));
    ::SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
}

// A memory card's deep folders copied to disk: a path of some 300
// characters is created, listed, read, saved and copied like a short one.
TEST(SaveTargets, APathOf300CharactersWorksLikeAShortOne) {
    TempDir dir;
    std::string folder = dir.path();
    for (int level = 0; folder.size() < 300; ++level) {
        folder += "/" + std::string(40, static_cast<char>('a' + level));
        ASSERT_TRUE(CreateDir(folder)) << folder.size();
    }
    ASSERT_TRUE(DirectoryExists(folder));
    const std::string f = folder + "/123456789.txt";
    ASSERT_GT(f.size(), 300u);
    SaveFileAtomic(f, "first");
    SaveFileAtomic(f, "second");
    EXPECT_TRUE(FileExists(f));
    EXPECT_EQ(LoadFileBytes(f), "second");
    EXPECT_EQ(LoadFileHead(f, 3), "sec");
    TBinaryFile bin;
    EXPECT_TRUE(bin.Open(f));
    EXPECT_TRUE(CopyFileNoReplace(f, folder + "/copy.txt"));
    const std::vector<TFolderEntry> entries = ListFolder(folder);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Name, "123456789.txt");
    EXPECT_EQ(entries[1].Name, "copy.txt");
    EXPECT_EQ(TempDir::Read(folder + "/copy.txt"), "second");
}
