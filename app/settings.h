// The settings file tramlo.ini: the window's fields kept between starts.
#pragma once

#include <string>

#include <vector>

#include "app/ini_file.h"
#include "platform/system_paths.h"
#include "qip/export.h"

// The addresses of the window's two links, used when the file names none.
inline constexpr const char* kDefaultForumUrl = "https://forum.example.org/smaper-java";
inline constexpr const char* kDefaultSiteUrl = "https://wexlor.example.org/";

// The keys the settings are kept under.
namespace SettingsKeys {
inline const TIniKey kJimm{"paths", "jimm"};
inline const TIniKey kQip{"paths", "qip"};
inline const TIniKey kSubDirs{"paths", "subdirs"};
inline const TIniKey kUser{"nicks", "user"};
inline const TIniKey kInner{"nicks", "inner"};
inline const TIniKey kFileExists{"options", "file_exists"};
inline const TIniKey kGenSec{"options", "gensec"};
inline const TIniKey kBackup{"options", "backup"};
inline const TIniKey kSkipDups{"options", "skip_duplicates"};
inline const TIniKey kForum{"links", "forum"};
inline const TIniKey kSite{"links", "site"};
}  // namespace SettingsKeys

// Values of the settings as the fields hold them: the paths are the system's
// names, the other texts ANSI.
struct TSettings {
    std::string HistIn;        // [paths] jimm, stored in an extra pair of quotes
    std::string HistOut;       // [paths] qip
    bool SubDirs = false;      // [paths] subdirs
    std::string Nick = "Nick"; // [nicks] user
    std::string InNick;        // [nicks] inner, default "Я"
    // [options] file_exists: 0 append, 1 replace, 2 skip (a value below reads
    // as append, one above as skip)
    TFileExistsMode FileExistsMode = TFileExistsMode::Append;
    bool GenSeconds = true;       // [options] gensec
    bool MakeBackup = true;       // [options] backup
    bool SkipDuplicates = false;  // [options] skip_duplicates
    std::string ForumUrl = kDefaultForumUrl;  // [links] forum: the client's forum thread
    std::string SiteUrl = kDefaultSiteUrl;    // [links] site: the author's web site
};

// Whether the program in ExeDir is installed: its folder lies in one of
// the system's program folders (whoever runs it: root or an administrator
// may write there), or it is not writable.
bool ProgramInstalled(const std::string& ExeDir,
                      const std::vector<std::string>& SystemFolders = SystemProgramFolders());

// The folders that the source and output fields start with when the
// settings file names none (the system's names, with their trailing
// separators): the executable's folder; for an installed program, the
// user's home folder as the source and "Tramlo" inside it as the output
// folder, which the run creates.
struct TDefaultFolders {
    std::string Source;
    std::string Output;
    bool BesideProgram = true;  // the executable's folder
};
TDefaultFolders DefaultFolders(const std::string& ExeDir,
                               const std::vector<std::string>& SystemFolders = SystemProgramFolders());

// The settings file's path: tramlo.ini beside the executable, or
// tramlo/tramlo.ini under the user's configuration folder for an installed
// program.
std::string SettingsPath(const std::string& ExeDir,
                         const std::vector<std::string>& SystemFolders = SystemProgramFolders());

// Reads the file (a missing file, section or key gives the default; the
// folder defaults are those of DefaultFolders). ExeDir and IniPath are the
// system's names.
TSettings LoadSettings(const std::string& IniPath, const std::string& ExeDir);
// Writes the nine keys in order, then the two link addresses, in ANSI unless
// a path needs UTF-8 (see TIniFile); throws EIniFileException
// "Unable to write to %s" when the file cannot be written.
void SaveSettings(const std::string& IniPath, const TSettings& Settings);
