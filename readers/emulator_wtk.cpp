// The Wireless Toolkit's emulator (the MIDP 2.0 reference implementation)
// keeps the stores of MIDlets run by class in appdb/<device>, one file
// run_by_class_storage_<escaped name>.db per store: a 48-byte header
// beginning with "midp-rms", then blocks of { i32 ID (-1 for a free block),
// i32 next, i32 block size (16 + data, rounded up to 16), i32 data length,
// data }. The framing is the Sony Ericsson reader's; a store copied while
// the emulator had it open may still hold free blocks, which are stepped over.
#include "platform/exceptions.h"
#include "platform/files.h"
#include "readers/emulator_layouts.h"
#include "readers/java_data.h"

namespace {

constexpr std::size_t kHeaderSize = 48;
constexpr std::string_view kSuffix = ".db";

bool ReadBlocks(std::string_view Bytes, std::vector<TEmuRecord>& Records) {
    if (!Bytes.starts_with("midp-rms") || Bytes.size() < kHeaderSize) return false;
    TJavaData d(Bytes);
    d.Skip(kHeaderSize);
    // The last block's padding is usually not written.
    while (d.Left() >= 16) {
        const std::size_t block = d.Pos();
        const std::int32_t id = d.I32();
        d.I32();  // the next block of the list
        const std::int32_t size = d.I32();
        const std::int32_t length = d.I32();
        if (size < 16 || size % 16 != 0) return false;
        if (id != -1) {
            if (length < 0 || length > size - 16 || static_cast<std::size_t>(length) > d.Left()) return false;
            Records.push_back({id, {}, d.Pos(), static_cast<std::size_t>(length)});
        }
        if (static_cast<std::size_t>(size) >= Bytes.size() - block) return true;
        d.Skip(static_cast<std::size_t>(size) - 16);
    }
    return d.Left() == 0;
}

void ReadStore(TEmuStore& Store) { ReadStoreFile(Store, ReadBlocks); }

// The store's name from its file's: run_by_class_storage_<escaped>.db.
TEmuStore Store(const std::string& Path) {
    const std::string file = ExtractFileName(Path);
    std::string_view name = file;
    if (HasPrefix(name, kWtkPrefix)) name.remove_prefix(kWtkPrefix.size());
    if (HasSuffix(name, kSuffix)) name.remove_suffix(kSuffix.size());
    return {WtkStoreName(name), Path, ReadStore, TRecordFrame::Raw, {}, {}};
}

}  // namespace

bool IsWtkStore(const std::string&, const TFolderEntry& Entry) {
    return IsFileEntry(Entry) && HasPrefix(Entry.Name, kWtkPrefix) && HasSuffix(Entry.Name, kSuffix);
}

TEmuSuite WtkSuite(const std::string& Folder, const TFolderEntries& Entries) {
    return ListedStores("Wireless Toolkit", Folder, Entries, IsWtkStore, Store);
}

TEmuSuite WtkStore(const std::string& MainFile) { return PickedStore(WtkSuite, FolderOf(MainFile), Store(MainFile)); }

bool WtkFits(std::string_view Bytes) { return FitsRecordList(Bytes, ReadBlocks); }
