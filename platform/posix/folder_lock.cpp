#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace {

// Locks fd, waiting when another holder has it (OnWait is called before the
// first wait of the whole Acquire). False when the file system refuses.
bool LockWaiting(int fd, bool& waited, const std::function<void()>& OnWait) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return false;
        if (!waited) {
            waited = true;
            if (OnWait) OnWait();
        }
        while (::flock(fd, LOCK_EX) != 0)
            if (errno != EINTR) return false;
        return true;
    }
    return true;
}

// The locked file is still the one of that name in the folder: a holder
// removes the file as it lets go, and whoever waited for it then holds a
// lock on a file that nobody else will find.
bool StillNamed(int fd, const std::string& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

bool TFolderLock::Acquire(const std::string& Folder, const std::function<void()>& OnWait) {
    Release();
    const std::string folder = Folder.empty() ? std::string() : IncludeTrailingPathDelimiter(Folder);
    const std::string path = folder + kFolderLockName;
    bool waited = false;
    for (;;) {
        // Read access suffices for flock, also on a lock file of another user.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        if (!LockWaiting(fd, waited, OnWait)) {
            // Nobody can lock it there, so nobody else uses it either.
            ::unlink(path.c_str());
            ::close(fd);
            return false;
        }
        if (StillNamed(fd, path)) {
            fd_ = fd;
            path_ = path;
            return true;
        }
        ::close(fd);
    }
}

void TFolderLock::Release() {
    if (fd_ < 0) return;
    // Removed while still held, so that nobody locks the file in between.
    ::unlink(path_.c_str());
    ::close(static_cast<int>(fd_));
    fd_ = -1;
}
