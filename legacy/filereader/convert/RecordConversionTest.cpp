// Records converted through each converter against the canonical records the
// layouts, written out again in testing/ExpectedRecords, give.
#include "convert/LayoutConverters.h"
#include "testing/ExpectedRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace convert_testing;

// The converters are unrelated template instances, so a test table needs a run-time tag to choose
// between them.
enum class Layout { English6, Japanese6, English65 };

// One record of the class through the converter of the layout.
Bytes converted(Layout layout, uint8_t tableClass, const Bytes& source, size_t canonicalSize) {
    // The 0xCD filling makes a byte the converter fails to write show up as a difference.
    // ConvertRecords gets no destination length, so `canonicalSize` must be at least the class's
    // canonical record size.
    Bytes destination(canonicalSize, 0xCD);
    switch (layout) {
    case Layout::English6:
        TS6ETo7JConverter().ConvertRecords(tableClass, source.data(), 1, destination.data());
        break;
    case Layout::Japanese6:
        TS6JTo7JConverter().ConvertRecords(tableClass, source.data(), 1, destination.data());
        break;
    case Layout::English65:
        TS7ETo7JConverter().ConvertRecords(tableClass, source.data(), 1, destination.data());
        break;
    }
    // For a class without a usable row ConvertRecords returns without writing, and the buffer
    // comes back still full of 0xCD.
    return destination;
}

// The offsets where two records differ, for a readable failure.
std::string differences(const Bytes& actual, const Bytes& expected) {
    // Checked first because the loop indexes both records by the length of `actual`.
    if (actual.size() != expected.size()) return "sizes differ";
    std::string text;
    // The limit is tested before each byte, so the last entry may run a little past 400
    // characters. An unwritten byte 80 that should be 0xFD reads "80: 205 not 253; ".
    for (size_t i = 0; i < actual.size() && text.size() < 400; ++i)
        if (actual[i] != expected[i])
            text += std::to_string(i) + ": " + std::to_string(actual[i]) + " not " +
                    std::to_string(expected[i]) + "; ";
    return text;
}

// `sourceSize` must agree with the layout's size map, because ConvertRecords does not check it and
// a smaller value would let the conversion read beyond the source buffer. `expected` builds the
// canonical record from the same source bytes.
struct ClassCase {
    const char* name;
    Layout layout;
    uint8_t tableClass;
    size_t sourceSize;
    size_t canonicalSize;
    std::function<Bytes(const Bytes&)> expected;
};

// The 6E and 7E rows of a class share one expectation function wherever both layouts change the
// record alike; the publications differ per layout and have one each.
TEST(FieldByFieldClasses, EveryChangedClassOfEveryLayout) {
    const ClassCase cases[] = {
        {"6E paragraph formats", Layout::English6, 11, 80, 92, expectedParagraphFormatRun},
        {"7E paragraph formats", Layout::English65, 11, 80, 92, expectedParagraphFormatRun},
        {"6E character formats", Layout::English6, 28, 30, 38, expectedCharacterFormatRun},
        {"7E character formats", Layout::English65, 28, 30, 38, expectedCharacterFormatRun},
        {"6E stories", Layout::English6, 26, 36, 40, expectedStory},
        {"7E stories", Layout::English65, 26, 36, 40, expectedStory},
        {"6E paragraph styles", Layout::English6, 20, 334, 354, expectedParagraphStyle},
        {"7E paragraph styles", Layout::English65, 20, 334, 354, expectedParagraphStyle},
        {"6E class 22", Layout::English6, 22, 278, 298, expectedClass22},
        {"7E class 22", Layout::English65, 22, 278, 298, expectedClass22},
        {"7E publication", Layout::English65, 24, 2450, 2474, expected7EPublication},
        {"6E publication", Layout::English6, 24, 2408, 2474, expected6EPublication},
        {"6J publication", Layout::Japanese6, 24, 2432, 2474, expected6JPublication},
    };
    for (const ClassCase& c : cases) {
        // Several fillings are tried so that a constant which happens to equal a copied byte under
        // one seed is told apart under another.
        for (unsigned seed : {0u, 77u, 200u}) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            const Bytes source = patterned(c.sourceSize, seed);
            const Bytes actual = converted(c.layout, c.tableClass, source, c.canonicalSize);
            // The streamed text is evaluated only when the comparison fails, so passing cases do
            // not pay for the difference listing.
            EXPECT_EQ(actual, c.expected(source)) << differences(actual, c.expected(source));
        }
    }
}

// Classes 25 and 18 convert by the kind byte, so known kinds and values far outside them are run
// through both version-6 layouts. The 6.5 English layout is left out because it already stores
// these classes at 258 and 294 bytes.
TEST(FieldByFieldClasses, DrawingObjectsOfEveryKind) {
    for (Layout layout : {Layout::English6, Layout::Japanese6}) {
        const bool japanese = layout == Layout::Japanese6;
        for (unsigned kind :
             {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 99u, 255u}) {
            SCOPED_TRACE(testing::Message() << (japanese ? "6J" : "6E") << " kind " << kind);
            Bytes source = patterned(136, kind);
            // Set after the pattern is laid down, which would otherwise decide the kind itself.
            source[0] = static_cast<uint8_t>(kind);
            const Bytes actual = converted(layout, 25, source, 258);
            EXPECT_EQ(actual, expectedDrawingObject(source, japanese))
                << differences(actual, expectedDrawingObject(source, japanese));

            // In class 18 the kind sits at byte 4. The sizes fit an embedded class 25 record
            // there: 4 + 136 = 140 in the source and 4 + 258 = 262 in the canonical record, with
            // 32 bytes following in both.
            Bytes tsrk = patterned(172, kind + 3);
            tsrk[4] = static_cast<uint8_t>(kind);
            const Bytes record = converted(layout, 18, tsrk, 294);
            EXPECT_EQ(record, expectedTSRK(tsrk, japanese))
                << differences(record, expectedTSRK(tsrk, japanese));
        }
    }
}

// A uniform source shows that the twelve added bytes are constants: none of them is 0x5A, while
// the first 80 bytes all are.
TEST(FieldByFieldClasses, ParagraphFormatRunGainsItsTwelveBytes) {
    const Bytes source(80, 0x5A);
    const Bytes actual = converted(Layout::English6, 11, source, 92);
    EXPECT_EQ(Bytes(actual.begin(), actual.begin() + 80), source);
    EXPECT_EQ(Bytes(actual.begin() + 80, actual.end()), (Bytes{0xFD, 0xFF, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Kind 3 keeps 1-115; kind 7 keeps only 0 and 2-31, with bit 4 of byte 1 set.
TEST(FieldByFieldClasses, DrawingObjectsOfKinds3And7) {
    Bytes source = patterned(136);
    source[0] = 3;
    Bytes actual = converted(Layout::English6, 25, source, 258);
    EXPECT_TRUE(std::equal(source.begin(), source.begin() + 116, actual.begin()));
    // These offsets lie beyond the 136-byte source, so the values come from the conversion and not
    // from a copy at the same place.
    EXPECT_EQ(Bytes(actual.begin() + 220, actual.begin() + 224), Bytes(4, 0xFF));
    EXPECT_EQ(actual[230], 0x01);
    EXPECT_EQ(Bytes(actual.begin() + 246, actual.begin() + 254), Bytes(8, 0xFF));

    source[0] = 7;
    // 0xAF is 1010 1111 and the expected 0xB0 is 1011 0000: the low four bits are cleared, bit 4
    // is turned on, and bits 5 and 7 are still set.
    source[1] = 0xAF;
    actual = converted(Layout::English6, 25, source, 258);
    EXPECT_EQ(actual[0], 7);
    EXPECT_EQ(actual[1], 0xB0);
    EXPECT_TRUE(std::equal(source.begin() + 2, source.begin() + 32, actual.begin() + 2));
    // Bytes 32 to 115, 84 of them, are patterned in the source and must come out as 0; for kind 3
    // the same range is copied.
    EXPECT_EQ(Bytes(actual.begin() + 32, actual.begin() + 116), Bytes(84, 0));
}

TEST(FieldByFieldClasses, TSRKKeepsItsDefaultWhenTheEmbeddedKindIsOutside2To13) {
    for (bool japanese : {false, true}) {
        // 1 and 14 are the values just outside the converted range at either end, so a bound that
        // is off by one shows here.
        for (unsigned kind : {0u, 1u, 14u, 15u, 16u, 200u}) {
            SCOPED_TRACE(testing::Message() << japanese << " kind " << kind);
            Bytes source = patterned(172);
            source[4] = static_cast<uint8_t>(kind);
            const Bytes actual = converted(japanese ? Layout::Japanese6 : Layout::English6, 18, source, 294);
            // Bytes 3 to 261 must equal the default although the source holds a pattern there; the
            // kind written at byte 4 is dropped with the rest.
            Bytes middle(actual.begin() + 3, actual.begin() + 262);
            const Bytes defaults = tsrkDefault(japanese);
            EXPECT_EQ(middle, Bytes(defaults.begin() + 3, defaults.begin() + 262));
            // The literal values check the default independently of tsrkDefault, which would hide
            // an error it shared with the converter. Offsets 8, 234 and 237 are places where the
            // two layouts' defaults differ.
            EXPECT_EQ(actual[5], 0x03);
            EXPECT_EQ(actual[8], japanese ? 0x03 : 0x00);
            EXPECT_EQ(actual[234], japanese ? 0xFF : 0x01);
            EXPECT_EQ(actual[237], japanese ? 0xFF : 0x00);
            EXPECT_EQ(actual[228], 0x64);
            // The first three bytes and the last 32 still come from the source: 172 - 140 and 294
            // - 262 are both 32.
            EXPECT_TRUE(std::equal(source.begin(), source.begin() + 3, actual.begin()));
            EXPECT_TRUE(std::equal(source.begin() + 140, source.end(), actual.begin() + 262));
        }
    }
}

// Covers classes whose record bytes do not change. Japanese 6 classes 49 to 51 are included
// because renumbering is the work of ConvertTableInfo; ConvertRecords is called with the source
// number and leaves the bytes alone.
TEST(EqualClasses, CopiedRenumberedAndByteStreams) {
    // The Japanese 6 classes 49 to 51 and the 6.5 English class 42 of 162-byte records.
    for (const auto& [layout, tableClass, size] :
         std::vector<std::tuple<Layout, uint8_t, size_t>>{{Layout::Japanese6, 49, 64},
                                                          {Layout::Japanese6, 50, 72},
                                                          {Layout::Japanese6, 51, 34},
                                                          {Layout::English65, 42, 162},
                                                          {Layout::English65, 49, 46},
                                                          {Layout::English6, 5, 472},
                                                          {Layout::Japanese6, 11, 92},
                                                          {Layout::Japanese6, 26, 40},
                                                          {Layout::English65, 25, 258},
                                                          {Layout::English65, 18, 294}}) {
        // Three records in one call check that the count is multiplied by the record size: class
        // 49 of Japanese 6 must give 3 * 64 = 192 bytes.
        const Bytes source = patterned(size * 3, tableClass);
        Bytes destination(size * 3, 0xCD);
        if (layout == Layout::Japanese6)
            TS6JTo7JConverter().ConvertRecords(tableClass, source.data(), 3, destination.data());
        else if (layout == Layout::English6)
            TS6ETo7JConverter().ConvertRecords(tableClass, source.data(), 3, destination.data());
        else
            TS7ETo7JConverter().ConvertRecords(tableClass, source.data(), 3, destination.data());
        EXPECT_EQ(destination, source) << int(tableClass);
    }
    // Byte streams count bytes, class 42 among them in the version-6 layouts.
    for (uint8_t tableClass : {8, 13, 42, 43, 46}) {
        // The record size of a byte stream is 1, so the count of 1001 is also the buffer length.
        const Bytes source = patterned(1001, tableClass);
        Bytes english(1001), japanese(1001), english65(1001);
        TS6ETo7JConverter().ConvertRecords(tableClass, source.data(), 1001, english.data());
        TS6JTo7JConverter().ConvertRecords(tableClass, source.data(), 1001, japanese.data());
        EXPECT_EQ(english, source) << int(tableClass);
        EXPECT_EQ(japanese, source) << int(tableClass);
        // In the 6.5 English layout class 42 has 162-byte records, so a count of 1001 would mean
        // 162162 bytes and overrun both buffers.
        if (tableClass != 42) {
            TS7ETo7JConverter().ConvertRecords(tableClass, source.data(), 1001, english65.data());
            EXPECT_EQ(english65, source) << int(tableClass);
        }
    }
}

// Several records in one call land one after the other at the canonical size.
TEST(EqualClasses, RecordsOfARangeFollowEachOther) {
    Bytes source;
    for (unsigned i = 0; i < 4; ++i) {
        // A different seed per record means that a record landing in the wrong place fails to
        // match.
        const Bytes story = patterned(36, i * 50);
        source.insert(source.end(), story.begin(), story.end());
    }
    // Four records of 40 bytes. Record 2, for instance, is read from 72-107 and written to 80-119,
    // so source and destination must advance by different steps.
    Bytes destination(160);
    TS7ETo7JConverter().ConvertRecords(26, source.data(), 4, destination.data());
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(Bytes(destination.begin() + 40 * i, destination.begin() + 40 * (i + 1)),
                  expectedStory(Bytes(source.begin() + 36 * i, source.begin() + 36 * (i + 1))));
}

}  // namespace
