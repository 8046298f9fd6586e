// Walking the lines of a file without holding the whole file: the file is
// read in blocks, and only the current line, the next one and a block ahead
// are kept, so memory stays small however large the file is. Lines break as
// TLineCursor breaks them (CR LF, a lone CR or a lone LF; a break at the
// very end adds no empty line), and the text ends at the first NUL byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <memory>

#include "platform/read_file.h"

class TFileLineCursor {
public:
    static constexpr std::size_t kBlockSize = 256 * 1024;

    // Opens the file and reads its first line. Throws EFOpenError when the
    // file cannot be opened, EInOutError when it cannot be read. BlockSize:
    // the bytes asked of the system at a time (fewer for a smaller file).
    explicit TFileLineCursor(const std::string& FileName, std::size_t BlockSize = kBlockSize);
    TFileLineCursor(const TFileLineCursor&) = delete;
    TFileLineCursor& operator=(const TFileLineCursor&) = delete;

    bool AtEnd() const { return atEnd_; }
    // The current line and its number, counted from 1; valid until Next().
    std::string_view Line() const { return View(line_); }
    std::size_t Number() const { return number_; }
    // The line after the current one; false when there is none. Valid until Next().
    bool PeekNext(std::string_view& Line) const;
    void Next();
    // Whether nothing but NUL bytes follows the first NUL byte up to the
    // file's end (true for a text without one): a file that a crash padded
    // with NUL bytes. Reads what remains of the file.
    bool OnlyNulsAfterText();

private:
    struct TSpan {
        std::size_t Start = 0;
        std::size_t Length = 0;
        std::size_t After = 0;  // where the following line begins
    };
    std::string_view View(const TSpan& s) const { return {buf_.get() + s.Start, s.Length}; }
    // The line that begins at Pos; false at the end of the text. Reads more
    // of the file as needed, which may move the bytes from the current line on.
    bool Find(std::size_t& Pos, TSpan& Span);
    // The first CR or LF at or after Pos, or the end of the bytes held.
    std::size_t BreakFrom(std::size_t Pos) const;
    // Moves the bytes held into a buffer of Capacity bytes.
    void Grow(std::size_t Capacity);
    // Reads the next block behind the bytes held; false at the end of the text.
    bool Fill(std::size_t& Pos);

    TReadFile file_;
    std::unique_ptr<char[]> buf_;
    std::size_t capacity_ = 0;  // bytes of buf_
    std::size_t size_ = 0;  // bytes held
    bool eof_ = false;      // no byte of the file remains to be read
    bool nulMet_ = false;   // the text ended at a NUL byte
    bool afterNul_ = false; // a byte other than NUL follows it
    TSpan line_, next_;
    bool hasNext_ = false;
    bool atEnd_ = false;
    std::size_t number_ = 0;
};
