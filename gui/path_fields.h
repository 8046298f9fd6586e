// The texts that the source and output fields take from their pickers and
// from folders and files dropped onto them.
#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;
class QMimeData;

// The source field's form of several files: each full path in double
// quotes, one blank between them.
QString QuotedFileList(const QStringList& Files);

// A chosen folder as a field takes it: its path ending with a separator;
// empty when Path is no existing folder.
QString FolderFieldText(const QString& Path);

// Where a dialog for a field opens: the folder that the field's text names
// (of a file, or of the first of a quoted list of files, the file's folder),
// or the nearest existing folder above it; the home folder when the text is
// empty or names no absolute path.
QString DialogStartFolder(const QString& FieldText);

enum class TPathField {
    Sources,  // edHistIn: one folder, or one or more files
    Output,   // edHistOut: one folder
};

// The text that dropping Mime onto the field gives it, as its pickers would
// give it; empty when the field refuses the drop (anything but local
// folders and files of the kind above).
QString DroppedFieldText(const QMimeData& Mime, TPathField Field);

// Lets Field take the drops that DroppedFieldText allows and refuse all
// others, plain text included.
void AcceptPathDrops(QLineEdit* Field, TPathField Kind);
