/*
 * Pins the exact text the value writers put out with a literal format on the stream and without
 * one, and checks the format object a stream carries. The literal cases go through formatted(),
 * which puts begin_format and end_format around the value, so their expected texts end in a
 * newline. The slot and stack checks drive the manipulators or the format itself and read depth()
 * or the error text.
 */
#include "canvas_formatting/ValueFormatter.h"

#include "canvas_formatting/KvlCelFormat.h"
#include "testing/FormattedText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

using namespace tolvo;
using tolvo_test::formatted;

namespace {

array_t array_of(std::initializer_list<any_regular_t> values) {
    array_t a;
    for (const any_regular_t& v : values) a.push_back(v);
    return a;
}

}  // namespace

TEST(ValueFormatter, WritesTheLiteralSyntaxByteForByte) {
    // b goes in before a, yet a is expected first, so the case also holds the writer to sorting by
    // key.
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
    // 2147483648.0 is whole but one past the 32-bit range, so it takes the double form with
    // sixteen decimals, while -2147483648.0 is the lowest value still written as an integer. 1e-20
    // needs twenty decimals, since sixteen would leave only zeros.
    const Case cases[] = {
        {any_regular_t(array_of({any_regular_t(1), any_regular_t(ab)})),
         "[ 1, {\n\ta: @x,\n\tb: 'hi'\n} ]\n"},
        {any_regular_t(array_t()), "[]\n"},
        {any_regular_t(dictionary_t()), "{ }\n"},
        {any_regular_t(outer), "{\n\tin: {\n\t\tk: 1\n\t},\n\tz: []\n}\n"},
        {any_regular_t(0.5), "0.5000000000000000\n"},
        {any_regular_t(1e-20), "0.00000000000000000001\n"},
        {any_regular_t(3e9), "3000000000.0000000000000000\n"},
        {any_regular_t(2147483648.0), "2147483648.0000000000000000\n"},
        {any_regular_t(-2147483648.0), "-2147483648\n"},
        {any_regular_t(-3), "-3\n"},
        {any_regular_t(true), "true\n"},
        {any_regular_t(false), "false\n"},
        {any_regular_t(), "empty\n"},
        {any_regular_t("it's"), "\"it's\"\n"},
        {any_regular_t(name_t("n")), "@n\n"},
        {any_regular_t(array_of(
             {any_regular_t(array_t()), any_regular_t(array_of({any_regular_t(2.5)})), any_regular_t()})),
         "[ [], [ 2.5000000000000000 ], empty ]\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatted(c.value), c.text);

    // A bare array_t has its own operator<< and does not pass through write_value.
    std::ostringstream whole_array;
    whole_array << begin_format << array_of({any_regular_t("a"), any_regular_t(name_t("b"))}) << end_format;
    EXPECT_EQ(whole_array.str(), "[ 'a', @b ]\n");
}

TEST(ValueFormatter, WithoutAFormatObjectValuesAreBare) {
    dictionary_t d;
    d.insert(name_t("k"), any_regular_t("v"));
    std::ostringstream out;
    // The pair does not match, which goes unnoticed because there is no format object with a stack
    // to pop.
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
    // begin_format leaves its own element open until end_format, hence a depth of 1 before any
    // value is written.
    EXPECT_EQ(installed->depth(), 1u);

    std::ostringstream copy;
    copy.copyfmt(out);
    ASSERT_NE(get_formatter(copy), nullptr);
    // The copy needs an object of its own, since each stream deletes the one in its slot; the open
    // element is cloned along with it.
    EXPECT_NE(get_formatter(copy), installed);
    EXPECT_EQ(get_formatter(copy)->depth(), 1u);

    out << begin_format;  // replaces, and deletes, the first object
    EXPECT_EQ(get_formatter(out)->depth(), 1u);
    out << any_regular_t(1) << end_format;
    EXPECT_EQ(out.str(), "1\n");
    // end_format pops the last element but leaves the object installed, so the slot can still be
    // read.
    EXPECT_EQ(get_formatter(out)->depth(), 0u);
}

TEST(ValueFormatter, ReadingBelowTheStackFailsWithTheStackText) {
    // stack_n is protected in the base; the using declaration makes it callable here.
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
