#include "app/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/ini_file.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/strutils.h"

namespace {

constexpr const char* kIniName = "tramlo.ini";

// The user's configuration folder (ANSI, no trailing separator), or empty.
std::string ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return Utf8ToAnsi(xdg);
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !home[0]) return {};
    return Utf8ToAnsi(home) + "/.config";
}

}  // namespace

std::string SettingsPath(const std::string& ExeDir) {
    const std::string dir = IncludeTrailingPathDelimiter(ExeDir);
    if (::access(AnsiToUtf8(dir).c_str(), W_OK) == 0) return dir + kIniName;
    const std::string config = ConfigHome();
    if (config.empty()) return dir + kIniName;
    return config + "/tramlo/" + kIniName;
}

TSettings LoadSettings(const std::string& IniPath, const std::string& ExeDir) {
    const std::string exeDir = IncludeTrailingPathDelimiter(ExeDir);
    const TIniFile ini(IniPath);
    TSettings s;
    s.HistIn = ini.ReadString("paths", "jimm", exeDir);
    s.HistOut = ini.ReadString("paths", "qip", exeDir);
    s.SubDirs = ini.ReadBool("paths", "subdirs", false);
    s.Nick = ini.ReadString("nicks", "user", "Nick");
    s.InNick = ini.ReadString("nicks", "inner", Ansi("Я"));
    s.FileExists = std::clamp(ini.ReadInteger("options", "file_exists", 0), -1, 2);
    s.GenSec = ini.ReadBool("options", "gensec", true);
    s.Backup = ini.ReadBool("options", "backup", true);
    s.ForumUrl = ini.ReadString("links", "forum", kDefaultForumUrl);
    s.SiteUrl = ini.ReadString("links", "site", kDefaultSiteUrl);
    return s;
}

void SaveSettings(const std::string& IniPath, const TSettings& Settings) {
    // The folder of a settings file under the configuration folder may not
    // exist yet.
    const std::string folder = ExtractFilePath(IniPath);
    if (!folder.empty() && !DirectoryExists(folder)) {
        std::error_code ec;
        std::filesystem::create_directories(AnsiToUtf8(folder), ec);
    }
    TIniFile ini(IniPath);
    ini.WriteString("paths", "jimm", Format("\"%s\"", {Settings.HistIn}));
    ini.WriteString("paths", "qip", Settings.HistOut);
    ini.WriteBool("paths", "subdirs", Settings.SubDirs);
    ini.WriteString("nicks", "user", Settings.Nick);
    ini.WriteString("nicks", "inner", Settings.InNick);
    ini.WriteInteger("options", "file_exists", Settings.FileExists);
    ini.WriteBool("options", "gensec", Settings.GenSec);
    ini.WriteBool("options", "backup", Settings.Backup);
    ini.WriteString("links", "forum", Settings.ForumUrl);
    ini.WriteString("links", "site", Settings.SiteUrl);
    ini.UpdateFile();
}
