/*
 * Puts a text button into a layout, on top of what the base button adapter does. The constructor
 * sets up caption, font, border and dialog role before connecting the button. show_state() changes
 * the caption and tooltip, while measure() reserves room for the widest caption among the states.
 */
#include "canvas_binding/eve/EveTextButtonAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveDialog.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_core/TextConversion.h"

#include <algorithm>
#include <cmath>

namespace zeladameve {

namespace {

constexpr float kMeasureFontSize = 11.0f;
constexpr float kBorderlessHeightCut = 4.0f;

}  // namespace

UI_EveTextButtonAdapter::UI_EveTextButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                                 const WidgetNode& parent)
    : UI_EveButtonAdapter(token, parameters, parent), button(new zelui::ui::UI_TextButton) {
    UI_EveViewHolder& holder = *token.view_holder;
    const std::u16string text = localized_text(name);
    button->SetTextW(text.c_str());
    double font_size = 11.0;
    dictionary_get_double(parameters, tolvo::name_t("font_size"), font_size);
    button->SetFontSize(static_cast<float>(font_size));
    button->SetWantsFocus(wants_focus);
    get_bool_parameter(parameters, tolvo::name_t("show_border"), show_border);
    if (!show_border) button->SetDisplayBorderNever();
    UI_EveDialog* dialog = enclosing_dialog(holder);
    if (is_default) button->SetDefaultAppearance(true);
    // A cancel button needs an enclosing dialog to be registered with; elsewhere is_cancel has no
    // effect here.
    if (is_cancel && dialog) dialog->SetCancelButton(button.get());
    connect_button(*button);
    finish_construction(*this, holder, *button, parent);
}

zelui::ui::CountedRef<zelui::ui::UI_Button> UI_EveTextButtonAdapter::control() {
    // Returns another counted reference to the same button, not a new control.
    return zelui::ui::CountedRef<zelui::ui::UI_Button>(button.get());
}

void UI_EveTextButtonAdapter::show_state(const button_state_t& state) {
    button->SetText(localized_text(state.name));
    // A state without alternate text leaves the earlier tooltip in place.
    if (!state.alternate_text.empty()) button->SetToolTip(localized_text(state.alternate_text));
    button->Invalidate(nullptr);
}

void UI_EveTextButtonAdapter::measure(tolvo::extents_t& extents) {
    // Text cannot be measured without a supplier, so the extents stay as they came in.
    if (!supplier) return;
    const auto ideal = [this](const std::u16string& text) {
        return zelui::ui::UI_TextButton::MeasureIdealSize(text, *supplier, kMeasureFontSize);
    };
    const std::pair<float, float> own = ideal(localized_text(name));
    float width = own.first;
    // Taking the widest caption lets the button change state without outgrowing its place. With an
    // own width of 52.3 and states of 40 and 71.2, the result is 71.2, rounded up to 72.
    for (const button_state_t& state : states)
        if (!state.name.empty()) width = std::max(width, ideal(localized_text(state.name)).first);
    // Without a border the button is 4 lower: 20.5 becomes 16.5 and is rounded up to 17.
    const float height = show_border ? own.second : own.second - kBorderlessHeightCut;
    extents.horizontal().length = static_cast<long>(std::ceil(width));
    extents.vertical().length = static_cast<long>(std::ceil(height));
    measure_with_label(*this, extents, button->GetFontSize());
}

}  // namespace zeladameve
