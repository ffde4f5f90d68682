/*
 * Tests the answers of the publication element and its place at the head of an import. Each case
 * starts from the record of a letter page, changes a few bytes and compares one getter's answer as
 * text. Page edges are stored in twips, twenty to a point, and the page size is worked out from
 * them before it is matched to a page kind. Sizes close to a known kind snap to it, which changes
 * the width and height reported as well.
 */
#include "MemoryImport.h"
#include "RecordFields.h"
#include "marvosa/inspect/MVHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using memory_import::contains;
using memory_import::importPublication;
using Record = std::vector<uint8_t>;
using namespace record_fields;

// An 8.5 x 11 in page unless a case says otherwise.
Record letterPublication() {
    // The right edge is at 60 and the bottom edge at 62; left and top, at 56 and 58, stay zero.
    // 12240 / 20 gives 612 points, or 8.5 inches, and 15840 / 20 gives 792 points, or 11 inches.
    Record record(2474, 0);
    setS16(record.data(), 60, 12240);
    setS16(record.data(), 62, 15840);
    return record;
}

// Two pages per spread need both low bits of the flag word: 3 gives 2, while 1 or 2 alone gives 1.
// The snapping cases bracket the tolerance: one point off becomes letter, but 12320 / 20 = 616,
// four points off, keeps its width and gets kind 36. The preference value 54321 lies above 32767,
// so reading it as signed would give -11215.
TEST(PublicationElement, AnswersFromThePublicationRecord) {
    memory_import::expectAnswers("Publication#1", letterPublication(), {
        {"double-sided facing", [](uint8_t* r) { setU16(r, 0, 3); }, "GetPagesPerSpread", "int16 2"},
        {"double-sided alone", [](uint8_t* r) { setU16(r, 0, 1); }, "GetPagesPerSpread", "int16 1"},
        {"facing alone", [](uint8_t* r) { setU16(r, 0, 2); }, "GetPagesPerSpread", "int16 1"},
        {"letter", [](uint8_t*) {}, "GetPageKind", "enum page-kind 21"},
        {"letter width", [](uint8_t*) {}, "GetPageWidth", "length u7 real 612"},
        {"letter landscape",
         [](uint8_t* r) {
             // Width and height change places, and the kind must stay the same as in portrait.
             setS16(r, 60, 15840);
             setS16(r, 62, 12240);
         },
         "GetPageKind", "enum page-kind 21"},
        {"one twip wide snaps back", [](uint8_t* r) { setS16(r, 60, 12241); }, "GetPageKind", "enum page-kind 21"},
        {"611 x 793 snaps to letter",
         [](uint8_t* r) {
             // 12220 / 20 = 611 and 15860 / 20 = 793, each one point off letter, so the height is
             // reported as 792.
             setS16(r, 60, 12220);
             setS16(r, 62, 15860);
         },
         "GetPageHeight", "length u7 real 792"},
        {"4 points wide stays", [](uint8_t* r) { setS16(r, 60, 12320); }, "GetPageKind", "enum page-kind 36"},
        {"4 points wide width", [](uint8_t* r) { setS16(r, 60, 12320); }, "GetPageWidth", "length u7 real 616"},
        {"page from its left edge",
         [](uint8_t* r) {
             // The size is the difference of the edges: 12140 + 100 = 12240 and 15640 + 200 =
             // 15840, letter again. Taking the right and bottom edges alone would miss it.
             setS16(r, 56, -100);
             setS16(r, 58, -200);
             setS16(r, 60, 12140);
             setS16(r, 62, 15640);
         },
         "GetPageKind", "enum page-kind 21"},
        {"A4", [](uint8_t* r) { setS16(r, 60, 11906), setS16(r, 62, 16838); }, "GetPageKind", "enum page-kind 4"},
        {"mode byte set", [](uint8_t* r) { setU8(r, 2448, 1); }, "GetPublicationValue6", "int32 831"},
        {"mode byte clear", [](uint8_t*) {}, "GetPublicationValue6", "int32 907"},
        {"reversed sides", [](uint8_t* r) { setU8(r, 2452, 2); }, "GetIsReversedSides", "bool16 1"},
        {"text direction is not reversed sides", [](uint8_t* r) { setU8(r, 2452, 1); }, "GetIsReversedSides",
         "bool16 0"},
        {"second rectangle height",
         [](uint8_t* r) {
             // Bottom less top: 2700 - 200 = 2500, reported in twips and not turned into points as
             // the page width is.
             setS16(r, 74, 200);
             setS16(r, 78, 2700);
         },
         "GetPublicationValue22", "length u10 2500"},
        {"second rectangle width",
         [](uint8_t* r) {
             // A negative left edge widens the rectangle: 900 - (-100) = 1000.
             setS16(r, 72, -100);
             setS16(r, 76, 900);
         },
         "GetPublicationValue23", "length u10 1000"},
        {"preference value", [](uint8_t* r) { setU16(r, 1424, 54321); }, "GetPublicationValue27",
         "int32 54321"},
        // The documents in memory carry a Japanese edition's version word.
        {"file kind", [](uint8_t*) {}, "GetFileKind", "enum file-kind 2"},
        {"JIS B5 in a Japanese document",
         [](uint8_t* r) {
             setS16(r, 60, 10318);
             setS16(r, 62, 14570);
         },
         "GetPageKind", "enum page-kind 19"},
        {"always false", [](uint8_t* r) { setU16(r, 0, 0xFFFF); }, "GetPublicationValue34", "bool16 0"},
        {"no value", [](uint8_t*) {}, "GetPublicationValue8", "none"},
        {"framework default", [](uint8_t*) {}, "GetAuthorName", "default"},
    });
}

TEST(PublicationElement, IsTheFirstElementAndLeavesNothingBehind) {
    const std::string dump = importPublication(letterPublication());
    EXPECT_TRUE(contains(dump, "\n#1 d1 Publication#1\n")) << dump;
    EXPECT_TRUE(contains(dump, "\nend-read: done\n")) << dump;
    EXPECT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << dump;
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u);
}

}  // namespace
