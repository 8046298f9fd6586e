#include "readers/data_map.h"

#include <algorithm>

#include "readers/list_growth.h"
#include "readers/record_fields.h"

TDataMap::~TDataMap() {
    count_ = 0;
    SetCapacity(0);
}

std::int32_t TDataMap::Add(std::int32_t StoreNo, std::int32_t RecordID, std::int32_t Offset,
                           std::int32_t Size) {
    if (count_ == capacity_) Grow();
    items_[static_cast<std::size_t>(count_)] = TDataMapItem{StoreNo, RecordID, Offset, Size};
    return count_++;
}

TDataMapItem TDataMap::Get(std::int32_t Index) const {
    if (Index < 0 || Index >= count_) throw ERangeError();
    return items_[static_cast<std::size_t>(Index)];
}

void TDataMap::Grow() { SetCapacity(GrownCapacity(capacity_)); }

void TDataMap::SetCapacity(std::int32_t NewCapacity) {
    if (NewCapacity < 0) NewCapacity = 0;
    if (count_ > NewCapacity) count_ = NewCapacity;
    std::unique_ptr<TDataMapItem[]> items;
    if (NewCapacity > 0) {
        items = std::make_unique<TDataMapItem[]>(static_cast<std::size_t>(NewCapacity));
        std::copy_n(items_.get(), count_, items.get());
    }
    items_ = std::move(items);
    capacity_ = NewCapacity;
}
