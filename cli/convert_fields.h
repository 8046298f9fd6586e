// The fields of a `convert` run and where each value came from, so that the
// tool can say in its own terms what a failed check of the run was about.
#pragma once

#include <optional>
#include <string>

#include "app/conversion_run.h"
#include "cli/cli_args.h"

enum class TValueFrom { CommandLine, SettingsFile, Default };

struct TConvertFields {
    TRunFields Fields;           // as given to the run
    std::string SettingsFile;    // the settings file read (the system's name)
    std::string ExeDir;          // the folder of the executable (the system's name, with its separator)
    TValueFrom SourceFrom = TValueFrom::CommandLine;
    TValueFrom OutputFrom = TValueFrom::CommandLine;
    TValueFrom NickFrom = TValueFrom::CommandLine;
    TValueFrom InNickFrom = TValueFrom::CommandLine;
};

// The settings file to read: the one given with --settings, else the one
// the window uses. Paths of the command line are the system's names as they
// stand.
std::string SettingsFileOf(const std::optional<std::string>& Given, const std::string& ExeDir);
// A value given on the command line (UTF-8) as ANSI, else Default.
std::string AnsiOr(const std::optional<std::string>& Utf8, const std::string& Default);

// Each value from the command line (paths unchanged, nicks converted to
// ANSI), else from the settings file (never written), else the window's
// default.
TConvertFields ResolveConvertFields(const TConvertArgs& Args, const std::string& ExeDir);

// The line for standard error (UTF-8, no newline) when the run's check of
// Field failed; Given holds the values before the run changed any.
std::string FailedCheckText(const TConvertFields& Given, TRunField Field);

// The line naming what the run searches when the source was not given on
// the command line; empty when it was, or when the source is empty.
std::string SourceFromDefaultsText(const TConvertFields& Given);
