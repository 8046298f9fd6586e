#pragma once

#include <string>
#include <string_view>

#include "core/history.h"

// Copies an output file into the run's backup folder before it changes.
// False: leave the file alone (the reason has been logged).
bool BackupFile(THistory& History, const std::string& FileName);

// Whether a folder's name is one that BackupFile gives a run's backup folder:
// the date and time "yyyyMMdd_hhmmss", perhaps with "_2", "_3"... after it.
bool IsBackupFolderName(std::string_view Name);
