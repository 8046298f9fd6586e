/*
 * Checks how file names pass between UTF-8, raw bytes and Windows-1251, first as text alone and
 * then on real files. One letter outside Windows-1251 has three outcomes: PathForLog shows ü as ?,
 * AnsiFromFileName turns it into u, and FitsAnsi says no. The last test creates, saves, loads and
 * copies under such names, and finds the PathForLog form again in an error message.
 */
#include "platform/path_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

TEST(PathNames, PathForLogShowsEveryNameInWindows1251) {
    // Each part between separators is decoded by itself: as UTF-8 where it is valid, else byte by
    // byte as Windows-1251. So the bytes CF E5 F2 FF show as Петя, while Jürgen in the same path
    // is still read as UTF-8 and shows as J?rgen.
    const struct {
        std::string path;
        std::string shown;  // UTF-8 of the ANSI text
        const char* what;
    } cases[] = {
        {"/home/u/a.txt", "/home/u/a.txt", "plain"},
        {"/home/петя/история", "/home/петя/история", "Cyrillic has Windows-1251 forms"},
        {"/home/jürgen/Müller", "/home/j?rgen/M?ller", "letters it lacks become ?, not similar letters"},
        {"/data/日本/x😀.d", "/data/?" "?/x?.d", "one ? per character, whatever its length"},
        {"/card/\xCF\xE5\xF2\xFF/a", "/card/Петя/a", "a name that is no UTF-8 shows its bytes"},
        {"/card/\xCF\xE5\xF2\xFF/Jürgen", "/card/Петя/J?rgen", "each name on its own"},
        {"/x/\xC3", "/x/Г", "a cut character makes the name no UTF-8"},
        {"/x/\xC0\x80", "/x/А\u0402", "Java's form of NUL is no UTF-8"},
        {"/x/a\nb\x01", "/x/a?b?", "control bytes"},
        {"C:\\Users\\Jürgen\\", "C:\\Users\\J?rgen\\", "backslashes separate names too"},
        {"tw/redir\\src/a.txt", "tw/redir\\src/a.txt", "each separator shown as the system's"},
        {"", "", "empty"},
    };
    // "/" in shown stands for the system's separator, which Windows shows
    // for either.
    for (const auto& c : cases) {
        std::string shown = c.shown;
        std::replace(shown.begin(), shown.end(), '/', kPathDelim);
        EXPECT_EQ(AnsiToUtf8(PathForLog(c.path)), shown) << c.what;
    }
}

TEST(PathNames, IdentifiersAndFileNamesConvertBothWays) {
    // Byte 0 is left out, since no file name can hold it. Every other byte must survive the round
    // trip, even 0x98, which has no printable character in Windows-1251.
    for (int c = 1; c < 256; ++c) {
        const std::string id(1, static_cast<char>(c));
        EXPECT_EQ(AnsiFromFileName(FileNameFromAnsi(id)), id) << "byte " << c;
    }
    EXPECT_EQ(FileNameFromAnsi(Ansi("Петя")), "Петя");
    EXPECT_EQ(AnsiFromFileName("Müller"), "Muller");  // as any UTF-8 text converts
}

TEST(PathNames, FitsAnsiAndIsUtf8) {
    // A text fits only if it is valid UTF-8 and each character has an exact Windows-1251 form; a
    // similar letter is not enough, so Müller is refused.
    const struct {
        std::string text;
        bool utf8, fits;
    } cases[] = {
        {"", true, true},         {"/a/b?", true, true},          {"/петя/№", true, true},
        {"\xC2\x98", true, true}, {"Müller", true, false},        {"日本", true, false},
        {"\xCF\xE5", false, false}, {"\xC0\x80", false, false},   {"\xED\xA0\x80", false, false},
        {"\xF0\x9F\x98", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUtf8(c.text), c.utf8) << c.text;
        EXPECT_EQ(FitsAnsi(c.text), c.fits) << c.text;
    }
}

TEST(PathNames, FilesOfAnyNameAreReadWrittenAndNamedInErrors) {
    TempDir dir;
#ifdef _WIN32
    // A Windows name is UTF-16: no bytes that are no UTF-8, no line break.
    const std::vector<std::string> names = {"Müller", "日本", "Jürgen 日本"};
#else
    const std::vector<std::string> names = {"Müller", "日本", "\xCF\xE5\xF2\xFF", "a\nb"};
#endif
    for (const std::string& name : names) {
        const std::string folder = dir / name;
        ASSERT_TRUE(CreateDir(folder)) << name;
        EXPECT_TRUE(DirectoryExists(folder));
        const std::string file = folder + "/" + name + ".txt";
        SaveFileAtomic(file, "abc");
        EXPECT_TRUE(FileExists(file));
        EXPECT_EQ(LoadFileBytes(file), "abc");
        EXPECT_TRUE(std::filesystem::is_regular_file(FsPath(file)));
        EXPECT_TRUE(CopyFileNoReplace(file, folder + "/copy"));
        EXPECT_EQ(TempDir::Read(folder + "/copy"), "abc");
    }
    try {
        LoadFileBytes(dir / "Müller/none");
        ADD_FAILURE();
    } catch (const EFOpenError& e) {
        // rfind with position 0 matches only at the start, so 0 means the message begins with this
        // text; whatever follows is left open.
        EXPECT_EQ(e.Message().rfind("Cannot open file \"" + dir / "M?ller/none" + "\".", 0), 0u) << e.Message();
    }
}

}  // namespace
