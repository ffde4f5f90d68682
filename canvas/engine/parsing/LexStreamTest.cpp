#include "canvas_parsing/LexStream.h"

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
        {"identifier", 1, 0, 1},  // the first token starts at position 1
        {"identifier", 2, 4, 4}, {"identifier", 3, 7, 7},  {"identifier", 4, 9, 11},
        {"string", 4, 9, 13},    {"identifier", 4, 9, 25},  // the line end inside the string is not counted
        {"eof", 4, 9, 26},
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

TEST(LexStream, TwoTokensGoBackAndComeAgain) {
    std::istringstream in("a b c");
    lex_stream_t lex(in, line_position_t());
    EXPECT_EQ(lex.get().value.cast<name_t>(), name_t("a"));
    EXPECT_EQ(lex.get().value.cast<name_t>(), name_t("b"));
    lex.putback();
    lex.putback();
    EXPECT_EQ(lex.get().value.cast<name_t>(), name_t("a"));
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
