// Seeds of the record-store fuzz targets: good files of each layout, files
// with bad records and alignment cases, and Motorola record-store files with
// contact stores, the options store and broken index items.
#include "seed_registry.h"
#include "support/rms_builders.h"

namespace {

// The nick is the same everywhere; the seeds vary only direction, text and date.
std::string Msg(int direction, const std::string& text, const std::string& date) {
    return rms::MessageRecord(direction, "Вася", text, date);
}

// The same records in one of the single-store layouts.
std::vector<TSeed> RecordFileSeeds(const std::string& target, rms::RecordFileBuilder (*file)()) {
    // The aligned seed stores this record under a length of 20, given separately from its real
    // size. Each seed calls file() again, so it starts from a fresh builder. In bad_records the
    // faults are a direction of 2, a string length of 100 for the four letters of "nick", 29
    // February in a year without one and a record length of -5; a good record follows them. The
    // count_beyond seed announces 1000 records and holds one.
    const std::string padded = rms::MessageRecord(0, "nick", "pad", "05.03.2008 07:15");
    return {
        {target, "good",
         file()
             .Record(Msg(0, "second", "05.03.2008 07:15:42"))
             .Record(Msg(1, "first\nline", "31.12.2007 23:59"))
             .Record(Msg(0, "third", "05.03.2008 07:15:43"))
             .Bytes()},
        {target, "bad_records",
         file()
             .Record(Msg(2, "type", "05.03.2008 07:15"))
             .Record(std::string(1, '\0') + rms::StrWithLength(100, "nick"))
             .Record(Msg(0, "date", "29.02.2007 10:00"))
             .RecordWithLength(-5, "")
             .Record(Msg(1, "good", "05.03.2008 07:15"))
             .Bytes()},
        {target, "aligned", file().RecordWithLength(20, padded).Record(Msg(0, "y", "01.01.2008 00:00")).Bytes()},
        {target, "long", file().Record(Msg(0, std::string(4100, 'x'), "01.01.2008 00:00")).Bytes()},
        {target, "count_beyond", file().Count(1000).Record(Msg(0, "a", "01.01.2008 00:00")).Bytes()},
        {target, "empty", file().Count(0).Bytes()},
    };
}

std::vector<TSeed> MotorolaRmsSeeds() {
    const std::string t = "fuzz_motorola_rms";
    rms::MotorolaRmsFile good;
    // Records of the three stores are interleaved, and in hist123 record 1 is a second later than
    // record 2, so record order and time order differ.
    good.Store(3, "hist123")
        .Store(4, "options")
        .Store(5, "contactlist")
        .Record(4, 2, rms::OptionsRecord().Byte(130, 1).Long(192, 7).String(1, "uin").String(54, "nick").Bytes())
        .Record(3, 1, Msg(0, "second", "05.03.2008 07:15:42"))
        .Record(5, 1, Msg(0, "list", "05.03.2008 07:15:42"))
        .Record(3, 2, Msg(1, "first", "05.03.2008 07:15:41"));
    rms::MotorolaRmsFile broken;
    // The second store's name has 44 characters but is given the length 50. The Index calls add
    // items with values such as -1, 0 and 1 << 20 (1048576), and a record with a text of 4100
    // characters comes after them.
    broken.Store(1, "hist0")
        .StoreWithLength(2, "hist" + std::string(40, '7'), 50)
        .Record(1, 1, Msg(2, "type", "05.03.2008 07:15"))
        .Index(2, 1, 100, -1)
        .Index(2, 2, 1 << 20, 10)
        .Index(2, 3, 0, 0)
        .Record(2, 4, Msg(0, std::string(4100, 'y'), "01.01.2008 00:00"));
    return {{t, "good", good.Bytes()}, {t, "broken_items", broken.Bytes()}};
}

// Six seeds for each of the three single-store targets and two for the Motorola record store make
// 20. The same names recur across targets without clashing, since each target has its own folder.
// Elements of a braced list are const, so the groups are copied into the result.
const TSeedGroup kSeeds([] {
    std::vector<TSeed> seeds;
    for (auto&& group : {RecordFileSeeds("fuzz_corelet", rms::CoreletFile),
                         RecordFileSeeds("fuzz_sony_ericsson", rms::SonyEricssonFile),
                         RecordFileSeeds("fuzz_motorola_store", rms::MotorolaStoreFile), MotorolaRmsSeeds()})
        seeds.insert(seeds.end(), group.begin(), group.end());
    return seeds;
});

}  // namespace
