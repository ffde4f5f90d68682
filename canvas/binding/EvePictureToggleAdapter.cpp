/*
 * Links a two-state picture button to a cell that holds one of two values. A derived class makes
 * the button, reads the values and then calls hang_in, which hangs up the control and starts
 * listening for clicks. Clicks go out through the setter and sheet values come in through display,
 * with the last value shared by both.
 */
#include "canvas_binding/eve/EvePictureToggleAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveViewHolder.h"

namespace zeladameve {

UI_EvePictureToggleAdapter::UI_EvePictureToggleAdapter(const FactoryToken& token,
                                                       const tolvo::dictionary_t& parameters,
                                                       zelui::ui::UI_PictureButton* button)
    : UI_EveNodeAdapterBase(token, parameters), control(button) {}

void UI_EvePictureToggleAdapter::hang_in(UI_EveViewHolder& holder, const WidgetNode& parent) {
    hang_picture_button(*this, holder, parent, *control);
    changed_handler = make_shared_handler<zelui::ui::UI_ControlChangedMessage, zelui::ui::UI_ControlChangedMessage>(
        this, &UI_EvePictureToggleAdapter::changed);
    control->AddChangedHandler(changed_handler);
}

void UI_EvePictureToggleAdapter::changed(zelui::ui::UI_ControlChangedMessage&) {
    // Without a setter nothing is recorded either, so the last value stays the one last displayed.
    if (!setter) return;
    last_value = control->GetValue() == 1 ? value_on : value_off;
    setter(last_value);
}

void UI_EvePictureToggleAdapter::display(const tolvo::any_regular_t& value) {
    if (value == last_value) return;
    last_value = value;
    // Anything other than value_on shows as off, even a value that is not value_off.
    control->SetValue(value == value_on ? 1 : 0);
}

void UI_EvePictureToggleAdapter::measure(tolvo::extents_t& extents) { measure_control_bounds(*this, *control, extents); }

void UI_EvePictureToggleAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

}  // namespace zeladameve
