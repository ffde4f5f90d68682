/*
 * Declares an adapter that holds a UI_Popup in an eve layout: display takes the cell's string, and
 * monitor keeps the function for strings going the other way.
 */
#pragma once

#include "canvas_binding/eve/AdapterValueTypes.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_Popup.h"
#include "canvas_nodes/CountedRef.h"

#include <functional>
#include <string>
#include <vector>

namespace zeladameve {

struct WidgetNode;

struct combo_item_t {
    std::string name;
    std::string value;
};

// An editable pop-up of strings: an item's value, or the text typed.
class UI_EveComboBoxAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveComboBoxAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters, const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const std::string& value);
    // Replaces the function set before, so one listener is held at a time; calling setter while it
    // is empty throws std::bad_function_call.
    void monitor(std::function<void(const std::string&)> function) { setter = std::move(function); }
    // The sense is inverted, enable(true) being SetDisabled(false); control must already be set.
    void enable(bool enabled) { control->SetDisabled(!enabled); }
    void set_items(const tolvo::array_t& elements);

    std::string last_value;
    std::function<void(const std::string&)> setter;
    std::vector<combo_item_t> items;
    zelui::ui::CountedRef<zelui::ui::UI_Popup> control;

private:
    void changed(zelui::ui::UI_ControlChangedMessage& message);

    ButtonChangedHandler changed_handler;
};

}  // namespace zeladameve
