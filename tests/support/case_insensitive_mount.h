// A folder on a file system that ignores letter case, as Windows, a FAT card
// or an NTFS disk mounted on Linux are: a tmpfs with casefold (Linux 6.13 on)
// or a FAT image mounted by loop, where the machine allows either (as root).
#pragma once

#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class CaseInsensitiveMount {
public:
    // Mounts at the folder At (which exists); Image is a path for a FAT image.
    CaseInsensitiveMount(const std::string& At, const std::string& Image) : at_(At) {
        if (::geteuid() != 0) {
            why_ = "mounting a file system needs root";
            return;
        }
        if (::mount("tramlo-test", At.c_str(), "tmpfs", 0, "casefold,size=16m") == 0) {
            mounted_ = true;
            // A casefold tmpfs folds the folders that are marked so.
            if (const int fd = ::open(At.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
                int flags = 0;
                if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                    flags |= FS_CASEFOLD_FL;
                    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
                }
                ::close(fd);
            }
        } else {
            const std::string fat = "mkfs.vfat -C '" + Image + "' 8192 >/dev/null 2>&1 && mount -t vfat -o loop,utf8 '" +
                                    Image + "' '" + At + "' >/dev/null 2>&1";
            mounted_ = std::system(fat.c_str()) == 0;
        }
        if (mounted_ && !FoldsCase()) {
            ::umount(at_.c_str());
            mounted_ = false;
        }
        if (!mounted_) why_ = "neither a tmpfs with casefold nor a FAT image (mkfs.vfat, vfat, loop) can be mounted here";
    }
    ~CaseInsensitiveMount() {
        if (mounted_) ::umount(at_.c_str());
    }
    CaseInsensitiveMount(const CaseInsensitiveMount&) = delete;
    CaseInsensitiveMount& operator=(const CaseInsensitiveMount&) = delete;

    bool Mounted() const { return mounted_; }
    // Why nothing is mounted.
    const std::string& Why() const { return why_; }

private:
    bool FoldsCase() const {
        std::ofstream(at_ + "/Probe") << "x";
        struct stat st {};
        const bool folds = ::stat((at_ + "/PROBE").c_str(), &st) == 0;
        std::filesystem::remove(at_ + "/Probe");
        return folds;
    }

    std::string at_;
    bool mounted_ = false;
    std::string why_;
};
#endif
