// Readers of the phone record-store dumps. Each empties the history and fills
// it with the messages of one file, reporting through the history's OnLog.
#pragma once

#include <string>

#include "core/history.h"

// hist*.crms of the Virtual Corelet emulator.
void LoadCoreletRMS(THistory& History, const std::string& FileName);
// *.d of Sony Ericsson phones (and any file no other reader takes).
void LoadSonyEricssonRMS(THistory& History, const std::string& FileName);
// Motorola single-store files (names ending in 00000.rms).
void LoadMotorolaStore(THistory& History, const std::string& FileName);
// Motorola record-store files with a catalog and a contact list (*.rms).
// Header, catalog and index read errors leave it as exceptions.
void LoadMotorolaRMS(THistory& History, const std::string& FileName);
