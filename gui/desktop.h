// The system's services as Qt gives them: the file dialogs (behind
// TFileDialogs), the beep and the browser, each replaceable for tests.
#pragma once

#include <QUrl>
#include <functional>
#include <memory>

#include "form/desktop.h"
#include "gui/file_dialogs.h"

class QWidget;

class TQtDesktop : public TDesktop {
public:
    // Owner: the dialogs' parent. Empty members get the system's own.
    TQtDesktop(QWidget* Owner, std::shared_ptr<TFileDialogs> Dialogs, std::function<void(const QUrl&)> OpenUrl,
               std::function<void()> Beep);

    std::vector<std::string> OpenFiles(const TOpenFileDialog& Dialog) override;
    std::string PickFolder(const TFolderDialog& Dialog) override;
    void Beep() override { beep_(); }
    void OpenUrl(const std::string& Url) override;

private:
    QWidget* owner_;
    std::shared_ptr<TFileDialogs> dialogs_;
    std::function<void(const QUrl&)> openUrl_;
    std::function<void()> beep_;
};
