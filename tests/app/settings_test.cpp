#include "app/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "app/ini_file.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "support/scoped_env.h"
#include "support/system_skip.h"
#include "support/temp_dir.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    std::string Ini() const { return dir / "tramlo.ini"; }
    void WriteIni(const std::string& ansiText) const { dir.Write("tramlo.ini", ansiText); }
    TSettings Load() const { return LoadSettings(Ini(), dir.path()); }

    TempDir dir;
};

TEST_F(SettingsTest, MissingFileGivesTheDefaults) {
    const TSettings s = Load();
    EXPECT_EQ(s.HistIn, dir / "");
    EXPECT_EQ(s.HistOut, dir / "");
    EXPECT_FALSE(s.SubDirs);
    EXPECT_EQ(s.Nick, "Nick");
    EXPECT_EQ(s.InNick, Ansi("Я"));
    EXPECT_EQ(s.FileExistsMode, TFileExistsMode::Append);
    EXPECT_TRUE(s.GenSeconds);
    EXPECT_TRUE(s.MakeBackup);
    EXPECT_FALSE(s.SkipDuplicates);
}

TEST_F(SettingsTest, RoundTripKeepsEveryValue) {
    TSettings s;
    s.HistIn = "\"/home/u/a.rms\" \"/home/u/б.txt\"";
    s.HistOut = "/home/u/история/";
    s.SubDirs = true;
    s.Nick = Ansi("Вася");
    s.InNick = "me";
    s.FileExistsMode = TFileExistsMode::Skip;
    s.GenSeconds = false;
    s.MakeBackup = false;
    s.SkipDuplicates = true;
    SaveSettings(Ini(), s);
    const TSettings r = Load();
    EXPECT_EQ(r.HistIn, s.HistIn);
    EXPECT_EQ(r.HistOut, s.HistOut);
    EXPECT_EQ(r.SubDirs, s.SubDirs);
    EXPECT_EQ(r.Nick, s.Nick);
    EXPECT_EQ(r.InNick, s.InNick);
    EXPECT_EQ(r.FileExistsMode, s.FileExistsMode);
    EXPECT_EQ(r.GenSeconds, s.GenSeconds);
    EXPECT_EQ(r.MakeBackup, s.MakeBackup);
    EXPECT_EQ(r.SkipDuplicates, s.SkipDuplicates);
}

// ---- paths that Windows-1251 cannot spell

TEST_F(SettingsTest, PathsInWindows1251KeepTheFileInWindows1251) {
    TSettings s;
    s.HistIn = "/home/петя/";
    s.HistOut = "/home/петя/qip/";
    s.Nick = Ansi("Вася");
    SaveSettings(Ini(), s);
    const std::string text = TempDir::Read(Ini());
    EXPECT_TRUE(text.starts_with("[paths]\r\njimm=\"" + Ansi("/home/петя/") + "\"\r\n")) << text;
    const TSettings r = Load();
    EXPECT_EQ(r.HistIn, s.HistIn);
    EXPECT_EQ(r.HistOut, s.HistOut);
    EXPECT_EQ(r.Nick, s.Nick);
}

TEST_F(SettingsTest, APathThatWindows1251CannotSpellMakesTheFileUtf8) {
    WriteIni("; " + Ansi("мои настройки") + "\r\n[nicks]\r\nuser=x\r\n");
    TSettings s;
    s.HistIn = "\"/home/jürgen/日本/a.d\" \"/media/\xCF\xE5\xF2\xFF/b.d\"";
    s.HistOut = "/home/jürgen/Stažené soubory/";
    s.Nick = Ansi("Вася");
    s.InNick = Ansi("Я");
    SaveSettings(Ini(), s);
    const std::string text = TempDir::Read(Ini());
    // Every text of the file in UTF-8, the lines it kept included; a path
    // that is no UTF-8 keeps its bytes.
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF; мои настройки\r\n[nicks]\r\nuser=Вася\r\ninner=Я\r\n")) << text;
    EXPECT_NE(text.find("jimm=\"" + s.HistIn + "\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("qip=/home/jürgen/Stažené soubory/\r\n"), std::string::npos);
    const TSettings r = Load();
    EXPECT_EQ(r.HistIn, s.HistIn);
    EXPECT_EQ(r.HistOut, s.HistOut);
    EXPECT_EQ(r.Nick, s.Nick);
    EXPECT_EQ(r.InNick, s.InNick);

    // Back to Windows-1251 once every path can be written in it.
    s.HistIn = "/home/петя/";
    s.HistOut = "/out/";
    SaveSettings(Ini(), s);
    EXPECT_TRUE(TempDir::Read(Ini()).starts_with("; " + Ansi("мои настройки") + "\r\n[nicks]\r\nuser=" +
                                                 Ansi("Вася") + "\r\n"));
    EXPECT_EQ(Load().HistIn, s.HistIn);
    EXPECT_EQ(Load().Nick, s.Nick);
}

TEST_F(SettingsTest, AUtf8FileStaysUtf8WhileALineItKeepsNeedsIt) {
    WriteIni("\xEF\xBB\xBF; 日本\r\n[links]\r\nsite=https://ja.example.org/日本\r\n");
    TSettings s;
    s.HistIn = "/in/";
    SaveSettings(Ini(), s);
    const std::string text = TempDir::Read(Ini());
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF; 日本\r\n[links]\r\n")) << text;
    EXPECT_EQ(Load().HistIn, "/in/");
}

TEST_F(SettingsTest, PathsOfAFileWrittenByHandInUtf8ComeBackAsTheirBytes) {
    WriteIni("\xEF\xBB\xBF[paths]\r\nqip=/home/jürgen/\r\njimm=\"\"/x/\xCF\xE5.d\"\"\r\n[nicks]\r\nuser=Вася\r\n");
    const TSettings r = Load();
    EXPECT_EQ(r.HistOut, "/home/jürgen/");
    EXPECT_EQ(r.HistIn, "\"/x/\xCF\xE5.d\"");
    EXPECT_EQ(r.Nick, Ansi("Вася"));
}

// Blanks and double quotes at a value's ends survive: such a value is
// stored inside a pair of quotes of its own, any other one bare.
TEST_F(SettingsTest, BlanksAndQuotesAtTheEndsComeBack) {
    const struct {
        std::string value, stored;
    } cases[] = {
        {"/tmp/out dir ", "\"/tmp/out dir \""},
        {"\"Bob\"", "\"\"Bob\"\""},
        {" lead", "\" lead\""},
        {"tab\t", "\"tab\t\""},
        {"\"", "\"\"\""},
        {"half\"", "\"half\"\""},
        {" ", "\" \""},
        {"in \"the\" middle", "in \"the\" middle"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TSettings s;
        s.HistIn = " " + c.value;
        s.HistOut = c.value;
        s.Nick = c.value;
        s.InNick = c.value;
        s.ForumUrl = c.value;
        s.SiteUrl = c.value;
        SaveSettings(Ini(), s);
        EXPECT_NE(TempDir::Read(Ini()).find("\r\nuser=" + c.stored + "\r\n"), std::string::npos);
        const TSettings r = Load();
        EXPECT_EQ(r.HistIn, s.HistIn);
        EXPECT_EQ(r.HistOut, c.value);
        EXPECT_EQ(r.Nick, c.value);
        EXPECT_EQ(r.InNick, c.value);
        EXPECT_EQ(r.ForumUrl, c.value);
        EXPECT_EQ(r.SiteUrl, c.value);
    }
}

TEST_F(SettingsTest, FileLayoutAsWritten) {
    TSettings s;
    s.HistIn = "\"/a.d\"";
    s.HistOut = "/out/";
    s.InNick = Ansi("Я");
    s.FileExistsMode = TFileExistsMode::Skip;
    SaveSettings(Ini(), s);
    EXPECT_EQ(TempDir::Read(Ini()),
              "[paths]\r\njimm=\"\"/a.d\"\"\r\nqip=/out/\r\nsubdirs=0\r\n\r\n"
              "[nicks]\r\nuser=Nick\r\ninner=\xDF\r\n\r\n"
              "[options]\r\nfile_exists=2\r\ngensec=1\r\nbackup=1\r\nskip_duplicates=0\r\n"
              "\r\n[links]\r\nforum=https://forum.example.org/smaper-java\r\nsite=https://wexlor.example.org/\r\n");
}

TEST_F(SettingsTest, EmptySourceFieldComesBackEmpty) {
    TSettings s;
    s.HistIn = "";
    SaveSettings(Ini(), s);
    EXPECT_EQ(Load().HistIn, "");
}

TEST_F(SettingsTest, NumbersAndBooleansAsRead) {
    const struct {
        const char* fileExists;
        int expected;
    } cases[] = {{"abc", 0}, {"7", 2}, {"-5", 0}, {"1", 1}, {"0x2", 2}, {"", 0}, {"-1", 0}};  // never none
    for (const auto& c : cases) {
        WriteIni(std::string("[options]\nfile_exists=") + c.fileExists + "\n");
        EXPECT_EQ(static_cast<int>(Load().FileExistsMode), c.expected) << c.fileExists;
    }
    const struct {
        const char* value;
        bool expected;
        bool skipDups;  // its default is false
    } bools[] = {{"2", true, true}, {"abc", true, false}, {"0", false, false}, {"1", true, true}, {"0x0", false, false}};
    for (const auto& c : bools) {
        WriteIni(std::string("[options]\ngensec=") + c.value + "\nbackup=" + c.value + "\nskip_duplicates=" + c.value +
                 "\n");
        EXPECT_EQ(Load().GenSeconds, c.expected) << c.value;
        EXPECT_EQ(Load().MakeBackup, c.expected) << c.value;
        EXPECT_EQ(Load().SkipDuplicates, c.skipDups) << c.value;
    }
}

TEST_F(SettingsTest, LongValueIsCutAt2047) {
    TSettings s;
    s.Nick = std::string(2048, 'n');
    s.HistIn = std::string(2048, 'j');
    SaveSettings(Ini(), s);
    EXPECT_EQ(Load().Nick, std::string(2047, 'n'));
    EXPECT_EQ(Load().HistIn, std::string(2047, 'j'));
}

TEST_F(SettingsTest, OnePairOfQuotesIsRemovedFromEveryString) {
    WriteIni("[NICKS]\r\n  User = \"\"Bob\"\" \r\n[nicks]\r\ninner=x\r\n");
    EXPECT_EQ(Load().Nick, "\"Bob\"");
    EXPECT_EQ(Load().InNick, Ansi("Я"));  // only the first section of a name counts
}

TEST_F(SettingsTest, ValueExistsOnlyForAKeyOfItsOwnSection) {
    WriteIni("[NICKS]\r\n User = \r\n; inner=x\r\n[paths]\r\nqip\r\n");
    const TIniKey user{"nicks", "user"}, inner{"nicks", "inner"}, qip{"paths", "qip"}, other{"paths", "user"};
    const TIniFile ini(Ini(), {user, inner, qip, other});
    EXPECT_TRUE(ini.ValueExists(user));    // an empty value counts
    EXPECT_FALSE(ini.ValueExists(inner));  // a comment does not
    EXPECT_FALSE(ini.ValueExists(qip));    // nor a line without "="
    EXPECT_FALSE(ini.ValueExists(other));
    EXPECT_FALSE(TIniFile(Ini(), {inner}).ValueExists(user));  // not among the keys read
    EXPECT_FALSE(TIniFile(dir / "missing.ini", {user}).ValueExists(user));
}

TEST_F(SettingsTest, WritingKeepsOtherLinesAndReplacesKeysInPlace) {
    WriteIni("; my settings\r\n[nicks]\r\nUSER=old\r\nextra=1\r\n\r\n[other]\r\nk=v\r\n");
    TSettings s;
    s.InNick = "me";
    SaveSettings(Ini(), s);
    EXPECT_EQ(TempDir::Read(Ini()),
              "; my settings\r\n[nicks]\r\nuser=Nick\r\nextra=1\r\ninner=me\r\n\r\n[other]\r\nk=v\r\n\r\n"
              "[paths]\r\njimm=\"\"\r\nqip=\r\nsubdirs=0\r\n\r\n"
              "[options]\r\nfile_exists=0\r\ngensec=1\r\nbackup=1\r\nskip_duplicates=0\r\n"
              "\r\n[links]\r\nforum=https://forum.example.org/smaper-java\r\nsite=https://wexlor.example.org/\r\n");
}

TEST_F(SettingsTest, LinesAreReadAsThePlatformReadsThem) {
    WriteIni("[nicks]\nuser=a\rb\r\r\n[paths]\r\nqip=\"/x\"\r\n  [ options ]  tail\r\n; gensec=0\r\nbackup  =  0  \r");
    const TSettings s = Load();
    EXPECT_EQ(s.Nick, "a");  // a lone CR ends a line too
    EXPECT_EQ(s.HistOut, "/x");
    EXPECT_TRUE(s.GenSeconds);    // a comment
    EXPECT_FALSE(s.MakeBackup);   // a CR that ends the file is not part of the line
}

// The file as a user may have saved it: UTF-8 after a byte-order mark, lines
// ended by LF or CR alone. It reads the same, and writing makes the file
// ANSI with CR LF again.
TEST_F(SettingsTest, AFileSavedAsUtf8OrWithOtherLineEndsReadsTheSame) {
    const std::string lines[] = {"[paths]", "qip=/истории/", "[nicks]", "user=Вася", "inner=Ёж", "[options]",
                                 "file_exists=2"};
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        for (const bool utf8 : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (utf8 ? "UTF-8 " : "ANSI ") << ::testing::PrintToString(eol));
            std::string text = utf8 ? "\xEF\xBB\xBF" : "";
            for (const std::string& line : lines) text += (utf8 ? line : Ansi(line)) + eol;
            WriteIni(text);
            TSettings s = Load();
            EXPECT_EQ(s.HistOut, "/истории/");  // a path is the system's name
            EXPECT_EQ(s.Nick, Ansi("Вася"));
            EXPECT_EQ(s.InNick, Ansi("Ёж"));
            EXPECT_EQ(s.FileExistsMode, TFileExistsMode::Skip);
            s.Nick = "new";
            SaveSettings(Ini(), s);
            const std::string written = TempDir::Read(Ini());
            EXPECT_TRUE(written.starts_with("[paths]\r\nqip=" + Ansi("/истории/") + "\r\n")) << written;
            EXPECT_THAT(written, ::testing::HasSubstr("\r\nuser=new\r\ninner=" + Ansi("Ёж") + "\r\n"));
            EXPECT_EQ(Load().InNick, Ansi("Ёж"));
        }
    }
}

// An editor's UTF-8 file has no byte-order mark: a file that is well-formed
// UTF-8 with a byte beyond ASCII is read as UTF-8, any other as
// Windows-1251. Windows-1251 text is almost never well-formed UTF-8 ("Рџ"
// is: the rule reads it as "П").
TEST_F(SettingsTest, AUtf8FileWithoutAMarkIsReadAsUtf8) {
    const std::string longComment = "; " + std::string(65533, 'x') + "жж\n";  // "ж" across 64 KiB
    struct Case {
        const char* name;
        std::string text;
        std::string inner;  // as read, ANSI
    };
    const Case cases[] = {
        {"UTF-8", "[nicks]\ninner=Я\n", Ansi("Я")},
        {"UTF-8 with a letter across blocks", longComment + "[nicks]\ninner=Я\n", Ansi("Я")},
        {"Windows-1251", Ansi("[nicks]\ninner=Я\n"), Ansi("Я")},
        {"Windows-1251 with a UTF-8 line", "; Ж\n" + Ansi("[nicks]\ninner=Вася\n"), Ansi("Вася")},
        {"a character cut by a line break", "; \xD0\n\x9F\n[nicks]\ninner=\xC0\n", "\xC0"},
        {"Windows-1251 that is well-formed UTF-8", Ansi("[nicks]\ninner=Рџ\n"), Ansi("П")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni(c.text);
        EXPECT_EQ(Load().InNick, c.inner);
    }
    // Written anew in Windows-1251, the comment too.
    WriteIni("; Жук\n[nicks]\ninner=Я\n");
    SaveSettings(Ini(), Load());
    EXPECT_TRUE(TempDir::Read(Ini()).starts_with(Ansi("; Жук\r\n[nicks]\r\ninner=Я\r\n")));
}

// A character of a UTF-8 file that two blocks of the reader share is kept
// whole when the file is written anew.
TEST_F(SettingsTest, ALongUtf8LineIsWrittenAnewWhole) {
    const std::string comment = "; " + std::string(65530, 'x') + "жж";  // the first "ж" across 64 KiB
    WriteIni("\xEF\xBB\xBF" + comment + "\r\n[nicks]\r\nuser=Вася\r\n");
    TSettings s = Load();
    EXPECT_EQ(s.Nick, Ansi("Вася"));
    SaveSettings(Ini(), s);
    EXPECT_TRUE(TempDir::Read(Ini()).starts_with(Ansi(comment) + "\r\n[nicks]\r\nuser=" + Ansi("Вася") + "\r\n"));
}

#ifndef _WIN32
// A text line of a file's length, written in blocks so that it is never held whole.
void WriteLongLine(std::ofstream& f, const std::string& head, std::size_t length, char fill) {
    f << head;
    const std::string block(1 << 20, fill);
    for (std::size_t n = 0; n < length; n += block.size()) f.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), length - n)));
    f << "\r\n";
}

// Kilobytes of the process's memory: its resident size now ("VmRSS") or at its peak ("VmHWM").
long MemoryKb(const char* which) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(which)) return std::atol(line.c_str() + std::string_view(which).size() + 1);
    return -1;
}

#endif

TEST_F(SettingsTest, AHugeFileIsReadAndWrittenInLittleMemory) {
    SKIP_ON_WINDOWS("measured in a child process by fork and /proc");
#ifndef _WIN32
    constexpr std::size_t kHuge = 8u << 20;
    {
        std::ofstream f(Ini(), std::ios::binary);
        f << "[nicks]\r\n";
        WriteLongLine(f, "user=", kHuge, 'n');
        f << "inner=me\r\n[other]\r\n";
        WriteLongLine(f, "big=\"", kHuge, 'b');
        f << "[options]\r\nbackup=0\r\n";
    }
    // Read and written in a child process, whose memory growth tells.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const long start = MemoryKb("VmRSS:");
        TSettings s = LoadSettings(Ini(), "/opt/tramlo");
        if (s.Nick != std::string(2047, 'n') || s.InNick != "me" || s.MakeBackup) ::_exit(1);
        s.Nick = "new";
        SaveSettings(Ini(), s);
        ::_exit(MemoryKb("VmHWM:") - start < 4 * 1024 ? 0 : 2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 1) << "values read";
    EXPECT_NE(WEXITSTATUS(status), 2) << "memory used";
    const TSettings s = Load();
    EXPECT_EQ(s.Nick, "new");
    EXPECT_EQ(s.InNick, "me");
    // The line the program does not know stays whole.
    const std::string text = TempDir::Read(Ini());
    const std::size_t big = text.find("\r\nbig=\"");
    ASSERT_NE(big, std::string::npos);
    EXPECT_EQ(text.find_first_not_of('b', big + 7), big + 7 + kHuge);
    EXPECT_EQ(text.substr(big + 7 + kHuge, 11), "\r\n[options]");
    EXPECT_EQ(text.substr(0, big), "[nicks]\r\nuser=new\r\ninner=me\r\n[other]");
#endif
}

TEST_F(SettingsTest, FailedWriteNamesTheFile) {
    dir.Write("file", "x");
    const std::string ini = dir / "file/tramlo.ini";
    try {
        SaveSettings(ini, TSettings{});
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + ini);
    }
}

TEST_F(SettingsTest, WritingCreatesTheSettingsFolder) {
    // Under any name, whether Windows-1251 can spell it or not.
#ifdef _WIN32
    // A Windows name is UTF-16: no bytes that are no UTF-8.
    for (const char* folder : {"config/tramlo", "jürgen/日本/tramlo"}) {
#else
    for (const char* folder : {"config/tramlo", "jürgen/日本/tramlo", "\xCF\xE5\xF2\xFF/tramlo"}) {
#endif
        const std::string ini = dir / folder + "/tramlo.ini";
        SaveSettings(ini, TSettings{});
        EXPECT_EQ(LoadSettings(ini, "/x").Nick, "Nick") << folder;
    }
}

TEST_F(SettingsTest, FailedWriteNamesTheFileAsTheLogShowsIt) {
    dir.Write("Müller", "x");
    try {
        SaveSettings(dir / "Müller/tramlo.ini", TSettings{});
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + dir / "M?ller/tramlo.ini");
    }
}

TEST_F(SettingsTest, AKeptLineIsConvertedWhereverItsPiecesBreak) {
    // A line longer than a block of the reader, of two-byte characters, so
    // that a block ends inside one.
    std::string line = "; ";
    for (int i = 0; i < 40000; ++i) line += "ж";
    WriteIni("\xEF\xBB\xBF" + line + "\r\n");
    SaveSettings(Ini(), TSettings{});
    EXPECT_TRUE(TempDir::Read(Ini()).starts_with(Utf8ToAnsi(line) + "\r\n\r\n[paths]"));
}

TEST_F(SettingsTest, PathBesideAWritableExecutableFolder) {
    EXPECT_EQ(SettingsPath(dir.path()), dir.path() + kPathDelim + "tramlo.ini");
    EXPECT_EQ(SettingsPath((dir / "")), dir / "tramlo.ini");
}

TEST_F(SettingsTest, PathUnderTheApplicationDataFolderOtherwise) {
    SKIP_ON_POSIX("%APPDATA% is Windows's; PathUnderTheConfigurationFolderOtherwise tests POSIX");
    const std::string noWrite = dir / "missing";  // not writable: it does not exist
    const ScopedEnv appData("APPDATA", (dir / "roaming").c_str());
    EXPECT_EQ(SettingsPath(noWrite), dir / "roaming\\Tramlo\\tramlo.ini");
    // Written there the first time, folder and all, and read back.
    TSettings s;
    s.Nick = Ansi("Вася");  // the field is ANSI
    SaveSettings(SettingsPath(noWrite), s);
    EXPECT_EQ(LoadSettings(SettingsPath(noWrite), noWrite).Nick, Ansi("Вася"));
    EXPECT_TRUE(std::filesystem::exists(FsPath(dir / "roaming/Tramlo/tramlo.ini")));
}

TEST_F(SettingsTest, PathUnderTheConfigurationFolderOtherwise) {
    SKIP_ON_WINDOWS("XDG_CONFIG_HOME and HOME are POSIX's; PathUnderTheApplicationDataFolderOtherwise tests Windows");
    const std::string noWrite = dir / "missing";  // not writable: it does not exist
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", (dir / "xdg").c_str());
        EXPECT_EQ(SettingsPath(noWrite), dir / "xdg/tramlo/tramlo.ini");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", (dir / "jürgen/\xCF\xE5").c_str());
        EXPECT_EQ(SettingsPath(noWrite), dir / "jürgen/\xCF\xE5/tramlo/tramlo.ini");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", dir.path().c_str());
        EXPECT_EQ(SettingsPath(noWrite), dir / ".config/tramlo/tramlo.ini");
    }
}

// An installed program's folder is not the user's: the source is the home
// folder and the output folder "Tramlo" inside it.
TEST_F(SettingsTest, DefaultFoldersOfAnInstalledProgram) {
#ifdef _WIN32
    // The home folder is %USERPROFILE%.
    ScopedEnv home("USERPROFILE", (dir / "home").c_str());
    const std::vector<std::string> exeDirs = {dir / "missing/bin"};
#else
    ScopedEnv home("HOME", (dir / "home").c_str());
    const std::vector<std::string> exeDirs = {"/nonexistent/bin", dir / "ro"};
#endif
    for (const std::string& exeDir : exeDirs) {
        SCOPED_TRACE(exeDir);
#ifndef _WIN32
        if (exeDir == dir / "ro") {
            // Root writes into a folder without write permission: only a
            // read-only file system shows the case.
            std::filesystem::create_directories(exeDir);
            if (::geteuid() != 0 || ::mount("ro", exeDir.c_str(), "tmpfs", MS_RDONLY, "size=16k") != 0) continue;
        }
#endif
        const TSettings s = LoadSettings(dir / "none.ini", exeDir);
        EXPECT_EQ(s.HistIn, dir / "home/");
        EXPECT_EQ(s.HistOut, dir / "home/Tramlo/");
        EXPECT_FALSE(DefaultFolders(exeDir).BesideProgram);
#ifndef _WIN32
        if (exeDir == dir / "ro") ::umount(exeDir.c_str());
#endif
    }
    EXPECT_TRUE(DefaultFolders(dir.path()).BesideProgram);
    EXPECT_EQ(DefaultFolders(dir.path()).Output, dir / "");
}

// A program in a system folder (/usr, /opt, Program Files) is installed
// whoever runs it, though root or an administrator may write there: its
// folder is neither searched nor written, and its settings are the user's.
TEST_F(SettingsTest, AProgramInASystemFolderIsInstalled) {
#ifdef _WIN32
    ScopedEnv home("USERPROFILE", (dir / "home").c_str());
    ScopedEnv config("APPDATA", (dir / "config").c_str());
    const std::string settings = dir / "config/Tramlo/tramlo.ini";
#else
    ScopedEnv home("HOME", (dir / "home").c_str());
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").c_str());
    const std::string settings = dir / "config/tramlo/tramlo.ini";
#endif
    const std::string exeDir = dir / "sys/tramlo/bin";
    std::filesystem::create_directories(FsPath(exeDir));  // writable
    const std::vector<std::string> systemFolders{dir / "other", dir / "sys"};
    EXPECT_TRUE(ProgramInstalled(exeDir, systemFolders));
    const TDefaultFolders folders = DefaultFolders(exeDir, systemFolders);
    EXPECT_FALSE(folders.BesideProgram);
    EXPECT_EQ(folders.Source, dir / "home/");
    EXPECT_EQ(folders.Output, dir / "home/Tramlo/");
    EXPECT_EQ(SettingsPath(exeDir, systemFolders), settings);
    // Elsewhere it is the program's own folder.
    EXPECT_FALSE(ProgramInstalled(exeDir, {dir / "sy", dir / "sys/tramlo/bin2"}));
    EXPECT_TRUE(DefaultFolders(exeDir, {}).BesideProgram);
    EXPECT_EQ(SettingsPath(exeDir, {}), dir / "sys/tramlo/bin/tramlo.ini");
}

}  // namespace
