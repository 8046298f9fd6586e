/*
 * Identifies a file by device and inode, so links to it give the same pair.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

std::optional<TFileId> FileIdOf(const std::string& Path) {
    struct stat st {};
    if (Path.empty() || ::stat(Path.c_str(), &st) != 0) return std::nullopt;
    return TFileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}
