/*
 * Checks the code of each size keyword and the error for names outside the table.
 */
#include "canvas_parsing/SizeNames.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tolvo;

TEST(SizeNames, KeywordsGiveTheToolkitSizeCodes) {
    EXPECT_EQ(lookup_size_name(name_t("size_mini")), -2);
    EXPECT_EQ(lookup_size_name(name_t("size_small")), -1);
    EXPECT_EQ(lookup_size_name(name_t("size_normal")), 0);
    EXPECT_EQ(lookup_size_name(name_t("size_large")), 0);
    // Names match exactly: an empty name, another letter case or a trailing blank is refused, and
    // no default code is returned.
    for (const char* other : {"size_huge", "", "Size_mini", "size_mini "}) {
        try {
            lookup_size_name(name_t(other));
            ADD_FAILURE() << "no error for '" << other << "'";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "static_table key not found");
        }
    }
}
