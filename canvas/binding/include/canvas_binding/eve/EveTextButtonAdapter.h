#pragma once

#include "canvas_binding/eve/EveButtonAdapter.h"
#include "canvas_controls/UI_TextButton.h"

namespace zeladameve {

// A button adapter showing its states as the text of a push button.
class UI_EveTextButtonAdapter : public UI_EveButtonAdapter {
public:
    UI_EveTextButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                            const WidgetNode& parent);

    // The widest text of all states, as high as the button's own; 4 lower without a border.
    void measure(tolvo::extents_t& extents) override;
    zelui::ui::CountedRef<zelui::ui::UI_Button> control() override;
    void show_state(const button_state_t& state) override;

    bool show_border = true;
    zelui::ui::CountedRef<zelui::ui::UI_TextButton> button;
};

}  // namespace zeladameve
