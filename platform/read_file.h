// Reading a regular file through the system's own calls, in blocks of the
// caller's size: the one way the program reads files, so that each system
// has one thing to provide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TReadFile {
public:
    TReadFile() = default;
    ~TReadFile() { Close(); }
    TReadFile(const TReadFile&) = delete;
    TReadFile& operator=(const TReadFile&) = delete;

    // Opens a regular file for reading (a folder, pipe or device is refused
    // without waiting for it); false when that fails, ErrorText() then tells why.
    bool Open(const std::string& Path);
    // Opens or throws EFOpenError ("Cannot open file "%s". %s").
    void OpenOrThrow(const std::string& Path);
    void Close();
    bool IsOpen() const { return handle_ != kNoHandle; }
    // The size of the file when it was opened.
    std::int64_t Size() const { return size_; }
    // Reads up to N bytes (0 at the end of the file). Throws EInOutError
    // ("Cannot read file "%s"") when the file cannot be read.
    std::size_t Read(char* Dest, std::size_t N);
    // Moves to byte Pos of the file; false when the system refuses.
    bool Seek(std::int64_t Pos);
    // Why the last Open failed, in the system's words.
    const std::string& ErrorText() const { return error_; }

private:
    static constexpr std::intptr_t kNoHandle = -1;
    std::intptr_t handle_ = kNoHandle;  // the system's descriptor or handle
    std::int64_t size_ = 0;
    std::string path_;
    std::string error_;
};
