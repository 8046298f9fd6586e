// A file as the system knows it, whatever the spelling of its path: on a
// file system that ignores letter case (Windows, a FAT card, an NTFS disk
// mounted on Linux) "Bob.txt" and "bob.txt" are one file, and a link or a
// relative path names a file that another path names too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct TFileId {
    std::uint64_t Volume = 0;  // POSIX: the device; Windows: the volume serial number
    std::uint64_t Index = 0;   // POSIX: the inode; Windows: the file index
    bool operator==(const TFileId&) const = default;
};

template <>
struct std::hash<TFileId> {
    std::size_t operator()(const TFileId& Id) const noexcept {
        return std::hash<std::uint64_t>()(Id.Index) ^ (std::hash<std::uint64_t>()(Id.Volume) * 31);
    }
};

// The identity of the file or folder at Path (a link is followed); none
// when there is nothing there or the system does not tell.
std::optional<TFileId> FileIdOf(const std::string& Path);
