// What the emulators' container readers share.
#include "platform/exceptions.h"
#include "platform/files.h"
#include "readers/emulator_layouts.h"

bool ParseRecordID(std::string_view Digits, std::int32_t& ID) {
    // Ten digits are the most a 32-bit number needs and cannot overflow the 64-bit sum, so the
    // range is checked once, after the loop: "2147483647" passes, "2147483648" does not. ID is
    // written on success alone.
    if (Digits.empty() || Digits.size() > 10) return false;
    std::int64_t id = 0;
    for (const char d : Digits) {
        if (d < '0' || d > '9') return false;
        id = id * 10 + (d - '0');
    }
    if (id > 2147483647) return false;
    ID = static_cast<std::int32_t>(id);
    return true;
}

bool IsFileEntry(const TFolderEntry& Entry) { return (Entry.Attr & kFolderAttr) == 0; }

TEmuSuite ListedStores(const char* Emulator, const std::string& Folder, const TFolderEntries& Entries,
                       TStoreEntryTest IsStore, TEmuStore (*Store)(const std::string& Path)) {
    const std::string folder = IncludeTrailingPathDelimiter(Folder);
    TEmuSuite suite{Emulator, {}};
    for (const TFolderEntry& e : Entries)
        if (IsStore(folder, e)) suite.Stores.push_back(Store(folder + e.Name));
    return suite;
}

// Lists the whole suite but keeps from it just the stores named "options" whose file name differs
// from Own's, so that Own is not in twice, and puts Own last.
TEmuSuite PickedStore(TEmuSuite (*Suite)(const std::string&, const TFolderEntries&), const std::string& SuiteFolder,
                      TEmuStore Own) {
    TEmuSuite listed = Suite(SuiteFolder, ListFolderKinds(SuiteFolder));
    TEmuSuite picked{listed.Emulator, {}};
    const std::string own = LastName(Own.Path);
    for (TEmuStore& s : listed.Stores)
        if (s.Name == "options" && LastName(s.Path) != own) picked.Stores.push_back(std::move(s));
    picked.Stores.push_back(std::move(Own));
    return picked;
}

void ReadStoreFile(TEmuStore& Store, TRecordList List) {
    Store.Bytes = LoadFileBytes(Store.Path);
    if (!List(Store.Bytes, Store.Records)) {
        // A parse that fails part way may have left records behind; they are dropped before the
        // throw, while Bytes stays loaded.
        Store.Records.clear();
        throw Exception("Incorrect length");
    }
}

bool FitsRecordList(std::string_view Bytes, TRecordList List) {
    std::vector<TEmuRecord> records;
    return List(Bytes, records);
}

// The reads must keep this order, as each moves the position on; the string is read just to get
// past it.
std::int32_t ReadMidrmsHeader(TJavaData& Data) {
    Data.Skip(3);  // version 3.0, not encrypted
    Data.Utf();
    Data.Skip(8 + 4 + 4 + 1);  // last modified, version, authorisation mode, writable
    return Data.I32();
}
