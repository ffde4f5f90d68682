#include "testing/TokenText.h"

#include <gtest/gtest.h>

#include <string>

using tolvo_test::first_token_error;
using tolvo_test::token_text;

// A quote with no closing quote, a number that is no double, and digits with
// more than one point are errors at the token they start, never a value made
// up from part of the text.
TEST(EngineLexerRefuses, UnclosedQuotesAndBadNumbers) {
    const std::string huge = "1" + std::string(400, '0');
    struct Case {
        std::string text;
        tolvo_test::token_error error;
    };
    const Case cases[] = {
        {"'", {"Unexpected EOF in string.", 1, 1}},
        {"\"", {"Unexpected EOF in string.", 1, 1}},
        {"'abc' '", {"Unexpected EOF in string.", 1, 1}},
        {"'abc'\n\"", {"Unexpected EOF in string.", 2, 1}},
        {"x = '", {"Unexpected EOF in string.", 1, 5}},
        {huge, {"Number out of range.", 1, 1}},
        {"[1, " + huge + ".5]", {"Number out of range.", 1, 5}},
        {"1.2.3", {"Malformed number.", 1, 1}},
        {"1..2", {"Malformed number.", 1, 1}},
        {"12.5.6", {"Malformed number.", 1, 1}},
        {"a\n  [0..]", {"Malformed number.", 2, 6}},
    };
    for (const Case& c : cases) EXPECT_EQ(first_token_error(c.text), c.error) << c.text;
}

// What borders on the refused input still reads: a point at the end of the
// digits, the extremes of the double range in full, text too small for a
// double, empty strings and quotes of one kind inside the other.
TEST(EngineLexerRefuses, NeighboursOfTheRefusedInputStillRead) {
    const std::string largest =
        "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878"
        "171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075"
        "868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026"
        "184124858368";
    const std::string below_smallest = "0." + std::string(400, '0') + "1";
    struct Case {
        std::string text;
        std::string tokens;
    };
    const Case cases[] = {
        {"3. 0.25 007", "number=3 number=0.25 number=7 eof"},
        {largest, "number=1.79769e+308 eof"},
        {below_smallest, "number=0 eof"},
        {"'' \"\"", "string='' eof"},
        {"\"it's\" 'say \"hi\"'", "string='it'ssay \"hi\"' eof"},
        {"1 .5", "number=1 dot number=5 eof"},
    };
    for (const Case& c : cases) {
        std::string tokens;
        EXPECT_NO_THROW(tokens = token_text(c.text)) << c.text;
        EXPECT_EQ(tokens, c.tokens) << c.text;
    }
}
