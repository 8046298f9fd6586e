// The system's services as Qt gives them: its file dialogs and folder
// picker (gui/file_dialogs.h), the beep and the browser.
#pragma once

#include "form/desktop.h"

class QWidget;

class TQtDesktop : public TDesktop {
public:
    // Owner: the dialogs' parent.
    explicit TQtDesktop(QWidget* Owner) : owner_(Owner) {}

    std::vector<std::string> OpenFiles(const TOpenFileDialog& Dialog) override;
    std::string PickFolder(const TFolderDialog& Dialog) override;
    void Beep() override;
    void OpenUrl(const std::string& Url) override;

private:
    QWidget* owner_;
};
