/*
 * Pins down the text, message count and log lines that RenderText makes of a THistory and that
 * ViewFile makes of a history file. The first fixture fills its history by hand through
 * AddMessage; the one derived from it adds a temporary folder, whose files ViewFile loads into
 * that same history. Expected texts are UTF-8 while the result's Text is ANSI, so most comparisons
 * go through the Text helper. The last test runs ExportQIP on the same store and checks that
 * viewer and export agree.
 */
#include "app/viewer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp1251.h"
#include "platform/datetime.h"
#include "platform/exceptions.h"
#include "app/reader_choice.h"
#include "qip/export.h"
#include "support/generated_histories.h"
#include "support/source_files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/text_builders.h"

using ::testing::ElementsAre;
using namespace app_test;

namespace {

// A moment in February 2007: At(1, 9, 5, 7) shows as "09:05:07 01.02.2007".
TDateTime At(int day, int hour, int minute, int second = 0) {
    return EncodeDate(2007, 2, day) + EncodeTime(hour, minute, second);
}

class RenderTextTest : public ::testing::Test {
protected:
    RenderTextTest() { history.OnLog = log.Proc(); }
    // The view text in UTF-8.
    std::string Text(const TRenderResult& r) const { return AnsiToUtf8(r.Text); }

    THistory history;
    LogCapture log;
};

// An own message shows OwnNick, so "stored nick" must not appear. A message ends with an empty
// line and a contact's block with one more line break, hence three of them after "ok".
TEST_F(RenderTextTest, ContactByContactInTimeOrder) {
    history.OwnNick = "Я";
    history.AddMessage(false, "111", "Боб", "привет\r\nкак дела", At(1, 12, 30));
    history.AddMessage(false, "222", "Ann", "hi", At(1, 9, 5, 7));
    history.AddMessage(true, "111", "stored nick", "ok", At(2, 0, 0, 1));
    const TRenderResult r = RenderText(history);
    EXPECT_EQ(r.Count, 3);
    // Contacts in first-seen order: 111 came first.
    EXPECT_EQ(Text(r),
              "<- Боб (12:30:00 01.02.2007)\r\nпривет\r\nкак дела\r\n\r\n"
              "-> Я (00:00:01 02.02.2007)\r\nok\r\n\r\n\r\n"
              "<- Ann (09:05:07 01.02.2007)\r\nhi\r\n\r\n\r\n");
    EXPECT_THAT(log.lines, ElementsAre("[S] С контактом 111 сообщений: 2", "", "[S] С контактом 222 сообщений: 1", ""));
}

// The blanks on both sides of the missing nick stay. The empty message text still takes a line:
// header, text, empty line and block end give four line breaks.
TEST_F(RenderTextTest, EmptyOwnNickLeavesTwoBlanks) {
    history.AddMessage(true, "1", "x", "", At(1, 10, 0));
    EXPECT_EQ(Text(RenderText(history)), "->  (10:00:00 01.02.2007)\r\n\r\n\r\n\r\n");
}

// "ABC" joins the block and the count of "abc", the spelling seen first. The 10:30 message of the
// other contact lies between the two in time but does not split the block.
TEST_F(RenderTextTest, IdentifiersDifferingInLetterCaseShowUnderTheContactRegistered) {
    history.AddMessage(false, "abc", "a", "one", At(1, 10, 0));
    history.AddMessage(false, "1", "b", "other", At(1, 10, 30));
    history.AddMessage(false, "ABC", "a", "two", At(1, 11, 0));
    const TRenderResult r = RenderText(history);
    EXPECT_EQ(r.Count, 3);
    EXPECT_EQ(Text(r),
              "<- a (10:00:00 01.02.2007)\r\none\r\n\r\n<- a (11:00:00 01.02.2007)\r\ntwo\r\n\r\n\r\n"
              "<- b (10:30:00 01.02.2007)\r\nother\r\n\r\n\r\n");
    EXPECT_THAT(log.lines, ElementsAre("[S] С контактом abc сообщений: 2", "", "[S] С контактом 1 сообщений: 1", ""));
}

TEST_F(RenderTextTest, NoContactsNoTextNoLog) {
    const TRenderResult r = RenderText(history);
    EXPECT_EQ(r.Count, 0);
    EXPECT_EQ(r.Text, "");
    EXPECT_TRUE(log.lines.empty());
}

// The flag is set between two renderings of one history, so it must work when rendering, not when
// AddMessage stores the time. Of two messages at 10:00:00 the second then shows 10:00:01.
TEST_F(RenderTextTest, SecondsAreGeneratedOnlyWhenAsked) {
    history.AddMessage(false, "1", "a", "x", At(1, 10, 0));
    history.AddMessage(false, "1", "a", "y", At(1, 10, 0));
    EXPECT_EQ(Text(RenderText(history)),
              "<- a (10:00:00 01.02.2007)\r\nx\r\n\r\n<- a (10:00:00 01.02.2007)\r\ny\r\n\r\n\r\n");
    history.GenSeconds = true;
    EXPECT_EQ(Text(RenderText(history)),
              "<- a (10:00:00 01.02.2007)\r\nx\r\n\r\n<- a (10:00:01 01.02.2007)\r\ny\r\n\r\n\r\n");
}

TEST_F(RenderTextTest, FailureCostsOnlyThatContact) {
    history.AddMessage(false, "1", "a", "x", At(1, 10, 0));
    history.AddMessage(false, "2", "b", "y", At(1, 11, 0));
    // Fails on the exact count line of contact 1 and passes the rest on to the capture; the error
    // entry comes through this same hook and must not throw again. The hook receives ANSI text,
    // without the "[S] " that the captured lines carry.
    history.OnLog = [this](const std::string& text, bool stamp) {
        if (AnsiToUtf8(text) == "С контактом 1 сообщений: 1") throw EInOutError("log failed");
        log.Proc()(text, stamp);
    };
    const TRenderResult r = RenderText(history);
    // The failed contact adds nothing to the count or the text, and its error entry has no empty
    // line after it.
    EXPECT_EQ(r.Count, 1);
    EXPECT_EQ(Text(r), "<- b (11:00:00 01.02.2007)\r\ny\r\n\r\n\r\n");
    EXPECT_THAT(log.lines, ElementsAre("[S] Ошибка при экспорте истории с 1", "[S] С контактом 2 сообщений: 1", ""));
}

class ViewFileTest : public RenderTextTest {
protected:
    TempDir dir;
};

TEST_F(ViewFileTest, QIPHistoryIsShownThroughTheTextReader) {
    const std::string qip = QIPBlock(false, "Bob", "12:30:00", "01/02/2007", "hi") +
                            QIPBlock(true, "old nick", "12:31:00", "01/02/2007", Ansi("ответ"));
    const std::string file = dir.Write("123456.txt", qip);
    // The nicks go in as ANSI and the history holds them in UTF-8. Even with the last argument
    // true, the own message shows "Вася" and not the file's "old nick".
    const TRenderResult r = ViewFile(history, file, Ansi("Вася"), Ansi("Я"), true);
    EXPECT_EQ(history.OwnNick, "Вася");
    EXPECT_TRUE(history.NickFromHistory);
    EXPECT_EQ(r.Count, 2);
    EXPECT_EQ(Text(r),
              "<- Bob (12:30:00 01.02.2007)\r\nhi\r\n\r\n-> Вася (12:31:00 01.02.2007)\r\nответ\r\n\r\n\r\n");
}

TEST_F(ViewFileTest, UpperCaseEndingsChooseTheReaderAsLowerCaseOnes) {
    const std::string qip = dir.Write("123456.TXT", QIPBlock(false, "Bob", "12:30:00", "01/02/2007", "qip"));
    const std::string text = dir.Write("MIP_HIST_123456789.TXT",
                                       TTextExportBuilder().MessageA("Bob", "01.02.2007", "12:31", {"mip"}).Ansi());
    const std::string corelet = dir.Write("HIST555555.CRMS", CoreletFile({{0, "Ann", "corelet", "01.02.2007 12:32"}}));
    // The three calls share one history, yet each text holds only its own file's message: ViewFile
    // must not carry over what an earlier call loaded.
    EXPECT_EQ(Text(ViewFile(history, qip, "Me", "Me", false)), "<- Bob (12:30:00 01.02.2007)\r\nqip\r\n\r\n\r\n");
    EXPECT_EQ(Text(ViewFile(history, text, "Me", "Me", false)), "<- Bob (12:31:00 01.02.2007)\r\nmip\r\n\r\n\r\n");
    EXPECT_EQ(Text(ViewFile(history, corelet, "Me", "Me", false)),
              "<- Ann (12:32:00 01.02.2007)\r\ncorelet\r\n\r\n\r\n");
}

TEST_F(ViewFileTest, LaterJimmExportsAreShown) {
    const std::string multi = dir.Write("hist_ivan%jabber.ru_1312_1.txt",
                                        TTextExportBuilder::LaterJimm("История сообщений с ", "Иван", "")
                                            .MessageA("Иван", "01.12.2013", "12:30", {"привет"})
                                            .MessageA("Я", "01.12.2013", "12:31", {"ок"})
                                            .Utf8WithMark());
    EXPECT_EQ(Text(ViewFile(history, multi, Ansi("Вася"), Ansi("Я"), false)),
              "<- Иван (12:30:00 01.12.2013)\r\nпривет\r\n\r\n-> Вася (12:31:00 01.12.2013)\r\nок\r\n\r\n\r\n");
    EXPECT_THAT(log.lines, ElementsAre("История вида Jimm multi", "[S] С контактом ivan@jabber.ru сообщений: 2", ""));

    // The capture keeps adding lines, so the first file's entries must go before the second is
    // checked.
    log.lines.clear();
    const std::string jimmR =
        dir.Write("J[i]mm_hist_123456789.txt", TTextExportBuilder::LaterJimm("История сообщений с ", "Петя", "123456789")
                                                   .MessageR(false, "Петя", "01.12.2013", "12:30:05", {"«ё» café 😀"})
                                                   .MessageR(true, "Я", "01.12.2013", "12:31:00", {"ok"})
                                                   .JimmBytes());
    // The text ends up in Windows-1251: «ё» exists there and stays, "é" falls back to "e", and the
    // emoji becomes a single "?".
    EXPECT_EQ(Text(ViewFile(history, jimmR, Ansi("Вася"), Ansi("Я"), false)),
              "<- Петя (12:30:05 01.12.2013)\r\n«ё» cafe ?\r\n\r\n-> Вася (12:31:00 01.12.2013)\r\nok\r\n\r\n\r\n");
    EXPECT_THAT(log.lines, ElementsAre("История вида J[i]mm", "[S] С контактом 123456789 сообщений: 2", ""));
}

TEST_F(ViewFileTest, CoreletStoreWithOwnNick) {
    // A leading 1 makes the record an own message, so the empty nick passed in replaces "stored".
    // The contact, 555555, comes from the file name.
    const std::string file = dir.Write("hist555555.crms", CoreletFile({{1, "stored", "hi", "01.02.2007 12:30"}}));
    const TRenderResult r = ViewFile(history, file, "", "x", false);
    EXPECT_EQ(Text(r), "->  (12:30:00 01.02.2007)\r\nhi\r\n\r\n\r\n");
    EXPECT_THAT(log.lines, ElementsAre("[S] С контактом 555555 сообщений: 1", ""));
}

// Unlike a contact that fails in RenderText, which is logged and left out, a failed read reaches
// the caller, who has to catch it.
TEST_F(ViewFileTest, ReaderErrorsLeaveAsExceptions) {
    const std::string file = dir.Write("b.rms", rms::CutHistoryStore());
    EXPECT_THROW(ViewFile(history, file, "Me", "Me", false), Exception);
}

// Two stores whose names differ in letter case: the export writes both
// into one file, and the viewer shows what that file holds.
TEST_F(ViewFileTest, RecordStoreShowsEachContactAsTheExportWritesIt) {
    const std::string store =
        dir.Write("history.rms", gen::MotorolaRMS({"Abc", "ABC", "777"}, gen::Messages(gen::Times(9, 3), 4, 3)));
    // The export gets a history and a log of its own, so the viewer's run below starts from
    // untouched ones.
    THistory exported;
    LogCapture exportLog;
    exported.OnLog = exportLog.Proc();
    exported.OwnNick = "Me";
    LoadSourceFile(exported, store, "Me");
    std::filesystem::create_directory(dir / "out");
    ExportQIP(exported, dir / "out" + "/", TFileExistsMode::Replace);

    const TRenderResult r = ViewFile(history, store, "Me", "Me", false);
    // Keeps only the count lines, since the export also logs what it did with its files.
    const auto countLines = [](const std::vector<std::string>& Lines) {
        std::vector<std::string> counts;
        for (const std::string& l : Lines)
            if (l.starts_with("[S] С контактом")) counts.push_back(l);
        return counts;
    };
    EXPECT_THAT(countLines(log.lines),
                ElementsAre("[S] С контактом Abc сообщений: 6", "[S] С контактом 777 сообщений: 3"));
    EXPECT_EQ(countLines(log.lines), countLines(exportLog.lines));
    EXPECT_EQ(r.Count, 9);

    // Each exported file, viewed, gives the contact's block of the text.
    THistory files;
    const TRenderResult abc = ViewFile(files, dir / "out/Abc.txt", "Me", "Me", false);
    const TRenderResult other = ViewFile(files, dir / "out/777.txt", "Me", "Me", false);
    EXPECT_EQ(abc.Count, 6);
    // Plain joining works because each block carries its own closing line break, with nothing
    // before the first block or between the two.
    EXPECT_EQ(r.Text, abc.Text + other.Text);
}

}  // namespace
