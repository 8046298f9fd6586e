// The kinds of control the form has, each as Windows draws it: labels and
// links, buttons, check boxes and radio buttons, fields, text views,
// containers (groups, radio groups, pages), the tab control and the
// progress bar; and the window itself.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "win/control.h"

// Makes the control Desc in Parent.
std::unique_ptr<TWinControl> MakeWinControl(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent);
// The files and folders of a drop, the system's names.
std::vector<std::string> DroppedPaths(HDROP Drop);

// A static text; a link is painted in the link colour with the hand cursor
// and is clicked.
class TWinLabel : public TWinControl {
public:
    TWinLabel(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent);
    void Command(int Code) override;
    HBRUSH Color(HDC Dc) override;
    bool SetCursor() override;

protected:
    int CaptionIndent() const override { return 0; }
};

// A push button, or the small "..." button beside a path field.
class TWinButton : public TWinControl {
public:
    TWinButton(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent);
    void Command(int Code) override;
};

// A check box, a radio button or an item of a radio group.
class TWinCheck : public TWinControl {
public:
    TWinCheck(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent);
    bool Checked() const override;
    void SetChecked(bool On) override;
    void Command(int Code) override;

protected:
    int CaptionIndent() const override { return 22; }  // the box, and the button's margin after the caption
};

// A one-line field; a path field takes drops and has the path colour.
class TWinEdit : public TWinControl {
public:
    TWinEdit(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent);
    HBRUSH Color(HDC Dc) override;

private:
    static LRESULT CALLBACK FieldProc(HWND Hwnd, UINT Msg, WPARAM W, LPARAM L, UINT_PTR Id, DWORD_PTR Data);
};

// A memo or the log, as a text view (win/text_view.h). The log takes a
// delivery's entries in one append and shows its newest line.
class TWinTextView : public TWinControl {
public:
    TWinTextView(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent);
    void SetText(const std::string& Text) override;
    void AppendText(const std::string& Text) override;
    void Flush() override;
    bool KeepsKeys() const override { return true; }

private:
    std::wstring pending_;
};

// The window class of the containers' panels, which the main window
// registers: a panel passes its controls' messages on to the window.
inline constexpr const wchar_t* kPanelClass = L"TramloPanel";

// A group box, a radio group or a page: a panel that holds its controls;
// a group's frame with its caption lies under them.
class TWinPanel : public TWinControl {
public:
    TWinPanel(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent);
    std::string Text() const override;
    void SetText(const std::string& Text) override;
    // A radio group's chosen item.
    int Selection() const override;
    void SetSelection(int Index) override;
    void UseFonts(const TWinFonts& Fonts) override;
    void Move(TPlace Place, TRoom Room) override;

private:
    HWND frame_ = nullptr;
};

// The tabs; each page is shown when its tab is chosen.
class TWinTabs : public TWinControl {
public:
    TWinTabs(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent);
    // A page, with its tab.
    void Adopt(TWinControl& Page) override;
    int Selection() const override;
    void SetSelection(int Index) override;
    void Notify(const NMHDR& Header) override;
    int Pages() const { return static_cast<int>(children_.size()); }
    // A page's place inside the tab control, in design pixels: the tabs above.
    static constexpr RECT kPageInset{4, 24, 4, 4};

private:
    void ShowPage(int Index);
};

// The progress bar; during a delivery it shows only its last position.
class TWinProgress : public TWinControl {
public:
    TWinProgress(const TControlDesc& Desc, TWinControlHost& Host, HWND Parent);
    int Selection() const override;
    void SetSelection(int Index) override;
    void SetRange(int Min, int Max) override;
    void Flush() override;

private:
    int pending_ = -1;
};

// The window itself: it takes the focus from every control.
class TWinForm : public TWinControl {
public:
    TWinForm(TWinControlHost& Host, HWND Window) : TWinControl(nullptr, Host, Window) {}
    TPlace Place() const override { return {}; }
};
