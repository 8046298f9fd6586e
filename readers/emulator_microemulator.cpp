// MicroEmulator keeps a MIDlet's stores in ~/.microemulator/suite-<MIDlet>,
// one file per store named by the store's name with ": * ? = | / \ "" written
// as _%%<code>%%_. Release 2.0.4 writes <name>.rs: UTF(name), i32 version,
// i64 last modified, i32 next ID, then { i32 ID, i32 length, data } to the
// end of the file. 3.0 writes <name>.rms: the MIDRMS header (as J2ME
// Loader's, without the last ID) with the number of records N, then
// N x { i32 ID, i32 tag, i32 length, data }. A deleted record is left out
// when the file is written again.
#include "platform/exceptions.h"
#include "platform/files.h"
#include "readers/emulator_layouts.h"
#include "readers/java_data.h"

namespace {

constexpr std::string_view kOldSuffix = ".rs";
constexpr std::string_view kSuffix = ".rms";

// Lists the records of a store file; false when the bytes do not fit
// either layout.
bool ReadRecords(std::string_view Bytes, std::vector<TEmuRecord>& Records) {
    TJavaData d(Bytes);
    const bool midrms = Bytes.starts_with("MIDRMS");
    std::int64_t count = -1;  // to the end of the file
    if (midrms) {
        d.Skip(6);
        count = ReadMidrmsHeader(d);
        if (count < 0) return false;
    } else {
        d.Utf();
        d.Skip(4 + 8 + 4);
    }
    // Each record takes at least 8 bytes, so the loop ends with the bytes.
    for (; count != 0 && d.Whole() && (count > 0 || d.Left() > 0); --count) {
        TEmuRecord r;
        r.ID = d.I32();
        if (midrms) d.I32();  // the tag
        const std::int32_t length = d.I32();
        if (length < 0) return false;
        r.Offset = d.Pos();
        r.Length = static_cast<std::size_t>(length);
        d.Skip(r.Length);
        if (d.Whole()) Records.push_back(r);
    }
    return d.Fits();
}

void ReadStore(TEmuStore& Store) { ReadStoreFile(Store, ReadRecords); }

std::string_view StoreSuffix(std::string_view Name) {
    if (HasSuffix(Name, kSuffix)) return kSuffix;
    if (HasSuffix(Name, kOldSuffix)) return kOldSuffix;
    return {};
}

// The store of a file; its name is the file's, less its suffix, unescaped.
TEmuStore Store(const std::string& Path) {
    const std::string file = ExtractFileName(Path);
    const std::string_view name = std::string_view(file).substr(0, file.size() - StoreSuffix(file).size());
    return {MicroEmulatorStoreName(name), Path, ReadStore, TRecordFrame::Raw, {}, {}};
}

}  // namespace

bool IsMicroEmulatorStore(const std::string&, const TFolderEntry& Entry) {
    return IsFileEntry(Entry) && !StoreSuffix(Entry.Name).empty();
}

TEmuSuite MicroEmulatorSuite(const std::string& Folder, const TFolderEntries& Entries) {
    return ListedStores("MicroEmulator", Folder, Entries, IsMicroEmulatorStore, Store);
}

TEmuSuite MicroEmulatorStore(const std::string& MainFile) {
    return PickedStore(MicroEmulatorSuite, FolderOf(MainFile), Store(MainFile));
}

bool MicroEmulatorFits(std::string_view Bytes) { return FitsRecordList(Bytes, ReadRecords); }
