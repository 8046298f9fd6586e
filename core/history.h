// The message history store: messages kept in time order, the contacts in
// first-seen order, the settings of the current run and the log callback.
// The readers and writers that fill and walk it live in their own layers
// and take the store as their first argument.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/log.h"
#include "platform/datetime.h"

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
// letter case through an index on the case-folded identifier.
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
    std::vector<std::string> items_;
    std::unordered_map<std::string, int> index_;
};

class THistory {
public:
    THistory();  // Create
    virtual ~THistory();  // Destroy
    THistory(const THistory&) = delete;
    THistory& operator=(const THistory&) = delete;

    // Drops all messages and empties Contacts; BackupDir and settings stay.
    void Clear();
    // Clear, then forgets the run's backup folder.
    void ClearAll();
    // Adds one message in time order (after every message not later than it)
    // and registers its contact.
    void AddMessage(bool Outgoing, const std::string& Contact, const std::string& Nick,
                    const std::string& Text, TDateTime Time, TMesOrigin Origin = TMesOrigin::Source);
    // Enlarges Capacity: +4 up to 8, +16 up to 64, then by a quarter.
    virtual void Grow();
    void SetCapacity(std::int32_t NewCapacity);

    std::int32_t Count() const { return count_; }
    std::int32_t Capacity() const { return capacity_; }
    // The first Count() slots are in use, in time order.
    THistMes& Items(std::int32_t i) {
        Order();
        return items_[static_cast<std::size_t>(i)];
    }
    const THistMes& Items(std::int32_t i) const {
        Order();
        return items_[static_cast<std::size_t>(i)];
    }
    const TContactList& Contacts() const { return contacts_; }

    // Reports through OnLog when it is bound.
    void Log(const std::string& Text, bool Stamp) const {
        if (OnLog) OnLog(Text, Stamp);
    }

    // Settings of the current run.
    std::string OwnNick;  // UTF-8
    TLogProc OnLog;
    bool NickFromHistory = false;
    bool GenSeconds = false;
    bool MakeBackup = false;
    // Appending leaves out the messages of the source that the file holds already.
    bool SkipDuplicates = false;
    std::string BackupDir;
    // Where the store reads the local date and time (the backup folder name).
    TClock Clock = ::Now;

private:
    // Puts messages that arrived out of time order in their places.
    void Order() const {
        if (unordered_) OrderSlots();
    }
    void OrderSlots() const;

    std::unique_ptr<THistMes[]> items_;
    std::int32_t count_ = 0;
    std::int32_t capacity_ = 0;
    // A message earlier than the last one was appended since the last Order().
    mutable bool unordered_ = false;
    TContactList contacts_;
};

// Line-break normalisation of a message text: a bare LF gets a CR in front of
// it, up to the first LF that already has its CR; later LFs stay as they are.
std::string NormalizeLineBreaks(std::string Text);
