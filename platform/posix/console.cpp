#include "platform/console.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void WriteConsoleText(std::FILE* Stream, std::string_view Utf8) {
    std::fwrite(Utf8.data(), 1, Utf8.size(), Stream);
    std::fflush(Stream);
}

void SystemBeep() {
    std::fputc('\a', stderr);
    std::fflush(stderr);
}
