/*
 * Splits an XML text into tokens on demand; a token holds a kind, a position and a range that
 * points into the caller's text. get hands tokens out of a ring of two slots, which putback steps
 * through again. Two flags, set by "<" or "</" and cleared by ">" or "/>", decide whether white
 * space is skipped and whether names, "=" and quoted values are tokens of their own. Malformed
 * input throws a stream_error_t with the position of the token's start.
 */
#include "canvas_xml_lex/XmlLex.h"

#include "XmlErrors.h"
#include "canvas_values/StreamErrorT.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace tolvo {
inline namespace version_1 {

namespace {

// Indexed by token kind, so the order must match the enumeration, with the end token last.
constexpr const char* token_names[] = {"xml_token_open_tag_k",
                                       "xml_token_open_slash_tag_k",
                                       "xml_token_close_tag_k",
                                       "xml_token_slash_close_tag_k",
                                       "xml_token_name_k",
                                       "xml_token_att_value_k",
                                       "xml_token_char_data_k",
                                       "xml_token_equals_k",
                                       "xml_token_reference_k",
                                       "xml_token_comment_k",
                                       "xml_token_processing_instruction_k",
                                       "xml_token_eof_k"};

// Every byte of a multi-byte UTF-8 character belongs to the name it is in;
// lead bytes may start one.
bool starts_name(unsigned char c) {
    // Bytes 0x80 to 0xBF are UTF-8 continuation bytes: they may continue a name but not start one.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ':' || c == '_' || c >= 0xC0;
}

bool continues_name(unsigned char c) {
    return starts_name(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c >= 0x80;
}

bool starts_with(const char* at, const char* last, const char* text) {
    const std::size_t n = std::strlen(text);
    // The length test comes first, so that memcmp stays inside the text.
    return static_cast<std::size_t>(last - at) >= n && std::memcmp(at, text, n) == 0;
}

// A reference inside an attribute value: "&", then anything but the value's
// delimiters and blanks, then ";".
const char* reference_end(const char* at, const char* last, char quote) {
    // Returns the place after the ";", or null when a delimiter, a blank, another "&" or the end
    // comes first: "&amp y" stops at the blank.
    for (++at; at != last; ++at) {
        if (*at == ';') return at + 1;
        if (*at == quote || *at == '<' || *at == '&' || std::isspace(static_cast<unsigned char>(*at))) break;
    }
    return nullptr;
}

}  // namespace

const char* token_name(int kind) noexcept {
    if (kind < 0 || kind > xml_token_eof_k) return "unknown token!";
    return token_names[kind];
}

xml_lex_t::xml_lex_t(const char* first, const char* last, const line_position_t& position)
    : first_m(first), cursor_m(first), last_m(last), position_m(position) {
    // Line starts are offsets from 1, like positions, so the first line starts at 1.
    position_m.line_start = 1;
}

// The returned reference is into the ring; the second new token read after it overwrites its slot.
const xml_token_t& xml_lex_t::get() {
    current_m = (current_m + 1) % 2;
    // After a putback the slot still holds its token, so nothing is read from the text.
    if (pending_m) {
        --pending_m;
        return ring_m[current_m];
    }
    read_token(ring_m[current_m]);
    return ring_m[current_m];
}

// With two slots, one step forward is also one step back. At most the last two tokens can be put
// back, as older ones have been overwritten.
void xml_lex_t::putback() noexcept {
    ++pending_m;
    current_m = (current_m + 1) % 2;
}

// Positions count bytes from 1, like those of the language's tokenizer.
void xml_lex_t::set_position(const char* at) { position_m.position = (at - first_m) + 1; }

void xml_lex_t::throw_error(const char* message) const { throw stream_error_t(message, position_m); }

void xml_lex_t::skip_space() {
    while (cursor_m != last_m && std::isspace(static_cast<unsigned char>(*cursor_m))) {
        const char c = *cursor_m++;
        // CR LF is taken as a pair, so it counts as one line break; a lone CR or LF counts as one
        // too.
        if (c == '\r' && cursor_m != last_m && *cursor_m == '\n') ++cursor_m;
        if (c == '\r' || c == '\n') {
            ++position_m.line_number;
            position_m.line_start = (cursor_m - first_m) + 1;
        }
    }
}

void xml_lex_t::read_delimited(const char* close, const char* unterminated) {
    const char* found = std::search(cursor_m, last_m, close, close + std::strlen(close));
    if (found == last_m) throw_error(unterminated);
    cursor_m = found + std::strlen(close);
}

// A comment ends at its first "--", which must close it.
void xml_lex_t::read_comment() {
    // Steps over "<!--" first, or its own dashes would match as the closing "--".
    cursor_m += 4;
    const char dashes[] = "--";
    const char* found = std::search(cursor_m, last_m, dashes, dashes + 2);
    if (found == last_m) throw_error(error_text::unterminated_comment);
    // The end is tested before found[2] is read. In "a -- b" the dashes are followed by a blank,
    // so the comment is refused.
    if (found + 2 == last_m || found[2] != '>') throw_error(error_text::illegal_comment_sequence);
    cursor_m = found + 3;
}

// Leaves the cursor on the closing quote, since the caller needs that place as the end of the
// range.
void xml_lex_t::read_value(char quote) {
    ++cursor_m;
    while (cursor_m != last_m && *cursor_m != quote) {
        if (*cursor_m == '<') throw_error(error_text::unterminated_attribute_value);
        if (*cursor_m == '&') {
            // A reference is stepped over whole and stays undecoded in the value.
            cursor_m = reference_end(cursor_m, last_m, quote);
            if (!cursor_m) throw_error(error_text::unterminated_attribute_value);
            continue;
        }
        ++cursor_m;
    }
    if (cursor_m == last_m) throw_error(error_text::unterminated_attribute_value);
}

void xml_lex_t::read_token(xml_token_t& token) {
    // Blanks go first, so that the position taken next is that of the token's own first byte.
    if (skip_white_space_m) skip_space();
    set_position(cursor_m);
    const char* begin = cursor_m;
    token.position = position_m;
    if (cursor_m == last_m) {
        token.kind = xml_token_eof_k;
        token.range = {cursor_m, cursor_m};
        return;
    }
    const unsigned char c = static_cast<unsigned char>(*cursor_m);
    // "<?" and "<!--" must be tried before the plain "<", which would take them for an opening
    // tag.
    if (starts_with(cursor_m, last_m, "<?")) {
        token.kind = xml_token_processing_instruction_k;
        read_delimited("?>", error_text::unterminated_processing_instruction);
    } else if (starts_with(cursor_m, last_m, "<!--")) {
        token.kind = xml_token_comment_k;
        read_comment();
    } else if (c == '<') {
        const bool slash = starts_with(cursor_m, last_m, "</");
        token.kind = slash ? xml_token_open_slash_tag_k : xml_token_open_tag_k;
        cursor_m += slash ? 2 : 1;
        in_tag_m = skip_white_space_m = true;
    } else if (c == '>' || starts_with(cursor_m, last_m, "/>")) {
        token.kind = c == '>' ? xml_token_close_tag_k : xml_token_slash_close_tag_k;
        cursor_m += c == '>' ? 1 : 2;
        in_tag_m = skip_white_space_m = false;
    } else if (in_tag_m && starts_name(c)) {
        token.kind = xml_token_name_k;
        while (++cursor_m != last_m && continues_name(static_cast<unsigned char>(*cursor_m))) {}
    } else if (in_tag_m && c == '=') {
        token.kind = xml_token_equals_k;
        ++cursor_m;
    } else if (in_tag_m && (c == '"' || c == '\'')) {
        token.kind = xml_token_att_value_k;
        read_value(static_cast<char>(c));
        // The range leaves out both quotes while the cursor moves past the closing one. The early
        // return keeps the common assignment below from including them again.
        token.range = {begin + 1, cursor_m++};
        return;
    } else if (c == '&') {
        token.kind = xml_token_reference_k;
        const char* semicolon = std::find(cursor_m, last_m, ';');
        // Without a semicolon the reference takes the rest of the text.
        cursor_m = semicolon == last_m ? last_m : semicolon + 1;
    } else {
        token.kind = xml_token_char_data_k;
        // The first byte is taken unseen, so even a byte that no other branch wants moves the
        // cursor on.
        while (++cursor_m != last_m && *cursor_m != '<' && *cursor_m != '&') {}
    }
    token.range = {begin, cursor_m};
}

}  // namespace version_1
}  // namespace tolvo
