#include "app/source_search.h"

#include <array>
#include <iterator>

#include "platform/files.h"
#include "platform/folder_entries.h"
#include "readers/emulator_stores.h"

namespace {

constexpr std::size_t kMaskCount = std::size(kSourceMasks);

struct TFound {
    std::array<TFileList, kMaskCount> ByMask;
    TFileList Emulators;
};

// MicroEmulator's own folder in the home folder, hidden as it is.
constexpr const char* kMicroEmulatorFolder = ".microemulator";

bool IsEnteredFolder(const TFolderEntry& e) {
    if (e.Name.empty() || e.Name == "." || e.Name == "..") return false;
    return e.Attr == kFolderAttr || (e.Attr == (kFolderAttr | kHiddenAttr) && e.Name == kMicroEmulatorFolder);
}

// The folder's own files that a mask matches (entries other than plain
// folders, as FindInFolder lists them), less an emulator's store files.
void AddMatches(const std::string& Folder, const std::vector<TFolderEntry>& Entries, TEmulator Kind,
                TFound& Found) {
    for (const TFolderEntry& e : Entries) {
        if (e.Attr == kFolderAttr || (Kind != TEmulator::None && IsEmulatorFile(Kind, Folder, e.Name))) continue;
        for (std::size_t m = 0; m < kMaskCount; ++m)
            if (MatchesMask(e.Name, kSourceMasks[m])) Found.ByMask[m].push_back(Folder + e.Name);
    }
}

// The folder's path as a source: without its final separator, so that the
// log names it by its own name.
std::string FolderSource(const std::string& Folder) {
    return Folder.size() > 1 ? Folder.substr(0, Folder.size() - 1) : Folder;
}

// An emulator's folder, told by the kinds of its entries alone: such a
// folder may hold a file per record, and is neither entered nor listed again.
bool AddEmulatorFolder(const std::string& Folder, TFound& Found) {
    const std::vector<TFolderEntry> entries = ListFolderKinds(Folder);
    const TEmulator kind = EmulatorFolderKind(Folder, entries);
    if (kind == TEmulator::None) return false;
    AddMatches(Folder, entries, kind, Found);
    Found.Emulators.push_back(FolderSource(Folder));
    return true;
}

void Walk(const std::string& Folder, bool Descend, bool Top, TFound& Found) {
    if (AddEmulatorFolder(Folder, Found)) return;
    const std::vector<TFolderEntry> entries = ListFolder(Folder);
    AddMatches(Folder, entries, TEmulator::None, Found);
    for (const TFolderEntry& e : entries) {
        if (!IsEnteredFolder(e)) continue;
        const std::string sub = Folder + e.Name + kPathDelim;
        if (Descend) Walk(sub, Descend, false, Found);
        else if (Top) AddEmulatorFolder(sub, Found);
    }
}

}  // namespace

TFileList FindSources(const std::string& Folder, bool Descend) {
    TFound found;
    Walk(IncludeTrailingPathDelimiter(Folder), Descend, true, found);
    TFileList result;
    for (TFileList& list : found.ByMask)
        result.insert(result.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    result.insert(result.end(), std::make_move_iterator(found.Emulators.begin()),
                  std::make_move_iterator(found.Emulators.end()));
    return result;
}
