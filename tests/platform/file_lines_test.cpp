#include "platform/file_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// The lines of a file, each made whole from its pieces; also the longest piece.
std::vector<std::string> Lines(const std::string& path, std::size_t* longestPiece = nullptr) {
    TFileLines file;
    EXPECT_TRUE(file.Open(path));
    std::vector<std::string> lines;
    std::string line;
    std::string_view piece;
    bool end = false;
    while (file.Next(piece, end)) {
        line += piece;
        if (longestPiece) *longestPiece = std::max(*longestPiece, piece.size());
        if (end) {
            lines.push_back(line);
            line.clear();
        }
    }
    EXPECT_FALSE(file.Failed());
    return lines;
}

using L = std::vector<std::string>;

TEST(FileLines, BreaksAtCrLfLfOrCr) {
    const struct {
        std::string text;
        L lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\n", {"a", "b"}},  // as an old Mac editor saves it
        {"a\r\r\n", {"a", ""}},
        {"a\r", {"a"}},
        {"\r", {""}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\n\n\r\n", {"a", "", ""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    TempDir dir;
    for (const auto& c : cases) EXPECT_EQ(Lines(dir.Write("f", c.text)), c.lines) << c.text;
}

TEST(FileLines, LongLinesComeInBoundedPieces) {
    TempDir dir;
    // A CR LF split between two blocks, and a line of several blocks.
    const std::string first(65535, 'a'), second(300000, 'b');
    std::size_t longest = 0;
    EXPECT_EQ(Lines(dir.Write("f", first + "\r\n" + second + "\r"), &longest), (L{first, second}));
    // A lone CR at the end of a block ends its line too.
    EXPECT_EQ(Lines(dir.Write("f", first + "\r" + second)), (L{first, second}));
    EXPECT_EQ(Lines(dir.Write("f", std::string(65536, 'a') + "\rb")), (L{std::string(65536, 'a'), "b"}));
    EXPECT_LE(longest, 65536u);
}

TEST(FileLines, OnlyRegularFilesOpen) {
    TempDir dir;
    TFileLines file;
    EXPECT_FALSE(file.Open(dir / "missing"));
    EXPECT_FALSE(file.Open(dir.path()));
    std::string_view piece;
    bool end = false;
    EXPECT_FALSE(file.Next(piece, end));
}

}  // namespace
