/*
 * Checks LoadMotorolaRMS on files put together by rms::MotorolaRmsFile: a catalog of named stores,
 * an index of records and their data. Stores whose names start with "hist" hold messages, and the
 * rest of the name is the contact. The tests compare both the messages added and the exact log
 * lines, since the log is where broken records are reported. Damage to one record is logged and
 * passed over, an index that is cut off throws, and a file that is no history is only reported as
 * holding no messages.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/exceptions.h"
#include "readers/record_stores.h"
#include "support/log_capture.h"
#include "support/rms_builders.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

// The text in the default date is the same for every call, so messages made without a date tie in
// time and keep the order in which they were read.
std::string Msg(const std::string& text, const std::string& date = "05.03.2008 07:15:42", int direction = 0) {
    return rms::MessageRecord(direction, "nick", text, date);
}

// Writes upper-case digits without leading zeros, the form in which the log gives offsets.
std::string Hex(std::int64_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
    return buf;
}

class MotorolaRMS : public ::testing::Test {
protected:
    Lines Load(const std::string& bytes, const std::string& name = "history.rms") {
        LogCapture log;
        // The capture lives only for this call, so each load has to set OnLog again before it
        // starts; tests that call LoadMotorolaRMS directly do the same. The history is not
        // cleared, and a second load adds to it.
        history.OnLog = log.Proc();
        LoadMotorolaRMS(history, dir.Write(name, bytes));
        return log.lines;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> r;
        for (int i = 0; i < history.Count(); ++i) r.push_back(history.Items(i).Contact + ":" + history.Items(i).Text);
        return r;
    }
    // The basic file: store 3 belongs to contact 123, store 4 holds the options and store 5 must
    // not be read as messages.
    static rms::MotorolaRmsFile Stores() {
        rms::MotorolaRmsFile f;
        f.Store(3, "hist123").Store(4, "options").Store(5, "contactlist");
        return f;
    }

    TempDir dir;
    THistory history;
};

TEST_F(MotorolaRMS, ReadsTheContactStoresOfTheCatalog) {
    // The later message is written first, so the expected order comes from the times and not from
    // the file. The record in store 5 is neither added nor counted.
    const auto lines = Load(Stores()
                                .Record(3, 1, Msg("second", "05.03.2008 07:15:42"))
                                .Record(5, 1, Msg("from the contact list"))
                                .Record(3, 2, Msg("first", "05.03.2008 07:15:41", 1))
                                .Bytes());
    EXPECT_EQ(lines, (Lines{"\tФормат файла: Motorola RMS", "\tНайдено историй: 1", "\tНайдено сообщений: 2", ""}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"123:first", "123:second"}));
    EXPECT_TRUE(history.Items(0).Outgoing);
    EXPECT_EQ(history.Items(0).Nick, "nick");
}

TEST_F(MotorolaRMS, FormatLineOnlyWhenTheSizeFieldMatches) {
    // A wrong size field costs only the format line; the messages are still read.
    const auto lines = Load(Stores().SizeField(12345).Record(3, 1, Msg("x")).Bytes());
    EXPECT_EQ(lines, (Lines{"\tНайдено историй: 1", "\tНайдено сообщений: 1", ""}));
}

TEST_F(MotorolaRMS, StoreNames) {
    // The name of store 4 has 46 characters and is cut to 44, which leaves the 40 sevens after
    // "hist". Length -1 gives the empty name, so store 5 is no history store. Stores 2, 3, 4 and 6
    // remain, the last with "ogram" as its contact.
    const auto lines = Load(rms::MotorolaRmsFile()
                                .Store(1, "Hist9")  // case matters
                                .Store(2, "hist")   // the empty identifier
                                .Store(3, "hist0")  // the identifier 0
                                .StoreWithLength(4, "hist" + std::string(40, '7') + "xx", 50)  // cut to 44
                                .StoreWithLength(5, "hist5", -1)  // the empty name
                                .Store(6, "histogram")
                                .Record(1, 1, Msg("a"))
                                .Record(2, 1, Msg("b"))
                                .Record(3, 1, Msg("c"))
                                .Record(4, 1, Msg("d"))
                                .Record(5, 1, Msg("e"))
                                .Record(6, 1, Msg("f"))
                                .Bytes());
    EXPECT_EQ(lines[1], "\tНайдено историй: 4");
    EXPECT_EQ(Texts(), (std::vector<std::string>{":b", "0:c", std::string(40, '7') + ":d", "ogram:f"}));
}

TEST_F(MotorolaRMS, OwnNickFromRecord2OfTheOptionsStore) {
    // Tag 54 stands behind values of other types and another string, so the reader must step over
    // each by its right length to reach the nick.
    const std::string options =
        rms::OptionsRecord().Byte(130, 1).Long(192, 1).String(1, "uin").String(54, "Мой ник").Bytes();
    const std::string bytes = Stores()
                                  .Record(4, 1, rms::OptionsRecord().String(54, "not record 2").Bytes())
                                  .Record(4, 2, options)
                                  .Record(3, 1, Msg("x"))
                                  .Bytes();
    history.OwnNick = "old";
    Load(bytes);
    EXPECT_EQ(history.OwnNick, "old");  // NickFromHistory clear
    EXPECT_EQ(Texts(), std::vector<std::string>{"123:x"});

    history.NickFromHistory = true;
    const auto lines = Load(bytes);
    EXPECT_EQ(history.OwnNick, "Мой ник");
    // The options record is not counted as a message.
    EXPECT_EQ(lines[2], "\tНайдено сообщений: 1");

    history.OwnNick = "old";
    Load(Stores().Record(4, 2, rms::OptionsRecord().String(1, "uin").Bytes()).Record(3, 1, Msg("x")).Bytes());
    EXPECT_EQ(history.OwnNick, "old");  // no tag 54
}

TEST_F(MotorolaRMS, WithoutAnOptionsStoreRecord2OfStore0IsAMessage) {
    history.NickFromHistory = true;
    history.OwnNick = "old";
    // Store number 0 is a valid number. If a missing options store were treated as store 0, record
    // 2 here would be taken for options and its message lost.
    Load(rms::MotorolaRmsFile().Store(0, "hist77").Record(0, 2, Msg("kept")).Bytes());
    EXPECT_EQ(Texts(), std::vector<std::string>{"77:kept"});
    EXPECT_EQ(history.OwnNick, "old");
}

TEST_F(MotorolaRMS, SkipsItemsSilently) {
    rms::MotorolaRmsFile f = Stores();
    f.Record(9, 1, Msg("unknown store"))
        .Index(3, 2, 0, 0)  // Size 0
        .Record(3, 3, Msg("good"));
    f.Record(3, 4, Msg("past C"));  // Offset + Size beyond C
    // The data size ends 5 bytes into the third record, so that record starts inside the data but
    // does not fit. Such items are dropped without an error line.
    f.DataSize(static_cast<std::int32_t>(Msg("unknown store").size() + Msg("good").size() + 5));
    const auto lines = Load(f.Bytes());
    EXPECT_EQ(lines, (Lines{"\tФормат файла: Motorola RMS", "\tНайдено историй: 1", "\tНайдено сообщений: 1", ""}));
    EXPECT_EQ(Texts(), std::vector<std::string>{"123:good"});
}

TEST_F(MotorolaRMS, BrokenItemsAreReportedWithTheirOffsetAndIndex) {
    rms::MotorolaRmsFile f = Stores();
    const std::string good = Msg("good");
    // The data of the records lie one after another, while Index adds an entry without data. So
    // item 1 starts right behind the data of item 0, which is how its expected offset is worked
    // out.
    f.Record(3, 1, Msg("bad", "05.03.2008 07:15:4"))  // item 0, offset 0
        .Record(3, 2, std::string(1, '\2') + "rest")   // item 1
        .Index(3, 3, 100, -1)                          // item 2: negative Size
        .Index(3, 4, 1 << 20, 10)                      // item 3: past the end of the file
        .Index(3, 5, -100000, 10)                      // item 4: before the start of the file
        .Record(3, 6, good);                           // item 5
    const std::int64_t data = f.DataStart();
    const std::int64_t second = data + static_cast<std::int64_t>(Msg("bad", "05.03.2008 07:15:4").size());
    const auto lines = Load(f.Bytes());
    // An error line names the position in the file and, after the colon, the place in the index
    // counted from 0, not the record's number. A position before the start of the file appears as
    // an unsigned 32-bit value. The good record comes last to show that none of the errors ends
    // the reading.
    EXPECT_EQ(lines, (Lines{
                         "\tФормат файла: Motorola RMS",
                         "\tНайдено историй: 1",
                         "Ошибка при чтении записи " + Hex(data) + ":0 (Incorrect date)",
                         "Ошибка при чтении записи " + Hex(second) + ":1 (Incorrect type)",
                         "Ошибка при чтении записи " + Hex(data + 100) + ":2 (Incorrect length)",
                         "Ошибка при чтении записи " + Hex(data + (1 << 20)) + ":3 (Read beyond end of file)",
                         "Ошибка при чтении записи " + Hex(std::uint32_t(data - 100000)) + ":4 (Seek error)",
                         "\tНайдено сообщений: 1",
                         "",
                     }));
    EXPECT_EQ(Texts(), std::vector<std::string>{"123:good"});
}

TEST_F(MotorolaRMS, LongRecordIsReadWhole) {
    const std::string text(6000, 'y');
    // The second message has a date without seconds, which is accepted as well.
    Load(Stores().Record(3, 1, Msg(text)).Record(3, 2, Msg("short", "06.03.2008 00:00")).Bytes());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"123:" + text, "123:short"}));
}

TEST_F(MotorolaRMS, OverlappingItemsReadNoMoreThanTheFileHolds) {
    // Index items that all name one large record: the data read in all stays
    // within the file's size, so a crafted index cannot make the reading
    // take time or memory out of proportion to the file.
    rms::MotorolaRmsFile f = Stores();
    const std::string big = Msg(std::string(20000, 'z'));
    f.Record(3, 1, big);
    const auto size = static_cast<std::int32_t>(big.size());
    for (int k = 0; k < 200; ++k) f.Index(3, 2 + k, 0, size);
    const std::string bytes = f.Bytes();
    const auto lines = Load(bytes);
    // Every item costs the full record size, so whole records up to the file's size can be read,
    // and the item with index fits is the first one refused.
    const auto fits = static_cast<int>(static_cast<std::int64_t>(bytes.size()) / size);
    EXPECT_EQ(history.Count(), fits);
    // There are 201 items: two lines come before the errors, 201 - fits error lines follow, and
    // the message count and an empty line end the log.
    ASSERT_EQ(lines.size(), 2u + 200 + 1 - fits + 2);
    EXPECT_EQ(lines[2], "Ошибка при чтении записи " + Hex(f.DataStart()) + ":" +
                                       std::to_string(fits) + " (Read beyond end of file)");
}

TEST_F(MotorolaRMS, FileCutInsideTheIndexFailsTowardsTheCaller) {
    rms::MotorolaRmsFile f = Stores();
    for (int i = 0; i < 10; ++i) f.Record(3, i, Msg("m"));
    // The cut leaves the catalog whole but only 40 bytes of the index, so the stores are still
    // found before the error.
    const std::string cut = f.Bytes().substr(0, static_cast<std::size_t>(f.IndexStart() + 40));
    LogCapture log;
    history.OnLog = log.Proc();
    try {
        LoadMotorolaRMS(history, dir.Write("cut.rms", cut));
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Read beyond end of file");
    }
    // The size field no longer matches the shortened file, so the format line is absent, and the
    // error comes before a message count could be logged.
    EXPECT_EQ(log.lines, Lines{"\tНайдено историй: 1"});
}

// The record stores of games and other programs, and files of other kinds
// named *.rms: no messages, and no error.
TEST_F(MotorolaRMS, FilesThatHoldNoHistoryAreNoErrors) {
    const Lines noMessages{"В файле 'game.rms' сообщения не найдены.", ""};
    std::string binary(3000, '\0');
    // A fixed formula fills the bytes, so the data look random but are the same in every run.
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7919 % 251);
    std::string negativeBlock = Stores().Record(3, 1, Msg("x")).Bytes();
    negativeBlock[12] = '\xFF';  // the catalog's block number -1: before the file's start
    negativeBlock[13] = '\xFE';
    std::string beyondEnd = Stores().Record(3, 1, Msg("x")).Bytes();
    beyondEnd[12] = '\x01';  // the catalog's block 256
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"shorter than the header", std::string(39, '\0')},
        {"binary data", binary},
        {"catalog before the file's start", negativeBlock},
        {"catalog beyond the file's end", beyondEnd},
        {"catalog's last entry past the end", Stores().CatalogSize(1000000).Bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines;
        // The name passed here has to match the one inside noMessages.
        EXPECT_NO_THROW(lines = Load(c.bytes, "game.rms"));
        EXPECT_EQ(lines, noMessages);
        EXPECT_EQ(history.Count(), 0);
    }
    // A record-store file whose stores hold no history: a game's scores.
    const auto lines = Load(rms::MotorolaRmsFile()
                                .Store(1, "scores")
                                .Store(2, "Hist5")
                                .Record(1, 1, "\x01\x02")
                                .Record(2, 1, Msg("not a history store"))
                                .Bytes(),
                            "game.rms");
    EXPECT_EQ(lines, (Lines{"\tФормат файла: Motorola RMS", "\tНайдено историй: 0", noMessages[0], ""}));
    EXPECT_EQ(history.Count(), 0);
}

TEST_F(MotorolaRMS, MissingFileIsLoggedOnly) {
    LogCapture log;
    history.OnLog = log.Proc();
    EXPECT_NO_THROW(LoadMotorolaRMS(history, dir / "missing.rms"));
    // The log gives the file's name without its directory, so the line does not depend on the
    // temporary path.
    EXPECT_EQ(log.lines, Lines{"[S] Файл 'missing.rms' не может быть открыт"});
}

}  // namespace
