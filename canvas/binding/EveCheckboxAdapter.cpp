/*
 * Ties a checkbox to a bound value in both directions. display turns an incoming value into
 * checked, unchecked or undetermined, and changed turns the user's choice back into value_on,
 * value_off or an empty value for the setter. Both store last_value, so a value that merely comes
 * back after a click is recognised and leaves the control alone. The constructor picks a plain or
 * a picture checkbox, and measure and place add the label around it.
 */
#include "canvas_binding/eve/EveCheckboxAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_controls/UI_ImageCheckbox.h"
#include "canvas_core/TextConversion.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_theme/Theme.h"

#include <cmath>

namespace zeladameve {

namespace {

constexpr int kBoxSize = 14;
constexpr int kImageBoxSize = 18;
// The box and the gap before the text.
constexpr float kBoxAndGap = 14.0f + 4.0f;

}  // namespace

UI_EveCheckboxAdapter::UI_EveCheckboxAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                             const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters) {
    UI_EveViewHolder& holder = *token.view_holder;
    double size = font_size;
    dictionary_get_double(parameters, tolvo::name_t("font_size"), size);
    font_size = static_cast<float>(size);
    std::string state = "unchecked";
    dictionary_get_std_string(parameters, tolvo::name_t("state"), state);
    dictionary_get_value(parameters, tolvo::name_t("value_on"), value_on);
    dictionary_get_value(parameters, tolvo::name_t("value_off"), value_off);
    if (has_image) {
        // A picture box is always 18 by 18, whatever width was set before. The plain box keeps a
        // width that is already set and fixes only its height, at 14.
        default_width = default_height = kImageBoxSize;
        auto* box = new zelui::ui::UI_ImageCheckbox;
        control = zelui::ui::CountedRef<zelui::ui::UI_Checkbox>(box);
        picture_handler = picture_supply_handler();
        box->SetPictureSupplyHandler(picture_handler);
    } else {
        if (default_width == 0) default_width = kBoxSize;
        default_height = kBoxSize;
        control = zelui::ui::CountedRef<zelui::ui::UI_Checkbox>(new zelui::ui::UI_Checkbox);
    }
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    // Any text other than "checked" starts the box unchecked. The changed handler is added further
    // down, so this first setting does not reach the setter.
    control->SetChecked(state == "checked" ? 1 : 0);
    const std::u16string text = localized_text(name);
    control->SetTextW(text.c_str());
    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    control->SetWantsFocus(wants_focus);
    control->SetName(zelcore::utf16_to_utf8(identifier));
    control->SetFontSize(font_size);
    changed_handler = make_shared_handler<zelui::ui::UI_ButtonChangedMessage, zelui::ui::UI_ControlChangedMessage>(
        this, &UI_EveCheckboxAdapter::changed);
    control->AddChangedHandler(changed_handler);
    finish_construction(*this, holder, *control, parent);
}

void UI_EveCheckboxAdapter::changed(zelui::ui::UI_ButtonChangedMessage&) {
    // Tested first, because an undetermined box would otherwise be reported as value_off whenever
    // GetChecked is not 1.
    if (control->IsUndetermined()) last_value = tolvo::any_regular_t();
    else last_value = control->GetChecked() == 1 ? value_on : value_off;
    if (setter) setter(last_value);
}

void UI_EveCheckboxAdapter::display(const tolvo::any_regular_t& value) {
    if (value == last_value) return;
    last_value = value;
    // If value_on and value_off are equal, the box shows checked. A value that matches neither
    // shows as undetermined.
    if (value == value_on) control->SetChecked(1);
    else if (value == value_off) control->SetChecked(0);
    else control->SetUndetermined();
}

void UI_EveCheckboxAdapter::measure(tolvo::extents_t& extents) {
    const zelui::ui::RectF bounds = control->GetBounds(false);
    float width = bounds.width;
    const std::u16string text = localized_text(name);
    // With a picture, without text or without a supplier, the width stays that of the current
    // bounds. Otherwise text 30 wide needs 30 + 18 = 48, which beats a default width of 14 but not
    // one of 60.
    if (!has_image && !text.empty() && supplier) {
        zelui::drawbot::FontP font(*supplier, zelui::ui::ThemeGetString(7).c_str(), nullptr, font_size);
        const std::wstring wide(text.begin(), text.end());
        const float needed = font->MeasureWidth(wide.c_str(), static_cast<std::int32_t>(wide.size())) + kBoxAndGap;
        width = default_width > needed ? float(default_width) : needed;
    }
    // Rounds up so the text is not cut short: 48.2 becomes 49.
    extents.horizontal().length = static_cast<long>(std::ceil(width));
    extents.vertical().length = static_cast<long>(std::ceil(bounds.height));
    measure_with_label(*this, extents, font_size);
}

void UI_EveCheckboxAdapter::place(const tolvo::place_data_t& place) { control->SetBounds(place_with_label(*this, place)); }

}  // namespace zeladameve
