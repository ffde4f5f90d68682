/*
 * Pins the byte form of the low-level SWF records against tables worked out by hand. Most tests
 * run a small write through writtenBits and compare the bytes it gives back, with bit strings
 * grouped by field. Limits are tried on a writer without a sink, where just the outcome of the
 * write matters. The fixed records go through ReadFields and WriteFields from the same table, and
 * the tag header tests use a dummy tag whose body size they choose.
 */
#include "SwfRecordHeaders.h"
#include "SwfTesting.h"
#include "support/ThrownCode.h"
#include "swf/OStreamBuffer.h"
#include "swf/SignedBitCount.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfCXForm.h"
#include "swf/SwfColor.h"
#include "swf/SwfException.h"
#include "swf/SwfFixedPoint.h"
#include "swf/SwfRect.h"
#include "swf/SwfString.h"
#include "swf/TagMatrix.h"
#include "swf/TagWriting.h"

#include <gtest/gtest.h>

#include <functional>

namespace swf {
namespace {

using testing::bitBytes;
using testing::Bytes;
using testing::hexBytes;
using testing::writtenBits;
using testing_support::thrownCode;

TEST(SwfRecords, SignedBitCountIsTheSmallestWidthOfAtLeastTwo) {
    // The width is the magnitude's own bits plus a sign bit, with 2 as the floor. 256 takes 9 bits
    // and so gives 10, 11000 takes 14 and gives 15, and 0x80000000 gives 33, more than a 32-bit
    // field can hold.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 2}, {1, 2}, {2, 3}, {3, 3}, {4, 4}, {256, 10}, {11000, 15}, {0x7FFFFFFF, 32}, {0x80000000, 33}};
    for (const auto& [magnitude, bits] : cases) EXPECT_EQ(SignedBitCount(magnitude), bits) << magnitude;
}

TEST(SwfRecords, BitsArePackedMostSignificantFirst) {
    // 101 followed by 000001 makes 10100000 1, and zeros fill the last byte: A0 80.
    EXPECT_EQ(writtenBits([](SwfBitWriter& w) {
                  w.WriteBits(3, 5);
                  w.WriteBits(6, 1);
              }),
              hexBytes("A0 80"));
    EXPECT_EQ(writtenBits([](SwfBitWriter& w) { w.WriteBits(32, 0x12345678); }), hexBytes("12 34 56 78"));
    // Four bits are already pending, so the 32-bit value straddles five bytes and its last nibble
    // is padded with zeros.
    EXPECT_EQ(writtenBits([](SwfBitWriter& w) {
                  w.WriteBits(4, 0xF);
                  w.WriteBits(32, 0x80000001);
              }),
              hexBytes("F8 00 00 00 10"));
}

TEST(SwfRecords, WriterWithoutSinkOnlyCounts) {
    SwfBitWriter counter;
    counter.WriteU32(7);
    // Three pending bits become one whole byte at the flush, which with the four of WriteU32 makes
    // 5.
    counter.WriteBits(3, 1);
    counter.FlushBits();
    // A null pointer with a count of zero must add nothing.
    counter.WriteBytes(nullptr, 0);
    EXPECT_EQ(counter.byteCount, 5u);
    EXPECT_EQ(counter.bitCount, 0u);
    EXPECT_EQ(counter.sink, nullptr);
}

TEST(SwfRecords, FixedPointKeepsItsFixedFormAndWidth) {
    struct Case {
        double value;
        int32_t fixed;
        uint8_t bits;
    };
    // The fixed form is the value times 65536. The width goes by magnitude, so -0x8000 gets 16
    // bits plus sign, 17, although 16 bits in two's complement would hold it.
    const Case cases[] = {{1.0, 0x10000, 18}, {-0.5, -0x8000, 17}, {0.0, 0, 2}, {1.5, 0x18000, 18}};
    for (const auto& c : cases) {
        SwfFixedPoint point;
        point.Set(c.value);
        EXPECT_EQ(point.fixed, c.fixed) << c.value;
        EXPECT_EQ(point.bitCount, c.bits) << c.value;
    }
}

// The byte table of the bit-packed primitives.
TEST(SwfRecords, PrimitivesWriteTheirBytes) {
    struct Case {
        const char* name;
        std::function<void(SwfBitWriter&)> write;
        Bytes bytes;
    };
    const Case cases[] = {
        {"translation only",
         [](SwfBitWriter& w) {
             TagMatrix m;
             // 100 needs 7 bits and a sign, so both values go out in 8 bits, and -3 becomes
             // 11111101. The two leading zeros say that no scale and no rotation follow.
             m.SetTranslation(100, -3);
             m.Write(w);
         },
         bitBytes("0 0 01000 01100100 11111101")},
        {"identity", [](SwfBitWriter& w) { TagMatrix().Write(w); }, bitBytes("0 0 00010 00 00")},
        {"translation 2.5 rounds away from zero",
         [](SwfBitWriter& w) {
             TagMatrix m;
             // SetMatrix brings a scale group even for 1.0, which the untouched matrix above
             // leaves out. 1.0 is 0x10000 in 18 bits (10010), and the translation becomes 3 and -3
             // in 3 bits each.
             m.SetMatrix({1, 0, 0, 0, 1, 0, 2.5f, -2.5f, 1});
             m.Write(w);
         },
         bitBytes("1 10010 010000000000000000 010000000000000000 0 00011 011 101")},
        {"rotation by a quarter turn",
         [](SwfBitWriter& w) {
             TagMatrix m;
             m.SetRotation(0);
             // The bytes expected hold just these terms: scales of 0 in the minimum 2 bits, then
             // 1.0 and -1.0 as the rotation pair in 18 bits.
             m.SetMatrix({0, 1, 0, -1, 0, 0, 0, 0, 1});
             m.Write(w);
         },
         bitBytes("1 00010 00 00 1 10010 010000000000000000 110000000000000000 00010 00 00")},
        {"alpha multiplier",
         [](SwfBitWriter& w) {
             SwfCXForm form;
             // 256 needs 9 bits and a sign, so all four terms take 10 bits (1010), the smaller 128
             // included.
             form.SetMultiply(256, 256, 256, 128);
             form.Write(w);
         },
         bitBytes("0 1 1010 0100000000 0100000000 0100000000 0010000000")},
        {"add terms only",
         [](SwfBitWriter& w) {
             SwfCXForm form;
             // The first flag announces add terms, the second multiply terms. With no magnitude
             // above 1 the width stays at 2, and -1 is written as 11.
             form.SetAdd(-1, 0, 1, 0);
             form.Write(w);
         },
         bitBytes("1 0 0010 11 00 01 00")},
        {"frame rectangle",
         [](SwfBitWriter& w) {
             SwfRect r;
             // The width is set by hand because Write takes bitCount as it stands; SetBounds would
             // derive the same 15 from 11000. The values go out as xMin, xMax, yMin, yMax.
             r.bitCount = 15;
             r.xMax = 11000;
             r.yMax = 8000;
             r.Write(w);
         },
         bitBytes("01111 000000000000000 010101011111000 000000000000000 001111101000000")},
        {"rgb", [](SwfBitWriter& w) { SwfColor(1, 2, 3).Write(w); }, hexBytes("01 02 03")},
        {"rgba",
         [](SwfBitWriter& w) {
             SwfColor c(1, 2, 3);
             c.alpha = 4;
             // The fourth byte depends on this flag; the rgb case above ends after three.
             c.hasAlpha = true;
             c.Write(w);
         },
         hexBytes("01 02 03 04")},
        {"string",
         [](SwfBitWriter& w) {
             SwfString s;
             s = "ab";
             s.Write(w);
         },
         hexBytes("61 62 00")},
        {"empty string", [](SwfBitWriter& w) { SwfString().Write(w); }, hexBytes("00")},
    };
    for (const auto& c : cases) EXPECT_EQ(writtenBits(c.write), c.bytes) << c.name;
}

// Widths are stated in 5-bit fields (4 bits for a colour transform); a group wider than its field
// can state ends the write instead of going out masked.
TEST(SwfRecords, GroupsWiderThanTheirWidthFieldEndTheWrite) {
    struct Case {
        const char* name;
        std::function<void(SwfBitWriter&)> write;
        bool fits;
    };
    const Case cases[] = {
        {"transform term 16383",
         [](SwfBitWriter& w) {
             SwfCXForm form;
             // 16383 needs 14 bits and a sign: 15, the most a 4-bit width field can state.
             form.SetMultiply(16383, 0, 0, -16383);
             form.Write(w);
         },
         true},
        {"transform term 16384",
         [](SwfBitWriter& w) {
             SwfCXForm form;
             // One more in magnitude makes the width 16, which no longer fits in 4 bits.
             form.SetAdd(0, -16384, 0, 0);
             form.Write(w);
         },
         false},
        {"translation 2^30 - 64, exact as a float",
         [](SwfBitWriter& w) {
             TagMatrix m;
             // Floats just below 2^30 lie 64 apart, so this is the last one before the limit. It
             // needs 30 bits and a sign: 31, the most a 5-bit field can state.
             m.SetTranslation((1 << 30) - 64, -((1 << 30) - 64));
             m.Write(w);
         },
         true},
        {"translation 2^30",
         [](SwfBitWriter& w) {
             TagMatrix m;
             m.SetTranslation(1 << 30, 0);
             m.Write(w);
         },
         false},
        {"scale 16383.5",
         [](SwfBitWriter& w) {
             TagMatrix m;
             // 16383.5 x 65536 is 0x3FFF8000, still below 2^30, so 31 bits are enough. 16384 in
             // the next case gives exactly 2^30 and needs 32.
             m.SetScale(16383.5f, 1);
             m.Write(w);
         },
         true},
        {"scale 16384",
         [](SwfBitWriter& w) {
             TagMatrix m;
             m.SetScale(16384.0f, 1);
             m.Write(w);
         },
         false},
        {"rectangle of 32-bit values",
         [](SwfBitWriter& w) {
             SwfRect r;
             // The four values are zero here; the stated width alone ends the write, since 32 does
             // not fit in 5 bits.
             r.bitCount = 32;
             r.Write(w);
         },
         false},
    };
    for (const auto& c : cases) {
        SwfBitWriter counter;
        // The code comes back empty when the write goes through, which is how fitting cases are
        // told from the others.
        const auto code = thrownCode<SwfException>([&] { c.write(counter); });
        if (c.fits) {
            EXPECT_FALSE(code.has_value()) << c.name;
        } else {
            EXPECT_EQ(code, SwfErrorCode::LimitExceeded) << c.name;
        }
    }
}

TEST(SwfRecords, MatrixWritesTheSameBytesTwice) {
    // A tag's body is written once to measure it and again to emit it, so a Write that changed the
    // matrix would leave the stated length wrong.
    TagMatrix m;
    m.SetScale(2.0f, 0.5f);
    m.SetRotation(0.3);
    m.SetTranslation(-400, 1234);
    const Bytes first = writtenBits([&](SwfBitWriter& w) { m.Write(w); });
    EXPECT_EQ(writtenBits([&](SwfBitWriter& w) { m.Write(w); }), first);
    TagMatrix copy(m);
    EXPECT_EQ(writtenBits([&](SwfBitWriter& w) { copy.Write(w); }), first);
}

TEST(SwfRecords, StringCopiesItsText) {
    SwfString original;
    original = "label";
    SwfString copy(original);
    // Had the copy shared the buffer, this assignment would show through in it.
    original = "x";
    EXPECT_EQ(copy.view(), "label");
    EXPECT_EQ(copy.length, 5u);
}

// The values of a record's fields, in their order.
template <typename Record>
std::vector<uint64_t> fieldValues(Record record) {
    // The records have no comparison of their own, so their fields are widened to one type and
    // compared as lists.
    std::vector<uint64_t> values;
    auto collect = [&](auto field) { values.push_back(field); };
    record.Fields(collect);
    return values;
}

// One byte table per fixed record feeds both directions.
template <typename Record>
void expectBothWays(const std::vector<std::pair<Bytes, Record>>& table) {
    for (const auto& [bytes, record] : table) {
        // ReadFields takes a bare pointer and reads kSize bytes without a bound, so a table entry
        // of another size must stop the test here.
        ASSERT_EQ(bytes.size(), Record::kSize);
        EXPECT_EQ(fieldValues(ReadFields<Record>(bytes.data())), fieldValues(record));
        EXPECT_EQ(writtenBits([&](SwfBitWriter& w) { WriteFields(w, record); }), bytes);
    }
}

TEST(SwfRecords, FixedRecordsReadAndWriteTheSameBytes) {
    // 0x003E is code 0 with length 62, the longest a short header can state; 1 << 6 is code 1 with
    // length 0.
    expectBothWays<ShortTagHeader>({{hexBytes("3E 00"), {0x003E}}, {hexBytes("40 00"), {1 << 6}}});
    // 0x053F is 20 << 6 | 0x3F and 0x143F is 80 << 6 | 0x3F; the real length follows in 32 bits.
    expectBothWays<LongTagHeader>(
        {{hexBytes("3F 05 0A 00 00 00"), {0x053F, 10}}, {hexBytes("3F 14 00 00 01 00"), {0x143F, 0x10000}}});
    expectBothWays<SwfFileStart>({{hexBytes("46 57 53 08 1B 00 00 00"), {'F', 'W', 'S', 8, 27}},
                                  {hexBytes("43 57 53 0A 00 01 00 00"), {'C', 'W', 'S', 10, 256}}});
    // In 8.8 fixed point 0x0C80 is 12 + 128/256 = 12.5 frames per second, and 0x1800 is 24.
    expectBothWays<SwfFrameTiming>(
        {{hexBytes("80 0C 02 00"), {0x0C80, 2}}, {hexBytes("00 18 FF FF"), {0x1800, 65535}}});
}

// A tag whose body is a given number of zero bytes.
class SizedTag : public SwfControlTag {
public:
    SizedTag(uint16_t tagCode, uint32_t bodyBytes) : bodyBytes_(bodyBytes) { code = tagCode; }
    void Write(SwfBitWriter& writer) override {
        for (uint32_t i = 0; i < bodyBytes_; ++i) writer.WriteByte(0);
    }

private:
    uint32_t bodyBytes_;
};

TEST(SwfRecords, TagHeaderTakesTheLongFormByLengthOrForLosslessBitmaps) {
    struct Case {
        uint16_t code;
        uint32_t body;
        uint32_t headerBytes;
    };
    // 62 is the last short length because 63 is the mark for the long form. Code 20 takes the long
    // form at just 10 bytes, while code 36 goes by length alone.
    const Case cases[] = {{12, 62, 2}, {12, 63, 6}, {20, 10, 6}, {36, 10, 2}, {36, 63, 6}, {1, 0, 2}};
    for (const auto& c : cases) {
        SizedTag tag(c.code, c.body);
        EXPECT_EQ(MeasureTag(tag), c.body);
        EXPECT_EQ(TagHeaderSize(tag), c.headerBytes) << c.code << " " << c.body;
        const Bytes bytes = writtenBits([&](SwfBitWriter& w) { WriteTag(w, tag); });
        ASSERT_EQ(bytes.size(), c.headerBytes + c.body);
        // Code 12 with 62 bytes gives 0x033E, stored as 3E 03: the upper ten bits are the code,
        // the lower six the length or the mark.
        const uint16_t codeAndLength = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
        EXPECT_EQ(codeAndLength >> 6, c.code);
        if (c.headerBytes == 6) {
            EXPECT_EQ(codeAndLength & 0x3F, 0x3F);
            EXPECT_EQ(ReadFields<LongTagHeader>(bytes.data()).length, c.body);
        } else {
            EXPECT_EQ(codeAndLength & 0x3F, c.body);
        }
    }
}

TEST(SwfRecords, AlignZoneTagKeepsItsLengthAndWritesNoHeader) {
    SizedTag tag(73, 4);
    // The preset length differs from the 4 bytes of the body on purpose: measuring must give back
    // 9, and writing must give the four body bytes alone.
    tag.length = 9;
    EXPECT_EQ(MeasureTag(tag), 9u);
    EXPECT_EQ(TagHeaderSize(tag), 0u);
    EXPECT_EQ(writtenBits([&](SwfBitWriter& w) { WriteTag(w, tag); }), Bytes(4, 0));
}

}  // namespace
}  // namespace swf
