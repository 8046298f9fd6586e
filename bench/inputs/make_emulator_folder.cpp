// Writes the input of bench/emulator_folder.sh: a J2ME Loader MIDlet folder
// FOLDER/data/Jimm of RECORDS record files of one message each, spread over
// CONTACTS history stores, beside the options store.
// Usage: make_emulator_folder FOLDER [RECORDS [CONTACTS]]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/emulator_builders.h"

namespace {

bool Write(const std::filesystem::path& Path, const std::string& Bytes) {
    std::FILE* f = std::fopen(Path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(Bytes.data(), 1, Bytes.size(), f) == Bytes.size();
    // fclose stands first so that the file is closed even after a short write; its result counts
    // too, since buffered bytes may fail only when flushed.
    return std::fclose(f) == 0 && ok;
}

// Two digits with a leading zero, for values from 0 to 99: 7 gives "07".
std::string Two(int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: make_emulator_folder FOLDER [RECORDS [CONTACTS]]\n", stderr);
        return 2;
    }
    const long records = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 100'000;
    const long contacts = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 10;
    // strtol gives 0 for text that does not start with a number, so such an argument ends here
    // too; zero contacts would make the modulo below divide by zero.
    if (records <= 0 || contacts <= 0) {
        std::fputs("make_emulator_folder: the counts must be positive\n", stderr);
        return 2;
    }
    std::vector<emu::Store> stores{{"options", {{2, rms::OptionsRecord().String(54, "Tester").Bytes()}}}};
    for (long c = 0; c < contacts; ++c) stores.push_back({"hist" + std::to_string(100000 + c), {}});
    for (long i = 0; i < records; ++i) {
        // A message a minute from the first of January 2008 on.
        const long minute = i;
        const long day = minute / 1440;
        // Every month gets 28 days and a year 336 (12 * 28), so each day exists in its month.
        // Record 50000 falls on day 34, minute 1040: "07.02.2008 17:20".
        const std::string date = Two(static_cast<int>(day % 28 + 1)) + "." + Two(static_cast<int>(day / 28 % 12 + 1)) + "." +
                                 std::to_string(2008 + day / 336) + " " + Two(static_cast<int>(minute / 60 % 24)) + ":" +
                                 Two(static_cast<int>(minute % 60));
        // Index 0 is the options store, so the history stores start at 1 and take records in turn:
        // with 10 contacts, records 0, 10 and 20 become records 1, 2 and 3 of store 1.
        emu::Store& s = stores[static_cast<std::size_t>(1 + i % contacts)];
        s.records.push_back({static_cast<std::int32_t>(s.records.size() + 1),
                             rms::MessageRecord(static_cast<int>(i % 2), "Bob", "message " + std::to_string(i), date)});
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "data" / "Jimm";
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : emu::J2meLoader(stores))
        if (!Write(folder / name, bytes)) {
            std::fprintf(stderr, "make_emulator_folder: cannot write into %s\n", folder.c_str());
            return 1;
        }
    return 0;
}
