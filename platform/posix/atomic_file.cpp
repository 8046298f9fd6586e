// Files and folders on POSIX systems: paths are the system's bytes as they are.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/path_names.h"
#include "platform/exceptions.h"
#include "platform/file_permissions.h"
#include "platform/files.h"
#include "platform/strutils.h"
#include "platform/system_paths.h"

namespace {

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
// A temporary file of the program this old (seconds) belongs to no save in progress.
constexpr std::time_t kStaleTempAge = 3600;

}  // namespace

std::string LastErrorText() { return std::strerror(errno); }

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

bool RemoveEmptyDir(const std::string& path) { return !path.empty() && ::rmdir(path.c_str()) == 0; }

TAtomicFile::TAtomicFile(const std::string& path) : path_(path) {
    // Private while it is written: 0600, or the mode of the file it will
    // replace where that is stricter; under a name that no file of the
    // folder has.
    const std::string target = path;
    mode_t mode = 0600;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) mode &= old.st_mode;
    const std::string folder = target.substr(0, target.rfind('/') + 1);
    // Seeded once: a seed of the system's own for every file would cost
    // more than the file when a run writes thousands of small ones.
    thread_local std::minstd_rand random(std::random_device{}());
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    int fd = -1;
    for (int attempt = 0; attempt < kTempNameAttempts && fd < 0; ++attempt) {
        temp_ = folder + std::string(kTempFilePrefix);
        for (int i = 0; i < 6; ++i) temp_ += kLetters[random() % kLetters.size()];
        fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        temp_.clear();
        const std::string reason = std::strerror(errno);
        throw EFOpenError(Format("Cannot create file \"%s\". %s", {PathForLog(path), reason}), reason);
    }
    handle_ = fd;
}

bool TAtomicFile::WriteAll(const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(static_cast<int>(handle_), p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool TAtomicFile::Sync() { return ::fsync(static_cast<int>(handle_)) == 0; }

bool TAtomicFile::CloseTemp() {
    const int fd = static_cast<int>(handle_);
    handle_ = kNoHandle;
    return ::close(fd) == 0;
}

bool TAtomicFile::Rename(bool Replace, bool SyncNewFile) {
    const std::string target = path_;
    if (Replace && !SyncNewFile) {
        // Named without waiting for the disk only where no file of that
        // name is; one that is there after all keeps the full save.
        if (RenameNoReplace(temp_.c_str(), target.c_str())) return true;
        if (errno != EEXIST) return false;
        const int fd = ::open(temp_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return false;
        handle_ = fd;
        CopyPermissions(path_, handle_);
        if (!Sync()) return false;
        if (!CloseTemp()) return false;
        return ::rename(temp_.c_str(), target.c_str()) == 0;
    }
    return Replace ? ::rename(temp_.c_str(), target.c_str()) == 0 : RenameNoReplace(temp_.c_str(), target.c_str());
}

void TAtomicFile::RemoveTemp() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

void RemoveTempFiles(const std::string& folder, bool OnlyStale) {
    const std::string sysFolder = folder.empty() ? "./" : IncludeTrailingPathDelimiter(folder);
    DIR* dir = ::opendir(sysFolder.c_str());
    if (!dir) return;
    const std::time_t staleBefore = std::time(nullptr) - kStaleTempAge;
    while (const dirent* d = ::readdir(dir)) {
        if (!IsTempFileName(d->d_name)) continue;
        const std::string full = sysFolder + d->d_name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (!OnlyStale || st.st_mtime < staleBefore))
            ::unlink(full.c_str());
    }
    ::closedir(dir);
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
