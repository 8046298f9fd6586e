/*
 * Reads a file through one block buffer while keeping a logical position of its own. Seek only
 * moves that position; Read copies from the buffer and refills it when the position lies outside.
 * The system's file position is tracked separately, so that reading in sequence needs no seeks.
 */
#include "platform/binary_file.h"

#include <algorithm>
#include <cstring>

#include "platform/exceptions.h"

bool TBinaryFile::Open(const std::string& ansiPath) {
    Close();
    if (!file_.Open(ansiPath)) return false;
    // The buffer outlives Close and serves the next file opened.
    if (!buf_) buf_ = std::make_unique<char[]>(kBlock);
    size_ = file_.Size();
    return true;
}

void TBinaryFile::Close() {
    file_.Close();
    pos_ = size_ = 0;
    bufStart_ = bufLen_ = filePos_ = 0;
}

void TBinaryFile::Read(void* dest, std::int64_t n) {
    if (!IsOpen()) throw EInOutError("File not open");
    // Subtracting avoids the overflow that pos_ + n could have. After a Seek past the end the
    // difference is negative, so even a read of 0 bytes throws.
    if (n < 0 || n > size_ - pos_) throw EInOutError(kReadBeyondEnd);
    auto* out = static_cast<char*>(dest);
    std::int64_t at = pos_;
    while (n > 0) {
        if (at >= bufStart_ && at < bufStart_ + bufLen_) {
            const std::int64_t k = std::min(n, bufStart_ + bufLen_ - at);
            std::memcpy(out, buf_.get() + (at - bufStart_), static_cast<std::size_t>(k));
            out += k;
            at += k;
            n -= k;
            continue;
        }
        std::size_t got = 0;
        try {
            if (filePos_ != at && !file_.Seek(at)) throw EInOutError(kReadBeyondEnd);
            filePos_ = at;
            got = file_.Read(buf_.get(), static_cast<std::size_t>(kBlock));
        } catch (const EInOutError&) {
            got = 0;
            // No position equals -1, and got = 0 leaves the buffer marked empty, as its content
            // may be half overwritten.
            filePos_ = -1;  // not known: the next read seeks
        }
        filePos_ += static_cast<std::int64_t>(got);
        bufStart_ = at;
        bufLen_ = static_cast<std::int64_t>(got);
        // A file that shrank since it was opened: the position stays.
        if (got == 0) throw EInOutError(kReadBeyondEnd);
    }
    // Set only once all bytes are copied, so a throw above leaves the position alone.
    pos_ = at;
}

void TBinaryFile::Seek(std::int64_t pos) {
    if (!IsOpen()) throw EInOutError("File not open");
    if (pos < 0) throw EInOutError("Seek error");
    // A position past the end is accepted here and fails at the next Read.
    pos_ = pos;
}
