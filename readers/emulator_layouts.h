// The container readers of the emulators' record stores, one file each.
// Each lists the stores of a MIDlet's folder (a suite) and the one store a
// main file names (with its MIDlet's options store), and checks whether a
// file's bytes fit its main file's layout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_entries.h"
#include "readers/file_names.h"
#include "readers/emulator_store.h"
#include "readers/java_data.h"

// A folder's entries as ListFolder gives them.
using TFolderEntries = std::vector<TFolderEntry>;

// J2ME Loader and its forks: <store>.rsh and one <store>.<ID>.rsr per record.
TEmuSuite J2meLoaderSuite(const std::string& Folder, const TFolderEntries& Entries);
TEmuSuite J2meLoaderStore(const std::string& MainFile);
bool IsJ2meLoaderStore(const std::string& Folder, const TFolderEntry& Entry);
bool J2meLoaderHeaderFits(std::string_view Bytes);

// KEmulator nnmod: a folder per store (Base64 of its name) holding idx and
// one <ID>.rms per record, in a folder per MIDlet.
TEmuSuite KEmulatorSuite(const std::string& Folder, const TFolderEntries& Entries);
TEmuSuite KEmulatorStore(const std::string& StoreFolder);
bool IsKEmulatorStore(const std::string& Folder, const TFolderEntry& Entry);
// KEmulator 1.0.3: .<store>/<store>.idx and <store>_<ID>.rms.
TEmuSuite KEmulatorOldSuite(const std::string& Folder, const TFolderEntries& Entries);
// IndexFile: <store>.idx.
TEmuSuite KEmulatorOldStore(const std::string& IndexFile);
bool IsKEmulatorOldStore(const std::string& Folder, const TFolderEntry& Entry);
// An idx file of either layout: i32 next ID, i32 n, n IDs, and (nnmod
// since 2024) 17 bytes more.
bool KEmulatorIndexFits(std::string_view Bytes);

// MicroEmulator: <store>.rs (2.0.4) or <store>.rms (3.0) in suite-<MIDlet>.
TEmuSuite MicroEmulatorSuite(const std::string& Folder, const TFolderEntries& Entries);
TEmuSuite MicroEmulatorStore(const std::string& MainFile);
bool IsMicroEmulatorStore(const std::string& Folder, const TFolderEntry& Entry);
bool MicroEmulatorFits(std::string_view Bytes);

// FreeJ2ME: one file per store (layouts A to C), FreeJ2ME-Plus: a JSON
// file per store and one file per record (layout D), in rms/<MIDlet>.
TEmuSuite FreeJ2meSuite(const std::string& Folder, const TFolderEntries& Entries);
TEmuSuite FreeJ2meStore(const std::string& MainFile);
bool FreeJ2meFits(std::string_view Bytes);
bool FreeJ2mePlusFits(std::string_view Bytes);
// A FreeJ2ME-Plus store file, by its first byte.
bool IsFreeJ2mePlusStore(const std::string& Folder, const TFolderEntry& Entry);
// A store file of either: one of FreeJ2ME's first layouts carries the
// store's name, which for the messengers' stores has no dot.
bool IsFreeJ2meStore(const std::string& Folder, const TFolderEntry& Entry);

// The Wireless Toolkit: run_by_class_storage_<escaped store>.db in
// appdb/<device>.
TEmuSuite WtkSuite(const std::string& Folder, const TFolderEntries& Entries);
TEmuSuite WtkStore(const std::string& MainFile);
bool IsWtkStore(const std::string& Folder, const TFolderEntry& Entry);
bool WtkFits(std::string_view Bytes);
inline constexpr std::string_view kWtkPrefix = "run_by_class_storage_";

// ---- shared by the readers

// Whether an entry of a folder (with its separator) is a store's main file
// or folder of one layout.
using TStoreEntryTest = bool (*)(const std::string& Folder, const TFolderEntry& Entry);
// How a layout lists the records in a store file's bytes; false when the
// bytes do not fit it.
using TRecordList = bool (*)(std::string_view Bytes, std::vector<TEmuRecord>& Records);

// A decimal record ID (digits only, at most 2^31 - 1); false for anything else.
bool ParseRecordID(std::string_view Digits, std::int32_t& ID);
bool IsFileEntry(const TFolderEntry& Entry);
// The stores of the folder's entries that IsStore takes, each made by Store
// from its path.
TEmuSuite ListedStores(const char* Emulator, const std::string& Folder, const TFolderEntries& Entries,
                       TStoreEntryTest IsStore, TEmuStore (*Store)(const std::string& Path));
// The picked store Own and the options store of its MIDlet's stores, which
// Suite lists from SuiteFolder.
TEmuSuite PickedStore(TEmuSuite (*Suite)(const std::string&, const TFolderEntries&), const std::string& SuiteFolder,
                      TEmuStore Own);
// Reads a store file whole and lists its records; Exception when they do
// not fit the layout.
void ReadStoreFile(TEmuStore& Store, TRecordList List);
// Whether the bytes fit the layout.
bool FitsRecordList(std::string_view Bytes, TRecordList List);
// The rest of a MIDRMS header after its "MIDRMS" (J2ME Loader's .rsh,
// MicroEmulator 3.0's .rms): the version, the store's name, dates and
// modes, then the number of live records, which it gives.
std::int32_t ReadMidrmsHeader(TJavaData& Data);
