// Reading a text file line by line in pieces, so that memory stays one block
// whatever the length of the file or of one of its lines.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/read_file.h"

// A line ends at CR LF, a lone LF or a lone CR (a file may come from any
// editor). The last line needs no line break; a file that ends with one has
// no empty line after it.
class TFileLines {
public:
    TFileLines() = default;
    TFileLines(const TFileLines&) = delete;
    TFileLines& operator=(const TFileLines&) = delete;

    // Opens a regular file (the system's name); false when that fails.
    bool Open(const std::string& Path);
    // Lets go of the file (Windows replaces no file that is open).
    void Close() { file_.Close(); }
    // The next piece of the current line; LineEnd is set on the last piece of
    // a line (which may be empty). False at the end of the file, also when
    // reading failed (Failed tells).
    bool Next(std::string_view& Piece, bool& LineEnd);
    bool Failed() const { return failed_; }

private:
    static constexpr std::size_t kBlock = 65536;
    // Reads the next block behind the bytes not yet handed on.
    void Fill();

    TReadFile file_;
    std::unique_ptr<char[]> buf_;
    std::size_t pos_ = 0, len_ = 0;
    bool eof_ = false;
    bool failed_ = false;
    bool inLine_ = false;  // pieces of the current line have been handed on
};
