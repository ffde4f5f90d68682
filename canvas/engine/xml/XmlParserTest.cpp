/*
 * Checks which elements the XML parser reports, the messages of its errors, its nesting limit and
 * the decoding of references. parse_log runs one document and writes each callback into a string,
 * so a table case compares the number, order and content of the calls at once. The nesting cases
 * run on a small stack through a helper whose result is compared with the error text, empty for
 * success.
 */
#include "canvas_xml_lex/XmlParser.h"

#include "testing/SmallStack.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace tolvo;

namespace {

std::string text_of(const token_range_t& r) {
    // A range with a null start becomes empty text and is not handed to the string constructor.
    return r.first ? std::string(r.first, r.second) : std::string();
}

// Parses a document, picking the elements named in `picked`; each callback is
// written down as "name{attributes}[content]".
std::string parse_log(const std::string& text, std::set<std::string> picked = {}) {
    std::string log;
    auto predicate = [picked](const token_range_t& name) { return picked.count(text_of(name)) != 0; };
    auto callback = [&log](const token_range_t& element, const token_range_t& name,
                           const attribute_set_t& attributes, const token_range_t& content) {
        log += text_of(name) + "{";
        // Attributes come out in the table's order, shorter names first and then by bytes, not in
        // the order of the document: x='1' w="2" is logged as "w=2;x=1;".
        for (const auto& [n, v] : attributes->entries) log += text_of(n) + "=" + text_of(v) + ";";
        log += "}[" + text_of(content) + "] ";
        return element;
    };
    // With no names picked the parser gets an empty predicate instead of one that refuses
    // everything, so the cases also cover running without a predicate.
    xml_parser_t<null_output_t> parser(
        text.data(), text.data() + text.size(), line_position_t(name_t("ExternalInterface XML doclet")),
        picked.empty() ? xml_parser_t<null_output_t>::preorder_predicate_t() : predicate, callback);
    // When this throws, the log built so far is lost and the caller sees just the exception.
    parser.parse_content();
    return log;
}

}  // namespace

TEST(XmlParser, PickedAndEmptyElementsReachTheCallback) {
    struct Case {
        std::string text;
        std::set<std::string> picked;
        std::string log;
    };
    // A picked element arrives once, with its content as raw text: the string and number inside
    // "arguments" are not reported by themselves, and "&amp;" stays undecoded. Empty elements
    // inside a picked "a" stay in its content in the same way. For y='1' y='2' the later value
    // replaces the earlier one, so a single y is logged.
    const Case cases[] = {
        {"<invoke name=\"f\" "
         "returntype=\"xml\"><arguments><string>a&amp;b</string><number>1</number></arguments>"
         "</invoke>",
         {"arguments"},
         "arguments{}[<string>a&amp;b</string><number>1</number>] "},
        // Empty elements outside a pick arrive with their attributes, also without a predicate.
        {"<a><null/><b x='1' w=\"2\"/></a>", {}, "null{}[] b{w=2;x=1;}[] "},
        {"<a><null/><b x='1'/></a>", {"a"}, "a{}[<null/><b x='1'/>] "},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<true/>", {}, "true{}[] "},
        {"<a y='1' y='2'/>", {}, "a{y=2;}[] "},
        {"<\xC3\xA9l\xC3\xA9ment n\xC3\xA9='&#233;'/>", {}, "\xC3\xA9l\xC3\xA9ment{n\xC3\xA9=&#233;;}[] "},
        {"<a>x</a> trailing text", {"a"}, "a{}[x] "},
        {"<!-- before --><?pi x?><!-- and --><a/>", {}, "a{}[] "},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_log(c.text, c.picked), c.log) << c.text;
}

TEST(XmlParser, BadDocumentsFailWithTheirMessages) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The first two texts start with the UTF-16 byte order marks, big-endian and then
    // little-endian. In "<a b c='1'/>" the name b must be followed by "=", but the next token is
    // the name c; in "<>" the tag closes where its name should be.
    const Case cases[] = {
        {"\xFE\xFF<a/>", "utf16be bom encountered; xml_parser_t only supports utf8 encoding"},
        {"\xFF\xFE<a/>", "utf16le bom encountered; xml_parser_t only supports utf8 encoding"},
        {"<a b c='1'/>", "Expected \"xml_token_equals_k\", Found \"xml_token_name_k\""},
        {"<a>", "End tag expected but not found."},
        {"<a></b>", "Start tag and end tag do not have the same name."},
        {"<a v='1&2'/>", "Unterminated Attribute Value"},
        {"<a><!-- x -- y --></a>", "Illegal character sequence in comment"},
        {"<>", "Expected \"xml_token_name_k\", Found \"xml_token_close_tag_k\""},
        // A document whose one element is missing, or not where it belongs.
        {"", "Content expected but not found."},
        {"<?xml version=\"1.0\"?>  ", "Content expected but not found."},
        {"\xEF\xBB\xBF just text", "Content expected but not found."},
        {"<!-- only a comment -->", "Content expected but not found."},
    };
    for (const Case& c : cases) {
        try {
            // No names are picked, so these errors must arise without help from a predicate.
            parse_log(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}

// The deepest nesting allowed fits a small thread stack; deeper is refused.
TEST(XmlParser, NestingIsBounded) {
    // The depth counts the "a" elements; the empty "b" in the middle adds one level. A depth of
    // 255 therefore nests 256 elements and is accepted, while 256 nests 257 and is refused.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i != depth; ++i) text += "<a>";
        text += "<b/>";
        for (int i = 0; i != depth; ++i) text += "</a>";
        return text;
    };
    const std::string fitting = nested(255), too_deep = nested(256), hostile = nested(100000);
    // The inner check runs on the small stack and sees a single callback, because without a
    // predicate the empty "b" is the one element reported. The outer check makes sure that nothing
    // was thrown.
    EXPECT_EQ(tolvo_test::run_on_small_stack([&] { EXPECT_EQ(parse_log(fitting), "b{}[] "); }), "");
    EXPECT_EQ(tolvo_test::run_on_small_stack([&] { parse_log(too_deep); }), "Elements nested too deeply.");
    // At 100000 levels the limit must stop the parser with the same message as one level too many,
    // long before the depth of the text could use up the stack.
    EXPECT_EQ(tolvo_test::run_on_small_stack([&] { parse_log(hostile); }), "Elements nested too deeply.");
}

TEST(XmlParser, ReferencesDecodeToUtf8) {
    struct Case {
        std::string reference;
        std::string text;
    };
    // An empty expected text means that decoding failed. "&#99999999999;" passes 0x7FFFFFFF at its
    // tenth digit, and "&Amp;" fails because names are matched with their case. 0x1F600 takes four
    // bytes: the low groups give 80, 98 and 9F, and nothing is left for the lead byte F0.
    const Case cases[] = {
        {"&amp;", "&"},
        {"&#65;", "A"},
        {"&#x41;", "A"},
        {"&#X41;", ""},
        {"&apos;", "'"},
        {"&tab;", "\t"},
        {"&eacute;", "\xC3\xA9"},
        {"&euro;", "\xE2\x82\xAC"},
        {"&#0;", ""},
        {"&nosuch;", ""},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        {"&#99999999999;", ""},
        {"&Amp;", ""},
    };
    // The range covers the whole reference, from "&" to ";", as the lexer would deliver it.
    for (const Case& c : cases)
        EXPECT_EQ(decode_reference({c.reference.data(), c.reference.data() + c.reference.size()}), c.text)
            << c.reference;
}
