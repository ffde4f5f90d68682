/*
 * Parses one layout definition by recursive descent and reports its cells and views through the
 * caller's callbacks, keeping no tree of its own. The header comes first, then the cell sections,
 * then a single outermost view. The caller's root is passed as that view's parent, and whatever a
 * view callback returns becomes the parent of the views inside its braces. Callbacks run while the
 * text is still being read, so when a later part is malformed, earlier cells and views have
 * already been reported.
 */
#include "canvas_eve_parser/EveParser.h"

#include "EveKeywords.h"
#include "EveParserErrors.h"
#include "canvas_parsing/ExpressionParser.h"
#include "canvas_parsing/TokenNames.h"
#include "canvas_values/StreamErrorT.h"

namespace tolvo {
inline namespace version_1 {

namespace {

// The layout grammar over the expression parser's tokens. Views are reported
// before their children, so each child gets the parent its view call made.
class eve_parser : public expression_parser {
public:
    // Deep enough for any dialog, shallow enough that the deepest view with the
    // deepest expression inside it fits a small thread stack.
    static constexpr int max_view_nesting = 128;

    eve_parser(std::istream& in, const line_position_t& position, const eve_callback_suite_t& callbacks)
        : expression_parser(in, position), callbacks_m(callbacks) {
        // Makes words such as "view" and "constant" keywords instead of identifiers, so a run of
        // cell declarations ends where the next section or the view begins.
        set_keyword_extension_lookup(&eve_keyword::is_keyword);
    }

    // ["lead_comment"] "layout" identifier "{" {cell section} "view" view "}" ["trail_comment"]
    line_position_t parse(const boost::any& root) {
        std::string ignored;
        is_lead_comment(ignored);
        if (!is_token(eve_keyword::layout)) throw_exception(error_text::layout_specifier_required);
        require_token(token::identifier);
        require_token(token::open_brace);
        while (is_cell_section()) {}
        require_token(eve_keyword::view);
        if (!is_view_definition(root)) throw_exception(error_text::view_definition_required);
        require_token(token::close_brace);
        is_trail_comment(ignored);
        return next_position();
    }

private:
    // ("interface" | "constant") ":" {cell declaration}
    bool is_cell_section() {
        eve_callback_suite_t::cell_type_t type;
        if (is_token(eve_keyword::interface_k))
            type = eve_callback_suite_t::interface_k;
        else if (is_token(eve_keyword::constant))
            type = eve_callback_suite_t::constant_k;
        else
            return false;
        require_token(token::colon);
        while (is_cell_declaration(type)) {}
        return true;
    }

    // ["lead_comment"] identifier ":" expression ";" ["trail_comment"]
    bool is_cell_declaration(eve_callback_suite_t::cell_type_t type) {
        std::string detailed, brief;
        is_lead_comment(detailed);
        name_t name;
        if (!is_identifier(name)) return false;
        if (!is_token(token::colon)) throw_exception(error_text::eve_initializer_required);
        // Taken after the colon, so the reported position is that of the initializer and not of
        // the cell's name.
        const line_position_t position = next_position();
        array_t initializer;
        require_expression(initializer);
        require_token(token::semicolon);
        is_trail_comment(brief);
        // Reported only once the semicolon has been read. brief and detailed are both strings, so
        // swapping them here would still compile.
        callbacks_m.cell_callback(type, name, position, initializer, brief, detailed);
        return true;
    }

    // ["lead_comment"] identifier "(" [named argument list] ")"
    //     then ";" ["trail_comment"] or ["trail_comment"] "{" {view} "}"
    bool is_view_definition(const boost::any& parent) {
        std::string detailed, brief;
        is_lead_comment(detailed);
        // Read after the lead comment and before the class name, so errors and callbacks point at
        // the name itself.
        const line_position_t position = next_position();
        name_t class_name;
        if (!is_identifier(class_name)) return false;
        // depth_m counts the views open around this one. The outermost sees 0 and the 128th nested
        // view sees 127; one more level sees 128 and is refused, leaf or not, before its arguments
        // are parsed.
        if (depth_m == max_view_nesting) throw_exception(error_text::views_nested_too_deeply);
        require_token(token::open_parenthesis);
        array_t arguments;
        // A view written with empty parentheses still passes one argument, an empty dictionary, so
        // the callback does not get an empty array.
        if (!is_named_argument_list(arguments)) arguments.push_back(any_regular_t(dictionary_t()));
        require_token(token::close_parenthesis);
        const bool is_leaf = is_token(token::semicolon);
        is_trail_comment(brief);
        if (!is_leaf) require_token(token::open_brace);
        const boost::any node = report_view(parent, position, class_name, arguments, brief, detailed);
        if (is_leaf) return true;
        // A throw from a child skips the decrement, which does no harm because the parser is not
        // used again after parse_eve fails.
        ++depth_m;
        while (is_view_definition(node)) {}
        --depth_m;
        require_token(token::close_brace);
        return true;
    }

    boost::any report_view(const boost::any& parent, const line_position_t& position, name_t class_name,
                           const array_t& arguments, const std::string& brief, const std::string& detailed) {
        // A failure in the callback is rethrown with the view's position, so the message can point
        // into the layout text. Only the callback is inside the try; errors from parsing the
        // children do not pass through here.
        try {
            return callbacks_m.view_callback(parent, position, class_name, arguments, brief, detailed);
        } catch (const stream_error_t& error) {
            throw stream_error_t(error, position);
        } catch (const std::exception& error) {
            throw stream_error_t(error, position);
        }
    }

    const eve_callback_suite_t callbacks_m;
    int depth_m = 0;
};

}  // namespace

// Each call has its own parser, so nesting starts at 0. The result is the position after the
// closing brace and the trailing comment, if there is one; malformed text ends in an exception
// instead.
line_position_t parse_eve(std::istream& in, const line_position_t& position, const boost::any& root,
                          const eve_callback_suite_t& callbacks) {
    return eve_parser(in, position, callbacks).parse(root);
}

}  // namespace version_1
}  // namespace tolvo
