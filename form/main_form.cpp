#include "form/main_form.h"

#include <chrono>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "app/viewer.h"
#include "core/log.h"
#include "form/joke.h"
#include "form/links.h"
#include "form/path_text.h"
#include "form/run_thread.h"
#include "form/viewer_text.h"
#include "platform/cp1251.h"
#include "platform/files.h"

namespace {

using I = TControlId;

// The first letter of the introduction, in ANSI.
constexpr unsigned char kIntroLetter = 202;  // К

// The field that a check of the run is about.
TControlId FieldOf(TRunField Field) {
    switch (Field) {
        case TRunField::HistIn: return I::edHistIn;
        case TRunField::HistOut: return I::edHistOut;
        case TRunField::Nick: return I::edNick;
        case TRunField::InNick: return I::edInNick;
    }
    return I::edHistIn;
}

// The radio group's item as the export takes it: no item chosen replaces.
TFileExistsMode FileExistsModeOf(int Item) {
    if (Item == static_cast<int>(TFileExistsMode::Append)) return TFileExistsMode::Append;
    if (Item == static_cast<int>(TFileExistsMode::Skip)) return TFileExistsMode::Skip;
    return TFileExistsMode::Replace;
}

// The first line of an ANSI text.
std::string FirstLine(std::string_view Text) {
    return std::string(Text.substr(0, Text.find_first_of("\r\n")));
}

// The viewer's text goes in pieces of about this many characters, for at
// most a slice of time in one turn, which ends within a frame: a text area
// takes a large text in time that would stop the window.
constexpr std::size_t kViewerPieceChars = 16384;
constexpr std::chrono::milliseconds kViewerSlice{10};

}  // namespace

TMainForm::TMainForm(TWindow& Window, TDesktop& Desktop, TFormOptions Options)
    : window_(Window), desktop_(Desktop), options_(std::move(Options)) {
    iniPath_ = options_.IniPath.empty() ? SettingsPath(options_.ExeDir) : options_.IniPath;
    if (!options_.Clock) options_.Clock = ::Now;
    logFirstLine_ = FirstLine(Ansi(FormControl(I::memoLog).Text));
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
    ShowPage(I::tsLog);
    window_.SetRange(I::pbConv, kProgressMin, kProgressMax);
    window_.SetSelection(I::pbConv, kProgressMin);
    window_.SetFocus(I::btnConvert);
    Guard([&] { ApplySettings(LoadSettings(iniPath_, options_.ExeDir)); });
    history_ = std::make_unique<THistory>();
    history_->OnLog = [this](const std::string& Text, bool Stamp) { ToLog(Text, Stamp); };
    const auto entry = [this](const std::string& Entry) { AppendEntry(Entry); };
    const auto wake = [this] { window_.Wake(); };
    TRunProgressView& progress = *this;
    run_ = std::make_unique<TRunThread>(progress, entry, options_.Clock, wake);
    run_->OnThreadStart = options_.RunThreadStart;
    view_ = std::make_unique<TRunThread>(progress, entry, options_.Clock, wake);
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

// The settings and the controls that show them.
void TMainForm::ApplySettings(const TSettings& Settings) {
    window_.SetText(I::edHistIn, Settings.HistIn);
    window_.SetText(I::edHistOut, Settings.HistOut);
    window_.SetChecked(I::cbSubDirs, Settings.SubDirs);
    window_.SetText(I::edNick, Settings.Nick);
    window_.SetText(I::edInNick, Settings.InNick);
    window_.SetSelection(I::rgFileExists, static_cast<int>(Settings.FileExistsMode));
    window_.SetChecked(I::cbGenSec, Settings.GenSeconds);
    window_.SetChecked(I::cbBackUp, Settings.MakeBackup);
    window_.SetChecked(I::cbSkipDups, Settings.SkipDuplicates);
    links_.ForumUrl = Settings.ForumUrl;
    links_.SiteUrl = Settings.SiteUrl;
    ShowLinks();
}

TSettings TMainForm::CurrentSettings() const {
    TSettings settings;
    settings.HistIn = window_.Text(I::edHistIn);
    settings.HistOut = window_.Text(I::edHistOut);
    settings.SubDirs = window_.Checked(I::cbSubDirs);
    settings.Nick = window_.Text(I::edNick);
    settings.InNick = window_.Text(I::edInNick);
    settings.FileExistsMode = FileExistsModeOf(window_.Selection(I::rgFileExists));
    settings.GenSeconds = window_.Checked(I::cbGenSec);
    settings.MakeBackup = window_.Checked(I::cbBackUp);
    settings.SkipDuplicates = window_.Checked(I::cbSkipDups);
    settings.ForumUrl = links_.ForumUrl;
    settings.SiteUrl = links_.SiteUrl;
    return settings;
}

TRunFields TMainForm::RunFields() const {
    const TSettings settings = CurrentSettings();
    TRunFields fields;
    fields.HistIn = settings.HistIn;
    fields.SubDirs = settings.SubDirs;
    fields.HistOut = settings.HistOut;
    fields.Nick = settings.Nick;
    fields.InNick = settings.InNick;
    fields.NickFromHistory = window_.Checked(I::cbOptNick);
    fields.FileExistsMode = settings.FileExistsMode;
    fields.GenSeconds = settings.GenSeconds;
    fields.MakeBackup = settings.MakeBackup;
    fields.SkipDuplicates = settings.SkipDuplicates;
    return fields;
}

// ---- the window's events

void TMainForm::Click(TControlId Id) {
    using THandler = void (TMainForm::*)();
    static const std::pair<TControlId, THandler> kHandlers[] = {
        {I::btnConvert, &TMainForm::btnConvertClick}, {I::sbInHist, &TMainForm::btnJPathClick},
        {I::miFiles, &TMainForm::miFilesClick},       {I::miPath, &TMainForm::miPathClick},
        {I::sbHistOut, &TMainForm::btnQPathClick},    {I::btnViewer, &TMainForm::btnViewerClick},
        {I::btnXu, &TMainForm::btnXuClick},           {I::lbUrl1, &TMainForm::lbUrl1Click},
        {I::lbUrl2, &TMainForm::lbUrl2Click},
    };
    // Clang before 16 lets no lambda capture a structured binding.
    for (const auto& entry : kHandlers)
        if (entry.first == Id) Guard([this, handler = entry.second] { (this->*handler)(); });
}

bool TMainForm::EnterPressed() {
    const TControlId focus = window_.Focus();
    const TControlKind kind = focus == I::frmMain ? TControlKind::Page : FormControl(focus).Kind;
    if (kind == TControlKind::Memo || kind == TControlKind::Log) return false;
    if (kind == TControlKind::Button) {
        if (window_.Enabled(focus)) Click(focus);
    } else if (window_.Enabled(I::btnConvert)) {
        Click(I::btnConvert);
    }
    return true;
}

bool TMainForm::Dropped(TControlId Id, const std::vector<std::string>& Paths, bool Try) {
    if (Id != I::edHistIn && Id != I::edHistOut) return false;
    const std::string text = DroppedFieldText(Paths, Id == I::edHistIn ? TPathField::Sources : TPathField::Output);
    if (text.empty()) return false;
    if (!Try) window_.SetText(Id, text);
    return true;
}

void TMainForm::Deliver() {
    if (run_) Guard([&] { run_->Deliver(); });
    if (view_) Guard([&] { view_->Deliver(); });
    if (viewerFed_ != kNotFeeding) Guard([&] { FeedViewer(); });
}

void TMainForm::ShowPage(TControlId Page) { window_.SetSelection(I::pcMain, PageIndex(Page)); }

// ---- the log

void TMainForm::ToLog(const std::string& Text, bool Stamp) {
    AppendEntry(FormatLogEntry(Text, Stamp, Stamp ? options_.Clock() : 0));
}

void TMainForm::AppendEntry(const std::string& Entry) {
    if (logEmpty_) {
        logFirstLine_ = FirstLine(Entry);
        window_.AppendText(I::memoLog, Entry);
    } else {
        window_.AppendText(I::memoLog, "\r\n" + Entry);
    }
    logEmpty_ = false;
}

void TMainForm::ClearLog() {
    window_.SetText(I::memoLog, "");
    logEmpty_ = true;
    logFirstLine_.clear();
}

bool TMainForm::IntroHeadsLog() const {
    return !logFirstLine_.empty() && static_cast<unsigned char>(logFirstLine_.front()) == kIntroLetter;
}

void TMainForm::WriteException(const std::exception& E) {
    desktop_.Beep();
    ToLog(ExceptionLogText(E), true);
    SetConvertEnabled(true);
    SetProgressPosition(kProgressMin);
}

// ---- the conversion run

void TMainForm::btnConvertClick() {
    // A click while a run goes is dropped, whether or not the run has
    // disabled the button yet: nothing is kept for later.
    if (running_) return;
    ShowPage(I::tsLog);
    if (xuClicks_ == kXuJokeClick) {
        ToLog(Ansi(kXuConvertAnswer), false);
        return;
    }
    // The first run that gets this far removes the introduction, with
    // anything logged below it so far.
    if (IntroHeadsLog()) ClearLog();
    TRunFields fields = RunFields();
    const std::string typed = fields.HistOut;
    std::exception_ptr failed;
    try {
        CheckRunFields(fields);
    } catch (const ERunCheckFailed&) {
        failed = std::current_exception();
    }
    // The output field keeps the separator that the checks appended.
    if (fields.HistOut != typed) window_.SetText(I::edHistOut, fields.HistOut);
    if (failed) ReportRunError(failed);
    run_->Start(*history_, std::move(fields),
                [this](const THistory& Store, std::exception_ptr Error) { RunFinished(Store, Error); });
    running_ = true;
}

void TMainForm::ReportRunError(std::exception_ptr Error) {
    try {
        std::rethrow_exception(Error);
    } catch (const ERunCheckFailed& E) {
        window_.SetFocus(FieldOf(E.Field));
        throw;
    }
}

void TMainForm::RunFinished(const THistory& Store, std::exception_ptr Error) {
    // The form's store keeps what the run set, as if the run had used it
    // (the viewer generates seconds as the last run was told to).
    CopyRunSettings(Store, *history_);
    running_ = false;
    if (Error) Guard([&] { ReportRunError(Error); });
    if (closePending_) {
        closePending_ = false;
        window_.Close();
    }
}

void TMainForm::SetConvertEnabled(bool Enabled) {
    // Disabling the button that holds the focus would pass the focus on to
    // the next field: the window holds it meanwhile, and the button takes it
    // back when it comes back, unless the user or a failed check has put it
    // elsewhere.
    if (!Enabled && window_.Focus() == I::btnConvert) {
        convertHadFocus_ = true;
        window_.SetFocus(I::frmMain);
    }
    window_.SetEnabled(I::btnConvert, Enabled);
    if (Enabled && convertHadFocus_) {
        convertHadFocus_ = false;
        const TControlId focus = window_.Focus();
        if (focus == I::frmMain || focus == I::btnConvert) window_.SetFocus(I::btnConvert);
    }
}

void TMainForm::SetProgressMax(int Max) { window_.SetRange(I::pbConv, kProgressMin, Max); }
void TMainForm::SetProgressPosition(int Position) { window_.SetSelection(I::pbConv, Position); }
void TMainForm::FileFailed() { desktop_.Beep(); }
void TMainForm::SaveFailed() { desktop_.Beep(); }

// ---- the viewer

// What the viewer's thread hands back.
struct TMainForm::TView {
    std::string Text;  // BreakViewerLines of the rendered text
    int Count = 0;
    int Contacts = 0;  // the contacts the file gave
    bool Readable = true;
};

bool TMainForm::Viewing() const { return (view_ && view_->Busy()) || viewerFed_ != kNotFeeding; }

void TMainForm::btnViewerClick() {
    // The form's store hands its settings to a run's thread while the run
    // goes; one file is read at a time.
    if (running_ || Viewing()) return;
    // The dialog opens where the source field points until a file was shown.
    const std::vector<std::string> files = desktop_.OpenFiles(
        {"odViewer", ViewerFileFilters(), false,
         DialogStartFolder(viewerFile_.empty() ? window_.Text(I::edHistIn) : viewerFile_)});
    if (files.empty() || files.front().empty()) return;
    viewerFile_ = files.front();
    StartView(viewerFile_);
}

void TMainForm::StartView(const std::string& File) {
    // What the viewer showed goes at once.
    window_.SetText(I::memoViewer, ViewReadingText(File));
    window_.SetText(I::edMesCount, "");
    auto view = std::make_shared<TView>();
    view_->StartWork(
        *history_,
        [view, File, Nick = window_.Text(I::edNick), InNick = window_.Text(I::edInNick),
         NickFromHistory = window_.Checked(I::cbOptNick)](THistory& Store, TRunProgressView&) {
            const TRenderResult rendered = ViewFile(Store, File, Nick, InNick, NickFromHistory);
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
}

void TMainForm::ViewFinished(const std::string& File, const TView& View, std::exception_ptr Error) {
    const auto failed = [&](const std::string& Reason) {
        window_.SetText(I::memoViewer, ViewFailureText(File, Reason));
        window_.SetText(I::edMesCount, "");
    };
    if (Error) {
        Guard([&] {
            try {
                std::rethrow_exception(Error);
            } catch (const std::exception& E) {
                failed(Ansi(kViewDamaged) + " (" + ExceptionText(E) + ")");
                // A run that goes keeps its button and bar as it set them.
                if (!running_) throw;
                desktop_.Beep();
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
    window_.SetText(I::edMesCount, std::to_string(View.Count));
    viewerText_ = View.Text;
    viewerFed_ = 0;
    FeedViewer();
}

void TMainForm::FeedViewer() {
    const auto start = std::chrono::steady_clock::now();
    while (viewerFed_ != kNotFeeding) {
        // A piece of whole lines; the line break before the next piece goes
        // in with it.
        const std::size_t fed = viewerFed_;
        std::size_t end = viewerText_.find('\n', fed + kViewerPieceChars);
        if (end == std::string::npos) end = viewerText_.size();
        const std::string_view piece = std::string_view(viewerText_).substr(fed, end - fed);
        if (fed == 0) {
            window_.SetText(I::memoViewer, std::string(piece));
        } else {
            std::string text(1, '\n');
            text.append(piece);
            window_.AppendText(I::memoViewer, text);
        }
        if (end >= viewerText_.size()) {
            viewerText_.clear();
            viewerFed_ = kNotFeeding;
        } else {
            viewerFed_ = end + 1;
            if (std::chrono::steady_clock::now() - start > kViewerSlice) {
                window_.Wake();
                return;
            }
        }
    }
}

// ---- the path pickers

void TMainForm::btnJPathClick() {
    // The menu drops down from the button's left edge, just below the field.
    const TPlace button = window_.Place(I::sbInHist);
    const TPlace field = window_.Place(I::edHistIn);
    window_.PopupMenu(I::pmJPath, {button.Left + 2, field.Top + field.Height + 1});
}

void TMainForm::miFilesClick() {
    const std::vector<std::string> files =
        desktop_.OpenFiles({"odJPath", SourceFileFilters(), true, DialogStartFolder(window_.Text(I::edHistIn))});
    if (!files.empty()) window_.SetText(I::edHistIn, QuotedFileList(files));
}

void TMainForm::PickFolderFor(TControlId Field, const char* Title, bool NewFolderButton) {
    const std::string folder =
        desktop_.PickFolder({Title, NewFolderButton, DialogStartFolder(window_.Text(Field))});
    if (const std::string text = FolderFieldText(folder); !text.empty()) window_.SetText(Field, text);
}

void TMainForm::miPathClick() { PickFolderFor(I::edHistIn, kHistInPickerTitle, false); }

void TMainForm::btnQPathClick() { PickFolderFor(I::edHistOut, kHistOutPickerTitle, true); }

// ---- links and the joke button

void TMainForm::ShowLinks() {
    const TLink forum = LinkOf(links_.ForumUrl, kDefaultForumUrl);
    window_.SetText(I::lbUrl1, forum.Host);
    window_.SetHint(I::lbUrl1, forum.Url + "\n" + kForumHint);
    window_.SetText(I::lbUrl2, LinkOf(links_.SiteUrl, kDefaultSiteUrl).Host);
}

void TMainForm::lbUrl1Click() { desktop_.OpenUrl(LinkOf(links_.ForumUrl, kDefaultForumUrl).Url); }

void TMainForm::lbUrl2Click() { desktop_.OpenUrl(LinkOf(links_.SiteUrl, kDefaultSiteUrl).Url); }

void TMainForm::btnXuClick() {
    ShowPage(I::tsLog);
    ++xuClicks_;
    if (xuClicks_ == kXuCloseClick) {
        window_.Close();
        return;
    }
    const std::string line = XuLogText(xuClicks_);
    if (!line.empty()) ToLog(line, false);
}
