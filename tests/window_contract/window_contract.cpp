// The window's contract: what the form promises, driven through a window as
// a user drives it. Every window's test program runs these same cases with
// its own driver (window_driver.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "form/joke.h"
#include "form/path_text.h"
#include "platform/cp1251.h"
#include "platform/files.h"
#include "platform/path_names.h"
#include "platform/system_paths.h"
#include "support/rms_builders.h"
#include "support/run_hold.h"
#include "support/temp_dir.h"
#include "support/text_builders.h"
#include "window_contract/window_driver.h"

namespace {

using I = TControlId;

// Splits at line feeds and keeps what follows the last one, even when it is empty: "a" and a line
// feed give {"a", ""}, and an empty text gives one empty line. So an entry that ends its line
// shows up in a comparison as a trailing "".
std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = Text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(Text.substr(start, end - start));
    lines.push_back(Text.substr(start));
    return lines;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& Haystack, const std::string& Needle) {
    std::size_t n = 0;
    for (std::size_t at = Haystack.find(Needle); at != std::string::npos; at = Haystack.find(Needle, at + 1)) ++n;
    return n;
}

// The bytes of a history file with one received message: the leading 0 is the direction, which the
// viewer shows as "<-", where a 1 gives "->". The default date carries its seconds, so none need
// to be generated.
std::string Corelet(const char* Text, const char* Date = "05.03.2008 07:15:42") {
    return rms::CoreletFile().Record(rms::MessageRecord(0, "nick", Text, Date)).Bytes();
}

// What a fresh log holds, line by line. Tests that look past it skip seven lines, so that offset
// has to follow any change in the length of this list.
const std::vector<std::string> kIntroduction = {"Конвертер хистори из формата Sm@peR, MIP и Jimm.",
                                                "Автор: Wexlor",
                                                "",
                                                "Инструкция к использованию:",
                                                "1. Введите желаемый ник и Ваш ник в истории.",
                                                "2. Укажите папки.",
                                                "3. Нажмите 'Конвертировать'."};
// The time is the fixed clock's from Open(). A test that sets its own clock cannot compare with
// this prefix.
const std::string kError = "[12:34:56]: Ошибка программы: ";

// The fixture makes the driver but leaves the window closed, so that a test can first write a
// settings file or set iniPath. Helpers that touch controls need Open() before them; Src() and
// IniPath() do not.
class WindowContract : public ::testing::Test {
protected:
    // The folder given to the window as the program's own must exist: without a settings file both
    // path fields fall back to it.
    void SetUp() override {
        std::filesystem::create_directories(FsPath(dir / "bin"));
        w = MakeWindowDriver();
    }
    // The hold is let go before the window is destroyed. A test that stops at a failed assertion
    // may leave a run waiting there, and such a run cannot end by itself.
    void TearDown() override {
        hold.Release();
        w.reset();
    }
    std::string IniPath() const { return iniPath.empty() ? dir / "tramlo.ini" : iniPath; }
    // Opens the window on the settings file in the test's folder; a held run
    // waits at `hold` before it begins.
    void Open(bool HoldRuns = false) {
        TDriverOptions options;
        options.ExeDir = dir / "bin/";
        options.IniPath = IniPath();
        // A clock that stands still makes the stamps in the log predictable, so whole lines can be
        // compared.
        options.Clock = [] { return EncodeDate(2009, 7, 1) + EncodeTime(12, 34, 56); };
        // Without HoldRuns no hook is set and a run starts freely; with it the test must call
        // hold.Release() before it waits for the run's end.
        if (HoldRuns) options.RunThreadStart = hold.Hook();
        w->Open(options);
    }
    // Closing saves the fields and opening reads them back from the same path. The assertion
    // leaves just this helper: if the window stays open, the test itself goes on without a second
    // Open().
    void Reopen() {
        w->Close();
        ASSERT_FALSE(w->IsOpen());
        Open();
    }
    std::vector<std::string> LogLines() const { return Lines(w->Text(I::memoLog)); }
    // Matches a whole line, so Line must carry its time stamp where the entry has one.
    bool Logged(const std::string& Line) const {
        const std::vector<std::string> lines = LogLines();
        return std::find(lines.begin(), lines.end(), Line) != lines.end();
    }
    // Makes the folder itself, so it works before FillFields() too, and returns the written file's
    // path, ready for View().
    std::string Src(const std::string& Name, const std::string& Bytes) const {
        std::filesystem::create_directories(FsPath(dir / "src"));
        return dir.Write("src/" + Name, Bytes);
    }
    // Fields that pass every check: the source and output folders and both nicks.
    void FillFields() {
        // The source folder is made, the output folder is not: a run creates that one itself as
        // long as its parent exists.
        std::filesystem::create_directories(FsPath(dir / "src"));
        w->SetText(I::edHistIn, dir / "src");
        w->SetText(I::edHistOut, dir / "out");
        w->SetText(I::edNick, "Me");
        w->SetText(I::edInNick, "Я");
    }
    // False means that the wait ran out, so callers assert the result. True says that no run is
    // going, not that one succeeded: it also holds after a check that failed before a run began.
    bool WaitForRun() {
        return w->WaitUntil([this] { return !w->Form().Running(); });
    }
    // Gives the viewer File (empty: the dialog is cancelled) and waits until
    // the view has arrived.
    bool View(const std::string& File) {
        // The answer has to be in place before the click, because the dialog is asked while the
        // click is handled.
        w->Dialogs.Files = File.empty() ? std::vector<std::string>{} : std::vector<std::string>{File};
        w->Click(I::btnViewer);
        // True also for a cancelled dialog or an unreadable file, so the callers check the text
        // and the count themselves.
        return w->WaitUntil([this] { return !w->Form().Viewing(); });
    }

    // Members are destroyed in reverse order, so the window, declared last, goes before the hold
    // its runs pass through and the folder its files lie in.
    TempDir dir;
    std::string iniPath;  // empty: tramlo.ini in dir
    TRunHold hold;
    std::unique_ptr<TWindowDriver> w;
};

// ---- start and settings

TEST_F(WindowContract, StartsWithTheIntroductionAndTheDefaults) {
    Open();
    EXPECT_EQ(LogLines(), kIntroduction);
    EXPECT_EQ(w->Text(I::memoViewer), "Это просмотрщик файлов с историей.\nДля выбора файла нажмите \"Выбрать\"");
    EXPECT_EQ(w->Selection(I::pcMain), 0);
    EXPECT_EQ(w->Focus(), I::btnConvert);
    // Selection() reads whichever number the control has: the page of the tabs, the chosen item of
    // the radio group and here the position of the bar, which rests at 1 while no run has moved
    // it.
    EXPECT_EQ(w->Selection(I::pbConv), 1);
    EXPECT_TRUE(w->Checked(I::rbQIP));
    // No settings file: the program's folder, which is writable.
    EXPECT_EQ(w->Text(I::edHistIn), dir / "bin/");
    EXPECT_EQ(w->Text(I::edHistOut), dir / "bin/");
    EXPECT_FALSE(w->Checked(I::cbSubDirs));
    EXPECT_EQ(w->Text(I::edNick), "Nick");
    EXPECT_EQ(w->Text(I::edInNick), "Я");
    EXPECT_EQ(w->Selection(I::rgFileExists), 0);
    EXPECT_TRUE(w->Checked(I::cbGenSec));
    EXPECT_TRUE(w->Checked(I::cbBackUp));
    EXPECT_FALSE(w->Checked(I::cbSkipDups));
    EXPECT_EQ(w->Text(I::lbUrl1), "forum.example.org");
    EXPECT_EQ(w->Text(I::lbUrl2), "wexlor.example.org");
}

TEST_F(WindowContract, FieldsComeBackAfterClosing) {
    Open();
    // Each value set here differs from its default, so a window that came back with defaults
    // instead of the saved settings would fail on every field.
    w->SetText(I::edHistIn, "\"" + (dir / "a.txt") + "\"");
    w->SetText(I::edHistOut, "/out/");
    w->SetChecked(I::cbSubDirs, true);
    w->SetText(I::edNick, "Вася");
    w->SetText(I::edInNick, "me");
    w->ShowPage(I::tsOptions);
    w->SetChecked(I::rgFileExistsItem2, true);
    w->SetChecked(I::cbGenSec, false);
    w->SetChecked(I::cbBackUp, false);
    w->SetChecked(I::cbSkipDups, true);
    Reopen();
    EXPECT_EQ(w->Text(I::edHistIn), "\"" + (dir / "a.txt") + "\"");
    EXPECT_EQ(w->Text(I::edHistOut), "/out/");
    EXPECT_TRUE(w->Checked(I::cbSubDirs));
    EXPECT_EQ(w->Text(I::edNick), "Вася");
    EXPECT_EQ(w->Text(I::edInNick), "me");
    EXPECT_EQ(w->Selection(I::rgFileExists), 2);
    EXPECT_FALSE(w->Checked(I::cbGenSec));
    EXPECT_FALSE(w->Checked(I::cbBackUp));
    EXPECT_TRUE(w->Checked(I::cbSkipDups));
    // The file itself is read as well, since a window that wrote and read the same wrong form
    // would still pass the checks above. Its lines end in CR LF, check boxes are stored as 0 or 1
    // and the radio group as its index.
    const std::string ini = TempDir::Read(IniPath());
    EXPECT_NE(ini.find("skip_duplicates=1\r\n"), std::string::npos);
    EXPECT_NE(ini.find("file_exists=2\r\n"), std::string::npos);
    EXPECT_NE(ini.find("user=" + Ansi("Вася") + "\r\n"), std::string::npos);  // the file is ANSI
    EXPECT_EQ(w->Beeps(), 0);
}

TEST_F(WindowContract, LinkAddressesComeFromTheSettings) {
    // One address is a web address and one is not. The label shows the host alone, "forum.test",
    // while the click opens the whole address with its path.
    dir.Write("tramlo.ini", "[links]\nforum=https://forum.test/thread\nsite=file:///etc/passwd\n");
    Open();
    EXPECT_EQ(w->Text(I::lbUrl1), "forum.test");
    w->Click(I::lbUrl1);
    w->Click(I::lbUrl2);
    // Only a web address opens; anything else gives way to the default.
    EXPECT_EQ(w->Urls(), (std::vector<std::string>{"https://forum.test/thread", "https://wexlor.example.org/"}));
}

// A failed write is logged; the window stays open once so that the entry
// can be read, and closes when asked again.
TEST_F(WindowContract, AFailedSettingsWriteKeepsTheWindowOpenOnce) {
    // A plain file stands where the settings path needs a folder, so the write must fail whatever
    // rights the user of the test has.
    dir.Write("file", "x");
    iniPath = dir / "file/tramlo.ini";
    Open();
    w->Close();
    EXPECT_TRUE(w->IsOpen());
    EXPECT_EQ(LogLines().back(), kError + "EIniFileException, Unable to write to " + iniPath);
    EXPECT_EQ(w->Beeps(), 1);
    // The path is as impossible as before, so this second close shows that a failed write holds
    // the window back once and not for good.
    w->Close();
    EXPECT_FALSE(w->IsOpen());
}

// ---- the checks and the run's start

TEST_F(WindowContract, OnlyTheFirstFailingCheckIsReportedWithTheFocusInItsField) {
    // A row gives the four fields, the one message expected, the field that gets the focus, and
    // the output field's text afterwards. Row "a" leaves all four empty and still expects a single
    // message, which pins the order of the checks. The separator is added once the two path fields
    // are found filled: rows "a" and "b" expect an empty output field, the later ones a path that
    // ends in one separator, whether or not it was typed.
    struct TCase {
        const char* Name;
        std::string HistIn, HistOut, Nick, InNick;
        std::string Message;
        TControlId Focus;
        std::string HistOutAfter;
    };
    const std::string src = dir / "src", out = dir / "out";
    const TCase cases[] = {
        {"a: no source", "", "", "", "", "Не указано расположение истории телефона", I::edHistIn, ""},
        {"b: no output folder", src, "", "", "", "Не указана папка для экспорта", I::edHistOut, ""},
        {"d: no nick, separator appended first", src, out, "", "", "Поле 'Ник' не заполнено", I::edNick, out + kPathDelim},
        {"e: no nick in history", src, out + kPathDelim, "Me", "", "Поле 'Ник в истории' не заполнено", I::edInNick,
         out + kPathDelim},
        {"f: no such source folder", dir / "missing", out, "Me", "I", "Ошибка в поле \"История телефона\"", I::edHistIn,
         out + kPathDelim},
        {"f: a list naming a missing file", "\"" + (dir / "missing.d") + "\"", out, "Me", "I",
         "Ошибка в поле \"История телефона\"", I::edHistIn, out + kPathDelim},
        {"g: output folder without its parent", src, dir / "no/out", "Me", "I", "Указана неверная папка для экспорта",
         I::edHistOut, (dir / "no/out") + kPathDelim},
    };
    // The source folder exists for the rows that must get past it. The output folder is left out
    // on purpose, so that the end of the loop can tell that no failed check created it.
    std::filesystem::create_directories(FsPath(src));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Open();
        w->SetText(I::edHistIn, c.HistIn);
        w->SetText(I::edHistOut, c.HistOut);
        w->SetText(I::edNick, c.Nick);
        w->SetText(I::edInNick, c.InNick);
        // Page and focus are moved away first; otherwise finding them on the first page and in the
        // faulty field would prove nothing.
        w->ShowPage(I::tsOptions);
        w->SetFocus(I::cbGenSec);
        w->Click(I::btnConvert);
        ASSERT_TRUE(WaitForRun());  // checks f and g fail on the run's thread
        // The comparison takes the whole log: the introduction is gone and no second message
        // follows.
        EXPECT_EQ(LogLines(), std::vector<std::string>{kError + c.Message});
        // The count starts anew with each opened window, so it is 1 in every round.
        EXPECT_EQ(w->Beeps(), 1);
        EXPECT_EQ(w->Focus(), c.Focus);
        EXPECT_EQ(w->Text(I::edHistOut), c.HistOutAfter);
        EXPECT_EQ(w->Selection(I::pcMain), 0);
        EXPECT_TRUE(w->Enabled(I::btnConvert));
        EXPECT_EQ(w->Selection(I::pbConv), 1);
        EXPECT_FALSE(std::filesystem::exists(FsPath(out)));
        // Closing saves this row's fields and the next Open() loads them, which is why each round
        // sets all four fields again, the empty ones included.
        w->Close();
    }
}

TEST_F(WindowContract, TheIntroductionGoesWithTheFirstRunOnly) {
    Open();
    FillFields();
    // An empty nick makes Convert fail in a check made before the run's thread starts, so the log
    // can be read right after the click without waiting.
    w->SetText(I::edNick, "");
    // This entry must vanish with the introduction: the first click clears the whole log, while
    // the second adds to it and leaves two equal errors.
    w->Form().ToLog("before", false);
    w->Click(I::btnConvert);
    const std::string error = kError + "Поле 'Ник' не заполнено";
    EXPECT_EQ(LogLines(), std::vector<std::string>{error});
    w->Click(I::btnConvert);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{error, error}));
}

TEST_F(WindowContract, TheJokeButtonTalksAndClosesTheWindowAtTheFourteenthClick) {
    Open();
    // The expected log grows with each click and is compared as a whole, so a lost, repeated or
    // reordered line fails at the click that caused it.
    std::vector<std::string> expected = kIntroduction;
    for (int click = 1; click <= 13; ++click) {
        // A click on the button switches to the first page. Showing the options again before each
        // one makes the page check after it mean something.
        w->ShowPage(I::tsOptions);
        w->Click(I::btnXu);
        EXPECT_EQ(w->Selection(I::pcMain), 0) << click;
        std::string text = AnsiToUtf8(XuLogText(click));
        // The log is read back with single line feeds, so the two characters at offset 5 give way
        // to one before the text is split into lines.
        text.replace(5, 2, 1, '\n');
        const std::vector<std::string> lines = Lines(text);
        expected.insert(expected.end(), lines.begin(), lines.end());
        ASSERT_EQ(LogLines(), expected) << click;
        ASSERT_TRUE(w->IsOpen());
    }
    w->ShowPage(I::tsOptions);
    w->Click(I::btnXu);
    // The window may go only after the click has returned, so the test waits for it, for at most
    // five seconds.
    EXPECT_TRUE(w->WaitUntil([this] { return !w->IsOpen(); }, 5000));
    EXPECT_TRUE(std::filesystem::exists(FsPath(IniPath())));  // closing saved the settings
}

TEST_F(WindowContract, AfterTheEighthJokeClickConvertOnlyJokes) {
    Open();
    FillFields();
    // With the nick empty, a Convert that really ran its checks would show itself by an error
    // entry and a beep.
    w->SetText(I::edNick, "");
    w->ShowPage(I::tsOptions);
    for (int i = 0; i < 8; ++i) w->Click(I::btnXu);
    // Starting from the viewer's page shows that the joke, too, brings the first page with the log
    // to the front.
    w->ShowPage(I::tsViewer);
    w->Click(I::btnConvert);
    const std::vector<std::string> lines = LogLines();
    // The introduction still stands, since no real attempt at a run has cleared it.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), kIntroduction);
    EXPECT_EQ(lines.back(), "Ха-ха, а я не сказал на какую кнопку :-P");
    EXPECT_EQ(w->Selection(I::pcMain), 0);
    EXPECT_EQ(w->Beeps(), 0);

    // A ninth click ends the joke: Convert works again, clears the log and reports the empty nick.
    w->ShowPage(I::tsOptions);
    w->Click(I::btnXu);
    w->Click(I::btnConvert);
    EXPECT_EQ(LogLines(), std::vector<std::string>{kError + "Поле 'Ник' не заполнено"});
}

// Enter presses the focused button, or else Convert; the memos keep it.
TEST_F(WindowContract, EnterPressesTheFocusedButtonOrConvert) {
    Open();
    // An empty source field turns a pressed Convert into one error entry, so it can be recognised
    // without starting a run.
    w->SetText(I::edHistIn, "");
    // Enter in the log must leave the introduction untouched; a pressed Convert would have cleared
    // it.
    w->SetFocus(I::memoLog);
    w->PressEnter();
    EXPECT_EQ(LogLines(), kIntroduction);
    w->SetFocus(I::edNick);
    w->PressEnter();
    EXPECT_EQ(LogLines(), std::vector<std::string>{kError + "Не указано расположение истории телефона"});
    w->ShowPage(I::tsOptions);
    w->SetFocus(I::btnXu);
    w->PressEnter();
    EXPECT_EQ(w->Form().XuClicks(), 1);
}

// ---- the run

// Clicks, Enter and the viewer's button during a run start nothing, now or
// later: the run writes every message once; closing waits for the run.
TEST_F(WindowContract, ARunDropsTheClicksMadeMeanwhileAndClosingWaitsForIt) {
    // The run is held, so everything up to hold.Release() happens surely during it and does not
    // depend on how fast the files are read.
    Open(true);
    FillFields();
    Src("hist100001.crms", Corelet("first"));
    Src("hist100002.crms", Corelet("second"));
    w->Click(I::btnConvert);
    ASSERT_TRUE(w->Form().Running());
    // Running() is already true when the click returns, but the run's own thread may not have
    // started. From here it stands at the hold and has written nothing.
    ASSERT_TRUE(hold.WaitReached());
    w->Click(I::btnConvert);
    w->SetFocus(I::edNick);
    w->PressEnter();
    w->ShowPage(I::tsViewer);
    w->Click(I::btnViewer);
    // The viewer's button was dropped before it asked for a file; a dialog would have left its
    // entry here.
    EXPECT_TRUE(w->Dialogs.Asks.empty());
    w->Close();
    EXPECT_TRUE(w->IsOpen());
    // The settings are written when the window really closes, not when closing is asked for, so
    // there is no file yet.
    EXPECT_FALSE(std::filesystem::exists(FsPath(IniPath())));

    hold.Release();
    ASSERT_TRUE(w->WaitUntil([this] { return !w->IsOpen(); }));
    EXPECT_FALSE(w->Form().Running());
    EXPECT_TRUE(std::filesystem::exists(FsPath(IniPath())));
    // The log is read after the window has closed, so a driver must still be able to give its text
    // then.
    const std::vector<std::string> lines = LogLines();
    // Each run logs one such entry, so a second one would mean that a dropped click or Enter
    // started a run later.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Найдено файлов") != l.npos; }), 1);
    EXPECT_EQ(w->Beeps(), 0);
    // The output is named after the number in the source's name: hist100001.crms becomes
    // 100001.txt.
    EXPECT_EQ(Count(TempDir::Read(dir / "out/100001.txt"), "first"), 1u);
    EXPECT_EQ(Count(TempDir::Read(dir / "out/100002.txt"), "second"), 1u);
}

// The focus comes back to Convert after a run it started (also when a file
// failed), and stays in the field where Enter started one.
TEST_F(WindowContract, TheFocusComesBackUnderOneRule) {
    Open();
    FillFields();
    Src("hist100001.crms", Corelet("first"));
    w->SetFocus(I::btnConvert);
    w->Click(I::btnConvert);
    ASSERT_TRUE(WaitForRun());
    EXPECT_EQ(w->Focus(), I::btnConvert);
    EXPECT_TRUE(w->Enabled(I::btnConvert));

    // This run reads the good file again as well; the single beep belongs to the broken one.
    Src("broken.rms", rms::CutHistoryStore());  // fails as a whole; the run goes on
    w->Click(I::btnConvert);
    ASSERT_TRUE(WaitForRun());
    EXPECT_EQ(w->Beeps(), 1);
    EXPECT_EQ(w->Focus(), I::btnConvert);

    // Enter starts the run from a field, so the focus has to stay there, although Convert is the
    // button it presses.
    w->SetFocus(I::edNick);
    w->PressEnter();
    ASSERT_TRUE(WaitForRun());
    EXPECT_EQ(w->Focus(), I::edNick);
    EXPECT_EQ(w->Text(I::edHistOut), (dir / "out") + kPathDelim);
}

// A file that fails as a whole, or a contact's file that cannot be saved,
// beeps; the run goes on, counting its files on the bar.
TEST_F(WindowContract, AFailedFileOrSaveBeepsAndTheRunGoesOn) {
    Open();
    FillFields();
    Src("a.rms", rms::CutHistoryStore());
    Src("hist100001.crms", Corelet("one"));
    Src("hist100002.crms", Corelet("two"));
    std::filesystem::create_directories(FsPath(dir / "out/100002.txt"));  // a folder where the file goes
    w->Click(I::btnConvert);
    ASSERT_TRUE(WaitForRun());
    // One beep for the store that cannot be read and one for the contact that cannot be saved; the
    // good contact adds none.
    EXPECT_EQ(w->Beeps(), 2);
    EXPECT_TRUE(Logged(kError + "EInOutError, Read beyond end of file"));
    // The contact's entry is followed by the file and the system's reason,
    // as tramlo-cli tells them on standard error.
    const std::vector<std::string> lines = LogLines();
    const auto entry = std::find(lines.begin(), lines.end(), "[12:34:56]: Ошибка при экспорте истории с 100002");
    ASSERT_NE(entry, lines.end());
    // The next check reads the line after the entry, so there must be one.
    ASSERT_NE(entry + 1, lines.end());
    const std::string file = AnsiToUtf8(PathForLog(dir / "out/100002.txt")) + ": ";
    // The reason is the system's own text and differs between platforms, so the file's name is
    // compared exactly and the rest must merely not be empty.
    EXPECT_EQ(entry[1].substr(0, file.size()), file);
    EXPECT_GT(entry[1].size(), file.size()) << "no reason after the file";
    // All three source files are counted, the failed one too.
    EXPECT_EQ(w->Selection(I::pbConv), 3);
    EXPECT_TRUE(w->Enabled(I::btnConvert));
    EXPECT_TRUE(std::filesystem::exists(FsPath(dir / "out/100001.txt")));
}

// The run's entries carry the time its work happened, taken on the run's
// own thread, not the time the window showed them.
TEST_F(WindowContract, TheRunsEntriesAreStampedWhenItsWorkHappens) {
    // Open() always sets the standing clock, so this test fills in the options itself.
    TDriverOptions options;
    options.ExeDir = dir / "bin/";
    options.IniPath = IniPath();
    // The window lives on the test's thread. The clock answers 12:00:00 there and 13:00:00 on any
    // other thread, so the hour in an entry tells where it was stamped.
    const std::thread::id window = std::this_thread::get_id();
    options.Clock = [window] {
        return EncodeDate(2009, 7, 1) + EncodeTime(std::this_thread::get_id() == window ? 12 : 13, 0, 0);
    };
    w->Open(options);
    FillFields();
    Src("hist100001.crms", Corelet("one"));
    w->Click(I::btnConvert);
    ASSERT_TRUE(WaitForRun());
    EXPECT_TRUE(Logged("[13:00:00]: Обрабатывается файл 'hist100001.crms'.")) << w->Text(I::memoLog);
    EXPECT_FALSE(Logged("[12:00:00]: Обрабатывается файл 'hist100001.crms'."));
}

// The form's store takes over what the run set: the viewer generates
// seconds as the last run was told to.
TEST_F(WindowContract, TheRunsSettingsReachTheFormsStore) {
    Open();
    FillFields();
    Src("hist100001.crms", Corelet("first"));
    w->SetChecked(I::cbGenSec, true);
    w->Click(I::btnConvert);
    ASSERT_TRUE(WaitForRun());
    const THistory& store = w->Form().History();
    EXPECT_TRUE(store.GenSeconds);
    EXPECT_EQ(store.OwnNick, "Me");
    // The settings come over but no messages: the store the viewer will fill stays empty after a
    // run.
    EXPECT_EQ(store.Count(), 0);
}

// ---- the viewer

TEST_F(WindowContract, TheViewerShowsAFileAndItsCount) {
    Open();
    w->SetText(I::edNick, "Вася");
    w->ShowPage(I::tsViewer);
    // Kept to show that a cancelled dialog changes neither the text nor the count.
    const std::string initial = w->Text(I::memoViewer);
    ASSERT_TRUE(View(""));  // cancelled
    EXPECT_EQ(w->Text(I::memoViewer), initial);
    EXPECT_EQ(w->Text(I::edMesCount), "");

    // The dates stop at the minute, so the view shows generated seconds, here 00. The second
    // message has direction 1 and is shown under the nick from the window's field instead of the
    // file's.
    ASSERT_TRUE(View(Src("hist100001.crms", rms::CoreletFile()
                                                 .Record(rms::MessageRecord(0, "nick", "hi", "01.02.2007 12:30"))
                                                 .Record(rms::MessageRecord(1, "nick", "two\nlines", "01.02.2007 12:31"))
                                                 .Bytes())));
    // A blank line follows each message and one more line end closes the text, hence the three
    // line feeds at the end.
    EXPECT_EQ(w->Text(I::memoViewer),
              "<- nick (12:30:00 01.02.2007)\nhi\n\n-> Вася (12:31:00 01.02.2007)\ntwo\nlines\n\n\n");
    EXPECT_EQ(w->Text(I::edMesCount), "2");
    EXPECT_EQ(w->Selection(I::pcMain), 2);  // no page switch
    const std::vector<std::string> lines = LogLines();
    // Past the seven lines of the introduction, which viewing a file does not clear. The last ""
    // comes from the line end after the entry.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end()),
              (std::vector<std::string>{"[12:34:56]: С контактом 100001 сообщений: 2", ""}));

    // A second file replaces the text.
    ASSERT_TRUE(View(Src("444.d", rms::SonyEricssonFile().Record(rms::MessageRecord(0, "nick", "se", "05.03.2008 07:15:42")).Bytes())));
    // This record brings its own seconds, and 07:15:42 is shown as it stands. Nothing of the first
    // file is left.
    EXPECT_EQ(w->Text(I::memoViewer), "<- nick (07:15:42 05.03.2008)\nse\n\n\n");
    EXPECT_EQ(w->Text(I::edMesCount), "1");
    EXPECT_EQ(w->Beeps(), 0);
}

// After a file that cannot be shown the viewer says why, in place of the
// last file's text and count; the log keeps its entry, a damaged file's
// with a beep.
TEST_F(WindowContract, TheViewerSaysWhyAFileCannotBeShown) {
    // In a row, empty Bytes mean that the file is never written, a null Logged that the log is not
    // checked, and Beeps below zero that the count is not checked.
    struct TCase {
        const char* Name;
        std::string Bytes;  // empty: no such file
        const char* Shown;
        const char* Logged;
        int Beeps;
    };
    const TCase cases[] = {
        {"broken.rms", rms::CutHistoryStore(),
         "Не удалось прочитать файл 'broken.rms': файл повреждён или это не файл истории "
         "(EInOutError, Read beyond end of file).",
         "[12:34:56]: Ошибка программы: EInOutError, Read beyond end of file", 1},
        {"picture.jpg", std::string(5000, '\xAB'), "Не удалось прочитать файл 'picture.jpg': сообщения в нём не найдены.",
         "В файле 'picture.jpg' сообщения не найдены.", 0},
        {"game.rms", "\x13\x37 a game's own record store",
         "Не удалось прочитать файл 'game.rms': сообщения в нём не найдены.",
         "В файле 'game.rms' сообщения не найдены.", 0},
        {"hist1.crms", "", "Не удалось прочитать файл 'hist1.crms': файл не может быть открыт.", nullptr, -1},
    };
    const std::string good = Src("hist100001.crms", Corelet("hi"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Open();
        w->ShowPage(I::tsViewer);
        // A good file is shown first, so that there is an old text and a count of 1 which the
        // failure has to replace.
        ASSERT_TRUE(View(good));
        ASSERT_EQ(w->Text(I::edMesCount), "1");
        ASSERT_TRUE(View(c.Bytes.empty() ? dir / c.Name : Src(c.Name, c.Bytes)));
        EXPECT_EQ(w->Text(I::memoViewer), c.Shown);
        EXPECT_EQ(w->Text(I::edMesCount), "");
        if (c.Logged) {
            EXPECT_TRUE(Logged(c.Logged));
        }
        if (c.Beeps >= 0) {
            EXPECT_EQ(w->Beeps(), c.Beeps);
        }
        w->Close();
    }
}

// A text that goes into the viewer in many pieces arrives whole.
TEST_F(WindowContract, ALongTextArrivesWhole) {
    TTextExportBuilder b;
    for (int i = 0; i < 4000; ++i) b.MessageA("Bob", "01.02.2007", "12:30", {"сообщение номер " + std::to_string(i)});
    Open();
    w->ShowPage(I::tsViewer);
    ASSERT_TRUE(View(Src("jimm_hist_123456789.txt", b.Ansi())));
    EXPECT_EQ(w->Text(I::edMesCount), "4000");
    const std::string shown = w->Text(I::memoViewer);
    // The heads are matched up to the minute, which leaves the generated seconds open. With the
    // start and the end checked below, a lost, doubled or cut piece would show.
    EXPECT_EQ(Count(shown, "<- Bob (12:30:"), 4000u);
    EXPECT_TRUE(shown.starts_with("<- Bob (12:30:00 01.02.2007)\nсообщение номер 0\n\n<- Bob"));
    EXPECT_TRUE(shown.ends_with("сообщение номер 3999\n\n\n"));
}

// ---- pickers, dialogs and drops

TEST_F(WindowContract, TheSourcePickerPopsItsMenuUnderTheField) {
    Open();
    w->Click(I::sbInHist);
    // The button's left edge plus 2, one pixel below the field, in the window.
    EXPECT_EQ(w->TakeMenu(), (TPoint{8 + 152 + 2, 8 + 16 + 21 + 1}));
    EXPECT_TRUE(w->Dialogs.Asks.empty());
}

TEST_F(WindowContract, PickersFillTheirFields) {
    std::filesystem::create_directories(FsPath(dir / "in"));
    dir.Write("file", "x");
    Open();
    struct TFilesCase {
        std::vector<std::string> Chosen;
        std::string Field;
    };
    // Each chosen path is quoted and a space parts them, so a name with a space stays one path.
    // The paths need not exist: the picker's answer is taken as given. No files means a cancelled
    // dialog, which leaves the field alone.
    for (const TFilesCase& c : {TFilesCase{{"/a/b c.rms"}, "\"/a/b c.rms\""},
                                TFilesCase{{"/x/1.d", "/x/2.d", "/y/3.txt"}, "\"/x/1.d\" \"/x/2.d\" \"/y/3.txt\""},
                                TFilesCase{{}, "unchanged"}}) {
        w->SetText(I::edHistIn, "unchanged");
        w->Dialogs.Files = c.Chosen;
        w->Click(I::miFiles);
        EXPECT_EQ(w->Text(I::edHistIn), c.Field);
    }
    struct TFolderCase {
        std::string Chosen;
        std::string Field;
    };
    const std::string in = dir / "in";
    // A folder gets its separator once, whether or not the dialog gave one. A cancelled dialog, a
    // missing folder and a plain file all leave the field as it was.
    for (const TFolderCase& c : {TFolderCase{in, in + kPathDelim}, TFolderCase{in + kPathDelim, in + kPathDelim},
                                 TFolderCase{"", "unchanged"}, TFolderCase{dir / "missing", "unchanged"},
                                 TFolderCase{dir / "file", "unchanged"}}) {
        SCOPED_TRACE(c.Chosen);
        w->Dialogs.Folder = c.Chosen;
        // Both fields are reset, so that each picker is seen to fill its own and leave the other
        // alone.
        for (const TControlId field : {I::edHistIn, I::edHistOut}) w->SetText(field, "unchanged");
        w->Click(I::miPath);
        EXPECT_EQ(w->Text(I::edHistIn), c.Field);
        EXPECT_EQ(w->Text(I::edHistOut), "unchanged");
        w->SetText(I::edHistIn, "unchanged");
        w->Click(I::sbHistOut);
        EXPECT_EQ(w->Text(I::edHistOut), c.Field);
        EXPECT_EQ(w->Text(I::edHistIn), "unchanged");
    }
    const std::vector<TDialogAsk>& asks = w->Dialogs.Asks;
    // Three asks for files, then five folders through two pickers each: 3 + 10 = 13. So entry 3 is
    // the first ask for the source folder and entry 4 the first for the output folder, the one
    // that offers to make a new folder.
    ASSERT_EQ(asks.size(), 3u + 10u);
    EXPECT_EQ(asks[0].Dialog, "odJPath");
    EXPECT_EQ(asks[3], (TDialogAsk{"folder", DialogStartFolder("unchanged"),
                                   "Выберете папку с историей MIP'а  или другого клиента:", false}));
    EXPECT_EQ(asks[4], (TDialogAsk{"folder", DialogStartFolder("unchanged"), "Выберете папку для сохранения истории:",
                                   true}));
}

// Each dialog opens in the folder its field names, or the nearest existing
// one above it, else in the home folder; the viewer's where the source field
// points until it has shown a file, then in that file's folder.
TEST_F(WindowContract, DialogsOpenWhereTheirFieldPoints) {
    std::filesystem::create_directories(FsPath(dir / "src"));
    dir.Write("src/a.rms", "x");
    const std::string src = dir / "src";
    // The home folder may come with a trailing separator, while start folders are compared without
    // one. The loop stops at one character, so that a home of "/" stays whole.
    std::string home = UserHomeFolder();
    while (home.size() > 1 && IsPathDelimiter(home.back())) home.pop_back();
    struct TCase {
        std::string Field;
        std::string Start;
    };
    // The fourth row shows that the first path of a list decides, the fifth that missing folders
    // are climbed, from src/gone/deeper up to src. A bare name such as "history" leads to no
    // existing folder and falls back to home like an empty field.
    const TCase cases[] = {
        {src + kPathDelim, src},
        {src, src},
        {dir / "src/a.rms", src},
        {"\"" + (dir / "src/a.rms") + "\" \"/elsewhere/b.d\"", src},
        {dir / "src/gone/deeper/", src},
        {"", home},
        {"history", home},
    };
    Open();
    w->ShowPage(I::tsViewer);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Field);
        // The asks pile up over the test, so they are cleared to leave just this row's four.
        w->Dialogs.Asks.clear();
        w->SetText(I::edHistIn, c.Field);
        w->SetText(I::edHistOut, c.Field);
        w->Click(I::miFiles);
        w->Click(I::miPath);
        w->Click(I::sbHistOut);
        // The script holds no files and no folder here, so all four dialogs are cancelled: the
        // fields keep the row's text, and the viewer has no file of its own yet to start from.
        w->Click(I::btnViewer);
        std::vector<std::string> dialogs, starts;
        for (const TDialogAsk& ask : w->Dialogs.Asks) {
            dialogs.push_back(ask.Dialog);
            starts.push_back(ask.StartFolder);
        }
        EXPECT_EQ(dialogs, (std::vector<std::string>{"odJPath", "folder", "folder", "odViewer"}));
        EXPECT_EQ(starts, std::vector<std::string>(4, c.Start));
    }
    std::filesystem::create_directories(FsPath(dir / "phone/card"));
    // The file holds nothing but an "x"; that it was chosen is enough for its folder to be
    // remembered.
    ASSERT_TRUE(View(dir.Write("phone/card/1.d", "x")));
    // An empty source field would lead to the home folder, so the start folder below can come from
    // the last viewed file alone.
    w->SetText(I::edHistIn, "");
    ASSERT_TRUE(View(""));
    EXPECT_EQ(w->Dialogs.Asks.back().StartFolder, dir / "phone/card");
}

// Folders and files dropped onto the path fields fill them as their pickers
// would; anything else is refused and changes nothing.
TEST_F(WindowContract, DropsOntoThePathFields) {
    std::filesystem::create_directories(FsPath(dir / "in"));
    const std::string a = dir.Write("in/a.d", "x"), b = dir.Write("b c.txt", "x");
    const std::string in = dir / "in";
    // An empty Result stands for a refused drop: Drop() must return false and the field must keep
    // its text.
    struct TCase {
        const char* Name;
        TControlId Field;
        std::vector<std::string> Paths;
        std::string Result;  // empty: refused
    };
    const TCase cases[] = {
        {"a folder onto the sources", I::edHistIn, {in}, in + kPathDelim},
        {"two files onto the sources", I::edHistIn, {a, b}, "\"" + a + "\" \"" + b + "\""},
        {"one file onto the sources", I::edHistIn, {b}, "\"" + b + "\""},
        {"a folder onto the output", I::edHistOut, {in}, in + kPathDelim},
        {"a folder with its separator", I::edHistOut, {in + kPathDelim}, in + kPathDelim},
        {"files onto the output", I::edHistOut, {a, b}, ""},
        {"a file onto the output", I::edHistOut, {b}, ""},
        {"two folders", I::edHistIn, {in, in}, ""},
        {"a folder and a file", I::edHistIn, {in, b}, ""},
        {"a missing file", I::edHistIn, {dir / "missing.d"}, ""},
        {"a nick field", I::edNick, {in}, ""},
    };
    Open();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The nick field is reset too, since one row drops a folder onto it.
        for (const TControlId field : {I::edHistIn, I::edHistOut, I::edNick}) w->SetText(field, "unchanged");
        EXPECT_EQ(w->Drop(c.Field, c.Paths), !c.Result.empty());
        EXPECT_EQ(w->Text(c.Field), c.Result.empty() ? "unchanged" : c.Result);
        // An accepted drop must fill its own field and no other, so the remaining two are checked
        // in each row.
        for (const TControlId field : {I::edHistIn, I::edHistOut, I::edNick}) {
            if (field != c.Field) {
                EXPECT_EQ(w->Text(field), "unchanged");
            }
        }
    }
}

}  // namespace
