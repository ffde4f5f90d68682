// Publication records: the default records, the edge cases of the 6.5 English
// conversion and the bytes the version-6 layouts cannot supply.
#include "convert/DefaultRecords.h"
#include "convert/LayoutConverters.h"
#include "convert/Publications.h"
#include "support/TestDepth.h"
#include "testing/ExpectedRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

using namespace convert_testing;

template <typename Converter>
Bytes publicationFrom(const Bytes& source, uint8_t guard = 0xEE) {
    // The source is followed by guard bytes that must not reach the record.
    Bytes guarded = source;
    guarded.resize(source.size() + 64, guard);
    Bytes destination(2474, 0xCD);
    Converter().ConvertRecords(24, guarded.data(), 1, destination.data());
    return destination;
}

uint16_t wordAt(const Bytes& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void putWord(Bytes& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

std::string textAt(const Bytes& bytes, size_t at, size_t length) {
    return std::string(bytes.begin() + at, bytes.begin() + at + length);
}

TEST(DefaultPublications, HoldTheirTexts) {
    Bytes canonical(2474, 0xCD), english(2450, 0xCD);
    writeCanonicalPublicationDefault(canonical.data());
    write7EPublicationDefault(english.data());
    EXPECT_EQ(canonical, canonicalPublicationDefault());
    EXPECT_EQ(english, english65PublicationDefault());
    EXPECT_EQ(textAt(canonical, 1372, 44),
              "/32/32/0/44/94/6/59/94/6/94/61/0/46/94/62/0" + std::string(1, '\0'));
    EXPECT_EQ(textAt(canonical, 1322, 14), std::string("/94/116/\1\0\1\0\1\0", 14));
    EXPECT_EQ(textAt(english, 1268, 9), std::string("Contents", 9));
    EXPECT_EQ(textAt(english, 1314, 6), std::string("Index", 6));
}

TEST(English65Publication, DropsItsLastTenBytes) {
    Bytes source = patterned(2450);
    std::memset(&source[2440], 0x77, 10);
    const Bytes record = publicationFrom<TS7ETo7JConverter>(source);
    EXPECT_EQ(Bytes(record.begin() + 2464, record.end()), Bytes(10, 0));
    EXPECT_EQ(textAt(record, 2454, 10), textAt(source, 2430, 10));
}

TEST(English65Publication, AFiveAt2332BecomesSixAt2356) {
    for (const auto& [stored, read] : std::vector<std::pair<uint16_t, uint16_t>>{
             {5, 6}, {6, 6}, {4, 4}, {0x0105, 0x0105}, {0x0500, 0x0500}, {0, 0}}) {
        Bytes source = patterned(2450);
        putWord(source, 2332, stored);
        EXPECT_EQ(wordAt(publicationFrom<TS7ETo7JConverter>(source), 2356), read) << stored;
    }
}

// A text ends at its zero byte, and the rest of its field is 0 whatever the
// source held there.
TEST(English65Publication, TextsEndAtTheirTerminator) {
    Bytes source = patterned(2450);
    const std::string name("Hello\0junk", 10);
    std::memcpy(&source[78], name.data(), name.size());
    std::memcpy(&source[846], "Sub", 4);
    const Bytes record = publicationFrom<TS7ETo7JConverter>(source);
    EXPECT_EQ(textAt(record, 80, 256), "Hello" + std::string(251, '\0'));
    EXPECT_EQ(textAt(record, 848, 32), "Sub" + std::string(29, '\0'));
    EXPECT_EQ(textAt(record, 336, 256), textAt(source, 334, 256)) << "an unterminated text fills its field";
    EXPECT_EQ(record, expected7EPublication(source));
}

// Canonical 2446-2447, bits 4-7 of 2452, 2453 and 2464-2473 would lie beyond
// the 2432-byte record; they keep the default and nothing past the source is read.
// Written back, a canonical record keeps every field the English record
// carries: the fields carried over are unchanged, and a record that went
// there and back once goes there and back unchanged.
TEST(English65Publication, WrittenBackItConvertsToTheFieldsItCarries) {
    std::mt19937 random(65);
    const int kRounds = testing_support::testDepth(50, 500);
    for (int round = 0; round < kRounds; ++round) {
        Bytes canonical(2474);
        for (uint8_t& byte : canonical) byte = static_cast<uint8_t>(random());
        Bytes english(2450, 0xCD), again(2474, 0xCD), twice(2474, 0xCD);
        unconvert7EPublication(canonical.data(), english.data());
        convert7EPublication(english.data(), again.data());
        unconvert7EPublication(again.data(), english.data());
        convert7EPublication(english.data(), twice.data());
        EXPECT_EQ(again, twice) << round;
        for (const size_t at : {0u, 56u, 62u, 916u, 1268u, 2350u, 2358u, 2444u, 2448u, 2454u})
            EXPECT_EQ(canonical[at], again[at]) << round << " at " << at;
        // Bits the English byte lacks are dropped: bit 7 of the adjust-layout byte.
        EXPECT_EQ(again[2338], canonical[2338] & 0x7F) << round;
    }
}

TEST(Japanese6Publication, BytesBeyondTheSourceKeepTheDefault) {
    Bytes source = patterned(2432);
    source[2416] = 0xFF;
    const Bytes record = publicationFrom<TS6JTo7JConverter>(source);
    const Bytes defaults = canonicalPublicationDefault();
    for (size_t at : {2446u, 2447u, 2453u}) EXPECT_EQ(record[at], defaults[at]) << at;
    EXPECT_EQ(record[2452], (defaults[2452] & 0xF0) | 0x0F);
    EXPECT_EQ(Bytes(record.begin() + 2464, record.end()), Bytes(defaults.begin() + 2464, defaults.end()));
    EXPECT_EQ(publicationFrom<TS6JTo7JConverter>(source, 0x11), record) << "bytes read past the source";
    EXPECT_EQ(record, expected6JPublication(source));
}

// The 6E text at 1296 fills the sixteen bytes 1300-1315 of the 6.5 English
// record and no more: the default "Index" keeps its last three letters.
TEST(English6Publication, TheTextAt1296StaysInItsField) {
    Bytes source = patterned(2408);
    std::memcpy(&source[1296], "ABCDEFGHIJKLMNOP", 16);
    Bytes record = publicationFrom<TS6ETo7JConverter>(source);
    // 6.5 English 1300-1313 become canonical 1322-1335, 1314 onward 1338 onward.
    EXPECT_EQ(textAt(record, 1322, 14), "ABCDEFGHIJKLMN");
    EXPECT_EQ(textAt(record, 1336, 2), std::string(2, '\0'));
    EXPECT_EQ(textAt(record, 1338, 6), std::string("OPdex\0", 6));
    EXPECT_EQ(record, expected6EPublication(source));

    std::memcpy(&source[1296], "Ab\0zzzzzzzzzzzz", 16);
    record = publicationFrom<TS6ETo7JConverter>(source);
    EXPECT_EQ(textAt(record, 1322, 14), std::string("Ab") + std::string(12, '\0'));
    EXPECT_EQ(textAt(record, 1338, 6), std::string("\0\0dex\0", 6));
    EXPECT_EQ(record, expected6EPublication(source));
}

}  // namespace
