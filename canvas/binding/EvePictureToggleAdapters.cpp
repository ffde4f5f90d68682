/*
 * Connects three kinds of picture button, the disclosure triangle, the link and the lock, to
 * values in the sheet. The first two share a base that translates between the button's 1 or 0 and
 * an on and an off value from the layout, while the lock passes its button value straight through.
 * In each, the constructor hangs the control into its parent, connects the change handler and
 * registers the node under its identifier. Afterwards changed carries clicks to the setter and
 * display carries sheet values to the control, and both keep last_value up to date.
 */
#include "canvas_binding/eve/EveTwoStateAdapters.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_core/TextConversion.h"
#include "canvas_values/BadCast.h"

#include <cmath>

namespace zeladameve {

namespace {

// Gives the button the size of its picture at the origin; place moves it later. The layout's
// identifier also becomes the control's name, converted to UTF-8. It is a template so that the
// picture bounds can be asked of the concrete button type.
template <typename Button>
void hang_picture_button(UI_EveNodeAdapterBase& adapter, UI_EveViewHolder& holder, const WidgetNode& parent,
                         Button& button) {
    holder.attach_to_parent(&button, parent);
    const zelcore::geom::RectT<int> picture = button.GetPictureBounds();
    button.SetBounds({0, 0, float(picture.width), float(picture.height)});
    button.SetName(zelcore::utf16_to_utf8(adapter.identifier));
    apply_tool_tip(adapter, zelui::ui::CountedRef<zelui::ui::UI_Node>(&button));
}

// Reads the control's present bounds, so before the first placement this is the picture's size and
// later the size last placed. Fractions are rounded up, 15.2 to 16, so that nothing is cut off,
// and the label's share comes on top.
void measure_bounds(UI_EveNodeAdapterBase& adapter, zelui::ui::UI_Node& control, tolvo::extents_t& extents) {
    const zelui::ui::RectF bounds = control.GetBounds(false);
    extents.horizontal().length = static_cast<long>(std::ceil(bounds.width));
    extents.vertical().length = static_cast<long>(std::ceil(bounds.height));
    measure_with_label(adapter, extents);
}

}  // namespace

// The derived constructor creates the button and passes it in. It is not hung in yet, because the
// derived class still has values to read.
UI_EvePictureToggleAdapter::UI_EvePictureToggleAdapter(const FactoryToken& token,
                                                       const tolvo::dictionary_t& parameters,
                                                       zelui::ui::UI_PictureButton* button)
    : UI_EveNodeAdapterBase(token, parameters), control(button) {}

// Called from the derived constructors once their values are read. The handler is kept in a member
// as well as given to the control.
void UI_EvePictureToggleAdapter::hang_in(UI_EveViewHolder& holder, const WidgetNode& parent) {
    hang_picture_button(*this, holder, parent, *control);
    changed_handler = make_shared_handler<zelui::ui::UI_ControlChangedMessage, zelui::ui::UI_ControlChangedMessage>(
        this, &UI_EvePictureToggleAdapter::changed);
    control->AddChangedHandler(changed_handler);
}

void UI_EvePictureToggleAdapter::changed(zelui::ui::UI_ControlChangedMessage&) {
    // With no setter there is nobody to tell, and last_value keeps what was last displayed.
    if (!setter) return;
    // State 1 sends value_on and any other state sends value_off. The value is stored before the
    // setter runs, so display ignores it if the sheet sends it straight back.
    last_value = control->GetValue() == 1 ? value_on : value_off;
    setter(last_value);
}

void UI_EvePictureToggleAdapter::display(const tolvo::any_regular_t& value) {
    // Compares with the last value, not with the control, so a repeated value never touches the
    // button.
    if (value == last_value) return;
    last_value = value;
    // Only an exact match with value_on switches the button on; an unexpected value shows as off.
    control->SetValue(value == value_on ? 1 : 0);
}

void UI_EvePictureToggleAdapter::measure(tolvo::extents_t& extents) { measure_bounds(*this, *control, extents); }

void UI_EvePictureToggleAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

UI_EveDisclosureTriangleAdapter::UI_EveDisclosureTriangleAdapter(const FactoryToken& token,
                                                                 const tolvo::dictionary_t& parameters,
                                                                 const WidgetNode& parent)
    : UI_EvePictureToggleAdapter(token, parameters, new zelui::ui::UI_DisclosureTriangleButton) {
    UI_EveViewHolder& holder = *token.view_holder;
    // Only the on value is taken from the layout here; value_off keeps what it already has.
    dictionary_get_value(parameters, tolvo::name_t("value_on"), value_on);
    hang_in(holder, parent);
    // Falls back to the view's name when there is no label text. The translation works on this
    // copy, so neither member is changed by it.
    std::wstring label = label_text.empty() ? name : label_text;
    localize_text_in_place(label);
    make_label(*this, holder, parent, label);
    control->SetVisible(true);
    holder.register_node(identifier, control.get());
}

UI_EveLinkButtonAdapter::UI_EveLinkButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                                 const WidgetNode& parent)
    : UI_EvePictureToggleAdapter(token, parameters, new zelui::ui::UI_LinkButton) {
    UI_EveViewHolder& holder = *token.view_holder;
    // Unlike the triangle, the link takes both values from the layout. They are read before
    // hang_in connects the handler that sends them.
    dictionary_get_value(parameters, tolvo::name_t("value_on"), value_on);
    dictionary_get_value(parameters, tolvo::name_t("value_off"), value_off);
    hang_in(holder, parent);
    control->SetVisible(true);
    holder.register_node(identifier, control.get());
}

// Does not use the toggle base, since the lock's value is the button's own and needs no pair of on
// and off values.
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
    // Recorded even without a setter, so last_value always follows the click, and it is set first
    // so that an echo from the sheet ends in display.
    last_value = zelui::controls::ButtonValue{control->GetValue()};
    if (setter) setter(last_value);
}

void UI_EveLockButtonAdapter::display(const zelui::controls::ButtonValue& value) {
    // Covers both the echo of a click and a repeated update from the sheet.
    if (value == last_value) return;
    last_value = value;
    control->SetValue(value.value);
}

// The entry for callers that hold a general value. It unwraps the button value and then takes the
// same path as display.
void UI_EveLockButtonAdapter::display_value(const tolvo::any_regular_t& value) {
    display(value.cast<zelui::controls::ButtonValue>());
}

void UI_EveLockButtonAdapter::measure(tolvo::extents_t& extents) { measure_bounds(*this, *control, extents); }

// The label shares the place given by the layout, and the button gets the bounds that
// place_with_label returns.
void UI_EveLockButtonAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

}  // namespace zeladameve
