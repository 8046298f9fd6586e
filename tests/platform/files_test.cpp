#include "platform/files.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/binary_file.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/system_paths.h"
#include "support/file_size_limit.h"
#include "support/system_skip.h"
#include "support/temp_dir.h"

TEST(Files, NamesAndFolders) {
    EXPECT_EQ(ExtractFileName("/a/b/hist1.crms"), "hist1.crms");
    EXPECT_EQ(ExtractFileName("hist1.crms"), "hist1.crms");
    EXPECT_EQ(ExtractFilePath("/a/b/c.txt"), "/a/b/");
    EXPECT_EQ(ExtractFilePath("c.txt"), "");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), std::string("/a") + kPathDelim);
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
}

TEST(Files, ExistsCreateCopy) {
    TempDir dir;
    const std::string f = dir.Write("a.txt", "abc");
    EXPECT_TRUE(FileExists(f));
    EXPECT_FALSE(DirectoryExists(f));
    EXPECT_TRUE(DirectoryExists(dir.path()));
    EXPECT_FALSE(FileExists(dir.path()));

    const std::string sub = dir / "папка";
    EXPECT_TRUE(CreateDir(sub));
    EXPECT_TRUE(DirectoryExists(sub));
    EXPECT_TRUE(std::filesystem::is_directory(FsPath(dir / "папка")));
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
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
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

namespace {

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(FsPath(folder))) names.push_back(Utf8Of(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

bool IsOurTempName(const std::string& name) {
    return name.size() == kTempFilePrefix.size() + 6 && name.starts_with(kTempFilePrefix);
}

}  // namespace

TEST(Files, AnyNameTheFileSystemTakesCanBeSaved) {
    // 255 bytes is the longest name; the temporary file has a short name of its own.
    TempDir dir;
    const std::string f = dir / (std::string(251, 'n') + ".txt");
    SaveFileAtomic(f, "x");
    EXPECT_EQ(LoadFileBytes(f), "x");
    EXPECT_TRUE(CopyFileNoReplace(f, dir / std::string(255, 'c')));
    EXPECT_EQ(Names(dir.path()).size(), 2u);
}

TEST(Files, TheTemporaryFileIsHiddenBesideItsTargetAndGoesAwayUnlessCommitted) {
    TempDir dir;
    {
        TAtomicFile file(dir / "a.txt");
        file.Write("abc");
        const auto names = Names(dir.path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(IsOurTempName(names[0])) << names[0];
    }
    EXPECT_TRUE(Names(dir.path()).empty());  // dropped unfinished

    TAtomicFile file(dir / "a.txt");
    file.Write(std::string(200000, 'x'));  // more than one block
    file.Write("y");
    file.Commit();
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(LoadFileBytes(dir / "a.txt"), std::string(200000, 'x') + "y");
}

TEST(Files, ASavedFileGetsThePermissionsOfANewFile) {
    SKIP_ON_WINDOWS("Windows files have no permission bits or umask");
#ifndef _WIN32
    TempDir dir;
    const mode_t old = ::umask(027);
    SaveFileAtomic(dir / "a.txt", "x");
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif
}

namespace {

#ifndef _WIN32
struct stat StatOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}
#endif

}  // namespace

// A file written anew keeps the permissions of the one it replaces, and a
// copy those of its original: a history only its owner may read stays so.

TEST(Files, ReplacedFilesAndCopiesKeepTheirPermissions) {
    SKIP_ON_WINDOWS("POSIX modes; Windows keeps the access control list, which Wine does not keep");
#ifndef _WIN32
    TempDir dir;
    const mode_t old = ::umask(022);
    for (const mode_t mode : {0600, 0640, 0604}) {
        SCOPED_TRACE(mode);
        for (const bool sync : {true, false}) {
            dir.Write("a.txt", "old");
            ::chmod((dir / "a.txt").c_str(), mode);
            TAtomicFile file(dir / "a.txt");
            file.Write("new");
            file.Commit(true, sync);
            EXPECT_EQ(TempDir::Read(dir / "a.txt"), "new");
            EXPECT_EQ(StatOf(dir / "a.txt").st_mode & 07777, mode);
        }
        std::filesystem::remove(dir / "b.txt");
        ASSERT_TRUE(CopyFileNoReplace(dir / "a.txt", dir / "b.txt"));
        EXPECT_EQ(StatOf(dir / "b.txt").st_mode & 07777, mode);
    }
    // A new file keeps those of any new file.
    TAtomicFile file(dir / "c.txt");
    file.Commit(true, false);
    EXPECT_EQ(StatOf(dir / "c.txt").st_mode & 07777, 0644u);
    ::umask(old);
#endif
}

// While a file is written under its temporary name, nobody else may read it:
// 0600, or the mode of the file it replaces where that is stricter, whatever
// the umask; at commit it takes the replaced file's mode.
TEST(Files, AFileBeingWrittenIsPrivateUntilItTakesItsName) {
    SKIP_ON_WINDOWS("POSIX modes; Windows gives the access control list, which Wine does not keep");
#ifndef _WIN32
    TempDir dir;
    const mode_t umask = ::umask(0);
    const std::string piece(1 << 20, 'x');
    for (const mode_t target : {0600, 0644, 0640, 0400}) {
        SCOPED_TRACE(target);
        const std::string f = dir / "a.txt";
        dir.Write("a.txt", piece + piece);  // a large history
        ::chmod(f.c_str(), target);
        TAtomicFile file(f);
        for (int i = 0; i < 3; ++i) {
            file.Write(piece);
            const std::vector<std::string> names = Names(dir.path());
            ASSERT_EQ(names.size(), 2u);
            EXPECT_EQ(StatOf(dir / names[0]).st_mode & 07777, target & 0600) << names[0];
        }
        file.Commit(true, false);
        EXPECT_EQ(StatOf(f).st_mode & 07777, target);
    }
    ::umask(umask);
#endif
}

// Root rewrites a user's file: the file stays the user's.
TEST(Files, AReplacedFileKeepsItsOwnerWhereTheProcessMaySetIt) {
    SKIP_ON_WINDOWS("POSIX owners and groups");
#ifndef _WIN32
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
    TempDir dir;
    dir.Write("a.txt", "old");
    ASSERT_EQ(::chown((dir / "a.txt").c_str(), 4321, 4322), 0);
    ::chmod((dir / "a.txt").c_str(), 0600);
    SaveFileAtomic(dir / "a.txt", "new");
    const struct stat st = StatOf(dir / "a.txt");
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
#endif
}

TEST(Files, CommitWithoutReplacingKeepsAnExistingFile) {
    TempDir dir;
    const std::string f = dir.Write("a.txt", "old");
    TAtomicFile file(f);
    file.Write("new");
    EXPECT_THROW(file.Commit(false), EInOutError);
    EXPECT_EQ(LoadFileBytes(f), "old");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST(Files, ACopyCutShortLeavesNothingUnderItsName) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    TempDir dir;
    const std::string f = dir.Write("a.txt", std::string(100000, 'a'));
    std::filesystem::create_directory(dir / "backup");
    {
        FileSizeLimit full(4096);
        EXPECT_FALSE(CopyFileNoReplace(f, dir / "backup/a.txt"));
    }
    EXPECT_TRUE(Names(dir / "backup").empty());
    EXPECT_TRUE(CopyFileNoReplace(f, dir / "backup/a.txt"));
    EXPECT_EQ(LoadFileBytes(dir / "backup/a.txt"), std::string(100000, 'a'));
}

TEST(Files, LeftoversOlderThanAnHourAreRemoved) {
    TempDir dir;
    const auto age = [&](const std::string& name, int seconds) {
        const auto then = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds);
        std::error_code ec;  // Wine sets no time of a folder
        std::filesystem::last_write_time(FsPath(dir / name), then, ec);
    };
    for (const char* name : {".tramlo-Ab12Zz", ".tramlo-fresh1", ".tramlo-long123", ".tramlo.lock", "x.txt"}) {
        dir.Write(name, "x");
        age(name, 7200);
    }
    age(".tramlo-fresh1", 60);
    std::filesystem::create_directory(dir / ".tramlo-folder");
    age(".tramlo-folder", 7200);
    RemoveStaleTempFiles(dir.path());
    EXPECT_EQ(Names(dir.path()),
              (std::vector<std::string>{".tramlo-folder", ".tramlo-fresh1", ".tramlo-long123", ".tramlo.lock", "x.txt"}));
}

// A new file need not wait for the disk: committed without a sync, it is
// there whole all the same; where a file is there after all, it is replaced
// as with the full save.
TEST(Files, CommitOfANewFileWithoutSync) {
    TempDir dir;
    for (const std::string old : {"", "old"}) {
        if (!old.empty()) dir.Write("a.txt", old);
        TAtomicFile file(dir / "a.txt");
        file.Write(std::string(300'000, 'z'));
        file.Write(old);
        file.Commit(true, false);
        EXPECT_EQ(LoadFileBytes(dir / "a.txt"), std::string(300'000, 'z') + old);
        EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.txt"});
    }
}

TEST(Files, PipesAreNoFilesAndNeverBlock) {
    SKIP_ON_WINDOWS("Windows has no named pipes in folders; DevicesAreNoFiles tests its devices");
#ifndef _WIN32
    // A named pipe with a source file's name: nothing waits for a writer.
    TempDir dir;
    const std::string fifo = dir / "jimm_hist_1.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(FileExists(fifo));
    EXPECT_THROW(LoadFileBytes(fifo), EFOpenError);
    EXPECT_FALSE(TBinaryFile().Open(fifo));
    EXPECT_FALSE(CopyFileNoReplace(fifo, dir / "copy.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "copy.txt"));
#endif
}

TEST(Files, DevicesAreNoFiles) {
    SKIP_ON_POSIX("device names are Windows's");
    // In every folder the device names stand for the device: none is a file
    // to read or a target to copy.
    TempDir dir;
    for (const std::string name : {"NUL", "con", "nul.txt", "COM1", "aux.crms"}) {
        const std::string path = dir / name;
        EXPECT_FALSE(FileExists(path)) << name;
        EXPECT_THROW(LoadFileBytes(path), EFOpenError) << name;
        EXPECT_FALSE(TBinaryFile().Open(path)) << name;
    }
}

TEST(Files, SystemAcceptsFileName) {
    // Linux takes every name that has no separator; Windows refuses the
    // device names with any extension and in any case, and names that end
    // in a dot or a blank.
    for (const std::string name : {"CON", "prn", "Aux", "nul", "NUL.txt", "com1", "COM9.log", "lpt1", "LPT9", "nul .txt",
                                   "name.", "name ", "CONIN$", "conout$.txt", "Clock$", "COM¹", "com².txt", "LPT³",
                                   "lpt¹"}) {
#ifdef _WIN32
        EXPECT_FALSE(SystemAcceptsFileName(name)) << name;
#else
        EXPECT_TRUE(SystemAcceptsFileName(name)) << name;
#endif
    }
    for (const std::string name : {"123456789", "console", "com10", "lpt0", "nul_", "a.nul", "name.txt", "COM", "CONIN",
                                   "CLOCK", "COM⁴", "LPT¹¹", "COM\xC2"})
        EXPECT_TRUE(SystemAcceptsFileName(name)) << name;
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
