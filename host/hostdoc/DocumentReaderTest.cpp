/*
 * Checks how JSON text becomes a Document and how a JsonDocumentView answers questions about the
 * result. Fixture files go through readDocumentFile and texts written in the tests through
 * readDocument; both fill the caller's Document, or return false with the fault in the caller's
 * DocumentError. The refusal table pins the exact place and wording of messages, while a seeded
 * loop over damaged fixtures only asks that a copy is either read or refused with a message. The
 * last test has Python parse the same fixtures, so that they stay plain JSON to another parser.
 */
#include "hostdoc/DocumentReader.h"

#include "hostdoc/JsonDocumentView.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace hostdoc {
namespace {

// An empty name gives the fixture directory itself, which the Python test uses both for the
// script's argument and for its own count of the files.
std::filesystem::path fixture(const char* name) { return std::filesystem::path(HOSTDOC_FIXTURES) / name; }

std::string fixtureText(const char* name) { return testing_support::readFileBytes(fixture(name)); }

TEST(HostDocumentReader, ReadsTheSpreadFixture) {
    Document document;
    DocumentError error;
    ASSERT_TRUE(readDocumentFile(fixture("spread.json"), document, error)) << error.text();
    EXPECT_EQ(document.name, "Spread sample");
    EXPECT_EQ(document.blendSpace, BlendSpace::DocumentCMYK);
    ASSERT_EQ(document.pages.size(), 3u);
    EXPECT_EQ(document.pages[2].name, "iii");
    ASSERT_EQ(document.spreads.size(), 2u);
    // A spread lists its pages by UID, not by index: 11 is the second page's UID, as PageUID(1)
    // shows in the view test.
    EXPECT_EQ(document.spreads[0].pages, (std::vector<std::uint32_t>{10, 11}));
    const Item& group = document.pages[1].items[0];
    EXPECT_EQ(group.kind, ItemKind::Group);
    ASSERT_EQ(group.children.size(), 2u);
    // This matrix is a quarter turn: a point (x, y) lands at (100 - y, 10 + x). The child's own 40
    // by 20 box therefore becomes 20 wide and 40 high, from x 80 to 100 and y 10 to 50.
    EXPECT_EQ(group.children[0].matrix, (Matrix{0, 1, -1, 0, 100, 10}));
    EXPECT_EQ(group.children[1].box, (Rect{0, 0, 30, 20}));
    // The group's box holds both children in its own coordinates: the turned
    // rectangle covers x 80 to 100, y 10 to 50.
    EXPECT_EQ(group.box, (Rect{0, 0, 100, 50}));
    ASSERT_EQ(document.stories.size(), 2u);
    EXPECT_EQ(document.stories[0].frames, (std::vector<std::uint32_t>{101, 113}));
    EXPECT_TRUE(document.stories[1].frames.empty());
    const Button& button = document.pages[0].items[2].button;
    EXPECT_EQ(button.name, "Next page");
    EXPECT_TRUE(button.states[2].exists);
    EXPECT_FALSE(button.states[2].enabled);
    // An event number leads to a list whose entries have their own enabled flag, so a disabled
    // entry stays in the list and the count is still 2. at() throws on a missing number, which
    // fails the test.
    ASSERT_EQ(button.events.at(87555).size(), 2u);
    EXPECT_FALSE(button.events.at(87555)[1].enabled);
    EXPECT_EQ(button.events.at(87556)[0].fields[0], (std::pair<std::string, std::int32_t>{"Tip", 1}));
    ASSERT_EQ(document.hyperlinks.size(), 4u);
    EXPECT_EQ(document.hyperlinks[0].borderColor, 0xFF0000u);
    EXPECT_EQ(document.hyperlinks[0].highlight, Highlight::Invert);
    EXPECT_EQ(document.hyperlinks[1].destination, HyperlinkDestinationKind::Page);
    EXPECT_EQ(document.hyperlinks[1].sourceEnd, 5);
}

TEST(HostDocumentReader, ItemsSayWhetherAndUnderWhichChecksTheyNeedFlattening) {
    Document document;
    DocumentError error;
    ASSERT_TRUE(readDocumentFile(fixture("flattening.json"), document, error)) << error.text();
    const auto& items = document.pages.at(0).items;
    ASSERT_EQ(items.size(), 5u);
    EXPECT_FALSE(items[0].needsFlattening);
    EXPECT_TRUE(items[1].needsFlattening);
    // The bits only narrow a flag that is set, and 0 beside true means no restriction. The reader
    // refuses a written 0, so this pair cannot come from a number in the document.
    EXPECT_EQ(items[1].flatteningChecks, 0u) << "true: under any check";
    EXPECT_FALSE(items[2].needsFlattening) << "a group holding such an item is not marked itself";
    // Whoever looks for such items has to walk the children: this one sits two levels below the
    // unmarked group.
    EXPECT_TRUE(items[2].children.at(1).children.at(0).needsFlattening);
    EXPECT_TRUE(items[3].needsFlattening);
    EXPECT_EQ(items[3].flatteningChecks, 0x800u);
}

TEST(HostDocumentReader, ViewAnswersByUIDAndNothingForStrangers) {
    Document document;
    DocumentError error;
    ASSERT_TRUE(readDocumentFile(fixture("spread.json"), document, error)) << error.text();
    const JsonDocumentView view(document);
    EXPECT_EQ(view.PageCount(), 3);
    EXPECT_EQ(view.PageUID(1), 11u);
    // Children are asked for by the parent's UID, and 11 is a page here. Pages and items share one
    // set of UIDs, so a number cannot mean both.
    EXPECT_EQ(view.ChildCount(11), 3);
    EXPECT_EQ(view.ChildAt(110, 1), 112u);
    EXPECT_EQ(view.Kind(112), static_cast<std::int32_t>(ItemKind::Path));
    EXPECT_STREQ(view.FillPaint(100), "Red");
    EXPECT_EQ(view.StrokeWidth(111), 2);
    Rect bounds;
    // A UID that nothing has gets an answer, not an error: false for the bounds, -1 for the kind
    // and the child count. The -1 keeps an unknown parent apart from one with 0 children.
    EXPECT_FALSE(view.InnerBounds(999, &bounds));
    EXPECT_EQ(view.Kind(999), -1);
    EXPECT_EQ(view.ChildCount(999), -1);
    // Page indexes run from 0 to 2 here, so 3 is just past the end and gives 0 for no page.
    EXPECT_EQ(view.PageUID(3), 0u);
}

// One text the reader must refuse, with the place and message it must give. Line and column count
// from 1; what only labels a failed check.
struct Refusal {
    const char* what;
    std::string text;
    std::int32_t line, column;
    std::string message;
};

std::string page(const std::string& items) {
    return "{\"hostdoc\": 1, \"paints\": {\"P\": {\"gray\": 0}},\n\"pages\": [{\"uid\": 1, \"items\": [\n" +
           items + "]}]}";
}

// Each state carries its own appearance, whose items are items of the
// document like any other: their UIDs are the document's.
TEST(HostDocumentReader, LayersBottomFirstWithTheirSwitchesAndItemsOnThem) {
    // Layer 5 writes out its switches, while layer 6 writes none and so shows the defaults. Of the
    // two items, one names its layer and one leaves it open.
    const std::string text =
        "{\"hostdoc\": 1, \"activeLayer\": 5, \"layers\": [{\"uid\": 4, \"name\": \"Back\", \"user\": false},"
        " {\"uid\": 5, \"name\": \"Text\", \"visible\": false, \"locked\": true, \"printable\": false,"
        " \"guidesShown\": false, \"guidesLocked\": true, \"color\": [255, 0, 16]}, {\"uid\": 6, \"name\": \"\"}],"
        " \"pages\": [{\"uid\": 1, \"items\": [{\"uid\": 2, \"rect\": [0, 0, 1, 1], \"layer\": 6},"
        " {\"uid\": 3, \"rect\": [0, 0, 1, 1]}]}]}";
    Document document;
    DocumentError error;
    ASSERT_TRUE(readDocument(text, "layers.json", document, error)) << error.text();
    ASSERT_EQ(document.layers.size(), 3u);
    EXPECT_FALSE(document.layers[0].user);
    const Layer& text5 = document.layers[1];
    EXPECT_EQ(text5.name, "Text");
    EXPECT_FALSE(text5.visible);
    EXPECT_TRUE(text5.locked);
    EXPECT_FALSE(text5.printable);
    EXPECT_FALSE(text5.guidesShown);
    EXPECT_TRUE(text5.guidesLocked);
    // Red is the high byte and blue the low one: [255, 0, 16] packs to FF, 00, 10.
    EXPECT_EQ(text5.color, 0xFF0010u);
    EXPECT_TRUE(document.layers[2].visible && document.layers[2].printable && document.layers[2].user);
    EXPECT_EQ(document.activeLayer, 5u);
    EXPECT_EQ(document.pages[0].items[0].layer, 6u);
    EXPECT_EQ(document.pages[0].items[1].layer, 0u);  // the active layer

    // Without layers: one user layer, active; with layers but none named active: the topmost user layer.
    ASSERT_TRUE(readDocument("{\"hostdoc\": 1, \"pages\": []}", "none.json", document = {}, error));
    ASSERT_EQ(document.layers.size(), 1u);
    EXPECT_EQ(document.layers[0].name, "Layer 1");
    EXPECT_TRUE(document.layers[0].user);
    // The assignment inside the call empties the same document before the reader gets it, so no
    // layer of the previous text can pass for one of this text.
    ASSERT_TRUE(readDocument("{\"hostdoc\": 1, \"pages\": [], \"layers\": [{\"uid\": 1}, {\"uid\": 2}, {\"uid\": 3, "
                             "\"user\": false}]}",
                             "top.json", document = {}, error));
    // UID 3 is on top but is no user layer, so the choice falls to the next one below, 2.
    EXPECT_EQ(document.activeLayer, 2u);
}

TEST(HostDocumentReader, ButtonStatesHoldTheItemsOfTheirAppearance) {
    Document document;
    DocumentError error;
    ASSERT_TRUE(readDocument(page("{\"uid\": 2, \"button\": \"B\", \"box\": [0, 0, 9, 9], \"states\": "
                                  "[{\"items\": [{\"uid\": 3, \"rect\": [0, 0, 1, 1], \"fill\": \"P\"}]}, {}]}"),
                             "states.json", document, error))
        << error.text();
    const Button& button = document.pages.at(0).items.at(0).button;
    ASSERT_EQ(button.states[0].items.size(), 1u);
    EXPECT_EQ(button.states[0].items[0].kind, ItemKind::Rectangle);
    EXPECT_EQ(button.states[0].items[0].fill, "P");
    // An empty object is still a state: it exists, only without items.
    EXPECT_TRUE(button.states[1].exists);
    EXPECT_TRUE(button.states[1].items.empty());
    // The state's item takes the UID of the button that holds it, so it is refused only if UIDs
    // are compared across states and page items together.
    EXPECT_FALSE(readDocument(page("{\"uid\": 2, \"button\": \"B\", \"box\": [0, 0, 9, 9], \"states\": "
                                   "[{\"items\": [{\"uid\": 2, \"rect\": [0, 0, 1, 1]}]}]}"),
                              "states.json", document, error));
    EXPECT_NE(error.text().find("UID 2 is used twice"), std::string::npos) << error.text();
}

TEST(HostDocumentReader, AnEmptyFrameHoldsWhatIsPastedIntoIt) {
    Document document;
    DocumentError error;
    // The content is 20 by 20 and the frame 9 by 9, so a box computed from the children, as a
    // group's is, would show up as a wrong size below.
    ASSERT_TRUE(readDocument(page("{\"uid\": 2, \"image\": \"\", \"box\": [0, 0, 9, 9], \"items\": "
                                  "[{\"uid\": 3, \"rect\": [0, 0, 20, 20]}]}"),
                             "frames.json", document, error))
        << error.text();
    const Item& frame = document.pages.at(0).items.at(0);
    EXPECT_EQ(frame.kind, ItemKind::GraphicFrame);
    EXPECT_TRUE(frame.image.empty());
    EXPECT_EQ(frame.box, (Rect{0, 0, 9, 9})) << "the frame keeps its own box, not its content's";
    ASSERT_EQ(frame.children.size(), 1u);
    EXPECT_EQ(frame.children[0].box, (Rect{0, 0, 20, 20}));
}

TEST(HostDocumentReader, RefusesInconsistentDocumentsWithFileLineAndColumn) {
    // Where a value is at fault, the position is the value's, even for an unknown key: in the
    // second case the 3 stands at column 39. The missing "area" points at its object's opening
    // brace, and the text that ends early at the column after its 14 characters, 15. A story of
    // "ab" counts 3 characters, so runs covering 2 are too few, lines of 2 + 2 too many, and an
    // anchor at 4 lies beyond it. Page height is a difference: 15558 - 5 = 15553, one point over
    // the limit.
    const Refusal cases[] = {
        {"not JSON", "{\"hostdoc\": 1,", 1, 15, "expected a key in quotes"},
        {"unknown key", "{\"hostdoc\": 1, \"pages\": [], \"colour\": 3}", 1, 39, "unknown key \"colour\""},
        {"other version", "{\"hostdoc\": 2, \"pages\": []}", 1, 13, "only \"hostdoc\": 1 is read"},
        {"UID twice", page("{\"uid\": 1, \"rect\": [0, 0, 1, 1]}"), 3, 9, "UID 1 is used twice"},
        {"unknown paint", page("{\"uid\": 2, \"rect\": [0, 0, 1, 1], \"fill\": \"Q\"}"), 3, 42,
         "unknown paint \"Q\""},
        {"two kinds", page("{\"uid\": 2, \"rect\": [0, 0, 1, 1], \"path\": \"M 0 0\"}"), 3, 42,
         "an item is of one kind only"},
        {"unknown image", page("{\"uid\": 2, \"image\": \"I\", \"box\": [0, 0, 1, 1]}"), 3, 21,
         "unknown image \"I\""},
        {"bad path", page("{\"uid\": 2, \"path\": \"M 0 0 Q 1 1\"}"), 3, 20, "unknown path operator \"Q\""},
        {"flattening checks of none", page("{\"uid\": 2, \"rect\": [0, 0, 1, 1], \"needsFlattening\": 0}"), 3,
         53, "\"needsFlattening\" is true, false or check bits from 1 to 0xFFFFFFFF"},
        {"flattening checks as a text",
         page("{\"uid\": 2, \"rect\": [0, 0, 1, 1], \"needsFlattening\": \"yes\"}"), 3, 53,
         "\"needsFlattening\" is true, false or check bits from 1 to 0xFFFFFFFF"},
        {"reversed rectangle", page("{\"uid\": 2, \"rect\": [5, 0, 1, 1]}"), 3, 20,
         "a rectangle's right and bottom come after its left and top"},
        {"absurd page", "{\"hostdoc\": 1, \"pages\": [{\"uid\": 1, \"bounds\": [0, 0, 1e300, 1e300]}]}", 1, 47,
         "a page's edges lie within 1000000 points of the origin"},
        {"page too wide", "{\"hostdoc\": 1, \"pages\": [{\"uid\": 1, \"bounds\": [0, 0, 20000, 10]}]}", 1, 47,
         "a page is at most 15552 points (216 inches) wide and high"},
        {"page too high", "{\"hostdoc\": 1, \"pages\": [{\"uid\": 1, \"bounds\": [0, 5, 10, 15558]}]}", 1, 47,
         "a page is at most 15552 points (216 inches) wide and high"},
        {"page in two spreads",
         "{\"hostdoc\": 1, \"pages\": [{\"uid\": 1}, {\"uid\": 2}],\n\"spreads\": [{\"uid\": 3, \"pages\": "
         "[1, 2]}, "
         "{\"uid\": 4, \"pages\": [2]}]}",
         2, 63, "page 2 is in two spreads"},
        {"page in no spread",
         "{\"hostdoc\": 1, \"pages\": [{\"uid\": 1}, {\"uid\": 2}],\n\"spreads\": [{\"uid\": 3, \"pages\": "
         "[1]}]}",
         2, 12, "page 2 is in no spread"},
        {"destination to a missing page",
         "{\"hostdoc\": 1, \"pages\": [{\"uid\": 1, \"items\": [{\"uid\": 2, \"rect\": [0, 0, 1, 1]}]}],\n"
         "\"hyperlinks\": [{\"uid\": 3, \"source\": {\"item\": 2}, \"page\": 9}]}",
         2, 58, "no page has UID 9"},
        {"unknown font",
         "{\"hostdoc\": 1, \"pages\": [],\n\"stories\": [{\"uid\": 3, \"paragraphs\": [\"ab\"], \"runs\": "
         "[{\"length\": "
         "3, \"font\": \"F\"}]}]}",
         2, 77, "unknown font \"F\""},
        {"runs shorter than the story",
         "{\"hostdoc\": 1, \"pages\": [],\n\"stories\": [{\"uid\": 3, \"paragraphs\": [\"ab\"], \"runs\": "
         "[{\"length\": "
         "2}]}]}",
         2, 54, "the runs cover 2 of the story's 3 characters"},
        {"lines beyond the story",
         "{\"hostdoc\": 1, \"pages\": [{\"uid\": 1, \"items\": [\n{\"uid\": 2, \"frame\": [0, 0, 9, 9], "
         "\"story\": 3, "
         "\"lines\": [2, 2]}]}],\n\"stories\": [{\"uid\": 3, \"paragraphs\": [\"ab\"]}]}",
         2, 1, "the frames' lines hold more than their story"},
        {"more footnotes than lines",
         page("{\"uid\": 2, \"frame\": [0, 0, 1, 1], \"story\": 3, \"lines\": [1], \"footnotes\": 2}"), 3,
         74, "expected a whole number from 0 to 1"},
        {"frame of a missing story", page("{\"uid\": 2, \"frame\": [0, 0, 1, 1], \"story\": 7}"), 3, 44,
         "no story has UID 7"},
        {"anchor beyond its story",
         "{\"hostdoc\": 1, \"pages\": [{\"uid\": 1, \"items\": [{\"uid\": 2, \"rect\": [0, 0, 1, 1]}]}],\n"
         "\"stories\": [{\"uid\": 3, \"paragraphs\": [\"ab\"]}], \"hyperlinks\": [{\"uid\": 4, \"source\": "
         "{\"item\": "
         "2}, \"anchor\": {\"story\": 3, \"index\": 4}}]}",
         2, 117, "the story holds only 3 characters"},
        {"button state that does not exist",
         page("{\"uid\": 2, \"button\": \"B\", \"box\": [0, 0, 1, 1], \"states\": [{}], \"active\": 2}"), 3,
         74, "the active state does not exist"},
        {"button of an unknown field kind",
         page("{\"uid\": 2, \"button\": \"B\", \"field\": \"radio\", \"box\": [0, 0, 1, 1]}"), 3, 36,
         "\"field\" is \"pushButton\" or \"checkBox\""},
        {"shading without its area", page("{\"uid\": 2, \"shading\": \"P\"}"), 3, 1,
         "a shading needs its \"area\""},
        {"shading of an unknown paint", page("{\"uid\": 2, \"shading\": \"Q\", \"area\": \"M 0 0\"}"), 3, 23,
         "unknown paint \"Q\""},
        {"shading area that is no path", page("{\"uid\": 2, \"shading\": \"P\", \"area\": [0]}"), 3, 36,
         "\"area\" is a path text"},
        {"spot of an unknown colour space",
         "{\"hostdoc\": 1, \"paints\": {\"S\": {\"spot\": \"Nowhere\", \"tint\": 1}}, \"pages\": []}", 1, 41,
         "unknown colour space \"Nowhere\""},
        {"separation with an unknown alternate",
         "{\"hostdoc\": 1, \"colorSpaces\": {\"Ink\": {\"separation\": \"Ink\", \"alternate\": \"hsv\", "
         "\"tintOne\": [1]}}, \"pages\": []}",
         1, 74, "an alternate is gray, rgb, cmyk, lab or such a colour space without alpha"},
        {"separation through a separation",
         "{\"hostdoc\": 1, \"colorSpaces\": {\"A\": {\"separation\": \"A\", \"alternate\": \"cmyk\", "
         "\"tintOne\": [1, 0, 0, 0]}, \"B\": {\"separation\": \"B\", \"alternate\": \"A\", \"tintOne\": "
         "[1]}}, "
         "\"pages\": []}",
         1, 142, "an alternate is gray, rgb, cmyk, lab or such a colour space without alpha"},
        {"separation without its full-tint colour",
         "{\"hostdoc\": 1, \"colorSpaces\": {\"Ink\": {\"separation\": \"Ink\", \"alternate\": \"rgb\", "
         "\"tintOne\": []}}, \"pages\": []}",
         1, 92, "\"tintOne\" lists the alternate's 3 components"},
        {"separation with too few components for its alternate",
         "{\"hostdoc\": 1, \"colorSpaces\": {\"Ink\": {\"separation\": \"Ink\", \"alternate\": \"cmyk\", "
         "\"tintOne\": [0, 1, 1]}}, \"pages\": []}",
         1, 93, "\"tintOne\" lists the alternate's 4 components"},
        {"separation through a space with alpha",
         "{\"hostdoc\": 1, \"colorSpaces\": {\"A\": {\"rgb\": true, \"alpha\": true}, \"B\": "
         "{\"separation\": "
         "\"B\", \"alternate\": \"A\", \"tintOne\": [1, 0, 0]}}, \"pages\": []}",
         1, 105, "an alternate is gray, rgb, cmyk, lab or such a colour space without alpha"},
        {"composite holding itself",
         "{\"hostdoc\": 1, \"paints\": {\"R\": {\"rgb\": [1, 0, 0]}, \"C\": {\"composite\": [\"R\", \"D\"]}, "
         "\"D\": {\"composite\": [\"C\"]}}, \"pages\": []}",
         1, 104, "a composite holds itself"},
        {"page name with a hyphen", "{\"hostdoc\": 1, \"pages\": [{\"uid\": 1, \"name\": \"a-b\"}]}", 1, 45,
         "a page name holds no comma, hyphen or control character"},
        {"item on an unknown layer", page("{\"uid\": 2, \"rect\": [0, 0, 1, 1], \"layer\": 9}"), 3, 43,
         "no layer has UID 9"},
        {"child naming a layer",
         page("{\"uid\": 2, \"group\": \"G\", \"items\": [{\"uid\": 3, \"rect\": [0, 0, 1, 1], \"layer\": 3}]}"), 3, 78,
         "only items of a page name their \"layer\"; children share it"},
        {"no user layer", "{\"hostdoc\": 1, \"pages\": [], \"layers\": [{\"uid\": 1, \"user\": false}]}", 1, 39,
         "a document has a user layer"},
        {"active layer of the host",
         "{\"hostdoc\": 1, \"pages\": [], \"activeLayer\": 1, \"layers\": [{\"uid\": 1, \"user\": false}, {\"uid\": 2}]}", 1,
         44, "the active layer is a user layer of the document"},
        {"layer colour of two parts", "{\"hostdoc\": 1, \"pages\": [], \"layers\": [{\"uid\": 1, \"color\": [1, 2]}]}", 1,
         60, "a colour is [red, green, blue]"},
    };
    for (const auto& refusal : cases) {
        Document document;
        DocumentError error;
        EXPECT_FALSE(readDocument(refusal.text, "case.json", document, error)) << refusal.what;
        // Compares the whole text, for example case.json:3:9: UID 1 is used twice, so a new
        // wording or a shifted position needs the table changed too.
        EXPECT_EQ(error.text(), "case.json:" + std::to_string(refusal.line) + ":" +
                                    std::to_string(refusal.column) + ": " + refusal.message)
            << refusal.what;
        // Some faults, such as a page in two spreads, stand after pages that parsed well; the
        // caller must see none of those pages.
        EXPECT_TRUE(document.pages.empty()) << refusal.what;
    }
}

TEST(HostDocumentReader, DamagedFixturesAreReadOrRefusedWithAMessage) {
    // The seed is fixed and the standard defines this generator's output exactly, so a failing
    // copy comes up again on the next run. Plain remainders keep that true, where the library's
    // distributions may differ between implementations.
    std::mt19937 random(65);
    int refused = 0, read = 0;
    const int kCopies = testing_support::testDepth(1500, 15000);
    for (const char* name : {"spread.json", "pages.json"}) {
        const std::string original = fixtureText(name);
        for (int copy = 0; copy < kCopies; ++copy) {
            std::string damaged = original;
            const int changes = 1 + static_cast<int>(random() % 4);
            // An earlier change can leave nothing of the text, and a remainder by size 0 is
            // undefined, so the loop stops there.
            for (int i = 0; i < changes && !damaged.empty(); ++i) {
                const std::size_t at = random() % damaged.size();
                switch (random() % 4) {
                case 0:
                    damaged[at] = static_cast<char>(random() % 256);
                    break;
                case 1:
                    // Takes 1 to 8 bytes; erase stops at the end of the text, so a count reaching
                    // past it does no harm.
                    damaged.erase(at, 1 + random() % 8);
                    break;
                case 2:
                    // These characters carry JSON's structure and numbers, so one more of them can
                    // unbalance a bracket or alter a value while the rest still parses. The
                    // divisor 19 is the length of the list and has to follow it.
                    damaged.insert(at, 1, "{}[],:\"-0123456789e"[random() % 19]);
                    break;
                default:
                    damaged.resize(at);
                    break;
                }
            }
            Document document;
            DocumentError error;
            // A damaged copy may still be valid, for instance with one letter of a name changed,
            // so a success is counted and its content is not judged.
            if (readDocument(damaged, name, document, error)) {
                ++read;
                continue;
            }
            ++refused;
            EXPECT_FALSE(error.message.empty());
            EXPECT_GE(error.at.line, 1);
            EXPECT_TRUE(document.pages.empty());
        }
    }
    // Both outcomes must have occurred: if every copy were refused, or every one read, the loop
    // would have tried only one path.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

TEST(HostDocumentReader, FixturesAreJsonToPython) {
    // A parse error or a failed assert gives a non-zero exit code. The printed count matters as
    // well, because a script that found no files would also succeed.
    const auto result = testing_support::runPython("import glob, json, os, sys\n"
                                                   "names = glob.glob(os.path.join(sys.argv[1], '*.json'))\n"
                                                   "for name in names:\n"
                                                   "    with open(name, encoding='utf-8') as f:\n"
                                                   "        assert json.load(f)['hostdoc'] == 1, name\n"
                                                   "print('read', len(names))\n",
                                                   {testing_support::hostPath(fixture(""))});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    int fixtures = 0;
    // Counts the files again without Python. Neither this iterator nor the script's pattern enters
    // subdirectories, so the two numbers can be compared.
    for (const auto& entry : std::filesystem::directory_iterator(fixture("")))
        fixtures += entry.path().extension() == ".json";
    EXPECT_GT(fixtures, 1);
    EXPECT_NE(result.output.find("read " + std::to_string(fixtures)), std::string::npos) << result.output;
}

}  // namespace
}  // namespace hostdoc
