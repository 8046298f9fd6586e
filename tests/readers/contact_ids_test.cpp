/*
 * Checks the two growing lists used by the readers: TContactIDs, which finds a contact by its
 * number, and TDataMap, which holds number, record, offset and size of stored data. Both throw
 * ERangeError for an index outside the items held and drop the items beyond a capacity that is set
 * lower.
 */
#include "readers/contact_ids.h"

#include <gtest/gtest.h>

#include "readers/data_map.h"
#include "readers/record_fields.h"

TEST(ContactIDs, AddAndLookUp) {
    TContactIDs ids;
    EXPECT_EQ(ids.Capacity(), 0);
    EXPECT_EQ(ids.Add("123", 5), 0);
    EXPECT_EQ(ids.Add("0", 6), 1);  // a store named "hist0"
    EXPECT_EQ(ids.Add("later", 5), 2);
    EXPECT_EQ(ids.GetContact(5), "123");  // the first item with the number
    EXPECT_EQ(ids.GetContact(6), "0");
    EXPECT_EQ(ids.GetContact(7), std::nullopt);  // told apart from "0"
    EXPECT_EQ(ids.Items(2).Contact, "later");
    EXPECT_THROW(ids.Items(3), ERangeError);
    ids.SetCapacity(1);  // keeps the items that fit
    EXPECT_EQ(ids.Count(), 1);
    EXPECT_EQ(ids.GetContact(5), "123");
    EXPECT_EQ(ids.GetContact(6), std::nullopt);
}

TEST(ReaderLists, GrowByTheSameRule) {
    // The capacity grows by 4 up to 12, by 16 up to 76 and then by a quarter, rounded down: 76 +
    // 19 = 95, 95 + 23 = 118.
    const std::vector<std::int32_t> expected = {4, 8, 12, 28, 44, 60, 76, 95, 118};
    TContactIDs ids;
    TDataMap map;
    std::vector<std::int32_t> idCaps, mapCaps;
    // Adding exactly 118 items fills the last capacity without causing another step.
    for (int i = 0; i < 118; ++i) {
        ids.Add(std::to_string(i), i);
        map.Add(i, i + 1, i + 2, i + 3);
        if (idCaps.empty() || idCaps.back() != ids.Capacity()) idCaps.push_back(ids.Capacity());
        if (mapCaps.empty() || mapCaps.back() != map.Capacity()) mapCaps.push_back(map.Capacity());
    }
    EXPECT_EQ(idCaps, expected);
    EXPECT_EQ(mapCaps, expected);
    EXPECT_EQ(ids.GetContact(117), "117");  // kept across every reallocation
    const TDataMapItem last = map.Get(117);
    EXPECT_EQ(last.StoreNo, 117);
    EXPECT_EQ(last.RecordID, 118);
    EXPECT_EQ(last.Offset, 119);
    EXPECT_EQ(last.Size, 120);
    EXPECT_THROW(map.Get(118), ERangeError);
    EXPECT_THROW(map.Get(-1), ERangeError);

    map.SetCapacity(10);  // keeps the items that fit
    EXPECT_EQ(map.Count(), 10);
    EXPECT_EQ(map.Get(9).Size, 12);
}
