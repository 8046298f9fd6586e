/*
 * Pins down how files are found: mask matching, folder walks and the parsing of quoted file lists.
 * Mask cases run from a table, while the walk and list tests build a small real tree in a
 * temporary folder and compare whole lists, so order and duplicates count as well as content.
 * ListFolder gives the entries with their attribute words, and the walk tests show what FindFiles
 * makes of such entries: which it lists, which it enters and in what order. Behaviour that depends
 * on the system is split by platform, with a skip on the other side.
 */
#include "app/discovery.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>

#include "platform/folder_entries.h"
#include "platform/cp1251.h"
#include "platform/files.h"
#include "support/system_skip.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct MaskCase {
    const char* name;
    const char* mask;
    bool matches;
};

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTest, Matches) {
    const MaskCase& c = GetParam();
    // Both sides are converted from the UTF-8 of the literals first, so the Cyrillic rows test
    // case folding in the form the matcher works on.
    EXPECT_EQ(MatchesMask(Ansi(c.name), Ansi(c.mask)), c.matches) << c.name << " ~ " << c.mask;
}

// A star may take nothing: "mip_hist_.txt" fits "mip_hist_*.txt", but "mip_hist.txt" lacks the
// literal underscore before the star. In "a.b.d" the star must run past the first dot to reach the
// last ".d". A question mark needs exactly one character, so "ac" fails "a?c".
INSTANTIATE_TEST_SUITE_P(Masks, MaskTest,
                         ::testing::Values(MaskCase{"a.rms", "*.rms", true}, MaskCase{"A.RMS", "*.rms", true},
                                           MaskCase{"a.rmsx", "*.rms", false}, MaskCase{".rms", "*.rms", true},
                                           MaskCase{"hist123.crms", "hist*.crms", true},
                                           MaskCase{"HIST.CRMS", "hist*.crms", true},
                                           MaskCase{"xhist1.crms", "hist*.crms", false},
                                           MaskCase{"jimm_hist_1.txt", "jimm_hist_*.txt", true},
                                           MaskCase{"mip_hist_.txt", "mip_hist_*.txt", true},
                                           MaskCase{"mip_hist.txt", "mip_hist_*.txt", false},
                                           MaskCase{"abc", "a?c", true}, MaskCase{"ac", "a?c", false},
                                           MaskCase{"ПИСЬМО.d", "письмо.D", true},
                                           MaskCase{"ёжик.d", "Ёжик.d", true}, MaskCase{"", "*", true},
                                           MaskCase{"a.b.d", "*.d", true},
                                           // Brackets are plain characters.
                                           MaskCase{"J[i]mm_hist_1.txt", "J[i]mm_hist_*.txt", true},
                                           MaskCase{"j[I]MM_HIST_1.TXT", "J[i]mm_hist_*.txt", true},
                                           MaskCase{"Jimm_hist_1.txt", "J[i]mm_hist_*.txt", false},
                                           MaskCase{"J[x]mm_hist_1.txt", "J[i]mm_hist_*.txt", false},
                                           MaskCase{"hist_123_1312.txt", "hist_*.txt", true},
                                           MaskCase{"jimm_hist_1.txt", "hist_*.txt", false}));

// The name ends in "b" and the mask in "c", so no split among the stars can succeed and a naive
// matcher would try them all. There is no time limit here: a regression shows as a test that
// hangs.
TEST(MaskTest, ManyStarsStayFast) {
    // Backtracking over many stars must not explode.
    EXPECT_FALSE(MatchesMask(std::string(5000, 'a') + "b", "*a*a*a*a*a*a*a*a*c"));
}

// A tree of files and folders for the walks.
class FindFilesTest : public ::testing::Test {
protected:
    // The content is irrelevant to a search by name. For a nested path the tests call Folder
    // first.
    void File(const std::string& rel) { dir.Write(rel, "x"); }
    void Folder(const std::string& rel) { fs::create_directories(FsPath(dir / rel)); }
    // The path of an entry as the walk joins it: with the system's separator.
    std::string P(std::string rel) const {
        // Tests write "/" on both systems; only the relative part is converted, and Root() stays
        // as it is.
        for (char& c : rel)
            if (c == '/') c = kPathDelim;
        return Root() + kPathDelim + rel;
    }
    // Hidden as the system knows it: by its leading dot on POSIX, by its
    // attribute on Windows.
    void Hide([[maybe_unused]] const std::string& rel) {
#ifdef _WIN32
        // The new bit is added to the attributes already set, because SetFileAttributesW replaces
        // the whole word.
        const fs::path p = FsPath(dir / rel);
        ::SetFileAttributesW(p.c_str(), ::GetFileAttributesW(p.c_str()) | FILE_ATTRIBUTE_HIDDEN);
#endif
    }
    std::string Root() const { return dir.path(); }

    TempDir dir;
};

TEST_F(FindFilesTest, FolderWithOrWithoutSeparatorGivesTheSamePaths) {
    File("b.rms");
    File("a.rms");
    File("c.txt");
    // Sorted, although b.rms was created first.
    const TFileList expected{P("a.rms"), P("b.rms")};
    EXPECT_EQ(FindFiles(Root(), "*.rms", false), expected);
    EXPECT_EQ(FindFiles(Root() + kPathDelim, "*.rms", false), expected);
}

TEST_F(FindFilesTest, DepthFirstPreOrderWithFolderFilesFirst) {
    Folder("a");
    Folder("a/deep");
    Folder("b");
    File("a/deep/1.d");
    File("a/2.d");
    File("b/0.d");
    File("z.d");
    // z.d leads because a folder's own files precede its sub-folders; sorting the full paths would
    // put it last. The same rule then applies inside a: 2.d, then deep/1.d.
    EXPECT_EQ(FindFiles(Root(), "*.d", true), (TFileList{P("z.d"), P("a/2.d"), P("a/deep/1.d"), P("b/0.d")}));
}

TEST_F(FindFilesTest, WithoutDescendOnlyOwnFiles) {
    Folder("sub");
    File("sub/1.d");
    File("a.d");
    File("b.txt");
    EXPECT_EQ(FindFiles(Root(), "*.d", false), (TFileList{P("a.d")}));
    EXPECT_EQ(FindFiles(Root(), "*.d", true), (TFileList{P("a.d"), P("sub/1.d")}));
}

TEST_F(FindFilesTest, HiddenFileIsFoundHiddenFolderIsNotEntered) {
    File(".hidden.d");
    Folder(".cache");
    File(".cache/in.d");
    Hide(".hidden.d");
    Hide(".cache");
    EXPECT_EQ(FindFiles(Root(), "*.d", true), (TFileList{P(".hidden.d")}));
}

TEST_F(FindFilesTest, PlainFolderMatchingTheMaskIsEnteredNotListed) {
    Folder("a.rms");
    File("a.rms/x.rms");
    // The mask picks files and plays no part in entering folders, so a folder named a.rms is never
    // a result itself.
    EXPECT_EQ(FindFiles(Root(), "*.rms", false), TFileList{});
    EXPECT_EQ(FindFiles(Root(), "*.rms", true), (TFileList{P("a.rms/x.rms")}));
    EXPECT_EQ(FindInFolder(Root() + "/", "*.rms"), TFileList{});
}

#ifndef _WIN32
// Makes Folder read-only for everyone, root included, in a child process:
// a read-only bind mount of its own. False when the system allows none.
bool RunOnReadOnlyMount(const std::string& Folder, const std::function<bool()>& Check, bool& Passed) {
    // The mounts are made in a child so that they vanish with it and the test process keeps its
    // own view of the file system.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Tells a failed setup apart from the check's own results, 0 and 1.
        constexpr int kNoMount = 77;
        // The order matters. A private mount namespace comes first, then propagation is cut so
        // nothing reaches the system's mounts. The folder is bound onto itself to become a mount
        // point, and only a second call can make it read-only, since the first bind ignores that
        // flag. The child leaves by _exit, so neither the fixture's destructor nor exit handlers
        // run twice.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(Folder.c_str(), Folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, Folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            ::_exit(kNoMount);
        ::_exit(Check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Passed is written only when the check ran to its end; otherwise the caller's value stays.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 77) return false;
    Passed = WEXITSTATUS(status) == 0;
    return true;
}

#endif

TEST_F(FindFilesTest, ReadOnlyFolderIsSearched) {
    SKIP_ON_WINDOWS("mounts, modes and root are POSIX's; WindowsAttributesAsTheSystemReportsThem tests Windows");
#ifndef _WIN32
    // A card or disk mounted read-only, or another user's folder.
    Folder("ro.rms");
    File("ro.rms/in.rms");
    Folder(".hidden");
    File("a.rms");
    // Returns a bool instead of using EXPECT, since a failure recorded in the forked child would
    // be lost to the parent. The size is tested before the indexing. The third entry is ro.rms,
    // whose word must be the folder bit alone.
    const auto check = [&] {
        const auto entries = ListFolder(Root());
        return entries.size() == 3 && entries[0].Attr == kFolderAttr + kHiddenAttr && entries[1].Name == "a.rms" &&
               entries[2].Attr == kFolderAttr &&
               FindFiles(Root(), "*.rms", true) == TFileList{P("a.rms"), P("ro.rms/in.rms")};
    };
    // Mode bits do not stop root, so chmod proves something only for other users; root needs the
    // read-only mount.
    if (::geteuid() != 0) {
        ::chmod((dir / "ro.rms").c_str(), 0555);
        // EXPECT, not ASSERT: the write permission must be restored below even after a failure, or
        // the folder's content could not be deleted.
        EXPECT_TRUE(check());
        ::chmod((dir / "ro.rms").c_str(), 0755);
        return;
    }
    bool passed = false;
    if (!RunOnReadOnlyMount(dir / "ro.rms", check, passed)) GTEST_SKIP() << "no read-only mount allowed";
    EXPECT_TRUE(passed);
#endif
}

// The attribute word of a Windows entry: a read-only folder (its bit only
// customises Explorer's view) is searched, hidden and system ones are not
// entered; files keep their read-only, hidden, system and archive bits.
TEST_F(FindFilesTest, WindowsAttributesAsTheSystemReportsThem) {
    SKIP_ON_POSIX("Windows's own attributes");
#ifdef _WIN32
    // ASSERT_TRUE leaves only this lambda; the failure is recorded and the test goes on.
    const auto set = [&](const std::string& rel, DWORD attr) {
        ASSERT_TRUE(::SetFileAttributesW(FsPath(dir / rel).c_str(), attr)) << rel;
    };
    // A matching file in each folder makes the final list show which folders were entered.
    for (const char* f : {"ro", "hid", "sys", "plain"}) {
        Folder(f);
        File(std::string(f) + "/in.rms");
    }
    File("a.rms");
    File("b.rms");
    set("ro", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY);
    set("hid", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
    set("sys", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM);
    set("a.rms", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    set("b.rms", FILE_ATTRIBUTE_ARCHIVE);
    const auto entries = ListFolder(Root());
    // Stops here on a wrong count, as the indexes below reach 5. The order is a.rms, b.rms, hid,
    // plain, ro, sys.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].Name, "a.rms");
    EXPECT_EQ(entries[0].Attr & ~kArchiveAttr, kReadOnlyAttr | kHiddenAttr);  // Wine adds the archive bit
    EXPECT_EQ(entries[1].Attr, kArchiveAttr);
    EXPECT_EQ(entries[2].Attr, kFolderAttr | kHiddenAttr);
    EXPECT_EQ(entries[3].Attr, kFolderAttr);
    // This is ro: its read-only bit is dropped, so it looks the same as plain before it.
    EXPECT_EQ(entries[4].Attr, kFolderAttr);
    EXPECT_EQ(entries[5].Attr, kFolderAttr | kSystemAttr);
    EXPECT_EQ(FindFiles(Root(), "*.rms", true), (TFileList{P("a.rms"), P("b.rms"), P("plain/in.rms"), P("ro/in.rms")}));
    set("ro", FILE_ATTRIBUTE_DIRECTORY);
#endif
}

// Listings come in the order of the names' UTF-8 bytes on every system,
// whatever order the file system keeps them in.
TEST_F(FindFilesTest, ListingsComeInTheOrderOfTheNamesBytes) {
    for (const char* f : {"b.d", "C.d", "a.d", "ё.d", "я.d", "Ж.d", "_.d", "1.d"}) File(f);
    std::vector<std::string> names;
    for (const TFolderEntry& e : ListFolder(Root())) names.push_back(e.Name);
    // Capitals precede "_" (5F) and small letters. Among the Cyrillic names Ж is D0 96, я is D1 8F
    // and ё is D1 91, so ё comes last, unlike in the alphabet.
    EXPECT_EQ(names, (std::vector<std::string>{"1.d", "C.d", "_.d", "a.d", "b.d", "Ж.d", "я.d", "ё.d"}));
}

TEST_F(FindFilesTest, LinksAreListedButNeverEntered) {
    Folder("real");
    File("real/a.d");
    std::error_code made;
    // The first link is also the probe: with an error code it does not throw, so a system without
    // links skips the test.
    fs::create_directory_symlink(FsPath(dir / "real"), FsPath(dir / "link"), made);
    if (made) GTEST_SKIP() << "the system makes no symbolic links here (Wine has none): " << made.message();
    fs::create_directory_symlink(dir.path(), dir / "loop.d");  // would walk forever
    File("target");
    fs::create_symlink(dir / "target", dir / "file.d");
    // A link counts by its own name: file.d is listed though its target does not match, and loop.d
    // though it leads to a folder. The file real/a.d appears once, not again through link.
    EXPECT_EQ(FindFiles(Root(), "*.d", true), (TFileList{P("file.d"), P("loop.d"), P("real/a.d")}));
}

TEST_F(FindFilesTest, MissingFolderGivesNothing) {
    EXPECT_EQ(FindFiles(P("missing"), "*.d", true), TFileList{});
}

TEST_F(FindFilesTest, NamesComeBackAsTheSystemGivesThem) {
    Folder("история");
    File("история/Файл.D");
    // The mask ignores case, yet the result keeps the capital letters of the name on disk.
    EXPECT_EQ(FindFiles(Root(), "*.d", true), (TFileList{P("история/Файл.D")}));
}

// Quoted lists over the files a.d and b.d of a folder (with "dir" a folder).
class ParseFileListTest : public ::testing::Test {
protected:
    ParseFileListTest() {
        a = dir.Write("a.d", "x");
        b = dir.Write("b.d", "x");
        sub = dir / "dir";
        fs::create_directory(FsPath(dir / "dir"));
    }
    static std::string Q(const std::string& s) { return "\"" + s + "\""; }

    TempDir dir;
    std::string a, b, sub;
};

// One character between two quoted names is skipped whatever it is, here a space or "x". One may
// also trail the last name, and a repeated name is kept twice.
TEST_F(ParseFileListTest, AcceptedLists) {
    const struct {
        std::string text;
        TFileList names;
    } cases[] = {
        {Q(a), {a}},
        {Q(a) + " " + Q(b), {a, b}},
        {Q(a) + "x" + Q(b), {a, b}},
        {Q(a) + " ", {a}},
        {Q(a) + " " + Q(a), {a, a}},
    };
    for (const auto& c : cases) {
        TFileList list;
        EXPECT_TRUE(ParseFileList(c.text, list)) << c.text;
        EXPECT_EQ(list, c.names) << c.text;
    }
}

// A name is appended before it is found to be missing or a folder, so the refused name is the last
// in the list. With two spaces the second stands where a quote must open, and parsing ends with a
// alone. A name whose quote never closes is not appended.
TEST_F(ParseFileListTest, RejectedListsKeepWhatWasAppended) {
    const struct {
        std::string text;
        TFileList names;
    } cases[] = {
        {"", {}},
        {a, {}},
        {Q(a) + "  " + Q(b), {a}},
        {Q(a) + Q(b), {a}},
        {Q(a) + " " + Q(a + ".missing"), {a, a + ".missing"}},
        {Q(sub), {sub}},
        {Q(""), {""}},
        {Q(a) + " \"" + b, {a}},
    };
    for (const auto& c : cases) {
        TFileList list;
        EXPECT_FALSE(ParseFileList(c.text, list)) << c.text;
        // A filled list is thus no sign of success; only the return value tells.
        EXPECT_EQ(list, c.names) << c.text;
    }
}

}  // namespace
