// tramlo-cli run as a process on temporary folders.
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/source_files.h"
#include "platform/cp1251.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "support/case_insensitive_mount.h"
#include "support/emulator_builders.h"
#include "support/rms_builders.h"
#include "support/scoped_env.h"
#include "support/system_skip.h"
#include "support/temp_dir.h"
#include "support/text_builders.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using namespace app_test;

namespace {

std::string CliPath() {
    const char* env = std::getenv("TRAMLO_CLI");
    return env && env[0] ? env : TRAMLO_CLI_DEFAULT;
}

struct TResult {
    int rc = -1;
    int signal = 0;  // the signal that ended the tool, 0 when it exited
    std::string out, err;  // with "\n" line ends on every system
    std::string rawOut;    // as the tool wrote it
};

constexpr std::uint64_t kNoFileSizeLimit = ~std::uint64_t(0);

// Where the tool's standard error goes: a file of its own, or the file of
// its standard output, as "2>&1" sends it.
enum class TErrorStream { OwnFile, WithOutput };

struct TStarted {
#ifdef _WIN32
    HANDLE process = nullptr;
#else
    pid_t pid = -1;
#endif
    std::string outPath, errPath;
};

#ifdef _WIN32
// One argument of a Windows command line, quoted as CommandLineToArgvW reads it.
std::wstring QuoteArgument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

HANDLE OutputFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(FsPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                         CREATE_ALWAYS, 0, nullptr);
}
#endif

#ifdef _WIN32
// The command line that starts the tool with Args.
std::wstring CommandLine(const std::string& tool, const std::vector<std::string>& args) {
    std::wstring line = QuoteArgument(FsPath(tool).wstring());
    for (const std::string& a : args) line += L" " + QuoteArgument(FsPath(a).wstring());
    return line;
}
#else
// Replaces the forked child by the tool with Args.
[[noreturn]] void ExecTool(const std::string& tool, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(tool.c_str(), argv.data());
    ::_exit(127);
}
#endif

// Starts the tool with Args, its output caught in files of Work (named after
// Tag). With a file-size limit (POSIX only), the child has it and the
// limit's signal at its default disposition, as a shell's "ulimit -f" leaves them.
TStarted StartTool(const std::string& tool, const std::vector<std::string>& args, const TempDir& work,
                   const std::string& tag = "", [[maybe_unused]] std::uint64_t fileSizeLimit = kNoFileSizeLimit,
                   TErrorStream errors = TErrorStream::OwnFile) {
    // Names of their own for each start: a file just removed may still be
    // on its way out on Windows.
    static int starts = 0;
    const std::string unique = tag + "-" + std::to_string(++starts);
    TStarted s;
    s.outPath = work / (".stdout" + unique);
    s.errPath = errors == TErrorStream::WithOutput ? s.outPath : work / (".stderr" + unique);
#ifdef _WIN32
    std::wstring line = CommandLine(tool, args);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = nullptr;
    si.hStdOutput = OutputFile(s.outPath);
    si.hStdError = errors == TErrorStream::WithOutput ? si.hStdOutput : OutputFile(s.errPath);
    PROCESS_INFORMATION pi{};
    if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
        ::CloseHandle(pi.hThread);
        s.process = pi.hProcess;
    }
    ::CloseHandle(si.hStdOutput);
    if (si.hStdError != si.hStdOutput) ::CloseHandle(si.hStdError);
#else
    s.pid = ::fork();
    if (s.pid == 0) {
        const int out = ::open(s.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err =
            errors == TErrorStream::WithOutput ? out : ::open(s.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (fileSizeLimit != kNoFileSizeLimit) {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ExecTool(tool, args);
    }
#endif
    return s;
}

// The text with CR LF line ends made "\n".
std::string PlainLines(std::string text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') plain += text[i];
    return plain;
}

// Waits for the started tool to end and takes its exit status into R.
void AwaitTool(const TStarted& s, TResult& r) {
#ifdef _WIN32
    if (!s.process) return;
    ::WaitForSingleObject(s.process, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(s.process, &code);
    ::CloseHandle(s.process);
    r.rc = static_cast<int>(code);
#else
    int status = 0;
    ::waitpid(s.pid, &status, 0);
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
#endif
}

TResult FinishTool(const TStarted& s) {
    TResult r;
    AwaitTool(s, r);
    r.rawOut = TempDir::Read(s.outPath);
    r.out = PlainLines(r.rawOut);
    r.err = PlainLines(TempDir::Read(s.errPath));
    fs::remove(FsPath(s.outPath));
    fs::remove(FsPath(s.errPath));
    return r;
}

// Runs the tool with Args, its output caught in files of Work.
TResult RunTool(const std::string& tool, const std::vector<std::string>& args, const TempDir& work) {
    return FinishTool(StartTool(tool, args, work));
}

// The tool's standard output read as "| head -1" reads it: up to its first
// line break, then the pipe is closed, while the tool goes on. The pipe
// holds little, so that the tool meets the closed pipe. Out is that line.
TResult RunToolIntoHead(const std::string& tool, const std::vector<std::string>& args, const TempDir& work) {
    TResult r;
    const std::string errPath = work / ".stderr-head";
#ifdef _WIN32
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 4096)) return r;
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::wstring line = CommandLine(tool, args);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = OutputFile(errPath);
    PROCESS_INFORMATION pi{};
    const bool started =
        ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi);
    ::CloseHandle(writeEnd);
    ::CloseHandle(si.hStdError);
    char c = 0;
    DWORD got = 0;
    while (::ReadFile(readEnd, &c, 1, &got, nullptr) && got == 1 && c != '\n') r.out += c;
    ::CloseHandle(readEnd);
    if (started) {
        ::CloseHandle(pi.hThread);
        AwaitTool({pi.hProcess, {}, {}}, r);
    }
#else
    int fds[2];
    if (::pipe(fds) != 0) return r;
    ::fcntl(fds[1], F_SETPIPE_SZ, 4096);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], 1);
        ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        // As a shell leaves it.
        std::signal(SIGPIPE, SIG_DFL);
        ExecTool(tool, args);
    }
    ::close(fds[1]);
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') r.out += c;
    ::close(fds[0]);
    AwaitTool({pid, {}, {}}, r);
#endif
    r.err = PlainLines(TempDir::Read(errPath));
    return r;
}

// "[hh:mm:ss]: " in front of stamped entries becomes "[S] ".
std::string Unstamp(const std::string& text) {
    static const std::regex stamp(R"(\[\d\d:\d\d:\d\d\]: )");
    return std::regex_replace(text, stamp, "[S] ");
}

class CliTest : public ::testing::Test {
protected:
    CliTest() {
        fs::create_directories(dir / "src");
        none = dir.Write("none.ini", "");
    }
    TResult Run(const std::vector<std::string>& args) { return RunTool(CliPath(), args, dir); }
    // The arguments of convert with the given source and output and no settings file.
    std::vector<std::string> ConvertArgs(const std::string& source, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"convert", "--settings", none, "--source", source, "--output", dir / "out",
                                      "--nick", "Me", "--in-nick", "Me"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    TResult Convert(const std::string& source, std::vector<std::string> more = {}) {
        return Run(ConvertArgs(source, std::move(more)));
    }
    // The names in the output folder, sorted.
    std::vector<std::string> OutNames() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(FsPath(dir / "out"))) names.push_back(Utf8Of(e.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Corelet(const std::string& name) {
        return dir.Write("src/" + name, CoreletFile({{0, "Bob", "привет", "01.02.2007 12:30"},
                                                     {1, "x", "ответ", "01.02.2007 12:31"}}));
    }

    TempDir dir;
    std::string none;  // a settings file without values
};

TEST_F(CliTest, UsageErrorsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases{
        {},
        {"frobnicate"},
        {"convert", "--bogus"},
        {"convert", "--nick"},
        {"convert", "--file-exists", "maybe"},
        {"convert", "--subdirs=1"},
        {"convert", "--skip-duplicates=0"},
        {"convert", "extra"},
        {"view"},
        {"view", "a.d", "b.d"},
        {"view", "a.d", "--backup"},
    };
    for (const auto& args : cases) {
        const TResult r = Run(args);
        EXPECT_EQ(r.rc, 2) << ::testing::PrintToString(args);
        EXPECT_THAT(r.out, IsEmpty());
        EXPECT_THAT(r.err, HasSubstr("tramlo-cli: "));
    }
}

// A settings file named on the command line must be there and be read: a
// mistyped name, or a file the user may not read, would silently run with
// the defaults. The error names the file and the system's reason.
TEST_F(CliTest, ASettingsFileThatIsMissingOrUnreadableIsAUsageError) {
    const std::string missing = dir / "missing.ini";
    const std::string locked = dir.Write("locked.ini", "[nicks]\r\nuser=Me\r\n");
    // Who may not read the locked file runs the tool: the user himself, or
    // for root nobody.
    std::string tool = CliPath();
    std::vector<std::string> before;
#ifdef _WIN32
    // Another program holds it open without sharing.
    const HANDLE hold = ::CreateFileW(FsPath(locked).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
#else
    fs::permissions(locked, fs::perms::none);
    if (::geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "root reads any file; setpriv runs the tool as nobody";
        fs::create_directories(dir / "bin");
        fs::copy_file(CliPath(), dir / "bin/tramlo-cli");
        tool = "/usr/bin/setpriv";
        before = {"--reuid=65534", "--regid=65534", "--clear-groups", dir / "bin/tramlo-cli"};
    }
#endif
    struct TCase {
        std::string file, reason;
    };
    for (const TCase& c : {TCase{missing, "нет такого файла"}, TCase{locked, "Permission denied"}}) {
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"convert", "--settings", c.file, "--source", dir / "src", "--output", dir / "out"},
              {"view", dir / "a.d", "--settings=" + c.file}}) {
            std::vector<std::string> args = before;
            args.insert(args.end(), command.begin(), command.end());
            const TResult r = RunTool(tool, args, dir);
            EXPECT_EQ(r.rc, 2);
            EXPECT_THAT(r.out, IsEmpty());
            EXPECT_EQ(r.err, "tramlo-cli: --settings: " + c.file + ": " + c.reason +
                                 "\nПодробности: tramlo-cli --help\n");
        }
    }
    EXPECT_FALSE(fs::exists(dir / "out"));
#ifdef _WIN32
    ::CloseHandle(hold);
#endif
}

// A settings file that an editor saved as UTF-8 without a byte-order mark
// is read as UTF-8: the nick in the history matches the user's messages.
TEST_F(CliTest, ASettingsFileInUtf8WithoutAMarkIsReadAsUtf8) {
    const std::string settings = dir.Write("utf8.ini", "[nicks]\nuser=Вася\ninner=Я\n");
    const std::string source = dir.Write("src/mip_hist_123456.txt",
                                         TTextExportBuilder(TextContactLine("Ann", "123456"))
                                             .MessageA("Ann", "01.02.2007", "12:30", {"hi"})
                                             .MessageA("Я", "01.02.2007", "12:31", {"hello"})
                                             .Ansi());
    const TResult r =
        Run({"convert", "--settings", settings, "--source", "\"" + source + "\"", "--output", dir / "out"});
    EXPECT_EQ(r.rc, 0) << r.out << r.err;
    EXPECT_EQ(TempDir::Read(dir / "out/123456.txt"), QIPBlock(false, "Ann", "12:30:00", "01/02/2007", "hi") +
                                                         QIPBlock(true, Ansi("Вася"), "12:31:00", "01/02/2007", "hello"));
}

TEST_F(CliTest, HelpExplainsBothCommands) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"convert", "--help"},
                                                  {"view", "--help"}, {"view", "x.d", "-h"}}) {
        const TResult r = Run(args);
        EXPECT_EQ(r.rc, 0);
        EXPECT_THAT(r.out, HasSubstr("tramlo-cli convert"));
        EXPECT_THAT(r.out, HasSubstr("tramlo-cli view FILE"));
        EXPECT_THAT(r.out, HasSubstr("--file-exists append|replace|skip"));
        EXPECT_THAT(r.out, HasSubstr("--skip-duplicates|--no-skip-duplicates"));
        EXPECT_THAT(r.out, HasSubstr("tramlo-cli --version"));
    }
}

TEST_F(CliTest, VersionPrintsTheProgramsVersion) {
    const TResult r = Run({"--version"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "tramlo-cli " TRAMLO_VERSION "\n");
    EXPECT_THAT(r.err, IsEmpty());
}

// Written to a file or a pipe, the output is UTF-8 with the system's line
// ends: CR LF on Windows, LF elsewhere.
TEST_F(CliTest, OutputToAFileIsUtf8WithTheSystemsLineEnds) {
#ifdef _WIN32
    const std::string eol = "\r\n";
#else
    const std::string eol = "\n";
#endif
    EXPECT_EQ(Run({"--version"}).rawOut, "tramlo-cli " TRAMLO_VERSION + eol);
    Corelet("hist100001.crms");
    const TResult r = Convert(dir / "src", {"--no-backup"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_THAT(r.rawOut, HasSubstr(eol + "[" ));
    EXPECT_THAT(r.rawOut, HasSubstr("Файл сохранен под именем '100001.txt'." + eol + eol));
    EXPECT_EQ(r.rawOut.find("\r\r"), std::string::npos);
}

TEST_F(CliTest, EmptyFolderEndsNormally) {
    const TResult r = Convert(dir / "src");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(Unstamp(r.out), "[S] Найдено файлов: 0\n\n");
    EXPECT_THAT(r.err, IsEmpty());
    EXPECT_TRUE(fs::is_directory(dir / "out"));
}

TEST_F(CliTest, FailedCheckEndsWithTheErrorEntry) {
    const TResult r = Convert(dir / "src", {"--in-nick", ""});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(Unstamp(r.out), "[S] Ошибка программы: Поле 'Ник в истории' не заполнено\n");
    EXPECT_FALSE(fs::exists(dir / "out"));
}

// The log keeps the window's words; standard error says the same in terms
// of the command line.
TEST_F(CliTest, FailedCheckIsNamedOnStandardErrorByItsOption) {
    dir.Write("file", "x");
    struct TCase {
        std::vector<std::string> args;
        std::string log, err;
    };
    const std::string missing = dir / "missing";
    const std::vector<TCase> cases{
        {{"--source", ""}, "Не указано расположение истории телефона", "--source: the value is empty"},
        {{"--source", missing}, "Ошибка в поле \"История телефона\"",
         "--source: \"" + missing + "\" is neither a folder nor a list of existing quoted files"},
        {{"--source", "\"" + missing + "\""}, "Ошибка в поле \"История телефона\"",
         "--source: \"\"" + missing + "\"\" is neither a folder nor a list of existing quoted files"},
        {{"--output", ""}, "Не указана папка для экспорта", "--output: the value is empty"},
        {{"--output", dir / "no/out"}, "Указана неверная папка для экспорта",
         "--output: \"" + dir / "no/out" + "\" is no folder and cannot be created (its parent folder must exist)"},
        {{"--output", dir / "file"}, "Указана неверная папка для экспорта",
         "--output: \"" + dir / "file" + "\" is no folder and cannot be created (its parent folder must exist)"},
        {{"--nick", ""}, "Поле 'Ник' не заполнено", "--nick: the value is empty"},
        {{"--in-nick", ""}, "Поле 'Ник в истории' не заполнено", "--in-nick: the value is empty"},
    };
    for (const TCase& c : cases) {
        const TResult r = Convert(dir / "src", c.args);
        EXPECT_EQ(r.rc, 1) << c.err;
        EXPECT_EQ(Unstamp(r.out), "[S] Ошибка программы: " + c.log + "\n");
        EXPECT_EQ(r.err, "tramlo-cli: " + c.err + "\n");
    }
}

TEST_F(CliTest, FailedCheckOfAValueFromTheSettingsFileNamesItsKey) {
    const std::string missing = dir / "missing";
    const std::string settings =
        dir.Write("my.ini", "[paths]\r\njimm=\"" + missing + "\"\r\n[nicks]\r\nuser=\r\n");
    const std::string from = " (the value of [paths] jimm in the settings file " + settings + ")\n";

    TResult r = Run({"convert", "--settings", settings, "--nick", "Me", "--output", dir / "out"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(Unstamp(r.out), "[S] Ошибка программы: Ошибка в поле \"История телефона\"\n");
    EXPECT_EQ(r.err, "tramlo-cli: no --source given: searching \"" + missing + "\"" + from +
                         "tramlo-cli: --source: \"" + missing +
                         "\" is neither a folder nor a list of existing quoted files" + from);

    r = Run({"convert", "--settings", settings, "--source", dir / "src", "--output", dir / "out"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(Unstamp(r.out), "[S] Ошибка программы: Поле 'Ник' не заполнено\n");
    EXPECT_EQ(r.err, "tramlo-cli: --nick: the value is empty (the value of [nicks] user in the settings file " +
                         settings + ")\n");
}

TEST_F(CliTest, ConvertsAFolderWithCyrillicNames) {
    fs::create_directories(FsPath(dir / "src/история"));
    const std::string file = dir.Write("src/история/hist100001.crms",
                                       CoreletFile({{0, "Боб", "привет", "01.02.2007 12:30"},
                                                    {1, "x", "ответ", "01.02.2007 12:30"}}));
    const TResult r = Convert(dir / "src", {"--subdirs", "--nick", "Вася", "--gen-seconds", "--no-backup"});
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_EQ(Unstamp(r.out), "[S] Найдено файлов: 1\n" + file + "\n\n"
                              "[S] Обрабатывается файл 'hist100001.crms'.\n"
                              "[S] С контактом 100001 сообщений: 2\n"
                              "Файл сохранен под именем '100001.txt'.\n\n");
    EXPECT_EQ(TempDir::Read(dir / "out/100001.txt"),
              QIPBlock(false, Ansi("Боб"), "12:30:00", "01/02/2007", Ansi("привет")) +
                  QIPBlock(true, Ansi("Вася"), "12:30:01", "01/02/2007", Ansi("ответ")));
}

// Paths from the command line are used as the system gave them: a source
// folder named by Windows-1251 bytes, an output folder and a settings file
// under names that Windows-1251 cannot spell.
TEST_F(CliTest, PathsOfAnyNameAreTakenAsGiven) {
#ifdef _WIN32
    const std::string card = "src/Петя";  // a Windows name is UTF-16: the same name as UTF-8
#else
    const std::string card = "src/\xCF\xE5\xF2\xFF";  // Windows-1251 bytes, no UTF-8
#endif
    fs::create_directories(FsPath(dir / card));
    const std::string file = dir.Write(card + "/hist100001.crms", CoreletFile({{0, "Bob", "hi", "01.02.2007 12:30"}}));
    const std::string out = dir / "Zielordner Jürgen 日本";
    const std::string settings = dir.Write("日本.ini", "[nicks]\r\nuser=Me\r\n");
    TResult r = Run({"convert", "--settings", settings, "--source", dir / card, "--output", out, "--no-backup"});
    EXPECT_EQ(r.rc, 0) << r.out;
    // The log shows the card's bytes as Windows-1251 text.
    EXPECT_THAT(Unstamp(r.out), HasSubstr("[S] Найдено файлов: 1\n" + dir / "src/Петя/hist100001.crms\n\n"));
    EXPECT_EQ(TempDir::Read(out + "/100001.txt"), QIPBlock(false, "Bob", "12:30:00", "01/02/2007", "hi"));

    r = Run({"view", file, "--settings", settings});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "<- Bob (12:30:00 01.02.2007)\nhi\n\n\n");

    // A failed check names the path with its own bytes.
    r = Run({"convert", "--settings", settings, "--source", dir / card + "/none", "--output", out});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, "tramlo-cli: --source: \"" + dir / card +
                         "/none\" is neither a folder nor a list of existing quoted files\n");
}

TEST_F(CliTest, SettingsFileGivesTheValuesNotGivenAndStaysUnchanged) {
    Corelet("hist100001.crms");
    fs::create_directories(dir / "out");
    dir.Write("out/100001.txt", "old");
    const std::string ini = "[paths]\r\njimm=\"" + dir / "src" + "\"\r\nqip=" + dir / "out" +
                            "\r\n[nicks]\r\nuser=Me\r\n[options]\r\nfile_exists=2\r\ngensec=0\r\nbackup=0\r\n";
    const std::string settings = dir.Write("my.ini", ini);

    TResult r = Run({"convert", "--settings", settings});
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("Файл не сохранен, т.к. '100001.txt' уже существует."));
    EXPECT_EQ(TempDir::Read(dir / "out/100001.txt"), "old");

    r = Run({"convert", "--settings", settings, "--file-exists", "replace"});
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("Файл сохранен под именем '100001.txt'."));
    EXPECT_THAT(TempDir::Read(dir / "out/100001.txt"), HasSubstr("Me (12:31:00 01/02/2007)"));

    EXPECT_EQ(TempDir::Read(settings), ini);
    EXPECT_FALSE(fs::exists(dir / "tramlo.ini"));
}

TEST_F(CliTest, AppendingWithBackupCopiesTheOldFileFirst) {
    const std::string store = Corelet("hist100001.crms");
    const std::string old = QIPBlock(false, "Bob", "11:00:00", "01/02/2007", "old");
    fs::create_directories(dir / "out");
    dir.Write("out/100001.txt", old);
    const TResult r = Convert("\"" + store + "\"", {"--file-exists", "append", "--backup"});
    EXPECT_EQ(r.rc, 0) << r.out;
    std::vector<fs::path> backups;
    for (const auto& e : fs::directory_iterator(dir / "out"))
        if (e.is_directory()) backups.push_back(e.path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(TempDir::Read((backups[0] / "100001.txt").string()), old);
    EXPECT_THAT(TempDir::Read(dir / "out/100001.txt"), ::testing::StartsWith(old));
}

// No setting replaces files by accident, and a replaced file is backed up
// as an appended one is.
TEST_F(CliTest, ANegativeModeAppendsAndReplacingBacksUp) {
    const std::string store = "\"" + Corelet("hist100001.crms") + "\"";
    const std::string old = QIPBlock(false, "Bob", "11:00:00", "01/02/2007", "old");
    fs::create_directories(dir / "out");
    dir.Write("out/100001.txt", old);
    const std::string settings = dir.Write("my.ini", "[options]\r\nfile_exists=-1\r\nbackup=0\r\n");
    TResult r = Convert(store, {"--settings", settings});
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_THAT(TempDir::Read(dir / "out/100001.txt"), ::testing::StartsWith(old));
    EXPECT_EQ(OutNames(), std::vector<std::string>{"100001.txt"});

    dir.Write("out/100001.txt", old);
    r = Convert(store, {"--file-exists", "replace", "--backup"});
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_THAT(TempDir::Read(dir / "out/100001.txt"), Not(HasSubstr("old")));
    const std::vector<std::string> names = OutNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(TempDir::Read(dir / ("out/" + names[1] + "/100001.txt")), old);
}

// A history that only its owner may read stays so after an append or a
// replace, and so does its backup copy.
TEST_F(CliTest, RewrittenFilesAndBackupsKeepTheirPermissions) {
    SKIP_ON_WINDOWS("POSIX modes; Windows keeps a file's access control list, which Wine does not keep");
    const std::string store = "\"" + Corelet("hist100001.crms") + "\"";
    fs::create_directories(dir / "out");
    for (const char* mode : {"append", "replace"}) {
        SCOPED_TRACE(mode);
        for (const auto& e : fs::directory_iterator(dir / "out")) fs::remove_all(e.path());
        const std::string file = dir.Write("out/100001.txt", QIPBlock(false, "Bob", "11:00:00", "01/02/2007", "old"));
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        const TResult r = Convert(store, {"--file-exists", mode, "--backup"});
        EXPECT_EQ(r.rc, 0) << r.out;
        EXPECT_THAT(TempDir::Read(file), HasSubstr("12:31:00"));
        const std::vector<std::string> names = OutNames();
        ASSERT_EQ(names.size(), 2u);
        for (const std::string& path : {file, dir / ("out/" + names[1] + "/100001.txt")})
            EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write) << path;
    }
}

TEST_F(CliTest, SkipDuplicatesComesFromTheSettingsUnlessGiven) {
    const std::string store = "\"" + Corelet("hist100001.crms") + "\"";
    const std::string out = dir / "out/100001.txt";
    const auto convert = [&](const std::string& settings, std::vector<std::string> more) {
        // A later --settings replaces the one that Convert gives.
        more.insert(more.begin(), {"--settings", settings, "--file-exists", "append", "--no-backup"});
        return Convert(store, more);
    };
    const std::string on = dir.Write("on.ini", "[options]\r\nskip_duplicates=1\r\n");

    ASSERT_EQ(convert(none, {}).rc, 0);
    const std::string once = TempDir::Read(out);
    // The settings file switches it on: the second run adds nothing.
    TResult r = convert(on, {});
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_THAT(Unstamp(r.out), HasSubstr("[S] С контактом 100001 сообщений: 2\n"
                                          "Пропущено повторяющихся сообщений: 2\n"
                                          "Файл сохранен под именем '100001.txt'.\n"));
    EXPECT_EQ(TempDir::Read(out), once);
    // The command line overrides the settings file either way.
    r = convert(none, {"--skip-duplicates"});
    EXPECT_THAT(r.out, HasSubstr("Пропущено повторяющихся сообщений: 2"));
    EXPECT_EQ(TempDir::Read(out), once);
    r = convert(on, {"--no-skip-duplicates"});
    EXPECT_THAT(r.out, Not(HasSubstr("Пропущено")));
    EXPECT_THAT(Unstamp(r.out), HasSubstr("[S] С контактом 100001 сообщений: 4\n"));
    // Off by default.
    r = convert(none, {});
    EXPECT_THAT(Unstamp(r.out), HasSubstr("[S] С контактом 100001 сообщений: 6\n"));
}

TEST_F(CliTest, WithoutSettingsOptionReadsTheFileBesideTheExecutable) {
    fs::create_directories(dir / "bin");
    const std::string tool = dir / ("bin/" + fs::path(CliPath()).filename().string());
    fs::copy_file(CliPath(), tool);
    fs::permissions(tool, fs::perms::owner_all);
    const std::string store = dir.Write("bin/hist100001.crms", CoreletFile({{0, "Bob", "hi", "01.02.2007 12:30"}}));

    // No settings: the source is the executable's folder, and the tool says so.
    TResult r = RunTool(tool, {"convert", "--output", dir / "out"}, dir);
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("Найдено файлов: 1\n" + store + "\n"));
    EXPECT_EQ(r.err, "tramlo-cli: no --source given: searching the folder of tramlo-cli, \"" + dir / "bin/" +
                         "\" (the default, as the settings file " + dir / "bin/tramlo.ini" + " gives none)\n");
    EXPECT_FALSE(fs::exists(dir / "bin/tramlo.ini"));  // never written

    const std::string ini = "[nicks]\r\nuser=\r\n";
    dir.Write("bin/tramlo.ini", ini);
    r = RunTool(tool, {"convert", "--output", dir / "out"}, dir);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(Unstamp(r.out), "[S] Ошибка программы: Поле 'Ник' не заполнено\n");
    EXPECT_EQ(TempDir::Read(dir / "bin/tramlo.ini"), ini);
}

// Several source files of one contact in one run: the monthly files of the
// multi-protocol Jimm, or a Jimm and a MIP export of one person. Whatever the
// mode, the contact's file holds every message of the run.
TEST_F(CliTest, EverySourceFileOfAContactCountsInEveryMode) {
    const auto monthly = [](const char* time, const char* text) {
        return TTextExportBuilder::LaterJimm("История сообщений с ", "Bob", "bob%jabber.org")
            .MessageA("Bob", "01.02.2007", time, {text})
            .Ansi();
    };
    dir.Write("src/hist_bob%jabber.org_1001.txt", monthly("12:30", "january"));
    dir.Write("src/hist_bob%jabber.org_1002.txt", monthly("12:31", "february"));
    dir.Write("src/jimm_hist_123456.txt", TTextExportBuilder(TextContactLine("Ann", "123456"))
                                              .MessageA("Ann", "01.02.2007", "12:30", {"from jimm"})
                                              .Ansi());
    dir.Write("src/mip_hist_123456.txt", TTextExportBuilder(TextContactLine("Ann", "123456"))
                                             .MessageA("Ann", "01.02.2007", "12:31", {"from mip"})
                                             .Ansi());
    for (const char* mode : {"replace", "skip", "append"}) {
        SCOPED_TRACE(mode);
        fs::remove_all(dir / "out");
        const TResult r = Convert(dir / "src", {"--file-exists", mode, "--no-backup"});
        EXPECT_EQ(r.rc, 0) << r.out;
        EXPECT_EQ(TempDir::Read(dir / "out/bob@jabber.org.txt"),
                  QIPBlock(false, "Bob", "12:30:00", "01/02/2007", "january") +
                      QIPBlock(false, "Bob", "12:31:00", "01/02/2007", "february"));
        EXPECT_EQ(TempDir::Read(dir / "out/123456.txt"),
                  QIPBlock(false, "Ann", "12:30:00", "01/02/2007", "from jimm") +
                      QIPBlock(false, "Ann", "12:31:00", "01/02/2007", "from mip"));
        EXPECT_THAT(r.out, Not(HasSubstr("Файл не сохранен")));
    }
}

// An existing contact file that cannot be read whole stays byte for byte and
// gets no new messages; the run says so in its exit status and, naming the
// line that could not be read, on standard error. A file that is read whole
// gets them: an emptied history, a text holding separator lines that open
// no message, headers with other regions' separators.
TEST_F(CliTest, AppendingToAFileThatIsNotReadWholeLeavesItAndFails) {
    const std::string store = "\"" + Corelet("hist100001.crms") + "\"";
    const std::string old = QIPBlock(false, "Bob", "11:00:00", "01/02/2007", "old");
    const std::string added = QIPBlock(false, "Bob", "12:30:00", "01/02/2007", Ansi("привет")) +
                              QIPBlock(true, "Me", "12:31:00", "01/02/2007", Ansi("ответ"));
    const std::string sep(kQIPReceived);
    const std::string excerpt = "from the old phone:\r\n" + sep + "\r\nhi\r\n" + std::string(20, '-');
    struct TCase {
        const char* name;
        std::string bytes;
        std::string after;  // empty: left as it was, refused for the reason
        std::string reason = {};
    };
    const std::vector<TCase> cases{
        {"only line breaks", "\r\n\n\r\n", added},
        {"a text holding separator lines", QIPBlock(false, "Bob", "11:00:00", "01/02/2007", excerpt),
         QIPBlock(false, "Bob", "11:00:00", "01/02/2007",
                  "from the old phone:\r\n" + sep + " \r\nhi\r\n" + std::string(20, '-')) +
             added},
        {"a date with dashes", QIPBlock(false, "Bob", "11:00:00", "01-02-2007", "old"), old + added},
        {"a time with dots", QIPBlock(false, "Bob", "11.00.00", "01.02.2007", "old"), old + added},
        {"a byte-order mark", "\xEF\xBB\xBF" + old, "", "line 1 is no separator line"},
        {"an empty first line", "\r\n" + old, "", "line 1 is no separator line"},
        {"a text file of notes", "buy milk\r\ncall Bob\r\n", "", "line 1 is no separator line"},
        {"a first header that is none", QIPBlock(false, "Bob", "11:00", "01/02/2007", "old"), "",
         "line 2 is no message header ('11:00' is not a valid time)"},
        {"a NUL in the middle", old.substr(0, old.size() - 6) + std::string(1, '\0') + old.substr(old.size() - 6), "",
         "line 3 is followed by a NUL byte and more text"},
        {"NUL padding at the end", old + std::string(512, '\0'), old + added},
        {"no closing line", old.substr(0, old.size() - 2), old + added},
    };
    fs::create_directories(dir / "out");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("out/100001.txt", c.bytes);
        const TResult r = Convert(store, {"--file-exists", "append", "--no-backup"});
        if (c.after.empty()) {
            EXPECT_EQ(r.rc, 1);
            EXPECT_EQ(TempDir::Read(dir / "out/100001.txt"), c.bytes);
            EXPECT_THAT(Unstamp(r.out), HasSubstr("[S] Ошибка при экспорте истории с 100001\n"));
            EXPECT_EQ(r.err, "tramlo-cli: " + dir / "out/100001.txt" +
                                 ": not a QIP 2005 history that can be read whole (" + c.reason +
                                 "), so it was left as it was\n");
        } else {
            EXPECT_EQ(r.rc, 0) << r.out;
            EXPECT_EQ(TempDir::Read(dir / "out/100001.txt"), c.after);
            EXPECT_THAT(r.err, IsEmpty());
        }
    }
}

// A reader of the log that goes away (| head -1) stops the log, never the
// run: every source file is converted, and the exit status is the run's.
TEST_F(CliTest, AClosedPipeStopsTheLogNotTheRun) {
    for (int i = 0; i < 200; ++i)
        dir.Write("src/hist" + std::to_string(100000 + i) + ".crms",
                  CoreletFile({{0, "Bob", "hi", "01.02.2007 12:30"}}));
    const TResult r = RunToolIntoHead(CliPath(), ConvertArgs(dir / "src"), dir);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_THAT(Unstamp(r.out), HasSubstr("[S] Найдено файлов: 200"));
    EXPECT_EQ(OutNames().size(), 200u);
    EXPECT_EQ(TempDir::Read(dir / "out/100199.txt"), QIPBlock(false, "Bob", "12:30:00", "01/02/2007", "hi"));
}

// The exit status says whether anything could not be read or written;
// skipping an existing file is no failure.
TEST_F(CliTest, TheExitStatusTellsOfEveryFailure) {
    const std::vector<TStoredMessage> two{{0, "Bob", "hi", "01.02.2007 12:30"}, {1, "x", "ok", "01.02.2007 12:31"}};
    const std::string whole = CoreletFile(two);
    fs::create_directories(dir / "cut");
    const std::string cut = dir.Write("cut/hist100002.crms", whole.substr(0, whole.size() - 3));
    TResult r = Convert("\"" + cut + "\"");
    EXPECT_EQ(r.rc, 1);
    EXPECT_THAT(r.out, HasSubstr("Ошибка при чтении записи 2 (Read beyond end of file)\n"));
    EXPECT_EQ(TempDir::Read(dir / "out/100002.txt"), QIPBlock(false, "Bob", "12:30:00", "01/02/2007", "hi"));

    const std::string store = "\"" + Corelet("hist100001.crms") + "\"";
    EXPECT_EQ(Convert(store).rc, 0);
    r = Convert(store, {"--file-exists", "skip"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_THAT(r.out, HasSubstr("Файл не сохранен, т.к. '100001.txt' уже существует."));
    EXPECT_THAT(r.err, IsEmpty());
}

// A full disk: a small file system where one may be mounted, else the
// file-size limit, which fails a write the same way.
TEST_F(CliTest, AFullDiskFailsTheRunAndNamesTheReason) {
    SKIP_ON_WINDOWS("mounts and the file-size limit are POSIX's");
#ifndef _WIN32
    fs::create_directories(dir / "out");
    struct TMount {
        std::string at;
        bool mounted = ::geteuid() == 0 && ::mount("tramlo-test", at.c_str(), "tmpfs", 0, "size=64k") == 0;
        ~TMount() {
            if (mounted) ::umount(at.c_str());
        }
    } disk{dir / "out"};
    const bool mounted = disk.mounted;
    // Larger than the file system.
    const std::vector<TStoredMessage> large(5, {0, "Bob", std::string(30'000, 'x'), "01.02.2007 12:30"});
    const std::string store = "\"" + dir.Write("src/hist100001.crms", CoreletFile(large)) + "\"";
    dir.Write("out/100001.txt", "old");
    const TResult r = FinishTool(StartTool(CliPath(), ConvertArgs(store, {"--file-exists", "replace", "--no-backup"}),
                                           dir, "", mounted ? kNoFileSizeLimit : 65536));
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_THAT(Unstamp(r.out), HasSubstr("[S] Ошибка при экспорте истории с 100001\n"));
    EXPECT_EQ(r.err, "tramlo-cli: " + dir / "out/100001.txt: " +
                         (mounted ? "No space left on device" : "File too large") + "\n");
    EXPECT_EQ(TempDir::Read(dir / "out/100001.txt"), "old");
#endif
}

// An empty or cut export holds no message, and the log says so.
TEST_F(CliTest, AnEmptyExportSaysItHoldsNoMessages) {
    dir.Write("src/jimm_hist_1.txt", "");
    dir.Write("src/mip_hist_2.txt", "MIP history\r\n");
    const TResult r = Convert(dir / "src");
    EXPECT_EQ(r.rc, 0);
    const std::string out = Unstamp(r.out);
    EXPECT_THAT(out, HasSubstr("[S] В файле 'jimm_hist_1.txt' сообщения не найдены.\n"));
    EXPECT_THAT(out, HasSubstr("[S] В файле 'mip_hist_2.txt' сообщения не найдены.\n"));
    EXPECT_THAT(OutNames(), IsEmpty());
}

// An installed tool, run without --source and --output, searches the home
// folder and writes into "Tramlo" inside it, never into its own folder;
// its settings are the user's. Tool is a copy of tramlo-cli in ExeDir.
void ExpectAnInstalledTool(const TempDir& dir, const std::string& tool) {
    fs::create_directories(FsPath(dir / "home"));
    const std::string store = dir.Write("home/hist100001.crms", CoreletFile({{0, "Bob", "hi", "01.02.2007 12:30"}}));
#ifdef _WIN32
    const ScopedEnv home("USERPROFILE", (dir / "home").c_str());
    const ScopedEnv config("APPDATA", (dir / "xdg").c_str());
    const std::string settings = dir / "xdg/Tramlo/tramlo.ini";
#else
    const ScopedEnv home("HOME", (dir / "home").c_str());
    const ScopedEnv config("XDG_CONFIG_HOME", (dir / "xdg").c_str());
    const std::string settings = dir / "xdg/tramlo/tramlo.ini";
#endif
    const TResult r = RunTool(tool, {"convert"}, dir);
    EXPECT_EQ(r.rc, 0) << r.out << r.err;
    EXPECT_THAT(r.out, HasSubstr("Найдено файлов: 1\n" + store + "\n"));
    EXPECT_EQ(r.err, "tramlo-cli: no --source given: searching your home folder, \"" + dir / "home/" +
                         "\" (the default, as the settings file " + settings + " gives none)\n");
    EXPECT_EQ(TempDir::Read(dir / "home/Tramlo/100001.txt"), QIPBlock(false, "Bob", "12:30:00", "01/02/2007", "hi"));
    // Its own folder holds the tool alone.
    std::vector<fs::path> beside;
    for (const auto& e : fs::directory_iterator(FsPath(tool).parent_path())) beside.push_back(e.path().filename());
    EXPECT_EQ(beside, std::vector<fs::path>{FsPath(tool).filename()});
}

// Installed where its folder is not writable.
TEST_F(CliTest, AnInstalledToolDefaultsToTheHomeFolder) {
    SKIP_ON_WINDOWS("a read-only program folder is made by a mount here");
#ifndef _WIN32
    fs::create_directories(dir / "bin");
    if (::geteuid() != 0 || ::mount("bin", (dir / "bin").c_str(), "tmpfs", 0, "size=64m") != 0)
        GTEST_SKIP() << "a read-only program folder needs a file system of its own";
    struct TUnmount {
        std::string at;
        ~TUnmount() { ::umount(at.c_str()); }
    } unmount{dir / "bin"};
    const std::string tool = dir / "bin/tramlo-cli";
    fs::copy_file(CliPath(), tool);
    ASSERT_EQ(::mount(nullptr, (dir / "bin").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    ExpectAnInstalledTool(dir, tool);
#endif
}

// Installed in a system folder (/usr, Program Files), where root or an
// administrator may write: installed all the same.
TEST_F(CliTest, AToolInASystemFolderIsInstalledWhoeverRunsIt) {
#ifdef _WIN32
    const char* programFiles = std::getenv("ProgramFiles");
    const std::string folder = std::string(programFiles ? programFiles : "") + "\\tramlo-test-" +
                               fs::path(FsPath(dir.path())).filename().string();
    std::error_code ec;
    if (!programFiles || !fs::create_directory(FsPath(folder), ec))
        GTEST_SKIP() << "Program Files is not writable here";
    const std::string tool = folder + "\\tramlo-cli.exe";
#else
    char name[] = "/usr/tramlo-test-XXXXXX";
    if (::geteuid() != 0 || !::mkdtemp(name)) GTEST_SKIP() << "only root may write into /usr";
    const std::string folder = name;
    const std::string tool = folder + "/tramlo-cli";
#endif
    struct TRemove {
        std::string at;
        ~TRemove() { TempDir::RemoveTree(FsPath(at)); }
    } remove{folder};
    fs::copy_file(FsPath(CliPath()), FsPath(tool));
    ExpectAnInstalledTool(dir, tool);
}

TEST_F(CliTest, FilesThatFailConvertNothingAndCostNothingElse) {
    // Beside the histories on a phone: a cut history store and the record
    // stores of games, which hold no history and are no errors.
    fs::create_directories(dir / "src/games");
    dir.Write("src/games/scores.rms", "\x01\x02 anything but a record store \xff\xfe");
    dir.Write("src/games/level.rms", rms::MotorolaRmsFile().Store(1, "level").Record(1, 1, "\x03").Bytes());
    dir.Write("src/games/state.d", rms::SonyEricssonFile().Record("\x09state").Bytes());
    dir.Write("src/cut.rms", rms::CutHistoryStore());
    dir.Write("src/JIMM_HIST_111111.TXT", TTextExportBuilder(TextContactLine("Ann", "111111"))
                                               .MessageA("Ann", "01.02.2007", "12:30", {"one"})
                                               .Ansi());
    dir.Write("src/games/mip_hist_222222.txt", TTextExportBuilder(TextContactLine("Bob", "222222"))
                                                    .MessageB(false, "Bob", "01.02.2007", "12:31", {"two"})
                                                    .Ansi());
    const TResult r = Convert(dir / "src", {"--subdirs"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(TempDir::Read(dir / "out/111111.txt"), QIPBlock(false, "Ann", "12:30:00", "01/02/2007", "one"));
    EXPECT_EQ(TempDir::Read(dir / "out/222222.txt"), QIPBlock(false, "Bob", "12:31:00", "01/02/2007", "two"));
    const std::string out = Unstamp(r.out);
    EXPECT_THAT(out, HasSubstr("[S] Обрабатывается файл 'cut.rms'.\n\tНайдено историй: 1\n"
                               "[S] Ошибка программы: EInOutError, Read beyond end of file\n\n"));
    for (const char* name : {"scores.rms", "level.rms", "state.d"})
        EXPECT_THAT(out, HasSubstr(std::string("В файле '") + name + "' сообщения не найдены.\n\n"));
    EXPECT_EQ(std::count(out.begin(), out.end(), '\r'), 0);

    // Without the cut store the same run, games and all, ends with 0.
    fs::remove(dir / "src/cut.rms");
    const TResult again = Convert(dir / "src", {"--subdirs"});
    EXPECT_EQ(again.rc, 0);
    EXPECT_THAT(again.out, Not(HasSubstr("Ошибка")));
}

// The emulators' folders beside a phone's dump: each MIDlet's stores read
// once, the log naming the folder and the emulator; a history store cut
// inside its first record is an error in both commands.
TEST_F(CliTest, EmulatorFoldersAndACutHistoryStore) {
    const std::vector<emu::Store> stores = {
        {"hist100001", {{1, rms::MessageRecord(0, "Bob", "hi", "01.02.2007 12:30")}}},
        {"options", {{2, rms::OptionsRecord().String(54, "Tester").Bytes()}}},
    };
    const std::string kemulator = "src/KEmulator/rms/" + emu::KEmulatorName("Jimm Project_Jimm");
    for (const auto& [folder, files] :
         {std::pair{std::string("src/J2ME-Loader/data/Jimm"), emu::J2meLoader(stores)}, {kemulator, emu::KEmulator(stores)}})
        for (const auto& [path, bytes] : files) {
            fs::create_directories(FsPath(dir / (folder + "/" + path)).parent_path());
            dir.Write(folder + "/" + path, bytes);
        }
    TResult r = Convert(dir / "src", {"--subdirs", "--nick-from-history"});
    EXPECT_EQ(r.rc, 0) << r.out;
    const std::string out = Unstamp(r.out);
    EXPECT_THAT(out, HasSubstr("[S] Найдено файлов: 2\n"));
    EXPECT_THAT(out, HasSubstr("[S] Обрабатывается папка 'Jimm'.\n\tЭмулятор: J2ME Loader\n\tНайдено историй: 1\n"
                               "\tНайдено сообщений: 1\n\n"));
    EXPECT_THAT(out, HasSubstr("\tЭмулятор: KEmulator, Jimm Project_Jimm\n"));
    EXPECT_EQ(TempDir::Read(dir / "out/100001.txt"), QIPBlock(false, "Bob", "12:30:00", "01/02/2007", "hi") +
                                                         QIPBlock(false, "Bob", "12:30:00", "01/02/2007", "hi"));

    const std::string whole = CoreletFile({{0, "Bob", "hi", "01.02.2007 12:30"}});
    const std::string cut = dir.Write("hist100002.crms", whole.substr(0, whole.size() - 3));
    r = Convert("\"" + cut + "\"");
    EXPECT_EQ(r.rc, 1);
    EXPECT_THAT(r.out, HasSubstr("Ошибка при чтении записи 1 (Read beyond end of file)\n"));
    r = Run({"view", cut, "--settings", none});
    EXPECT_EQ(r.rc, 1);
    EXPECT_THAT(r.err, HasSubstr("Ошибка при чтении записи 1 (Read beyond end of file)\n"));
}

TEST_F(CliTest, ViewPrintsTheTextAndTheCount) {
    const std::string file =
        dir.Write("123456.txt", QIPBlock(false, "Bob", "12:30:00", "01/02/2007", Ansi("привет")) +
                                    QIPBlock(true, "old", "12:30:00", "01/02/2007", "ok"));
    const TResult r = Run({"view", file, "--settings", none, "--nick", "Вася", "--gen-seconds"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "<- Bob (12:30:00 01.02.2007)\nпривет\n\n-> Вася (12:30:01 01.02.2007)\nok\n\n\n");
    EXPECT_EQ(Unstamp(r.err), "[S] С контактом 123456 сообщений: 2\n\nСообщений: 2\n");
}

// Both streams into one file, as "2>&1" leaves them on a terminal: the log
// of the reading, the text as it stands, then the count, each log line on a
// line of its own.
TEST_F(CliTest, ViewWithBothStreamsInOneFileKeepsEveryLogLineOnItsOwnLine) {
    struct TCase {
        std::string name, bytes;
    };
    const TCase cases[] = {
        {"123456.txt", QIPBlock(false, "Bob", "12:30:00", "01/02/2007", Ansi("привет")) +
                           QIPBlock(true, "old", "12:31:00", "01/02/2007", Ansi("Отлично :-)"))},
        {"mip_hist_123456789.txt", TTextExportBuilder()
                                       .MessageA("Bob", "01.02.2007", "12:30", {"привет"})
                                       .MessageA("Я", "01.02.2007", "12:31", {"Отлично :-)"})
                                       .Ansi()},
        {"hist123456789.crms", CoreletFile({{0, "Bob", "привет", "01.02.2007 12:30"},
                                            {1, "x", "Отлично :-)", "01.02.2007 12:31"}})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> args{"view", dir.Write(c.name, c.bytes), "--settings", none,
                                            "--nick", "Вася", "--in-nick", "Я"};
        const TResult apart = Run(args);
        const TResult joined = FinishTool(StartTool(CliPath(), args, dir, "", kNoFileSizeLimit, TErrorStream::WithOutput));
        ASSERT_EQ(apart.rc, 0);
        ASSERT_EQ(joined.rc, 0);
        const std::size_t count = apart.err.rfind("Сообщений: ");
        ASSERT_NE(count, std::string::npos);
        EXPECT_EQ(Unstamp(joined.out), Unstamp(apart.err.substr(0, count) + apart.out + apart.err.substr(count)));
        const std::string lines = "\n" + Unstamp(joined.out);
        std::size_t from = 0;
        for (std::size_t end; (end = apart.err.find('\n', from)) != std::string::npos; from = end + 1) {
            const std::string line = Unstamp(apart.err.substr(from, end - from));
            if (!line.empty()) {
                EXPECT_THAT(lines, HasSubstr("\n" + line + "\n"));
            }
        }
    }
}

TEST_F(CliTest, ViewOfAFileThatCannotBeOpenedExitsWithOne) {
    fs::create_directories(dir / "folder.d");
    for (const char* name : {"missing.d", "folder.d"}) {
        const TResult r = Run({"view", dir / name, "--settings", none});
        EXPECT_EQ(r.rc, 1);
        EXPECT_THAT(r.out, IsEmpty());
        EXPECT_EQ(Unstamp(r.err), "[S] Файл '" + std::string(name) + "' не может быть открыт\nСообщений: 0\n");
    }
    const TResult r = Run({"view", dir / "missing.txt", "--settings", none});
    EXPECT_EQ(r.rc, 1);
    EXPECT_THAT(r.err, HasSubstr("Ошибка программы: EFOpenError"));
}

TEST_F(CliTest, ViewErrorExitsWithOneWithoutText) {
    const TResult r = Run({"view", dir.Write("b.rms", rms::CutHistoryStore()), "--settings", none});
    EXPECT_EQ(r.rc, 1);
    EXPECT_THAT(r.out, IsEmpty());
    EXPECT_EQ(Unstamp(r.err), "\tНайдено историй: 1\n[S] Ошибка программы: EInOutError, Read beyond end of file\n");
}

TEST_F(CliTest, ViewOfAnUpperCaseTextExport) {
    const std::string file = dir.Write("MIP_HIST_123456789.TXT", TTextExportBuilder()
                                                                     .MessageA("Bob", "01.02.2007", "12:30", {"a", "b"})
                                                                     .MessageA("Я", "01.02.2007", "12:31", {"c"})
                                                                     .Ansi());
    const TResult r = Run({"view", file, "--settings", none, "--nick", "Вася", "--in-nick", "Я"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "<- Bob (12:30:00 01.02.2007)\na\nb\n\n-> Вася (12:31:00 01.02.2007)\nc\n\n\n");
    EXPECT_EQ(Unstamp(r.err), "История вида MIP\n[S] С контактом 123456789 сообщений: 2\n\nСообщений: 2\n");
}

TEST_F(CliTest, TheFileSizeLimitFailsTheSaveInsteadOfEndingTheTool) {
    SKIP_ON_WINDOWS("Windows has no file-size limit of a process");
    // The message alone is larger than the limit.
    const std::string store = dir.Write("src/hist100001.crms",
                                        CoreletFile({{0, "Bob", std::string(5000, 'x'), "01.02.2007 12:30"}}));
    fs::create_directories(dir / "out");
    dir.Write("out/100001.txt", "old");
    const TResult r =
        FinishTool(StartTool(CliPath(), ConvertArgs("\"" + store + "\"", {"--file-exists", "replace", "--no-backup"}), dir, "", 2048));
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_EQ(r.err, "tramlo-cli: " + dir / "out/100001.txt: File too large\n");
    EXPECT_THAT(Unstamp(r.out), HasSubstr("[S] Обрабатывается файл 'hist100001.crms'.\n"
                                          "[S] С контактом 100001 сообщений: 1\n"
                                          "[S] Ошибка при экспорте истории с 100001\n"));
    EXPECT_EQ(TempDir::Read(dir / "out/100001.txt"), "old");
    EXPECT_EQ(OutNames(), std::vector<std::string>{"100001.txt"});  // no temporary file left
}

TEST_F(CliTest, TheFileSizeLimitFailsTheBackupCopyWhichLeavesNothing) {
    SKIP_ON_WINDOWS("Windows has no file-size limit of a process");
    const std::string store = Corelet("hist100001.crms");
    fs::create_directories(dir / "out");
    const std::string old = QIPBlock(false, "Bob", "11:00:00", "01/02/2007", std::string(5000, 'o'));
    dir.Write("out/100001.txt", old);
    const TResult r = FinishTool(StartTool(
        CliPath(), ConvertArgs("\"" + store + "\"", {"--file-exists", "append", "--backup"}), dir, "", 2048));
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_EQ(r.err, "tramlo-cli: " + dir / "out/100001.txt: no backup copy could be made, so the file was left as it was\n");
    EXPECT_THAT(Unstamp(r.out),
                HasSubstr("[S] Не удалось скопировать файл " + dir / "out/100001.txt" + ". Файл пропущен.\n"));
    EXPECT_EQ(TempDir::Read(dir / "out/100001.txt"), old);
    // Nor the run's backup folder, which received no copy.
    EXPECT_EQ(OutNames(), std::vector<std::string>{"100001.txt"});
}

TEST_F(CliTest, TwoRunsIntoOneFolderAtOnceBothWriteTheirMessages) {
    const std::string a = dir.Write("src/hist100001.crms", CoreletFile({{0, "Bob", "from a", "01.02.2007 12:30"}}));
    fs::create_directories(dir / "b");
    const std::string b = dir.Write("b/hist100001.crms", CoreletFile({{0, "Bob", "from b", "01.02.2007 12:31"}}));
    fs::create_directories(dir / "out");
    // Both start while a third run holds the folder, so both find it held.
    TFolderLock third;
    ASSERT_TRUE(third.Acquire(dir / "out", {}));
    const TStarted first = StartTool(CliPath(), ConvertArgs("\"" + a + "\"", {"--no-backup"}), dir, "a");
    const TStarted second = StartTool(CliPath(), ConvertArgs("\"" + b + "\"", {"--no-backup"}), dir, "b");
    // Each has said that it waits.
    const std::string waiting = "Папка " + dir / "out/" + " занята другим запуском, ожидание…";
    for (int tries = 0; tries < 500; ++tries) {
        if (TempDir::Read(first.outPath).find(waiting) != std::string::npos &&
            TempDir::Read(second.outPath).find(waiting) != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    third.Release();
    for (const TStarted& s : {first, second}) {
        const TResult r = FinishTool(s);
        EXPECT_EQ(r.rc, 0) << r.out;
        const std::string out = Unstamp(r.out);
        EXPECT_THAT(out, HasSubstr("[S] " + waiting + "\n[S] С контактом 100001 сообщений: "));
        EXPECT_EQ(out.find(waiting), out.rfind(waiting));  // once
    }
    const std::string merged = TempDir::Read(dir / "out/100001.txt");
    EXPECT_THAT(merged, HasSubstr("from a"));
    EXPECT_THAT(merged, HasSubstr("from b"));
    EXPECT_EQ(OutNames(), std::vector<std::string>{"100001.txt"});  // no lock file left
}

TEST_F(CliTest, AnIdentifierWithALineBreakPrintsNoLineOfItsOwn) {
    SKIP_ON_WINDOWS("a Windows file name holds no line break, ':' or '?'");
    const std::string store =
        dir.Write("src/hist1\r\n[12:00:00]: Done.crms", CoreletFile({{0, "Bob", "hi", "01.02.2007 12:30"}}));
    const TResult r = Convert(dir / "src");
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, "tramlo-cli: " + dir / "out/1??[12:00:00]: Done.txt: not a valid file name\n");
    EXPECT_THAT(r.out, HasSubstr("\n" + dir / "src/hist1??[12:00:00]: Done.crms\n"));
    EXPECT_THAT(r.out, HasSubstr(" Обрабатывается файл 'hist1??[12:00:00]: Done.crms'.\n"));
    EXPECT_THAT(r.out, HasSubstr(" Ошибка при экспорте истории с 1??[12:00:00]: Done\n"));
    EXPECT_THAT(r.out, Not(HasSubstr("\n[12:00:00]: Done")));
}

// Two monthly exports of one contact whose identifiers differ in letter case
// reach one file where the file system ignores case (Windows; a FAT card on
// Linux): in every mode the file that the run wrote gets both months, once
// each, and keeps its name, which the log gives.
TEST_F(CliTest, CaseVariantsOfAContactReachOneFileInEveryMode) {
    fs::create_directories(dir / "out");
#ifndef _WIN32
    const CaseInsensitiveMount mount(dir / "out", dir / "fat.img");
    if (!mount.Mounted()) GTEST_SKIP() << "no case-insensitive folder: " << mount.Why();
#endif
    const auto monthly = [](const char* id, const char* time, const char* text) {
        return TTextExportBuilder::LaterJimm("История сообщений с ", "Bob", id)
            .MessageA("Bob", "01.02.2007", time, {text})
            .Ansi();
    };
    dir.Write("src/hist_Bob%Jabber.org_1001.txt", monthly("Bob%Jabber.org", "12:30", "january"));
    dir.Write("src/hist_bob%jabber.org_1002.txt", monthly("bob%jabber.org", "12:31", "february"));
    for (const char* mode : {"replace", "skip", "append"}) {
        SCOPED_TRACE(mode);
        for (const auto& e : fs::directory_iterator(FsPath(dir / "out"))) fs::remove_all(e.path());
        const TResult r = Convert(dir / "src", {"--file-exists", mode, "--backup"});
        EXPECT_EQ(r.rc, 0) << r.out;
        EXPECT_EQ(OutNames(), std::vector<std::string>{"Bob@Jabber.org.txt"});
        EXPECT_EQ(TempDir::Read(dir / "out/Bob@Jabber.org.txt"),
                  QIPBlock(false, "Bob", "12:30:00", "01/02/2007", "january") +
                      QIPBlock(false, "Bob", "12:31:00", "01/02/2007", "february"));
        // Once for each source file.
        const std::regex saved("Файл сохранен под именем 'Bob@Jabber\\.org\\.txt'\\.\n");
        EXPECT_EQ(std::distance(std::sregex_iterator(r.out.begin(), r.out.end(), saved), {}), 2) << r.out;
        EXPECT_THAT(r.out, Not(HasSubstr("'bob@jabber.org.txt'")));
    }
}

// With the output folder inside the source, or the source itself, the folder
// search never finds what a run wrote: each run adds the one message of the
// source once, however many runs and backup folders came before.
TEST_F(CliTest, AnOutputFolderInsideTheSourceIsNeverReadBack) {
    // The contact's file "hist_bot@jabber.org.txt" matches the mask "hist_*.txt".
    const std::vector<std::pair<std::string, std::string>> outputs{
        {dir / "src/out", dir / "src/out/hist_bot@jabber.org.txt"}, {dir / "src", dir / "src/hist_bot@jabber.org.txt"}};
    for (const auto& [output, file] : outputs) {
        SCOPED_TRACE(output);
        fs::remove_all(FsPath(dir / "src"));
        fs::create_directories(FsPath(dir / "src"));
        dir.Write("src/hist_hist_bot%jabber.org_1001.txt",
                  TTextExportBuilder::LaterJimm("История сообщений с ", "Bot", "hist_bot%jabber.org")
                      .MessageA("Bot", "01.02.2007", "12:30", {"ping"})
                      .Ansi());
        std::string expected;
        for (int run = 1; run <= 4; ++run) {
            const TResult r = Convert(dir / "src", {"--subdirs", "--backup", "--output", output});
            EXPECT_EQ(r.rc, 0) << r.out;
            EXPECT_THAT(Unstamp(r.out), ::testing::StartsWith("[S] Найдено файлов: 1\n" + dir / "src/hist_hist_bot%jabber.org_1001.txt\n\n"));
            expected += QIPBlock(false, "Bot", "12:30:00", "01/02/2007", "ping");
            EXPECT_EQ(TempDir::Read(file), expected) << "run " << run;
        }
    }
}

// A backup copy only of a file that changes: a re-run that adds nothing, and
// a file that is refused, get none, and the run makes no backup folder.
TEST_F(CliTest, OnlyAFileThatChangesIsBackedUp) {
    const std::string store = "\"" + Corelet("hist100001.crms") + "\"";
    const std::vector<std::string> rerun{"--file-exists", "append", "--skip-duplicates", "--backup"};
    ASSERT_EQ(Convert(store, rerun).rc, 0);
    const std::string written = TempDir::Read(dir / "out/100001.txt");
    dir.Write("out/123456.txt", "notes, no history");
    const std::string refused = "\"" + dir.Write("src/jimm_hist_123456.txt", TTextExportBuilder(TextContactLine("Ann", "123456"))
                                                                         .MessageA("Ann", "01.02.2007", "12:30", {"hi"})
                                                                         .Ansi()) +
                                "\"";
    struct TCase {
        const char* name;
        std::string source;
        int rc;
    };
    for (const TCase& c : {TCase{"a re-run that adds nothing", store, 0}, TCase{"a refused file", refused, 1}}) {
        SCOPED_TRACE(c.name);
        const TResult r = Convert(c.source, rerun);
        EXPECT_EQ(r.rc, c.rc) << r.out;
        EXPECT_EQ(OutNames(), (std::vector<std::string>{"100001.txt", "123456.txt"}));
    }
    EXPECT_EQ(TempDir::Read(dir / "out/100001.txt"), written);
    EXPECT_EQ(TempDir::Read(dir / "out/123456.txt"), "notes, no history");
}

// Both systems write the same files: a store without an identifier
// ("hist.crms") gets the error entry on both, and no hidden ".txt"; the names
// that Windows takes for devices are refused there as "CON" is. The log shows
// paths with the system's own separator, also where the source was given
// with another.
TEST_F(CliTest, EmptyIdentifiersAndDeviceNamesAndTheSeparatorsOfTheLog) {
    for (const char* name : {"hist.crms", "histCONIN$.crms", "hist100001.crms"}) Corelet(name);
    const TResult r = Convert(dir.path() + "/src");
    EXPECT_EQ(r.rc, 1);
    const std::string out = Unstamp(r.out);
    EXPECT_THAT(out, HasSubstr("[S] Найдено файлов: 3\n" + dir / "src/hist.crms\n" + dir / "src/hist100001.crms\n" +
                               dir / "src/histCONIN$.crms\n\n"));
    EXPECT_THAT(out, HasSubstr("[S] Обрабатывается файл 'hist.crms'.\n[S] Ошибка при экспорте истории с \n"));
    EXPECT_THAT(r.err, HasSubstr("tramlo-cli: " + dir / "out/.txt: not a valid file name\n"));
#ifdef _WIN32
    EXPECT_THAT(out, HasSubstr("[S] Ошибка при экспорте истории с CONIN$\n"));
    EXPECT_EQ(OutNames(), std::vector<std::string>{"100001.txt"});
#else
    EXPECT_EQ(OutNames(), (std::vector<std::string>{"100001.txt", "CONIN$.txt"}));
#endif
}

}  // namespace
