/*
 * Overwrites layout attributes with the values a view's parameter dictionary holds. Each helper
 * gets the value of one key, or null when the key is absent, and then leaves the attributes as the
 * caller set them, so defaults show through. The mask, balance and placement helpers all write the
 * suppress flags, so their order decides the result. A bad_cast from one key leaves the keys
 * handled before it applied.
 */
#include "canvas_eve/ApplyLayoutParameters.h"

#include "LayoutArithmetic.h"
#include "canvas_eve/LayoutNames.h"
#include "canvas_values/AnyRegularT.h"

#include <typeinfo>

namespace tolvo {
inline namespace version_1 {

namespace {

// The pointer leads into the dictionary, so it is good only while the dictionary keeps that entry.
const any_regular_t* findKey(const dictionary_t& parameters, const char* key) {
    const auto found = parameters.find(name_t(key));
    return found == parameters.end() ? nullptr : &found->second;
}

// The names of an array value; bad_cast before anything changes when the
// value or one element is of another kind.
std::vector<name_t> namesOf(const any_regular_t& value) {
    const array_t& array = value.cast<array_t>();
    std::vector<name_t> names;
    for (const any_regular_t& element : array) names.push_back(element.cast<name_t>());
    return names;
}

struct GuideFlags {
    bool label = false;
    bool baseline = false;
};

// Names other than the two are ignored, and an empty array gives two false flags, which is not the
// same as an absent key.
GuideFlags guideFlagsOf(const any_regular_t& value) {
    GuideFlags flags;
    for (const name_t& name : namesOf(value)) {
        if (name == name_t("guide_label")) flags.label = true;
        if (name == name_t("guide_baseline")) flags.baseline = true;
    }
    return flags;
}

// A name that is not an alignment leaves the field as it was; a value that is not a name throws.
void applyAlignment(const any_regular_t* value, AlignmentKind& field) {
    if (!value) return;
    if (const auto kind = findAlignmentName(value->cast<name_t>())) field = *kind;
}

// This form of cast reports failure by its answer, so an indent that is not a number is ignored
// instead of thrown on.
void applyIndent(const any_regular_t* value, layout_attributes_t& layout) {
    double number = 0;
    if (value && value->cast(number)) layout.indent = truncateToLength(number);
}

// Both flags are written, so a mask that names only guide_label also clears the vertical suppress
// flag a default may have set.
void applyGuideMask(const any_regular_t* value, layout_attributes_t& layout) {
    if (!value) return;
    const GuideFlags flags = guideFlagsOf(*value);
    layout.slice[kVertical].suppress = flags.baseline;
    layout.slice[kHorizontal].suppress = flags.label;
}

void applyGuideBalance(const any_regular_t* value, layout_attributes_t& layout) {
    if (!value) return;
    const GuideFlags flags = guideFlagsOf(*value);
    layout.slice[kVertical].balance = flags.baseline;
    layout.slice[kHorizontal].balance = flags.label;
    // A balanced orientation's guides are the container's own, not its parent's.
    if (flags.baseline) layout.slice[kVertical].suppress = true;
    if (flags.label) layout.slice[kHorizontal].suppress = true;
}

void applyPlacement(const any_regular_t* value, bool hasGuideMask, layout_attributes_t& layout) {
    if (!value) return;
    if (const auto kind = findPlacementName(value->cast<name_t>())) layout.placement = *kind;
    // Tests the resulting placement, so a layout that was a row already counts even when the name
    // is unknown. An explicit guide_mask wins over this clearing.
    if (layout.placement == PlacementKind::Row && !hasGuideMask) layout.slice[kVertical].suppress = false;
}

void applySpacing(const any_regular_t* value, layout_attributes_t& layout) {
    if (!value) return;
    if (value->is_type<array_t>()) {
        // The gaps are collected first, so a bad element throws before the spacing changes. Slot 0
        // is not a gap from the array: [5, 8] gives three slots, with 5 in slot 1 and 8 in slot 2.
        std::vector<long> gaps;
        for (const any_regular_t& element : value->cast<array_t>())
            gaps.push_back(truncateToLength(element.cast<double>()));
        layout.spacing.resize(gaps.size() + 1, 0);
        for (std::size_t i = 0; i != gaps.size(); ++i) layout.spacing[i + 1] = gaps[i];
        return;
    }
    // A single number changes slot 1 alone; further slots from a longer default list keep their
    // values.
    double number = 0;
    if (!value->cast(number)) return;
    // An earlier empty array leaves one element; the gap still has its slot.
    if (layout.spacing.size() < 2) layout.spacing.resize(2, 0);
    layout.spacing[1] = truncateToLength(number);
}

// An array is read as top, left, bottom, right, and elements past the fourth are ignored: [1, 2,
// 3, 4] gives vertical {1, 3} and horizontal {2, 4}. Nothing is stored until all four have
// converted.
void applyMargin(const any_regular_t* value, layout_attributes_t& layout) {
    if (!value) return;
    long top, left, bottom, right;
    if (value->is_type<array_t>()) {
        const array_t& array = value->cast<array_t>();
        // Too short an array is as wrong as a value of another kind.
        if (array.size() < 4) throw bad_cast(typeid(array_t), typeid(double[4]));
        top = truncateToLength(array[0].cast<double>());
        left = truncateToLength(array[1].cast<double>());
        bottom = truncateToLength(array[2].cast<double>());
        right = truncateToLength(array[3].cast<double>());
    } else {
        top = left = bottom = right = truncateToLength(value->cast<double>());
    }
    layout.slice[kVertical].margin = {top, bottom};
    layout.slice[kHorizontal].margin = {left, right};
}

}  // namespace

void apply_layout_parameters(layout_attributes_t& layout, const dictionary_t& parameters) {
    applyIndent(findKey(parameters, "indent"), layout);
    applyAlignment(findKey(parameters, "horizontal"), layout.slice[kHorizontal].alignment);
    applyAlignment(findKey(parameters, "vertical"), layout.slice[kVertical].alignment);
    // Kept in a variable because applyPlacement has to know whether the key was present, not what
    // it held.
    const any_regular_t* guideMask = findKey(parameters, "guide_mask");
    applyGuideMask(guideMask, layout);
    applyGuideBalance(findKey(parameters, "guide_balance"), layout);
    applyPlacement(findKey(parameters, "placement"), guideMask != nullptr, layout);
    applyAlignment(findKey(parameters, "child_horizontal"), layout.slice[kHorizontal].child_alignment);
    applyAlignment(findKey(parameters, "child_vertical"), layout.slice[kVertical].child_alignment);
    applySpacing(findKey(parameters, "spacing"), layout);
    applyMargin(findKey(parameters, "margin"), layout);
}

}  // namespace version_1
}  // namespace tolvo
