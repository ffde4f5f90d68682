#include "WriteRefusal.h"
#include "canvas_formatting/ValueFormatter.h"
#include "canvas_parsing/ExpressionParser.h"
#include "canvas_values/FormatStreamError.h"
#include "canvas_values/StreamErrorT.h"
#include "support/TestDepth.h"
#include "testing/FormattedText.h"
#include "testing/PresetRoundTrip.h"
#include "testing/ProgramText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace tolvo;
using tolvo_test::formatted;

namespace {

any_regular_t name_value(const char* text) { return any_regular_t(name_t(text)); }

constexpr double infinity = std::numeric_limits<double>::infinity();

}  // namespace

// Values whose plain literal would not read back get a form that does: the
// other quote kind or adjacent segments for strings, the shortest exact
// digits for doubles, divisions by zero for the infinities and NaN, a quoted
// form for names. Where the plain literal reads back it stays as it was.
TEST(EngineFormatterRoundTrip, EveryKindOfValueReadsBackAsItWas) {
    dictionary_t keys;
    keys.insert(name_t("ok"), any_regular_t(3));
    keys.insert(name_t("empty"), any_regular_t(2));
    keys.insert(name_t("1x"), any_regular_t(1));
    keys.insert(name_t("it's"), any_regular_t("v"));
    keys.insert(name_t("a b"), any_regular_t(name_t("true")));
    array_t specials;
    specials.push_back(any_regular_t(infinity));
    specials.push_back(any_regular_t(std::nan("")));
    specials.push_back(any_regular_t("it's"));

    struct Case {
        any_regular_t value;
        std::string text;  // empty: only the reading back is checked
    };
    const Case cases[] = {
        // Plain literals that read back keep their form.
        {any_regular_t(0.5), "0.5000000000000000\n"},
        {any_regular_t(-2.5), "-2.5000000000000000\n"},
        {any_regular_t(1e-7), "0.0000001000000000\n"},
        {any_regular_t(3e9), "3000000000.0000000000000000\n"},
        {any_regular_t("say \"hi\""), "'say \"hi\"'\n"},
        {name_value("x"), "@x\n"},
        // Strings with quotes.
        {any_regular_t("it's"), "\"it's\"\n"},
        {any_regular_t("it's \"x\""), "'it'\"'s \"'\"x\"'\n"},
        {any_regular_t("'\""), "\"'\"'\"'\n"},
        {any_regular_t("''\"\"''"), ""},
        {any_regular_t(std::string("nul \0 and line\r\nends", 20)), ""},
        // Doubles that 16 fixed decimals lose.
        {any_regular_t(1e-300), "0." + std::string(299, '0') + "1\n"},
        {any_regular_t(-1e-300), "-0." + std::string(299, '0') + "1\n"},
        {any_regular_t(1e-20), "0.00000000000000000001\n"},
        {any_regular_t(0.1 + 0.2), "0.30000000000000004\n"},
        {any_regular_t(std::numeric_limits<double>::denorm_min()), ""},
        {any_regular_t(std::numeric_limits<double>::max()), ""},
        {any_regular_t(std::numeric_limits<double>::lowest()), ""},
        {any_regular_t(1e300), ""},
        {any_regular_t(-0.0), "-0\n"},
        // Values that have no literal.
        {any_regular_t(infinity), "1/0\n"},
        {any_regular_t(-infinity), "-1/0\n"},
        {any_regular_t(std::nan("")), "0/0\n"},
        {any_regular_t(specials), "[ 1/0, 0/0, \"it's\" ]\n"},
        // Names that are keywords or not identifiers.
        {name_value("true"), "@'true'\n"},
        {name_value("empty"), "@'empty'\n"},
        {name_value("a b"), "@'a b'\n"},
        {name_value("9lives"), "@'9lives'\n"},
        {name_value("it's"), "@\"it's\"\n"},
        {name_value(""), "@''\n"},
        {name_value("caf\xC3\xA9"), "@'caf\xC3\xA9'\n"},
        {any_regular_t(keys),
         "{\n\t'1x': 1,\n\t'a b': @'true',\n\t'empty': 2,\n\t\"it's\": 'v',\n\tok: 3\n}\n"},
    };
    for (const Case& c : cases) {
        const std::string text = formatted(c.value);
        if (!c.text.empty()) {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(tolvo_test::read_back_failure(c.value, text), "") << text;
    }
}

namespace {

// Numbers as a locale might punctuate them: a decimal comma and grouped thousands.
struct grouping_punctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

// The literal's digits do not follow the stream's base or locale, which the
// parser knows nothing of.
TEST(EngineFormatterRoundTrip, StreamSettingsLeaveTheLiteralAlone) {
    array_t numbers;
    numbers.push_back(any_regular_t(1000000));
    numbers.push_back(any_regular_t(2.5));
    numbers.push_back(any_regular_t(3e9));
    std::ostringstream out;
    out.imbue(std::locale(std::locale::classic(), new grouping_punctuation));
    out << std::hex << std::showbase << std::showpos;
    out << begin_format << any_regular_t(numbers) << end_format;
    EXPECT_EQ(out.str(), "[ 1000000, 2.5000000000000000, 3000000000.0000000000000000 ]\n");
}

// Kinds the literal syntax has no form for would leave a gap in the text
// that no parser reads; they are refused like any other value that would not
// read back.
TEST(EngineFormatterRoundTrip, KindsWithoutALiteralAreRefused) {
    static int target = 0;
    array_t holding_null;
    holding_null.push_back(any_regular_t(1));
    holding_null.push_back(any_regular_t(null_t()));
    dictionary_t holding_pointer;
    holding_pointer.insert(name_t("p"), any_regular_t(&target));
    for (const any_regular_t& value :
         {any_regular_t(null_t()), any_regular_t(holding_null), any_regular_t(holding_pointer)}) {
        EXPECT_EQ(tolvo_test::write_refusal<std::invalid_argument>(value),
                  "Value of a kind the literal syntax cannot write.");
    }
}

// A name that begins with "." would be taken for an operator when the program
// runs, so the formatter does not write one and the parser does not read one.
TEST(EngineFormatterRoundTrip, NamesThatReadAsOperatorsAreRefused) {
    dictionary_t keyed;
    keyed.insert(name_t(".add"), any_regular_t(1));
    array_t inside;
    inside.push_back(any_regular_t(1));
    inside.push_back(name_value(".variable"));
    for (const any_regular_t& value : {name_value(".add"), any_regular_t(keyed), any_regular_t(inside)}) {
        EXPECT_EQ(tolvo_test::write_refusal<std::invalid_argument>(value),
                  "A name that begins with \".\" reads as an operator.");
    }

    for (const std::string text : {"@'.add'", "{'.add': 1}", "[1, @\".variable\"]"}) {
        std::istringstream in(text);
        expression_parser parser(in, line_position_t(name_t("preset")));
        array_t program;
        try {
            parser.require_expression(program);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const stream_error_t& e) {
            EXPECT_STREQ(e.what(), "A name that begins with \".\" reads as an operator.") << text;
        }
    }
}

// Whatever the formatter writes, the parser reads back, and running the
// program gives the value that was written.
TEST(EngineFormatterRoundTrip, RandomValuesReadBackAsTheyWere) {
    tolvo_test::random_values values(4711);
    const int kValues = testing_support::testDepth(4000, 40000);
    for (int i = 0; i != kValues; ++i) {
        const any_regular_t original = values.value(0);
        const std::string text = formatted(original);
        const std::string failure = tolvo_test::read_back_failure(original, text);
        ASSERT_EQ(failure, "") << "case " << i << ":\n" << text;
    }
}
