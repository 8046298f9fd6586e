// The main window's life and the form's operations on its controls, as Qt
// shows them.
#include "gui/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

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
    form_ = std::make_unique<TMainForm>(static_cast<TWindow&>(*this),
                                        TFormOptions{options_.ExeDir, options_.IniPath, options_.Clock,
                                                     options_.RunThreadStart});
    Build();
    if (TApplication* app = TApplication::Instance())
        app->SetExceptionHandler(this, [this](const std::exception& E) { form_->WriteException(E); });
    form_->FormCreate();
}

TfrmMain::~TfrmMain() {
    // The window and its store stay until a run's and a view's threads have ended.
    form_.reset();
    if (TApplication* app = TApplication::Instance()) app->ClearExceptionHandler(this);
}

QWidget* TfrmMain::Widget(TControlId Id) const {
    if (Id == TControlId::frmMain) return const_cast<TfrmMain*>(this);
    return widgets_.at(Id);
}

const TControlDesc* TfrmMain::DescOf(const QObject* Object) const {
    for (const auto& [id, widget] : widgets_)
        if (widget == Object) return &FormControl(id);
    return nullptr;
}

void TfrmMain::closeEvent(QCloseEvent* Event) {
    if (form_->CloseQuery())
        Event->accept();
    else
        Event->ignore();
}

void TfrmMain::keyPressEvent(QKeyEvent* Event) {
    if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && form_->EnterPressed()) return;
    QWidget::keyPressEvent(Event);
}

bool TfrmMain::eventFilter(QObject* Watched, QEvent* Event) {
    // A link is clicked when the left button is let go over it.
    if (Event->type() == QEvent::MouseButtonRelease) {
        const TControlDesc* desc = DescOf(Watched);
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        if (desc && desc->Kind == TControlKind::Link && mouse->button() == Qt::LeftButton &&
            static_cast<QWidget*>(Watched)->rect().contains(mouse->position().toPoint())) {
            form_->Click(desc->Id);
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

// ---- the controls' texts and states

namespace {

bool HoldsPaths(TControlId Id) { return (FormControl(Id).Options & coPaths) != 0; }

}  // namespace

std::string TfrmMain::Text(TControlId Id) const {
    QWidget* w = Widget(Id);
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        text = edit->text();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        text = memo->toPlainText();
    else if (auto* log = qobject_cast<QTextEdit*>(w))
        text = log->toPlainText();
    else if (auto* label = qobject_cast<QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        text = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        text = group->title();
    return HoldsPaths(Id) ? ToPath(text) : ToAnsi(text);
}

void TfrmMain::SetText(TControlId Id, const std::string& Text) {
    QWidget* w = Widget(Id);
    const QString text = HoldsPaths(Id) ? FromPath(Text) : FromAnsiLines(Text);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        memo->setPlainText(text);
    else if (auto* log = qobject_cast<QTextEdit*>(w)) {
        log->setPlainText(text);
        SpaceLogLines(*log);
    } else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(text);
}

void TfrmMain::AppendText(TControlId Id, const std::string& Text) {
    QWidget* w = Widget(Id);
    if (auto* log = qobject_cast<QTextEdit*>(w)) {
        AppendLogText(*log, FromAnsiLines(Text));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor cursor(memo->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(FromAnsiLines(Text));
    }
}

void TfrmMain::SetHint(TControlId Id, const std::string& Hint) { Widget(Id)->setToolTip(QString::fromUtf8(Hint)); }

bool TfrmMain::Checked(TControlId Id) const {
    const auto* button = qobject_cast<QAbstractButton*>(Widget(Id));
    return button && button->isChecked();
}

void TfrmMain::SetChecked(TControlId Id, bool On) {
    if (auto* button = qobject_cast<QAbstractButton*>(Widget(Id))) button->setChecked(On);
}

bool TfrmMain::Enabled(TControlId Id) const { return Widget(Id)->isEnabled(); }
void TfrmMain::SetEnabled(TControlId Id, bool On) { Widget(Id)->setEnabled(On); }
bool TfrmMain::Visible(TControlId Id) const { return !Widget(Id)->isHidden(); }
void TfrmMain::SetVisible(TControlId Id, bool On) { Widget(Id)->setVisible(On); }

TControlId TfrmMain::Focus() const {
    for (const QWidget* w = focusWidget(); w && w != this; w = w->parentWidget())
        if (const TControlDesc* desc = DescOf(w)) return desc->Id;
    return TControlId::frmMain;
}

void TfrmMain::SetFocus(TControlId Id) {
    if (Id != TControlId::frmMain) {
        Widget(Id)->setFocus();
    } else if (QWidget* focus = focusWidget()) {
        focus->clearFocus();
    }
}

int TfrmMain::Selection(TControlId Id) const {
    if (const auto group = radioGroups_.find(Id); group != radioGroups_.end()) return group->second->checkedId();
    if (const auto* pages = qobject_cast<QTabWidget*>(Widget(Id))) return pages->currentIndex();
    if (const auto* bar = qobject_cast<QProgressBar*>(Widget(Id))) return bar->value();
    return -1;
}

void TfrmMain::SetSelection(TControlId Id, int Index) {
    if (const auto group = radioGroups_.find(Id); group != radioGroups_.end()) {
        QButtonGroup* items = group->second;
        if (QAbstractButton* item = items->button(Index)) {
            item->setChecked(true);
            return;
        }
        items->setExclusive(false);
        for (QAbstractButton* item : items->buttons()) item->setChecked(false);
        items->setExclusive(true);
    } else if (auto* pages = qobject_cast<QTabWidget*>(Widget(Id))) {
        pages->setCurrentIndex(Index);
    } else if (auto* bar = qobject_cast<QProgressBar*>(Widget(Id))) {
        bar->setValue(Index);
    }
}

void TfrmMain::SetRange(TControlId Id, int Min, int Max) {
    if (auto* bar = qobject_cast<QProgressBar*>(Widget(Id))) bar->setRange(Min, Max);
}

TPlace TfrmMain::Place(TControlId Id) const {
    const QWidget* w = Widget(Id);
    const QPoint at = w->mapTo(this, QPoint(0, 0));
    return {at.x(), at.y(), w->width(), w->height()};
}

// ---- the toolkit's services

std::vector<std::string> TfrmMain::OpenFiles(const TOpenFileDialog& Dialog) {
    std::vector<std::string> files;
    for (const QString& file : options_.Dialogs->OpenFiles(this, Dialog)) files.push_back(ToPath(file));
    return files;
}

std::string TfrmMain::PickFolder(const TFolderDialog& Dialog) {
    return ToPath(options_.Dialogs->PickFolder(this, Dialog));
}

void TfrmMain::PopupMenu(TControlId, TPoint At) { menu_->popup(mapToGlobal(QPoint(At.X, At.Y))); }

void TfrmMain::Beep() { options_.Beep(); }

void TfrmMain::OpenUrl(const std::string& Url) { options_.OpenUrl(QUrl(QString::fromUtf8(Url))); }

void TfrmMain::Wake() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            delivering_ = true;
            form_->Deliver();
            delivering_ = false;
        },
        Qt::QueuedConnection);
}

void TfrmMain::Close() {
    // At the end of a run the window closes once the run's delivery is done.
    if (delivering_)
        QTimer::singleShot(0, this, [this] { close(); });
    else
        close();
}
