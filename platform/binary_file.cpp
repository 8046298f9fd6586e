#include "platform/binary_file.h"

#include <sys/stat.h>

#include "platform/exceptions.h"

bool TBinaryFile::Open(const std::string& path) {
    Close();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    f_ = std::fopen(path.c_str(), "rb");
    if (!f_) return false;
    size_ = static_cast<std::int64_t>(st.st_size);
    pos_ = 0;
    return true;
}

void TBinaryFile::Close() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
    pos_ = size_ = 0;
}

void TBinaryFile::Read(void* dest, std::int64_t n) {
    if (!f_) throw EInOutError("File not open");
    if (n < 0 || n > size_ - pos_) throw EInOutError(kReadBeyondEnd);
    if (n == 0) return;
    const auto got = std::fread(dest, 1, static_cast<std::size_t>(n), f_);
    if (got != static_cast<std::size_t>(n)) {
        std::fseek(f_, static_cast<long>(pos_), SEEK_SET);
        throw EInOutError(kReadBeyondEnd);
    }
    pos_ += n;
}

void TBinaryFile::Seek(std::int64_t pos) {
    if (!f_) throw EInOutError("File not open");
    // Records read one after the other need no seek at all.
    if (pos == pos_) return;
    if (pos < 0 || std::fseek(f_, static_cast<long>(pos), SEEK_SET) != 0)
        throw EInOutError("Seek error");
    pos_ = pos;
}
