#include "platform/file_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>


TFileLines::~TFileLines() {
    if (fd_ >= 0) ::close(fd_);
}

bool TFileLines::Open(const std::string& Path) {
    const int fd = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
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
    for (;;) {
        const ssize_t r = ::read(fd_, buf_.get() + len_, kBlock - len_);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) failed_ = true;
        if (r <= 0) eof_ = true;
        else len_ += static_cast<std::size_t>(r);
        return;
    }
}

bool TFileLines::Next(std::string_view& Piece, bool& LineEnd) {
    if (fd_ < 0) return false;
    for (;;) {
        const char* begin = buf_.get() + pos_;
        const std::size_t avail = len_ - pos_;
        if (avail > 0) {
            if (const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', avail))) {
                std::size_t n = static_cast<std::size_t>(lf - begin);
                pos_ += n + 1;
                if (n > 0 && begin[n - 1] == '\r') --n;
                Piece = std::string_view(begin, n);
                LineEnd = true;
                inLine_ = false;
                return true;
            }
            std::size_t n = avail;
            if (begin[n - 1] == '\r') --n;
            if (eof_ || n > 0) {
                // The whole rest at the end of the file; otherwise all but a
                // final CR, which the next block may follow with its LF.
                Piece = std::string_view(begin, n);
                pos_ += eof_ ? avail : n;
                LineEnd = eof_;
                inLine_ = !eof_;
                return true;
            }
        } else if (eof_) {
            if (!inLine_) return false;
            Piece = {};
            LineEnd = true;
            inLine_ = false;
            return true;
        }
        Fill();
    }
}
