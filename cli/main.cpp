// tramlo-cli: the conversion and the viewer for scripted use.
#include <unistd.h>

#include <climits>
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
#include "platform/cp1251.h"
#include "platform/files.h"
#include "platform/strutils.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// One line of the tool's own on standard error (UTF-8).
void ErrorLine(const std::string& Text) {
    const std::string line = Text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// The run's view of a window that is not there: the log is the console,
// which never holds the window's introduction; a failed check, which the
// window shows by focusing its field, is told on standard error in terms
// of the command line.
class TConsoleRunView : public TRunView {
public:
    explicit TConsoleRunView(const TConvertFields& Given) : given_(Given) {}

    void ShowLogPage() override {}
    std::string FirstLogLine() override { return {}; }
    void ClearLog() override {}
    void SetHistOut(const std::string&) override {}
    void FocusField(TRunField Field) override { ErrorLine(FailedCheckText(given_, Field)); }
    void SetConvertEnabled(bool) override {}
    void SetProgressMax(int) override {}
    void SetProgressPosition(int) override {}
    void ProcessEvents() override {}

private:
    const TConvertFields& given_;
};

// The folder of this program's executable (the system's name, with its separator).
std::string ExeFolder() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return "./";
    return ExtractFilePath(std::string(buf, static_cast<std::size_t>(n)));
}

// The settings the window would start with (never written here).
TSettings ReadSettings(const std::optional<std::string>& Path) {
    const std::string exeDir = ExeFolder();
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
    const TConvertFields given = ResolveConvertFields(A, ExeFolder());
    if (const std::string line = SourceFromDefaultsText(given); !line.empty()) ErrorLine(line);
    TRunFields f = given.Fields;

    THistory history;
    bool failed = false;
    history.OnLog = WatchedLog(stdout, failed);
    history.OnSaveFailed = [](const std::string& FileName, const std::string& Reason) {
        // The path is the system's name; the reason an ANSI text.
        ErrorLine("tramlo-cli: " + LogName(FileName) + ": " + AnsiToUtf8(LogName(Reason)));
    };
    TConsoleRunView view(given);
    try {
        // Files that failed on their own were logged by the run.
        if (RunConversion(history, f, 0, view) > 0) failed = true;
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
    history.GenSeconds = A.GenSec;
    TRenderResult r;
    try {
        r = ViewFile(history, A.File, AnsiOr(A.Nick, s.Nick), AnsiOr(A.InNick, s.InNick),
                     A.NickFromHistory);
    } catch (const std::exception& e) {
        LogException(history.OnLog, e);
        return kExitError;
    }
    const std::string text = ConsoleText(r.Text);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    const std::string count = AnsiToUtf8(Format(Ansi("Сообщений: %d"), {r.Count})) + "\n";
    std::fwrite(count.data(), 1, count.size(), stderr);
    return failed ? kExitError : kExitOk;
}

// A settings file named on the command line must be there.
void CheckSettingsFile(const std::optional<std::string>& Path) {
    if (Path && !FileExists(*Path))
        throw TUsageError("--settings: " + *Path + ": нет такого файла");
}

}  // namespace

int main(int argc, char** argv) {
    // A write beyond the file-size limit fails and is logged like a full disk.
    IgnoreFileSizeSignal();
    TCliArgs args;
    try {
        args = ParseCliArgs(std::vector<std::string>(argv + 1, argv + argc));
        CheckSettingsFile(args.Command == TCliCommand::Convert ? args.Convert.Settings : args.View.Settings);
    } catch (const TUsageError& e) {
        std::fprintf(stderr, "tramlo-cli: %s\nПодробности: tramlo-cli --help\n", e.what());
        return kExitUsage;
    }
    switch (args.Command) {
        case TCliCommand::Help:
            std::fputs(CliHelpText().c_str(), stdout);
            return kExitOk;
        case TCliCommand::Version:
            std::fputs(CliVersionText().c_str(), stdout);
            return kExitOk;
        case TCliCommand::Convert:
            return Convert(args.Convert);
        case TCliCommand::View:
            return View(args.View);
    }
    return kExitUsage;
}
