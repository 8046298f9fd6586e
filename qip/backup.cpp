#include "qip/backup.h"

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

}  // namespace

bool BackupFile(THistory& History, const std::string& FileName) {
    if (!History.MakeBackup) return true;
    if (History.BackupDir.empty()) {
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
        History.Log(Format(Ansi("Не удалось скопировать файл %s. Файл пропущен."), {PathForLog(FileName)}), true);
        return false;
    }
    return true;
}
