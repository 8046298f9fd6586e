#include "platform/folder_entries.h"

#include <windows.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/windows/wide.h"

namespace {

// The attribute word as the search sees it: a folder is a folder, hidden
// and system as Windows reports them (its read-only and archive bits mean
// nothing for a folder); a file keeps its read-only, hidden, system and
// archive bits. A symbolic link or junction is never entered.
int AttrWord(DWORD a) {
    const bool folder = (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
    int attr = static_cast<int>(a & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    if (folder) attr |= kFolderAttr;
    else attr |= static_cast<int>(a & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    if ((a & FILE_ATTRIBUTE_REPARSE_POINT) != 0) attr |= kReparsePointAttr;
    return attr;
}

}  // namespace

std::vector<TFolderEntry> ListFolder(const std::string& Folder) {
    struct TFound {
        std::string Utf8Name;
        int Attr;
    };
    std::vector<TFound> found;
    WIN32_FIND_DATAW d;
    const HANDLE find = ::FindFirstFileExW(WidePath(IncludeTrailingPathDelimiter(Folder) + "*").c_str(),
                                           FindExInfoBasic, &d, FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return {};
    do {
        const std::wstring_view name = d.cFileName;
        if (name == L"." || name == L"..") continue;
        found.push_back({Utf8(name), AttrWord(d.dwFileAttributes)});
    } while (::FindNextFileW(find, &d));
    ::FindClose(find);
    // NTFS lists in its own order of upper-cased UTF-16, FAT in the order of
    // its directory: both differ from the order of the names' bytes.
    std::sort(found.begin(), found.end(),
              [](const TFound& a, const TFound& b) { return a.Utf8Name < b.Utf8Name; });
    std::vector<TFolderEntry> entries;
    entries.reserve(found.size());
    for (const TFound& f : found) entries.push_back({ProgramPath(Wide(f.Utf8Name)), f.Attr});
    return entries;
}
