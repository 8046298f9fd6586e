// J2ME Loader and its forks JL-Mod and JL-Mod-Plus keep a MIDlet's stores in
// data/<MIDlet>: a store is <base>.rsh (a MIDRMS header) and one file
// <base>.<ID>.rsr per live record (i32 ID, i32 tag, i32 length, the data);
// a deleted record's file is gone. The base is the store's name less
// / \ : * ? " < > |, not shortened as the header's copy is.
#include <unordered_map>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "readers/emulator_layouts.h"
#include "readers/java_data.h"

namespace {

constexpr std::string_view kHeaderSuffix = ".rsh";
constexpr std::string_view kRecordSuffix = ".rsr";

std::string WithoutExtension(const std::string& Name) {
    const std::size_t dot = Name.rfind('.');
    return dot == std::string::npos || dot == 0 ? Name : Name.substr(0, dot);
}

// The folder's stores with their records: every .rsh, or only the picked
// main file's store and the options store. One listing serves all stores,
// however many record files the folder holds.
TEmuSuite ListStores(const std::string& Folder, const TFolderEntries& entries, const std::string* Picked) {
    const std::string folder = IncludeTrailingPathDelimiter(Folder);
    TEmuSuite suite{"J2ME Loader", {}};
    std::unordered_map<std::string, std::size_t> byBase;
    const auto add = [&](const std::string& Name, std::string Base) {
        if (!byBase.emplace(Base, suite.Stores.size()).second) return;
        suite.Stores.push_back({std::move(Base), folder + Name, nullptr, TRecordFrame::J2meLoader, {}, {}});
    };
    if (Picked) add(*Picked, WithoutExtension(*Picked));
    for (const TFolderEntry& e : entries) {
        if (!IsJ2meLoaderStore(folder, e)) continue;
        std::string base = e.Name.substr(0, e.Name.size() - kHeaderSuffix.size());
        if (!Picked || base == "options") add(e.Name, std::move(base));
    }
    for (const TFolderEntry& e : entries) {
        if (!IsFileEntry(e) || !HasSuffix(e.Name, kRecordSuffix)) continue;
        const std::string_view stem = std::string_view(e.Name).substr(0, e.Name.size() - kRecordSuffix.size());
        const std::size_t dot = stem.rfind('.');
        std::int32_t id = 0;
        if (dot == std::string_view::npos || !ParseRecordID(stem.substr(dot + 1), id)) continue;
        const auto store = byBase.find(std::string(stem.substr(0, dot)));
        if (store != byBase.end()) suite.Stores[store->second].Records.push_back({id, folder + e.Name, 0, 0});
    }
    return suite;
}

}  // namespace

bool IsJ2meLoaderStore(const std::string&, const TFolderEntry& Entry) {
    return IsFileEntry(Entry) && HasSuffix(Entry.Name, kHeaderSuffix);
}

TEmuSuite J2meLoaderSuite(const std::string& Folder, const TFolderEntries& Entries) {
    return ListStores(Folder, Entries, nullptr);
}

TEmuSuite J2meLoaderStore(const std::string& MainFile) {
    const std::string name = ExtractFileName(MainFile);
    const std::string folder = FolderOf(MainFile);
    return ListStores(folder, ListFolderKinds(folder), &name);
}

bool J2meLoaderHeaderFits(std::string_view Bytes) {
    TJavaData d(Bytes);
    if (d.Bytes(6) != "MIDRMS") return false;
    ReadMidrmsHeader(d);
    if (d.Left() == 4) d.I32();  // the last ID given, since 2020
    return d.Fits();
}
