// The window contract run against the Qt window, without a display.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include "gui/application.h"
#include "gui/main_window.h"
#include "gui/system_path.h"
#include "platform/cp1251.h"
#include "window_contract/scripted_desktop.h"
#include "window_contract/window_driver.h"

namespace {

// Runs the toolkit-independent window contract against the real Qt window. The contract's tests
// get a driver from MakeWindowDriver, call Open to build and show a window, then act on controls
// by their TControlId; the driver turns these calls into Qt mouse, key and drop events or direct
// widget calls and reads the widgets back. Open has to come before the calls that touch a control,
// as they use the window without a check. Fields that hold paths are converted with ToPath and
// FromPath, other text as UTF-8, and this function decides which applies.
bool HoldsPaths(TControlId Id) { return (FormControl(Id).Options & coPaths) != 0; }

// Owns the window and shares the scripted desktop with it, so beeps and opened addresses can be
// read here while the window reports them.
class TQtDriver : public TWindowDriver {
public:
    void Open(const TDriverOptions& Options) override {
        // The former window goes first, so two windows do not compete for activation and focus.
        window_.reset();
        desktop_ = std::make_shared<TScriptedDesktop>(Dialogs);
        TWindowOptions options;
        options.ExeDir = Options.ExeDir;
        options.IniPath = Options.IniPath;
        options.Clock = Options.Clock;
        options.RunThreadStart = Options.RunThreadStart;
        options.Desktop = desktop_;
        window_ = std::make_unique<TfrmMain>(options);
        window_->show();
        // Qt reports a focus widget only for an active window, so Focus and PressEnter depend on
        // this. A failed activation gives a warning and the test goes on.
        QApplication::setActiveWindow(window_.get());
        if (!QTest::qWaitForWindowActive(window_.get())) qWarning("the window did not become active");
    }
    // The window object survives closing, so Form stays usable. If the window refuses to close, it
    // stays visible and IsOpen remains true.
    void Close() override { window_->close(); }
    bool IsOpen() const override { return window_ && window_->isVisible(); }
    TMainForm& Form() override { return window_->Form(); }

    std::string Text(TControlId Id) const override {
        QWidget* w = window_->Widget(Id);
        // Tries the properties in turn: plainText for the multi-line texts, text for edits and
        // buttons, and title for group boxes.
        QString text = w->property("plainText").isValid() ? w->property("plainText").toString()
                       : w->property("text").isValid()    ? w->property("text").toString()
                                                          : w->property("title").toString();
        return HoldsPaths(Id) ? ToPath(text) : text.toStdString();
    }
    void SetText(TControlId Id, const std::string& Text) override {
        // Id must name a single-line edit; for another widget the cast gives null.
        auto* edit = qobject_cast<QLineEdit*>(window_->Widget(Id));
        edit->setText(HoldsPaths(Id) ? FromPath(Text) : QString::fromStdString(Text));
    }
    bool Checked(TControlId Id) const override {
        return qobject_cast<QAbstractButton*>(window_->Widget(Id))->isChecked();
    }
    void SetChecked(TControlId Id, bool On) override {
        auto* button = qobject_cast<QAbstractButton*>(window_->Widget(Id));
        // A real click, so the window's click handling runs too; it is left out when the state is
        // already right, since it would toggle the box back.
        if (button->isChecked() != On) QTest::mouseClick(button, Qt::LeftButton);
    }
    bool Enabled(TControlId Id) const override { return window_->Widget(Id)->isEnabled(); }
    int Selection(TControlId Id) const override {
        QWidget* w = window_->Widget(Id);
        if (auto* pages = qobject_cast<QTabWidget*>(w)) return pages->currentIndex();
        if (auto* bar = qobject_cast<QProgressBar*>(w)) return bar->value();
        // For a group the result is the position of its checked button among the controls whose
        // parent it is: with the third one checked, two are passed over and the result is 2. With
        // none checked it is -1.
        int index = 0;
        for (const TControlDesc& item : FormControls()) {
            if (item.Parent != Id) continue;
            if (Checked(item.Id)) return index;
            ++index;
        }
        return -1;
    }
    void ShowPage(TControlId Page) override {
        qobject_cast<QTabWidget*>(window_->Widget(TControlId::pcMain))->setCurrentIndex(PageIndex(Page));
    }
    TControlId Focus() const override {
        // Focus may rest on an inner widget that has no id, so the search climbs through the
        // parents to the first one that is a known control. Without a match the form itself is the
        // answer.
        for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            for (const TControlDesc& desc : FormControls())
                if (window_->Widget(desc.Id) == w) return desc.Id;
        return TControlId::frmMain;
    }
    void SetFocus(TControlId Id) override { window_->Widget(Id)->setFocus(); }

    void Click(TControlId Id) override {
        // Menu items are actions, not widgets, so they are found by object name and triggered.
        if (Id == TControlId::miFiles || Id == TControlId::miPath) {
            window_->findChild<QAction*>(QString::fromLatin1(ControlName(Id)))->trigger();
            return;
        }
        QTest::mouseClick(window_->Widget(Id), Qt::LeftButton);
    }
    void PressEnter() override {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window_.get(), Qt::Key_Return);
    }
    bool Drop(TControlId Id, const std::vector<std::string>& Paths) override {
        // The events below just point to this data; sendEvent returns after delivery, so a local
        // object lives long enough.
        QMimeData mime;
        QList<QUrl> urls;
        for (const std::string& path : Paths) urls << QUrl::fromLocalFile(FromPath(path));
        mime.setUrls(urls);
        QWidget* target = window_->Widget(Id);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        // As in a real drag, a target that refuses the enter or the move gets no drop.
        if (!enter.isAccepted() || !move.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        // Move is offered as well, but the drop counts only when the target settles for a copy,
        // which leaves the source files in place.
        return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
    }
    TPoint TakeMenu() override {
        auto* menu = window_->findChild<QMenu*>(QStringLiteral("pmJPath"));
        // The menu may open a little later, so it gets up to a second; {-1, -1} means that it did
        // not appear.
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) return {-1, -1};
        // A popup's position is in screen coordinates. With the menu at (340, 260) and the
        // window's inner corner at (100, 80) the result is (240, 180).
        const QPoint at = menu->pos() - window_->mapToGlobal(QPoint(0, 0));
        menu->hide();
        return {at.x(), at.y()};
    }

    bool WaitUntil(const std::function<bool()>& Done, int Milliseconds) override {
        // Events are processed during the wait, so results from a run's thread can reach the
        // window.
        return QTest::qWaitFor(Done, Milliseconds);
    }

    int Beeps() const override { return desktop_->beeps; }
    std::vector<std::string> Urls() const override { return desktop_->urls; }

private:
    std::unique_ptr<TfrmMain> window_;
    std::shared_ptr<TScriptedDesktop> desktop_;
};

}  // namespace

std::unique_ptr<TWindowDriver> MakeWindowDriver() { return std::make_unique<TQtDriver>(); }

// The window installs its handler on the application object.
int main(int argc, char** argv) {
    // Must exist before the first widget and outlive the windows of the tests.
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
