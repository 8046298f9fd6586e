// The Windows half's own helpers: UTF-16 texts for the wide API, the
// system's form of a path, and error texts.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

std::wstring Wide(std::string_view Utf8);
std::string Utf8(std::wstring_view Text);

// A path of the program as the wide API takes it: UTF-16 with '\' between
// its parts; a path too long for the plain API becomes an absolute one with
// the "\\?\" prefix, which lifts the limit of 260 characters.
std::wstring WidePath(const std::string& Path);
// The program's path of a name the system gave.
std::string ProgramPath(std::wstring_view Name);

// A name that stands for a device in every folder (CON, NUL, COM1...).
bool IsDeviceName(std::string_view Name);

// The error text of a Windows error, in the words the POSIX half uses for
// the same error, so that logs read alike on both systems.
std::string ErrorText(DWORD Error);

// Closes a handle when it goes out of scope.
struct THandle {
    explicit THandle(HANDLE H) : h(H) {}
    ~THandle() {
        if (h != INVALID_HANDLE_VALUE && h != nullptr) ::CloseHandle(h);
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    HANDLE h;
};
