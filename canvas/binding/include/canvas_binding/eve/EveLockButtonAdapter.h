#pragma once

#include "canvas_binding/eve/AdapterValueTypes.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_StateImageButtons.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_eve_controls/ButtonValue.h"
#include "canvas_nodes/CountedRef.h"

namespace zeladameve {

class UI_EveViewHolder;
struct WidgetNode;

// A lock button: its value passes to and from the sheet unchanged.
class UI_EveLockButtonAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveLockButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                            const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const zelui::controls::ButtonValue& value);
    // A cell value: it must be a button value, else bad_cast and the control stays.
    void display_value(const tolvo::any_regular_t& value);

    zelui::controls::ButtonValue last_value;
    std::function<void(const zelui::controls::ButtonValue&)> setter;
    zelui::ui::CountedRef<zelui::ui::UI_LockButton> control;
    ButtonChangedHandler changed_handler;

private:
    void changed(zelui::ui::UI_ControlChangedMessage& message);
};

}  // namespace zeladameve
