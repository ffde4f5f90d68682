#pragma once

#include "CellT.h"
#include "canvas_sheet/SheetT.h"
#include "canvas_values/ClosedHashMap.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <vector>

namespace tolvo {
inline namespace version_1 {

// Thrown when an expression reads a cell that a relate clause still blocks;
// the passes of update catch it and try again in a later sweep.
struct unresolved_relation_t : std::exception {};

class sheet_t::implementation_t {
public:
    using tracked_value_t = virtual_machine_t::tracked_value_t;
    // Holds at most one cell of a name: a second cell of the name leaves the
    // first in place.
    using index_t = closed_hash_map<name_t, cell_t*>;

    explicit implementation_t(virtual_machine_t& machine);
    implementation_t(const implementation_t&) = delete;
    implementation_t& operator=(const implementation_t&) = delete;

    void add_input(name_t name, const line_position_t& position, const array_t& initializer);
    void add_output(name_t name, const line_position_t& position, const array_t& expression);
    void add_logic(name_t name, const line_position_t& position, const array_t& expression);
    void add_invariant(name_t name, const line_position_t& position, const array_t& expression);
    void add_constant(name_t name, const line_position_t& position, const array_t& initializer);
    void add_interface(name_t name, bool linked, const line_position_t& initializer_position,
                       const array_t& initializer, const line_position_t& expression_position,
                       const array_t& expression);
    void add_relation(const line_position_t& position, const array_t& condition,
                      std::vector<relation_term_t> terms);

    void set(name_t name, const any_regular_t& value);
    void set(const dictionary_t& values);
    void touch(const name_t* first, const name_t* last);
    void update();

    void monitor_value(name_t name, poly<view>& view);
    void remove_monitor_value(name_t name, poly<view>& view);
    void attach_controller(name_t name, poly<controller>& controller);
    void detach_controller(name_t name, poly<controller>& controller);
    connection_t monitor_state(name_t name, const monitor_invariant_t& monitor);
    connection_t monitor_contributing(name_t name, const dictionary_t& mark,
                                      const monitor_contributing_t& monitor);
    dictionary_t contributing(const dictionary_t& mark) const;

    tracked_value_t calculate_expression(const line_position_t& position, const array_t& expression);
    bool calculate(cell_t& cell);
    tracked_value_t get(name_t name);
    dictionary_t contributing_report(const dictionary_t& mark, const contributor_set_t& contributors) const;

    bool initialized = false;
    index_t name_index;
    index_t input_index;
    index_t output_index;
    std::vector<cell_t*> invariants;
    std::uint32_t priority_high = 0;
    std::uint32_t priority_low = 0;
    std::deque<cell_t> cells;
    std::deque<relation_cell_t> relations;
    contributor_set_t condition_contributors;
    virtual_machine_t& machine;
    std::vector<name_t> evaluation_stack;
    std::uint32_t depth = 0;
    // A new sweep starts with every update; when a relate clause gives a cell
    // its value, which may let a cell that read it go on; and when a cell is
    // computed while another output's input stands in for that output, as
    // its value then depends on where it was read from.
    std::uint32_t sweep = 1;
    // Off, every read calculates again: the same results, only slower.
    bool remember_blocked = true;
    cell_t* calculating = nullptr;
    const cell_t* held_by_clause = nullptr;  // the cell that stopped the latest calculation

private:
    cell_t& add_cell(cell_kind_t kind, name_t name, cell_t::calculator_t calculator);
    cell_t::calculator_t calculator_of(const line_position_t& position, const array_t& expression);
    tracked_value_t initial_value(const line_position_t& position, const array_t& initializer);

    // The passes of update; each answers whether it changed anything.
    void start_update();
    bool calculate_free_outputs();
    bool decide_conditions();
    static void release_term(cell_t& cell) noexcept;
    bool resolve_relations();
    bool decide_priority();
    contributor_set_t check_invariants();
    void notify(const contributor_set_t& failed);
    void copy_linked_inputs();
    void report_enabled_states();

    class calculation_t;
    name_t evaluating_output() const noexcept;
    bool failed_through(const cell_t& cell, const cell_t& held) const noexcept;
    bool known_blocked(const cell_t& cell) const noexcept;
    cell_t* find_input(name_t name) const noexcept;
    cell_t& require_output(name_t name) const;
    void rank_evaluated_input(name_t name);
    void guard_notification(const std::function<void()>& call);

    // The first exception a monitor threw during the notification in progress.
    std::exception_ptr notification_error_m;
};

// Adds the cell unless the index already holds one of that name.
void index_cell(sheet_t::implementation_t::index_t& index, cell_t& cell);
cell_t* find_cell(const sheet_t::implementation_t::index_t& index, name_t name) noexcept;

}  // namespace version_1
}  // namespace tolvo
