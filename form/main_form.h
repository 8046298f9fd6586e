// The main window's behaviour, the same for every window that draws the
// form: what each control's events do, its log, the settings it reads at
// start and writes at close, the conversion run and the viewer's reading on
// threads of their own, and the viewer's text fed in pieces. A window
// implements TWindow, gives its toolkit's TDesktop and hands the events of
// its controls to the form.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/conversion_run.h"
#include "app/settings.h"
#include "core/history.h"
#include "form/desktop.h"
#include "form/window.h"
#include "platform/datetime.h"

class TRunThread;

// What the form takes from outside; empty members get working defaults.
struct TFormOptions {
    // The executable's folder, the system's name with its trailing
    // separator; the folder fields default to it.
    std::string ExeDir;
    // The settings file (default: SettingsPath(ExeDir)).
    std::string IniPath;
    // The clock of the log's stamps (default: the system's local time).
    TClock Clock;
    // Called on a conversion run's own thread before it begins its work.
    std::function<void()> RunThreadStart;
};

// The folder pickers' titles (UTF-8) and whether each offers a new folder.
inline constexpr const char* kHistInPickerTitle = "Выберете папку с историей MIP'а  или другого клиента:";
inline constexpr const char* kHistOutPickerTitle = "Выберете папку для сохранения истории:";
// lbUrl1's hint after its address.
inline constexpr const char* kForumHint = "Тема на форуме сайта клиента Sm@peR для Java";

class TMainForm : private TRunProgressView {
public:
    TMainForm(TWindow& Window, TDesktop& Desktop, TFormOptions Options);
    // Waits for a run's and a view's threads.
    ~TMainForm() override;
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // Once the window has built its controls: shows the log page, focuses
    // Convert, reads the settings into the controls and creates the history
    // store.
    void FormCreate();
    // Writes the settings; false when that failed (the failure is logged).
    bool FormClose();
    // The window is asked to close: true when it may. During a run it may
    // not, and closes by itself when the run ends; a failed settings write
    // keeps it open once, so that its log entry can be read.
    bool CloseQuery();

    // Appends one log entry (ANSI); stamped entries begin with the time.
    void ToLog(const std::string& Text, bool Stamp);
    // Appends an entry that is already stamped or needs no stamp.
    void AppendEntry(const std::string& Entry);
    // Reports an exception that ended an event handler and puts the window
    // back into its idle state.
    void WriteException(const std::exception& E);
    // Runs Handler; an exception that escapes it goes to WriteException.
    void Guard(const std::function<void()>& Handler);

    // The window's events. A click of a button, a link or a menu item.
    void Click(TControlId Id);
    // Enter, pressed where the focus is: false when the focused control
    // keeps it (the memos), else it presses the focused button, or Convert.
    bool EnterPressed();
    // Paths (the system's names) dragged onto a control: whether it takes
    // them; when not only asked (Try), it takes them.
    bool Dropped(TControlId Id, const std::vector<std::string>& Paths, bool Try);
    // After TWindow::Wake, on the window's thread: delivers what the run and
    // the viewer's reading reported, and feeds the viewer.
    void Deliver();

    int XuClicks() const { return xuClicks_; }
    // The form's store: the viewer's, and the settings that runs hand back.
    THistory& History() { return *history_; }
    // A conversion run has passed its checks and has not yet ended.
    bool Running() const { return running_; }
    // The viewer is reading a file or taking its text.
    bool Viewing() const;
    const std::string& IniPath() const { return iniPath_; }

private:
    // The handlers behind the controls.
    void btnConvertClick();
    void btnJPathClick();
    void miFilesClick();
    void miPathClick();
    void btnQPathClick();
    void btnViewerClick();
    void btnXuClick();
    void lbUrl1Click();
    void lbUrl2Click();

    void ApplySettings(const TSettings& Settings);
    TSettings CurrentSettings() const;
    TRunFields RunFields() const;
    void ShowLinks();
    void ShowPage(TControlId Page);
    void ClearLog();
    // The introduction still heads the log.
    bool IntroHeadsLog() const;
    // A folder picker for Field: the chosen folder goes into it.
    void PickFolderFor(TControlId Field, const char* Title, bool NewFolderButton);
    // Reports an error that ended a run or a check; a failed check focuses
    // its field first.
    void ReportRunError(std::exception_ptr Error);
    void RunFinished(const THistory& Store, std::exception_ptr Error);
    void StartView(const std::string& File);
    struct TView;
    void ViewFinished(const std::string& File, const TView& View, std::exception_ptr Error);
    // Puts the viewer's text into memoViewer piece by piece, for a slice of
    // time, and asks for another turn while text remains.
    void FeedViewer();

    // TRunProgressView: what a run reports, on the window's thread.
    void SetConvertEnabled(bool Enabled) override;
    void SetProgressMax(int Max) override;
    void SetProgressPosition(int Position) override;
    void FileFailed() override;
    void SaveFailed() override;

    TWindow& window_;
    TDesktop& desktop_;
    TFormOptions options_;
    std::string iniPath_;
    TSettings links_;  // the links' addresses, from the settings
    std::unique_ptr<THistory> history_;
    std::unique_ptr<TRunThread> run_;
    std::unique_ptr<TRunThread> view_;
    int xuClicks_ = 0;
    bool running_ = false;
    bool closePending_ = false;     // closing was asked for during a run
    bool closeFailedOnce_ = false;  // a settings write failed at an earlier close
    bool logEmpty_ = false;         // the log holds no line (the introduction at start)
    std::string logFirstLine_;      // ANSI
    bool convertHadFocus_ = false;  // Convert gave up the focus when a run disabled it
    std::string viewerFile_;        // the file the viewer was last given
    // The view text still going into memoViewer, from viewerFed_ on.
    std::string viewerText_;  // ANSI, lines ended by LF
    std::size_t viewerFed_ = kNotFeeding;
    static constexpr std::size_t kNotFeeding = static_cast<std::size_t>(-1);
};
