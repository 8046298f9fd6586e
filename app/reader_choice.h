// Which reader takes a source: a folder, a text file or a record store.
#pragma once

#include <string>

#include "core/history.h"

// Reads FileName into the history: a folder with the reader of the
// emulator it belongs to (LoadEmulatorFolder), a name ending in ".txt" (in
// any letter case) with LoadTextHistory (with InNick), any other file with
// LoadRecordStoreFile, which reads it by what it holds.
void LoadSourceFile(THistory& History, const std::string& FileName, const std::string& InNick);
