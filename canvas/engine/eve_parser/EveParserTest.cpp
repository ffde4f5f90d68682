/*
 * Checks parse_eve on small layout texts: the callbacks it makes, the position it returns and the
 * errors it throws. The table tests pair a text with its expected result and run each row through
 * a fresh eve_recording_suite, whose log turns the calls into one string to compare. The later
 * tests alter or empty the callbacks to see how failures come out, and generate nested layouts
 * that are parsed on a small stack.
 */
#include "EveRecordingSuite.h"
#include "testing/SmallStack.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tolvo;
using tolvo_test::eve_recording_suite;

// Positions are line@offset in the stream, counted from 1.
TEST(EveParser, StatementsAreReportedInTextOrder) {
    struct Case {
        std::string text;
        std::string log;
    };
    const Case cases[] = {
        {"layout l { view v(); }", "view 1<0 v 1@17 [{}]\n"},
        {"layout l { view v(a: 1, b: x); }", "view 1<0 v 1@17 [@a 1 @b @x .variable 2 .dictionary]\n"},
        {"layout l { interface: a: 1; constant: b: a; interface: c: 'x'; view v(); }",
         "interface a 1@26 [1]\nconstant b 1@42 [@a .variable]\ninterface c 1@59 ['x']\nview 1<0 v 1@69 "
         "[{}]\n"},
        {"layout l {\n view row() {\n  a();\n  column() { b(); }\n  c();\n }\n}",
         "view 1<0 row 2@18 [{}]\nview 2<1 a 3@28 [{}]\nview 3<1 column 4@35 [{}]\nview 4<3 b 4@46 [{}]\n"
         "view 5<1 c 5@55 [{}]\n"},
        {"layout l {\n constant:\n  /* lead */ k: 2; // trail\n view /* first */ v(); // done\n}",
         "constant k 3@39 [2] lead( lead ) trail( trail)\nview 1<0 v 4@69 [{}] lead( first ) trail( done)\n"},
        // A trail comment may stand between a container's parentheses and its brace.
        {"layout l { view v() // box\n { w(); } }",
         "view 1<0 v 1@17 [{}] trail( box)\nview 2<1 w 2@31 [{}]\n"},
        {"/* head */ layout l { view v(); } // tail", "view 1<0 v 1@28 [{}]\n"},
    };
    for (const Case& c : cases) {
        // A new recorder for each row starts again with an empty log and view number 1.
        eve_recording_suite recorder;
        recorder.parse(c.text);
        EXPECT_EQ(recorder.log, c.log) << c.text;
    }
}

// The text after the layout stays unread; the position returned is that of its
// first token, after any trailing comment.
TEST(EveParser, ParsingStopsAfterTheLayout) {
    struct Case {
        std::string text;
        std::streamoff position;
    };
    // The first text has 22 characters, so the end of the text stands at 23. In the third, those
    // 22, a blank, the 7 of the comment and the line end make 31, so the second layout stands at
    // 32.
    const Case cases[] = {
        {"layout l { view v(); }", 23},
        {"layout l { view v(); } }", 24},
        {"layout l { view v(); } // note\nlayout m", 32},
        {"layout l { view v(); }  'string' ) (", 25},
    };
    for (const Case& c : cases) {
        eve_recording_suite recorder;
        EXPECT_EQ(line_position_t::value_of(recorder.parse(c.text).position), c.position) << c.text;
        // One view means that the text after the closing brace caused no further view call.
        EXPECT_EQ(recorder.views, 1) << c.text;
    }
}

// An expected-token error stands, as in expressions, at the token after the
// one found.
TEST(EveParser, ErrorsNameWhatIsMissingAndWhere) {
    struct Case {
        std::string text;
        std::string message;
        int line;
        std::streamoff position;
    };
    // In the third row the brace found stands at 8, but the error is placed at 10, where view
    // begins. The messages that say something is required stand at the offending token itself: in
    // view 3; that is the 3, at 17.
    const Case cases[] = {
        {"", "layout specifier required", 1, 1},
        {"sheet s { }", "layout specifier required", 1, 1},
        {"layout { view v(); }", "Expected \"identifier\", Found \"open_brace\"", 1, 10},
        {"layout l view v(); }", "Expected \"open_brace\", Found \"view\"", 1, 15},
        {"layout l { }", "Expected \"view\", Found \"close_brace\"", 1, 13},
        {"layout l { interface: a: 1; }", "Expected \"view\", Found \"close_brace\"", 1, 30},
        {"layout l { view }", "view definition required", 1, 17},
        {"layout l { view 3; }", "view definition required", 1, 17},
        {"layout l { view v() }", "Expected \"open_brace\", Found \"close_brace\"", 1, 22},
        {"layout l { view v(3); }", "Expected \"close_parenthesis\", Found \"number\"", 1, 20},
        {"layout l { view v; }", "Expected \"open_parenthesis\", Found \"semicolon\"", 1, 20},
        {"layout l { view v() { w(); }", "Expected \"close_brace\", Found \"eof\"", 1, 29},
        {"layout l { interface a: 1; view v(); }", "Expected \"colon\", Found \"identifier\"", 1, 23},
        {"layout l { interface: a; view v(); }", "initializer required", 1, 24},
        {"layout l { constant: a: 1 view v(); }", "Expected \"semicolon\", Found \"view\"", 1, 32},
        {"layout l { constant: a: ; view v(); }", "Expression required.", 1, 25},
        {"layout l { view v(a: 1,); }", "Named argument required.", 1, 24},
        // The layout keywords name neither cells nor views.
        {"layout l { constant: view: 1; view v(); }", "view definition required", 1, 26},
        {"layout l { view layout(); }", "view definition required", 1, 17},
        {"layout l { view v(); ", "Expected \"close_brace\", Found \"eof\"", 1, 22},
        {"layout l {\n view v() {\n  w(a: 'x\n); } }", "Unexpected EOF in string.", 4, 0},
    };
    for (const Case& c : cases) {
        // The checks in the catch block don't print the text, so the trace adds it to their
        // failures.
        SCOPED_TRACE(c.text);
        eve_recording_suite recorder;
        try {
            recorder.parse(c.text);
            // Reached only when the parser returns normally, which is wrong for every row of this
            // table.
            ADD_FAILURE() << "accepted";
        } catch (const stream_error_t& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            const line_position_t& p = e.line_position_set().front();
            EXPECT_EQ(p.line_number, c.line);
            // A position of 0 leaves the offset unchecked, as in the unclosed string of the last
            // row. Real offsets count from 1, so 0 can't be mistaken for one.
            if (c.position) {
                EXPECT_EQ(line_position_t::value_of(p.position), c.position);
            }
        }
    }
}

// The view callback's failure becomes a parse error at its statement; the views
// before it stay reported. The cell callback's passes unchanged.
TEST(EveParser, CallbackFailures) {
    eve_recording_suite recorder;
    eve_callback_suite_t suite = recorder.suite();
    // The original callback is copied before it is replaced. The new one forwards to this copy;
    // going through suite.view_callback instead would make it call itself.
    auto record = suite.view_callback;
    suite.view_callback = [record](const boost::any& parent, const line_position_t& p, name_t class_name,
                                   const array_t& arguments, const std::string& brief,
                                   const std::string& detailed) {
        // The throw comes before record is called, so the failing view is neither counted nor
        // logged.
        if (class_name == name_t("broken")) throw std::runtime_error("no such widget");
        return record(parent, p, class_name, arguments, brief, detailed);
    };
    std::istringstream in("layout l {\n view row() {\n  a();\n  b();\n  broken(); } }");
    try {
        parse_eve(in, line_position_t(name_t("eve expression")), boost::any(0), suite);
        ADD_FAILURE() << "accepted";
    } catch (const stream_error_t& e) {
        EXPECT_STREQ(e.what(), "no such widget");
        EXPECT_EQ(e.line_position_set().front().line_number, 5);
    }
    // row, a and b were recorded before broken failed.
    EXPECT_EQ(recorder.views, 3);

    // Calling an empty std::function throws std::bad_function_call. From the view callback it must
    // arrive as stream_error_t, from the cell callback under its own type.
    eve_callback_suite_t empty;
    std::istringstream no_view("layout l { view v(); }");
    EXPECT_THROW(parse_eve(no_view, line_position_t(), boost::any(), empty), stream_error_t);
    std::istringstream no_cell("layout l { constant: a: 1; view v(); }");
    EXPECT_THROW(parse_eve(no_cell, line_position_t(), boost::any(), empty), std::bad_function_call);

    // The cell callback throws a type of its own here, to show that the parser doesn't turn it
    // into a stream_error_t.
    eve_callback_suite_t refusing = recorder.suite();
    refusing.cell_callback = [](eve_callback_suite_t::cell_type_t, name_t, const line_position_t&,
                                const array_t&, const std::string&,
                                const std::string&) { throw std::invalid_argument("cell"); };
    std::istringstream cell("layout l { constant: a: 1; view v(); }");
    EXPECT_THROW(parse_eve(cell, line_position_t(), boost::any(0), refusing), std::invalid_argument);
}

// Views nest as deep as any dialog needs, the deepest with the deepest
// expression, on a small stack; deeper nesting is refused at its statement.
TEST(EveParser, NestingIsBounded) {
    // Builds depth views inside each other, with inner in the deepest. For depth 2 and an empty
    // inner the views open as view v() { and, on the next line, v() {. Each level ends its line,
    // so the view at level n stands on line n.
    auto nested = [](int depth, const std::string& inner) {
        std::string text = "layout l { view ";
        for (int i = 0; i != depth; ++i) text += "v() {\n";
        text += inner;
        for (int i = 0; i != depth; ++i) text += "}";
        return text + " }";
    };
    const std::string deep_expression = std::string(250, '(') + "1" + std::string(250, ')');
    // The 127 containers and the w inside them make 128 levels, which must be accepted. The 129
    // levels used below must not.
    const std::string deepest = nested(127, "w(a: " + deep_expression + ");");
    // The helper's result is compared with the error message, so an empty string stands for a
    // parse without error.
    EXPECT_EQ(tolvo_test::run_on_small_stack([&] { eve_recording_suite().parse(deepest); }), "");

    EXPECT_EQ(tolvo_test::run_on_small_stack([&] { eve_recording_suite().parse(nested(129, "")); }),
              "View definitions nested too deeply.");
    // With 100000 levels the refusal has to come while the parser descends; recursing to the end
    // first would exhaust the small stack.
    const std::string hostile = nested(100000, "");
    EXPECT_EQ(tolvo_test::run_on_small_stack([&] { eve_recording_suite().parse(hostile); }),
              "View definitions nested too deeply.");
    // That this text is refused is checked above; this run looks only at the reported line, which
    // equals the level of the first view too deep.
    try {
        eve_recording_suite().parse(nested(129, ""));
    } catch (const stream_error_t& e) {
        EXPECT_EQ(e.line_position_set().front().line_number, 129);
    }
}
