// The conversion run behind the Convert button.
#pragma once

#include <string>

#include "app/discovery.h"
#include "core/history.h"

// The window's fields that the run reads (ANSI texts).
struct TRunFields {
    std::string HistIn;     // edHistIn
    bool SubDirs = false;   // cbSubDirs
    std::string HistOut;    // edHistOut (the run may append a separator)
    std::string Nick;       // edNick
    std::string InNick;     // edInNick
    bool OptNick = false;   // cbOptNick
    int FileExists = 0;     // rgFileExists item index
    bool GenSec = false;    // cbGenSec
    bool BackUp = false;    // cbBackUp
    bool SkipDups = false;  // cbSkipDups
};

enum class TRunField { HistIn, HistOut, Nick, InNick };

// What the run drives in the window; the window implements it, tests and the
// command-line tool provide their own.
class TRunView {
public:
    virtual ~TRunView() = default;
    virtual void ShowLogPage() = 0;
    // The log's first line (ANSI), to tell whether the introduction still heads it.
    virtual std::string FirstLogLine() = 0;
    virtual void ClearLog() = 0;
    // The output field's text changed (a separator was appended).
    virtual void SetHistOut(const std::string& Text) = 0;
    virtual void FocusField(TRunField Field) = 0;
    virtual void SetConvertEnabled(bool Enabled) = 0;
    virtual void SetProgressMax(int Max) = 0;
    virtual void SetProgressPosition(int Position) = 0;
    // Let the window process its pending events (once per folder entry).
    virtual void ProcessEvents() = 0;
    // One source file failed as a whole and its error entry was logged; the
    // run goes on with the next file.
    virtual void FileFailed() {}
};

// The whole run: checks, source list, reading and exporting every file.
// Failed checks leave as exceptions (the caller reports them as the
// application-wide handler does). An error that escapes a reader or the
// export for one file is logged as the handler's entry followed by an empty
// line, and the run goes on with the next file. Log lines go through
// History.OnLog. Returns the number of files that failed so.
int RunConversion(THistory& History, TRunFields& Fields, int XuClicks, TRunView& View);
