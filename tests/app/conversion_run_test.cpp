/*
 * Drives RunConversion from source files on disk to the exported QIP files, and checks the log,
 * the calls to the progress view and the exported text. The fixture gives a test one history, one
 * set of run fields and one fake view, so a test that runs twice also sees what the first run left
 * in them and in the output folder. A typical test writes sources below "src", changes a few
 * fields, runs, and reads "out". A failed check of the fields ends the run with an exception,
 * whereas a source that fails is counted in the result and logged while the run goes on. Later
 * tests cover a locked output folder, names outside Windows-1251 and appending without duplicates.
 */
#include "app/conversion_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "support/source_files.h"
#include "support/log_capture.h"
#include "support/rms_builders.h"
#include "support/system_skip.h"
#include "support/temp_dir.h"
#include "support/text_builders.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace app_test;

namespace {

// Records what the run reports, as short texts.
class TFakeView : public TRunProgressView {
public:
    // The reports become plain strings in one list, so a test can compare their order across the
    // different kinds of call, such as FileFailed falling between two positions.
    void SetConvertEnabled(bool Enabled) override { calls.push_back(Enabled ? "Enable" : "Disable"); }
    void SetProgressMax(int Max) override { calls.push_back("Max " + std::to_string(Max)); }
    void SetProgressPosition(int Position) override { calls.push_back("Pos " + std::to_string(Position)); }
    void FileFailed() override { calls.push_back("FileFailed"); }
    void SaveFailed() override { calls.push_back("SaveFailed"); }

    // Grows over successive runs of one test; a test that checks a later run by itself clears it
    // first.
    std::vector<std::string> calls;
};

// Gives a test a temporary folder and run fields that pass the run's checks as they stand, so a
// test needs to change just what it is about.
class ConversionRunTest : public ::testing::Test {
protected:
    // Creates "src" but not "out": the run has to make the output folder, and tests check that it
    // does so, or that a failed check leaves it unmade. InNick is in ANSI, the form in which the
    // text exports spell the nick.
    ConversionRunTest() {
        history.OnLog = log.Proc();
        std::filesystem::create_directory(dir / "src");
        fields.HistIn = dir / "src";
        fields.HistOut = dir / "out";
        fields.Nick = "Me";
        fields.InNick = Ansi("Я");
    }

    // The number of source files that failed.
    int Run() { return RunConversion(history, fields, view); }
    // The message of the exception the run ends with ("" when none); a failed
    // check adds the field it names.
    std::string RunError() {
        // The log and the messages of exceptions are ANSI, while the literals in this file are
        // UTF-8, hence the conversion before a comparison.
        try {
            Run();
        } catch (const ERunCheckFailed& e) {
            // Indexed by the numeric value of the field in the exception, so the names must stand
            // in the order of that enumeration; a field added there needs its name at the same
            // place here.
            static const char* names[] = {"HistIn", "HistOut", "Nick", "InNick"};
            return AnsiToUtf8(e.Message()) + " | " + names[static_cast<int>(e.Field)];
        } catch (const Exception& e) {
            return AnsiToUtf8(e.Message());
        }
        // Also reached when single source files failed, because the count from Run is dropped
        // here. Tests that care about failed files call Run and compare its result.
        return "";
    }
    // Returns the full path of the written file, which the quoted-list tests put into HistIn.
    // Without bytes the file is empty, which is enough where just its name matters.
    std::string Src(const std::string& name, const std::string& bytes = "") { return dir.Write("src/" + name, bytes); }
    // Builds the path without touching the disk, so it also serves to check that a file is absent.
    std::string Out(const std::string& name) const { return dir / ("out/" + name); }

    // Declared first and therefore destroyed last, after the objects that hold paths into it.
    TempDir dir;
    THistory history;
    LogCapture log;
    TFakeView view;
    // Input of the run, but also changed by it: a separator is added to HistOut. Tests that run
    // twice pass the changed fields again.
    TRunFields fields;
};

// Several cases spoil two fields at once, and the expected message tells which check comes first.
// With InNick empty and HistIn missing, the complaint is about InNick, so the checks for empty
// fields come before the one that looks for the source on disk.
TEST_F(ConversionRunTest, ChecksInOrderWithFocus) {
    const struct {
        // A plain function pointer suffices because the lambdas below capture nothing; a case that
        // needs a value from the test would require another type here.
        void (*spoil)(TRunFields&);
        const char* message;
        const char* focus;
    } cases[] = {
        {[](TRunFields& f) { f = TRunFields{}; }, "Не указано расположение истории телефона", "HistIn"},
        {[](TRunFields& f) { f.HistOut.clear(), f.Nick.clear(); }, "Не указана папка для экспорта", "HistOut"},
        {[](TRunFields& f) { f.Nick.clear(), f.InNick.clear(); }, "Поле 'Ник' не заполнено", "Nick"},
        {[](TRunFields& f) { f.InNick.clear(), f.HistIn += "/missing"; }, "Поле 'Ник в истории' не заполнено",
         "InNick"},
        {[](TRunFields& f) { f.HistIn += "/missing"; }, "Ошибка в поле \"История телефона\"", "HistIn"},
        {[](TRunFields& f) { f.HistIn = "\"/no/such/file.d\""; }, "Ошибка в поле \"История телефона\"", "HistIn"},
        {[](TRunFields& f) { f.HistOut += "/no/parent"; }, "Указана неверная папка для экспорта", "HistOut"},
    };
    // The fields are put back after each case, since both the spoiling and the run itself change
    // them. Without that, a case would inherit the faults of the one before it and report the
    // wrong check.
    for (const auto& c : cases) {
        TRunFields saved = fields;
        view.calls.clear();
        c.spoil(fields);
        EXPECT_EQ(RunError(), std::string(c.message) + " | " + c.focus);
        // The convert button is disabled after the checks, so a run that fails one must not report
        // "Disable"; it would have no "Enable" to match.
        EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "Disable"), 0) << c.message;
        fields = saved;
    }
    // Holds for the seven cases together: a failed check is told by the exception alone, with no
    // log entry and no output folder left behind.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

// The run writes the completed folder back into the caller's fields before it reaches the check of
// the nick. The second run starts from "out/" and must leave it so, not make it "out//".
TEST_F(ConversionRunTest, SeparatorIsAppendedToTheOutputFieldEvenWhenALaterCheckFails) {
    fields.Nick.clear();
    EXPECT_EQ(RunError(), "Поле 'Ник' не заполнено | Nick");
    EXPECT_EQ(fields.HistOut, dir / "out/");
    EXPECT_EQ(RunError(), "Поле 'Ник' не заполнено | Nick");
    EXPECT_EQ(fields.HistOut, dir / "out/");  // no second separator
}

// The source folder is empty, so the run has nothing to convert and an empty error text means that
// the single blank passed both nick checks.
TEST_F(ConversionRunTest, FieldsHoldingBlanksAreNotEmpty) {
    fields.Nick = " ";
    fields.InNick = " ";
    EXPECT_EQ(RunError(), "");
}

// With no source files the run ends before it hands its settings to the history, so the values set
// here survive. It still creates the output folder, logs the count and an empty line, and turns
// the button off and on without touching the progress bar.
TEST_F(ConversionRunTest, EmptySourceFolderLogsTheCountAndLeavesTheStoreAlone) {
    history.BackupDir = "kept";
    history.OwnNick = "old";
    EXPECT_EQ(RunError(), "");
    EXPECT_THAT(log.lines, ElementsAre("[S] Найдено файлов: 0", ""));
    EXPECT_THAT(view.calls, ElementsAre("Disable", "Enable"));
    EXPECT_EQ(history.BackupDir, "kept");
    EXPECT_EQ(history.OwnNick, "old");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "out"));
}

// Eleven files are written; "other.txt" fits no mask, which leaves ten sources for the first run.
// The empty ones among them convert to nothing without counting as failures, so the damaged store
// is the one failure.
TEST_F(ConversionRunTest, SourceListFollowsTheMasksAndEveryFileIsProcessedInTurn) {
    std::filesystem::create_directory(dir / "src/sub");
    Src("sub/a.d");
    Src("b.d");
    Src("mip_hist_1.txt");
    Src("jimm_hist_1.txt");
    Src("hist1.crms");
    Src("smaper_hist_1.txt");
    Src("sub/SMAPER_HIST_2.TXT");
    Src("sub/hist_1_1312.txt");
    Src("J[i]mm_hist_1.txt");
    Src("x.rms", rms::CutHistoryStore());
    Src("other.txt");
    fields.SubDirs = true;
    fields.HistOut = dir / "out/";
    fields.Nick = Ansi("Вася");
    fields.NickFromHistory = true;
    fields.GenSeconds = true;
    fields.MakeBackup = true;
    // The x.rms is a damaged history store: the Motorola reader's error
    // costs that file alone, and the store's settings were made before it.
    EXPECT_EQ(Run(), 1);
    // The entry ends with details of the error, hence the match on a part of it; the test about a
    // file that fails as a whole checks the full text.
    EXPECT_THAT(log.lines, ::testing::Contains(HasSubstr("Ошибка программы: ")));
    // OwnNick is read back as UTF-8 text from a field given in ANSI.
    EXPECT_EQ(history.OwnNick, "Вася");
    EXPECT_TRUE(history.NickFromHistory && history.GenSeconds && history.MakeBackup);
    // Taken away so that the second run can be compared exactly: nine sources, no failure and no
    // FileFailed among the view's calls.
    std::filesystem::remove(dir / "src/x.rms");

    log.lines.clear();
    view.calls.clear();
    EXPECT_EQ(Run(), 0);
    const std::string s = dir / "src/";
    ASSERT_GE(log.lines.size(), 2u);
    // Eleven files less "other.txt" and the removed "x.rms" make nine.
    EXPECT_EQ(log.lines[0], "[S] Найдено файлов: 9");
    // Later kinds come after the earlier ones, so every earlier file keeps its place.
    EXPECT_EQ(log.lines[1], s + "hist1.crms\r\n" + s + "jimm_hist_1.txt\r\n" + s + "mip_hist_1.txt\r\n" + s +
                                "b.d\r\n" + s + "sub" + kPathDelim + "a.d\r\n" + s + "smaper_hist_1.txt\r\n" + s +
                                "sub" + kPathDelim + "SMAPER_HIST_2.TXT\r\n" + s + "sub" + kPathDelim + "hist_1_1312.txt\r\n" + s +
                                "J[i]mm_hist_1.txt\r\n");
    // Picks out the entries that name a file, so the other entries of the readers do not matter;
    // what counts is that the files are taken in the order of the list.
    std::vector<std::string> processed;
    for (const std::string& line : log.lines)
        if (line.starts_with("[S] Обрабатывается файл")) processed.push_back(line);
    EXPECT_THAT(processed,
                ElementsAre("[S] Обрабатывается файл 'hist1.crms'.", "[S] Обрабатывается файл 'jimm_hist_1.txt'.",
                            "[S] Обрабатывается файл 'mip_hist_1.txt'.", "[S] Обрабатывается файл 'b.d'.",
                            "[S] Обрабатывается файл 'a.d'.", "[S] Обрабатывается файл 'smaper_hist_1.txt'.",
                            "[S] Обрабатывается файл 'SMAPER_HIST_2.TXT'.",
                            "[S] Обрабатывается файл 'hist_1_1312.txt'.",
                            "[S] Обрабатывается файл 'J[i]mm_hist_1.txt'."));
    // Position 1 is reported twice, so nine files give ten position calls: 1, 1, 2 and on to 9. A
    // change in when the position is reported shows up here and in the test of the failing file.
    EXPECT_THAT(view.calls, ElementsAre("Disable", "Max 9", "Pos 1", "Pos 1", "Pos 2", "Pos 3",
                                        "Pos 4", "Pos 5", "Pos 6", "Pos 7", "Pos 8", "Pos 9", "Enable"));
}

// One export has layout A and the other layout B. The results lie side by side in the output
// folder under the contact's number, without the source's "sub", and times without seconds come
// out with ":00".
TEST_F(ConversionRunTest, SmaperExportsAreConvertedFromAFolderTree) {
    std::filesystem::create_directory(dir / "src/sub");
    Src("smaper_hist_111111.txt", TTextExportBuilder(TextContactLine("Ann", "111111"))
                                      .MessageA("Ann", "01.02.2007", "12:30", {"top"})
                                      .Ansi());
    Src("sub/Smaper_Hist_222222.TXT", TTextExportBuilder(TextContactLine("Bob", "222222"))
                                          .MessageB(false, "Bob", "01.02.2007", "12:31", {"deep"})
                                          .Ansi());
    fields.SubDirs = true;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(TempDir::Read(Out("111111.txt")), QIPBlock(false, "Ann", "12:30:00", "01/02/2007", "top"));
    EXPECT_EQ(TempDir::Read(Out("222222.txt")), QIPBlock(false, "Bob", "12:31:00", "01/02/2007", "deep"));
}

TEST_F(ConversionRunTest, LaterJimmExportsAreFoundAndConverted) {
    std::filesystem::create_directory(dir / "src/Card");
    Src("Card/HIST_OLGA%MAIL.RU_1312_2.TXT", TTextExportBuilder::LaterJimm("История сообщений с ", "Ольга", "")
                                                 .MessageA("Ольга", "01.12.2013", "12:30", {"привет"})
                                                 .MessageA("Я", "01.12.2013", "12:31", {"пока"})
                                                 .Utf8WithMark());
    Src("J[i]mm_hist_123456789.txt", TTextExportBuilder::LaterJimm("История сообщений с ", "Петя", "123456789")
                                         .MessageR(false, "Петя", "01.12.2013", "12:30:05", {"é 😀"})
                                         .MessageR(true, "Я", "01.12.2013", "12:31:00", {"ok"})
                                         .JimmBytes());
    fields.SubDirs = true;
    fields.Nick = "Me";
    EXPECT_EQ(Run(), 0);
    EXPECT_THAT(log.lines, ::testing::Contains("История вида Jimm multi"));
    EXPECT_THAT(log.lines, ::testing::Contains("История вида J[i]mm"));
    EXPECT_EQ(TempDir::Read(Out("OLGA@MAIL.RU.txt")),
              QIPBlock(false, Ansi("Ольга"), "12:30:00", "01/12/2013", Ansi("привет")) +
                  QIPBlock(true, "Me", "12:31:00", "01/12/2013", Ansi("пока")));
    // The output is single-byte text, so the emoji becomes one question mark and "é" falls back to
    // "e". The header's seconds, 12:30:05, are kept.
    EXPECT_EQ(TempDir::Read(Out("123456789.txt")), QIPBlock(false, Ansi("Петя"), "12:30:05", "01/12/2013", "e ?") +
                                                       QIPBlock(true, "Me", "12:31:00", "01/12/2013", "ok"));
}

// Upper-case names have to reach the same readers as lower-case ones. The corelet file carries its
// contact in its name alone: "HIST123456.CRMS" gives "123456.txt".
TEST_F(ConversionRunTest, NameEndingsChooseTheReaderInAnyLetterCase) {
    Src("MIP_HIST_123456789.TXT", TTextExportBuilder(TextContactLine("Bob", "123456789"))
                                      .MessageA("Bob", "01.02.2007", "12:30", {"text export"})
                                      .Ansi());
    Src("HIST123456.CRMS", CoreletFile({{0, "Ann", "corelet", "01.02.2007 12:30"}}));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(TempDir::Read(Out("123456789.txt")), QIPBlock(false, "Bob", "12:30:00", "01/02/2007", "text export"));
    EXPECT_EQ(TempDir::Read(Out("123456.txt")), QIPBlock(false, "Ann", "12:30:00", "01/02/2007", "corelet"));

    // ".RMS" is a Motorola record store: a damaged one fails in its index.
    Src("X.RMS", rms::CutHistoryStore());
    log.lines.clear();
    EXPECT_EQ(Run(), 1);
    EXPECT_THAT(log.lines, ::testing::Contains(HasSubstr("Ошибка программы: EInOutError")));
}

// The line that introduces the contact is worded in Ukrainian and in German here, and the exports
// must still land under their own numbers. The last check rules out that messages were filed under
// a contact "0".
TEST_F(ConversionRunTest, ExportsInOtherLanguagesTakeTheContactFromTheFileName) {
    Src("jimm_hist_123456789.txt", TTextExportBuilder("Історія звісточок з Петро (123456789)")
                                       .MessageA("Петро", "01.02.2007", "12:30", {"привіт"})
                                       .Ansi());
    Src("jimm_hist_234567.txt", TTextExportBuilder("Nachrichtenverlauf mit Hans (234567)")
                                    .MessageA("Hans", "01.02.2007", "12:31", {"hallo"})
                                    .Ansi());
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(TempDir::Read(Out("123456789.txt")),
              QIPBlock(false, Ansi("Петро"), "12:30:00", "01/02/2007", Ansi("привіт")));
    EXPECT_EQ(TempDir::Read(Out("234567.txt")), QIPBlock(false, "Hans", "12:31:00", "01/02/2007", "hallo"));
    EXPECT_FALSE(std::filesystem::exists(Out("0.txt")));
}

// Paths in quotation marks, parted by blanks, replace the search by masks. The list is taken as
// written, neither sorted nor stripped of repeats, so the first file is converted twice, and the
// empty "b.d" between them adds nothing.
TEST_F(ConversionRunTest, QuotedListIsReadInItsOrderDuplicatesIncluded) {
    const std::string a = Src("hist100001.crms", CoreletFile({{0, "Bob", "hi", "01.02.2007 12:30"}}));
    const std::string b = Src("b.d");
    fields.HistIn = "\"" + a + "\" \"" + b + "\" \"" + a + "\"";
    fields.FileExistsMode = TFileExistsMode::Append;
    fields.GenSeconds = false;
    fields.MakeBackup = false;
    EXPECT_EQ(RunError(), "");
    EXPECT_EQ(log.lines[0], "[S] Найдено файлов: 3");
    EXPECT_EQ(log.lines[1], a + "\r\n" + b + "\r\n" + a + "\r\n");
    // Appended twice: the same message is in the file twice.
    const std::string out = TempDir::Read(Out("100001.txt"));
    const std::string block = QIPBlock(false, "Bob", "12:30:00", "01/02/2007", "hi");
    EXPECT_EQ(out, block + block);
    EXPECT_EQ(history.Count(), 0);  // ClearAll at the end
    EXPECT_EQ(view.calls.back(), "Enable");
}

// InNick and Nick play different parts: "Ёж" in a header marks the message as sent, and "Вася" is
// what the export writes for it. Both messages carry 12:30, so with generated seconds the second
// becomes 12:30:01, which keeps their order.
TEST_F(ConversionRunTest, TextExportGetsTheNickInHistoryAndTheOwnNick) {
    Src("jimm_hist_123456789.txt", TTextExportBuilder()
                                       .MessageA("Bob", "01.02.2007", "12:30", {"hi"})
                                       .MessageA("Ёж", "01.02.2007", "12:30", {"hello"})
                                       .Ansi());
    fields.InNick = Ansi("Ёж");
    fields.Nick = Ansi("Вася");
    fields.GenSeconds = true;
    EXPECT_EQ(RunError(), "");
    EXPECT_EQ(TempDir::Read(Out("123456789.txt")),
              QIPBlock(false, "Bob", "12:30:00", "01/02/2007", "hi") +
                  QIPBlock(true, Ansi("Вася"), "12:30:01", "01/02/2007", "hello"));
}

// The nick that a Motorola store gives serves that store's messages only;
// each later source file starts from the run's nick.
TEST_F(ConversionRunTest, TheNickOfAStoreIsThatStoresAlone) {
    // The message is a sent one and its record names "x", yet it is exported under the nick from
    // the "options" store. NickFromHistory has to be set for that.
    Src("a.rms", rms::MotorolaRmsFile()
                     .Store(3, "hist111")
                     .Store(4, "options")
                     .Record(4, 2, rms::OptionsRecord().String(54, "Мой ник").Bytes())
                     .Record(3, 1, rms::MessageRecord(1, "x", "from the store", "01.02.2007 12:30:00"))
                     .Bytes());
    Src("jimm_hist_123456789.txt",
        TTextExportBuilder().MessageA("Ёж", "01.02.2007", "12:31", {"from the export"}).Ansi());
    fields.InNick = Ansi("Ёж");
    fields.Nick = Ansi("Вася");
    fields.NickFromHistory = true;
    fields.MakeBackup = false;
    EXPECT_EQ(RunError(), "");
    EXPECT_EQ(TempDir::Read(Out("111.txt")), QIPBlock(true, Ansi("Мой ник"), "12:30:00", "01/02/2007", "from the store"));
    // Here the nick is "Вася" again; a history that kept the nick of the store would write "Мой
    // ник".
    EXPECT_EQ(TempDir::Read(Out("123456789.txt")),
              QIPBlock(true, Ansi("Вася"), "12:31:00", "01/02/2007", "from the export"));
}

// Seconds are generated across the contacts of a store; a later export that
// lacks one contact gives the other's messages other seconds, and they are
// still known as the ones the file holds.
TEST_F(ConversionRunTest, ALaterExportWithoutAContactRepeatsNothing) {
    // Builds the same store with or without the second contact. The message from B is recorded
    // ahead of the one from A and has the same time, so it takes part in the generating of
    // seconds.
    const auto store = [](bool withB) {
        rms::MotorolaRmsFile f;
        f.Store(3, "hist111");
        if (withB) f.Store(4, "hist222").Record(4, 1, rms::MessageRecord(0, "B", "from B", "01.02.2007 12:30:00"));
        return f.Record(3, 1, rms::MessageRecord(0, "A", "from A", "01.02.2007 12:30:00")).Bytes();
    };
    fields.GenSeconds = true;
    fields.SkipDuplicates = true;
    fields.MakeBackup = false;
    fields.FileExistsMode = TFileExistsMode::Append;
    Src("a.rms", store(true));
    EXPECT_EQ(RunError(), "");
    const std::string once = TempDir::Read(Out("111.txt"));
    // B's message takes 12:30:00 and A's is moved on to 12:30:01. That is the time in the file
    // which the second run has to cope with.
    EXPECT_EQ(once, QIPBlock(false, "A", "12:30:01", "01/02/2007", "from A"));
    // Replaces the source by one that lacks B. A's message now has no rival for 12:30:00, so its
    // time differs from the 12:30:01 in the file, and a comparison by exact time would append it
    // once more.
    Src("a.rms", store(false));
    EXPECT_EQ(RunError(), "");
    EXPECT_EQ(TempDir::Read(Out("111.txt")), once);
    EXPECT_THAT(log.lines, ::testing::Contains("Пропущено повторяющихся сообщений: 1"));
}

TEST_F(ConversionRunTest, FileThatFailsAsAWholeCostsOnlyItself) {
    Src("cut.rms", rms::CutHistoryStore());
    Src("jimm_hist_111111.txt", TTextExportBuilder(TextContactLine("Ann", "111111"))
                                    .MessageA("Ann", "01.02.2007", "12:30", {"one"})
                                    .Ansi());
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(TempDir::Read(Out("111111.txt")), QIPBlock(false, "Ann", "12:30:00", "01/02/2007", "one"));

    // The failed file: its entry in the handler's form, then an empty line.
    const auto at = std::find(log.lines.begin(), log.lines.end(), "[S] Обрабатывается файл 'cut.rms'.");
    // Covers the case where the entry was not found, too: the distance is then 0. Four entries are
    // needed because the checks below read up to three places further on.
    ASSERT_GE(std::distance(at, log.lines.end()), 4);
    EXPECT_EQ(*(at + 1), "\tНайдено историй: 1");
    EXPECT_EQ(*(at + 2), "[S] Ошибка программы: EInOutError, Read beyond end of file");
    EXPECT_EQ(*(at + 3), "");
    // The run goes on: the button stays disabled and the bar counts on.
    EXPECT_THAT(view.calls, ElementsAre("Disable", "Max 2", "Pos 1", "Pos 1", "FileFailed", "Pos 2", "Enable"));
    EXPECT_EQ(history.Count(), 0);  // ClearAll at the end
}

// The record stores of games on a memory card share the history stores'
// endings: each is logged as holding no messages, and is no error.
TEST_F(ConversionRunTest, RecordStoresOfOtherProgramsAreNoErrors) {
    // Three kinds of foreign file: bytes that form no record store, a proper Motorola store
    // without a history in it, and a Sony Ericsson store whose records are no messages. They
    // differ from the damaged history store of other tests, which is counted as a failure.
    std::filesystem::create_directory(dir / "src/games");
    Src("games/settings.rms", "\x13\x37 a game's own record store, nothing like a history");
    Src("games/scores.rms", rms::MotorolaRmsFile().Store(1, "scores").Record(1, 1, "\x00\x10").Bytes());
    Src("games/level.d", rms::SonyEricssonFile().Record("\x07level 3").Record("\x07level 4").Bytes());
    Src("history.rms", rms::MotorolaRmsFile()
                           .Store(3, "hist123")
                           .Record(3, 1, rms::MessageRecord(0, "Ann", "hi", "05.03.2008 07:15:42"))
                           .Bytes());
    // The real history lies in the top folder, the others in "games"; without the search of
    // subfolders they would not be looked at.
    fields.SubDirs = true;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(TempDir::Read(Out("123.txt")), QIPBlock(false, "Ann", "07:15:42", "05/03/2008", "hi"));
    // Exactly one entry per file, so that a reader neither passes over it silently nor reports it
    // twice.
    for (const char* name : {"settings.rms", "scores.rms", "level.d"})
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(),
                             std::string("В файле '") + name + "' сообщения не найдены."),
                  1)
            << name;
    EXPECT_THAT(log.lines, ::testing::Not(::testing::Contains(HasSubstr("Ошибка"))));
    EXPECT_THAT(view.calls, ::testing::Not(::testing::Contains("FileFailed")));
}

// A contact whose file cannot be saved is heard like a failed file; the
// others are written.
TEST_F(ConversionRunTest, FailedSaveIsReported) {
    Src("hist111.crms", CoreletFile({{0, "Bob", "hi", "01.02.2007 12:30"}}));
    Src("hist222.crms", CoreletFile({{0, "Ann", "hi", "01.02.2007 12:31"}}));
    std::filesystem::create_directories(dir / "out/111.txt");  // a folder where the file goes
    // The result counts source files that failed to load, and both loaded. A contact that cannot
    // be saved is told through the log and SaveFailed instead, so callers must not take 0 to mean
    // that everything was written.
    EXPECT_EQ(Run(), 0);
    EXPECT_THAT(log.lines, ::testing::Contains("[S] Ошибка при экспорте истории с 111"));
    EXPECT_EQ(TempDir::Read(Out("222.txt")), QIPBlock(false, "Ann", "12:31:00", "01/02/2007", "hi"));
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "SaveFailed"), 1);
}

TEST_F(ConversionRunTest, ErrorOfTheBaseClassIsLoggedWithItsMessageAlone) {
    auto export_ = [](const char* uin) {
        return TTextExportBuilder(TextContactLine("Bob", uin)).MessageA("Bob", "01.02.2007", "12:30", {"hi"}).Ansi();
    };
    const std::string a = Src("jimm_hist_100001.txt", export_("100001"));
    const std::string c = Src("jimm_hist_100002.txt", export_("100002"));
    fields.HistIn = "\"" + a + "\" \"" + c + "\"";
    // The program's own error, raised inside the reader of the first file.
    int seen = 0;
    // The log callback is called from within the reader, so an exception thrown in it passes
    // through the reader as one of its own would. The entry is captured first, so it is in the log
    // even when the throw follows.
    history.OnLog = [&](const std::string& text, bool stamp) {
        log.Proc()(text, stamp);
        // The counter moves just on the entry that names the layout, and the throw comes at its
        // first appearance; the second file logs the same entry and is converted.
        if (AnsiToUtf8(text) == "История вида Jimm 0.5.2" && ++seen == 1) throw Exception(Ansi("сбой"));
    };
    EXPECT_EQ(Run(), 1);
    // For the base class the message stands alone, whereas an EInOutError is logged with its class
    // name in front.
    EXPECT_THAT(log.lines, ::testing::Contains("[S] Ошибка программы: сбой"));
    // Loading failed before the export of that source began, so no file for its contact may exist.
    EXPECT_FALSE(std::filesystem::exists(Out("100001.txt")));
    EXPECT_TRUE(std::filesystem::exists(Out("100002.txt")));
}

TEST_F(ConversionRunTest, EveryRunStartsWithoutABackupFolder) {
    const std::string a = Src("hist100001.crms", CoreletFile({{0, "Bob", "hi", "01.02.2007 12:30"}}));
    fields.HistIn = "\"" + a + "\"";
    // A value from an earlier run would send backups to the wrong folder. It is dropped once there
    // are files to convert; the test with an empty source folder shows it kept.
    history.BackupDir = "/left/by/an/aborted/run/";
    std::vector<std::string> backupDirs;
    history.OnLog = [&](const std::string& text, bool stamp) {
        // The callback gets the text without the "[S] " that the captured lines show, so the
        // comparison starts at the first word. The folder is sampled at the first entry about a
        // file, ahead of any export.
        if (AnsiToUtf8(text).starts_with("Обрабатывается")) backupDirs.push_back(history.BackupDir);
        log.Proc()(text, stamp);
    };
    EXPECT_EQ(RunError(), "");
    EXPECT_THAT(backupDirs, ElementsAre(""));
}

// Sorted because a directory iterator promises no order. Folders and names with a leading dot are
// included, so a leftover lock or temporary file makes a comparison fail.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ConversionRunTest, ARunWaitsForAnotherRunIntoTheSameFolderAndSaysSoOnce) {
    Src("hist100001.crms", CoreletFile({{0, "Bob", "hi", "01.02.2007 12:30"}}));
    Src("hist100002.crms", CoreletFile({{0, "Ann", "hi", "01.02.2007 12:30"}}));
    std::filesystem::create_directory(dir / "out");
    // Held by the test's own thread, while the conversion runs in a second one and has to wait for
    // it.
    TFolderLock other;  // the other run
    ASSERT_TRUE(other.Acquire(dir / "out", {}));

    // Shared by the run's log callback and the check of the folder below; while the test holds it,
    // the run can log nothing and so get no further than its next entry.
    std::mutex mutex;
    std::promise<void> waiting;
    history.OnLog = [&](const std::string& text, bool stamp) {
        const std::lock_guard<std::mutex> hold(mutex);
        // A promise can be set once, so a second entry about the waiting would throw from the
        // callback and show up as a failed run.
        if (AnsiToUtf8(text).starts_with("Папка")) waiting.set_value();
        log.Proc()(text, stamp);
    };
    std::thread run([&] { EXPECT_EQ(RunError(), ""); });
    // The limit keeps the test from hanging if the entry never comes. The outcome is checked with
    // EXPECT, because leaving the test with the thread unjoined would end the whole program.
    const bool waited = waiting.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    EXPECT_TRUE(waited);
    {
        const std::lock_guard<std::mutex> hold(mutex);
        EXPECT_EQ(Names(dir / "out"), std::vector<std::string>{".tramlo.lock"});  // nothing written meanwhile
    }
    // Must come before the join: the run waits for this lock, so joining first would block for
    // good.
    other.Release();
    run.join();

    const std::string entry = "[S] Папка " + (dir / "out/ занята другим запуском, ожидание…");
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), entry), 1);
    // At the run's first write: after the first file's name, before its contact's lines.
    const auto at = std::find(log.lines.begin(), log.lines.end(), entry);
    // Asserted because the neighbours of the entry are read next. They pin the waiting to the
    // moment between naming the first file and reporting its contact.
    ASSERT_NE(at, log.lines.end());
    EXPECT_EQ(*(at - 1), "[S] Обрабатывается файл 'hist100001.crms'.");
    EXPECT_EQ(*(at + 1), "[S] С контактом 100001 сообщений: 1");
    // The lock file is gone as well once both holders have let go.
    EXPECT_EQ(Names(dir / "out"), (std::vector<std::string>{"100001.txt", "100002.txt"}));
}

// A run that holds the output folder's lock removes at once every temporary
// file that a killed run left there or in a backup folder: nobody else can
// be writing them.
TEST_F(ConversionRunTest, ARunLeavesNothingOfItsOwnAndRemovesLeftovers) {
    Src("hist100001.crms", CoreletFile({{0, "Bob", "hi", "01.02.2007 12:30"}}));
    std::filesystem::create_directories(dir / "out/20070305_142530");
    // One leftover is made 3700 seconds old below and another stays fresh. Both must go, so age
    // plays no part when the lock is held.
    dir.Write("out/.tramlo-Old123", "killed an hour ago");
    dir.Write("out/.tramlo-New123", "killed a moment ago");
    dir.Write("out/20070305_142530/.tramlo-Cut123", "a backup copy cut short");
    // An ordinary backup copy beside the cut one; the clearing goes by the name of the file and
    // must leave this one in place.
    dir.Write("out/20070305_142530/100001.txt", "a backup copy");
    std::filesystem::last_write_time(FsPath(Out(".tramlo-Old123")),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::seconds(3700));
    EXPECT_EQ(RunError(), "");
    EXPECT_EQ(Names(dir / "out"), (std::vector<std::string>{"100001.txt", "20070305_142530"}));
    EXPECT_EQ(Names(dir / "out/20070305_142530"), std::vector<std::string>{"100001.txt"});
    EXPECT_THAT(log.lines, testing::Not(testing::Contains(HasSubstr("Папка"))));
}

TEST_F(ConversionRunTest, ControlBytesOfNamesShowAsQuestionMarksInTheLog) {
    // The name below needs characters that are legal in POSIX file names.
    SKIP_ON_WINDOWS("a Windows file name holds no line break, ':' or '?'");
    // A store whose name makes a fake log line of the identifier taken from it.
    const std::string name = "hist1\r\n[12:00:00]: fake.crms";
    Src(name, CoreletFile({{0, "Bob", "hi", "01.02.2007 12:30"}}));
    EXPECT_EQ(RunError(), "");
    // The line break shows as two question marks, one for "\r" and one for "\n", in the list, the
    // file's entry and the contact alike. The identifier taken from the name, "1", the break and
    // "[12:00:00]: fake", cannot be exported, which is logged and does not end the run.
    EXPECT_THAT(log.lines, ElementsAre("[S] Найдено файлов: 1", (dir / "src/hist1??[12:00:00]: fake.crms\r\n"),
                                       "[S] Обрабатывается файл 'hist1??[12:00:00]: fake.crms'.",
                                       "[S] Ошибка при экспорте истории с 1??[12:00:00]: fake"));
}

// ---- names that Windows-1251 cannot spell

// A source tree as people name their folders: a German name, a Japanese one
// and a folder named by the Windows-1251 bytes of "Петя" (a card mounted
// without the right character set); the output folder is named so too.
class ForeignNamesTest : public ConversionRunTest {
protected:
    static constexpr const char* kCardFolder = "\xCF\xE5\xF2\xFF";  // no UTF-8

    ForeignNamesTest() {
#ifdef _WIN32
        // The constructor runs before SetUp can skip the test, so it has to leave by itself before
        // it creates names that the system cannot hold.
        return;  // skipped there (SetUp)
#endif
        for (const char* sub : {"Müller", "日本", kCardFolder}) std::filesystem::create_directory(dir / "src/" + sub);
        crms = Src("日本/hist222222.crms", CoreletFile({{0, "Ann", "corelet", "01.02.2007 12:30"}}));
        mueller = Src("Müller/jimm_hist_111111.txt", TTextExportBuilder(TextContactLine("Bob", "111111"))
                                                         .MessageA("Bob", "01.02.2007", "12:31", {"aus München"})
                                                         .Ansi());
        // The file name holds no number, so the contact 333333 comes from the line inside the
        // export.
        card = Src(std::string(kCardFolder) + "/jimm_hist_Jürgen.txt",
                   TTextExportBuilder(TextContactLine("Jurgen", "333333"))
                       .MessageA("Jurgen", "01.02.2007", "12:32", {"hallo"})
                       .Ansi());
        // Keeps the final separator, since the checks join it directly with a file name.
        out = dir / "Zielordner Jürgen 日本/";
        fields.HistOut = out;
        fields.SubDirs = true;
        fields.GenSeconds = false;
        // FileExistsMode stays at its default, which the test with two runs shows to be appending.
        fields.MakeBackup = true;
    }
    void ExpectConverted() const {
        EXPECT_EQ(TempDir::Read(out + "222222.txt"), QIPBlock(false, "Ann", "12:30:00", "01/02/2007", "corelet"));
        // Windows-1251 has no "ü", so the expected text takes whatever Ansi makes of it, the same
        // conversion that wrote the source.
        EXPECT_EQ(TempDir::Read(out + "111111.txt"),
                  QIPBlock(false, "Bob", "12:31:00", "01/02/2007", "aus M" + Ansi("ü") + "nchen"));
        EXPECT_EQ(TempDir::Read(out + "333333.txt"), QIPBlock(false, "Jurgen", "12:32:00", "01/02/2007", "hallo"));
    }

    void SetUp() override {
        SKIP_ON_WINDOWS("a Windows name is UTF-16: a folder named by bytes that are no UTF-8 is POSIX's");
    }

    // Full paths of the three sources, for the test that names them in a quoted list, and the
    // output folder.
    std::string crms, mueller, card, out;
};

TEST_F(ForeignNamesTest, EveryFileOfTheTreeIsFoundAndConvertedAndTheLogShowsQuestionMarks) {
    EXPECT_EQ(Run(), 0);
    const std::string s = dir / "src/";
    ASSERT_GE(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], "[S] Найдено файлов: 3");
    // Folders in name order, byte by byte; the card's bytes show as Windows-1251.
    EXPECT_EQ(log.lines[1], s + "?" "?/hist222222.crms\r\n" + s + "M?ller/jimm_hist_111111.txt\r\n" + s +
                                "Петя/jimm_hist_J?rgen.txt\r\n");
    EXPECT_THAT(log.lines, ::testing::IsSupersetOf({"[S] Обрабатывается файл 'hist222222.crms'.",
                                                    "[S] Обрабатывается файл 'jimm_hist_111111.txt'.",
                                                    "[S] Обрабатывается файл 'jimm_hist_J?rgen.txt'."}));
    EXPECT_THAT(log.lines, testing::Not(testing::Contains(HasSubstr("Ошибка"))));
    ExpectConverted();
}

TEST_F(ForeignNamesTest, AppendingBacksUpIntoTheOutputFolderOfThatName) {
    ASSERT_EQ(Run(), 0);
    // The first run creates the files and so has nothing to back up; the second appends to them,
    // which is why exactly one backup folder is expected.
    ASSERT_EQ(Run(), 0);
    std::vector<std::string> backups;
    for (const auto& e : std::filesystem::directory_iterator(out))
        if (e.is_directory()) backups.push_back(e.path().string());
    ASSERT_EQ(backups.size(), 1u);
    // The copy holds the state before the second run, one message, while the file itself ends up
    // with two.
    EXPECT_EQ(TempDir::Read(backups[0] + "/222222.txt"),
              QIPBlock(false, "Ann", "12:30:00", "01/02/2007", "corelet"));
    const std::string twice = QIPBlock(false, "Ann", "12:30:00", "01/02/2007", "corelet");
    EXPECT_EQ(TempDir::Read(out + "222222.txt"), twice + twice);
}

TEST_F(ForeignNamesTest, QuotedListOfSuchFiles) {
    // The order is the reverse of what a search of the folder gives, and the output must be the
    // same.
    fields.HistIn = "\"" + card + "\" \"" + mueller + "\" \"" + crms + "\"";
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(log.lines[0], "[S] Найдено файлов: 3");
    ExpectConverted();
}

TEST_F(ForeignNamesTest, AnErrorEntryNamesTheFileWithQuestionMarks) {
    // A named pipe is found by the mask but cannot be opened as a file.
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((dir / "src/Müller/jimm_hist_999999.txt").c_str(), 0600), 0);
#endif
    // Three sources are converted and the pipe is the one failure. The path in its error entry is
    // shown with "?" for "ü", just as in the list of files.
    EXPECT_EQ(Run(), 1);
    EXPECT_THAT(log.lines, ::testing::Contains(HasSubstr("Cannot open file \"" + dir.path() +
                                                         "/src/M?ller/jimm_hist_999999.txt\"")));
    ExpectConverted();
}

// ---- appending without duplicates

TEST_F(ConversionRunTest, SkippingDuplicatesMakesASecondRunOfTheSameSourcesHarmless) {
    // The first and third messages are equal, and the second has a line break in its text. The
    // four skipped messages of the repeated run include both equal ones.
    Src("hist100001.crms", CoreletFile({{0, "Bob", "hi", "01.02.2007 12:30"},
                                        {1, "x", "hello\nBob", "01.02.2007 12:30"},
                                        {0, "Bob", "hi", "01.02.2007 12:30"},
                                        {0, "Bob", "bye", "01.02.2007 12:31"}}));
    // Blank lines between the messages stay at the ends of the texts.
    Src("jimm_hist_123456789.txt", TTextExportBuilder()
                                       .MessageA("Ann", "01.02.2007", "12:30", {"hi", ""})
                                       .MessageA("Я", "01.02.2007", "12:30", {"", "hello", "", ""})
                                       .MessageA("Ann", "01.02.2007", "12:30", {"  "})
                                       .Ansi());
    fields.FileExistsMode = TFileExistsMode::Append;
    fields.MakeBackup = true;
    fields.SkipDuplicates = true;
    // Generated seconds change the times that go into the file, so recognising known messages is
    // tried with and without them.
    for (const bool genSec : {false, true}) {
        SCOPED_TRACE(genSec);
        // Starts the second turn from nothing; otherwise its first run would meet the files
        // written without generated seconds.
        std::filesystem::remove_all(dir / "out");
        fields.GenSeconds = genSec;
        ASSERT_EQ(RunError(), "");
        const std::string first = TempDir::Read(Out("100001.txt"));
        const std::string second = TempDir::Read(Out("123456789.txt"));
        // Cleared between the runs so that the counts of skipped messages below belong to the
        // repeated run.
        log.lines.clear();
        ASSERT_EQ(RunError(), "");
        EXPECT_EQ(TempDir::Read(Out("100001.txt")), first);
        EXPECT_EQ(TempDir::Read(Out("123456789.txt")), second);
        const auto count = std::find(log.lines.begin(), log.lines.end(), "[S] С контактом 100001 сообщений: 4");
        ASSERT_NE(count, log.lines.end());
        // The count of skipped messages directly follows the entry of its contact, which ties the
        // 4 to this contact; the 3 below belongs to the text export.
        EXPECT_EQ(count[1], "Пропущено повторяющихся сообщений: 4");
        EXPECT_THAT(log.lines, ::testing::Contains("Пропущено повторяющихся сообщений: 3"));
        // Nothing changed, so nothing was backed up: no backup folder.
        for (const auto& e : std::filesystem::directory_iterator(dir / "out"))
            EXPECT_FALSE(e.is_directory()) << e.path();
    }
}

TEST_F(ConversionRunTest, SkippingDuplicatesAddsOnlyTheNewMessagesOfALaterExport) {
    // Two of the four later messages, at 12:30 and 12:40, are already in the file, although there
    // their texts end with a line break from the blank line.
    fields.FileExistsMode = TFileExistsMode::Append;
    fields.SkipDuplicates = true;
    const std::string name = "jimm_hist_123456789.txt";
    Src(name, TTextExportBuilder()
                  .MessageA("Ann", "01.02.2007", "12:30", {"one", ""})
                  .MessageA("Ann", "01.02.2007", "12:40", {"two", "lines", ""})
                  .Ansi());
    ASSERT_EQ(RunError(), "");
    // The later export has no blank lines between the messages.
    Src(name, TTextExportBuilder()
                  .MessageA("Ann", "01.02.2007", "12:30", {"one"})
                  .MessageA("Ann", "01.02.2007", "12:35", {"new"})
                  .MessageA("Ann", "01.02.2007", "12:40", {"two", "lines"})
                  .MessageA("Ann", "01.02.2007", "12:41", {"two", "lines"})
                  .Ansi());
    log.lines.clear();
    ASSERT_EQ(RunError(), "");
    // Known messages keep the text they had in the file, line break included. The one from 12:35
    // is placed between them by its time, and the one from 12:41 is added although its text equals
    // that of 12:40, because the time differs.
    EXPECT_EQ(TempDir::Read(Out("123456789.txt")),
              QIPBlock(false, "Ann", "12:30:00", "01/02/2007", "one\r\n") +
                  QIPBlock(false, "Ann", "12:35:00", "01/02/2007", "new") +
                  QIPBlock(false, "Ann", "12:40:00", "01/02/2007", "two\r\nlines\r\n") +
                  QIPBlock(false, "Ann", "12:41:00", "01/02/2007", "two\r\nlines"));
    EXPECT_THAT(log.lines, ::testing::IsSupersetOf({"[S] С контактом 123456789 сообщений: 4",
                                                    "Пропущено повторяющихся сообщений: 2"}));
}

}  // namespace
