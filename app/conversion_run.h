// The conversion run behind the Convert button.
#pragma once

#include <string>

#include "app/discovery.h"
#include "core/history.h"

// The window's fields that the run reads: the paths are the system's names,
// the nicks ANSI texts.
struct TRunFields {
    std::string HistIn;     // edHistIn: a folder or a quoted list of files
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

// What the files part of the run drives in the window. The window may run
// that part on a thread of its own and carry these calls over to its thread.
class TRunProgressView {
public:
    virtual ~TRunProgressView() = default;
    virtual void FocusField(TRunField Field) = 0;
    virtual void SetConvertEnabled(bool Enabled) = 0;
    virtual void SetProgressMax(int Max) = 0;
    virtual void SetProgressPosition(int Position) = 0;
    // Let the window process its pending events (once per folder entry).
    virtual void ProcessEvents() = 0;
    // One source file failed as a whole and its error entry was logged; the
    // run goes on with the next file.
    virtual void FileFailed() {}
    // A contact's file could not be saved and its error entry was logged;
    // the run goes on with the next contact.
    virtual void SaveFailed() {}
};

// What the whole run drives in the window; the window implements it, tests
// and the command-line tool provide their own.
class TRunView : public TRunProgressView {
public:
    virtual void ShowLogPage() = 0;
    // The log's first line (ANSI), to tell whether the introduction still heads it.
    virtual std::string FirstLogLine() = 0;
    virtual void ClearLog() = 0;
    // The output field's text changed (a separator was appended).
    virtual void SetHistOut(const std::string& Text) = 0;
};

// The run's start, on the window's side: shows the log page, answers the
// joke, removes the introduction and checks the fields (a to e; the output
// field gets its separator). False when the run ends here without an error.
// A failed check focuses its field and leaves as an exception.
bool StartConversion(THistory& History, TRunFields& Fields, int XuClicks, TRunView& View);

// The rest of the run, on any thread as long as nothing else uses History:
// the source list (check f), the output folder (check g), then reading and
// exporting every file. Fields are those that StartConversion passed.
// Failed checks leave as exceptions (the caller reports them as the
// application-wide handler does). An error that escapes a reader or the
// export for one file is logged as the handler's entry followed by an empty
// line, and the run goes on with the next file. Log lines go through
// History.OnLog. Returns the number of files that failed so.
int ConvertSources(THistory& History, const TRunFields& Fields, TRunProgressView& View);

// The whole run in one go: StartConversion, then ConvertSources; returns the
// number of files that failed.
int RunConversion(THistory& History, TRunFields& Fields, int XuClicks, TRunView& View);

// Copies the settings that a run gives the store (OwnNick, NickFromHistory,
// GenSeconds, MakeBackup, SkipDuplicates, BackupDir, WrittenFiles) and its clock; messages, contacts and
// OnLog stay. A run on a store of its own starts from the window's store and
// hands these back to it when it ends.
void CopyRunSettings(const THistory& From, THistory& To);
