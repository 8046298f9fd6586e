// Qt's dialogs through which the window asks the user for files and
// folders, as the form describes them (its TQtDesktop opens them).
#pragma once

#include <QString>
#include <QStringList>

#include "form/desktop.h"

class QWidget;

class TSystemFileDialogs {
public:
    // The chosen files, in the dialog's order; empty when the user cancels.
    QStringList OpenFiles(QWidget* Parent, const TOpenFileDialog& Dialog);
    // The chosen folder; empty when the user cancels.
    QString PickFolder(QWidget* Parent, const TFolderDialog& Dialog);
};

// The filter list as Qt shows it: "Description (mask mask ...)".
QStringList QtFilters(const std::vector<TFileFilter>& Filters);
