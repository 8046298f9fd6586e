// The program's console: its arguments and its standard streams.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The program's arguments after its name, as UTF-8 texts.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Writes a UTF-8 text whose lines end with "\n" to stdout or stderr: to a
// console so that it reads correctly there, elsewhere (a file, a pipe) as
// UTF-8 with the system's line ends. Flushed at once. Once a write to the
// stream has failed (a pipe whose reader has gone), nothing more is written
// to it.
void WriteConsoleText(std::FILE* Stream, std::string_view Utf8);

// A pipe whose reader has gone ends no write with a signal: the write fails
// (POSIX's SIGPIPE is ignored).
void IgnoreBrokenPipeSignal();

// The system's error beep.
void SystemBeep();
