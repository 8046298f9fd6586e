#include "platform/file_permissions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

// The process's umask, read where Linux tells it (from 4.7 on) without
// changing it; elsewhere set and restored at once.
mode_t ProcessUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::strncmp(line, "Umask:", 6) == 0 && std::sscanf(line + 6, "%o", &mask) == 1;
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

}  // namespace

bool CopyPermissions(const std::string& SysPath, std::intptr_t Handle) {
    const int Fd = static_cast<int>(Handle);
    struct stat st {};
    if (::stat(SysPath.c_str(), &st) != 0) return false;
    // Owner and group first: a change of owner clears the set-id bits. A
    // process that may not give the file away keeps it, and at least the
    // group where it belongs to it.
    bool sameOwner = ::fchown(Fd, st.st_uid, st.st_gid) == 0;
    if (!sameOwner) sameOwner = ::fchown(Fd, static_cast<uid_t>(-1), st.st_gid) == 0 && st.st_uid == ::geteuid();
    // Set-id bits only go with the file's own owner and group.
    const mode_t mode = st.st_mode & (sameOwner ? 07777 : 01777);
    return ::fchmod(Fd, mode) == 0;
}

void GiveNewFilePermissions(std::intptr_t Handle) {
    ::fchmod(static_cast<int>(Handle), 0666 & ~ProcessUmask());
}
