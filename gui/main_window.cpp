// The main window's life: creation, settings, closing, and its log.
#include "gui/main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <stdexcept>

#include "app/settings.h"
#include "core/log.h"
#include "gui/ansi_text.h"
#include "gui/system_path.h"
#include "gui/application.h"
#include "gui/log_view.h"
#include "gui/run_thread.h"
#include "gui/view_thread.h"
#include "platform/files.h"

TfrmMain::TfrmMain(TWindowOptions Options, QWidget* Parent) : QWidget(Parent), options_(std::move(Options)) {
    if (options_.ExeDir.empty())
        options_.ExeDir = IncludeTrailingPathDelimiter(ToPath(QCoreApplication::applicationDirPath()));
    iniPath_ = options_.IniPath.empty() ? SettingsPath(options_.ExeDir) : options_.IniPath;
    if (!options_.Clock) options_.Clock = ::Now;
    if (!options_.Dialogs) options_.Dialogs = std::make_shared<TSystemFileDialogs>();
    if (!options_.OpenUrl) options_.OpenUrl = [](const QUrl& Url) { QDesktopServices::openUrl(Url); };
    if (!options_.Beep) options_.Beep = [] { QApplication::beep(); };

    CreateControls();
    SetTabOrder();
    FormResize();
    FormCreate();
}

TfrmMain::~TfrmMain() {
    // The window and its store stay until a run's and a view's threads have ended.
    run_.reset();
    view_.reset();
    if (TApplication* app = TApplication::Instance()) app->ClearExceptionHandler(this);
}

void TfrmMain::Guard(const std::function<void()>& Handler) {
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

// ---- start-up and settings

void TfrmMain::FormCreate() {
    if (TApplication* app = TApplication::Instance())
        app->SetExceptionHandler(this, [this](const std::exception& E) { WriteException(E); });
    Guard([&] { ApplySettings(LoadSettings(iniPath_, options_.ExeDir)); });
    history_ = std::make_unique<THistory>();
    history_->OnLog = [this](const std::string& Text, bool Stamp) { ToLog(Text, Stamp); };
    run_ = std::make_unique<TRunThread>(
        static_cast<TRunProgressView&>(*this), [this](const std::string& Text, bool Stamp) { ToLog(Text, Stamp); });
    run_->OnThreadStart = options_.RunThreadStart;
    view_ = std::make_unique<TViewThread>([this](const std::string& Text, bool Stamp) { ToLog(Text, Stamp); });
}

bool TfrmMain::FormClose() {
    bool saved = false;
    Guard([&] {
        SaveSettings(iniPath_, CurrentSettings());
        saved = true;
    });
    return saved;
}

void TfrmMain::ApplySettings(const TSettings& Settings) {
    edHistIn->setText(FromPath(Settings.HistIn));
    edHistOut->setText(FromPath(Settings.HistOut));
    cbSubDirs->setChecked(Settings.SubDirs);
    edNick->setText(FromAnsi(Settings.Nick));
    edInNick->setText(FromAnsi(Settings.InNick));
    SetFileExistsIndex(Settings.FileExists);
    cbGenSec->setChecked(Settings.GenSec);
    cbBackUp->setChecked(Settings.Backup);
    cbSkipDups->setChecked(Settings.SkipDups);
    links_.ForumUrl = Settings.ForumUrl;
    links_.SiteUrl = Settings.SiteUrl;
    ShowLinks();
}

TSettings TfrmMain::CurrentSettings() const {
    TSettings settings;
    settings.HistIn = ToPath(edHistIn->text());
    settings.HistOut = ToPath(edHistOut->text());
    settings.SubDirs = cbSubDirs->isChecked();
    settings.Nick = ToAnsi(edNick->text());
    settings.InNick = ToAnsi(edInNick->text());
    settings.FileExists = FileExistsIndex();
    settings.GenSec = cbGenSec->isChecked();
    settings.Backup = cbBackUp->isChecked();
    settings.SkipDups = cbSkipDups->isChecked();
    settings.ForumUrl = links_.ForumUrl;
    settings.SiteUrl = links_.SiteUrl;
    return settings;
}

void TfrmMain::closeEvent(QCloseEvent* Event) {
    // The window and the store stay until a run has ended, and then the
    // window closes.
    if (running_) {
        closePending_ = true;
        Event->ignore();
        return;
    }
    // A failed settings write keeps the window open once, so that its log
    // entry can be read; closing again closes regardless.
    if (!FormClose() && !closeFailedOnce_) {
        closeFailedOnce_ = true;
        Event->ignore();
        return;
    }
    Event->accept();
}

// ---- the log

void TfrmMain::ToLog(const std::string& Text, bool Stamp) {
    const QString entry = FromAnsiLines(FormatLogEntry(Text, Stamp, Stamp ? options_.Clock() : 0));
    AppendLogEntry(*memoLog, entry, !logHasLines_);
    logHasLines_ = true;
}

void TfrmMain::WriteException(const std::exception& E) {
    options_.Beep();
    ToLog(ExceptionLogText(E), true);
    SetConvertEnabled(true);
    pbConv->setValue(pbConv->minimum());
}
