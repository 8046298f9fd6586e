// The form's controls as Windows windows: made from the description, each
// in its container, with their fonts, hints and tab order, and placed by
// their anchors for the window's size and DPI.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "win/control.h"

class TWinControls {
public:
    // Makes every control of the form in Window, and their hints.
    TWinControls(HWND Window, TWinControlHost& Host);
    ~TWinControls();
    TWinControls(const TWinControls&) = delete;
    TWinControls& operator=(const TWinControls&) = delete;

    // The control Id; frmMain is the window.
    TWinControl& Of(TControlId Id) const { return *controls_.at(Id); }
    // The control whose window Hwnd is; nullptr for none.
    TWinControl* At(HWND Hwnd) const;
    // Every control, the window first.
    const std::map<TControlId, std::unique_ptr<TWinControl>>& All() const { return controls_; }
    // A control's tooltip as Windows holds it.
    std::wstring HintOf(TControlId Id) const;

    // Makes the fonts for the window's DPI and gives them to the controls;
    // the fonts they had before are deleted afterwards.
    void UpdateFonts();
    // Places every control for the window's client size and DPI.
    void Layout();

private:
    void CreateTooltips();

    HWND window_;
    TWinControlHost& host_;
    HWND tooltip_ = nullptr;
    TWinFonts fonts_;
    std::map<TControlId, std::unique_ptr<TWinControl>> controls_;
    std::map<HWND, TWinControl*> byHandle_;
};
