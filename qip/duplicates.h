// Appending without duplicates: the messages that a contact's file already
// holds, known by what the file writes of them, so that a message of the
// source that the file holds already can be left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/history.h"
#include "platform/datetime.h"

// What the file writes of a message, as far as repeating it is concerned:
// the direction, the header's time and date (to the second) and the text as
// written (ANSI, "?" for NUL), less the blanks, tabs and line breaks at its
// start and end. A line break inside the text counts as CR LF whatever its
// form, as the file reads back. Nicks do not count.
struct TWrittenKey {
    bool Outgoing = false;
    std::int64_t Second = 0;  // the written "hh:mm:ss dd/MM/yyyy", packed
    std::string_view Text;    // trimmed; owned by the caller or by the set
};

// The keys of the messages that a file holds; a look-up costs one hash.
// AnsiText is a message's text as the file writes it.
class TWrittenMessages {
public:
    void Reserve(std::size_t Count) { keys_.reserve(Count); }
    void Add(bool Outgoing, TDateTime Time, std::string_view AnsiText);
    bool Holds(bool Outgoing, TDateTime Time, std::string_view AnsiText) const;
    bool Empty() const { return keys_.empty(); }

private:
    struct TStoredKey {
        bool Outgoing;
        std::int64_t Second;
        std::string Text;
        operator TWrittenKey() const { return {Outgoing, Second, Text}; }
    };
    struct THash {
        using is_transparent = void;
        std::size_t operator()(const TWrittenKey& Key) const;
    };
    struct TEqual {
        using is_transparent = void;
        bool operator()(const TWrittenKey& A, const TWrittenKey& B) const {
            return A.Outgoing == B.Outgoing && A.Second == B.Second && A.Text == B.Text;
        }
    };
    std::unordered_set<TStoredKey, THash, TEqual> keys_;
};

// The messages of the store that were read back from Contact's output file
// (selected as the export selects the contact's messages).
TWrittenMessages OutputFileMessages(const THistory& History, const std::string& Contact);
