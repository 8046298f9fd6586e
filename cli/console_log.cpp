/*
 * Turns ANSI log entries and texts into UTF-8 for a console stream. ConsoleLog builds a log
 * procedure that formats an entry with the current time, passes it through ConsoleText and writes
 * it with a newline.
 */
#include "cli/console_log.h"

#include "platform/console.h"
#include "platform/cp1251.h"

std::string ConsoleText(const std::string& Ansi) {
    std::string text;
    text.reserve(Ansi.size());
    for (std::size_t i = 0; i < Ansi.size(); ++i) {
        // Drops the CR of a CR LF pair; a CR without LF after it is kept.
        if (Ansi[i] == '\r' && i + 1 < Ansi.size() && Ansi[i + 1] == '\n') continue;
        text += Ansi[i];
    }
    return AnsiToUtf8(text);
}

// The procedure holds the bare stream pointer, so the stream must stay open as long as the
// procedure is used.
TLogProc ConsoleLog(std::FILE* Stream) {
    return [Stream](const std::string& Text, bool Stamp) {
        WriteConsoleText(Stream, ConsoleText(FormatLogEntry(Text, Stamp, Now())) + "\n");
    };
}
