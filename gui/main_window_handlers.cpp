// The main window's controls handing their events to the form: the dialogs
// asked first, the viewer on a thread of its own, the resize rule, the
// links, the joke button and Enter.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "core/log.h"
#include "form/controls.h"
#include "gui/anchors.h"
#include "gui/ansi_text.h"
#include "gui/main_window.h"
#include "gui/path_fields.h"
#include "gui/system_path.h"

namespace {

QString U(const char* Utf8) { return QString::fromUtf8(Utf8); }

}  // namespace

void TfrmMain::btnConvertClick() { form_->btnConvertClick(); }

void TfrmMain::btnViewerClick() {
    // Dropped as well while an earlier text is still going into the memo: a new one would replace
    // viewerText_ halfway through.
    if (Running() || Viewing()) return;
    Guard([&] {
        const QString start = DialogStartFolder(viewerFile_.isEmpty() ? edHistIn->text() : viewerFile_);
        const QString file = options_.Dialogs->OpenViewerFile(this, start);
        // A cancelled dialog leaves viewerFile_ alone, so the next one still starts from the file
        // chosen last.
        if (file.isEmpty()) return;
        viewerFile_ = file;
        form_->btnViewerClick(ToPath(file));
    });
}

// viewerFed_ is the offset of the next piece to feed and -1 once the text is all in, so 0 or more
// means that the memo is still being filled.
bool TfrmMain::Viewing() const { return (form_ && form_->Viewing()) || viewerFed_ >= 0; }

void TfrmMain::SetViewerText(const std::string& Text) {
    // A text area takes a large text in time that would stop the window:
    // the text goes in piece by piece, the first screenful at once.
    viewerText_ = Text;
    viewerFed_ = 0;
    FeedViewer();
}

void TfrmMain::FeedViewer() {
    constexpr std::size_t kPieceChars = 16384;
    constexpr qint64 kSliceMs = 30;
    QElapsedTimer slice;
    slice.start();
    while (viewerFed_ >= 0) {
        // A piece of whole lines; the line break after it is the one that
        // appending the next piece puts in.
        const auto fed = static_cast<std::size_t>(viewerFed_);
        // The search starts 16384 characters on, so a piece has at least that many unless it is
        // the last, and a long line is not split. With a break at 16390 the first piece is 0 to
        // 16389 and the next starts at 16391.
        std::size_t end = viewerText_.find('\n', fed + kPieceChars);
        if (end == std::string::npos) end = viewerText_.size();
        std::string_view piece = std::string_view(viewerText_).substr(fed, end - fed);
        // The CR of a CRLF goes too, since the appended paragraph stands for the whole line break.
        if (end < viewerText_.size() && piece.ends_with('\r')) piece.remove_suffix(1);
        // The first piece replaces what the memo showed before; the later ones are added below it.
        if (fed == 0)
            memoViewer->setPlainText(FromAnsiLines(piece));
        else
            memoViewer->appendPlainText(FromAnsiLines(piece));
        if (end >= viewerText_.size()) {
            viewerText_.clear();
            viewerFed_ = -1;
        } else {
            // Steps over the line break. If that was the text's last character, the offset equals
            // the size, which substr accepts, and an empty last line follows.
            viewerFed_ = static_cast<qsizetype>(end + 1);
            // The time is checked after a piece, so each turn feeds at least one. The zero timer
            // lets the event loop handle waiting input before the next turn, and with this as its
            // context it does not fire once the window is gone.
            if (slice.elapsed() > kSliceMs) {
                QTimer::singleShot(0, this, [this] { Guard([&] { FeedViewer(); }); });
                return;
            }
        }
    }
}

// ---- the path pickers

void TfrmMain::btnJPathClick() {
    Guard([&] {
        // The button's and the field's places count from the group box, so the group's own place
        // is added before mapping to the screen. The menu opens just under the field, by the
        // button.
        const QPoint at(gbHistIn->x() + sbInHist->x() + 2, gbHistIn->y() + edHistIn->y() + edHistIn->height() + 1);
        pmJPath->popup(mapToGlobal(at));
    });
}

void TfrmMain::miFilesClick() {
    Guard([&] {
        std::vector<std::string> files;
        for (const QString& file : options_.Dialogs->OpenSourceFiles(this, DialogStartFolder(edHistIn->text())))
            files.push_back(ToPath(file));
        // When no file was chosen the form still gets the call, with an empty list.
        form_->miFilesClick(files);
    });
}

QString TfrmMain::PickFolderFor(QLineEdit* Field, const char* Title, bool NewFolderButton) {
    // The field only gives the folder to start from; changing it is left to the form, which is
    // handed the result by the callers.
    return options_.Dialogs->PickFolder(this, U(Title), NewFolderButton, DialogStartFolder(Field->text()));
}

void TfrmMain::miPathClick() {
    Guard([&] { form_->miPathClick(ToPath(PickFolderFor(edHistIn, kHistInPickerTitle, kHistInPickerNewFolder))); });
}

void TfrmMain::btnQPathClick() {
    Guard([&] {
        form_->btnQPathClick(ToPath(PickFolderFor(edHistOut, kHistOutPickerTitle, kHistOutPickerNewFolder)));
    });
}

// ---- layout, links and the joke button

void TfrmMain::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    FormResize();
}

void TfrmMain::FormResize() {
    if (!gbHistIn) return;  // not built yet
    Guard([&] {
        const TGroupPlaces places = GroupPlaces(width());
        // The groups get their new widths before the anchors are applied. Heights and the top of
        // gbHistOut stay as they are.
        gbHistIn->resize(places.InWidth, gbHistIn->height());
        gbHistOut->setGeometry(places.OutLeft, gbHistOut->y(), places.OutWidth, gbHistOut->height());
        inAnchors_->Apply();
        outAnchors_->Apply();
    });
}

void TfrmMain::ShowLinks(const TLink& Forum, const TLink& Site) {
    lbUrl1->setText(QString::fromUtf8(Forum.Host));
    lbUrl1->setToolTip(QString::fromUtf8(Forum.Url) + QLatin1Char('\n') + U(kForumHint));
    lbUrl2->setText(QString::fromUtf8(Site.Host));
}

void TfrmMain::OpenUrl(const std::string& Url) { options_.OpenUrl(QUrl(QString::fromUtf8(Url))); }

// Labels send no click signal, so the release is caught here. A press that is dragged off the
// label ends outside its rectangle and opens nothing.
bool TfrmMain::eventFilter(QObject* Watched, QEvent* Event) {
    if ((Watched == lbUrl1 || Watched == lbUrl2) && Event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        auto* label = static_cast<QLabel*>(Watched);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (Watched == lbUrl1)
                lbUrl1Click();
            else
                lbUrl2Click();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TfrmMain::lbUrl1Click() { form_->lbUrl1Click(); }

void TfrmMain::lbUrl2Click() { form_->lbUrl2Click(); }

void TfrmMain::btnXuClick() { form_->btnXuClick(); }

void TfrmMain::keyPressEvent(QKeyEvent* Event) {
    // Enter presses the focused button, or else the default button Convert;
    // the memos keep it.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        if (auto* button = qobject_cast<QPushButton*>(focus)) {
            button->click();
            return;
        }
        // This also covers the focus being nowhere, as qobject_cast of null gives null. While
        // Convert is disabled, Enter is used up without effect.
        if (!qobject_cast<QPlainTextEdit*>(focus) && !qobject_cast<QTextEdit*>(focus)) {
            if (btnConvert->isEnabled()) btnConvert->click();
            return;
        }
    }
    QWidget::keyPressEvent(Event);
}
