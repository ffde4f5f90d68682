/*
 * Tests parseJson from both sides: malformed texts must be refused with an exact message, line and
 * column, and well-formed ones must give the right values and positions, counted from 1. Nesting
 * is tried on both sides of the limit, with 65 arrays refused and kMaxJsonDepth accepted.
 */
#include "hostdoc/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace hostdoc {
namespace {

struct Refusal {
    std::string text;
    std::int32_t line, column;
    std::string message;
};

TEST(JsonReader, RefusesMalformedTextsAtTheOffendingPosition) {
    // In [01] the 0 at column 2 is already a complete number, so the 1 at column 3 is what gets
    // refused. A number out of range is reported at its start instead, and a lone surrogate just
    // after its six-character escape, at column 8.
    const Refusal cases[] = {
        {"", 1, 1, "unexpected end of text"},
        {"{\"a\": 1,}", 1, 9, "expected a key in quotes"},
        {"[1 2]", 1, 4, "expected ',' or ']'"},
        {"{\"a\": 1,\n \"a\": 2}", 2, 2, "key \"a\" given twice"},
        {"[01]", 1, 3, "expected ',' or ']'"},
        {"[1.]", 1, 4, "expected a digit after '.'"},
        {"1e999", 1, 1, "number out of range"},
        {"\"tab\there\"", 1, 5, "control character in a string"},
        {"\"\\x\"", 1, 3, "unknown escape in a string"},
        {"\"\\ud800\"", 1, 8, "lone high surrogate in a string"},
        {"\"\\udc00\"", 1, 8, "lone low surrogate in a string"},
        {"\"\xC3\"", 1, 2, "bytes that are not UTF-8 in a string"},
        {"\"\xC0\xAF\"", 1, 2, "bytes that are not UTF-8 in a string"},
        {"\"\xED\xA0\x80\"", 1, 2, "bytes that are not UTF-8 in a string"},
        {"tru", 1, 4, "expected 'true'"},
        {"{} {}", 1, 4, "text after the value"},
        {std::string(65, '[') + std::string(65, ']'), 1, 65, "values nested too deeply"},
    };
    for (const auto& refusal : cases) {
        JsonValue value;
        JsonError error;
        EXPECT_FALSE(parseJson(refusal.text, value, error)) << refusal.text;
        EXPECT_EQ(error.message, refusal.message) << refusal.text;
        EXPECT_EQ(error.at.line, refusal.line) << refusal.text;
        EXPECT_EQ(error.at.column, refusal.column) << refusal.text;
    }
}

TEST(JsonReader, ReadsValuesWithTheirPositions) {
    JsonValue value;
    JsonError error;
    ASSERT_TRUE(
        parseJson("{\"a\": [1, -2.5e1, true, null],\n \"b\": \"\\u00e9\\ud83d\\ude00x\"}", value, error))
        << error.message;
    ASSERT_TRUE(value.isObject());
    const JsonValue* a = value.find("a");
    ASSERT_TRUE(a && a->isArray());
    ASSERT_EQ(a->items.size(), 4u);
    EXPECT_EQ(a->items[1].number, -25);
    EXPECT_EQ(a->items[1].at.column, 11);
    EXPECT_TRUE(a->items[2].boolean);
    const JsonValue* b = value.find("b");
    ASSERT_TRUE(b);
    // The escapes d83d and de00 join into one code point of four UTF-8 bytes, F0 9F 98 80, while
    // 00e9 becomes the two bytes C3 A9.
    EXPECT_EQ(b->string, "\xC3\xA9\xF0\x9F\x98\x80x");
    EXPECT_EQ(b->at.line, 2);
    EXPECT_EQ(b->at.column, 7);
    EXPECT_EQ(value.find("c"), nullptr);
    // 1e-400 is too small for a double and reads as 0, whereas 1e999 is refused as too large.
    ASSERT_TRUE(parseJson("[1e-400, -0.5E+2]", value, error)) << error.message;
    EXPECT_EQ(value.items[0].number, 0);
    EXPECT_EQ(value.items[1].number, -50);
}

TEST(JsonReader, KeepsNestingUpToTheLimit) {
    JsonValue value;
    JsonError error;
    EXPECT_TRUE(parseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'), value, error));
}

}  // namespace
}  // namespace hostdoc
