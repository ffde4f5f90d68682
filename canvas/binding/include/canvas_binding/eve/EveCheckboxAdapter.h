/*
 * Ties a layout's check box to a cell value: display takes the value in, and setter is the way a
 * change goes back out.
 */
#pragma once

#include "canvas_binding/eve/AdapterValueTypes.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_Checkbox.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_nodes/CountedRef.h"

namespace zeladameve {

class UI_EveViewHolder;
struct WidgetNode;

// A check box: its on and off values, anything else shown as undetermined.
class UI_EveCheckboxAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveCheckboxAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                          const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const tolvo::any_regular_t& value);

    tolvo::any_regular_t last_value;
    value_setter_t setter;
    zelui::ui::CountedRef<zelui::ui::UI_Checkbox> control;
    // By default true is on and false is off, so a value such as 7 matches neither and shows as
    // undetermined.
    tolvo::any_regular_t value_on{true};
    tolvo::any_regular_t value_off{false};
    float font_size = 11.0f;
    ButtonChangedHandler changed_handler;
    // The base holds a handler from picture_supply_handler just weakly, so an owner must keep it
    // alive.
    zelui::ui::PictureSupplyHandler picture_handler;

private:
    void changed(zelui::ui::UI_ButtonChangedMessage& message);
};

}  // namespace zeladameve
