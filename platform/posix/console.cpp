/*
 * Passes console arguments and text on as unchanged bytes.
 */
#include "platform/console.h"

#include <csignal>

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // With argc 0 the range from argv + 1 would run backwards.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void WriteConsoleText(std::FILE* Stream, std::string_view Utf8) {
    // After one failed write, later text is dropped.
    if (std::ferror(Stream)) return;
    std::fwrite(Utf8.data(), 1, Utf8.size(), Stream);
    std::fflush(Stream);
}

void SystemBeep() {
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

void IgnoreBrokenPipeSignal() { std::signal(SIGPIPE, SIG_IGN); }
