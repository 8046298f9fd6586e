// The main window's life and the form's operations on its controls, as Qt
// shows them.
#include "gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "gui/application.h"
#include "gui/system_path.h"
#include "platform/files.h"

TfrmMain::TfrmMain(TWindowOptions Options, QWidget* Parent) : QWidget(Parent), options_(std::move(Options)) {
    if (options_.ExeDir.empty())
        options_.ExeDir = IncludeTrailingPathDelimiter(ToPath(QCoreApplication::applicationDirPath()));
    if (!options_.Desktop) options_.Desktop = std::make_shared<TQtDesktop>(this);
    form_ = std::make_unique<TMainForm>(static_cast<TWindow&>(*this), *options_.Desktop,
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

QWidget* TfrmMain::Widget(TControlId Id) const { return controls_.at(Id)->Widget(); }

const TControlDesc* TfrmMain::DescOf(const QObject* Object) const {
    for (const auto& [id, control] : controls_)
        if (id != TControlId::frmMain && control->Widget() == Object) return &FormControl(id);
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

// ---- the window's side

TControlId TfrmMain::Focus() const {
    for (const QWidget* w = focusWidget(); w && w != this; w = w->parentWidget())
        if (const TControlDesc* desc = DescOf(w)) return desc->Id;
    return TControlId::frmMain;
}

void TfrmMain::PopupMenu(TControlId, TPoint At) { menu_->popup(mapToGlobal(QPoint(At.X, At.Y))); }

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
