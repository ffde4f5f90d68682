/*
 * Checks how lex_stream_t splits text into tokens, counts lines and positions, puts tokens back
 * and reports bad input. Whole token sequences are compared as text through token_text, while the
 * position tests drive the stream directly with get(). Positions count characters from 1 over the
 * whole stream, and line_start uses the same count, so a column is the difference of the two.
 * Later tests follow line ends inside strings and the caret line that format_stream_error prints.
 */
#include "canvas_parsing/LexStream.h"

#include "canvas_values/FormatStreamError.h"
#include "canvas_values/StreamErrorT.h"
#include "testing/TokenText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace tolvo;

using tolvo_test::token_text;

TEST(LexStream, TextBecomesTokenKindsAndValues) {
    struct Case {
        std::string text;
        std::string tokens;
    };
    // The longest operator wins, so "<==" is one token and not "<=" followed by "=". A number has
    // to start with a digit: ".5" gives a dot and 5, while "3." is the number 3. Strings separated
    // only by white space join, even with different quotes. Inside a block comment "\r\n" becomes
    // "\n". Without a lookup "when" is a plain identifier.
    const Case cases[] = {
        {"a<==b", "identifier=@a .is identifier=@b eof"},
        {"a<=b", "identifier=@a .less_equal identifier=@b eof"},
        {"a<b", "identifier=@a .less identifier=@b eof"},
        {"== != >= > && || = !", ".equal .not_equal .greater_equal .greater .and .or assign .not eof"},
        {"+-*/%@?:;,.",
         ".add .subtract .multiply .divide .modulus .at question colon semicolon comma dot eof"},
        {"{}()[]",
         "open_brace close_brace open_parenthesis close_parenthesis open_bracket close_bracket eof"},
        {"'it' \"s\"", "string='its' eof"},
        {"'a'\n\t'b' c", "string='ab' identifier=@c eof"},
        {"'say \"hi\"'", "string='say \"hi\"' eof"},
        {".5", "dot number=5 eof"},
        {"007 3.", "number=7 number=3 eof"},
        {"true false empty when", "true false empty identifier=@when eof"},
        {"_x1 y_2", "identifier=@_x1 identifier=@y_2 eof"},
        {"/* lead\r\ncomment */ x // trail\ny",
         "lead_comment=' lead\ncomment ' identifier=@x trail_comment=' trail' identifier=@y eof"},
        {"// at the end", "trail_comment=' at the end' eof"},
        {"a / b", "identifier=@a .divide identifier=@b eof"},
        {"", "eof"},
    };
    for (const Case& c : cases) EXPECT_EQ(token_text(c.text), c.tokens) << c.text;

    // With the lookup the same word becomes a token kind of its own, and the token carries no
    // value.
    EXPECT_EQ(token_text("when x", [](name_t n) { return n == name_t("when"); }), "when identifier=@x eof");
}

TEST(LexStream, PositionsCountLinesAndCharacters) {
    std::istringstream in("a\r\nbb\rc\n  d 'two\nlines' e");
    lex_stream_t lex(in, line_position_t(name_t("stream")));
    struct Expected {
        const char* kind;
        int line;
        std::streamoff line_start;
        std::streamoff position;
    };
    const Expected expected[] = {
        {"identifier", 1, 1, 1},  // the first token starts at position 1, as does its line
        {"identifier", 2, 4, 4}, {"identifier", 3, 7, 7},   {"identifier", 4, 9, 11},
        {"string", 4, 9, 13},    {"identifier", 5, 18, 25},  // the line end inside the string counts
        {"eof", 5, 18, 26},
    };
    for (const Expected& e : expected) {
        const lex_token_t& t = lex.get();
        SCOPED_TRACE(e.position);
        EXPECT_STREQ(t.kind.c_str(), e.kind);
        EXPECT_EQ(t.position.line_number, e.line);
        EXPECT_EQ(line_position_t::value_of(t.position.line_start), e.line_start);
        EXPECT_EQ(line_position_t::value_of(t.position.position), e.position);
        EXPECT_EQ(t.position.file_name, name_t("stream"));
    }
}

// The stream keeps its last two tokens in a ring, so two is the most that may be put back before
// reading again.
TEST(LexStream, TwoTokensGoBackAndComeAgain) {
    std::istringstream in("a b c");
    lex_stream_t lex(in, line_position_t());
    EXPECT_EQ(lex.get().value.cast<name_t>(), name_t("a"));
    EXPECT_EQ(lex.get().value.cast<name_t>(), name_t("b"));
    lex.putback();
    lex.putback();
    EXPECT_EQ(lex.get().value.cast<name_t>(), name_t("a"));
    // Looking at the next position must not use the token up: b is reported at 3 here and still
    // returned by the next get().
    EXPECT_EQ(line_position_t::value_of(lex.next_position().position), 3);
    EXPECT_EQ(lex.get().value.cast<name_t>(), name_t("b"));
    EXPECT_EQ(lex.get().value.cast<name_t>(), name_t("c"));
    lex.putback();
    EXPECT_EQ(lex.get().value.cast<name_t>(), name_t("c"));
    EXPECT_EQ(lex.get().kind, name_t("eof"));
}

TEST(LexStream, BadInputFailsWithTheTokenizerErrors) {
    struct Case {
        std::string text;
        tolvo_test::token_error error;
    };
    const Case cases[] = {
        {"x & y", {"Syntax Error", 1, 3}},
        {"x | y", {"Syntax Error", 1, 3}},
        {"a\n  \xE9", {"Syntax Error", 2, 5}},
        {"#", {"Syntax Error", 1, 1}},
        {"/* never\nclosed", {"Unexpected EOF in comment.", 2, 1}},
        {"x 'abc", {"Unexpected EOF in string.", 1, 3}},
        {"'a' 'bc", {"Unexpected EOF in string.", 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(tolvo_test::first_token_error(c.text), c.error) << c.text;
}

// Every kind of line end inside a string counts and stays in its text; an
// error after such a string names its real line.
TEST(LexStream, LineEndsInsideStringsCount) {
    std::istringstream in("'a\r\nb\rc\nd' x");
    lex_stream_t lex(in, line_position_t(name_t("stream")));
    const lex_token_t& text = lex.get();
    EXPECT_EQ(text.value, any_regular_t(string_t("a\r\nb\rc\nd")));
    const lex_token_t& after = lex.get();
    EXPECT_EQ(after.position.line_number, 4);
    EXPECT_EQ(line_position_t::value_of(after.position.position) -
                  line_position_t::value_of(after.position.line_start),
              3);

    std::istringstream bad("'one\ntwo' #");
    lex_stream_t failing(bad, line_position_t(name_t("stream")));
    // The string itself is valid, so this call stays outside the try block. The "#" after it is
    // refused by the next call.
    failing.get();
    try {
        failing.get();
        ADD_FAILURE() << "accepted";
    } catch (const stream_error_t& e) {
        EXPECT_EQ(e.line_position_set().front().line_number, 2);
    }
}

// An error's column counts from its line's start alike on the first line and
// on later ones, so its caret stands at the same place.
TEST(LexStream, ErrorColumnsAreAlikeOnEveryLine) {
    // Returns the numbered text line and the caret below it, as format_stream_error prints them
    // for the first error in the text.
    auto caret_for = [](const std::string& text) {
        auto line_of = [text](name_t, std::streampos start) {
            // Stream positions start at 1 and string indexes at 0. For "x\nab #" the second line
            // starts at position 3, index 2. On a last line without "\n" find returns npos, and
            // substr cuts the huge count down to the end of the text.
            const auto from = static_cast<std::size_t>(line_position_t::value_of(start) - 1);
            return text.substr(from, text.find('\n', from) - from);
        };
        std::istringstream in(text);
        lex_stream_t lex(in,
                         line_position_t(name_t("stream"),
                                         std::make_shared<line_position_t::getline_proc_impl_t>(line_of)));
        try {
            for (;;) lex.get();
        } catch (const stream_error_t& e) {
            const std::string message = format_stream_error(e);
            // The zero-padded line number starts the part to compare. Cutting there leaves the
            // wording before it out of the test.
            const std::size_t text_line = message.find("00");
            return message.substr(text_line);
        }
        return std::string("accepted");
    };
    // In both texts "#" is three characters from its line's start, 4 - 1 and 6 - 3, so the carets
    // must line up.
    EXPECT_EQ(caret_for("ab #"), "00001: ab #\n         ^\n");
    EXPECT_EQ(caret_for("x\nab #"), "00002: ab #\n         ^\n");
}
