/*
 * Checks the text that format_stream_error builds from an error's message and positions, the way
 * nested errors collect those positions, and the installable localization hook. The expected
 * strings spell out each blank before the caret, so a change in column arithmetic shows up at
 * once. The hook outlives a single call, so its test expects none at the start and removes its own
 * at the end.
 */
#include "canvas_values/FormatStreamError.h"
#include "canvas_values/Localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

using namespace tolvo;

namespace {

line_position_t position_at(const char* stream, int line, std::streamoff line_start, std::streamoff position,
                            std::string line_text = std::string()) {
    line_position_t p{name_t(stream)};
    // Without text no get-line function is set, and the formatter is then expected to print
    // nothing after the line number.
    if (!line_text.empty()) {
        // The text is captured by value because the function is called after this helper has
        // returned.
        p.getline_proc = std::make_shared<line_position_t::getline_proc_impl_t>(
            [line_text](name_t, std::streampos) { return line_text; });
    }
    p.line_number = line;
    p.line_start = line_start;
    p.position = position;
    return p;
}

}  // namespace

TEST(StreamErrorT, FormatWritesAPositionBlockPerPosition) {
    struct Case {
        const char* what;
        stream_error_t error;
        std::string expected;
    };
    // The caret ends a field as wide as the prefix "00012: ", seven characters, plus the column.
    // In the first case 104 - 100 = 4, so the field is 11 wide: ten blanks and the caret. With
    // position -1 the length of the line text replaces the column, so "abc" gives 3 + 7 = 10.
    const Case cases[] = {
        {"the example: line 12, column 4, no get-line",
         stream_error_t("Syntax Error", position_at("adam expression", 12, 100, 104)),
         "Syntax Error\nFile: adam expression\n00012: \n          ^\n"},
        {"no stream name, no File line", stream_error_t("oops", position_at("", 3, 10, 12, "abcdef")),
         "oops\n00003: abcdef\n        ^\n"},
        {"indented line: tab and two blanks removed, the caret field 7 - 3 + 7",
         stream_error_t("bad", position_at("s", 2, 20, 27, "\t  x = 1")),
         "bad\nFile: s\n00002: x = 1\n          ^\n"},
        {"the same column on an unindented line: three wider",
         stream_error_t("bad", position_at("s", 2, 20, 27, "x = 1")),
         "bad\nFile: s\n00002: x = 1\n             ^\n"},
        {"unknown position: the caret after the line text",
         stream_error_t("late", position_at("", 1, 0, -1, "abc")), "late\n00001: abc\n         ^\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_stream_error(c.error), c.expected) << c.what;
}

TEST(StreamErrorT, OuterPositionsAreAppendedInOrder) {
    const stream_error_t inner("Expression required.", position_at("inner", 1, 0, 3));
    // The static type stream_error_t selects the overload that keeps the inner positions, so the
    // outer one becomes the second entry.
    const stream_error_t outer(inner, position_at("outer", 2, 10, 11));
    EXPECT_STREQ(outer.what(), "Expression required.");
    ASSERT_EQ(outer.line_position_set().size(), 2u);
    EXPECT_EQ(outer.line_position_set()[0].file_name, name_t("inner"));
    EXPECT_EQ(format_stream_error(outer),
              "Expression required.\nFile: inner\n00001: \n         ^\nFile: outer\n00002: \n       ^\n");

    const std::logic_error plain("plain");
    // A plain logic_error selects the std::exception overload, which takes over only the text and
    // starts a new list.
    const stream_error_t wrapped(plain, line_position_t());
    EXPECT_STREQ(wrapped.what(), "plain");
    const line_position_t fresh;
    EXPECT_EQ(fresh.line_number, 1);
    EXPECT_EQ(line_position_t::value_of(fresh.position), -1);
    EXPECT_EQ(line_position_t::value_of(fresh.line_start), 0);
    EXPECT_TRUE(fresh.file_name.empty());
}

TEST(Localization, HookThrowsUntilInstalledAndCanBeReplaced) {
    EXPECT_FALSE(localization_installed());
    try {
        localize("x");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Attempting to call an unregistered localization routine.");
    }
    localization_register([](const std::string& s) {
        std::string upper = s;
        // The lambda takes unsigned char because std::toupper is undefined for negative values
        // other than EOF.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        return upper;
    });
    EXPECT_TRUE(localization_installed());
    EXPECT_EQ(localize("hello"), "HELLO");
    localization_register([](const std::string& s) { return "[" + s + "]"; });
    EXPECT_EQ(localize("hello"), "[hello]");
    // Registering an empty function uninstalls the hook, after which localize throws again.
    localization_register(localization_function_t());
    EXPECT_FALSE(localization_installed());
    EXPECT_THROW(localize("hello"), std::runtime_error);
}
