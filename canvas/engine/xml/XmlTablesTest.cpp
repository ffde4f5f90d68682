#include "canvas_xml_lex/XmlParser.h"
#include "support/TestDepth.h"
#include "testing/DamagedTexts.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvo;

namespace {

token_range_t range_of(const std::string& s) { return {s.data(), s.data() + s.size()}; }

}  // namespace

// A table another holder shares is copied before it changes; the empty table
// stays empty for everyone.
TEST(XmlTables, SharedTablesAreCopiedBeforeTheyChange) {
    const std::string id = "id", name = "name", one = "1", two = "2";
    attribute_set_t first = shared_table_acquire();
    keyed_table_set(first, range_of(name), range_of(one));
    EXPECT_TRUE(shared_table_acquire()->entries.empty());
    attribute_set_t second = first;
    keyed_table_set(second, range_of(name), range_of(two));
    keyed_table_set(second, range_of(id), range_of(one));
    EXPECT_EQ(*keyed_table_find(first, range_of(name)), range_of(one));
    EXPECT_EQ(keyed_table_find(first, range_of(id)), nullptr);
    EXPECT_EQ(*keyed_table_find(second, range_of(name)), range_of(two));
    // Shorter names sort first.
    EXPECT_EQ(second->entries.front().first, range_of(id));
    shared_table_release(second);
    EXPECT_FALSE(second);
}

TEST(XmlTables, RangesCompareByLengthThenBytes) {
    const std::string a = "ab", b = "b", c = "ab", d = "a\xE9";
    EXPECT_TRUE(token_range_less(range_of(b), range_of(a)));
    EXPECT_FALSE(token_range_less(range_of(a), range_of(c)));
    EXPECT_TRUE(token_range_equal(range_of(a), range_of(c)));
    EXPECT_TRUE(token_range_less(range_of(a), range_of(d)));
    EXPECT_FALSE(token_range_equal(range_of(a), range_of(b)));
}

// A range the callback hands back is read again as a list of elements; the
// sequence reader takes elements with text between them.
TEST(XmlTables, ReturnedRangesAreReadAgain) {
    const std::string text = "<invoke name='f'><arguments><string>x</string><true/></arguments></invoke>";
    std::string log;
    auto callback = [&log](const token_range_t& element, const token_range_t& name, const attribute_set_t&,
                           const token_range_t& content) {
        log += "[" + std::string(name.first, name.second) + ":" + std::string(content.first, content.second) +
               "]";
        return std::string(name.first, name.second) == "arguments" ? content : element;
    };
    auto picks_arguments = [](const token_range_t& name) {
        return std::string(name.first, name.second) == "arguments";
    };
    xml_parser_t<null_output_t> parser(text.data(), text.data() + text.size(), line_position_t(),
                                       picks_arguments, callback);
    parser.parse_content();
    // The empty element in the re-read range is outside any pick, so it is reported too.
    EXPECT_EQ(log, "[arguments:<string>x</string><true/>][true:][:<string>x</string><true/>]");

    const std::string sequence = "<a/> text <b/>\n<c/>";
    log.clear();
    xml_parser_t<null_output_t> reader(sequence.data(), sequence.data() + sequence.size(), line_position_t(),
                                       {}, callback);
    reader.parse_element_sequence();
    EXPECT_EQ(log, "[a:][b:][c:]");
}

// Damaged copies of the player's texts end in success, a positioned parse
// error inside the text, one of the two end-tag errors, or the error of a
// document without its element.
TEST(XmlTables, DamagedTextsFailCleanly) {
    const std::vector<std::string> fixtures = {
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<invoke name=\"say\" returntype=\"xml\"><arguments>"
        "<string>Tom &amp; Jerry &#65;</string><number>1.5</number><array><property id=\"0\"><true/>"
        "</property></array><object><property id=\"k\"><null/></property></object></arguments></invoke>",
        "<!-- reply --><string a='&lt;' b=\"x\">caf\xC3\xA9 &eacute;</string>"};
    auto parse = [](const std::string& t) {
        auto callback = [](const token_range_t& element, const token_range_t&, const attribute_set_t&,
                           const token_range_t& content) { return content.first ? content : element; };
        xml_parser_t<null_output_t> parser(
            t.data(), t.data() + t.size(), line_position_t(name_t("doclet")),
            [](const token_range_t& n) { return *n.first == 'a'; }, callback);
        try {
            parser.parse_content();
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            if (message != xml_error_text::end_tag_expected && message != xml_error_text::tags_differ &&
                message != xml_error_text::content_expected)
                throw;
        }
    };
    const int kCopies = testing_support::testDepth(4000, 40000);
    for (const std::string& text : tolvo_test::damaged_copies(fixtures, kCopies))
        EXPECT_EQ(tolvo_test::parse_ends_well(text, parse), "") << text;
}
