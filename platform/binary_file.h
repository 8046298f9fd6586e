// Read-only binary file access. Paths are the system's own names (path_names.h); the file is closed when
// the object goes away, on every path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class TBinaryFile {
public:
    TBinaryFile() = default;
    ~TBinaryFile() { Close(); }
    TBinaryFile(const TBinaryFile&) = delete;
    TBinaryFile& operator=(const TBinaryFile&) = delete;

    // Opens an existing regular file for reading; false when that fails.
    bool Open(const std::string& Path);
    void Close();
    bool IsOpen() const { return f_ != nullptr; }

    // Reads exactly n bytes or throws EInOutError("Read beyond end of file");
    // a failed read leaves the position where it was.
    void Read(void* dest, std::int64_t n);
    void Seek(std::int64_t pos);
    std::int64_t Position() const { return pos_; }
    std::int64_t Size() const { return size_; }

private:
    std::FILE* f_ = nullptr;
    std::int64_t pos_ = 0;
    std::int64_t size_ = 0;
};
