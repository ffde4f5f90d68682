#pragma once

#include "canvas_values/LinePositionT.h"
#include "canvas_xml_lex/TokenRange.h"

#include <array>
#include <utility>

namespace tolvo {
inline namespace version_1 {

enum xml_lex_token_set_t {
    xml_token_open_tag_k,
    xml_token_open_slash_tag_k,
    xml_token_close_tag_k,
    xml_token_slash_close_tag_k,
    xml_token_name_k,
    xml_token_att_value_k,
    xml_token_char_data_k,
    xml_token_equals_k,
    xml_token_reference_k,
    xml_token_comment_k,
    xml_token_processing_instruction_k,
    xml_token_eof_k
};

// The kind's name for error texts; "unknown token!" for a value of no kind.
const char* token_name(int kind) noexcept;

struct xml_token_t {
    xml_lex_token_set_t kind = xml_token_eof_k;
    token_range_t range;
    line_position_t position;
};

// Splits UTF-8 XML text into tokens in place. One token can be put back.
// Names take every byte of a multi-byte character; attribute values may hold
// references, and their range is the raw text between the quotes.
class xml_lex_t {
public:
    xml_lex_t(const char* first, const char* last, const line_position_t& position);

    const xml_token_t& get();
    void putback() noexcept;

    void set_skip_white_space(bool skip) noexcept { skip_white_space_m = skip; }
    bool skip_white_space() const noexcept { return skip_white_space_m; }
    const line_position_t& position() const noexcept { return position_m; }

private:
    void read_token(xml_token_t& token);
    void skip_space();
    [[noreturn]] void throw_error(const char* message) const;
    void read_delimited(const char* close, const char* unterminated);
    void read_comment();
    void read_value(char quote);
    void set_position(const char* at);

    const char* first_m;
    const char* cursor_m;
    const char* last_m;
    line_position_t position_m;
    bool skip_white_space_m = true;
    bool in_tag_m = false;

    std::array<xml_token_t, 2> ring_m;
    int current_m = 1;
    int pending_m = 0;
};

}  // namespace version_1
}  // namespace tolvo
