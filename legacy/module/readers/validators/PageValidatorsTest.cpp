// The regular and master page validators: the page body at both offsets, the
// margin boxes against the publication's pages, and the 999-page limit.
#include "PageValidators.h"

#include "RecordFields.h"
#include "ValidatorTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace record_fields;
using validator_testing::Document;
using validator_testing::kPublicationSize;
using validator_testing::MemoryTSReader;
using validator_testing::recordWith;
using validator_testing::zeroTable;

// A page body of 464 bytes and 8 more; a master page has the same behind its 36 leading bytes,
// which makes 508.
constexpr uint32_t kPageSize = 472;
constexpr uint32_t kMasterSize = 508;
// A column word's bit 15: columns measured from the box's top, as an s16.
constexpr int16_t kFromTop = INT16_MIN;

// Facing letter pages, default margins of an inch, and drawing objects in TID 0.
std::vector<uint8_t> publication() {
    // The value 3 sets both the double-sided and the facing-pages bit.
    auto record = recordWith(kPublicationSize, {{0, 3}});
    // Left page and then right page, each as x0, y0, x1, y1 from offset 56.
    const int16_t values[] = {-12240, -7920, 0, 7920, 0, -7920, 12240, 7920};
    for (int i = 0; i < 8; ++i) setS16(record.data(), 56 + 2 * i, values[i]);
    // The margins are 1440 twips at the inner edge and 1080 at the other three: -12240 + 1080
    // gives -11160.
    const int16_t margins[] = {-11160, -6840, -1440, 6840, 1440, -6840, 11160, 6840};
    for (int i = 0; i < 8; ++i) setS16(record.data(), 2258 + 2 * i, margins[i]);
    return record;
}

// A sound page body at `base`: one column a side, gutters of 240, margins of an inch.
void soundBody(uint8_t* record, uint32_t base) {
    // Columns of 2 and 3 and gutters of 100 differ from the 1 and 240 that a repair writes, so a
    // repaired side can be told from an untouched one.
    setU16(record, base + 2, 0);
    setU16(record, base + 16, 2);
    setU16(record, base + 18, 3);
    setS16(record, base + 28, 100);
    setS16(record, base + 30, 100);
    // The same boxes as the publication's defaults, so a case that spoils one edge expects this
    // value back.
    const int16_t margins[] = {-11160, -6840, -1440, 6840, 1440, -6840, 11160, 6840};
    for (int i = 0; i < 8; ++i) setS16(record, base + 448 + 2 * i, margins[i]);
}

// One s16 stored over a sound body. The expected list names only the fields worth comparing, and
// the flag is stated separately because one repair is made without being reported.
struct BodyCase {
    const char* what;
    uint32_t offset;  // within the page body
    int16_t value;
    std::vector<std::pair<uint32_t, int16_t>> expected;  // body offsets and values after
    bool changed;
};

TEST(PageBody, ChecksAtThePageAndTheMasterPageOffsets) {
    // A bad column word resets only the columns of its side. A bad margin box resets the box, the
    // gutter and the columns: a box from -11160 to -10960 is 200 twips wide, under the least width
    // of 240, so it returns to -11160 to -1440 with a gutter of 240 and one column over the page.
    const BodyCase cases[] = {
        {"120 guides kept", 22, 120, {{22, 120}}, false},
        {"121 guides none", 20, 121, {{20, 0}}, true},
        {"no left columns: one over the left page", 16, 0, {{16, 1}, {32, -12240}, {34, 0}}, true},
        {"20 right columns kept", 18, 20, {{18, 20}}, false},
        {"21 right columns: one over the right page", 18, 21, {{18, 1}, {116, 0}, {118, 12240}}, true},
        {"2 right columns from the top kept", 18, kFromTop | 2, {{18, kFromTop | 2}}, false},
        {"20 left columns from the top kept", 16, kFromTop | 20, {{16, kFromTop | 20}}, false},
        {"21 left columns from the top: one over the left page", 16, kFromTop | 21, {{16, 1}, {32, -12240}, {34, 0}},
         true},
        {"no right columns from the top: one over the right page", 18, kFromTop, {{18, 1}, {116, 0}, {118, 12240}},
         true},
        {"a left margin box 200 twips wide",
         452,
         -11160 + 200,
         {{448, -11160}, {452, -1440}, {28, 240}, {16, 1}, {32, -12240}, {34, 0}},
         true},
        {"a left margin box 240 twips wide is kept",
         452,
         -11160 + 240,
         {{452, -11160 + 240}, {28, 100}},
         false},
        {"a right margin box past the page",
         460,
         12241,
         {{456, 1440}, {460, 11160}, {30, 240}, {18, 1}, {116, 0}, {118, 12240}},
         true},
        {"a right margin box 719 twips high", 462, -6840 + 719, {{462, 6840}, {30, 240}}, true},
        {"a negative gutter alone is not reported", 28, -1, {{28, 240}}, false},
    };
    // The same cases run at both offsets, since the two record classes share one body check.
    for (const uint32_t base : {0u, 36u}) {
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + (base ? " (master)" : " (page)");
            const auto pub = publication();
            const uint32_t size = base ? kMasterSize : kPageSize;
            std::vector<uint8_t> record(size);
            soundBody(record.data(), base);
            // The reference outside the body check gets the value its validator leaves alone, so
            // it cannot raise the changed flag.
            if (base)
                setU32(record.data(), 480, 0xFFFFFFFF);
            else
                setU32(record.data(), 444, 0xFFFFFFFB);
            // Stored last, or soundBody would overwrite it.
            setS16(record.data(), base + c.offset, c.value);
            bool changed = false;
            std::unique_ptr<TSValidator> validator;
            if (base)
                validator = std::make_unique<TSMasterPageValidator>();
            else
                validator = std::make_unique<TSPageValidator>();
            // Drawing objects at TID 0, and a table of the record's size at TID 1.
            Document sized({zeroTable(25, 300, 1), zeroTable(base ? 47 : 5, size, 0)});
            // The publication's u16 at 12 is 0 here, which names TID 0 as the drawing-object
            // table.
            sized.context().setPublication(pub.data(), kPublicationSize);
            // The record is handed over directly; TID 1 holds no records and serves only to give
            // the record size.
            EXPECT_EQ(validator->ValidateRecord(1, 0, record.data(), changed), 0) << what;
            for (const auto& [at, value] : c.expected)
                EXPECT_EQ(s16(record.data(), base + at), value) << what << " @" << at;
            EXPECT_EQ(changed, c.changed) << what;
        }
    }
}

TEST(PageValidators, MasterPagesOfPagesAndOfMasterPages) {
    Document document({zeroTable(25, 300, 1), zeroTable(5, kPageSize, 0), zeroTable(47, kMasterSize, 2)});
    auto pub = publication();
    // Names TID 2, with its two records, as the master page table.
    setU16(pub.data(), 4, 2);
    document.context().setPublication(pub.data(), kPublicationSize);
    struct Case {
        uint32_t given, expected;
    };
    // RIDs start at 1, so 1 and 2 are found while 0 and 3 become 0xFFFFFFFB, the value for no
    // master page. That value itself is kept and not reported as a change.
    for (const Case c :
         {Case{1, 1}, Case{2, 2}, Case{3, 0xFFFFFFFB}, Case{0xFFFFFFFB, 0xFFFFFFFB}, Case{0, 0xFFFFFFFB}}) {
        std::vector<uint8_t> page(kPageSize);
        soundBody(page.data(), 0);
        setU32(page.data(), 444, c.given);
        bool changed = false;
        TSPageValidator().ValidateRecord(1, 0, page.data(), changed);
        EXPECT_EQ(u32(page.data(), 444), c.expected) << c.given;
        EXPECT_EQ(changed, c.given != c.expected) << c.given;
    }
    std::vector<uint8_t> master(kMasterSize);
    soundBody(master.data(), 36);
    // Any number other than 0xFFFFFFFF would do: a master page may not have a master page, so the
    // reference is cleared without a lookup.
    setU32(master.data(), 480, 5);
    bool changed = false;
    TSMasterPageValidator().ValidateRecord(2, 0, master.data(), changed);
    EXPECT_EQ(u32(master.data(), 480), 0xFFFFFFFFu);
    EXPECT_TRUE(changed);
}

TEST(PageValidators, ARegularPageTableKeeps999Pages) {
    auto pub = publication();
    // The page table is TID 1 and the drawing objects TID 2, because the publication takes TID 0
    // in this document.
    setU16(pub.data(), 2, 1);
    setU16(pub.data(), 12, 2);
    // Here the publication is a record in a table of its own instead of being set on the context
    // by hand.
    std::vector<MemoryTSReader::Table> tables{MemoryTSReader::Table{24, kPublicationSize, {pub}, {}},
                                              zeroTable(5, kPageSize, 1200), zeroTable(25, 300, 1)};
    Document document(tables);
    // The test calls no validator before this, so the cut from 1200 records to 999 is the
    // document's own doing.
    EXPECT_EQ(document.info(1).count, 999u);
    // Index 997 is the 998th page and lets the pass go on; 998 is the 999th and ends it.
    EXPECT_FALSE(TSPageValidator().StopAfterRecord(1, 997));
    EXPECT_TRUE(TSPageValidator().StopAfterRecord(1, 998));
}

}  // namespace
