#pragma once

#include "canvas_values/AnyRegularT.h"
#include "canvas_values/LinePositionT.h"

#include <array>
#include <functional>
#include <istream>
#include <string>

namespace tolvo {
inline namespace version_1 {

// One token: its kind, its value (empty for operators and keywords) and where it starts.
struct lex_token_t {
    name_t kind;
    any_regular_t value;
    line_position_t position;
};

using keyword_extension_lookup_t = std::function<bool(name_t)>;

// Turns the characters of a stream into the tokens of the canvas language,
// counting lines and positions for error messages; up to two tokens can be put back.
class lex_stream_t {
public:
    lex_stream_t(std::istream& in, const line_position_t& position);

    const lex_token_t& get();
    void putback() noexcept;
    // The next token's position: reads it and puts it back.
    const line_position_t& next_position();

    void set_keyword_extension_lookup(keyword_extension_lookup_t lookup) {
        keyword_lookup_m = std::move(lookup);
    }
    const keyword_extension_lookup_t& keyword_extension_lookup() const noexcept { return keyword_lookup_m; }

private:
    static constexpr int end_of_stream = -1;

    int get_char();
    void putback_char(int c);
    bool is_line_end(int c);
    void count_line_end();
    void skip_space();
    [[noreturn]] void throw_error(const char* message) const;

    void read_token(lex_token_t& token);
    void read_while(bool (*accepts)(int));
    void read_number(lex_token_t& token);
    void read_identifier(lex_token_t& token);
    bool read_comment(int c, lex_token_t& token);
    void read_string(int quote, lex_token_t& token);
    void read_string_segment(int quote);
    bool read_operator(int c, lex_token_t& token);

    std::istream& in_m;
    std::array<int, 2> putback_chars_m{};
    int putback_count_m = 0;
    std::streamoff position_m = 1;
    line_position_t line_position_m;
    std::string buffer_m;

    std::array<lex_token_t, 2> ring_m;
    int current_m = 1;
    int pending_m = 0;

    keyword_extension_lookup_t keyword_lookup_m;
};

}  // namespace version_1
}  // namespace tolvo
