// The system's services that the form asks for: the file dialogs and folder
// pickers, the beep and the browser. Each window gives its toolkit's; tests
// give answers of their own.
#pragma once

#include <string>
#include <vector>

#include "form/file_filters.h"

// An open-file dialog as the form asks for it.
struct TOpenFileDialog {
    const char* Name;  // "odJPath", "odViewer"
    std::vector<TFileFilter> Filters;
    bool Multiple = false;    // one or more files
    std::string StartFolder;  // the system's name
};

// A folder picker as the form asks for it.
struct TFolderDialog {
    const char* Title;  // UTF-8
    bool NewFolderButton = false;
    std::string StartFolder;  // the system's name
};

class TDesktop {
public:
    virtual ~TDesktop() = default;
    // The chosen files (the system's names), in the dialog's order; nothing
    // when the user cancels.
    virtual std::vector<std::string> OpenFiles(const TOpenFileDialog& Dialog) = 0;
    // The chosen folder (the system's name); empty when the user cancels.
    virtual std::string PickFolder(const TFolderDialog& Dialog) = 0;
    virtual void Beep() = 0;
    // Opens a web address in the system's browser.
    virtual void OpenUrl(const std::string& Url) = 0;
};
