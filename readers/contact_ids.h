// The contact list of a Motorola record-store file: which store number
// belongs to which contact identifier.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

struct TContactID {
    std::string Contact;
    std::int32_t StoreNo = 0;
};

class TContactIDs {
public:
    TContactIDs() = default;
    virtual ~TContactIDs();
    TContactIDs(const TContactIDs&) = delete;
    TContactIDs& operator=(const TContactIDs&) = delete;

    // Appends the pair (growing when full) and returns its index.
    std::int32_t Add(const std::string& Contact, std::int32_t StoreNo);
    // The contact of the first item with that store number; nothing when no
    // item has it (a store named "hist0" has the contact "0").
    std::optional<std::string> GetContact(std::int32_t StoreNo) const;

    // +4 up to a capacity of 8, +16 up to 64, then by a quarter.
    virtual void Grow();
    // Reallocates to exactly NewCapacity items, keeping those that fit.
    void SetCapacity(std::int32_t NewCapacity);

    std::int32_t Count() const { return count_; }
    std::int32_t Capacity() const { return capacity_; }
    // Index must lie between 0 and Count() - 1 (ERangeError otherwise).
    const TContactID& Items(std::int32_t Index) const;

private:
    std::unique_ptr<TContactID[]> items_;
    // Store number -> index of its first item, so that a look-up per record
    // costs the same however many stores the catalog names.
    std::unordered_map<std::int32_t, std::int32_t> first_;
    std::int32_t count_ = 0;
    std::int32_t capacity_ = 0;
};
