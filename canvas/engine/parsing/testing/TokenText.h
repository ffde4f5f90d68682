#pragma once

#include "canvas_parsing/LexStream.h"
#include "canvas_values/StreamErrorT.h"
#include "testing/ProgramText.h"

#include <ios>
#include <ostream>
#include <sstream>
#include <string>

namespace tolvo_test {

// "kind" or "kind=value" for each token of the text up to and including eof;
// a tokenizer error goes out to the caller.
inline std::string token_text(const std::string& text, tolvo::keyword_extension_lookup_t extension = {}) {
    using namespace tolvo;
    std::istringstream in(text);
    lex_stream_t lex(in, line_position_t(name_t("test")));
    if (extension) lex.set_keyword_extension_lookup(extension);
    std::string result;
    for (;;) {
        const lex_token_t& t = lex.get();
        if (!result.empty()) result += ' ';
        result += t.kind.c_str();
        if (!t.value.is_type<empty_t>()) result += "=" + program_text(t.value);
        if (t.kind == name_t("eof")) return result;
    }
}

// The error the tokenizer stops the text with: its message and its one position.
struct token_error {
    std::string message;  // empty when the whole text was read
    int line = 0;
    std::streamoff position = 0;

    friend bool operator==(const token_error&, const token_error&) = default;
    friend std::ostream& operator<<(std::ostream& out, const token_error& e) {
        return out << '"' << e.message << "\" at line " << e.line << ", position " << e.position;
    }
};

inline token_error first_token_error(const std::string& text) {
    try {
        token_text(text);
        return {};
    } catch (const tolvo::stream_error_t& e) {
        const auto& positions = e.line_position_set();
        if (positions.size() != 1) return {e.what(), -1, -1};
        return {e.what(), positions[0].line_number, tolvo::line_position_t::value_of(positions[0].position)};
    }
}

}  // namespace tolvo_test
