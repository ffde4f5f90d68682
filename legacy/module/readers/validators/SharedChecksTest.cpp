// The checks validators share: unique names, ranges, indexes, tables and
// record references, over documents in memory.
#include "RangeChecks.h"
#include "RecordFields.h"
#include "ReferenceChecks.h"
#include "UniqueNames.h"
#include "ValidatorTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

using validator_testing::Document;
using validator_testing::kPublicationSize;
using validator_testing::recordWith;
using validator_testing::zeroTable;
using Call = validator_testing::MemoryTSReader::Call;

// Zero-pads bytes to the length of a name field and cuts what is longer. A name of exactly 32
// bytes fills the field and leaves no terminator, which the unterminated case relies on.
std::vector<uint8_t> nameField(const std::string& bytes, uint32_t length = 32) {
    std::vector<uint8_t> field(length);
    std::memcpy(field.data(), bytes.data(), std::min<size_t>(bytes.size(), length));
    return field;
}

TEST(UniqueNames, DuplicatesEmptyAndUnterminatedNamesTakeTheirIndex) {
    const std::string name31(31, 'N');
    const std::string name32(32, 'U');
    struct Step {
        std::string name;  // the field's bytes, zero-padded
        RIX rix;
        std::string expected;
        // The order matters: Red at index 4 becomes Red4, so the later Red4 at index 9 is a
        // duplicate and becomes Red49. A new name may use 31 bytes before its terminator, so a
        // long one is cut to make room: 31 letters with index 12 keep 29, and 32 letters with
        // index 5 keep 30.
        bool changed;
    };
    // One name set across the steps, as a validator keeps it over a pass.
    const Step steps[] = {
        {"Red", 1, "Red", false},
        {"Red", 4, "Red4", true},
        {"Red4", 9, "Red49", true},  // a renamed name is taken too
        {name31, 0, name31, false},
        {name31, 12, name31.substr(0, 29) + "12", true},
        {"", 7, "7", true},
        {name32, 5, name32.substr(0, 30) + "5", true},                     // unterminated, though unique
        {std::string("Red\0xy", 6), 3, std::string("Red\0xy", 6), false},  // whole fields differ
        {"Blue", 2, "Blue", false},
        {"Blue", 1234567890, "Blue1234567890", true},
    };
    NameSet names;
    for (const auto& [name, rix, expected, changed] : steps) {
        auto record = nameField(name);
        EXPECT_EQ(make_unique_name(names, record.data(), 0, 32, rix), changed) << rix;
        // The whole field is compared, so bytes after a new name must be zero, and an unchanged
        // name must keep what follows its first zero byte.
        EXPECT_EQ(record, nameField(expected)) << rix;
        EXPECT_EQ(record[31], 0) << rix;
    }
}

TEST(UniqueNames, ANameInsideTheRecordIsRenamedInPlace) {
    NameSet names;
    // The 0xEE filler makes a write just before offset 296 or just past 327 show up in the
    // neighbouring bytes checked at the end.
    std::vector<uint8_t> record(400, 0xEE);
    std::fill(record.begin() + 296, record.begin() + 328, 0);
    std::memcpy(record.data() + 296, "Body", 4);
    // Copied before the first call, so both records carry the same name and the second one is the
    // duplicate.
    std::vector<uint8_t> second = record;
    EXPECT_FALSE(make_unique_name(names, record.data(), 296, 32, 0));
    EXPECT_TRUE(make_unique_name(names, second.data(), 296, 32, 6));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.data() + 296)), "Body6");
    EXPECT_EQ(second[295], 0xEE);
    EXPECT_EQ(second[328], 0xEE);
}

TEST(RangeChecks, BoundsAreKeptAndValuesBeyondThemTakeTheDefault) {
    using namespace record_fields;
    struct Case {
        const char* what;
        uint32_t width;  // of the field at 1, in bytes
        uint32_t stored;
        std::function<bool(uint8_t*)> check;
        uint32_t expected;
    };
    // After the offset come the lowest and highest value kept, both inclusive, then the default.
    // The default need not lie within the range: u16c replaces 49 with 0xFFFF, though its upper
    // bound is 2500.
    auto u8c = [](uint8_t* r) { return check_u8_range(r, 1, 1, 254, 7); };
    auto u16c = [](uint8_t* r) { return check_u16_range(r, 1, 50, 2500, 0xFFFF); };
    auto u32c = [](uint8_t* r) { return check_u32_range(r, 1, 0, 8000, 10); };
    auto s16c = [](uint8_t* r) { return check_s16_range(r, 1, -1000, 1000, 0); };
    auto s16pos = [](uint8_t* r) { return check_s16_range(r, 1, 0, 16000, 0); };
    // Gives a negative number as the 16 bits the record holds, widened with zeros: -1000 becomes
    // 0xFC18. The value read back is widened the same way, so the two can be compared.
    constexpr auto minus = [](int value) { return static_cast<uint32_t>(static_cast<uint16_t>(value)); };
    const Case cases[] = {
        {"u8 below", 1, 0, u8c, 7},
        {"u8 low", 1, 1, u8c, 1},
        {"u8 high", 1, 254, u8c, 254},
        {"u8 above", 1, 255, u8c, 7},
        {"u16 below", 2, 49, u16c, 0xFFFF},
        {"u16 low", 2, 50, u16c, 50},
        {"u16 high", 2, 2500, u16c, 2500},
        {"u16 above", 2, 2501, u16c, 0xFFFF},
        {"u16 with its top bit", 2, 0x8032, u16c, 0xFFFF},
        {"u32 low", 4, 0, u32c, 0},
        {"u32 high", 4, 8000, u32c, 8000},
        {"u32 above", 4, 8001, u32c, 10},
        {"u32 with its top bit", 4, 0x80000000, u32c, 10},
        {"s16 below", 2, minus(-1001), s16c, 0},
        {"s16 low", 2, minus(-1000), s16c, minus(-1000)},
        {"s16 high", 2, 1000, s16c, 1000},
        {"s16 above", 2, 1001, s16c, 0},
        {"s16 0x8000 against a positive range", 2, 0x8000, s16pos, 0},
        {"s16 top of a positive range", 2, 16000, s16pos, 16000},
    };
    for (const auto& [what, width, stored, check, expected] : cases) {
        std::vector<uint8_t> record(8, 0xAA);
        // Copies the low width bytes of stored, which relies on a little-endian machine.
        std::memcpy(record.data() + 1, &stored, width);
        const auto guard = record;
        // A check must report a change exactly when it replaced the value.
        EXPECT_EQ(check(record.data()), stored != expected) << what;
        uint32_t read = 0;
        std::memcpy(&read, record.data() + 1, width);
        EXPECT_EQ(read, expected) << what;
        EXPECT_EQ(record[0], 0xAA) << what;
        EXPECT_TRUE(std::equal(record.begin() + 1 + width, record.end(), guard.begin() + 1 + width)) << what;
    }
}

TEST(IndexCheck, AnIndexBelowTheCountIsKeptAndAnUnreadableTableHasNoRecords) {
    // Table 1 holds four colours, table 2 cannot be read.
    auto publication = recordWith(kPublicationSize, {{16, 1}, {8, 2}});
    // Kept as a text table, which the pass leaves as it is: the context's copy
    // below is the publication the check reads.
    validator_testing::MemoryTSReader::Table pubTable{13, kPublicationSize, {publication}, {}};
    struct Case {
        const char* what;
        uint32_t publicationField;
        uint16_t value;
        uint16_t expected;
    };
    // With four colours, index 3 is kept and 4 becomes the default 7. The default is written
    // without being held against the count, since 7 is itself past the colours. A table that
    // cannot be read, or a field beyond the publication copy, counts as having no records, so even
    // index 0 is replaced.
    const Case cases[] = {
        {"last colour", 16, 3, 3},     {"past the colours", 16, 4, 7},          {"far past", 16, 0xFFFF, 7},
        {"unreadable table", 8, 0, 7}, {"a field beyond the copy", 4000, 0, 7},
    };
    auto* holder =
        new validator_testing::MemoryTSReader({pubTable, zeroTable(21, 210, 4), zeroTable(19, 94, 2)});
    holder->failTable(2);
    auto reader = recovery_testing::recover(holder);
    TSValidationContext context(*reader);
    context.setPublication(publication.data(), kPublicationSize);
    for (const auto& [what, field, value, expected] : cases) {
        auto record = recordWith(4, {{2, value}});
        EXPECT_EQ(check_index(context, record.data(), 2, field, 7), value != expected) << what;
        EXPECT_EQ(record_fields::u16(record.data(), 2), expected) << what;
    }
}

// The colour table has four records, but without a publication nothing tells the check which table
// to count, so index 0 is replaced too.
TEST(IndexCheck, BeforeThePublicationEveryIndexIsOutOfRange) {
    Document document({zeroTable(21, 210, 4)});
    auto record = recordWith(4, {{2, 0}});
    EXPECT_TRUE(check_index(document.context(), record.data(), 2, 16, 3));
    EXPECT_EQ(record_fields::u16(record.data(), 2), 3);
}

TEST(TableCheck, AFieldNamingNoTableBecomesNoTable) {
    Document document({zeroTable(21, 210, 1), zeroTable(19, 94, 0)});
    struct Case {
        uint16_t value;
        uint16_t expected;
        bool changed;
    };
    // The document has TIDs 0 and 1. TID 1 is kept although its table is empty, since only
    // existence counts here; 2 is the first TID that names nothing. 0xFFFF already means no table
    // and is not reported as a change.
    const Case cases[] = {
        {0, 0, false}, {1, 1, false}, {2, 0xFFFF, true}, {0x7000, 0xFFFF, true}, {0xFFFF, 0xFFFF, false}};
    for (const auto& [value, expected, changed] : cases) {
        auto record = recordWith(4, {{0, value}});
        EXPECT_EQ(check_table(document.context(), record.data(), 0), changed) << value;
        EXPECT_EQ(record_fields::u16(record.data(), 0), expected) << value;
    }
}

TEST(RecordReferenceChecks, NoneAndDefaultVariantsKeepWhatTranslatesAndMarkWhatDoesNot) {
    // Stories with RIDs 1 to 3 at TID 0, an empty story table at TID 1.
    Document document({zeroTable(26, 40, 3), zeroTable(26, 40, 0)});
    struct Case {
        const char* what;
        bool noneVariant;
        TID tid;
        uint32_t value;
        uint32_t expected;
    };
    // Differs from 0xFFFFFFFF so that the two variants can be told apart: the default variant
    // replaces even 0xFFFFFFFF with this value and keeps the value itself.
    constexpr uint32_t kFallback = 0xFFFFFFFB;
    const Case cases[] = {
        {"none: no record", true, 0, 0xFFFFFFFF, 0xFFFFFFFF},
        {"none: a story", true, 0, 2, 2},
        {"none: a lost RID", true, 0, 9, 0xFFFFFFFF},
        {"none: an empty table", true, 1, 2, 0xFFFFFFFF},
        {"none: no table", true, 0xFFFF, 2, 0xFFFFFFFF},
        {"default: the default", false, 0, kFallback, kFallback},
        {"default: a story", false, 0, 3, 3},
        {"default: a lost RID", false, 0, 9, kFallback},
        {"default: no record", false, 0, 0xFFFFFFFF, kFallback},
        {"default: a missing table", false, 7, 1, kFallback},
    };
    // The cases share one document, so a RID found bad in one is still marked in the next. The
    // call count after the loop depends on this.
    for (const auto& [what, noneVariant, tid, value, expected] : cases) {
        std::vector<uint8_t> record(8);
        record_fields::setU32(record.data(), 2, value);
        const bool changed =
            noneVariant
                ? check_record_reference_none(document.context(), record.data(), 2, tid)
                : check_record_reference_default(document.context(), record.data(), 2, tid, kFallback);
        EXPECT_EQ(changed, value != expected) << what;
        EXPECT_EQ(record_fields::u32(record.data(), 2), expected) << what;
    }
    // RID 9 was asked of the document once; both later checks found it marked.
    EXPECT_EQ(document.calls().of(Call::RIDToRIX, 0, 9), 1u);
    EXPECT_TRUE(document.reader().store().isRIDBad(0, 9));
}

}  // namespace
