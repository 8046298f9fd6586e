// A window without a toolkit for the form's tests: its fields are plain
// values, and it notes what the form asks of it.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "form/main_form.h"

namespace form_test {

class TFakeWindow : public TFormWindow {
public:
    std::string EditText(TFormEdit Edit) const override {
        const auto it = edits.find(Edit);
        return it == edits.end() ? std::string() : it->second;
    }
    void SetEditText(TFormEdit Edit, const std::string& Text) override { edits[Edit] = Text; }
    bool Checked(TFormCheck Check) const override {
        const auto it = checks.find(Check);
        return it != checks.end() && it->second;
    }
    void SetChecked(TFormCheck Check, bool On) override { checks[Check] = On; }
    int FileExistsIndex() const override { return fileExists; }
    void SetFileExistsIndex(int Index) override { fileExists = Index; }

    void ShowLogPage() override { events.push_back("page log"); }
    std::string FirstLogLine() override {
        return log.empty() ? std::string() : log.substr(0, log.find("\r\n"));
    }
    void ClearLog() override { log.clear(); }
    void AppendLog(const std::string& Entry, bool LogIsEmpty) override {
        log += (LogIsEmpty ? "" : "\r\n") + Entry;
        events.push_back("log " + Entry);
    }
    void SetViewerText(const std::string& Text) override { viewer = Text; }
    void ShowLinks(const TLink& Forum, const TLink& Site) override { links = {Forum.Host, Site.Host}; }
    void OpenUrl(const std::string& Url) override { urls.push_back(Url); }
    void Beep() override { ++beeps; }
    void CloseWindow() override { ++closes; }
    void WakeForRun() override { woken = true; }
    void FocusField(TRunField Field) override { events.push_back("focus " + std::to_string(static_cast<int>(Field))); }
    void SetConvertEnabled(bool Enabled) override {
        convertEnabled = Enabled;
        events.push_back(Enabled ? "enabled" : "disabled");
    }
    void SetProgressMax(int Max) override { events.push_back("max " + std::to_string(Max)); }
    void SetProgressPosition(int Position) override { events.push_back("position " + std::to_string(Position)); }
    void ProcessEvents() override {}

    // Delivers what the run reports, as the window's thread would, until the
    // run has ended; false when it takes more than ten seconds.
    bool WaitForRun(TMainForm& Form) {
        return WaitWhile([&] { return Form.Running(); }, Form);
    }
    // The same for the viewer's reading of a file.
    bool WaitForView(TMainForm& Form) {
        return WaitWhile([&] { return Form.Viewing(); }, Form);
    }
    template <class TBusy>
    bool WaitWhile(TBusy Busy, TMainForm& Form) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Busy()) {
            if (std::chrono::steady_clock::now() > until) return false;
            if (woken.exchange(false))
                Form.DeliverRun();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::map<TFormEdit, std::string> edits;
    std::map<TFormCheck, bool> checks;
    int fileExists = 0;
    std::string log = "Intro";
    std::string viewer;
    std::vector<std::string> links;
    std::vector<std::string> urls;
    std::vector<std::string> events;
    bool convertEnabled = true;
    int beeps = 0;
    int closes = 0;
    std::atomic<bool> woken{false};
};

}  // namespace form_test
