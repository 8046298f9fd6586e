#include "gui/file_dialogs.h"

#include <QFileDialog>

// The masks are Qt's: blank-separated, matched ignoring case. "[" opens a
// set of characters there, so the names J[i]mm gives its exports are matched
// by "J[[]i[]]mm_hist_*.txt" (the sets "[[]" and "[]]" hold the brackets).
// "Any file" takes every name, with or without a dot.
QStringList JPathFilters() {
    return {
        QStringLiteral("All (*.rms hist*.crms mip_hist_*.txt jimm_hist_*.txt *.d hist_*.txt J[[]i[]]mm_hist_*.txt)"),
        QStringLiteral("Motorola RMS (*.rms)"),
        QStringLiteral("Virtual Corelet RMS (hist*.crms)"),
        QStringLiteral("Sm@peR for Java Text File (smaper_hist_*.txt)"),
        QStringLiteral("Jimm multi Text File (hist_*.txt)"),
        QStringLiteral("J[i]mm Text File (J[[]i[]]mm_hist_*.txt)"),
        QStringLiteral("MIP Text File (mip_hist_*.txt)"),
        QStringLiteral("Jimm Text File (jimm_hist_*.txt)"),
        QStringLiteral("SE RMS (*.d)"),
        QStringLiteral("Any file (*)"),
    };
}

QStringList ViewerFilters() {
    return {
        QStringLiteral(
            "All (*.rms hist*.crms mip_hist_*.txt jimm_hist_*.txt *.d *.txt hist_*.txt J[[]i[]]mm_hist_*.txt)"),
        QStringLiteral("Motorola RMS (*.rms)"),
        QStringLiteral("Virtual Corelet RMS (hist*.crms)"),
        QStringLiteral("Sm@peR for Java Text File (smaper_hist_*.txt)"),
        QStringLiteral("Jimm multi Text File (hist_*.txt)"),
        QStringLiteral("J[i]mm Text File (J[[]i[]]mm_hist_*.txt)"),
        QStringLiteral("MIP Text File (mip_hist_*.txt)"),
        QStringLiteral("Jimm Text File (jimm_hist_*.txt)"),
        QStringLiteral("SE RMS (*.d)"),
        QStringLiteral("QIP 2005 History (*.txt)"),
        QStringLiteral("Any file (*)"),
    };
}

namespace {

QStringList RunOpenDialog(QWidget* Parent, const char* Name, const QStringList& Filters,
                          QFileDialog::FileMode Mode) {
    QFileDialog dialog(Parent);
    dialog.setObjectName(QString::fromLatin1(Name));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(Mode);
    dialog.setNameFilters(Filters);
    dialog.setDirectory(QString::fromLatin1(kDialogStartFolder));
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

}  // namespace

QStringList TSystemFileDialogs::OpenSourceFiles(QWidget* Parent) {
    return RunOpenDialog(Parent, "odJPath", JPathFilters(), QFileDialog::ExistingFiles);
}

QString TSystemFileDialogs::OpenViewerFile(QWidget* Parent) {
    const QStringList files = RunOpenDialog(Parent, "odViewer", ViewerFilters(), QFileDialog::ExistingFile);
    return files.isEmpty() ? QString() : files.first();
}

QString TSystemFileDialogs::PickFolder(QWidget* Parent, const QString& Title, bool NewFolderButton) {
    // Qt's own dialog, so that the new-folder button can be left out (a
    // read-only dialog offers none).
    QFileDialog dialog(Parent, Title, QString::fromLatin1(kDialogStartFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, !NewFolderButton);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}
