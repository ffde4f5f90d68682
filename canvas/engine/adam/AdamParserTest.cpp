/*
 * Runs sheet texts through parse_adam and compares what the callbacks received. A recording suite
 * writes each callback as one line of a log, so order, positions, expression programs and comments
 * are checked in one string comparison. Further tests compare the message and place of errors, let
 * a callback throw, leave callbacks empty, and feed in damaged sheets that must end in success or
 * a parse error.
 */
#include "canvas_adam/AdamParser.h"

#include "AdamFixtures.h"
#include "canvas_values/StreamErrorT.h"
#include "support/TestDepth.h"
#include "testing/DamagedTexts.h"
#include "testing/ProgramText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace tolvo;

namespace {

std::string position_text(const line_position_t& p) {
    // A stream position of -1 marks an initializer or definition that was not given, and is
    // written as a dash.
    if (p.position == std::streampos(-1)) return "-";
    return std::to_string(p.line_number) + "@" + std::to_string(line_position_t::value_of(p.position));
}

std::string comments(const std::string& brief, const std::string& detailed) {
    std::string result;
    // Each part brings its own leading space and an absent comment adds nothing, so the result can
    // be appended directly to a line.
    if (!detailed.empty()) result += " lead(" + detailed + ")";
    if (!brief.empty()) result += " trail(" + brief + ")";
    return result;
}

// A suite that writes each callback down as one line: kind, name, positions
// as line:column, programs and comments.
adam_callback_suite_t recording_suite(std::string& log) {
    // Indexed by the cell type's numeric value, so the words have to stay in the order of the
    // enumeration.
    static const char* const kinds[] = {"input", "output", "constant", "logic", "invariant"};
    // The callbacks hold the log by reference, so it has to outlive the suite and its copies.
    adam_callback_suite_t suite;
    suite.add_cell_proc = [&log](adam_callback_suite_t::cell_type_t type, name_t name,
                                 const line_position_t& p, const array_t& e, const std::string& brief,
                                 const std::string& detailed) {
        log += std::string(kinds[type]) + " " + name.c_str() + " " + position_text(p) + " [" +
               tolvo_test::program_text(e) + "]" + comments(brief, detailed) + "\n";
    };
    suite.add_relation_proc = [&log](const line_position_t& p, const array_t& condition,
                                     const adam_callback_suite_t::relation_t* first,
                                     const adam_callback_suite_t::relation_t* last, const std::string& brief,
                                     const std::string& detailed) {
        log += "relate " + position_text(p) + " [" + tolvo_test::program_text(condition) + "]";
        // The relations arrive as a half-open range; each is written in braces with its own
        // position, program and comments, ahead of those of the whole clause.
        for (; first != last; ++first)
            log += std::string(" {") + first->name.c_str() + " " + position_text(first->position) + " [" +
                   tolvo_test::program_text(first->expression) + "]" +
                   comments(first->brief, first->detailed) + "}";
        log += comments(brief, detailed) + "\n";
    };
    suite.add_interface_proc = [&log](name_t name, bool linked, const line_position_t& ip,
                                      const array_t& init, const line_position_t& dp, const array_t& define,
                                      const std::string& brief, const std::string& detailed) {
        // Two position and program pairs are written, the initializer's and then the definition's,
        // so "c <== a" gives "- []" followed by the filled pair.
        log += std::string("interface ") + name.c_str() + (linked ? "" : " unlinked") + " " +
               position_text(ip) + " [" + tolvo_test::program_text(init) + "] " + position_text(dp) + " [" +
               tolvo_test::program_text(define) + "]" + comments(brief, detailed) + "\n";
    };
    return suite;
}

std::string parse_log(const std::string& text) {
    std::string log;
    std::istringstream in(text);
    // The temporary suite lasts until the end of this statement, long enough for the parser that
    // refers to it. If the parse throws, the log is lost with the exception.
    parse_adam(in, line_position_t(name_t("adam expression")), recording_suite(log));
    return log;
}

}  // namespace

// Positions are line@offset in the stream, counted from 1.
TEST(AdamParser, DeclarationsAreReportedInSourceOrder) {
    struct Case {
        std::string text;
        std::string log;
    };
    const Case cases[] = {
        {"", ""},
        {"// only a comment", ""},
        {"/* only a comment */", ""},
        {"/* lead */ sheet s { } // trail", ""},
        {"sheet s { input: a; b: 2 + x; }", "input a - []\ninput b 1@24 [2 @x .variable .add]\n"},
        {"sheet s { output: r <== a * 2; }", "output r 1@25 [@a .variable 2 .multiply]\n"},
        {"sheet s { constant: k: 'x'; }", "constant k 1@24 ['x']\n"},
        {"sheet s { logic: l <== a; invariant: ok <== a > 0; }",
         "logic l 1@24 [@a .variable]\ninvariant ok 1@45 [@a .variable 0 .greater]\n"},
        {"sheet s { interface: a; b: 1; c <== a; d: 1 <== a; unlink e: 2 <== a; }",
         "interface a - [] - []\ninterface b 1@28 [1] - []\ninterface c - [] 1@37 [@a .variable]\n"
         "interface d 1@43 [1] 1@49 [@a .variable]\ninterface e unlinked 1@62 [2] 1@68 [@a .variable]\n"},
        // Sections repeat and interleave; both occurrences report in order.
        {"sheet s { input: a; output: o <== a; input: b; }",
         "input a - []\noutput o 1@35 [@a .variable]\ninput b - []\n"},
        // Several sheets declare into one suite.
        {"sheet one { input: a; } sheet two { input: b; }", "input a - []\ninput b - []\n"},
        // Comments: lead before a declaration is its detailed text, trail after
        // its semicolon its brief text.
        {"sheet s {\ninput:\n  /* the width */\n  w: 1; // pixels\n  h: 2;\n}",
         "input w 4@41 [1] lead( the width ) trail( pixels)\ninput h 5@59 [2]\n"},
        {"sheet s { logic: relate { a <== b; b <== a; } }",
         "relate 1@25 [] {a 1@33 [@b .variable]} {b 1@42 [@a .variable]}\n"},
        {"sheet s { logic: when (p) relate {\n/* first */ a <== 1; // one\n b <== 2; } // clause\n}",
         "relate 1@24 [@p .variable] {a 2@54 [1] lead( first ) trail( one)} {b 3@71 [2]} trail( clause)\n"},
        {"sheet s { logic: relate { a <== 1; b <== 2; c <== 3; } l <== a; }",
         "relate 1@25 [] {a 1@33 [1]} {b 1@42 [2]} {c 1@51 [3]}\nlogic l 1@62 [@a .variable]\n"},
        // "unlink" without a name ends the section; the next section follows.
        {"sheet s { interface: unlink input: a; }", "input a - []\n"},
        // Keywords of the sheet language are not names.
        {"sheet s { input: a: when_ready; }", "input a 1@21 [@when_ready .variable]\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_log(c.text), c.log) << c.text;
}

TEST(AdamParser, ErrorsNameWhatIsMissingAndWhere) {
    struct Case {
        std::string text;
        std::string message;
        int line;
        std::streamoff position;  // in the stream, from 1
    };
    // An "Expected" message gives the place of the token after the one found: in "sheet { }" the
    // brace is at 7 and the error says 9. The other messages point at the token where the missing
    // part should have been: in "sheet s { constant: k; }" that is the semicolon at 22.
    const Case cases[] = {
        {"sheet { }", "Expected \"identifier\", Found \"open_brace\"", 1, 9},
        {"sheet s input: a; }", "Expected \"open_brace\", Found \"input\"", 1, 14},
        {"sheet s { input: a }", "Expected \"semicolon\", Found \"close_brace\"", 1, 21},
        {"sheet s { input a; }", "Expected \"colon\", Found \"identifier\"", 1, 18},
        {"sheet s { input: a;", "Expected \"close_brace\", Found \"eof\"", 1, 20},
        {"sheet s { } x", "Expected \"eof\", Found \"identifier\"", 1, 14},
        {"sheet s { constant: k; }", "initializer required", 1, 22},
        {"sheet s { output: r; }", "define_expression required", 1, 20},
        {"sheet s { output: r: 1; }", "define_expression required", 1, 20},
        {"sheet s { invariant: v; }", "define_expression required", 1, 23},
        {"sheet s { logic: l; }", "define_expression required", 1, 19},
        {"sheet s { logic: when (p) { a <== 1; b <== 2; } }", "relate required", 1, 27},
        {"sheet s { logic: when p relate { } }", "Expected \"open_parenthesis\", Found \"identifier\"", 1,
         25},
        {"sheet s { logic: relate { a <== 1; } }", "minimum two relate_expression required", 1, 36},
        {"sheet s { logic: relate { a <== 1; b; } }", "define_expression required", 1, 37},
        {"sheet s { input: a: ; }", "Expression required.", 1, 21},
        {"sheet s { output: r <== ; }", "Expression required.", 1, 25},
        {"sheet s {\n input: a: 1;\n b: ; }", "Expression required.", 3, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parse_log(c.text);
            // Reached only when a faulty text parses, which has to count as a failure.
            ADD_FAILURE() << "accepted";
        } catch (const stream_error_t& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            // The exception carries a set of positions; the first is the one compared.
            const line_position_t& p = e.line_position_set().front();
            EXPECT_EQ(p.line_number, c.line);
            EXPECT_EQ(line_position_t::value_of(p.position), c.position);
        }
    }
}

// Declarations before a failing callback stay reported; the callback's own
// exception passes unchanged.
TEST(AdamParser, CallbackErrorsPassThroughUnchanged) {
    // The log is kept here instead of going through parse_log, because it has to be read after the
    // exception.
    std::string log;
    adam_callback_suite_t suite = recording_suite(log);
    // Copied before the member is overwritten, so the new callback can pass on to the recording
    // one without calling itself.
    auto record = suite.add_cell_proc;
    suite.add_cell_proc = [record](adam_callback_suite_t::cell_type_t type, name_t name,
                                   const line_position_t& p, const array_t& e, const std::string& brief,
                                   const std::string& detailed) {
        if (name == name_t("bad")) throw std::runtime_error("refused");
        record(type, name, p, e, brief, detailed);
    };
    std::istringstream in("sheet s { input: a; bad; c; }");
    try {
        parse_adam(in, line_position_t(name_t("adam expression")), suite);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "refused");
    }
    // The cell before the refused one stays recorded, and c is not reached because the exception
    // ends the parse.
    EXPECT_EQ(log, "input a - []\n");
}

TEST(AdamParser, AnEmptyCallbackFailsOnlyWhenNeeded) {
    // A default suite holds empty functions. A sheet without declarations calls none of them; the
    // first input cell does and gets std::bad_function_call.
    adam_callback_suite_t suite;
    std::istringstream none("sheet s { }");
    EXPECT_NO_THROW(parse_adam(none, line_position_t(name_t("adam expression")), suite));
    std::istringstream one("sheet s { input: a; }");
    EXPECT_THROW(parse_adam(one, line_position_t(name_t("adam expression")), suite), std::bad_function_call);
}

// Damaged copies of real sheets end in success or a positioned parse error.
TEST(AdamParser, DamagedTextsFailCleanly) {
    const std::string canvas_data = tolvo_test::canvas_data_sheet();
    // The data sheet reads as empty when the checkout is not known. Stopping here keeps the test
    // from passing on a fixture with nothing in it to damage.
    ASSERT_FALSE(canvas_data.empty());
    // The last text packs together what the real sheets may lack: a conditional relate, both kinds
    // of comment, an unlinked cell with initializer and definition, an array, a named argument, an
    // index and a conditional expression.
    const std::vector<std::string> fixtures = {
        canvas_data, tolvo_test::save_preset_sheet, tolvo_test::delete_preset_sheet,
        "sheet s {\n logic: when (a > 1) relate { /* x */ a <== b; // y\n b <== a; } // z\n"
        " interface: unlink u: [1, 'two', @three] <== f(x: 1)[0];\n constant: k: a ? b : c;\n}"};
    const int kCopies = testing_support::testDepth(4000, 40000);
    for (const std::string& text : tolvo_test::damaged_copies(fixtures, kCopies)) {
        // Going through parse_log means that programs from damaged texts are also rendered by the
        // recording callbacks, not merely parsed.
        EXPECT_EQ(tolvo_test::parse_ends_well(text, [](const std::string& t) { parse_log(t); }), "") << text;
    }
}
