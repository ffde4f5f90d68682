// The drawing-object validator: the kind rule, and the checks of every kind
// and of the fields all kinds share.
#include "RecordFields.h"
#include "TSSegmentValidator.h"
#include "ValidatorTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace record_fields;
using validator_testing::Document;
using validator_testing::kPublicationSize;
using validator_testing::recordWith;
using validator_testing::zeroTable;

constexpr uint32_t kSegmentSize = 300;

// One case puts value at offset in an otherwise sound record of the given kind and names what must
// stand there afterwards. Where value and expected are equal, the whole record must come back
// unchanged.
struct SegmentCase {
    const char* what;
    uint8_t kind;
    uint32_t offset;
    bool wide;  // u32 rather than u16
    uint32_t value;
    uint32_t expected;
};

TEST(SegmentValidator, ChecksByKind) {
    const SegmentCase cases[] = {
        {"a colour past the table", 3, 4, false, 5, 0},
        {"the last colour", 3, 4, false, 4, 4},
        {"a group member that exists", 3, 28, true, 1, 1},
        {"a group member that does not", 3, 28, true, 7, 0xFFFFFFFF},
        {"an object of this table", 3, 220, true, 2, 2},
        {"an object this table lacks", 3, 220, true, 99, 0xFFFFFFFF},
        {"a parent this table lacks", 3, 226, true, 99, 0},
        {"a layer the document lacks", 3, 230, true, 99, 1},
        {"a layer that exists", 3, 230, true, 2, 2},
        {"a master object without the table", 3, 246, true, 1, 0xFFFFFFFF},
        {"a missing transformation table", 3, 26, false, 77, 77},
        {"kind 3 has no colour at 40", 3, 40, false, 99, 99},
        {"kind 1: a missing table", 1, 44, false, 77, 0xFFFF},
        {"kind 1: a table that exists", 1, 46, false, 1, 1},
        {"kind 2: a link that exists", 2, 52, true, 1, 1},
        {"kind 9: a link the document lacks", 9, 52, true, 9, 0xFFFFFFFF},
        // The next free TID: the pass already gave the link's text block TID 7.
        {"kind 15: graphics naming colours", 15, 48, false, 1, 8},
        {"kind 4: a fill colour past the table", 4, 40, false, 9, 3},
        {"kind 5: a fill colour within it", 5, 40, false, 4, 4},
        {"kind 12: a fill colour past the table", 12, 40, false, 5, 3},
        {"kind 12: its transformation table kept", 12, 46, false, 5, 5},
        {"kind 14: an object of this table", 14, 32, true, 3, 3},
        {"kind 14: one it lacks", 14, 36, true, 9, 0xFFFFFFFF},
        {"kind 14: a group member that exists", 14, 42, true, 1, 1},
        {"kind 14: one that does not", 14, 42, true, 5, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        // TIDs: 0 drawing objects, 1 colours, 2 links, 3 groups, 4 layers, 5 transformations, 6 graphics.
        Document document({zeroTable(25, kSegmentSize, 3), zeroTable(21, 210, 5), zeroTable(16, 332, 1),
                           zeroTable(40, 20, 1), zeroTable(49, 46, 2), zeroTable(17, 20, 1),
                           zeroTable(29, 1, 5)});
        // Each pair is a u16 offset and the TID it names: links at 10, colours at 16, groups at 44
        // and layers at 2444. The field at 2458 names no table. With five colours in TID 1, a
        // colour of 4 is kept and a 5 at offset 4 becomes 0.
        const auto publication =
            recordWith(kPublicationSize, {{10, 2}, {16, 1}, {44, 3}, {2444, 4}, {2458, 0xFFFF}});
        // None of the tables above is a publication, so the context is given one by hand; the
        // validator finds the colour, group and layer tables through it.
        document.context().setPublication(publication.data(), kPublicationSize);
        document.context().setFirstLayerRID(1);
        // The starting record must pass as it is, or a repair elsewhere would break the comparison
        // with given. The references listed next are therefore set to no record, the layer to 1,
        // which exists, and the table fields to real TIDs or none.
        auto record = recordWith(kSegmentSize, {{0, c.kind}, {26, 5}, {44, 0xFFFF}, {46, 5}, {48, 6}});
        for (const uint32_t at : {28u, 220u, 246u, 32u, 36u, 42u, 52u}) setU32(record.data(), at, 0xFFFFFFFF);
        setU32(record.data(), 230, 1);
        if (c.wide)
            setU32(record.data(), c.offset, c.value);
        else
            setU16(record.data(), c.offset, static_cast<uint16_t>(c.value));
        // Copied once the case's value is in, so the comparison below covers the full 300 bytes.
        const auto given = record;
        bool changed = false;
        EXPECT_EQ(TSSegmentValidator().ValidateRecord(0, 0, record.data(), changed), 0) << c.what;
        EXPECT_EQ(c.wide ? u32(record.data(), c.offset) : u16(record.data(), c.offset), c.expected) << c.what;
        if (c.value == c.expected) {
            EXPECT_EQ(record, given) << c.what;
        }
    }
}

// Kind 13, for example, starts as 0x010D and ends as 0x1100: the low byte becomes kind 0 and the
// byte after it goes from 0x01 to 0x11. Kind 0 itself is rewritten the same way and reported as a
// change.
TEST(SegmentValidator, KindsOutOfUseBecomeKindZeroWithTheirMarkAndNoFurtherChecks) {
    for (const uint8_t kind : {0, 13, 16, 255}) {
        Document document({zeroTable(25, kSegmentSize, 1)});
        // Kind 3 would have a colour of 77 at offset 4 replaced; here it must survive with the
        // rest from offset 2 on, which shows the field checks were skipped.
        auto record =
            recordWith(kSegmentSize, {{0, static_cast<uint16_t>(0x0100 | kind)}, {4, 77}, {26, 0x7777}});
        const auto given = record;
        bool changed = false;
        TSSegmentValidator().ValidateRecord(0, 0, record.data(), changed);
        EXPECT_TRUE(changed) << int{kind};
        EXPECT_EQ(u16(record.data(), 0), 0x1100) << int{kind};
        EXPECT_TRUE(std::equal(record.begin() + 2, record.end(), given.begin() + 2)) << int{kind};
    }
}

}  // namespace
