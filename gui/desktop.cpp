/*
 * Passes the form's requests on to Qt: a file or folder dialog runs under the owner window and its
 * answer comes back as the program's path strings, while the beep and the web address go straight
 * out.
 */
#include "gui/desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "gui/file_dialogs.h"
#include "gui/system_path.h"

std::vector<std::string> TQtDesktop::OpenFiles(const TOpenFileDialog& Dialog) {
    std::vector<std::string> files;
    for (const QString& file : TSystemFileDialogs().OpenFiles(owner_, Dialog)) files.push_back(ToPath(file));
    return files;
}

std::string TQtDesktop::PickFolder(const TFolderDialog& Dialog) {
    return ToPath(TSystemFileDialogs().PickFolder(owner_, Dialog));
}

void TQtDesktop::Beep() { QApplication::beep(); }

void TQtDesktop::OpenUrl(const std::string& Url) { QDesktopServices::openUrl(QUrl(QString::fromUtf8(Url))); }
