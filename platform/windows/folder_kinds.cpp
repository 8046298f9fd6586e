#include "platform/folder_entries.h"

// Windows' listing tells every entry's kind at no extra cost.
std::vector<TFolderEntry> ListFolderKinds(const std::string& Folder) {
    std::vector<TFolderEntry> entries = ListFolder(Folder);
    for (TFolderEntry& e : entries)
        e.Attr = (e.Attr & kFolderAttr) != 0 && (e.Attr & kReparsePointAttr) == 0 ? kFolderAttr : 0;
    return entries;
}
