// The conversion log contract: every reader and writer reports through an
// `OnLog` callback that receives an ANSI text and a `Stamp` flag.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/datetime.h"

using TLogProc = std::function<void(const std::string& Text, bool Stamp)>;

// The time of day of stamped entries.
inline constexpr const char* kLogTimeFormat = "hh:mm:ss";

// One log entry: "[" + time + "]: " + Text when stamped, Text alone otherwise.
std::string FormatLogEntry(const std::string& Text, bool Stamp, TDateTime now);

// What an exception says: its message for the base class, "%s, %s" with the
// class name first for any other.
std::string ExceptionText(const std::exception& E);

// The log text of an exception that ended an operation:
// "Ошибка программы: %s" for the base class, "Ошибка программы: %s, %s"
// with the class name first for any other.
std::string ExceptionLogText(const std::exception& E);

// What a log entry tells: a note, or that something could not be read or
// written (a source file or a part of it, an output file, a backup copy, an
// error that ended an operation). Skipping an existing file in skip mode is
// a note.
enum class TLogKind { Note, Failure };

// The kind of an entry by its text (ANSI), as the readers and writers word it.
TLogKind LogEntryKind(const std::string& Text);
