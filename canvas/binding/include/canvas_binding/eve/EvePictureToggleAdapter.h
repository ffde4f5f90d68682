#pragma once

#include "canvas_binding/eve/AdapterValueTypes.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_nodes/CountedRef.h"

namespace zeladameve {

class UI_EveViewHolder;
struct WidgetNode;

// The picture buttons that show their value as one of two pictures; the
// disclosure triangle sends nothing while off, the link button its off value.
class UI_EvePictureToggleAdapter : public UI_EveNodeAdapterBase {
public:
    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const tolvo::any_regular_t& value);

    tolvo::any_regular_t last_value;
    tolvo::any_regular_t value_on;
    tolvo::any_regular_t value_off;
    value_setter_t setter;
    zelui::ui::CountedRef<zelui::ui::UI_PictureButton> control;
    ButtonChangedHandler changed_handler;

protected:
    UI_EvePictureToggleAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                               zelui::ui::UI_PictureButton* button);
    // The control's own steps after it is made: attach, bounds, name, tool tip, handler.
    void hang_in(UI_EveViewHolder& holder, const WidgetNode& parent);

private:
    void changed(zelui::ui::UI_ControlChangedMessage& message);
};

}  // namespace zeladameve
