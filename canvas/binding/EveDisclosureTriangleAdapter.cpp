/*
 * Sets up a disclosure triangle on top of the picture toggle adapter, which receives the control:
 * it reads value_on, hangs the control in the holder, gives it a label and registers it under its
 * identifier.
 */
#include "canvas_binding/eve/EveDisclosureTriangleAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_controls/UI_DisclosureTriangleButton.h"

namespace zeladameve {

UI_EveDisclosureTriangleAdapter::UI_EveDisclosureTriangleAdapter(const FactoryToken& token,
                                                                 const tolvo::dictionary_t& parameters,
                                                                 const WidgetNode& parent)
    : UI_EvePictureToggleAdapter(token, parameters, new zelui::ui::UI_DisclosureTriangleButton) {
    UI_EveViewHolder& holder = *token.view_holder;
    dictionary_get_value(parameters, tolvo::name_t("value_on"), value_on);
    hang_in(holder, parent);
    // Without a label text the name serves as the label. It is a copy, so localizing it leaves
    // both members unchanged.
    std::wstring label = label_text.empty() ? name : label_text;
    localize_text_in_place(label);
    make_label(*this, holder, parent, label);
    control->SetVisible(true);
    holder.register_node(identifier, control.get());
}

}  // namespace zeladameve
