#include "qip/backup.h"

#include <algorithm>

#include "platform/cp1251.h"
#include "platform/files.h"
#include "platform/path_names.h"
#include "platform/strutils.h"

namespace {

// More runs than this within one second of the clock are not expected.
constexpr int kMaxFolderSuffix = 1000;

bool PathTaken(const std::string& Path) { return FileExists(Path) || DirectoryExists(Path); }

// Creates the run's backup folder inside Folder, named after the local date
// and time; when that name is taken (another run of the same second), "_2",
// "_3"... are appended. False when no folder could be created; Created then
// holds the name last tried.
bool CreateBackupFolder(const THistory& History, const std::string& Folder, std::string& Created) {
    const std::string base = Folder + FormatDateTime("yyyyMMdd_hhmmss", History.Clock());
    for (int n = 1; n <= kMaxFolderSuffix; ++n) {
        Created = n == 1 ? base : base + "_" + std::to_string(n);
        if (CreateDir(Created)) return true;
        if (!PathTaken(Created)) return false;
    }
    return false;
}

bool AllDigits(std::string_view Text) {
    return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsBackupFolderName(std::string_view Name) {
    constexpr std::size_t kStamp = 15;  // yyyyMMdd_hhmmss
    if (Name.size() < kStamp || Name[8] != '_' || !AllDigits(Name.substr(0, 8)) || !AllDigits(Name.substr(9, 6)))
        return false;
    const std::string_view suffix = Name.substr(kStamp);
    return suffix.empty() || (suffix.size() >= 2 && suffix[0] == '_' && AllDigits(suffix.substr(1)));
}

bool BackupFile(THistory& History, const std::string& FileName) {
    if (!History.MakeBackup) return true;
    const bool newFolder = History.BackupDir.empty();
    if (newFolder) {
        std::string folder;
        if (!CreateBackupFolder(History, ExtractFilePath(FileName), folder)) {
            History.Log(Format(Ansi("Не удалось создать папку %s для сохранения резервных копий. "
                                    "Файл пропущен."),
                               {PathForLog(folder)}),
                        true);
            return false;
        }
        History.BackupDir = folder;
    }
    // The folder is new when it is chosen, so a copy of this name in it was
    // made while it was the backup folder (earlier in this run, or in a run
    // that stopped on an error and left the folder to this one), before
    // anything changed the file: the file is backed up already.
    const std::string copy = IncludeTrailingPathDelimiter(History.BackupDir) + ExtractFileName(FileName);
    if (FileExists(copy)) return true;
    if (!CopyFileNoReplace(FileName, copy)) {
        // The run's folder is there only for the copies it holds.
        if (newFolder && RemoveEmptyDir(History.BackupDir)) History.BackupDir.clear();
        History.Log(Format(Ansi("Не удалось скопировать файл %s. Файл пропущен."), {PathForLog(FileName)}), true);
        return false;
    }
    return true;
}
