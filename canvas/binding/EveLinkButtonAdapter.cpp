/*
 * Ties a link button to a cell of the sheet; the on and off values come from the layout, and the
 * picture toggle base does the rest.
 */
#include "canvas_binding/eve/EveLinkButtonAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_controls/UI_StateImageButtons.h"

namespace zeladameve {

UI_EveLinkButtonAdapter::UI_EveLinkButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                                 const WidgetNode& parent)
    : UI_EvePictureToggleAdapter(token, parameters, new zelui::ui::UI_LinkButton) {
    UI_EveViewHolder& holder = *token.view_holder;
    // Both values are read before the button is hung in, because the base compares against them
    // when it displays and sends one of them on a click.
    dictionary_get_value(parameters, tolvo::name_t("value_on"), value_on);
    dictionary_get_value(parameters, tolvo::name_t("value_off"), value_off);
    hang_in(holder, parent);
    control->SetVisible(true);
    holder.register_node(identifier, control.get());
}

}  // namespace zeladameve
