// What the window contract does to a window and reads from it, as a user
// would, in the same terms for every window: each window's test program
// gives a driver that carries these over to its window (MakeWindowDriver).
//
// Texts are UTF-8, those of the path fields the system's names; the lines
// of a memo are separated by LF.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form/main_form.h"
#include "platform/datetime.h"

// A dialog that the window opened: "odJPath", "odViewer" or "folder".
struct TDialogAsk {
    std::string Dialog;
    std::string StartFolder;
    std::string Title;  // a folder picker's
    bool NewFolderButton = false;
    bool operator==(const TDialogAsk&) const = default;
};

// The answers that the window's dialogs give, and the dialogs it opened.
struct TDialogScript {
    std::vector<std::string> Files;  // an open-file dialog's; empty: cancelled
    std::string Folder;              // a folder picker's; empty: cancelled
    std::vector<TDialogAsk> Asks;
};

struct TDriverOptions {
    std::string ExeDir;
    std::string IniPath;
    TClock Clock;
    std::function<void()> RunThreadStart;
};

class TWindowDriver {
public:
    virtual ~TWindowDriver() = default;

    // Opens the window, shown and active; a window opened before is gone.
    virtual void Open(const TDriverOptions& Options) = 0;
    // Asks the window to close, as its close box does.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The form behind the window.
    virtual TMainForm& Form() = 0;

    virtual std::string Text(TControlId Id) const = 0;
    // Types Text into a field in place of what it held.
    virtual void SetText(TControlId Id, const std::string& Text) = 0;
    virtual bool Checked(TControlId Id) const = 0;
    // Ticks or clears a check box, or chooses a radio button.
    virtual void SetChecked(TControlId Id, bool On) = 0;
    virtual bool Enabled(TControlId Id) const = 0;
    // The chosen item of a radio group, the page shown, a progress bar's position.
    virtual int Selection(TControlId Id) const = 0;
    // Shows a page of the page control, as a click on its tab does.
    virtual void ShowPage(TControlId Page) = 0;
    virtual TControlId Focus() const = 0;
    virtual void SetFocus(TControlId Id) = 0;

    // Clicks a button, a link or an item of the popup menu, with the mouse.
    virtual void Click(TControlId Id) = 0;
    // Presses Enter where the focus is.
    virtual void PressEnter() = 0;
    // Drops Paths onto a control, from a file manager; whether it took them.
    virtual bool Drop(TControlId Id, const std::vector<std::string>& Paths) = 0;
    // Where the popup menu is shown (the window's client area); {-1, -1}
    // when it is not shown. Hides it.
    virtual TPoint TakeMenu() = 0;

    // Lets the window work (its thread takes its events) until Done, for at
    // most Milliseconds; whether Done came.
    virtual bool WaitUntil(const std::function<bool()>& Done, int Milliseconds = 30000) = 0;

    // What the window asked of the system since it was opened.
    virtual int Beeps() const = 0;
    virtual std::vector<std::string> Urls() const = 0;
    TDialogScript Dialogs;
};

// The driver of the window under test; each test program defines it.
std::unique_ptr<TWindowDriver> MakeWindowDriver();
