/*
 * Answers where the program, its user's home and its settings lie, and tests folders for write
 * access and containment. The settings folder falls back on the home folder, so without a usable
 * XDG_CONFIG_HOME an empty home makes it empty too.
 */
#include "platform/system_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/files.h"

std::string ProgramFolder() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    // readlink cuts a long path without an error, so a full buffer counts as failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return "./";
    return ExtractFilePath(std::string(buf, static_cast<std::size_t>(n)));
}

bool FolderWritable(const std::string& Folder) {
    return ::access(IncludeTrailingPathDelimiter(Folder).c_str(), W_OK) == 0;
}

std::vector<std::string> SystemProgramFolders() { return {"/usr", "/opt", "/bin", "/sbin"}; }

bool PathInFolder(std::string_view Path, std::string_view Folder) {
    while (Folder.size() > 1 && Folder.back() == '/') Folder.remove_suffix(1);
    if (Folder.empty() || !Path.starts_with(Folder)) return false;
    // The match must end at a whole name: "/opt" holds "/opt/a" but not "/optical".
    return Path.size() == Folder.size() || Folder == "/" || Path[Folder.size()] == '/';
}

std::string UserHomeFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !home[0]) return {};
    return home;
}

std::string UserSettingsFolder() {
    // The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative value is ignored, as the XDG rules ask.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tramlo";
    const std::string home = UserHomeFolder();
    return home.empty() ? home : home + "/.config/tramlo";
}

bool SystemAcceptsFileName(std::string_view) { return true; }
