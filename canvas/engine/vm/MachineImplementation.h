#pragma once

#include "canvas_vm/VirtualMachine.h"

#include <cstddef>
#include <vector>

namespace tolvo {
inline namespace version_1 {

// The machine's lookups and value stack, and the operand access the operators
// share. Each running program sees only the entries it pushed itself: an
// operator that would reach beneath them fails instead.
class virtual_machine_t::implementation_t {
public:
    using operator_t = void (*)(implementation_t&);

    // Declared so that the stack goes first, then the lookups from the last to
    // the first.
    variable_lookup_t variable_lookup;
    contributing_lookup_t contributing_lookup;
    array_function_lookup_t array_function_lookup;
    dictionary_function_lookup_t dictionary_function_lookup;
    std::vector<tracked_value_t> stack;

    // Runs a program on this stack.
    void evaluate(const array_t& program);
    // Runs the nested program of ".and", ".or" or ".ifelse", one level deeper.
    void evaluate_nested(const array_t& program);

    void require_operands(std::size_t count) const;
    // The entry `below` places beneath the top: 0 is the top itself.
    tracked_value_t& operand(std::size_t below = 0) noexcept { return stack[stack.size() - 1 - below]; }
    void push(any_regular_t value, const contributor_set_t& contributors = {}) {
        stack.emplace_back(std::move(value), contributors);
    }
    // A literal is copied straight into its entry.
    void push_literal(const any_regular_t& value) { stack.emplace_back(value, contributor_set_t()); }
    // Unites the top's set into the entry beneath it and removes the top.
    void fold_top_into_second() noexcept {
        operand(1).contributors |= operand(0).contributors;
        stack.pop_back();
    }

private:
    class frame_t;

    void run(const array_t& program, bool nested);
    void step(const any_regular_t& element);

    std::size_t frame_base_m = 0;
    int nesting_m = 0;
};

// Every operator's handler, sorted once by name; a name not in the table fails
// with "static_table key not found".
virtual_machine_t::implementation_t::operator_t find_operator(name_t name);
void build_operator_table();

}  // namespace version_1
}  // namespace tolvo
