/*
 * Checks reading and writing of QIP history files, in which a message is a separator line, a
 * header line with nick, time and date, the text lines and a closing empty line. The fixture
 * writes raw bytes or the output of QIPFileBuilder to 12345.txt, loads that into a THistory and
 * compares the messages found. One test goes the other way round, exporting a history and reading
 * it back. Loading adds to what the history holds, so the loops over cases clear it before each
 * load that may add messages.
 */
#include "qip/qip_history.h"

#include <gtest/gtest.h>

#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "qip/export.h"
#include "support/qip_builders.h"
#include "support/temp_dir.h"

namespace {

TDateTime At(int y, int mo, int d, int h, int mi, int s) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s);
}

struct Mes {
    bool outgoing;
    std::string contact, nick, text;
    TDateTime time;
    // Compares all five fields, the time exactly, so a round trip that loses even one second
    // fails.
    bool operator==(const Mes&) const = default;
};

// GoogleTest finds this by its name and parameter types and prints a failed comparison through it;
// without it the report would show raw bytes.
void PrintTo(const Mes& m, std::ostream* os) {
    *os << (m.outgoing ? ">" : "<") << m.contact << "|" << m.nick << "|" << m.text << "|" << m.time;
}

std::vector<Mes> Messages(const THistory& h) {
    std::vector<Mes> r;
    for (int i = 0; i < h.Count(); ++i) {
        const THistMes& m = h.Items(i);
        r.push_back({m.Outgoing, m.Contact, m.Nick, m.Text, m.Time});
    }
    return r;
}

class QIPReader : public ::testing::Test {
protected:
    // Reads the bytes as the file "<dir>/12345.txt".
    bool Load(const std::string& bytes) { return LoadQIPHistory(h, dir.Write("12345.txt", bytes)); }

    // GoogleTest builds a new fixture for each test, so the directory and the history are fresh
    // per test, but not per case inside a loop.
    TempDir dir;
    THistory h;
};

}  // namespace

TEST_F(QIPReader, WrittenFileReadsBackTheSameMessages) {
    const std::string cyr = "Аня";
    // The texts hold what could be mistaken for the end of a message: an empty line inside, a line
    // break at the end, no text at all. The nicks add parentheses, Cyrillic letters and the empty
    // nick, and the last time lies before 1899, where a TDateTime is negative.
    const std::vector<Mes> written = {
        {false, "12345", cyr, "привет", At(2007, 3, 5, 9, 5, 7)},
        {true, "12345", "Me", "a\r\n\r\nb", At(2007, 3, 5, 9, 5, 7)},
        {false, "12345", "Ann (Bob)", "a\r\n", At(2007, 3, 5, 23, 59, 59)},
        {false, "12345", "", "", At(2008, 1, 1, 0, 0, 0)},
        {true, "12345", "Me", "last\r\nline", At(1850, 6, 30, 12, 30, 0)},
    };
    THistory out;
    out.OwnNick = "Me";
    // The nick "ignored" of the sent messages must not reach the file: the export writes OwnNick
    // for them, which is why it is set first.
    for (const Mes& m : written) out.AddMessage(m.outgoing, m.contact, m.outgoing ? "ignored" : m.nick, m.text, m.time);
    ExportQIP(out, (dir / ""), TFileExistsMode::Replace);

    // Sent messages come back with the nick written for them.
    std::vector<Mes> expected = Messages(out);
    for (Mes& m : expected)
        if (m.outgoing) m.nick = "Me";
    EXPECT_TRUE(LoadQIPHistory(h, dir / "12345.txt"));
    EXPECT_EQ(Messages(h), expected);
    ASSERT_EQ(h.Contacts().Count(), 1);
    EXPECT_EQ(h.Contacts()[0], "12345");
}

TEST_F(QIPReader, TextLines) {
    struct Case {
        std::vector<std::string> lines;
        std::string text;
    };
    // The lines of a text are joined by CR LF, with none after the last. So {"a", ""} gives
    // "a\r\n" and {"", ""} gives a single line break, while {""} and {} both give the empty text.
    // The file holds Windows-1251, the history UTF-8.
    const Case cases[] = {
        {{"a", "", "b"}, "a\r\n\r\nb"},
        {{"a", ""}, "a\r\n"},
        {{"", "x"}, "\r\nx"},  // empty lines at the start of a text are kept
        {{"", "", "x", "", ""}, "\r\n\r\nx\r\n\r\n"},
        {{"", ""}, "\r\n"},
        {{""}, ""},
        {{}, ""},
        {{Ansi("Текст")}, "Текст"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        h.Clear();
        QIPFileBuilder b;
        // The second block makes the reader find the end of the first text by itself. It may drop
        // just the one empty line that closes the block; dropping more would eat the empty lines
        // that belong to the text.
        b.Block(false, "Ann", "12:00:00 01/01/2008", c.lines).Block(false, "Ann", "12:00:01 01/01/2008", {"next"});
        EXPECT_TRUE(Load(b.Bytes()));
        ASSERT_EQ(h.Count(), 2);
        EXPECT_EQ(h.Items(0).Text, c.text);
        EXPECT_EQ(h.Items(1).Text, "next");
    }
}

TEST_F(QIPReader, HeaderLines) {
    struct Case {
        std::string line, nick;
        TDateTime time;
    };
    // The last "(" starts the time, so "Ann (Bob)" stays whole, and the one character before it is
    // dropped whatever it is: "Ann(" gives "An". The date is day first, 5/03/2007 being 5 March.
    // Time and date may each use their own separator, leading zeros are optional, and text behind
    // the ")" is ignored.
    const Case cases[] = {
        {"Ann (Bob) (9:05:07 5/03/2007)", "Ann (Bob)", At(2007, 3, 5, 9, 5, 7)},
        {"Ann (09:05:07 05/03/2007)", "Ann", At(2007, 3, 5, 9, 5, 7)},
        {"Ann (9:5:7 5.3.2007)", "Ann", At(2007, 3, 5, 9, 5, 7)},
        {"Ann (10.00.00 01.01.2009)", "Ann", At(2009, 1, 1, 10, 0, 0)},
        {"Ann (10:00:00 01-01-2009)", "Ann", At(2009, 1, 1, 10, 0, 0)},
        {"Ann (10.00.00 1-1-2009)", "Ann", At(2009, 1, 1, 10, 0, 0)},
        {"Ann (23:59:59 31.12.2007) tail", "Ann", At(2007, 12, 31, 23, 59, 59)},
        {"Ann(12:00:00 01/01/2008)", "An", At(2008, 1, 1, 12, 0, 0)},
        {" (12:00:00 01/01/2008)", "", At(2008, 1, 1, 12, 0, 0)},
        {Ansi("Аня (12:00:00 01/01/2008)"), "Аня", At(2008, 1, 1, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        h.Clear();
        // The load must report success for every header here, and the direction comes from the
        // separator line, not from the header.
        EXPECT_TRUE(Load(QIPFileBuilder().BlockWithHeader(true, c.line, {"t"}).Bytes()));
        ASSERT_EQ(h.Count(), 1);
        EXPECT_TRUE(h.Items(0).Outgoing);
        EXPECT_EQ(h.Items(0).Nick, c.nick);
        EXPECT_DOUBLE_EQ(h.Items(0).Time, c.time);
    }
}

// A separator line opens a message only when a header follows it; else it
// is a line of the text it stands in, and so is the line after it (a pasted
// excerpt of a history, a damaged header).
TEST_F(QIPReader, ASeparatorWithoutAHeaderIsALineOfTheText) {
    const std::string sep(QIPFileBuilder::kIn);
    // Each line misses the header form in one way. "(12:00:00 01/01/2008)" fails because a
    // character must stand before the "(", whereas the same line with a leading blank is a header
    // with an empty nick.
    const std::string bad[] = {
        "Ann (12:61:00 01/01/2008)",
        "Ann (12:00 01/01/2008)",
        "Ann (1:2:3:4 01/01/2008)",
        "Ann (123:00:00 01/01/2008)",
        "Ann 12:00:00 01/01/2008",      // no "("
        "(12:00:00 01/01/2008)",        // "(" only first
        "Ann (12:00:00)",               // no blank
        "Ann (12:00:00 01/01/2008",     // no ")"
        "Ann (12:00:00 31/02/2008)",
        "Ann (12.00:00 01/01/2008)",    // separators mixed
        "Ann (12:00:00 01.01-2008)",
        "Ann (12:00:00 1/1/08)",
        "excerpt",
        "",
    };
    for (const std::string& line : bad) {
        SCOPED_TRACE(line);
        h.Clear();
        QIPFileBuilder b;
        // The separator and the line under test come right after the block "two", so they have to
        // end up in that text. The line "bad" shows that reading goes on normally behind them, and
        // the empty line after it closes the message.
        b.Block(false, "Ann", "12:00:00 01/01/2008", {"one"})
            .Block(true, "Me", "12:00:01 01/01/2008", {"two"})
            .Line(sep).Line(line).Line("bad").Line("")
            .Block(false, "Ann", "12:00:02 01/01/2008", {"later"});
        EXPECT_TRUE(Load(b.Bytes()));
        ASSERT_EQ(h.Count(), 3);
        // The empty line written to close "two" turns into text as well, since no message follows
        // it; hence the two line breaks before the separator. The count stays 3, so the failed
        // separator opened nothing.
        EXPECT_EQ(h.Items(1).Text, "two\r\n\r\n" + sep + "\r\n" + line + "\r\nbad");
        EXPECT_EQ(h.Items(2).Text, "later");
    }
}

TEST_F(QIPReader, LineBreaksAndEndOfText) {
    const std::string sep(QIPFileBuilder::kIn);
    struct Case {
        std::string name, bytes;
        std::vector<std::string> texts;
    };
    // CR, LF and CR LF each end a line, even mixed in one file, and the text always comes out with
    // CR LF. In "mixed", a\rb\r\n\n is read as "a", "b" and the closing empty line. A separator at
    // the very end has no line after it and does not become text. A separator directly after a
    // header leaves that message with an empty text.
    const Case cases[] = {
        {"LF", sep + "\nA (12:00:00 01/01/2008)\na\n\nb\n\n", {"a\r\n\r\nb"}},
        {"CR", sep + "\rA (12:00:00 01/01/2008)\ra\rb\r\r", {"a\r\nb"}},
        {"mixed", sep + "\r\nA (12:00:00 01/01/2008)\na\rb\r\n\n", {"a\r\nb"}},
        {"NUL padding ends the text", sep + "\r\nA (12:00:00 01/01/2008)\r\na\r\n\r\n" + std::string(300, '\0'), {"a"}},
        {"a trimmed closing line costs nothing", sep + "\r\nA (12:00:00 01/01/2008)\r\na\r\nb\r\n", {"a\r\nb"}},
        {"no line break at the end", sep + "\r\nA (12:00:00 01/01/2008)\r\na", {"a"}},
        {"an empty last line closes", sep + "\r\nA (12:00:00 01/01/2008)\r\na\r\n\r\n", {"a"}},
        {"separator as the last line", sep + "\r\nA (12:00:00 01/01/2008)\r\na\r\n\r\n" + sep + "\r\n", {"a"}},
        {"two headers in a row", sep + "\r\nA (12:00:00 01/01/2008)\r\n" + sep + "\r\nA (12:00:01 01/01/2008)\r\nb\r\n\r\n", {"", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.Clear();
        EXPECT_TRUE(Load(c.bytes));
        std::vector<std::string> texts;
        for (int i = 0; i < h.Count(); ++i) texts.push_back(h.Items(i).Text);
        EXPECT_EQ(texts, c.texts);
    }
}

// A file whose first line opens no message is refused, naming the line and
// why; one of line breaks alone holds no message, and nothing is lost.
TEST_F(QIPReader, FilesThatAreNotQIPHistories) {
    const std::string block = QIPFileBuilder().Block(false, "A", "12:00:00 01/01/2008", {"x"}).Bytes();
    const std::string sep(QIPFileBuilder::kIn);
    struct Case {
        std::string bytes;
        std::size_t line;
        std::string why;
    };
    const Case cases[] = {
        {"not a history\r\n" + block, 1, "is no separator line"},
        {"a\r\nb", 1, "is no separator line"},
        {"anything", 1, "is no separator line"},
        {"\xEF\xBB\xBF" + block, 1, "is no separator line"},
        {"\r\n" + block, 1, "is no separator line"},
        {"\n\n\nx", 1, "is no separator line"},
        {sep + "\r\nAnn (12:61:00 01/01/2008)\r\nx\r\n\r\n" + block, 2,
         "is no message header ('12:61:00' is not a valid time)"},
        {sep + "\r\nAnn (12:00:00 1/1/08)\r\n", 2, "is no message header ('1/1/08' is not a valid date)"},
        {"\r\n\r\n" + std::string(1, '\0') + "c", 2, "is followed by a NUL byte and more text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        TQIPRefusal refusal;
        // The history is not cleared between the cases, so the count of 0 also shows that no
        // earlier refusal left a message behind.
        EXPECT_FALSE(LoadQIPHistory(h, dir.Write("12345.txt", c.bytes), TMesOrigin::Source, &refusal));
        EXPECT_EQ(refusal.Line, c.line);
        EXPECT_EQ(refusal.Why, c.why);
        EXPECT_EQ(h.Count(), 0);
    }
    // An empty file and a lone separator count as read too. The contact list has to stay empty, so
    // a file without messages adds no contact.
    for (const std::string& bytes : {std::string(), sep + "\r\n", std::string("\r\n"), std::string("\n\n\r\r\n")}) {
        SCOPED_TRACE(bytes);
        EXPECT_TRUE(Load(bytes));
    }
    EXPECT_EQ(h.Count(), 0);
    EXPECT_EQ(h.Contacts().Count(), 0);
    // A file that can't be opened throws; the result false is kept for content that is refused.
    EXPECT_THROW(LoadQIPHistory(h, dir / "none.txt"), EFOpenError);
}

// Text after a NUL byte is not read, so such a file is not read whole; NUL
// bytes alone at the end are the padding a crash leaves.
TEST_F(QIPReader, ANulByteInsideTheTextIsNoWholeFile) {
    const std::string text = std::string(QIPFileBuilder::kIn) + "\r\nA (12:00:00 01/01/2008)\r\na";
    const std::string nul(1, '\0');
    struct Case {
        std::string name, bytes;
        bool whole;
        std::size_t line = 0;  // the last line read
    };
    const Case cases[] = {
        {"padding", text + "\r\n\r\n" + std::string(70000, '\0'), true},
        {"a NUL inside a message", text + nul + "c\r\n\r\n", false, 3},
        {"text far behind the padding", text + "\r\n\r\n" + std::string(300000, '\0') + "x", false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.Clear();
        TQIPRefusal refusal;
        EXPECT_EQ(LoadQIPHistory(h, dir.Write("12345.txt", c.bytes), TMesOrigin::Source, &refusal), c.whole);
        if (!c.whole) {
            EXPECT_EQ(refusal.Line, c.line);
            EXPECT_EQ(refusal.Why, "is followed by a NUL byte and more text");
        }
        // The message before the NUL byte is kept even when the load returns false, so a false
        // result does not mean that nothing was added.
        ASSERT_EQ(h.Count(), 1);
        EXPECT_EQ(h.Items(0).Text, "a");
    }
}

TEST_F(QIPReader, AddsToWhatTheHistoryHolds) {
    h.AddMessage(true, "12345", "new", "new", At(2008, 1, 1, 12, 0, 0));
    h.AddMessage(true, "12345", "new", "newer", At(2008, 1, 1, 13, 0, 0));
    QIPFileBuilder b;
    b.Block(false, "Ann", "11:00:00 01/01/2008", {"old1"}).Block(false, "Ann", "12:00:00 01/01/2008", {"old2"});
    EXPECT_TRUE(Load(b.Bytes()));
    EXPECT_TRUE(Load(b.Bytes()));  // nothing is de-duplicated
    std::vector<std::string> texts;
    for (int i = 0; i < h.Count(); ++i) texts.push_back(h.Items(i).Text);
    // Messages are merged by time, and one with a time already present goes behind those that have
    // it: "old2" at 12:00 follows "new" at 12:00. Loading twice gives each message twice.
    EXPECT_EQ(texts, (std::vector<std::string>{"old1", "old1", "new", "old2", "old2", "newer"}));
}
