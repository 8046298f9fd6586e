// The window contract run against the window without a toolkit.
#include <chrono>
#include <thread>
#include <utility>

#include "fake_window.h"
#include "platform/cp1251.h"
#include "window_contract/scripted_desktop.h"
#include "window_contract/window_driver.h"

namespace form_test {
namespace {

// Fields with this option hold file names in the system's own encoding, so their text must pass
// unconverted; a trip through ANSI could lose characters.
bool HoldsPaths(TControlId Id) { return (FormControl(Id).Options & coPaths) != 0; }

// Open has to come first: until then the window, desktop and form pointers are null and the other
// methods have nothing to work on.
class TFakeDriver : public TWindowDriver {
public:
    void Open(const TDriverOptions& Options) override {
        // The old form goes before the window and desktop it was built on, so that it is not left
        // referring to destroyed objects when a test opens the window again.
        form_.reset();
        window_ = std::make_unique<TFakeWindow>();
        desktop_ = std::make_unique<TScriptedDesktop>(Dialogs);
        // This has to be set before the form can close the window, as calling an empty
        // std::function throws. It leads to the same question as a close by the user.
        window_->onClose = [this] { Close(); };
        form_ = std::make_unique<TMainForm>(
            *window_, *desktop_, TFormOptions{Options.ExeDir, Options.IniPath, Options.Clock, Options.RunThreadStart});
        form_->FormCreate();
        open_ = true;
    }
    void Close() override {
        // The form may refuse, and then the window stays open. After a successful close the form
        // object lives on, so its state can still be inspected.
        if (open_ && form_->CloseQuery()) open_ = false;
    }
    bool IsOpen() const override { return open_; }
    TMainForm& Form() override { return *form_; }

    std::string Text(TControlId Id) const override {
        std::string text = window_->Text(Id);
        if (!HoldsPaths(Id)) text = AnsiToUtf8(text);
        std::string lines;
        for (const char c : text)
            if (c != '\r') lines += c;
        return lines;
    }
    void SetText(TControlId Id, const std::string& Text) override {
        window_->SetText(Id, HoldsPaths(Id) ? Text : Utf8ToAnsi(Text));
    }
    bool Checked(TControlId Id) const override { return window_->Checked(Id); }
    void SetChecked(TControlId Id, bool On) override { window_->SetChecked(Id, On); }
    bool Enabled(TControlId Id) const override { return window_->Enabled(Id); }
    int Selection(TControlId Id) const override { return window_->Selection(Id); }
    void ShowPage(TControlId Page) override { window_->SetSelection(TControlId::pcMain, PageIndex(Page)); }
    TControlId Focus() const override { return window_->Focus(); }
    void SetFocus(TControlId Id) override { window_->SetFocus(Id); }

    void Click(TControlId Id) override {
        // Menu items skip both the enabled test and the move of focus, so the control that had the
        // focus keeps it.
        const bool menuItem = Id == TControlId::miFiles || Id == TControlId::miPath;
        if (!menuItem) {
            if (!window_->Enabled(Id)) return;
            if (FormControl(Id).Kind == TControlKind::Button) window_->SetFocus(Id);
        }
        form_->Click(Id);
    }
    void PressEnter() override { form_->EnterPressed(); }
    bool Drop(TControlId Id, const std::vector<std::string>& Paths) override {
        // The form is asked with true first, and the call with false is made only if it accepts.
        return form_->Dropped(Id, Paths, true) && form_->Dropped(Id, Paths, false);
    }
    // Taking the position also resets it, so a second call tells whether the menu was shown again.
    TPoint TakeMenu() override { return std::exchange(window_->menuAt, TPoint{-1, -1}); }

    // Delivers what the threads report, as the window's thread would.
    bool WaitUntil(const std::function<bool()>& Done, int Milliseconds) override {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
        for (;;) {
            // The condition is tested before the deadline, so even a wait of 0 milliseconds checks
            // it once.
            if (Done()) return true;
            if (std::chrono::steady_clock::now() > until) return false;
            // The flag is cleared before delivery. A thread that wakes the window during Deliver
            // sets it again and gets another round; clearing it afterwards would lose that report.
            if (window_->woken.exchange(false))
                form_->Deliver();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int Beeps() const override { return desktop_->beeps; }
    std::vector<std::string> Urls() const override { return desktop_->urls; }

private:
    // Members are destroyed in reverse order, so the form goes before the desktop and window it
    // uses. Keep it last of the three.
    std::unique_ptr<TFakeWindow> window_;
    std::unique_ptr<TScriptedDesktop> desktop_;
    std::unique_ptr<TMainForm> form_;
    bool open_ = false;
};

}  // namespace
}  // namespace form_test

std::unique_ptr<TWindowDriver> MakeWindowDriver() { return std::make_unique<form_test::TFakeDriver>(); }
