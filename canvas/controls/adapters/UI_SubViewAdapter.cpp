/*
 * Stores and restores a sub view's child layout switch and its edge constraints, which share one
 * byte with a bit per rule. Constraints come in two forms, a nested flag set and six separate
 * bools; reading accepts both, and there is a writer for each. One table ties the bool keys to
 * their bits, so the older reader and writer cannot drift apart. The transform sub view's adapter
 * adds only a name and a default size, and creates a plain sub view.
 */
#include "canvas_adapters/AdapterValues.h"
#include "canvas_adapters/BaseAdapters.h"

#include "canvas_binding/CanvasErrors.h"
#include "canvas_core/proplist/PropList.h"
#include "canvas_nodes/UI_SubView.h"

#include <boost/numeric/conversion/cast.hpp>

#include <array>

namespace zelui::ui {

using zelcore::proplist::PropList;
using zelcore::proplist::PropType;

namespace {

// The older form of the edge constraints, still found in archived dialogs.
struct ConstraintKey {
    const char* key;
    std::uint8_t bit;
};

// The key strings are part of the archived format: renaming one makes the constraint silently read
// as unset in existing dialogs.
constexpr std::array<ConstraintKey, 6> kConstraintKeys{{
    {"BindLeftEdgeToParentRight", kLeftFollowsRight},
    {"BindTopEdgeToParentBottom", kTopFollowsBottom},
    {"BindRightEdgeToParentRight", kRightFollowsRight},
    {"BindBottomEdgeToParentBottom", kBottomFollowsBottom},
    {"CenterHorizontal", kCentreHorizontally},
    {"CenterVertical", kCentreVertically},
}};

std::uint8_t readConstraints(const PropList& list) {
    // The nested form takes precedence, and the bools are not consulted once it is present. An
    // entry that yields no nested list fails the requirement instead of falling back to them.
    if (list.GetValueType("Constraints") != PropType::None) {
        const PropList* nested = list.GetPropList("Constraints");
        tolvo::tamsel_canvas::canvas_require(nested != nullptr);
        // A value of 255 still fits the byte, while 256 makes the numeric_cast below throw.
        unsigned long bits = 0;
        nested->GetValue("constraints", bits);
        // Bits above the byte the view keeps are refused, not cut off.
        return boost::numeric_cast<std::uint8_t>(bits);
    }
    std::uint8_t bits = 0;
    for (const ConstraintKey& entry : kConstraintKeys) {
        bool set = false;
        list.GetValue(entry.key, set);
        // Bits accumulate: with only "CenterHorizontal" and "CenterVertical" true, the result is
        // kCentreHorizontally | kCentreVertically.
        if (set) bits |= entry.bit;
    }
    return bits;
}

}  // namespace

UI_SubViewAdapter::UI_SubViewAdapter(UI_NodeAdapterBase* nodeAdapter)
    : UI_NodeAdapterBase(u"zelui::ui::UI_SubView", nodeAdapter, true) {}

void UI_SubViewAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    CountedRef<UI_Node> held(node);
    AppendPropertyNames(names, {"LayoutChildren", "Constraints"});
}

void UI_SubViewAdapter::WriteWithOptions(UI_Node* node, PropList& list, bool) {
    CountedRef<UI_Node> held(node);
    // The cast answers null both for a null node and for a node of another class, so one test
    // covers both.
    auto* view = dynamic_cast<UI_SubView*>(node);
    if (!view) return;
    list.SetValue("LayoutChildren", (view->GetViewFlags() & kViewLaysOutChildren) != 0);
    WriteAdapterFlagSet(list, "Constraints", view->GetLayoutConstraints());
}

// The list must not already hold "Constraints", since Read would then take that entry and ignore
// the bools written here. Cleared bits are written as false, so all six keys are present.
void UI_SubViewAdapter::WriteWithOlderConstraints(UI_Node* node, PropList& list) {
    CountedRef<UI_Node> held(node);
    auto* view = dynamic_cast<UI_SubView*>(node);
    if (!view) return;
    list.SetValue("LayoutChildren", (view->GetViewFlags() & kViewLaysOutChildren) != 0);
    for (const ConstraintKey& entry : kConstraintKeys)
        list.SetValue(entry.key, (view->GetLayoutConstraints() & entry.bit) != 0);
}

void UI_SubViewAdapter::Read(UI_Node* node, const PropList& list) {
    CountedRef<UI_Node> held(node);
    auto* view = dynamic_cast<UI_SubView*>(node);
    if (!view) return;
    bool layoutChildren = false;
    list.GetValue("LayoutChildren", layoutChildren);
    // Converted before either setter runs, so a refused value leaves the view unchanged.
    const std::uint8_t constraints = readConstraints(list);
    view->SetLayoutChildren(layoutChildren);
    view->SetLayoutConstraints(constraints);
}

CountedRef<UI_Node> UI_SubViewAdapter::Create() { return CountedRef<UI_Node>(new UI_SubView()); }

UI_TransformSubViewAdapter::UI_TransformSubViewAdapter(UI_NodeAdapterBase* subViewAdapter)
    : UI_NodeAdapterBase(u"zelui::ui::UI_TransformSubView", subViewAdapter, true) {}

std::pair<float, float> UI_TransformSubViewAdapter::GetDefaultSize() { return {100.0f, 100.0f}; }

CountedRef<UI_Node> UI_TransformSubViewAdapter::Create() { return CountedRef<UI_Node>(new UI_SubView()); }

}  // namespace zelui::ui
