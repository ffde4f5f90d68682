// Each button's and hyperlink's actions in the embedded document, read from
// a built document's button model, and the whole document judged by xmllint.
#include "BuiltDocumentClientTest.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"
#include "vividoc_interactivity/EmbeddedData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vividoc;
using KIV_NT_NMT::KIVStringAtom;

// Page 1 (uid 10) of spread 20 is exported, page 2 (uid 11) of spread 21 is
// not. The button holds every kind of action, some of which the movie cannot
// carry: a destination in another document or outside the export, a URL
// action without its URL, fields without a name or in a third state.
constexpr const char* kButtons = R"({
  "hostdoc": 1, "name": "Actions", "file": "C:\\books\\actions.bvnd",
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 100, "button": "Everything", "box": [0, 0, 60, 20], "states": [{}, {"enabled": true}, {"enabled": false}], "active": 0,
       "events": {
         "click": [{"kind": "first"}, {"kind": "last", "enabled": false}, {"kind": "previous"},
                   {"kind": "url"}, {"kind": "url", "url": "example.org/?a=1&b=\"2\""}],
         "down": [{"kind": "goToDestination", "page": 10},
                  {"kind": "goToDestination", "page": 10, "documentPath": "c:\\BOOKS\\actions.bvnd"},
                  {"kind": "goToDestination", "page": 10, "documentPath": "C:\\books\\other.bvnd"},
                  {"kind": "goToDestination", "destination": "Chapter"},
                  {"kind": "goToPage", "page": 11}, {"kind": "goToPage", "page": 10}],
         "focus": [{"kind": "showHide", "fields": [["\u00c41", 1], ["", 0], ["Odd", 2], ["Plain", 0]]}],
         "blur": [{"kind": "showHide"}],
         "out": [{"kind": "next"}]
       }},
      {"uid": 101, "rect": [0, 0, 10, 10]}
    ]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 300, 400], "items": []}
  ],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}]
})";

// Drops line breaks and the indentation after them, so that expected XML can be written as one run
// of text; spaces further along a line stay.
std::string joined(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    bool lineStart = true;
    for (const auto byte : bytes) {
        if (byte == '\n') {
            lineStart = true;
            continue;
        }
        if (lineStart && byte == ' ') continue;
        lineStart = false;
        text += static_cast<char>(byte);
    }
    return text;
}

// Swaps the base fixture's document for the one in kButtons and prepares a state with one exported
// page on one frame. A test adds its items and compares what actions() returns.
class ActionElements : public vividoc_testing::BuiltDocumentClientTest {
protected:
    void SetUp() override {
        BuiltDocumentClientTest::SetUp();
        // Whatever document_ held after the base SetUp is closed before Build fills it again.
        harness::DocumentBuilder::Close(document_);
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kButtons, "actions.json", document_, error)) << error;
        // Only spread 20 with page 10 is listed, so page 10 is frame 1 and page 11 has no frame
        // for an action to lead to.
        pages = {{document_.uid(10).Get(), PageFrameMap::Spread{document_.uid(20).Get(), {document_.uid(10).Get()}}}};
        frames = std::make_unique<PageFrameMap>(pages, false);
        // Overrides the default of 1, so the action tests run without a page curl.
        state.book.enabled = 0;
        // The state only borrows the map, the items and the entries, so they live in the fixture
        // beside it.
        state.frames = frames.get();
        state.items = &items;
        state.pages = &pages;
        state.frameCount = 1;
    }

    // The items hold atoms and host strings, given back before the host's balances are checked.
    void TearDown() override {
        items.clear();
        BuiltDocumentClientTest::TearDown();
    }

    // Returns what stands between the Actions tags. The answer is also empty when the element is
    // missing or no data was made, so a test that expects an empty string cannot tell these cases
    // apart.
    std::string actions() {
        // Both queries are empty functions, which would throw if called; includeTransitions is
        // still false in this state.
        const std::string text = joined(MakeEmbeddedData(state, {}));
        const auto open = text.find("<Actions>");
        const auto close = text.find("</Actions>");
        // 9 is the length of the opening tag.
        return open == std::string::npos ? "" : text.substr(open + 9, close - open - 9);
    }

    std::vector<PageFrameMap::Entry> pages;
    std::unique_ptr<PageFrameMap> frames;
    std::vector<GraphicsSmartPtr<ActiveItem>> items;
    InteractivityState state;
};

TEST_F(ActionElements, HyperlinksOpenTheirURLOrGoToTheirFrame) {
    // The less-than sign in the address checks that attribute values are escaped.
    items.emplace_back(new HyperlinkActiveItem(1, KIVStringAtom("fHyperlink_1"), HyperlinkKind::URL,
                                               TSString(L"example.org/a<b"), 0));
    // The item sits on frame 3 and leads to frame 1; the two differ, so a swap of the f and i
    // attributes would show.
    items.emplace_back(new HyperlinkActiveItem(3, KIVStringAtom("fHyperlink_2"), HyperlinkKind::Page, TSString(), 1));
    EXPECT_EQ(actions(),
              "<URL f=\"1\" t=\"fHyperlink_1\" e=\"u\" u=\"example.org/a&lt;b\"/>"
              "<GoTo f=\"3\" t=\"fHyperlink_2\" e=\"u\" i=\"1\"/>");
}

TEST_F(ActionElements, AButtonWritesItsEnabledActionsEventByEvent) {
    // Of the five click actions, the disabled one and the URL action without an address drop out,
    // which leaves First, Previous and URL.
    items.emplace_back(new ButtonActiveItem(4, KIVStringAtom("fButton_2"), {document_.database, document_.uid(100)}));
    // Three of the six press actions remain, all leading to frame 1: page 10 without a path, page
    // 10 with the document's own path in other letter case, and goToPage 10. The out event's Next
    // comes before the focus event's Show, although the JSON lists focus first. Of the four
    // fields, the unnamed one and the one in state 2 are dropped, and the non-ASCII letter turns
    // into an underscore. The blur action has no fields and writes nothing.
    EXPECT_EQ(actions(),
              "<First f=\"4\" t=\"fButton_2\" e=\"u\"/>"
              "<Previous f=\"4\" t=\"fButton_2\" e=\"u\"/>"
              "<URL f=\"4\" t=\"fButton_2\" e=\"u\" u=\"example.org/?a=1&amp;b=&quot;2&quot;\"/>"
              "<GoTo f=\"4\" t=\"fButton_2\" e=\"d\" i=\"1\"/>"
              "<GoTo f=\"4\" t=\"fButton_2\" e=\"d\" i=\"1\"/>"
              "<GoTo f=\"4\" t=\"fButton_2\" e=\"d\" i=\"1\"/>"
              "<Next f=\"4\" t=\"fButton_2\" e=\"x\"/>"
              "<Show f=\"4\" t=\"fButton_2\" e=\"f\"><Fields>"
              "<Field v=\"s\" n=\"_1\"/><Field v=\"h\" n=\"Plain\"/>"
              "</Fields></Show>");

    // Something that is no button, or an object gone, writes nothing.
    items.clear();
    items.emplace_back(new ButtonActiveItem(1, KIVStringAtom("fButton_1"), {document_.database, document_.uid(101)}));
    items.emplace_back(new ButtonActiveItem(1, KIVStringAtom("fButton_2"), {document_.database, UID(99999)}));
    EXPECT_EQ(actions(), "");
}

// The built fixture's button: a click goes to the next page (its URL action
// is disabled), a press goes to page 2's frame, and hovering shows one field
// and hides another.
TEST_F(ActionElements, TheWholeDocumentIsWellFormedAndAnswersItsQueries) {
    harness::DocumentBuilder::Close(document_);
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::BuildFile(std::filesystem::path(HOSTDOC_FIXTURES) / "spread.json",
                                                    document_, error))
        << error;
    const PageFrameMap::Spread spread{document_.uid(20).Get(), {document_.uid(10).Get(), document_.uid(11).Get()}};
    // Here the entry's item is the spread itself, so isSpread() holds; without shared frames, page
    // 10 becomes frame 1 and page 11 frame 2.
    pages = {{spread.spread, spread}};
    frames = std::make_unique<PageFrameMap>(pages, false);
    // The assignment above destroyed the map that SetUp made, so the state must be pointed at the
    // new one; pages and items keep their addresses.
    state.frames = frames.get();
    state.frameCount = 2;
    // The grab percentage goes in as 150 and is expected back as 100, which checks its upper
    // limit.
    state.book = {1, 0, 1, 150};
    state.frameWidth = 600;
    state.frameHeight = 400;
    state.includeTransitions = true;
    items.emplace_back(new ButtonActiveItem(1, KIVStringAtom("Next page"), {document_.database, document_.uid(102)}));
    items.emplace_back(new HyperlinkActiveItem(2, KIVStringAtom("fHyperlink_1"), HyperlinkKind::URL,
                                               TSString(L"example.org"), 0));
    TransitionQueries queries;
    // 0x205C8 is the blinds row of the kind table. Direction 12 is not the horizontal 11, so o is
    // v, and 30 sixtieths make 500 milliseconds. With allSame left unset, the transition is
    // expected once for each of the two frames.
    queries.of = [](PageFrameMap::ItemId) { return SpreadTransition{0x205C8, 12, 30}; };
    const auto bytes = MakeEmbeddedData(state, queries);
    ASSERT_FALSE(bytes.empty());

    const testing_support::TempDir folder;
    const auto file = folder / L"embedded.xml";
    testing_support::writeFileBytes(file, std::string(bytes.begin(), bytes.end()));
    const auto lint = testing_support::runHostTool("xmllint --noout " + testing_support::hostPath(file));
    EXPECT_EQ(lint.exitCode, 0) << lint.output;

    // The four actions are the button's Next, GoTo and Show and the hyperlink's URL. GoTo has i 2
    // because page 11 became the second frame.
    struct Query {
        const char* xpath;
        const char* answer;
    } queriesOfDocument[] = {
        {"count(/App/Frames/Frame)", "2"},
        {"string(/App/Frames/Frame[2]/@c)", "com.brivane.vividoc.BVSWF_Frame_2"},
        {"string(/App/Book/@grabpct)", "100"},
        {"count(/App/Actions/*)", "4"},
        {"string(/App/Actions/Next/@t)", "Next page"},
        {"string(/App/Actions/GoTo[@e='d']/@i)", "2"},
        {"count(/App/Actions/Show[@e='o']/Fields/Field)", "2"},
        {"string(/App/Actions/Show/Fields/Field[@v='h']/@n)", "Logo"},
        {"string(/App/Actions/URL[@t='fHyperlink_1']/@u)", "example.org"},
        {"count(/App/Transitions/blinds[@s='500'][@o='v'])", "2"},
        {"string(/App/Transitions/blinds[2]/@f)", "2"},
    };
    for (const auto& query : queriesOfDocument) {
        // The XPath holds brackets, quotes and parentheses that a shell would interpret, so it is
        // quoted.
        const auto answer = testing_support::runHostTool("xmllint --xpath " +
                                                         testing_support::shellQuoted(query.xpath) + " " +
                                                         testing_support::hostPath(file));
        std::string output = answer.output;
        // Cuts the line break that ends the tool's answer. For output that is blank throughout,
        // find_last_not_of returns npos, and adding 1 wraps to 0, so the whole string is erased.
        output.erase(output.find_last_not_of(" \n") + 1);
        EXPECT_EQ(output, query.answer) << query.xpath;
    }
}

}  // namespace
