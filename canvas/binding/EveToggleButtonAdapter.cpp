/*
 * Binds a two-state button to a value of the layout: the constructor builds a picture or a text
 * button, subscribes to its change message and hands it to finish_construction. A change in the
 * control runs through changed to the setter, while display carries values the other way. Both
 * paths share last_value, which keeps a value from being applied twice. measure and place answer
 * the layout's questions about size and position.
 */
#include "canvas_binding/eve/EveToggleButtonAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_controls/UI_TextButton.h"
#include "canvas_core/TextConversion.h"

#include <cmath>

namespace zeladameve {

namespace {

constexpr float kPictureMargin = 8.0f;
constexpr float kMeasureFontSize = 11.0f;

}  // namespace

UI_EveToggleButtonAdapter::UI_EveToggleButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                                     const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters) {
    UI_EveViewHolder& holder = *token.view_holder;
    dictionary_get_value(parameters, tolvo::name_t("value_on"), value_on);
    dictionary_get_value(parameters, tolvo::name_t("value_off"), value_off);
    bool show_border = true;
    if (has_image) {
        auto* button = new zelui::ui::UI_PictureButton;
        control = zelui::ui::CountedRef<zelui::ui::UI_Button>(button);
        picture_handler = picture_supply_handler();
        button->SetPictureSupplyHandler(picture_handler);
        // A picture button keeps its own border mode unless get_bool_parameter reports a value; a
        // text button starts from true and is touched just for false.
        if (get_bool_parameter(parameters, tolvo::name_t("show_border"), show_border)) {
            if (show_border) button->SetDisplayBorderAlways(true);
            else button->SetDisplayBorderNever(true);
        }
    } else {
        auto* button = new zelui::ui::UI_TextButton;
        control = zelui::ui::CountedRef<zelui::ui::UI_Button>(button);
        const std::u16string text = localized_text(name);
        button->SetTextW(text.c_str());
        get_bool_parameter(parameters, tolvo::name_t("show_border"), show_border);
        if (!show_border) button->SetDisplayBorderNever();
    }
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    control->SetSpringLoaded(false);
    control->SetWantsFocus(wants_focus);
    control->SetName(zelcore::utf16_to_utf8(identifier));
    changed_handler = make_shared_handler<zelui::ui::UI_ButtonChangedMessage, zelui::ui::UI_ControlChangedMessage>(
        this, &UI_EveToggleButtonAdapter::changed);
    control->AddChangedHandler(changed_handler);
    finish_construction(*this, holder, *control, parent);
}

void UI_EveToggleButtonAdapter::changed(zelui::ui::UI_ButtonChangedMessage&) {
    // Recorded before the setter runs, so a display of the same value coming back returns at once.
    last_value = control->GetValue() == 1 ? value_on : value_off;
    if (setter) setter(last_value);
}

void UI_EveToggleButtonAdapter::display(const tolvo::any_regular_t& value) {
    if (value == last_value) return;
    last_value = value;
    // Whatever differs from value_on shows as off, even a value that is not value_off either.
    control->SetValue(value == value_on ? 1 : 0);
}

void UI_EveToggleButtonAdapter::measure(tolvo::extents_t& extents) {
    float width = 0, height = 0;
    // The margin is added once per dimension, so a 24 by 16 picture asks for 32 by 24. A text
    // button without a supplier starts from 0 by 0.
    if (auto* picture = dynamic_cast<zelui::ui::UI_PictureButton*>(control.get())) {
        const zelcore::geom::RectT<int> bounds = picture->GetPictureBounds();
        width = bounds.width + kPictureMargin;
        height = bounds.height + kPictureMargin;
    } else if (supplier) {
        std::tie(width, height) =
            zelui::ui::UI_TextButton::MeasureIdealSize(localized_text(name), *supplier, kMeasureFontSize);
    }
    // Rounded up so that a fraction is not cut off: 40.2 becomes 41.
    extents.horizontal().length = static_cast<long>(std::ceil(width));
    extents.vertical().length = static_cast<long>(std::ceil(height));
    measure_with_label(*this, extents, kMeasureFontSize);
}

void UI_EveToggleButtonAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(zelcore::geom::ToFloatRect(
        {place.horizontal().position, place.vertical().position, place.horizontal().length, place.vertical().length}));
}

}  // namespace zeladameve
