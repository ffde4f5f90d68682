#include "EvaluationEntry.h"
#include "SheetErrors.h"
#include "SheetImplementation.h"
#include "SheetLimits.h"
#include "canvas_values/StreamErrorT.h"

#include <optional>
#include <stdexcept>
#include <string>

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

bool implementation_t::calculate(cell_t& cell) {
    if (cell.evaluated) return false;
    if (cell.relation_count != 0) throw unresolved_relation_t();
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
