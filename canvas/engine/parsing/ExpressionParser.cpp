/*
 * Expressions are parsed by recursive descent straight into a postfix program: operands are
 * appended to an array, followed by the operator that uses them. Each precedence level calls the
 * next tighter one, from the conditional down to primaries, which come back to the top for
 * brackets, arguments and parentheses. An is_ method that returns false has put back what it read
 * and left the output as it was, so the caller can try another alternative. Once a construct is
 * certain, a missing part throws with the stream position. The lexer and the nesting depth are
 * shared by all levels.
 */
#include "canvas_parsing/ExpressionParser.h"

#include "canvas_parsing/TokenNames.h"
#include "canvas_values/EngineErrors.h"
#include "canvas_values/StreamErrorT.h"

#include <algorithm>
#include <iterator>

namespace tolvo {
inline namespace version_1 {

// Counts one level of nesting for as long as it lives.
class expression_parser::depth_guard {
public:
    explicit depth_guard(expression_parser& parser) : parser_m(parser) {
        // The check comes before the increment because a throwing constructor gets no destructor
        // call; a count raised earlier would never be lowered again.
        if (parser_m.depth_m >= max_nesting_depth) parser_m.throw_exception(error_text::nesting_too_deep);
        ++parser_m.depth_m;
    }
    // The level is given back on normal return and when an exception unwinds the stack.
    ~depth_guard() { --parser_m.depth_m; }
    depth_guard(const depth_guard&) = delete;
    depth_guard& operator=(const depth_guard&) = delete;

private:
    expression_parser& parser_m;
};

expression_parser::expression_parser(std::istream& in, const line_position_t& position)
    : lex_m(std::make_unique<lex_stream_t>(in, position)) {}

expression_parser::~expression_parser() = default;

const line_position_t& expression_parser::next_position() { return lex_m->next_position(); }

void expression_parser::set_keyword_extension_lookup(keyword_extension_lookup_t lookup) {
    lex_m->set_keyword_extension_lookup(std::move(lookup));
}

void expression_parser::throw_exception(const char* message) {
    throw stream_error_t(message, next_position());
}

void expression_parser::throw_exception(name_t expected, name_t found) {
    const std::string message =
        std::string("Expected \"") + expected.c_str() + "\", Found \"" + found.c_str() + "\"";
    throw stream_error_t(message, next_position());
}

// A matching token is consumed and any other is put back, so calls can be chained to try one kind
// after another.
bool expression_parser::is_token(name_t kind) {
    if (lex_m->get().kind == kind) return true;
    lex_m->putback();
    return false;
}

// The value is written only on a match, so a failed try leaves the caller's variable untouched.
bool expression_parser::is_token(name_t kind, any_regular_t& value) {
    const lex_token_t& token = lex_m->get();
    if (token.kind != kind) {
        lex_m->putback();
        return false;
    }
    value = token.value;
    return true;
}

// The wrong token is not put back: the exception ends the parse, and its message names both kinds.
void expression_parser::require_token(name_t kind) {
    const name_t found = lex_m->get().kind;
    if (found != kind) throw_exception(kind, found);
}

void expression_parser::require_token(name_t kind, any_regular_t& value) {
    const lex_token_t& token = lex_m->get();
    if (token.kind != kind) throw_exception(kind, token.kind);
    value = token.value;
}

// The name changes only when an identifier was read.
bool expression_parser::is_identifier(name_t& name) {
    any_regular_t value;
    if (!is_token(token::identifier, value)) return false;
    name = value.cast<name_t>();
    return true;
}

bool expression_parser::is_lead_comment(std::string& text) {
    any_regular_t value;
    if (!is_token(token::lead_comment, value)) return false;
    text = value.cast<string_t>().str();
    return true;
}

bool expression_parser::is_trail_comment(std::string& text) {
    any_regular_t value;
    if (!is_token(token::trail_comment, value)) return false;
    text = value.cast<string_t>().str();
    return true;
}

// Turns "no expression here" into an error, for places where the syntax already read demands one.
void expression_parser::require_expression(array_t& out) {
    if (!is_expression(out)) throw_exception(error_text::expression_required);
}

// expression = or_expression [ "?" expression ":" expression ]
bool expression_parser::is_expression(array_t& out) {
    // Parentheses, brackets, arguments and conditional branches all nest through this method, so
    // counting here bounds the recursion they cause.
    depth_guard guard(*this);
    if (!is_or_expression(out)) return false;
    if (!is_token(token::question)) return true;
    // Both branches are kept as nested arrays so that only the chosen one need run: "a ? 1 : 2"
    // gives the code of a, then {1}, {2} and ifelse.
    array_t then_branch, else_branch;
    require_expression(then_branch);
    require_token(token::colon);
    // The else branch is a full expression, so "a ? b : c ? d : e" groups as a ? b : (c ? d : e).
    require_expression(else_branch);
    out.push_back(any_regular_t(std::move(then_branch)));
    out.push_back(any_regular_t(std::move(else_branch)));
    out.push_back(any_regular_t(name_t(token::ifelse)));
    return true;
}

// The right operands of "||" and "&&" become nested programs, so that the
// machine can skip them.
bool expression_parser::is_short_circuit_level(array_t& out, bool (expression_parser::*operand)(array_t&),
                                               name_t op, const char* missing_operand) {
    if (!(this->*operand)(out)) return false;
    while (is_token(op)) {
        // Every right operand gets an array of its own, while the left one stays in line: "a || b
        // || c" gives a, {b}, or_op, {c}, or_op, which groups to the left.
        array_t right;
        if (!(this->*operand)(right)) throw_exception(missing_operand);
        out.push_back(any_regular_t(std::move(right)));
        out.push_back(any_regular_t(op));
    }
    return true;
}

bool expression_parser::is_or_expression(array_t& out) {
    return is_short_circuit_level(out, &expression_parser::is_and_expression, token::or_op,
                                  error_text::and_expression_required);
}

bool expression_parser::is_and_expression(array_t& out) {
    return is_short_circuit_level(out, &expression_parser::is_equality_expression, token::and_op,
                                  error_text::equality_expression_required);
}

// Reads one level of left-associative operators. Each operator is appended right after its second
// operand, so "8 - 3 - 2" gives 8, 3, subtract, 2, subtract, that is (8 - 3) - 2. Operators in the
// same table share one precedence.
template <std::size_t N>
bool expression_parser::is_binary_level(array_t& out, bool (expression_parser::*operand)(array_t&),
                                        const aggregate_name_t (&operators)[N]) {
    if (!(this->*operand)(out)) return false;
    for (;;) {
        const name_t kind = lex_m->get().kind;
        const aggregate_name_t* op = std::find_if(std::begin(operators), std::end(operators),
                                                  [&kind](const aggregate_name_t& o) { return o == kind; });
        // The token belongs to a looser level or ends the expression, so it goes back for the
        // caller to judge.
        if (op == std::end(operators)) {
            lex_m->putback();
            return true;
        }
        if (!(this->*operand)(out)) throw_exception(error_text::primary_required);
        out.push_back(any_regular_t(name_t(*op)));
    }
}

// This and the next three methods set the precedence by the operand method they pass on: "a + b *
// c" appends multiply before add, because the additive level takes all of "b * c" as its right
// operand.
bool expression_parser::is_equality_expression(array_t& out) {
    static constexpr aggregate_name_t operators[] = {token::equal, token::not_equal};
    return is_binary_level(out, &expression_parser::is_relational_expression, operators);
}

bool expression_parser::is_relational_expression(array_t& out) {
    static constexpr aggregate_name_t operators[] = {token::less, token::greater, token::less_equal,
                                                     token::greater_equal};
    return is_binary_level(out, &expression_parser::is_additive_expression, operators);
}

bool expression_parser::is_additive_expression(array_t& out) {
    static constexpr aggregate_name_t operators[] = {token::add, token::subtract};
    return is_binary_level(out, &expression_parser::is_multiplicative_expression, operators);
}

bool expression_parser::is_multiplicative_expression(array_t& out) {
    static constexpr aggregate_name_t operators[] = {token::multiply, token::divide, token::modulus};
    return is_binary_level(out, &expression_parser::is_unary_expression, operators);
}

bool expression_parser::is_unary_expression(array_t& out) {
    // Postfix forms are tried first and again after each sign, so they bind tighter: "-a.b"
    // negates the member, not a.
    if (is_postfix_expression(out)) return true;
    const name_t kind = lex_m->get().kind;
    if (kind != token::subtract && kind != token::not_op && kind != token::add) {
        lex_m->putback();
        return false;
    }
    // A run of signs such as "- - - x" recurses here without passing through is_expression, so it
    // has to be counted separately.
    depth_guard guard(*this);
    if (!is_unary_expression(out)) throw_exception(error_text::unary_expression_required);
    // Negation has an operator of its own, since subtract takes two operands. A leading "+" adds
    // nothing to the program, though its operand is still required.
    if (kind == token::subtract) out.push_back(any_regular_t(name_t(token::unary_negate)));
    if (kind == token::not_op) out.push_back(any_regular_t(name_t(token::not_op)));
    return true;
}

// Each round applies one index to what the program has built so far, so "a.b[2]" gives a,
// variable, b, index, 2, index. A member after a dot is pushed as a plain name, without the
// variable operator that would look it up.
bool expression_parser::is_postfix_expression(array_t& out) {
    if (!is_primary_expression(out)) return false;
    for (;;) {
        if (is_token(token::open_bracket)) {
            require_expression(out);
            require_token(token::close_bracket);
        } else if (is_token(token::dot)) {
            any_regular_t member;
            require_token(token::identifier, member);
            out.push_back(std::move(member));
        } else {
            return true;
        }
        out.push_back(any_regular_t(name_t(token::index)));
    }
}

bool expression_parser::is_primary_expression(array_t& out) {
    any_regular_t value;
    // "@" makes a name a value: it is pushed alone, whereas a bare identifier is followed by the
    // variable operator.
    if (is_token(token::at)) {
        if (is_token(token::string, value))
            value = quoted_name(value);
        else
            require_token(token::identifier, value);
        out.push_back(std::move(value));
        return true;
    }
    if (is_token(token::number, value) || is_token(token::string, value)) {
        out.push_back(std::move(value));
        return true;
    }
    if (is_token(token::keyword_true)) {
        out.push_back(any_regular_t(true));
        return true;
    }
    if (is_token(token::keyword_false)) {
        out.push_back(any_regular_t(false));
        return true;
    }
    if (is_token(token::keyword_empty)) {
        out.push_back(any_regular_t());
        return true;
    }
    // A bracket is an array literal only here, where a primary starts; after a primary,
    // is_postfix_expression takes it as an index.
    if (is_bracketed(out, token::open_bracket, token::close_bracket)) return true;
    if (is_bracketed(out, token::open_brace, token::close_brace)) return true;
    if (is_call_or_variable(out)) return true;
    // The last alternative: when this fails too, nothing has been consumed. Parentheses leave no
    // trace in the program, as the order of the postfix code already carries the grouping.
    if (!is_token(token::open_parenthesis)) return false;
    require_expression(out);
    require_token(token::close_parenthesis);
    return true;
}

// "[" [argument_list] "]" and "{" [named_argument_list] "}"; empty brackets are
// one empty array or dictionary literal.
bool expression_parser::is_bracketed(array_t& out, name_t open, name_t close) {
    if (!is_token(open)) return false;
    const bool is_array = open == token::open_bracket;
    const bool has_list = is_array ? is_argument_list(out) : is_named_argument_list(out);
    require_token(close);
    // A list has already appended its own count and operator, so only empty brackets need a
    // literal.
    if (has_list) return true;
    if (is_array)
        out.push_back(any_regular_t(array_t()));
    else
        out.push_back(any_regular_t(dictionary_t()));
    return true;
}

// An identifier is a call only if "(" follows. The arguments come first, packed into one array or
// dictionary, then the name: "f(5, 6)" gives 5, 6, 2, array, f, function.
bool expression_parser::is_call_or_variable(array_t& out) {
    any_regular_t name;
    if (!is_token(token::identifier, name)) return false;
    if (!is_token(token::open_parenthesis)) {
        out.push_back(std::move(name));
        out.push_back(any_regular_t(name_t(token::variable)));
        return true;
    }
    // Named arguments must be tried first: in "f(x: 1)" the positional list would accept x as a
    // variable and then stop at the colon. In "f(x)" the named try puts x back and the positional
    // one reads it again. No arguments at all give an empty array.
    if (!is_named_argument_list(out) && !is_argument_list(out)) out.push_back(any_regular_t(array_t()));
    require_token(token::close_parenthesis);
    out.push_back(std::move(name));
    out.push_back(any_regular_t(name_t(token::function)));
    return true;
}

// The elements stay on the program in order, followed by their count, which tells the array
// operator how many to gather. After a comma another expression is required, so "[1,]" throws.
bool expression_parser::is_argument_list(array_t& out) {
    if (!is_expression(out)) return false;
    double count = 1;
    for (; is_token(token::comma); ++count) require_expression(out);
    out.push_back(any_regular_t(count));
    out.push_back(any_regular_t(name_t(token::array)));
    return true;
}

// Each argument leaves a name and a value, but the count is of pairs: "{x: 1, y: 2}" gives x, 1,
// y, 2, 2, dictionary.
bool expression_parser::is_named_argument_list(array_t& out) {
    if (!is_named_argument(out)) return false;
    double count = 1;
    for (; is_token(token::comma); ++count) {
        if (!is_named_argument(out)) throw_exception(error_text::named_argument_required);
    }
    out.push_back(any_regular_t(count));
    out.push_back(any_regular_t(name_t(token::dictionary)));
    return true;
}

// identifier ":" expression, or string ":" expression for a name that is no
// identifier; a name without ":" goes back with the token after it.
bool expression_parser::is_named_argument(array_t& out) {
    any_regular_t name;
    const bool is_quoted = !is_token(token::identifier, name);
    if (is_quoted && !is_token(token::string, name)) return false;
    if (!is_token(token::colon)) {
        // is_token has already put back the token that was not a colon, so this second step
        // returns the name itself. The lexer must therefore be able to go back two tokens.
        lex_m->putback();
        return false;
    }
    // The name is appended only once the colon is seen; earlier, a failed try would leave it in
    // the program before the positional list starts.
    out.push_back(is_quoted ? quoted_name(name) : std::move(name));
    require_expression(out);
    return true;
}

// A name written as a string, for names that are keywords or no identifiers.
// One that begins with "." would run as an operator, so it is refused.
any_regular_t expression_parser::quoted_name(const any_regular_t& text) {
    const string_t& name = text.cast<string_t>();
    // An empty name has no first character to test and is let through.
    if (!name.empty() && name.c_str()[0] == '.') throw_exception(error_text::name_reads_as_operator);
    return any_regular_t(name_t(name.c_str()));
}

}  // namespace version_1
}  // namespace tolvo
