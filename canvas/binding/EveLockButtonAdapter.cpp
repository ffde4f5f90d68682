/*
 * Ties a lock button to a value in the sheet, in both directions. A click stores the button's
 * state and passes it to the setter, while a new value from the sheet is shown on the button. The
 * last value seen by either path is kept, so a value that comes back unchanged is not set again.
 */
#include "canvas_binding/eve/EveLockButtonAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_values/BadCast.h"

namespace zeladameve {

UI_EveLockButtonAdapter::UI_EveLockButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                                 const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new zelui::ui::UI_LockButton) {
    UI_EveViewHolder& holder = *token.view_holder;
    hang_picture_button(*this, holder, parent, *control);
    changed_handler = make_shared_handler<zelui::ui::UI_ControlChangedMessage, zelui::ui::UI_ControlChangedMessage>(
        this, &UI_EveLockButtonAdapter::changed);
    control->AddChangedHandler(changed_handler);
    control->SetVisible(true);
    holder.register_node(identifier, control.get());
}

void UI_EveLockButtonAdapter::changed(zelui::ui::UI_ControlChangedMessage&) {
    // Stored before the setter runs, so if the sheet answers with the same value, display returns
    // at once. It is stored without a setter too.
    last_value = zelui::controls::ButtonValue{control->GetValue()};
    if (setter) setter(last_value);
}

void UI_EveLockButtonAdapter::display(const zelui::controls::ButtonValue& value) {
    if (value == last_value) return;
    last_value = value;
    control->SetValue(value.value);
}

// Takes the sheet's general value, unwraps it to a button value and leaves the comparison to
// display.
void UI_EveLockButtonAdapter::display_value(const tolvo::any_regular_t& value) {
    display(value.cast<zelui::controls::ButtonValue>());
}

void UI_EveLockButtonAdapter::measure(tolvo::extents_t& extents) { measure_control_bounds(*this, *control, extents); }

void UI_EveLockButtonAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

}  // namespace zeladameve
