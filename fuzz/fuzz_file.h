// What the fuzz targets share: the input goes to a file of the name the
// reader expects, in a private folder removed when the process ends, and the
// reader reads it into a history whose log goes nowhere.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/history.h"

namespace fuzz {

struct TFuzzDir {
    TFuzzDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tramlo-fuzz-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        path = tmpl;
    }
    ~TFuzzDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Writes the input to <private folder>/<Name> and calls Read(history, path).
template <typename TRead>
void ReadAsFile(const std::uint8_t* Data, std::size_t Size, const std::string& Name, TRead Read) {
    static TFuzzDir dir;
    const std::string file = dir.path + "/" + Name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
    THistory history;
    history.OnLog = [](const std::string&, bool) {};
    Read(history, file);
    std::remove(file.c_str());
}

}  // namespace fuzz
