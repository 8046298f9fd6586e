// libFuzzer target of the emulators' container readers and of the choice
// of a record-store file's reader by what it holds. The input's first byte
// picks a layout, the next two the length of the store's main file, which
// follows; the rest is the data of two record files where the layout keeps
// records in files of their own. The store is read by its folder and by its
// main file. The readers never raise for bad files, so any exception that
// leaves them (the Motorola reader's aside, which may) is a fault.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/reader_choice.h"
#include "fuzz_file.h"
#include "platform/exceptions.h"

namespace {

struct TLayout {
    const char* folder;    // the store's folder
    const char* main;      // its main file there
    const char* records[2];  // its record files there, when it has any
};

const TLayout kLayouts[] = {
    {"j2me/data/Jimm", "hist1.rsh", {"hist1.1.rsr", "hist1.2.rsr"}},
    {"kemulator/rms/SmltX0ppbW0=/aGlzdDE=", "idx", {"1.rms", "2.rms"}},
    {"kemulator/rms/Nokia_240x320/.hist1", "hist1.idx", {"hist1_1.rms", "hist1_2.rms"}},
    {"home/.microemulator/suite-Jimm", "hist1.rs", {nullptr, nullptr}},
    {"home/.microemulator/suite-Jimm", "hist1.rms", {nullptr, nullptr}},
    {"freej2me/rms/Jimm", "hist1", {nullptr, nullptr}},
    {"freej2me/rms/Jimm", "0000000005aglzdde_.rms", {"0000000005aglzdde_.1", "0000000005aglzdde_.2"}},
    {"wtk/appdb/DefaultColorPhone", "run_by_class_storage_hist1.db", {nullptr, nullptr}},
    {"phone", "643822096.RMS", {nullptr, nullptr}},
};

void Write(const std::string& Path, std::string_view Bytes) {
    std::ofstream(Path, std::ios::binary | std::ios::trunc).write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

void Read(const std::string& Source) {
    THistory history;
    history.OnLog = [](const std::string&, bool) {};
    history.NickFromHistory = true;
    try {
        LoadSourceFile(history, Source, "Me");
    } catch (const Exception&) {
        // The Motorola record-store reader leaves its header's read errors to its caller.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const TLayout& layout = kLayouts[static_cast<unsigned char>(input[0]) % std::size(kLayouts)];
    const std::size_t mainLength = std::min<std::size_t>((static_cast<unsigned char>(input[1]) << 8) | static_cast<unsigned char>(input[2]), size - 3);
    const std::string_view main = input.substr(3, mainLength);
    const std::string_view rest = input.substr(3 + mainLength);

    const std::string root = fuzz::PrivateFolder() + "/tree";
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    const std::string folder = root + "/" + layout.folder;
    std::filesystem::create_directories(folder);
    Write(folder + "/" + layout.main, main);
    // An options store beside it, of the same bytes, for the own nick.
    Write(folder + "/options.rsh", main);
    for (std::size_t k = 0; k < 2; ++k)
        if (layout.records[k]) Write(folder + "/" + layout.records[k], rest.substr(k == 0 ? 0 : rest.size() / 2, k == 0 ? rest.size() / 2 : std::string_view::npos));

    Read(folder + "/" + layout.main);
    Read(folder);
    return 0;
}
