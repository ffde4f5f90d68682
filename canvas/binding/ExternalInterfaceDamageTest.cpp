/*
 * Feeds damaged and very deep texts to the external interface's readers and checks how they end.
 * Good texts come from the real writers, are damaged in many copies and go through both readers;
 * readEndsWell turns each outcome into an empty string or a message. The second test builds nested
 * arrays by hand, one depth that must read and one that must be refused.
 */
#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/ExceptionT.h"
#include "canvas_binding/ExternalInterface.h"
#include "support/TestDepth.h"
#include "testing/DamagedTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

using namespace tolvo;
using namespace tolvo::tamsel_canvas::sparvel_external_interface;

namespace {

// Passes the size along, so a zero byte inside the text would not cut it short.
std::string text(const string_t& s) { return std::string(s.c_str(), s.size()); }

// Empty when the read gave a value or failed the way a bad text may fail;
// otherwise what went wrong.
std::string readEndsWell(const std::function<void()>& read) {
    try {
        read();
    } catch (const tolvo::tamsel_canvas::exception_t& e) {
        // Among the canvas errors just a failed precondition is acceptable. This handler must come
        // before the general one, which would otherwise take exception_t as well and hide the
        // other codes.
        if (e.code() != static_cast<int>(tolvo::tamsel_canvas::CanvasError::PreconditionFailed))
            return std::string("canvas error ") + e.what();
    } catch (const std::exception&) {
        // "unrecognized data tag encountered", the XML parser's errors and the
        // errors of a malformed name object: all say what was wrong.
    }
    return "";
}

// One array holds a number, text that needs escaping, a name, null, the empty value and a date. It
// is used alone, inside an object and inside a request, so damage can hit each of these forms.
std::vector<std::string> fixtures() {
    array_t values;
    values.push_back(0.1);
    values.push_back(string_t("a<b>&c"));
    values.push_back(name_t("n"));
    values.push_back(null_t());
    values.push_back(any_regular_t());
    values.push_back(date_t{string_t("d")});
    dictionary_t object;
    object.insert(name_t("k"), any_regular_t(values));
    object.insert(name_t("t"), any_regular_t(true));
    request_t request;
    request.name = name_t("f");
    request.arguments.push_back(any_regular_t(object));
    request.arguments.push_back(class_t{string_t("c")});
    return {text(write_response(any_regular_t(values))), text(write_response(object)),
            text(write_request(request))};
}

}  // namespace

TEST(ExternalInterfaceDamage, DamagedTextsGiveAValueOrAClearFailure) {
    const int kCopies = testing_support::testDepth(3000, 30000);
    // Each copy goes to both readers, so a response is also read as a request and the other way
    // round.
    for (const std::string& damaged : tolvo_test::damaged_copies(fixtures(), kCopies, 93)) {
        EXPECT_EQ(readEndsWell([&] { (void)read_response(damaged.data(), damaged.size()); }), "") << damaged;
        EXPECT_EQ(readEndsWell([&] { (void)read_request(damaged.data(), damaged.size()); }), "") << damaged;
    }
}

// Nesting is bounded by the XML parser however the levels are read again.
TEST(ExternalInterfaceDamage, DeepNestingReadsOrFailsCleanly) {
    const auto nested = [](int depth) {
        // For a depth of 1 this gives an array whose property 0 holds null; each further level
        // wraps that once more.
        std::string xml;
        for (int i = 0; i != depth; ++i) xml += "<array><property id=\"0\">";
        xml += "<null/>";
        for (int i = 0; i != depth; ++i) xml += "</property></array>";
        return xml;
    };
    const std::string readable = nested(100);
    any_regular_t value = read_response(readable.data(), readable.size());
    for (int i = 0; i != 100; ++i) {
        ASSERT_TRUE(value.is_type<array_t>());
        ASSERT_EQ(value.cast<array_t>().size(), 1u);
        // The element is copied into a new value before the assignment, since it lives inside the
        // value being replaced.
        value = any_regular_t(value.cast<array_t>()[0]);
    }
    EXPECT_EQ(value, any_regular_t(null_t()));
    const std::string deep = nested(1000);
    try {
        (void)read_response(deep.data(), deep.size());
        ADD_FAILURE() << "a thousand levels read";
    } catch (const std::exception& e) {
        // The exact text shows that the parser's own limit stopped the read.
        EXPECT_STREQ(e.what(), "Elements nested too deeply.");
    }
}
