/*
 * Pins the exact text the XML writer produces: line breaks, indentation, escaping and the
 * treatment of bytes that XML cannot carry. Each case is a list of writer calls with its expected
 * output, run by a helper that sets up a fresh factory and stream, applies the calls and takes the
 * text before closing both. A second test repeats the idea with names and values of 5000
 * characters.
 */
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "swf/WriteXML.h"
#include "swf/WriteXMLFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace swf {
namespace {

// The text a writer holds after the steps, without storing it anywhere.
std::string written(const std::function<void(WriteXML&)>& steps) {
    // Declared first so that it is destroyed last, after the stream and the factory that was given
    // a path inside it.
    testing_support::TempDir folder(L"yrfxml");
    WriteXMLFactory factory("DOMDocument.xml", testing_support::utf8(folder / L"layout.yrf"));
    WriteXML stream(factory, "DOMDocument.xml");
    steps(stream);
    std::string text = stream.document();
    stream.Close();
    factory.Finish();
    return text;
}

TEST(YrfXMLLayout, ElementsIndentationAndEscapesByteForByte) {
    // Holds the five characters XML has predefined entities for. The null pair ends the attribute
    // list.
    const XMLAttribute quoted[] = {{"title", "a<b & \"c\" 'd' e>f"}, {nullptr, nullptr}};
    const XMLAttribute several[] = {{"x", "1"}, {"y", ""}, {nullptr, nullptr}};
    struct Case {
        const char* name;
        std::function<void(WriteXML&)> steps;
        std::string expected;
    };
    const Case cases[] = {
        {"an empty element stays on one line inside its parent",
         [](WriteXML& s) {
             s.StartElement("a", nullptr);
             s.StartElement("b", nullptr);
             s.EndElement("b");
             s.EndElement("a");
         },
         "<a>\n    <b></b>\n</a>\n"},
        {"three levels and siblings",
         [](WriteXML& s) {
             s.StartElement("a", nullptr);
             s.StartElement("b", nullptr);
             // An end tag takes its own indented line only if an element came before it inside the
             // parent: </c> stays beside <c>, while </b> goes to a new line with four spaces.
             s.StartElement("c", nullptr);
             s.EndElement("c");
             s.EndElement("b");
             s.StartElement("d", nullptr);
             s.EndElement("d");
             s.EndElement("a");
         },
         "<a>\n    <b>\n        <c></c>\n    </b>\n    <d></d>\n</a>\n"},
        {"attribute values are escaped, names are not",
         [&](WriteXML& s) {
             s.StartElement("e", quoted);
             s.EndElement("e");
         },
         "<e title=\"a&lt;b &amp; &quot;c&quot; &apos;d&apos; e&gt;f\"></e>\n"},
        {"attributes in order, an empty value kept",
         [&](WriteXML& s) {
             s.StartElement("p", several);
             s.EndElement("p");
         },
         "<p x=\"1\" y=\"\"></p>\n"},
        {"text is escaped and stays beside its tags",
         [](WriteXML& s) {
             s.StartElement("t", nullptr);
             const std::string text = "1 < 2 & \"x\"";
             s.Text(text.data(), text.size());
             s.EndElement("t");
         },
         "<t>1 &lt; 2 &amp; &quot;x&quot;</t>\n"},
        // A comment right after a start tag follows it on its line, as the layout has always been.
        {"comments are indented, instructions are not",
         [](WriteXML& s) {
             s.ProcessingInstruction("xml-stylesheet", "href=\"s.css\"");
             s.StartElement("a", nullptr);
             // The comment brings the four spaces of depth one and ends its own line, so </a>
             // starts a fresh one.
             s.Comment("note");
             s.EndElement("a");
         },
         "<?xml-stylesheet href=\"s.css\"?>\n<a>    <!-- note -->\n</a>\n"},
        {"control characters and broken UTF-8 become ?, line breaks in values stay as references",
         [](WriteXML& s) {
             // The literal is split after \x01 because the b would otherwise be read as another
             // hex digit. Tab, line feed and carriage return must become references, since an XML
             // parser turns the raw characters in an attribute value into spaces.
             const XMLAttribute odd[] = {{"v", "a\x01"
                                               "b\tc\nd\re\xC3"},
                                         {nullptr, nullptr}};
             s.StartElement("o", odd);
             // The length is given because the zero byte would end the text after x. The five
             // bytes between y and z give three question marks: one for 0x1F, one for 0xFF and one
             // for ED A0 80, which encodes the surrogate U+D800.
             const std::string text("x\0y\x1F\xFF\xED\xA0\x80z", 9);
             s.Text(text.data(), text.size());
             s.EndElement("o");
         },
         "<o v=\"a?b&#9;c&#10;d&#13;e?\">x?y???z</o>\n"},
        {"non-ASCII and astral characters pass unchanged",
         [](WriteXML& s) {
             const XMLAttribute name[] = {{"name", "Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80"},
                                          {nullptr, nullptr}};
             s.StartElement("n", name);
             s.EndElement("n");
         },
         "<n name=\"Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80\"></n>\n"},
        {"a comment cannot end early", [](WriteXML& s) { s.Comment("a -- b-"); }, "<!-- a - - b- -->\n"},
    };
    // The last case matters because XML forbids two hyphens in a row inside a comment: "--" is
    // split by a space, and the space before the closing mark keeps a final hyphen apart from it.
    for (const auto& c : cases) EXPECT_EQ(written(c.steps), c.expected) << c.name;
}

TEST(YrfXMLLayout, NamesOfAnyLengthFit) {
    // The same name serves as element and attribute, so the start tag alone runs to 15006
    // characters.
    const std::string name(5000, 'n');
    const std::string value(5000, 'v');
    const XMLAttribute attributes[] = {{name.c_str(), value.c_str()}, {nullptr, nullptr}};
    const std::string text = written([&](WriteXML& s) {
        s.StartElement(name.c_str(), attributes);
        s.Comment(value.c_str());
        s.EndElement(name.c_str());
    });
    EXPECT_EQ(text,
              "<" + name + " " + name + "=\"" + value + "\">    <!-- " + value + " -->\n</" + name + ">\n");
}

}  // namespace
}  // namespace swf
