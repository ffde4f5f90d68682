/*
 * Checks that a value keeps its type record and contents through construction, copying, moving,
 * assignment, swapping and casting, and that values and type records compare as expected. Two
 * tests run one set of checks over a table of kinds, while the others follow a few values through
 * a chosen sequence of calls. Some checks look beneath the interface and read the start of the
 * storage as a pointer, which holds only for kinds kept in an object outside the value.
 */
#include "canvas_values/AnyRegularT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace tolvo;

namespace {

// Each call builds a new array, so comparing a stored one with a second call tests contents, not
// identity. The mixed kinds make the comparison go through nested values.
array_t sample_array() {
    array_t a;
    a.push_back(any_regular_t(1.5));
    a.push_back(any_regular_t("text"));
    return a;
}

dictionary_t sample_dictionary() {
    dictionary_t d;
    d.insert(name_t("key"), any_regular_t(true));
    return d;
}

// Only its address is stored, so it needs no members.
struct Widget {};

}  // namespace

TEST(AnyRegularT, EveryKindRoundTripsWithItsTypeRecord) {
    Widget widget;
    // The check takes the value as a parameter so that the same one can run on the original, on
    // its copy and on the value moved from that copy.
    struct Case {
        any_regular_t value;
        std::string type_name;
        std::function<bool(const any_regular_t&)> holds_original;
    };
    // Expected names list the type first, then its namespaces from the innermost outwards, with
    // type parameters in angle brackets. The unsigned 7 is expected back as the double 7.0, since
    // integers are stored as numbers. The pointer row takes the name of Widget from its type
    // record, because the spelling for a type in an unnamed namespace depends on the compiler.
    const Case cases[] = {
        {any_regular_t(), "empty_t:version_1:tolvo",
         [](const any_regular_t& v) { return v.cast<empty_t>() == empty_t(); }},
        {any_regular_t(2.25), "double", [](const any_regular_t& v) { return v.cast<double>() == 2.25; }},
        {any_regular_t(7u), "double", [](const any_regular_t& v) { return v.cast<double>() == 7.0; }},
        {any_regular_t(true), "bool", [](const any_regular_t& v) { return v.cast<bool>(); }},
        {any_regular_t(name_t("n")), "name_t:version_1:tolvo",
         [](const any_regular_t& v) { return v.cast<name_t>() == name_t("n"); }},
        {any_regular_t("s"), "string_t:version_1:tolvo",
         [](const any_regular_t& v) { return v.cast<string_t>() == string_t("s"); }},
        {any_regular_t(std::string("std")), "string_t:version_1:tolvo",
         [](const any_regular_t& v) { return v.cast<string_t>().str() == "std"; }},
        {any_regular_t(sample_array()), "vector:version_1:tolvo<any_regular_t:version_1:tolvo>",
         [](const any_regular_t& v) { return v.cast<array_t>() == sample_array(); }},
        {any_regular_t(sample_dictionary()),
         "closed_hash_map:version_1:tolvo<name_t:version_1:tolvo,any_regular_t:version_1:tolvo>",
         [](const any_regular_t& v) { return v.cast<dictionary_t>() == sample_dictionary(); }},
        {any_regular_t(null_t()), "null_t:version_0:sparvel_external_interface:tamsel_canvas:tolvo",
         [](const any_regular_t& v) { return v.cast<null_t>() == null_t(); }},
        {any_regular_t(date_t{string_t("2024-01-02")}),
         "date_t:version_0:sparvel_external_interface:tamsel_canvas:tolvo",
         [](const any_regular_t& v) { return v.cast<date_t>().text == string_t("2024-01-02"); }},
        {any_regular_t(class_t{string_t("Point")}),
         "class_t:version_0:sparvel_external_interface:tamsel_canvas:tolvo",
         [](const any_regular_t& v) { return v.cast<class_t>().text == string_t("Point"); }},
        {any_regular_t(&widget), "pointer<" + readable_name(type_info_of<Widget*>().parameters[0][0]) + ">",
         [&widget](const any_regular_t& v) { return v.cast<Widget*>() == &widget; }},
    };
    for (const Case& c : cases) {
        // Every row runs through the same lines, so the trace is what tells which kind failed.
        SCOPED_TRACE(c.type_name);
        EXPECT_EQ(readable_name(c.value.type_info()), c.type_name);
        EXPECT_TRUE(c.holds_original(c.value));
        const any_regular_t copy(c.value);
        EXPECT_TRUE(c.holds_original(copy));
        EXPECT_EQ(copy, c.value);
        any_regular_t moved(std::move(const_cast<any_regular_t&>(copy)));
        EXPECT_TRUE(c.holds_original(moved));
    }
}

TEST(AnyRegularT, FailedCastsNameBothTypeRecords) {
    // The cast is wrapped in a function because its target type differs from row to row; its
    // result is dropped, as only the exception matters. The message gives the held type first and
    // the requested type second.
    struct Case {
        any_regular_t value;
        std::function<void(const any_regular_t&)> cast;
        std::string message;
    };
    const Case cases[] = {
        {any_regular_t(), [](const any_regular_t& v) { v.cast<double>(); },
         "bad_cast: empty_t:version_1:tolvo -> double"},
        {any_regular_t(1.0), [](const any_regular_t& v) { v.cast<string_t>(); },
         "bad_cast: double -> string_t:version_1:tolvo"},
        {any_regular_t(array_t()), [](const any_regular_t& v) { v.cast<dictionary_t>(); },
         "bad_cast: vector:version_1:tolvo<any_regular_t:version_1:tolvo> -> "
         "closed_hash_map:version_1:tolvo<name_t:version_1:tolvo,any_regular_t:version_1:tolvo>"},
        {any_regular_t(true), [](const any_regular_t& v) { v.cast<name_t>(); },
         "bad_cast: bool -> name_t:version_1:tolvo"},
        {any_regular_t(date_t{string_t("d")}), [](const any_regular_t& v) { v.cast<class_t>(); },
         "bad_cast: date_t:version_0:sparvel_external_interface:tamsel_canvas:tolvo -> "
         "class_t:version_0:sparvel_external_interface:tamsel_canvas:tolvo"},
        {any_regular_t(null_t()), [](const any_regular_t& v) { v.cast<int>(); },
         "bad_cast: null_t:version_0:sparvel_external_interface:tamsel_canvas:tolvo -> int"},
    };
    for (const Case& c : cases) {
        try {
            c.cast(c.value);
            // Reached only when the cast returns normally. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "no bad_cast for " << c.message;
        } catch (const tolvo::bad_cast& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            // Callers may catch the standard exception type, so the full message has to come
            // through the base class as well.
            const std::bad_cast& base = e;
            EXPECT_EQ(std::string(base.what()), c.message);
        }
    }
}

TEST(AnyRegularT, EqualityFollowsEachKind) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const any_regular_t not_a_number(nan);
    const any_regular_t nan_copy(not_a_number);
    // NaN is unequal even to itself, so equality must compare the numbers and cannot take a
    // shortcut for the same object or the same bytes.
    EXPECT_FALSE(not_a_number == nan_copy);
    EXPECT_FALSE(not_a_number == not_a_number);
    // The two zeros differ in their sign bit yet compare equal, the opposite case to NaN.
    EXPECT_EQ(any_regular_t(0.0), any_regular_t(-0.0));
    // Plain C++ would convert true to 1.0 and call these equal; here differing types settle the
    // answer. The same holds for the string and name "1", and for the date and class "a" below.
    EXPECT_NE(any_regular_t(1.0), any_regular_t(true));
    EXPECT_NE(any_regular_t("1"), any_regular_t(name_t("1")));
    EXPECT_EQ(any_regular_t(), any_regular_t(empty_t()));
    EXPECT_EQ(any_regular_t(null_t()), any_regular_t(null_t()));
    EXPECT_EQ(any_regular_t(date_t{string_t("a")}), any_regular_t(date_t{string_t("a")}));
    EXPECT_NE(any_regular_t(date_t{string_t("a")}), any_regular_t(date_t{string_t("b")}));
    EXPECT_NE(any_regular_t(date_t{string_t("a")}), any_regular_t(class_t{string_t("a")}));
}

TEST(AnyRegularT, TypedAssignmentReplacesInPlaceOrChangesKind) {
    // One value passes through the kinds in turn, so each assignment starts from the kind left by
    // the one before. The order decides whether an object is overwritten or replaced by another
    // kind: 4.0 over 3.0 keeps the kind, "abc" over 4.0 changes it.
    any_regular_t v(3.0);
    v.assign(4.0);
    EXPECT_EQ(v.cast<double>(), 4.0);

    v.assign("abc");
    EXPECT_EQ(v.type_info(), type_info_of<string_t>());
    EXPECT_EQ(v.cast<string_t>(), string_t("abc"));
    v.assign("longer text");
    EXPECT_EQ(v.type_info(), type_info_of<string_t>());
    EXPECT_EQ(v.cast<string_t>().str(), "longer text");

    any_regular_t number(1.0);
    // The assignment operator has its own path: it replaces the object without comparing the kinds
    // first.
    number = any_regular_t(string_t("now a string"));
    EXPECT_EQ(number.type_info(), type_info_of<string_t>());

    v.assign(name_t("n"));
    EXPECT_EQ(v.cast<name_t>(), name_t("n"));
    v.assign(true);
    EXPECT_TRUE(v.cast<bool>());
    // Containers destroy the old value before the new one moves in; the sizes 2 and 1 are those of
    // the sample builders.
    v.assign(sample_array());
    EXPECT_EQ(v.cast<array_t>().size(), 2u);
    v.assign(sample_dictionary());
    EXPECT_EQ(v.cast<dictionary_t>().size(), 1u);
    v.assign(empty_t());
    EXPECT_EQ(v.type_info(), type_info_of<empty_t>());
    v.assign(null_t());
    EXPECT_EQ(v.type_info(), type_info_of<null_t>());
    v.assign(class_t{string_t("C")});
    EXPECT_EQ(v.cast<class_t>().text, string_t("C"));
}

TEST(AnyRegularT, GetFormCastLeavesOutUnchangedForAnotherKind) {
    // The starting values match no expected result, so a write shows. After the first cast number
    // is 2.5, and the failed cast from "x" must leave 2.5 there instead of clearing it.
    double number = -1.0;
    std::string text = "unchanged";
    EXPECT_TRUE(any_regular_t(2.5).cast(number));
    EXPECT_EQ(number, 2.5);
    EXPECT_FALSE(any_regular_t("x").cast(number));
    EXPECT_EQ(number, 2.5);
    EXPECT_FALSE(any_regular_t(2.5).cast(text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(any_regular_t("x").cast(text));
    EXPECT_EQ(text, "x");
}

TEST(AnyRegularT, DateValuesOwnTheirRemoteObjectAlone) {
    any_regular_t first(date_t{string_t("2001-02-03")});
    any_regular_t copy(first);
    // A date is held through a pointer at the start of the storage. Reading that pointer shows
    // which object a value owns, something the casts cannot tell.
    void* first_object = *static_cast<void**>(first.storage());
    void* copy_object = *static_cast<void**>(copy.storage());
    // Copying must create a second object; a shared one would be changed through either value and
    // freed twice.
    EXPECT_NE(first_object, copy_object);

    copy.assign(date_t{string_t("1999-12-31")});
    EXPECT_EQ(*static_cast<void**>(copy.storage()), copy_object);  // same object, new text
    EXPECT_EQ(first.cast<date_t>().text, string_t("2001-02-03"));
    EXPECT_EQ(copy.cast<date_t>().text, string_t("1999-12-31"));

    {
        // Moving hands over the pointer and leaves null behind, so the text is neither copied nor
        // owned twice. The inner scope destroys the new owner first, while the emptied source is
        // still alive.
        any_regular_t moved(std::move(first));
        EXPECT_EQ(*static_cast<void**>(first.storage()), nullptr);
        EXPECT_EQ(*static_cast<void**>(moved.storage()), first_object);
        EXPECT_EQ(moved.cast<date_t>().text, string_t("2001-02-03"));
    }
    // The moved-from value is destroyed at scope end and frees nothing.
}

TEST(AnyRegularT, SwapExchangesSameAndDifferentKinds) {
    any_regular_t a("text");
    any_regular_t b(sample_array());
    // The kinds differ here, so the swap goes through a temporary value, whereas the two dates
    // below share a type and are exchanged directly.
    a.swap(b);
    EXPECT_EQ(a.cast<array_t>(), sample_array());
    EXPECT_EQ(b.cast<string_t>(), string_t("text"));

    any_regular_t c(date_t{string_t("c")});
    any_regular_t d(date_t{string_t("d")});
    swap(c, d);
    EXPECT_EQ(c.cast<date_t>().text, string_t("d"));
    EXPECT_EQ(d.cast<date_t>().text, string_t("c"));

    any_regular_t moved_string("source");
    any_regular_t target(std::move(moved_string));
    // A moved-from string is still a string_t, so casting it does not throw, but its text block
    // now belongs to target.
    EXPECT_EQ(moved_string.type_info(), type_info_of<string_t>());
    EXPECT_FALSE(moved_string.cast<string_t>().has_block());
}

TEST(TypeInfoT, RecordsCompareByIdentityNameAndParameters) {
    // A parameter list ends with a null pointer, so this one is empty. The two records below show
    // both ways to write no parameters: an empty list and no list.
    static constexpr const type_info_t* no_parameters[] = {nullptr};
    static constexpr type_info_t double_again{nullptr, "double", no_parameters};
    static constexpr type_info_t bool_again{nullptr, "bool", nullptr};
    // These records are separate objects from the built-in ones, so equality has to come from
    // their contents, not their addresses.
    EXPECT_EQ(double_again, type_info_of<double>());
    EXPECT_EQ(bool_again, type_info_of<bool>());
    EXPECT_NE(type_info_of<array_t>(), type_info_of<dictionary_t>());
    EXPECT_EQ(type_info_of<int>(), type_info_of<int>());
    EXPECT_NE(type_info_of<int>(), type_info_of<double>());

    // Named records come before records with type info; names in signed byte order.
    EXPECT_TRUE(type_info_of<double>() < type_info_of<int>());
    // Checking the reverse as well shows that the order is strict; a comparison that was true both
    // ways would break sorting.
    EXPECT_FALSE(type_info_of<int>() < type_info_of<double>());
    EXPECT_TRUE(type_info_of<bool>() < type_info_of<double>());
    static const type_info_t* const one_parameter[] = {&type_info_of<double>(), nullptr};
    static const type_info_t vector_of_double{nullptr, "vector:version_1:tolvo", one_parameter};
    static constexpr type_info_t bare_vector{nullptr, "vector:version_1:tolvo", no_parameters};
    // Both names are the same, so the parameters decide, and the empty list comes before the one
    // holding double.
    EXPECT_TRUE(bare_vector < vector_of_double);
    EXPECT_TRUE(type_info_of<array_t>() < vector_of_double);  // "any_regular_t..." < "double"
}
