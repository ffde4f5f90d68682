#include "EvaluationEntry.h"
#include "SheetErrors.h"
#include "SheetImplementation.h"
#include "SheetLimits.h"
#include "canvas_values/StreamErrorT.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace tolvo {
inline namespace version_1 {

using implementation_t = sheet_t::implementation_t;

namespace {

// Counts one level of lookup nesting for as long as the lookup runs.
class depth_guard_t {
public:
    explicit depth_guard_t(std::uint32_t& depth) : depth_m(depth) { ++depth_m; }
    ~depth_guard_t() { --depth_m; }
    depth_guard_t(const depth_guard_t&) = delete;
    depth_guard_t& operator=(const depth_guard_t&) = delete;

private:
    std::uint32_t& depth_m;
};

}  // namespace

// Names the cell being calculated for as long as its calculator runs. A
// calculation left by an exception met an open relate clause (any other
// exception ends the update, whose next run starts a new sweep).
class implementation_t::calculation_t {
public:
    calculation_t(implementation_t& sheet, cell_t& cell)
        : sheet_m(sheet),
          cell_m(cell),
          outer_m(std::exchange(sheet.calculating, &cell)),
          sweep_m(sheet.sweep),
          exceptions_m(std::uncaught_exceptions()) {}
    ~calculation_t() {
        sheet_m.calculating = outer_m;
        if (std::uncaught_exceptions() == exceptions_m) return;
        cell_m.blocked_sweep = sheet_m.sweep;
        cell_m.blocked_by = sheet_m.held_by_clause;
        cell_m.blocked_for_one_output = sheet_m.sweep != sweep_m;
        cell_m.blocked_context = sheet_m.evaluating_output();
    }
    calculation_t(const calculation_t&) = delete;
    calculation_t& operator=(const calculation_t&) = delete;

private:
    implementation_t& sheet_m;
    cell_t& cell_m;
    cell_t* outer_m;
    std::uint32_t sweep_m;
    int exceptions_m;
};

implementation_t::tracked_value_t implementation_t::calculate_expression(const line_position_t& position,
                                                                         const array_t& expression) {
    try {
        machine.evaluate(expression);
    } catch (const unresolved_relation_t&) {
        throw;
    } catch (const stream_error_t& error) {
        throw stream_error_t(error, position);
    } catch (const std::exception& error) {
        throw stream_error_t(error, position);
    }
    tracked_value_t result = std::move(machine.back());
    machine.pop_back();
    return result;
}

name_t implementation_t::evaluating_output() const noexcept {
    return evaluation_stack.empty() ? name_t() : evaluation_stack.back();
}

bool implementation_t::failed_through(const cell_t& cell, const cell_t& held) const noexcept {
    return &cell == &held || (cell.blocked_sweep == sweep && cell.blocked_by == &held);
}

// Without an input standing in, a calculation reads the same cells wherever
// it is read from, except that the output being computed reads its own input:
// that differs only if the failed calculation went through that output, which
// then failed on the same held cell.
bool implementation_t::known_blocked(const cell_t& cell) const noexcept {
    const cell_t* held = cell.blocked_by;
    if (!remember_blocked || !held || cell.blocked_sweep != sweep || held->evaluated ||
        held->relation_count == 0)
        return false;
    if (cell.blocked_for_one_output) return cell.blocked_context == evaluating_output();
    if (evaluation_stack.empty()) return true;
    const cell_t* output = find_cell(output_index, evaluation_stack.back());
    return !output || output == &cell || !failed_through(*output, *held);
}

bool implementation_t::calculate(cell_t& cell) {
    if (cell.evaluated) return false;
    if (cell.relation_count != 0 || known_blocked(cell)) {
        held_by_clause = cell.relation_count != 0 ? &cell : cell.blocked_by;
        throw unresolved_relation_t();
    }
    calculation_t scope(*this, cell);
    tracked_value_t result = cell.calculator();
    if (result.value != cell.state.value) cell.dirty = true;
    cell.state = std::move(result);
    cell.evaluated = true;
    return true;
}

implementation_t::tracked_value_t implementation_t::get(name_t name) {
    depth_guard_t guard(depth);
    if (depth > cells.size()) throw std::logic_error(error_text::cycle_detected);
    if (depth > max_lookup_depth) throw std::logic_error(error_text::cell_references_too_deep);

    if (!evaluation_stack.empty() && evaluation_stack.back() == name) {
        cell_t* input = find_input(name);
        if (!input)
            throw std::logic_error(error_text::input_variable_prefix + std::string(name.c_str()) +
                                   error_text::not_found_suffix);
        input->enabled = true;
        // Read from within another cell, the input makes that cell's value
        // depend on the output it was computed for, which a blocked read
        // from elsewhere did not see.
        if (!calculating || calculating->kind != cell_kind_t::output || calculating->name != name) ++sweep;
        return input->state;
    }

    cell_t* cell = find_cell(name_index, name);
    if (!cell) cell = find_input(name);
    if (!cell)
        throw std::logic_error(error_text::variable_prefix + std::string(name.c_str()) +
                               error_text::not_found_suffix);

    std::optional<evaluation_entry_t> entry;
    if (cell->kind == cell_kind_t::output) entry.emplace(evaluation_stack, name);
    if (calculate(*cell)) rank_evaluated_input(name);
    cell->state.contributors |= condition_contributors;
    return cell->state;
}

cell_t* implementation_t::find_input(name_t name) const noexcept { return find_cell(input_index, name); }

cell_t& implementation_t::require_output(name_t name) const {
    cell_t* cell = find_cell(output_index, name);
    if (!cell)
        throw std::logic_error(error_text::output_variable_prefix + std::string(name.c_str()) +
                               error_text::not_found_suffix);
    return *cell;
}

// An input whose output half was just computed ranks below every input
// computed before it in this update, and above every input not yet computed.
void implementation_t::rank_evaluated_input(name_t name) {
    cell_t* input = find_input(name);
    if (!input) return;
    input->priority = priority_low--;
}

}  // namespace version_1
}  // namespace tolvo
