#include "OperatorRows.h"
#include "canvas_parsing/TokenNames.h"
#include "canvas_values/EngineErrors.h"

#include <typeinfo>
#include <utility>

namespace tolvo {
inline namespace version_1 {

namespace {

using machine_t = virtual_machine_t::implementation_t;

// What a short-circuit reports when its right side gives no bool.
class plain_bad_cast : public std::bad_cast {
public:
    const char* what() const noexcept override { return error_text::bad_cast_plain; }
};

// The right operand arrives unevaluated, as a program on top; it runs only
// when the left value does not decide the result alone.
template <bool deciding>
void short_circuit(machine_t& m) {
    m.require_operands(2);
    const array_t right = std::move(m.operand(0).value.cast<array_t>());
    m.stack.pop_back();
    const bool left = m.operand(0).value.cast<bool>();
    if (left != deciding) return;
    const contributor_set_t left_contributors = m.operand(0).contributors;
    m.stack.pop_back();
    m.evaluate_nested(right);
    if (!m.operand(0).value.is_type<bool>()) throw plain_bad_cast();
    m.operand(0).contributors |= left_contributors;
}

// Only the chosen branch runs; its result also depends on the condition.
void if_else(machine_t& m) {
    m.require_operands(3);
    // Both branches must be programs; the else branch is checked first.
    m.operand(0).value.cast<array_t>();
    m.operand(1).value.cast<array_t>();
    const bool condition = m.operand(2).value.cast<bool>();
    const contributor_set_t condition_contributors = m.operand(2).contributors;
    const array_t chosen = std::move(m.operand(condition ? 1 : 0).value.cast<array_t>());
    m.stack.resize(m.stack.size() - 3);
    m.evaluate_nested(chosen);
    m.operand(0).contributors |= condition_contributors;
}

}  // namespace

std::vector<operator_row_t> flow_operator_rows() {
    return {
        {name_t(token::and_op.c_str()), &short_circuit<true>},
        {name_t(token::or_op.c_str()), &short_circuit<false>},
        {name_t(token::ifelse.c_str()), &if_else},
    };
}

}  // namespace version_1
}  // namespace tolvo
