#include "WriteRefusal.h"
#include "canvas_formatting/ValueFormatter.h"
#include "canvas_parsing/ExpressionParser.h"
#include "canvas_values/FormatStreamError.h"
#include "canvas_values/StreamErrorT.h"
#include "testing/FormattedText.h"
#include "testing/LiteralProgram.h"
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

// Equal as values that went out and came back: doubles bit for bit (so -0 is
// not 0), any NaN equal to any other, containers element by element.
bool same_value(const any_regular_t& x, const any_regular_t& y) {
    if (x.is_type<double>() && y.is_type<double>()) {
        const double a = x.cast<double>(), b = y.cast<double>();
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }
    if (x.is_type<array_t>() && y.is_type<array_t>()) {
        const array_t &a = x.cast<array_t>(), &b = y.cast<array_t>();
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i != a.size(); ++i)
            if (!same_value(a[i], b[i])) return false;
        return true;
    }
    if (x.is_type<dictionary_t>() && y.is_type<dictionary_t>()) {
        const dictionary_t &a = x.cast<dictionary_t>(), &b = y.cast<dictionary_t>();
        if (a.size() != b.size()) return false;
        for (const auto& entry : a) {
            const auto found = b.find(entry.first);
            if (found == b.end() || !same_value(entry.second, found->second)) return false;
        }
        return true;
    }
    return x == y;
}

// The text read back as one expression and run, or the parse error's text.
std::string read_back_failure(const any_regular_t& original, const std::string& text) {
    try {
        const any_regular_t read = tolvo_test::read_literal(text);
        if (same_value(read, original)) return {};
        return "read back as " + tolvo_test::program_text(read);
    } catch (const stream_error_t& e) {
        return "parse error: " + format_stream_error(e);
    } catch (const std::exception& e) {
        return std::string("evaluation error: ") + e.what();
    }
}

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
        if (!c.text.empty()) EXPECT_EQ(text, c.text);
        EXPECT_EQ(read_back_failure(c.value, text), "") << text;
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

namespace {

// Values of every kind the literal syntax carries, drawn so that the awkward
// ones come often: doubles from the whole range and its edges, strings with
// both quote kinds, line ends and NUL, names that are keywords or no
// identifiers, arrays and dictionaries nested a few levels.
class random_values {
public:
    explicit random_values(unsigned seed) : random_m(seed) {}

    any_regular_t value(int depth) {
        switch (pick(depth > 3 ? 5 : 7)) {
        case 0:
            return any_regular_t(number());
        case 1:
            return any_regular_t(pick(2) == 0);
        case 2:
            return any_regular_t();
        case 3:
            return any_regular_t(string_t(text(true)));
        case 4:
            return any_regular_t(name());
        case 5: {
            array_t a;
            for (int n = pick(5); n-- != 0;) a.push_back(value(depth + 1));
            return any_regular_t(std::move(a));
        }
        default: {
            dictionary_t d;
            for (int n = pick(5); n-- != 0;) d.insert(name(), value(depth + 1));
            return any_regular_t(std::move(d));
        }
        }
    }

private:
    int pick(int n) { return static_cast<int>(random_m() % static_cast<unsigned>(n)); }
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_m);
    }

    double number() {
        static const double edges[] = {0.0,
                                       -0.0,
                                       1e-300,
                                       -1e-300,
                                       std::numeric_limits<double>::denorm_min(),
                                       std::numeric_limits<double>::min(),
                                       std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::lowest(),
                                       infinity,
                                       -infinity,
                                       std::nan(""),
                                       2147483647.0,
                                       2147483647.5,
                                       2147483648.0,
                                       -2147483648.0,
                                       -2147483649.0,
                                       0.1,
                                       1e15,
                                       1e-6};
        const double sign = pick(2) ? -1.0 : 1.0;
        switch (pick(6)) {
        case 0: {
            // Any bit pattern: every exponent, subnormals, NaN payloads.
            const std::uint64_t bits = (std::uint64_t{random_m()} << 32) | random_m();
            return std::bit_cast<double>(bits);
        }
        case 1:
            return edges[pick(static_cast<int>(std::size(edges)))];
        case 2:
            return sign * std::pow(10.0, uniform(-6, 15));
        case 3:
            return static_cast<double>(static_cast<std::int32_t>(random_m()));
        case 4:
            return sign * std::ldexp(static_cast<double>(random_m() % 1000000 + 1), 32 + pick(20));
        default:
            return sign * std::ldexp(uniform(1, 2), pick(2098) - 1074);
        }
    }

    std::string text(bool may_hold_nul) {
        static const std::string alphabet(
            "abc XYZ 019 ''''\"\"\"\t\n\r\r\n/*{}[]@,:;.-+\xC3\xA9\xE4\xB8\xAD\0", 43);
        const std::size_t size = alphabet.size() - (may_hold_nul ? 0 : 1);
        std::string s;
        for (int n = pick(12); n-- != 0;)
            s += alphabet[static_cast<std::size_t>(pick(static_cast<int>(size)))];
        return s;
    }

    name_t name() {
        static const char* const keywords[] = {"empty", "true", "false"};
        switch (pick(4)) {
        case 0:
            return name_t(keywords[pick(3)]);
        case 1:
            for (;;) {
                const std::string s = text(false);
                if (s.empty() || s[0] != '.') return name_t(s.c_str());
            }
        default:
            return name_t(identifier().c_str());
        }
    }

    std::string identifier() {
        static const std::string first = "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        static const std::string rest = first + "0123456789";
        std::string s(1, first[static_cast<std::size_t>(pick(static_cast<int>(first.size())))]);
        for (int n = pick(8); n-- != 0;)
            s += rest[static_cast<std::size_t>(pick(static_cast<int>(rest.size())))];
        return s;
    }

    std::mt19937 random_m;
};

}  // namespace

// Whatever the formatter writes, the parser reads back, and running the
// program gives the value that was written.
TEST(EngineFormatterRoundTrip, RandomValuesReadBackAsTheyWere) {
    random_values values(4711);
    for (int i = 0; i != 4000; ++i) {
        const any_regular_t original = values.value(0);
        const std::string text = formatted(original);
        const std::string failure = read_back_failure(original, text);
        ASSERT_EQ(failure, "") << "case " << i << ":\n" << text;
    }
}
