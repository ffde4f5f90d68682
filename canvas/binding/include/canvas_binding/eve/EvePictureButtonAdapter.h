#pragma once

#include "canvas_binding/eve/EveButtonAdapter.h"
#include "canvas_controls/UI_PictureButton.h"

namespace zeladameve {

// A button adapter showing its states as the pictures of a picture button.
class UI_EvePictureButtonAdapter : public UI_EveButtonAdapter {
public:
    UI_EvePictureButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                               const WidgetNode& parent);

    // The picture with 4 units all round.
    void measure(tolvo::extents_t& extents) override;
    zelui::ui::CountedRef<zelui::ui::UI_Button> control() override;
    void show_state(const button_state_t& state) override;

    zelui::ui::CountedRef<zelui::ui::UI_PictureButton> button;
    zelui::ui::PictureSupplyHandler picture_handler;
};

}  // namespace zeladameve
