// The steps that the Virtual Corelet, Sony Ericsson and Motorola
// single-store readers share, run against each of the three layouts.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "readers/record_file.h"
#include "readers/record_stores.h"
#include "support/log_capture.h"
#include "support/rms_builders.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

struct Layout {
    const char* name;
    std::function<void(THistory&, const std::string&)> load;
    std::function<rms::RecordFileBuilder()> builder;
    std::string fileName;
    std::string contact;  // the identifier the file name gives
    bool aligned;
    // A name of the layout that does not say the file holds a history (the
    // Sony Ericsson names never do).
    std::string plainName;
};

const Layout kLayouts[] = {
    {"Corelet", LoadCoreletRMS, rms::CoreletFile, "hist123456789.crms", "123456789", false, "game.crms"},
    {"SonyEricsson", LoadSonyEricssonRMS, rms::SonyEricssonFile, "123456789.d", "123456789.d", true, "123456789.d"},
    {"MotorolaStore", LoadMotorolaStore, rms::MotorolaStoreFile, "ab_hist123456789abcdefgh00000.rms", "123456789",
     true, "game00000.rms"},
};

std::string Rec(int direction, const std::string& text, const std::string& date = "05.03.2008 07:15:42") {
    return rms::MessageRecord(direction, "nick", text, date);
}

class RecordFile : public ::testing::TestWithParam<Layout> {
protected:
    // Writes the bytes under the layout's file name and reads them.
    Lines Load(const std::string& bytes) { return LoadAs(GetParam().fileName, bytes); }
    Lines LoadAs(const std::string& name, const std::string& bytes) {
        LogCapture log;
        history.OnLog = log.Proc();
        GetParam().load(history, dir.Write(name, bytes));
        return log.lines;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> r;
        for (int i = 0; i < history.Count(); ++i) r.push_back(history.Items(i).Text);
        return r;
    }
    rms::RecordFileBuilder File() const { return GetParam().builder(); }

    TempDir dir;
    THistory history;
};

TEST_P(RecordFile, ReadsEveryRecordIntoTimeOrder) {
    history.OwnNick = "me";
    const auto lines = Load(File()
                                .Record(rms::MessageRecord(0, "Вася", "second", "05.03.2008 07:15:42"))
                                .Record(rms::MessageRecord(1, "me", "first\nline", "31.12.2007 23:59"))
                                .Record(rms::MessageRecord(0, "Вася", "third", "05.03.2008 07:15:43"))
                                .Bytes());
    EXPECT_EQ(lines, Lines{});
    ASSERT_EQ(history.Count(), 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"first\r\nline", "second", "third"}));
    const THistMes& m = history.Items(0);
    EXPECT_TRUE(m.Outgoing);
    EXPECT_EQ(m.Contact, GetParam().contact);
    EXPECT_EQ(m.Nick, "me");
    EXPECT_DOUBLE_EQ(m.Time, EncodeDate(2007, 12, 31) + EncodeTime(23, 59, 0));
    EXPECT_FALSE(history.Items(1).Outgoing);
    EXPECT_EQ(history.Items(1).Nick, "Вася");  // UTF-8 as stored
    EXPECT_EQ(history.Contacts().Count(), 1);
    EXPECT_EQ(history.OwnNick, "me");
}

// Files too short for their header, without records or none of whose
// records is a message (a game's record store): no messages, and no error,
// unless the name says the file holds a history.
TEST_P(RecordFile, FilesThatHoldNoHistoryAreNoErrors) {
    const std::string name = GetParam().plainName;
    const Lines noMessages{"В файле '" + name + "' сообщения не найдены.", ""};
    const std::string header = File().Bytes();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"count 0", File().Count(0).Record(Rec(0, "x")).Bytes()},
        {"negative count", File().Count(-1).Record(Rec(0, "x")).Bytes()},
        {"shorter than the header", header.substr(0, header.size() - 1)},
        {"records of another program", File().Record("\x05\x00\x01score").Record(Rec(2, "level")).Bytes()},
        {"a count far beyond the file", File().Count(1000).Bytes() + std::string(100, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadAs(name, c.bytes), noMessages);
        EXPECT_EQ(history.Count(), 0);
    }
}

// A file whose name says it holds a history (hist*.crms, …_hist…00000.rms)
// and that cannot be read is a damaged history store: its errors stay, so
// that the run reports it. An empty store is none.
TEST_P(RecordFile, DamagedHistoryStoreKeepsItsErrors) {
    const std::string name = GetParam().fileName;
    if (name == GetParam().plainName) GTEST_SKIP() << "the layout's names say nothing";
    const std::string one = File().Record(Rec(0, "x")).Bytes();
    const struct {
        const char* what;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"cut inside its first record", one.substr(0, one.size() - 5),
         {"Ошибка при чтении записи 1 (Read beyond end of file)"}},
        {"shorter than the header", one.substr(0, 10), {"Ошибка при чтении файла " + name + ", Read beyond end of file", ""}},
        {"records of another program", File().Record("\x05\x00\x01score").Bytes(),
         {"Ошибка при чтении записи 1 (Incorrect type)"}},
        {"count 0", File().Count(0).Bytes(), {"В файле '" + name + "' сообщения не найдены.", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Load(c.bytes), c.lines);
        EXPECT_EQ(history.Count(), 0);
    }
}

TEST_P(RecordFile, MissingFile) {
    const std::string name = GetParam().fileName;
    LogCapture log;
    history.OnLog = log.Proc();
    GetParam().load(history, dir / "missing/" + name);
    EXPECT_EQ(log.lines, Lines{"[S] Файл '" + name + "' не может быть открыт"});
}

TEST_P(RecordFile, BadRecordsAreReportedAndTheNextOnesRead) {
    const auto lines = Load(File()
                                .Record(Rec(2, "bad type"))
                                .Record(std::string(1, '\0') + rms::StrWithLength(100, "nick") + rms::Str("t"))
                                .Record(std::string(1, '\0') + rms::Str("n") + rms::StrWithLength(100, "text"))
                                .Record(Rec(0, "bad date", "05.03.2008 07:15:4"))
                                .Record(Rec(0, "day zero", "30.12.1899 00:00"))
                                .Record(Rec(0, "no such day", "29.02.2007 10:00"))
                                .RecordWithLength(-5, "")
                                .Record(Rec(1, "good"))
                                .Bytes());
    EXPECT_EQ(lines, (Lines{
                         "Ошибка при чтении записи 1 (Incorrect type)",
                         "Ошибка при чтении записи 2 (Incorrect nick)",
                         "Ошибка при чтении записи 3 (Incorrect text)",
                         "Ошибка при чтении записи 4 (Incorrect date)",
                         "Ошибка при чтении записи 5 (Incorrect date)",
                         "Ошибка при чтении записи 6 (Incorrect date)",
                         "Ошибка при чтении записи 7 (Incorrect length)",
                     }));
    EXPECT_EQ(Texts(), std::vector<std::string>{"good"});
}

TEST_P(RecordFile, FieldMayEndExactlyAtTheRecordsEndButNotBeyond) {
    const std::string good = Rec(0, "exact");
    const std::string shortDate = Rec(0, "short");
    // The last record's length field one byte short of its date.
    const auto lines = Load(File()
                                .Record(good)
                                .RecordWithLength(static_cast<std::int32_t>(shortDate.size()) - 1, shortDate)
                                .Bytes());
    EXPECT_EQ(lines, Lines{"Ошибка при чтении записи 2 (Incorrect date)"});
    EXPECT_EQ(Texts(), std::vector<std::string>{"exact"});
}

TEST_P(RecordFile, LongRecordIsReadWhole) {
    const std::string text(5000, 'x');
    const auto lines = Load(File().Record(Rec(0, "a")).Record(Rec(0, text)).Record(Rec(0, "b")).Bytes());
    EXPECT_EQ(lines, Lines{});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", text, "b"}));
}

TEST_P(RecordFile, StopsAtTheFirstRecordThatFindsTheFileEnded) {
    // Records of 32 bytes: no padding whatever the count says.
    const std::string two = File().Count(2147483647).Record(Rec(0, "ab")).Record(Rec(0, "cd")).Bytes();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Load(two), Lines{"Ошибка при чтении записи 3 (Read beyond end of file)"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ab", "cd"}));

    // The file ends inside a record header.
    EXPECT_EQ(Load(File().Count(2).Record(Rec(0, "ab")).Bytes() + "xyz"),
              Lines{"Ошибка при чтении записи 2 (Read beyond end of file)"});
    EXPECT_EQ(Texts(), std::vector<std::string>{"ab"});

    // A length that reaches past the end of the file ends the reading too.
    EXPECT_EQ(Load(File().Record(Rec(0, "a")).RecordWithLength(100000, Rec(0, "b")).Record(Rec(0, "c")).Bytes()),
              Lines{"Ошибка при чтении записи 2 (Read beyond end of file)"});
    EXPECT_EQ(Texts(), std::vector<std::string>{"a"});
}

TEST_P(RecordFile, EachFileStartsFromAnEmptyHistory) {
    Load(File().Record(Rec(0, "one")).Bytes());
    LoadAs("other_" + GetParam().fileName, File().Record(Rec(0, "two")).Bytes());
    EXPECT_EQ(Texts(), std::vector<std::string>{"two"});
    EXPECT_EQ(history.Contacts().Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RecordFile, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Sony Ericsson and Motorola single-store files keep the data of every
// record but the last in whole 16-byte units.
class AlignedRecordFile : public RecordFile {};

TEST_P(AlignedRecordFile, RecordsOccupyWhole16ByteUnitsButTheLast) {
    const std::size_t header = File().Bytes().size();
    // Lengths 20, 33 and 5: the first record's date ends inside its padding,
    // the last one is too short for a message.
    const std::string rec30 = rms::MessageRecord(0, "nick", "pad", "05.03.2008 07:15");
    std::string rec33 = Rec(0, "y");
    rec33.resize(33, '\0');
    const std::string three =
        File().RecordWithLength(20, rec30).Record(rec33).Record(std::string(5, '\0')).Bytes();
    ASSERT_EQ(three.size(), header + (16 + 32) + (16 + 48) + (16 + 5));
    EXPECT_EQ(Load(three), Lines{"Ошибка при чтении записи 3 (Incorrect date)"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"pad", "y"}));

    // A length of 32 needs no padding.
    const std::string rec32 = Rec(0, "ab");
    ASSERT_EQ(rec32.size(), 32u);
    const std::string two = File().Record(rec32).Record(Rec(0, "c")).Bytes();
    ASSERT_EQ(two.size(), header + (16 + 32) + (16 + 31));
    EXPECT_EQ(Load(two), Lines{});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ab", "c"}));
}

TEST_P(AlignedRecordFile, FieldMayEndInsideThePaddingOfAllButTheLastRecord) {
    // Records of length 20 whose date ends at byte 30, inside the padding.
    const std::string rec = rms::MessageRecord(0, "nick", "pad", "05.03.2008 07:15");
    ASSERT_EQ(rec.size(), 30u);
    const auto lines = Load(File().RecordWithLength(20, rec).RecordWithLength(20, rec).Bytes());
    EXPECT_EQ(lines, Lines{"Ошибка при чтении записи 2 (Incorrect date)"});
    EXPECT_EQ(Texts(), std::vector<std::string>{"pad"});
    // A single record is the last one; a file without a message holds no history.
    EXPECT_EQ(LoadAs(GetParam().plainName, File().RecordWithLength(20, rec).Bytes()),
              (Lines{"В файле '" + GetParam().plainName + "' сообщения не найдены.", ""}));
}

TEST_P(AlignedRecordFile, LengthWhosePaddingPassesTheLargestLengthStillEndsTheReading) {
    // Not the last record: padded to 2^31 bytes, far past the end of the
    // file; a good record before it shows the file a history store.
    EXPECT_EQ(Load(File().Count(3).Record(Rec(0, "a")).RecordWithLength(2147483647, "").Bytes()),
              Lines{"Ошибка при чтении записи 2 (Read beyond end of file)"});
}

INSTANTIATE_TEST_SUITE_P(Layouts, AlignedRecordFile, ::testing::Values(kLayouts[1], kLayouts[2]),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AlignedLength, RoundsUpAllButTheLast) {
    EXPECT_EQ(AlignedLength(20, 1, 3), 32);
    EXPECT_EQ(AlignedLength(32, 1, 3), 32);
    EXPECT_EQ(AlignedLength(33, 2, 3), 48);
    EXPECT_EQ(AlignedLength(5, 3, 3), 5);
    EXPECT_EQ(AlignedLength(0, 1, 3), 0);
    EXPECT_EQ(AlignedLength(2147483647, 1, 2), 2147483648LL);
}

}  // namespace
