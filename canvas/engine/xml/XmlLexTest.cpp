/*
 * Runs whole texts through the XML lexer and compares token kinds, ranges, messages and positions
 * with tables of expected values. tokens_of flattens a token stream into one string, with kinds
 * written as their enumeration numbers, 0 for "<" up to 11 for the end. Renumbering the
 * enumeration therefore breaks the expected strings even when the lexer behaves the same.
 */
#include "canvas_xml_lex/XmlLex.h"

#include "canvas_values/StreamErrorT.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvo;

namespace {

// The tokens as "kind-number:text" joined by blanks, up to the end.
std::string tokens_of(const std::string& text) {
    // The lexer points into the text, which outlives it here because the caller owns the string.
    xml_lex_t lex(text.data(), text.data() + text.size(), line_position_t(name_t("xml")));
    std::string result;
    for (;;) {
        const xml_token_t& t = lex.get();
        if (!result.empty()) result += ' ';
        // A value is printed without its quotes, so b='1' gives "5:1" and an empty value gives
        // "5:". A token that is one blank gives "6: ", and the separator after it makes two blanks
        // in a row.
        result += std::to_string(t.kind) + ":" + std::string(t.range.first, t.range.second);
        if (t.kind == xml_token_eof_k) return result;
    }
}

}  // namespace

TEST(XmlLex, TextBecomesTokens) {
    struct Case {
        std::string text;
        std::string tokens;
    };
    const Case cases[] = {
        {"", "11:"},
        {"<a/>", "0:< 4:a 3:/> 11:"},
        {"<a b='1' c = \"x y\">t u</a>", "0:< 4:a 4:b 7:= 5:1 4:c 7:= 5:x y 2:> 6:t u 1:</ 4:a 2:> 11:"},
        {"<?xml version='1.0'?>\n<a>&amp;x&#65;</a>",
         "10:<?xml version='1.0'?> 0:< 4:a 2:> 8:&amp; 6:x 8:&#65; 1:</ 4:a 2:> 11:"},
        {"<!-- note - here --><a/>", "9:<!-- note - here --> 0:< 4:a 3:/> 11:"},
        // Outside tags white space is character data once a tag has closed.
        {"<a> <b/> </a>", "0:< 4:a 2:> 6:  0:< 4:b 3:/> 6:  1:</ 4:a 2:> 11:"},
        // A name of UTF-8 text is one name.
        {"<\xC3\xA9t\xC3\xA9 n\xC3\xA9=''/>", "0:< 4:\xC3\xA9t\xC3\xA9 4:n\xC3\xA9 7:= 5: 3:/> 11:"},
        {"<a_b:c-d.1/>", "0:< 4:a_b:c-d.1 3:/> 11:"},
        // References stay in the raw value.
        {"<a v='&amp;&#65;&#x41;'/>", "0:< 4:a 4:v 7:= 5:&amp;&#65;&#x41; 3:/> 11:"},
        {"<a>&unterminated", "0:< 4:a 2:> 8:&unterminated 11:"},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens_of(c.text), c.tokens) << c.text;
}

TEST(XmlLex, BadTokensFailWithTheirPlace) {
    struct Case {
        std::string text;
        std::string message;
        int line;
    };
    const Case cases[] = {
        {"<?xml ", "Unterminated processing instruction", 1},
        {"\n<!-- a -- b -->", "Illegal character sequence in comment", 2},
        {"<!-- a -", "Unterminated comment", 1},
        {"<a\n v='x<y'/>", "Unterminated Attribute Value", 2},
        {"<a v='x & y'/>", "Unterminated Attribute Value", 1},
        {"<a v='x&amp y'/>", "Unterminated Attribute Value", 1},
        {"<a v='x", "Unterminated Attribute Value", 1},
        {"<a v='&amp;", "Unterminated Attribute Value", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The string is dropped, since what counts is the exception; reaching the next
            // statement is the failure.
            tokens_of(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const stream_error_t& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.line_position_set().front().line_number, c.line);
        }
    }
}

TEST(XmlLex, PositionsCountLinesAndBytes) {
    // Bytes from 1: "<a>" takes 1 to 3, CR LF 4 and 5, "<b" 6 and 7, CR LF 8 and 9, a blank 10,
    // "c" 11, "=" 12, the value 13 to 15, a line feed 16, "/>" 17 and 18, "</" 19.
    const std::string text = "<a>\r\n<b\r\n c='1'\n/></a>";
    xml_lex_t lex(text.data(), text.data() + text.size(), line_position_t(name_t("xml")));
    struct Expected {
        xml_lex_token_set_t kind;
        int line;
        std::streamoff position;
    };
    // The first CR LF is character data and leaves the line at 1; the one inside the tag is
    // skipped as white space and raises it to 2 once. The value's position is its opening quote at
    // 13, although its range starts at 14.
    const Expected expected[] = {{xml_token_open_tag_k, 1, 1},       {xml_token_name_k, 1, 2},
                                 {xml_token_close_tag_k, 1, 3},      {xml_token_char_data_k, 1, 4},
                                 {xml_token_open_tag_k, 1, 6},       {xml_token_name_k, 1, 7},
                                 {xml_token_name_k, 2, 11},          {xml_token_equals_k, 2, 12},
                                 {xml_token_att_value_k, 2, 13},     {xml_token_slash_close_tag_k, 3, 17},
                                 {xml_token_open_slash_tag_k, 3, 19}};
    for (const Expected& e : expected) {
        const xml_token_t& t = lex.get();
        SCOPED_TRACE(e.position);
        EXPECT_EQ(t.kind, e.kind);
        EXPECT_EQ(t.position.line_number, e.line);
        EXPECT_EQ(line_position_t::value_of(t.position.position), e.position);
    }
    // The last token read was the "</" at byte 19, so get must hand out that one again and not the
    // name after it.
    lex.putback();
    EXPECT_EQ(lex.get().kind, xml_token_open_slash_tag_k);
}

TEST(XmlLex, KindsAreNamed) {
    EXPECT_STREQ(token_name(xml_token_open_tag_k), "xml_token_open_tag_k");
    EXPECT_STREQ(token_name(xml_token_equals_k), "xml_token_equals_k");
    EXPECT_STREQ(token_name(xml_token_eof_k), "xml_token_eof_k");
    // Kinds run from 0 to 11, so 12 and -1 are the nearest numbers outside on either side.
    EXPECT_STREQ(token_name(12), "unknown token!");
    EXPECT_STREQ(token_name(-1), "unknown token!");
}
