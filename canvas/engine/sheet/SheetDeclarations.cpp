/*
 * Builds a sheet's cells and relate clauses and hooks the sheet into the virtual machine.
 * Initializers of inputs, interfaces and constants are evaluated at once and stored as state, so
 * they see the sheet as it stands at that declaration, while output, logic and invariant
 * expressions are wrapped in calculators that run later. All cells live in one deque, and the
 * indexes and the invariant list point into it.
 */
#include "SheetImplementation.h"

namespace tolvo {
inline namespace version_1 {

using implementation_t = sheet_t::implementation_t;

void index_cell(implementation_t::index_t& index, cell_t& cell) {
    if (!index.contains(cell.name)) index.insert(cell.name, &cell);
}

cell_t* find_cell(const implementation_t::index_t& index, name_t name) noexcept {
    auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
}

// Both callbacks capture this, so the machine may evaluate with them only while this sheet is
// alive.
implementation_t::implementation_t(virtual_machine_t& machine) : machine(machine) {
    machine.set_variable_lookup(
        virtual_machine_t::variable_lookup_t([this](name_t name) { return get(name); }));
    machine.set_contributing_lookup([this](const contributor_set_t& contributors) {
        return any_regular_t(contributing_report({}, contributors));
    });
}

// Appending to a deque leaves references to its existing elements valid, which the stored cell
// pointers rely on; a vector would move the cells as it grows.
cell_t& implementation_t::add_cell(cell_kind_t kind, name_t name, cell_t::calculator_t calculator) {
    return cells.emplace_back(kind, name, std::move(calculator));
}

// Position and expression are captured by copy because the calculator runs after the declaring
// call has returned, when its arguments may be gone.
cell_t::calculator_t implementation_t::calculator_of(const line_position_t& position,
                                                     const array_t& expression) {
    return [this, position, expression] { return calculate_expression(position, expression); };
}

implementation_t::tracked_value_t implementation_t::initial_value(const line_position_t& position,
                                                                  const array_t& initializer) {
    if (initializer.empty()) return {};
    return {calculate_expression(position, initializer).value, {}};
}

void implementation_t::add_input(name_t name, const line_position_t& position, const array_t& initializer) {
    // Evaluated before the cell is added, so an initializer that throws leaves no half-declared
    // cell behind.
    tracked_value_t value = initial_value(position, initializer);
    cell_t& cell = add_cell(cell_kind_t::input, name, nullptr);
    cell.state = std::move(value);
    index_cell(input_index, cell);
}

void implementation_t::add_output(name_t name, const line_position_t& position, const array_t& expression) {
    cell_t& cell = add_cell(cell_kind_t::output, name, calculator_of(position, expression));
    index_cell(output_index, cell);
    index_cell(name_index, cell);
}

void implementation_t::add_logic(name_t name, const line_position_t& position, const array_t& expression) {
    index_cell(name_index, add_cell(cell_kind_t::logic, name, calculator_of(position, expression)));
}

void implementation_t::add_invariant(name_t name, const line_position_t& position,
                                     const array_t& expression) {
    invariants.push_back(&add_cell(cell_kind_t::invariant, name, calculator_of(position, expression)));
}

void implementation_t::add_constant(name_t name, const line_position_t& position,
                                    const array_t& initializer) {
    tracked_value_t value = initial_value(position, initializer);
    cell_t& cell = add_cell(cell_kind_t::constant, name, nullptr);
    cell.state = std::move(value);
    index_cell(name_index, cell);
}

void implementation_t::add_interface(name_t name, bool linked, const line_position_t& initializer_position,
                                     const array_t& initializer, const line_position_t& expression_position,
                                     const array_t& expression) {
    // Only an input half numbered below 128 can own a bit; a later one is
    // refused before anything changes.
    contributor_set_t own_bit;
    // cells.size() is the index the input half is about to get, so no other cell may be added
    // before it. On a sheet of interfaces only, the first takes cells 0 and 1, and the second owns
    // bit 2.
    own_bit.set(cells.size());

    tracked_value_t value = initial_value(initializer_position, initializer);
    std::uint32_t priority = 0;
    // Without an initializer the priority stays 0, while the first interface that has one gets 1.
    if (!initializer.empty()) priority = ++priority_high;

    cell_t& input = add_cell(cell_kind_t::interface_input, name, nullptr);
    input.linked = linked;
    input.priority = priority;
    input.state = {std::move(value.value), own_bit};
    index_cell(input_index, input);

    // Without a define expression the output half reads its own input half.
    cell_t::calculator_t calculator = expression.empty()
                                          ? cell_t::calculator_t([this, name] { return get(name); })
                                          : calculator_of(expression_position, expression);
    cell_t& output = add_cell(cell_kind_t::output, name, std::move(calculator));
    index_cell(output_index, output);
    // Lookups through name_index get the output half; set and touch reach the input half through
    // input_index.
    index_cell(name_index, output);
}

void implementation_t::add_relation(const line_position_t& position, const array_t& condition,
                                    std::vector<relation_term_t> terms) {
    relation_cell_t& relation = relations.emplace_back();
    relation.position = position;
    relation.condition = condition;
    relation.terms = std::move(terms);
}

}  // namespace version_1
}  // namespace tolvo
