/*
 * Lists a folder by the kind that readdir reports, which saves a system call per entry where the
 * file system fills it in.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/folder_entries.h"

std::vector<TFolderEntry> ListFolderKinds(const std::string& Folder) {
    std::vector<TFolderEntry> entries;
    const std::string sysFolder = IncludeTrailingPathDelimiter(Folder);
    DIR* dir = ::opendir(sysFolder.c_str());
    if (!dir) return entries;
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        bool folder = d->d_type == DT_DIR;
        if (d->d_type == DT_UNKNOWN) {
            // A file system that leaves the kind to a look at the entry.
            struct stat st {};
            // lstat does not follow links, so a link to a folder stays 0, as does an entry that
            // has vanished meanwhile.
            folder = ::lstat((sysFolder + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back({name, folder ? kFolderAttr : 0});
    }
    ::closedir(dir);
    // std::string compares chars as unsigned, which gives the byte order that ListFolder has.
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return a.Name < b.Name; });
    return entries;
}
