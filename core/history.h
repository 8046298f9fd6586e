// The message history store: messages kept in time order, the contacts in
// first-seen order, the settings of the current run and the log callback.
// The readers and writers that fill and walk it live in their own layers
// and take the store as their first argument.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/log.h"
#include "platform/datetime.h"
#include "platform/file_identity.h"
#include "platform/large_blocks.h"

// Where a message of the store came from.
enum class TMesOrigin : std::uint8_t {
    Source,      // the file being converted
    OutputFile,  // read back from the output file that the export appends to
};

struct THistMes {
    bool Outgoing = false;  // sent by the user
    std::string Contact;    // identifier: key of the contact list, output file name
    std::string Nick;       // UTF-8
    std::string Text;       // UTF-8, line breaks CR LF
    TDateTime Time = 0;
    TMesOrigin Origin = TMesOrigin::Source;
};

// The distinct contact identifiers in first-seen order, looked up ignoring
// letter case through a hash index.
class TContactList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }
    // Index of the entry equal to `s` ignoring letter case, or -1.
    int IndexOf(const std::string& s) const;
    // Appends `s` unless an entry equal to it ignoring case exists; returns its index.
    int Register(const std::string& s);
    void Clear();
    std::vector<std::string>::const_iterator begin() const { return items_.begin(); }
    std::vector<std::string>::const_iterator end() const { return items_.end(); }

private:
    int Find(const std::string& s, std::size_t Hash, std::size_t& Cell) const;

    std::vector<std::string> items_;
    std::vector<std::size_t> hashes_;  // AnsiCaseHash of each entry
    // Open addressing over a power of two cells: entry index + 1, 0 for none.
    std::vector<int> cells_;
    // The identifier registered last, as given, and its index: a source
    // gives the same identifier many times in a row.
    std::string last_;
    int lastIndex_ = -1;
};

class THistory {
public:
    THistory();  // Create
    virtual ~THistory();  // Destroy
    THistory(const THistory&) = delete;
    THistory& operator=(const THistory&) = delete;

    // Drops all messages and empties Contacts; BackupDir, WrittenFiles and
    // settings stay.
    void Clear();
    // Clear, then forgets the run's backup folder and the files it wrote.
    void ClearAll();
    // Adds one message in time order (after every message not later than it)
    // and registers its contact.
    void AddMessage(bool Outgoing, const std::string& Contact, const std::string& Nick,
                    const std::string& Text, TDateTime Time, TMesOrigin Origin = TMesOrigin::Source);
    // The same, taking the text over instead of copying it.
    void AddMessage(bool Outgoing, const std::string& Contact, const std::string& Nick, std::string&& Text,
                    TDateTime Time, TMesOrigin Origin = TMesOrigin::Source);
    // Enlarges Capacity: +4 up to 8, +16 up to 64, then by a quarter.
    virtual void Grow();
    // Makes room for NewCapacity messages (0 releases everything; messages
    // beyond a smaller capacity are dropped). Capacity() reports the number
    // asked for; the store allocates its slots in blocks that never move, so
    // growing never moves or copies the messages held.
    void SetCapacity(std::int32_t NewCapacity);

    std::int32_t Count() const { return count_; }
    std::int32_t Capacity() const { return capacity_; }
    // The first Count() slots are in use, in time order.
    THistMes& Items(std::int32_t i) {
        Order();
        return Slot(i);
    }
    const THistMes& Items(std::int32_t i) const {
        Order();
        return Slot(i);
    }
    const TContactList& Contacts() const { return contacts_; }

    // A message that arrives earlier than the last one is appended, and the
    // next read of Items puts it in its place. Writers that walk the store
    // once may read the slots as they stand instead: the first OrderedCount()
    // slots are in time order, and every later one holds a message that
    // arrived after them, in the order of arrival.
    void Order() const {
        if (ordered_ < count_) OrderSlots();
    }
    std::int32_t OrderedCount() const { return ordered_; }
    const THistMes& Stored(std::int32_t i) const { return Slot(i); }
    // The index in Contacts of the entry that slot i's contact registered as.
    int StoredContact(std::int32_t i) const { return Slot(i).Contact; }
    // How many times late arrivals were put in their places: while it stays
    // the same, every message stays in its slot.
    std::uint64_t Orderings() const { return orderings_; }

    // Reports through OnLog when it is bound.
    void Log(const std::string& Text, bool Stamp) const {
        if (OnLog) OnLog(Text, Stamp);
    }
    // Tells OnSaveFailed, when it is bound, of a contact's file that the
    // export could not save (or left as it was): its path (the system's
    // name) and the reason (ANSI), beside the log's entry.
    void SaveFailed(const std::string& FileName, const std::string& Reason) const {
        if (OnSaveFailed) OnSaveFailed(FileName, Reason);
    }

    // Settings of the current run.
    std::string OwnNick;  // UTF-8
    TLogProc OnLog;
    std::function<void(const std::string& FileName, const std::string& Reason)> OnSaveFailed;
    bool NickFromHistory = false;
    bool GenSeconds = false;
    bool MakeBackup = false;
    // Appending leaves out the messages of the source that the file holds already.
    bool SkipDuplicates = false;
    std::string BackupDir;
    // An output file that the current run has written: the path it has and
    // the contact identifier (ANSI) that named it.
    struct TWrittenFile {
        std::string Path;
        std::string Contact;
    };
    // The output files that the current run has written, known by the files
    // themselves: a later source file of the run appends to them whatever
    // the mode and whatever the spelling of the contact's identifier.
    std::unordered_map<TFileId, TWrittenFile> WrittenFiles;
    // Where the store reads the local date and time (the backup folder name).
    TClock Clock = ::Now;

private:
    // A message and the index of its contact's entry in Contacts (which
    // takes room the message leaves unused).
    struct TSlot : THistMes {
        int Contact;
    };
    // Slots live in blocks of kBlockSlots; a block is raw memory until its
    // slots are used. The first block comes from the heap, so that a small
    // history stays small; the later ones are large blocks of the system.
    static constexpr std::int32_t kBlockSlots = static_cast<std::int32_t>(kLargeBlockBytes / sizeof(TSlot));

    TSlot* SlotAddress(std::int32_t i) const {
        const auto n = static_cast<std::uint32_t>(i);
        return blocks_[n / kBlockSlots] + n % kBlockSlots;
    }
    TSlot& Slot(std::int32_t i) const { return *SlotAddress(i); }
    void OrderSlots() const;
    void DropMessages(std::int32_t From);

    std::vector<TSlot*> blocks_;
    std::int32_t count_ = 0;
    std::int32_t capacity_ = 0;
    // The leading slots known to be in time order.
    mutable std::int32_t ordered_ = 0;
    mutable std::uint64_t orderings_ = 0;
    TContactList contacts_;
};

// Line-break normalisation of a message text: a bare LF gets a CR in front of
// it, up to the first LF that already has its CR; later LFs stay as they are.
std::string NormalizeLineBreaks(std::string Text);
