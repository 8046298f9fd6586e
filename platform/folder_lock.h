// A lock of one folder between runs of the program: a lock on a hidden lock
// file in the folder (flock on POSIX, LockFileEx on Windows). Whoever holds it removes the file as
// it lets go, so nothing of the lock stays in the folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

inline constexpr const char* kFolderLockName = ".tramlo.lock";

class TFolderLock {
public:
    TFolderLock() = default;
    ~TFolderLock() { Release(); }
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    // Locks Folder (the system's name). When another holder has it, OnWait is called
    // once and the call waits until the lock is free. False when the folder
    // allows no lock (it is not writable, or its file system has no locks):
    // then nothing is held.
    bool Acquire(const std::string& Folder, const std::function<void()>& OnWait);
    // Removes the lock file and lets go of the lock; nothing when not held.
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    std::intptr_t fd_ = -1;  // the system's descriptor or handle
    std::string path_;       // the path of the lock file
};
