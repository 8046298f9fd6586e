// What the emulators' container readers share.
#include "readers/emulator_layouts.h"

bool ParseRecordID(std::string_view Digits, std::int32_t& ID) {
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

TEmuSuite PickedStore(TEmuSuite Suite, TEmuStore Own) {
    TEmuSuite picked{Suite.Emulator, {}};
    const std::string own = LastName(Own.Path);
    for (TEmuStore& s : Suite.Stores)
        if (s.Name == "options" && LastName(s.Path) != own) picked.Stores.push_back(std::move(s));
    picked.Stores.push_back(std::move(Own));
    return picked;
}
