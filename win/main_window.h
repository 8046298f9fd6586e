// TfrmMain as a native Windows window: the shared form drawn with Windows'
// own controls. The window builds one control of each described kind
// (win/control_kinds.h), routes each control's messages to it, and hands
// the form its events.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form/controls.h"
#include "form/main_form.h"
#include "form/window.h"
#include "win/control.h"
#include "win/control_tree.h"

// What the window takes from outside; every member has a working default.
struct TWinWindowOptions {
    std::string ExeDir;   // the executable's folder, with its separator (default: the program's)
    std::string IniPath;  // the settings file (default: SettingsPath(ExeDir))
    TClock Clock;         // the log's clock (default: local time)
    // The dialogs, the beep and the browser (default: Windows' own).
    std::shared_ptr<TDesktop> Desktop;
    std::function<void()> RunThreadStart;  // on a run's thread, before it begins
    bool QuitOnClose = true;               // the program ends with the window
};

class TWinMainWindow : private TWindow {
public:
    // Creates the window (hidden) and runs FormCreate.
    explicit TWinMainWindow(TWinWindowOptions Options = {});
    ~TWinMainWindow() override;
    TWinMainWindow(const TWinMainWindow&) = delete;
    TWinMainWindow& operator=(const TWinMainWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    // A control's window: for a container, the panel its controls stand in.
    HWND ControlHandle(TControlId Id) const { return controls_->Of(Id).Hwnd(); }
    // Posted when a run has reported something for the window's thread: it
    // arms kRunTimer, whose message comes after input and painting.
    static constexpr UINT kRunMessage = WM_APP + 1;
    static constexpr UINT_PTR kRunTimer = 1;
    // Puts the window back to its smallest size after the display made it smaller.
    static constexpr UINT kSmallestSizeMessage = WM_APP + 2;
    // The window's keys (Enter as the form decides, Tab, Ctrl+Tab,
    // Ctrl+PgDn/PgUp) and then the dialog manager's (arrows, Escape); true
    // when the message was taken.
    bool PreTranslate(MSG& Msg);
    // The caption that tells that closing waits for the run.
    static constexpr const char* kCloseWaitsCaption = "Конвертер хистори — закроется после конвертирования";

    TMainForm& Form() { return *form_; }
    // The window's DPI and the design pixels it scales.
    UINT Dpi() const { return dpi_; }
    int Scale(int DesignPixels) const { return MulDiv(DesignPixels, static_cast<int>(dpi_), 96); }
    // A control's place in the window's client area, in design pixels for
    // the current size.
    TPlace DesignPlaceOf(TControlId Id) const { return controls_->Of(Id).Place(); }
    // A control's tooltip as Windows holds it.
    std::wstring HintOf(TControlId Id) const { return controls_->HintOf(Id); }

    // The window procedures of the window and of its containers.
    static LRESULT CALLBACK WindowProc(HWND Hwnd, UINT Msg, WPARAM W, LPARAM L);
    static LRESULT CALLBACK PanelProc(HWND Hwnd, UINT Msg, WPARAM W, LPARAM L);

private:
    LRESULT Handle(UINT Msg, WPARAM W, LPARAM L);
    void Command(int Id, int Code);
    // The window's smallest outer size: the design's client area.
    POINT SmallestSize() const;
    // A drop on the window goes to the path field under its point; elsewhere
    // it is refused.
    void DropOnWindow(HDROP Drop);

    // The run's side (main_window_run.cpp): deliveries in slices after input
    // and painting, and input that waited through a run dropped.
    void ArmRunTimer();
    void DeliverRunSlice();
    void DropInputOfTheRun();
    void CloseRequested();

    // The keyboard (main_window_keys.cpp).
    bool HandleKey(const MSG& Msg);
    void FocusNextControl(bool Back);
    void SelectPage(int Index);

    TWinControl& ControlOf(TControlId Id) const { return controls_->Of(Id); }
    // The control whose window Hwnd is; nullptr for none (and while the controls are made).
    TWinControl* ControlAt(HWND Hwnd) const { return controls_ ? controls_->At(Hwnd) : nullptr; }
    void Dropped(TControlId Id, const std::vector<std::string>& Paths);

    // TWindow: the controls are the form's; the popup menu, the thread's
    // wake-up and closing are the window's.
    TWindowControl& Control(TControlId Id) const override { return ControlOf(Id); }
    TControlId Focus() const override;
    void PopupMenu(TControlId Menu, TPoint At) override;
    void Wake() override;
    void Close() override;

    TWinWindowOptions options_;
    HWND hwnd_ = nullptr;
    TWinControlHost host_;  // what the controls ask of the window
    UINT dpi_ = 96;
    std::unique_ptr<TWinControls> controls_;
    std::unique_ptr<TMainForm> form_;
    HWND lastFocus_ = nullptr;             // the focused control when the window was last deactivated
    std::atomic<bool> wakePosted_{false};  // kRunMessage is on its way
    bool runTimerArmed_ = false;
    bool delivering_ = false;  // log entries and the bar's position wait for the end of the slice
};

// Registers the window classes and loads the common controls; once per process.
void RegisterWindowClasses(HINSTANCE Instance);
