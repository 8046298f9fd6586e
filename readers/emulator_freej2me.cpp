// FreeJ2ME keeps a MIDlet's stores in rms/<MIDlet>.
// Layouts A to C, one file per store named by the store's name:
// u16 version, u16 next ID, u16 count, count x { u16 length, data }; B adds
// i64 last modified, C then count x i32 record IDs. Without IDs a record's
// ID is its place (from 1); FreeJ2ME marks a deleted record by an empty
// entry.
// Layout D (FreeJ2ME-Plus since 2025-05): <base>.rms, a JSON text with
// "recordName" and "ids", and <base>.<ID> holding each record's data.
#include <unordered_set>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "readers/emulator_layouts.h"
#include "readers/java_data.h"

namespace {

constexpr std::string_view kPlusSuffix = ".rms";

// Lists the records of a layout A to C file; false when the bytes fit none.
bool ReadClassic(std::string_view Bytes, std::vector<TEmuRecord>& Records) {
    TJavaData d(Bytes);
    d.Skip(4);  // version, next ID
    const std::uint16_t count = d.U16();
    for (std::int32_t k = 1; k <= count && d.Whole(); ++k) {
        TEmuRecord r;
        r.ID = k;
        r.Length = d.U16();
        r.Offset = d.Pos();
        d.Skip(r.Length);
        Records.push_back(r);
    }
    if (!d.Whole()) return false;
    if (d.Left() == 8 + 4 * std::size_t(count)) {
        d.Skip(8);
        for (TEmuRecord& r : Records) r.ID = d.I32();
    } else if (d.Left() == 8) {
        d.Skip(8);
    }
    return d.Fits();
}

void ReadClassicStore(TEmuStore& Store) { ReadStoreFile(Store, ReadClassic); }

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == ',')) s.remove_suffix(1);
    return s;
}

// The value of a line "<key>": <value>, (the writer escapes nothing).
bool LineValue(std::string_view Line, std::string_view Key, std::string_view& Value) {
    Line = Trimmed(Line);
    if (!Line.starts_with(Key) || Line.size() <= Key.size() || Line[Key.size()] != ':') return false;
    Value = Trimmed(Line.substr(Key.size() + 1));
    return true;
}

bool ParseIDs(std::string_view List, std::vector<std::int32_t>& IDs) {
    if (List.size() < 2 || List.front() != '[' || List.back() != ']') return false;
    List = List.substr(1, List.size() - 2);
    while (!Trimmed(List).empty()) {
        const std::size_t comma = List.find(',');
        std::int32_t id = 0;
        if (!ParseRecordID(Trimmed(List.substr(0, comma)), id)) return false;
        IDs.push_back(id);
        if (comma == std::string_view::npos) break;
        List.remove_prefix(comma + 1);
    }
    return true;
}

// The store name and live IDs of a layout D file.
bool ReadPlus(std::string_view Bytes, std::string& Name, std::vector<std::int32_t>& IDs) {
    if (!Bytes.starts_with('{')) return false;
    bool named = false, listed = false;
    while (!Bytes.empty()) {
        const std::size_t end = Bytes.find('\n');
        const std::string_view line = Bytes.substr(0, end);
        std::string_view value;
        if (LineValue(line, "\"recordName\"", value) && value.size() >= 2 && value.front() == '"' &&
            value.back() == '"') {
            Name = std::string(value.substr(1, value.size() - 2));
            named = true;
        } else if (LineValue(line, "\"ids\"", value)) {
            listed = ParseIDs(value, IDs);
        }
        if (end == std::string_view::npos) break;
        Bytes.remove_prefix(end + 1);
    }
    return named && listed;
}

// A layout D store, or a store without a name when the file is none.
TEmuStore PlusStore(const std::string& Path) {
    TEmuStore store{{}, Path, nullptr, TRecordFrame::Raw, {}, {}};
    std::vector<std::int32_t> ids;
    try {
        if (!ReadPlus(LoadFileBytes(Path), store.Name, ids)) return store;
    } catch (const Exception&) {
        return store;
    }
    const std::string file = ExtractFileName(Path);
    const std::string base = FolderOf(Path) + file.substr(0, file.size() - kPlusSuffix.size());
    for (const std::int32_t id : ids) store.Records.push_back({id, base + "." + std::to_string(id), 0, 0});
    return store;
}

// A JSON text begins with "{".
bool IsPlusFile(const std::string& Path) {
    try {
        return LoadFileHead(Path, 1) == "{";
    } catch (const Exception&) {
        return false;
    }
}

TEmuStore StoreOf(const std::string& Path) {
    if (IsPlusFile(Path)) return PlusStore(Path);
    return {ExtractFileName(Path), Path, ReadClassicStore, TRecordFrame::Raw, {}, {}};
}

}  // namespace

bool IsFreeJ2mePlusStore(const std::string& Folder, const TFolderEntry& Entry) {
    return IsFileEntry(Entry) && HasSuffix(Entry.Name, kPlusSuffix) && IsPlusFile(Folder + Entry.Name);
}

bool IsFreeJ2meStore(const std::string& Folder, const TFolderEntry& Entry) {
    return (IsFileEntry(Entry) && Entry.Name.find('.') == std::string::npos) || IsFreeJ2mePlusStore(Folder, Entry);
}

TEmuSuite FreeJ2meSuite(const std::string& Folder, const TFolderEntries& entries) {
    const std::string folder = IncludeTrailingPathDelimiter(Folder);
    TEmuSuite suite{"FreeJ2ME", {}};
    // Layout D's record files are <base>.<ID> beside <base>.rms.
    std::unordered_set<std::string> plusBases;
    for (const TFolderEntry& e : entries) {
        if (!IsFreeJ2mePlusStore(folder, e)) continue;
        plusBases.insert(e.Name.substr(0, e.Name.size() - kPlusSuffix.size()));
        TEmuStore store = PlusStore(folder + e.Name);
        if (!store.Name.empty()) suite.Stores.push_back(std::move(store));
    }
    for (const TFolderEntry& e : entries) {
        if (!IsFileEntry(e)) continue;
        const std::size_t dot = e.Name.rfind('.');
        if (dot != std::string::npos && plusBases.contains(e.Name.substr(0, dot))) continue;
        suite.Stores.push_back({e.Name, folder + e.Name, ReadClassicStore, TRecordFrame::Raw, {}, {}});
    }
    return suite;
}

TEmuSuite FreeJ2meStore(const std::string& MainFile) {
    return PickedStore(FreeJ2meSuite, FolderOf(MainFile), StoreOf(MainFile));
}

bool FreeJ2meFits(std::string_view Bytes) { return FitsRecordList(Bytes, ReadClassic); }

bool FreeJ2mePlusFits(std::string_view Bytes) {
    std::string name;
    std::vector<std::int32_t> ids;
    return ReadPlus(Bytes, name, ids);
}
