#include "app/output_files.h"

#include <optional>
#include <unordered_map>

#include "platform/exceptions.h"
#include "platform/file_identity.h"
#include "platform/files.h"
#include "qip/backup.h"
#include "qip/qip_format.h"
#include "readers/file_names.h"

namespace {

// A folder's path without the separator at its end (a root keeps its own).
std::string WithoutTrailingDelimiter(std::string Path) {
    while (Path.size() > 1 && IsPathDelimiter(Path.back()) && Path[Path.size() - 2] != ':') Path.pop_back();
    return Path;
}

// A file as the export writes a contact's: "<identifier>.txt" beginning
// with a separator line.
bool IsContactFile(const std::string& Path) {
    const std::string name = ExtractFileName(Path);
    if (!HasSuffix(name, ".txt")) return false;
    try {
        const std::string head = LoadFileHead(Path, kQIPSeparatorOut.size());
        return head.starts_with(kQIPSeparatorIn) || head.starts_with(kQIPSeparatorOut);
    } catch (const Exception&) {
        return false;  // the reader tells what is wrong with it
    }
}

}  // namespace

void LeaveOutOutputFiles(TFileList& List, const std::string& OutputFolder) {
    const std::optional<TFileId> output = FileIdOf(WithoutTrailingDelimiter(OutputFolder));
    if (!output) return;  // not made yet: nothing was written there
    std::unordered_map<std::string, bool> isOutput;  // a folder of the list: whether it is the output folder
    const auto outputFolder = [&](const std::string& Folder) {
        const auto [at, added] = isOutput.try_emplace(Folder, false);
        if (added) at->second = FileIdOf(Folder) == output;
        return at->second;
    };
    std::erase_if(List, [&](const std::string& Path) {
        const std::string folder = WithoutTrailingDelimiter(ExtractFilePath(Path));
        if (outputFolder(folder)) return IsContactFile(Path);
        return IsBackupFolderName(ExtractFileName(folder)) &&
               outputFolder(WithoutTrailingDelimiter(ExtractFilePath(folder)));
    });
}
