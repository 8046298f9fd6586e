#pragma once

#include <functional>
#include <string>

#include "core/history.h"

// Called before an export goes to work in its folder (once per call, when
// there is a contact to write).
using TBeforeWriting = std::function<void()>;

// Writes one QIP 2005 history file per contact into Folder (which ends with a
// path separator). FileExistsMode: 0 append, 2 skip, any other value replace;
// it decides about files that were there before the run: a file of
// History.WrittenFiles is appended to in every mode, and every file written
// joins them. A contact whose file cannot be written costs only itself; the
// answer is the number of such contacts.
int ExportQIP(THistory& History, const std::string& Folder, int FileExistsMode,
              const TBeforeWriting& BeforeWriting = {});
