// Appending without duplicates: the messages that a contact's file already
// holds, known by what the file writes of them, so that a message of the
// source that the file holds already can be left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/history.h"
#include "platform/datetime.h"

// The keys of the messages that a file holds. A key is what the file writes
// of a message, as far as repeating it is concerned: the direction, the
// header's time and date to the minute (the seconds of a message may be
// generated, and counted with other contacts' messages of the minute) and
// the text as written (ANSI, "?" for NUL, as QIPTextAsWritten makes it),
// less the blanks, tabs and line breaks at its start and end. Nicks do not
// count. AnsiText is a message's text as the file writes it. Keys are
// matched one to one: each message the file holds stands for at most one
// message of the source. A look-up costs one hash and, on average, one probe.
class TWrittenMessages {
public:
    void Reserve(std::size_t Count);
    void Add(bool Outgoing, TDateTime Time, std::string AnsiText);
    // Whether a message of the file that no earlier call took matches the
    // key; that one is taken.
    bool Take(bool Outgoing, TDateTime Time, std::string_view AnsiText);
    bool Empty() const { return keys_.empty(); }

private:
    struct TKey {
        std::uint64_t Hash = 0;
        bool Outgoing = false;
        std::int64_t Minute = 0;  // the written "hh:mm dd/MM/yyyy", packed
        bool Taken = false;       // a message of the source matched it
        std::string Text;         // the key's text is [From, From + Size) of it
        std::size_t From = 0, Size = 0;
        std::string_view View() const { return std::string_view(Text).substr(From, Size); }
    };
    // An entry of the open-addressing table: the high half of the key's hash
    // and its index in keys_ plus one; 0 marks a free entry.
    struct TSlot {
        std::uint32_t HashHigh = 0;
        std::uint32_t Index = 0;
    };

    void Rehash(std::size_t Slots);
    void Place(std::uint32_t Index);

    std::vector<TKey> keys_;
    std::vector<TSlot> slots_;  // a power of two, at least twice the keys
};

// The messages among the given slots of the store, read as they stand
// (THistory::Stored), that were read back from an output file.
TWrittenMessages OutputFileMessages(const THistory& History, const std::vector<std::int32_t>& Slots);
