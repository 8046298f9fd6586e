#include "platform/file_identity.h"

#include <windows.h>

#include "platform/windows/wide.h"

std::optional<TFileId> FileIdOf(const std::string& Path) {
    if (Path.empty()) return std::nullopt;
    // No access asked: the identity is readable also of a file that another
    // program holds open; a folder needs the backup flag to be opened.
    const THandle file(::CreateFileW(WidePath(Path).c_str(), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (file.h == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(file.h, &info)) return std::nullopt;
    return TFileId{info.dwVolumeSerialNumber, (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}
