#include "canvas_parsing/SizeNames.h"

#include "canvas_parsing/WidgetFactoryMap.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tolvo;

TEST(SizeNames, KeywordsGiveTheToolkitSizeCodes) {
    EXPECT_EQ(lookup_size_name(name_t("size_mini")), -2);
    EXPECT_EQ(lookup_size_name(name_t("size_small")), -1);
    EXPECT_EQ(lookup_size_name(name_t("size_normal")), 0);
    EXPECT_EQ(lookup_size_name(name_t("size_large")), 0);
    for (const char* other : {"size_huge", "", "Size_mini", "size_mini "}) {
        try {
            lookup_size_name(name_t(other));
            ADD_FAILURE() << "no error for '" << other << "'";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "static_table key not found");
        }
    }
}

TEST(SizeNames, UnregisteredWidgetKindsNameTheKind) {
    struct entry_t {
        bool is_container = false;
        int layout_attributes = 0;
    };
    widget_factory_map<entry_t> factory;
    factory.enroll(name_t("row"), entry_t{true, 3});
    EXPECT_TRUE(factory.is_container(name_t("row")));
    EXPECT_EQ(factory.layout_attributes(name_t("row")), 3);
    try {
        factory.find(name_t("slider"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Widget factory method for 'slider'not found.");
    }
}
