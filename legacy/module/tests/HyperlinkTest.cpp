// Hyperlink destinations, sources and links made from hyper-content entries,
// over documents held in memory.
#include "HyperlinkTesting.h"
#include "RecordFields.h"
#include "StructureTesting.h"
#include "support/TestDepth.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/HyperContent.h"
#include "tsmodule/PageResolution.h"
#include "tsmodule/TS65HyperlinkStates.h"
#include "tsmodule/TS65Hyperlinks.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TableCursor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace hyperlink_testing;
using namespace hyper_content;
using namespace record_fields;
using namespace structure_testing;

// The identifier that stands for no element. Read as a signed number it is -1, which is how the
// printed reference below shows it.
constexpr uint32_t kNone = 0xFFFFFFFF;
const std::string kNoneRef = "ref -1";

// These helpers spell values the way answer() prints them, so a comparison covers the type of an
// answer as well as its value.
std::string ref(uint32_t id) { return "ref " + std::to_string(id); }
std::string text(const std::string& value) { return "string s32 \"" + value + "\""; }
std::string int32(int32_t value) { return "int32 " + std::to_string(value); }

// Init has to run before CreateElement. The returned element belongs to the ElementPtr, which is
// null when the state makes no element, so callers that expect one must check or dereference
// knowingly.
template <class State>
ElementPtr made(State& state) {
    state.Init();
    return ElementPtr(state.CreateElement());
}

// A rewritten text loses its braces and has its separators replaced by one underscore. DBF has one
// colon and IMG has two, so the shortest texts that qualify are {DBF:} with 6 characters and
// {IMG::} with 7. The pattern must begin the text: the same reference after "see " is kept.
TEST(HyperlinkURLs, DatabaseAndImageReferencesAreRewrittenOtherTextsKept) {
    const struct {
        const char* text;
        const char* address;
    } cases[] = {
        {"{DBF:orders}", "DBF_orders"},
        {"{IMG::photo}", "IMG_photo"},
        {"{DBF:}", "DBF_"},
        {"{IMG::}", "IMG_"},
        // Too short for the separators and the closing character.
        {"{DBF}", "{DBF}"},
        {"{IMG:}", "{IMG:}"},
        {"see {DBF:orders}", "see {DBF:orders}"},
        {"https://example.org/", "https://example.org/"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(rewriteURL(c.text), c.address) << c.text;
}

// Works without any tables, since these lists are made from the entries and from mappings added by
// hand. The document must be declared before the support reference, which is initialised from it.
class HyperlinkLists : public ::testing::Test {
protected:
    Document document{{}};
    TS65Support& support = document.open();

    void TearDown() override { EXPECT_EQ(TableCursor::OpenCount(), 0u); }
};

// Without entries the anchor state gives null both for the list and for a story's text anchors,
// while the other three states give an element with no children. Code that walks the lists must
// therefore allow for a missing anchor container only.
TEST_F(HyperlinkLists, NoEntriesMakeEmptyListsAndNoAnchorContainer) {
    TS65HyperlinkAnchorListState anchors;
    TS65HyperlinkDOSourceListState objects;
    TS65HyperLinkListState links;
    TS65HyperlinkSourceListState sources(7, 77);
    EXPECT_EQ(made(anchors), nullptr);
    EXPECT_EQ(ElementPtr(anchors.CreateTextAnchors(7, 77)), nullptr);
    const ElementPtr lists[] = {made(objects), made(links), made(sources)};
    // The expected types run in step with the lists above: object sources and text sources share
    // type 76, and links are 73.
    const uint32_t types[] = {76, 73, 76};
    for (size_t at = 0; at < std::size(lists); ++at) {
        ASSERT_NE(lists[at], nullptr) << at;
        EXPECT_EQ(lists[at]->GetElementType(), types[at]);
        EXPECT_TRUE(childrenOf(*lists[at]).empty()) << at;
    }
}

// Walking the entries in order, the URL becomes the current destination. The link named before
// precedes it and gets none, and the three later links all get the URL. The URL and story entries
// make no link themselves, and the story between does not displace the URL.
TEST_F(HyperlinkLists, EachSourceLinksToTheLastDestinationListedBeforeIt) {
    support.AddDrawingObjectPair(500, 70);
    // The arguments are the entry's object identifier, the element made for it and the entry's
    // position in the list. Identifier 5 is at position 0 and 8 at position 2, so both are found.
    support.AddHcmObjectMapping(5, 900, 0);
    support.AddHcmObjectMapping(8, 901, 2);
    // Registered under another entry: the links look up by entry too.
    support.AddHcmObjectMapping(9, 902, 0);
    setEntries(support, {{kTextLink, kTextKind, 5, 7, 1, "before"},
                         {kURL, 0, 6, 0, 0, "{DBF:a}"},
                         {kTextLink, kTextKind, 8, 7, 2, "first"},
                         {kPublication, 4, 10, 70, 0, "object"},
                         {kStory, kTextKind, 11, 7, 0, "story"},
                         {kTextLink, kTextKind, 9, 7, 3, "unmade"}});
    TS65HyperlinkAnchorListState anchorState;
    TS65HyperlinkDOSourceListState objectState;
    TS65HyperLinkListState linkState;
    // The links come last because they refer to elements made by the two lists before them: the
    // URL anchor and the drawing object source must already be registered under their entries.
    const ElementPtr anchors = made(anchorState);
    const ElementPtr objects = made(objectState);
    const ElementPtr links = made(linkState);

    const auto urls = childrenOf(*anchors);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(answer(static_cast<TS65HyperLinkURLAnchor*>(urls[0])->GetAddress()), text("DBF_a"));
    const uint32_t url = urls[0]->GetID();
    const auto dos = childrenOf(*objects);
    ASSERT_EQ(dos.size(), 1u);
    // The entry names RID 70, which was paired with element 500 above.
    EXPECT_EQ(answer(static_cast<TS65HyperLinkDOSource*>(dos[0])->GetObjectID()), ref(500));

    const struct {
        std::string destination, source, name;
    } expected[] = {{kNoneRef, ref(900), text("before")},
                    {ref(url), ref(901), text("first")},
                    {ref(url), ref(dos[0]->GetID()), text("object")},
                    {ref(url), kNoneRef, text("unmade")}};
    // Six entries give four links, in entry order. The last one has a destination but no source,
    // since identifier 9 was registered at position 0 and its entry stands at position 5.
    const auto made_ = childrenOf(*links);
    ASSERT_EQ(made_.size(), std::size(expected));
    for (size_t at = 0; at < made_.size(); ++at) {
        auto* link = static_cast<TS65Hyperlink*>(made_[at]);
        EXPECT_EQ(answer(link->GetDestinationID()), expected[at].destination) << at;
        EXPECT_EQ(answer(link->GetSourceID()), expected[at].source) << at;
        EXPECT_EQ(answer(link->GetName()), expected[at].name) << at;
        EXPECT_EQ(answer(link->GetHyperlinkValue2()), "none");
    }
}

// The image reference on RID 70 leads past object 500 to its linked frame 600. The next entry
// clears the flag, so RIDs 71 and 72 answer with the objects 501 and 502 themselves although they
// have linked frames too. The last four entries make no source: their type, their kind or an
// unknown RID rules them out.
TEST_F(HyperlinkLists, DrawingObjectSourcesFollowTheImageFlagToTheirFrames) {
    const uint32_t objects[] = {500, 501, 502};
    for (uint32_t at = 0; at < 3; ++at) {
        support.AddDrawingObjectPair(objects[at], 70 + at);
        support.AddObjectLink(objects[at], 600 + at);
    }
    setEntries(support, {{kURL, 6, 1, 70, 0, "{IMG::p}"},
                         {kPublication, 6, 2, 71, 0, "clears"},
                         {kURL, 6, 3, 72, 0, "plain"},
                         {kInside, 6, 4, 70, 0, "never a source"},
                         {kStory, 6, 5, 70, 0, "ignored"},
                         {kTextLink, 0, 6, 70, 0, "no object"},
                         {kTextLink, 5, 7, 99, 0, "not made"}});
    TS65HyperlinkDOSourceListState state;
    const ElementPtr list = made(state);
    const auto sources = childrenOf(*list);
    const std::string expected[] = {ref(600), ref(501), ref(502)};
    ASSERT_EQ(sources.size(), std::size(expected));
    for (size_t at = 0; at < sources.size(); ++at) {
        EXPECT_EQ(answer(static_cast<TS65HyperLinkDOSource*>(sources[at])->GetObjectID()), expected[at]);
        // The three sources come from the first three entries, so a source's place in the list is
        // also the position of its entry.
        EXPECT_EQ(support.LookupDOSourcePair(static_cast<uint32_t>(at)), sources[at]->GetID());
    }
}

// Identifier 0 cannot be looked up. The URL still becomes an anchor and the text link still
// becomes a link, but the two are not joined, and the link finds no source either.
TEST_F(HyperlinkLists, AnEntryWithoutObjectIdentifierCostsOnlyItsOwnLink) {
    setEntries(support, {{kURL, 0, 0, 0, 0, "nameless"}, {kTextLink, kTextKind, 0, 7, 0, "link"}});
    TS65HyperlinkAnchorListState anchorState;
    TS65HyperLinkListState linkState;
    const ElementPtr anchors = made(anchorState);
    const ElementPtr links = made(linkState);
    EXPECT_EQ(childrenOf(*anchors).size(), 1u);
    const auto made_ = childrenOf(*links);
    ASSERT_EQ(made_.size(), 1u);
    EXPECT_EQ(answer(static_cast<TS65Hyperlink*>(made_[0])->GetDestinationID()), kNoneRef);
    EXPECT_EQ(answer(static_cast<TS65Hyperlink*>(made_[0])->GetSourceID()), kNoneRef);
}

// The answers equal the larger of end - 2 and begin + 1. For 6..10 that is 8, for 13..15 it is 14
// rather than 13, and for 0..0 it is 1 rather than -2. In the last row begin + 1 is exactly
// INT32_MAX, the highest value that doesn't overflow.
TEST(HyperlinkTextSources, EndsCoverTheRunBetweenItsMarkersAndAtLeastOneCharacter) {
    const struct {
        int32_t begin, end, answered;
    } cases[] = {{6, 10, 8}, {13, 14, 14}, {13, 15, 14}, {0, 0, 1}, {INT32_MAX - 1, INT32_MAX, INT32_MAX}};
    for (const auto& c : cases) {
        TS65HyperLinkTextSource source(1, c.begin, c.end);
        EXPECT_EQ(answer(source.GetEndPosition()), int32(c.answered)) << c.begin << ".." << c.end;
        EXPECT_EQ(answer(source.GetBeginPosition()), int32(c.begin));
    }
}

// Pages 1 to 3 of a publication numbered from 1: page 1 holds object 200
// and a text block whose table holds object 400, page 2 objects 300 (right)
// and 301 (left of the right page's edge), page 3, which follows no master,
// object 500.
class PageAnchors : public ::testing::Test {
protected:
    // Table numbers start at 1 and follow the order of the tables given to the document below.
    // Moving a table there means moving its name here, because the records refer to one another by
    // these numbers.
    enum : uint16_t { kPages = 1, kMasters, kFirstObjects, kSecondObjects, kHeld, kThirdObjects };
    static constexpr uint32_t kNoMaster = 0xFFFFFFFB;

    // Word 2 names the table with the page's objects. The master's 32-bit RID is split into its
    // low word at 444 and its high word at 446; the default 50 is the RID of the one master
    // record.
    static std::vector<uint8_t> page(uint16_t objects, uint32_t rid, uint32_t master = 50) {
        return withWords(recordWithRID(472, rid), {{2, objects},
                                                   {444, static_cast<uint16_t>(master)},
                                                   {446, static_cast<uint16_t>(master >> 16)}});
    }
    // The left edge is at offset 6 and the number of a held table at 46, where 0xFFFF means none.
    // Byte 0 is the kind, and object 201 uses kind 1 to be a text block with a table.
    static std::vector<uint8_t> object(uint32_t rid, int16_t left, uint8_t kind = 0, uint16_t held = 0xFFFF) {
        auto record = withWords(recordWithRID(258, rid), {{6, static_cast<uint16_t>(left)}, {46, held}});
        record[0] = kind;
        return record;
    }
    // Records in a text block's table are four bytes longer than page objects, and their left edge
    // lies four bytes further on, at 10.
    static std::vector<uint8_t> heldObject(uint32_t rid, int16_t left) {
        return withWords(recordWithRID(262, rid), {{10, static_cast<uint16_t>(left)}});
    }
    static std::vector<uint8_t> publication() {
        return publicationWith({{2, kPages}, {4, kMasters}, {52, 1}, {64, 1440}});
    }

    // Objects 300 and 301 are stored in the same table and differ only in RID and left edge, 2000
    // against 100. That difference alone puts them on separate pages.
    Document document{publication(),
                      {{page(kFirstObjects, 100), page(kSecondObjects, 101), page(kThirdObjects, 102, kNoMaster)},
                       {recordWithRID(40, 50)},
                       {object(200, 2000), object(201, 2000, 1, kHeld)},
                       {object(300, 2000), object(301, 100)},
                       {heldObject(400, 2000)},
                       {object(500, 2000)}}};
    TS65Support& support = document.open();

    void SetUp() override {
        // Registers the page elements in the order of the page records, so RIDs 100, 101 and 102
        // answer as 1001, 1002 and 1003.
        for (uint32_t page : {1001u, 1002u, 1003u}) support.AddPage(page);
    }
    void TearDown() override { EXPECT_EQ(TableCursor::OpenCount(), 0u); }
};

TEST_F(PageAnchors, ObjectsResolveToThePagesThatHoldThem) {
    // Object 400 is reached through text block 201 and so takes that block's page. Object 301 is
    // listed under the second page but answers the first. RID 999 is in no table and gives no page
    // instead of an error.
    const struct {
        uint32_t object, page;
    } cases[] = {{200, 1001}, {400, 1001}, {300, 1002}, {301, 1001}, {500, 1003}, {999, kNone}};
    for (const auto& c : cases) EXPECT_EQ(ResolvePageOfObject(support, c.object), c.page) << c.object;
}

// The first anchor resolves to 1002, and the second must not keep that value when its own search
// finds nothing. The text entry makes no page anchor, so two children remain.
TEST_F(PageAnchors, AnUnfoundObjectHasNoPageWhateverTheAnchorBeforeIt) {
    setEntries(support, {{kInside, 4, 1, 300}, {kInside, 4, 2, 999}, {kInside, kTextKind, 3, 7, 1}});
    TS65HyperlinkAnchorListState state;
    const ElementPtr anchors = made(state);
    const auto pages = childrenOf(*anchors);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(answer(static_cast<TS65HyperLinkPageAnchor*>(pages[0])->GetPageID()), ref(1002));
    EXPECT_EQ(answer(static_cast<TS65HyperLinkPageAnchor*>(pages[1])->GetPageID()), kNoneRef);
    // Even an anchor without a page is registered under its entry, here identifier 2 at position
    // 1, so links can still point to it.
    uint32_t element = 0;
    EXPECT_TRUE(support.FindHcmObjectMapping(2, 1, element));
    EXPECT_EQ(element, pages[1]->GetID());
}

TEST_F(PageAnchors, AnUnreadableObjectTableIsAReadFailure) {
    // RID 999 exists nowhere, so the search has to pass through each table and meets the failing
    // record. It must throw here, because answering no page would hide the failed read. The
    // cursors have to be closed on the way out as well.
    document.reader().failRIX(kSecondObjects, 1);
    EXPECT_THROW(ResolvePageOfObject(support, 999), TS65FailedRead);
    EXPECT_EQ(TableCursor::OpenCount(), 0u);
}

// Object tables whose records are shorter than the fields page resolution
// reads: the page record read before them holds the sought RID at the offset
// a short record does not reach, which must not be taken for the object.
TEST(PageAnchorsOfShortRecords, AreRefusedAsDamageNotAnsweredFromAnEarlierRecord) {
    enum : uint16_t { kPages = 1, kMasters, kObjects, kHeld };
    constexpr uint32_t kSought = 777;
    // Lays out an ordinary page first and then adds the given words, which plant the sought RID at
    // the offset under test.
    const auto page = [](std::initializer_list<std::pair<uint32_t, uint16_t>> words) {
        return withWords(withWords(recordWithRID(472, 100), {{2, kObjects}, {444, 50}, {446, 0}}), words);
    };
    auto textBlock = withWords(recordWithRID(258, 201), {{46, kHeld}});
    textBlock[0] = 1;
    // The RID is read at 254 in a page object and at 258 in a text block's object. In the second
    // case the 258-byte text block overwrites only offsets 0 to 257 of what the page left, so the
    // value planted at 258 is still there when the 8-byte record is read.
    const struct {
        const char* name;
        std::vector<Records> tables;
    } cases[] = {
        {"page's object table",
         {{page({{254, kSought}})}, {recordWithRID(40, 50)}, {recordWithRID(20, 201)}}},
        {"text block's table",
         {{page({{258, kSought}})}, {recordWithRID(40, 50)}, {textBlock}, {recordWithRID(8, 301)}}},
    };
    for (const auto& c : cases) {
        Document document{publicationWith({{2, kPages}, {4, kMasters}, {52, 1}}), c.tables};
        TS65Support& support = document.open();
        support.AddPage(1001);
        EXPECT_THROW(ResolvePageOfObject(support, kSought), TS65FailedRead) << c.name;
        EXPECT_EQ(TableCursor::OpenCount(), 0u) << c.name;
    }
}

// Story 7 lies in the second block of the block table (characters 10 to 60);
// story 8 has no block. Both share one marker table.
class TextPositions : public ::testing::Test {
protected:
    enum : uint16_t { kStories = 1, kBlocks, kDetails, kMarkers };

    // The first ten words are set to 0xFFFF, meaning no table, before the three tables in use are
    // filled in. The other order would wipe them out. The fill ends at byte 20, short of the RID.
    static std::vector<uint8_t> story(uint32_t rid) {
        auto record = recordWithRID(40, rid);
        for (uint32_t at = 0; at < 10; ++at) setU16(record.data(), at * 2, 0xFFFF);
        return withWords(record, {{0, kBlocks}, {2, kDetails}, {14, kMarkers}});
    }
    // Word 0 is the number of characters. A block belongs to the story with the same RID, so the
    // blocks of 10 and 50 characters put story 7 at 10 to 60.
    static std::vector<uint8_t> block(uint16_t characters, uint32_t rid) {
        return withWords(recordWithRID(8, rid), {{0, characters}});
    }
    static std::vector<uint8_t> publication() { return publicationWith({{6, kStories}}); }

    // Adding up the marker lengths gives the positions used below: marker 11 covers 5 to 6, a
    // closing marker 9 to 10, marker 12 covers 10 to 12, marker 13 covers 12 to 13 and the last
    // closing marker 13 to 14.
    Document document{publication(),
                      {{story(7), story(8)},
                       {block(10, 6), block(50, 7)},
                       {recordWithRID(8, 1)},
                       {markerRecord(5, 0), markerRecord(1, 11), markerRecord(3, 0), markerRecord(1, 0, 8),
                        markerRecord(2, 12), markerRecord(1, 13), markerRecord(1, 0, 8)}}};
    TS65Support& support = document.open();

    void TearDown() override { EXPECT_EQ(TableCursor::OpenCount(), 0u); }
};

TEST_F(TextPositions, SourcesSpanTheirMarkerRunsWithinOrWithoutTheStorysBlock) {
    setEntries(support, {{kTextLink, kTextKind, 30, 7, 11},
                         {kTextLink, kTextKind, 31, 7, 13},
                         {kTextLink, kTextKind, 32, 7, 55},
                         {kTextLink, 4, 33, 7, 11},
                         {kTextLink, kTextKind, 34, 8, 11},
                         {kTextLink, kTextKind, 35, 9, 11}});
    // A source begins after its marker. Marker 11 gives 6 and runs to the closing marker's end at
    // 10, which answers 8; marker 13 gives 13 and 14. Marker 55 does not exist and kind 4 is not
    // text, so neither makes a source. Story 8 gets one character from 6, and story 9, which has
    // no record, gets an empty list.
    const struct {
        uint32_t story;
        std::vector<std::pair<int32_t, int32_t>> ranges;
    } cases[] = {{7, {{6, 8}, {13, 14}}}, {8, {{6, 7}}}, {9, {}}};
    for (const auto& c : cases) {
        TS65HyperlinkSourceListState state(c.story, 700 + c.story);
        const ElementPtr list = made(state);
        const auto sources = childrenOf(*list);
        ASSERT_EQ(sources.size(), c.ranges.size()) << c.story;
        for (size_t at = 0; at < sources.size(); ++at) {
            auto* source = static_cast<TS65HyperLinkTextSource*>(sources[at]);
            EXPECT_EQ(answer(source->GetBeginPosition()), int32(c.ranges[at].first));
            EXPECT_EQ(answer(source->GetEndPosition()), int32(c.ranges[at].second));
            EXPECT_EQ(answer(source->GetStoryID()), ref(700 + c.story));
        }
    }
    uint32_t element = 0;
    EXPECT_TRUE(support.FindHcmObjectMapping(31, 1, element));
}

// Marker 12 is two characters long and starts at 10, so its anchor lies at 12; marker 11 gives 6.
// An anchor that can't be placed is kept at 0, as with the absent marker 99 and with marker 12 in
// story 8, so links to it still have a destination.
TEST_F(TextPositions, AnchorsLieAfterTheirMarkersAndAtZeroWhenNotPlaced) {
    setEntries(support, {{kInside, kTextKind, 20, 7, 12},
                         {kInside, kTextKind, 21, 7, 99},
                         {kInside, kTextKind, 22, 8, 12},
                         {kInside, kTextKind, 23, 7, 11}});
    TS65HyperlinkAnchorListState state;
    state.Init();
    const struct {
        uint32_t story;
        std::vector<int32_t> positions;
    } cases[] = {{7, {12, 0, 6}}, {8, {0}}, {9, {}}};
    for (const auto& c : cases) {
        // One initialised state serves several stories. Because there are entries, story 9 gets an
        // empty container here and not null.
        const ElementPtr anchors(state.CreateTextAnchors(c.story, 700 + c.story));
        const auto made_ = childrenOf(*anchors);
        ASSERT_EQ(made_.size(), c.positions.size()) << c.story;
        for (size_t at = 0; at < made_.size(); ++at) {
            auto* anchor = static_cast<TS65HyperLinkTextAnchor*>(made_[at]);
            EXPECT_EQ(answer(anchor->GetPosition()), int32(c.positions[at])) << c.story << " " << at;
            EXPECT_EQ(answer(anchor->GetStoryID()), ref(700 + c.story));
        }
    }
}

// Marker 13 lies well behind the failing record and is lost too, because the walk stops there.
// Unlike the page search, this failure leaves an empty list and throws nothing.
TEST_F(TextPositions, AFailedMarkerReadEndsTheWalk) {
    document.reader().failRIX(kMarkers, 1);
    setEntries(support, {{kTextLink, kTextKind, 30, 7, 11}, {kTextLink, kTextKind, 31, 7, 13}});
    TS65HyperlinkSourceListState state(7, 707);
    const ElementPtr list = made(state);
    EXPECT_TRUE(childrenOf(*list).empty());
}

TEST_F(TextPositions, RandomEntriesMakeListsWithoutLeavingCursorsOpen) {
    // The fixed seed gives the same entries on each run, so a failing round can be repeated.
    std::mt19937 random(60);
    const uint32_t types[] = {kURL, kInside, kPublication, kStory, kTextLink, 0, 0xFFFFFFFF};
    const int kRounds = testing_support::testDepth(200, 2000);
    for (int round = 0; round < kRounds; ++round) {
        // Clears the mappings of the round before, which would otherwise be found by entries with
        // the same identifier and position.
        support.Reset();
        std::vector<Entry> entries;
        const int count = static_cast<int>(random() % 12);
        for (int at = 0; at < count; ++at) {
            // Names run from 0 to 299 characters and contain no zero byte, so none is cut short.
            // About a quarter are replaced by a reference prefix with at most two characters after
            // it, which tests the shortest forms of the URL rewriting.
            std::string name(random() % 300, '\0');
            for (char& c : name) c = static_cast<char>(random() % 255 + 1);
            if (random() % 4 == 0) name = (random() % 2 ? "{DBF" : "{IMG") + name.substr(0, random() % 3);
            // The small ranges are deliberate in effect: identifiers repeat and include 0, and the
            // stories often hit 7, 8 and 9 as well as ones without a record.
            entries.push_back({types[random() % std::size(types)], random() % 3 == 0 ? kTextKind : random() % 8,
                               random() % 40, random() % 10, random() % 16, name});
        }
        setEntries(support, entries);
        for (uint32_t story : {7u, 8u, 9u}) {
            TS65HyperlinkSourceListState sources(story, 700);
            ElementPtr made_ = made(sources);
            EXPECT_NE(made_, nullptr);
        }
        TS65HyperlinkAnchorListState anchors;
        TS65HyperlinkDOSourceListState objects;
        TS65HyperLinkListState links;
        ElementPtr lists[] = {made(anchors), ElementPtr(anchors.CreateTextAnchors(7, 700)), made(objects),
                              made(links)};
        // Only the anchor containers are left out, and only without entries.
        for (size_t at = 0; at < std::size(lists); ++at)
            EXPECT_EQ(lists[at] != nullptr, at >= 2 || !entries.empty()) << at;
        // An assertion, so that the first round to leave a cursor open ends the test and is the
        // one named.
        ASSERT_EQ(TableCursor::OpenCount(), 0u) << round;
    }
}

}  // namespace
