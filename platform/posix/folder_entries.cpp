#include "platform/folder_entries.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/files.h"

std::vector<TFolderEntry> ListFolder(const std::string& Folder) {
    std::vector<TFolderEntry> entries;
    const std::string sysFolder = IncludeTrailingPathDelimiter(Folder);
    DIR* dir = ::opendir(sysFolder.c_str());
    if (!dir) return entries;
    std::vector<std::string> names;
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        const std::string full = sysFolder + name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0) continue;  // gone since it was listed
        int attr = 0;
        if (S_ISLNK(st.st_mode)) {
            // A link is never entered (it may lead back up the tree); it is
            // listed like a file whether or not it points at one.
            attr |= kReparsePointAttr;
            struct stat target {};
            if (::stat(full.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) attr |= kFolderAttr;
        } else if (S_ISDIR(st.st_mode)) {
            // Read-only never applies to a folder: a folder of a card or disk
            // mounted read-only, or of another user, is searched all the same.
            attr |= kFolderAttr;
        } else if (::access(full.c_str(), W_OK) != 0) {
            attr |= kReadOnlyAttr;
        }
        if (name[0] == '.') attr |= kHiddenAttr;
        entries.push_back({name, attr});
    }
    return entries;
}
