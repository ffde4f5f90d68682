/*
 * Runs programs, arrays of literals and operator names, on one value stack. Each run opens a frame
 * that marks where the program's own entries begin, passes the elements in order to step, and
 * requires exactly one entry above that mark at the end. Operators may run further programs on the
 * same stack, each in its own frame, and the outer frame's state returns when the inner one is
 * destroyed. The public class forwards to this implementation and installs the lookups it
 * consults.
 */
#include "BuiltinFunctions.h"
#include "MachineImplementation.h"
#include "canvas_values/EngineErrors.h"
#include "canvas_values/EngineLimits.h"

#include <stdexcept>

namespace tolvo {
inline namespace version_1 {

using implementation_t = virtual_machine_t::implementation_t;

// One running program: where its entries begin and how deeply it is nested in
// the programs of conditionals and short-circuits. A failure removes whatever
// the program left above its base, so a caller that keeps the machine sees
// the stack it had before. A program that a lookup runs while another waits
// starts a nesting count of its own: its depth is its own program's.
class implementation_t::frame_t {
public:
    frame_t(implementation_t& machine, bool nested)
        : machine_m(machine),
          outer_base_m(machine.frame_base_m),
          outer_nesting_m(machine.nesting_m),
          base_m(machine.stack.size()) {
        // Throws before the machine is changed; the destructor does not run for a half-built
        // frame, so nothing would be restored.
        if (nested && machine_m.nesting_m >= max_expression_nesting)
            throw std::runtime_error(error_text::programs_nested_too_deeply);
        machine_m.nesting_m = nested ? machine_m.nesting_m + 1 : 0;
        machine_m.frame_base_m = base_m;
    }
    ~frame_t() {
        machine_m.nesting_m = outer_nesting_m;
        machine_m.frame_base_m = outer_base_m;
    }
    frame_t(const frame_t&) = delete;
    frame_t& operator=(const frame_t&) = delete;

    std::size_t base() const noexcept { return base_m; }
    void discard() noexcept {
        machine_m.stack.erase(machine_m.stack.begin() + base_m, machine_m.stack.end());
    }

private:
    implementation_t& machine_m;
    std::size_t outer_base_m;
    int outer_nesting_m;
    std::size_t base_m;
};

void implementation_t::evaluate(const array_t& program) { run(program, false); }

void implementation_t::evaluate_nested(const array_t& program) { run(program, true); }

void implementation_t::run(const array_t& program, bool nested) {
    // Declared outside the try block so that the handler can still discard through it before its
    // destructor restores the outer base.
    frame_t frame(*this, nested);
    try {
        for (const any_regular_t& element : program) step(element);
        // An empty program fails here with nothing above the base, and two bare literals fail with
        // two entries.
        if (stack.size() != frame.base() + 1) throw std::logic_error(error_text::not_one_result);
    } catch (...) {
        frame.discard();
        throw;
    }
}

void implementation_t::step(const any_regular_t& element) {
    if (element.is_type<name_t>()) {
        const name_t name = element.cast<name_t>();
        if (name.c_str()[0] == '.') {
            find_operator(name)(*this);
            return;
        }
    }
    push_literal(element);
}

void implementation_t::require_operands(std::size_t count) const {
    // With a base of 3 and 4 entries on the stack, a two-operand operator fails, since only one
    // entry belongs to this program. The unsigned subtraction relies on the stack not being
    // shorter than the base.
    if (stack.size() - frame_base_m < count) throw std::logic_error(error_text::stack_underflow);
}

virtual_machine_t::virtual_machine_t() : object_m(std::make_unique<implementation_t>()) {
    build_operator_table();
    build_builtin_tables();
}

// Defined here, where implementation_t is complete, as the unique_ptr needs to delete it.
virtual_machine_t::~virtual_machine_t() = default;

void virtual_machine_t::evaluate(const array_t& expression) { object_m->evaluate(expression); }

// Needs a non-empty stack, such as the one a successful evaluate leaves.
virtual_machine_t::tracked_value_t& virtual_machine_t::back() { return object_m->stack.back(); }

void virtual_machine_t::pop_back() { object_m->stack.pop_back(); }

std::size_t virtual_machine_t::stack_depth() const noexcept { return object_m->stack.size(); }

void virtual_machine_t::set_variable_lookup(variable_lookup_t lookup) {
    object_m->variable_lookup = std::move(lookup);
}

void virtual_machine_t::set_variable_lookup(plain_variable_lookup_t lookup) {
    // An empty lookup wrapped in the lambda below would count as installed and get past the check
    // in the variable operator.
    if (!lookup) {
        object_m->variable_lookup = nullptr;
        return;
    }
    object_m->variable_lookup = [plain = std::move(lookup)](name_t name) {
        return tracked_value_t{plain(name), {}};
    };
}

void virtual_machine_t::set_contributing_lookup(contributing_lookup_t lookup) {
    object_m->contributing_lookup = std::move(lookup);
}

void virtual_machine_t::set_array_function_lookup(array_function_lookup_t lookup) {
    object_m->array_function_lookup = std::move(lookup);
}

void virtual_machine_t::set_dictionary_function_lookup(dictionary_function_lookup_t lookup) {
    object_m->dictionary_function_lookup = std::move(lookup);
}

}  // namespace version_1
}  // namespace tolvo
