// The window's side of a conversion run: the checks on the window's thread,
// the files on the run's own thread, and what the run shows in the window.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "gui/ansi_text.h"
#include "gui/system_path.h"
#include "gui/main_window.h"
#include "gui/run_thread.h"

TRunFields TfrmMain::RunFields() const {
    TRunFields fields;
    fields.HistIn = ToPath(edHistIn->text());
    fields.SubDirs = cbSubDirs->isChecked();
    fields.HistOut = ToPath(edHistOut->text());
    fields.Nick = ToAnsi(edNick->text());
    fields.InNick = ToAnsi(edInNick->text());
    fields.OptNick = cbOptNick->isChecked();
    fields.FileExists = FileExistsIndex();
    fields.GenSec = cbGenSec->isChecked();
    fields.BackUp = cbBackUp->isChecked();
    fields.SkipDups = cbSkipDups->isChecked();
    return fields;
}

void TfrmMain::btnConvertClick() {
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

void TfrmMain::RunFinished(const THistory& Store, std::exception_ptr Error) {
    // The window's store keeps what the run set, as if the run had used it
    // (the viewer generates seconds as the last run was told to).
    CopyRunSettings(Store, *history_);
    running_ = false;
    if (Error) Guard([&] { std::rethrow_exception(Error); });
    if (closePending_) {
        closePending_ = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

void TfrmMain::ShowLogPage() { pcMain->setCurrentWidget(tsLog); }

std::string TfrmMain::FirstLogLine() { return ToAnsi(memoLog->document()->firstBlock().text()); }

void TfrmMain::ClearLog() {
    memoLog->clear();
    logHasLines_ = false;
}

void TfrmMain::SetHistOut(const std::string& Text) { edHistOut->setText(FromPath(Text)); }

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

void TfrmMain::FileFailed() { options_.Beep(); }

void TfrmMain::SaveFailed() { options_.Beep(); }
