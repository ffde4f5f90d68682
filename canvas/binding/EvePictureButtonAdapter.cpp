/*
 * Shows a layout button as a picture button. The constructor sets up the control and ties it to
 * the enclosing dialog, if there is one, then hangs it into the parent. The pictures come from the
 * current button state: a change of state swaps the image set and asks for a repaint.
 */
#include "canvas_binding/eve/EvePictureButtonAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveDialog.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_core/TextConversion.h"
#include "canvas_nodes/RectT.h"

#include <cmath>

namespace zeladameve {

namespace {

// Added once to the width and once to the height, not on each side, so a picture of 20 by 16
// measures 28 by 24 before its label.
constexpr float kPictureMargin = 8.0f;
constexpr float kLabelFontSize = 11.0f;

}  // namespace

UI_EvePictureButtonAdapter::UI_EvePictureButtonAdapter(const FactoryToken& token,
                                                       const tolvo::dictionary_t& parameters, const WidgetNode& parent)
    : UI_EveButtonAdapter(token, parameters, parent), button(new zelui::ui::UI_PictureButton) {
    UI_EveViewHolder& holder = *token.view_holder;
    bool show_border = false;
    // Three outcomes: true shows the border always, false never, and without the parameter the
    // control keeps its own way.
    if (get_bool_parameter(parameters, tolvo::name_t("show_border"), show_border)) {
        if (show_border) button->SetDisplayBorderAlways(true);
        else button->SetDisplayBorderNever(true);
    }
    button->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    button->SetWantsFocus(wants_focus);
    connect_button(*button);
    button->SetVisible(true);
    if (set_as_focused) holder.set_focus_node(button.get());
    UI_EveDialog* dialog = enclosing_dialog(holder);
    // This changes the look alone. The dialog's default button is chosen below by the action "ok",
    // so the two can fall on different buttons.
    if (is_default) button->SetDefaultAppearance(true);
    // A layout need not sit in a dialog, so the pointer is tested before each use.
    if (is_cancel && dialog) dialog->SetCancelButton(button.get());
    if (dialog && default_button_state(states).action == tolvo::name_t("ok")) dialog->SetDefaultButton(button.get());
    // The default state's pictures are put in place before the handler is connected and before the
    // button joins its parent.
    image = tolvo::any_regular_t(default_button_state(states).image_set);
    picture_handler = picture_supply_handler();
    button->SetPictureSupplyHandler(picture_handler);
    holder.attach_to_parent(button.get(), parent);
    holder.register_node(identifier, button.get());
}

zelui::ui::CountedRef<zelui::ui::UI_Button> UI_EvePictureButtonAdapter::control() {
    return zelui::ui::CountedRef<zelui::ui::UI_Button>(button.get());
}

// A state without alternate text leaves the earlier tool tip standing. The repaint is requested
// last, when the new image set is already stored.
void UI_EvePictureButtonAdapter::show_state(const button_state_t& state) {
    image = tolvo::any_regular_t(state.image_set);
    if (!state.alternate_text.empty()) button->SetToolTip(localized_text(state.alternate_text));
    button->Invalidate(nullptr);
}

// Starts from the picture's size, not the button's bounds, so an earlier placement does not affect
// the result. The label's share is added last.
void UI_EvePictureButtonAdapter::measure(tolvo::extents_t& extents) {
    const zelcore::geom::RectT<int> picture = button->GetPictureBounds();
    extents.horizontal().length = static_cast<long>(std::ceil(picture.width + kPictureMargin));
    extents.vertical().length = static_cast<long>(std::ceil(picture.height + kPictureMargin));
    measure_with_label(*this, extents, kLabelFontSize);
}

}  // namespace zeladameve
