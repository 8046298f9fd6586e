// The texts that the source and output fields take from their pickers and
// from folders and files dropped onto them. Paths are in the program's
// encoding for paths; the quoting works on any bytes.
#pragma once

#include <string>
#include <vector>

// The source field's form of several files: each full path in double
// quotes, one blank between them.
std::string QuotedFileList(const std::vector<std::string>& Files);

// Where a dialog for a field opens: the folder that the field's text names
// (of a file, or of the first of a quoted list of files, the file's folder),
// or the nearest existing folder above it; the home folder when the text is
// empty or names no absolute path. No separator ends it, but a root's.
std::string DialogStartFolder(const std::string& FieldText);

// A chosen folder as a field takes it: its path ending with a separator;
// empty when Path is no existing folder.
std::string FolderFieldText(const std::string& Path);

enum class TPathField {
    Sources,  // edHistIn: one folder, or one or more files
    Output,   // edHistOut: one folder
};

// The text that dropping Paths onto the field gives it, as its pickers would
// give it; empty when the field refuses the drop (anything but existing
// folders and files of the kind above, or nothing at all).
std::string DroppedFieldText(const std::vector<std::string>& Paths, TPathField Field);
