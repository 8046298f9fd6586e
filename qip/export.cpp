#include "qip/export.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <vector>

#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/path_names.h"
#include "platform/strutils.h"
#include "platform/system_paths.h"
#include "qip/backup.h"
#include "qip/contact_file.h"
#include "qip/duplicates.h"
#include "qip/qip_format.h"
#include "qip/qip_history.h"
#include "qip/seconds.h"

namespace {

// A contact identifier comes from file and store names of the source; one
// that cannot be a file name inside the output folder is not written. Nor is
// an empty one (a store named "hist.crms"): ".txt" would be a hidden file on
// one system and no file on the other, and no contact's file on either.
bool IsValidFileName(const std::string& Contact) {
    if (Contact.empty() || !SystemAcceptsFileName(FileNameFromAnsi(Contact))) return false;
    for (const unsigned char c : Contact) {
        if (c < 0x20) return false;
        switch (c) {
            case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
                return false;
            default: break;
        }
    }
    return true;
}

// The slots of each contact's messages, in the store's order, found in one
// pass: entry k of Contacts gets the messages whose Contact equals it
// ignoring letter case, that is those registered as it.
using TGroups = std::vector<std::vector<std::int32_t>>;

TGroups GroupByContact(const THistory& History) {
    History.Order();
    std::vector<std::size_t> sizes(static_cast<std::size_t>(History.Contacts().Count()));
    for (std::int32_t i = 0; i < History.Count(); ++i) ++sizes[static_cast<std::size_t>(History.StoredContact(i))];
    TGroups groups(sizes.size());
    for (std::size_t k = 0; k < sizes.size(); ++k) groups[k].reserve(sizes[k]);
    for (std::int32_t i = 0; i < History.Count(); ++i)
        groups[static_cast<std::size_t>(History.StoredContact(i))].push_back(i);
    return groups;
}

// The contact's slots once an existing file has been read into the store
// behind the messages held (from slot Before on): the file's messages of the
// contact join its slots each after every message whose time is not later
// than its own, as the store will order them.
std::vector<std::int32_t> MergeArrivals(const THistory& History, const std::vector<std::int32_t>& Slots,
                                        std::int32_t Before, int Contact) {
    const auto earlier = [&History](std::int32_t a, std::int32_t b) {
        return History.Stored(a).Time < History.Stored(b).Time;
    };
    std::vector<std::int32_t> arrived;
    for (std::int32_t i = Before; i < History.Count(); ++i)
        if (History.StoredContact(i) == Contact) arrived.push_back(i);
    // A file as written is in time order already.
    if (!std::is_sorted(arrived.begin(), arrived.end(), earlier))
        std::stable_sort(arrived.begin(), arrived.end(), earlier);
    std::vector<std::int32_t> merged(Slots.size() + arrived.size());
    std::merge(Slots.begin(), Slots.end(), arrived.begin(), arrived.end(), merged.begin(), earlier);
    return merged;
}

// Leaves out of the contact's slots the messages of the source that its
// file, read back into the store, holds already (as TWrittenMessages knows
// them); the file's own messages all stay. Returns how many were left out.
int LeaveOutRepeats(const THistory& History, std::vector<std::int32_t>& Slots) {
    TWrittenMessages existing = OutputFileMessages(History, Slots);
    if (existing.Empty()) return 0;
    const auto repeated = [&](std::int32_t i) {
        const THistMes& mes = History.Stored(i);
        return mes.Origin == TMesOrigin::Source && existing.Take(mes.Outgoing, mes.Time, QIPAnsi(mes.Text));
    };
    const auto kept = std::remove_if(Slots.begin(), Slots.end(), repeated);
    const auto left = static_cast<int>(Slots.end() - kept);
    Slots.erase(kept, Slots.end());
    return left;
}

// Whether the contact's slots hold no message of the source: all of them
// were left out, so that appending adds nothing.
bool AddsNothing(const THistory& History, const std::vector<std::int32_t>& Slots) {
    return std::none_of(Slots.begin(), Slots.end(),
                        [&History](std::int32_t i) { return History.Stored(i).Origin == TMesOrigin::Source; });
}

// Why a contact's work failed, in the system's words where it refused.
std::string FailureReason(const std::exception& E) {
    if (const auto* own = dynamic_cast<const Exception*>(&E))
        return own->Reason().empty() ? own->Message() : own->Reason();
    if (dynamic_cast<const std::bad_alloc*>(&E)) return "Out of memory";
    return E.what();
}

// One contact's work; throws on any failure. A file that the backup refuses
// is left alone (the backup has logged why): false. Groups are the store's slots of
// every contact; reading an existing file adds to them.
bool ExportContact(THistory& History, const std::string& Folder, int Contact, TFileExistsMode FileExistsMode,
                   TGroups& Groups, std::uint64_t& Orderings, std::string& Piece) {
    const std::string contact = History.Contacts()[Contact];
    if (!IsValidFileName(contact))
        throw Exception(Format("Invalid file name \"%s.txt\"", {contact}), "not a valid file name");
    std::string path = Folder + FileNameFromAnsi(contact) + ".txt";
    const auto k = static_cast<std::size_t>(Contact);
    // A file that this run has written already holds the messages of an
    // earlier source file of the run: later ones add to it whatever the mode,
    // and it needs no backup. The mode decides about files that were there.
    // The file is known by itself, not by the spelling of its path: where
    // the file system ignores letter case, "Bob" reaches the file of "bob",
    // which keeps its name.
    const bool exists = FileExists(path);
    const std::optional<TFileId> id = exists ? FileIdOf(path) : std::nullopt;
    const auto written = id ? History.WrittenFiles.find(*id) : History.WrittenFiles.end();
    const bool ownFile = written != History.WrittenFiles.end();
    std::string fileContact = contact;  // the identifier that the file is named after
    if (ownFile) {
        path = written->second.Path;
        fileContact = written->second.Contact;
    }
    const bool append = exists && (FileExistsMode == TFileExistsMode::Append || ownFile);
    int repeated = 0;  // messages of the source left out: the file holds them
    bool unchanged = false;  // the file holds already what it would be rewritten with
    if (append) {
        const std::int32_t before = History.Count();
        // A file that cannot be read whole would lose what was not read:
        // it stays as it is, and so do the contact's new messages.
        TQIPRefusal refusal;
        if (!LoadQIPHistory(History, path, TMesOrigin::OutputFile, &refusal)) {
            const std::string where = Format("line %d %s", {static_cast<int>(refusal.Line), refusal.Why});
            throw Exception(Format("File \"%s\" is no QIP 2005 history that can be read whole: %s",
                                   {PathForLog(path), where}),
                            "not a QIP 2005 history that can be read whole (" + where +
                                "), so it was left as it was");
        }
        if (History.Orderings() != Orderings) {
            // Something put the store in order meanwhile: the slots moved.
            Groups = GroupByContact(History);
            Orderings = History.Orderings();
        } else {
            Groups[k] = MergeArrivals(History, Groups[k], before, Contact);
        }
        if (History.SkipDuplicates) {
            repeated = LeaveOutRepeats(History, Groups[k]);
            unchanged = !ownFile && AddsNothing(History, Groups[k]) && ContactFileHolds(History, Groups[k], path, Piece);
        }
    }
    // A file that was there is backed up before it changes, whether the new
    // messages join it or take its place; one that stays as it was is not.
    const bool changesOldFile = exists && !ownFile && FileExistsMode != TFileExistsMode::Skip && !unchanged;
    if (changesOldFile && !BackupFile(History, path)) {
        History.SaveFailed(path, "no backup copy could be made, so the file was left as it was");
        return false;
    }
    const std::vector<std::int32_t>& slots = Groups[k];
    const int count = static_cast<int>(slots.size());
    History.Log(Format(Ansi("С контактом %s сообщений: %d"), {LogName(contact), count}), true);
    if (repeated > 0) History.Log(Format(Ansi("Пропущено повторяющихся сообщений: %d"), {repeated}), false);
    if (FileExistsMode == TFileExistsMode::Skip && exists && !ownFile) {
        History.Log(Format(Ansi("Файл не сохранен, т.к. '%s.txt' уже существует."), {LogName(contact)}),
                    false);
    } else {
        // A file left as it was is no file of this run: a later source file
        // that changes it backs it up first.
        if (!unchanged) {
            SaveContactFile(History, slots, path, Piece);
            if (const std::optional<TFileId> saved = FileIdOf(path))
                History.WrittenFiles.insert_or_assign(*saved, THistory::TWrittenFile{path, fileContact});
        }
        History.Log(Format(Ansi("Файл сохранен под именем '%s.txt'."), {LogName(fileContact)}), false);
    }
    History.Log("", false);
    return true;
}

}  // namespace

int ExportQIP(THistory& History, const std::string& Folder, TFileExistsMode FileExistsMode,
              const TBeforeWriting& BeforeWriting) {
    GenerateSeconds(History);
    TGroups groups = GroupByContact(History);
    std::uint64_t orderings = History.Orderings();
    // One buffer serves every file.
    std::string piece;
    const int contacts = History.Contacts().Count();
    if (contacts > 0 && BeforeWriting) BeforeWriting();
    int failed = 0;
    for (int k = 0; k < contacts; ++k) {
        try {
            if (!ExportContact(History, Folder, k, FileExistsMode, groups, orderings, piece)) ++failed;
        } catch (const std::exception& E) {
            const std::string& contact = History.Contacts()[k];
            History.Log(Format(Ansi("Ошибка при экспорте истории с %s"), {LogName(contact)}), true);
            History.SaveFailed(Folder + FileNameFromAnsi(contact) + ".txt", FailureReason(E));
            ++failed;
        }
    }
    return failed;
}
