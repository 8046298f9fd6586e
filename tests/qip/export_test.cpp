#include "qip/export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp1251.h"
#include "support/file_size_limit.h"
#include "support/log_capture.h"
#include "support/qip_builders.h"
#include "support/temp_dir.h"

namespace {

constexpr TFileExistsMode Append = TFileExistsMode::Append;
constexpr TFileExistsMode Replace = TFileExistsMode::Replace;
constexpr TFileExistsMode Skip = TFileExistsMode::Skip;

TDateTime At(int h, int m, int s) { return EncodeDate(2007, 3, 5) + EncodeTime(h, m, s); }

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(FsPath(folder))) r.push_back(Utf8Of(e.path().filename()));
    std::sort(r.begin(), r.end());
    return r;
}

class Export : public ::testing::Test {
protected:
    Export() {
        h.OnLog = log.Proc();
        h.OwnNick = "Я";
        h.Clock = [] { return EncodeDate(2007, 3, 5) + EncodeTime(14, 25, 30); };
    }
    void Run(TFileExistsMode mode) { ExportQIP(h, folder, mode); }
    std::string Read(const std::string& name) const { return TempDir::Read(dir / name); }

    TempDir dir;
    std::string folder = (dir / "");
    THistory h;
    LogCapture log;
};

const std::string kIn(QIPFileBuilder::kIn);
const std::string kOut(QIPFileBuilder::kOut);

}  // namespace

TEST_F(Export, WritesOneFilePerContact) {
    h.AddMessage(false, "12345", "Аня", "привет\r\nкак дела", At(9, 5, 7));
    h.AddMessage(true, "777", "ignored", "", At(9, 6, 0));
    h.AddMessage(true, "12345", "ignored", "ok", At(9, 7, 0));
    Run(Replace);
    EXPECT_EQ(Read("12345.txt"), QIPFileBuilder()
                                     .Block(false, Ansi("Аня"), "09:05:07 05/03/2007", {Ansi("привет"), Ansi("как дела")})
                                     .Block(true, Ansi("Я"), "09:07:00 05/03/2007", {"ok"})
                                     .Bytes());
    EXPECT_EQ(Read("777.txt"), kOut + "\r\n" + Ansi("Я") + " (09:06:00 05/03/2007)\r\n\r\n\r\n");
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "[S] С контактом 12345 сообщений: 2", "Файл сохранен под именем '12345.txt'.", "",
                             "[S] С контактом 777 сообщений: 1", "Файл сохранен под именем '777.txt'.", ""}));
}

TEST_F(Export, NothingToExport) {
    Run(Append);
    EXPECT_TRUE(Names(dir.path()).empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Export, NoNulByteAndOneHeaderLine) {
    h.OwnNick = std::string("me\0", 3);
    h.AddMessage(false, "1", "An\r\nn", std::string("a\0b", 3), At(9, 0, 0));
    h.AddMessage(false, "1", "x", "\xC0\x80", At(9, 0, 1));  // U+0000 in modified UTF-8
    h.AddMessage(true, "1", "", "c", At(9, 0, 2));
    Run(Replace);
    EXPECT_EQ(Read("1.txt"), QIPFileBuilder()
                                 .Block(false, "An  n", "09:00:00 05/03/2007", {"a?b"})
                                 .Block(false, "x", "09:00:01 05/03/2007", {"?"})
                                 .Block(true, "me?", "09:00:02 05/03/2007", {"c"})
                                 .Bytes());
}

// Every file written reads back as written: a text line that equals a
// separator line gets a blank after it, and every line break is a CR LF.
TEST_F(Export, TextsAreWrittenSoThatTheyReadBack) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\rb\r", {"a", "", "b", ""}},
        {kIn, {kIn + " "}},
        {"x\n" + kOut + "\r\n" + kIn + "\ny", {"x", kOut + " ", kIn + " ", "y"}},
        {kIn + "-", {kIn + "-"}},
        {"-" + kIn, {"-" + kIn}},
        {kIn + " ", {kIn + " "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        h.ClearAll();
        std::filesystem::remove(dir / "1.txt");
        h.AddMessage(false, "1", "A", c.text, At(9, 0, 0));
        Run(Replace);
        EXPECT_EQ(Read("1.txt"), QIPFileBuilder().Block(false, "A", "09:00:00 05/03/2007", c.lines).Bytes());
        // Appending to it reads it whole and keeps the text as it reads.
        h.ClearAll();
        log.lines.clear();
        h.AddMessage(false, "1", "A", "later", At(10, 0, 0));
        Run(Append);
        EXPECT_EQ(Read("1.txt"), QIPFileBuilder()
                                     .Block(false, "A", "09:00:00 05/03/2007", c.lines)
                                     .Block(false, "A", "10:00:00 05/03/2007", {"later"})
                                     .Bytes());
        EXPECT_EQ(log.lines.at(1), "Файл сохранен под именем '1.txt'.");
    }
}

TEST_F(Export, SelectsMessagesAsTheContactWasRegistered) {
    h.AddMessage(false, "Abc", "n", "first", At(9, 0, 0));
    h.AddMessage(false, "abc", "n", "second", At(9, 1, 0));
    h.AddMessage(false, Ansi("ЮЛЯ"), "n", "third", At(9, 2, 0));
    h.AddMessage(false, Ansi("юля"), "n", "fourth", At(9, 3, 0));
    Run(Replace);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"Abc.txt", "ЮЛЯ.txt"}));
    EXPECT_EQ(Read("Abc.txt"), QIPFileBuilder()
                                   .Block(false, "n", "09:00:00 05/03/2007", {"first"})
                                   .Block(false, "n", "09:01:00 05/03/2007", {"second"})
                                   .Bytes());
    EXPECT_EQ(log.lines[0], "[S] С контактом Abc сообщений: 2");
    EXPECT_EQ(log.lines[3], "[S] С контактом ЮЛЯ сообщений: 2");
}

TEST_F(Export, AppendMergesOldAndNewInTimeOrder) {
    dir.Write("12345.txt", QIPFileBuilder()
                               .Block(false, "Ann", "09:00:00 05/03/2007", {"old 9:00"})
                               .Block(true, "OldMe", "10:00:00 05/03/2007", {"old 10:00"})
                               .Bytes());
    h.AddMessage(false, "12345", "Ann", "new 9:30", At(9, 30, 0));
    h.AddMessage(false, "12345", "Ann", "new 10:00", At(10, 0, 0));
    Run(Append);
    EXPECT_EQ(Read("12345.txt"), QIPFileBuilder()
                                     .Block(false, "Ann", "09:00:00 05/03/2007", {"old 9:00"})
                                     .Block(false, "Ann", "09:30:00 05/03/2007", {"new 9:30"})
                                     .Block(false, "Ann", "10:00:00 05/03/2007", {"new 10:00"})
                                     .Block(true, Ansi("Я"), "10:00:00 05/03/2007", {"old 10:00"})
                                     .Bytes());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"[S] С контактом 12345 сообщений: 4",
                                                   "Файл сохранен под именем '12345.txt'.", ""}));

    // The same source again: nothing is de-duplicated.
    h.Clear();
    h.AddMessage(false, "12345", "Ann", "new 9:30", At(9, 30, 0));
    Run(Append);
    EXPECT_EQ(log.lines[3], "[S] С контактом 12345 сообщений: 5");
}

TEST_F(Export, AppendLeavesOldTimesAlone) {
    h.GenSeconds = true;
    dir.Write("1.txt", QIPFileBuilder()
                           .Block(false, "A", "09:00:00 05/03/2007", {"old"})
                           .Block(false, "A", "09:00:00 05/03/2007", {"old"})
                           .Bytes());
    h.AddMessage(false, "1", "A", "new", At(9, 0, 0));
    h.AddMessage(false, "1", "A", "new", At(9, 0, 0));
    Run(Append);
    EXPECT_EQ(Read("1.txt"), QIPFileBuilder()
                                 .Block(false, "A", "09:00:00 05/03/2007", {"new"})
                                 .Block(false, "A", "09:00:00 05/03/2007", {"old"})
                                 .Block(false, "A", "09:00:00 05/03/2007", {"old"})
                                 .Block(false, "A", "09:00:01 05/03/2007", {"new"})
                                 .Bytes());
}

// An existing file that is not read whole stays byte for byte, and the
// contact's new messages wait: writing them would lose what was not read.
TEST_F(Export, AppendNeverRewritesAFileItCannotReadWhole) {
    const std::string block = QIPFileBuilder().Block(false, "A", "08:00:00 05/03/2007", {"old"}).Bytes();
    const std::string refused[] = {
        "\xEF\xBB\xBF" + block,                          // a byte-order mark
        "\r\n" + block,                                  // an empty first line
        "shopping list\r\nmilk\r\n",                     // notes
        "notes",                                         // notes on one line
        block + "b" + std::string(1, '\0') + "c\r\n",     // a NUL inside a message
    };
    h.MakeBackup = true;
    for (const std::string& old : refused) {
        SCOPED_TRACE(old);
        dir.Write("1.txt", old);
        h.ClearAll();
        log.lines.clear();
        h.AddMessage(false, "1", "A", "new", At(9, 0, 0));
        h.AddMessage(false, "2", "B", "new", At(9, 0, 0));
        Run(Append);
        EXPECT_EQ(Read("1.txt"), old);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"[S] Ошибка при экспорте истории с 1",
                                                       "[S] С контактом 2 сообщений: 1",
                                                       "Файл сохранен под именем '2.txt'.", ""}));
        std::filesystem::remove_all(dir / "20070305_142530");
        std::filesystem::remove(dir / "2.txt");
    }
}

TEST_F(Export, AppendReadsWhatAFileHoldsWhole) {
    const std::string old = QIPFileBuilder().Block(false, "A", "08:00:00 05/03/2007", {"old", "last"}).Bytes();
    const std::string merged = QIPFileBuilder()
                                   .Block(false, "A", "08:00:00 05/03/2007", {"old", "last"})
                                   .Block(false, "A", "09:00:00 05/03/2007", {"new"})
                                   .Bytes();
    const std::string kept[] = {
        old + std::string(100, '\0'),      // NUL padding after a crash
        old.substr(0, old.size() - 2),     // the closing line trimmed
        old.substr(0, old.size() - 4),     // and the last line break
    };
    for (const std::string& bytes : kept) {
        SCOPED_TRACE(bytes);
        dir.Write("1.txt", bytes);
        h.Clear();
        h.AddMessage(false, "1", "A", "new", At(9, 0, 0));
        Run(Append);
        EXPECT_EQ(Read("1.txt"), merged);
    }
    // An empty file holds nothing to lose.
    dir.Write("1.txt", "");
    h.Clear();
    h.AddMessage(false, "1", "A", "new", At(9, 0, 0));
    Run(Append);
    EXPECT_EQ(Read("1.txt"), QIPFileBuilder().Block(false, "A", "09:00:00 05/03/2007", {"new"}).Bytes());
}

TEST_F(Export, ReplaceAndSkipModes) {
    const std::string old = QIPFileBuilder().Block(false, "A", "08:00:00 05/03/2007", {"old"}).Bytes();
    const std::string fresh = QIPFileBuilder().Block(false, "A", "09:00:00 05/03/2007", {"new"}).Bytes();
    {
        const TFileExistsMode mode = Replace;
        for (const bool backup : {false, true}) {
            h.MakeBackup = backup;
            dir.Write("1.txt", old);
            h.ClearAll();  // a run of its own
            h.AddMessage(false, "1", "A", "new", At(9, 0, 0));
            Run(mode);
            EXPECT_EQ(Read("1.txt"), fresh);
            // With backups on, the replaced file is kept as appending keeps it.
            if (backup) {
                EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"1.txt", "20070305_142530"}));
                EXPECT_EQ(Read("20070305_142530/1.txt"), old);
                std::filesystem::remove_all(dir / "20070305_142530");
            } else {
                EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"1.txt"});
            }
        }
    }
    // A replaced file that cannot be backed up stays as it was.
    h.ClearAll();
    h.MakeBackup = true;
    std::filesystem::create_directories(dir / "bk/1.txt");  // no copy can take the name
    h.BackupDir = dir / "bk";
    dir.Write("1.txt", old);
    h.AddMessage(false, "1", "A", "new", At(9, 0, 0));
    EXPECT_EQ(ExportQIP(h, folder, Replace), 1);  // a contact not saved
    EXPECT_EQ(Read("1.txt"), old);
    std::filesystem::remove_all(dir / "bk");
    h.ClearAll();
    h.MakeBackup = false;

    log.lines.clear();
    dir.Write("1.txt", old);
    h.ClearAll();
    h.AddMessage(false, "1", "A", "new", At(9, 0, 0));
    h.AddMessage(false, "2", "B", "new", At(9, 0, 0));
    Run(Skip);
    EXPECT_EQ(Read("1.txt"), old);
    EXPECT_EQ(Read("2.txt"), QIPFileBuilder().Block(false, "B", "09:00:00 05/03/2007", {"new"}).Bytes());
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "[S] С контактом 1 сообщений: 1", "Файл не сохранен, т.к. '1.txt' уже существует.", "",
                             "[S] С контактом 2 сообщений: 1", "Файл сохранен под именем '2.txt'.", ""}));
}

// Two source files of one contact in one run: the second adds to what the
// first one wrote, whatever the mode; the mode decides about the file that
// was there before the run.
TEST_F(Export, AFileTheRunWroteIsAppendedToInEveryMode) {
    const std::string old = QIPFileBuilder().Block(false, "A", "08:00:00 05/03/2007", {"old"}).Bytes();
    struct Case {
        TFileExistsMode mode;
        bool existed;
        std::string expected;
    };
    const std::string both = QIPFileBuilder()
                                 .Block(false, "A", "09:00:00 05/03/2007", {"first"})
                                 .Block(false, "A", "10:00:00 05/03/2007", {"second"})
                                 .Bytes();
    const Case cases[] = {
        {Replace, false, both}, {Skip, false, both}, {Append, false, both}, {Replace, true, both}, {Skip, true, old},
        {Append, true, old + both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.mode) << (c.existed ? " over an old file" : ""));
        std::filesystem::remove(dir / "1.txt");
        if (c.existed) dir.Write("1.txt", old);
        h.ClearAll();
        h.MakeBackup = true;
        h.AddMessage(false, "1", "A", "first", At(9, 0, 0));
        Run(c.mode);
        h.Clear();
        log.lines.clear();
        h.AddMessage(false, "1", "A", "second", At(10, 0, 0));
        Run(c.mode);
        EXPECT_EQ(Read("1.txt"), c.expected);
        if (c.mode != Skip || !c.existed) {
            const int count = c.existed && c.mode == Append ? 3 : 2;
            EXPECT_EQ(log.lines, (std::vector<std::string>{"[S] С контактом 1 сообщений: " + std::to_string(count),
                                                           "Файл сохранен под именем '1.txt'.", ""}));
        }
        // Only a file that was there before the run is backed up, and only
        // when it changes.
        EXPECT_EQ(std::filesystem::exists(dir / "20070305_142530/1.txt"), c.existed && c.mode != Skip);
        std::filesystem::remove_all(dir / "20070305_142530");
    }
    // The next run decides about the file by its mode again.
    h.ClearAll();
    h.AddMessage(false, "1", "A", "third", At(11, 0, 0));
    Run(Replace);
    EXPECT_EQ(Read("1.txt"), QIPFileBuilder().Block(false, "A", "11:00:00 05/03/2007", {"third"}).Bytes());
}

TEST_F(Export, ContactsThatCannotBeFileNames) {
    const std::vector<std::string> bad = {"../x", "a/b", "..\\x", "c:x", "a*", "a?", "a\"b", "<a", "a>", "a|b",
                                          "a\tb", "a\r\nb", std::string("a\0b", 3)};
    // Control bytes show as "?": a name never makes a log line of its own.
    const std::vector<std::string> shown = {"../x", "a/b", "..\\x", "c:x", "a*", "a?", "a\"b", "<a", "a>", "a|b",
                                            "a?b", "a??b", "a?b"};
    for (const auto& c : bad) h.AddMessage(false, c, "n", "t", At(9, 0, 0));
    h.AddMessage(false, "good", "n", "t", At(9, 0, 0));
    const std::string outside = (dir / "../x.txt");
    Run(Replace);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"good.txt"});
    EXPECT_FALSE(std::filesystem::exists(outside));
    ASSERT_EQ(log.lines.size(), bad.size() + 3);
    for (std::size_t i = 0; i < bad.size(); ++i)
        EXPECT_EQ(log.lines[i], "[S] Ошибка при экспорте истории с " + shown[i]);
    EXPECT_EQ(log.lines[bad.size()], "[S] С контактом good сообщений: 1");
}

TEST_F(Export, ABadOldFileSkipsOnlyItsContact) {
    const std::string old = QIPFileBuilder()
                                .Block(false, "A", "12:61:00 05/03/2007", {"bad"})
                                .Block(false, "A", "13:00:00 05/03/2007", {"old"})
                                .Bytes();
    dir.Write("1.txt", old);
    h.MakeBackup = true;
    h.AddMessage(false, "1", "A", "new", At(9, 0, 0));
    h.AddMessage(false, "2", "B", "new", At(9, 0, 0));
    Run(Append);
    EXPECT_EQ(Read("1.txt"), old);
    // A file that stays as it was is not backed up.
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"1.txt", "2.txt"}));
    EXPECT_EQ(h.Count(), 2);  // nothing of the file was merged
    EXPECT_EQ(log.lines, (std::vector<std::string>{"[S] Ошибка при экспорте истории с 1",
                                                   "[S] С контактом 2 сообщений: 1",
                                                   "Файл сохранен под именем '2.txt'.", ""}));
}

TEST_F(Export, AFailedSaveLeavesTheOldFile) {
    SKIP_WITHOUT_FILE_SIZE_LIMIT();
    const std::string old = QIPFileBuilder().Block(false, "A", "08:00:00 05/03/2007", {"old"}).Bytes();
    dir.Write("1.txt", old);
    h.AddMessage(false, "1", "A", std::string(4000, 'x'), At(9, 0, 0));
    {
        FileSizeLimit full(1024);
        Run(Append);
    }
    EXPECT_EQ(Read("1.txt"), old);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"1.txt"});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"[S] С контактом 1 сообщений: 2",
                                                   "[S] Ошибка при экспорте истории с 1"}));
}

TEST_F(Export, BackupsAcrossSourceFilesOfOneRun) {
    h.MakeBackup = true;
    const std::string old = QIPFileBuilder().Block(false, "A", "08:00:00 05/03/2007", {"old"}).Bytes();
    dir.Write("1.txt", old);
    // Two source files of one run hold messages of the same contact.
    h.AddMessage(false, "1", "A", "first", At(9, 0, 0));
    Run(Append);
    h.Clear();
    h.AddMessage(false, "1", "A", "second", At(10, 0, 0));
    Run(Append);
    EXPECT_EQ(Read("1.txt"), QIPFileBuilder()
                                 .Block(false, "A", "08:00:00 05/03/2007", {"old"})
                                 .Block(false, "A", "09:00:00 05/03/2007", {"first"})
                                 .Block(false, "A", "10:00:00 05/03/2007", {"second"})
                                 .Bytes());
    EXPECT_EQ(Read("20070305_142530/1.txt"), old);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"1.txt", "20070305_142530"}));

    // A backup that fails skips the contact without a further line.
    h.ClearAll();
    log.lines.clear();
    std::filesystem::remove(dir / "20070305_142530/1.txt");
    std::filesystem::create_directory(dir / "20070305_142530/1.txt");
    h.BackupDir = dir / "20070305_142530";
    h.AddMessage(false, "1", "A", "third", At(11, 0, 0));
    Run(Append);
    EXPECT_EQ(log.lines, std::vector<std::string>{"[S] Не удалось скопировать файл " + (dir / "1.txt. Файл пропущен.")});
}

// The device names of Windows stand for the device in every folder: a
// contact "nul" would be written into the null device and lost. Windows
// refuses them (and names ending in a dot or a blank, which it would cut
// short) as it refuses other invalid names; Linux writes them as files.
TEST_F(Export, ContactsNamedAfterWindowsDevices) {
    const std::vector<std::string> devices = {"nul", "CON", "Aux", "prn", "com1", "LPT9", "nul.x", "x.", "x ", "CONIN$", "clock$"};
    for (const auto& c : devices) h.AddMessage(false, c, "n", "t", At(9, 0, 0));
    h.AddMessage(false, "com10", "n", "t", At(9, 0, 0));
    Run(Replace);
#ifdef _WIN32
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"com10.txt"});
    ASSERT_EQ(log.lines.size(), devices.size() + 3);
    for (std::size_t i = 0; i < devices.size(); ++i)
        EXPECT_EQ(log.lines[i], "[S] Ошибка при экспорте истории с " + devices[i]);
#else
    EXPECT_EQ(Names(dir.path()).size(), devices.size() + 1);
    EXPECT_EQ(Read("nul.txt"), kIn + "\r\nn (09:00:00 05/03/2007)\r\nt\r\n\r\n");
#endif
}

TEST_F(Export, AnIdentifierAsLongAsAFileNameMayBe) {
    // 250 bytes and ".txt" are within the 255 bytes of a name.
    const std::string id(250, '7');
    h.AddMessage(false, id, "n", "t", At(9, 0, 0));
    Run(Replace);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{id + ".txt"});
    EXPECT_EQ(log.lines[1], "Файл сохранен под именем '" + id + ".txt'.");
}

TEST_F(Export, TellsOnceBeforeWritingWhenThereIsAContact) {
    int calls = 0;
    const TBeforeWriting count = [&] {
        ++calls;
        EXPECT_TRUE(Names(dir.path()).empty());  // before anything is written
    };
    ExportQIP(h, folder, Replace, count);
    EXPECT_EQ(calls, 0);
    h.AddMessage(false, "1", "n", "t", At(9, 0, 0));
    h.AddMessage(false, "2", "n", "t", At(9, 0, 0));
    ExportQIP(h, folder, Replace, count);
    EXPECT_EQ(calls, 1);
}

// ---- appending without duplicates

namespace {

class ExportSkippingDuplicates : public Export {
protected:
    ExportSkippingDuplicates() { h.SkipDuplicates = true; }
};

}  // namespace

TEST_F(ExportSkippingDuplicates, AddsOnlyWhatTheFileDoesNotHold) {
    dir.Write("1.txt", QIPFileBuilder()
                           .Block(false, "Ann", "09:00:00 05/03/2007", {"hello", "there"})
                           .Block(true, "OldMe", "09:01:00 05/03/2007", {"hi"})
                           .Bytes());
    // The old messages again (the nick does not count), and the new ones
    // with those that differ in one thing only.
    h.AddMessage(false, "1", "Other", "hello\r\nthere", At(9, 0, 0));
    h.AddMessage(true, "1", "me", "hi", At(9, 1, 0));
    h.AddMessage(true, "1", "Ann", "hello\r\nthere", At(9, 0, 0));  // direction
    h.AddMessage(false, "1", "Ann", "hello\r\nthere", At(9, 0, 1));  // a second later
    h.AddMessage(true, "1", "me", "Hi", At(9, 1, 0));               // one character
    h.AddMessage(false, "1", "Ann", "new", At(8, 0, 0));
    Run(Append);
    EXPECT_EQ(Read("1.txt"), QIPFileBuilder()
                                 .Block(false, "Ann", "08:00:00 05/03/2007", {"new"})
                                 .Block(true, Ansi("Я"), "09:00:00 05/03/2007", {"hello", "there"})
                                 .Block(false, "Ann", "09:00:00 05/03/2007", {"hello", "there"})
                                 .Block(false, "Ann", "09:00:01 05/03/2007", {"hello", "there"})
                                 .Block(true, Ansi("Я"), "09:01:00 05/03/2007", {"Hi"})
                                 .Block(true, Ansi("Я"), "09:01:00 05/03/2007", {"hi"})
                                 .Bytes());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"[S] С контактом 1 сообщений: 6",
                                                   "Пропущено повторяющихся сообщений: 2",
                                                   "Файл сохранен под именем '1.txt'.", ""}));
}

TEST_F(ExportSkippingDuplicates, ComparesTextsAsTheFileWritesThem) {
    const struct {
        const char* name;
        std::vector<std::string> oldLines;  // ANSI
        std::string text;                   // UTF-8, as the source gives it
        bool same;
    } cases[] = {
        {"blank lines after", {"hi"}, "hi\r\n\r\n", true},
        {"blank line before", {"", "hi"}, "hi", true},
        {"blanks and tabs at both ends", {"hi"}, " \t hi\t ", true},
        {"file keeps the trailing blank lines", {"hi", ""}, "hi", true},
        {"blank inside", {"h i"}, "hi", false},
        {"line break inside", {"h", "i"}, "h i", false},
        {"lone line breaks read back as lines", {"a", "b", "c"}, "a\r\nb\nc", true},
        {"NUL written as ?", {"a?b"}, std::string("a\0b", 3), true},
        {"written in ANSI", {Ansi("привет")}, "привет", true},
        {"a character without an ANSI form", {"?"}, "\xE2\x98\x83", true},
        {"letter case", {"HI"}, "hi", false},
        {"empty and blank", {""}, " \r\n", true},
        {"a separator line written with its blank", {"a", kIn + " ", "b"}, "a\n" + kIn + "\nb", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("1.txt", QIPFileBuilder().Block(false, "A", "09:00:00 05/03/2007", c.oldLines).Bytes());
        h.ClearAll();
        log.lines.clear();
        h.AddMessage(false, "1", "A", c.text, At(9, 0, 0));
        Run(Append);
        EXPECT_EQ(log.lines.at(0), c.same ? "[S] С контактом 1 сообщений: 1" : "[S] С контактом 1 сообщений: 2");
        EXPECT_EQ(log.lines.at(1), c.same ? "Пропущено повторяющихся сообщений: 1" : "Файл сохранен под именем '1.txt'.");
    }
}

TEST_F(ExportSkippingDuplicates, TheTimeAsWrittenAfterSecondsWereGenerated) {
    dir.Write("1.txt", QIPFileBuilder()
                           .Block(false, "A", "10:00:00 05/03/2007", {"a"})
                           .Block(false, "A", "10:00:01 05/03/2007", {"b"})
                           .Bytes());
    h.GenSeconds = true;
    // Both were read at the minute; generated seconds make them the old ones.
    h.AddMessage(false, "1", "A", "a", At(10, 0, 0));
    h.AddMessage(false, "1", "A", "b", At(10, 0, 0));
    // Milliseconds are not written.
    h.AddMessage(false, "1", "A", "a", At(10, 0, 0) + 0.4 / 86400);
    Run(Append);
    EXPECT_EQ(log.lines.at(1), "Пропущено повторяющихся сообщений: 2");
    EXPECT_EQ(Read("1.txt"), QIPFileBuilder()
                                 .Block(false, "A", "10:00:00 05/03/2007", {"a"})
                                 .Block(false, "A", "10:00:01 05/03/2007", {"b"})
                                 .Block(false, "A", "10:00:02 05/03/2007", {"a"})
                                 .Bytes());

    h.Clear();
    h.GenSeconds = false;
    dir.Write("1.txt", QIPFileBuilder().Block(false, "A", "10:00:00 05/03/2007", {"a"}).Bytes());
    h.AddMessage(false, "1", "A", "a", At(10, 0, 0) + 0.4 / 86400);
    h.AddMessage(false, "1", "A", "a", EncodeDate(2007, 3, 6) + EncodeTime(10, 0, 0));  // another day
    Run(Append);
    EXPECT_EQ(Read("1.txt"), QIPFileBuilder()
                                 .Block(false, "A", "10:00:00 05/03/2007", {"a"})
                                 .Block(false, "A", "10:00:00 06/03/2007", {"a"})
                                 .Bytes());
}

TEST_F(ExportSkippingDuplicates, RepeatsWithinTheSourceOrTheFileStay) {
    const std::string old = QIPFileBuilder()
                                .Block(false, "A", "09:00:00 05/03/2007", {"old"})
                                .Block(false, "A", "09:00:00 05/03/2007", {"old"})
                                .Bytes();
    dir.Write("1.txt", old);
    h.AddMessage(false, "1", "A", "new", At(9, 30, 0));
    h.AddMessage(false, "1", "A", "new", At(9, 30, 0));
    h.AddMessage(false, "1", "A", "old", At(9, 0, 0));  // the file holds it: left out
    h.AddMessage(false, "1", "A", "old", At(9, 0, 0));  // and so is this one
    Run(Append);
    EXPECT_EQ(Read("1.txt"), QIPFileBuilder()
                                 .Block(false, "A", "09:00:00 05/03/2007", {"old"})
                                 .Block(false, "A", "09:00:00 05/03/2007", {"old"})
                                 .Block(false, "A", "09:30:00 05/03/2007", {"new"})
                                 .Block(false, "A", "09:30:00 05/03/2007", {"new"})
                                 .Bytes());
    EXPECT_EQ(log.lines.at(0), "[S] С контактом 1 сообщений: 4");
    EXPECT_EQ(log.lines.at(1), "Пропущено повторяющихся сообщений: 2");

    // Without a file to append to, nothing is compared.
    h.Clear();
    log.lines.clear();
    h.AddMessage(false, "2", "B", "same", At(9, 0, 0));
    h.AddMessage(false, "2", "B", "same", At(9, 0, 0));
    Run(Append);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"[S] С контактом 2 сообщений: 2",
                                                   "Файл сохранен под именем '2.txt'.", ""}));
}

// Generated seconds count the messages of a minute across all contacts of a
// source file, so a later export without the other contact gives other
// seconds: the minute is what counts.
TEST_F(ExportSkippingDuplicates, SecondsCountedWithOtherContactsDoNotMatter) {
    h.GenSeconds = true;
    h.AddMessage(false, "2", "B", "from B", At(12, 30, 0));
    h.AddMessage(false, "1", "A", "from A", At(12, 30, 0));
    Run(Append);
    const std::string once = Read("1.txt");
    EXPECT_EQ(once, QIPFileBuilder().Block(false, "A", "12:30:01 05/03/2007", {"from A"}).Bytes());
    h.ClearAll();
    log.lines.clear();
    h.AddMessage(false, "1", "A", "from A", At(12, 30, 0));
    Run(Append);
    EXPECT_EQ(log.lines.at(1), "Пропущено повторяющихся сообщений: 1");
    EXPECT_EQ(Read("1.txt"), once);
}

// Each message of the file stands for one message of the source: real
// repeats within a minute arrive as often as the source has more of them.
TEST_F(ExportSkippingDuplicates, RepeatsAreMatchedOneToOne) {
    dir.Write("1.txt", QIPFileBuilder().Block(false, "A", "09:00:00 05/03/2007", {"ok"}).Bytes());
    for (int i = 0; i < 3; ++i) h.AddMessage(false, "1", "A", "ok", At(9, 0, 0));
    Run(Append);
    EXPECT_EQ(log.lines.at(0), "[S] С контактом 1 сообщений: 3");
    EXPECT_EQ(log.lines.at(1), "Пропущено повторяющихся сообщений: 1");
    EXPECT_EQ(Read("1.txt"), QIPFileBuilder()
                                 .Block(false, "A", "09:00:00 05/03/2007", {"ok"})
                                 .Block(false, "A", "09:00:00 05/03/2007", {"ok"})
                                 .Block(false, "A", "09:00:00 05/03/2007", {"ok"})
                                 .Bytes());
}

TEST_F(ExportSkippingDuplicates, OnlyTheContactsOwnFileCounts) {
    dir.Write("1.txt", QIPFileBuilder().Block(false, "A", "09:00:00 05/03/2007", {"same"}).Bytes());
    h.AddMessage(false, "1", "A", "same", At(9, 0, 0));
    h.AddMessage(false, "2", "A", "same", At(9, 0, 0));
    Run(Append);
    EXPECT_EQ(Read("2.txt"), QIPFileBuilder().Block(false, "A", "09:00:00 05/03/2007", {"same"}).Bytes());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"[S] С контактом 1 сообщений: 1",
                                                   "Пропущено повторяющихся сообщений: 1",
                                                   "Файл сохранен под именем '1.txt'.", "",
                                                   "[S] С контактом 2 сообщений: 1",
                                                   "Файл сохранен под именем '2.txt'.", ""}));
}

TEST_F(ExportSkippingDuplicates, ReplaceAndSkipModesAreUnaffected) {
    const std::string old = QIPFileBuilder().Block(false, "A", "09:00:00 05/03/2007", {"same"}).Bytes();
    for (TFileExistsMode mode : {Replace, Skip}) {
        SCOPED_TRACE(static_cast<int>(mode));
        dir.Write("1.txt", old);
        h.ClearAll();
        log.lines.clear();
        h.AddMessage(false, "1", "A", "same", At(9, 0, 0));
        h.AddMessage(false, "1", "A", "new", At(9, 1, 0));
        Run(mode);
        EXPECT_EQ(log.lines.at(0), "[S] С контактом 1 сообщений: 2");
        EXPECT_EQ(Read("1.txt"), mode == Skip ? old
                                           : QIPFileBuilder()
                                                 .Block(false, "A", "09:00:00 05/03/2007", {"same"})
                                                 .Block(false, "A", "09:01:00 05/03/2007", {"new"})
                                                 .Bytes());
    }
}

// Only a file that changes is backed up: one that the append leaves as it
// was gets no copy, and the run no backup folder; a nick of the user's that
// changed since the file was written changes it.
TEST_F(ExportSkippingDuplicates, OnlyAFileThatChangesIsBackedUp) {
    h.MakeBackup = true;
    h.OwnNick = "Me";
    const std::string old = QIPFileBuilder()
                                .Block(false, "A", "09:00:00 05/03/2007", {"same"})
                                .Block(true, "Me", "09:01:00 05/03/2007", {"mine"})
                                .Bytes();
    dir.Write("1.txt", old);
    h.AddMessage(false, "1", "A", "same", At(9, 0, 0));
    Run(Append);
    EXPECT_EQ(Read("1.txt"), old);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"1.txt"});

    h.Clear();
    h.AddMessage(false, "1", "A", "same", At(9, 0, 0));
    h.OwnNick = "New me";
    Run(Append);
    EXPECT_THAT(Read("1.txt"), ::testing::HasSubstr("New me (09:01:00 05/03/2007)"));
    EXPECT_EQ(Read("20070305_142530/1.txt"), old);
}

// The export reads the store's slots as they stand while it merges existing
// files; a store that puts itself in order meanwhile (here whenever it
// grows) must give the same files.
TEST(ExportMerge, SameFilesWhenTheStoreOrdersItselfMeanwhile) {
    struct OrderingOnGrowth : THistory {
        void Grow() override {
            Order();
            THistory::Grow();
        }
    };
    const auto run = [](THistory& h, const TempDir& dir) {
        h.OwnNick = "Я";
        for (int i = 0; i < 40; ++i)
            h.AddMessage(i % 3 == 0, i % 2 ? "111" : "222", "n", "new " + std::to_string(i), At(10, i, 0));
        for (const char* contact : {"111", "222"}) {
            QIPFileBuilder old;
            for (int i = 0; i < 40; ++i)
                old.Block(i % 2 == 0, "o", FormatDateTime("hh:mm:ss dd/MM/yyyy", At(10, 39 - i, i % 4 ? 0 : 30)),
                          {"old " + std::to_string(i)});
            dir.Write(std::string(contact) + ".txt", old.Bytes());
        }
        ExportQIP(h, (dir / ""), Append);
        return TempDir::Read(dir / "111.txt") + TempDir::Read(dir / "222.txt");
    };
    TempDir plainDir, orderingDir;
    THistory plain;
    OrderingOnGrowth ordering;
    const std::string expected = run(plain, plainDir);
    EXPECT_EQ(run(ordering, orderingDir), expected);
    EXPECT_NE(expected.find("old 39"), std::string::npos);
}
