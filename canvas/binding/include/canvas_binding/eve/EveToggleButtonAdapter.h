#pragma once

#include "canvas_binding/eve/AdapterValueTypes.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_Button.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_nodes/CountedRef.h"

namespace zeladameve {

class UI_EveViewHolder;
struct WidgetNode;

// A button that stays down: the on value while down, the off value while up.
class UI_EveToggleButtonAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveToggleButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                              const WidgetNode& parent);

    virtual void measure(tolvo::extents_t& extents);
    // The place rectangle as it stands: a toggle button has no label.
    void place(const tolvo::place_data_t& place);
    void display(const tolvo::any_regular_t& value);

    tolvo::any_regular_t last_value;
    value_setter_t setter;
    zelui::ui::CountedRef<zelui::ui::UI_Button> control;
    tolvo::any_regular_t value_on{true};
    tolvo::any_regular_t value_off{false};
    ButtonChangedHandler changed_handler;
    zelui::ui::PictureSupplyHandler picture_handler;

private:
    void changed(zelui::ui::UI_ButtonChangedMessage& message);
};

}  // namespace zeladameve
