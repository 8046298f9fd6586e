// Read-only binary file access. Paths are the system's own names (path_names.h); the file is closed when
// the object goes away, on every path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/read_file.h"

class TBinaryFile {
public:
    TBinaryFile() = default;
    ~TBinaryFile() { Close(); }
    TBinaryFile(const TBinaryFile&) = delete;
    TBinaryFile& operator=(const TBinaryFile&) = delete;

    // Opens an existing regular file for reading; false when that fails.
    bool Open(const std::string& Path);
    void Close();
    bool IsOpen() const { return file_.IsOpen(); }

    // Reads exactly n bytes or throws EInOutError("Read beyond end of file");
    // a failed read leaves the position where it was.
    void Read(void* dest, std::int64_t n);
    void Seek(std::int64_t pos);
    std::int64_t Position() const { return pos_; }
    std::int64_t Size() const { return size_; }

private:
    // Records are small and mostly read one after the other: the file is
    // read in blocks of this size.
    static constexpr std::int64_t kBlock = 65536;
    TReadFile file_;
    std::unique_ptr<char[]> buf_;
    std::int64_t bufStart_ = 0, bufLen_ = 0;  // the bytes of the file in buf_
    std::int64_t filePos_ = 0;                // where the system reads next
    std::int64_t pos_ = 0;
    std::int64_t size_ = 0;
};
