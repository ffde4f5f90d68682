/*
 * Changes input cells by name and ranks them by recency: whatever is set or touched last gets the
 * highest priority, and an unknown name throws logic_error.
 */
#include "SheetErrors.h"
#include "SheetImplementation.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tolvo {
inline namespace version_1 {

using implementation_t = sheet_t::implementation_t;

namespace {

cell_t& require_input(const implementation_t::index_t& input_index, name_t name) {
    cell_t* cell = find_cell(input_index, name);
    if (!cell)
        throw std::logic_error(error_text::input_cell_prefix + std::string(name.c_str()) +
                               error_text::input_cell_suffix);
    return *cell;
}

}  // namespace

void implementation_t::set(name_t name, const any_regular_t& value) {
    cell_t& cell = require_input(input_index, name);
    cell.state.value = value;
    cell.priority = ++priority_high;
}

void implementation_t::set(const dictionary_t& values) {
    for (const auto& entry : values) set(entry.first, entry.second);
}

void implementation_t::touch(const name_t* first, const name_t* last) {
    std::vector<cell_t*> touched;
    // All names are looked up first, so an unknown one throws before any priority changes.
    for (; first != last; ++first) touched.push_back(&require_input(input_index, *first));
    // Sorting by old priority keeps the touched cells' relative order: with a at 2, b at 5 and
    // priority_high at 5, touching b then a gives a 6 and b 7.
    std::stable_sort(touched.begin(), touched.end(),
                     [](const cell_t* x, const cell_t* y) { return x->priority < y->priority; });
    for (cell_t* cell : touched) cell->priority = ++priority_high;
}

}  // namespace version_1
}  // namespace tolvo
