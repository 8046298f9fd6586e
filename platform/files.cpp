/*
 * Holds the system-independent half of the file services: path splitting, folder creation,
 * whole-file reads and the order of steps in an atomic save. In a TAtomicFile, bytes pass from
 * Write through buffer_ to the temporary file; Commit then flushes, sets permissions, syncs where
 * old data is at stake, closes and renames. handle_ and temp_ record what is left to clean up, and
 * both Fail and the destructor go by them.
 */
#include "platform/files.h"

#include <algorithm>
#include <cctype>

#include "platform/exceptions.h"
#include "platform/file_permissions.h"
#include "platform/path_names.h"
#include "platform/read_file.h"
#include "platform/strutils.h"
#include "platform/system_paths.h"

namespace {

// Writes are gathered into blocks of this size; a write of this many bytes
// or more with nothing gathered goes out at once.
constexpr std::size_t kWriteBlock = 65536;
constexpr std::size_t kWriteThrough = 4096;
// The block of a file read whole when its size is not known.
constexpr std::size_t kReadBlock = 65536;

}  // namespace

bool ForceDirectories(const std::string& path) {
    std::string folder = path;
    while (!folder.empty() && IsPathDelimiter(folder.back())) folder.pop_back();
    if (folder.empty() || DirectoryExists(folder)) return !folder.empty();
    // The parent keeps its trailing separator, which the recursive call strips: "a/b/c" leads to
    // "a/b/". A bare name has an empty parent and is made in the current folder.
    const std::string parent = ExtractFilePath(folder);
    if (!parent.empty() && parent != folder && !ForceDirectories(parent)) return false;
    // Another process may create the folder first; CreateDir then fails, yet the folder is there.
    return CreateDir(folder) || DirectoryExists(folder);
}

bool CopyFileNoReplace(const std::string& from, const std::string& to) {
    TReadFile in;
    if (!in.Open(from) || FileExists(to) || DirectoryExists(to)) return false;
    try {
        TAtomicFile out(to);
        out.TakePermissionsOf(from);
        char buf[65536];
        while (const std::size_t got = in.Read(buf, sizeof buf)) out.Write(std::string_view(buf, got));
        // The target may have appeared since the test at the top; Commit then throws, and the copy
        // ends as false.
        out.Commit(false);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

std::string ExtractFileName(std::string_view path) {
    std::size_t p = path.size();
    while (p > 0 && !IsPathDelimiter(path[p - 1])) --p;
    return std::string(path.substr(p));
}

std::string ExtractFilePath(std::string_view path) {
    std::size_t p = path.size();
    while (p > 0 && !IsPathDelimiter(path[p - 1])) --p;
    return std::string(path.substr(0, p));
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string r(path);
    if (r.empty() || !IsPathDelimiter(r.back())) r += kPathDelim;
    return r;
}

std::string LoadFileHead(const std::string& path, std::size_t n) {
    TReadFile file;
    file.OpenOrThrow(path);
    std::string head(n, '\0');
    std::size_t have = 0;
    // One read may return fewer bytes than asked for; only 0 means the end.
    while (have < n) {
        const std::size_t got = file.Read(head.data() + have, n - have);
        if (got == 0) break;
        have += got;
    }
    head.resize(have);
    return head;
}

std::string LoadFileBytes(const std::string& path) {
    TReadFile file;
    file.OpenOrThrow(path);
    std::string data;
    // Room for the whole file at once; a file that grows meanwhile is read
    // to its end all the same.
    std::size_t room = file.Size() > 0 ? static_cast<std::size_t>(file.Size()) + 1 : kReadBlock;
    for (;;) {
        const std::size_t have = data.size();
        data.resize(have + room);
        const std::size_t got = file.Read(data.data() + have, room);
        data.resize(have + got);
        if (got == 0) break;
        // For a size of 10 the room is 11: the first read leaves 1, and the next returns 0. A room
        // filled to the last byte means that the file has grown, so reading goes on in blocks.
        if (got == room) room = kReadBlock;
        else room -= got;
    }
    return data;
}

void SaveFileAtomic(const std::string& path, std::string_view bytes) {
    TAtomicFile file(path);
    file.Write(bytes);
    file.Commit();
}

bool IsTempFileName(std::string_view name) {
    // Must match the names that the TAtomicFile constructor makes, as RemoveTempFiles deletes by
    // this test. The lock file's name fails it.
    if (!name.starts_with(kTempFilePrefix) || name.size() != kTempFilePrefix.size() + 6) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kTempFilePrefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

TAtomicFile::~TAtomicFile() {
    if (handle_ != kNoHandle) CloseTemp();
    RemoveTemp();
}

void TAtomicFile::Write(std::string_view bytes) {
    if (handle_ == kNoHandle) throw EInOutError(Format("Cannot write file \"%s\"", {PathForLog(path_)}));
    // Flushing first keeps the bytes in order: with 65000 gathered, a write of 5000 empties the
    // buffer and then goes out directly, while one of 1000 starts a new block.
    if (buffer_.size() + bytes.size() > kWriteBlock) Flush();
    // Bytes gathered by the caller go out as they are.
    if (bytes.size() >= kWriteBlock || (buffer_.empty() && bytes.size() >= kWriteThrough)) {
        if (!WriteAll(bytes.data(), bytes.size())) Fail(LastErrorText());
    } else {
        buffer_ += bytes;
    }
}

void TAtomicFile::TakePermissionsOf(const std::string& path) {
    if (handle_ != kNoHandle) CopyPermissions(path, handle_);
}

void TAtomicFile::Flush() {
    if (!WriteAll(buffer_.data(), buffer_.size())) Fail(LastErrorText());
    buffer_.clear();
}

void TAtomicFile::Commit(bool Replace, bool SyncNewFile) {
    if (handle_ == kNoHandle) throw EInOutError(Format("Cannot write file \"%s\"", {PathForLog(path_)}));
    Flush();
    const bool asNewFile = Replace && !SyncNewFile && !FileExists(path_);
    // Its final permissions, just before it takes its name: those of the
    // file that it replaces, else those of a new file.
    if (asNewFile || (Replace && !CopyPermissions(path_, handle_) && !FileExists(path_)))
        GiveNewFilePermissions(handle_);
    if (!asNewFile && !Sync()) Fail(LastErrorText());
    if (!CloseTemp()) Fail(LastErrorText());
    if (!Rename(Replace, !asNewFile)) Fail(LastErrorText());
    // The temporary name is no longer this object's, so the destructor must not remove it.
    temp_.clear();
}

// Callers pass LastErrorText() as the argument, so the reason is read before the clean-up calls
// can change it.
void TAtomicFile::Fail(const std::string& Reason) {
    if (handle_ != kNoHandle) CloseTemp();
    RemoveTemp();
    throw EInOutError(Format("Cannot write file \"%s\". %s", {PathForLog(path_), Reason}), Reason);
}
