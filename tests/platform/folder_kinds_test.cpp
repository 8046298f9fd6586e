// ListFolderKinds: the entries as ListFolder lists them, told apart only as
// folders and anything else.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/folder_entries.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ListFolderKinds, FoldersAndAnythingElseInTheOrderOfListFolder) {
    TempDir dir;
    for (const char* f : {"b.rsr", "Ж.rsh", "a.1.rsr", ".hidden"}) dir.Write(f, "x");
    for (const char* f : {"store", ".options"}) fs::create_directory(FsPath(dir / f));
    // A system may refuse to make the link. The error code takes that without throwing, and the
    // checks hold either way, since the expected names come from ListFolder on the same folder.
    std::error_code made;
    fs::create_directory_symlink(FsPath(dir / "store"), FsPath(dir / "link"), made);
    const std::vector<TFolderEntry> kinds = ListFolderKinds(dir.path());
    const std::vector<TFolderEntry> entries = ListFolder(dir.path());
    ASSERT_EQ(kinds.size(), entries.size());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        EXPECT_EQ(kinds[k].Name, entries[k].Name);
        // A link to a folder counts as anything else: "link" leads to "store", yet its Attr must
        // be 0.
        const bool folder = kinds[k].Name == "store" || kinds[k].Name == ".options";
        EXPECT_EQ(kinds[k].Attr, folder ? kFolderAttr : 0) << kinds[k].Name;
    }
    EXPECT_TRUE(ListFolderKinds(dir / "missing").empty());
}

}  // namespace
