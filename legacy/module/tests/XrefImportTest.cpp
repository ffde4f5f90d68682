// Random hyper-content entries beside random index topics, cross-references
// and story markers, imported whole through the reader linked in: none may
// crash, hang, or leave an element, a block or a table cursor behind.
#include "ImportWatchdog.h"
#include "MemoryImport.h"
#include "RecordFields.h"
#include "marvosa/inspect/MVHost.h"
#include "support/TestDepth.h"
#include "testing/SupportTesting.h"
#include "tsfixture/FixtureDocument.h"
#include "tsfixture/FixtureWriter.h"
#include "tsfixture/MemoryTables.h"
#include "tsfixture/PublicationSkeleton.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TableCursor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using recovery_testing::MemoryTSReader;
using namespace memory_import;
using namespace record_fields;

// The limits at the end of the test are fractions of this number, so they scale with the depth
// chosen.
const uint32_t kImports = testing_support::testDepth(400u, 20000u);
// The two stories get the ids 0x61 and 0x62, and the hyper-content entries draw from the same
// pair, so some of them name a story that exists.
constexpr uint32_t kFirstStory = 0x61;
// The marker at position n of either story's table gets the id 0x700 + n. A table has at most 13
// markers, so the highest id is 0x70C.
constexpr uint32_t kFirstMarker = 0x700;
constexpr uint32_t kFirstObject = 0x101;
constexpr uint32_t kTopicKeys = 12;
constexpr uint16_t kNoTable = 0xFFFF;

// The source of all chance in one import. The seed fixes the whole sequence, so the seed printed
// by a failure builds the same document again; an added or dropped draw shifts every later one and
// gives other documents for the same seeds.
class Dice {
public:
    explicit Dice(uint32_t seed) : random_(seed) {}
    // n must not be 0, since the remainder by 0 is undefined.
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(random_() % n); }
    uint32_t any() { return static_cast<uint32_t>(random_()); }
    bool oneIn(uint32_t n) { return below(n) == 0; }
    std::vector<uint8_t> bytes(size_t size) {
        std::vector<uint8_t> made(size);
        for (uint8_t& byte : made) byte = static_cast<uint8_t>(random_());
        return made;
    }

private:
    std::mt19937 random_;
};

// Topic keys come from a small set, so that markers and cross-references
// find topics, with now and then 0 or any word.
uint32_t topicKey(Dice& dice) {
    if (dice.oneIn(8)) return dice.oneIn(2) ? 0 : dice.any();
    // Keys run from 1 to 12 while a topic table can hold 15 records, so two topics may share a
    // key.
    return 1 + dice.below(kTopicKeys);
}

std::string randomName(Dice& dice) {
    static const char* const kNames[] = {"{DBF:orders}", "{IMG::photo}", "{DBF}", "{IMG:}", "x{DBF:a}", "", "link"};
    if (dice.oneIn(6)) {
        // A name that fills its field without a closing zero.
        std::string full(256, 'n');
        // Drawing from 1 to 255 leaves zero out, so no byte within the 256 can end the name early.
        for (char& c : full) c = static_cast<char>(1 + dice.below(255));
        return full;
    }
    return kNames[dice.below(std::size(kNames))];
}

std::vector<tsfixture::HyperContentRecord> randomEntries(Dice& dice) {
    static const char* const kTypes[] = {"URLE", "PUBI", "PUBE", "STOR", "HYPL", "HYPX"};
    static const uint32_t kKinds[] = {0, 33, 33, 1, 4, 7};
    // From 0 to 13 records, so the empty list is tried as well.
    std::vector<tsfixture::HyperContentRecord> records(dice.below(14));
    for (auto& record : records) {
        // One record in ten gets a length of its own: half of these from 0 to 319, half from 304
        // to 343. The others keep the length the record type starts with.
        if (dice.oneIn(10)) record.length = dice.oneIn(2) ? dice.below(320) : 304 + dice.below(40);
        // At most 13 records share 24 identifiers and 0, so duplicates turn up.
        record.identifier = dice.oneIn(5) ? 0 : 1 + dice.below(24);
        record.type = kTypes[dice.below(std::size(kTypes))];
        record.kind = dice.oneIn(10) ? dice.any() : kKinds[dice.below(std::size(kKinds))];
        const uint32_t first = dice.below(4);
        // A quarter name one of the two stories, a quarter an id from 0x101 to 0x104, and the
        // remaining half are any word.
        record.first = first == 0 ? kFirstStory + dice.below(2) : first == 1 ? kFirstObject + dice.below(4) : dice.any();
        // Three in four fall in 0x700 to 0x70D. Whether such an id finds a marker depends on how
        // many the tables got; 0x70D lies past the longest table.
        record.second = dice.oneIn(4) ? dice.any() : kFirstMarker + dice.below(14);
        record.name = randomName(dice);
    }
    return records;
}

// The skeleton's lists, a topic table, a cross-reference table and two
// stories with marker tables, all of random records: group sizes of 0,
// negative and past the table, texts without a zero, markers of every kind
// and length.
MemoryTSReader* randomIndexDocument(Dice& dice) {
    tsfixture::FixtureDocument skeleton;
    const size_t root = tsfixture::addPublicationSkeleton(skeleton);
    std::vector<MemoryTSReader::Table> tables = memoryTables(tsfixture::tableContents(skeleton));
    // Each record starts as random bytes and fill then sets chosen fields, so whatever fill leaves
    // alone stays random. With a count of 0 fill is not called, which is why the story table can
    // pass an empty one.
    const auto add = [&](uint8_t tableClass, uint32_t size, uint32_t count,
                         const std::function<void(uint8_t*, uint32_t)>& fill) {
        MemoryTSReader::Table table;
        table.tableClass = tableClass;
        table.recordSize = size;
        for (uint32_t at = 0; at < count; ++at) {
            table.records.push_back(dice.bytes(size));
            fill(table.records.back().data(), at);
        }
        tables.push_back(std::move(table));
        return static_cast<uint16_t>(tables.size() - 1);
    };
    const uint16_t topics = add(31, 62, dice.below(16), [&](uint8_t* r, uint32_t) {
        static const int16_t kSizes[] = {0, -1, -32768, 1, 1, 2, 3, 32767};
        // Keeps the value within 0 to 15. The mask 0xE clears the lowest bit three times in four,
        // so that bit is set in about one topic in eight.
        setU16(r, 0, static_cast<uint16_t>(dice.any() & (dice.oneIn(4) ? 0xF : 0xE)));
        // One topic in six keeps a random size. 32767 reaches past the end of any topic table made
        // here, which has 15 records at most.
        if (!dice.oneIn(6)) setS16(r, 2, kSizes[dice.below(std::size(kSizes))]);
        // Puts a zero somewhere in bytes 6 to 57, short of the key at 58. One topic in four is
        // left to chance and may have no zero there.
        if (!dice.oneIn(4)) r[6 + dice.below(52)] = 0;
        setU32(r, 58, topicKey(dice));
    });
    const uint16_t references = add(32, 14, dice.below(10), [&](uint8_t* r, uint32_t) {
        // Both keys come from the topics' small set, so a reference may join two topics, name one
        // twice, or name a key no topic has.
        setU32(r, 0, topicKey(dice));
        setU32(r, 4, topicKey(dice));
    });
    std::vector<uint16_t> markerTables;
    for (uint32_t story = 0; story < 2; ++story) {
        markerTables.push_back(add(33, 28, dice.below(14), [&](uint8_t* r, uint32_t at) {
            if (!dice.oneIn(8)) setU16(r, 0, static_cast<uint16_t>(dice.below(6)));
            if (!dice.oneIn(4)) r[2] = r[3] = 1;
            setU32(r, 8, topicKey(dice));
            if (dice.oneIn(3)) setU32(r, 12, dice.oneIn(2) ? 0xFFFFFFFF : dice.below(3));
            // Both stories count from the same first id, so a marker id alone does not tell which
            // story it belongs to.
            setU32(r, 24, kFirstMarker + at);
        }));
    }
    // Added empty so that its id is known now; its two records follow once the tables they name
    // exist.
    const uint16_t stories = add(26, 40, 0, {});
    for (uint32_t story = 0; story < 2; ++story) {
        const uint32_t rid = kFirstStory + story;
        const uint32_t length = 1 + dice.below(30);
        const uint16_t text = add(13, 1, length, [](uint8_t* r, uint32_t) { r[0] = 'a'; });
        const uint16_t characters = add(28, 38, 1, [&](uint8_t* r, uint32_t) {
            // Zeroed, unlike the random tables above, and given the same length as the text table,
            // as is the paragraph record below.
            std::fill(r, r + 38, 0);
            setU16(r, 0, static_cast<uint16_t>(length));
        });
        const uint16_t paragraphs = add(11, 92, 1, [&](uint8_t* r, uint32_t) {
            std::fill(r, r + 92, 0);
            setU16(r, 0, static_cast<uint16_t>(length));
            setU32(r, 6, 0xFFFFFFFF);
        });
        // The block table names the story now and then; the details table
        // is there or not.
        const uint16_t blocks = add(27, 24, dice.below(4), [&](uint8_t* r, uint32_t) {
            setU32(r, 20, dice.oneIn(2) ? rid : dice.below(4));
        });
        const uint16_t details = add(1, 8, dice.below(3), [](uint8_t*, uint32_t) {});
        // Filled with 0xFF, so every table field not set below reads as kNoTable.
        std::vector<uint8_t> record(40, 0xFF);
        setU16(record.data(), 0, blocks);
        setU16(record.data(), 2, dice.oneIn(4) ? kNoTable : details);
        setU16(record.data(), 4, text);
        setU16(record.data(), 6, characters);
        setU16(record.data(), 8, paragraphs);
        setU16(record.data(), 14, dice.oneIn(6) ? kNoTable : markerTables[story]);
        setU32(record.data(), 36, rid);
        // The table is looked up by index each time, because add can move the vector's storage and
        // a reference kept from before would dangle.
        tables[stories].records.push_back(std::move(record));
    }
    uint8_t* publication = tables[root].records[0].data();
    setU16(publication, 6, stories);
    // Besides no table at all, this sometimes gives 0x7777, an id that none of the tables added
    // here has.
    setU16(publication, 32, dice.oneIn(8) ? kNoTable : dice.oneIn(16) ? 0x7777 : topics);
    setU16(publication, 34, dice.oneIn(8) ? kNoTable : references);
    setU32(publication, 36, dice.oneIn(3) ? dice.any() : kFirstStory + dice.below(2));
    return new MemoryTSReader(std::move(tables));
}

// Every seed writes a small file that carries only the entries, and queues the random tables with
// the opener as the document for the next import. The queueing has to come before runImport. One
// options object and one path serve all rounds, so each file replaces the one before.
TEST(XrefImport, RandomEntriesTopicsAndMarkersEndCleanly) {
    const OpenerScope opener;
    const testing_support::TempDir folder(L"random-xref");
    mvhost::ImportOptions options = inProcessImport(folder);
    ImportWatchdog watchdog;
    uint32_t reachingTopics = 0, reachingEntries = 0, reachingCrossReferences = 0, reachingLinks = 0;
    for (uint32_t seed = 1; seed <= kImports; ++seed) {
        Dice dice(seed);
        tsfixture::FixtureDocument file;
        file.rawMainStream = "not read: the opener hands out the document";
        file.entries.push_back({tsfixture::kObjectListPath, tsfixture::objectListBytes(randomEntries(dice))});
        tsfixture::writeFixture(file, options.document);
        support_testing::openNext(randomIndexDocument(dice));
        watchdog.starting(seed);
        const std::string dump = mvhost::runImport(options);
        // Has to come before the count of live blocks below, which must be 0.
        tsmodule::releaseRecordBuffer();
        if (contains(dump, " IndexTopic#")) ++reachingTopics;
        if (contains(dump, " IndexEntry#")) ++reachingEntries;
        if (contains(dump, "GetIsCrossReference = bool16 1")) ++reachingCrossReferences;
        if (contains(dump, " Hyperlink#")) ++reachingLinks;
        // The asserts stop the loop at the first seed that leaves something behind, so the counts
        // of one import are not blamed on a later one.
        ASSERT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << seed << "\n" << dump;
        ASSERT_EQ(mvhost::MemoryLiveBlocks(), 0u) << seed;
        ASSERT_EQ(TableCursor::OpenCount(), 0u) << seed;
    }
    // These keep the test from passing on documents that are turned away early: with 400 imports,
    // more than 200 must reach topics, 100 entries, 20 cross-references and 200 links.
    EXPECT_GT(reachingTopics, kImports / 2);
    EXPECT_GT(reachingEntries, kImports / 4);
    EXPECT_GT(reachingCrossReferences, kImports / 20);
    EXPECT_GT(reachingLinks, kImports / 2);
}

}  // namespace
