// KEmulator keeps a store in a folder of its own.
// nnmod (since 2024): rms/<Base64 of vendor_MIDlet>/<Base64 of the store's
// name, "-" for "/">/ holding idx and one <ID>.rms per record.
// 1.0.3: rms/<device>_<W>x<H>/.<store>/ holding <store>.idx and one
// <store>_<ID>.rms per record.
// The index lists the live records' IDs; a record file holds the data alone.
#include "platform/exceptions.h"
#include "platform/files.h"
#include "readers/emulator_layouts.h"
#include "readers/java_data.h"

namespace {

constexpr const char* kIndex = "idx";

// The IDs of an index file: i32 next ID, i32 n, n IDs, then nothing (1.0.3)
// or 17 bytes (last modified, version, authorisation mode, writable).
bool ReadIndex(std::string_view Bytes, std::vector<std::int32_t>* IDs) {
    TJavaData d(Bytes);
    d.I32();
    const std::int32_t n = d.I32();
    if (n < 0 || static_cast<std::uint64_t>(n) * 4 > d.Left()) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t id = d.I32();
        if (IDs) IDs->push_back(id);
    }
    if (d.Left() == 17) d.Skip(17);
    return d.Fits();
}

// Lists the records of the store whose index is Index; Prefix and the ID
// and ".rms" name a record's file beside it.
void ReadStoreIndex(TEmuStore& Store, const std::string& Index, const std::string& Prefix) {
    std::vector<std::int32_t> ids;
    if (!ReadIndex(LoadFileBytes(Index), &ids)) throw Exception("Incorrect length");
    const std::string folder = FolderOf(Index);
    for (const std::int32_t id : ids) Store.Records.push_back({id, folder + Prefix + std::to_string(id) + ".rms", 0, 0});
}

void ReadCurrentStore(TEmuStore& Store) {
    ReadStoreIndex(Store, IncludeTrailingPathDelimiter(Store.Path) + kIndex, "");
}

void ReadOldStore(TEmuStore& Store) {
    const std::string folder = IncludeTrailingPathDelimiter(Store.Path);
    ReadStoreIndex(Store, folder + Store.Name + ".idx", Store.Name + "_");
}

// nnmod: the name is the folder's Base64 with "-" for "/"; a folder that is
// no Base64 (one a user renamed) gives its own name.
TEmuStore CurrentStore(const std::string& StoreFolder) {
    std::string base64 = LastName(StoreFolder);
    for (char& c : base64)
        if (c == '-') c = '/';
    std::string name;
    if (!DecodeBase64(base64, name)) name = LastName(StoreFolder);
    return {name, StoreFolder, ReadCurrentStore, TRecordFrame::Raw, {}, {}};
}

// 1.0.3: the folder's name less its dot.
TEmuStore OldStore(const std::string& StoreFolder) {
    const std::string folder = LastName(StoreFolder);
    return {folder.substr(1), StoreFolder, ReadOldStore, TRecordFrame::Raw, {}, {}};
}

}  // namespace

bool IsKEmulatorStore(const std::string& Folder, const TFolderEntry& Entry) {
    return !IsFileEntry(Entry) && FileExists(Folder + Entry.Name + kPathDelim + kIndex);
}

bool IsKEmulatorOldStore(const std::string& Folder, const TFolderEntry& Entry) {
    return !IsFileEntry(Entry) && Entry.Name.size() > 1 && Entry.Name[0] == '.' &&
           FileExists(Folder + Entry.Name + kPathDelim + Entry.Name.substr(1) + ".idx");
}

TEmuSuite KEmulatorSuite(const std::string& Folder, const TFolderEntries& Entries) {
    TEmuSuite suite = ListedStores("KEmulator", Folder, Entries, IsKEmulatorStore, CurrentStore);
    // The MIDlet's folder is Base64 of "vendor_MIDlet" as well.
    std::string midlet;
    if (DecodeBase64(LastName(Folder), midlet) && !midlet.empty()) suite.Emulator += ", " + midlet;
    return suite;
}

TEmuSuite KEmulatorStore(const std::string& StoreFolder) {
    return PickedStore(KEmulatorSuite, ParentFolder(StoreFolder), CurrentStore(StoreFolder));
}

TEmuSuite KEmulatorOldSuite(const std::string& Folder, const TFolderEntries& Entries) {
    return ListedStores("KEmulator 1.0.3", Folder, Entries, IsKEmulatorOldStore, OldStore);
}

TEmuSuite KEmulatorOldStore(const std::string& IndexFile) {
    const std::string name = ExtractFileName(IndexFile);
    TEmuStore own{name.substr(0, name.size() - 4), FolderOf(IndexFile), ReadOldStore, TRecordFrame::Raw, {}, {}};
    const std::string suite = ParentFolder(own.Path);
    return PickedStore(KEmulatorOldSuite, suite, std::move(own));
}

bool KEmulatorIndexFits(std::string_view Bytes) { return ReadIndex(Bytes, nullptr); }
