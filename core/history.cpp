#include "core/history.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/ansi_case.h"
#include "platform/exceptions.h"

int TContactList::IndexOf(const std::string& s) const {
    const auto it = index_.find(AnsiLowerCase(s));
    return it == index_.end() ? -1 : it->second;
}

int TContactList::Register(const std::string& s) {
    auto [it, added] = index_.try_emplace(AnsiLowerCase(s), Count());
    if (added) items_.push_back(s);
    return it->second;
}

void TContactList::Clear() {
    items_.clear();
    index_.clear();
}

THistory::THistory() = default;

THistory::~THistory() {
    count_ = 0;
    SetCapacity(0);
}

void THistory::Clear() {
    if (count_ > 0) {
        for (std::int32_t i = 0; i < count_; ++i) items_[static_cast<std::size_t>(i)] = THistMes{};
        count_ = 0;
        SetCapacity(0);
    }
    unordered_ = false;
    contacts_.Clear();
}

void THistory::ClearAll() {
    Clear();
    BackupDir.clear();
}

std::string NormalizeLineBreaks(std::string Text) {
    std::size_t p = Text.find('\n');
    while (p != std::string::npos) {
        if (p > 0 && Text[p - 1] == '\r') break;
        Text.insert(p, 1, '\r');
        p = Text.find('\n', p + 2);
    }
    return Text;
}

void THistory::AddMessage(bool Outgoing, const std::string& Contact, const std::string& Nick,
                          const std::string& Text, TDateTime Time, TMesOrigin Origin) {
    contacts_.Register(Contact);
    std::string text = NormalizeLineBreaks(Text);

    // A message goes after every message whose time is not later than its
    // own. Appending in time order costs this one comparison; a message that
    // arrives earlier than the last one is appended too, and the next read of
    // Items puts it in its place by a stable sort on time, which gives the
    // same order as inserting each message where it belongs, without moving
    // the later records once per message.
    const bool early = count_ > 0 && items_[static_cast<std::size_t>(count_ - 1)].Time > Time;

    if (count_ == capacity_) Grow();
    items_[static_cast<std::size_t>(count_)] = THistMes{Outgoing, Contact, Nick, std::move(text), Time, Origin};
    ++count_;
    if (early) unordered_ = true;
}

void THistory::OrderSlots() const {
    std::stable_sort(items_.get(), items_.get() + count_,
                     [](const THistMes& a, const THistMes& b) { return a.Time < b.Time; });
    unordered_ = false;
}

void THistory::Grow() {
    const std::int32_t c = capacity_;
    std::int32_t delta = 4;
    if (c > 64) delta = c / 4;
    else if (c > 8) delta = 16;
    SetCapacity(c + delta);
}

void THistory::SetCapacity(std::int32_t NewCapacity) {
    if (NewCapacity <= 0) {
        items_.reset();
        capacity_ = 0;
        return;
    }
    std::unique_ptr<THistMes[]> block;
    try {
        block.reset(new THistMes[static_cast<std::size_t>(NewCapacity)]);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("Out of memory");
    }
    const std::int32_t keep = count_ < NewCapacity ? count_ : NewCapacity;
    for (std::int32_t k = 0; k < keep; ++k) block[static_cast<std::size_t>(k)] = std::move(items_[static_cast<std::size_t>(k)]);
    items_ = std::move(block);
    capacity_ = NewCapacity;
}
