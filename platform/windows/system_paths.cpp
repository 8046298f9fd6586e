#include "platform/system_paths.h"

#include <windows.h>

#include <array>

#include "platform/files.h"
#include "platform/windows/wide.h"

std::string ProgramFolder() {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return ".\\";
        if (n < buf.size()) {
            buf.resize(n);
            break;
        }
        buf.resize(buf.size() * 2);
    }
    // The long form as GetModuleFileNameW may give it is the program's own
    // path without its prefix.
    if (buf.starts_with(L"\\\\?\\UNC\\")) buf = L"\\\\" + buf.substr(8);
    else if (buf.starts_with(L"\\\\?\\")) buf = buf.substr(4);
    return ExtractFilePath(ProgramPath(buf));
}

bool FolderWritable(const std::string& Folder) {
    // Rights, a read-only medium and a protected folder such as Program
    // Files are all asked at once by creating a file, which goes at once.
    const std::wstring probe = WidePath(IncludeTrailingPathDelimiter(Folder) + ".tramlo-probe");
    const HANDLE h = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_EXISTS;
    ::CloseHandle(h);
    return true;
}

namespace {

// An environment variable (UTF-8), or empty.
std::string Environment(const wchar_t* Name) {
    std::wstring buf(MAX_PATH, L'\0');
    DWORD n = ::GetEnvironmentVariableW(Name, buf.data(), static_cast<DWORD>(buf.size()));
    if (n >= buf.size()) {
        buf.resize(n);
        n = ::GetEnvironmentVariableW(Name, buf.data(), static_cast<DWORD>(buf.size()));
    }
    if (n == 0 || n >= buf.size()) return {};
    buf.resize(n);
    return ProgramPath(buf);
}

}  // namespace

std::string UserHomeFolder() { return Environment(L"USERPROFILE"); }

std::vector<std::string> SystemProgramFolders() {
    // ProgramW6432 is the 64-bit Program Files whatever the program's own.
    std::vector<std::string> folders;
    for (const wchar_t* name : {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432", L"SystemRoot"})
        if (std::string folder = Environment(name); !folder.empty()) folders.push_back(std::move(folder));
    return folders;
}

namespace {

// The path with '\\' for each separator.
std::wstring Backslashed(std::string_view Path) {
    std::wstring wide = Wide(Path);
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return wide;
}

}  // namespace

bool PathInFolder(std::string_view Path, std::string_view Folder) {
    const std::wstring path = Backslashed(Path);
    std::wstring folder = Backslashed(Folder);
    while (folder.size() > 1 && folder.back() == L'\\') folder.pop_back();
    if (folder.empty() || path.size() < folder.size()) return false;
    if (::CompareStringOrdinal(path.data(), static_cast<int>(folder.size()), folder.data(),
                               static_cast<int>(folder.size()), TRUE) != CSTR_EQUAL)
        return false;
    return path.size() == folder.size() || folder.back() == L'\\' || path[folder.size()] == L'\\';
}

std::string UserSettingsFolder() {
    // %APPDATA%\Tramlo: the roaming application data of the user.
    const std::string appData = Environment(L"APPDATA");
    return appData.empty() ? appData : IncludeTrailingPathDelimiter(appData) + "Tramlo";
}

bool IsDeviceName(std::string_view Name) {
    // With any extension and in any letter case; blanks before the
    // extension are dropped as the system drops them. The name is the
    // system's (UTF-8): the superscript digits ¹ ² ³ count as digits.
    std::string base(Name.substr(0, Name.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    static const std::array<std::string_view, 7> kDevices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    for (const std::string_view d : kDevices)
        if (base == d) return true;
    if (!base.starts_with("COM") && !base.starts_with("LPT")) return false;
    const std::string_view number = std::string_view(base).substr(3);
    return (number.size() == 1 && number[0] >= '1' && number[0] <= '9') || number == "\xC2\xB9" ||
           number == "\xC2\xB2" || number == "\xC2\xB3";
}

bool SystemAcceptsFileName(std::string_view Name) {
    // Windows drops a dot or blank at the end of a name, so such a name
    // would be another file's; a device name stands for the device in
    // every folder.
    return !Name.empty() && Name.back() != '.' && Name.back() != ' ' && !IsDeviceName(Name);
}
