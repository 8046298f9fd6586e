// The window contract run against the native Windows window, under Wine
// and a virtual X server. The driver does what a user's mouse and keyboard
// make Windows do: a button is clicked with BM_CLICK, a link gets the mouse
// press that makes it send STN_CLICKED, an item of the popup menu comes as
// its WM_COMMAND, Enter goes through the message loop's PreTranslate, and a
// drop is an Explorer HDROP sent to the window that takes files.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <windowsx.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

#include "support/win_driver.h"
#include "win/main_window.h"
#include "win/wide_text.h"
#include "window_contract/scripted_desktop.h"
#include "window_contract/window_driver.h"

namespace {

bool HoldsPaths(TControlId Id) { return (FormControl(Id).Options & coPaths) != 0; }

bool IsMenuItem(TControlId Id) {
    for (const TMenuItemDesc& item : SourceMenuItems())
        if (item.Id == Id) return true;
    return false;
}

// Sends a press and a release of the left button at a point of Hwnd's
// client area, as the mouse does.
void Press(HWND Hwnd, POINT At) {
    const LPARAM at = MAKELPARAM(At.x, At.y);
    SendMessageW(Hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(Hwnd, WM_LBUTTONUP, 0, at);
}

POINT ClientCenter(HWND Hwnd) {
    RECT r{};
    GetClientRect(Hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct TMenuWatched {
    const TWinMainWindow* Window = nullptr;
    TPoint* Place = nullptr;
};

// Watches for the popup menu while a click is answered: the menu runs its
// own modal loop, which dispatches this thread's timers. The menu's place
// is noted (the window's client area, 96-DPI pixels) and the menu closed.
class TMenuWatch {
public:
    TMenuWatch(const TWinMainWindow& Window, TPoint& Place) {
        watched_ = {&Window, &Place};
        timer_ = SetTimer(nullptr, 0, 10, &TMenuWatch::Tick);
    }
    ~TMenuWatch() {
        KillTimer(nullptr, timer_);
        watched_ = {};
    }
    TMenuWatch(const TMenuWatch&) = delete;
    TMenuWatch& operator=(const TMenuWatch&) = delete;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (!watched_.Window) return;
        const HWND menu = FindWindowW(L"#32768", nullptr);
        if (!menu || !IsWindowVisible(menu)) return;
        RECT r{};
        GetWindowRect(menu, &r);
        POINT at{r.left, r.top};
        ScreenToClient(watched_.Window->Handle(), &at);
        const int dpi = static_cast<int>(watched_.Window->Dpi());
        *watched_.Place = {MulDiv(at.x, 96, dpi), MulDiv(at.y, 96, dpi)};
        EndMenu();
    }
    static inline TMenuWatched watched_;
    UINT_PTR timer_ = 0;
};

class TWinDriver : public TWindowDriver {
public:
    TWinDriver() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~TWinDriver() override {
        window_.reset();
        CoUninitialize();
    }

    void Open(const TDriverOptions& Options) override {
        window_.reset();
        desktop_ = std::make_shared<TScriptedDesktop>(Dialogs);
        menuAt_ = {-1, -1};
        TWinWindowOptions options;
        options.ExeDir = Options.ExeDir;
        options.IniPath = Options.IniPath;
        options.Clock = Options.Clock;
        options.Desktop = desktop_;
        options.RunThreadStart = Options.RunThreadStart;
        options.QuitOnClose = false;
        window_ = std::make_unique<TWinMainWindow>(options);
        lastTexts_.clear();
        SetWindowSubclass(window_->Handle(), &TWinDriver::Closing, 1, reinterpret_cast<DWORD_PTR>(this));
        ShowWindow(window_->Handle(), SW_SHOW);
        SetForegroundWindow(window_->Handle());
        PumpMessages(window_.get(), {}, 50);
    }
    // The close box's message, answered at once.
    void Close() override { SendMessageW(window_->Handle(), WM_CLOSE, 0, 0); }
    bool IsOpen() const override { return window_ && IsWindow(window_->Handle()); }
    TMainForm& Form() override { return window_->Form(); }

    // A closed window's texts as it last showed them.
    std::string Text(TControlId Id) const override {
        if (!IsOpen()) return lastTexts_.count(Id) ? lastTexts_.at(Id) : std::string();
        std::string lines;
        for (const char c : Narrow(TextOf(Handle(Id))))
            if (c != '\r') lines += c;
        return lines;
    }
    void SetText(TControlId Id, const std::string& Text) override {
        SetWindowTextW(Handle(Id), (HoldsPaths(Id) ? FromPathW(Text) : Widen(Text)).c_str());
    }
    bool Checked(TControlId Id) const override { return Button_GetCheck(Handle(Id)) == BST_CHECKED; }
    void SetChecked(TControlId Id, bool On) override {
        if (Checked(Id) != On) Click(Id);
    }
    bool Enabled(TControlId Id) const override { return IsWindowEnabled(Handle(Id)) != FALSE; }
    int Selection(TControlId Id) const override {
        switch (FormControl(Id).Kind) {
            case TControlKind::PageControl: return TabCtrl_GetCurSel(Handle(Id));
            case TControlKind::ProgressBar: return static_cast<int>(SendMessageW(Handle(Id), PBM_GETPOS, 0, 0));
            default: break;
        }
        for (const TControlDesc& item : FormControls())
            if (item.Parent == Id && item.Kind == TControlKind::RadioItem && Checked(item.Id)) return ItemIndex(item.Id);
        return -1;
    }
    // A press on the page's tab.
    void ShowPage(TControlId Page) override {
        const HWND tabs = Handle(FormControl(Page).Parent);
        RECT r{};
        TabCtrl_GetItemRect(tabs, PageIndex(Page), &r);
        Press(tabs, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    TControlId Focus() const override {
        for (HWND focus = GetFocus(); focus && focus != window_->Handle(); focus = GetParent(focus))
            for (const TControlDesc& desc : FormControls())
                if (Handle(desc.Id) == focus) return desc.Id;
        return TControlId::frmMain;
    }
    void SetFocus(TControlId Id) override { ::SetFocus(Handle(Id)); }

    // A disabled control takes no click.
    void Click(TControlId Id) override {
        if (IsMenuItem(Id)) {
            SendMessageW(window_->Handle(), WM_COMMAND, MAKEWPARAM(CommandId(Id), 0), 0);
            return;
        }
        const HWND control = Handle(Id);
        if (!IsWindowEnabled(control)) return;
        const TMenuWatch watch(*window_, menuAt_);
        if (FormControl(Id).Kind == TControlKind::Link)
            Press(control, ClientCenter(control));
        else
            SendMessageW(control, BM_CLICK, 0, 0);
    }
    // A key press through the message loop, as it comes from the queue.
    void PressEnter() override {
        const UINT scan = MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC);
        for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
            MSG msg{};
            msg.hwnd = GetFocus() ? GetFocus() : window_->Handle();
            msg.message = message;
            msg.wParam = VK_RETURN;
            msg.lParam = 1 | (static_cast<LPARAM>(scan) << 16) | (message == WM_KEYUP ? 0xC0000000L : 0);
            msg.time = GetTickCount();
            if (!window_->PreTranslate(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    // Explorer drops onto the innermost window that takes files, at the
    // control's middle; the window tells nothing back, so the drop was
    // taken when the control's text changed.
    bool Drop(TControlId Id, const std::vector<std::string>& Paths) override {
        const HWND control = Handle(Id);
        HWND target = control;
        while (target && !(GetWindowLongPtrW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) target = GetParent(target);
        if (!target) return false;
        POINT at = ClientCenter(control);
        MapWindowPoints(control, target, &at, 1);
        const std::wstring before = TextOf(control);
        SendMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(Paths, at)), 0);
        return TextOf(control) != before;
    }
    TPoint TakeMenu() override { return std::exchange(menuAt_, TPoint{-1, -1}); }

    bool WaitUntil(const std::function<bool()>& Done, int Milliseconds) override {
        return PumpMessages(window_.get(), Done, Milliseconds);
    }

    int Beeps() const override { return desktop_->beeps; }
    std::vector<std::string> Urls() const override { return desktop_->urls; }

private:
    HWND Handle(TControlId Id) const { return window_->ControlHandle(Id); }

    // Keeps the controls' texts when the window goes: its controls are
    // still there when it is told.
    static LRESULT CALLBACK Closing(HWND Hwnd, UINT Msg, WPARAM W, LPARAM L, UINT_PTR, DWORD_PTR Data) {
        if (Msg == WM_DESTROY) {
            auto* self = reinterpret_cast<TWinDriver*>(Data);
            for (const TControlDesc& desc : FormControls()) self->lastTexts_[desc.Id] = self->Text(desc.Id);
            RemoveWindowSubclass(Hwnd, &TWinDriver::Closing, 1);
        }
        return DefSubclassProc(Hwnd, Msg, W, L);
    }

    std::unique_ptr<TWinMainWindow> window_;
    std::shared_ptr<TScriptedDesktop> desktop_;
    TPoint menuAt_{-1, -1};
    std::map<TControlId, std::string> lastTexts_;
};

}  // namespace

std::unique_ptr<TWindowDriver> MakeWindowDriver() { return std::make_unique<TWinDriver>(); }
