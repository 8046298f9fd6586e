#include "app/discovery.h"

#include <algorithm>

#include "platform/folder_entries.h"
#include "platform/ansi_case.h"
#include "platform/files.h"

namespace {

// Wildcard matching of already lower-cased texts; a "*" that failed to match
// is retried one character further on, so the work stays bounded by
// name length times mask length.
bool Match(const std::string& name, const std::string& mask) {
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && mask[m] == name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

TFileList MatchingFiles(const std::string& folder, const std::vector<TFolderEntry>& entries,
                        const std::string& mask) {
    TFileList result;
    for (const TFolderEntry& e : entries)
        if (e.Attr != kFolderAttr && MatchesMask(e.Name, mask)) result.push_back(folder + e.Name);
    return result;
}

}  // namespace

bool MatchesMask(const std::string& Name, const std::string& Mask) {
    return Match(AnsiLowerCase(Name), AnsiLowerCase(Mask));
}

TFileList FindInFolder(const std::string& Folder, const std::string& Mask) {
    return MatchingFiles(Folder, ListFolder(Folder), Mask);
}

TFileList FindFiles(const std::string& Folder, const std::string& Mask, bool Descend) {
    const std::string folder = IncludeTrailingPathDelimiter(Folder);
    // One listing serves both the folder's own files and the walk below.
    const std::vector<TFolderEntry> entries = ListFolder(folder);
    TFileList result = MatchingFiles(folder, entries, Mask);
    for (const TFolderEntry& e : entries) {
        if (e.Attr == kFolderAttr && !e.Name.empty() && e.Name != "." && e.Name != ".." && Descend) {
            TFileList sub = FindFiles(folder + e.Name, Mask, Descend);
            result.insert(result.end(), std::make_move_iterator(sub.begin()),
                          std::make_move_iterator(sub.end()));
        }
    }
    return result;
}

bool ParseFileList(const std::string& Text, TFileList& List) {
    if (Text.empty()) return false;
    std::size_t pos = 0;  // start of the text not yet read
    while (pos < Text.size()) {
        if (Text[pos] != '"') return false;
        ++pos;
        const std::size_t close = Text.find('"', pos);
        if (close == std::string::npos) return false;
        List.push_back(Text.substr(pos, close - pos));
        if (!FileExists(List.back())) return false;
        pos = close + 1;
        if (pos < Text.size()) ++pos;  // the separator, whatever it is
    }
    return true;
}
