// Finding the source files: a folder searched by masks, or a quoted file list.
#pragma once

#include <string>
#include <vector>

using TFileList = std::vector<std::string>;  // the system's names, duplicates allowed

// The masks of a folder search, in the order their results are listed:
// every kind of source file. "[" and "]" are plain characters in a mask.
inline constexpr const char* kSourceMasks[] = {"*.rms", "hist*.crms", "jimm_hist_*.txt", "mip_hist_*.txt", "*.d",
                                               "smaper_hist_*.txt", "hist_*.txt", "J[i]mm_hist_*.txt"};
// "*" any run, "?" any one byte, every other character itself ("[" and
// "]" included); letters match regardless of case.
bool MatchesMask(const std::string& Name, const std::string& Mask);

// Full paths of the matching files of Folder and, when Descend is set, of its
// sub-folders at any depth (depth-first pre-order, entries in name order).
TFileList FindFiles(const std::string& Folder, const std::string& Mask, bool Descend);
// Full paths of the matching entries of one folder (ending with a separator)
// that are not plain folders.
TFileList FindInFolder(const std::string& Folder, const std::string& Mask);
// Reads the quoted list "a" "b" ...; false when the text is malformed or a
// named file does not exist.
bool ParseFileList(const std::string& Text, TFileList& List);
