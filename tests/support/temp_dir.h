// A temporary folder that is removed with everything in it at the end of a test.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// A UTF-8 path as std::filesystem takes it on every system (a plain
// std::string is the ANSI code page's on Windows).
inline std::filesystem::path FsPath(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
// The UTF-8 text of a path.
inline std::string Utf8Of(const std::filesystem::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

class TempDir {
public:
    TempDir() {
        static std::atomic<unsigned> serial{0};
        std::mt19937_64 random(std::random_device{}() ^
                               static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                               ++serial);
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (;;) {
            const std::string name = "tramlo-test-" + std::to_string(random() % 1000000000);
            std::error_code ec;
            if (std::filesystem::create_directory(base / name, ec)) {
                path_ = Utf8Of(base / name);
                break;
            }
            if (ec && ec != std::errc::file_exists) break;
        }

    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(FsPath(path_), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        RemoveTree(FsPath(path_));
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, without a trailing separator.
    const std::string& path() const { return path_; }
    // A path in the folder; "/" in Name stands for the system's separator,
    // so that it reads as the program's own paths do.
    std::string operator/(std::string_view name) const {
        std::string p = path_ + kSeparator + std::string(name);
        for (char& c : p)
            if (c == '/') c = kSeparator;
        return p;
    }

    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::string p = *this / name;
        std::ofstream(FsPath(p), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    static std::string Read(const std::string& p) {
        std::ifstream f(FsPath(p), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

    // Removes a file, or a folder with everything in it, one entry at a
    // time. std::filesystem::remove_all of libstdc++ on Windows tries a
    // listed file that is gone by the time it removes it again and again,
    // for ever: a file that another process still held when it was deleted
    // (the output files of a tool that just ended, which Wine's console host
    // lets go of a moment later) vanishes that way.
    static void RemoveTree(const std::filesystem::path& p) {
        std::error_code ec;
        if (std::filesystem::is_directory(std::filesystem::symlink_status(p, ec))) {
            std::vector<std::filesystem::path> entries;
            for (std::filesystem::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec))
                entries.push_back(it->path());
            for (const std::filesystem::path& e : entries) RemoveTree(e);
        }
        std::filesystem::remove(p, ec);
    }

private:
#ifdef _WIN32
    static constexpr char kSeparator = '\\';
#else
    static constexpr char kSeparator = '/';
#endif
    std::string path_;
};
