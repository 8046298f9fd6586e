// The main window's life: creation, closing, and the form's fields and log
// as Qt shows them.
#include "gui/main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "gui/ansi_text.h"
#include "gui/application.h"
#include "gui/log_view.h"
#include "gui/system_path.h"
#include "platform/files.h"

TfrmMain::TfrmMain(TWindowOptions Options, QWidget* Parent) : QWidget(Parent), options_(std::move(Options)) {
    if (options_.ExeDir.empty())
        options_.ExeDir = IncludeTrailingPathDelimiter(ToPath(QCoreApplication::applicationDirPath()));
    if (!options_.Dialogs) options_.Dialogs = std::make_shared<TSystemFileDialogs>();
    if (!options_.OpenUrl) options_.OpenUrl = [](const QUrl& Url) { QDesktopServices::openUrl(Url); };
    if (!options_.Beep) options_.Beep = [] { QApplication::beep(); };
    form_ = std::make_unique<TMainForm>(
        static_cast<TFormWindow&>(*this), TFormOptions{options_.ExeDir, options_.IniPath, options_.Clock, options_.RunThreadStart});

    CreateControls();
    SetTabOrder();
    FormResize();
    if (TApplication* app = TApplication::Instance())
        app->SetExceptionHandler(this, [this](const std::exception& E) { WriteException(E); });
    form_->FormCreate();
}

TfrmMain::~TfrmMain() {
    // The window and its store stay until a run's and a view's threads have ended.
    form_.reset();
    if (TApplication* app = TApplication::Instance()) app->ClearExceptionHandler(this);
}

void TfrmMain::ToLog(const std::string& Text, bool Stamp) { form_->ToLog(Text, Stamp); }

void TfrmMain::WriteException(const std::exception& E) { form_->WriteException(E); }

void TfrmMain::closeEvent(QCloseEvent* Event) {
    if (form_->CloseQuery())
        Event->accept();
    else
        Event->ignore();
}

void TfrmMain::CloseWindow() {
    // At the end of a run the window closes once the run's delivery is done.
    if (delivering_)
        QTimer::singleShot(0, this, [this] { close(); });
    else
        close();
}

// ---- the form's fields

QLineEdit* TfrmMain::Edit(TFormEdit Edit) const {
    switch (Edit) {
        case TFormEdit::HistIn: return edHistIn;
        case TFormEdit::HistOut: return edHistOut;
        case TFormEdit::Nick: return edNick;
        case TFormEdit::InNick: return edInNick;
        case TFormEdit::MesCount: return edMesCount;
    }
    return edHistIn;
}

QCheckBox* TfrmMain::Check(TFormCheck Check) const {
    switch (Check) {
        case TFormCheck::SubDirs: return cbSubDirs;
        case TFormCheck::OptNick: return cbOptNick;
        case TFormCheck::GenSec: return cbGenSec;
        case TFormCheck::BackUp: return cbBackUp;
        case TFormCheck::SkipDups: return cbSkipDups;
    }
    return cbSubDirs;
}

// The path fields hold the system's names, the others ANSI texts.
std::string TfrmMain::EditText(TFormEdit Edit) const {
    const QString text = this->Edit(Edit)->text();
    return IsPathEdit(Edit) ? ToPath(text) : ToAnsi(text);
}

void TfrmMain::SetEditText(TFormEdit Edit, const std::string& Text) {
    this->Edit(Edit)->setText(IsPathEdit(Edit) ? FromPath(Text) : FromAnsi(Text));
}

bool TfrmMain::Checked(TFormCheck Check) const { return this->Check(Check)->isChecked(); }
void TfrmMain::SetChecked(TFormCheck Check, bool On) { this->Check(Check)->setChecked(On); }

// ---- the log and the viewer

void TfrmMain::ShowLogPage() { pcMain->setCurrentWidget(tsLog); }

std::string TfrmMain::FirstLogLine() { return ToAnsi(memoLog->document()->firstBlock().text()); }

void TfrmMain::ClearLog() { memoLog->clear(); }

void TfrmMain::AppendLog(const std::string& Entry, bool LogIsEmpty) {
    AppendLogEntry(*memoLog, FromAnsiLines(Entry), LogIsEmpty);
}


// ---- the run

void TfrmMain::WakeForRun() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            delivering_ = true;
            form_->DeliverRun();
            delivering_ = false;
        },
        Qt::QueuedConnection);
}

void TfrmMain::FocusField(TRunField Field) {
    switch (Field) {
        case TRunField::HistIn: edHistIn->setFocus(); break;
        case TRunField::HistOut: edHistOut->setFocus(); break;
        case TRunField::Nick: edNick->setFocus(); break;
        case TRunField::InNick: edInNick->setFocus(); break;
    }
}

void TfrmMain::SetConvertEnabled(bool Enabled) {
    // Disabling the button that holds the focus would pass the focus on to
    // the next field (edHistIn, its text selected for the next key to
    // replace): the window holds it meanwhile and gives it back with the
    // button, unless the user or a failed check has put it elsewhere.
    if (!Enabled && focusWidget() == btnConvert) {
        btnConvert->clearFocus();
        convertHadFocus_ = true;
    }
    btnConvert->setEnabled(Enabled);
    if (Enabled && convertHadFocus_) {
        convertHadFocus_ = false;
        if (!focusWidget()) btnConvert->setFocus();
    }
}

void TfrmMain::SetProgressMax(int Max) { pbConv->setMaximum(Max); }

void TfrmMain::SetProgressPosition(int Position) { pbConv->setValue(Position); }

void TfrmMain::ProcessEvents() { QCoreApplication::processEvents(); }

void TfrmMain::Beep() { options_.Beep(); }
