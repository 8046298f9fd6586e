// The steps that the single-store readers share: a file header holding the
// record count, then the records back to back, each a record header holding
// the data length and the message record. The layouts differ only in the
// sizes and offsets, the 16-byte alignment and the contact identifier.
#pragma once

#include <cstdint>
#include <string>

#include "core/history.h"

struct TRecordFileLayout {
    std::int32_t HeaderSize;        // bytes of the file header
    std::int32_t CountOffset;       // the record count inside the file header
    std::int32_t RecordHeaderSize;  // bytes of each record header
    std::int32_t LengthOffset;      // the data length inside the record header
    bool Aligned16;  // the data of every record but the last fills whole 16-byte units
    // The contact identifier from the file's name without its folder (ANSI).
    std::string (*ContactID)(const std::string& Name);
    // Whether the file's name says that it holds a contact's history.
    bool (*NameSaysHistory)(const std::string& Name);
};

// hist*.crms: a 16-byte header with the count at 4, 8-byte record headers
// with the length at 4, no alignment.
extern const TRecordFileLayout kCoreletLayout;
// *.d: a 48-byte header with the count at 8, 16-byte record headers with
// the length at 12, records aligned to 16 bytes.
extern const TRecordFileLayout kSonyEricssonLayout;
// *00000.rms: a 72-byte header with the count at 32, 16-byte record headers
// with the length at 12, records aligned to 16 bytes.
extern const TRecordFileLayout kMotorolaStoreLayout;

class TBinaryFile;

// Opens a source file of a record-store reader; when it cannot be opened,
// logs the stamped line that says so and answers false.
bool OpenSourceFile(THistory& History, TBinaryFile& File, const std::string& FileName);

// Logs the unstamped entry "В файле '<Name>' сообщения не найдены." and an
// empty line: the file holds no history, which is no error.
void LogNoMessagesIn(THistory& History, const std::string& Name);

// Empties the history and adds the messages of the file. Logs one line per
// bad record and goes on; never throws for a bad or unreadable file. A file
// with no records holds no history, and so does one too short for its
// header or none of whose records is a message (the record stores of games
// and other programs share these endings), unless its name says that it
// holds a history: then it is a damaged history store, and its header's
// error ("Ошибка при чтении файла …") or its records' errors are logged.
void LoadRecordFile(THistory& History, const std::string& FileName, const TRecordFileLayout& Layout);
// The same on a file that is open already (at any position).
void ReadRecordFile(THistory& History, TBinaryFile& File, const std::string& FileName,
                    const TRecordFileLayout& Layout);
// Whether the file holds the layout exactly: a header whose count of
// records, each as long as its header says, ends at the file's end.
bool RecordFileFits(TBinaryFile& File, const TRecordFileLayout& Layout);

// The stored length of record k of n whose data length is L: the data of
// every record but the last is rounded up to whole 16-byte units.
std::int64_t AlignedLength(std::int32_t L, std::int32_t k, std::int32_t n);

// hist123456789.crms -> 123456789: the name less its first 4 and last 5 characters.
std::string CoreletContactID(const std::string& Name);
// The whole name: 123456789.d -> 123456789.d.
std::string SonyEricssonContactID(const std::string& Name);
// The first half of what follows the last "_hist" (or the 4th character
// when there is none), less four characters.
std::string MotorolaStoreContactID(const std::string& Name);

// The Motorola record-store reader on a file that is open already, and
// whether a file's header describes a Motorola record-store file of its
// size (the size field and where its catalog lies).
void ReadMotorolaRMS(THistory& History, TBinaryFile& File, const std::string& FileName);
bool MotorolaRMSFits(TBinaryFile& File);
