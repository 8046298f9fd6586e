#pragma once

#include <functional>
#include <string>

#include "core/history.h"

// Called before an export goes to work in its folder (once per call, when
// there is a contact to write).
using TBeforeWriting = std::function<void()>;

// What happens to a contact's file that was there before the run; the
// numbers are those of the settings file and the window's radio group.
enum class TFileExistsMode {
    Append = 0,   // its messages and the new ones are written together
    Replace = 1,  // the new messages take its place
    Skip = 2,     // it stays as it is
};

// Writes one QIP 2005 history file per contact into Folder (which ends with a
// path separator). FileExistsMode decides about files that were there before
// the run: a file of
// History.WrittenFiles is appended to in every mode, and every file written
// joins them. A contact whose file cannot be written costs only itself; the
// answer is the number of such contacts.
int ExportQIP(THistory& History, const std::string& Folder, TFileExistsMode FileExistsMode,
              const TBeforeWriting& BeforeWriting = {});
