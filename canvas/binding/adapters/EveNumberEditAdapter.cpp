/*
 * Binds an editable number field, with a unit pop-up beside it when there are two or more units,
 * to a cell value. The cell's value and the number in the field may differ, so display converts
 * into the current unit, and interacted converts back before calling the setter. The field, the
 * pop-up and apply_unit share current_unit, an index into units that must stay in range. A change
 * of unit rewrites the field but does not itself call the setter. Layout needs measure before
 * place, because place uses the pop-up column width that measure stores.
 */
#include "canvas_binding_adapters/eve/EveNumberEditAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding_adapters/eve/AdapterText.h"
#include "canvas_binding_adapters/eve/AdapterUnits.h"
#include "canvas_binding_adapters/eve/EvePopupAdapter.h"
#include "canvas_core/TextConversion.h"
#include "canvas_nodes/RectT.h"

#include <algorithm>
#include <cmath>

namespace zeladameve {

namespace {

constexpr int kDefaultSide = 20;
constexpr int kMostMaxDigits = 11;
constexpr int kStartDecimalPlaces = 6;
constexpr std::uint16_t kNoTrailingZeros = 4;
// Between the edit and the unit pop-up, or the place's right end.
constexpr int kGap = 10;

// A parameter given, or the control's current setting applied again.
void apply_number(const tolvo::dictionary_t& parameters, const char* key, double current,
                  const std::function<void(double)>& apply) {
    double value = current;
    dictionary_get_double(parameters, tolvo::name_t(key), value);
    apply(value);
}

}  // namespace

UI_EveNumberEditAdapter::UI_EveNumberEditAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                                 const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new zelui::ui::UI_NumberEdit) {
    if (default_width == 0) default_width = kDefaultSide;
    default_height = kDefaultSide;
    std::int32_t digits = 10;
    std::int32_t max_digits = 0;
    dictionary_get_int(parameters, tolvo::name_t("digits"), digits);
    dictionary_get_int(parameters, tolvo::name_t("max_digits"), max_digits);
    // The digits can only widen the field: the result is the larger of the default width and a run
    // of that many zeros. Without the parameter, room is made for 10; an explicit 0 keeps the
    // default width.
    if (digits != 0)
        default_width =
            std::max<int>(default_width, repeated_letter_width(supplier, control->GetFontSpec(), u'0', digits));
    // Three digits give 1000 - 1 = 999. Counts outside 1 to 11 leave the control's own maximum
    // alone, and apply_unit later puts the unit's maximum in place of this one.
    if (max_digits >= 1 && max_digits <= kMostMaxDigits) control->SetMaxValue(std::pow(10.0, max_digits) - 1.0);

    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    control->SetWantsFocus(wants_focus);
    control->SetName(zelcore::utf16_to_utf8(identifier));
    control->SetDecimalPlaces(kStartDecimalPlaces);
    control->SetFormatFlags(kNoTrailingZeros);
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    interaction_handler = make_shared_handler<zelui::ui::UI_InteractiveControlChangedMessage,
                                              zelui::ui::UI_InteractiveControlChangedMessage>(
        this, &UI_EveNumberEditAdapter::interacted);
    control->AddInteractionHandler(interaction_handler);
    UI_EveViewHolder& holder = *token.view_holder;
    holder.attach_to_parent(control.get(), parent);

    read_number_units(parameters, units);
    // With a single unit there is nothing to choose, so unit_popup stays unset and the other
    // methods test it before use. The pop-up gets one row per unit in the same order, which is
    // what lets unit_changed use its row as an index into units.
    if (units.size() >= 2) {
        unit_popup = new UI_EvePopupAdapter(token, units, parent);
        unit_handler = make_shared_handler<zelui::ui::UI_ControlChangedMessage, zelui::ui::UI_ControlChangedMessage>(
            this, &UI_EveNumberEditAdapter::unit_changed);
        unit_popup->control->AddChangedHandler(unit_handler);
        holder.add_adapter(unit_popup);
    }

    const zelui::ui::UI_NumberData& data = control->Data();
    // These settings come before apply_unit, which then replaces the limits and the increment with
    // the current unit's. The decimal places given here last only if that unit has an empty
    // format.
    apply_number(parameters, "value", data.Value(), [this](double x) { control->SetValue(x); });
    apply_number(parameters, "min_value", data.MinValue(), [this](double x) { control->SetMinValue(x); });
    apply_number(parameters, "max_value", data.MaxValue(), [this](double x) { control->SetMaxValue(x); });
    apply_number(parameters, "decimal_places", data.DecimalPlaces(),
                 [this](double x) { control->SetDecimalPlaces(static_cast<int>(x)); });
    apply_number(parameters, "increment", data.Increment(), [this](double x) { control->SetIncrement(x); });
    apply_unit();
    make_view_label(*this, holder, parent, true);
    // Hung under its parent before its units were read, so only shown and registered here.
    control->SetVisible(true);
    if (set_as_focused) holder.set_focus_node(control.get());
    holder.register_node(identifier, control.get());
}

// Puts the current unit's limits, increment and number format on the field. It leaves the field's
// value alone, so a caller that changes current_unit must convert and set the value itself, as
// unit_changed does.
void UI_EveNumberEditAdapter::apply_unit() {
    const number_unit_t& unit = units[static_cast<std::size_t>(current_unit)];
    control->SetMinValue(unit.min_value);
    control->SetMaxValue(unit.max_value);
    control->SetIncrement(unit.increment);
    // An empty format says nothing about decimal places, so the number already set on the control
    // is kept and only the flags are cleared.
    if (unit.format.empty()) {
        control->SetFormatFlags(0);
        return;
    }
    const int places = static_cast<int>(decimal_places_of_format(unit.format));
    control->SetDecimalPlaces(places);
    control->SetFormatFlags(places == 0 ? kNoTrailingZeros : 0);
}

void UI_EveNumberEditAdapter::enable(bool enabled) {
    control->SetDisabled(!enabled);
    if (unit_popup) unit_popup->control->SetDisabled(!enabled);
}

void UI_EveNumberEditAdapter::display(double value) {
    // interacted stores what it sends in last_value, so when the cell hands the same value back,
    // the field is not rewritten under the user.
    if (value == last_value) return;
    last_value = value;
    control->SetValue(value_in_unit(value, units[static_cast<std::size_t>(current_unit)]));
}

void UI_EveNumberEditAdapter::interacted(zelui::ui::UI_InteractiveControlChangedMessage& message) {
    // The start of an interaction has changed nothing yet; other kinds of message go on to the
    // setter.
    if (message.kind == zelui::ui::kInteractionBegin || !setter) return;
    const double value = value_from_unit(control->Data().Value(), units[static_cast<std::size_t>(current_unit)]);
    // A value the arithmetic cannot give a number for never reaches the cell.
    if (value == last_value || !std::isfinite(value)) return;
    // Stored before the setter runs, so that a display call made from within it with this value
    // returns at once.
    last_value = value;
    setter(value);
}

// Keeps the cell's value and changes only how it reads. If one unit is 10 times the other, a field
// showing 5 in the larger shows 50 in the smaller.
void UI_EveNumberEditAdapter::unit_changed(zelui::ui::UI_ControlChangedMessage&) {
    const int chosen = unit_popup->control->GetSelectedIndex();
    // Picking the same unit again, having no selection, or a row beyond the units leaves
    // everything as it was, which keeps current_unit a valid index.
    if (chosen == current_unit || chosen < 0 || static_cast<std::size_t>(chosen) >= units.size()) return;
    // Must be worked out before current_unit changes: the number in the field still belongs to the
    // old unit, and converting it with the new one would alter the cell's value.
    const double cell = value_from_unit(control->Data().Value(), units[static_cast<std::size_t>(current_unit)]);
    current_unit = chosen;
    // The new unit's limits go on before the converted value, so the field does not receive that
    // value while it still has the old unit's range.
    apply_unit();
    control->SetValue(value_in_unit(cell, units[static_cast<std::size_t>(current_unit)]));
}

void UI_EveNumberEditAdapter::measure(tolvo::extents_t& extents) {
    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    long popup_height = 0;
    // Cleared on each pass so that a field without a pop-up reserves no column for one.
    popup_column_width = 0;
    if (unit_popup) {
        tolvo::extents_t popup;
        unit_popup->measure(popup);
        // A pop-up measured at 60 makes a column of 70, the gap included. The total width below
        // adds this column to the field's default width.
        popup_column_width = static_cast<int>(popup.horizontal().length) + kGap;
        popup_height = popup.vertical().length;
    }
    extents.horizontal().length = default_width + popup_column_width;
    // The taller of the two sets the height, since place gives the field and the pop-up the same
    // top and height.
    extents.vertical().length = std::max<long>(default_height, popup_height);
    measure_with_label(*this, extents, control->GetFontSize());
}

void UI_EveNumberEditAdapter::place(const tolvo::place_data_t& place) {
    // The label is placed first because the space it takes is cut from the left of the field. The
    // pop-up is set from the right end of the place and does not move with the label.
    const long label = place_label(*this, place);
    // Negative positions are moved to 0; the width and height are used as given.
    const float left = static_cast<float>(std::max<long>(place.horizontal().position, 0));
    const float top = static_cast<float>(std::max<long>(place.vertical().position, 0));
    const long width = place.horizontal().length;
    const float height = static_cast<float>(place.vertical().length);
    // The gap parts the field from a unit pop-up; a field without one takes the
    // width its digits were measured for.
    const long gap = unit_popup ? kGap : 0;
    control->SetBounds({left + label, top, static_cast<float>(width - label - popup_column_width - gap), height});
    if (unit_popup)
        unit_popup->control->SetBounds(
            {left + static_cast<float>(width - popup_column_width), top, static_cast<float>(popup_column_width), height});
}

}  // namespace zeladameve
