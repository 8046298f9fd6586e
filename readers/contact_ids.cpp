/*
 * Keeps contacts in an array in the order of adding, with a hash map beside it from store number
 * to array index. Add writes both, GetContact goes through the map to the array, and SetCapacity
 * must leave the two in step.
 */
#include "readers/contact_ids.h"

#include <utility>

#include "readers/list_growth.h"
#include "readers/record_fields.h"

TContactIDs::~TContactIDs() {
    count_ = 0;
    SetCapacity(0);
}

std::int32_t TContactIDs::Add(const std::string& Contact, std::int32_t StoreNo) {
    if (count_ == capacity_) Grow();
    items_[static_cast<std::size_t>(count_)] = TContactID{Contact, StoreNo};
    // try_emplace leaves an existing entry alone, so the first contact added for a store number
    // wins.
    first_.try_emplace(StoreNo, count_);
    return count_++;
}

std::optional<std::string> TContactIDs::GetContact(std::int32_t StoreNo) const {
    const auto it = first_.find(StoreNo);
    if (it == first_.end()) return std::nullopt;
    return items_[static_cast<std::size_t>(it->second)].Contact;
}

void TContactIDs::Grow() { SetCapacity(GrownCapacity(capacity_)); }

void TContactIDs::SetCapacity(std::int32_t NewCapacity) {
    if (NewCapacity < 0) NewCapacity = 0;
    if (count_ > NewCapacity) {
        count_ = NewCapacity;
        // The map may point at items cut off here, so it is built anew from those that stay.
        first_.clear();
        for (std::int32_t i = 0; i < count_; ++i) first_.try_emplace(items_[static_cast<std::size_t>(i)].StoreNo, i);
    }
    std::unique_ptr<TContactID[]> items;
    if (NewCapacity > 0) {
        items = std::make_unique<TContactID[]>(static_cast<std::size_t>(NewCapacity));
        for (std::int32_t i = 0; i < count_; ++i)
            items[static_cast<std::size_t>(i)] = std::move(items_[static_cast<std::size_t>(i)]);
    }
    items_ = std::move(items);
    capacity_ = NewCapacity;
}

const TContactID& TContactIDs::Items(std::int32_t Index) const {
    if (Index < 0 || Index >= count_) throw ERangeError();
    return items_[static_cast<std::size_t>(Index)];
}
