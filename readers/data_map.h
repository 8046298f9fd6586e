// The record index of a Motorola record-store file: where the data of each
// record of each store lies.
#pragma once

#include <cstdint>
#include <vector>

struct TDataMapItem {
    std::int32_t StoreNo = 0;
    std::int32_t RecordID = 0;
    std::int32_t Offset = 0;  // from the start of the data area
    std::int32_t Size = 0;
};

class TDataMap {
public:
    TDataMap() = default;
    virtual ~TDataMap();
    TDataMap(const TDataMap&) = delete;
    TDataMap& operator=(const TDataMap&) = delete;

    // Appends the item (growing when full) and returns its index.
    std::int32_t Add(std::int32_t StoreNo, std::int32_t RecordID, std::int32_t Offset, std::int32_t Size);
    // A copy of the item at Index, which must lie between 0 and Count() - 1
    // (ERangeError otherwise).
    TDataMapItem Get(std::int32_t Index) const;

    // The growth rule of TContactIDs.
    virtual void Grow();
    // Makes room for NewCapacity items, keeping those that fit. Capacity()
    // reports the number asked for; the items' memory grows by doubling, so
    // a large index costs few reallocations.
    void SetCapacity(std::int32_t NewCapacity);

    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    std::int32_t Capacity() const { return capacity_; }

private:
    std::vector<TDataMapItem> items_;
    std::int32_t capacity_ = 0;
};
