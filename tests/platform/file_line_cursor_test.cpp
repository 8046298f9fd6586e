#include "platform/file_line_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/line_cursor.h"
#include "support/temp_dir.h"

namespace {

// The lines of a text as the text cursor walks them, up to the first NUL.
std::vector<std::string> CursorLines(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    for (TLineCursor c(text); !c.AtEnd(); c.Next()) lines.emplace_back(c.Line());
    return lines;
}

// The lines of a file read in blocks of BlockSize bytes; the look-ahead at
// each line must be the line that follows it.
std::vector<std::string> FileLines(const std::string& path, std::size_t BlockSize) {
    std::vector<std::string> lines, peeked;
    TFileLineCursor f(path, BlockSize);
    for (; !f.AtEnd(); f.Next()) {
        EXPECT_EQ(f.Number(), lines.size() + 1);
        lines.emplace_back(f.Line());
        std::string_view next;
        if (f.PeekNext(next)) peeked.emplace_back(next);
    }
    if (!lines.empty()) {
        EXPECT_EQ(peeked, std::vector<std::string>(lines.begin() + 1, lines.end()));
    }
    return lines;
}

}  // namespace

// Blocks of one byte up to the usual size put every line break on a block
// boundary somewhere; the lines must be those of the whole text.
TEST(FileLineCursor, SameLinesAsTheWholeTextInAnyBlockSize) {
    const std::string longLine(600'000, 'x');
    const std::string cases[] = {
        "",
        "a",
        "a\r\n",
        "a\r\nb",
        "\r\n\r\n",
        "\n",
        "\r",
        "a\rb\nc\r\n\nd\r\r\n",
        "a\r\n\r\n",
        "sep\rhead\ra\rb\r\r",  // an empty last line after a lone CR
        std::string("x\0y\r\nz", 6),
        std::string("\0abc", 4),
        "------\r\nNick (10:00:00 01/02/2007)\r\ntext\r\n\r\n",
        longLine + "\r\n" + "b" + "\r",
        std::string(TFileLineCursor::kBlockSize - 1, 'a') + "\r\nb",
        std::string(TFileLineCursor::kBlockSize, 'a') + "\nb\r\n",
    };
    TempDir dir;
    for (const std::string& text : cases) {
        const std::string path = dir.Write("f.txt", text);
        const auto expected = CursorLines(text);
        for (const std::size_t block : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), TFileLineCursor::kBlockSize}) {
            if (text.size() > 100'000 && block < 7) continue;  // long enough with larger blocks
            EXPECT_EQ(FileLines(path, block), expected) << "text of " << text.size() << " bytes, block " << block;
        }
    }
}

TEST(FileLineCursor, TellsWhetherOnlyNulBytesFollowTheText) {
    struct Case {
        std::string text;
        bool onlyNuls;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", true},
        {std::string("a\r\n\0\0\0", 6), true},
        {"a\r\n" + std::string(100'000, '\0'), true},
        {std::string("a\0b\r\n", 6), false},
        {"a\r\n" + std::string(100'000, '\0') + "b", false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        for (const std::size_t block : {std::size_t(3), TFileLineCursor::kBlockSize}) {
            TFileLineCursor lines(dir.Write("f.txt", c.text), block);
            while (!lines.AtEnd()) lines.Next();
            EXPECT_EQ(lines.OnlyNulsAfterText(), c.onlyNuls) << c.text.size() << " bytes, block " << block;
        }
    }
}

TEST(FileLineCursor, MissingFileFailsToOpen) {
    TempDir dir;
    EXPECT_THROW(TFileLineCursor(dir / "none.txt"), EFOpenError);
}
