// The paragraph-style validator through the validation pass: unique names,
// the styles it names, and its own format naming itself.
#include "RecordFields.h"
#include "ValidatorTesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace record_fields;
using validator_testing::Document;
using validator_testing::kPublicationSize;
using validator_testing::MemoryTSReader;
using validator_testing::recordWith;
using validator_testing::zeroTable;

// The size the style table declares for its records; the own RID at 350 fills the last four bytes,
// 350 to 353.
constexpr uint32_t kStyleSize = 354;

// Starts from zeroed bytes, so a field not set here, such as the type size, reaches the validator
// as 0. The name goes in at 296 without its terminator and the zero fill ends it; it must stay
// under 32 bytes, because the based-on RID at 328 follows. The format's own style RID lies at 6
// within the block that begins at 166, hence 172.
std::vector<uint8_t> style(const std::string& name, RID own, RID formatStyle, RID basedOn, RID next) {
    std::vector<uint8_t> record(kStyleSize);
    std::memcpy(record.data() + 296, name.data(), name.size());
    setU32(record.data(), 350, own);
    setU32(record.data(), 166 + 6, formatStyle);
    setU32(record.data(), 328, basedOn);
    setU32(record.data(), 332, next);
    return record;
}

TEST(ParaStyleValidator, NamesReferencesAndItsOwnRID) {
    // TID 0 the publication naming the styles (1) and colours (2).
    auto publication = recordWith(kPublicationSize, {{14, 1}, {16, 2}, {8, 3}});
    // The second style repeats the name Body, and 99 and 77 are RIDs no style here has, so the
    // three records cover a duplicate, a lost next style and a lost base.
    const MemoryTSReader::Table styles{20,
                                       kStyleSize,
                                       {style("Body", 10, 10, 0xFFFFFFFF, 11),
                                        style("Body", 11, 0xFFFFFFFF, 10, 99), style("Head", 12, 10, 77, 12)},
                                       {}};
    // A table's place in this list is its TID, which is how the publication's 1, 2 and 3 reach the
    // styles, colours and face names.
    Document document({MemoryTSReader::Table{24, kPublicationSize, {publication}, {}}, styles,
                       zeroTable(21, 210, 4), zeroTable(19, 94, 1)});
    ASSERT_EQ(document.info(1).count, 3u);
    struct Expected {
        std::string name;
        RID formatStyle, basedOn, next;
    };
    // The repeated Body gains a 1. Formats naming 0xFFFFFFFF or another style come back naming
    // their own, 11 and 12, while 99 and 77 become 0xFFFFFFFF.
    const Expected expected[] = {
        {"Body", 10, 0xFFFFFFFF, 11},
        {"Body1", 11, 10, 0xFFFFFFFF},
        {"Head", 12, 0xFFFFFFFF, 12},
    };
    for (RIX rix = 0; rix < 3; ++rix) {
        const auto record = document.record(1, rix);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 296)), expected[rix].name) << rix;
        EXPECT_EQ(u32(record.data(), 172), expected[rix].formatStyle) << rix;
        EXPECT_EQ(u32(record.data(), 328), expected[rix].basedOn) << rix;
        EXPECT_EQ(u32(record.data(), 332), expected[rix].next) << rix;
        // The formats were checked too: a type size of 0 became 120.
        EXPECT_EQ(u16(record.data(), 258 + 4), 120) << rix;
    }
}

}  // namespace
