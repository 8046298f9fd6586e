/*
 * Compares names with only the letters A to Z folded, and takes folder paths apart after cutting
 * their trailing separators.
 */
#include "readers/file_names.h"

#include "platform/files.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Stops at one character, so a path that is only a separator stays as it is instead of becoming
// empty.
std::string_view WithoutTrailingDelimiters(std::string_view Path) {
    while (Path.size() > 1 && IsPathDelimiter(Path.back())) Path.remove_suffix(1);
    return Path;
}

}  // namespace

bool SameName(std::string_view Name, std::string_view Other) {
    if (Name.size() != Other.size()) return false;
    for (std::size_t i = 0; i < Name.size(); ++i)
        if (Lower(Name[i]) != Lower(Other[i])) return false;
    return true;
}

bool HasSuffix(std::string_view Name, std::string_view Tail) {
    return Name.size() >= Tail.size() && SameName(Name.substr(Name.size() - Tail.size()), Tail);
}

bool HasPrefix(std::string_view Name, std::string_view Head) {
    return Name.size() >= Head.size() && SameName(Name.substr(0, Head.size()), Head);
}

std::string LastName(std::string_view Path) { return ExtractFileName(WithoutTrailingDelimiters(Path)); }

std::string FolderOf(std::string_view Path) {
    const std::string folder = ExtractFilePath(Path);
    return folder.empty() ? std::string(".") + kPathDelim : folder;
}

std::string ParentFolder(std::string_view Path) {
    const std::string_view folder = WithoutTrailingDelimiters(Path);
    const std::string name = ExtractFileName(folder);
    // Such a path has no last name to cut off, so the parent is reached by appending: with "/" as
    // the separator, ".." becomes "../../".
    if (name.empty() || name == "." || name == "..") return std::string(folder) + kPathDelim + ".." + kPathDelim;
    return FolderOf(folder);
}
