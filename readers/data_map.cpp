/*
 * Holds the record index in a vector but counts capacity by itself: Add calls Grow when the count
 * reaches that number, and SetCapacity changes it, cutting items that no longer fit.
 */
#include "readers/data_map.h"

#include "readers/list_growth.h"
#include "readers/record_fields.h"

TDataMap::~TDataMap() { SetCapacity(0); }

std::int32_t TDataMap::Add(std::int32_t StoreNo, std::int32_t RecordID, std::int32_t Offset,
                           std::int32_t Size) {
    if (Count() == capacity_) Grow();
    items_.push_back(TDataMapItem{StoreNo, RecordID, Offset, Size});
    return Count() - 1;
}

TDataMapItem TDataMap::Get(std::int32_t Index) const {
    if (Index < 0 || Index >= Count()) throw ERangeError();
    return items_[static_cast<std::size_t>(Index)];
}

void TDataMap::Grow() { SetCapacity(GrownCapacity(capacity_)); }

void TDataMap::SetCapacity(std::int32_t NewCapacity) {
    if (NewCapacity < 0) NewCapacity = 0;
    if (Count() > NewCapacity) items_.resize(static_cast<std::size_t>(NewCapacity));
    // resize alone would keep the memory; at capacity 0 it is asked back.
    if (NewCapacity == 0) items_.shrink_to_fit();
    capacity_ = NewCapacity;
}
