// One folder's entries as the discovery sees them: a name and a word of
// attributes in the Windows manner.
#pragma once

#include <string>
#include <vector>

inline constexpr int kReadOnlyAttr = 1;        // a file the user cannot write (never a folder)
inline constexpr int kHiddenAttr = 2;          // POSIX: its name begins with "."
inline constexpr int kSystemAttr = 4;          // Windows only
inline constexpr int kFolderAttr = 16;
inline constexpr int kArchiveAttr = 32;        // Windows only, never on a folder
inline constexpr int kReparsePointAttr = 1024; // a symbolic link or junction

struct TFolderEntry {
    std::string Name;  // the system's name
    int Attr = 0;
};

// All entries of Folder except "." and "..", in the order of their names'
// UTF-8 bytes whatever order the system lists them in;
// empty when the folder cannot be read. Only an entry whose word is exactly
// kFolderAttr is a plain folder that the search enters.
std::vector<TFolderEntry> ListFolder(const std::string& Folder);

// The entries of Folder in the same order, told apart only as folders
// (kFolderAttr alone) and anything else (0; a link is never a folder here),
// from the folder's listing alone where the system tells an entry's kind
// there: for readers of folders of many files, at a fraction of ListFolder's
// cost. Empty when the folder cannot be read.
std::vector<TFolderEntry> ListFolderKinds(const std::string& Folder);
