/*
 * Turns chosen or dropped paths into the text of a path field, and a field's text back into a
 * folder where a dialog can open. A drop is tried as one folder first and then, for the source
 * field alone, as a list of files. The way back takes the first quoted name and climbs until a
 * folder exists.
 */
#include "form/path_text.h"

#include "platform/files.h"
#include "platform/system_paths.h"

namespace {

// A path that names its folder from a root: "/x" or, on Windows, "C:\x" and
// "\\server\x".
bool IsAbsolutePath(const std::string& Path) {
#ifdef _WIN32
    // "C:x" fails here: without the separator it is relative to the drive's current folder.
    if (Path.size() >= 3 && Path[1] == ':' && IsPathDelimiter(Path[2])) return true;
    return Path.size() >= 2 && IsPathDelimiter(Path[0]) && IsPathDelimiter(Path[1]);
#else
    return !Path.empty() && Path[0] == '/';
#endif
}

// Path without separators at its end, unless it is a root.
std::string WithoutTrailingDelimiters(std::string Path) {
    while (Path.size() > 1 && IsPathDelimiter(Path.back()) && Path[Path.size() - 2] != ':') Path.pop_back();
    return Path;
}

// The folder above Path; Path itself for a root.
std::string ParentFolder(const std::string& Path) {
    std::string up = WithoutTrailingDelimiters(ExtractFilePath(Path));
    // A root comes back unchanged, which is how DialogStartFolder knows that it can climb no
    // further.
    return up.empty() ? Path : up;
}

}  // namespace

std::string QuotedFileList(const std::vector<std::string>& Files) {
    std::string text;
    for (const std::string& file : Files) {
        if (!text.empty()) text += ' ';
        text += '"' + file + '"';
    }
    return text;
}

std::string FolderFieldText(const std::string& Path) {
    if (Path.empty() || !DirectoryExists(Path)) return {};
    return IncludeTrailingPathDelimiter(Path);
}

std::string DroppedFieldText(const std::vector<std::string>& Paths, TPathField Field) {
    for (const std::string& path : Paths)
        if (path.empty()) return {};
    if (Paths.size() == 1) {
        if (std::string folder = FolderFieldText(Paths.front()); !folder.empty()) return folder;
    }
    if (Field != TPathField::Sources || Paths.empty()) return {};
    for (const std::string& path : Paths)
        if (!FileExists(path)) return {};
    return QuotedFileList(Paths);
}

std::string DialogStartFolder(const std::string& FieldText) {
    std::string path = FieldText;
    // For "/a/b" "/a/c" the next quote is at 5, so 4 characters are taken: /a/b. With no closing
    // quote the count is huge and substr takes the rest.
    if (!path.empty() && path.front() == '"') path = path.substr(1, path.find('"', 1) - 1);
    if (IsAbsolutePath(path)) {
        for (std::string at = WithoutTrailingDelimiters(path);;) {
            if (DirectoryExists(at)) return at;
            const std::string up = ParentFolder(at);
            if (up == at) break;
            at = up;
        }
    }
    return WithoutTrailingDelimiters(UserHomeFolder());
}
