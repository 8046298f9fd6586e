/*
 * Settles the values of a convert run and words the messages about them. ResolveConvertFields
 * takes each value from the command line or the loaded settings and records, for the source, the
 * output and the two nicks, where it came from. FailedCheckText and SourceFromDefaultsText later
 * read these records to tell the user which option, settings key or default is behind a value. The
 * fields and their origins must therefore stay in step.
 */
#include "cli/convert_fields.h"

#include "app/ini_file.h"
#include "app/settings.h"
#include "platform/cp1251.h"

namespace {

// An option of the command line and the settings key that stands in for it.
struct TFieldOption {
    // The name as typed, with its dashes, for use in messages.
    const char* Option;
    TIniKey Key;
};

const TFieldOption kSource{"--source", SettingsKeys::kJimm};
const TFieldOption kOutput{"--output", SettingsKeys::kQip};
const TFieldOption kNick{"--nick", SettingsKeys::kUser};
const TFieldOption kInNick{"--in-nick", SettingsKeys::kInner};

// A value given as empty still counts as given, in line with value_or in ResolveConvertFields.
TValueFrom From(const std::optional<std::string>& Given, const TIniFile& Ini, const TFieldOption& O) {
    if (Given) return TValueFrom::CommandLine;
    return Ini.ValueExists(O.Key) ? TValueFrom::SettingsFile : TValueFrom::Default;
}

// A path in quotes, its bytes as the system gave them.
std::string Quoted(const std::string& Path) {
    // Appended piece by piece: "literal" + temporary trips GCC 12's -Wrestrict.
    std::string text = "\"";
    text += Path;
    text += '"';
    return text;
}

std::string SettingsFileText(const TConvertFields& G) { return "the settings file " + G.SettingsFile; }

// " (where the value came from)", or empty for the command line.
std::string OriginText(const TConvertFields& G, const TFieldOption& O, TValueFrom From) {
    // The command line needs no origin text, as the message already names the option.
    switch (From) {
        case TValueFrom::CommandLine:
            return {};
        case TValueFrom::SettingsFile:
            return " (the value of [" + O.Key.Section + "] " + O.Key.Key + " in " + SettingsFileText(G) + ")";
        case TValueFrom::Default:
            return " (the default, as " + SettingsFileText(G) + " gives none)";
    }
    return {};
}

// Joins option, problem and origin. An empty nick from "--nick=" reads "tramlo-cli: --nick: the
// value is empty"; one from the settings file also gets the section, key and file in brackets.
std::string Problem(const TFieldOption& O, TValueFrom From, const TConvertFields& G, const std::string& What) {
    return std::string("tramlo-cli: ") + O.Option + ": " + What + OriginText(G, O, From);
}

}  // namespace

std::string SettingsFileOf(const std::optional<std::string>& Given, const std::string& ExeDir) {
    return Given ? *Given : SettingsPath(ExeDir);
}

// Default is returned unconverted, so it must already be ANSI.
std::string AnsiOr(const std::optional<std::string>& Utf8, const std::string& Default) {
    return Utf8 ? Utf8ToAnsi(*Utf8) : Default;
}

TConvertFields ResolveConvertFields(const TConvertArgs& A, const std::string& ExeDir) {
    TConvertFields c;
    c.ExeDir = ExeDir;
    // Comes first because both the settings and the key lookup below read this file.
    c.SettingsFile = SettingsFileOf(A.Settings, ExeDir);
    const TSettings s = LoadSettings(c.SettingsFile, ExeDir);
    // The loaded settings hold values without their origin, so the file is consulted again to see
    // which of the four keys it has.
    const TIniFile ini(c.SettingsFile, {kSource.Key, kOutput.Key, kNick.Key, kInNick.Key});
    TRunFields& f = c.Fields;
    // value_or keeps a given empty string: "--source=" does not fall back to the settings, and an
    // empty value reaches the run's check.
    f.HistIn = A.Source.value_or(s.HistIn);
    f.SubDirs = A.SubDirs.value_or(s.SubDirs);
    f.HistOut = A.Output.value_or(s.HistOut);
    f.Nick = AnsiOr(A.Nick, s.Nick);
    f.InNick = AnsiOr(A.InNick, s.InNick);
    f.NickFromHistory = A.NickFromHistory.value_or(false);  // the window starts with it off
    f.FileExistsMode = A.FileExistsMode.value_or(s.FileExistsMode);
    f.GenSeconds = A.GenSeconds.value_or(s.GenSeconds);
    f.MakeBackup = A.MakeBackup.value_or(s.MakeBackup);
    f.SkipDuplicates = A.SkipDuplicates.value_or(s.SkipDuplicates);
    // Uses the same optionals as the values above; a new field with an origin needs both lines.
    c.SourceFrom = From(A.Source, ini, kSource);
    c.OutputFrom = From(A.Output, ini, kOutput);
    c.NickFrom = From(A.Nick, ini, kNick);
    c.InNickFrom = From(A.InNick, ini, kInNick);
    return c;
}

// Covers the four fields that have an origin. For the two paths an empty value gets its own
// wording, so that no bare pair of quotes is shown.
std::string FailedCheckText(const TConvertFields& G, TRunField Field) {
    const TRunFields& f = G.Fields;
    constexpr const char* kEmpty = "the value is empty";
    switch (Field) {
        case TRunField::HistIn:
            return Problem(kSource, G.SourceFrom, G,
                           f.HistIn.empty() ? kEmpty
                                            : Quoted(f.HistIn) +
                                                  " is neither a folder nor a list of existing quoted files");
        case TRunField::HistOut:
            return Problem(kOutput, G.OutputFrom, G,
                           f.HistOut.empty() ? kEmpty
                                             : Quoted(f.HistOut) +
                                                   " is no folder and cannot be created (its parent folder "
                                                   "must exist)");
        case TRunField::Nick:
            return Problem(kNick, G.NickFrom, G, kEmpty);
        case TRunField::InNick:
            return Problem(kInNick, G.InNickFrom, G, kEmpty);
    }
    return {};
}

std::string SourceFromDefaultsText(const TConvertFields& G) {
    const TRunFields& f = G.Fields;
    // The test for an empty source also protects the front() call below.
    if (G.SourceFrom == TValueFrom::CommandLine || f.HistIn.empty()) return {};
    std::string what;
    // A leading quote marks a list of files, which carries its own quotes and is shown unchanged;
    // anything else is treated as a folder and quoted here.
    if (f.HistIn.front() == '"') {
        what = "reading the files " + f.HistIn;
    } else {
        what = "searching ";
        // Only a default folder is also described in words, as the user never chose it. With the
        // home folder /home/u and sub-folders on, the text becomes: searching your home folder,
        // "/home/u" and its sub-folders.
        if (G.SourceFrom == TValueFrom::Default)
            what += DefaultFolders(G.ExeDir).BesideProgram ? "the folder of tramlo-cli, " : "your home folder, ";
        what += Quoted(f.HistIn);
        if (f.SubDirs) what += " and its sub-folders";
    }
    return "tramlo-cli: no --source given: " + what + OriginText(G, kSource, G.SourceFrom);
}
