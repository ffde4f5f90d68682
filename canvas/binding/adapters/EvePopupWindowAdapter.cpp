/*
 * Builds a popup window control from a parameter dictionary, fills it with a nested layout and
 * keeps the picture it shows. The constructor does the assembly in one pass: it sets up the
 * control, attaches and registers it with the token's view holder, then asks build_content for the
 * nested view, whose text comes through open_source. Later calls work on that finished control:
 * display swaps the stored picture and asks for a redraw, measure reports the size and place
 * applies the bounds.
 */
#include "canvas_binding_adapters/eve/EvePopupWindowAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding/eve/EveRoots.h"
#include "canvas_binding/eve/EveSession.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ResourceNames.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_binding_adapters/eve/AdapterText.h"
#include "canvas_core/Guid.h"
#include "canvas_core/TextConversion.h"
#include "canvas_nodes/RectT.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace zeladameve {

UI_EvePopupWindowAdapter::UI_EvePopupWindowAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                                   const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new controls::UI_PopupWindow) {
    picture_handler = picture_supply_handler();
    control->SetPictureSupplyHandler(picture_handler);
    control->SetWantsFocus(wants_focus);
    control->SetName(zelcore::utf16_to_utf8(identifier));
    control->SetDrawDivider(true);
    // When the lookup reports no show_border, neither border mode is set: the control keeps its
    // own border setting and the divider turned on above.
    bool show_border = true;
    if (get_bool_parameter(parameters, tolvo::name_t("show_border"), show_border)) {
        if (show_border) {
            control->SetDisplayBorderAlways();
            control->SetDrawDivider(true);
        } else {
            control->SetDisplayBorderNever();
            control->SetDrawDivider(false);
            control->SetDrawDivider(true);
        }
    }
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    UI_EveViewHolder& holder = *token.view_holder;
    holder.attach_to_parent(control.get(), parent);
    holder.register_node(identifier, control.get());
    // The source stays empty without the key; open_source answers null for that, and the popup is
    // then made without content.
    std::string source;
    dictionary_get_std_string(parameters, tolvo::name_t("eve_source"), source);
    if (zelui::ui::UI_Node* content = build_content(token, source)) control->SetContent(content);
    control->SetVisible(true);
    if (set_as_focused) holder.set_focus_node(control.get());
    make_view_label(*this, holder, parent, true);
}

// A resource provider takes precedence over the directory. If one is set and gives no bytes for
// the name, the result is null and the directory is not tried. Callers must accept null for an
// empty name, an unresolved name or a file that does not open.
std::unique_ptr<std::istream> UI_EvePopupWindowAdapter::open_source(const std::string& source) {
    if (source.empty()) return nullptr;
    if (resource_provider) {
        const std::vector<std::uint8_t> bytes = resource_provider(tolvo::name_t(source.c_str()));
        if (bytes.empty()) return nullptr;
        // The bytes are copied into the stream's own string, because the vector ends with this
        // block while the stream is still to be read.
        return std::make_unique<std::istringstream>(std::string(bytes.begin(), bytes.end()));
    }
    if (!resource_directory) return nullptr;
    const std::optional<std::filesystem::path> path = resolve_resource_name(*resource_directory, source);
    if (!path) return nullptr;
    auto file = std::make_unique<std::ifstream>(*path, std::ios::binary);
    if (!*file) return nullptr;
    return file;
}

zelui::ui::UI_Node* UI_EvePopupWindowAdapter::build_content(const FactoryToken& token, const std::string& source) {
    std::unique_ptr<std::istream> in = open_source(source);
    if (!in) return nullptr;
    // A fresh GUID names each nested layout, so two popups built from the same source do not share
    // a name.
    const std::wstring nested_name = zelcore::guid_to_string(zelcore::generate_guid());
    UI_ZELEveRoot* root = build_nested_eve_layout(*in, nested_name, token, resource_directory ? *resource_directory : L"",
                                                  supplier);
    if (!root) return nullptr;
    // The holder goes before the root object it names.
    token.view_holder->add_cleanup([root] { remove_eve_view_holder(root); });
    // Nothing else here deletes the root, so it lives until the outer view holder runs its
    // cleanups; the raw node returned below depends on that.
    token.view_holder->add_cleanup([root] { delete root; });
    return root->root_node().get();
}

// A dictionary is taken as the complete picture set. A single value becomes a set with one entry,
// so the name "ok" is stored as normal = "ok", with the name turned into a std::string first.
void UI_EvePopupWindowAdapter::display(const tolvo::any_regular_t& value) {
    if (value.is_type<tolvo::dictionary_t>()) {
        image = value;
    } else {
        tolvo::dictionary_t set;
        set[tolvo::name_t("normal")] = value.is_type<tolvo::name_t>()
                                           ? tolvo::any_regular_t(std::string(value.cast<tolvo::name_t>().c_str()))
                                           : value;
        image = tolvo::any_regular_t(set);
    }
    has_image = true;
    control->Invalidate(nullptr);
}

// Fractions are rounded up so the control is not cut off: an ideal width of 30.2 gives 31. The
// control's own size must be in the extents before measure_with_label works on them.
void UI_EvePopupWindowAdapter::measure(tolvo::extents_t& extents) {
    const zelui::ui::RectF size = control->IdealSize();
    extents.horizontal().length = static_cast<long>(std::ceil(size.width));
    extents.vertical().length = static_cast<long>(std::ceil(size.height));
    measure_with_label(*this, extents, control->GetFontSize());
}

void UI_EvePopupWindowAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

}  // namespace zeladameve
