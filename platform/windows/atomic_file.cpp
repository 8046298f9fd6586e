// Files and folders on Windows: every call is the wide API's.
#include <windows.h>

#include <random>

#include "platform/exceptions.h"
#include "platform/path_names.h"
#include "platform/file_permissions.h"
#include "platform/files.h"
#include "platform/strutils.h"
#include "platform/system_paths.h"
#include "platform/windows/wide.h"

namespace {

// Names tried for a temporary file before giving up.
constexpr int kTempNameAttempts = 100;
// A temporary file of the program this old (100 ns units) belongs to no
// save in progress.
constexpr ULONGLONG kStaleTempAge = 3600ULL * 10'000'000ULL;
// A target that another program holds open (QIP itself, a viewer, a virus
// scanner) is tried again at this interval for this long before the save fails.
constexpr DWORD kReplaceRetryMs = 50;
constexpr DWORD kReplaceWaitMs = 2000;

DWORD Attributes(const std::string& path) {
    return path.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(WidePath(path).c_str());
}

// Errors of a file that is in use for the moment.
bool InUse(DWORD err) {
    return err == ERROR_SHARING_VIOLATION || err == ERROR_ACCESS_DENIED || err == ERROR_LOCK_VIOLATION;
}

ULONGLONG Ticks(const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

}  // namespace

std::string LastErrorText() { return ErrorText(::GetLastError()); }

bool FileExists(const std::string& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0 &&
           !IsDeviceName(ExtractFileName(path));
}

bool DirectoryExists(const std::string& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateDir(const std::string& path) {
    return !path.empty() && ::CreateDirectoryW(WidePath(path).c_str(), nullptr) != 0;
}

bool RemoveEmptyDir(const std::string& path) {
    return !path.empty() && ::RemoveDirectoryW(WidePath(path).c_str()) != 0;
}

TAtomicFile::TAtomicFile(const std::string& path) : path_(path) {
    const std::string folder = ExtractFilePath(path);
    // Seeded once: a seed of the system's own for every file would cost
    // more than the file when a run writes thousands of small ones.
    thread_local std::minstd_rand random(std::random_device{}());
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    HANDLE h = INVALID_HANDLE_VALUE;
    DWORD err = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kTempNameAttempts && h == INVALID_HANDLE_VALUE; ++attempt) {
        temp_ = folder + std::string(kTempFilePrefix);
        for (int i = 0; i < 6; ++i) temp_ += kLetters[random() % kLetters.size()];
        // Hidden while it is written; the name it takes shows it again.
        h = ::CreateFileW(WidePath(temp_).c_str(), GENERIC_WRITE | WRITE_DAC, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN,
                          nullptr);
        err = ::GetLastError();
        if (h == INVALID_HANDLE_VALUE && err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) break;
    }
    if (h == INVALID_HANDLE_VALUE) {
        temp_.clear();
        throw EFOpenError(Format("Cannot create file \"%s\". %s", {PathForLog(path), ErrorText(err)}), ErrorText(err));
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    // The access list of the file it will replace, before any byte is in it.
    CopyPermissions(path, handle_);
}

bool TAtomicFile::WriteAll(const char* p, std::size_t n) {
    const HANDLE h = reinterpret_cast<HANDLE>(handle_);
    while (n > 0) {
        const DWORD chunk = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
        DWORD written = 0;
        if (!::WriteFile(h, p, chunk, &written, nullptr)) return false;
        p += written;
        n -= written;
    }
    return true;
}

bool TAtomicFile::Sync() { return ::FlushFileBuffers(reinterpret_cast<HANDLE>(handle_)) != 0; }

bool TAtomicFile::CloseTemp() {
    const HANDLE h = reinterpret_cast<HANDLE>(handle_);
    handle_ = kNoHandle;
    // The file keeps its attributes under its own name: it is hidden no more.
    FILE_BASIC_INFO info{};
    info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    ::SetFileInformationByHandle(h, FileBasicInfo, &info, sizeof info);
    return ::CloseHandle(h) != 0;
}

bool TAtomicFile::Rename(bool Replace, bool SyncNewFile) {
    const std::wstring temp = WidePath(temp_), target = WidePath(path_);
    if (!Replace) return ::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    if (!SyncNewFile) {
        // Named without waiting for the disk only where no file of that
        // name is; one that is there after all keeps the full save.
        if (::MoveFileExW(temp.c_str(), target.c_str(), 0)) return true;
        const DWORD err = ::GetLastError();
        if (err != ERROR_ALREADY_EXISTS && err != ERROR_FILE_EXISTS) return false;
        const HANDLE h = ::CreateFileW(temp.c_str(), GENERIC_WRITE | WRITE_DAC, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        handle_ = reinterpret_cast<std::intptr_t>(h);
        CopyPermissions(path_, handle_);
        if (!Sync() || !CloseTemp()) return false;
    }
    // A read-only target stays as it is: the user protected it.
    const DWORD attr = ::GetFileAttributesW(target.c_str());
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_READONLY) != 0) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        if (::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD err = ::GetLastError();
        if (!InUse(err) || ::GetTickCount64() - start >= kReplaceWaitMs) {
            ::SetLastError(err);
            return false;
        }
        ::Sleep(kReplaceRetryMs);
    }
}

void TAtomicFile::RemoveTemp() {
    if (!temp_.empty()) {
        const DWORD err = ::GetLastError();
        ::DeleteFileW(WidePath(temp_).c_str());
        ::SetLastError(err);
    }
    temp_.clear();
}

void RemoveTempFiles(const std::string& folder, bool OnlyStale) {
    const std::string dir = folder.empty() ? std::string() : IncludeTrailingPathDelimiter(folder);
    WIN32_FIND_DATAW d;
    const HANDLE find = ::FindFirstFileExW(WidePath(dir + "*").c_str(), FindExInfoBasic, &d, FindExSearchNameMatch,
                                           nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return;
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    do {
        const std::string name = ProgramPath(d.cFileName);
        if (!IsTempFileName(name)) continue;
        if ((d.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) continue;
        if (!OnlyStale || Ticks(d.ftLastWriteTime) + kStaleTempAge < Ticks(now)) ::DeleteFileW(WidePath(dir + name).c_str());
    } while (::FindNextFileW(find, &d));
    ::FindClose(find);
}

// Windows has no file-size signal: a write beyond what the disk takes fails.
void IgnoreFileSizeSignal() {}
