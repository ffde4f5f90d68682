#pragma once

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_nodes/CountedRef.h"

#include <string>
#include <vector>

namespace zeladameve {

struct WidgetNode;

// A read-only number, shown in the largest of its units that fits and named after it.
class UI_EveDisplayNumberAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveDisplayNumberAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                               const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(double value);

    double last_value = 0.0;
    zelui::ui::CountedRef<zelui::ui::UI_StaticText> control;
    std::vector<number_unit_t> units;
    int characters = 5;

private:
    std::u16string display_text;
    bool shown = false;
};

}  // namespace zeladameve
