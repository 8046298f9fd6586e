#include "platform/console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include "platform/windows/wide.h"

std::vector<std::string> ProgramArguments(int, char**) {
    // The narrow arguments went through the ANSI code page: the wide
    // command line has every character.
    std::vector<std::string> args;
    int n = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    if (!wide) return args;
    for (int i = 1; i < n; ++i) args.push_back(Utf8(wide[i]));
    ::LocalFree(wide);
    return args;
}

void WriteConsoleText(std::FILE* Stream, std::string_view Utf8Text) {
    if (std::ferror(Stream)) return;
    const HANDLE h = ::GetStdHandle(Stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    std::fflush(Stream);
    if (h != INVALID_HANDLE_VALUE && h != nullptr && ::GetConsoleMode(h, &mode)) {
        // A console shows UTF-16 correctly whatever its code page.
        const std::wstring text = Wide(Utf8Text);
        DWORD written = 0;
        ::WriteConsoleW(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    // A file or a pipe: UTF-8 with CR LF line ends, made here alone.
    ::_setmode(::_fileno(Stream), _O_BINARY);
    std::string text;
    text.reserve(Utf8Text.size() + Utf8Text.size() / 32);
    for (const char c : Utf8Text) {
        if (c == '\n') text += '\r';
        text += c;
    }
    std::fwrite(text.data(), 1, text.size(), Stream);
    std::fflush(Stream);
}

// Windows has no signal for a pipe whose reader has gone: the write fails.
void IgnoreBrokenPipeSignal() {}

void SystemBeep() { ::MessageBeep(MB_ICONHAND); }
