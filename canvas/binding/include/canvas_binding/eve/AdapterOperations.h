#pragma once

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/ControlMessages.h"
#include "canvas_controls/MessageFunctionAdapter.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/UI_Node.h"
#include "canvas_values/AnyRegularT.h"
#include "canvas_values/DictionaryT.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace zeladameve {

// The handler a control keeps for one member of an adapter: the control's
// message is cast to the member's class (a message of another class is
// reported) and handed to the member.
template <typename Message, typename Base, typename Adapter>
std::shared_ptr<std::function<void(Base&)>> make_shared_handler(Adapter* adapter, void (Adapter::*member)(Message&)) {
    return zelui::ui::MessageFunctionAdapter<Message, Base>::Handler([adapter, member](Message* message) {
        if (message) (adapter->*member)(*message);
    });
}

// A control's node message as a control message; any other class is reported
// and nothing is called.
std::function<void(zelui::ui::MessageT<zelui::ui::UI_Node>&)>
forward_control_message(std::function<void(zelui::ui::UI_ControlMessage&)> function);

// The adapter's control as its concrete class; a null node or one of another
// class is reported as an invalid type conversion and gives null.
template <typename Control>
Control* control_cast(zelui::ui::UI_Node* node) {
    return zelui::ui::CheckedControlCast<Control>(node);
}

// The adapter's tool tip, localized, on the node; an empty one leaves the node's.
void apply_tool_tip(const UI_EveNodeAdapterBase& adapter, zelui::ui::CountedRef<zelui::ui::UI_Node> node);

class UI_EveViewHolder;
struct WidgetNode;

// The last steps of an adapter's construction: the control shown, handed to the
// holder as its focus node when the view asks, hung under its parent and
// registered under the identifier.
void finish_construction(const UI_EveNodeAdapterBase& adapter, UI_EveViewHolder& holder, zelui::ui::UI_Node& control,
                         const WidgetNode& parent);

// A picture button hung under its parent, as large as its picture, named and
// given the tool tip.
void hang_picture_button(const UI_EveNodeAdapterBase& adapter, UI_EveViewHolder& holder, const WidgetNode& parent,
                         zelui::ui::UI_PictureButton& button);
// The control's current size, each side rounded up, with the label step.
void measure_control_bounds(UI_EveNodeAdapterBase& adapter, zelui::ui::UI_Node& control, tolvo::extents_t& extents,
                            float label_font_size = 11.0f);

// The number as the format shows it.
std::string& format_number_text(std::string& result, const std::string& format, double number);

// Grows the capacity to at least twice its old size when the text outgrows it.
template <typename Text>
void append_text(Text& text, const Text& more) {
    const std::size_t combined = text.size() + more.size();
    if (combined > text.capacity()) text.reserve(std::max(2 * text.capacity(), combined));
    text.append(more);
}

// The entries of the preset dictionaries.
std::pair<tolvo::name_t, tolvo::dictionary_t> name_dictionary_pair(tolvo::name_t name,
                                                                   const tolvo::dictionary_t& dictionary);
void insert_name_dictionary_pair(tolvo::dictionary_t& into, const std::pair<tolvo::name_t, tolvo::dictionary_t>& pair);
std::pair<tolvo::name_t, tolvo::array_t> name_array_pair(tolvo::name_t name, const tolvo::array_t& array);
void insert_name_array_pair(tolvo::dictionary_t& into, const std::pair<tolvo::name_t, tolvo::array_t>& pair);
void insert_name_text_pair(tolvo::dictionary_t& into, tolvo::name_t name, const std::string& text);
void append_array(tolvo::array_t& into, const tolvo::array_t& more);

}  // namespace zeladameve
