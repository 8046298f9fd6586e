// The record stores of a J2ME emulator as its container readers lay them
// out, and how they become the history: as the stores of a Motorola
// record-store file do. A store named "hist<contact>" holds the messages of
// that contact; record 2 of the store "options" holds the user's own nick;
// every other store is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/history.h"

// How a record file of its own holds the record's data.
enum class TRecordFrame {
    Raw,         // the data alone
    J2meLoader,  // i32 record ID, i32 tag, i32 data length, then the data
};

// One live record of a store: a file of its own, or a part of the store's bytes.
struct TEmuRecord {
    std::int32_t ID = 0;
    std::string File;  // the record's own file; empty when it lies in TEmuStore::Bytes
    std::size_t Offset = 0;
    std::size_t Length = 0;
};

struct TEmuStore;
// Reads a store's records (and, where they lie in it, its file); throws
// Exception when the store cannot be read.
using TEmuStoreRead = void (*)(TEmuStore& Store);

struct TEmuStore {
    std::string Name;  // the store's name as the emulator keeps it (UTF-8)
    std::string Path;  // the store's main file or folder
    TEmuStoreRead Read = nullptr;  // when the records are not listed yet
    TRecordFrame Frame = TRecordFrame::Raw;
    std::string Bytes;
    std::vector<TEmuRecord> Records;
};

// The stores of one MIDlet (or the one store picked and its MIDlet's
// options store) as one emulator keeps them.
struct TEmuSuite {
    std::string Emulator;  // "J2ME Loader"
    std::vector<TEmuStore> Stores;
};

// Empties the history and adds the messages of the suite's history stores,
// their records in ID order; takes the own nick from record 2 of "options"
// when the history supplies it. Logs the emulator, the number of histories
// and of messages as the Motorola reader does; a record that cannot be read
// costs that record ("Ошибка при чтении записи <store>:<ID> (…)"), a history
// store that cannot be read costs that store ("Ошибка при чтении файла …").
// A suite without a history store holds no messages (SourceName is logged),
// which is no error. Never throws for bad files.
void LoadEmuSuite(THistory& History, TEmuSuite& Suite, const std::string& SourceName);

// Whether a store of this name holds a contact's history.
bool IsHistoryStore(const std::string& Name);
