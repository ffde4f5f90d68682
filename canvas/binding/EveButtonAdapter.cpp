/*
 * Implements what a button adapter does whatever its look: it keeps a list of states, one per set
 * of modifier keys, and decides which is shown and which is run. Construction fills states and
 * modifier_mask from the parameters, and later lookups go through state_for. handle_key remembers
 * the modifiers it was last given, and a click runs the state for those, so a modified state runs
 * on a click only after a key event has reported its modifiers.
 */
#include "canvas_binding/eve/EveButtonAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveDialog.h"
#include "canvas_binding/eve/EveRootAdapters.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_core/TextConversion.h"

namespace zeladameve {

namespace {

constexpr tolvo::key_type kKeyReturn = 13;
constexpr tolvo::key_type kKeypadEnter = -13;
constexpr tolvo::key_type kKeyEscape = 27;

// Without items, or with an empty array, the state read from the button's own parameters becomes
// the single entry. The list is therefore never empty, which state_for needs for its fallback. An
// item that is not a dictionary makes the cast throw.
std::vector<button_state_t> read_states(const tolvo::dictionary_t& parameters) {
    const button_state_t top = read_button_state(parameters, button_state_t());
    std::vector<button_state_t> states;
    tolvo::array_t items;
    if (dictionary_get_array(parameters, tolvo::name_t("items"), items))
        for (const tolvo::any_regular_t& item : items)
            states.push_back(read_button_state(item.cast<tolvo::dictionary_t>(), top));
    if (states.empty()) states.push_back(top);
    return states;
}

}  // namespace

UI_EveButtonAdapter::UI_EveButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                         const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), states(read_states(parameters)) {
    get_bool_parameter(parameters, tolvo::name_t("default"), is_default);
    get_bool_parameter(parameters, tolvo::name_t("cancel"), is_cancel);
    // The union of the modifiers named by the states: states for 0x0C and 0x03 give 0x0F. It is
    // computed only here, so code that adds a state later must widen it too.
    for (const button_state_t& state : states) modifier_mask |= state.modifier_set;
    const button_state_t& first = default_button_state(states);
    name = zelcore::utf8_to_utf16(first.name);
    alternate_text = zelcore::utf8_to_utf16(first.alternate_text);
    if (label_text.empty() || !token.view_holder) return;
    // Localizes a copy, so label_text keeps the text as it was given.
    std::wstring label = label_text;
    localize_text_in_place(label);
    make_label(*this, *token.view_holder, parent, label);
}

// The lookups return const pointers into states, and the pointer difference turns one into an
// index, which gives a writable reference. That reference lasts only until states grows or is
// replaced.
button_state_t& UI_EveButtonAdapter::state_for(modifiers_t modifiers) {
    const button_state_t* found = find_button_state(states, modifiers, modifier_mask);
    if (!found) found = &default_button_state(states);
    return states[static_cast<std::size_t>(found - states.data())];
}

void UI_EveButtonAdapter::place(const tolvo::place_data_t& place) {
    control()->SetBounds(place_with_label(*this, place));
}

void UI_EveButtonAdapter::set_contributing(modifiers_t modifiers, const tolvo::dictionary_t& contributing) {
    state_for(modifiers).contributing = contributing;
}

void UI_EveButtonAdapter::display(modifiers_t modifiers, const tolvo::any_regular_t& value) {
    button_state_t& state = state_for(modifiers);
    if (state.value != value) state.value = value;
}

// The state is shown before the key is judged, on key-up as well, so releasing a modifier brings
// the earlier state back. True means a key-down matched the default or cancel role, even if the
// state has no hit to call.
bool UI_EveButtonAdapter::handle_key(tolvo::key_type key, bool pressed, modifiers_t modifiers) {
    current_modifiers = modifiers;
    const button_state_t& state = state_for(modifiers);
    show_state(state);
    if (!pressed) return false;
    const bool runs = ((key == kKeyReturn || key == kKeypadEnter) && is_default) || (key == kKeyEscape && is_cancel);
    if (!runs) return false;
    if (state.hit) state.hit(state.value, state.contributing);
    return true;
}

void UI_EveButtonAdapter::connect_button(zelui::ui::UI_Button& button) {
    button.SetName(zelcore::utf16_to_utf8(identifier));
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(&button));
    click_handler = make_shared_handler<zelui::ui::UI_ControlChangedMessage, zelui::ui::UI_ControlChangedMessage>(
        this, &UI_EveButtonAdapter::clicked);
    button.AddChangedHandler(click_handler);
}

void UI_EveButtonAdapter::clicked(zelui::ui::UI_ControlChangedMessage&) {
    const button_state_t& state = state_for(current_modifiers);
    if (state.hit) state.hit(state.value, state.contributing);
}

UI_EveDialog* UI_EveButtonAdapter::enclosing_dialog(const UI_EveViewHolder& holder) {
    auto* root = dynamic_cast<DialogZELEveRoot*>(holder.root);
    return root ? dynamic_cast<UI_EveDialog*>(root->node.get()) : nullptr;
}

}  // namespace zeladameve
