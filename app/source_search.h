// The folder search of a run: the files that the source masks match and
// the folders of the emulators' record stores, in one walk of the tree.
#pragma once

#include <string>

#include "app/discovery.h"

// The main files of the emulators' stores, which the file dialogs list (the
// folder search finds the emulators' folders by their shapes instead):
// J2ME Loader's headers, KEmulator's indexes, MicroEmulator's store files,
// FreeJ2ME-Plus's JSON files (*.rms) and the toolkit's stores. FreeJ2ME's
// store files carry the stores' own names and no mask.
inline constexpr const char* kEmulatorStoreMasks[] = {"*.rsh", "idx", "*.idx", "*.rs", "*.rms",
                                                      "run_by_class_storage_*.db"};

// The sources in Folder and, when Descend is set, in its sub-folders at any
// depth (a hidden sub-folder is entered only when it is MicroEmulator's
// .microemulator). First the files of each mask of kSourceMasks in turn, as
// FindFiles finds them; then the emulators' folders (a MIDlet's stores, or
// one store's), in depth-first pre-order, each once. An emulator's folder is
// not entered further and its store files are left to its reader, never
// matched by a mask. Without Descend, the sub-folders of Folder that are an
// emulator's are found too: the emulator's own folder picked as the source
// (KEmulator's rms, ~/.microemulator).
TFileList FindSources(const std::string& Folder, bool Descend);
