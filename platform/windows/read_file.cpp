/*
 * Reads one regular disk file through a handle that the object holds between calls. Open lets go
 * of an earlier file first and sets the handle only once the file has passed its checks; when it
 * returns false, error_ has the reason. Read and Seek work on that handle, so they need a
 * successful Open before them.
 */
#include "platform/read_file.h"

#include <windows.h>

#include "platform/exceptions.h"
#include "platform/path_names.h"
#include "platform/strutils.h"
#include "platform/windows/wide.h"

bool TReadFile::Open(const std::string& Path) {
    Close();
    path_ = Path;
    // Others may go on reading and writing it; only a regular file is read
    // (a device such as CON or COM1 would stall the program).
    const HANDLE h = ::CreateFileW(WidePath(Path).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error_ = ::ErrorText(::GetLastError());
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ::CloseHandle(h);
        error_ = ::ErrorText(ERROR_INVALID_PARAMETER);
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    // Widened before the shift, as the halves have 32 bits: high 1 and low 5 give 4294967301.
    size_ = static_cast<std::int64_t>((std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    return true;
}

void TReadFile::Close() {
    if (handle_ != kNoHandle) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = kNoHandle;
    size_ = 0;
}

// May return less than N, so a caller that needs an exact count loops; 0 for a nonzero N means the
// end.
std::size_t TReadFile::Read(char* Dest, std::size_t N) {
    // The system takes a 32-bit count: without the cap, an N of 4 GiB would become 0 and look like
    // the end of the file.
    const DWORD want = N > 0x40000000 ? 0x40000000 : static_cast<DWORD>(N);
    DWORD got = 0;
    if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), Dest, want, &got, nullptr))
        throw EInOutError(Format("Cannot read file \"%s\"", {PathForLog(path_)}), ::ErrorText(::GetLastError()));
    return got;
}

bool TReadFile::Seek(std::int64_t Pos) {
    LARGE_INTEGER to;
    to.QuadPart = Pos;
    return Pos >= 0 && ::SetFilePointerEx(reinterpret_cast<HANDLE>(handle_), to, nullptr, FILE_BEGIN) != 0;
}
