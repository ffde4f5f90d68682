/*
 * Stores a layout's cells and passes new values to the views attached to them. The cells live in
 * deques, while two maps find them by name: one for reading any cell, one for setting and watching
 * interface cells. An interface cell is entered in both, so a value written through set is what
 * get returns, unless an earlier cell already holds the name in the reading map.
 */
#include "canvas_basic_sheet/BasicSheetT.h"

#include "canvas_values/StillAttached.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tolvo {
inline namespace version_1 {

namespace {

constexpr char no_variable_cell[] = "basic_sheet_t variable cell does not exist: ";
constexpr char no_interface_cell[] = "basic_sheet_t interface cell does not exist: ";

}  // namespace

// A name declared twice keeps its first map entry; the later cell is stored
// but reachable by no name.
void basic_sheet_t::add_variable(name_t name, const any_regular_t& value) {
    // The index keeps the cell's address. Appending to a deque leaves its elements in place; a
    // vector could move them and leave the pointers dangling.
    variable_cells_m.push_back(value);
    variable_index_m.emplace(name, &variable_cells_m.back());
}

void basic_sheet_t::add_interface(name_t name, const any_regular_t& value) {
    interface_cells_m.push_back({value, {}});
    interface_cell_t& cell = interface_cells_m.back();
    variable_index_m.emplace(name, &cell.value);
    interface_index_m.emplace(name, &cell);
}

unsigned basic_sheet_t::count_interface(name_t name) const { return interface_index_m.count(name) ? 1 : 0; }

basic_sheet_t::interface_cell_t& basic_sheet_t::interface_cell(name_t name) {
    auto found = interface_index_m.find(name);
    if (found == interface_index_m.end())
        throw std::logic_error(no_interface_cell + std::string(name.c_str()));
    return *found->second;
}

void basic_sheet_t::monitor_value(name_t name, poly<view>& v) {
    interface_cell_t& cell = interface_cell(name);
    // Shown before it is attached, so a view whose display throws is not left in the list.
    v.display(cell.value);
    cell.views.push_back(&v);
}

void basic_sheet_t::remove_monitor_value(name_t name, poly<view>& v) {
    auto found = interface_index_m.find(name);
    if (found == interface_index_m.end()) return;
    std::vector<poly<view>*>& views = found->second->views;
    auto attached = std::find(views.begin(), views.end(), &v);
    // Erases one entry, so a view attached twice stays attached once.
    if (attached != views.end()) views.erase(attached);
}

// Every view hears the new value, even one equal to the old.
void basic_sheet_t::set(name_t name, const any_regular_t& value) {
    // The lookup throws before anything is stored, so a failed set changes no cell.
    interface_cell_t& cell = interface_cell(name);
    cell.value = value;
    for_each_still_attached(cell.views, [&cell](poly<view>* v) { v->display(cell.value); });
}

// The reference points into the cell itself, so it shows later values of an interface cell without
// another get.
const any_regular_t& basic_sheet_t::get(name_t name) const {
    auto found = variable_index_m.find(name);
    if (found == variable_index_m.end()) throw std::logic_error(no_variable_cell + std::string(name.c_str()));
    return *found->second;
}

dictionary_t basic_sheet_t::interface_values() const {
    dictionary_t result;
    for (const auto& [name, cell] : interface_index_m) result.insert(name, cell->value);
    return result;
}

}  // namespace version_1
}  // namespace tolvo
