#pragma once

#include "canvas_parsing/LexStream.h"
#include "canvas_values/AnyRegularT.h"
#include "canvas_values/EngineLimits.h"

#include <istream>
#include <memory>
#include <string>

namespace tolvo {
inline namespace version_1 {

// Reads expressions of the canvas language and appends them to an array as
// postfix programs. The sheet and layout parsers build their statements on its
// token operations.
class expression_parser {
public:
    static constexpr int max_nesting_depth = max_expression_nesting;

    expression_parser(std::istream& in, const line_position_t& position);
    ~expression_parser();
    expression_parser(const expression_parser&) = delete;
    expression_parser& operator=(const expression_parser&) = delete;

    bool is_expression(array_t& out);
    void require_expression(array_t& out);
    // name ":" expression {"," name ":" expression}: a program that makes a dictionary.
    bool is_named_argument_list(array_t& out);

    bool is_token(name_t kind);
    bool is_token(name_t kind, any_regular_t& value);
    void require_token(name_t kind);
    void require_token(name_t kind, any_regular_t& value);
    bool is_identifier(name_t& name);
    bool is_lead_comment(std::string& text);
    bool is_trail_comment(std::string& text);

    const line_position_t& next_position();
    void set_keyword_extension_lookup(keyword_extension_lookup_t lookup);

    [[noreturn]] void throw_exception(const char* message);
    [[noreturn]] void throw_exception(name_t expected, name_t found);

private:
    class depth_guard;

    bool is_or_expression(array_t& out);
    bool is_and_expression(array_t& out);
    bool is_equality_expression(array_t& out);
    bool is_relational_expression(array_t& out);
    bool is_additive_expression(array_t& out);
    bool is_multiplicative_expression(array_t& out);
    bool is_unary_expression(array_t& out);
    bool is_postfix_expression(array_t& out);
    bool is_primary_expression(array_t& out);
    bool is_bracketed(array_t& out, name_t open, name_t close);
    bool is_call_or_variable(array_t& out);
    bool is_argument_list(array_t& out);
    bool is_named_argument(array_t& out);
    any_regular_t quoted_name(const any_regular_t& text);

    bool is_short_circuit_level(array_t& out, bool (expression_parser::*operand)(array_t&), name_t op,
                                const char* missing_operand);
    // One left-associative level: operands by `operand`, operators from `operators`.
    template <std::size_t N>
    bool is_binary_level(array_t& out, bool (expression_parser::*operand)(array_t&),
                         const aggregate_name_t (&operators)[N]);

    std::unique_ptr<lex_stream_t> lex_m;
    int depth_m = 0;
};

}  // namespace version_1
}  // namespace tolvo
