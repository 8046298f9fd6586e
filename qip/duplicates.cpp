/*
 * Matches messages of the source against those a file holds, using a hash table with open
 * addressing. Add and Take both go through MakeProbe, so the two sides are normalised and hashed
 * alike. Keys stay in keys_ in the order they were added, while slots_ holds only indexes into it
 * and can be rebuilt from it at any time. OutputFileMessages fills such a table from the store.
 */
#include "qip/duplicates.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "qip/qip_format.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trim(std::string_view Text) {
    const auto first = Text.find_first_not_of(kBlanks);
    // Add subtracts pointers to find where the key's text begins, so even an empty result must
    // point into Text.
    if (first == std::string_view::npos) return Text.substr(0, 0);  // still a part of Text
    return Text.substr(first, Text.find_last_not_of(kBlanks) - first + 1);
}

// The header's time and date to the minute as one number: equal exactly
// when the written texts are equal but for the seconds.
std::int64_t WrittenMinute(TDateTime Time) {
    const TDateParts d = DecodeDate(Time);
    const TTimeParts t = DecodeTime(Time);
    // Each factor is above the largest value of the field added next, so no two minutes share a
    // number: 14:25 on 7 March 2005 goes 26068, 834183, 20020406, 1201224385.
    std::int64_t v = d.year;
    v = v * 13 + d.month;
    v = v * 32 + d.day;
    v = v * 24 + t.hour;
    return v * 60 + t.minute;
}

// Spreads each input bit over the whole number, since the low bits choose the slot and the high
// half is compared as a tag.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDULL;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ULL;
    return x ^ (x >> 33);
}

struct TProbe {
    bool Outgoing;
    std::int64_t Minute;
    std::string_view Text;  // trimmed, line breaks as CR LF
    std::uint64_t Hash;
};

// Scratch holds the text when the file writes it otherwise than it stands
// (QIPTextAsWritten); it must outlive the probe.
TProbe MakeProbe(bool Outgoing, TDateTime Time, std::string_view AnsiText, std::string& Scratch) {
    std::string_view text = AnsiText;
    if (QIPTextChanges(text)) {
        Scratch = QIPTextAsWritten(text);
        text = Scratch;
    }
    text = Trim(text);
    const std::int64_t minute = WrittenMinute(Time);
    // The direction takes the lowest bit: minute 10 gives 20 for incoming and 21 for outgoing.
    const std::uint64_t stamp = static_cast<std::uint64_t>(minute) * 2 + (Outgoing ? 1 : 0);
    return {Outgoing, minute, text, Mix(std::hash<std::string_view>{}(text) ^ Mix(stamp))};
}

std::uint32_t HashHigh(std::uint64_t Hash) { return static_cast<std::uint32_t>(Hash >> 32); }

}  // namespace

void TWrittenMessages::Reserve(std::size_t Count) {
    // The size stays a power of two because the probes wrap with a mask; a Count of 20 gives 64
    // slots.
    std::size_t slots = 16;
    while (slots < 2 * Count) slots *= 2;
    if (slots > slots_.size()) Rehash(slots);
    keys_.reserve(Count);
}

void TWrittenMessages::Rehash(std::size_t Slots) {
    slots_.assign(Slots, TSlot{});
    // The hashes are kept in the keys, so no text is hashed again, and the Taken marks survive.
    for (std::size_t i = 0; i < keys_.size(); ++i) Place(static_cast<std::uint32_t>(i));
}

void TWrittenMessages::Place(std::uint32_t Index) {
    const std::uint64_t hash = keys_[Index].Hash;
    const std::size_t mask = slots_.size() - 1;
    // Ends because at least half of the slots are free; equal keys each get a slot of their own.
    std::size_t s = static_cast<std::size_t>(hash) & mask;
    while (slots_[s].Index != 0) s = (s + 1) & mask;
    slots_[s] = {HashHigh(hash), Index + 1};
}

void TWrittenMessages::Add(bool Outgoing, TDateTime Time, std::string AnsiText) {
    // Must come before the key joins keys_, or Rehash would place it and the Place below would
    // enter it twice. With 16 slots the ninth key doubles the table.
    if (2 * (keys_.size() + 1) > slots_.size()) Rehash(slots_.empty() ? 16 : 2 * slots_.size());
    std::string scratch;
    const TProbe p = MakeProbe(Outgoing, Time, AnsiText, scratch);
    // The key's text is a part of the text that the probe looked at: keep
    // the whole, without a copy.
    std::string& whole = scratch.empty() ? AnsiText : scratch;
    // An offset is kept instead of a view, because moving a short string moves its characters and
    // would leave a view dangling.
    TKey key{p.Hash, p.Outgoing, p.Minute, false, {}, static_cast<std::size_t>(p.Text.data() - whole.data()),
             p.Text.size()};
    key.Text = std::move(whole);
    keys_.push_back(std::move(key));
    Place(static_cast<std::uint32_t>(keys_.size() - 1));
}

bool TWrittenMessages::Take(bool Outgoing, TDateTime Time, std::string_view AnsiText) {
    // Also keeps the mask from being computed on a table that has no slots yet.
    if (keys_.empty()) return false;
    std::string scratch;
    const TProbe p = MakeProbe(Outgoing, Time, AnsiText, scratch);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = static_cast<std::size_t>(p.Hash) & mask; slots_[s].Index != 0; s = (s + 1) & mask) {
        // The tag rules out most other keys without a visit to keys_.
        if (slots_[s].HashHigh != HashHigh(p.Hash)) continue;
        TKey& key = keys_[slots_[s].Index - 1];
        if (!key.Taken && key.Hash == p.Hash && key.Outgoing == p.Outgoing && key.Minute == p.Minute &&
            key.View() == p.Text) {
            // The slot stays filled, so probes still run past it to later keys. Two equal messages
            // in the file satisfy two calls, and a third gets false.
            key.Taken = true;
            return true;
        }
    }
    return false;
}

TWrittenMessages OutputFileMessages(const THistory& History, const std::vector<std::int32_t>& Slots) {
    const auto fromFile = [&History](std::int32_t i) { return History.Stored(i).Origin == TMesOrigin::OutputFile; };
    TWrittenMessages messages;
    // Counted beforehand so that the table is not rebuilt while it is filled.
    messages.Reserve(static_cast<std::size_t>(std::count_if(Slots.begin(), Slots.end(), fromFile)));
    for (const std::int32_t i : Slots) {
        const THistMes& mes = History.Stored(i);
        if (fromFile(i)) messages.Add(mes.Outgoing, mes.Time, QIPAnsi(mes.Text));
    }
    return messages;
}
