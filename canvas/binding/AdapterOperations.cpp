/*
 * Holds the steps that the widget code shares when it builds a view: measuring a control, hanging
 * it under its parent, making it findable by its identifier, and giving it a tool tip. A second
 * group carries values: it formats numbers as text and puts dictionaries, arrays and texts into a
 * dictionary under a name. The functions keep no state of their own; what they change is the
 * holder, control or container passed in.
 */
#include "canvas_binding/eve/AdapterOperations.h"

#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_core/TextConversion.h"
#include "canvas_locale/NumberFormatterT.h"

#include <cmath>

namespace zeladameve {

// The button takes the size of its picture, with its origin at 0, 0. Unlike finish_construction,
// this neither registers the button with the holder nor sets its visibility or focus.
void hang_picture_button(const UI_EveNodeAdapterBase& adapter, UI_EveViewHolder& holder, const WidgetNode& parent,
                         zelui::ui::UI_PictureButton& button) {
    holder.attach_to_parent(&button, parent);
    const zelcore::geom::RectT<int> picture = button.GetPictureBounds();
    button.SetBounds({0, 0, float(picture.width), float(picture.height)});
    button.SetName(zelcore::utf16_to_utf8(adapter.identifier));
    apply_tool_tip(adapter, zelui::ui::CountedRef<zelui::ui::UI_Node>(&button));
}

// Fractions are rounded up so that the control is not cut off: a width of 20.2 becomes 21. The
// extents must be filled in first, because measure_with_label is handed them next.
void measure_control_bounds(UI_EveNodeAdapterBase& adapter, zelui::ui::UI_Node& control, tolvo::extents_t& extents,
                            float label_font_size) {
    const zelui::ui::RectF bounds = control.GetBounds(false);
    extents.horizontal().length = static_cast<long>(std::ceil(bounds.width));
    extents.vertical().length = static_cast<long>(std::ceil(bounds.height));
    measure_with_label(adapter, extents, label_font_size);
}

// The control becomes the holder's focus node only if the adapter asks for it, and is registered
// under the adapter's identifier.
void finish_construction(const UI_EveNodeAdapterBase& adapter, UI_EveViewHolder& holder, zelui::ui::UI_Node& control,
                         const WidgetNode& parent) {
    control.SetVisible(true);
    if (adapter.set_as_focused) holder.set_focus_node(&control);
    holder.attach_to_parent(&control, parent);
    holder.register_node(adapter.identifier, &control);
}

// Adapts a handler for control messages to the general message type. The handler is moved into the
// returned function and lives as long as that does.
std::function<void(zelui::ui::MessageT<zelui::ui::UI_Node>&)>
forward_control_message(std::function<void(zelui::ui::UI_ControlMessage&)> function) {
    return [function = std::move(function)](zelui::ui::MessageT<zelui::ui::UI_Node>& message) {
        // The pointer form of the cast gives null for another kind of message, which is then
        // reported and dropped without calling the handler.
        auto* control = dynamic_cast<zelui::ui::UI_ControlMessage*>(&message);
        if (!control) {
            zelui::ui::reportInvalidNodeCast();
            return;
        }
        function(*control);
    };
}

// An empty text or a null node leaves the node as it is. The text is copied first because
// localizing rewrites it in place and the adapter is const.
void apply_tool_tip(const UI_EveNodeAdapterBase& adapter, zelui::ui::CountedRef<zelui::ui::UI_Node> node) {
    if (adapter.alternate_text.empty() || !node) return;
    std::wstring text = adapter.alternate_text;
    localize_text_in_place(text);
    node->SetToolTip(std::u16string(text.begin(), text.end()));
}

// Returns the caller's own string, so the reference is good for as long as that string is.
std::string& format_number_text(std::string& result, const std::string& format, double number) {
    result = tolvo::formatter_format_number(tolvo::any_regular_t(number), format);
    return result;
}

// The pair holds its own copy of the dictionary, so the source may change or go away before the
// pair is inserted.
std::pair<tolvo::name_t, tolvo::dictionary_t> name_dictionary_pair(tolvo::name_t name,
                                                                   const tolvo::dictionary_t& dictionary) {
    return {name, dictionary};
}

void insert_name_dictionary_pair(tolvo::dictionary_t& into,
                                 const std::pair<tolvo::name_t, tolvo::dictionary_t>& pair) {
    into.insert(pair.first, tolvo::any_regular_t(pair.second));
}

std::pair<tolvo::name_t, tolvo::array_t> name_array_pair(tolvo::name_t name, const tolvo::array_t& array) {
    return {name, array};
}

void insert_name_array_pair(tolvo::dictionary_t& into, const std::pair<tolvo::name_t, tolvo::array_t>& pair) {
    into.insert(pair.first, tolvo::any_regular_t(pair.second));
}

void insert_name_text_pair(tolvo::dictionary_t& into, tolvo::name_t name, const std::string& text) {
    into.insert(name, tolvo::any_regular_t(text));
}

// The two must be different arrays, since one is walked while the other grows.
void append_array(tolvo::array_t& into, const tolvo::array_t& more) {
    for (const tolvo::any_regular_t& value : more) into.push_back(value);
}

}  // namespace zeladameve
