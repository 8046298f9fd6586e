// The main window's behaviour, the same for every window that draws the
// form: the handlers behind its controls, its log, the settings it reads at
// start and writes at close, and the conversion run on a thread of its own.
// A window implements TFormWindow and calls the handlers from its controls.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/conversion_run.h"
#include "app/settings.h"
#include "core/history.h"
#include "form/links.h"
#include "form/path_text.h"
#include "platform/datetime.h"

class TRunThread;

// The form's fields that hold texts: the two path fields the system's names
// (platform/path_names.h), the others ANSI texts, as the run and the
// settings take them.
enum class TFormEdit { HistIn, HistOut, Nick, InNick, MesCount };
inline bool IsPathEdit(TFormEdit Edit) { return Edit == TFormEdit::HistIn || Edit == TFormEdit::HistOut; }
// The form's check boxes.
enum class TFormCheck { SubDirs, OptNick, GenSec, BackUp, SkipDups };

// What a window gives the form: its controls' values and what only the
// toolkit can do. Everything is called on the window's thread.
class TFormWindow : public TRunProgressView {
public:
    virtual std::string EditText(TFormEdit Edit) const = 0;
    virtual void SetEditText(TFormEdit Edit, const std::string& Text) = 0;
    virtual bool Checked(TFormCheck Check) const = 0;
    virtual void SetChecked(TFormCheck Check, bool On) = 0;
    // rgFileExists: the chosen item, -1 when none.
    virtual int FileExistsIndex() const = 0;
    virtual void SetFileExistsIndex(int Index) = 0;

    virtual void ShowLogPage() = 0;
    // The log's first line (ANSI).
    virtual std::string FirstLogLine() = 0;
    virtual void ClearLog() = 0;
    // Appends one entry (ANSI; its lines joined by CR LF) on new lines of
    // the log, or as its first line when LogIsEmpty, and scrolls to it.
    virtual void AppendLog(const std::string& Entry, bool LogIsEmpty) = 0;
    // memoViewer's whole text (ANSI, lines joined by CR LF or LF).
    virtual void SetViewerText(const std::string& Text) = 0;
    // The link labels: their texts are the hosts; lbUrl1's hint is its
    // address, a line break and kForumHint.
    virtual void ShowLinks(const TLink& Forum, const TLink& Site) = 0;
    virtual void OpenUrl(const std::string& Url) = 0;
    virtual void Beep() = 0;
    // Closes the window (which then asks the form through CloseQuery).
    virtual void CloseWindow() = 0;
    // Called on the run's thread: the window's thread should call
    // TMainForm::DeliverRun soon.
    virtual void WakeForRun() = 0;

    // A source file failed, or a contact's file could not be saved, and the
    // run goes on: a beep, but the button and the progress bar stay as the
    // run set them.
    void FileFailed() override { Beep(); }
    void SaveFailed() override { Beep(); }
};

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
inline constexpr bool kHistInPickerNewFolder = false;
inline constexpr bool kHistOutPickerNewFolder = true;
// lbUrl1's hint after its address.
inline constexpr const char* kForumHint = "Тема на форуме сайта клиента Sm@peR для Java";

class TMainForm : private TRunView {
public:
    TMainForm(TFormWindow& Window, TFormOptions Options);
    // Waits for a run's thread.
    ~TMainForm() override;
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // Reads the settings into the fields and creates the history store.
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

    // The handlers. Those behind a dialog take its answer (empty: cancelled).
    void btnConvertClick();
    // Reads and renders File on a thread of its own; its text, or the line
    // that says why it could not be read, arrives through DeliverRun.
    void btnViewerClick(const std::string& File);
    void miFilesClick(const std::vector<std::string>& Files);
    void miPathClick(const std::string& Folder);
    void btnQPathClick(const std::string& Folder);
    void btnXuClick();
    void lbUrl1Click();
    void lbUrl2Click();
    // Paths dropped onto a path field; false when the field refuses them.
    bool PathsDropped(TPathField Field, const std::vector<std::string>& Paths);
    // Whether a click on the viewer's button would open its dialog.
    bool ViewerReady() const { return !running_ && !Viewing(); }
    // The viewer is reading a file (its end not yet delivered).
    bool Viewing() const;

    // On the window's thread, after WakeForRun: delivers what the run and the
    // viewer reported.
    void DeliverRun();

    int XuClicks() const { return xuClicks_; }
    // The form's store: the viewer's, and the settings that runs hand back.
    THistory& History() { return *history_; }
    // A conversion run has passed its checks and has not yet ended.
    bool Running() const { return running_; }
    const std::string& IniPath() const { return iniPath_; }

private:
    void ApplySettings(const TSettings& Settings);
    TSettings CurrentSettings() const;
    TRunFields RunFields() const;
    void ShowLinks();
    void RunFinished(const THistory& Store, std::exception_ptr Error);
    struct TView;
    void ViewFinished(const std::string& File, const TView& View, std::exception_ptr Error);

    // TRunView, passed on to the window.
    void ShowLogPage() override;
    std::string FirstLogLine() override;
    void ClearLog() override;
    void SetHistOut(const std::string& Text) override;
    void FocusField(TRunField Field) override;
    void SetConvertEnabled(bool Enabled) override;
    void SetProgressMax(int Max) override;
    void SetProgressPosition(int Position) override;
    void ProcessEvents() override;
    void FileFailed() override;
    void SaveFailed() override;

    TFormWindow& window_;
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
    bool logHasLines_ = true;       // the log holds at least one line (the introduction at start)
};
