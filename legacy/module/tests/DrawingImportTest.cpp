// Random drawing objects imported whole through the reader linked in, over
// documents held in memory that the file interface's opener hands out.
#include "MemoryImport.h"
#include "RecordFields.h"
#include "marvosa/inspect/MVHost.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/PublicationSkeleton.h"
#include "tsmodule/DrawingObjectRecord.h"
#include "tsmodule/FSINTF.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using recovery_testing::MemoryTSReader;
using namespace memory_import;
using namespace drawing_object;
using record_fields::setU16;
using record_fields::setU32;
using record_fields::u16;
using record_fields::u32;

// Record id of the single story that randomDrawings adds. About a third of the objects name it
// together with a block number, so that lookups of text blocks also get past the story.
constexpr uint32_t kStory = 0x61;

// The skeleton's regular page, pasteboard, frame contents, transformations
// and a story with inline graphics, all of random records: every kind and
// kinds no record should have, RIDs naming the object itself or anything,
// vertex and member walks past their tables.
MemoryTSReader* randomDrawings(std::mt19937& random) {
    // Each add returns the index of its new table, and the table words written further down hold
    // these indices. The return statement moves the tables into the reader, so nothing can be
    // added after it.
    SkeletonTables skeleton;
    std::vector<MemoryTSReader::Table>& tables = skeleton.tables;
    uint8_t* publication = skeleton.publication();
    const auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
    const auto add = [&](uint8_t tableClass, uint32_t size) { return skeleton.add(tableClass, size); };
    const uint16_t transformations = add(40, kTransformationSize);
    const uint16_t vertices = add(1, 4);
    // A transformation's id is the last four bytes of its record. Those bytes are random here, so
    // ids are read back from the finished records before an object can name one that exists.
    const auto rids = [&](uint16_t tid) {
        std::vector<uint32_t> known;
        for (const auto& record : tables[tid].records) known.push_back(u32(record.data(), record.size() - 4));
        return known;
    };
    // Makes 0 to 11 records. An empty table is one of the cases, and some() then has no existing
    // id to give.
    for (uint32_t i = below(12); i > 0; --i) {
        std::vector<uint8_t> record(kTransformationSize);
        for (uint8_t& byte : record) byte = static_cast<uint8_t>(random());
        // Two records in three keep a random first field. The rest get a value below 720000 or,
        // one time in five, 0xFFFEA070, which is -90000 read as signed.
        if (below(3) == 0) setU32(record.data(), 0, below(5) == 0 ? 0xFFFEA070 : below(720000));
        tables[transformations].records.push_back(std::move(record));
    }
    for (uint32_t i = below(8); i > 0; --i) {
        std::vector<uint8_t> record(4);
        for (uint8_t& byte : record) byte = static_cast<uint8_t>(random());
        tables[vertices].records.push_back(std::move(record));
    }
    constexpr uint8_t kKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 200};
    // Fills the record with random bytes first and then lays chosen fields over them, so whatever
    // is not overwritten stays arbitrary. Most overrides depend on a draw themselves, which keeps
    // wild values in those fields too. The pointer needs kSize writable bytes; for an inline
    // graphic it points inside a larger record.
    const auto object = [&](uint8_t* r, uint32_t rid, const std::vector<uint32_t>& neighbours) {
        for (uint32_t at = 0; at < kSize; ++at) r[at] = static_cast<uint8_t>(random());
        r[kKind] = kKinds[below(std::size(kKinds))];
        if (below(2) == 0) r[1] = 0;
        const auto some = [&](const std::vector<uint32_t>& from) {
            // The empty list has to be caught here, because below(0) in the last return would
            // divide by zero.
            if (from.empty() || below(4) == 0)
                return below(2) == 0 ? kNoRID : static_cast<uint32_t>(random());
            return from[below(static_cast<uint32_t>(from.size()))];
        };
        setU32(r, kTransformationRID, some(rids(transformations)));
        // This field has 16 bits, so a chosen id keeps just its lower half and may no longer name
        // the record it came from.
        setU16(r, kGroupTransformationRID, static_cast<uint16_t>(some(rids(transformations))));
        if (below(2) == 0) setU16(r, kVertexTable, below(3) == 0 ? kNoTable : vertices);
        if (below(2) == 0) setU16(r, kWrapVertexTable, below(3) == 0 ? kNoTable : vertices);
        if (below(4) == 0) setU16(r, kGroupMark, kGroupOpening);
        if (below(2) == 0) setU32(r, kStoryRID, some(neighbours));
        // Now and then a text block of the story, found or not.
        if (below(3) == 0) {
            setU32(r, kStoryRID, kStory);
            // Asks for block 0 to 3, while the hole table made further down holds 0 to 2, so block
            // 3 has no hole record.
            setU32(r, kTextBlockIdentifier, below(4));
        }
        // Owners and frame contents naming the object itself, or a neighbour.
        if (below(2) == 0) setU32(r, kOwnerRID, below(2) == 0 ? rid : some(neighbours));
        if (below(2) == 0) setU32(r, kFrameContentRID, below(3) == 0 ? rid : some(neighbours));
        // Bits 0, 4 and 6 vary in each object; bit 1 can be set in about a quarter of them.
        setU16(r, kFrameFlags, static_cast<uint16_t>(random() & (below(4) == 0 ? 0x0053 : 0x0051)));
        // The kind stays whole in the low byte. Bit 13 may join it, and in about a quarter of the
        // objects bit 12 as well: kind 4 becomes 0x0004 or 0x2004, more rarely 0x1004 or 0x3004.
        setU16(r, 0, static_cast<uint16_t>(r[kKind] | (random() & (below(4) == 0 ? 0x3000 : 0x2000))));
        setU32(r, kRID, rid);
    };
    // All ids are chosen before the first record is filled, so a record can name one that comes
    // after it as well as one before.
    const auto objects = [&](uint32_t count) {
        const uint16_t tid = add(25, kSize);
        std::vector<uint32_t> known;
        // known.size() equals i here, so record 3 gets id 3 or 0x103. Ids differ within a list but
        // recur between lists, which lets an id drawn from a page's objects also match one in the
        // frame content table.
        for (uint32_t i = 0; i < count; ++i) known.push_back(below(4) == 0 ? known.size() : 0x100 + i);
        for (uint32_t i = 0; i < count; ++i) {
            std::vector<uint8_t> record(kSize);
            object(record.data(), known[i], known);
            tables[tid].records.push_back(std::move(record));
        }
        return tid;
    };
    setU16(publication, kTransformationTableWord, transformations);
    setU16(publication, kFrameContentTableWord, objects(below(6)));
    setU16(publication, kPasteboardTableWord, objects(below(10)));
    const uint16_t regularPages = u16(publication, 2);
    setU16(tables[regularPages].records[0].data(), 2, objects(below(16)));
    // A story whose text holds inline-graphic markers, and its inline graphics.
    const uint16_t stories = add(26, 40);
    // Words not set below keep 0xFFFF; zero would be the index of an existing table.
    std::vector<uint8_t> story(40, 0xFF);
    const uint16_t text = add(13, 1);
    const uint32_t length = 1 + below(40);
    // 17 is the marker written \x11 in kDrawings. Markers and inline records are counted
    // independently, so either may run out first.
    for (uint32_t i = 0; i < length; ++i)
        tables[text].records.push_back({static_cast<uint8_t>(below(3) == 0 ? 17 : 'a')});
    const uint16_t characters = add(28, 38);
    const uint16_t paragraphs = add(11, 92);
    // One run of each sort spans the whole text, so its length agrees with the number of text
    // records.
    for (const uint16_t runs : {characters, paragraphs}) {
        std::vector<uint8_t> run(tables[runs].recordSize, 0);
        setU16(run.data(), 0, static_cast<uint16_t>(length));
        if (runs == paragraphs) setU32(run.data(), 6, kNoRID);
        tables[runs].records.push_back(std::move(run));
    }
    const uint16_t inlines = add(25, kInlineSize);
    for (uint32_t i = below(8); i > 0; --i) {
        std::vector<uint8_t> record(kInlineSize);
        for (uint8_t& byte : record) byte = static_cast<uint8_t>(random());
        // Without neighbours, the story, owner and content fields hold the object's own id, no id,
        // kStory or a random number.
        object(record.data() + kInlineObject, 0x200 + i, {});
        tables[inlines].records.push_back(std::move(record));
    }
    const uint16_t holes = add(27, 24);
    for (uint32_t block = 0; block < 3; ++block) {
        std::vector<uint8_t> hole(24, 0);
        setU32(hole.data(), 20, block);
        tables[holes].records.push_back(std::move(hole));
    }
    setU16(story.data(), 0, holes);
    setU16(story.data(), 4, text);
    setU16(story.data(), 6, characters);
    setU16(story.data(), 8, paragraphs);
    setU16(story.data(), 12, inlines);
    setU32(story.data(), 36, kStory);
    tables[stories].records.push_back(std::move(story));
    setU16(publication, 6, stories);
    return new MemoryTSReader(std::move(tables));
}

// The loop counter is the seed, so the number printed with a failure is enough to build that
// document again.
TEST(DrawingImport, RandomDrawingObjectsEndCleanly) {
    const uint32_t kImports = testing_support::testDepth(500u, 25000u);
    // These counts keep the test from passing on documents that are all rejected early. With 500
    // imports, more than 250 must reach shapes and the pasteboard, and more than 25 groups and
    // inline graphics.
    uint32_t reachingShapes = 0, reachingGroups = 0, reachingInline = 0, reachingPasteboard = 0;
    for (uint32_t seed = 0; seed < kImports; ++seed) {
        std::mt19937 random(seed);
        const std::string dump = importDocument(randomDrawings(random));
        // The leading space and the # make the whole type name match, so a longer name that
        // contains "Line" is not counted.
        if (contains(dump, " Rectangle#") || contains(dump, " Ellipse#") || contains(dump, " Line#"))
            ++reachingShapes;
        if (contains(dump, " Group#")) ++reachingGroups;
        if (contains(dump, " InlineDrawingObject#")) ++reachingInline;
        if (contains(dump, " PasteboardDrawingObjectList#")) ++reachingPasteboard;
        ASSERT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << seed << "\n" << dump;
        ASSERT_EQ(mvhost::MemoryLiveBlocks(), 0u) << seed;
    }
    EXPECT_GT(reachingShapes, kImports / 2);
    EXPECT_GT(reachingGroups, kImports / 20);
    EXPECT_GT(reachingInline, kImports / 20);
    EXPECT_GT(reachingPasteboard, kImports / 2);
}

// Drawing objects of every kind that makes an element, with the text, frame
// content, transformation, vertices and inline graphic they refer to.
constexpr char kDrawings[] = R"(
publication
set stories storyList
set regularPages pages
set table44 turns
set table2458 contents
table 5 label=pages
record named
set drawingObjects objects
table 26 label=storyList
record named rid=0x51
set holes holes
set text text
set characterRuns characterRuns
set paragraphRuns paragraphRuns
set inlineGraphics inlines
table 27 label=holes
record named rid=900
record named rid=901
table 13 label=text
bytes "Two\x11\x0D"
table 28 label=characterRuns
record named
set length 5
table 11 label=paragraphRuns
record named
set length 5
table 18 label=inlines
record named
set object.kind 5
set object.rid 0x301
table 40 label=turns
record named rid=0x401
set rotation 30000
set extent.right 500
set extent.bottom 300
table 17 label=vertices
record named
set x 100
record named
set y 200
table 25 label=contents
record named rid=0x201
set kind 1
set story 0x51
set textBlock 901
record named rid=0x202
set kind 6
set transformation 0x401
table 25 label=objects
record named rid=0x101
set kind 1
set story 0x51
set textBlock 900
record named rid=0x102
set kind 4
set frameContent 0x201
record named rid=0x103
set kind 5
set frameContent 0x202
set transformation 0x401
record named rid=0x104
set kind 12
set polygon.shape 3
set vertices vertices
set wrapVertices vertices
record named rid=0x105
set kind 3
set line.x2 400
record named rid=0x106
set kind 14
set group.mark 2
set story 0x108
record named rid=0x107
set kind 6
set owner 0x108
record named rid=0x108
set kind 14
)";

// Ignores the path and builds new tables on each call, so that each import in the sweep starts
// from an unchanged document.
ITSReader* openDrawings(const char*) {
    return new MemoryTSReader(memoryTables(tsfixture::tableContents(tsfixture::parseFixture(kDrawings))));
}

TEST(DrawingImport, EveryFailedAllocationEndsCleanly) {
    // The opener is shared by the whole process and is put back at the end. The checks in between
    // are EXPECT, not ASSERT, so that a failed one does not return before that.
    const auto previous = FSINTF::SetReaderOpener(openDrawings);
    const testing_support::TempDir folder(L"drawing-sweep");
    // A plain import comes first to show that the document reaches the listed elements; without it
    // the sweep could pass over code that makes none of them.
    const std::string dump = mvhost::runImport(inProcessImport(folder));
    tsmodule::releaseRecordBuffer();
    // The two texts come from page object 0x101 and frame content 0x201, and the two pictures from
    // content 0x202 and page object 0x107.
    for (const char* made : {" Text#2\n", " IrregularPolygon#1\n", " Line#1\n", " Group#1\n", " Picture#2\n",
                             " InlineDrawingObject#1\n", " TextFlow#1\n"})
        EXPECT_TRUE(contains(dump, made)) << made << dump;
    expectEveryFailedAllocationEndsCleanly(inProcessImport(folder));
    FSINTF::SetReaderOpener(previous);
}

}  // namespace
