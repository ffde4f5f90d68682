#include "canvas_parsing/LexStream.h"

#include "canvas_parsing/TokenNames.h"
#include "canvas_values/EngineErrors.h"
#include "canvas_values/StreamErrorT.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace tolvo {
inline namespace version_1 {

namespace {

// Letters, digits and blanks of the "C" locale; bytes from 0x80 are none of them.
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_alpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool starts_identifier(int c) { return is_alpha(c) || c == '_'; }
bool continues_identifier(int c) { return is_alpha(c) || is_digit(c) || c == '_'; }
bool continues_number(int c) { return is_digit(c) || c == '.'; }

// The operator tables, built on first use: the first characters of the
// two-character operators with the follower each needs, and the one-character tokens.
struct operator_tables_t {
    std::array<char, 256> follower{};
    std::array<name_t, 256> two_char_kind{};
    std::array<name_t, 256> one_char_kind{};

    operator_tables_t() {
        const struct {
            char first, second;
            aggregate_name_t kind;
        } two[] = {{'=', '=', token::equal},      {'!', '=', token::not_equal},
                   {'<', '=', token::less_equal}, {'>', '=', token::greater_equal},
                   {'&', '&', token::and_op},     {'|', '|', token::or_op}};
        for (const auto& t : two) {
            follower[static_cast<unsigned char>(t.first)] = t.second;
            two_char_kind[static_cast<unsigned char>(t.first)] = t.kind;
        }
        const struct {
            char c;
            aggregate_name_t kind;
        } one[] = {{'+', token::add},
                   {'-', token::subtract},
                   {'*', token::multiply},
                   {'/', token::divide},
                   {'%', token::modulus},
                   {'!', token::not_op},
                   {'<', token::less},
                   {'>', token::greater},
                   {'@', token::at},
                   {'?', token::question},
                   {':', token::colon},
                   {';', token::semicolon},
                   {'=', token::assign},
                   {',', token::comma},
                   {'.', token::dot},
                   {'{', token::open_brace},
                   {'}', token::close_brace},
                   {'(', token::open_parenthesis},
                   {')', token::close_parenthesis},
                   {'[', token::open_bracket},
                   {']', token::close_bracket}};
        for (const auto& t : one) one_char_kind[static_cast<unsigned char>(t.c)] = t.kind;
    }
};

const operator_tables_t& operator_tables() {
    static const operator_tables_t tables;
    return tables;
}

// The tokenizer's own keywords, sorted, searched by bisection.
bool is_builtin_keyword(name_t n) {
    static const std::array<name_t, 3> keywords = [] {
        std::array<name_t, 3> k{name_t(token::keyword_empty), name_t(token::keyword_true),
                                name_t(token::keyword_false)};
        std::sort(k.begin(), k.end());
        return k;
    }();
    return std::binary_search(keywords.begin(), keywords.end(), n);
}

// The digits and points of a number token, read as the nearest double.
// Without an exponent, a text too small for a double has no digit but 0 before
// its point and reads as 0; one too large is refused, as is a second point.
const char* read_classic_number(const std::string& text, double& value) {
    if (std::count(text.begin(), text.end(), '.') > 1) return error_text::malformed_number;
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        const std::string whole = text.substr(0, text.find('.'));
        if (whole.find_first_not_of('0') != std::string::npos) return error_text::number_out_of_range;
        value = 0;
        return nullptr;
    }
    if (error != std::errc() || end != last) return error_text::malformed_number;
    return nullptr;
}

}  // namespace

lex_stream_t::lex_stream_t(std::istream& in, const line_position_t& position)
    : in_m(in), line_position_m(position) {
    // The first line starts where the counter starts, so that a column is the
    // same distance from its line's start on every line.
    line_position_m.line_start = position_m;
    in_m.unsetf(std::ios_base::skipws);
    buffer_m.reserve(128);
    operator_tables();
}

int lex_stream_t::get_char() {
    if (putback_count_m) {
        ++position_m;
        return putback_chars_m[--putback_count_m];
    }
    const auto c = in_m.get();
    if (c == std::istream::traits_type::eof()) return end_of_stream;
    ++position_m;
    return static_cast<unsigned char>(std::istream::traits_type::to_char_type(c));
}

void lex_stream_t::putback_char(int c) {
    if (c == end_of_stream) return;
    putback_chars_m[putback_count_m++] = c;
    --position_m;
}

// "\n", "\r" or "\r\n" each end one line.
bool lex_stream_t::is_line_end(int c) {
    if (c == '\r') {
        const int next = get_char();
        if (next != '\n') putback_char(next);
    } else if (c != '\n') {
        return false;
    }
    count_line_end();
    return true;
}

void lex_stream_t::count_line_end() {
    ++line_position_m.line_number;
    line_position_m.line_start = position_m;
}

void lex_stream_t::skip_space() {
    for (;;) {
        const int c = get_char();
        if (c == end_of_stream) return;
        if (is_line_end(c) || is_space(c)) continue;
        putback_char(c);
        return;
    }
}

void lex_stream_t::throw_error(const char* message) const { throw stream_error_t(message, line_position_m); }

const lex_token_t& lex_stream_t::get() {
    current_m = (current_m + 1) % 2;
    if (pending_m) {
        --pending_m;
        return ring_m[current_m];
    }
    read_token(ring_m[current_m]);
    return ring_m[current_m];
}

void lex_stream_t::putback() noexcept {
    ++pending_m;
    current_m = (current_m + 1) % 2;
}

const line_position_t& lex_stream_t::next_position() {
    const lex_token_t& next = get();
    putback();
    return next.position;
}

void lex_stream_t::read_token(lex_token_t& token) {
    skip_space();
    line_position_m.position = position_m;
    // A token is where it starts, though a string may end lines later.
    token.position = line_position_m;
    token.value = any_regular_t();
    const int c = get_char();
    if (c == end_of_stream) {
        token.kind = token::eof;
    } else if (is_digit(c)) {
        putback_char(c);
        read_number(token);
    } else if (starts_identifier(c)) {
        putback_char(c);
        read_identifier(token);
    } else if (read_comment(c, token)) {
    } else if (c == '\'' || c == '"') {
        read_string(c, token);
    } else if (!read_operator(c, token)) {
        throw_error(error_text::syntax_error);
    }
}

// Collects the characters accepts takes into the buffer; the first it refuses stays in the stream.
void lex_stream_t::read_while(bool (*accepts)(int)) {
    buffer_m.clear();
    int c = get_char();
    for (; accepts(c); c = get_char()) buffer_m.push_back(static_cast<char>(c));
    putback_char(c);
}

void lex_stream_t::read_number(lex_token_t& token) {
    read_while(continues_number);
    double value = 0;
    if (const char* refused = read_classic_number(buffer_m, value)) throw_error(refused);
    token.kind = token::number;
    token.value = any_regular_t(value);
}

void lex_stream_t::read_identifier(lex_token_t& token) {
    read_while(continues_identifier);
    const name_t text(buffer_m.c_str());
    if (is_builtin_keyword(text) || (keyword_lookup_m && keyword_lookup_m(text))) {
        token.kind = text;
        return;
    }
    token.kind = token::identifier;
    token.value = any_regular_t(text);
}

bool lex_stream_t::read_comment(int c, lex_token_t& token) {
    if (c != '/') return false;
    const int second = get_char();
    if (second != '/' && second != '*') {
        putback_char(second);
        return false;
    }
    buffer_m.clear();
    if (second == '/') {
        for (int d = get_char(); d != end_of_stream && !is_line_end(d); d = get_char())
            buffer_m.push_back(static_cast<char>(d));
        token.kind = token::trail_comment;
        token.value = any_regular_t(string_t(buffer_m));
        return true;
    }
    for (int d = get_char();; d = get_char()) {
        if (d == end_of_stream) throw_error(error_text::eof_in_comment);
        if (d == '*') {
            const int after = get_char();
            if (after == '/') break;
            putback_char(after);
        }
        if (is_line_end(d)) d = '\n';
        buffer_m.push_back(static_cast<char>(d));
    }
    token.kind = token::lead_comment;
    token.value = any_regular_t(string_t(buffer_m));
    return true;
}

// No escapes: a segment runs to the next quote of its own kind. Adjacent
// segments, separated only by white space, make one string.
void lex_stream_t::read_string(int quote, lex_token_t& token) {
    buffer_m.clear();
    for (;;) {
        read_string_segment(quote);
        skip_space();
        const int next = get_char();
        if (next != '\'' && next != '"') {
            putback_char(next);
            break;
        }
        quote = next;
    }
    token.kind = token::string;
    token.value = any_regular_t(string_t(buffer_m));
}

// A quote that the text never closes is an error, even a lone one at the end.
void lex_stream_t::read_string_segment(int quote) {
    for (;;) {
        const int c = get_char();
        if (c == end_of_stream) throw_error(error_text::eof_in_string);
        if (c == quote) return;
        buffer_m.push_back(static_cast<char>(c));
        // Line ends inside a string count, but stay in its text as written.
        if (c == '\n') {
            count_line_end();
        } else if (c == '\r') {
            const int next = get_char();
            putback_char(next);
            if (next != '\n') count_line_end();
        }
    }
}

bool lex_stream_t::read_operator(int c, lex_token_t& token) {
    const operator_tables_t& tables = operator_tables();
    const auto index = static_cast<unsigned char>(c);
    if (tables.follower[index]) {
        const int next = get_char();
        if (next == tables.follower[index]) {
            token.kind = tables.two_char_kind[index];
            if (c == '<') {
                const int third = get_char();
                if (third == '=')
                    token.kind = token::is;
                else
                    putback_char(third);
            }
            return true;
        }
        putback_char(next);
    }
    if (tables.one_char_kind[index].empty()) return false;
    token.kind = tables.one_char_kind[index];
    return true;
}

}  // namespace version_1
}  // namespace tolvo
