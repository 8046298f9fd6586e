/*
 * Checks that a contact is cut out of a file name by position alone: "hist.crms" has just the 4 +
 * 5 characters removed, and shorter names also give the empty contact.
 */
#include <gtest/gtest.h>

#include "readers/record_file.h"

TEST(CoreletContactID, NameLessFirstFourAndLastFiveCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"hist123456789.crms", "123456789"},
        {"HIST42.crms", "42"},        // the prefix is not compared
        {"abcd7xxxxx", "7"},          // nor the extension
        {"hist.crms", ""},            // 9 characters
        {"st.crms", ""},
        {"", ""},
    };
    for (const auto& [name, contact] : cases) EXPECT_EQ(CoreletContactID(name), contact) << name;
}
