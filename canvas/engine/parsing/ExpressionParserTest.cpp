/*
 * Feeds short texts to expression_parser and checks the postfix programs it appends, the errors it
 * throws and how deep it lets expressions nest. A text goes through a string stream into the
 * parser, the parser fills an array_t, and program_text turns that array into one line that can be
 * compared. Failures arrive as stream_error_t, whose message and position are compared too.
 * Positions count characters from 1. The depth tests take their sizes from max_nesting_depth, so
 * they follow the bound when it changes.
 */
#include "canvas_parsing/ExpressionParser.h"

#include "canvas_values/StreamErrorT.h"
#include "testing/ProgramText.h"
#include "testing/SmallStack.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace tolvo;

namespace {

// Parses one whole text and returns its program as text. Parse errors pass through to the caller,
// which the nesting tests rely on.
std::string parse_text(const std::string& text) {
    std::istringstream in(text);
    expression_parser parser(in, line_position_t(name_t("expression")));
    array_t program;
    parser.require_expression(program);
    // Without this check a text such as "1 2" would pass as the program "1", because
    // require_expression stops at the first token that cannot continue the expression.
    parser.require_token(name_t("eof"));
    return tolvo_test::program_text(program);
}

}  // namespace

TEST(ExpressionParser, TextBecomesAPostfixProgram) {
    struct Case {
        std::string text;
        std::string program;
    };
    // Operands come before their operator, and a list or dictionary is preceded by its element or
    // pair count: "size(a) > 2" pushes a, packs 1 argument with .array, calls @size, then compares
    // with 2. The arms of ?: and the right sides of && and || are nested programs in brackets, so
    // they are not inlined with the rest. Empty forms are the literals [] and {}, with no count. A
    // unary plus leaves nothing behind. Operators of one level group to the left, so "a == b == c"
    // compares a with b first.
    const Case cases[] = {
        {"x + 1", "@x .variable 1 .add"},
        {"size(a) > 2", "@a .variable 1 .array @size .function 2 .greater"},
        {"p ? 1 : 2", "@p .variable [1] [2] .ifelse"},
        {"a && b || c", "@a .variable [@b .variable] .and [@c .variable] .or"},
        {"{w: 10, h: 2}", "@w 10 @h 2 2 .dictionary"},
        {"[1, 2]", "1 2 2 .array"},
        {"a.b[0]", "@a .variable @b .index 0 .index"},
        {"-x * 2", "@x .variable .unary_negate 2 .multiply"},
        {"round(x: 1)", "@x 1 1 .dictionary @round .function"},
        {"f()", "[] @f .function"},
        {"f(a, b)", "@a .variable @b .variable 2 .array @f .function"},
        {"a == b == c", "@a .variable @b .variable .equal @c .variable .equal"},
        {"- - x", "@x .variable .unary_negate .unary_negate"},
        {"+ + x", "@x .variable"},
        {"!x != true", "@x .variable .not true .not_equal"},
        {"[]", "[]"},
        {"[[]]", "[] 1 .array"},
        {"{}", "{}"},
        {"@name", "@name"},
        {"'text' 'more'", "'textmore'"},
        {"empty", "empty"},
        {"false", "false"},
        {"(1 + 2) * 3 % 4 / 5 - 6", "1 2 .add 3 .multiply 4 .modulus 5 .divide 6 .subtract"},
        {"a < b <= c > d >= e",
         "@a .variable @b .variable .less @c .variable .less_equal @d .variable .greater "
         "@e .variable .greater_equal"},
        {"a ? b ? 1 : 2 : 3", "@a .variable [@b .variable [1] [2] .ifelse] [3] .ifelse"},
        {"a || b || c", "@a .variable [@b .variable] .or [@c .variable] .or"},
        // Names that are keywords or no identifiers, quoted.
        {"@'true'", "@true"},
        {"@\"it's\"", "@it's"},
        {"{'a b': 1, c: 2}", "@a b 1 @c 2 2 .dictionary"},
        {"f('k': 1)", "@k 1 1 .dictionary @f .function"},
        {"f('x', p ? 'y' : 'z')", "'x' @p .variable ['y'] ['z'] .ifelse 2 .array @f .function"},
    };
    for (const Case& c : cases) {
        // The try block sits inside the loop so that an unexpected exception is reported with its
        // text and the remaining cases still run.
        try {
            EXPECT_EQ(parse_text(c.text), c.program) << c.text;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.text << ": " << e.what();
        }
    }
}

TEST(ExpressionParser, BadTextFailsWithTheMessageAndPosition) {
    struct Case {
        std::string text;
        std::string message;
        std::streamoff position;  // of the next unread token
    };
    // Columns count from 1, and the end of the text lies one past its last character: "1 +" has
    // three characters, so the missing operand is reported at 4. In "f(a: 1, 2)" the first
    // argument is named, so the second must be too, and the error points at the 2 in column 9. The
    // tokenizer's own errors point at the start of the refused token, so "'open" gives 1 although
    // the text runs out later.
    const Case cases[] = {
        {"1 +", "Primary required.", 4},
        {"1 * ]", "Primary required.", 5},
        {"(1", "Expected \"close_parenthesis\", Found \"eof\"", 3},
        {"(1 2)", "Expected \"close_parenthesis\", Found \"number\"", 5},
        {"{a}", "Expected \"close_brace\", Found \"identifier\"", 3},
        {"f(a: 1, 2)", "Named argument required.", 9},
        {"a ||", "and_expression required", 5},
        {"a && )", "equality_expression required", 6},
        {"-", "Unary expression required.", 2},
        {"p ? : 2", "Expression required.", 5},
        {"p ? 1 2", "Expected \"colon\", Found \"number\"", 8},
        {"p ? 1 :", "Expression required.", 8},
        {"a[", "Expression required.", 3},
        {"a[1", "Expected \"close_bracket\", Found \"eof\"", 4},
        {"a.1", "Expected \"identifier\", Found \"number\"", 4},
        {"@1", "Expected \"identifier\", Found \"number\"", 3},
        {"[1,]", "Expression required.", 4},
        {"{a: }", "Expression required.", 5},
        {"x & y", "Syntax Error", 3},
        {"'open", "Unexpected EOF in string.", 1},
        {")", "Expression required.", 1},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        expression_parser parser(in, line_position_t(name_t("expression")));
        array_t program;
        try {
            parser.require_expression(program);
            // Some texts may hold a valid expression followed by something else, so the error can
            // also come from this call.
            parser.require_token(name_t("eof"));
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const stream_error_t& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
            // back() on an empty set would be undefined, so this has to be a fatal assertion and
            // not an EXPECT.
            ASSERT_FALSE(e.line_position_set().empty());
            EXPECT_EQ(line_position_t::value_of(e.line_position_set().back().position), c.position) << c.text;
        }
    }
}

// An optional is_ call that finds nothing returns false and must leave both the output and the
// token stream as they were.
TEST(ExpressionParser, AbsentExpressionsConsumeNothing) {
    // Comments are tokens of their own kind, so a text with nothing else holds no expression, just
    // like a lone ")" or an empty text.
    for (const char* text : {"// only a comment", "/* lead */", ")", ""}) {
        std::istringstream in(text);
        expression_parser parser(in, line_position_t());
        array_t program;
        EXPECT_FALSE(parser.is_expression(program)) << text;
        EXPECT_TRUE(program.empty());
    }
    std::istringstream in("/* lead */ x // trail");
    expression_parser parser(in, line_position_t());
    std::string text;
    EXPECT_TRUE(parser.is_lead_comment(text));
    EXPECT_EQ(text, " lead ");
    name_t name;
    EXPECT_TRUE(parser.is_identifier(name));
    EXPECT_EQ(name, name_t("x"));
    // The next token is the trail comment. This refused call has to put it back, or the
    // is_trail_comment call below would find the end of the stream.
    EXPECT_FALSE(parser.is_lead_comment(text));
    EXPECT_TRUE(parser.is_trail_comment(text));
    EXPECT_EQ(text, " trail");
}

TEST(ExpressionParser, KeywordExtensionAndAppendingToAProgram) {
    std::istringstream in("when 1 2");
    expression_parser parser(in, line_position_t());
    // The lookup has to be in place before "when" is first read: a token that was put back comes
    // again with the kind it already has.
    parser.set_keyword_extension_lookup([](name_t n) { return n == name_t("when"); });
    EXPECT_TRUE(parser.is_token(name_t("when")));
    array_t program;
    // An element already in the array must stay in front. The two calls below then append 1 and 2
    // behind it, the second starting at the token where the first stopped.
    program.push_back(any_regular_t("kept"));
    parser.require_expression(program);
    parser.require_expression(program);
    EXPECT_EQ(tolvo_test::program_text(program), "'kept' 1 2");
}

// Deep nesting is refused with a parse error at the bound, never by running out of stack.
TEST(ExpressionParser, NestingDepthIsBounded) {
    const int limit = expression_parser::max_nesting_depth;
    struct Case {
        std::string open;
        std::string middle;
        std::string close;
    };
    // One shape for each way to nest: list, parentheses, both prefix operators, dictionary, call,
    // index and conditional. The prefix operators have no closing text.
    const Case shapes[] = {{"[", "1", "]"},   {"(", "1", ")"},  {"-", "x", ""},   {"!", "x", ""},
                           {"{a:", "1", "}"}, {"f(", "1", ")"}, {"a[", "1", "]"}, {"p?", "1", ":2"}};
    for (const Case& shape : shapes) {
        SCOPED_TRACE(shape.open);
        // Repeats open, then middle, then close: for "f(" and depth 2 the text is "f(f(1))", and
        // for "p?" it is "p?p?1:2:2".
        auto nested = [&shape](int depth) {
            std::string text;
            for (int i = 0; i != depth; ++i) text += shape.open;
            text += shape.middle;
            for (int i = 0; i != depth; ++i) text += shape.close;
            return text;
        };
        // Acceptance is checked at limit - 2 and refusal at limit + 1. The depths between them are
        // not pinned here.
        EXPECT_NO_THROW(parse_text(nested(limit - 2)));
        try {
            parse_text(nested(limit + 1));
            ADD_FAILURE() << "no error past the bound";
        } catch (const stream_error_t& e) {
            EXPECT_STREQ(e.what(), "Expression nested too deeply.");
        }
    }

    // The brackets are never closed, so the depth error must come before the parser reaches the
    // end of the text and complains about a missing expression.
    const std::string brackets(100000, '[');
    try {
        parse_text(brackets);
        FAIL() << "no error for 100000 brackets";
    } catch (const stream_error_t& e) {
        EXPECT_STREQ(e.what(), "Expression nested too deeply.");
        // Bracket number n stands at position n, so the error points at the first bracket after
        // the limit that were accepted.
        EXPECT_EQ(line_position_t::value_of(e.line_position_set()[0].position), limit + 1);
    }
    const std::string negations(100000, '-');
    EXPECT_THROW(parse_text(negations), stream_error_t);
}

// The deepest accepted nesting fits a host thread's stack.
TEST(ExpressionParser, DeepestAcceptedNestingFitsASmallStack) {
    const int depth = expression_parser::max_nesting_depth - 2;  // with the unary minus, the whole bound
    // The first pair spells out its type because bare brace lists alone would give the loop no
    // element type to deduce.
    for (const auto& [open, close] :
         {std::pair<std::string, std::string>{"[", "]"}, {"(", ")"}, {"{a:", "}"}}) {
        std::string text;
        for (int i = 0; i != depth; ++i) text += open;
        text += "-1";
        for (int i = 0; i != depth; ++i) text += close;
        // The parse runs inside the callable, so its recursion uses the stack under test and not
        // the one of the test runner.
        EXPECT_EQ(tolvo_test::run_on_small_stack([&text] { parse_text(text); }), "") << open;
    }
}
