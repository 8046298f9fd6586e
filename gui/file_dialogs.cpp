#include "gui/file_dialogs.h"

#include <QFileDialog>

#include "gui/mask_filter_model.h"
#include "gui/system_path.h"

// The masks are the folder search's (TMaskFilterModel applies them): the
// brackets of J[i]mm's names are plain characters, and "*" takes every
// name, with or without a dot.
QStringList QtFilters(const std::vector<TFileFilter>& Filters) {
    QStringList list;
    for (const TFileFilter& filter : Filters) {
        QStringList masks;
        for (const std::string& mask : filter.Masks) masks << QString::fromUtf8(mask);
        list << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(filter.Name), masks.join(QLatin1Char(' ')));
    }
    return list;
}

QStringList TSystemFileDialogs::OpenFiles(QWidget* Parent, const TOpenFileDialog& Dialog) {
    QFileDialog dialog(Parent);
    dialog.setObjectName(QString::fromLatin1(Dialog.Name));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(Dialog.Multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // Qt's own dialog, whose list the masks can filter.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* masks = new TMaskFilterModel(dialog);
    dialog.setNameFilters(QtFilters(Dialog.Filters));
    masks->UseFilter(dialog.selectedNameFilter());
    dialog.setDirectory(FromPath(Dialog.StartFolder));
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

QString TSystemFileDialogs::PickFolder(QWidget* Parent, const TFolderDialog& Dialog) {
    // Qt's own dialog, so that the new-folder button can be left out (a
    // read-only dialog offers none).
    QFileDialog dialog(Parent, QString::fromUtf8(Dialog.Title), FromPath(Dialog.StartFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, !Dialog.NewFolderButton);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}
