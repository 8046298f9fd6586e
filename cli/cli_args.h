// The command line of tramlo-cli.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Values as given on the command line (UTF-8); what is not given comes from
// the settings file.
struct TConvertArgs {
    std::optional<std::string> Settings;
    std::optional<std::string> Source;
    std::optional<std::string> Output;
    std::optional<std::string> Nick;
    std::optional<std::string> InNick;
    std::optional<bool> SubDirs;
    std::optional<bool> NickFromHistory;
    std::optional<int> FileExists;  // 0 append, 1 replace, 2 skip
    std::optional<bool> GenSec;
    std::optional<bool> Backup;
    std::optional<bool> SkipDups;
};

struct TViewArgs {
    std::string File;
    std::optional<std::string> Settings;
    std::optional<std::string> Nick;
    std::optional<std::string> InNick;
    bool NickFromHistory = false;
    bool GenSec = false;
};

enum class TCliCommand { Help, Version, Convert, View };

struct TCliArgs {
    TCliCommand Command = TCliCommand::Help;
    TConvertArgs Convert;
    TViewArgs View;
};

// A command line that cannot be used; the message is UTF-8.
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Args without the program name. Throws TUsageError.
TCliArgs ParseCliArgs(const std::vector<std::string>& Args);

// The text of --help (UTF-8).
std::string CliHelpText();
// The text of --version: "tramlo-cli" and the program's version.
std::string CliVersionText();
