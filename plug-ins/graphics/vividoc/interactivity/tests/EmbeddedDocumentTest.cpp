// The document an interactive movie carries, written by the host's XML writer
// over memory: frames, page curl and the page transitions.
#include "PlugInClientTesting.h"
#include "harness/HostSession.h"
#include "vividoc_interactivity/EmbeddedData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vividoc;

// Kind and direction as the transition record stores them; direction 12 is written as o="v", and
// 11 as o="h".
constexpr std::uint32_t kBlinds = 0x205C8;
constexpr std::int32_t kVertical = 12;

// Spread 1 holds page 10, spread 2 pages 11 and 12; the listed pages 11 and
// 12 both name spread 2, so it holds frames 2 and 3.
const std::vector<PageFrameMap::Entry> kPages{{10, PageFrameMap::Spread{1, {10}}},
                                              {11, PageFrameMap::Spread{2, {11, 12}}},
                                              {12, PageFrameMap::Spread{2, {11, 12}}}};

// Transitions as a facade over a table would answer them; a spread missing
// from the table cannot be read.
TransitionQueries tableQueries(std::map<PageFrameMap::ItemId, SpreadTransition> table, bool allSame = false) {
    // Both lambdas capture by value, so the queries stay valid after the arguments are gone. A
    // missing spread answers nullopt, which is not the same as a default SpreadTransition: the
    // first is unreadable, the second is read and written as a none element.
    TransitionQueries queries;
    queries.allSame = [allSame](const std::vector<PageFrameMap::ItemId>&) { return allSame; };
    queries.of = [table](PageFrameMap::ItemId spread) -> std::optional<SpreadTransition> {
        const auto found = table.find(spread);
        if (found == table.end()) return std::nullopt;
        return found->second;
    };
    return queries;
}

// What lies between <App> and </App>, every line trimmed and joined.
std::string body(const std::vector<std::uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    std::string joined;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // Only leading spaces go. On a blank line find_first_not_of gives npos, and erasing npos
        // characters empties the line, as wanted.
        line.erase(0, line.find_first_not_of(' '));
        joined += line;
        // Without a final newline, end is the text's size, so this steps past it and ends the
        // loop.
        at = end + 1;
    }
    const auto open = joined.find("<App>");
    const auto close = joined.rfind("</App>");
    // A missing tag gives a text that cannot equal an expected body, not even the empty one, so a
    // test that expects "" still proves that an App element was written. Otherwise the 5 is the
    // length of the opening tag: in <App><Book/></App> the closing tag is at 12, so 7 characters
    // are taken from position 5.
    return open == std::string::npos || close == std::string::npos ? "no App: " + joined
                                                                    : joined.substr(open + 5, close - open - 5);
}

// Runs a host session around each test, because MakeEmbeddedData answers with nothing when no host
// is running. The state holds pointers to the fixture's own frames, items and pages, so a test
// that changes those members changes what is written without setting the state again.
class EmbeddedDocuments : public vividoc_testing::PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        state.book.enabled = 0;
        state.frames = &frames;
        state.items = &items;
        state.pages = &pages;
    }

    void TearDown() override {
        // Undoes SetUp in reverse: the session is stopped and destroyed before the base fixture is
        // torn down. An empty answer from Stop is the expected result.
        EXPECT_EQ(session_->Stop(), "");
        session_.reset();
        PlugInClientTest::TearDown();
    }

    std::string written(const TransitionQueries& queries = {}) { return body(MakeEmbeddedData(state, queries)); }

    std::unique_ptr<harness::HostSession> session_;

    std::vector<PageFrameMap::Entry> pages = kPages;
    PageFrameMap frames{kPages, false};
    std::vector<GraphicsSmartPtr<ActiveItem>> items;
    InteractivityState state;
};

TEST_F(EmbeddedDocuments, FramesAndTheBookWithItsGrabPercentClamped) {
    state.frameCount = 2;
    state.frameWidth = 600;
    state.frameHeight = 400;
    state.book = {1, 0, 1, 10.0};
    // With no pages the Transitions element is left out, so only the frames and the book are
    // compared.
    pages.clear();
    const std::string frameList =
        "<Frames><Frame c=\"com.brivane.vividoc.BVSWF_Frame_1\"/><Frame c=\"com.brivane.vividoc.BVSWF_Frame_2\"/></Frames>";
    struct Case {
        double percent;
        std::int16_t tease, slope;
        const char* book;
    } cases[] = {
        {150, 1, 0, "<Book grab=\"c\" w=\"600\" h=\"400\" grabpct=\"100\" tease=\"t\" slopeatrest=\"f\"/>"},
        {-5, 0, 1, "<Book grab=\"c\" w=\"600\" h=\"400\" grabpct=\"0\" tease=\"f\" slopeatrest=\"t\"/>"},
        {10, 1, 1, "<Book grab=\"c\" w=\"600\" h=\"400\" grabpct=\"10\" tease=\"t\" slopeatrest=\"t\"/>"},
        {99.999999995, 1, 0, "<Book grab=\"c\" w=\"600\" h=\"400\" grabpct=\"100\" tease=\"t\" slopeatrest=\"f\"/>"},
        {1e-9, 1, 0, "<Book grab=\"c\" w=\"600\" h=\"400\" grabpct=\"0\" tease=\"t\" slopeatrest=\"f\"/>"},
        {12.5, 1, 0, "<Book grab=\"c\" w=\"600\" h=\"400\" grabpct=\"12.5\" tease=\"t\" slopeatrest=\"f\"/>"},
    };
    for (const auto& entry : cases) {
        // The book takes slope before tease, while Case lists tease first. The first row becomes
        // {1, 0, 1, 150}, which gives tease="t", slopeatrest="f" and a percent held to 100. Values
        // within rounding of a bound, such as 99.999999995 and 1e-9, are written as whole numbers,
        // while 12.5 keeps its fraction.
        state.book = {1, entry.slope, entry.tease, entry.percent};
        EXPECT_EQ(written(), frameList + entry.book) << entry.percent;
    }
    state.book.enabled = 0;
    state.frameCount = 0;
    EXPECT_EQ(written(), "");
}

TEST_F(EmbeddedDocuments, SpreadTransitionsGoToTheirFramesOnceEach) {
    state.includeTransitions = true;
    // Speeds are stored in sixtieths of a second and written in milliseconds, so 30 becomes 500.
    // Spread 2 appears under two pages but must yield one element for each of its frames, 2 and 3.
    const auto queries = tableQueries({{1, {}}, {2, {kBlinds, kVertical, 30}}});
    EXPECT_EQ(written(queries),
              "<Transitions><none f=\"1\"/><blinds f=\"2\" s=\"500\" o=\"v\"/><blinds f=\"3\" s=\"500\" o=\"v\"/>"
              "</Transitions>");

    // One transition on every spread applies to every frame; a spread that
    // cannot be read and a speed stored negative by an old record.
    EXPECT_EQ(written(tableQueries({{1, {kBlinds, 11, 30}}}, true)),
              "<Transitions><blinds f=\"-1\" s=\"500\" o=\"h\"/></Transitions>");
    // Only spread 1 can be read, so frame 1 gets its own element, with its negative speed raised
    // to 0. Spread 2 adds no elements for frames 2 and 3; a none for f="-1" is written instead.
    EXPECT_EQ(written(tableQueries({{1, {kBlinds, 11, -30}}})),
              "<Transitions><blinds f=\"1\" s=\"0\" o=\"h\"/><none f=\"-1\"/></Transitions>");

    // With transitions switched off the queries are still passed but have no effect: a single none
    // covers all frames. Clearing the pages then removes even that element.
    state.includeTransitions = false;
    EXPECT_EQ(written(queries), "<Transitions><none f=\"-1\"/></Transitions>");
    pages.clear();
    EXPECT_EQ(written(queries), "");
}

TEST_F(EmbeddedDocuments, EachKindWritesItsElementSpeedAndDirections) {
    // Each row gives a stored kind, direction and speed with the element expected. The
    // milliseconds are cut, not rounded: 40 gives 666 and 1 gives 16. Directions matter only where
    // the kind uses them: dissolve, fade and curl write none, and split leaves out both attributes
    // for direction 2, which push writes as "l". Kinds outside the known range, 0 included, become
    // none without a speed.
    struct Case {
        std::uint32_t kind;
        std::int32_t direction;
        std::int32_t speed;
        const char* element;
    } cases[] = {
        {0x205C8, 11, 60, "<blinds f=\"1\" s=\"1000\" o=\"h\"/>"},
        {0x205C8, 5, 1, "<blinds f=\"1\" s=\"16\" o=\"v\"/>"},
        {0x205C9, 9, 40, "<iris f=\"1\" s=\"666\" d=\"i\"/>"},
        {0x205C9, 10, 40, "<iris f=\"1\" s=\"666\" d=\"o\"/>"},
        {0x205CA, 11, 40, "<comb f=\"1\" s=\"666\" o=\"h\"/>"},
        {0x205CB, 1, 40, "<cover f=\"1\" s=\"666\" d=\"d\"/>"},
        {0x205CB, 5, 40, "<cover f=\"1\" s=\"666\" d=\"r\"/>"},
        {0x205CC, 3, 40, "<dissolve f=\"1\" s=\"666\"/>"},
        {0x205CD, 0, 40, "<fade f=\"1\" s=\"666\"/>"},
        {0x205CE, 0, 40, "<curl f=\"1\" s=\"666\"/>"},
        {0x205CF, 2, 40, "<push f=\"1\" s=\"666\" d=\"l\"/>"},
        {0x205D0, 13, 40, "<split f=\"1\" s=\"666\" d=\"i\" o=\"h\"/>"},
        {0x205D0, 14, 40, "<split f=\"1\" s=\"666\" d=\"o\" o=\"h\"/>"},
        {0x205D0, 15, 40, "<split f=\"1\" s=\"666\" d=\"i\" o=\"v\"/>"},
        {0x205D0, 16, 40, "<split f=\"1\" s=\"666\" d=\"o\" o=\"v\"/>"},
        {0x205D0, 2, 40, "<split f=\"1\" s=\"666\"/>"},
        {0x205D1, 4, 40, "<uncover f=\"1\" s=\"666\" d=\"lu\"/>"},
        {0x205D2, 6, 40, "<wipe f=\"1\" s=\"666\" d=\"rd\"/>"},
        {0x205D3, 7, 40, "<zoom f=\"1\" s=\"666\" i=\"i\" d=\"ru\"/>"},
        {0x205D4, 8, 40, "<zoom f=\"1\" s=\"666\" i=\"o\" d=\"u\"/>"},
        {0x205D5, 8, 40, "<none f=\"1\"/>"},
        {0, 8, 40, "<none f=\"1\"/>"},
    };
    state.includeTransitions = true;
    pages = {{11, PageFrameMap::Spread{2, {11}}}};
    // The map must be rebuilt to match the new pages. Assigning to the member keeps the pointer in
    // state valid. Spread 2 is now the only one, so its single page is frame 1.
    frames = PageFrameMap(pages, false);
    for (const auto& entry : cases) {
        EXPECT_EQ(written(tableQueries({{2, {entry.kind, entry.direction, entry.speed}}})),
                  std::string("<Transitions>") + entry.element + "</Transitions>")
            << std::hex << entry.kind << std::dec << " " << entry.direction;
    }
}

// Without a running host there is neither memory stream nor XML writer: the
// answer is empty, which fails the movie instead of giving it no document.
TEST(EmbeddedDocumentFailures, WithoutTheHostNothingIsMade) {
    // Uses a plain TEST because the fixture above would start the host. The state still asks for
    // three frames, so the empty answer does not come from having nothing to write.
    const std::vector<PageFrameMap::Entry> pages = kPages;
    const PageFrameMap frames(pages, false);
    InteractivityState state;
    state.frameCount = 3;
    state.frames = &frames;
    state.pages = &pages;
    EXPECT_TRUE(MakeEmbeddedData(state, {}).empty());
}

}  // namespace
