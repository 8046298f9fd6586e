// A main window driven by the tests: injected dialogs, clock, browser and
// beep, its settings file in a temporary folder.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form/desktop.h"
#include "gui/system_path.h"
#include "gui/main_window.h"
#include "platform/datetime.h"
#include "support/run_hold.h"
#include "support/temp_dir.h"

namespace gui_test {

// Answers the window's dialogs with what the test set, and records the
// asks, the beeps and the addresses opened.
class TFakeDesktop : public TDesktop {
public:
    std::vector<std::string> OpenFiles(const TOpenFileDialog& Dialog) override {
        asks << QString::fromLatin1(Dialog.Name);
        const QStringList files =
            Dialog.Multiple ? sourceFiles : viewerFile.isEmpty() ? QStringList() : QStringList{viewerFile};
        std::vector<std::string> paths;
        for (const QString& file : files) paths.push_back(ToPath(file));
        return paths;
    }
    std::string PickFolder(const TFolderDialog&) override {
        asks << QStringLiteral("folder");
        return ToPath(folder);
    }
    void Beep() override { ++beeps; }
    void OpenUrl(const std::string& Url) override { urls.push_back(QUrl(QString::fromStdString(Url))); }

    QStringList sourceFiles;  // empty: cancelled
    QString viewerFile;       // empty: cancelled
    QString folder;           // empty: cancelled
    QStringList asks;
    std::vector<QUrl> urls;
    int beeps = 0;
};

// The stamp every log entry of the tests carries: [12:34:56].
inline TDateTime TestTime() { return EncodeDate(2009, 7, 1) + EncodeTime(12, 34, 56); }

inline QString U(const char* Utf8) { return QString::fromUtf8(Utf8); }

// Notes, for every line of the log view, what State() gave when the line
// arrived in the window.
class TLogWatch {
public:
    TLogWatch(QTextEdit* Log, std::function<QString()> State) : log_(Log) {
        connection_ = QObject::connect(Log, &QTextEdit::textChanged, Log, [this, State] {
            const int line = log_->document()->blockCount() - 1;
            if (line >= static_cast<int>(states_.size())) states_.resize(static_cast<std::size_t>(line) + 1);
            states_[static_cast<std::size_t>(line)] = State();
        });
    }
    ~TLogWatch() { QObject::disconnect(connection_); }
    TLogWatch(const TLogWatch&) = delete;
    TLogWatch& operator=(const TLogWatch&) = delete;

    // "line | state" for every line of the log.
    QStringList Lines() const {
        const QStringList lines = log_->toPlainText().split(QLatin1Char('\n'));
        QStringList out;
        for (int i = 0; i < lines.size(); ++i)
            out << lines[i] + QStringLiteral(" | ") +
                       (static_cast<std::size_t>(i) < states_.size() ? states_[static_cast<std::size_t>(i)] : QString());
        return out;
    }

private:
    QTextEdit* log_;
    QMetaObject::Connection connection_;
    std::vector<QString> states_;
};

class TWindowHarness {
public:
    // The program's folder is there and writable, as a program the user
    // unpacked has it.
    TWindowHarness() : desktop(std::make_shared<TFakeDesktop>()) { std::filesystem::create_directories(dir / "bin"); }
    // A held run is let go, so that the window can wait for it.
    ~TWindowHarness() { hold.Release(); }

    // The window's options with everything injected.
    TWindowOptions Options() {
        TWindowOptions options;
        options.ExeDir = dir.path() + "/bin/";
        options.IniPath = IniPath();
        options.Clock = [] { return TestTime(); };
        options.Desktop = desktop;
        if (holdRuns) options.RunThreadStart = hold.Hook();
        return options;
    }
    std::string IniPath() const { return iniPath.empty() ? dir / "tramlo.ini" : iniPath; }

    // Creates, shows and activates the window.
    TfrmMain& Open() {
        window = std::make_unique<TfrmMain>(Options());
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get())) qWarning("the window did not become active");
        return *window;
    }

    template <class T = QWidget>
    T* Find(const char* Name) const {
        T* w = window->findChild<T*>(QString::fromLatin1(Name));
        if (!w) qFatal("no control %s", Name);
        return w;
    }
    QLineEdit* Edit(const char* Name) const { return Find<QLineEdit>(Name); }
    void SetText(const char* Name, const QString& Text) const { Edit(Name)->setText(Text); }
    void Click(const char* Name) const { QTest::mouseClick(Find<QWidget>(Name), Qt::LeftButton); }

    // The lines of memoLog.
    QStringList LogLines() const { return Find<QTextEdit>("memoLog")->toPlainText().split(QLatin1Char('\n')); }
    // Waits (processing events) until the window's conversion run has ended
    // and everything it reported has arrived.
    bool WaitForRun() const {
        return QTest::qWaitFor([this] { return !window->Form().Running(); }, 30000);
    }
    // Gives the viewer File (empty: the dialog is cancelled) and waits until
    // the view has arrived.
    bool View(const QString& File) const {
        desktop->viewerFile = File;
        Click("btnViewer");
        return QTest::qWaitFor([this] { return !window->Form().Viewing(); }, 30000);
    }
    QString FocusName() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    TempDir dir;
    std::string iniPath;  // empty: tramlo.ini in dir
    std::shared_ptr<TFakeDesktop> desktop;
    bool holdRuns = false;  // set before Open(): runs wait at `hold`
    TRunHold hold;
    std::unique_ptr<TfrmMain> window;
};

}  // namespace gui_test
