#include "readers/text_history.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "platform/datetime.h"
#include "platform/exceptions.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/text_builders.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Msg compares times with ==, without a tolerance, so the expected value has to equal the reader's
// exactly. The default of 0 seconds suits headers that give only hours and minutes.
TDateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    return ComposeDateTime(EncodeDate(y, mo, d), EncodeTime(h, mi, s));
}

// Holds the folder, history and log of one test. GoogleTest builds a new fixture for each test, so
// nothing carries over between tests, but several loads within one test share all three.
class TextHistoryTest : public ::testing::Test {
protected:
    TextHistoryTest() { history.OnLog = log.Proc(); }

    // Writes the export and reads it; InNick is given as UTF-8 and passed as ANSI.
    void Load(const std::string& bytes, std::string_view inNick = "Me",
              const std::string& name = "jimm_hist_123456789.txt") {
        LoadTextHistory(history, dir.Write(name, bytes), Ansi(inNick));
    }

    // A plain copy of the message fields under test, so that a whole history can be compared in
    // one expectation, order included.
    struct Msg {
        bool out;
        std::string contact, nick, text;
        TDateTime time;
        bool operator==(const Msg&) const = default;
        // GoogleTest finds this by argument-dependent lookup and prints readable messages on a
        // mismatch instead of raw bytes.
        friend void PrintTo(const Msg& m, std::ostream* os) {
            *os << (m.out ? "out " : "in ") << m.contact << " " << m.nick << " [" << m.text << "] "
                << FormatDateTime("dd.MM.yyyy hh:mm:ss", m.time);
        }
    };
    std::vector<Msg> Messages() const {
        std::vector<Msg> out;
        for (int i = 0; i < history.Count(); ++i) {
            const THistMes& m = history.Items(i);
            out.push_back({m.Outgoing, m.Contact, m.Nick, m.Text, m.Time});
        }
        return out;
    }

    TempDir dir;
    THistory history;
    LogCapture log;
};

// --- Layout A (MIP, Jimm 0.5.2) ---

TEST_F(TextHistoryTest, LayoutAReadsHeadersAndTextLines) {
    const std::string file = TTextExportBuilder()
                                 .MessageA("Боб", "01.02.2007", "12:30", {"Привет", "", "как дела?"})
                                 .MessageA("Me", "01.02.2007", "12:31:05", {"", "", "fine", ""})
                                 .MessageA("Боб", "02.02.2007", "08:00", {"ok"})
                                 .Ansi();
    Load(file);
    EXPECT_THAT(Messages(),
                ElementsAre(Msg{false, "123456789", "Боб", "Привет\r\n\r\nкак дела?", At(2007, 2, 1, 12, 30)},
                            // Empty lines before the first text line vanish; the
                            // one before the next header stays as a final CR LF.
                            Msg{true, "123456789", "Me", "fine\r\n", At(2007, 2, 1, 12, 31, 5)},
                            Msg{false, "123456789", "Боб", "ok", At(2007, 2, 2, 8, 0)}));
    EXPECT_THAT(log.lines, ElementsAre("История вида Jimm 0.5.2"));
}

TEST_F(TextHistoryTest, LayoutALogNamesMipByTheFileName) {
    const std::string file = TTextExportBuilder().MessageA("Bob", "01.02.2007", "12:30", {"x"}).Ansi();
    // In any letter case, as the name's ending is compared.
    Load(file, "Me", "mip_hist_1.txt");
    Load(file, "Me", "Mip_hist_1.txt");
    Load(file, "Me", "MIP_HIST_123.TXT");
    Load(file, "Me", "smaper_hist_1.txt");
    Load(file, "Me", "xmip_hist_1.txt");
    // One line for each of the five loads, as the log is not cleared between them.
    // "xmip_hist_1.txt" shows that the name has to begin with the prefix, not merely contain it.
    EXPECT_THAT(log.lines, ElementsAre("История вида MIP", "История вида MIP", "История вида MIP",
                                       "История вида Jimm 0.5.2", "История вида Jimm 0.5.2"));
}

TEST_F(TextHistoryTest, LayoutADropsTextAfterTheHeaderCloser) {
    Load(TTextExportBuilder().Line(TextHeader("Bob", "01.02.2007", "12:30") + " hello").Line("body").Ansi());
    // The line still counts as a header, and " hello" joins neither this text nor another one.
    EXPECT_THAT(Messages(), ElementsAre(Msg{false, "123456789", "Bob", "body", At(2007, 2, 1, 12, 30)}));
}

TEST_F(TextHistoryTest, LayoutAOneDigitHourIsATextLine) {
    Load(TTextExportBuilder()
             .MessageA("Bob", "01.02.2007", "12:30", {"a"})
             .Line(TextHeader("Bob", "01.02.2007", "9:30"))
             .Line("b")
             .Ansi());
    // A time of "9:30" lacks the header's form, so the line belongs to the message before it,
    // leading space included, and "b" follows as more of the same text. No error is logged for
    // such a line; compare a time like "25:61", which has the form but does not convert.
    EXPECT_THAT(Messages(), ElementsAre(Msg{false, "123456789", "Bob", "a\r\n Bob (01.02.2007 9:30):\r\nb",
                                            At(2007, 2, 1, 12, 30)}));
}

TEST_F(TextHistoryTest, LayoutANoHeaderOnLineFiveFindsNoMessages) {
    // An older message, to show that a file without messages still empties the history.
    history.AddMessage(false, "1", "x", "old", 1);
    Load(TTextExportBuilder().MessageA("Bob", "01.02.2007", "9:30", {"a"}).MessageA("Bob", "01.02.2007", "12:30").Ansi(),
         "Me", "jimm_hist_5.txt");
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(log.lines, ElementsAre("[S] В файле 'jimm_hist_5.txt' сообщения не найдены."));
}

// Layout A carries no mark of direction: a message is sent when its header's nick equals the nick
// passed in.
struct NickCase {
    const char* inNick;
    const char* headerNick;
    bool outgoing;
};

class TextHistoryNickTest : public TextHistoryTest, public ::testing::WithParamInterface<NickCase> {};

TEST_P(TextHistoryNickTest, LayoutASentWhenTheNickEqualsInNickExactly) {
    const NickCase& c = GetParam();
    Load(TTextExportBuilder().MessageA(c.headerNick, "01.02.2007", "12:30", {"x"}).Ansi(), c.inNick);
    ASSERT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Items(0).Outgoing, c.outgoing);
    EXPECT_EQ(history.Items(0).Nick, c.headerNick);
}

// Equality is exact in both alphabets, so a change of letter case makes a message received. Two
// empty nicks are equal and give a sent one. "Bob (home)" holds parentheses itself, so the nick
// must run up to the parenthesis that opens the date.
INSTANTIATE_TEST_SUITE_P(Nicks, TextHistoryNickTest,
                         ::testing::Values(NickCase{"Bob", "Bob", true}, NickCase{"Bob", "bob", false},
                                           NickCase{"Вася", "Вася", true}, NickCase{"Вася", "вася", false},
                                           NickCase{"", "", true}, NickCase{"", "Bob", false},
                                           NickCase{"Bob", "", false},
                                           NickCase{"Bob (home)", "Bob (home)", true}));

// --- Line 2: the contact ---

struct ContactCase {
    // The second line of the export, and the contact expected from it; "0" stands for none found.
    const char* line2;
    const char* contact;
};

class TextHistoryContactTest : public TextHistoryTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(TextHistoryContactTest, ContactComesFromLineTwo) {
    // A name that gives no contact of its own.
    Load(TTextExportBuilder(GetParam().line2).MessageA("Bob", "01.02.2007", "12:30", {"x"}).Ansi(), "Me",
         "history.txt");
    ASSERT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Items(0).Contact, GetParam().contact);
}

// A contact needs one of the two known phrases and 5 to 9 digits in the last pair of parentheses:
// 12345 passes, while 1234 and 1234567890 fail. With "(home) (123456)" the first pair is passed
// over. The phrase may stand inside the line and text may follow the closing parenthesis, but an
// unclosed or reversed pair gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextHistoryContactTest,
    ::testing::Values(ContactCase{"История сообщений с Bob (123456789)", "123456789"},
                      ContactCase{"История сообщений с Bob (12345)", "12345"},
                      ContactCase{"История сообщений с Bob (1234)", "0"},
                      ContactCase{"История сообщений с Bob (1234567890)", "0"},
                      ContactCase{"История сообщений с Bob (12a45)", "0"},
                      ContactCase{"История сообщений с Bob (home) (123456)", "123456"},
                      ContactCase{"История сообщений с Bob (123456", "0"},
                      ContactCase{"История сообщений с Bob )123456(", "0"},
                      ContactCase{"Messages first date: 01.02.2007 (765432)", "765432"},
                      ContactCase{"x Messages first date: (765432) tail", "765432"},
                      ContactCase{"Bob (123456789)", "0"},  // neither phrase
                      ContactCase{"", "0"}));

// Exports in other languages give no contact on line 2; the file name does.
struct FileNameContactCase {
    // Both sources of a contact side by side, with different numbers where it matters which one
    // wins.
    const char* line2;
    const char* name;
    const char* contact;
};

class TextHistoryFileNameContactTest : public TextHistoryTest,
                                       public ::testing::WithParamInterface<FileNameContactCase> {};

TEST_P(TextHistoryFileNameContactTest, ContactFromTheFileNameWhenLineTwoGivesNone) {
    const FileNameContactCase& c = GetParam();
    Load(TTextExportBuilder(c.line2).MessageA("Bob", "01.02.2007", "12:30", {"x"}).Ansi(), "Me", c.name);
    ASSERT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Items(0).Contact, c.contact);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TextHistoryFileNameContactTest,
    ::testing::Values(
        FileNameContactCase{"Історія звісточок з Петро (123456789)", "jimm_hist_123456789.txt", "123456789"},
        FileNameContactCase{"Nachrichtenverlauf mit Bob (234567)", "jimm_hist_234567.txt", "234567"},
        FileNameContactCase{"Historie zpráv s Bob", "mip_hist_34567.txt", "34567"},
        // Line 2 that gives a contact wins over the name.
        FileNameContactCase{"История сообщений с Bob (123456789)", "jimm_hist_555555.txt", "123456789"},
        FileNameContactCase{"История сообщений с Bob (1234)", "jimm_hist_555555.txt", "555555"},
        FileNameContactCase{"x", "MIP_HIST_1234567.TXT", "1234567"},
        FileNameContactCase{"x", "Smaper_Hist_12345.txt", "12345"},
        FileNameContactCase{"x", "jimm_hist_1_hist_76543.txt", "76543"},  // the last "_hist_"
        FileNameContactCase{"x", "jimm_hist_98765.txt.txt", "0"},         // the last "." after it
        FileNameContactCase{"x", "jimm_hist_1234.txt", "0"},
        FileNameContactCase{"x", "jimm_hist_1234567890.txt", "0"},
        FileNameContactCase{"x", "jimm_hist_12a45.txt", "0"},
        FileNameContactCase{"x", "jimm_hist_.txt", "0"},
        FileNameContactCase{"x", "jimm_hist_123456", "0"},  // no "." after it
        FileNameContactCase{"x", "a.b_hist_123456", "0"},
        FileNameContactCase{"x", "jimmhist_123456.txt", "0"},
        FileNameContactCase{"x", "123456.txt", "0"}));

// --- Layout B (Jimm XaTTaB) ---

TEST_F(TextHistoryTest, LayoutBTakesTheDirectionFromTheSeparator) {
    // The nick is the same in both directions and equals the one passed in, so telling sent from
    // received by nick would turn the first message round.
    Load(TTextExportBuilder()
             .MessageB(false, "Bob", "01.02.2007", "12:30", {"hi", "", "there"})
             .MessageB(true, "Bob", "01.02.2007", "12:31:07", {"", "yo"})
             .MessageB(false, "Боб", "01.02.2007", "12:32", {"end"})
             .Ansi(),
         "Bob");  // InNick plays no part here
    EXPECT_THAT(Messages(),
                ElementsAre(Msg{false, "123456789", "Bob", "hi\r\n\r\nthere", At(2007, 2, 1, 12, 30)},
                            Msg{true, "123456789", "Bob", "yo", At(2007, 2, 1, 12, 31, 7)},
                            Msg{false, "123456789", "Боб", "end", At(2007, 2, 1, 12, 32)}));
    EXPECT_THAT(log.lines, ElementsAre("История вида Jimm XaTTaB"));
}

TEST_F(TextHistoryTest, LayoutBKeepsEmptyLinesNotBeforeASeparator) {
    // Of the three empty lines after "b", the one before the separator goes.
    Load(TTextExportBuilder()
             .MessageB(false, "Bob", "01.02.2007", "12:30", {"a", "", "", "b", "", ""})
             .MessageB(true, "Me", "01.02.2007", "12:31", {"c", ""})
             .Ansi());
    // "a", two empty lines and "b" are joined by three breaks; the two empty lines after "b" add
    // two more. The third belongs to the separator group and is dropped. The last message has no
    // group after it, so its one empty line stays.
    EXPECT_THAT(Messages(), ElementsAre(Msg{false, "123456789", "Bob", "a\r\n\r\n\r\nb\r\n\r\n", At(2007, 2, 1, 12, 30)},
                                        Msg{true, "123456789", "Me", "c\r\n", At(2007, 2, 1, 12, 31)}));
}

TEST_F(TextHistoryTest, LayoutBWithoutASeparatorOnLineSixFindsNoMessages) {
    Load(TTextExportBuilder().Lines({"", "text", "", std::string(kTextSentSeparator), "x"}).Ansi());
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(log.lines, ElementsAre("[S] В файле 'jimm_hist_123456789.txt' сообщения не найдены."));
}

TEST_F(TextHistoryTest, SeparatorOnLineFiveIsReadAsLayoutA) {
    Load(TTextExportBuilder()
             .Lines({std::string(kTextReceivedSeparator), TextHeader("Bob", "01.02.2007", "12:30"), "x"})
             .Ansi());
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(log.lines, ElementsAre("[S] В файле 'jimm_hist_123456789.txt' сообщения не найдены."));
}

// After a separator the next line must be a header. If it is not, one error is logged and reading
// goes on at the next separator group, so the messages on both sides survive.
TEST_F(TextHistoryTest, LayoutBSeparatorWithoutHeaderCostsOneMessage) {
    const Msg a{false, "123456789", "Bob", "a", At(2007, 2, 1, 12, 30)};
    const Msg b{true, "123456789", "Me", "b", At(2007, 2, 1, 12, 31)};
    const Msg d{false, "123456789", "Bob", "d", At(2007, 2, 1, 12, 33)};
    struct Case {
        const char* what;
        std::string file;
        std::vector<Msg> messages;
    };
    // Two good messages that the cases copy and extend, so a fault further on can be seen to leave
    // them in place.
    const TTextExportBuilder twoMessages = TTextExportBuilder()
                                               .MessageB(false, "Bob", "01.02.2007", "12:30", {"a"})
                                               .MessageB(true, "Me", "01.02.2007", "12:31", {"b"});
    const std::vector<Case> cases = {
        // The separator is the file's last line: reading ends.
        {"separator on the last line", TTextExportBuilder(twoMessages).Lines({"", std::string(kTextSentSeparator)}).Ansi(),
         {a, b}},
        // The lines after it up to the next separator group are skipped.
        {"separator followed by text lines",
         TTextExportBuilder(twoMessages)
             .Lines({"", std::string(kTextSentSeparator), "not a header", "c"})
             .MessageB(false, "Bob", "01.02.2007", "12:33", {"d"})
             .Ansi(),
         {a, b, d}},
        // An empty line after the separator may begin the next group.
        {"separator followed by the next group",
         TTextExportBuilder(twoMessages)
             .Lines({"", std::string(kTextSentSeparator)})
             .MessageB(false, "Bob", "01.02.2007", "12:33", {"d"})
             .Ansi(),
         {a, b, d}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the second case would also see the lines logged by the first.
        log.lines.clear();
        Load(c.file, "Me", "jimm_hist_9.txt");
        EXPECT_EQ(Messages(), c.messages);
        // The kind is logged before the messages are read, hence its line comes first. One missing
        // header gives one error, however many lines are skipped after it.
        EXPECT_THAT(log.lines, ElementsAre("История вида Jimm XaTTaB", "[S] Ошибка в файле 'jimm_hist_9.txt'."));
    }
}

TEST_F(TextHistoryTest, LayoutBFirstSeparatorWithoutHeaderIsAnError) {
    Load(TTextExportBuilder().Lines({"", std::string(kTextReceivedSeparator), "x", "", "y"}).Ansi());
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(log.lines,
                ElementsAre("История вида Jimm XaTTaB", "[S] Ошибка в файле 'jimm_hist_123456789.txt'."));
}

// --- Both layouts ---

TEST_F(TextHistoryTest, HeaderOnTheLastLineGivesAnEmptyText) {
    // A header with no line after it must still store its message. Reading text until the next
    // header has to cope with finding the end of the file at once.
    Load(TTextExportBuilder().MessageA("Bob", "01.02.2007", "12:30", {"a"}).MessageA("Me", "01.02.2007", "12:31").Ansi());
    EXPECT_THAT(Messages(), ElementsAre(Msg{false, "123456789", "Bob", "a", At(2007, 2, 1, 12, 30)},
                                        Msg{true, "123456789", "Me", "", At(2007, 2, 1, 12, 31)}));

    Load(TTextExportBuilder()
             .MessageB(false, "Bob", "01.02.2007", "12:30", {"a"})
             .MessageB(true, "Me", "01.02.2007", "12:31")
             .Ansi());
    EXPECT_THAT(Messages(), ElementsAre(Msg{false, "123456789", "Bob", "a", At(2007, 2, 1, 12, 30)},
                                        Msg{true, "123456789", "Me", "", At(2007, 2, 1, 12, 31)}));
}

TEST_F(TextHistoryTest, LineBreaksOfAnyKindWithOrWithoutAFinalOne) {
    const TTextExportBuilder b = TTextExportBuilder().MessageA("Bob", "01.02.2007", "12:30", {"a", "b"});
    for (const std::string eol : {"\r\n", "\n", "\r"}) {
        Load(b.Ansi(eol));
        EXPECT_THAT(Messages(), ElementsAre(Msg{false, "123456789", "Bob", "a\r\nb", At(2007, 2, 1, 12, 30)}));
        std::string noFinal = b.Ansi(eol);
        // Drops the last line break, of one or two characters, so that "b" ends at the end of the
        // file. The text must come out the same: a final break ends the line and does not begin an
        // empty one.
        noFinal.resize(noFinal.size() - eol.size());
        Load(noFinal);
        EXPECT_THAT(Messages(), ElementsAre(Msg{false, "123456789", "Bob", "a\r\nb", At(2007, 2, 1, 12, 30)}));
    }
}

TEST_F(TextHistoryTest, FewerThanSixLinesGiveNothingAndSaySo) {
    for (const std::string& file :
         {std::string(), TTextExportBuilder().MessageA("Bob", "01.02.2007", "12:30").Ansi(),
          "1\n2\n3\n4\n" + TextHeader("Bob", "01.02.2007", "12:30")}) {
        // Put back on each pass, since the load before has emptied the history.
        history.AddMessage(false, "1", "x", "old", 1);
        log.lines.clear();
        Load(file);
        EXPECT_THAT(Messages(), IsEmpty());
        EXPECT_THAT(log.lines, ElementsAre("[S] В файле 'jimm_hist_123456789.txt' сообщения не найдены."));
    }
}

TEST_F(TextHistoryTest, MissingFileLeavesTheHistoryAlone) {
    history.AddMessage(false, "1", "x", "old", 1);
    // Opening comes before emptying: a file that cannot be opened throws while the old message is
    // still there. Files that open but hold no messages do clear it.
    EXPECT_THROW(LoadTextHistory(history, dir / "jimm_hist_none.txt", "Me"), EFOpenError);
    EXPECT_EQ(history.Count(), 1);
    EXPECT_THAT(log.lines, IsEmpty());
}

// A header that gives no message: the clients' marker for a time of 0, or a
// date or time that does not convert.
struct BadHeaderCase {
    const char* what;
    std::string header;
};

// These headers have the shape of a header but give no usable date. They must therefore end the
// message before them, and their own text must be dropped, not appended to a neighbour.
class TextHistoryBadHeaderTest : public TextHistoryTest, public ::testing::WithParamInterface<BadHeaderCase> {};

TEST_P(TextHistoryBadHeaderTest, CostsOnlyItsOwnMessage) {
    const std::string& bad = GetParam().header;
    const Msg messages[] = {{false, "123456789", "Bob", "a1\r\n\r\na2", At(2007, 2, 1, 12, 30)},
                            {true, "123456789", "Me", "b1", At(2007, 2, 1, 12, 31)},
                            {false, "123456789", "Bob", "c1\r\nc2", At(2007, 2, 1, 12, 32)}};
    for (bool layoutB : {false, true}) {
        // The bad header takes the first, middle and last place in turn. In the first place it
        // also stands where the layout is recognised, so it must still count as a header there.
        for (std::size_t badAt = 0; badAt < 3; ++badAt) {
            SCOPED_TRACE(std::string(layoutB ? "layout B" : "layout A") + ", bad message " + std::to_string(badAt));
            std::string headers[] = {TextHeader("Bob", "01.02.2007", "12:30"), TextHeader("Me", "01.02.2007", "12:31"),
                                     TextHeader("Bob", "01.02.2007", "12:32")};
            headers[badAt] = bad;
            TTextExportBuilder b;
            if (layoutB)
                b.HeadedMessageB(false, headers[0], {"a1", "", "a2"})
                    .HeadedMessageB(true, headers[1], {"b1"})
                    .HeadedMessageB(false, headers[2], {"c1", "c2"});
            else
                b.HeadedMessageA(headers[0], {"a1", "", "a2"})
                    .HeadedMessageA(headers[1], {"b1"})
                    .HeadedMessageA(headers[2], {"c1", "c2"});
            std::vector<Msg> expected(std::begin(messages), std::end(messages));
            // What remains are the two other messages with their texts unchanged. Text of the bad
            // message leaking into the one before it would show up in this comparison.
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(badAt));
            log.lines.clear();
            Load(b.Ansi(), "Me", "jimm_hist_9.txt");
            EXPECT_EQ(Messages(), expected);
            EXPECT_THAT(log.lines, ElementsAre(layoutB ? "История вида Jimm XaTTaB" : "История вида Jimm 0.5.2",
                                               "[S] Ошибка в файле 'jimm_hist_9.txt'."));
        }
    }
}

// The cases are named by index, since GoogleTest allows only letters, digits and underscores in
// test names and the descriptions hold spaces and colons.
INSTANTIATE_TEST_SUITE_P(
    Headers, TextHistoryBadHeaderTest,
    ::testing::Values(BadHeaderCase{"time 0", TextUndatedHeader("Bob")},
                      BadHeaderCase{"31 February", TextHeader("Bob", "31.02.2007", "12:30")},
                      BadHeaderCase{"25:61", TextHeader("Bob", "01.02.2007", "25:61")},
                      BadHeaderCase{"month 13", TextHeader("Bob", "01.13.2007", "12:30")},
                      BadHeaderCase{"year 0", TextHeader("Bob", "01.02.0000", "12:30")},
                      BadHeaderCase{"day not a number", TextHeader("Bob", "xx.02.2007", "12:30")},
                      BadHeaderCase{"24:00", TextHeader("Bob", "01.02.2007", "24:00")},
                      BadHeaderCase{"minute 60", TextHeader("Bob", "01.02.2007", "12:60")},
                      BadHeaderCase{"second 60", TextHeader("Bob", "01.02.2007", "12:30:60")},
                      BadHeaderCase{"minute not a number", TextHeader("Bob", "01.02.2007", "12:3a")}),
    [](const ::testing::TestParamInfo<BadHeaderCase>& info) { return std::to_string(info.index); });

TEST_F(TextHistoryTest, EveryBadHeaderIsLoggedOnce) {
    // Bad headers come first, directly after another one, and on the last line with no text. The
    // good message between them has to survive.
    Load(TTextExportBuilder()
             .HeadedMessageA(TextUndatedHeader("Bob"), {"x"})
             .HeadedMessageA(TextHeader("Bob", "31.02.2007", "12:30"))
             .MessageA("Me", "01.02.2007", "12:31", {"kept"})
             .HeadedMessageA(TextUndatedHeader("Me"))
             .Ansi(),
         "Me", "jimm_hist_9.txt");
    EXPECT_THAT(Messages(), ElementsAre(Msg{true, "123456789", "Me", "kept", At(2007, 2, 1, 12, 31)}));
    EXPECT_THAT(log.lines, ElementsAre("История вида Jimm 0.5.2", "[S] Ошибка в файле 'jimm_hist_9.txt'.",
                                       "[S] Ошибка в файле 'jimm_hist_9.txt'.", "[S] Ошибка в файле 'jimm_hist_9.txt'."));
}

TEST_F(TextHistoryTest, MessagesOutOfTimeOrderAreStoredInTimeOrder) {
    Load(TTextExportBuilder()
             .MessageA("Bob", "02.02.2007", "10:00", {"c"})
             .MessageA("Bob", "01.02.2007", "12:00", {"a"})
             .MessageA("Me", "02.02.2007", "10:00", {"d"})
             .MessageA("Me", "01.02.2007", "12:00", {"b"})
             .Ansi());
    // Equal times keep the order of the file: "a" was read before "b" and "c" before "d", though
    // each pair has the same minute.
    EXPECT_THAT(Messages(), ElementsAre(Msg{false, "123456789", "Bob", "a", At(2007, 2, 1, 12, 0)},
                                        Msg{true, "123456789", "Me", "b", At(2007, 2, 1, 12, 0)},
                                        Msg{false, "123456789", "Bob", "c", At(2007, 2, 2, 10, 0)},
                                        Msg{true, "123456789", "Me", "d", At(2007, 2, 2, 10, 0)}));

    // So do those around a header that does not convert.
    Load(TTextExportBuilder()
             .MessageB(false, "Bob", "02.02.2007", "10:00", {"c"})
             .MessageB(false, "Bob", "01.02.2007", "12:00", {"a"})
             .MessageB(false, "Bob", "31.02.2007", "12:00", {"x"})
             .MessageB(false, "Bob", "01.02.2007", "12:00", {"b"})
             .Ansi());
    EXPECT_THAT(Messages(), ElementsAre(Msg{false, "123456789", "Bob", "a", At(2007, 2, 1, 12, 0)},
                                        Msg{false, "123456789", "Bob", "b", At(2007, 2, 1, 12, 0)},
                                        Msg{false, "123456789", "Bob", "c", At(2007, 2, 2, 10, 0)}));
}

// --- UTF-8 exports ---

TEST_F(TextHistoryTest, FileWithTheMarkIsReadAsUtf8) {
    const std::string file = TTextExportBuilder(TextContactLine("Вася", "7654321"))
                                 .MessageA("Вася", "01.02.2007", "12:30", {"Привет", "мир"})
                                 .MessageA("Петя", "01.02.2007", "12:31", {"ёж"})
                                 .Utf8WithMark("\n");
    Load(file, "Петя");
    EXPECT_THAT(Messages(), ElementsAre(Msg{false, "7654321", "Вася", "Привет\r\nмир", At(2007, 2, 1, 12, 30)},
                                        Msg{true, "7654321", "Петя", "ёж", At(2007, 2, 1, 12, 31)}));
    EXPECT_THAT(log.lines, ElementsAre("История вида Jimm 0.5.2"));

    Load(TTextExportBuilder(TextContactLine("Вася", "7654321"))
             .MessageB(true, "Петя", "01.02.2007", "12:30", {"да"})
             .Utf8WithMark());
    EXPECT_THAT(Messages(), ElementsAre(Msg{true, "7654321", "Петя", "да", At(2007, 2, 1, 12, 30)}));
}

TEST_F(TextHistoryTest, FileWithoutTheMarkIsReadAsAnsi) {
    // The same UTF-8 lines without the mark: each byte is one ANSI letter, so
    // the phrase of line 2 is not found and the nick does not match.
    std::string file = TTextExportBuilder(TextContactLine("Вася", "7654321"))
                           .MessageA("Петя", "01.02.2007", "12:31", {"x"})
                           .Utf8WithMark();
    // Removes the three bytes of the UTF-8 mark and leaves the rest as it was.
    file.erase(0, 3);
    Load(file, "Петя", "history.txt");
    EXPECT_THAT(Messages(), ElementsAre(Msg{false, "0", AnsiToUtf8("Петя"), "x", At(2007, 2, 1, 12, 31)}));
}

// --- Multi-protocol Jimm (hist_<id>_<yymm>.txt) ---

TEST_F(TextHistoryTest, MultiJimmExportInUtf8AndInWindows1251) {
    const TTextExportBuilder b = TTextExportBuilder::LaterJimm("История сообщений с ", "Вася", "123456789")
                                     .MessageA("Вася", "01.12.2013", "12:30", {"Привет", "", "ёж"})
                                     .MessageA("Я", "01.12.2013", "12:31", {"ответ"});
    const std::vector<Msg> expected{
        {false, "123456789", "Вася", "Привет\r\n\r\nёж", At(2013, 12, 1, 12, 30)},
        {true, "123456789", "Я", "ответ", At(2013, 12, 1, 12, 31)}};
    // The same export in both encodings has to give equal messages; what decides the encoding is
    // the mark, not the kind of export.
    for (const std::string& file : {b.Utf8WithMark(), b.Ansi()}) {
        log.lines.clear();
        Load(file, "Я", "hist_123456789_1312.txt");
        EXPECT_EQ(Messages(), expected);
        EXPECT_THAT(log.lines, ElementsAre("История вида Jimm multi"));
    }
}

TEST_F(TextHistoryTest, MultiJimmEnglishBuildWritesMe) {
    Load(TTextExportBuilder::LaterJimm("Messages first date: ", "Bob", "olga@mail.ru", "Saved from Jimm ")
             .MessageA("Bob", "01.12.2013", "12:30", {"hi"})
             .MessageA("me", "01.12.2013", "12:31", {"hello"})
             .MessageA("Me", "01.12.2013", "12:32", {"not me"})
             .Utf8WithMark(),
         "me", "hist_olga@mail.ru_1312.txt");
    // The nick comparison is exact here too: "me" is sent, "Me" is received. The contact is an
    // address, so the rule of 5 to 9 digits does not hold for this kind.
    EXPECT_THAT(Messages(), ElementsAre(Msg{false, "olga@mail.ru", "Bob", "hi", At(2013, 12, 1, 12, 30)},
                                        Msg{true, "olga@mail.ru", "me", "hello", At(2013, 12, 1, 12, 31)},
                                        Msg{false, "olga@mail.ru", "Me", "not me", At(2013, 12, 1, 12, 32)}));
}

struct MultiContactCase {
    const char* inParentheses;  // nullptr: line 2 has no parentheses
    const char* name;
    const char* contact;
};

class TextHistoryMultiContactTest : public TextHistoryTest,
                                    public ::testing::WithParamInterface<MultiContactCase> {};

TEST_P(TextHistoryMultiContactTest, ContactOfAMultiJimmExport) {
    const MultiContactCase& c = GetParam();
    TTextExportBuilder b = c.inParentheses ? TTextExportBuilder::LaterJimm("История сообщений с ", "Nick", c.inParentheses)
                                           : TTextExportBuilder("\tИстория сообщений с Nick");
    b.MessageA("Nick", "01.12.2013", "12:30", {"x"});
    for (const std::string& file : {b.Ansi(), b.Utf8WithMark()}) {
        Load(file, "Я", c.name);
        ASSERT_EQ(history.Count(), 1);
        EXPECT_EQ(history.Items(0).Contact, c.contact);
    }
}

// "%" becomes "@" and a final "@uin.icq" is cut off; if nothing is left, the name is asked. In the
// name the id ends before "_" and four digits, with an optional "_" and up to three digits after
// them. So "hist_4567_1312_123.txt" gives 4567, but in "hist_555_1312_1234.txt" the 1234 is taken
// as the four digits and the id is 555_1312. An empty id gives "0".
INSTANTIATE_TEST_SUITE_P(
    Ids, TextHistoryMultiContactTest,
    ::testing::Values(
        MultiContactCase{"123456789", "hist_123456789_1312.txt", "123456789"},
        MultiContactCase{"1234", "hist_1234_1312.txt", "1234"},  // no length test
        MultiContactCase{"ivan.petrov@jabber.ru", "hist_ivan.petrov@jabber.ru_1312_1.txt", "ivan.petrov@jabber.ru"},
        MultiContactCase{"olga%mail.ru", "hist_olga%mail.ru_1401.txt", "olga@mail.ru"},
        MultiContactCase{"123456789@uin.icq", "hist_123456789@uin.icq_1312.txt", "123456789"},
        // Line 2 wins over the name, whatever the name says.
        MultiContactCase{"111111", "hist_222222_1312.txt", "111111"},
        MultiContactCase{"111111", "hist_.txt", "111111"},
        // Empty parentheses, or none: the id of the name.
        MultiContactCase{"", "hist_ivan.petrov@jabber.ru_1312_1.txt", "ivan.petrov@jabber.ru"},
        MultiContactCase{"", "hist_olga%mail.ru_1401.txt", "olga@mail.ru"},
        MultiContactCase{"", "hist_123456789%uin.icq_1312.txt", "123456789"},
        MultiContactCase{"", "hist_4567_1312_123.txt", "4567"},
        MultiContactCase{"", "hist_user_2012_1312.txt", "user_2012"},
        MultiContactCase{"", "HIST_555_1312_7.TXT", "555"},
        MultiContactCase{nullptr, "hist_555_1312.txt", "555"},
        MultiContactCase{"@uin.icq", "hist_555_1312.txt", "555"},
        // A name not of that form gives none.
        MultiContactCase{"", "hist_555.txt", "0"},
        MultiContactCase{"", "hist_555_13.txt", "0"},
        MultiContactCase{"", "hist_555_1312_1234.txt", "555_1312"},
        MultiContactCase{"", "hist__1312.txt", "0"},
        MultiContactCase{"", "hist_1312_1.txt", "0"}));

TEST_F(TextHistoryTest, MultiJimmIdWithAForbiddenCharacterIsTakenAsItStands) {
    // The export refuses it as a file name; the reader keeps it.
    Load(TTextExportBuilder::LaterJimm("История сообщений с ", "Nick", "a/b")
             .MessageA("Nick", "01.12.2013", "12:30", {"x"})
             .Ansi(),
         "Я", "hist_x_1312.txt");
    ASSERT_EQ(history.Count(), 1);
    // The name would have given "x", so the slash does not make the reader turn to it.
    EXPECT_EQ(history.Items(0).Contact, "a/b");
}

// --- J[i]mm (J[i]mm_hist_<uin>.txt) ---

class JimmRTest : public TextHistoryTest {
protected:
    // Sent and received messages with characters that Windows-1251 lacks.
    static TTextExportBuilder Export() {
        // The first message mixes characters that Windows-1251 has with others that it lacks. The
        // last one is there for its line breaks: splitting the raw bytes into lines before undoing
        // the escapes would cut the message in two.
        return TTextExportBuilder::LaterJimm("История сообщений с ", "Петя", "123456789")
            .MessageR(false, "Петя", "01.12.2013", "12:30:05", {"«ёлка» — № 5…", "it’s café 😀"})
            .MessageR(true, "Я", "01.12.2013", "12:31:00", {"", "ok", ""})
            // U+0D0A is escaped as 07 0D 0A: the bytes of CR LF.
            .MessageR(false, "Петя", "02.12.2013", "08:00:59", {"end \u0D0A"});
    }
    static std::vector<Msg> Expected() {
        // The second message was written as an empty line, "ok" and another empty line: the
        // leading one vanishes and the trailing one stays as a final CR LF.
        return {{false, "123456789", "Петя", "«ёлка» — № 5…\r\nit’s café 😀", At(2013, 12, 1, 12, 30, 5)},
                {true, "123456789", "Я", "ok\r\n", At(2013, 12, 1, 12, 31, 0)},
                {false, "123456789", "Петя", "end \u0D0A", At(2013, 12, 2, 8, 0, 59)}};
    }
};

TEST_F(JimmRTest, SingleByteFormAndUtf8GiveTheSameMessages) {
    const TTextExportBuilder b = Export();
    // Guards the test itself: without an escape byte in the file, the loads below would pass
    // without trying the decoding.
    ASSERT_TRUE(b.JimmBytes().find('\x07') != std::string::npos);  // the emoji and é are escaped
    // The nick passed in matches no header, so the directions can come only from the separators.
    for (const std::string& file : {b.JimmBytes(), b.Utf8WithMark(), b.JimmBytes("\n")}) {
        log.lines.clear();
        Load(file, "InNick plays no part", "J[i]mm_hist_123456789.txt");
        EXPECT_EQ(Messages(), Expected());
        EXPECT_THAT(log.lines, ElementsAre("История вида J[i]mm"));
    }
}

TEST_F(JimmRTest, RecognisedByContentWhateverTheName) {
    for (const char* name : {"jimm_hist_123456789.txt", "export.txt", "mip_hist_1.txt"}) {
        SCOPED_TRACE(name);
        log.lines.clear();
        Load(Export().JimmBytes(), "Я", name);
        EXPECT_EQ(Messages(), Expected());
        EXPECT_THAT(log.lines, ElementsAre("История вида J[i]mm"));
    }
    // Without the phrase on line 2 the contact comes from the name.
    Load(TTextExportBuilder::LaterJimm("Verlauf mit ", "Hans", "654321")
             .MessageR(true, "ich", "01.12.2013", "12:30:00", {"x"})
             .JimmBytes(),
         "ich", "J[i]mm_hist_7654321.txt");
    EXPECT_THAT(Messages(), ElementsAre(Msg{true, "7654321", "ich", "x", At(2013, 12, 1, 12, 30)}));
}

TEST_F(JimmRTest, BadHeaderCostsOneMessage) {
    Load(TTextExportBuilder::LaterJimm("История сообщений с ", "Петя", "123456789")
             .MessageR(false, "Петя", "01.12.2013", "12:30:05", {"a"})
             .MessageR(false, "Петя", "31.11.2013", "12:30:05", {"lost"})
             .Lines({"", std::string(kJimmRSentSeparator), "no header", "lost too"})
             .MessageR(true, "Я", "01.12.2013", "12:31:00", {"b"})
             .JimmBytes(),
         "Я", "J[i]mm_hist_123456789.txt");
    EXPECT_THAT(Messages(), ElementsAre(Msg{false, "123456789", "Петя", "a", At(2013, 12, 1, 12, 30, 5)},
                                        Msg{true, "123456789", "Я", "b", At(2013, 12, 1, 12, 31)}));
    // One error for 31 November, a day that does not exist, and one for the separator without a
    // header. The texts "lost" and "lost too" go with them, and reading resumes at the next
    // separator.
    EXPECT_THAT(log.lines, ElementsAre("История вида J[i]mm", "[S] Ошибка в файле 'J[i]mm_hist_123456789.txt'.",
                                       "[S] Ошибка в файле 'J[i]mm_hist_123456789.txt'."));
}

TEST_F(JimmRTest, EarlierKindsKeepTheirBytes) {
    // Bytes 06 and 07 in an export of another kind stay Windows-1251 bytes,
    // and its separators stay those of Jimm XaTTaB.
    Load(TTextExportBuilder()
             .MessageB(false, "Bob", "01.02.2007", "12:30", {"bell\x07 and \x06"})
             .Lines({"", std::string(kJimmRSentSeparator)})
             .Ansi());
    // The J[i]mm separator and the empty line before it are ordinary text here, which gives two
    // breaks and then the separator. The bytes 07 and 06 come through without being taken as
    // escapes.
    EXPECT_THAT(Messages(), ElementsAre(Msg{false, "123456789", "Bob",
                                            "bell\x07 and \x06\r\n\r\n" + std::string(kJimmRSentSeparator),
                                            At(2007, 2, 1, 12, 30)}));
    EXPECT_THAT(log.lines, ElementsAre("История вида Jimm XaTTaB"));
}

// --- QIP 2005 files ---

TEST_F(TextHistoryTest, QIPHistoryIsHandedToTheQIPReader) {
    // In this format the time comes before the date and the day before the month: 05/03/2007 is 5
    // March. The arrow in the dashes gives the direction, "<-" for received and ">-" for sent.
    const std::string qip =
        "--------------------------------------<-\r\n"
        "Ann (09:05:07 05/03/2007)\r\n"
        "hello\r\n"
        "\r\n"
        "-------------------------------------->-\r\n"
        "Me (09:06:00 05/03/2007)\r\n"
        "hi\r\n"
        "\r\n";
    history.AddMessage(false, "1", "x", "old", 1);
    // Neither nick may change a direction: with "Ann" passed in, her message is still a received
    // one. The contact 55555 comes from the file name.
    for (const char* inNick : {"Me", "Ann", ""}) {
        SCOPED_TRACE(inNick);
        Load(qip, inNick, "55555.txt");
        EXPECT_THAT(Messages(), ElementsAre(Msg{false, "55555", "Ann", "hello", At(2007, 3, 5, 9, 5, 7)},
                                            Msg{true, "55555", "Me", "hi", At(2007, 3, 5, 9, 6, 0)}));
    }
    // The lines naming the Jimm and MIP kinds are not written for a QIP file, so three good loads
    // leave the log empty.
    EXPECT_THAT(log.lines, IsEmpty());
}

// The QIP reader refuses a file that only looks like one, one whose first
// header cannot be read and one whose text a NUL byte cuts short: the log
// says so instead of nothing.
TEST_F(TextHistoryTest, AQIPHistoryThatIsNotReadWholeIsLogged) {
    const std::string block = "--------------------------------------<-\r\nAnn (09:05:07 05/03/2007)\r\nhello";
    Load("----------- notes\r\nmilk\r\n", "Me", "55555.txt");
    EXPECT_THAT(Messages(), IsEmpty());
    // The NUL is added as a string of one character, because a literal "\0" would count as empty
    // and add nothing. The message in front of it is kept as "hello", "rest" is lost, and the log
    // reports the loss.
    Load(block + std::string(1, '\0') + "rest\r\n", "Me", "55555.txt");
    EXPECT_THAT(Messages(), ElementsAre(Msg{false, "55555", "Ann", "hello", At(2007, 3, 5, 9, 5, 7)}));
    // The first header cannot be read.
    Load("--------------------------------------<-\r\nAnn (09:65:07 05/03/2007)\r\nhello\r\n", "Me", "55555.txt");
    EXPECT_THAT(Messages(), IsEmpty());
    // The notes file begins with dashes but holds no message block, which is logged as no messages
    // found. The other two do hold one, but it cannot be read whole, so they are logged as errors,
    // even where a message was saved.
    EXPECT_THAT(log.lines, ElementsAre("[S] В файле '55555.txt' сообщения не найдены.",
                                       "[S] Ошибка в файле '55555.txt'.", "[S] Ошибка в файле '55555.txt'."));
}

}  // namespace
