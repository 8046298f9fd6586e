// tramlo-cli: the conversion and the viewer for scripted use.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/conversion_run.h"
#include "app/settings.h"
#include "app/viewer.h"
#include "cli/cli_args.h"
#include "cli/console_log.h"
#include "cli/convert_fields.h"
#include "platform/console.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/read_file.h"
#include "platform/strutils.h"
#include "platform/system_paths.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// One line of the tool's own on standard error (UTF-8).
void ErrorLine(const std::string& Text) {
    WriteConsoleText(stderr, Text + "\n");
}

// The settings the window would start with (never written here).
TSettings ReadSettings(const std::optional<std::string>& Path) {
    const std::string exeDir = ProgramFolder();
    return LoadSettings(SettingsFileOf(Path, exeDir), exeDir);
}

void LogException(const TLogProc& Log, const std::exception& E) { Log(ExceptionLogText(E), true); }

// The console log, noting whether an entry told of a failure.
TLogProc WatchedLog(std::FILE* Stream, bool& Failed) {
    return [Log = ConsoleLog(Stream), &Failed](const std::string& Text, bool Stamp) {
        if (LogEntryKind(Text) == TLogKind::Failure) Failed = true;
        Log(Text, Stamp);
    };
}

int Convert(const TConvertArgs& A) {
    const TConvertFields given = ResolveConvertFields(A, ProgramFolder());
    if (const std::string line = SourceFromDefaultsText(given); !line.empty()) ErrorLine(line);
    TRunFields f = given.Fields;

    THistory history;
    bool failed = false;
    history.OnLog = WatchedLog(stdout, failed);
    history.OnSaveFailed = [](const std::string& FileName, const std::string& Reason) {
        // The path is the system's name; the reason an ANSI text.
        ErrorLine("tramlo-cli: " + LogName(FileName) + ": " + AnsiToUtf8(LogName(Reason)));
    };
    try {
        // Files that failed on their own were logged by the run.
        if (RunConversion(history, f) > 0) failed = true;
    } catch (const ERunCheckFailed& e) {
        // The window focuses the field; the tool tells it in its own terms.
        ErrorLine(FailedCheckText(given, e.Field));
        LogException(history.OnLog, e);
        return kExitError;
    } catch (const std::exception& e) {
        LogException(history.OnLog, e);
        return kExitError;
    }
    return failed ? kExitError : kExitOk;
}

int View(const TViewArgs& A) {
    const TSettings s = ReadSettings(A.Settings);
    THistory history;
    bool failed = false;  // the file, or a part of it, could not be read
    history.OnLog = WatchedLog(stderr, failed);
    history.GenSeconds = A.GenSeconds;
    TRenderResult r;
    try {
        r = ViewFile(history, A.File, AnsiOr(A.Nick, s.Nick), AnsiOr(A.InNick, s.InNick),
                     A.NickFromHistory);
    } catch (const std::exception& e) {
        LogException(history.OnLog, e);
        return kExitError;
    }
    WriteConsoleText(stdout, ConsoleText(r.Text));
    WriteConsoleText(stderr, AnsiToUtf8(Format(Ansi("Сообщений: %d"), {r.Count})) + "\n");
    return failed ? kExitError : kExitOk;
}

// Why a file cannot be read to its end, in the system's words; empty when it can.
std::string UnreadableReason(const std::string& Path) {
    TReadFile file;
    if (!file.Open(Path)) return file.ErrorText();
    try {
        char block[65536];
        while (file.Read(block, sizeof block) > 0) {
        }
    } catch (const EInOutError& e) {
        return e.Reason();
    }
    return {};
}

// A settings file named on the command line must be there and be read:
// a mistyped name, or a file the user may not read, would silently run
// with the defaults.
void CheckSettingsFile(const std::optional<std::string>& Path) {
    if (!Path) return;
    if (!FileExists(*Path)) throw TUsageError("--settings: " + *Path + ": нет такого файла");
    if (const std::string why = UnreadableReason(*Path); !why.empty())
        throw TUsageError("--settings: " + *Path + ": " + why);
}

}  // namespace

int main(int argc, char** argv) {
    // A write beyond the file-size limit fails and is logged like a full disk.
    IgnoreFileSizeSignal();
    // The log is a side channel: a reader of standard output that goes
    // away (| head) stops the log, never the run.
    IgnoreBrokenPipeSignal();
    TCliArgs args;
    try {
        args = ParseCliArgs(ProgramArguments(argc, argv));
        CheckSettingsFile(args.Command == TCliCommand::Convert ? args.Convert.Settings : args.View.Settings);
    } catch (const TUsageError& e) {
        WriteConsoleText(stderr, std::string("tramlo-cli: ") + e.what() + "\nПодробности: tramlo-cli --help\n");
        return kExitUsage;
    }
    switch (args.Command) {
        case TCliCommand::Help:
            WriteConsoleText(stdout, CliHelpText());
            return kExitOk;
        case TCliCommand::Version:
            WriteConsoleText(stdout, CliVersionText());
            return kExitOk;
        case TCliCommand::Convert:
            return Convert(args.Convert);
        case TCliCommand::View:
            return View(args.View);
    }
    return kExitUsage;
}
