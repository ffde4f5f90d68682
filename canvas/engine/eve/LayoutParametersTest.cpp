/*
 * Checks how layout parameters given as a dictionary change a layout_attributes_t, and which names
 * and defaults that relies on. Small helpers wrap plain values as any_regular_t, so that a
 * dictionary fits on one line of a table. Accepted parameters run through applied, which works on
 * a copy; the failing ones call apply_layout_parameters directly, because the record has to be
 * looked at after the throw.
 */
#include "canvas_eve/ApplyLayoutParameters.h"
#include "canvas_eve/ContainerAttributes.h"
#include "canvas_eve/LayoutNames.h"
#include "canvas_values/DictionaryT.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tolvo;

namespace {

using A = AlignmentKind;

any_regular_t names(std::initializer_list<const char*> texts) {
    array_t array;
    for (const char* text : texts) array.push_back(any_regular_t(name_t(text)));
    return any_regular_t(std::move(array));
}

any_regular_t numbers(std::initializer_list<double> values) {
    array_t array;
    for (double value : values) array.push_back(any_regular_t(value));
    return any_regular_t(std::move(array));
}

// Alignment and placement keys accept a name_t; a bare string, as in the wrong placement case
// further down, throws.
any_regular_t name(const char* text) { return any_regular_t(name_t(text)); }

// start is taken by value, so the caller's record keeps its state.
layout_attributes_t applied(const dictionary_t& parameters, layout_attributes_t start = {}) {
    apply_layout_parameters(start, parameters);
    return start;
}

TEST(LayoutNames, EveryNameSelectsItsKindWhateverTheOrientation) {
    // Both spellings of a direction give the same kind, which is why the vertical key can take
    // align_left.
    const std::pair<const char*, A> alignments[] = {
        {"align_left", A::Forward},   {"align_top", A::Forward},   {"align_right", A::Reverse},
        {"align_bottom", A::Reverse}, {"align_center", A::Center}, {"align_proportional", A::Proportional},
        {"align_fill", A::Fill},
    };
    for (const auto& [text, kind] : alignments) EXPECT_EQ(findAlignmentName(name_t(text)), kind) << text;
    EXPECT_EQ(findPlacementName(name_t("place_column")), PlacementKind::Column);
    EXPECT_EQ(findPlacementName(name_t("place_row")), PlacementKind::Row);
    EXPECT_EQ(findPlacementName(name_t("place_overlay")), PlacementKind::Overlay);
    // Names outside a table give an empty optional; the last check shows that alignment names are
    // not found among placements.
    EXPECT_FALSE(findAlignmentName(name_t("align_middle")));
    EXPECT_FALSE(findPlacementName(name_t("place_leaf")));
    EXPECT_FALSE(findPlacementName(name_t("align_left")));
}

TEST(LayoutParameters, DefaultsOfARecordAndOfTheLayoutOnlyContainers) {
    const layout_attributes_t plain;
    // Slot 0 is the gap before the first child, so children stand 10 apart with nothing ahead of
    // the first.
    EXPECT_EQ(plain.spacing, (std::vector<long>{0, 10}));
    EXPECT_TRUE(plain.creating);
    EXPECT_EQ(plain.placement, PlacementKind::Leaf);
    for (const auto& slice : plain.slice) {
        EXPECT_EQ(slice.alignment, A::Default);
        EXPECT_EQ(slice.child_alignment, A::Forward);
        EXPECT_FALSE(slice.suppress || slice.balance);
    }
    // Of the three, only the column starts with a suppressed direction, the vertical one. They
    // differ from a plain record in not creating.
    const struct {
        layout_attributes_t attributes;
        PlacementKind placement;
        bool suppressVertical;
    } containers[] = {{rowAttributes(), PlacementKind::Row, false},
                      {columnAttributes(), PlacementKind::Column, true},
                      {overlayAttributes(), PlacementKind::Overlay, false}};
    for (const auto& c : containers) {
        EXPECT_EQ(c.attributes.placement, c.placement);
        EXPECT_EQ(c.attributes.slice[kVertical].suppress, c.suppressVertical);
        EXPECT_FALSE(c.attributes.slice[kHorizontal].suppress);
        EXPECT_FALSE(c.attributes.creating);
        EXPECT_EQ(c.attributes.spacing, plain.spacing);
    }
}

// One row of the table below: parameters are applied to start, and check looks at the result. An
// empty start stands for the defaults.
struct ParameterCase {
    const char* name;
    dictionary_t parameters;
    layout_attributes_t start;
    // Each lambda has a type of its own; std::function lets them share one field.
    std::function<void(const layout_attributes_t&)> check;
};

TEST(LayoutParameters, EachKeySetsItsAttributes) {
    // The indent rows pin the conversion: 2.9 gives 2 and -2.9 gives -2, where rounding down would
    // give -3, and 1e30 stops at 2147483647.
    const ParameterCase cases[] = {
        {"indent truncates toward zero",
         {{name_t("indent"), any_regular_t(2.9)}},
         {},
         [](const auto& l) { EXPECT_EQ(l.indent, 2); }},
        {"negative indent",
         {{name_t("indent"), any_regular_t(-2.9)}},
         {},
         [](const auto& l) { EXPECT_EQ(l.indent, -2); }},
        {"indent of another kind is ignored",
         {{name_t("indent"), any_regular_t("wide")}},
         {},
         [](const auto& l) { EXPECT_EQ(l.indent, 0); }},
        {"indent beyond the range saturates",
         {{name_t("indent"), any_regular_t(1e30)}},
         {},
         [](const auto& l) { EXPECT_EQ(l.indent, 2147483647L); }},
        {"vertical name of a horizontal kind",
         {{name_t("vertical"), name("align_left")}},
         {},
         [](const auto& l) { EXPECT_EQ(l.slice[kVertical].alignment, A::Forward); }},
        {"unknown alignment name changes nothing",
         {{name_t("horizontal"), name("align_middle")}},
         {},
         [](const auto& l) { EXPECT_EQ(l.slice[kHorizontal].alignment, A::Default); }},
        {"child alignments",
         {{name_t("child_horizontal"), name("align_fill")}, {name_t("child_vertical"), name("align_center")}},
         {},
         [](const auto& l) {
             // These are stored apart from the view's own alignment and serve children left at
             // Default.
             EXPECT_EQ(l.slice[kHorizontal].child_alignment, A::Fill);
             EXPECT_EQ(l.slice[kVertical].child_alignment, A::Center);
         }},
        {"guide_mask sets the named orientations",
         {{name_t("guide_mask"), names({"guide_label", "other"})}},
         columnAttributes(),
         [](const auto& l) {
             // The mask replaces both flags: guide_label sets the horizontal one, the column's
             // vertical one is cleared because guide_baseline is missing, and the unknown name is
             // passed over.
             EXPECT_TRUE(l.slice[kHorizontal].suppress);
             EXPECT_FALSE(l.slice[kVertical].suppress);
         }},
        {"guide_balance of the label also suppresses it",
         {{name_t("guide_balance"), names({"guide_label"})}},
         {},
         [](const auto& l) {
             // Balancing sets two flags in the label's direction and leaves the other direction
             // unbalanced. The next row shows that an empty guide_mask does not take the
             // suppression back.
             EXPECT_TRUE(l.slice[kHorizontal].balance);
             EXPECT_TRUE(l.slice[kHorizontal].suppress);
             EXPECT_FALSE(l.slice[kVertical].balance);
         }},
        {"guide_balance with an empty guide_mask",
         {{name_t("guide_balance"), names({"guide_label"})}, {name_t("guide_mask"), names({})}},
         {},
         [](const auto& l) { EXPECT_TRUE(l.slice[kHorizontal].suppress); }},
        {"place_row without guide_mask clears vertical suppression",
         {{name_t("placement"), name("place_row")}},
         columnAttributes(),
         [](const auto& l) {
             // The column's starting suppression is dropped on becoming a row, unless the mask
             // names guide_baseline, as a later row checks.
             EXPECT_EQ(l.placement, PlacementKind::Row);
             EXPECT_FALSE(l.slice[kVertical].suppress);
         }},
        {"place_row with an empty guide_mask",
         {{name_t("placement"), name("place_row")}, {name_t("guide_mask"), names({})}},
         columnAttributes(),
         [](const auto& l) { EXPECT_FALSE(l.slice[kVertical].suppress || l.slice[kHorizontal].suppress); }},
        {"place_row keeps a masked baseline",
         {{name_t("placement"), name("place_row")}, {name_t("guide_mask"), names({"guide_baseline"})}},
         {},
         [](const auto& l) { EXPECT_TRUE(l.slice[kVertical].suppress); }},
        {"place_column keeps vertical suppression",
         {{name_t("placement"), name("place_column")}},
         columnAttributes(),
         [](const auto& l) { EXPECT_TRUE(l.slice[kVertical].suppress); }},
        {"spacing array",
         {{name_t("spacing"), numbers({4, 8})}},
         {},
         [](const auto& l) {
             // The list gets a leading 0 for the first child, so 4 and 8 land in slots 1 and 2. An
             // empty array leaves just that 0.
             EXPECT_EQ(l.spacing, (std::vector<long>{0, 4, 8}));
         }},
        {"spacing number",
         {{name_t("spacing"), any_regular_t(6.0)}},
         {},
         [](const auto& l) {
             // A single number lands in slot 1, and prepareContainer repeats this last gap for
             // further children.
             EXPECT_EQ(l.spacing, (std::vector<long>{0, 6}));
         }},
        {"empty spacing array",
         {{name_t("spacing"), numbers({})}},
         {},
         [](const auto& l) { EXPECT_EQ(l.spacing, (std::vector<long>{0})); }},
        {"spacing of another kind is ignored",
         {{name_t("spacing"), any_regular_t("wide")}},
         {},
         [](const auto& l) {
             // A wrong value for the whole key leaves the default, whereas a wrong element inside
             // an array throws.
             EXPECT_EQ(l.spacing, (std::vector<long>{0, 10}));
         }},
        {"margin number",
         {{name_t("margin"), any_regular_t(3.0)}},
         {},
         [](const auto& l) {
             EXPECT_EQ(l.slice[kHorizontal].margin, (long_pair_t{3, 3}));
             EXPECT_EQ(l.slice[kVertical].margin, (long_pair_t{3, 3}));
         }},
        {"margin array is top, left, bottom, right",
         {{name_t("margin"), numbers({1, 2, 3, 4})}},
         {},
         [](const auto& l) {
             // The order goes round the box from the top, so vertical takes elements 0 and 2,
             // horizontal 1 and 3.
             EXPECT_EQ(l.slice[kVertical].margin, (long_pair_t{1, 3}));
             EXPECT_EQ(l.slice[kHorizontal].margin, (long_pair_t{2, 4}));
         }},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(applied(c.parameters, c.start));
    }
}

// Starting from {0} there is no slot 1 to overwrite, so the number has to add one.
TEST(LayoutParameters, SpacingNumberAfterAnEmptyArrayStillHasItsSlot) {
    layout_attributes_t l;
    l.spacing = {0};
    apply_layout_parameters(l, {{name_t("spacing"), any_regular_t(6.0)}});
    EXPECT_EQ(l.spacing, (std::vector<long>{0, 6}));
}

// Each wrong value fails as bad_cast; keys read before it stay applied and the
// failing key changes nothing.
TEST(LayoutParameters, WrongValueTypesFailAndKeepEarlierKeys) {
    // Margin arrays of three numbers or none fail, although an empty spacing array is accepted.
    const std::pair<const char*, dictionary_t> cases[] = {
        {"alignment not a name", {{name_t("horizontal"), any_regular_t(1.0)}}},
        {"placement not a name", {{name_t("placement"), any_regular_t("place_row")}}},
        {"guide_mask not an array", {{name_t("guide_mask"), name("guide_label")}}},
        {"guide_mask element not a name", {{name_t("guide_mask"), numbers({1})}}},
        {"guide_balance element not a name", {{name_t("guide_balance"), numbers({1})}}},
        {"spacing element not a number", {{name_t("spacing"), names({"wide"})}}},
        {"margin not a number", {{name_t("margin"), any_regular_t("wide")}}},
        {"margin element not a number", {{name_t("margin"), names({"a", "b", "c", "d"})}}},
        {"margin array of three", {{name_t("margin"), numbers({1, 2, 3})}}},
        {"margin array empty", {{name_t("margin"), numbers({})}}},
    };
    for (const auto& [label, wrong] : cases) {
        SCOPED_TRACE(label);
        dictionary_t parameters = wrong;
        // The added indent is read before the failing key, so its 4 has to survive the throw.
        parameters.insert(name_t("indent"), any_regular_t(4.0));
        // Starting from a column makes a lost vertical suppression visible: a guide_mask that
        // cleared the flags before reading its elements would fail the check below.
        layout_attributes_t l = columnAttributes();
        EXPECT_THROW(apply_layout_parameters(l, parameters), std::bad_cast);
        EXPECT_EQ(l.indent, 4);
        EXPECT_EQ(l.spacing, (std::vector<long>{0, 10}));
        EXPECT_EQ(l.slice[kVertical].margin, (long_pair_t{0, 0}));
        EXPECT_EQ(l.slice[kHorizontal].alignment, A::Default);
        EXPECT_TRUE(l.slice[kVertical].suppress);
        EXPECT_FALSE(l.slice[kHorizontal].suppress);
    }
}

}  // namespace
