#include "app/settings.h"

#include <algorithm>

#include "app/ini_file.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/strutils.h"
#include "platform/system_paths.h"

namespace {

constexpr const char* kIniName = "tramlo.ini";

using namespace SettingsKeys;

// The output folder inside the home folder of an installed program.
constexpr const char* kHomeOutputName = "Tramlo";

// A string as the file stores it. Reading drops the blanks at a value's
// ends and one pair of enclosing double quotes, so a value that begins or
// ends with a blank or a double quote is written inside a pair of its own
// and comes back exactly; "jimm" always has its pair.
std::string StoredString(const std::string& Value) {
    const auto atEnd = [](char c) { return c == ' ' || c == '\t' || c == '"'; };
    if (!Value.empty() && (atEnd(Value.front()) || atEnd(Value.back()))) return "\"" + Value + "\"";
    return Value;
}

}  // namespace

bool ProgramInstalled(const std::string& ExeDir, const std::vector<std::string>& SystemFolders) {
    for (const std::string& folder : SystemFolders)
        if (PathInFolder(ExeDir, folder)) return true;
    return !FolderWritable(ExeDir);
}

TDefaultFolders DefaultFolders(const std::string& ExeDir, const std::vector<std::string>& SystemFolders) {
    const std::string exeDir = IncludeTrailingPathDelimiter(ExeDir);
    const std::string home = UserHomeFolder();
    if (!ProgramInstalled(exeDir, SystemFolders) || home.empty()) return {exeDir, exeDir, true};
    const std::string homeDir = IncludeTrailingPathDelimiter(home);
    return {homeDir, homeDir + kHomeOutputName + kPathDelim, false};
}

std::string SettingsPath(const std::string& ExeDir, const std::vector<std::string>& SystemFolders) {
    const std::string dir = IncludeTrailingPathDelimiter(ExeDir);
    if (!ProgramInstalled(dir, SystemFolders)) return dir + kIniName;
    const std::string config = UserSettingsFolder();
    if (config.empty()) return dir + kIniName;
    return IncludeTrailingPathDelimiter(config) + kIniName;
}

TSettings LoadSettings(const std::string& IniPath, const std::string& ExeDir) {
    const TDefaultFolders folders = DefaultFolders(ExeDir);
    const TIniFile ini(IniPath, {kJimm, kQip, kSubDirs, kUser, kInner, kFileExists, kGenSec, kBackup, kSkipDups,
                                   kForum, kSite});
    TSettings s;
    s.HistIn = ini.ReadPath(kJimm, folders.Source);
    s.HistOut = ini.ReadPath(kQip, folders.Output);
    s.SubDirs = ini.ReadBool(kSubDirs, false);
    s.Nick = ini.ReadString(kUser, "Nick");
    s.InNick = ini.ReadString(kInner, Ansi("Я"));
    // A value below the items selects the default, append: no value
    // replaces files by accident.
    const int fileExists = ini.ReadInteger(kFileExists, 0);
    s.FileExistsMode = static_cast<TFileExistsMode>(std::clamp(fileExists, 0, 2));
    s.GenSeconds = ini.ReadBool(kGenSec, true);
    s.MakeBackup = ini.ReadBool(kBackup, true);
    s.SkipDuplicates = ini.ReadBool(kSkipDups, false);
    s.ForumUrl = ini.ReadString(kForum, kDefaultForumUrl);
    s.SiteUrl = ini.ReadString(kSite, kDefaultSiteUrl);
    return s;
}

void SaveSettings(const std::string& IniPath, const TSettings& Settings) {
    // The folder of a settings file under the configuration folder may not
    // exist yet.
    const std::string folder = ExtractFilePath(IniPath);
    if (!folder.empty()) ForceDirectories(folder);
    TIniFile ini(IniPath);
    ini.WritePath(kJimm, "\"" + Settings.HistIn + "\"");
    ini.WritePath(kQip, StoredString(Settings.HistOut));
    ini.WriteBool(kSubDirs, Settings.SubDirs);
    ini.WriteString(kUser, StoredString(Settings.Nick));
    ini.WriteString(kInner, StoredString(Settings.InNick));
    ini.WriteInteger(kFileExists, static_cast<int>(Settings.FileExistsMode));
    ini.WriteBool(kGenSec, Settings.GenSeconds);
    ini.WriteBool(kBackup, Settings.MakeBackup);
    ini.WriteBool(kSkipDups, Settings.SkipDuplicates);
    ini.WriteString(kForum, StoredString(Settings.ForumUrl));
    ini.WriteString(kSite, StoredString(Settings.SiteUrl));
    ini.UpdateFile();
}
