// File-system services. Every path is the system's own name (see
// path_names.h): the POSIX calls take its bytes unchanged, the Windows calls
// its UTF-8 as UTF-16. Errors name the path as PathForLog shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/path_delimiter.h"

// A regular file of that name exists (not a folder, pipe or device).
bool FileExists(const std::string& path);
// A folder of that name exists.
bool DirectoryExists(const std::string& path);
// Creates one folder; its parent must exist. False when that fails or the
// name is taken.
bool CreateDir(const std::string& path);
// Removes a folder that is empty; false when that fails.
bool RemoveEmptyDir(const std::string& path);
// Creates a folder and any of its parents that are missing; true when the
// folder exists at the end.
bool ForceDirectories(const std::string& path);
// Copies a file byte for byte, with its permissions; fails (false) when the
// target exists. The copy is written under a temporary name and gets its own
// name only when complete, so a failed copy leaves nothing under that name.
bool CopyFileNoReplace(const std::string& from, const std::string& to);

// The name without its folder: the part after the last path separator.
std::string ExtractFileName(std::string_view path);
// The folder part, up to and including the last path separator.
std::string ExtractFilePath(std::string_view path);
// `path` with a path separator at its end.
std::string IncludeTrailingPathDelimiter(std::string_view path);

// The first n bytes of a regular file (all of a shorter one); throws as
// LoadFileBytes does.
std::string LoadFileHead(const std::string& path, std::size_t n);
// The whole content of a regular file. Throws EFOpenError when it cannot be
// opened or is no regular file,
// EInOutError when it cannot be read.
std::string LoadFileBytes(const std::string& path);
// Writes `bytes` to a temporary file beside `path` and renames it over `path`
// once the write has succeeded; on failure the old file stays as it was and
// EFOpenError / EInOutError is thrown.
void SaveFileAtomic(const std::string& path, std::string_view bytes);

// The name of one of the program's temporary files (no folder).
bool IsTempFileName(std::string_view Name);

// Temporary files of the program: a short hidden name of their own (this
// prefix and six letters or digits) in the folder of the file they become,
// so that any name the file system accepts can be saved and no search mask
// of the program matches them.
inline constexpr std::string_view kTempFilePrefix = ".tramlo-";

// A file written under a temporary name and given its own name only when
// complete. Dropped before Commit (or after a failure), it removes its
// temporary file.
class TAtomicFile {
public:
    // Creates the temporary file in the folder of `path`; throws EFOpenError.
    explicit TAtomicFile(const std::string& path);
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    // Appends bytes; throws EInOutError when the system refuses them (a full
    // disk, the file-size limit).
    void Write(std::string_view bytes);
    // Gives the file the permissions of the file `path` (CopyPermissions).
    // A file that replaces another one takes that one's at Commit.
    void TakePermissionsOf(const std::string& path);
    // Gives the file its own name: replacing a file of that name, or failing
    // when one exists (Replace false). Throws EInOutError. The bytes are on
    // the disk before the file takes its name, so that a crash cannot cost
    // the old file and the new one; a file where there was none has no old
    // data at stake, and with SyncNewFile false it takes its name at once.
    void Commit(bool Replace = true, bool SyncNewFile = true);

private:
    void Flush();
    // Writes all bytes to the temporary file; false when the system refuses.
    bool WriteAll(const char* P, std::size_t N);
    // Puts the bytes written on the disk; false when the system refuses.
    bool Sync();
    bool CloseTemp();
    // Gives the temporary file its own name; false when that fails.
    bool Rename(bool Replace, bool SyncNewFile);
    void RemoveTemp();
    [[noreturn]] void Fail(const std::string& Reason);

    static constexpr std::intptr_t kNoHandle = -1;
    std::string path_;    // the final name
    std::string temp_;    // the path of the temporary file
    std::intptr_t handle_ = kNoHandle;  // the system's descriptor or handle
    std::string buffer_;
};

// Removes temporary files of the program in `folder`: what a process killed
// while saving left behind. OnlyStale: those older than an hour, as another
// process may be writing the younger ones; where no other process can be
// writing (the folder's lock is held), every one.
void RemoveTempFiles(const std::string& folder, bool OnlyStale);
inline void RemoveStaleTempFiles(const std::string& folder) { RemoveTempFiles(folder, true); }

// Makes a write beyond the process's file-size limit fail as a full disk
// does instead of ending the process (where the system would end it); both
// programs call it at start.
void IgnoreFileSizeSignal();
