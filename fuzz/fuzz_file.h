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
        // In memory where the system offers it: a saved file is synced to
        // its disk, which would slow every run down.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "tramlo-fuzz-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        path = tmpl;
    }
    ~TFuzzDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// The process's private folder, without a trailing separator.
inline const std::string& PrivateFolder() {
    static TFuzzDir dir;
    return dir.path;
}

// Writes the input to <private folder>/<Name>, calls Use(path) and removes the file.
template <typename TUse>
void WithInputFile(const std::uint8_t* Data, std::size_t Size, const std::string& Name, TUse Use) {
    const std::string file = PrivateFolder() + "/" + Name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
    Use(file);
    std::remove(file.c_str());
}

// Writes the input to <private folder>/<Name> and calls Read(history, path).
template <typename TRead>
void ReadAsFile(const std::uint8_t* Data, std::size_t Size, const std::string& Name, TRead Read) {
    WithInputFile(Data, Size, Name, [&](const std::string& file) {
        THistory history;
        history.OnLog = [](const std::string&, bool) {};
        Read(history, file);
    });
}

}  // namespace fuzz
