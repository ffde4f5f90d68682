/*
 * Checks the font and text tags on their own, without a movie around them. Most cases fill in a
 * tag or record by hand, write it through `body` and compare the result with bytes spelled out in
 * hexadecimal. The others push a value just past its field and expect a particular SwfException
 * code when the tag is measured or written. Bit widths and offsets are worked out during the
 * write, so the tests read those fields only afterwards.
 */
#include "SwfTesting.h"
#include "support/ThrownCode.h"
#include "swf/DefineEditTextTag.h"
#include "swf/DefineFontInfoTag.h"
#include "swf/DefineFontNameTag.h"
#include "swf/DefineFontTag.h"
#include "swf/DefineTextTag.h"
#include "swf/NewSwfTag.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfException.h"
#include "swf/TagCSMTextSettings.h"
#include "swf/TagFontAlignZone.h"
#include "swf/TagWriting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace swf {
namespace {

using testing::Bytes;
using testing::operator+;
using testing::hexBytes;
using testing_support::thrownCode;

// What a record, tag body or field group writes.
template <typename Record>
Bytes body(Record& record) {
    return testing::writtenBits([&](SwfBitWriter& writer) { record.Write(writer); });
}

// Measures a shape by writing it to a writer made without a target and taking its byte count. The
// tests derive the expected offsets from it.
uint32_t size(TagShape& shape) {
    SwfBitWriter counter;
    shape.Write(counter);
    return counter.byteCount;
}

// A glyph body of `lines` horizontal edges after a move, so glyphs of different sizes are easy.
std::unique_ptr<TagShape> glyphShape(DefineFontTag& font, int lines) {
    auto shape = font.NewGlyphShape();
    shape->NewChangeRecord().SetMoveTo(10, -20);
    for (int i = 0; i < lines; ++i) shape->NewStraightRecord().SetHorizontal(100 + i);
    shape->AppendEnd();
    return shape;
}

// Low byte first: 2C 01 reads as 0x012C, or 300. The caller makes sure that 2 or, when `wide`, 4
// bytes are there.
uint32_t readUnsigned(const Bytes& bytes, size_t at, bool wide) {
    uint32_t value = bytes[at] | bytes[at + 1] << 8;
    if (wide)
        value |= static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    return value;
}

TEST(TextFontTags, OffsetsAreMeasuredFromTheGlyphsInEveryWrite) {
    struct Case {
        SwfTagCode code;
        uint8_t flags;
        size_t offsetsAt;  // after id, flags, language, name length, the NUL name and the count
        uint32_t first;    // the first offset, before the glyphs' sizes are added
        size_t count;      // offsets written
    };
    // The first offset equals the size of the table itself. DefineFont2 and DefineFont3 write two
    // glyph offsets and one for what follows the glyphs, so 3 x 4 = 12 wide or 3 x 2 = 6 narrow;
    // DefineFont writes the two glyph offsets alone, 2 x 2 = 4.
    const Case cases[] = {
        {SwfTagCode::DefineFont2, DefineFontTag::kWideOffsets, 8, 12, 3},
        {SwfTagCode::DefineFont2, 0, 8, 6, 3},
        {SwfTagCode::DefineFont3, DefineFontTag::kWideOffsets, 8, 12, 3},
        {SwfTagCode::DefineFont, 0, 2, 4, 2},
    };
    for (const auto& c : cases) {
        auto font = NewSwfTagAs<DefineFontTag>(c.code);
        font->characterId = 3;
        font->flags = c.flags;
        auto first = glyphShape(*font, 1);
        auto second = glyphShape(*font, 3);
        font->AddGlyphShape(*first);
        font->AddGlyphShape(*second);
        const bool wide = (c.flags & DefineFontTag::kWideOffsets) != 0;
        // The first glyph grows between the two writes; the offsets after it move with it.
        for (int pass = 0; pass < 2; ++pass) {
            // Worked out anew in each pass, because the first glyph has grown by the second.
            const std::vector<uint32_t> expected = {c.first, c.first + size(*first),
                                                    c.first + size(*first) + size(*second)};
            const Bytes bytes = body(*font);
            for (size_t i = 0; i < c.count; ++i) {
                EXPECT_EQ(readUnsigned(bytes, c.offsetsAt + i * (wide ? 4 : 2), wide), expected[i])
                    << ToCode(c.code) << " pass " << pass << " offset " << i;
            }
            // The list must be rebuilt by each write; one that was appended to would hold twice as
            // many offsets after the second pass.
            EXPECT_EQ(font->offsets, std::vector<uint32_t>(expected.begin(), expected.begin() + c.count));
            first->NewStraightRecord().SetVertical(1000);
        }
    }
}

TEST(TextFontTags, FontsWithoutGlyphsWriteTheirHeaderOnly) {
    struct Case {
        const char* name;
        uint8_t flags;
        std::string bytes;
    };
    // In order: id 7, flags, language, name length, name and a glyph count of 0, with no offset
    // table after it. The length includes the closing NUL, so "Ab" has 3 and the empty name 1.
    const Case cases[] = {
        {"Ab", DefineFontTag::kWideOffsets | DefineFontTag::kBold, "07 00 09 00 03 41 62 00 00 00"},
        {"", DefineFontTag::kWideOffsets, "07 00 08 00 01 00 00 00"},
    };
    for (const auto& c : cases) {
        auto font = NewSwfTagAs<DefineFontTag>(SwfTagCode::DefineFont2);
        font->characterId = 7;
        font->flags = c.flags;
        font->SetName(c.name);
        EXPECT_EQ(body(*font), hexBytes(c.bytes)) << c.name;
    }
}

TEST(TextFontTags, CodeTablesAndLayoutFollowTheGlyphs) {
    auto font = NewSwfTagAs<DefineFontTag>(SwfTagCode::DefineFont2);
    font->characterId = 1;
    font->flags = DefineFontTag::kHasLayout;
    font->SetName("F");
    auto glyph = glyphShape(*font, 0);
    font->AddGlyphShape(*glyph);
    font->SetCodeTable(1, false).AddCode(0x0141);
    font->ascent = 900;
    font->descent = 200;
    font->leading = -5;
    const uint32_t glyphBytes = size(*glyph);
    Bytes expected = hexBytes("01 00 80 00 02 46 00 01 00");
    expected.push_back(4);  // narrow offsets: 2 x (1 + 1)
    expected.push_back(0);
    // The second offset points past the glyph, to the code table. The cast keeps one byte, so the
    // glyph must stay below 252 bytes.
    expected.push_back(static_cast<uint8_t>(4 + glyphBytes));
    expected.push_back(0);
    // The narrow table keeps the low byte of 0x0141, 41. Then come ascent 900 as 84 03, descent
    // 200 as C8 00, leading -5 as FB FF and a kerning count of 0. No metrics were added, so no
    // advance or rectangle is written.
    expected = expected + body(*glyph) + hexBytes("41  84 03 C8 00 FB FF  00 00");
    EXPECT_EQ(body(*font), expected);

    // Replaces the table instead of adding to it: the one code now takes two bytes, so the body
    // grows by exactly one.
    font->SetCodeTable(1, true).AddCode(0x0141);
    font->flags |= DefineFontTag::kWideCodes;
    EXPECT_EQ(body(*font).size(), expected.size() + 1);
}

TEST(TextFontTags, GlyphMetricsAreRoundedAndTruncatedAndWrittenPerGlyph) {
    auto font = NewSwfTagAs<DefineFontTag>(SwfTagCode::DefineFont3);
    font->flags = DefineFontTag::kHasLayout;
    auto glyph = glyphShape(*font, 0);
    font->AddGlyphShape(*glyph);
    font->SetCodeTable(1, false).AddCode('A');
    // The advance is rounded, 10239.5 to 10240, while the bounds lose their fraction towards zero:
    // -3.9 becomes -3 and 2000.7 becomes 2000.
    font->AddGlyphMetrics(10239.5, -3.9, -100.2, 2000.7, 5);
    ASSERT_EQ(font->advances.size(), 1u);
    EXPECT_EQ(font->advances[0], 10240);
    EXPECT_EQ(font->bounds[0], (DefineFontTag::Box{-3, -100, 2000, 5}));
    const Bytes bytes = body(*font);
    // layout: ascent, descent, leading, the advance 10240, the rectangle, kerning count 0
    SwfRect rect;
    rect.SetBounds(-3, -100, 2000, 5);
    // Six zero bytes for ascent, descent and leading, then 10240, which is 0x2800, as 00 28.
    const Bytes tail = hexBytes("00 00 00 00 00 00 00 28") + body(rect) + hexBytes("00 00");
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);
}

TEST(TextFontTags, MetricsAndOffsetsBeyondTheirFieldsEndTheWrite) {
    const double huge = std::ldexp(1.0, 40);
    struct Case {
        const char* what;
        std::function<void(DefineFontTag&)> spoil;
    };
    const Case cases[] = {
        {"advance past 16 bits", [](DefineFontTag& font) { font.AddGlyphMetrics(65535.5, 0, 0, 0, 0); }},
        {"negative advance", [](DefineFontTag& font) { font.AddGlyphMetrics(-1, 0, 0, 0, 0); }},
        {"advance not a number", [](DefineFontTag& font) { font.AddGlyphMetrics(std::nan(""), 0, 0, 0, 0); }},
        {"bound past 31 bits", [huge](DefineFontTag& font) { font.AddGlyphMetrics(0, 0, -huge, 0, 0); }},
        {"bound infinite",
         [](DefineFontTag& font) {
             font.AddGlyphMetrics(0, 0, 0, std::numeric_limits<double>::infinity(), 0);
         }},
    };
    for (const auto& c : cases) {
        auto font = NewSwfTagAs<DefineFontTag>(SwfTagCode::DefineFont2);
        font->flags = DefineFontTag::kHasLayout | DefineFontTag::kWideOffsets;
        auto glyph = glyphShape(*font, 0);
        font->AddGlyphShape(*glyph);
        // Called outside the check for an exception, so the font has to accept the bad metric here
        // and refuse it when it is measured.
        c.spoil(*font);
        EXPECT_EQ(thrownCode<SwfException>([&] { MeasureTag(*font); }), SwfErrorCode::LimitExceeded)
            << c.what;
    }

    // Narrow offsets past 65535 bytes of glyphs.
    auto font = NewSwfTagAs<DefineFontTag>(SwfTagCode::DefineFont2);
    std::vector<std::unique_ptr<TagShape>> glyphs;
    // The glyphs must exceed 65535 bytes together, which takes more than 1638 bytes for each of
    // the 40, or a little over 13 bits per edge.
    for (int i = 0; i < 40; ++i) {
        glyphs.push_back(glyphShape(*font, 1000));
        font->AddGlyphShape(*glyphs.back());
    }
    EXPECT_EQ(thrownCode<SwfException>([&] { MeasureTag(*font); }), SwfErrorCode::LimitExceeded);
    // The same glyphs pass with 4-byte offsets, which shows that the width of the offsets was what
    // failed.
    font->flags = DefineFontTag::kWideOffsets;
    EXPECT_FALSE(thrownCode<SwfException>([&] { MeasureTag(*font); }));
}

TEST(TextFontTags, InfoNameAndAlignZoneTagsWriteTheirBytes) {
    DefineFontTag font(1);
    font.characterId = 0x0102;
    DefineFontInfoTag info;
    info.font = &font;
    const uint8_t name[] = {'A', 'b', 0};
    info.SetName(name, 3);
    info.flags = DefineFontInfoTag::kBold | DefineFontInfoTag::kWideCodes;
    info.SetCodeTable(2, true).AddCode(0x20AC);
    info.codeTable->AddCode('a');
    // The id comes from the font, 0x0102 as 02 01. The name length 3 counts the NUL passed in, the
    // flags make 03, and each wide code takes two bytes, 0x20AC as AC 20.
    EXPECT_EQ(body(info), hexBytes("02 01 03 41 62 00 03 AC 20 61 00"));

    DefineFontInfo2Tag info2;
    info2.SetLanguageCode(2);
    info2.SetCodeTable(1, false).AddCode(0x0141);
    // No font is set, so the id is 0. The language 2 stands between the flags and the code 41; the
    // plain tag below is given the same language but doesn't write it.
    EXPECT_EQ(body(info2), hexBytes("00 00 00 00 02 41"));
    DefineFontInfoTag plain;
    plain.SetLanguageCode(2);
    EXPECT_EQ(body(plain), hexBytes("00 00 00 00"));

    DefineFontNameTag names;
    names.fontId = 5;
    names.fontName = "Sans";
    EXPECT_EQ(body(names), hexBytes("05 00 53 61 6E 73 00 00"));

    auto zone = NewSwfTagAs<TagFontAlignZone>(SwfTagCode::DefineFontAlignZone);
    const uint8_t stored[] = {0x4A, 0x12, 1, 0, 0x40};
    zone->SetZoneData(stored, sizeof stored);
    // Stored zone data comes out byte for byte, the id included.
    EXPECT_EQ(testing::tagBytes(*zone), hexBytes("4A 12 01 00 40"));
}

TEST(TextTextTags, EmptyTextWritesItsFrameAndTheEndByte) {
    auto text = NewSwfTagAs<DefineTextTag>(SwfTagCode::DefineText);
    text->characterId = 4;
    text->SetBounds(0, 0, 0, 0);
    text->SetMatrix(TagMatrix::kIdentity);
    // The three zero bytes are the glyph bits, the advance bits and the end of the records;
    // without glyphs both widths are 0.
    Bytes expected = hexBytes("04 00") + body(text->bounds) + body(text->matrix) + hexBytes("00 00 00");
    EXPECT_EQ(body(*text), expected);
}

TEST(TextTextTags, BitWidthsFollowTheLargestIndexAndAdvance) {
    auto text = NewSwfTagAs<DefineTextTag>(SwfTagCode::DefineText);
    auto& glyphs = text->NewGlyphRecord();
    glyphs.AddGlyph(300, 5, 'a');
    glyphs.AddGlyph(-12, 2, 'b');
    const Bytes bytes = body(*text);
    // The widths follow the id's two bytes, the bounds and the matrix, whose sizes are taken from
    // writing them alone.
    const size_t at = 2 + body(text->bounds).size() + body(text->matrix).size();
    // The largest index, 5, is 101 in binary and needs 3 bits. The advance 300 needs 9 bits and
    // one for the sign, so 10, which -12 fits as well.
    EXPECT_EQ(bytes[at], 3);       // glyph bits
    EXPECT_EQ(bytes[at + 1], 10);  // advance bits
    EXPECT_EQ(text->glyphBits, 3);
    EXPECT_EQ(text->advanceBits, 10);
    // Two entries of 3 + 10 bits: 101 0100101100, 010 1111110100, padded.
    EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(at) + 2, bytes.end()),
              hexBytes("02") + testing::bitBytes("1010100101100 0101111110100") + hexBytes("00"));
}

TEST(TextTextTags, StyleRecordsWriteWhatTheirFlagsSay) {
    auto text = NewSwfTagAs<DefineTextTag>(SwfTagCode::DefineText2);
    auto& style = text->NewStyleRecord();
    EXPECT_EQ(body(style), hexBytes("80"));
    style.styleFlags |=
        TagTextChangeRecord::kHasFont | TagTextChangeRecord::kHasXOffset | TagTextChangeRecord::kHasYOffset;
    style.SetColorWithAlpha(1, 2, 3, 4);
    style.xOffset = -2;
    style.yOffset = 300;
    style.textHeight = 240;
    // In 8F the low bits stand for font, colour and the two offsets. The colour bit isn't set
    // above, so SetColorWithAlpha sets it. After the font id 0 and the colour come x -2 as FE FF,
    // y 300 as 2C 01 and the height 240 as F0 00.
    EXPECT_EQ(body(style), hexBytes("8F 00 00 01 02 03 04 FE FF 2C 01 F0 00"));
    style.SetColor(1, 2, 3);
    // SetColor drops the alpha byte again, so the record is one byte shorter with the same flags.
    EXPECT_EQ(body(style), hexBytes("8F 00 00 01 02 03 FE FF 2C 01 F0 00"));

    for (double height : {65536.0, -1.0}) {
        style.textHeight = height;
        EXPECT_EQ(thrownCode<SwfException>([&] { body(style); }), SwfErrorCode::LimitExceeded) << height;
    }
    // The height goes back to a valid value, leaving the x offset of 40000, above the signed
    // 16-bit maximum of 32767, as the cause of the failure.
    style.textHeight = 0;
    style.xOffset = 40000;
    EXPECT_EQ(thrownCode<SwfException>([&] { body(style); }), SwfErrorCode::LimitExceeded);
}

// The count has seven bits, because the top bit of its byte marks a style record, as in the bare
// 80 above.
TEST(TextTextTags, GlyphRecordsHoldAtMost127Glyphs) {
    for (int count : {127, 128}) {
        auto text = NewSwfTagAs<DefineTextTag>(SwfTagCode::DefineText);
        auto& glyphs = text->NewGlyphRecord();
        for (int i = 0; i < count; ++i) glyphs.AddGlyph(20, i % 3, 'a');
        const auto code = thrownCode<SwfException>([&] { MeasureTag(*text); });
        if (count == 127) {
            EXPECT_FALSE(code);
        } else {
            EXPECT_EQ(code, SwfErrorCode::TooManyGlyphs);
        }
    }
}

TEST(TextTextTags, AdvancesBeyond32BitsEndTheWrite) {
    for (double advance : {std::ldexp(1.0, 31), -std::ldexp(1.0, 33), std::nan("")}) {
        auto text = NewSwfTagAs<DefineTextTag>(SwfTagCode::DefineText);
        text->NewGlyphRecord().AddGlyph(advance, 0, 'a');
        EXPECT_EQ(thrownCode<SwfException>([&] { MeasureTag(*text); }), SwfErrorCode::LimitExceeded)
            << advance;
    }
    auto text = NewSwfTagAs<DefineTextTag>(SwfTagCode::DefineText);
    // The largest advance that fits: 2^31 - 1 takes 31 bits and a sign bit. One more, 2^31, is the
    // first case refused above.
    text->NewGlyphRecord().AddGlyph(std::ldexp(1.0, 31) - 1, 0, 'a');
    MeasureTag(*text);
    EXPECT_EQ(text->advanceBits, 32);
}

TEST(TextTextTags, IndexesOutsideTheirFieldEndTheWrite) {
    for (int32_t index : {-1, 4}) {
        TagTextGlyphRecord glyphs;
        glyphs.AddGlyph(10, 1, 'x');
        // Set directly, past what AddGlyph stored. Two index bits hold 0 to 3, so 4 is the first
        // value too large.
        glyphs.entries[0].glyphIndex = index;
        glyphs.SetGlyphBits(2);
        // Enough for the advance 10, which is 01010 with its sign bit, so the index alone can
        // fail. The widths are set by hand because the record is written without its tag.
        glyphs.SetAdvanceBits(5);
        EXPECT_EQ(thrownCode<SwfException>([&] { body(glyphs); }), SwfErrorCode::LimitExceeded) << index;
    }
}

TEST(TextTextTags, AGlyphRecordWithoutFontKeepsItsIndexes) {
    TagTextGlyphRecord glyphs;
    glyphs.AddGlyph(10, 9, 'x');
    // With no font to look codes up in, the index passed to AddGlyph has to survive this call.
    glyphs.ResolveGlyphIndices();
    EXPECT_EQ(glyphs.entries[0].glyphIndex, 9);
    EXPECT_EQ(glyphs.GetMaxGlyphIndex(), 9);
    EXPECT_EQ(glyphs.GetAdvance(9), 10);
    // An index without an entry gives an advance of 0.
    EXPECT_EQ(glyphs.GetAdvance(8), 0);
}

TEST(TextTextTags, EditTextAndTextSettingsWriteTheirBytes) {
    auto edit = NewSwfTagAs<DefineEditTextTag>(SwfTagCode::DefineEditText);
    edit->characterId = 2;
    edit->bounds.SetBounds(0, 0, 0, 0);
    // Two bytes of flags and the NUL of an empty variable name; fields whose flag is off are left
    // out.
    EXPECT_EQ(body(*edit), hexBytes("02 00") + body(edit->bounds) + hexBytes("00 00 00"));
    edit->flags =
        DefineEditTextTag::kHasFont | DefineEditTextTag::kHasText | DefineEditTextTag::kHasMaxLength;
    edit->fontId = 3;
    edit->fontHeight = 240;
    edit->maxLength = 9;
    edit->variableName = "v";
    edit->initialText = "t";
    EXPECT_EQ(body(*edit),
              hexBytes("02 00") + body(edit->bounds) + hexBytes("83 00 03 00 F0 00 09 00 76 00 74 00"));

    auto settings = NewSwfTagAs<TagCSMTextSettings>(SwfTagCode::CSMTextSettings);
    settings->textId = 2;
    settings->rendererType = 1;
    settings->gridFit = 2;
    settings->thickness = 1.0f;
    // 50 packs two fields into one byte: renderer 1 shifted by 6 is 40 and grid fit 2 shifted by 3
    // is 10. The thickness 1.0f is 0x3F800000, low byte first.
    EXPECT_EQ(body(*settings), hexBytes("02 00 50 00 00 80 3F 00 00 00 00 00"));
}

}  // namespace
}  // namespace swf
