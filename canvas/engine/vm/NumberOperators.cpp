/*
 * Implements arithmetic, comparison, equality and negation on the machine's value stack, and lists
 * the rows that bind each handler to its operator name. A two-operand handler reads the right
 * operand from the top and the left from beneath it, writes the result over the left one, then
 * folds the top away so that the result carries both contributor sets. The one-operand handlers
 * rewrite the top in place and leave its contributors alone. A handler that throws leaves its
 * operands on the stack for the running frame to discard.
 */
#include "OperatorRows.h"
#include "canvas_parsing/TokenNames.h"
#include "canvas_values/EngineErrors.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace tolvo {
inline namespace version_1 {

namespace {

using machine_t = virtual_machine_t::implementation_t;

// The right operand is converted first, so its type error is the one reported.
// A number result replaces the left operand in place.
template <typename Result, Result (*combine)(double, double)>
void binary_number(machine_t& m) {
    m.require_operands(2);
    const double right = m.operand(0).value.cast<double>();
    double& left = m.operand(1).value.cast<double>();
    // A double is stored through the reference into the entry; a bool changes the kind of value
    // held, so it has to go through assign.
    if constexpr (std::is_same_v<Result, double>)
        left = combine(left, right);
    else
        m.operand(1).value.assign(combine(left, right));
    m.fold_top_into_second();
}

double add(double l, double r) { return l + r; }
double subtract(double l, double r) { return l - r; }
double multiply(double l, double r) { return l * r; }
double divide(double l, double r) { return l / r; }
bool less(double l, double r) { return l < r; }
bool greater(double l, double r) { return l > r; }
bool less_equal(double l, double r) { return l <= r; }
bool greater_equal(double l, double r) { return l >= r; }

// Truncated toward zero; NaN and values beyond 32 bits have no integer to take.
std::int32_t modulus_operand(double x) {
    // Truncating before the range check lets 2147483647.9 through as 2147483647, while 2147483648
    // is refused.
    const double truncated = std::trunc(x);
    // Written as a negated range because both comparisons are false for NaN, which therefore
    // throws instead of reaching the cast.
    if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0))
        throw std::runtime_error(error_text::modulus_out_of_range);
    return static_cast<std::int32_t>(truncated);
}

// The remainder takes the sign of the left operand. A zero divisor, and the
// one quotient beyond 32 bits, would trap in the processor's division.
double modulus(double l, double r) {
    const std::int32_t divisor = modulus_operand(r);
    const std::int32_t dividend = modulus_operand(l);
    // Tested after truncation, so 0.9 and -0.5 count as zero divisors too.
    if (divisor == 0) throw std::runtime_error(error_text::modulus_by_zero);
    if (divisor == -1 && dividend == std::numeric_limits<std::int32_t>::min())
        throw std::runtime_error(error_text::modulus_out_of_range);
    // 7.9 % 2.5 is computed as 7 % 2 and gives 1; -7 % 3 gives -1.
    return static_cast<double>(dividend % divisor);
}

template <bool equal>
void compare_values(machine_t& m) {
    m.require_operands(2);
    const bool same = m.operand(1).value == m.operand(0).value;
    // For the unequal variant, two different values give same = false, which matches equal = false
    // and stores true.
    m.operand(1).value.assign(same == equal);
    m.fold_top_into_second();
}

void logical_not(machine_t& m) {
    m.require_operands(1);
    any_regular_t& x = m.operand(0).value;
    x.assign(!x.cast<bool>());
}

void unary_negate(machine_t& m) {
    m.require_operands(1);
    any_regular_t& x = m.operand(0).value;
    // Negates the double itself rather than subtracting from zero, so 0 becomes -0.0.
    x.assign(-x.cast<double>());
}

}  // namespace

std::vector<operator_row_t> number_operator_rows() {
    return {
        {name_t(token::add.c_str()), &binary_number<double, add>},
        {name_t(token::subtract.c_str()), &binary_number<double, subtract>},
        {name_t(token::multiply.c_str()), &binary_number<double, multiply>},
        {name_t(token::divide.c_str()), &binary_number<double, divide>},
        {name_t(token::modulus.c_str()), &binary_number<double, modulus>},
        {name_t(token::less.c_str()), &binary_number<bool, less>},
        {name_t(token::greater.c_str()), &binary_number<bool, greater>},
        {name_t(token::less_equal.c_str()), &binary_number<bool, less_equal>},
        {name_t(token::greater_equal.c_str()), &binary_number<bool, greater_equal>},
        {name_t(token::equal.c_str()), &compare_values<true>},
        {name_t(token::not_equal.c_str()), &compare_values<false>},
        {name_t(token::not_op.c_str()), &logical_not},
        {name_t(token::unary_negate.c_str()), &unary_negate},
    };
}

}  // namespace version_1
}  // namespace tolvo
