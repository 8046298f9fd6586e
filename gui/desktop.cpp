#include "gui/desktop.h"

#include <QApplication>
#include <QDesktopServices>

#include "gui/system_path.h"

TQtDesktop::TQtDesktop(QWidget* Owner, std::shared_ptr<TFileDialogs> Dialogs,
                       std::function<void(const QUrl&)> OpenUrl, std::function<void()> Beep)
    : owner_(Owner), dialogs_(std::move(Dialogs)), openUrl_(std::move(OpenUrl)), beep_(std::move(Beep)) {
    if (!dialogs_) dialogs_ = std::make_shared<TSystemFileDialogs>();
    if (!openUrl_) openUrl_ = [](const QUrl& Url) { QDesktopServices::openUrl(Url); };
    if (!beep_) beep_ = [] { QApplication::beep(); };
}

std::vector<std::string> TQtDesktop::OpenFiles(const TOpenFileDialog& Dialog) {
    std::vector<std::string> files;
    for (const QString& file : dialogs_->OpenFiles(owner_, Dialog)) files.push_back(ToPath(file));
    return files;
}

std::string TQtDesktop::PickFolder(const TFolderDialog& Dialog) {
    return ToPath(dialogs_->PickFolder(owner_, Dialog));
}

void TQtDesktop::OpenUrl(const std::string& Url) { openUrl_(QUrl(QString::fromUtf8(Url))); }
