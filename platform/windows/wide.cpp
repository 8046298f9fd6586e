/*
 * Converts texts between UTF-8 and the UTF-16 of the wide API, shapes paths for that API and turns
 * Windows error codes into C error texts. Each conversion calls the system twice, first to measure
 * and then to fill a buffer of that size. WidePath builds on Wide and adds the long prefix only
 * where the length calls for it.
 */
#include "platform/windows/wide.h"

#include <cerrno>
#include <cstring>


namespace {

// Paths at least this long (UTF-16 units) take the long form: a folder
// name must leave room for an 8.3 file name below MAX_PATH.
constexpr std::size_t kLongPath = MAX_PATH - 12;

}  // namespace

std::wstring Wide(std::string_view Utf8) {
    // The system call treats a length of 0 as an error, so an empty text is answered here.
    if (Utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), nullptr, 0);
    // The length was passed explicitly, so n counts no terminating zero and the string has exactly
    // the text's units.
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), w.data(), n);
    return w;
}

std::string Utf8(std::wstring_view Text) {
    if (Text.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0,
                                        nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring WidePath(const std::string& Path) {
    std::wstring w = Wide(Path);
    // Done before the prefix test, so that "//?/C:/a" is recognised as a long form already.
    for (wchar_t& c : w)
        if (c == L'/') c = L'\\';
    if (w.size() < kLongPath || w.starts_with(L"\\\\?\\")) return w;
    // The long form takes no relative parts: the full path first.
    const DWORD n = ::GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
    if (n == 0) return w;
    // The measuring call counts the terminating zero, the filling call does not: for a path of 300
    // units n is 301 and got is 300. A got of n or more means that the path no longer fitted, and
    // the plain form is returned.
    std::wstring full(n, L'\0');
    const DWORD got = ::GetFullPathNameW(w.c_str(), n, full.data(), nullptr);
    if (got == 0 || got >= n) return w;
    full.resize(got);
    // Device paths and long forms take no further prefix.
    if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
    // The two leading backslashes give way to the prefix: \\server\share\a becomes
    // \\?\UNC\server\share\a.
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string ProgramPath(std::wstring_view Name) { return Utf8(Name); }

// Several Windows codes share one errno value, and a code not listed reads as a general
// input/output error.
std::string ErrorText(DWORD Error) {
    int err = EIO;
    switch (Error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_PATHNAME:
            err = ENOENT;
            break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            err = EACCES;
            break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            err = ENOSPC;
            break;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            err = EEXIST;
            break;
        case ERROR_FILENAME_EXCED_RANGE:
            err = ENAMETOOLONG;
            break;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
        case ERROR_DIRECTORY:
            err = EINVAL;
            break;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            err = ENOMEM;
            break;
        default:
            break;
    }
    return std::strerror(err);
}
