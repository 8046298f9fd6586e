// The record stores that J2ME emulators keep in folders of their own: which
// emulator a folder belongs to, told by its shape, and reading it.
#pragma once

#include <string>
#include <vector>

#include "core/history.h"
#include "platform/folder_entries.h"

enum class TEmulator {
    None,
    J2meLoader,         // a MIDlet's folder holding <store>.rsh files
    KEmulator,          // a MIDlet's folder of store folders holding idx
    KEmulatorStore,     // one such store folder
    KEmulatorOld,       // KEmulator 1.0.3: a device's folder of .<store> folders
    KEmulatorOldStore,  // one such store folder
    MicroEmulator,      // suite-<MIDlet> holding .rs or .rms files
    FreeJ2me,           // rms/<MIDlet> holding store files
    Wtk,                // a device's folder holding run_by_class_storage_*.db
};

// The emulator whose folder Folder is, from its entries (as ListFolder gives
// them); None for any other folder.
TEmulator EmulatorFolderKind(const std::string& Folder, const std::vector<TFolderEntry>& Entries);

// Whether the file Name of such a folder belongs to the emulator's stores,
// so that the folder's reader reads it and nothing else does.
bool IsEmulatorFile(TEmulator Kind, const std::string& Folder, const std::string& Name);

// Empties the history and adds the messages of the stores of an emulator's
// folder (a MIDlet's or one store's), as LoadEmuSuite does; a folder of no
// emulator is logged as a file that cannot be opened. Never throws for bad
// files.
void LoadEmulatorFolder(THistory& History, const std::string& Folder);
