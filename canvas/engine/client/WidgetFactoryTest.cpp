/*
 * Checks lookups by widget kind, first on the factory of the test widgets and then on a registry
 * shared across the process. Known kinds must answer with their container flag and layout
 * defaults, and unknown ones must throw from each of the three queries. The registry is reached
 * through a function template, so its node type selects which instance a test sees.
 */
#include "canvas_eve/ContainerAttributes.h"
#include "testing/TestWidgets.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tolvo;
using namespace tolvo::testing;

namespace {

TEST(WidgetFactory, AnswersContainerFlagAndDefaultsOfEachKind) {
    const TestFactory factory = testWidgetFactory();
    struct Case {
        const char* kind;
        bool container;
        layout_attributes_t defaults;
    };
    // An empty initialiser expects the plain defaults of layout_attributes_t; being a container
    // does not by itself change them, as group shows.
    const Case cases[] = {
        {"row", true, rowAttributes()},
        {"column", true, columnAttributes()},
        {"overlay", true, overlayAttributes()},
        {"group", true, {}},
        {"button", false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(factory.is_container(name_t(c.kind)), c.container) << c.kind;
        const layout_attributes_t& found = factory.layout_attributes(name_t(c.kind));
        EXPECT_EQ(found.placement, c.defaults.placement) << c.kind;
        EXPECT_EQ(found.creating, c.defaults.creating) << c.kind;
        EXPECT_EQ(found.slice[kVertical].suppress, c.defaults.slice[kVertical].suppress) << c.kind;
    }
    // These pin literal values, which the comparisons with columnAttributes() above do not.
    EXPECT_FALSE(factory.layout_attributes(name_t("column")).creating);
    EXPECT_TRUE(factory.layout_attributes(name_t("column")).slice[kVertical].suppress);
}

// The kind stands between the quotes, directly followed by "not found.".
TEST(WidgetFactory, UnregisteredKindsFailNamingTheKind) {
    const TestFactory factory = testWidgetFactory();
    // "Row" and "row " differ from a registered kind only by case or a trailing space, so names
    // must match exactly.
    for (const char* kind : {"slider", "", "Row", "row "}) {
        for (int query = 0; query != 3; ++query) {
            try {
                if (query == 0) factory.find(name_t(kind));
                if (query == 1) factory.is_container(name_t(kind));
                if (query == 2) factory.layout_attributes(name_t(kind));
                ADD_FAILURE() << "no error for '" << kind << "'";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(e.what(), "Widget factory method for '" + std::string(kind) + "'not found.");
            }
        }
    }
}

TEST(WidgetFactory, TheProcessRegistryStartsEmptyAndStaysOne) {
    // A type local to this test gives a registry that no other code can have filled, which the
    // first lookup relies on.
    struct OtherNode {};
    auto& registry = view_registry<OtherNode, int>();
    EXPECT_THROW(registry.find(name_t("row")), std::runtime_error);
    registry.enroll(name_t("row"), {{}, true, rowAttributes()});
    auto& again = view_registry<OtherNode, int>();
    EXPECT_EQ(&registry, &again);
    EXPECT_TRUE(again.is_container(name_t("row")));
}

}  // namespace
