/*
 * Reads regular files over the POSIX calls. Open must succeed before Read or Seek, which hand the
 * stored descriptor straight to the system; a new Open closes the previous file first.
 */
#include "platform/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/path_names.h"
#include "platform/exceptions.h"
#include "platform/strutils.h"

bool TReadFile::Open(const std::string& Path) {
    Close();
    path_ = Path;
    // Opening without blocking keeps a named pipe or a device from stalling
    // the program.
    const int fd = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Checked on the open descriptor, so that the file examined is the one later read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error_ = std::strerror(EINVAL);
        return false;
    }
    handle_ = fd;
    size_ = static_cast<std::int64_t>(st.st_size);
    return true;
}

void TReadFile::Close() {
    if (handle_ != kNoHandle) ::close(static_cast<int>(handle_));
    handle_ = kNoHandle;
    size_ = 0;
}

std::size_t TReadFile::Read(char* Dest, std::size_t N) {
    for (;;) {
        const ssize_t r = ::read(static_cast<int>(handle_), Dest, N);
        if (r >= 0) return static_cast<std::size_t>(r);
        // A signal that arrives before any byte is read only repeats the call.
        if (errno != EINTR)
            throw EInOutError(Format("Cannot read file \"%s\"", {PathForLog(path_)}), std::strerror(errno));
    }
}

bool TReadFile::Seek(std::int64_t Pos) {
    // A position beyond the end is accepted; the next Read then returns 0.
    return Pos >= 0 && ::lseek(static_cast<int>(handle_), static_cast<off_t>(Pos), SEEK_SET) == Pos;
}
