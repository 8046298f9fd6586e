#include "platform/file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

// One file has one identity however its path is spelled; another file,
// a folder or nothing at all has another one (or none).
TEST(FileIdentity, OneFileWhateverThePath) {
    TempDir dir;
    std::filesystem::create_directory(FsPath(dir / "sub"));
    const std::string a = dir.Write("sub/a.txt", "a");
    dir.Write("sub/b.txt", "b");
    const std::optional<TFileId> id = FileIdOf(a);
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(FileIdOf(dir / "sub/../sub/./a.txt"), id);
    EXPECT_NE(FileIdOf(dir / "sub/b.txt"), id);
    EXPECT_NE(FileIdOf(dir / "sub"), id);
    EXPECT_TRUE(FileIdOf(dir / "sub").has_value());
    EXPECT_EQ(FileIdOf(dir / "sub/"), FileIdOf(dir / "sub"));
    EXPECT_FALSE(FileIdOf(dir / "sub/none.txt").has_value());
    EXPECT_FALSE(FileIdOf("").has_value());
#ifdef _WIN32
    // Windows ignores letter case: another spelling reaches the same file.
    EXPECT_EQ(FileIdOf(dir / "SUB/A.TXT"), id);
#else
    std::filesystem::create_hard_link(FsPath(a), FsPath(dir / "link.txt"));
    EXPECT_EQ(FileIdOf(dir / "link.txt"), id);
#endif
}
