// The conversion run behind the Convert button.
#pragma once

#include <string>

#include "app/discovery.h"
#include "core/history.h"
#include "platform/exceptions.h"
#include "qip/export.h"

// The window's fields that the run reads: the paths are the system's names,
// the nicks ANSI texts.
struct TRunFields {
    std::string HistIn;            // edHistIn: a folder or a quoted list of files
    bool SubDirs = false;          // cbSubDirs
    std::string HistOut;           // edHistOut (the run may append a separator)
    std::string Nick;              // edNick
    std::string InNick;            // edInNick
    bool NickFromHistory = false;  // cbOptNick
    TFileExistsMode FileExistsMode = TFileExistsMode::Append;  // rgFileExists
    bool GenSeconds = false;       // cbGenSec
    bool MakeBackup = false;       // cbBackUp
    bool SkipDuplicates = false;   // cbSkipDups
};

enum class TRunField { HistIn, HistOut, Nick, InNick };

// A check of the run's fields failed: the message (ANSI) and the field that
// it is about.
class ERunCheckFailed : public Exception {
public:
    ERunCheckFailed(TRunField Field, std::string Message) : Exception(std::move(Message)), Field(Field) {}
    TRunField Field;
};

// What the files part of the run reports as it goes; each report does
// nothing unless overridden. A caller may run that part on a thread of its
// own and carry the reports over to its thread.
class TRunProgressView {
public:
    virtual ~TRunProgressView() = default;
    // Off when the run has passed its checks and goes to work, on when it
    // has ended (a run that ends with an error leaves it off).
    virtual void SetConvertEnabled(bool) {}
    // The number of source files, and the number of the file the run is at.
    virtual void SetProgressMax(int) {}
    virtual void SetProgressPosition(int) {}
    // One source file failed as a whole and its error entry was logged; the
    // run goes on with the next file.
    virtual void FileFailed() {}
    // A contact's file could not be saved and its error entry was logged;
    // the run goes on with the next contact.
    virtual void SaveFailed() {}
};

// The checks a to e of the run's fields, in order; the output field gets its
// separator first (Fields.HistOut changes). A failed check leaves as
// ERunCheckFailed.
void CheckRunFields(TRunFields& Fields);

// The rest of the run, on any thread as long as nothing else uses History:
// the source list (check f), the output folder (check g), then reading and
// exporting every file. Fields are those that CheckRunFields passed.
// Failed checks leave as ERunCheckFailed (the caller reports them as the
// application-wide handler does). An error that escapes a reader or the
// export for one file is logged as the handler's entry followed by an empty
// line, and the run goes on with the next file. Log lines go through
// History.OnLog. Returns the number of files that failed so.
int ConvertSources(THistory& History, const TRunFields& Fields, TRunProgressView& View);

// The whole run in one go: CheckRunFields, then ConvertSources; returns the
// number of files that failed.
int RunConversion(THistory& History, TRunFields& Fields, TRunProgressView& View);
int RunConversion(THistory& History, TRunFields& Fields);

// Copies the settings that a run gives the store (OwnNick, NickFromHistory,
// GenSeconds, MakeBackup, SkipDuplicates, BackupDir, WrittenFiles) and its clock; messages, contacts and
// OnLog stay. A run on a store of its own starts from the window's store and
// hands these back to it when it ends.
void CopyRunSettings(const THistory& From, THistory& To);
