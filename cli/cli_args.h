// The command line of tramlo-cli.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "qip/export.h"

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
    std::optional<TFileExistsMode> FileExistsMode;
    std::optional<bool> GenSeconds;
    std::optional<bool> MakeBackup;
    std::optional<bool> SkipDuplicates;
};

struct TViewArgs {
    std::string File;
    std::optional<std::string> Settings;
    std::optional<std::string> Nick;
    std::optional<std::string> InNick;
    bool NickFromHistory = false;
    bool GenSeconds = false;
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
