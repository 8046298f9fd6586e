// TfrmMain as a native Windows window: the shared form drawn with Windows'
// own controls, its events handed to the form.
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
#include "win/file_dialogs.h"

// What the window takes from outside; every member has a working default.
struct TWinWindowOptions {
    std::string ExeDir;   // the executable's folder, with its separator (default: the program's)
    std::string IniPath;  // the settings file (default: SettingsPath(ExeDir))
    TClock Clock;         // the log's clock (default: local time)
    std::shared_ptr<TWinDialogs> Dialogs;
    std::function<void(const std::wstring& Url)> OpenUrl;  // default: ShellExecuteW
    std::function<void()> Beep;                            // default: MessageBeep
    std::function<void()> RunThreadStart;                  // on a run's thread, before it begins
    bool QuitOnClose = true;                               // the program ends with the window
};

class TWinMainWindow : private TWindow {
public:
    // Creates the window (hidden) and runs FormCreate.
    explicit TWinMainWindow(TWinWindowOptions Options = {});
    ~TWinMainWindow() override;
    TWinMainWindow(const TWinMainWindow&) = delete;
    TWinMainWindow& operator=(const TWinMainWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    // A control by its form name; nullptr for none.
    HWND Control(const char* Name) const;
    // The control's id (its index in FormControls() plus kFirstControlId).
    static int ControlId(const char* Name);
    static constexpr int kFirstControlId = 100;
    // Posted when a run has reported something for the window's thread: it
    // arms kRunTimer, whose message comes after input and painting.
    static constexpr UINT kRunMessage = WM_APP + 1;
    static constexpr UINT_PTR kRunTimer = 1;
    // Puts the window back to its smallest size after the display made it smaller.
    static constexpr UINT kSmallestSizeMessage = WM_APP + 2;
    // The window's keys (Tab, Ctrl+Tab, Ctrl+PgDn/PgUp) and then the dialog
    // manager's (Enter, arrows, Escape); true when the message was taken.
    bool PreTranslate(MSG& Msg);
    // The caption that tells that closing waits for the run.
    static constexpr const char* kCloseWaitsCaption = "Конвертер хистори — закроется после конвертирования";

    TMainForm& Form() { return *form_; }
    // The window's DPI and the design pixels it scales.
    UINT Dpi() const { return dpi_; }
    int Scale(int DesignPixels) const { return MulDiv(DesignPixels, static_cast<int>(dpi_), 96); }
    // A control's place in its container's client area, in design pixels
    // for the current size (unscaled).
    RECT DesignRectOf(const char* Name) const;

    // A control's tooltip as Windows holds it.
    std::wstring HintOf(const char* Name) const;

    void DropFiles(HWND Field, HDROP Drop);

    // The window procedures of the window and of its containers.
    static LRESULT CALLBACK WindowProc(HWND Hwnd, UINT Msg, WPARAM W, LPARAM L);
    static LRESULT CALLBACK PanelProc(HWND Hwnd, UINT Msg, WPARAM W, LPARAM L);

private:
    struct TControl {
        const TControlDesc* Desc;
        HWND Hwnd;      // the control, or the panel of a container
        HWND Frame;     // a group box's frame inside its panel
        RECT Design;    // its place for the current size, design pixels
    };

    static LRESULT CALLBACK FieldProc(HWND Hwnd, UINT Msg, WPARAM W, LPARAM L, UINT_PTR Id, DWORD_PTR Data);
    LRESULT Handle(UINT Msg, WPARAM W, LPARAM L);
    void Command(int Id, int Code);
    void Notify(const NMHDR& Header);
    // The window's smallest outer size: the design's client area.
    POINT SmallestSize() const;
    // A drop on the window goes to the path field under its point; elsewhere
    // it is refused.
    void DropOnWindow(HDROP Drop);

    // The run's side (main_window_run.cpp): deliveries in slices after input
    // and painting, the log appended in bulk, and input that waited through
    // a run dropped.
    void ArmRunTimer();
    void DeliverRunSlice();
    // Shows what a slice delivered: the log's new entries, the bar's position.
    void FlushSlice();
    void DropInputOfTheRun();
    void CloseRequested();

    // The keyboard (main_window_keys.cpp).
    bool HandleKey(const MSG& Msg);
    void FocusNextControl(bool Back);
    void SelectPage(int Index);

    void CreateControls();
    HWND CreateControl(const TControlDesc& Desc, HWND Parent, int Id);
    void CreateTooltips();
    // Makes the fonts for the window's DPI and gives them to the controls;
    // the fonts they had before are deleted afterwards.
    void UpdateFonts();
    // Places every control for the window's client size and DPI.
    void Layout();
    void ShowPage(int Index);
    TControl& Find(const char* Name);
    const TControl* FindByHwnd(HWND Hwnd) const;

    // TWindow, over the controls of the form's names.
    HWND Control(TControlId Id) const { return Control(ControlName(Id)); }
    std::string Text(TControlId Id) const override;
    void SetText(TControlId Id, const std::string& Text) override;
    void AppendText(TControlId Id, const std::string& Text) override;
    void SetHint(TControlId Id, const std::string& Hint) override;
    bool Checked(TControlId Id) const override;
    void SetChecked(TControlId Id, bool On) override;
    bool Enabled(TControlId Id) const override;
    void SetEnabled(TControlId Id, bool On) override;
    bool Visible(TControlId Id) const override;
    void SetVisible(TControlId Id, bool On) override;
    TControlId Focus() const override;
    void SetFocus(TControlId Id) override;
    int Selection(TControlId Id) const override;
    void SetSelection(TControlId Id, int Index) override;
    void SetRange(TControlId Id, int Min, int Max) override;
    TPlace Place(TControlId Id) const override;
    std::vector<std::string> OpenFiles(const TOpenFileDialog& Dialog) override;
    std::string PickFolder(const TFolderDialog& Dialog) override;
    void PopupMenu(TControlId Menu, TPoint At) override;
    void Beep() override;
    void OpenUrl(const std::string& Url) override;
    void Wake() override;
    void Close() override;

    TWinWindowOptions options_;
    HWND hwnd_ = nullptr;
    HWND tooltip_ = nullptr;
    UINT dpi_ = 96;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
    HFONT logFont_ = nullptr;
    HFONT linkFont_ = nullptr;
    HBRUSH faceBrush_ = nullptr;
    std::vector<TControl> controls_;
    std::unique_ptr<TMainForm> form_;
    HWND lastFocus_ = nullptr;             // the focused control when the window was last deactivated
    std::atomic<bool> wakePosted_{false};  // kRunMessage is on its way
    bool runTimerArmed_ = false;
    bool delivering_ = false;  // log entries and the bar's position wait for the end of the slice
    std::wstring pendingLog_;
    int pendingPosition_ = -1;
};

// Registers the window classes and loads the common controls; once per process.
void RegisterWindowClasses(HINSTANCE Instance);
