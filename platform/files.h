// File-system services. Every path is an ANSI (Windows-1251) text; it is
// converted to the system's UTF-8 only when the system is asked.
#pragma once

#include <string>
#include <string_view>

inline constexpr char kPathDelim = '/';

// A regular file of that name exists (not a folder, pipe or device).
bool FileExists(const std::string& path);
// A folder of that name exists.
bool DirectoryExists(const std::string& path);
// Creates one folder; its parent must exist. False when that fails or the
// name is taken.
bool CreateDir(const std::string& path);
// Copies a file byte for byte; fails (false) when the target exists.
bool CopyFileNoReplace(const std::string& from, const std::string& to);

// The name without its folder: the part after the last path separator.
std::string ExtractFileName(std::string_view path);
// The folder part, up to and including the last path separator.
std::string ExtractFilePath(std::string_view path);
// `path` with a path separator at its end.
std::string IncludeTrailingPathDelimiter(std::string_view path);

// The whole content of a regular file. Throws EFOpenError when it cannot be
// opened or is no regular file,
// EInOutError when it cannot be read.
std::string LoadFileBytes(const std::string& path);
// Writes `bytes` to a temporary file beside `path` and renames it over `path`
// once the write has succeeded; on failure the old file stays as it was and
// EFOpenError / EInOutError is thrown.
void SaveFileAtomic(const std::string& path, std::string_view bytes);
