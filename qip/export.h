#pragma once

#include <string>

#include "core/history.h"

// Writes one QIP 2005 history file per contact into Folder (which ends with a
// path separator). FileExistsMode: 0 append, 2 skip, any other value replace.
void ExportQIP(THistory& History, const std::string& Folder, int FileExistsMode);
