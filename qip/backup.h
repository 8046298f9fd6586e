#pragma once

#include <string>

#include "core/history.h"

// Copies an output file into the run's backup folder before it changes.
// False: leave the file alone (the reason has been logged).
bool BackupFile(THistory& History, const std::string& FileName);
