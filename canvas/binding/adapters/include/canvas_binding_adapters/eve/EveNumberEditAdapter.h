#pragma once

#include "canvas_binding/eve/AdapterValueTypes.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_controls/UI_NumberEdit.h"
#include "canvas_nodes/CountedRef.h"

#include <functional>
#include <memory>
#include <vector>

namespace zeladameve {

class UI_EvePopupAdapter;
struct WidgetNode;

// An editable number in one of its units, with a pop-up to change the unit
// when it has more than one.
class UI_EveNumberEditAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveNumberEditAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                            const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(double value);
    void monitor(std::function<void(const double&)> function) { setter = std::move(function); }
    // The unit pop-up changes how the number is shown, so it follows the edit.
    void enable(bool enabled);

    double last_value = 0.0;
    std::function<void(const double&)> setter;
    zelui::ui::CountedRef<zelui::ui::UI_NumberEdit> control;
    std::vector<number_unit_t> units;
    int current_unit = 0;
    UI_EvePopupAdapter* unit_popup = nullptr;
    int popup_column_width = 0;

private:
    void apply_unit();
    void interacted(zelui::ui::UI_InteractiveControlChangedMessage& message);
    void unit_changed(zelui::ui::UI_ControlChangedMessage& message);

    std::shared_ptr<std::function<void(zelui::ui::UI_InteractiveControlChangedMessage&)>> interaction_handler;
    ButtonChangedHandler unit_handler;
};

}  // namespace zeladameve
