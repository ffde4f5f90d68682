/*
 * Declares an adapter that holds a UI_PicturePopupListBox in an eve layout: display takes the
 * cell's value, and monitor keeps the function for values going the other way.
 */
#pragma once

#include "canvas_binding/eve/AdapterValueTypes.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_eve_controls/UI_PicturePopupListBox.h"
#include "canvas_nodes/CountedRef.h"

#include <vector>

namespace zeladameve {

struct WidgetNode;

// A pop-up list of pictures, each standing for a value.
class UI_EvePicturePopupListboxAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EvePicturePopupListboxAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                     const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const tolvo::any_regular_t& value);
    // Takes the place of the setter held before; the two are not chained.
    void monitor(value_setter_t function) { setter = std::move(function); }
    void enable(bool enabled) { control->SetDisabled(!enabled); }

    // Held as any_regular_t, like item_values, so a value need not be a string.
    tolvo::any_regular_t last_value;
    value_setter_t setter;
    std::vector<tolvo::any_regular_t> item_values;
    zelui::ui::CountedRef<zelui::controls::UI_PicturePopupListBox> control;

private:
    void changed(zelui::ui::UI_ControlChangedMessage& message);

    ButtonChangedHandler changed_handler;
};

}  // namespace zeladameve
