// The dialogs through which the window asks for files and folders: Windows'
// own, behind an interface so that tests can give the answers.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class TWinDialogs {
public:
    virtual ~TWinDialogs() = default;
    // odJPath: one or more existing files; empty when cancelled.
    virtual std::vector<std::wstring> OpenSourceFiles(HWND Owner) = 0;
    // odViewer: one existing file; empty when cancelled.
    virtual std::wstring OpenViewerFile(HWND Owner) = 0;
    // A folder picker with Title, starting at the computer; empty when cancelled.
    virtual std::wstring PickFolder(HWND Owner, const std::wstring& Title) = 0;
};

// The common item dialogs (IFileOpenDialog).
class TSystemWinDialogs : public TWinDialogs {
public:
    std::vector<std::wstring> OpenSourceFiles(HWND Owner) override;
    std::wstring OpenViewerFile(HWND Owner) override;
    std::wstring PickFolder(HWND Owner, const std::wstring& Title) override;
};

// The filter entries as the dialogs show them: "Motorola RMS (*.rms)" and
// "*.rms"; the J[i]mm entry's mask stands as it is.
struct TWinFilter {
    std::wstring Name;
    std::wstring Pattern;
};
std::vector<TWinFilter> WinSourceFilters();
std::vector<TWinFilter> WinViewerFilters();
