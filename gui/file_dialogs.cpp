#include "gui/file_dialogs.h"

#include <QFileDialog>

#include "form/file_filters.h"
#include "gui/mask_filter_model.h"

namespace {

// Qt's form of the form's filters: "Description (mask mask ...)". The masks
// are the folder search's (TMaskFilterModel applies them): the brackets of
// J[i]mm's names are plain characters, and "*" takes every name, with or
// without a dot.
QStringList QtFilters(const std::vector<TFileFilter>& Filters) {
    QStringList list;
    for (const TFileFilter& filter : Filters) {
        QStringList masks;
        for (const std::string& mask : filter.Masks) masks << QString::fromUtf8(mask);
        list << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(filter.Name), masks.join(QLatin1Char(' ')));
    }
    return list;
}

}  // namespace

QStringList JPathFilters() { return QtFilters(SourceFileFilters()); }

QStringList ViewerFilters() { return QtFilters(ViewerFileFilters()); }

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
