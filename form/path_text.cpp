#include "form/path_text.h"

#include "platform/files.h"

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
