// Outside tools judge the XML reader: Python's table of named references and
// xmllint's verdict on texts of the kind the player exchanges.

#include "NamedReferences.h"
#include "canvas_xml_lex/XmlParser.h"

#include <gtest/gtest.h>
#include <support/HostTool.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace tolvo;

TEST(XmlOutside, NamedReferencesAreHtmlsAndFourMore) {
    // Prints one name and its decimal code point per line, which the stream extraction below
    // splits at white space.
    const auto listing =
        testing_support::runHostTool("/usr/bin/python3 -c 'import html.entities as e\nfor k, v in "
                                     "sorted(e.name2codepoint.items()): print(k, v)'");
    // Stops here when the tool fails, as its output would then be an error text and not a table.
    ASSERT_EQ(listing.exitCode, 0) << listing.output;
    std::istringstream lines(listing.output);
    std::size_t count = 0;
    std::string name;
    // The loop ends at the first pair that cannot be read; the count goes up after each pair that
    // was compared.
    for (std::uint32_t code_point; lines >> name >> code_point; ++count)
        EXPECT_EQ(named_reference_code_point(name), code_point) << name;
    // Guards against a listing cut short, which would otherwise pass with fewer names compared.
    // With the four extra names the reader's table must hold 256.
    EXPECT_EQ(count, 252u);
    EXPECT_EQ(named_reference_count(), count + 4);
    // These four are not in Python's table, so their code points are written out here.
    EXPECT_EQ(named_reference_code_point("apos"), 0x27u);
    EXPECT_EQ(named_reference_code_point("cr"), 0x0Du);
    EXPECT_EQ(named_reference_code_point("lf"), 0x0Au);
    EXPECT_EQ(named_reference_code_point("tab"), 0x09u);
}

namespace {

bool we_accept(const std::string& text) {
    // Handing back the element itself, and not its content, gives the parser no new range to read.
    auto callback = [](const token_range_t& element, const token_range_t&, const attribute_set_t&,
                       const token_range_t&) { return element; };
    try {
        xml_parser_t<null_output_t> parser(
            text.data(), text.data() + text.size(), line_position_t(name_t("ExternalInterface XML doclet")),
            [](const token_range_t&) { return true; }, callback);
        parser.parse_content();
        // Acceptance means that parsing ended without an exception; what the callback saw plays no
        // part.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool xmllint_accepts(const std::string& text) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "dizidu_xmllint_case.xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before xmllint opens it. Binary mode keeps the line feeds and UTF-8 bytes as they are.
    std::ofstream(path, std::ios::binary) << text;
    const auto verdict = testing_support::runHostTool("xmllint --noout " + testing_support::hostPath(path));
    std::filesystem::remove(path);
    // Exit code 0 is the one verdict taken as acceptance; any other counts as a refusal.
    return verdict.exitCode == 0;
}

}  // namespace

TEST(XmlOutside, VerdictsAgreeWithXmllint) {
    // The well-formed texts cover references, both quote styles, a byte order mark, names beyond
    // ASCII and comments around and inside content. The malformed ones cover crossed or unclosed
    // tags, an attribute without a value, a raw "<" or "&" in a value, end tags that differ in
    // case, and documents without an element.
    const std::string texts[] = {
        "<invoke name=\"resize\" returntype=\"xml\"><arguments><number>640</number><number>480</number>"
        "</arguments></invoke>",
        "<invoke name=\"say\" returntype=\"xml\"><arguments><string>Tom &amp; Jerry &lt;3 "
        "&#65;&#x42;</string>"
        "</arguments></invoke>",
        "<invoke name=\"f\" returntype='xml'><arguments><array><property id=\"0\"><true/></property>"
        "<property id=\"1\"><null/></property></array></arguments></invoke>",
        "<object><property id=\"na&amp;me\"><string>x</string></property><property id=\"b\"><undefined/>"
        "</property></object>",
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<string>caf\xC3\xA9</string>",
        "<r\xC3\xA9sultat \xC3\xA9tat='1'/>",
        "<!-- reply --><string>ok</string>",
        "<string>a<!-- note -->b</string>",
        // Malformed.
        "<invoke name=\"f\"><arguments></invoke>",
        "<invoke name=\"f\" returntype><arguments/></invoke>",
        "<string>unclosed",
        "<array><property id='0'></array>",
        "<string a=\"1<2\"/>",
        "<string a=\"1 & 2\"/>",
        "<a><!-- x -- y --></a>",
        "<?xml version=\"1.0\"",
        "<number>1</Number>",
        "",
        "<!-- only a comment -->",
        "<?xml version=\"1.0\"?>",
    };
    // The test asks for agreement and not for a given verdict, so a text may be added without
    // saying which way it should go.
    for (const std::string& text : texts) EXPECT_EQ(we_accept(text), xmllint_accepts(text)) << text;
}

// What the reader lets pass and xmllint does not: text after the element, the
// upper-case hexadecimal marker (it decodes to nothing), and attributes without
// a blank between them.
TEST(XmlOutside, KnownLeniencies) {
    // In the last text the closing quote ends the value and the next byte starts a name at once,
    // since the lexer asks for no blank between them. In the third, "X" is not a decimal digit, so
    // the number fails and the reference decodes to an empty string.
    const std::string texts[] = {"<a/>trailing", "<a/><b/>", "<a>&#X41;</a>", "<string a='1'b='2'/>"};
    for (const std::string& text : texts) {
        // Both sides are checked, so the test also fails when the reader becomes stricter, and the
        // text then belongs in the list above.
        EXPECT_TRUE(we_accept(text)) << text;
        EXPECT_FALSE(xmllint_accepts(text)) << text;
    }
}
