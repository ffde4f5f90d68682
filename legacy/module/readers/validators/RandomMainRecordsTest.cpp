// Random records of the structure and text classes through their validators,
// over documents of random tables and a random publication copy: no crash,
// and the fields checked end within their ranges.
#include "RecordFields.h"
#include "ValidatorTesting.h"
#include "support/TestDepth.h"
#include "tsrecovery/TSValidatorRegistry.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace record_fields;
using validator_testing::Document;
using validator_testing::kPublicationSize;
using validator_testing::MemoryTSReader;
using validator_testing::zeroTable;

// Takes one draw per byte and keeps its low eight bits. The generator is passed by reference so
// that successive calls go on through one sequence instead of repeating it.
std::vector<uint8_t> randomBytes(std::mt19937& random, uint32_t size) {
    std::vector<uint8_t> bytes(size);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
    return bytes;
}

// Each round builds a document, puts a random publication copy in the context and gives one random
// record straight to the validator of its class. The checks then depend on the class, since each
// keeps its own rules.
TEST(RandomMainRecords, EndWithinTheirRanges) {
    // Class and record size. A size must reach past the last field its case reads below: class 47,
    // for example, reads four bytes at 480 and has 508.
    const std::pair<uint8_t, uint32_t> kinds[] = {{24, kPublicationSize},
                                                  {5, 472},
                                                  {47, 508},
                                                  {25, 300},
                                                  {26, 40},
                                                  {20, 354},
                                                  {28, 38},
                                                  {11, 92},
                                                  {12, 164}};
    static const uint8_t kTableClasses[] = {5,  11, 12, 13, 16, 17, 19, 20, 21,
                                            25, 26, 27, 28, 40, 47, 49, 50};
    std::mt19937 random(113);
    const int kRounds = testing_support::testDepth(180, 1800);
    for (int round = 0; round < kRounds; ++round) {
        // The kinds are taken in turn, not drawn, so 180 rounds give each of the nine exactly 20
        // records.
        const auto [tableClass, size] = kinds[round % std::size(kinds)];
        // The table under test comes first and has one to three records, so TID 0 and RIX 0 in the
        // call below name a record that exists.
        std::vector<MemoryTSReader::Table> tables{zeroTable(tableClass, size, 1 + random() % 3)};
        for (int i = random() % 8; i > 0; --i) {
            const uint8_t other = kTableClasses[random() % std::size(kTableClasses)];
            // Sizes from 1 to 400 and counts from 0 to 3 bring in empty tables and records too
            // short for their class, which validators must not read or write past. Class 13 keeps
            // its one-byte records.
            tables.push_back(zeroTable(other, other == 13 ? 1 : 1 + random() % 400, random() % 4));
        }
        Document document(tables);
        const auto publication = randomBytes(random, kPublicationSize);
        // Set after the Document is built, so the validator looks up its tables through these
        // random TIDs and not through a publication the pass has met.
        document.context().setPublication(publication.data(), kPublicationSize);
        auto record = randomBytes(random, size);
        const std::string what = "round " + std::to_string(round) + " class " + std::to_string(tableClass);
        auto validator = TSValidatorRegistry::instance().create(tableClass);
        ASSERT_TRUE(validator) << what;
        bool changed = false;
        // A validator must return 0 even when it finds much to repair; repairs are reported
        // through `changed`.
        ASSERT_EQ(validator->ValidateRecord(0, 0, record.data(), changed), 0) << what;
        switch (tableClass) {
        // The right page's corners: x0 at 64 below x1 at 68, and y0 at 66 below y1 at 70.
        case 24:
            EXPECT_LT(s16(record.data(), 64), s16(record.data(), 68)) << what;
            EXPECT_LT(s16(record.data(), 66), s16(record.data(), 70)) << what;
            break;
        case 5:
        case 47: {
            // Class 47 holds the same fields as class 5, moved on by 36 bytes: the u16 at 16 is
            // read at 52 there.
            const uint32_t base = tableClass == 47 ? 36 : 0;
            EXPECT_LE(u16(record.data(), base + 20), 120) << what;
            EXPECT_LE(u16(record.data(), base + 22), 120) << what;
            EXPECT_GE(s16(record.data(), base + 28), 0) << what;
            EXPECT_TRUE(u16(record.data(), base + 16) >= 1 && u16(record.data(), base + 16) <= 20) << what;
            if (tableClass == 47) {
                EXPECT_EQ(u32(record.data(), 480), 0xFFFFFFFFu) << what;
            }
            break;
        }
        case 25: {
            const uint8_t kind = u8(record.data(), 0);
            EXPECT_TRUE(kind <= 15 && kind != 13) << what;
            // The u16 at 0 contains the kind as its low byte, and 0x1000 is a bit of the byte
            // after it, so kind 0 must come with that bit set.
            if (kind == 0) {
                EXPECT_TRUE(u16(record.data(), 0) & 0x1000) << what;
            }
            break;
        }
        case 28: {
            const uint16_t typeSize = u16(record.data(), 4);
            EXPECT_TRUE(typeSize >= 40 && typeSize <= 6500) << what;
            EXPECT_LE(u16(record.data(), 28), 100) << what;
            break;
        }
        case 11:
        case 20: {
            // A style embeds at 166 the paragraph format that a paragraph run has from 0, so one
            // set of checks serves both classes.
            const uint32_t block = tableClass == 20 ? 166 : 0;
            // Together the two comparisons order three fields: the one at 24 is the smallest, 28
            // lies between, and 26 is the largest.
            EXPECT_GE(s16(record.data(), block + 26), s16(record.data(), block + 28)) << what;
            EXPECT_GE(s16(record.data(), block + 28), s16(record.data(), block + 24)) << what;
            EXPECT_TRUE(s16(record.data(), block + 36) >= 0 && s16(record.data(), block + 36) <= 2880)
                << what;
            break;
        }
        case 12:
            EXPECT_LT(u8(record.data(), 3), 40) << what;
            // With at most 39 tabs the last leader is at 7 + 4 * 38 = 159, inside the 164-byte
            // record.
            for (uint32_t tab = 0; tab < u8(record.data(), 3); ++tab)
                EXPECT_LT(u8(record.data(), 7 + 4 * tab), 32) << what;
            break;
        // Class 26 comes here: for it the round asserts no field, just that validation returns 0.
        default:
            break;
        }
    }
}

}  // namespace
