#pragma once

#include "canvas_values/AnyRegularT.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/PolyView.h"

#include <deque>
#include <map>
#include <vector>

namespace tolvo {
inline namespace version_1 {

// The formula-free sheet of a layout: variable cells readable by name, and
// interface cells that widgets show and set. Views stay owned by the caller,
// as with the property sheet, and are shown through the references it gives.
class basic_sheet_t {
public:
    void add_variable(name_t name, const any_regular_t& value);
    void add_interface(name_t name, const any_regular_t& value);

    unsigned count_interface(name_t name) const;

    void monitor_value(name_t name, poly<view>& view);
    void remove_monitor_value(name_t name, poly<view>& view);

    void set(name_t name, const any_regular_t& value);
    const any_regular_t& get(name_t name) const;

    dictionary_t interface_values() const;

private:
    struct interface_cell_t {
        any_regular_t value;
        std::vector<poly<view>*> views;
    };

    interface_cell_t& interface_cell(name_t name);

    // Declared first so that they are destroyed last, after the cells.
    std::map<name_t, const any_regular_t*> variable_index_m;
    std::map<name_t, interface_cell_t*> interface_index_m;
    std::deque<any_regular_t> variable_cells_m;
    std::deque<interface_cell_t> interface_cells_m;
};

}  // namespace version_1
}  // namespace tolvo
