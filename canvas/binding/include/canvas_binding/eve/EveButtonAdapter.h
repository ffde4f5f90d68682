#pragma once

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_controls/ControlMessages.h"
#include "canvas_controls/UI_Button.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_values/PolyKeyHandler.h"

#include <functional>
#include <memory>
#include <vector>

namespace zeladameve {

class UI_EveDialog;
class UI_EveViewHolder;
struct WidgetNode;

// A push button of a layout: one or more states, each with its own text or
// picture, tool tip, value and action, chosen by the modifier keys held.
class UI_EveButtonAdapter : public UI_EveNodeAdapterBase {
public:
    using ChangedHandler = std::shared_ptr<std::function<void(zelui::ui::UI_ControlChangedMessage&)>>;

    UI_EveButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters, const WidgetNode& parent);

    virtual void measure(tolvo::extents_t& extents) = 0;
    virtual zelui::ui::CountedRef<zelui::ui::UI_Button> control() = 0;
    virtual void show_state(const button_state_t& state) = 0;

    // The label column first, then the button beside it.
    void place(const tolvo::place_data_t& place);
    // The contributing cells of the state those modifiers choose.
    void set_contributing(modifiers_t modifiers, const tolvo::dictionary_t& contributing);
    // The bound cell's value for the state those modifiers choose.
    void display(modifiers_t modifiers, const tolvo::any_regular_t& value);
    // Shows the state of the modifiers held; Return on the default button and
    // Escape on the cancel button run its action.
    bool handle_key(tolvo::key_type key, bool pressed, modifiers_t modifiers);
    // The first state holding every held modifier any state cares about, else the first.
    button_state_t& state_for(modifiers_t modifiers);

    modifiers_t modifier_mask = 0;
    modifiers_t current_modifiers = 0;
    bool is_default = false;
    bool is_cancel = false;
    std::vector<button_state_t> states;
    ChangedHandler click_handler;

protected:
    // Names the button, gives it the tool tip and connects its clicks to the
    // chosen state's action.
    void connect_button(zelui::ui::UI_Button& button);
    // The window of a dialog layout, when the button is in one.
    static UI_EveDialog* enclosing_dialog(const UI_EveViewHolder& holder);

private:
    void clicked(zelui::ui::UI_ControlChangedMessage& message);
};

}  // namespace zeladameve
