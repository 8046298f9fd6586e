// A control of the form as a Windows window: the form's operations on it
// (TWindowControl) and the messages its window sends to the main window,
// which hands each to the control it is about. One class for each kind of
// control (win/control_kinds.h) adds what its kind does.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "form/window.h"

// What a control asks of the window it stands in.
struct TWinControlHost {
    HWND Window = nullptr;
    HWND Tooltip = nullptr;
    // Device pixels for design pixels at the window's DPI.
    std::function<int(int DesignPixels)> Pixels;
    // The control was clicked, or Paths were dropped onto it.
    std::function<void(TControlId Id)> Clicked;
    std::function<void(TControlId Id, const std::vector<std::string>& Paths)> Dropped;
    // A delivery of what a run reported is under way: what it shows is
    // shown at its end (Flush).
    std::function<bool()> Delivering;
};

// The window's fonts at its DPI.
struct TWinFonts {
    HFONT Normal = nullptr;
    HFONT Bold = nullptr;
    HFONT LogBold = nullptr;
    HFONT Link = nullptr;
};

class TWinControl : public TWindowControl {
public:
    // Desc: nullptr for the window itself.
    TWinControl(const TControlDesc* Desc, TWinControlHost& Host, HWND Hwnd = nullptr);
    ~TWinControl() override;
    TWinControl(const TWinControl&) = delete;
    TWinControl& operator=(const TWinControl&) = delete;

    // The control's window; for a container the panel its controls stand in.
    HWND Hwnd() const { return hwnd_; }
    const TControlDesc& Desc() const { return *desc_; }
    TControlId Id() const { return desc_ ? desc_->Id : TControlId::frmMain; }
    // Its place for the window's current size, in design pixels.
    TPlace DesignPlace() const { return design_; }
    // Takes Child into the container.
    virtual void Adopt(TWinControl& Child);

    // TWindowControl: what every kind does alike.
    std::string Text() const override;
    void SetText(const std::string& Text) override;
    void SetHint(const std::string& Hint) override;
    bool Enabled() const override;
    void SetEnabled(bool On) override;
    bool Visible() const override;
    void SetVisible(bool On) override;
    void SetFocus() override;
    TPlace Place() const override;

    // The messages about the control.
    // WM_COMMAND with its notification code.
    virtual void Command(int) {}
    virtual void Notify(const NMHDR&) {}
    // WM_CTLCOLOR*: the brush it is painted with, or nullptr for the default.
    virtual HBRUSH Color(HDC) { return nullptr; }
    // WM_SETCURSOR over it: whether it set the cursor.
    virtual bool SetCursor() { return false; }
    // The end of a delivery: shows what it held back.
    virtual void Flush() {}
    // It keeps Enter and selects nothing when Tab enters it (the memos).
    virtual bool KeepsKeys() const { return false; }

    // Gives it the font its description names.
    virtual void UseFonts(const TWinFonts& Fonts);
    // Puts it at Place (design pixels) in its container. A caption that
    // the font given does not fit takes the room its container has around
    // it: to the side it is not anchored to, then below; only then a
    // smaller font.
    struct TRoom {
        int Side = 0;   // beside it, on the side it may grow to
        int Below = 0;  // under it
    };
    virtual void Move(TPlace Place, TRoom Room);
    // Whether it grows to the left when its caption needs more room.
    bool GrowsLeft() const;

protected:
    // Makes the control's window in Parent, with its command id Id.
    void MakeWindow(const wchar_t* Class, DWORD Style, DWORD ExStyle, const std::wstring& Text, HWND Parent,
                    int Id);
    // The room before the caption (a check box's box), in design pixels;
    // -1 for a control whose caption is not fitted.
    virtual int CaptionIndent() const { return -1; }
    bool HoldsPaths() const;

    const TControlDesc* desc_;
    TWinControlHost& host_;
    HWND hwnd_;
    HFONT font_ = nullptr;       // the font given
    HFONT ownFont_ = nullptr;    // a smaller one that fits its caption, or nullptr
    TPlace design_{};
    TWinControl* parent_ = nullptr;
    std::vector<TWinControl*> children_;

private:
    // Fits the caption in Place with Room; returns the place it takes.
    TPlace Fit(TPlace Place, TRoom Room);
    SIZE Measure(HFONT Font, int Width, bool Wrap) const;
};

// A window's text, a control's as it shows it.
std::wstring WindowText(HWND Hwnd);

// The command id of a control or a menu item.
inline int CommandId(TControlId Id) { return 100 + static_cast<int>(Id); }
