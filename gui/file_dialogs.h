// The dialogs through which the window asks the user for files and folders.
// The window takes them as an interface so that tests can give the answers.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The filter lists, in order, as "Description (mask mask ...)".
QStringList JPathFilters();   // odJPath: the sources of a conversion
QStringList ViewerFilters();  // odViewer: the viewer's file

class TFileDialogs {
public:
    virtual ~TFileDialogs() = default;
    // Each dialog opens in StartFolder.
    // odJPath: one or more existing files, in the dialog's order; empty when
    // the user cancels.
    virtual QStringList OpenSourceFiles(QWidget* Parent, const QString& StartFolder) = 0;
    // odViewer: one existing file; empty when the user cancels.
    virtual QString OpenViewerFile(QWidget* Parent, const QString& StartFolder) = 0;
    // A folder picker with Title; empty when the user cancels.
    virtual QString PickFolder(QWidget* Parent, const QString& Title, bool NewFolderButton,
                               const QString& StartFolder) = 0;
};

// The platform's dialogs.
class TSystemFileDialogs : public TFileDialogs {
public:
    QStringList OpenSourceFiles(QWidget* Parent, const QString& StartFolder) override;
    QString OpenViewerFile(QWidget* Parent, const QString& StartFolder) override;
    QString PickFolder(QWidget* Parent, const QString& Title, bool NewFolderButton,
                       const QString& StartFolder) override;
};
