// Which emulator a folder belongs to, by the shape of its entries, and
// reading it with that emulator's container reader.
#include <algorithm>

#include "platform/cp1251.h"
#include "platform/files.h"
#include "platform/path_names.h"
#include "platform/strutils.h"
#include "readers/emulator_layouts.h"
#include "readers/emulator_stores.h"
#include "readers/record_file.h"

namespace {

using TEntryTest = bool (*)(const std::string& Folder, const TFolderEntry& Entry);

bool AnyEntry(const std::string& Folder, const TFolderEntries& Entries, TEntryTest Test) {
    return std::any_of(Entries.begin(), Entries.end(), [&](const TFolderEntry& e) { return Test(Folder, e); });
}

bool IsIndex(const std::string&, const TFolderEntry& e) { return IsFileEntry(e) && SameName(e.Name, "idx"); }

}  // namespace

// The tests run in order and the first that matches decides, so a folder that fits several kinds
// gets the earliest of them. The names of the folder and its parent count as well as the entries.
TEmulator EmulatorFolderKind(const std::string& Folder, const std::vector<TFolderEntry>& Entries) {
    const std::string folder = IncludeTrailingPathDelimiter(Folder);
    const std::string name = LastName(Folder);
    if (AnyEntry(folder, Entries, IsIndex)) return TEmulator::KEmulatorStore;
    // A folder ".abc" matches when it holds "abc.idx"; the length check leaves out a name that is
    // a dot alone.
    if (name.size() > 1 && name[0] == '.' && FileExists(folder + name.substr(1) + ".idx"))
        return TEmulator::KEmulatorOldStore;
    if (AnyEntry(folder, Entries, IsJ2meLoaderStore)) return TEmulator::J2meLoader;
    if (AnyEntry(folder, Entries, IsWtkStore)) return TEmulator::Wtk;
    // The entry test alone does not decide here: the folder's name must begin with "suite-" too.
    if (HasPrefix(name, "suite-") && AnyEntry(folder, Entries, IsMicroEmulatorStore)) return TEmulator::MicroEmulator;
    if (AnyEntry(folder, Entries, IsKEmulatorStore)) return TEmulator::KEmulator;
    if (AnyEntry(folder, Entries, IsKEmulatorOldStore)) return TEmulator::KEmulatorOld;
    // Here the parent folder must be named "rms" as well; without that, a folder that got this far
    // ends as None.
    if (SameName(LastName(ParentFolder(Folder)), "rms") && AnyEntry(folder, Entries, IsFreeJ2meStore))
        return TEmulator::FreeJ2me;
    return TEmulator::None;
}

// Kinds with no case of their own, KEmulator and KEmulatorOld among them, give false whatever the
// name.
bool IsEmulatorFile(TEmulator Kind, const std::string& Folder, const std::string& Name) {
    const std::string folder = IncludeTrailingPathDelimiter(Folder);
    // Attributes of 0 carry no folder bit, so IsFileEntry takes the name for a file's.
    const TFolderEntry entry{Name, 0};
    switch (Kind) {
        case TEmulator::J2meLoader:
            return IsJ2meLoaderStore(folder, entry) || HasSuffix(Name, ".rsr");
        case TEmulator::KEmulatorStore:
        case TEmulator::KEmulatorOldStore:
            return true;
        case TEmulator::MicroEmulator:
            return IsMicroEmulatorStore(folder, entry);
        case TEmulator::FreeJ2me:
            return IsFreeJ2mePlusStore(folder, entry);
        case TEmulator::Wtk:
            return IsWtkStore(folder, entry);
        default:
            return false;
    }
}

void LoadEmulatorFolder(THistory& History, const std::string& Folder) {
    const std::string folder = IncludeTrailingPathDelimiter(Folder);
    // One listing serves both the choice of the kind and the suites built from entries, so the two
    // steps see the same folder contents.
    const TFolderEntries entries = ListFolderKinds(folder);
    TEmuSuite suite;
    switch (EmulatorFolderKind(Folder, entries)) {
        case TEmulator::J2meLoader: suite = J2meLoaderSuite(folder, entries); break;
        case TEmulator::KEmulator: suite = KEmulatorSuite(folder, entries); break;
        case TEmulator::KEmulatorStore: suite = KEmulatorStore(folder); break;
        case TEmulator::KEmulatorOld: suite = KEmulatorOldSuite(folder, entries); break;
        // Dropping the first character relies on EmulatorFolderKind, which gives this kind just
        // for names that start with a dot and have more after it: ".abc" leads to "abc.idx".
        case TEmulator::KEmulatorOldStore: suite = KEmulatorOldStore(folder + LastName(Folder).substr(1) + ".idx"); break;
        case TEmulator::MicroEmulator: suite = MicroEmulatorSuite(folder, entries); break;
        case TEmulator::FreeJ2me: suite = FreeJ2meSuite(folder, entries); break;
        case TEmulator::Wtk: suite = WtkSuite(folder, entries); break;
        case TEmulator::None:
            // A folder of no emulator is no file that a reader could open.
            History.Clear();
            History.Log(Format(Ansi("Файл '%s' не может быть открыт"), {PathForLog(LastName(Folder))}), true);
            return;
    }
    // A folder of no emulator has returned from the switch by now, so its empty suite is not
    // loaded.
    LoadEmuSuite(History, suite, LastName(Folder));
}
