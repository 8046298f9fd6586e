// The dialogs through which the window asks the user for files and folders,
// as the form describes them. The window takes them as an interface so that
// tests can give the answers.
#pragma once

#include <QString>
#include <QStringList>

#include "form/desktop.h"

class QWidget;

class TFileDialogs {
public:
    virtual ~TFileDialogs() = default;
    // The chosen files, in the dialog's order; empty when the user cancels.
    virtual QStringList OpenFiles(QWidget* Parent, const TOpenFileDialog& Dialog) = 0;
    // The chosen folder; empty when the user cancels.
    virtual QString PickFolder(QWidget* Parent, const TFolderDialog& Dialog) = 0;
};

// Qt's own dialogs.
class TSystemFileDialogs : public TFileDialogs {
public:
    QStringList OpenFiles(QWidget* Parent, const TOpenFileDialog& Dialog) override;
    QString PickFolder(QWidget* Parent, const TFolderDialog& Dialog) override;
};

// The filter list as Qt shows it: "Description (mask mask ...)".
QStringList QtFilters(const std::vector<TFileFilter>& Filters);
