/*
 * Reads sheet definitions by recursive descent and turns them into calls on a callback suite. A
 * method named is_ tries one construct: it returns false when the construct does not start here,
 * and throws once it has started and a required part is missing. Expressions come from the base
 * class as arrays and travel with their positions and comments to the callbacks. A cell or
 * relation is reported as soon as it has been read, so callbacks made before an error have already
 * taken effect.
 */
#include "canvas_adam/AdamParser.h"

#include "AdamErrors.h"
#include "AdamKeywords.h"
#include "canvas_parsing/ExpressionParser.h"
#include "canvas_parsing/TokenNames.h"

#include <vector>

namespace tolvo {
inline namespace version_1 {

namespace {

using cell_type_t = adam_callback_suite_t::cell_type_t;

// The sheet grammar over the expression parser's tokens; each declaration is
// reported as soon as it ends.
class adam_parser : public expression_parser {
public:
    adam_parser(std::istream& in, const line_position_t& position, const adam_callback_suite_t& callbacks)
        : expression_parser(in, position), callbacks_m(callbacks) {
        // Has to be set before parse() asks for its first token, or words such as "sheet" would
        // arrive as plain identifiers.
        set_keyword_extension_lookup(&adam_keyword::is_keyword);
    }

    void parse() {
        // No sheet at all is accepted, and so are several in a row. Whatever is left that does not
        // start a sheet fails the check for the end of input.
        while (is_sheet()) {}
        require_token(token::eof);
    }

private:
    // [lead comment] "sheet" identifier "{" {qualified cell declaration} "}" [trail comment]
    bool is_sheet() {
        // A line comment is always a trail comment to the tokenizer, so a text
        // of one such comment is accepted too.
        std::string ignored;
        // The comment is consumed even if no sheet follows, which lets a text of one comment reach
        // the end of input.
        if (!is_lead_comment(ignored)) is_trail_comment(ignored);
        if (!is_token(adam_keyword::sheet)) return false;
        require_token(token::identifier);
        require_token(token::open_brace);
        // Sections may repeat and come in any order, as each round tries all six again.
        while (is_qualified_cell_declaration()) {}
        require_token(token::close_brace);
        is_trail_comment(ignored);
        return true;
    }

    bool is_qualified_cell_declaration() {
        // Each section starts with a different keyword, so at most one can match at a given token.
        // When none does, the sheet has to close.
        return is_section(adam_keyword::interface_k, &adam_parser::is_interface_cell) ||
               is_section(adam_keyword::input, &adam_parser::is_input_cell) ||
               is_section(adam_keyword::output, &adam_parser::is_output_cell) ||
               is_section(adam_keyword::constant, &adam_parser::is_constant_cell) ||
               is_section(adam_keyword::logic, &adam_parser::is_logic_cell) ||
               is_section(adam_keyword::invariant, &adam_parser::is_invariant_cell);
    }

    // keyword ":" { [lead comment] declaration }
    bool is_section(name_t keyword, bool (adam_parser::*declaration)(const std::string&)) {
        if (!is_token(keyword)) return false;
        require_token(token::colon);
        // Ends at the first declaration that does not match, so a section may be empty. A
        // declaration method must read at least one token whenever it returns true, or this loop
        // would never end.
        for (;;) {
            std::string detailed;
            is_lead_comment(detailed);
            if (!(this->*declaration)(detailed)) return true;
        }
    }

    // A lead comment read before a declaration that does not follow stays
    // unused, as the section ends there.
    bool is_interface_cell(const std::string& detailed) {
        // The word is consumed before the name is known. In "interface: unlink input: a;" no name
        // follows, so the section ends and "input" opens the next one.
        const bool linked = !is_token(adam_keyword::unlink);
        name_t name;
        if (!is_identifier(name)) return false;
        line_position_t initializer_position, define_position;
        array_t initializer, define;
        // Both parts are optional but ordered, the initializer first, as in "d: 1 <== a". A part
        // that is absent leaves its array empty and its position at the default.
        is_initializer(initializer_position, initializer);
        is_define_expression(define_position, define);
        // Read before the callback runs, so a statement without its semicolon is not reported, and
        // the trailing comment is there to be passed on.
        const std::string brief = end_of_statement();
        callbacks_m.add_interface_proc(name, linked, initializer_position, initializer, define_position,
                                       define, brief, detailed);
        return true;
    }

    bool is_input_cell(const std::string& detailed) {
        name_t name;
        if (!is_identifier(name)) return false;
        line_position_t position;
        array_t initializer;
        is_initializer(position, initializer);
        report_cell(adam_callback_suite_t::input_k, name, position, initializer, detailed);
        return true;
    }

    bool is_constant_cell(const std::string& detailed) {
        name_t name;
        if (!is_identifier(name)) return false;
        line_position_t position;
        array_t initializer;
        // An input may go without an initializer, but a constant may not: "constant: k;" throws
        // here.
        if (!is_initializer(position, initializer)) throw_exception(error_text::initializer_required);
        report_cell(adam_callback_suite_t::constant_k, name, position, initializer, detailed);
        return true;
    }

    bool is_output_cell(const std::string& detailed) {
        return is_named_cell(adam_callback_suite_t::output_k, detailed);
    }
    bool is_invariant_cell(const std::string& detailed) {
        return is_named_cell(adam_callback_suite_t::invariant_k, detailed);
    }
    bool is_logic_cell(const std::string& detailed) {
        // Trying the named form first costs nothing, because "when" and "relate" are keywords, not
        // identifiers, and is_named_cell then returns false without consuming them.
        return is_named_cell(adam_callback_suite_t::logic_k, detailed) || is_relate_declaration(detailed);
    }

    bool is_named_cell(cell_type_t type, const std::string& detailed) {
        name_t name;
        line_position_t position;
        array_t expression;
        if (!is_named_declaration(name, position, expression)) return false;
        report_cell(type, name, position, expression, detailed);
        return true;
    }

    void report_cell(cell_type_t type, name_t name, const line_position_t& position,
                     const array_t& expression, const std::string& detailed) {
        const std::string brief = end_of_statement();
        callbacks_m.add_cell_proc(type, name, position, expression, brief, detailed);
    }

    // identifier define-expression; the statement's end is left to the caller.
    bool is_named_declaration(name_t& name, line_position_t& position, array_t& expression) {
        if (!is_identifier(name)) return false;
        // The name is already consumed, so there is no way back to another reading and a missing
        // definition has to throw.
        if (!is_define_expression(position, expression))
            throw_exception(error_text::define_expression_required);
        return true;
    }

    // ["when" "(" expression ")"] "relate" "{" relate-expression relate-expression {relate-expression} "}"
    bool is_relate_declaration(const std::string& detailed) {
        // With a condition, the position is where the condition starts; without one, it is the
        // token after "relate". The condition array stays empty for an unconditional relate.
        line_position_t position;
        array_t condition;
        if (is_token(adam_keyword::when)) {
            require_token(token::open_parenthesis);
            position = next_position();
            require_expression(condition);
            require_token(token::close_parenthesis);
            if (!is_token(adam_keyword::relate)) throw_exception(error_text::relate_required);
        } else if (!is_token(adam_keyword::relate)) {
            return false;
        } else {
            position = next_position();
        }
        require_token(token::open_brace);
        std::vector<adam_callback_suite_t::relation_t> terms;
        adam_callback_suite_t::relation_t term;
        while (is_relate_expression(term)) terms.push_back(std::move(term));
        // Tested before the closing brace, so "relate { a <== 1; }" gets the message about the
        // count.
        if (terms.size() < 2) throw_exception(error_text::two_relate_expressions_required);
        require_token(token::close_brace);
        std::string brief;
        is_trail_comment(brief);
        // The range points into a local vector, so the callback can use the relations only while
        // it runs.
        callbacks_m.add_relation_proc(position, condition, terms.data(), terms.data() + terms.size(), brief,
                                      detailed);
        return true;
    }

    bool is_relate_expression(adam_callback_suite_t::relation_t& term) {
        // The caller reuses one term and moves it away after each round, so it is reset first;
        // otherwise parts of an earlier relation could remain.
        term = adam_callback_suite_t::relation_t();
        is_lead_comment(term.detailed);
        if (!is_named_declaration(term.name, term.position, term.expression)) return false;
        term.brief = end_of_statement();
        return true;
    }

    bool is_initializer(line_position_t& position, array_t& expression) {
        if (!is_token(token::colon)) return false;
        // Taken before the expression is read, so it marks where the expression starts and not the
        // colon: in "sheet s { input: a; b: 2 + x; }" it is offset 24, the digit.
        position = next_position();
        require_expression(expression);
        return true;
    }

    bool is_define_expression(line_position_t& position, array_t& expression) {
        if (!is_token(token::is)) return false;
        position = next_position();
        require_expression(expression);
        return true;
    }

    // ";" [trail comment], returning the comment.
    std::string end_of_statement() {
        require_token(token::semicolon);
        std::string brief;
        is_trail_comment(brief);
        return brief;
    }

    // Borrowed, so the suite has to outlive the parser.
    const adam_callback_suite_t& callbacks_m;
};

}  // namespace

// The parser lives for this one call, and the stream is read to its end. Success has no result of
// its own; failure leaves as an exception.
void parse_adam(std::istream& in, const line_position_t& position, const adam_callback_suite_t& callbacks) {
    adam_parser(in, position, callbacks).parse();
}

}  // namespace version_1
}  // namespace tolvo
