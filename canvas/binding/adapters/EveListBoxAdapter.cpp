#include "canvas_binding_adapters/eve/EveListBoxAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_binding_adapters/eve/AdapterMeasure.h"
#include "canvas_core/TextConversion.h"
#include "canvas_nodes/RectT.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zeladameve {

UI_EveListBoxAdapter::UI_EveListBoxAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                           const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters) {
    std::string orientation = "horizontal";
    std::string use_checkboxes = "false";
    dictionary_get_std_string(parameters, tolvo::name_t("orientation"), orientation);
    dictionary_get_std_string(parameters, tolvo::name_t("useCheckboxes"), use_checkboxes);
    control = zelui::ui::CountedRef<zelui::ui::UI_ListBox>(
        new zelui::ui::UI_ListBox(orientation == "horizontal", use_checkboxes == "true", false));
    // The value is a run of indices, so more than one item may be selected.
    control->multipleSelection = true;
    control->SetName(zelcore::utf16_to_utf8(identifier));
    UI_EveViewHolder& holder = *token.view_holder;
    holder.attach_to_parent(control.get(), parent);
    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    // The rows live in the inner scrolling view, which the list box does not make itself.
    control->BuildInnerView();
    control->LayoutItems();
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    control->SetChangeHandler([this] { selection_changed(); });
    control->SetVisible(true);
    holder.register_node(identifier, control.get());
}

void UI_EveListBoxAdapter::display(const selection_t& value) {
    if (value == last_value && last_value_applied) return;
    // Until the whole run is selected the list shows neither the value
    // before nor this one, and showing either again must select it anew.
    last_value_applied = false;
    // Showing the cell's value is no choice of the user's, even when a
    // selection fails part way.
    struct Displaying {
        bool& flag;
        explicit Displaying(bool& f) : flag(f) { flag = true; }
        ~Displaying() { flag = false; }
    } displaying_now(displaying);
    control->SelectItemAtIndex(value.first, true);
    // The run comes from a cell, which may name rows far past the last one.
    const std::uint64_t end = std::min<std::uint64_t>(value.second, control->GetItemCount());
    for (std::uint64_t i = std::uint64_t(value.first) + 1; i < end; ++i)
        control->SelectItemAtIndex(static_cast<std::size_t>(i), false);
    last_value = value;
    last_value_applied = true;
}

void UI_EveListBoxAdapter::selection_changed() {
    if (displaying) return;
    const std::set<unsigned> selection = control->GetSelection();
    if (selection.empty()) return;
    last_value = {*selection.begin(), *selection.rbegin() + 1};
    last_value_applied = true;
    if (setter) setter(last_value);
}

void UI_EveListBoxAdapter::measure(tolvo::extents_t& extents) { measure_bounds_only(*control, extents); }

void UI_EveListBoxAdapter::place(const tolvo::place_data_t& place) { control->SetBounds(place_with_label(*this, place)); }

}  // namespace zeladameve
