#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/exceptions.h"
#include "platform/file_permissions.h"
#include "platform/path_names.h"
#include "platform/strutils.h"

namespace {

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

// Closes a file descriptor when it goes out of scope.
struct TFd {
    explicit TFd(int f) : fd(f) {}
    ~TFd() {
        if (fd >= 0) ::close(fd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int fd;
};

bool PathTaken(const std::string& sysPath) {
    struct stat st {};
    return ::lstat(sysPath.c_str(), &st) == 0;
}

// Renames without ever replacing a file of the new name. File systems that
// know no such rename get a hard link instead; those that know neither get a
// test and a plain rename.
bool RenameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    if (::link(from, to) == 0) {
        ::unlink(from);
        return true;
    }
    if (errno == EEXIST) return false;
    if (PathTaken(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from, to) == 0;
}

// Names tried for a temporary file before giving up.
constexpr int kTempNameAttempts = 100;
// Writes are gathered into blocks of this size; a write of this many bytes
// or more with nothing gathered goes out at once.
constexpr std::size_t kWriteBlock = 65536;
constexpr std::size_t kWriteThrough = 4096;
// A temporary file of the program this old (seconds) belongs to no save in progress.
constexpr std::time_t kStaleTempAge = 3600;

// The name of a temporary file: the prefix and six letters or digits.
bool IsTempFileName(std::string_view name) {
    if (!name.starts_with(kTempFilePrefix) || name.size() != kTempFilePrefix.size() + 6) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kTempFilePrefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDir(const std::string& path) {
    return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
}

bool CopyFileNoReplace(const std::string& from, const std::string& to) {
    const TFd in(OpenRegularFile(from));
    if (in.fd < 0 || PathTaken(to)) return false;
    try {
        TAtomicFile out(to);
        out.TakePermissionsOf(from);
        char buf[65536];
        for (;;) {
            const ssize_t r = ::read(in.fd, buf, sizeof buf);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) return false;
            if (r == 0) break;
            out.Write(std::string_view(buf, static_cast<std::size_t>(r)));
        }
        out.Commit(false);
    } catch (const Exception&) {
        return false;
    }
    return true;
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

int OpenFileForReading(const std::string& path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) {
        const std::string reason = std::strerror(errno);
        throw EFOpenError(Format("Cannot open file \"%s\". %s", {PathForLog(path), reason}), reason);
    }
    return fd;
}

std::size_t ReadFileBlock(int fd, const std::string& path, char* dest, std::size_t n) {
    for (;;) {
        const ssize_t r = ::read(fd, dest, n);
        if (r >= 0) return static_cast<std::size_t>(r);
        if (errno != EINTR)
            throw EInOutError(Format("Cannot read file \"%s\"", {PathForLog(path)}), std::strerror(errno));
    }
}

std::string LoadFileHead(const std::string& path, std::size_t n) {
    const int fd = OpenFileForReading(path);
    std::string head(n, '\0');
    std::size_t have = 0;
    try {
        while (have < n) {
            const std::size_t got = ReadFileBlock(fd, path, head.data() + have, n - have);
            if (got == 0) break;
            have += got;
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    head.resize(have);
    return head;
}

std::string LoadFileBytes(const std::string& path) {
    const int fd = OpenFileForReading(path);
    std::string data;
    try {
        // Room for the whole file at once; a file that grows meanwhile is
        // read to its end all the same.
        struct stat st {};
        std::size_t room = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 65536;
        for (;;) {
            const std::size_t have = data.size();
            data.resize(have + room);
            const std::size_t got = ReadFileBlock(fd, path, data.data() + have, room);
            data.resize(have + got);
            if (got == 0) break;
            if (got == room) room = 65536;
            else room -= got;
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return data;
}

void SaveFileAtomic(const std::string& path, std::string_view bytes) {
    TAtomicFile file(path);
    file.Write(bytes);
    file.Commit();
}

TAtomicFile::TAtomicFile(const std::string& path) : path_(path) {
    // Created with the permissions of any new file (the process's umask
    // applies), under a name that no file of the folder has.
    const std::string folder = path_.substr(0, path_.rfind('/') + 1);
    // Seeded once: a seed of the system's own for every file would cost
    // more than the file when a run writes thousands of small ones.
    thread_local std::minstd_rand random(std::random_device{}());
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < kTempNameAttempts && fd_ < 0; ++attempt) {
        temp_ = folder + std::string(kTempFilePrefix);
        for (int i = 0; i < 6; ++i) temp_ += kLetters[random() % kLetters.size()];
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        temp_.clear();
        const std::string reason = std::strerror(errno);
        throw EFOpenError(Format("Cannot create file \"%s\". %s", {PathForLog(path), reason}), reason);
    }
}

TAtomicFile::~TAtomicFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

void TAtomicFile::Write(std::string_view bytes) {
    if (fd_ < 0) throw EInOutError(Format("Cannot write file \"%s\"", {PathForLog(path_)}));
    if (buffer_.size() + bytes.size() > kWriteBlock) Flush();
    // Bytes gathered by the caller go out as they are.
    if (bytes.size() >= kWriteBlock || (buffer_.empty() && bytes.size() >= kWriteThrough)) {
        if (!WriteAll(fd_, bytes.data(), bytes.size())) Fail(errno);
    } else {
        buffer_ += bytes;
    }
}

void TAtomicFile::TakePermissionsOf(const std::string& path) {
    if (fd_ >= 0) CopyPermissions(path, fd_);
}

void TAtomicFile::Flush() {
    if (!WriteAll(fd_, buffer_.data(), buffer_.size())) Fail(errno);
    buffer_.clear();
}

void TAtomicFile::Commit(bool Replace, bool SyncNewFile) {
    if (fd_ < 0) throw EInOutError(Format("Cannot write file \"%s\"", {PathForLog(path_)}));
    Flush();
    const bool asNewFile = Replace && !SyncNewFile;
    // The file that this one replaces passes on its permissions.
    if (Replace && !asNewFile) CopyPermissions(path_, fd_);
    if (!asNewFile && ::fsync(fd_) != 0) Fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno);
    bool renamed;
    if (asNewFile) {
        // Named without waiting for the disk only where no file of that
        // name is; one that is there after all keeps the full save.
        renamed = RenameNoReplace(temp_.c_str(), path_.c_str());
        if (!renamed && errno == EEXIST) {
            fd_ = ::open(temp_.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd_ >= 0) CopyPermissions(path_, fd_);
            if (fd_ < 0 || ::fsync(fd_) != 0) Fail(errno);
            const int synced = fd_;
            fd_ = -1;
            if (::close(synced) != 0) Fail(errno);
            renamed = ::rename(temp_.c_str(), path_.c_str()) == 0;
        }
    } else {
        renamed = Replace ? ::rename(temp_.c_str(), path_.c_str()) == 0
                          : RenameNoReplace(temp_.c_str(), path_.c_str());
    }
    if (!renamed) Fail(errno);
    temp_.clear();
}

void TAtomicFile::Fail(int err) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    temp_.clear();
    const std::string reason = std::strerror(err);
    throw EInOutError(Format("Cannot write file \"%s\". %s", {PathForLog(path_), reason}), reason);
}

void RemoveStaleTempFiles(const std::string& folder) {
    const std::string sysFolder = folder.empty() ? "./" : IncludeTrailingPathDelimiter(folder);
    DIR* dir = ::opendir(sysFolder.c_str());
    if (!dir) return;
    const std::time_t staleBefore = std::time(nullptr) - kStaleTempAge;
    while (const dirent* d = ::readdir(dir)) {
        if (!IsTempFileName(d->d_name)) continue;
        const std::string full = sysFolder + d->d_name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < staleBefore)
            ::unlink(full.c_str());
    }
    ::closedir(dir);
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
