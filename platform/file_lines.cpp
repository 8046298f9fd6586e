#include "platform/file_lines.h"

#include <cstring>

#include "platform/exceptions.h"

bool TFileLines::Open(const std::string& Path) {
    if (!file_.Open(Path)) return false;
    if (!buf_) buf_ = std::make_unique<char[]>(kBlock);
    pos_ = len_ = 0;
    eof_ = failed_ = inLine_ = false;
    return true;
}

void TFileLines::Fill() {
    // At most a CR is left over, which may begin a CR LF.
    const std::size_t keep = len_ - pos_;
    std::memmove(buf_.get(), buf_.get() + pos_, keep);
    pos_ = 0;
    len_ = keep;
    try {
        const std::size_t got = file_.Read(buf_.get() + len_, kBlock - len_);
        if (got == 0) eof_ = true;
        len_ += got;
    } catch (const EInOutError&) {
        failed_ = eof_ = true;
    }
}

namespace {

// The first CR or LF of the bytes, or their count.
std::size_t BreakAt(const char* Begin, std::size_t Count) {
    const auto* lf = static_cast<const char*>(std::memchr(Begin, '\n', Count));
    const std::size_t beforeLF = lf ? static_cast<std::size_t>(lf - Begin) : Count;
    const auto* cr = static_cast<const char*>(std::memchr(Begin, '\r', beforeLF));
    return cr ? static_cast<std::size_t>(cr - Begin) : beforeLF;
}

}  // namespace

bool TFileLines::Next(std::string_view& Piece, bool& LineEnd) {
    if (!file_.IsOpen()) return false;
    for (;;) {
        const char* begin = buf_.get() + pos_;
        const std::size_t avail = len_ - pos_;
        if (avail > 0) {
            const std::size_t n = BreakAt(begin, avail);
            std::size_t after = n + 1;  // where the next line begins
            if (n < avail && begin[n] == '\r') {
                if (n + 1 == avail && !eof_) {
                    // The next block may begin with the CR's LF: the piece
                    // before it goes on, the CR waits.
                    if (n == 0) {
                        Fill();
                        continue;
                    }
                    Piece = std::string_view(begin, n);
                    pos_ += n;
                    LineEnd = false;
                    inLine_ = true;
                    return true;
                }
                if (n + 1 < avail && begin[n + 1] == '\n') after = n + 2;
            }
            if (n < avail) {
                Piece = std::string_view(begin, n);
                pos_ += after;
                LineEnd = true;
                inLine_ = false;
                return true;
            }
            // No line break in the bytes held: all of them, which end the
            // line at the end of the file.
            Piece = std::string_view(begin, avail);
            pos_ += avail;
            LineEnd = eof_;
            inLine_ = !eof_;
            return true;
        }
        if (eof_) {
            if (!inLine_) return false;
            Piece = {};
            LineEnd = true;
            inLine_ = false;
            return true;
        }
        Fill();
    }
}
