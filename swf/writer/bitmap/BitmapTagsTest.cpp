/*
 * Checks the bitmap tags along two routes: through a movie's bitmap, which is begun, given
 * pointers and lengths and then ended, and through tags made directly by NewSwfTagAs and filled by
 * their setters. Expected bytes are spelled out in hex and compared either with tagBytes, which
 * yields header and body, or with writtenBits around Write, which yields the body alone. The
 * ending tests also follow the bitmap's state, since EndDefinition works only on an open bitmap
 * and leaves it open when it throws.
 */
#include "SwfTesting.h"
#include "support/ThrownCode.h"
#include "swf/DefineBitsJPEGTag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/JPEGTablesTag.h"
#include "swf/NewSwfTag.h"
#include "swf/OStreamBuffer.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfException.h"
#include "swf/SwfJPEGBitmap.h"
#include "swf/SwfMovieClip.h"
#include "swf/SwfZLibBitmap.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using testing::Bytes;
using testing::hexBytes;
using testing::operator+;
using testing::tagBytes;
using testing_support::thrownCode;

Bytes filled(size_t count, uint8_t value) { return Bytes(count, value); }

// What a JPEG bitmap holding the given blocks ends its definition with.
SwfTag& endedJpeg(SwfAnimation& movie, const Bytes& image, const Bytes& tables, const Bytes& alpha) {
    // The returned tag belongs to the bitmap's definitionTags, so the movie has to outlive the
    // caller's use of the reference.
    SwfJPEGBitmap* bitmap = movie.NewJPEGBitmap();
    bitmap->BeginDefinition();
    bitmap->SetSize(10, 10);
    bitmap->imageData = image.data();
    // An empty block is passed as length 0, and EndDefinition looks only at the length, so it does
    // not matter what data() returns for an empty vector.
    bitmap->imageLength = static_cast<uint32_t>(image.size());
    bitmap->tablesData = tables.data();
    bitmap->tablesLength = static_cast<uint32_t>(tables.size());
    bitmap->alphaData = alpha.data();
    bitmap->alphaLength = static_cast<uint32_t>(alpha.size());
    bitmap->EndDefinition();
    // ASSERT_ macros cannot be used in a function that returns a value, so a wrong count does not
    // stop here; at(0) then throws on an empty list instead of reading past it.
    EXPECT_EQ(bitmap->definitionTags.size(), 1u);
    EXPECT_EQ(bitmap->tag, bitmap->definitionTags.at(0).get());
    return *bitmap->tag;
}

// Alpha makes DefineBitsJPEG3 whatever else is there; tables without alpha make DefineBits, which
// carries both streams and no offset; the image alone makes DefineBitsJPEG2.
TEST(BitmapTags, JpegBitmapsChooseTheirTagByWhatTheyHold) {
    // The three blocks differ in both length and fill byte, so a swapped, missing or doubled block
    // changes the compared body.
    const Bytes tables = filled(100, 0x7A), image = filled(1000, 0x1B), alpha = filled(50, 0xA1);
    struct Case {
        const char* name;
        bool withTables, withAlpha;
        SwfTagCode code;
        Bytes body;
    };
    // The bodies start with the id 1, the first one a fresh movie hands out. In the
    // DefineBitsJPEG3 cases a four-byte little-endian offset follows: 4C 04 00 00 is 1100, the 100
    // table bytes plus 1000 image bytes, and E8 03 00 00 is 1000 for the image alone.
    const Case cases[] = {
        {"tables, image and alpha", true, true, SwfTagCode::DefineBitsJPEG3,
         hexBytes("01 00 4C 04 00 00") + tables + image + alpha},
        {"image and alpha", false, true, SwfTagCode::DefineBitsJPEG3,
         hexBytes("01 00 E8 03 00 00") + image + alpha},
        {"tables and image", true, false, SwfTagCode::DefineBits, hexBytes("01 00") + tables + image},
        {"image alone", false, false, SwfTagCode::DefineBitsJPEG2, hexBytes("01 00") + image},
    };
    for (const auto& c : cases) {
        SwfAnimation movie;
        SwfTag& tag = endedJpeg(movie, image, c.withTables ? tables : Bytes{}, c.withAlpha ? alpha : Bytes{});
        EXPECT_EQ(tag.code, ToCode(c.code)) << c.name;
        EXPECT_EQ(tag.Category(), TagCategory::Definition) << c.name;
        const Bytes written = tagBytes(tag);
        // Stops before the iterator arithmetic below, which needs at least the six bytes of a long
        // header.
        ASSERT_GT(written.size(), 6u);
        // The code sits in the upper ten bits of a little-endian 16-bit word, and 0x3F in the
        // lower six announces a 32-bit length. For DefineBitsJPEG3, code 35, the word is 35 << 6 |
        // 0x3F = 0x08FF, written as FF 08.
        EXPECT_EQ(Bytes(written.begin(), written.begin() + 2),
                  (Bytes{static_cast<uint8_t>(ToCode(c.code) << 6 | 0x3F),
                         static_cast<uint8_t>(ToCode(c.code) >> 2)}))
            << c.name;
        // Skips the two bytes of code and the four bytes of length.
        EXPECT_EQ(Bytes(written.begin() + 6, written.end()), c.body) << c.name;
    }
}

TEST(BitmapTags, LosslessBodiesStateTheirTableAsEntriesLessOne) {
    struct Case {
        const char* name;
        SwfTagCode code;
        uint32_t format;
        uint32_t tableBytes;
        Bytes fields;  // after the id
    };
    // The last byte of the indexed cases is the entry count less one: 768 / 3 - 1 = 255, 1024 / 4
    // - 1 = 255, 6 / 3 - 1 = 1 and 4 / 4 - 1 = 0. Formats 4 and 5 have no such byte, so their
    // fields are one byte shorter.
    const Case cases[] = {
        {"256 RGB entries", SwfTagCode::DefineBitsLossless, 3, 768, hexBytes("03 05 00 02 00 FF")},
        {"256 RGBA entries", SwfTagCode::DefineBitsLossless2, 3, 1024, hexBytes("03 05 00 02 00 FF")},
        {"2 RGB entries", SwfTagCode::DefineBitsLossless, 3, 6, hexBytes("03 05 00 02 00 01")},
        {"1 RGBA entry", SwfTagCode::DefineBitsLossless2, 3, 4, hexBytes("03 05 00 02 00 00")},
        {"direct colour", SwfTagCode::DefineBitsLossless2, 5, 0, hexBytes("05 05 00 02 00")},
        {"15-bit colour", SwfTagCode::DefineBitsLossless, 4, 0, hexBytes("04 05 00 02 00")},
    };
    // Three bytes are enough even for a stated table of 1024, because Write copies the data as
    // they are and does not compare them with colorTableBytes.
    const Bytes data = filled(3, 0xCD);
    for (const auto& c : cases) {
        auto tag = NewSwfTagAs<DefineBitsLosslessTag>(c.code);
        ASSERT_NE(tag, nullptr);
        tag->characterId = 9;
        tag->format = c.format;
        tag->width = 5;
        tag->height = 2;
        tag->colorTableBytes = c.tableBytes;
        tag->SetData(static_cast<uint32_t>(data.size()), data.data());
        EXPECT_EQ(testing::writtenBits([&](SwfBitWriter& w) { tag->Write(w); }),
                  hexBytes("09 00") + c.fields + data)
            << c.name;
    }
}

// DefineBitsLossless always takes the long header; DefineBitsLossless2 only when it must.
TEST(BitmapTags, LosslessHeadersFollowTheirCode) {
    // Three data bytes make a body of 2 (id) + 1 (format) + 2 (width) + 2 (height) + 3 = 10 bytes,
    // short enough for the two-byte header, so the difference between the codes comes from the
    // code alone.
    const Bytes data = filled(3, 0);
    for (auto [code, headerBytes] :
         {std::pair{SwfTagCode::DefineBitsLossless, 6u}, std::pair{SwfTagCode::DefineBitsLossless2, 2u}}) {
        auto tag = NewSwfTagAs<DefineBitsLosslessTag>(code);
        tag->format = 5;
        tag->SetData(3, data.data());
        const Bytes written = tagBytes(*tag);
        EXPECT_EQ(tag->length, 10u);
        EXPECT_EQ(written.size(), headerBytes + 10u) << ToCode(code);
    }
    // With nothing set, the body is seven zero bytes. Code 36 and length 7 share one word, 36 << 6
    // | 7 = 0x0907, written as 07 09.
    auto empty = NewSwfTagAs<DefineBitsLosslessTag>(SwfTagCode::DefineBitsLossless2);
    empty->SetData(0, nullptr);
    EXPECT_TRUE(empty->data.empty());
    EXPECT_EQ(tagBytes(*empty), hexBytes("07 09 00 00 00 00 00 00 00"));
}

// A tables tag writes the length it was given, never more than it holds.
TEST(BitmapTags, JpegTablesWriteTheirLength) {
    auto tag = NewSwfTagAs<JPEGTablesTag>(SwfTagCode::JPEGTables);
    ASSERT_NE(tag, nullptr);
    // A new tag has length 0 and writes its header alone: code 8 gives 8 << 6 = 0x0200. The length
    // 4 set below turns the first byte into 04.
    EXPECT_EQ(tagBytes(*tag), hexBytes("00 02"));
    const Bytes tables = hexBytes("FF D8 FF D9");
    tag->SetTablesData(tables.data(), 4);
    EXPECT_EQ(tag->length, 4u);
    EXPECT_EQ(tagBytes(*tag), hexBytes("04 02") + tables);
    // The length field can be changed apart from the data. Here it claims 9 bytes while 4 are
    // held, and Write must stop at the 4.
    tag->length = 9;
    EXPECT_EQ(testing::writtenBits([&](SwfBitWriter& w) { tag->Write(w); }), tables);
}

TEST(BitmapTags, EndingTwiceMakesOneTagAndTheBitmapKeepsNoPointer) {
    SwfAnimation movie;
    SwfZLibBitmap* bitmap = movie.NewRGBBitmap();
    EXPECT_EQ(bitmap->format, 5);
    EXPECT_EQ(movie.NewIndexedBitmap()->format, 3);
    Bytes pixels = filled(12, 0x55);
    bitmap->BeginDefinition();
    // 4464, the value that a width of 70000 would wrap to in 16 bits. Given as such it is an
    // ordinary width and is accepted.
    bitmap->SetSize(70000 - 65536, 10);
    bitmap->pixelData = pixels.data();
    bitmap->pixelLength = 12;
    bitmap->hasAlpha = true;
    bitmap->EndDefinition();
    // The second ending finds the bitmap closed and does nothing. Beginning a closed bitmap again
    // must not reopen it either, or the next ending would add a second tag.
    bitmap->EndDefinition();
    bitmap->BeginDefinition();
    bitmap->EndDefinition();
    ASSERT_EQ(bitmap->definitionTags.size(), 1u);
    EXPECT_EQ(bitmap->tag->code, ToCode(SwfTagCode::DefineBitsLossless2));
    EXPECT_EQ(bitmap->tag->width, 4464);
    // The caller's bytes may go once the definition has ended.
    pixels.assign(12, 0);
    EXPECT_EQ(bitmap->tag->data, filled(12, 0x55));

    SwfJPEGBitmap* jpeg = movie.NewJPEGBitmap();
    Bytes image = filled(4, 0x11);
    jpeg->imageData = image.data();
    jpeg->imageLength = 4;
    // Data alone do not open a definition; the same pointers are used once BeginDefinition has
    // been called.
    jpeg->EndDefinition();  // never opened: nothing
    EXPECT_TRUE(jpeg->definitionTags.empty());
    jpeg->BeginDefinition();
    jpeg->EndDefinition();
    jpeg->EndDefinition();
    // Overwrites the caller's buffer after the ending, so the comparison below holds only if the
    // tag took a copy.
    image.assign(4, 0);
    ASSERT_EQ(jpeg->definitionTags.size(), 1u);
    EXPECT_EQ(jpeg->tag->imageData, filled(4, 0x11));
}

// A size the two 16-bit fields cannot hold, or a colour table its one-byte count cannot state,
// is refused and the bitmap stays open; it is not written with a wrapped value.
TEST(BitmapTags, LosslessBitmapsRefuseWhatTheirFieldsCannotHold) {
    struct Case {
        const char* name;
        int32_t width, height;
        bool indexed, alpha;
        uint32_t tableBytes;
    };
    // The table cases fail on different conditions: 0 bytes are no entry, 771 / 3 = 257 is one
    // entry too many, 1022 leaves 2 bytes over at 4 per entry, and 765 is 255 whole RGB entries
    // but leaves 1 byte over once alpha makes an entry 4 bytes.
    const Case cases[] = {{"70000 x 10", 70000, 10, false, false, 0},
                          {"10 x 65536", 10, 65536, false, true, 0},
                          {"negative width", -1, 10, false, false, 0},
                          {"no colour table", 4, 4, true, false, 0},
                          {"257 colours", 4, 4, true, false, 771},
                          {"part of an RGBA entry", 4, 4, true, true, 1022},
                          {"RGB entries with alpha", 4, 4, true, true, 768 - 3}};
    for (const auto& c : cases) {
        SwfAnimation movie;
        SwfZLibBitmap* bitmap = c.indexed ? movie.NewIndexedBitmap() : movie.NewRGBBitmap();
        bitmap->BeginDefinition();
        bitmap->SetSize(c.width, c.height);
        bitmap->hasAlpha = c.alpha;
        bitmap->colorTableBytes = c.tableBytes;
        EXPECT_EQ(thrownCode<SwfException>([&] { bitmap->EndDefinition(); }), SwfErrorCode::LimitExceeded)
            << c.name;
        EXPECT_EQ(bitmap->state, SwfDefinition::Open) << c.name;
        EXPECT_TRUE(bitmap->definitionTags.empty()) << c.name;
    }
    SwfAnimation movie;
    SwfZLibBitmap* largest = movie.NewIndexedBitmap();
    largest->BeginDefinition();
    // The largest values accepted: both sides at the 16-bit maximum and 1024 / 4 = 256 entries. No
    // pixels are needed, as EndDefinition does not compare the size with pixelLength.
    largest->SetSize(65535, 65535);
    largest->colorTableBytes = 1024;
    largest->hasAlpha = true;
    largest->EndDefinition();
    EXPECT_EQ(largest->tag->width, 65535);
    EXPECT_EQ(largest->tag->colorTableBytes, 1024u);
}

TEST(BitmapTags, FramesMakeBitmapsOfTheirOwn) {
    SwfAnimation movie;
    SwfFrame* frame = movie.NewFrame(true);
    SwfJPEGBitmap* jpeg = frame->NewJPEGBitmap();
    SwfZLibBitmap* indexed = frame->NewIndexedBitmap();
    SwfZLibBitmap* rgb = frame->NewRGBBitmap();
    ASSERT_TRUE(jpeg && indexed && rgb);
    EXPECT_EQ(indexed->format, 3);
    EXPECT_EQ(rgb->format, 5);
    EXPECT_EQ(jpeg->owner, frame);
    EXPECT_EQ(jpeg->width, 0);
    // Ids are handed out in the order of creation, also for bitmaps made by a frame, yet the
    // movie's own list of characters stays empty.
    EXPECT_EQ(rgb->characterId, indexed->characterId + 1);
    EXPECT_TRUE(movie.characters().empty());
    // A frame of a movie clip cannot make bitmaps, so callers there must expect null from all
    // three methods.
    SwfFrame* clipFrame = movie.NewMovieClip()->NewFrame();
    EXPECT_EQ(clipFrame->NewJPEGBitmap(), nullptr);
    EXPECT_EQ(clipFrame->NewIndexedBitmap(), nullptr);
    EXPECT_EQ(clipFrame->NewRGBBitmap(), nullptr);
}

}  // namespace
}  // namespace swf
