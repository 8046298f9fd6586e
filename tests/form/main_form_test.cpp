// The form's behaviour, driven through a window without a toolkit.
#include "form/main_form.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/settings.h"
#include "fake_window.h"
#include "form/joke.h"
#include "form/viewer_text.h"
#include "platform/cp1251.h"
#include "platform/datetime.h"
#include "platform/files.h"
#include "platform/path_names.h"
#include "support/rms_builders.h"
#include "support/run_hold.h"
#include "support/temp_dir.h"
#include "support/text_builders.h"

namespace form_test {
namespace {

// Drives the form through a scripted window that records what the form does to it. A test builds a
// form with Open, sets the fields in the window, calls the form's click handlers directly and then
// reads the window's log, events, edits and counters. A conversion run stops at the hold when its
// thread starts, so a test that converts must call Release before it waits for the end. The clock
// returns one fixed moment, which is why log entries begin with [12:34:56], and counts which
// thread asked for it. Settings and files live in a temporary folder owned by the fixture.
class MainFormTest : public ::testing::Test {
protected:
    TFormOptions Options() {
        TFormOptions options;
        options.ExeDir = dir.path() + "/";
        options.IniPath = dir / "tramlo.ini";
        options.Clock = [this] {
            // Picks one of the two counters by the calling thread and increments it, so a test can
            // tell where a time stamp was taken.
            ++(std::this_thread::get_id() == windowThread ? stampsOnWindowThread : stampsElsewhere);
            return EncodeDate(2009, 7, 1) + EncodeTime(12, 34, 56);
        };
        // The run's thread calls this hook as it starts and waits there, which gives a test a
        // moment when a run is surely in progress.
        options.RunThreadStart = hold.Hook();
        return options;
    }
    TMainForm& Open() {
        // On a second call the new form is built before the assignment destroys the old one;
        // FormCreate then runs with the old form already gone. Both use the same window, so its
        // edits and log carry over.
        form = std::make_unique<TMainForm>(window, Options());
        form->FormCreate();
        return *form;
    }
    void TearDown() override {
        // The order matters: a run still waiting at the hold could not end, so it is let go before
        // its form is destroyed. The reset cannot be left to the destructor either, because hold
        // is declared after form and would be destroyed first.
        hold.Release();
        form.reset();
    }
    // A Jimm export of one contact with Count messages.
    std::string Source(int Count) {
        // The contact's number is 33333 while the file name says 333; the tests look for
        // 33333.txt, so the output is named by the contact line.
        TTextExportBuilder b(TextContactLine("Ann", "33333"));
        // Message i gets the minute 10 + i, so a Count of 2 gives "text 0" at 12:10 and "text 1"
        // at 12:11. Count must stay at 50 or below for the minutes to be valid.
        for (int i = 0; i < Count; ++i)
            b.MessageA("Ann", "01.02.2007", "12:" + std::to_string(10 + i), {"text " + std::to_string(i)});
        std::filesystem::create_directories(dir / "in");
        return dir.Write("in/jimm_hist_333.txt", b.Ansi());
    }

    TempDir dir;
    TFakeWindow window;
    std::unique_ptr<TMainForm> form;
    TRunHold hold;
    // Taken when the fixture is built, on the thread that later calls the form's handlers.
    const std::thread::id windowThread = std::this_thread::get_id();
    // Atomic because the clock is also called from the run's thread.
    std::atomic<int> stampsOnWindowThread{0};
    std::atomic<int> stampsElsewhere{0};
};

TEST_F(MainFormTest, JokeLinesInOrderAndTheFourteenthClickCloses) {
    TMainForm& f = Open();
    // Drops what the form logged at its start, so that a joke line found below comes from a click.
    window.log.clear();
    for (int click = 1; click <= 13; ++click) {
        f.btnXuClick();
        EXPECT_NE(window.log.find(XuLogText(click)), std::string::npos) << click;
    }
    EXPECT_EQ(window.closes, 0);
    f.btnXuClick();
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(f.XuClicks(), 14);
}

TEST_F(MainFormTest, EachFailedCheckFocusesItsFieldAndStartsNothing) {
    struct Case {
        const char* Name;
        TFormEdit Empty;
        std::string Focus;
    };
    const Case cases[] = {
        {"source", TFormEdit::HistIn, "focus 0"},
        {"output", TFormEdit::HistOut, "focus 1"},
        {"nick", TFormEdit::Nick, "focus 2"},
        {"inner nick", TFormEdit::InNick, "focus 3"},
    };
    TMainForm& f = Open();
    // The cases share one form, which also shows that a refused click leaves the button usable for
    // the next one.
    for (const Case& c : cases) {
        window.edits = {{TFormEdit::HistIn, dir.path() + "/"},
                        {TFormEdit::HistOut, dir.path() + "/"},
                        {TFormEdit::Nick, "Me"},
                        {TFormEdit::InNick, "I"}};
        // Exactly one field is empty, so the focus event can come only from that field's check.
        window.edits[c.Empty] = "";
        window.events.clear();
        // The counter is not reset between cases; the expectation is one beep more than before
        // this click.
        const int beeps = window.beeps;
        f.btnConvertClick();
        EXPECT_FALSE(f.Running()) << c.Name;
        EXPECT_NE(std::find(window.events.begin(), window.events.end(), c.Focus), window.events.end()) << c.Name;
        EXPECT_EQ(window.beeps, beeps + 1) << c.Name;
        EXPECT_TRUE(window.convertEnabled) << c.Name;
    }
}

TEST_F(MainFormTest, RunGoesOnItsOwnThreadAndASecondClickIsDropped) {
    Source(3);
    TMainForm& f = Open();
    window.edits = {{TFormEdit::HistIn, dir / "in"},
                    {TFormEdit::HistOut, dir / "out"},
                    {TFormEdit::Nick, "Me"},
                    {TFormEdit::InNick, "I"}};
    window.checks[TFormCheck::GenSec] = false;
    std::filesystem::create_directories(dir / "out");
    f.btnConvertClick();
    ASSERT_TRUE(f.Running());
    // Returns once the run's thread stands at the hook, so the clicks that follow fall inside the
    // run.
    ASSERT_TRUE(hold.WaitReached());
    // The output field got its separator on the window's side, before the thread.
    EXPECT_EQ(window.EditText(TFormEdit::HistOut), (dir / "out") + kPathDelim);
    f.btnConvertClick();        // dropped
    f.btnViewerClick(dir / "in/jimm_hist_333.txt");  // no viewing while the run owns the store
    EXPECT_TRUE(window.viewer.empty());
    // The refusal is remembered: the window's closes goes to 1 after the run without a second
    // request.
    EXPECT_FALSE(f.CloseQuery());  // closing waits
    hold.Release();
    ASSERT_TRUE(window.WaitForRun(f));
    EXPECT_EQ(window.closes, 1);  // and happens at the end

    const std::string out = TempDir::Read(dir / "out/33333.txt");
    // Searching again from one past the first hit proves that the text was written once. This
    // works for fewer than eleven messages; with more, "text 1" would also match inside "text 10".
    for (int i = 0; i < 3; ++i) {
        const std::string text = "text " + std::to_string(i);
        const std::size_t first = out.find(text);
        EXPECT_NE(first, std::string::npos) << text;
        EXPECT_EQ(out.find(text, first + 1), std::string::npos) << text;
    }
    // The button went off and came back, the progress bar moved, all in order.
    const auto at = [&](const std::string& e) {
        return std::find(window.events.begin(), window.events.end(), e) - window.events.begin();
    };
    EXPECT_LT(at("disabled"), at("max 1"));
    EXPECT_LT(at("max 1"), at("enabled"));
    // Together with the two checks above this proves that the three events happened, since an
    // absent one would have the index events.size().
    EXPECT_LT(at("enabled"), static_cast<long>(window.events.size()));
    // A second "disabled" would mean that the click made during the run had started another one.
    EXPECT_EQ(std::count(window.events.begin(), window.events.end(), "disabled"), 1);
}

// The run's entries carry the time their work happened, taken on the run's
// thread; a contact's file that cannot be saved is followed by the file and
// the system's reason, as tramlo-cli tells them on standard error.
TEST_F(MainFormTest, RunStampsItsWorkAndSaysWhyASaveFailed) {
    Source(1);
    std::filesystem::create_directories(dir / "out/33333.txt");  // a folder where the file goes
    TMainForm& f = Open();
    window.edits = {{TFormEdit::HistIn, dir / "in"},
                    {TFormEdit::HistOut, dir / "out"},
                    {TFormEdit::Nick, "Me"},
                    {TFormEdit::InNick, "I"}};
    f.btnConvertClick();
    hold.Release();
    ASSERT_TRUE(window.WaitForRun(f));
    // The count began with the fixture, so this covers the opening of the form as well as the
    // start of the run.
    EXPECT_EQ(stampsOnWindowThread, 0);
    EXPECT_GT(stampsElsewhere, 0);
    // The stamped line, a line break, then the file and a colon; the system's reason has to follow
    // on the same line.
    const std::string entry = Ansi("[12:34:56]: Ошибка при экспорте истории с 33333\r\n") +
                              PathForLog(dir / "out/33333.txt") + ": ";
    const std::size_t at = window.log.find(entry);
    ASSERT_NE(at, std::string::npos) << window.log;
    // When the entry is the last text in the log, end is npos and the log's size takes its place.
    // The reason's wording depends on the system, so the test asks just for one character or more.
    const std::size_t end = window.log.find("\r\n", at + entry.size());
    EXPECT_GT(std::min(end, window.log.size()), at + entry.size()) << "no reason after the file";
}

TEST_F(MainFormTest, ViewerShowsTheFileAndItsCount) {
    const std::string file = Source(2);
    TMainForm& f = Open();
    window.edits[TFormEdit::Nick] = "Me";
    window.edits[TFormEdit::InNick] = "I";
    f.btnViewerClick("");  // cancelled
    EXPECT_TRUE(window.viewer.empty());
    f.btnViewerClick(file);
    // The click itself puts this text up; the file's messages replace it when the view is done.
    EXPECT_EQ(window.viewer, Ansi("Чтение файла 'jimm_hist_333.txt'…"));  // until the thread has read it
    ASSERT_TRUE(window.WaitForView(f));
    EXPECT_EQ(window.EditText(TFormEdit::MesCount), "2");
    // The export gives 12:10 without seconds; the viewer shows them as 00.
    EXPECT_NE(window.viewer.find("<- Ann (12:10:00 01.02.2007)\ntext 0\n"), std::string::npos);
}

// A file that cannot be shown empties the text and the count, and the
// viewer says why; the log keeps its entry, a damaged file's with a beep.
TEST_F(MainFormTest, ViewerSaysWhyAFileCannotBeShown) {
    const std::string good = Source(2);
    struct TCase {
        const char* name;
        std::string bytes;  // empty: no such file
        const char* shown;
        // An empty text means that the log is not checked; a negative beeps likewise skips the
        // count.
        const char* logged;
        int beeps;
    };
    const TCase cases[] = {
        {"picture.jpg", std::string(5000, '\xAB'), "Не удалось прочитать файл 'picture.jpg': сообщения в нём не найдены.",
         "В файле 'picture.jpg' сообщения не найдены.", 0},
        {"broken.rms", rms::CutHistoryStore(),
         "Не удалось прочитать файл 'broken.rms': файл повреждён или это не файл истории "
         "(EInOutError, Read beyond end of file).",
         "[12:34:56]: Ошибка программы: EInOutError, Read beyond end of file", 1},
        {"hist1.crms", "", "Не удалось прочитать файл 'hist1.crms': файл не может быть открыт.", "", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TMainForm& f = Open();
        window.log.clear();
        window.beeps = 0;
        // A good file is shown first, so the count holds "2" and its being empty later is the
        // failed view's work.
        f.btnViewerClick(good);
        ASSERT_TRUE(window.WaitForView(f));
        ASSERT_EQ(window.EditText(TFormEdit::MesCount), "2");
        // With no bytes the path is passed on without writing a file there.
        const std::string file = c.bytes.empty() ? dir / c.name : dir.Write(c.name, c.bytes);
        f.btnViewerClick(file);
        ASSERT_TRUE(window.WaitForView(f));
        EXPECT_EQ(window.viewer, Ansi(c.shown));
        EXPECT_EQ(window.EditText(TFormEdit::MesCount), "");
        if (*c.logged) {
            EXPECT_NE(window.log.find(Ansi(c.logged)), std::string::npos) << window.log;
        }
        if (c.beeps >= 0) {
            EXPECT_EQ(window.beeps, c.beeps);
        }
    }
}

// Only lines longer than the viewer takes whole are broken, at a blank in a
// piece's last quarter where there is one; no character is lost.
TEST(ViewerTextTest, BreaksOnlyVeryLongLines) {
    EXPECT_EQ(BreakViewerLines("short\r\nlines\r\n\r\nlast"), "short\nlines\n\nlast");
    // With no blank to break at, the pieces are cut at exactly 1000 characters: 2500 gives 1000,
    // 1000 and 500.
    EXPECT_EQ(BreakViewerLines(std::string(2500, 'x')),
              std::string(1000, 'x') + "\n" + std::string(1000, 'x') + "\n" + std::string(500, 'x'));
    // The loop stops at 2100 characters, 420 times "word ", which takes two breaks.
    std::string words;
    while (words.size() < 2100) words += "word ";
    const std::string shown = BreakViewerLines(words + "\r\nend");
    std::size_t start = 0;
    std::string joined;
    for (int i = 0; i < 2; ++i) {
        const std::size_t end = shown.find('\n', start);
        const std::string piece = shown.substr(start, end - start);
        EXPECT_TRUE(piece.size() <= 1000 && piece.size() > 750) << piece.size();
        // The blank stays at the end of its piece, so joining the pieces gives back the source
        // text.
        EXPECT_EQ(piece.back(), ' ');
        joined += piece;
        start = end + 1;
    }
    // This break is the source's own line end, which is why "end" must follow it.
    const std::size_t end = shown.find('\n', start);
    joined += shown.substr(start, end - start);
    EXPECT_EQ(joined, words);
    EXPECT_EQ(shown.substr(end + 1), "end");
}

TEST_F(MainFormTest, SettingsWrittenAtCloseAreReadAtStart) {
    {
        TMainForm& f = Open();
        EXPECT_EQ(window.EditText(TFormEdit::HistIn), dir.path() + "/");  // the default
        window.edits[TFormEdit::HistIn] = "\"" + (dir / "a.txt") + "\"";
        window.edits[TFormEdit::Nick] = Ansi("Никита");
        window.checks[TFormCheck::SkipDups] = true;
        window.fileExists = 2;
        EXPECT_TRUE(f.CloseQuery());
        // The first form is gone before the second one reads the settings file.
        form.reset();
    }
    // A fresh window, so the values checked below can have come only through the file.
    TFakeWindow second;
    TMainForm again(second, Options());
    again.FormCreate();
    EXPECT_EQ(second.EditText(TFormEdit::HistIn), "\"" + (dir / "a.txt") + "\"");
    EXPECT_EQ(second.EditText(TFormEdit::Nick), Ansi("Никита"));
    EXPECT_TRUE(second.Checked(TFormCheck::SkipDups));
    EXPECT_EQ(second.fileExists, 2);
    EXPECT_EQ(second.links, (std::vector<std::string>{"forum.example.org", "wexlor.example.org"}));
}

TEST_F(MainFormTest, AFailedSettingsWriteKeepsTheWindowOpenOnce) {
    TMainForm& f = Open();
    // A folder at the settings path makes the write fail. It stays there, so the second CloseQuery
    // agrees to close although nothing could be saved.
    std::filesystem::create_directories(dir / "tramlo.ini");  // not writable as a file
    EXPECT_FALSE(f.CloseQuery());
    EXPECT_EQ(window.beeps, 1);
    EXPECT_TRUE(f.CloseQuery());
}

TEST_F(MainFormTest, PickersAndDropsFillThePathFields) {
    TMainForm& f = Open();
    f.miFilesClick({"/a b/x.rms", "/c/y.d"});
    // Chosen files are quoted and parted by a blank; a chosen folder, below, goes in unquoted with
    // a separator at its end.
    EXPECT_EQ(window.EditText(TFormEdit::HistIn), "\"/a b/x.rms\" \"/c/y.d\"");
    f.miFilesClick({});  // cancelled
    EXPECT_EQ(window.EditText(TFormEdit::HistIn), "\"/a b/x.rms\" \"/c/y.d\"");
    f.miPathClick(dir.path());
    EXPECT_EQ(window.EditText(TFormEdit::HistIn), dir.path() + kPathDelim);
    // A folder that does not exist is not taken over into the field.
    f.btnQPathClick(dir / "missing");
    EXPECT_EQ(window.EditText(TFormEdit::HistOut), dir.path() + "/");  // unchanged default
    const std::string file = dir.Write("x.rms", "x");
    // A path given twice is kept twice, and the drop replaces the field's former text.
    EXPECT_TRUE(f.PathsDropped(TPathField::Sources, {file, file}));
    EXPECT_EQ(window.EditText(TFormEdit::HistIn), "\"" + file + "\" \"" + file + "\"");
    EXPECT_FALSE(f.PathsDropped(TPathField::Output, {file}));
}

TEST_F(MainFormTest, LinksOpenTheirAddresses) {
    TMainForm& f = Open();
    f.lbUrl1Click();
    f.lbUrl2Click();
    EXPECT_EQ(window.urls, (std::vector<std::string>{kDefaultForumUrl, kDefaultSiteUrl}));
}

}  // namespace
}  // namespace form_test
