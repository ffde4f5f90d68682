// The character- and paragraph-format block checks: each field at its bounds
// and just past them, the order of the spacing triples, and the rule blocks.
#include "FormatBlockChecks.h"

#include "RecordFields.h"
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

// Face names in TID 0 (3 records), colours in TID 1 (5), paragraph styles
// in TID 2 (RIDs 1 and 2), named by a publication copy.
struct FormatDocument {
    // The position in this list is the TID. The counts 3, 5 and 2 set the highest index or RID the
    // cases below may use: face 2, colour 4 and style RID 2.
    Document document{{zeroTable(19, 94, 3), zeroTable(21, 210, 5), zeroTable(20, 360, 2)}};
    FormatDocument() {
        // Each pair is an offset and a value: the face table's TID at 8, the colour table's at 16
        // and the paragraph styles' at 14.
        const auto publication = recordWith(kPublicationSize, {{8, 0}, {16, 1}, {14, 2}});
        document.context().setPublication(publication.data(), kPublicationSize);
    }
};

// Signedness matters only on reading back: the bytes FF FF come out as 65535 for U16 but as -1 for
// S16.
enum class Width { U8, U16, S16, U32 };

// One value to put in a field and what the check must leave there; equal numbers mean the value is
// kept. Both are int64_t so that -32768 and 0xFFFFFFFF fit without wrapping and compare directly.
struct FieldCase {
    uint32_t offset;
    Width width;
    int64_t value;
    int64_t expected;
};

// Narrows the value to the field's width before storing it, so a case touches no neighbouring
// bytes. It writes both the input and the expected result.
void put(uint8_t* block, const FieldCase& c, int64_t value) {
    switch (c.width) {
    case Width::U8:
        setU8(block, c.offset, static_cast<uint8_t>(value));
        break;
    case Width::U16:
        setU16(block, c.offset, static_cast<uint16_t>(value));
        break;
    case Width::S16:
        setS16(block, c.offset, static_cast<int16_t>(value));
        break;
    case Width::U32:
        setU32(block, c.offset, static_cast<uint32_t>(value));
        break;
    }
}

// Widens the field back to int64_t, keeping the sign of an S16, so the result can be compared with
// FieldCase::expected.
int64_t get(const uint8_t* block, const FieldCase& c) {
    switch (c.width) {
    case Width::U8:
        return u8(block, c.offset);
    case Width::U16:
        return u16(block, c.offset);
    case Width::S16:
        return s16(block, c.offset);
    case Width::U32:
        return u32(block, c.offset);
    }
    // Every Width returns above; this only gives a value to a Width outside the enum.
    return 0;
}

// Runs each case on a sound block with the one field set, expecting that
// field and nothing else to change when the value is out of range.
template <typename Check>
void runCases(const std::vector<uint8_t>& sound, const std::vector<FieldCase>& cases, Check check) {
    // One document serves all the cases; the blocks are copied afresh, so no case sees another's
    // repairs.
    FormatDocument doc;
    {
        // The untouched block has to pass first. If it did not, a true result in a case below
        // could come from some other field.
        auto block = sound;
        EXPECT_FALSE(check(doc.document.context(), block.data())) << "a sound block";
        EXPECT_EQ(block, sound);
    }
    for (const auto& c : cases) {
        const std::string what = "offset " + std::to_string(c.offset) + " value " + std::to_string(c.value);
        auto block = sound;
        put(block.data(), c, c.value);
        // Copied after the input is stored, so the expected block differs from it in this one
        // field at most.
        auto expected = block;
        put(expected.data(), c, c.expected);
        // The check must report a change exactly when the value had to be replaced.
        EXPECT_EQ(check(doc.document.context(), block.data()), c.value != c.expected) << what;
        EXPECT_EQ(get(block.data(), c), c.expected) << what;
        // Comparing the whole block catches a repair that spills into another field, which the
        // field comparison above would miss.
        EXPECT_EQ(block, expected) << what;
    }
}

std::vector<uint8_t> soundCharacterFormat() {
    // The fields at 16 and 26 are not listed and are covered by cases that fall back to 0. The
    // 0xFFFF at 6 must pass although numbers there otherwise end at 13000, and the 100 at 12 is a
    // plain valid value, not the 0xFFFF that field falls back to.
    return recordWith(kCharacterFormatBytes, {{8, 3},
                                              {2, 0},
                                              {4, 120},
                                              {6, 0xFFFF},
                                              {12, 100},
                                              {18, 700},
                                              {20, 583},
                                              {22, 333},
                                              {24, 333},
                                              {28, 100}});
}

TEST(CharacterFormat, EachFieldAtItsBoundsAndJustPast) {
    // The first rows depend on the tables: with five colours index 4 is the last, so 5 becomes 3,
    // and with three faces index 2 is the last, so 3 becomes 0. The other rows have fixed limits,
    // such as 40 to 6500 at offset 4, where 39 and 6501 both become 120.
    runCases(
        soundCharacterFormat(),
        {
            {8, Width::U16, 4, 4},          {8, Width::U16, 5, 3},          {8, Width::U16, 0xFFFF, 3},
            {2, Width::U16, 2, 2},          {2, Width::U16, 3, 0},          {4, Width::U16, 40, 40},
            {4, Width::U16, 39, 120},       {4, Width::U16, 30, 120},       {4, Width::U16, 6500, 6500},
            {4, Width::U16, 6501, 120},     {6, Width::U16, 0, 0},          {6, Width::U16, 13000, 13000},
            {6, Width::U16, 13001, 0xFFFF}, {12, Width::U16, 50, 50},       {12, Width::U16, 49, 0xFFFF},
            {12, Width::U16, 2500, 2500},   {12, Width::U16, 2501, 0xFFFF}, {16, Width::S16, -1000, -1000},
            {16, Width::S16, -1001, 0},     {16, Width::S16, 1000, 1000},   {16, Width::S16, 1001, 0},
            {18, Width::U16, 10, 10},       {18, Width::U16, 9, 700},       {18, Width::U16, 2001, 700},
            {20, Width::U16, 2000, 2000},   {20, Width::U16, 2001, 583},    {22, Width::U16, 5000, 5000},
            {22, Width::U16, 5001, 333},    {24, Width::U16, 0, 0},         {24, Width::U16, 5001, 333},
            {26, Width::S16, 16000, 16000}, {26, Width::S16, 16001, 0},     {26, Width::S16, -1, 0},
            {28, Width::U16, 0, 0},         {28, Width::U16, 101, 100},
        },
        check_character_format);
}

std::vector<uint8_t> soundParagraphFormat() {
    // The spacing triples lie in the block as minimum, maximum, desired: 75, 150, 100 at 24, 26,
    // 28 and -5, 25, 0 at 30, 32, 34, with 0xFFFB being -5 as an s16. The two rule blocks start at
    // 44 and 62, so 44 + 8 is the field at 8 of the first.
    auto block = recordWith(kParagraphFormatBytes, {{24, 75},
                                                    {26, 150},
                                                    {28, 100},
                                                    {30, 0xFFFB},
                                                    {32, 25},
                                                    {34, 0},
                                                    {36, 720},
                                                    {44 + 8, 3},
                                                    {44 + 10, 100},
                                                    {62 + 8, 3},
                                                    {62 + 10, 100}});
    // This field is four bytes wide, so it is set apart from the list. 0xFFFFFFFF is also what an
    // unknown style RID is replaced with.
    setU32(block.data(), 6, 0xFFFFFFFF);
    return block;
}

TEST(ParagraphFormat, EachFieldAtItsBoundsAndJustPast) {
    // Style RIDs run from 1 to the record count, so 2 is kept and 3 is not. Each spacing value
    // here also has to fit its untouched neighbours: 150 as the desired word spacing equals the
    // maximum and stays, while 501 is out of range and becomes 100. In the rules, -32768 is the
    // one s16 value refused at 12 and 14.
    runCases(soundParagraphFormat(),
             {
                 {6, Width::U32, 1, 1},
                 {6, Width::U32, 2, 2},
                 {6, Width::U32, 3, 0xFFFFFFFF},
                 {10, Width::S16, 0, 0},
                 {10, Width::S16, 30240, 30240},
                 {10, Width::S16, 30241, 0},
                 {10, Width::S16, -1, 0},
                 {12, Width::S16, -30240, -30240},
                 {12, Width::S16, -30241, 0},
                 {14, Width::S16, 30241, 0},
                 {16, Width::S16, 32767, 32767},
                 {16, Width::S16, -1, 0},
                 {18, Width::S16, -1, 0},
                 {24, Width::S16, 0, 0},
                 {24, Width::S16, -1, 75},
                 {26, Width::S16, 500, 500},
                 {26, Width::S16, 501, 150},
                 {28, Width::S16, 150, 150},
                 {28, Width::S16, 501, 100},
                 {32, Width::S16, 200, 200},
                 {32, Width::S16, 201, 25},
                 {36, Width::S16, 0, 0},
                 {36, Width::S16, 2880, 2880},
                 {36, Width::S16, 2881, 720},
                 {36, Width::S16, -1, 720},
                 {38, Width::U8, 1, 1},
                 {38, Width::U8, 255, 255},
                 // Rule above and rule below alike.
                 {44 + 2, Width::U8, 17, 17},
                 {44 + 2, Width::U8, 18, 0},
                 {62 + 2, Width::U8, 18, 0},
                 {44 + 8, Width::U16, 4, 4},
                 {44 + 8, Width::U16, 5, 3},
                 {62 + 8, Width::U16, 0xFFFF, 3},
                 {44 + 4, Width::U32, 8000, 8000},
                 {44 + 4, Width::U32, 8001, 10},
                 {62 + 4, Width::U32, 8001, 10},
                 {44 + 10, Width::U16, 101, 100},
                 {62 + 10, Width::U16, 0, 0},
                 {44 + 12, Width::S16, -32767, -32767},
                 {44 + 12, Width::S16, -32768, 0},
                 {62 + 14, Width::S16, -32768, 0},
                 {62 + 14, Width::S16, 32767, 32767},
             },
             check_paragraph_format);
}

TEST(ParagraphFormat, SpacingTriplesAreOrderedMinimumDesiredMaximum) {
    // Members are in logical order, which is not the order of the fields in the block.
    struct Triple {
        int16_t minimum, desired, maximum;
    };
    struct Case {
        Triple word, letter, expectedWord, expectedLetter;
    };
    // The minimum stands and the later values are raised to meet it. 80, 70, 60 first lifts the
    // desired value to 80 and then the maximum to 80; in 50, 100, 90 only the maximum moves, to
    // 100. The last case is already in order and must come back unchanged.
    const Case cases[] = {
        {{80, 70, 60}, {-5, 0, 25}, {80, 80, 80}, {-5, 0, 25}},
        {{0, 0, 0}, {10, -10, -20}, {0, 0, 0}, {10, 10, 10}},
        {{50, 100, 90}, {-20, 20, 10}, {50, 100, 100}, {-20, 20, 20}},
        {{75, 100, 150}, {-5, 0, 25}, {75, 100, 150}, {-5, 0, 25}},
    };
    FormatDocument doc;
    for (const auto& c : cases) {
        auto block = soundParagraphFormat();
        // Takes the offsets as minimum, desired, maximum, which is why the calls below pass the
        // last two out of numeric order.
        auto set = [&](const Triple& t, uint32_t minimum, uint32_t desired, uint32_t maximum) {
            setS16(block.data(), minimum, t.minimum);
            setS16(block.data(), desired, t.desired);
            setS16(block.data(), maximum, t.maximum);
        };
        set(c.word, 24, 28, 26);
        set(c.letter, 30, 34, 32);
        // Taken after the triples are set, so a difference from it is the check's work alone.
        const auto before = block;
        const bool changed = check_paragraph_format(doc.document.context(), block.data());
        // Read in the order minimum, desired, maximum for word and then letter spacing, to line up
        // with the wanted list.
        const std::vector<int16_t> got = {s16(block.data(), 24), s16(block.data(), 28),
                                          s16(block.data(), 26), s16(block.data(), 30),
                                          s16(block.data(), 34), s16(block.data(), 32)};
        const std::vector<int16_t> want = {c.expectedWord.minimum,   c.expectedWord.desired,
                                           c.expectedWord.maximum,   c.expectedLetter.minimum,
                                           c.expectedLetter.desired, c.expectedLetter.maximum};
        EXPECT_EQ(got, want);
        // Ties the return value to the bytes: true for the first three cases, false for the
        // ordered one.
        EXPECT_EQ(changed, block != before);
    }
}

TEST(ParagraphFormat, AZeroDropCapIsLeftAndNoPublicationMeansNoTables) {
    // The colour table exists, but setPublication is never called, so nothing says which TID holds
    // the colours.
    Document document({zeroTable(21, 210, 5)});
    // Without a publication copy no table is known: indices take their defaults.
    auto block = soundParagraphFormat();
    // Index 0 would be valid among five colours, so its turning into 3 shows that the table was
    // not consulted. The second rule already holds the default.
    setU16(block.data(), 44 + 8, 0);
    setU16(block.data(), 62 + 8, 3);
    EXPECT_TRUE(check_paragraph_format(document.context(), block.data()));
    EXPECT_EQ(u16(block.data(), 44 + 8), 3);
    // The sound block leaves this byte 0 and the check must not raise it; the cases above cover 1
    // and 255.
    EXPECT_EQ(u8(block.data(), 38), 0);
}

}  // namespace
