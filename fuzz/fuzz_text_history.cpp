// libFuzzer target of the text export reader. The first byte of the input
// chooses the file name (bit 0: mip_hist_1.txt, else jimm_hist_1.txt); the
// rest is the file. Exceptions of the program's classes (a date that does not
// convert, a file that cannot be read) are expected outcomes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/exceptions.h"
#include "readers/text_history.h"

namespace {

// A private folder for the input file, removed when the process ends.
struct TFuzzDir {
    TFuzzDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tramlo-fuzz-text-XXXXXX").string();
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
    if (size == 0) return 0;
    const std::string file = dir.path + ((data[0] & 1) ? "/mip_hist_1.txt" : "/jimm_hist_1.txt");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    THistory history;
    history.OnLog = [](const std::string&, bool) {};
    try {
        LoadTextHistory(history, file, "Bob");
    } catch (const Exception&) {
    }
    std::remove(file.c_str());
    return 0;
}
