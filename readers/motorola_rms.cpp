// Motorola record-store files: a catalog of named stores, an index of
// records and a data area, each found through a 1024-byte block number in
// the file header. Stores named "hist<contact>" hold message records;
// record 2 of the store "options" holds the user's own nick.
#include <cstdio>

#include <utility>

#include "platform/binary_file.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/strutils.h"
#include "readers/contact_ids.h"
#include "readers/data_map.h"
#include "readers/message_record.h"
#include "readers/record_fields.h"
#include "readers/record_file.h"
#include "readers/record_stores.h"

namespace {

constexpr std::int32_t kFileHeaderSize = 40;
constexpr std::int32_t kCatalogEntrySize = 94;
constexpr std::int32_t kIndexEntrySize = 16;
constexpr std::int32_t kMaxNameLength = 44;  // two-byte characters in a catalog entry
constexpr std::int32_t kOptionsRecordID = 2;

// File header offsets.
constexpr std::int32_t kSizeLess2048 = 0;
constexpr std::int32_t kCatalogSize = 8;
constexpr std::int32_t kCatalogBlock = 12;
constexpr std::int32_t kIndexSize = 16;
constexpr std::int32_t kIndexBlock = 20;
constexpr std::int32_t kDataSize = 24;
constexpr std::int32_t kDataBlock = 28;

std::int32_t IntAt(const TBuffer& Buf, std::int32_t Pos) { return ReadInt(Buf, Pos); }

// Where the area of a block begins.
std::int64_t BlockStart(const TBuffer& Buf, std::int32_t Pos) {
    return (std::int64_t(ReadSmall(Buf, Pos)) + 1) * 1024;
}

struct TCatalog {
    TContactIDs Contacts;
    bool HasOptions = false;
    std::int32_t OptionsStore = 0;
};

// The number of catalog entries read from an area of Size bytes: entries
// follow each other while one begins at least 90 bytes before the area's
// end, and there is at least one.
std::int64_t CatalogEntries(std::int32_t Size) { return 1 + (Size >= 90 ? (Size - 90) / kCatalogEntrySize : 0); }

// Whether the catalog's entries lie within the file: a header that puts
// them elsewhere describes no record-store file of this size.
bool CatalogFits(std::int64_t Start, std::int32_t Size, std::int64_t FileSize) {
    return Start >= 0 && Start + CatalogEntries(Size) * kCatalogEntrySize <= FileSize;
}

// Reads the catalog entries from Start (CatalogFits has checked them).
void ReadCatalog(TBinaryFile& File, TBuffer& Buf, std::int64_t Start, std::int32_t Size, TCatalog& Catalog) {
    File.Seek(Start);
    for (std::int64_t entry = CatalogEntries(Size); entry > 0; --entry) {
        File.Read(Buf.Data(), kCatalogEntrySize);
        std::int32_t pos = 0;
        const std::int32_t storeNo = ReadInt(Buf, pos);
        std::int32_t n = ReadSmall(Buf, pos);
        if (n < 0) n = 0;
        if (n > kMaxNameLength) n = kMaxNameLength;
        std::string name(static_cast<std::size_t>(n), '\0');
        for (std::int32_t i = 0; i < n; ++i)
            name[static_cast<std::size_t>(i)] = static_cast<char>(Buf.Data()[pos + 2 * i + 1]);
        if (name.compare(0, 4, "hist") == 0) {
            Catalog.Contacts.Add(name.substr(4), storeNo);
        } else if (name == "options") {
            Catalog.HasOptions = true;
            Catalog.OptionsStore = storeNo;
        }
    }
}

// Reads the index entries from Start while the file position lies below its
// end (at least one entry). Read errors go to the caller.
void ReadIndex(TBinaryFile& File, TBuffer& Buf, std::int64_t Start, std::int32_t Size, TDataMap& Map) {
    File.Seek(Start);
    do {
        File.Read(Buf.Data(), kIndexEntrySize);
        std::int32_t pos = 2;
        const std::int32_t storeNo = static_cast<std::uint16_t>(ReadSmall(Buf, pos));
        const std::int32_t recordID = ReadInt(Buf, pos);
        const std::int32_t offset = ReadInt(Buf, pos);
        const std::int32_t size = ReadInt(Buf, pos);
        Map.Add(storeNo, recordID, offset, size);
    } while (File.Position() < Start + Size);
}

// The file offset of a record's data as the log shows it: upper-case
// hexadecimal of its 32-bit pattern.
std::string HexOffset(std::int64_t Offset) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(static_cast<std::uint32_t>(Offset)));
    return buf;
}

}  // namespace

bool MotorolaRMSFits(TBinaryFile& File) {
    TBuffer buf;
    if (File.Size() < kFileHeaderSize) return false;
    File.Seek(0);
    File.Read(buf.Data(), kFileHeaderSize);
    return std::int64_t(IntAt(buf, kSizeLess2048)) + 2048 == File.Size() &&
           CatalogFits(BlockStart(buf, kCatalogBlock) + 8, IntAt(buf, kCatalogSize), File.Size());
}

void LoadMotorolaRMS(THistory& History, const std::string& FileName) {
    History.Clear();
    TBinaryFile file;
    if (OpenSourceFile(History, file, FileName)) ReadMotorolaRMS(History, file, FileName);
}

void ReadMotorolaRMS(THistory& History, TBinaryFile& file, const std::string& FileName) {
    History.Clear();
    TCatalog catalog;
    TDataMap map;
    TBuffer buf;

    // The record stores of games and other programs share the ending: a
    // file whose header does not describe a record-store file of its size,
    // or whose catalog names no history, holds no messages and is no error.
    // Beyond that, a history store's read errors leave as exceptions.
    const std::string name = ExtractFileName(FileName);
    if (file.Size() < kFileHeaderSize) {
        LogNoMessagesIn(History, name);
        return;
    }
    file.Seek(0);
    file.Read(buf.Data(), kFileHeaderSize);
    const std::int32_t catalogSize = IntAt(buf, kCatalogSize);
    const std::int64_t catalogStart = BlockStart(buf, kCatalogBlock) + 8;
    if (!CatalogFits(catalogStart, catalogSize, file.Size())) {
        LogNoMessagesIn(History, name);
        return;
    }
    if (std::int64_t(IntAt(buf, kSizeLess2048)) + 2048 == file.Size())
        History.Log(Format(Ansi("%sФормат файла: Motorola RMS"), {"\t"}), false);
    const std::int32_t indexSize = IntAt(buf, kIndexSize);
    const std::int64_t indexStart = BlockStart(buf, kIndexBlock);
    const std::int32_t dataSize = IntAt(buf, kDataSize);
    const std::int64_t dataStart = BlockStart(buf, kDataBlock);

    ReadCatalog(file, buf, catalogStart, catalogSize, catalog);
    History.Log(Format(Ansi("%sНайдено историй: %d"), {"\t", catalog.Contacts.Count()}), false);
    if (catalog.Contacts.Count() == 0) {
        LogNoMessagesIn(History, name);
        return;
    }
    ReadIndex(file, buf, indexStart, indexSize, map);

    // A well-formed file holds the data of each record once, so all the data
    // read for the index never exceeds the file's size. Items whose data
    // overlap beyond that (many index items naming one large record) fail
    // like a read past the file's end, which keeps the work bounded by the
    // file's size.
    std::int64_t unread = file.Size();
    for (std::int32_t i = 0; i < map.Count(); ++i) {
        const TDataMapItem item = map.Get(i);
        const std::int64_t at = dataStart + item.Offset;
        try {
            if (item.Size == 0) continue;
            if (item.Size < 0) throw Exception("Incorrect length");
            file.Seek(at);
            // Checked before the buffer grows, so it never outgrows the file.
            if (item.Size > file.Size() - at || item.Size > unread) throw EInOutError(kReadBeyondEnd);
            unread -= item.Size;
            buf.EnsureSize(item.Size);
            file.Read(buf.Data(), item.Size);
            if (std::int64_t(item.Offset) + item.Size > dataSize) continue;
            if (catalog.HasOptions && item.StoreNo == catalog.OptionsStore && item.RecordID == kOptionsRecordID) {
                const std::string nick = FindNickOption(buf, item.Size);
                if (!nick.empty() && History.NickFromHistory) History.OwnNick = nick;
                continue;
            }
            const auto contact = catalog.Contacts.GetContact(item.StoreNo);
            if (!contact) continue;
            TMessageRecord r = DecodeMessageRecord(buf, item.Size);
            History.AddMessage(r.Outgoing, *contact, r.Nick, std::move(r.Text), r.Time);
        } catch (const Exception& e) {
            History.Log(Format(Ansi("Ошибка при чтении записи %s:%d (%s)"), {HexOffset(at), i, LogName(e.Message())}),
                        false);
        }
    }
    History.Log(Format(Ansi("%sНайдено сообщений: %d"), {"\t", History.Count()}), false);
    History.Log("", false);
}
