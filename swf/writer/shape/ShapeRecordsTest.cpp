/*
 * Writes single records, style arrays and whole tags and compares the output with expected bytes
 * spelled out as bits or hex. The tests build up from bit widths through edges, fills and line
 * styles to complete shapes and the tags that carry them. In a complete shape the number of styles
 * decides the index widths, and the change records are then written in those widths. Values just
 * past a field's capacity must end the write with LimitExceeded, not lose their high bits.
 */
#include "SwfTesting.h"
#include "support/ThrownCode.h"
#include "swf/DefineMorphShapeTag.h"
#include "swf/DefineScalingGridTag.h"
#include "swf/DefineShapeTag.h"
#include "swf/NewSwfTag.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfException.h"
#include "swf/TagShape.h"
#include "swf/UnsignedBitCount.h"

#include <gtest/gtest.h>

#include <functional>

namespace swf {
namespace {

using testing::bitBytes;
using testing::Bytes;
using testing::hexBytes;
using testing::operator+;
using testing::writtenBits;
using testing_support::thrownCode;

// Works for records, arrays and tags alike through their common Write. A tag written this way has
// no header, whereas tagBytes further down includes it.
Bytes recordBytes(SwfSerializeable& record) {
    return writtenBits([&](SwfBitWriter& writer) { record.Write(writer); });
}

// Zero still takes one bit. The pair 32767 and 32768 matters most to shapes: it is where a style
// index grows from 15 bits to 16.
TEST(ShapeRecords, UnsignedBitCountIsTheSmallestWidthOfAtLeastOne) {
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 1},      {1, 1},      {2, 2},      {3, 2},
                                                   {4, 3},      {7, 3},      {8, 4},      {300, 9},
                                                   {32767, 15}, {32768, 16}, {65535, 16}, {0xFFFFFFFF, 32}};
    for (const auto& [count, bits] : cases) EXPECT_EQ(UnsignedBitCount(count), bits) << count;
}

// Each record alone, its bits padded to whole bytes.
TEST(ShapeRecords, EdgesAndChangesWriteTheirBits) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TagShapeRecord>()> make;
        const char* bits;
    };
    // Turns a setter into a factory, so the table can list each record as one line and a fresh
    // record is made when its case runs. The inner return converts to the base pointer that the
    // table's function type expects.
    auto straight = [](auto set) {
        return [set] {
            auto record = std::make_unique<TagStraightLineRecord>();
            set(*record);
            return std::unique_ptr<TagShapeRecord>(std::move(record));
        };
    };
    auto change = [](auto set) {
        return [set] {
            auto record = std::make_unique<TagChangeRecord>();
            set(*record);
            return std::unique_ptr<TagShapeRecord>(std::move(record));
        };
    };
    // Edges store their width minus 2 in four bits, and moves store theirs whole in five. The
    // width is that of the magnitude plus a sign bit, which is why -4 is expected in four bits
    // although three could hold it. For the move to (-5, 300), 300 needs nine bits plus the sign,
    // so both values take ten.
    const Case cases[] = {
        {"(3, 0) horizontal in 3 bits", straight([](auto& r) { r.SetHorizontal(3); }), "11 0001 0 0 011"},
        {"(0, -4) vertical in 4 bits", straight([](auto& r) { r.SetVertical(-4); }), "11 0010 0 1 1100"},
        {"(1, 1) general in 2 bits", straight([](auto& r) { r.SetLine(1, 1); }), "11 0000 1 01 01"},
        {"65535 horizontal in 17 bits", straight([](auto& r) { r.SetHorizontal(-65535); }),
         "11 1111 0 0 10000000000000001"},
        {"curve",
         [] {
             auto record = std::make_unique<TagCurveRecord>();
             // The largest magnitude, 4, needs three bits plus a sign. All four deltas then share
             // the width of four, announced as 0010: the control's (1, 2) first, then the end's
             // (-3, 4).
             record->SetCurve(1, 2, -3, 4);
             return std::unique_ptr<TagShapeRecord>(std::move(record));
         },
         "10 0010 0001 0010 1101 0100"},
        {"move-to (0, 0)", change([](auto& r) { r.SetMoveTo(0, 0); }), "0 00001 00010 00 00"},
        {"move-to (-5, 300)", change([](auto& r) { r.SetMoveTo(-5, 300); }),
         "0 00001 01010 1111111011 0100101100"},
        {"fill 0 and line in their widths", change([](auto& r) {
             // Of the five flag bits 01010, the second marks the line and the fourth fill 0. The
             // values follow in a different order from the flags: the fill index 5 in three bits,
             // then the line index 2 in two.
             r.flags = TagChangeRecord::kFillStyle0 | TagChangeRecord::kLineStyle;
             r.fillStyle0 = 5;
             r.lineStyle = 2;
             r.SetFillBits(3);
             r.SetLineBits(2);
         }),
         "0 01010 101 10"},
        {"glyph start: fill 1 in one bit, no line bits", change([](auto& r) {
             r.SetMoveTo(1, 1);
             r.glyphMarker = true;
             // SetMoveTo has already set the move flag, so the others are added with |= to keep
             // it. The marker overrides the widths set below: fill 1 takes one bit instead of
             // four, and the line flag appears without an index after it.
             r.flags |= TagChangeRecord::kFillStyle1 | TagChangeRecord::kLineStyle;
             r.fillStyle1 = 1;
             r.SetFillBits(4);
             r.SetLineBits(4);
         }),
         "0 01101 00010 01 01 1"},
        {"end", [] { return std::unique_ptr<TagShapeRecord>(std::make_unique<TagEndOfShapeRecord>()); },
         "000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(recordBytes(*c.make()), bitBytes(c.bits)) << c.name;
}

// A gradient's colours carry alpha only when the fill does.
TEST(ShapeRecords, GradientFillsWriteTheirStops) {
    for (bool alpha : {false, true}) {
        TagShape shape(true, alpha);
        TagGradientFill& fill = shape.NewGradientFill();
        // The ratio is the last argument but the first byte of a stop, as the expected 00 and FF
        // show. The alpha given here is dropped when the shape has none.
        fill.AddGradient(1, 2, 3, 4, 0);
        fill.AddGradient(5, 6, 7, 8, 255);
        // A matrix with neither scale nor rotation: two zero flags, a translation width of 2 and
        // two zeros. Its 11 bits are padded to two bytes before the stops begin.
        const Bytes matrix = bitBytes("0 0 00010 00 00");
        const Bytes stops =
            alpha ? hexBytes("02 00 01 02 03 04 FF 05 06 07 08") : hexBytes("02 00 01 02 03 FF 05 06 07");
        EXPECT_EQ(recordBytes(fill), hexBytes("12") + matrix + stops) << alpha;
    }
}

// The flag bits are, in order, start cap, join, three zero bits, pixel hinting, five zero bits,
// the closing bit and the end cap. One cap setting fills both cap fields. The closing bit is
// inverted: it is 1 for the open first style and 0 for the closed second one.
TEST(ShapeRecords, LineStylesWriteWidthCapsJoinMiterAndColour) {
    TagLineStyle2 miter;
    miter.width = 20;
    miter.join = TagLineStyle2::MiterJoin;
    // The limit is written as 8.8 fixed point with the low byte first: 3.5 is 0x0380, so 80 03. It
    // is present only for a miter join, and the square style below goes straight from its flags to
    // its colour.
    miter.miterLimit = 3.5f;
    miter.color.hasAlpha = true;
    miter.color.red = 1, miter.color.alpha = 4;
    EXPECT_EQ(recordBytes(miter),
              hexBytes("14 00") + bitBytes("00 10 000 0 00000 1 00") + hexBytes("80 03 01 00 00 04"));

    TagLineStyle2 squareClosed;
    squareClosed.cap = TagLineStyle2::SquareCap;
    squareClosed.closed = true;
    squareClosed.pixelHinting = true;
    squareClosed.color.hasAlpha = true;
    EXPECT_EQ(recordBytes(squareClosed),
              hexBytes("00 00") + bitBytes("10 00 000 1 00000 0 10") + hexBytes("00 00 00 00"));

    TagLineStyle basic;
    basic.width = 300;
    basic.color = SwfColor(1, 2, 3);
    EXPECT_EQ(recordBytes(basic), hexBytes("2C 01 01 02 03"));
}

TEST(ShapeRecords, StyleArraysEscapeCountsFrom255On) {
    // From 255 on, the byte FF announces a 16-bit count with the low byte first. The count 255
    // itself needs the long form, as a lone FF would be read as the announcement.
    const std::pair<size_t, const char*> cases[] = {
        {0, "00"}, {254, "FE"}, {255, "FF FF 00"}, {300, "FF 2C 01"}};
    for (const auto& [count, prefix] : cases) {
        TagShape shape(true, false);
        for (size_t i = 0; i < count; ++i) shape.NewSolidFill().color = SwfColor(7, 8, 9);
        Bytes expected = hexBytes(prefix);
        for (size_t i = 0; i < count; ++i) expected = expected + hexBytes("00 07 08 09");
        EXPECT_EQ(recordBytes(*shape.fillStyles), expected) << count;
    }
    // Morph arrays hold no style class of their own; a record of no bytes stands in.
    struct NoBytes : SwfSerializeable {
        void Write(SwfBitWriter&) override {}
    };
    for (const auto& [count, prefix] : {std::pair{size_t{254}, "FE"}, std::pair{size_t{255}, "FF FF 00"}}) {
        TagMorphFillStyleArray morph;
        for (size_t i = 0; i < count; ++i) morph.styles.push_back(std::make_unique<NoBytes>());
        EXPECT_EQ(recordBytes(morph), hexBytes(prefix)) << count;
    }
}

// A tag shape writes its arrays, the index widths, then every record in those widths.
TEST(ShapeRecords, TagShapeAnnouncesIndexWidthsItsRecordsUse) {
    TagShape shape(true, false);
    shape.NewSolidFill().color = SwfColor(255, 0, 0);
    shape.NewLineStyle().width = 20;
    shape.NewLineStyle().width = 40;
    // The record gets no widths from the test. They come from the shape when it is written: one
    // fill gives one fill bit, and two line styles give two line bits.
    auto& select = shape.NewChangeRecord();
    select.flags = TagChangeRecord::kLineStyle;
    select.lineStyle = 2;
    shape.AppendEnd();
    EXPECT_EQ(recordBytes(shape), hexBytes("01 00 FF 00 00 02 14 00 00 00 00 28 00 00 00 00") +
                                      bitBytes("0001 0010 0 01000 10 000000"));

    TagShape five(true, true);
    // Five fills need three index bits, so index 5 is written as 101. No line styles means a line
    // width of zero, unlike fills, which keep at least one bit.
    for (int i = 0; i < 5; ++i) five.NewSolidFill();
    auto& fill = five.NewChangeRecord();
    fill.flags = TagChangeRecord::kFillStyle1;
    fill.fillStyle1 = 5;
    five.AppendEnd();
    Bytes expected = hexBytes("05");
    for (int i = 0; i < 5; ++i) expected = expected + hexBytes("00 00 00 00 00");
    EXPECT_EQ(recordBytes(five), expected + hexBytes("00") + bitBytes("0011 0000 0 00100 101 000000"));

    // No styles at all still announce one fill bit; a glyph has no arrays.
    TagShape empty(true, false);
    empty.AppendEnd();
    EXPECT_EQ(recordBytes(empty), hexBytes("00 00") + bitBytes("0001 0000 000000"));
    TagShape glyph(false, false);
    glyph.AppendEnd();
    EXPECT_EQ(recordBytes(glyph), bitBytes("0001 0000 000000"));
}

// Style indexes are written in at most 15 bits and arrays count at most 65535: a shape with more
// styles ends the write instead of going out masked.
TEST(ShapeRecords, TooManyStylesEndTheWrite) {
    // The index width is itself stored in four bits, so 15 is the most it can say. An index of
    // 32767 just fits, and 32768 would need 16 bits.
    const std::pair<size_t, bool> cases[] = {{32767, true}, {32768, false}, {65536, false}};
    for (const auto& [count, fits] : cases) {
        TagShape shape(true, true);
        for (size_t i = 0; i < count; ++i) shape.NewLineStyle();
        SwfBitWriter counter;
        const auto code = thrownCode<SwfException>([&] { shape.Write(counter); });
        if (fits) {
            EXPECT_FALSE(code) << count;
        } else {
            EXPECT_EQ(code, SwfErrorCode::LimitExceeded) << count;
        }
    }
    TagMorphLineStyleArray morph;
    // The slots come from resize alone and hold no styles, so the limit has to be noticed from the
    // count before an element is written.
    morph.styles.resize(65536);
    SwfBitWriter counter;
    EXPECT_EQ(thrownCode<SwfException>([&] { morph.Write(counter); }), SwfErrorCode::LimitExceeded);
}

TEST(ShapeRecords, FirstVersionShapesHoldAtMost254StylesOfAKind) {
    // Both kinds of tag hold 254 styles. A count of 255 needs the FF escape, which the first
    // version's tag refuses, for fills as well as lines, while DefineShape3 accepts it.
    for (auto code : {SwfTagCode::DefineShape, SwfTagCode::DefineShape3}) {
        for (size_t count : {254, 255}) {
            for (bool lines : {false, true}) {
                auto tag = NewSwfTagAs<DefineShapeTag>(code);
                for (size_t i = 0; i < count; ++i)
                    lines ? (void)tag->shape->NewLineStyle() : (void)tag->shape->NewSolidFill();
                SwfBitWriter counter;
                const auto thrown = thrownCode<SwfException>([&] { tag->Write(counter); });
                if (code == SwfTagCode::DefineShape && count == 255) {
                    EXPECT_EQ(thrown, SwfErrorCode::LimitExceeded);
                } else {
                    EXPECT_FALSE(thrown) << count;
                }
            }
        }
    }
}

TEST(ShapeRecords, EdgesWiderThanTheirWidthFieldEndTheWrite) {
    TagStraightLineRecord line;
    // 65536 needs 17 bits plus a sign, but the four-bit field reaches no further than 15 + 2 = 17.
    // The curve's -65536 is refused as well, although 17 bits of two's complement could hold it,
    // because the width is taken from the magnitude.
    line.SetLine(65536, 0);
    TagCurveRecord curve;
    curve.SetCurve(0, 0, 0, -65536);
    TagChangeRecord move;
    // 2^30 needs 31 bits plus a sign, one more than the 31 that a five-bit width can announce. The
    // largest move is therefore 2^30 - 1.
    move.SetMoveTo(1 << 30, 0);
    for (SwfSerializeable* record :
         {static_cast<SwfSerializeable*>(&line), static_cast<SwfSerializeable*>(&curve),
          static_cast<SwfSerializeable*>(&move)}) {
        SwfBitWriter counter;
        EXPECT_EQ(thrownCode<SwfException>([&] { record->Write(counter); }), SwfErrorCode::LimitExceeded);
    }
}

TEST(ShapeRecords, ShapeTagsCarryTheirVersionAndLayout) {
    // DefineShape4 reports version 3, so code that tells it apart from DefineShape3 has to look at
    // the tag code or type. The alpha flag must reach the fill array too, since fills write their
    // colours by it.
    const std::tuple<SwfTagCode, int32_t, bool> cases[] = {{SwfTagCode::DefineShape, 1, false},
                                                           {SwfTagCode::DefineShape2, 2, false},
                                                           {SwfTagCode::DefineShape3, 3, true},
                                                           {SwfTagCode::DefineShape4, 3, true}};
    for (const auto& [code, version, alpha] : cases) {
        auto tag = NewSwfTagAs<DefineShapeTag>(code);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->shapeVersion, version);
        EXPECT_EQ(tag->shape->hasAlpha, alpha);
        EXPECT_EQ(tag->shape->fillStyles->hasAlpha, alpha);
    }

    auto shape3 = NewSwfTagAs<DefineShapeTag>(SwfTagCode::DefineShape3);
    shape3->characterId = 7;
    shape3->shape->AppendEnd();
    // The first two bytes pack the tag code and the body length of 7: 32 * 64 + 7 = 0x0807, low
    // byte first. The body is the id, one byte of empty bounds, two empty arrays and two bytes
    // holding the widths and the end record.
    EXPECT_EQ(testing::tagBytes(*shape3), hexBytes("07 08 07 00 00 00 00 10 00"));

    // DefineShape4: the edge bounds and the byte 0x01 come between the bounds and the shape.
    auto shape4 = NewSwfTagAs<DefineShapeTag4>(SwfTagCode::DefineShape4);
    shape4->characterId = 7;
    // The arguments run xMin, yMin, xMax, yMax, but the bits are written as xMin, xMax, yMin,
    // yMax, hence 00 01 00 01. Each rectangle is padded to whole bytes on its own, so the two add
    // up to four bytes.
    shape4->bounds.SetBounds(0, 0, 1, 1);
    shape4->SetEdgeBounds(-1, 0, 0, 0);
    shape4->shape->AppendEnd();
    EXPECT_EQ(testing::tagBytes(*shape4), hexBytes("CB 14 07 00") + bitBytes("00010 00 01 00 01") +
                                              bitBytes("00010 11 00 00 00") + hexBytes("01 00 00 10 00"));
}

TEST(ShapeRecords, MorphAndScalingGridTagsWriteTheirFields) {
    auto morph = NewSwfTagAs<DefineMorphShapeTag>(SwfTagCode::DefineMorphShape);
    ASSERT_NE(morph, nullptr);
    morph->characterId = 3;
    // Four different bytes make the order visible: the offset comes out low byte first as 04 03 02
    // 01, exactly as it was set and not worked out from the edges.
    morph->endEdgesOffset = 0x01020304;
    morph->startEdges.numFillBits = 1;
    morph->startEdges.records.push_back(std::make_unique<TagEndOfShapeRecord>());
    EXPECT_TRUE(morph->startEdges.isStart);
    EXPECT_FALSE(morph->endEdges.isStart);
    // After the id come two empty bounds, the offset and two empty style arrays. The start edges
    // take 10 00 for one fill bit and the end record, and the end edges, which have no records,
    // take a single byte of zero widths.
    EXPECT_EQ(recordBytes(*morph), hexBytes("03 00 00 00 04 03 02 01 00 00 10 00 00"));

    auto grid = NewSwfTagAs<DefineScalingGridTag>(SwfTagCode::DefineScalingGrid);
    ASSERT_NE(grid, nullptr);
    grid->targetId = 9;
    grid->splitter.SetBounds(0, 0, 1, 1);
    EXPECT_EQ(recordBytes(*grid), hexBytes("09 00") + bitBytes("00010 00 01 00 01"));
}

}  // namespace
}  // namespace swf
