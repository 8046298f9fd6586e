#include "gui/file_dialogs.h"

#include <QFileDialog>

#include "app/discovery.h"
#include "gui/mask_filter_model.h"

namespace {

// "All": every kind the folder search finds, and Extra.
QString AllFilter(const char* Extra = nullptr) {
    QStringList masks;
    for (const char* mask : kSourceMasks) masks << QString::fromLatin1(mask);
    if (Extra) masks << QString::fromLatin1(Extra);
    return QStringLiteral("All (%1)").arg(masks.join(QLatin1Char(' ')));
}

// The entries of one kind each, "Any file" last. The masks are the folder
// search's (TMaskFilterModel applies them): the brackets of J[i]mm's names
// are plain characters, and "*" takes every name, with or without a dot.
QStringList KindFilters(bool QIPHistory) {
    QStringList filters{
        QStringLiteral("Motorola RMS (*.rms)"),
        QStringLiteral("Virtual Corelet RMS (hist*.crms)"),
        QStringLiteral("Sm@peR for Java Text File (smaper_hist_*.txt)"),
        QStringLiteral("Jimm multi Text File (hist_*.txt)"),
        QStringLiteral("J[i]mm Text File (J[i]mm_hist_*.txt)"),
        QStringLiteral("MIP Text File (mip_hist_*.txt)"),
        QStringLiteral("Jimm Text File (jimm_hist_*.txt)"),
        QStringLiteral("SE RMS (*.d)"),
    };
    if (QIPHistory) filters << QStringLiteral("QIP 2005 History (*.txt)");
    filters << QStringLiteral("Any file (*)");
    return filters;
}

}  // namespace

QStringList JPathFilters() { return QStringList{AllFilter()} + KindFilters(false); }

QStringList ViewerFilters() { return QStringList{AllFilter("*.txt")} + KindFilters(true); }

namespace {

QStringList RunOpenDialog(QWidget* Parent, const char* Name, const QStringList& Filters,
                          QFileDialog::FileMode Mode, const QString& StartFolder) {
    QFileDialog dialog(Parent);
    dialog.setObjectName(QString::fromLatin1(Name));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(Mode);
    // Qt's own dialog, whose list the masks can filter.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* masks = new TMaskFilterModel(dialog);
    dialog.setNameFilters(Filters);
    masks->UseFilter(dialog.selectedNameFilter());
    dialog.setDirectory(StartFolder);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

}  // namespace

QStringList TSystemFileDialogs::OpenSourceFiles(QWidget* Parent, const QString& StartFolder) {
    return RunOpenDialog(Parent, "odJPath", JPathFilters(), QFileDialog::ExistingFiles, StartFolder);
}

QString TSystemFileDialogs::OpenViewerFile(QWidget* Parent, const QString& StartFolder) {
    const QStringList files =
        RunOpenDialog(Parent, "odViewer", ViewerFilters(), QFileDialog::ExistingFile, StartFolder);
    return files.isEmpty() ? QString() : files.first();
}

QString TSystemFileDialogs::PickFolder(QWidget* Parent, const QString& Title, bool NewFolderButton,
                                       const QString& StartFolder) {
    // Qt's own dialog, so that the new-folder button can be left out (a
    // read-only dialog offers none).
    QFileDialog dialog(Parent, Title, StartFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, !NewFolderButton);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}
