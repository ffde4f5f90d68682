/*
 * Checks both escaping functions, including that one appends to its output and the other replaces
 * it.
 */
#include "canvas_core/xml/XmlEscape.h"

#include <gtest/gtest.h>

namespace zelcore::xml {
namespace {

// Text that is already escaped is escaped again: the ampersand of "&amp;" becomes a reference of
// its own, giving "&amp;amp;".
TEST(XmlEscape, FiveSpecialsBecomeReferencesInPlace) {
    const std::pair<std::string, std::string> cases[] = {
        {"a<b&c'd\"e>f", "a&lt;b&amp;c&apos;d&quot;e&gt;f"},
        {"plain text 123", "plain text 123"},
        {"", ""},
        {"&amp;", "&amp;amp;"},
        // Left as they stand: bytes XML does not allow and malformed UTF-8.
        {std::string("\x01\x1f\xff\xc3", 4), std::string("\x01\x1f\xff\xc3", 4)},
        {"\xc3\xa9", "\xc3\xa9"},
    };
    for (const auto& [text, expected] : cases) {
        std::string output;
        escape_xml_text(output, text);
        EXPECT_EQ(output, expected);
    }
    std::string output = "kept:";
    escape_xml_text(output, "<");
    EXPECT_EQ(output, "kept:&lt;");
}

TEST(XmlEscape, Utf16TextGoesThroughUtf8AndReplacesTheOutput) {
    std::wstring output = L"old";
    escape_xml_text_utf16(L"\u00e9<\u4e00\U0001F600&", output);
    EXPECT_EQ(output, L"\u00e9&lt;\u4e00\U0001F600&amp;");
    // The output still holds the previous result, so an empty input has to clear it.
    escape_xml_text_utf16(L"", output);
    EXPECT_EQ(output, L"");
}

}  // namespace
}  // namespace zelcore::xml
