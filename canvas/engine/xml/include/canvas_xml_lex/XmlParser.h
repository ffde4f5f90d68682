/*
 * Reads XML in one pass from the lexer's tokens and reports elements as ranges of the caller's
 * text. is_element reads a start tag, read_content reads what lies inside and calls is_element for
 * each nested tag, and the end tag is then checked against the start name. While selecting_m is
 * set, the predicate, the callbacks and the decoding of references rest for everything inside the
 * picked element. The lexer takes back one token, so a step looks at a single token and either
 * consumes it or puts it back.
 */
#pragma once

#include "canvas_values/StreamErrorT.h"
#include "canvas_xml_lex/XmlLex.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace tolvo {
inline namespace version_1 {

// Discards the decoded text the parser gives it.
struct null_output_t {
    void operator()(const std::string&) const noexcept {}
};

namespace xml_error_text {
// The first three texts are thrown as std::runtime_error without a position; the other three go
// out in a stream_error_t with the position of the token at fault.
inline constexpr char content_expected[] = "Content expected but not found.";
inline constexpr char end_tag_expected[] = "End tag expected but not found.";
inline constexpr char tags_differ[] = "Start tag and end tag do not have the same name.";
inline constexpr char utf16be_bom[] = "utf16be bom encountered; xml_parser_t only supports utf8 encoding";
inline constexpr char utf16le_bom[] = "utf16le bom encountered; xml_parser_t only supports utf8 encoding";
inline constexpr char nested_too_deeply[] = "Elements nested too deeply.";
}  // namespace xml_error_text

// Walks UTF-8 XML text without building a tree. The predicate picks elements
// by name; each picked element, and every empty element outside a pick, goes
// to the content callback as ranges of the text. A range the callback returns
// other than the element's own is read as a list of elements in turn.
template <typename O>
class xml_parser_t {
public:
    using preorder_predicate_t = std::function<bool(const token_range_t&)>;
    using content_callback_t =
        std::function<token_range_t(const token_range_t& element, const token_range_t& name,
                                    const attribute_set_t& attributes, const token_range_t& content)>;

    // Deep enough for any exchanged text, shallow enough for a small thread stack.
    static constexpr int max_element_nesting = 256;

    // The text is not copied and has to outlive the parser. An empty predicate picks nothing; the
    // callback is called without a test, so it must be set.
    xml_parser_t(const char* first, const char* last, const line_position_t& position,
                 preorder_predicate_t predicate, content_callback_t callback)
        : predicate_m(std::move(predicate)), callback_m(std::move(callback)), lex_m(first, last, position) {}
    xml_parser_t(const xml_parser_t&) = delete;
    xml_parser_t& operator=(const xml_parser_t&) = delete;

    // The encoding check, processing instructions and comments, one element; a
    // document without its element fails.
    void parse_content() {
        // With skipping off, bytes before the first markup arrive as character data, where a byte
        // order mark can be seen; data that passes the check is dropped.
        lex_m.set_skip_white_space(false);
        const xml_token_t& first = lex_m.get();
        if (first.kind == xml_token_char_data_k) {
            check_byte_order_mark(first);
        } else {
            lex_m.putback();
        }
        lex_m.set_skip_white_space(true);
        // Comments may stand around the declaration, as XML lets them.
        while (is_token(xml_token_processing_instruction_k) || is_token(xml_token_comment_k)) {
        }
        token_range_t element;
        if (!is_element(element)) throw std::runtime_error(xml_error_text::content_expected);
    }

    // Takes elements with optional character data between them and stops without an error at the
    // first token that fits neither.
    void parse_element_sequence() {
        lex_m.set_skip_white_space(false);
        token_range_t element;
        while (is_element(element)) is_token(xml_token_char_data_k);
    }

    void parse_element_list() {
        lex_m.set_skip_white_space(false);
        // read_content puts back the token it stops at, so the pass after a callback meets that
        // token again, gets an empty range and ends the loop.
        for (;;) {
            const token_range_t content = read_content();
            if (content.first == content.second) return;
            callback_m(content, token_range_t(), shared_table_acquire(), content);
        }
    }

private:
    void check_byte_order_mark(const xml_token_t& token) {
        const auto n = token.range.second - token.range.first;
        // Read as unsigned bytes, because a signed char holding 0xFE is negative and would never
        // equal the constant.
        const auto* b = reinterpret_cast<const unsigned char*>(token.range.first);
        if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
            throw stream_error_t(xml_error_text::utf16be_bom, token.position);
        if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
            throw stream_error_t(xml_error_text::utf16le_bom, token.position);
    }

    bool is_token(xml_lex_token_set_t kind) {
        if (lex_m.get().kind == kind) return true;
        lex_m.putback();
        return false;
    }

    // The reference is into the lexer, which holds just two tokens, so callers copy the range out
    // before they read on.
    const xml_token_t& require_token(xml_lex_token_set_t kind) {
        const xml_token_t& token = lex_m.get();
        if (token.kind != kind) {
            throw stream_error_t(std::string("Expected \"") + token_name(kind) + "\", Found \"" +
                                     token_name(token.kind) + "\"",
                                 token.position);
        }
        return token;
    }

    bool is_element(token_range_t& element) {
        const xml_token_t& open = lex_m.get();
        if (open.kind != xml_token_open_tag_k) {
            lex_m.putback();
            return false;
        }
        // depth_m is 0 at the outermost element and 255 at the 256th level, so a start tag on
        // level 257 finds 256 and throws.
        if (depth_m == max_element_nesting)
            throw stream_error_t(xml_error_text::nested_too_deeply, open.position);
        element.first = open.range.first;
        const token_range_t name = require_token(xml_token_name_k).range;
        bool started_selection = false;
        // Asked only outside a pick; started_selection marks the one call that has to report the
        // element and end the pick, since nested calls find selecting_m already set.
        if (!selecting_m && predicate_m) {
            selecting_m = predicate_m(name);
            started_selection = selecting_m;
        }
        attribute_set_t attributes = shared_table_acquire();
        read_attributes(attributes);
        token_range_t content;
        const xml_token_t& close = lex_m.get();
        if (close.kind == xml_token_slash_close_tag_k) {
            element.second = close.range.second;
            // An empty element gets an empty content range just after its closing mark, not a null
            // one.
            content = {element.second, element.second};
            // Outside a pick the element is reported here and the callback's result is ignored; a
            // picked one goes on to finish_selection.
            if (!selecting_m) {
                callback_m(element, name, attributes, content);
                return true;
            }
        } else {
            lex_m.putback();
            require_token(xml_token_close_tag_k);
            ++depth_m;
            content = read_content();
            --depth_m;
            if (!is_token(xml_token_open_slash_tag_k))
                throw std::runtime_error(xml_error_text::end_tag_expected);
            const token_range_t end_name = require_token(xml_token_name_k).range;
            element.second = require_token(xml_token_close_tag_k).range.second;
            if (!token_range_equal(name, end_name)) throw std::runtime_error(xml_error_text::tags_differ);
        }
        if (started_selection) finish_selection(element, name, attributes, content);
        return true;
    }

    void read_attributes(attribute_set_t& attributes) {
        for (;;) {
            const xml_token_t& token = lex_m.get();
            if (token.kind != xml_token_name_k) {
                lex_m.putback();
                return;
            }
            const token_range_t name = token.range;
            require_token(xml_token_equals_k);
            const token_range_t value = require_token(xml_token_att_value_k).range;
            keyed_table_set(attributes, name, value);
        }
    }

    // References, nested elements, comments and the character data between them.
    token_range_t read_content() {
        token_range_t content{nullptr, nullptr};
        for (;;) {
            const xml_token_t& token = lex_m.get();
            const token_range_t range = token.range;
            if (token.kind == xml_token_open_tag_k) {
                lex_m.putback();
                token_range_t element;
                // The result needs no test: the open tag was just put back, so the call returns
                // true or throws.
                is_element(element);
                extend(content, element);
            } else if (token.kind == xml_token_reference_k) {
                if (!selecting_m) output_m(decode_reference(range));
                extend(content, range);
            } else if (token.kind == xml_token_char_data_k || token.kind == xml_token_comment_k) {
                extend(content, range);
            } else {
                lex_m.putback();
                // No part was read, so the content is an empty range at the stopping token.
                if (!content.first) content = {range.first, range.first};
                return content;
            }
        }
    }

    static void extend(token_range_t& content, const token_range_t& part) {
        if (!content.first) content.first = part.first;
        content.second = part.second;
    }

    void finish_selection(const token_range_t& element, const token_range_t& name,
                          const attribute_set_t& attributes, const token_range_t& content) {
        const token_range_t result = callback_m(element, name, attributes, content);
        // A range equal to the element's own leaves nothing to read again. Any other goes through
        // a fresh parser with selecting_m clear, so picked names in it reach the callback again; a
        // callback that rewrites must in the end return text without them or the range it was
        // given.
        if (result.first != element.first || result.second != element.second) {
            xml_parser_t inner(result.first, result.second, lex_m.position(), predicate_m, callback_m);
            inner.parse_element_list();
        }
        selecting_m = false;
    }

    preorder_predicate_t predicate_m;
    content_callback_t callback_m;
    xml_lex_t lex_m;
    O output_m;
    bool selecting_m = false;
    int depth_m = 0;
};

}  // namespace version_1
}  // namespace tolvo
