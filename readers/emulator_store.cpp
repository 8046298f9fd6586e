/*
 * Turns the listed stores of one suite into history messages. LoadEmuSuite first counts the
 * history stores and finds the options store, then takes the nick, then loads the history stores
 * in suite order. For a store, ReadStore completes and sorts the record list, and LoadRecord
 * copies one record at a time into a TBuffer for decoding. One buffer and one scratch string serve
 * the whole suite, so a record's bytes last only until the next load.
 */
#include "readers/emulator_store.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/path_names.h"
#include "platform/read_file.h"
#include "platform/strutils.h"
#include "readers/java_data.h"
#include "readers/message_record.h"
#include "readers/record_fields.h"
#include "readers/record_file.h"

namespace {

constexpr std::int32_t kOptionsRecordID = 2;

// The whole of a record's own file, in Scratch (whose room is kept from
// record to record).
void ReadRecordFile(const std::string& Path, std::string& Scratch) {
    TReadFile file;
    file.OpenOrThrow(Path);
    // Checked before the resize, so an oversized file costs no memory.
    if (file.Size() > std::numeric_limits<std::int32_t>::max()) throw Exception("Incorrect length");
    Scratch.resize(static_cast<std::size_t>(file.Size()));
    std::size_t have = 0;
    while (have < Scratch.size()) {
        const std::size_t got = file.Read(Scratch.data() + have, Scratch.size() - have);
        // A read may give fewer bytes than asked, but 0 means the file ended early; without the
        // throw the loop would never end.
        if (got == 0) throw EInOutError(kReadBeyondEnd);
        have += got;
    }
}

// The record's data, in the store's bytes or in Scratch.
std::string_view RecordData(const TEmuStore& Store, const TEmuRecord& Record, std::string& Scratch) {
    // Offset and Length index Store.Bytes, so those bytes must stay as they were when the records
    // were listed. Frame plays no part here.
    if (Record.File.empty()) return std::string_view(Store.Bytes).substr(Record.Offset, Record.Length);
    ReadRecordFile(Record.File, Scratch);
    // This view points into Scratch and dies with the next ReadRecordFile.
    const std::string_view data = Scratch;
    if (Store.Frame == TRecordFrame::Raw) return data;
    TJavaData d(data);
    d.Skip(8);
    const std::int32_t length = d.I32();
    if (!d.Whole()) throw EInOutError(kReadBeyondEnd);
    // The data starts at byte 12. In a 20-byte file a length of 8 fits exactly and 9 throws; with
    // 5, the last 3 bytes are ignored.
    if (length < 0 || static_cast<std::size_t>(length) > d.Left()) throw Exception("Incorrect length");
    return data.substr(d.Pos(), static_cast<std::size_t>(length));
}

// Loads a record into the buffer; its length, 0 for an empty record.
std::int32_t LoadRecord(const TEmuStore& Store, const TEmuRecord& Record, TBuffer& Buf, std::string& Scratch) {
    const std::string_view data = RecordData(Store, Record, Scratch);
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw Exception("Incorrect length");
    const auto length = static_cast<std::int32_t>(data.size());
    Buf.EnsureSize(length);
    // An empty view may hold a null pointer, which memcpy must not get even for 0 bytes.
    if (length > 0) std::memcpy(Buf.Data(), data.data(), data.size());
    return length;
}

std::string StoreForLog(const TEmuStore& Store) { return LogName(AnsiFromFileName(Store.Name)); }

// Lists the store's records in ID order; false (with the log entry) when
// the store cannot be read.
bool ReadStore(THistory& History, TEmuStore& Store) {
    try {
        if (Store.Read) Store.Read(Store);
    } catch (const Exception& e) {
        History.Log(Format(Ansi("Ошибка при чтении файла %s, %s"),
                           {PathForLog(ExtractFileName(Store.Path)), LogName(e.Message())}),
                    false);
        return false;
    }
    // Records with equal IDs keep their listed order: 3, 1, 3 becomes 1, 3, 3 with the first 3
    // still ahead.
    std::stable_sort(Store.Records.begin(), Store.Records.end(),
                     [](const TEmuRecord& a, const TEmuRecord& b) { return a.ID < b.ID; });
    return true;
}

// The nick of record 2 of the options store, or the empty string.
std::string OptionsNick(THistory& History, TEmuStore& Options, TBuffer& Buf, std::string& Scratch) {
    if (!ReadStore(History, Options)) return {};
    // An empty or unreadable record 2 does not end the search, as another with the same ID may
    // follow. The first one with data that decodes decides.
    for (const TEmuRecord& r : Options.Records) {
        if (r.ID != kOptionsRecordID) continue;
        try {
            const std::int32_t length = LoadRecord(Options, r, Buf, Scratch);
            if (length > 0) return FindNickOption(Buf, length);
        } catch (const Exception& e) {
            History.Log(Format(Ansi("Ошибка при чтении записи %s:%d (%s)"),
                               {StoreForLog(Options), r.ID, LogName(e.Message())}),
                        false);
        }
    }
    return {};
}

void LoadHistoryStore(THistory& History, TEmuStore& Store, TBuffer& Buf, std::string& Scratch) {
    if (!ReadStore(History, Store)) return;
    // Needs a name that IsHistoryStore accepts: "hist123" gives "123", and a bare "hist" gives an
    // empty contact.
    const std::string contact = AnsiFromFileName(std::string_view(Store.Name).substr(4));
    for (const TEmuRecord& r : Store.Records) {
        try {
            const std::int32_t length = LoadRecord(Store, r, Buf, Scratch);
            // Empty records are passed over without a log entry, since FreeJ2ME marks deleted ones
            // this way.
            if (length == 0) continue;
            TMessageRecord m = DecodeMessageRecord(Buf, length);
            History.AddMessage(m.Outgoing, contact, m.Nick, std::move(m.Text), m.Time);
        } catch (const Exception& e) {
            History.Log(Format(Ansi("Ошибка при чтении записи %s:%d (%s)"),
                               {StoreForLog(Store), r.ID, LogName(e.Message())}),
                        false);
        }
    }
}

}  // namespace

// Case counts, and a name shorter than four characters simply fails to match.
bool IsHistoryStore(const std::string& Name) { return Name.compare(0, 4, "hist") == 0; }

void LoadEmuSuite(THistory& History, TEmuSuite& Suite, const std::string& SourceName) {
    History.Clear();
    History.Log(Format(Ansi("%sЭмулятор: %s"), {"\t", Suite.Emulator}), false);
    int histories = 0;
    // Points into Suite.Stores, so that vector must not grow meanwhile. If several stores are
    // named "options", the last one wins.
    TEmuStore* options = nullptr;
    for (TEmuStore& s : Suite.Stores) {
        if (IsHistoryStore(s.Name)) ++histories;
        else if (s.Name == "options") options = &s;
    }
    History.Log(Format(Ansi("%sНайдено историй: %d"), {"\t", histories}), false);
    if (histories == 0) {
        LogNoMessagesIn(History, SourceName);
        return;
    }
    TBuffer buf;
    std::string scratch;
    if (options) {
        const std::string nick = OptionsNick(History, *options, buf, scratch);
        // OwnNick keeps its value when no nick was found or NickFromHistory is off.
        if (!nick.empty() && History.NickFromHistory) History.OwnNick = nick;
    }
    for (TEmuStore& s : Suite.Stores)
        if (IsHistoryStore(s.Name)) LoadHistoryStore(History, s, buf, scratch);
    History.Log(Format(Ansi("%sНайдено сообщений: %d"), {"\t", History.Count()}), false);
    History.Log("", false);
}
