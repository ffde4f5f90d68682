/*
 * Wraps a click view so that a click hands a fixed value and the current contributing cells to the
 * setter. The constructor reads the value and the look from the parameters and connects changed,
 * which does nothing until a setter is present.
 */
#include "canvas_binding/eve/EveClickViewAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_core/TextConversion.h"

namespace zeladameve {

UI_EveClickViewAdapter::UI_EveClickViewAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                               const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new zelui::controls::UI_ClickView) {
    UI_EveViewHolder& holder = *token.view_holder;
    dictionary_get_value(parameters, tolvo::name_t("value"), value);
    bool flag = false;
    // There are three outcomes: true shows the border always, false never, and without the
    // parameter the control keeps its own border setting.
    if (get_bool_parameter(parameters, tolvo::name_t("show_border"), flag)) {
        if (flag) control->SetDisplayBorderAlways(true);
        else control->SetDisplayBorderNever(true);
    }
    if (get_bool_parameter(parameters, tolvo::name_t("show_highlight"), flag)) control->SetHighlight(flag);
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    control->SetWantsFocus(wants_focus);
    control->SetName(zelcore::utf16_to_utf8(identifier));
    changed_handler = make_shared_handler<zelui::ui::UI_ButtonChangedMessage, zelui::ui::UI_ControlChangedMessage>(
        this, &UI_EveClickViewAdapter::changed);
    control->AddChangedHandler(changed_handler);
    finish_construction(*this, holder, *control, parent);
}

void UI_EveClickViewAdapter::changed(zelui::ui::UI_ButtonChangedMessage&) {
    if (!setter) return;
    // The copy keeps the cells steady for the whole call, even if the setter causes contributing
    // to be replaced.
    const tolvo::dictionary_t cells = contributing;
    setter(value, cells);
}

void UI_EveClickViewAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

}  // namespace zeladameve
