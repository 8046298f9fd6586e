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

// Any record-store file, read by what it holds: the layout that the file's
// header and size fit (the Motorola catalog, the Sony Ericsson, Motorola
// single-store and Virtual Corelet framings, an emulator's store file),
// the one its name picks first; when none fits, the reader its name picks
// ("00000.rms" Motorola single store, other ".rms" Motorola record-store
// file, ".crms" Virtual Corelet, an emulator's store file by its name,
// anything else Sony Ericsson). Errors as the chosen reader's.
void LoadRecordStoreFile(THistory& History, const std::string& FileName);
