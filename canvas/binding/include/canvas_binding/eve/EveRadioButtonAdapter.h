/*
 * Ties one radio button to a cell value: display takes the value in, and setter is the way a
 * change goes back out.
 */
#pragma once

#include "canvas_binding/eve/AdapterValueTypes.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_RadioButton.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_nodes/CountedRef.h"

namespace zeladameve {

class UI_EveViewHolder;
struct WidgetNode;

// A radio button: its own value while on, nothing while off.
class UI_EveRadioButtonAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveRadioButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                             const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const tolvo::any_regular_t& value);

    tolvo::any_regular_t last_value;
    tolvo::any_regular_t own_value;
    value_setter_t setter;
    zelui::ui::CountedRef<zelui::ui::UI_RadioButton> control;
    // A handler from make_shared_handler captures the adapter's bare address, so it must not run
    // after the adapter is gone, even if the control lives on.
    ButtonChangedHandler changed_handler;

private:
    void changed(zelui::ui::UI_ControlChangedMessage& message);
};

}  // namespace zeladameve
