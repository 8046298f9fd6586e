#include "form/main_form.h"

#include <stdexcept>

#include "core/log.h"
#include "form/joke.h"
#include "form/run_thread.h"
#include "form/viewer_text.h"
#include "app/viewer.h"
#include "platform/cp1251.h"
#include "platform/files.h"

namespace {

// pbConv's smallest position, where it stands when idle.
constexpr int kProgressMin = 1;

}  // namespace

TMainForm::TMainForm(TFormWindow& Window, TFormOptions Options) : window_(Window), options_(std::move(Options)) {
    iniPath_ = options_.IniPath.empty() ? SettingsPath(options_.ExeDir) : options_.IniPath;
    if (!options_.Clock) options_.Clock = ::Now;
}

TMainForm::~TMainForm() {
    // The store stays until a run's thread has ended.
    run_.reset();
    view_.reset();
}

void TMainForm::Guard(const std::function<void()>& Handler) {
    try {
        Handler();
    } catch (const std::exception& E) {
        try {
            WriteException(E);
        } catch (...) {
        }
    } catch (...) {
        try {
            WriteException(std::runtime_error("Unknown exception"));
        } catch (...) {
        }
    }
}

// ---- start-up, settings and closing

void TMainForm::FormCreate() {
    Guard([&] { ApplySettings(LoadSettings(iniPath_, options_.ExeDir)); });
    history_ = std::make_unique<THistory>();
    history_->OnLog = [this](const std::string& Text, bool Stamp) { ToLog(Text, Stamp); };
    const auto entry = [this](const std::string& Entry) { AppendEntry(Entry); };
    const auto wake = [this] { window_.WakeForRun(); };
    run_ = std::make_unique<TRunThread>(window_, entry, options_.Clock, wake);
    run_->OnThreadStart = options_.RunThreadStart;
    view_ = std::make_unique<TRunThread>(window_, entry, options_.Clock, wake);
}

bool TMainForm::FormClose() {
    bool saved = false;
    Guard([&] {
        SaveSettings(iniPath_, CurrentSettings());
        saved = true;
    });
    return saved;
}

bool TMainForm::CloseQuery() {
    if (running_) {
        closePending_ = true;
        return false;
    }
    if (!FormClose() && !closeFailedOnce_) {
        closeFailedOnce_ = true;
        return false;
    }
    return true;
}

void TMainForm::ApplySettings(const TSettings& Settings) {
    window_.SetEditText(TFormEdit::HistIn, Settings.HistIn);
    window_.SetEditText(TFormEdit::HistOut, Settings.HistOut);
    window_.SetChecked(TFormCheck::SubDirs, Settings.SubDirs);
    window_.SetEditText(TFormEdit::Nick, Settings.Nick);
    window_.SetEditText(TFormEdit::InNick, Settings.InNick);
    window_.SetFileExistsIndex(Settings.FileExists);
    window_.SetChecked(TFormCheck::GenSec, Settings.GenSec);
    window_.SetChecked(TFormCheck::BackUp, Settings.Backup);
    window_.SetChecked(TFormCheck::SkipDups, Settings.SkipDups);
    links_.ForumUrl = Settings.ForumUrl;
    links_.SiteUrl = Settings.SiteUrl;
    ShowLinks();
}

TSettings TMainForm::CurrentSettings() const {
    TSettings settings;
    settings.HistIn = window_.EditText(TFormEdit::HistIn);
    settings.HistOut = window_.EditText(TFormEdit::HistOut);
    settings.SubDirs = window_.Checked(TFormCheck::SubDirs);
    settings.Nick = window_.EditText(TFormEdit::Nick);
    settings.InNick = window_.EditText(TFormEdit::InNick);
    settings.FileExists = window_.FileExistsIndex();
    settings.GenSec = window_.Checked(TFormCheck::GenSec);
    settings.Backup = window_.Checked(TFormCheck::BackUp);
    settings.SkipDups = window_.Checked(TFormCheck::SkipDups);
    settings.ForumUrl = links_.ForumUrl;
    settings.SiteUrl = links_.SiteUrl;
    return settings;
}

// ---- the log

void TMainForm::ToLog(const std::string& Text, bool Stamp) {
    AppendEntry(FormatLogEntry(Text, Stamp, Stamp ? options_.Clock() : 0));
}

void TMainForm::AppendEntry(const std::string& Entry) {
    window_.AppendLog(Entry, !logHasLines_);
    logHasLines_ = true;
}

void TMainForm::WriteException(const std::exception& E) {
    window_.Beep();
    ToLog(ExceptionLogText(E), true);
    window_.SetConvertEnabled(true);
    window_.SetProgressPosition(kProgressMin);
}

// ---- the conversion run

TRunFields TMainForm::RunFields() const {
    const TSettings settings = CurrentSettings();
    TRunFields fields;
    fields.HistIn = settings.HistIn;
    fields.SubDirs = settings.SubDirs;
    fields.HistOut = settings.HistOut;
    fields.Nick = settings.Nick;
    fields.InNick = settings.InNick;
    fields.OptNick = window_.Checked(TFormCheck::OptNick);
    fields.FileExists = settings.FileExists;
    fields.GenSec = settings.GenSec;
    fields.BackUp = settings.Backup;
    fields.SkipDups = settings.SkipDups;
    return fields;
}

void TMainForm::btnConvertClick() {
    // A click while a run goes is dropped, whether or not the run has
    // disabled the button yet: nothing is kept for later.
    if (running_) return;
    Guard([&] {
        TRunFields fields = RunFields();
        if (!StartConversion(*history_, fields, xuClicks_, *this)) return;
        run_->Start(*history_, std::move(fields),
                    [this](const THistory& Store, std::exception_ptr Error) { RunFinished(Store, Error); });
        running_ = true;
    });
}

void TMainForm::DeliverRun() {
    if (run_) Guard([&] { run_->Deliver(); });
    if (view_) Guard([&] { view_->Deliver(); });
}

void TMainForm::RunFinished(const THistory& Store, std::exception_ptr Error) {
    // The form's store keeps what the run set, as if the run had used it
    // (the viewer generates seconds as the last run was told to).
    CopyRunSettings(Store, *history_);
    running_ = false;
    if (Error) Guard([&] { std::rethrow_exception(Error); });
    if (closePending_) {
        closePending_ = false;
        window_.CloseWindow();
    }
}

void TMainForm::ShowLogPage() { window_.ShowLogPage(); }
std::string TMainForm::FirstLogLine() { return window_.FirstLogLine(); }

void TMainForm::ClearLog() {
    window_.ClearLog();
    logHasLines_ = false;
}

void TMainForm::SetHistOut(const std::string& Text) { window_.SetEditText(TFormEdit::HistOut, Text); }
void TMainForm::FocusField(TRunField Field) { window_.FocusField(Field); }
void TMainForm::SetConvertEnabled(bool Enabled) { window_.SetConvertEnabled(Enabled); }
void TMainForm::SetProgressMax(int Max) { window_.SetProgressMax(Max); }
void TMainForm::SetProgressPosition(int Position) { window_.SetProgressPosition(Position); }
void TMainForm::ProcessEvents() { window_.ProcessEvents(); }
void TMainForm::FileFailed() { window_.FileFailed(); }
void TMainForm::SaveFailed() { window_.SaveFailed(); }

// ---- the viewer

// What the viewer's thread hands back.
struct TMainForm::TView {
    std::string Text;  // BreakViewerLines of the rendered text
    int Count = 0;
    int Contacts = 0;  // the contacts the file gave
    bool Readable = true;
};

bool TMainForm::Viewing() const { return view_ && view_->Busy(); }

void TMainForm::btnViewerClick(const std::string& File) {
    // The form's store hands its settings to a run's thread while the run
    // goes; one file is read at a time.
    if (running_ || Viewing() || File.empty()) return;
    Guard([&] {
        // What the viewer showed goes at once.
        window_.SetViewerText(ViewReadingText(File));
        window_.SetEditText(TFormEdit::MesCount, "");
        auto view = std::make_shared<TView>();
        view_->StartWork(
            *history_,
            [view, File, Nick = window_.EditText(TFormEdit::Nick), InNick = window_.EditText(TFormEdit::InNick),
             OptNick = window_.Checked(TFormCheck::OptNick)](THistory& Store, TRunProgressView&) {
                const TRenderResult rendered = ViewFile(Store, File, Nick, InNick, OptNick);
                view->Count = rendered.Count;
                view->Contacts = Store.Contacts().Count();
                // The store's messages go with the thread; only the text stays.
                Store.Clear();
                if (view->Contacts == 0) {
                    try {
                        LoadFileHead(File, 0);
                    } catch (...) {
                        view->Readable = false;
                    }
                }
                view->Text = BreakViewerLines(rendered.Text);
            },
            [this, File, view](const THistory&, std::exception_ptr Error) { ViewFinished(File, *view, Error); });
    });
}

void TMainForm::ViewFinished(const std::string& File, const TView& View, std::exception_ptr Error) {
    const auto failed = [&](const std::string& Reason) {
        window_.SetViewerText(ViewFailureText(File, Reason));
        window_.SetEditText(TFormEdit::MesCount, "");
    };
    if (Error) {
        Guard([&] {
            try {
                std::rethrow_exception(Error);
            } catch (const std::exception& E) {
                failed(Ansi(kViewDamaged) + " (" + ExceptionText(E) + ")");
                // A run that goes keeps its button and bar as it set them.
                if (!running_) throw;
                window_.Beep();
                ToLog(ExceptionLogText(E), true);
            } catch (...) {
                failed(Ansi(kViewDamaged));
                throw;
            }
        });
        return;
    }
    if (View.Contacts == 0) {
        failed(Ansi(View.Readable ? kViewNoMessages : kViewCannotOpen));
        return;
    }
    window_.SetEditText(TFormEdit::MesCount, std::to_string(View.Count));
    window_.SetViewerText(View.Text);
}

// ---- the path pickers and drops

void TMainForm::miFilesClick(const std::vector<std::string>& Files) {
    if (!Files.empty()) window_.SetEditText(TFormEdit::HistIn, QuotedFileList(Files));
}

void TMainForm::miPathClick(const std::string& Folder) {
    Guard([&] {
        if (const std::string text = FolderFieldText(Folder); !text.empty())
            window_.SetEditText(TFormEdit::HistIn, text);
    });
}

void TMainForm::btnQPathClick(const std::string& Folder) {
    Guard([&] {
        if (const std::string text = FolderFieldText(Folder); !text.empty())
            window_.SetEditText(TFormEdit::HistOut, text);
    });
}

bool TMainForm::PathsDropped(TPathField Field, const std::vector<std::string>& Paths) {
    const std::string text = DroppedFieldText(Paths, Field);
    if (text.empty()) return false;
    window_.SetEditText(Field == TPathField::Sources ? TFormEdit::HistIn : TFormEdit::HistOut, text);
    return true;
}

// ---- links and the joke button

void TMainForm::ShowLinks() {
    window_.ShowLinks(LinkOf(links_.ForumUrl, kDefaultForumUrl), LinkOf(links_.SiteUrl, kDefaultSiteUrl));
}

void TMainForm::lbUrl1Click() {
    Guard([&] { window_.OpenUrl(LinkOf(links_.ForumUrl, kDefaultForumUrl).Url); });
}

void TMainForm::lbUrl2Click() {
    Guard([&] { window_.OpenUrl(LinkOf(links_.SiteUrl, kDefaultSiteUrl).Url); });
}

void TMainForm::btnXuClick() {
    Guard([&] {
        window_.ShowLogPage();
        ++xuClicks_;
        if (xuClicks_ == kXuCloseClick) {
            window_.CloseWindow();
            return;
        }
        const std::string line = XuLogText(xuClicks_);
        if (!line.empty()) ToLog(line, false);
    });
}
