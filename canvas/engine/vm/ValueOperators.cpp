#include "BuiltinFunctions.h"
#include "OperatorRows.h"
#include "canvas_parsing/TokenNames.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/EngineErrors.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace tolvo {
inline namespace version_1 {

namespace {

using machine_t = virtual_machine_t::implementation_t;

// A member name reads a dictionary; a number, truncated, reads an array.
void index(machine_t& m) {
    m.require_operands(2);
    const any_regular_t& key = m.operand(0).value;
    any_regular_t& container = m.operand(1).value;
    if (key.is_type<name_t>()) {
        any_regular_t element = get_value(container.cast<dictionary_t>(), key.cast<name_t>());
        container = std::move(element);
    } else {
        const double position = std::trunc(key.cast<double>());
        const array_t& elements = container.cast<array_t>();
        if (!(position >= 0 && position < static_cast<double>(elements.size())))
            throw std::runtime_error(error_text::index_out_of_range);
        any_regular_t element = elements[static_cast<std::size_t>(position)];
        container = std::move(element);
    }
    m.fold_top_into_second();
}

void variable(machine_t& m) {
    m.require_operands(1);
    const name_t name = m.operand(0).value.cast<name_t>();
    m.stack.pop_back();
    if (!m.variable_lookup) throw std::logic_error(error_text::no_variable_lookup);
    m.stack.push_back(m.variable_lookup(name));
}

// Pops the count of a constructor and checks that many groups of `width`
// entries lie beneath it.
std::size_t constructor_count(machine_t& m, std::size_t width) {
    m.require_operands(1);
    const double count = std::trunc(m.operand(0).value.cast<double>());
    if (!(count >= 0 && count <= static_cast<double>(m.stack.size())))
        throw std::logic_error(error_text::stack_underflow);
    const auto n = static_cast<std::size_t>(count);
    m.require_operands(1 + n * width);
    m.stack.pop_back();
    return n;
}

// The entries from `first` up replace themselves with one value that depends
// on all of them.
void replace_entries(machine_t& m, std::size_t first, any_regular_t value) {
    contributor_set_t contributors;
    for (std::size_t i = first; i != m.stack.size(); ++i) contributors |= m.stack[i].contributors;
    m.stack.resize(first);
    m.push(std::move(value), contributors);
}

void make_array(machine_t& m) {
    const std::size_t n = constructor_count(m, 1);
    const std::size_t first = m.stack.size() - n;
    array_t elements;
    elements.reserve(n);
    for (std::size_t i = first; i != m.stack.size(); ++i) elements.push_back(std::move(m.stack[i].value));
    replace_entries(m, first, any_regular_t(std::move(elements)));
}

// Pairs are read from the deepest up, so a later pair of the same key wins.
void make_dictionary(machine_t& m) {
    const std::size_t n = constructor_count(m, 2);
    const std::size_t first = m.stack.size() - 2 * n;
    dictionary_t entries;
    for (std::size_t i = first; i != m.stack.size(); i += 2)
        entries.insert(m.stack[i].value.cast<name_t>(), std::move(m.stack[i + 1].value));
    replace_entries(m, first, any_regular_t(std::move(entries)));
}

[[noreturn]] void throw_not_defined(name_t name) {
    throw std::logic_error(std::string(error_text::function_prefix) + name.c_str() +
                           error_text::function_suffix);
}

const name_t& contributing_name() {
    static const name_t name("contributing");
    return name;
}

any_regular_t call_with_array(machine_t& m, name_t name,
                              const virtual_machine_t::tracked_value_t& arguments) {
    if (name == contributing_name()) {
        if (!m.contributing_lookup) throw std::logic_error(error_text::no_contributing_lookup);
        return m.contributing_lookup(arguments.contributors);
    }
    const array_t& array = arguments.value.cast<array_t>();
    if (const array_builtin_t* builtin = find_array_builtin(name)) return (*builtin)(array);
    if (!m.array_function_lookup) throw_not_defined(name);
    return m.array_function_lookup(name, array);
}

any_regular_t call_with_dictionary(machine_t& m, name_t name, const dictionary_t& arguments) {
    if (const dictionary_builtin_t* builtin = find_dictionary_builtin(name)) return (*builtin)(arguments);
    if (!m.dictionary_function_lookup) throw_not_defined(name);
    return m.dictionary_function_lookup(name, arguments);
}

// The argument entry receives the result and keeps the union of the
// arguments' sets. The arguments leave the stack during the call, since a
// lookup may evaluate on this same machine and move its entries.
void call_function(machine_t& m) {
    m.require_operands(2);
    const name_t name = m.operand(0).value.cast<name_t>();
    m.stack.pop_back();
    const virtual_machine_t::tracked_value_t arguments = std::move(m.operand(0));
    any_regular_t result = arguments.value.is_type<array_t>()
                               ? call_with_array(m, name, arguments)
                               : call_with_dictionary(m, name, arguments.value.cast<dictionary_t>());
    m.operand(0).value = std::move(result);
}

}  // namespace

std::vector<operator_row_t> value_operator_rows() {
    return {
        {name_t(token::index.c_str()), &index},
        {name_t(token::variable.c_str()), &variable},
        {name_t(token::array.c_str()), &make_array},
        {name_t(token::dictionary.c_str()), &make_dictionary},
        {name_t(token::function.c_str()), &call_function},
    };
}

}  // namespace version_1
}  // namespace tolvo
