/*
 * Exercises the lookup tables of the support object: the two-way map between document records and
 * created elements, and the smaller lists of pages, stories, styles, colours and graphics. Tests
 * going through the support object start from a fresh SupportScope, and those that need a document
 * open an in-memory reader in it, while two tests drive RecordMap directly. Failure tests arm the
 * host's allocation counter and disarm it before going on. Leak checks compare the number of live
 * blocks with a baseline taken earlier in the same test.
 */
#include "marvosa/MVString.h"
#include "marvosa/inspect/MVHost.h"
#include "support/TestDepth.h"
#include "testing/FileInterfaceScan.h"
#include "testing/SupportTesting.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using recovery_testing::MemoryTSReader;
using recovery_testing::tableOf;
using support_testing::SupportScope;
using support_testing::VersionedReader;

// Plays two parts: an input the calls reject with BadParameter, and the value several finders hand
// back when nothing matches.
constexpr uint32_t kNone = 0xFFFFFFFF;

TEST(RecordMap, FirstMappingOfAKeyOrIdentifierHolds) {
    SupportScope scope;
    TS65Support& support = scope.support();
    const MVID_MVType page(10, 3);
    EXPECT_EQ(support.AddRecordMapping({1, 0}, page), 1);
    EXPECT_EQ(support.AddRecordMapping({1, 0}, page), 1);                // the same again
    EXPECT_EQ(support.AddRecordMapping({1, 0}, MVID_MVType(11, 3)), 0);  // the key holds another
    EXPECT_EQ(support.AddRecordMapping({1, 1}, page), 0);                // the identifier is mapped elsewhere
    EXPECT_EQ(support.AddRecordMapping({1, 1}, MVID_MVType(10, 4)), 1);  // another type is another element

    MVID_MVType found;
    EXPECT_EQ(support.FindMappingByRIX({1, 0}, found), 1);
    EXPECT_EQ(found, page);
    EXPECT_EQ(found.valid, 1u);
    // A miss is an ordinary answer of 0; the invalid arguments further down raise instead.
    EXPECT_EQ(support.FindMappingByRIX({1, 2}, found), 0);
    TID_RIX key;
    // Key {1, 1} was refused for `page` above and then accepted for (10, 4). Finding it here shows
    // that the refusal did not use up the key.
    EXPECT_EQ(support.FindKeyByIdentifier(MVID_MVType(10, 4), key), 1);
    EXPECT_EQ(key, (TID_RIX{1, 1}));

    EXPECT_THROW(support.AddRecordMapping({kNoTID, 0}, page), BadParameter);
    EXPECT_THROW(support.AddRecordMapping({1, kNone}, page), BadParameter);
    EXPECT_THROW(support.FindMappingByRIX({kNoTID, 0}, found), BadParameter);
    EXPECT_THROW(support.FindKeyByIdentifier(MVID_MVType(), key), BadParameter);
    // The lookup writes the translated index back into its argument, so it needs a variable and
    // not a temporary.
    TID_RID badRID{1, kNone};
    EXPECT_THROW(support.FindMappingByRID(badRID, found), BadParameter);
}

TEST(RecordMap, FindByRIDTranslatesAndLeavesTheRIXInTheKey) {
    SupportScope scope;
    // Mappings are stored by RIX, so a lookup by RID needs an open document to translate it; the
    // lookups by RIX in the test before work without one.
    ASSERT_EQ(scope.open(new MemoryTSReader({tableOf(24, 16, 3)})), 0);
    TS65Support& support = scope.support();
    ASSERT_EQ(support.AddRecordMapping({0, 2}, MVID_MVType(5, 1)), 1);
    TID_RID key{0, 3};  // RID 3 is RIX 2
    MVID_MVType found;
    EXPECT_EQ(support.FindMappingByRID(key, found), 1);
    EXPECT_EQ(found, MVID_MVType(5, 1));
    EXPECT_EQ(key.rid, 2u);
    TID_RID missing{0, 77};
    // No record of the three has RID 77, so the translation itself fails, and that raises instead
    // of answering 0 as an unmapped record would.
    EXPECT_THROW(support.FindMappingByRID(missing, found), TS65FailedRead);
}

TEST(RecordMap, AFailedAppendLeavesTheMapAsItWas) {
    SupportScope scope;
    TS65Support& support = scope.support();
    ASSERT_EQ(support.AddRecordMapping({1, 0}, MVID_MVType(1, 1)), 1);
    // Every allocation an append makes, in turn, fails once.
    for (uint32_t n = 1; n <= 3; ++n) {
        // An append may make fewer than n allocations; then nothing is thrown, the mapping stays
        // and the handler's checks do not run. The key and identifier differ in each round, such
        // as {1, 101} and 101 for n = 1, so a mapping that went in cannot collide with a later
        // one.
        mvhost::FailAllocationAt(n);
        try {
            support.AddRecordMapping({1, 100 + n}, MVID_MVType(100 + n, 1));
        } catch (const FailedAllocation&) {
            MVID_MVType found;
            TID_RIX key;
            EXPECT_EQ(support.FindMappingByRIX({1, 100 + n}, found), 0) << n;
            EXPECT_EQ(support.FindKeyByIdentifier(MVID_MVType(100 + n, 1), key), 0) << n;
        }
        // Disarmed after success too, or a failure that was not reached would hit a later,
        // unrelated allocation.
        mvhost::FailAllocationAt(0);
    }
    // The mapping made before the failures must have survived them.
    MVID_MVType found;
    EXPECT_EQ(support.FindMappingByRIX({1, 0}, found), 1);
}

// Consecutive records of many tables sit in neighbouring buckets, so their
// runs meet and overlap as the map grows; every mapping stays reachable
// both ways, and what was never added is not found.
TEST(RecordMap, RunsOfConsecutiveRecordsOfManyTablesAreAllFound) {
    // The layouts vary how keys crowd together: 10,000 mappings over 40 tables, 12,000 over three,
    // 6,400 with gaps of eight, and 9,000 in one table from a high start. The second, for example,
    // maps records 7 to 4006 of tables 0 to 2.
    const struct {
        TID tables;
        uint32_t records, firstRecord, step;
    } layouts[] = {{40, 250, 0, 1}, {3, 4000, 7, 1}, {64, 100, 0, 8}, {1, 9000, 1u << 20, 3}};
    for (const auto& layout : layouts) {
        SupportScope scope;
        TS65Support& support = scope.support();
        uint32_t identifier = 1;
        for (TID table = 0; table < layout.tables; ++table)
            for (uint32_t n = 0; n < layout.records; ++n)
                ASSERT_EQ(support.AddRecordMapping({table, layout.firstRecord + n * layout.step},
                                                   MVID_MVType(identifier++, 2)), 1);
        // Identifiers were handed out in insertion order, so restarting at 1 and walking the
        // tables in the same order rebuilds the expected pairs without storing them.
        identifier = 1;
        for (TID table = 0; table < layout.tables; ++table) {
            for (uint32_t n = 0; n < layout.records; ++n, ++identifier) {
                const RIX record = layout.firstRecord + n * layout.step;
                MVID_MVType found;
                TID_RIX key;
                ASSERT_EQ(support.FindMappingByRIX({table, record}, found), 1) << table << " " << record;
                EXPECT_EQ(found.id, identifier);
                ASSERT_EQ(support.FindKeyByIdentifier(MVID_MVType(identifier, 2), key), 1) << identifier;
                EXPECT_TRUE(key == (TID_RIX{table, record}));
            }
            MVID_MVType found;
            // The first record past the table's run, such as 7 + 4000 * 1 = 4007 in the second
            // layout, must miss although its neighbour 4006 is mapped.
            EXPECT_EQ(support.FindMappingByRIX({table, layout.firstRecord + layout.records * layout.step}, found), 0);
        }
        TID_RIX key;
        // After the walk `identifier` is one past the last one handed out. The next check uses
        // number 1, which is mapped, but with type 2, so type 3 has to miss.
        EXPECT_EQ(support.FindKeyByIdentifier(MVID_MVType(identifier, 2), key), 0);
        EXPECT_EQ(support.FindKeyByIdentifier(MVID_MVType(1, 3), key), 0);
    }
}

// Each mapping found both ways, or neither way when `mapped` is false.
void expectMapped(const RecordMap& map, uint32_t n, bool mapped) {
    MVID_MVType identifier;
    TID_RIX key;
    // Key and identifier both follow from n: 10 gives table 3, record 30 and identifier (10, 2).
    // Different n give different records, so no two mappings clash. A failed ASSERT leaves this
    // helper but not the test that called it.
    ASSERT_EQ(map.FindByKey({TID(n % 7), n * 3}, identifier), mapped ? 1 : 0) << n;
    ASSERT_EQ(map.FindByIdentifier(MVID_MVType(n, 2), key), mapped ? 1 : 0) << n;
    if (!mapped) return;
    EXPECT_EQ(identifier.id, n);
    EXPECT_EQ(identifier.mvType, 2u);
    EXPECT_TRUE(key == (TID_RIX{TID(n % 7), n * 3})) << n;
}

// The appends that double the buckets (the 65th; the 1,025th, which also
// doubles the first chunk of entries; the 2,049th, which also starts a second
// chunk) fail at each of their allocations in turn: the map is left as it was
// and takes the mapping after.
TEST(RecordMap, AFailedGrowthLeavesEveryMappingAsItWas) {
    RecordMap map;
    uint32_t added = 0;
    // `added` carries on through the three sizes, so the map is filled to just below each growth
    // and the next append is the one that triggers it.
    for (const uint32_t growthAt : {64u, 1024u, 2048u}) {
        for (; added < growthAt; ++added)
            ASSERT_EQ(map.Add({TID(added % 7), added * 3}, MVID_MVType(added, 2)), 1);
        uint32_t failures = 0;
        // The failure point moves one allocation further each round. Once n is beyond what the
        // append asks for, the append succeeds and the loop ends, so the number of allocations
        // need not be known here.
        for (uint32_t n = 1;; ++n) {
            mvhost::FailAllocationAt(n);
            try {
                ASSERT_EQ(map.Add({TID(added % 7), added * 3}, MVID_MVType(added, 2)), 1);
                mvhost::FailAllocationAt(0);
                break;
            } catch (const FailedAllocation&) {
                mvhost::FailAllocationAt(0);
                ++failures;
                EXPECT_EQ(map.Count(), added);
                // The refused mapping must be missing in both directions; half an entry would make
                // the retry in the next round answer 0.
                expectMapped(map, added, false);
            }
        }
        // With no failure the append took no memory, which would mean that it was not a growth and
        // that this round tested nothing.
        EXPECT_GT(failures, 0u) << growthAt;
        ++added;
        // Checks from the first mapping on, because a growth affects where old entries are found
        // and not just the new one.
        for (uint32_t n = 0; n < added; ++n) expectMapped(map, n, true);
    }
}

// Many chunks of entries and growths of the buckets; clearing gives every
// block back, and the map then maps again from nothing.
TEST(RecordMap, ClearingALongMapGivesItsMemoryBackAndItMapsAgain) {
    // Taken before the map exists, so the comparison after Clear also covers whatever the map
    // itself took.
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    RecordMap map;
    // The second, shorter round uses the same map and the same keys; entries left over from the
    // first would show up in its count or in the check just past its end.
    for (const uint32_t count : {20000u, 300u}) {
        for (uint32_t n = 0; n < count; ++n) ASSERT_EQ(map.Add({TID(n % 7), n * 3}, MVID_MVType(n, 2)), 1);
        EXPECT_EQ(map.Count(), count);
        for (uint32_t n = 0; n < count; ++n) expectMapped(map, n, true);
        expectMapped(map, count, false);
        map.Clear();
        EXPECT_EQ(map.Count(), 0u);
        expectMapped(map, 0, false);
        EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
    }
}

TEST(PageMaps, ContradictingEntriesRaiseAndRepeatsAreAccepted) {
    SupportScope scope;
    TS65Support& support = scope.support();
    EXPECT_EQ(support.AddLayerMapping(7, 0, 20, 21), 1);
    EXPECT_EQ(support.AddLayerMapping(7, 0, 20, 21), 1);
    // A contradiction raises here, while AddRecordMapping answers 0 for one.
    EXPECT_THROW(support.AddLayerMapping(7, 0, 20, 22), Exception);
    EXPECT_THROW(support.AddLayerMapping(kNone, 0, 20, 21), BadParameter);
    // The last two values must differ from each other; 20 with 20 is refused before anything is
    // stored for key 8.
    EXPECT_THROW(support.AddLayerMapping(8, 1, 20, 20), BadParameter);
    EXPECT_THROW(support.AddLayerMapping(8, 1, kNone, 20), BadParameter);
    uint32_t master = 0, regular = 0;
    EXPECT_EQ(support.FindLayerMapping(7, master, regular), 1);
    EXPECT_EQ(master, 20u);
    EXPECT_EQ(regular, 21u);
    EXPECT_THROW(support.FindLayerMapping(kNone, master, regular), BadParameter);

    EXPECT_EQ(support.AddMasterSpreadMapping(3, 4, 5), 1);
    EXPECT_EQ(support.AddMasterSpreadMapping(3, 4, 5), 1);
    EXPECT_THROW(support.AddMasterSpreadMapping(3, 4, 6), Exception);
    EXPECT_THROW(support.AddMasterSpreadMapping(kNone, 4, 5), BadParameter);

    EXPECT_EQ(support.AddMasterPageMapping(30, 31), 1);
    uint32_t first = 0;
    EXPECT_EQ(support.FindMasterPageMapping(31, first), 1);
    EXPECT_EQ(first, 30u);
    // Re-adding looks the first value up among the second ones.
    EXPECT_EQ(support.AddMasterPageMapping(31, 30), 1);
    // 31 is already held as a second value whose first is 30. The pair (31, 30) agrees with that
    // and is accepted, while 99 contradicts it.
    EXPECT_THROW(support.AddMasterPageMapping(31, 99), Exception);
    EXPECT_THROW(support.AddMasterPageMapping(kNone, 1), BadParameter);
}

TEST(PageMaps, PagesAreFoundByNumberFromTheFirstPageNumber) {
    SupportScope scope;
    TS65Support& support = scope.support();
    // SetPublicationRecord gets a bare pointer without a length, so the buffer has the full record
    // size even though one byte matters here.
    std::vector<uint8_t> publication(TS65Support::kPublicationRecordSize, 0);
    publication[52] = 5;  // the first page is number 5
    support.SetPublicationRecord(publication.data());
    for (uint32_t page : {100u, 101u, 102u}) support.AddPage(page);
    EXPECT_THROW(support.AddPage(kNone), BadParameter);
    // The place in the page list is the number less the first page number: 7 - 5 = 2 gives the
    // third page, 102. Number 8 gives 3, past the three pages, and 4 and 0 lie below the first;
    // these miss and set the page to kNone.
    const struct {
        uint32_t number;
        uint16_t found;
        uint32_t page;
    } kCases[] = {{4, 0, kNone}, {5, 1, 100}, {7, 1, 102}, {8, 0, kNone}, {0, 0, kNone}};
    for (const auto& c : kCases) {
        uint32_t page = 0;
        EXPECT_EQ(support.FindPageByNumber(c.number, page), c.found) << c.number;
        EXPECT_EQ(page, c.page) << c.number;
    }
}

TEST(SupportLists, StoriesObjectsAndPairsAnswerTheirFirstMatch) {
    SupportScope scope;
    TS65Support& support = scope.support();
    support.AddStoryMapping({1, 2, 3, 4, 5});
    support.AddStoryMapping({9, 2, 3, 8, 8});
    // Replaces the second entry, which had the same search values 2 and 3 as the first. After
    // this, 7 and 8 find the new entry, with 9 as its tid and 10 as its rid, and index 2 is still
    // outside the list.
    EXPECT_EQ(support.SetStoryMapping({6, 7, 8, 9, 10}, 1), 1);
    EXPECT_EQ(support.SetStoryMapping({0, 0, 0, 0, 0}, 2), 0);  // outside the table
    uint32_t parent = 0, rid = 0, index = 0;
    uint16_t tid = 0;
    EXPECT_EQ(support.FindStoryMapping(2, 3, parent, tid, rid, index), 1);
    EXPECT_EQ(parent, 1u);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(support.FindStoryMapping(7, 8, parent, tid, rid, index), 1);
    EXPECT_EQ(tid, 9);
    EXPECT_EQ(rid, 10u);
    EXPECT_THROW(support.FindStoryMapping(kNone, 3, parent, tid, rid, index), BadParameter);
    tsmodule::StoryMapping mapping{};
    EXPECT_EQ(support.GetStoryMapping(2, mapping), 0);

    EXPECT_THROW(support.AddHcmObjectMapping(1, 0, 0), BadParameter);
    // The middle value is the answer and the outer two are the search key: 1 with 2 gives 50,
    // while 1 with 3 misses.
    support.AddHcmObjectMapping(1, 50, 2);
    uint32_t element = 0;
    EXPECT_EQ(support.FindHcmObjectMapping(1, 2, element), 1);
    EXPECT_EQ(element, 50u);
    EXPECT_EQ(support.FindHcmObjectMapping(1, 3, element), 0);
    EXPECT_THROW(support.FindHcmObjectMapping(0, 2, element), BadParameter);

    // Stored as element and then topic but searched by topic, so 9 gives 60. Topic 0 is refused as
    // invalid, not reported as a miss.
    support.AddIndexTopicMapping(60, 9);
    EXPECT_EQ(support.FindIndexTopic(9, element), 1);
    EXPECT_EQ(element, 60u);
    EXPECT_THROW(support.FindIndexTopic(0, element), BadParameter);

    support.AddObjectLink(4, 40);
    // A second link under the same key is kept out of the answer: looking up 4 still gives 40. The
    // miss on 5 overwrites `value` with kNone, so a caller cannot mistake the old 40 for a result.
    support.AddObjectLink(4, 41);
    uint32_t value = 0;
    EXPECT_EQ(support.FindObjectLink(4, value), 1);
    EXPECT_EQ(value, 40u);
    EXPECT_EQ(support.FindObjectLink(5, value), 0);
    EXPECT_EQ(value, kNone);

    // The two pair lists are separate: 8 was added to the second alone, so looking it up in the
    // first gives kNone. These lookups return the value itself, with no separate found flag.
    support.AddDrawingObjectPair(70, 7);
    support.AddDOSourcePair(80, 8);
    EXPECT_EQ(support.LookupDrawingObjectPair(7), 70u);
    EXPECT_EQ(support.LookupDrawingObjectPair(8), kNone);
    EXPECT_EQ(support.LookupDOSourcePair(8), 80u);
}

TEST(SupportLists, ColourKeysAndStyleNamesRefuseWhatDoesNotFit) {
    SupportScope scope;
    TS65Support& support = scope.support();
    // Keys 1000 to 1255 fill the 256 places. The next one is turned away with 0 and no exception,
    // and the last accepted key can still be found.
    for (uint32_t i = 0; i < 256; ++i) ASSERT_EQ(support.AddColorKey(1000 + i), 1);
    EXPECT_EQ(support.AddColorKey(5000), 0);
    EXPECT_EQ(support.HasColorKey(1255), 1);
    EXPECT_EQ(support.HasColorKey(5000), 0);

    // 255 characters are the longest name accepted; one more is refused, not shortened.
    EXPECT_EQ(support.AddParaStyleName(std::string(255, 'a').c_str(), 1), 1);
    EXPECT_EQ(support.AddParaStyleName(std::string(256, 'b').c_str(), 2), 0);

    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    // This overload takes over the string it is given, accepted or not, so the caller must not
    // delete it. The refused 300-character name tests the case that would leak most easily.
    EXPECT_EQ(support.AddParaStyleName(new CMVString("Body", 32), 3), 1);
    EXPECT_EQ(support.AddParaStyleName(new CMVString(std::string(300, 'c').c_str(), 32), 4), 0);
    // The list moved to one larger block; neither string is left.
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
    support.AddParaStyleName("TOC Body", 5);
    uint32_t toc = 0;
    // Style 3 is "Body", so the search is for "TOC Body", which is style 5. This also shows that
    // the name handed over as a pointer was stored.
    EXPECT_EQ(support.FindTOCStyle(3, toc), 1);
    EXPECT_EQ(toc, 5u);
}

TEST(SupportLists, TheTableOfContentsStyleTakesTheDocumentsPrefix) {
    const struct {
        uint16_t version;
        uint32_t answer;
    } kCases[] = {{0x0632, 11}, {0x8632, 12}};
    // The two versions differ in their top bit alone. Both prefixed names are present in both
    // runs, so the answer, 11 or 12, shows which prefix the open document's version selected.
    for (const auto& c : kCases) {
        SupportScope scope;
        ASSERT_EQ(scope.open(new VersionedReader({tableOf(24, 16, 1)}, c.version)), 0);
        TS65Support& support = scope.support();
        support.AddParaStyleName("Heading", 10);
        support.AddParaStyleName("TOC Heading", 11);
        support.AddParaStyleName("\x96\xDA\x8E\x9F-Heading", 12);
        uint32_t toc = 0;
        EXPECT_EQ(support.FindTOCStyle(10, toc), 1) << std::hex << c.version;
        EXPECT_EQ(toc, c.answer);
        EXPECT_EQ(support.FindTOCStyle(11, toc), 0);  // no "TOC TOC Heading"
        EXPECT_EQ(support.FindTOCStyle(99, toc), 0);
    }
}

TEST(SupportLists, ColoursMatchOnTheComponentsOfTheirModel) {
    SupportScope scope;
    TS65Support& support = scope.support();
    tsmodule::ColourEntry rgb{"Red", tsmodule::kRGBModel, {65535, 0, 0, 7}, 40};
    tsmodule::ColourEntry cmyk{"Ink", 1, {1, 2, 3, 4}, 41};
    support.AddAttributeSet(rgb);
    support.AddAttributeSet(cmyk);
    // Name and model must match exactly: a trailing space or another model is enough to miss. The
    // RGB model compares three components, so 999 in place of 7 still matches, while model 1
    // compares four, so 5 in place of 4 does not. The element in a query is 0 and plays no part.
    const struct {
        tsmodule::ColourEntry query;
        uint32_t element;
    } kCases[] = {
        {{"Red", tsmodule::kRGBModel, {65535, 0, 0, 999}, 0}, 40},  // the fourth is ignored
        {{"Red", tsmodule::kRGBModel, {65535, 0, 1, 7}, 0}, kNone},
        {{"Red", 1, {65535, 0, 0, 7}, 0}, kNone},
        {{"Ink", 1, {1, 2, 3, 4}, 0}, 41},
        {{"Ink", 1, {1, 2, 3, 5}, 0}, kNone},
        {{"Ink ", 1, {1, 2, 3, 4}, 0}, kNone},
    };
    for (const auto& c : kCases) {
        uint32_t element = 0;
        EXPECT_EQ(support.FindAttributeSet(c.query, element), c.element != kNone ? 1 : 0) << c.query.name;
        EXPECT_EQ(element, c.element) << c.query.name;
    }
}

TEST(SupportLists, InlineGraphicsGiveACopyOfTheirPositions) {
    SupportScope scope;
    TS65Support& support = scope.support();
    // Both graphics have key 3 and both count. A lookup by key gives the first, 30 with its three
    // positions, while GetInlineGraphicKey goes by place in the list, so place 1 exists and place
    // 2 is past the end.
    support.AddInlineGraphic(3, 30, {1, 2, 3});
    support.AddInlineGraphic(3, 31, {9});
    uint16_t key = 0;
    EXPECT_EQ(support.GetInlineGraphicCount(), 2u);
    EXPECT_EQ(support.GetInlineGraphicKey(1, key), 1);
    EXPECT_EQ(key, 3);
    EXPECT_EQ(support.GetInlineGraphicKey(2, key), 0);
    uint32_t value = 0;
    tsmodule::ModuleVector<uint32_t> positions;
    EXPECT_EQ(support.FindInlineGraphic(3, value, positions), 1);
    EXPECT_EQ(value, 30u);
    EXPECT_EQ(positions, (tsmodule::ModuleVector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(support.FindInlineGraphic(4, value, positions), 0);
}

TEST(SupportLists, CloseEmptiesEveryMap) {
    SupportScope scope;
    ASSERT_EQ(scope.open(new MemoryTSReader({tableOf(24, 16, 1)})), 0);
    TS65Support& support = scope.support();
    // Puts at least one entry in each list checked below, since a list that was empty from the
    // start would pass without Close doing anything.
    support.AddRecordMapping({0, 0}, MVID_MVType(1, 1));
    support.AddLayerMapping(1, 0, 2, 3);
    support.AddMasterSpreadMapping(1, 2, 3);
    support.AddMasterPageMapping(1, 2);
    support.AddPage(1);
    support.AddStoryMapping({1, 2, 3, 4, 5});
    support.AddHcmObjectMapping(1, 2, 3);
    support.AddIndexTopicMapping(1, 2);
    support.AddObjectLink(1, 2);
    support.AddDrawingObjectPair(1, 2);
    support.AddDOSourcePair(1, 2);
    support.AddParaStyleName("A", 1);
    support.AddParaStyleName("TOC A", 2);
    support.AddColorKey(1);
    support.AddInlineGraphic(1, 2, {3});
    support.AddAttributeSet({"C", 1, {1, 1, 1, 1}, 5});

    support.Close();

    MVID_MVType identifier;
    uint32_t a = 0, b = 0, c = 0;
    uint16_t t = 0;
    tsmodule::StoryMapping story{};
    EXPECT_EQ(support.FindMappingByRIX({0, 0}, identifier), 0);
    EXPECT_EQ(support.FindLayerMapping(1, a, b), 0);
    // Emptiness is shown through an add here: had (1, 2, 3) survived, this pair for the same key
    // would raise.
    EXPECT_EQ(support.AddMasterSpreadMapping(1, 5, 5), 1);  // no contradiction left
    EXPECT_EQ(support.FindMasterPageMapping(2, a), 0);
    EXPECT_EQ(support.FindPageByNumber(0, a), 0);
    EXPECT_EQ(support.GetStoryMapping(0, story), 0);
    EXPECT_EQ(support.FindStoryMapping(2, 3, a, t, b, c), 0);
    EXPECT_EQ(support.FindHcmObjectMapping(1, 3, a), 0);
    EXPECT_EQ(support.FindIndexTopic(2, a), 0);
    EXPECT_EQ(support.FindObjectLink(1, a), 0);
    EXPECT_EQ(support.LookupDrawingObjectPair(2), kNone);
    EXPECT_EQ(support.LookupDOSourcePair(2), kNone);
    // "A" and "TOC A" were both stored, so before Close this lookup would have found 2.
    EXPECT_EQ(support.FindTOCStyle(1, a), 0);
    EXPECT_EQ(support.HasColorKey(1), 0);
    EXPECT_EQ(support.GetInlineGraphicCount(), 0u);
    EXPECT_EQ(support.FindAttributeSet({"C", 1, {1, 1, 1, 1}, 0}, a), 0);
}

// Random reads through the file interface of a small document: whatever the
// address, count and mix of RID and RIX, nothing crashes and nothing stays
// allocated once the document is closed.
TEST(FileInterfaceScan, RandomAddressesNeverCrashOrLeak) {
    SupportScope scope;
    void* record = nullptr;
    ASSERT_EQ(scope.open(new MemoryTSReader({tableOf(24, 64, 5), tableOf(30, 12, 40), tableOf(31, 1, 300)})),
              0);
    scope.file().GetRecord({0, 0, kNone, 0}, record);  // the shared buffer lives until unload
    const uint32_t blocks = mvhost::MemoryLiveBlocks();

    // The values crowd the edges of the three tables of 5, 40 and 300 records. With 300 records
    // the last RIX is 299 and 300 is one past it; table 3 does not exist, and kNoTID and kNone
    // stand for missing parts of an address.
    const support_testing::ScanChoices choices{{0, 1, 2, 3, kNoTID},
                                               {kNone, 0, 1, 5, 39, 40, 301},
                                               {kNone, 0, 1, 4, 39, 299, 300},
                                               {0, 1, 2, 40, 300, 0x10000, kNone}};
    const uint32_t kCalls = testing_support::testDepth(3000u, 30000u);
    const auto tally = support_testing::scanFileInterface(scope.file(), choices, kCalls, 53);
    // Both outcomes must occur, or a scan in which the interface refused everything would pass
    // without reading a record.
    EXPECT_GT(tally.succeeded, 0u);
    EXPECT_GT(tally.refused, 0u);
    // The scope is still alive here, so the shared buffer is in both counts and what is compared
    // is the document's own memory.
    scope.support().Close();
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
}

}  // namespace
