#pragma once

#include "canvas_parsing/ExpressionParser.h"
#include "canvas_values/AnyRegularT.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvo_test {

// Runs a program made only of literals, ".unary_negate", ".divide" (the
// infinities and NaN are written as divisions by zero), ".array" and
// ".dictionary": the part of the machine that reading a preset file needs.
inline tolvo::any_regular_t evaluate_literal_program(const tolvo::array_t& program) {
    using namespace tolvo;
    std::vector<any_regular_t> stack;
    auto pop = [&stack] {
        if (stack.empty()) throw std::runtime_error("stack underflow");
        any_regular_t top = std::move(stack.back());
        stack.pop_back();
        return top;
    };
    for (const any_regular_t& element : program) {
        if (!element.is_type<name_t>() || element.cast<name_t>().c_str()[0] != '.') {
            stack.push_back(element);
            continue;
        }
        const name_t op = element.cast<name_t>();
        if (op == name_t(".unary_negate")) {
            stack.push_back(any_regular_t(-pop().cast<double>()));
        } else if (op == name_t(".divide")) {
            const double right = pop().cast<double>();
            stack.push_back(any_regular_t(pop().cast<double>() / right));
        } else if (op == name_t(".array")) {
            const auto n = static_cast<std::size_t>(pop().cast<double>());
            array_t a;
            a.resize(n);
            for (std::size_t i = n; i-- != 0;) a[i] = pop();
            stack.push_back(any_regular_t(std::move(a)));
        } else if (op == name_t(".dictionary")) {
            const auto n = static_cast<std::size_t>(pop().cast<double>());
            dictionary_t d;
            for (std::size_t i = 0; i != n; ++i) {
                any_regular_t value = pop();
                d.insert(pop().cast<name_t>(), value);
            }
            stack.push_back(any_regular_t(std::move(d)));
        } else {
            throw std::runtime_error(std::string("unexpected operator ") + op.c_str());
        }
    }
    if (stack.size() != 1)
        throw std::runtime_error("program leaves " + std::to_string(stack.size()) + " values");
    return stack.back();
}

// Parses a text as one whole expression, as a preset file is read, and runs it.
inline tolvo::any_regular_t read_literal(const std::string& text) {
    using namespace tolvo;
    std::istringstream in(text);
    expression_parser parser(in, line_position_t(name_t("preset")));
    array_t program;
    parser.require_expression(program);
    parser.require_token(name_t("eof"));
    return evaluate_literal_program(program);
}

}  // namespace tolvo_test
