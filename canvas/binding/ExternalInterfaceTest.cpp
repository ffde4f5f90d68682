/*
 * These tests pin down the XML form of canvas values and requests in both directions. The writer
 * tests compare exact output text, the round-trip tests feed that output straight back to the
 * reader, and the reader tests use handwritten XML, much of which the writer would not produce.
 * Small builders make the strings, arrays and dictionaries that the tables need. Errors are turned
 * into plain strings by failure, so a table row can state an expected refusal as simply as an
 * expected value.
 */
#include "canvas_binding/ExternalInterface.h"

#include "canvas_binding/ExceptionT.h"
#include "canvas_values/StreamErrorT.h"
#include "canvas_values/TypeInfoT.h"
#include "support/ThrownCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

using namespace tolvo;
using namespace tolvo::tamsel_canvas::sparvel_external_interface;
using testing_support::thrownCode;
using tolvo::tamsel_canvas::exception_t;

namespace {

// Copies by count, so the comparison covers the whole string and not just the part before a zero
// byte.
std::string text(const string_t& s) { return std::string(s.c_str(), s.size()); }

any_regular_t response(const std::string& xml) { return read_response(xml.data(), xml.size()); }
request_t request(const std::string& xml) { return read_request(xml.data(), xml.size()); }

dictionary_t dictionary(std::initializer_list<std::pair<const char*, any_regular_t>> entries) {
    dictionary_t d;
    for (const auto& [key, value] : entries) d.insert(name_t(key), value);
    return d;
}

// An empty list is allowed: array({}) is how the tables write an empty array, including one nested
// in another.
array_t array(std::initializer_list<any_regular_t> values) {
    array_t a;
    for (const any_regular_t& v : values) a.push_back(v);
    return a;
}

// What a failed read threw: "code N" for a canvas error, else the error's text.
std::string failure(const std::function<void()>& read) {
    // The canvas error is tried first, so it is reported by its code even if it could also be
    // caught as a std::exception. Something thrown that is neither kind passes through and fails
    // the running test.
    try {
        read();
    } catch (const exception_t& e) {
        return "code " + std::to_string(e.code());
    } catch (const std::exception& e) {
        return e.what();
    }
    // Reached only when the read returned normally, so a test can also compare against this text
    // to demand success.
    return "no failure";
}

}  // namespace

TEST(ExternalInterfaceWriter, WritesEachKindAsItsElement) {
    struct Case {
        any_regular_t value;
        std::string xml;
    };
    // The numbers show shortest round-trip output: 1.0 / 3 needs sixteen digits, while 1234567.0
    // gets neither a fraction nor an exponent. The escaping differs by place. In element content
    // the greater-than sign becomes a reference and the quotation mark stays; in the id of the
    // last row it is the other way round. Array elements carry their index as id, and a nested
    // array goes through the same form again.
    const Case cases[] = {
        {0.1, "<number>0.1</number>"},
        {1234567.0, "<number>1234567</number>"},
        {1.0 / 3, "<number>0.3333333333333333</number>"},
        {-2.5e-300, "<number>-2.5e-300</number>"},
        {true, "<true/>"},
        {false, "<false/>"},
        {null_t(), "<null/>"},
        {any_regular_t(), "<undefined/>"},
        {string_t("abc"), "<string>abc</string>"},
        {string_t(""), "<string></string>"},
        {string_t("a<b>&\"c'"), "<string>a&lt;b&gt;&amp;\"c'</string>"},
        {date_t{string_t("Mon Dec 14 2026 & <x>")}, "<date>Mon Dec 14 2026 &amp; &lt;x&gt;</date>"},
        {class_t{string_t("sparvel.geom.Point")}, "<class>sparvel.geom.Point</class>"},
        {array_t(), "<array></array>"},
        {dictionary_t(), "<object></object>"},
        {array({1.0, string_t("x"), array({})}),
         "<array><property id=\"0\"><number>1</number></property><property "
         "id=\"1\"><string>x</string></property>"
         "<property id=\"2\"><array></array></property></array>"},
        {dictionary({{"k\"<&>", true}}),
         "<object><property id=\"k&quot;&lt;&amp;>\"><true/></property></object>"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(write_response(c.value)), c.xml) << c.xml;
}

// The name is written by way of a dictionary, whose iteration order is not assumed here, so either
// order of the two properties passes.
TEST(ExternalInterfaceWriter, WritesANameAsAnObjectOfTwoProperties) {
    const std::string xml = text(write_response(any_regular_t(name_t("ok"))));
    const std::string type = "<property id=\"_tamselType\"><string>tolvo::name_t</string></property>";
    const std::string value = "<property id=\"_value\"><string>ok</string></property>";
    EXPECT_TRUE(xml == "<object>" + type + value + "</object>" ||
                xml == "<object>" + value + type + "</object>")
        << xml;
}

TEST(ExternalInterfaceWriter, WritesARequestAsAnInvokeElement) {
    // A default request has an empty name and no arguments, yet the name attribute and the
    // arguments element are both written.
    request_t r;
    EXPECT_EQ(text(write_request(r)),
              "<invoke name=\"\" returntype=\"xml\"><arguments></arguments></invoke>");
    r.name = name_t("f");
    r.arguments = array({1.0, string_t("abc")});
    EXPECT_EQ(text(write_request(r)),
              "<invoke name=\"f\" returntype=\"xml\"><arguments><number>1</number><string>abc</string>"
              "</arguments></invoke>");
    // A quotation mark in the name cannot close the attribute and add another.
    r.name = name_t("f\" returntype=\"js");
    r.arguments = array_t();
    EXPECT_EQ(
        text(write_request(r)),
        "<invoke name=\"f&quot; returntype=&quot;js\" returntype=\"xml\"><arguments></arguments></invoke>");
}

TEST(ExternalInterfaceWriter, RefusesAKindWithoutAnElement) {
    // The address of an int serves as a value of a kind the writer has no branch for. The expected
    // text is built with readable_name, because the spelling of a type name can vary between
    // compilers.
    static int object;
    const any_regular_t pointer(&object);
    EXPECT_EQ(failure([&] { (void)write_response(pointer); }),
              "Unsupported type:" + readable_name(pointer.type_info()));
    // Nested, the whole write fails; nothing half-written comes back.
    EXPECT_EQ(failure([&] {
                  (void)write_response(any_regular_t(array({1.0, pointer})));
              }),
              "Unsupported type:" + readable_name(pointer.type_info()));
}

TEST(ExternalInterfaceRoundTrip, ValuesReadBackEqual) {
    const double inf = std::numeric_limits<double>::infinity();
    // The values sit at the edges of the format. A quarter of min() is subnormal, and the literal
    // 9007199254740993.0 is already rounded to 9007199254740992 before it is written. The string
    // holding "&amp;" and "&#65;" must come back with those characters intact: its ampersands are
    // escaped on writing, so one pass of decoding restores them and does not yield "A". The
    // dictionary whose "_tamselType" is the number 3 must stay a dictionary and not turn into a
    // name.
    const any_regular_t values[] = {
        0.1,
        -0.0,
        1e21,
        std::numeric_limits<double>::min() / 4,
        std::numeric_limits<double>::max(),
        -inf,
        9007199254740993.0,
        true,
        false,
        null_t(),
        any_regular_t(),
        string_t("plain"),
        string_t("<&>\"' &amp; &#65; ]]>"),
        string_t("\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80"),
        date_t{string_t("2026-12-14T15:00:00Z")},
        class_t{string_t("a<b>")},
        name_t("a name & <more>"),
        array({}),
        array({any_regular_t(), 2.0, array({null_t(), string_t("x")})}),
        dictionary({}),
        dictionary({{"a", 1.0}, {"b & <c>\"", dictionary({{"n", name_t("z")}})}, {"_tamselType", 3.0}}),
    };
    for (const any_regular_t& value : values) {
        const std::string xml = text(write_response(value));
        EXPECT_EQ(response(xml), value) << xml;
    }
    // The request puts special characters in the name, which travels as an attribute, and in an
    // argument, which travels as content, so both escaping modes are read back.
    request_t r;
    r.name = name_t("callback <&\">");
    r.arguments = array({1.5, string_t("&"), array({dictionary({{"k", false}})})});
    const std::string xml = text(write_request(r));
    EXPECT_EQ(request(xml), r) << xml;
}

// The reader is more lenient than the writer. Text without an element gives the empty value, and
// where several values stand side by side the last one wins. Whatever is inside a null element is
// ignored.
TEST(ExternalInterfaceReader, ReadsResponses) {
    struct Case {
        std::string xml;
        any_regular_t value;
    };
    // A number is read as far as it goes: leading space and a plus sign are accepted, and "+12abc"
    // gives 12. Numeric references need a lower-case x, so "&#X43;" stays as written. Array ids
    // may come in any order and leave gaps: ids 2 and 0 give three elements with the middle one
    // undefined. A repeated id replaces the earlier value, which is why the array with id 0 twice
    // holds 3. An object becomes a name only if its "_tamselType" is exactly the expected string;
    // further properties are then ignored.
    const Case cases[] = {
        {"", any_regular_t()},
        {"no element at all", any_regular_t()},
        {"<number>1</number><string>second</string>", string_t("second")},
        {"<number>1.23457e+006</number>", 1234570.0},
        {"<number>1.23457e+06</number>", 1234570.0},
        {"<number> \n+12abc</number>", 12.0},
        {"<number>-0.5E-1</number>", -0.05},
        {"<string>&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#X43;</string>", string_t("<>&\"'AB&#X43;")},
        {"<string>&nbsp;&#0;&#xD800;&#x110000;&#;&#x;</string>",
         string_t("&nbsp;&#0;&#xD800;&#x110000;&#;&#x;")},
        {"<string>a<!-- c -->b</string>", string_t("a<!-- c -->b")},
        {"<null>x</null>", null_t()},
        {"<null><array/></null>", null_t()},
        {"<array><property id=\"2\"><number>2</number></property><property "
         "id=\"0\"><true/></property></array>",
         array({true, any_regular_t(), 2.0})},
        {"<array><property id=\"0\"><number>1</number><number>2</number></property>"
         "<property id=\"0\"><number>3</number></property><property id=\"1\"></property></array>",
         array({3.0, any_regular_t()})},
        {"<object><property id=\"k\"><number>1</number></property><property "
         "id=\"k\"><false/></property></object>",
         dictionary({{"k", false}})},
        {"<object><property id=\"_tamselType\"><string>tolvo::name_t</string></property><property "
         "id=\"_value\"><string>n</string></property><property id=\"extra\"><null/></property></object>",
         name_t("n")},
        {"<object><property id=\"_tamselType\"><number>1</number></property><property "
         "id=\"_value\"><string>n</string></property></object>",
         dictionary({{"_tamselType", 1.0}, {"_value", string_t("n")}})},
        {"<object><property id=\"_tamselType\"><string>tolvo::name_T</string></property></object>",
         dictionary({{"_tamselType", string_t("tolvo::name_T")}})},
        {"<date>Mon, 14 Dec &amp; </date>", date_t{string_t("Mon, 14 Dec & ")}},
        {"<class></class>", class_t{string_t("")}},
    };
    for (const Case& c : cases) {
        any_regular_t value;
        // Checked apart from the value, because a read that throws leaves value empty, and that
        // would pass for the rows that expect an empty value. Catching the error also lets the
        // remaining rows run.
        EXPECT_EQ(failure([&] { value = response(c.xml); }), "no failure") << c.xml;
        EXPECT_EQ(value, c.value) << c.xml;
    }
}

TEST(ExternalInterfaceReader, ReadsRequests) {
    // The XML declaration is skipped, and the contents of both arguments elements are joined in
    // order into one array.
    const request_t read =
        request("<?xml version=\"1.0\"?><invoke name=\"a&amp;b\"><arguments><number>1</number></arguments>"
                "<arguments><string>s</string></arguments></invoke>");
    EXPECT_STREQ(read.name.c_str(), "a&b");
    EXPECT_EQ(read.arguments, array({1.0, string_t("s")}));
    // The returntype attribute may be absent, empty or another word, and an absent, self-closed or
    // missing arguments element means no arguments.
    for (const char* xml : {"<invoke name=\"f\"/>", "<invoke name=\"f\" returntype=\"javascript\"></invoke>",
                            "<invoke name=\"f\" returntype=\"\"><arguments/></invoke>"}) {
        const request_t r = request(xml);
        EXPECT_STREQ(r.name.c_str(), "f") << xml;
        EXPECT_TRUE(r.arguments.empty()) << xml;
    }
    // The text is read by its count; what follows it is not looked at.
    const std::string padded = "<invoke name=\"g\"/><broken";
    // The complete invoke element is 18 characters long, so the unfinished tag behind it lies
    // outside the count.
    EXPECT_STREQ(read_request(padded.data(), 18).name.c_str(), "g");
}

TEST(ExternalInterfaceReader, RefusesMalformedValues) {
    struct Case {
        std::string xml;
        std::string error;
    };
    // Code 3 marks well-formed XML with the wrong shape: content in an element that must be empty
    // (a single space is enough), a number without digits, a missing id, a wrong child tag, or an
    // array id that is not a number, is negative or is too large. An unknown value tag has its own
    // message, and tags are case-sensitive, so "Number" is unknown. Broken XML gives the parser's
    // message. The last two rows take their expected text from the same lookup and cast failing
    // directly, so they do not depend on its wording.
    const Case cases[] = {
        {"<true>x</true>", "code 3"},
        {"<false> </false>", "code 3"},
        {"<undefined><null/></undefined>", "code 3"},
        {"<number>abc</number>", "code 3"},
        {"<number></number>", "code 3"},
        {"<number>.</number>", "code 3"},
        {"<array><property><null/></property></array>", "code 3"},
        {"<array><item id=\"0\"><null/></item></array>", "code 3"},
        {"<array><property id=\"x\"><null/></property></array>", "code 3"},
        {"<array><property id=\"-1\"><null/></property></array>", "code 3"},
        {"<array><property id=\"1000001\"><null/></property></array>", "code 3"},
        {"<array><property id=\"99999999999999999999\"><null/></property></array>", "code 3"},
        {"<object><property><null/></property></object>", "code 3"},
        {"<object><entry id=\"k\"><null/></entry></object>", "code 3"},
        {"<Number>1</Number>", "unrecognized data tag encountered"},
        {"<array><property id=\"0\"><int>1</int></property></array>", "unrecognized data tag encountered"},
        {"<string>", "End tag expected but not found."},
        // The XML parser takes no ampersand that begins no reference.
        {"<string>a & b</string>", "End tag expected but not found."},
        {"<string></strong>", "Start tag and end tag do not have the same name."},
        {"<object><property id=\"_tamselType\"><string>tolvo::name_t</string></property></object>",
         failure([] { (void)get_value(dictionary_t(), name_t("_value")); })},
        {"<object><property id=\"_tamselType\"><string>tolvo::name_t</string></property>"
         "<property id=\"_value\"><number>1</number></property></object>",
         failure([] { (void)any_regular_t(1.0).cast<string_t>(); })},
    };
    for (const Case& c : cases) EXPECT_EQ(failure([&] { (void)response(c.xml); }), c.error) << c.xml;
}

TEST(ExternalInterfaceReader, RefusesMalformedRequests) {
    struct Case {
        std::string xml;
        std::string error;
    };
    // A missing name, a root other than invoke and a child other than arguments all give code 3.
    // An error inside an argument keeps the code or text it has in a response. The bytes FF FE are
    // a UTF-16 byte order mark, which the parser refuses by name.
    const Case cases[] = {
        {"<invoke><arguments/></invoke>", "code 3"},
        {"<call name=\"f\"/>", "code 3"},
        {"<invoke name=\"f\"><arguments/><argument/></invoke>", "code 3"},
        {"<invoke name=\"f\"><arguments><true>1</true></arguments></invoke>", "code 3"},
        {"<invoke name=\"f\"><arguments><int/></arguments></invoke>", "unrecognized data tag encountered"},
        {"\xFF\xFE<invoke name=\"f\"/>", "utf16le bom encountered; xml_parser_t only supports utf8 encoding"},
        {"<invoke name=\"f\">", "End tag expected but not found."},
    };
    for (const Case& c : cases) EXPECT_EQ(failure([&] { (void)request(c.xml); }), c.error) << c.xml;
}

// Parser errors name the level they arose at, so a damaged text can be traced.
TEST(ExternalInterfaceReader, ParserErrorsCarryTheStreamName) {
    // Returns the stream name from the first recorded position of a parser error. Only
    // stream_error_t is caught, so another exception fails the test instead of being mistaken for
    // a result.
    const auto streamOf = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const stream_error_t& e) {
            return std::string(e.line_position_set().front().file_name.c_str());
        }
        return std::string("no stream error");
    };
    // The request and response readers give the parser different stream names. The first text
    // fails on its big-endian byte order mark, the second on an attribute without a value.
    EXPECT_EQ(streamOf([] { (void)request("\xFE\xFF<invoke name=\"f\"/>"); }),
              "ExternalInterface XML doclet");
    EXPECT_EQ(streamOf([] { (void)response("<a b/>"); }), "ExternalInterface XML response");
}
