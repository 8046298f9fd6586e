#include "platform/file_line_cursor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

bool OnlyNuls(const char* From, const char* To) {
    return std::all_of(From, To, [](char c) { return c == '\0'; });
}

}  // namespace

TFileLineCursor::TFileLineCursor(const std::string& FileName, std::size_t BlockSize) {
    file_.OpenOrThrow(FileName);
    // A small file needs no more room than its size; one more byte shows
    // its end in the first read.
    std::size_t room = BlockSize > 0 ? BlockSize : 1;
    if (file_.Size() >= 0 && static_cast<std::uint64_t>(file_.Size()) < room)
        room = static_cast<std::size_t>(file_.Size()) + 1;
    Grow(room);
    std::size_t pos = 0;
    atEnd_ = !Find(pos, line_);
    number_ = 1;
    if (!atEnd_) {
        pos = line_.After;
        hasNext_ = Find(pos, next_);
    }
}

bool TFileLineCursor::PeekNext(std::string_view& Line) const {
    if (!hasNext_) return false;
    Line = View(next_);
    return true;
}

void TFileLineCursor::Next() {
    ++number_;
    if (!hasNext_) {
        atEnd_ = true;
        return;
    }
    line_ = next_;
    std::size_t pos = line_.After;
    hasNext_ = Find(pos, next_);
}

bool TFileLineCursor::OnlyNulsAfterText() {
    if (!nulMet_ || afterNul_) return !afterNul_;
    char block[4096];
    for (;;) {
        const std::size_t got = file_.Read(block, sizeof block);
        if (got == 0) return true;
        if (!OnlyNuls(block, block + got)) {
            afterNul_ = true;
            return false;
        }
    }
}

void TFileLineCursor::Grow(std::size_t Capacity) {
    std::unique_ptr<char[]> bigger(new char[Capacity]);
    if (size_ > 0) std::memcpy(bigger.get(), buf_.get(), size_);
    buf_ = std::move(bigger);
    capacity_ = Capacity;
}

bool TFileLineCursor::Fill(std::size_t& Pos) {
    if (eof_) return false;
    // Bytes before the current line are done with.
    const std::size_t keep = line_.Start;
    if (keep > 0) {
        std::memmove(buf_.get(), buf_.get() + keep, size_ - keep);
        size_ -= keep;
        Pos -= keep;
        line_.Start -= keep;
        line_.After -= keep;
    }
    if (size_ == capacity_) Grow(2 * capacity_);
    const std::size_t got = file_.Read(buf_.get() + size_, capacity_ - size_);
    if (got == 0) {
        eof_ = true;
        return false;
    }
    // The text ends at the first NUL byte.
    if (const void* nul = std::memchr(buf_.get() + size_, '\0', got)) {
        const char* end = buf_.get() + size_ + got;
        afterNul_ = !OnlyNuls(static_cast<const char*>(nul), end);
        nulMet_ = true;
        size_ = static_cast<std::size_t>(static_cast<const char*>(nul) - buf_.get());
        eof_ = true;
        return true;
    }
    size_ += got;
    return true;
}

std::size_t TFileLineCursor::BreakFrom(std::size_t Pos) const {
    const char* from = buf_.get() + Pos;
    const std::size_t n = size_ - Pos;
    const void* lf = std::memchr(from, '\n', n);
    const std::size_t beforeLF = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - from) : n;
    const void* cr = std::memchr(from, '\r', beforeLF);
    return Pos + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - from) : beforeLF);
}

bool TFileLineCursor::Find(std::size_t& Pos, TSpan& Span) {
    std::size_t scan = Pos;  // bytes before it hold no line break
    for (;;) {
        if (Pos >= size_) {
            const std::size_t before = Pos;
            if (!Fill(Pos)) return false;
            scan -= before - Pos;
            continue;
        }
        std::size_t brk = BreakFrom(scan);
        // A line that runs to the end of the bytes held, or a CR that may
        // have its LF in the next block, needs more of the file.
        if ((brk == size_ || (buf_[brk] == '\r' && brk + 1 == size_)) && !eof_) {
            const std::size_t before = Pos;
            const bool more = Fill(Pos);
            // Filling moves the bytes held even when the file has ended.
            brk -= before - Pos;
            if (more) {
                scan = brk;
                continue;
            }
        }
        Span.Start = Pos;
        Span.Length = brk - Pos;
        Span.After = brk;
        if (brk < size_) {
            ++Span.After;
            if (buf_[brk] == '\r' && Span.After < size_ && buf_[Span.After] == '\n') ++Span.After;
        }
        return true;
    }
}
