// libFuzzer target of the QIP 2005 history reader: the input is the file
// 12345.txt. A header whose time or date does not convert raises the
// conversion error, an expected outcome.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/exceptions.h"
#include "qip/qip_history.h"

namespace {

// A private folder for the input file, removed when the process ends.
struct TFuzzDir {
    TFuzzDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tramlo-fuzz-qip-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        path = tmpl;
    }
    ~TFuzzDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TFuzzDir dir;
    const std::string file = dir.path + "/12345.txt";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    THistory history;
    history.OnLog = [](const std::string&, bool) {};
    try {
        LoadQIPHistory(history, file);
    } catch (const EConvertError&) {
    }
    // Every message read keeps the history's order.
    for (std::int32_t i = 1; i < history.Count(); ++i)
        if (history.Items(i - 1).Time > history.Items(i).Time) std::abort();
    std::remove(file.c_str());
    return 0;
}
