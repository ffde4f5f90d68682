#pragma once

#include "canvas_binding/eve/AdapterValueTypes.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_controls/UI_Popup.h"
#include "canvas_nodes/CountedRef.h"

#include <string>
#include <vector>

namespace zeladameve {

struct WidgetNode;

struct popup_item_t {
    std::string name;
    tolvo::any_regular_t value;
};

// A pop-up menu of named values, its first two entries the custom entry shown
// for a value no item has and a blank separator; with an image, a picture pop-up.
class UI_EvePopupAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EvePopupAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters, const WidgetNode& parent);
    // The number edit's unit chooser: one entry per unit, the first chosen.
    UI_EvePopupAdapter(const FactoryToken& token, const std::vector<number_unit_t>& units, const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const tolvo::any_regular_t& value);
    void monitor(value_setter_t function) { setter = std::move(function); }
    void enable(bool enabled) { control->SetDisabled(!enabled); }
    void set_items(const tolvo::array_t& elements);

    tolvo::any_regular_t last_value;
    value_setter_t setter;
    std::vector<popup_item_t> items;
    zelui::ui::CountedRef<zelui::ui::UI_Popup> control;
    std::string custom_item_name = "Custom";

private:
    void changed(zelui::ui::UI_ControlChangedMessage& message);

    ButtonChangedHandler changed_handler;
    zelui::ui::PictureSupplyHandler picture_handler;
};

}  // namespace zeladameve
