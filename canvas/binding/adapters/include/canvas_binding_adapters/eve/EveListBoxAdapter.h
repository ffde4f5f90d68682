#pragma once

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_ListBox.h"
#include "canvas_nodes/CountedRef.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace zeladameve {

struct WidgetNode;

// A list whose selection is a run of indices: the first selected and the one
// after the last.
class UI_EveListBoxAdapter : public UI_EveNodeAdapterBase {
public:
    using selection_t = std::pair<std::uint32_t, std::uint32_t>;

    UI_EveListBoxAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters, const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const selection_t& value);
    void monitor(std::function<void(const selection_t&)> function) { setter = std::move(function); }
    void enable(bool enabled) { control->SetDisabled(!enabled); }

    selection_t last_value{0, 0};
    std::function<void(const selection_t&)> setter;
    zelui::ui::CountedRef<zelui::ui::UI_ListBox> control;

private:
    void selection_changed();

    bool displaying = false;
    // Whether the list shows last_value whole: a display that failed part way
    // left another selection.
    bool last_value_applied = true;
};

}  // namespace zeladameve
