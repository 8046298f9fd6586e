// What a window gives the form: operations on its controls, each named by
// its TControlId, and the services of its toolkit. The window builds its
// controls from the form's description (form/controls.h) and hands every
// control's events to TMainForm; the form decides everything else.
//
// Texts are ANSI, except those of coPaths controls, which are the system's
// names (platform/path_names.h), and hints, which are UTF-8; line breaks are
// CR LF or LF. Everything is called on the window's thread, but Wake.
#pragma once

#include <string>
#include <vector>

#include "form/controls.h"
#include "form/file_filters.h"

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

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

class TWindow {
public:
    virtual ~TWindow() = default;

    // A field's text, a memo's whole text, a caption.
    virtual std::string Text(TControlId Id) const = 0;
    virtual void SetText(TControlId Id, const std::string& Text) = 0;
    // Appends Text at the end of a memo or a log; a log shows it.
    virtual void AppendText(TControlId Id, const std::string& Text) = 0;
    virtual void SetHint(TControlId Id, const std::string& Hint) = 0;
    // A check box's or a radio button's state.
    virtual bool Checked(TControlId Id) const = 0;
    virtual void SetChecked(TControlId Id, bool On) = 0;
    virtual bool Enabled(TControlId Id) const = 0;
    virtual void SetEnabled(TControlId Id, bool On) = 0;
    virtual bool Visible(TControlId Id) const = 0;
    virtual void SetVisible(TControlId Id, bool On) = 0;
    // The control that holds the keyboard focus; frmMain when none does.
    virtual TControlId Focus() const = 0;
    // Puts the focus into Id; frmMain takes it from every control.
    virtual void SetFocus(TControlId Id) = 0;
    // The chosen item of a radio group (-1: none), the page shown by a page
    // control, a progress bar's position.
    virtual int Selection(TControlId Id) const = 0;
    virtual void SetSelection(TControlId Id, int Index) = 0;
    // A progress bar's range.
    virtual void SetRange(TControlId Id, int Min, int Max) = 0;
    // Where the control stands in the window's client area, in pixels at
    // 96 DPI.
    virtual TPlace Place(TControlId Id) const = 0;

    // The toolkit's dialogs: the chosen files or folder, nothing when the
    // user cancels.
    virtual std::vector<std::string> OpenFiles(const TOpenFileDialog& Dialog) = 0;
    virtual std::string PickFolder(const TFolderDialog& Dialog) = 0;
    // Pops the menu up at At (the client area, pixels at 96 DPI); an item
    // chosen then is clicked (TMainForm::Click).
    virtual void PopupMenu(TControlId Menu, TPoint At) = 0;
    virtual void Beep() = 0;
    // Opens a web address in the system's browser.
    virtual void OpenUrl(const std::string& Url) = 0;
    // Called on any thread: the window's thread should call
    // TMainForm::Deliver soon.
    virtual void Wake() = 0;
    // Closes the window, which asks TMainForm::CloseQuery first.
    virtual void Close() = 0;
};
