// A main window driven by the tests: injected dialogs, clock, browser and
// beep, its settings file in a temporary folder.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "gui/file_dialogs.h"
#include "gui/main_window.h"
#include "platform/datetime.h"
#include "support/temp_dir.h"

namespace gui_test {

// Answers the window's dialogs with what the test set, and records the asks.
class TFakeDialogs : public TFileDialogs {
public:
    QStringList OpenSourceFiles(QWidget*) override {
        asks << QStringLiteral("odJPath");
        return sourceFiles;
    }
    QString OpenViewerFile(QWidget*) override {
        asks << QStringLiteral("odViewer");
        return viewerFile;
    }
    QString PickFolder(QWidget*, const QString& Title, bool NewFolderButton) override {
        asks << QStringLiteral("folder");
        titles << Title;
        newFolderButtons.push_back(NewFolderButton);
        return folder;
    }

    QStringList sourceFiles;  // empty: cancelled
    QString viewerFile;       // empty: cancelled
    QString folder;           // empty: cancelled
    QStringList asks;
    QStringList titles;
    std::vector<bool> newFolderButtons;
};

// The stamp every log entry of the tests carries: [12:34:56].
inline TDateTime TestTime() { return EncodeDate(2009, 7, 1) + EncodeTime(12, 34, 56); }

inline QString U(const char* Utf8) { return QString::fromUtf8(Utf8); }

class TWindowHarness {
public:
    TWindowHarness() : dialogs(std::make_shared<TFakeDialogs>()) {}

    // The window's options with everything injected.
    TWindowOptions Options() {
        TWindowOptions options;
        options.ExeDir = dir.path() + "/bin/";
        options.IniPath = IniPath();
        options.Clock = [] { return TestTime(); };
        options.Dialogs = dialogs;
        options.OpenUrl = [this](const QUrl& Url) { urls.push_back(Url); };
        options.Beep = [this] { ++beeps; };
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
    QStringList LogLines() const {
        return Find<QPlainTextEdit>("memoLog")->toPlainText().split(QLatin1Char('\n'));
    }
    QString FocusName() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    TempDir dir;
    std::string iniPath;  // empty: tramlo.ini in dir
    std::shared_ptr<TFakeDialogs> dialogs;
    std::vector<QUrl> urls;
    int beeps = 0;
    std::unique_ptr<TfrmMain> window;
};

}  // namespace gui_test
