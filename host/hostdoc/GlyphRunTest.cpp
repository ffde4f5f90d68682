// Text items as the reader takes them and as they are laid out for the font
// engine: glyph places, UTF-16 in either byte order, and the boundaries that
// tie glyphs to characters, surrogate pairs and ligatures among them.
#include "hostdoc/GlyphRun.h"

#include "hostdoc/DocumentReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostdoc {
namespace {

// A document with one page holding the text item given as JSON members.
std::string withText(const std::string& members) {
    // The members go inside the item's open braces, so they must be comma-separated and without
    // braces of their own.
    return R"({"hostdoc": 1, "fonts": {"sans": {"file": "LiberationSans-Regular.ttf", "face": "Liberation Sans"}},
      "paints": {"red": {"rgb": [1, 0, 0]}}, "pages": [{"uid": 1, "bounds": [0, 0, 100, 100], "items": [
      {"uid": 2, )" +
           members + "}]}]}";
}

// Gives back the reader's message on failure and leaves item alone; on success the item is copied
// out, as the document ends with this call.
bool readText(const std::string& members, Item& item, std::string& message) {
    Document document;
    DocumentError error;
    if (!readDocument(withText(members), "text.json", document, error)) {
        message = error.message;
        return false;
    }
    item = document.pages.at(0).items.at(0);
    return true;
}

// Reads one item with nearly every key, then smaller ones for clip, stroke and protocol, then a
// table of items that must be refused.
TEST(TextItems, ReaderTakesEveryKeyAndRefusesWhatCannotBeDrawn) {
    Item item;
    std::string message;
    ASSERT_TRUE(readText(R"("text": "Hi", "font": "sans", "size": 24, "at": [10, 50], "fill": "red",
        "letterSpacing": 1.5, "vertical": true, "byteOrder": "big",
        "glyphs": [[43, 0, 0, [0]], [76, 12, 0, [1]]])",
                         item, message))
        << message;
    EXPECT_EQ(item.kind, ItemKind::Text);
    EXPECT_EQ(item.text, "Hi");
    EXPECT_EQ(item.font, "sans");
    EXPECT_EQ(item.size, 24);
    EXPECT_EQ(item.originY, 50);
    EXPECT_EQ(item.render, TextRender::Fill);
    EXPECT_EQ(item.letterSpacing, 1.5);
    EXPECT_TRUE(item.vertical);
    EXPECT_TRUE(item.bigEndian);
    // Stops here if the count is wrong, since the lines below index the second glyph.
    ASSERT_EQ(item.glyphs.size(), 2u);
    EXPECT_EQ(item.glyphs[1].id, 76u);
    EXPECT_EQ(item.glyphs[1].offsets, std::vector<std::int32_t>{1});

    ASSERT_TRUE(readText(
        R"("text": "A", "font": "sans", "render": "clip", "items": [{"uid": 3, "rect": [0, 0, 5, 5]}])", item,
        message))
        << message;
    // A clip may have children; the table below refuses the same key on a filled text.
    EXPECT_EQ(item.render, TextRender::Clip);
    EXPECT_EQ(item.children.size(), 1u);
    ASSERT_TRUE(readText(R"("text": "A", "font": "sans", "stroke": {"paint": "red"})", item, message))
        << message;
    EXPECT_EQ(item.render, TextRender::Stroke) << "a text with only a stroke is stroked";
    EXPECT_FALSE(item.showNoList);
    ASSERT_TRUE(readText(R"("text": "A", "font": "sans", "fill": "red", "protocol": {"showNoList": true})",
                         item, message))
        << message;
    EXPECT_TRUE(item.showNoList);

    const struct {
        const char* members;
        const char* why;
    } refused[] = {
        {R"("text": "A", "fill": "red")", "no font"},
        {R"("text": "A", "font": "serif", "fill": "red")", "a font the document lacks"},
        {R"("text": "A", "font": "sans")", "filled without a fill"},
        {R"("text": "A", "font": "sans", "render": "stroke", "fill": "red")", "stroked without a stroke"},
        {R"("text": "A", "font": "sans", "fill": "red", "render": "outline")", "an unknown rendering"},
        {R"("text": "A", "font": "sans", "fill": "red", "size": 0)", "no size"},
        {R"("text": "A", "font": "sans", "fill": "red", "at": [1])", "half a point"},
        {R"("text": "A", "font": "sans", "fill": "red", "byteOrder": "little")", "an unknown byte order"},
        {R"("text": "A", "font": "sans", "fill": "red", "items": [])", "children of a text that is no clip"},
        {R"("text": "AB", "font": "sans", "fill": "red", "glyphs": [[1, 0, 0, [2]]])",
         "an offset past the text"},
        {R"("text": "AB", "font": "sans", "fill": "red", "glyphs": [[1, 0, 0, [-1]]])", "a negative offset"},
        {R"("text": "AB", "font": "sans", "fill": "red", "glyphs": [[1, 0, 0]])", "a glyph without offsets"},
        {R"("text": "\ud800", "font": "sans", "fill": "red", "glyphs": [[1, 0, 0, [0]]])", "no UTF-8"},
        {R"("text": "A", "font": "sans", "fill": "red", "kerning": 1)", "an unknown key"},
        {R"("text": "A", "font": "sans", "fill": "red", "protocol": {"noList": true})", "an unknown variant"},
        {R"("text": "A", "font": "sans", "fill": "red", "protocol": {"showNoList": 1})",
         "a variant not on or off"},
    };
    // Only the refusal is checked, not its message; the reason is printed when an item is wrongly
    // accepted.
    for (const auto& c : refused) EXPECT_FALSE(readText(c.members, item, message)) << c.why;
}

// A font of fixed advances: code point c is glyph c + 1, half an em wide.
RunFont halfEmFont() {
    // Glyph ids differ from code points by one, so a layout that passed the code straight through
    // would show.
    RunFont font;
    font.glyphOf = [](std::uint32_t code) { return code + 1; };
    font.advanceOf = [](std::uint32_t) { return 0.5; };
    font.ascent = 0.75;
    return font;
}

// Lays out one item four times, changing it between calls: horizontal, vertical in the other byte
// order, with listed glyphs, and with bad text. What is not reset carries over to the next call.
TEST(TextItems, LayoutPlacesGlyphsAndTiesThemToTheirCharacters) {
    Item item;
    item.text = "a\xF0\x9F\x98\x80"
                "b";  // a, U+1F600 (a surrogate pair), b
    item.size = 10;
    item.originX = 100;
    item.originY = 50;
    item.letterSpacing = 1;
    GlyphRun run;
    std::string message;
    ASSERT_TRUE(layoutText(item, halfEmFont(), run, message)) << message;
    ASSERT_EQ(run.glyphs.size(), 3u);
    // Each glyph advances 0.5 * 10 plus the spacing of 1, so 6 from an origin of 100.
    const float xs[] = {100, 106, 112};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(run.glyphs[size_t(i)].x, xs[i]);
        EXPECT_EQ(run.glyphs[size_t(i)].y, 50);
    }
    EXPECT_EQ(run.glyphs[1].id, 0x1F601u);
    // The units are a at 0, the pair at 1 and 2, and b at 3, so the byte offsets are 0, 2 and 6.
    EXPECT_EQ(run.boundaries, (std::vector<std::int32_t>{1, 0, 1, 2, 1, 6}))
        << "byte offsets; the pair takes four";
    EXPECT_EQ(run.utf16, (std::vector<std::uint8_t>{'a', 0, 0x3D, 0xD8, 0x00, 0xDE, 'b', 0})) << "host order";

    item.bigEndian = true;
    item.vertical = true;
    ASSERT_TRUE(layoutText(item, halfEmFont(), run, message));
    EXPECT_EQ(run.utf16, (std::vector<std::uint8_t>{0, 'a', 0xD8, 0x3D, 0xDE, 0x00, 0, 'b'}));
    // The first is 50 + 0.75 * 10 = 57.5, and each step is the size of 10 plus the spacing of 1.
    const float ys[] = {57.5f, 68.5f, 79.5f};
    for (int i = 0; i < 3; ++i) {
        // Half the advance of 5 to the left of 100.
        EXPECT_EQ(run.glyphs[size_t(i)].x, 97.5f) << "centred on the origin's x";
        EXPECT_EQ(run.glyphs[size_t(i)].y, ys[i]) << "one em and the spacing apart";
    }

    // An explicit list: a ligature of two characters and a glyph of none.
    item.text = "fi!";
    // The item is still vertical here, but listed glyphs are placed by their own coordinates from
    // the origin and the direction plays no part.
    item.glyphs = {{200, 0, 0, {0, 1}}, {201, 7, -1, {}}, {5, 9, 0, {2}}};
    ASSERT_TRUE(layoutText(item, halfEmFont(), run, message));
    ASSERT_EQ(run.glyphs.size(), 3u);
    EXPECT_EQ(run.glyphs[1].x, 107);
    EXPECT_EQ(run.glyphs[1].y, 49);
    // Read as groups: two offsets 0 and 2, then none, then one offset 4 for the "!" at unit 2.
    EXPECT_EQ(run.boundaries, (std::vector<std::int32_t>{2, 0, 2, 0, 1, 4}));

    item.text = "\xC0\x80";  // an overlong NUL
    EXPECT_FALSE(layoutText(item, halfEmFont(), run, message));
    std::u16string units;
    // These three bytes decode to 0xD800, the first surrogate.
    EXPECT_FALSE(toUtf16("\xED\xA0\x80", units)) << "a surrogate encoded in UTF-8";
    // Decodes to 0x110000, one past the last code point.
    EXPECT_FALSE(toUtf16("\xF4\x90\x80\x80", units)) << "past U+10FFFF";
    // E2 announces three bytes and only two are there.
    EXPECT_FALSE(toUtf16("\xE2\x82", units)) << "cut short";
    // Empty text is valid and must also clear what units held.
    EXPECT_TRUE(toUtf16("", units));
    EXPECT_TRUE(units.empty());
}

}  // namespace
}  // namespace hostdoc
