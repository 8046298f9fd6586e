#include "platform/folder_lock.h"

#include <windows.h>

#include "platform/files.h"
#include "platform/windows/wide.h"

namespace {

// Locks the file's first byte, waiting when another holder has it (OnWait
// is called before the wait). False when the file system refuses.
bool LockWaiting(HANDLE h, const std::function<void()>& OnWait) {
    OVERLAPPED at{};
    if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return true;
    if (::GetLastError() != ERROR_LOCK_VIOLATION && ::GetLastError() != ERROR_IO_PENDING) return false;
    if (OnWait) OnWait();
    at = {};
    return ::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at) != 0;
}

}  // namespace

// The lock file is opened without delete sharing: while any run has it
// open, waiting or holding, nobody can remove it, so whoever gets the lock
// holds it on the file of that name. The last to let go removes it.
bool TFolderLock::Acquire(const std::string& Folder, const std::function<void()>& OnWait) {
    Release();
    const std::string folder = Folder.empty() ? std::string() : IncludeTrailingPathDelimiter(Folder);
    const std::wstring path = WidePath(folder + kFolderLockName);
    const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT,
                                   nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    if (!LockWaiting(h, OnWait)) {
        ::CloseHandle(h);
        ::DeleteFileW(path.c_str());
        return false;
    }
    fd_ = reinterpret_cast<std::intptr_t>(h);
    path_ = folder + kFolderLockName;
    return true;
}

void TFolderLock::Release() {
    if (fd_ < 0) return;
    const HANDLE h = reinterpret_cast<HANDLE>(fd_);
    OVERLAPPED at{};
    ::UnlockFileEx(h, 0, 1, 0, &at);
    ::CloseHandle(h);
    fd_ = -1;
    // Fails while another run has the file open: that run removes it.
    ::DeleteFileW(WidePath(path_).c_str());
}
