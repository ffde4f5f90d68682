/*
 * Puts one radio button into a layout and ties it to a single value, own_value. The constructor
 * creates the control, hangs it under its parent and registers it with the holder. A click goes
 * through changed() to the setter, and a value coming from outside goes through display() to the
 * control. Both directions keep last_value current, which stops a value from being applied twice.
 */
#include "canvas_binding/eve/EveRadioButtonAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_core/TextConversion.h"

#include <cmath>

namespace zeladameve {

namespace {

constexpr float kMeasureFontSize = 11.0f;

}  // namespace

UI_EveRadioButtonAdapter::UI_EveRadioButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                                   const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters) {
    UI_EveViewHolder& holder = *token.view_holder;
    double font_size = 11.0;
    dictionary_get_double(parameters, tolvo::name_t("font_size"), font_size);
    std::string state = "unchecked";
    dictionary_get_std_string(parameters, tolvo::name_t("state"), state);
    dictionary_get_value(parameters, tolvo::name_t("value"), own_value);
    // Any state other than "checked" starts the button unchecked.
    control = zelui::ui::CountedRef<zelui::ui::UI_RadioButton>(
        new zelui::ui::UI_RadioButton(localized_text(name), state == "checked" ? 1 : 0));
    control->SetFontSize(static_cast<float>(font_size));
    holder.attach_to_parent(control.get(), parent);
    control->SetWantsFocus(wants_focus);
    control->SetName(zelcore::utf16_to_utf8(identifier));
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    changed_handler = make_shared_handler<zelui::ui::UI_ControlChangedMessage, zelui::ui::UI_ControlChangedMessage>(
        this, &UI_EveRadioButtonAdapter::changed);
    control->AddChangedHandler(changed_handler);
    control->SetVisible(true);
    if (set_as_focused) holder.set_focus_node(control.get());
    holder.register_node(identifier, control.get());
}

void UI_EveRadioButtonAdapter::changed(zelui::ui::UI_ControlChangedMessage&) {
    // An unchecked button reports an empty value. last_value is stored before the setter runs, so
    // if the setter leads back to display() with the same value, that call returns early.
    last_value = control->GetChecked() == 1 ? own_value : tolvo::any_regular_t();
    if (setter) setter(last_value);
}

void UI_EveRadioButtonAdapter::display(const tolvo::any_regular_t& value) {
    if (value == last_value) return;
    last_value = value;
    // The button is checked by equality: with an own_value of 2, showing 2 checks it and showing 3
    // clears it.
    control->SetChecked(value == own_value ? 1 : 0);
}

void UI_EveRadioButtonAdapter::measure(tolvo::extents_t& extents) {
    if (supplier) {
        const auto [width, height] =
            zelui::ui::UI_RadioButton::MeasureIdealSize(localized_text(name), *supplier, kMeasureFontSize);
        // Lengths are whole pixels, rounded up so the text is not cut: 41.2 becomes 42.
        extents.horizontal().length = static_cast<long>(std::ceil(width));
        extents.vertical().length = static_cast<long>(std::ceil(height));
    }
    measure_with_label(*this, extents, control->GetFontSize());
}

void UI_EveRadioButtonAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

}  // namespace zeladameve
