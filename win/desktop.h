// The system's services as Windows gives them: the common open dialog, the
// folder browser, the beep and the browser.
#pragma once

#include <windows.h>

#include "form/desktop.h"

class TWinDesktop : public TDesktop {
public:
    // Owner: where the window's handle will be, the dialogs' owner.
    explicit TWinDesktop(const HWND* Owner) : owner_(Owner) {}

    // The common item dialog, in the dialog's start folder, with its
    // filters; one or more existing files.
    std::vector<std::string> OpenFiles(const TOpenFileDialog& Dialog) override;
    // The folder browser, at the start folder, with a new-folder button
    // only when the dialog asks for one.
    std::string PickFolder(const TFolderDialog& Dialog) override;
    void Beep() override;
    void OpenUrl(const std::string& Url) override;

private:
    const HWND* owner_;
};

// The filter entries as the dialogs show them: "Motorola RMS (*.rms)" and
// "*.rms"; the J[i]mm entry's mask stands as it is.
struct TWinFilter {
    std::wstring Name;
    std::wstring Pattern;
};
std::vector<TWinFilter> WinFilters(const std::vector<TFileFilter>& Filters);
