/*
 * Compares the external interface with readers and writers that share no code with it. Values and
 * a request are written to files, checked by xmllint and turned by a Python script into one line
 * each, which must equal the expected lines. The other direction has Python write a request that
 * read_request must understand. Numbers are compared through the bytes of their doubles, so a lost
 * last digit would show.
 */
#include "canvas_binding/ExternalInterface.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace tolvo;
using namespace tolvo::tamsel_canvas::sparvel_external_interface;
using testing_support::hostPath;

namespace {

// A model of the format, written apart from our reader: each value as one line,
// numbers by the bytes of their double, so equal lines mean equal values bit for bit.
constexpr char kModel[] = R"(
import struct, sys
import xml.etree.ElementTree as ET

def model(e):
    if e.tag == 'number':
        return 'n' + struct.pack('<d', float(e.text)).hex()
    if e.tag in ('string', 'date', 'class'):
        return e.tag[0] + repr(e.text or '')
    if e.tag in ('true', 'false', 'null', 'undefined'):
        return e.tag
    if e.tag in ('array', 'object'):
        items = [(p.get('id'), model(p[0])) for p in e]
        if e.tag == 'object':
            items.sort()
        return e.tag[0] + '[' + ','.join(repr(k) + ':' + v for k, v in items) + ']'
    if e.tag == 'invoke':
        return 'invoke ' + repr(e.get('name')) + ' ' + e.get('returntype') + ' ' + ' '.join(model(a) for a in e[0])
    raise ValueError(e.tag)

for path in sys.argv[1:]:
    print(model(ET.parse(path).getroot()))
)";

// Lists the bytes in memory order, while the script packs little-endian, so the lines agree on a
// little-endian host. For example, 2.0 gives "n0000000000000040".
std::string numberLine(double x) {
    unsigned char bytes[sizeof x];
    std::memcpy(bytes, &x, sizeof x);
    std::string line = "n";
    for (unsigned char b : bytes) {
        // Two hex digits and the terminating zero that snprintf writes.
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        line += hex;
    }
    return line;
}

dictionary_t dictionary(std::initializer_list<std::pair<const char*, any_regular_t>> entries) {
    dictionary_t d;
    for (const auto& [key, value] : entries) d.insert(name_t(key), value);
    return d;
}

}  // namespace

// xmllint finds every written text well-formed, and python's own XML reader
// sees in it the structure and the exact numbers we wrote.
TEST(ExternalInterfaceOutside, WrittenTextsReadAsWrittenByOutsideReaders) {
    struct Case {
        any_regular_t value;
        std::string model;
    };
    // Covers an empty element inside an array and the sequence "]]>", which XML does not allow
    // unescaped in text.
    array_t nested;
    nested.push_back(0.1);
    nested.push_back(any_regular_t());
    nested.push_back(string_t("x]]>y"));
    // The expected texts follow Python's repr: a string with both kinds of quotes is put in single
    // quotes with the inner one escaped. The literal "&amp;" must come back as those five
    // characters, so its ampersand has to be escaped in turn. The last case shows that a name
    // travels as an object with two entries.
    const std::vector<Case> cases = {
        {0.1, numberLine(0.1)},
        {1.0 / 3, numberLine(1.0 / 3)},
        {-1234567.125e-200, numberLine(-1234567.125e-200)},
        {4.9406564584124654e-324, numberLine(4.9406564584124654e-324)},
        {string_t("a<b>&\"c' &amp;"), "s'a<b>&\"c\\' &amp;'"},
        {date_t{string_t("<today>")}, "d'<today>'"},
        {class_t{string_t("&")}, "c'&'"},
        {null_t(), "null"},
        {any_regular_t(), "undefined"},
        {true, "true"},
        {nested, "a['0':" + numberLine(0.1) + ",'1':undefined,'2':s'x]]>y']"},
        {dictionary({{"b\"<&>", false}, {"a", null_t()}}), "o['a':null,'b\"<&>':false]"},
        {name_t("n&"), "o['_tamselType':s'tolvo::name_t','_value':s'n&']"},
    };
    testing_support::TempDir dir;
    std::string files;
    std::string expected;
    // Each value gets its own file because an XML document has one root; the order of files and
    // expected lines must stay the same.
    for (std::size_t i = 0; i != cases.size(); ++i) {
        const auto path = dir / (L"value" + std::to_wstring(i) + L".xml");
        const string_t xml = write_response(cases[i].value);
        testing_support::writeFileBytes(path, std::string(xml.c_str(), xml.size()));
        // The leading space lets the list be appended straight to the xmllint command.
        files += " " + hostPath(path);
        expected += cases[i].model + "\n";
    }
    // Puts a quote and markup characters into the name, which is written as an attribute and so
    // needs other escapes than element text.
    request_t r;
    r.name = name_t("f\"<&");
    r.arguments.push_back(string_t("&"));
    r.arguments.push_back(2.0);
    const auto requestPath = dir / L"request.xml";
    const string_t xml = write_request(r);
    testing_support::writeFileBytes(requestPath, std::string(xml.c_str(), xml.size()));
    files += " " + hostPath(requestPath);
    expected += "invoke 'f\"<&' xml s'&' " + numberLine(2.0) + "\n";

    const auto lint = testing_support::runHostTool("xmllint --noout" + files);
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
    // Drops the first space, which would otherwise begin the argument.
    const auto modelled = testing_support::runPython(kModel, {files.substr(1)});
    // Stops here on failure, since the output would then be an error text and not the model's
    // lines.
    ASSERT_EQ(modelled.exitCode, 0) << modelled.output;
    EXPECT_EQ(modelled.output, expected);
}

// Python writes a request with its own escaping and number texts; we read the
// same values, numbers bit for bit.
TEST(ExternalInterfaceOutside, ReadsARequestPythonWrote) {
    // The raw string leaves the backslash escapes to Python, which turns them into an accented
    // letter and a character beyond the 16-bit range. The number -2.5e-310 is subnormal, so it
    // tests the lowest range of a double.
    const auto written = testing_support::runPython(R"(
from xml.sax.saxutils import escape, quoteattr
texts = ['a<b', 'c&d', 'q"\'', '>', 'caf\u00e9 \U0001F600']
numbers = [0.1, 1e300, -2.5e-310, 123456789.123]
out = '<invoke name=' + quoteattr('cb<&"') + ' returntype="xml"><arguments>'
out += ''.join('<string>' + escape(t, {'"': '&quot;', "'": '&#39;'}) + '</string>' for t in texts)
out += ''.join('<number>' + repr(n) + '</number>' for n in numbers)
out += '</arguments></invoke>'
import sys
sys.stdout.buffer.write(out.encode('utf-8'))
)");
    ASSERT_EQ(written.exitCode, 0) << written.output;
    const request_t r = read_request(written.output.data(), written.output.size());
    EXPECT_STREQ(r.name.c_str(), "cb<&\"");
    // The last text spells the two non-ASCII characters as UTF-8 bytes, the encoding the script
    // writes.
    const char* texts[] = {"a<b", "c&d", "q\"'", ">", "caf\xC3\xA9 \xF0\x9F\x98\x80"};
    const double numbers[] = {0.1, 1e300, -2.5e-310, 123456789.123};
    // Five strings followed by four numbers; the loops below index on that count, with the numbers
    // starting at 5.
    ASSERT_EQ(r.arguments.size(), 9u);
    for (std::size_t i = 0; i != 5; ++i) EXPECT_EQ(r.arguments[i], any_regular_t(string_t(texts[i]))) << i;
    for (std::size_t i = 0; i != 4; ++i)
        EXPECT_EQ(numberLine(r.arguments[5 + i].cast<double>()), numberLine(numbers[i])) << i;
}
