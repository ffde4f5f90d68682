#include "canvas_formatting/ValueFormatter.h"

#include "canvas_formatting/KvlCelFormat.h"
#include "canvas_parsing/ExpressionParser.h"
#include "canvas_values/FormatStreamError.h"
#include "canvas_values/StreamErrorT.h"
#include "testing/ProgramText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace tolvo;

namespace {

std::string formatted(const any_regular_t& value) {
    std::ostringstream out;
    out << begin_format << value << end_format;
    return out.str();
}

array_t array_of(std::initializer_list<any_regular_t> values) {
    array_t a;
    for (const any_regular_t& v : values) a.push_back(v);
    return a;
}

}  // namespace

TEST(ValueFormatter, WritesTheLiteralSyntaxByteForByte) {
    dictionary_t ab;
    ab.insert(name_t("b"), any_regular_t("hi"));
    ab.insert(name_t("a"), any_regular_t(name_t("x")));
    dictionary_t inner;
    inner.insert(name_t("k"), any_regular_t(1));
    dictionary_t outer;
    outer.insert(name_t("in"), any_regular_t(inner));
    outer.insert(name_t("z"), any_regular_t(array_t()));

    struct Case {
        any_regular_t value;
        std::string text;
    };
    const Case cases[] = {
        {any_regular_t(array_of({any_regular_t(1), any_regular_t(ab)})),
         "[ 1, {\n\ta: @x,\n\tb: 'hi'\n} ]\n"},
        {any_regular_t(array_t()), "[]\n"},
        {any_regular_t(dictionary_t()), "{ }\n"},
        {any_regular_t(outer), "{\n\tin: {\n\t\tk: 1\n\t},\n\tz: []\n}\n"},
        {any_regular_t(0.5), "0.5000000000000000\n"},
        {any_regular_t(1e-20), "0.0000000000000000\n"},
        {any_regular_t(3e9), "3000000000.0000000000000000\n"},
        {any_regular_t(2147483648.0), "2147483648.0000000000000000\n"},
        {any_regular_t(-2147483648.0), "-2147483648\n"},
        {any_regular_t(-3), "-3\n"},
        {any_regular_t(true), "true\n"},
        {any_regular_t(false), "false\n"},
        {any_regular_t(), "empty\n"},
        {any_regular_t("it's"), "'it's'\n"},
        {any_regular_t(name_t("n")), "@n\n"},
        {any_regular_t(array_of(
             {any_regular_t(array_t()), any_regular_t(array_of({any_regular_t(2.5)})), any_regular_t()})),
         "[ [], [ 2.5000000000000000 ], empty ]\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatted(c.value), c.text);

    std::ostringstream whole_array;
    whole_array << begin_format << array_of({any_regular_t("a"), any_regular_t(name_t("b"))}) << end_format;
    EXPECT_EQ(whole_array.str(), "[ 'a', @b ]\n");
}

TEST(ValueFormatter, WithoutAFormatObjectValuesAreBare) {
    dictionary_t d;
    d.insert(name_t("k"), any_regular_t("v"));
    std::ostringstream out;
    out << begin_sequence << end_bag;
    out << any_regular_t(
        array_of({any_regular_t("s"), any_regular_t(name_t("n")), any_regular_t(7), any_regular_t(d)}));
    EXPECT_EQ(out.str(), "sn7kv");
}

TEST(ValueFormatter, StreamSlotFollowsTheStream) {
    std::ostringstream out;
    out << begin_format;
    format_base* installed = get_formatter(out);
    ASSERT_NE(installed, nullptr);
    EXPECT_NE(dynamic_cast<kvl_cel_format*>(installed), nullptr);
    EXPECT_EQ(installed->depth(), 1u);

    std::ostringstream copy;
    copy.copyfmt(out);
    ASSERT_NE(get_formatter(copy), nullptr);
    EXPECT_NE(get_formatter(copy), installed);
    EXPECT_EQ(get_formatter(copy)->depth(), 1u);

    out << begin_format;  // replaces, and deletes, the first object
    EXPECT_EQ(get_formatter(out)->depth(), 1u);
    out << any_regular_t(1) << end_format;
    EXPECT_EQ(out.str(), "1\n");
    EXPECT_EQ(get_formatter(out)->depth(), 0u);
}

namespace {

// Reads back a program made only of literals, ".array", ".dictionary" and
// ".unary_negate" into the value it describes.
any_regular_t evaluate_literal_program(const array_t& program) {
    std::vector<any_regular_t> stack;
    auto pop = [&stack] {
        if (stack.empty()) throw std::runtime_error("stack underflow");
        any_regular_t top = stack.back();
        stack.pop_back();
        return top;
    };
    for (const any_regular_t& element : program) {
        if (!element.is_type<name_t>() || element.cast<name_t>().c_str()[0] != '.') {
            stack.push_back(element);
            continue;
        }
        const name_t op = element.cast<name_t>();
        if (op == name_t(".unary_negate")) {
            stack.push_back(any_regular_t(-pop().cast<double>()));
        } else if (op == name_t(".array")) {
            const auto n = static_cast<std::size_t>(pop().cast<double>());
            array_t a;
            a.resize(n);
            for (std::size_t i = n; i-- != 0;) a[i] = pop();
            stack.push_back(any_regular_t(a));
        } else if (op == name_t(".dictionary")) {
            const auto n = static_cast<std::size_t>(pop().cast<double>());
            dictionary_t d;
            for (std::size_t i = 0; i != n; ++i) {
                any_regular_t value = pop();
                d.insert(pop().cast<name_t>(), value);
            }
            stack.push_back(any_regular_t(d));
        } else {
            throw std::runtime_error(std::string("unexpected operator ") + op.c_str());
        }
    }
    if (stack.size() != 1)
        throw std::runtime_error("program leaves " + std::to_string(stack.size()) + " values");
    return stack.back();
}

class random_values {
public:
    explicit random_values(unsigned seed) : random_m(seed) {}

    any_regular_t value(int depth) {
        switch (pick(depth > 3 ? 6 : 8)) {
        case 0:
            return any_regular_t(static_cast<double>(static_cast<int>(random_m())));
        case 1:
            return any_regular_t(number());
        case 2:
            return any_regular_t(pick(2) == 0);
        case 3:
            return any_regular_t();
        case 4:
            return any_regular_t(string_t(text()));
        case 5:
            return any_regular_t(name_t(identifier().c_str()));
        case 6: {
            array_t a;
            for (int n = pick(5); n-- != 0;) a.push_back(value(depth + 1));
            return any_regular_t(a);
        }
        default: {
            dictionary_t d;
            for (int n = pick(5); n-- != 0;) d.insert(name_t(identifier().c_str()), value(depth + 1));
            return any_regular_t(d);
        }
        }
    }

private:
    int pick(int n) { return static_cast<int>(random_m() % static_cast<unsigned>(n)); }

    // Magnitudes whose 16 fixed decimals keep every bit, and integers past 32 bits.
    double number() {
        const double sign = pick(2) ? -1.0 : 1.0;
        if (pick(4) == 0) return sign * std::ldexp(static_cast<double>(random_m() % 1000000 + 1), 32);
        return sign * (1.0 + std::uniform_real_distribution<double>(0, 1e6)(random_m));
    }

    // No single quote, which a string cannot carry; everything else may appear.
    std::string text() {
        static const std::string alphabet = "abc XYZ 019 \"\t\n\r/*{}[]@,:;.-+\xC3\xA9\xE4\xB8\xAD";
        std::string s;
        for (int n = pick(12); n-- != 0;)
            s += alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
        return s;
    }

    // Identifiers that are not the tokenizer's keywords.
    std::string identifier() {
        static const std::string first = "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        static const std::string rest = first + "0123456789";
        for (;;) {
            std::string s(1, first[static_cast<std::size_t>(pick(static_cast<int>(first.size())))]);
            for (int n = pick(8); n-- != 0;)
                s += rest[static_cast<std::size_t>(pick(static_cast<int>(rest.size())))];
            if (s != "empty" && s != "true" && s != "false") return s;
        }
    }

    std::mt19937 random_m;
};

}  // namespace

// Whatever the formatter writes parses as one expression that describes the
// same value: the same element counts, keys and literal values.
TEST(ValueFormatter, FormattedValuesParseBackToTheSameShape) {
    random_values values(4711);
    for (int i = 0; i != 3000; ++i) {
        const any_regular_t original = values.value(0);
        const std::string text = formatted(original);
        std::istringstream in(text);
        expression_parser parser(in, line_position_t(name_t("preset")));
        array_t program;
        try {
            parser.require_expression(program);
            parser.require_token(name_t("eof"));
        } catch (const stream_error_t& e) {
            FAIL() << "case " << i << ": " << format_stream_error(e) << "in:\n" << text;
        }
        const any_regular_t read_back = evaluate_literal_program(program);
        ASSERT_EQ(read_back, original) << "case " << i << ":\n"
                                       << text << "read back as " << tolvo_test::program_text(read_back);
    }
}

TEST(ValueFormatter, ReadingBelowTheStackFailsWithTheStackText) {
    struct probe : kvl_cel_format {
        using kvl_cel_format::stack_n;
    };
    probe format;
    std::ostringstream out;
    format.begin_format(out);
    EXPECT_NO_THROW(format.stack_n(0));
    try {
        format.stack_n(3);
        FAIL() << "no range_error";
    } catch (const std::range_error& e) {
        EXPECT_STREQ(e.what(), "stack_n: n(3) > size(1).");
    }
}
