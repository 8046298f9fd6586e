#include "core/history.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/ansi_case.h"
#include "platform/exceptions.h"

int TContactList::Find(const std::string& s, std::size_t Hash, std::size_t& Cell) const {
    const std::size_t mask = cells_.size() - 1;
    for (Cell = Hash & mask; cells_[Cell] != 0; Cell = (Cell + 1) & mask) {
        const auto k = static_cast<std::size_t>(cells_[Cell] - 1);
        if (hashes_[k] == Hash && AnsiSameText(items_[k], s)) return static_cast<int>(k);
    }
    return -1;
}

int TContactList::IndexOf(const std::string& s) const {
    if (lastIndex_ >= 0 && s == last_) return lastIndex_;
    if (items_.empty()) return -1;
    std::size_t cell;
    return Find(s, AnsiCaseHash(s), cell);
}

int TContactList::Register(const std::string& s) {
    if (lastIndex_ >= 0 && s == last_) return lastIndex_;
    // At most half of the cells are in use.
    if (2 * (items_.size() + 1) > cells_.size()) {
        cells_.assign(cells_.empty() ? 16 : 2 * cells_.size(), 0);
        const std::size_t mask = cells_.size() - 1;
        for (std::size_t k = 0; k < items_.size(); ++k) {
            std::size_t c = hashes_[k] & mask;
            while (cells_[c] != 0) c = (c + 1) & mask;
            cells_[c] = static_cast<int>(k + 1);
        }
    }
    const std::size_t hash = AnsiCaseHash(s);
    std::size_t cell;
    int k = Find(s, hash, cell);
    if (k < 0) {
        k = Count();
        hashes_.push_back(hash);
        try {
            items_.push_back(s);
        } catch (...) {
            hashes_.pop_back();
            throw;
        }
        cells_[cell] = k + 1;
    }
    last_ = s;
    lastIndex_ = k;
    return k;
}

void TContactList::Clear() {
    items_.clear();
    hashes_.clear();
    cells_.clear();
    last_.clear();
    lastIndex_ = -1;
}

THistory::THistory() = default;

THistory::~THistory() {
    DropMessages(0);
    SetCapacity(0);
}

void THistory::DropMessages(std::int32_t From) {
    for (std::int32_t i = From; i < count_; ++i) Slot(i).~TSlot();
    count_ = From;
    if (ordered_ > From) ordered_ = From;
}

void THistory::Clear() {
    if (count_ > 0) {
        DropMessages(0);
        SetCapacity(0);
    }
    contacts_.Clear();
}

void THistory::ClearAll() {
    Clear();
    BackupDir.clear();
    WrittenFiles.clear();
}

std::string NormalizeLineBreaks(std::string Text) {
    // The bare LFs before the first LF that has its CR, counted first, so
    // that the text is rebuilt at most once, at its exact size.
    std::size_t bare = 0;
    for (std::size_t p = Text.find('\n'); p != std::string::npos && !(p > 0 && Text[p - 1] == '\r');
         p = Text.find('\n', p + 1))
        ++bare;
    if (bare == 0) return Text;
    std::string out;
    out.reserve(Text.size() + bare);
    std::size_t from = 0;
    for (std::size_t k = 0; k < bare; ++k) {
        const std::size_t p = Text.find('\n', from);
        out.append(Text, from, p - from);
        out += "\r\n";
        from = p + 1;
    }
    out.append(Text, from, std::string::npos);
    return out;
}

void THistory::AddMessage(bool Outgoing, const std::string& Contact, const std::string& Nick,
                          const std::string& Text, TDateTime Time, TMesOrigin Origin) {
    AddMessage(Outgoing, Contact, Nick, std::string(Text), Time, Origin);
}

void THistory::AddMessage(bool Outgoing, const std::string& Contact, const std::string& Nick, std::string&& Text,
                          TDateTime Time, TMesOrigin Origin) {
    const int contact = contacts_.Register(Contact);
    std::string text = NormalizeLineBreaks(std::move(Text));

    // A message goes after every message whose time is not later than its
    // own. Appending in time order costs this one comparison; a message that
    // arrives earlier than the last one is appended too, and the next read of
    // Items puts it in its place by a stable sort on time, which gives the
    // same order as inserting each message where it belongs, without moving
    // the later records once per message.
    const bool inOrder = ordered_ == count_ && (count_ == 0 || !(Slot(count_ - 1).Time > Time));

    if (count_ == capacity_) Grow();
    new (SlotAddress(count_)) TSlot{{Outgoing, Contact, Nick, std::move(text), Time, Origin}, contact};
    ++count_;
    if (inOrder) ordered_ = count_;
}

namespace {

// A message's time and its slot, the sort key of the ordering.
struct TSlotKey {
    TDateTime Time;
    std::int32_t Slot;
};

// Sorts the keys by time, keeping the order of equal times: runs that are
// already in order are found first and merged pairwise, so a few long runs
// (a history merged into another) cost little more than one pass each.
void SortKeys(std::vector<TSlotKey>& Keys) {
    const auto earlier = [](const TSlotKey& a, const TSlotKey& b) { return a.Time < b.Time; };
    std::vector<std::size_t> runs{0};  // where each run begins
    for (std::size_t i = 1; i < Keys.size(); ++i)
        if (earlier(Keys[i], Keys[i - 1])) runs.push_back(i);
    if (runs.size() == 1) return;
    runs.push_back(Keys.size());
    std::vector<TSlotKey> merged(Keys.size());
    while (runs.size() > 2) {
        std::vector<std::size_t> next{0};
        std::size_t r = 0;
        for (; r + 2 < runs.size(); r += 2) {
            std::merge(Keys.begin() + static_cast<std::ptrdiff_t>(runs[r]),
                       Keys.begin() + static_cast<std::ptrdiff_t>(runs[r + 1]),
                       Keys.begin() + static_cast<std::ptrdiff_t>(runs[r + 1]),
                       Keys.begin() + static_cast<std::ptrdiff_t>(runs[r + 2]),
                       merged.begin() + static_cast<std::ptrdiff_t>(runs[r]), earlier);
            next.push_back(runs[r + 2]);
        }
        if (r + 1 < runs.size()) {
            std::copy(Keys.begin() + static_cast<std::ptrdiff_t>(runs[r]),
                      Keys.begin() + static_cast<std::ptrdiff_t>(runs[r + 1]),
                      merged.begin() + static_cast<std::ptrdiff_t>(runs[r]));
            next.push_back(runs[r + 1]);
        }
        Keys.swap(merged);
        runs.swap(next);
    }
}

}  // namespace

void THistory::OrderSlots() const {
    // The slots from the first one later than the earliest late arrival
    // take part; those before it stay where they are.
    TDateTime earliest = Slot(ordered_).Time;
    for (std::int32_t i = ordered_ + 1; i < count_; ++i) earliest = std::min(earliest, Slot(i).Time);
    std::int32_t first = ordered_;
    while (first > 0 && Slot(first - 1).Time > earliest) --first;

    std::vector<TSlotKey> keys;
    keys.reserve(static_cast<std::size_t>(count_ - first));
    for (std::int32_t i = first; i < count_; ++i) keys.push_back({Slot(i).Time, i});
    SortKeys(keys);

    // Slot first + j receives the message of slot keys[j].Slot. Following
    // each cycle of that permutation moves every message once.
    for (std::size_t j = 0; j < keys.size(); ++j) {
        const auto target = static_cast<std::int32_t>(first + static_cast<std::int32_t>(j));
        if (keys[j].Slot == target) continue;
        TSlot held = std::move(Slot(target));
        std::size_t k = j;
        for (;;) {
            const std::int32_t from = keys[k].Slot;
            const auto to = static_cast<std::int32_t>(first + static_cast<std::int32_t>(k));
            keys[k].Slot = to;
            if (from == target) {
                Slot(to) = std::move(held);
                break;
            }
            Slot(to) = std::move(Slot(from));
            k = static_cast<std::size_t>(from - first);
        }
    }
    ordered_ = count_;
    ++orderings_;
}

void THistory::Grow() {
    const std::int32_t c = capacity_;
    std::int32_t delta = 4;
    if (c > 64) delta = c / 4;
    else if (c > 8) delta = 16;
    SetCapacity(c + delta);
}

void THistory::SetCapacity(std::int32_t NewCapacity) {
    if (NewCapacity < 0) NewCapacity = 0;
    if (count_ > NewCapacity) DropMessages(NewCapacity);
    const std::size_t blocks = (static_cast<std::size_t>(NewCapacity) + kBlockSlots - 1) / kBlockSlots;
    while (blocks_.size() > blocks) {
        if (blocks_.size() == 1) ::operator delete(blocks_.back());
        else FreeLargeBlock(blocks_.back());
        blocks_.pop_back();
    }
    try {
        blocks_.reserve(blocks);
        while (blocks_.size() < blocks) {
            void* block = blocks_.empty() ? ::operator new(sizeof(TSlot) * kBlockSlots) : AllocateLargeBlock();
            blocks_.push_back(static_cast<TSlot*>(block));
        }
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("Out of memory");
    }
    capacity_ = NewCapacity;
}
