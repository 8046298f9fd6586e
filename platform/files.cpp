#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/strutils.h"

namespace {

std::string Sys(const std::string& ansi) { return AnsiToUtf8(ansi); }

// Opens a regular file for reading; -1 for anything else. Opening without
// blocking keeps a named pipe or a device from stalling the program.
int OpenRegularFile(const std::string& sysPath) {
    const int fd = ::open(sysPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(Sys(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(Sys(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDir(const std::string& path) {
    return !path.empty() && ::mkdir(Sys(path).c_str(), 0777) == 0;
}

bool CopyFileNoReplace(const std::string& from, const std::string& to) {
    const int in = OpenRegularFile(Sys(from));
    if (in < 0) return false;
    const std::string target = Sys(to);
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[65536];
    for (;;) {
        const ssize_t r = ::read(in, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ok = false;
        if (r <= 0) break;
        if (!WriteAll(out, buf, static_cast<std::size_t>(r))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    if (::close(out) != 0) ok = false;
    if (!ok) ::unlink(target.c_str());
    return ok;
}

std::string ExtractFileName(std::string_view path) {
    const auto p = path.rfind(kPathDelim);
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFilePath(std::string_view path) {
    const auto p = path.rfind(kPathDelim);
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string r(path);
    if (r.empty() || r.back() != kPathDelim) r += kPathDelim;
    return r;
}

std::string LoadFileBytes(const std::string& path) {
    const int fd = OpenRegularFile(Sys(path));
    if (fd < 0) throw EFOpenError(Format("Cannot open file \"%s\". %s", {path, std::strerror(errno)}));
    std::string data;
    char buf[65536];
    bool failed = false;
    for (;;) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) failed = true;
        if (r <= 0) break;
        data.append(buf, static_cast<std::size_t>(r));
    }
    ::close(fd);
    if (failed) throw EInOutError(Format("Cannot read file \"%s\"", {path}));
    return data;
}

void SaveFileAtomic(const std::string& path, std::string_view bytes) {
    const std::string target = Sys(path);
    std::string tmp = target + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        throw EFOpenError(Format("Cannot create file \"%s\". %s", {path, std::strerror(errno)}));
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // The new file gets the permissions a newly created file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    if (::close(fd) != 0) ok = false;
    if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        throw EInOutError(Format("Cannot write file \"%s\". %s", {path, std::strerror(err)}));
    }
}
