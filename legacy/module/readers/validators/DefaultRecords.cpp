/*
 * Keeps the default records of a repair as lists of field steps and turns them into bytes on
 * request. Each public function passes one plan and its record size to a shared helper, which
 * returns a new buffer the caller owns; the colours are joined into a single buffer so that they
 * can be appended together. Compile-time checks tie the plans to their record sizes.
 */
#include "DefaultRecords.h"

#include "convert/FieldPlan.h"

namespace {

using namespace std::string_view_literals;
using field::set;
using field::u16;

// Gives the two's complement bits of a negative value, as the steps hold unsigned words: -11160
// becomes 54376, or 0xD468.
constexpr uint16_t s16(int value) { return static_cast<uint16_t>(value); }

constexpr FieldStep kNone[] = {
    set(0, "None"sv), u16(32, 0x0008), u16(34, 0x0018), u16(36, 2), set(38, "\xFF\xFF\xFF"sv),
};
constexpr FieldStep kRegistration[] = {
    set(0, "Registration"sv), u16(32, 0x0008), u16(34, 0x0008), u16(36, 0),
    u16(38, 0xFFFF),          u16(40, 0xFFFF), u16(42, 0xFFFF), u16(44, 0xFFFF),
};
constexpr FieldStep kPaper[] = {
    set(0, "Paper"sv), u16(32, 0x0018), u16(34, 0x0018), u16(36, 2), set(38, "\xFF\xFF\xFF"sv),
};
constexpr FieldStep kBlack[] = {
    set(0, "Black"sv), u16(32, 0x0508), u16(34, 0x0008), u16(36, 0), u16(44, 0xFFFF),
};
// The order is part of the data, because colours are referred to by index: the default runs and
// the format checks use 3 and expect black there.
constexpr FieldPlan kColours[] = {kNone, kRegistration, kPaper, kBlack};

// Added only to an empty table, so it lands at index 0, the index the character format check falls
// back to.
constexpr FieldStep kFaceName[] = {set(0, "Arial"sv), u16(86, 0x00A4), u16(88, 0xFFFF)};

// The layer's identifier at 32 and its RID at 42.
constexpr FieldStep kLayer[] = {set(0, "Default"sv), u16(32, 1), u16(42, 1)};

// One column each side over the whole page, 240-twip gutters, no master page
// (RID 0xFFFFFFFB) and the page's RID 1.
constexpr FieldStep kPage[] = {
    u16(0, 0x0029),
    u16(4, 7),
    u16(16, 1),
    u16(18, 1),
    u16(28, 240),
    u16(30, 240),
    u16(32, s16(-11160)),
    u16(34, s16(-1440)),
    u16(116, 1440),
    u16(118, 11160),
    u16(444, 0xFFFB),
    u16(446, 0xFFFF),
    u16(448, s16(-11160)),
    u16(450, s16(-6840)),
    u16(452, s16(-1440)),
    u16(454, 6840),
    u16(456, 1440),
    u16(458, s16(-6840)),
    u16(460, 11160),
    u16(462, 6840),
    u16(468, 1),
};

// Type size 120, automatic leading, colour 3 (black), no horizontal scale, no
// track, and the usual superscript and subscript sizes and offsets.
constexpr FieldStep kCharacterRun[] = {
    u16(4, 120),  u16(6, 0xFFFF), u16(8, 3),    u16(12, 0xFFFF), set(14, "\x7F"sv), u16(18, 700),
    u16(20, 583), u16(22, 333),   u16(24, 333), u16(28, 100),    u16(30, 1),
};

// No style, the usual spacing triples, both rules of colour 3 and full tint.
constexpr FieldStep kParagraphRun[] = {
    set(2, "\x1D\x03\x02\x01"sv),
    u16(6, 0xFFFF),
    u16(8, 0xFFFF),
    u16(20, 40),
    u16(22, 150),
    u16(24, 75),
    u16(26, 150),
    u16(28, 100),
    u16(30, s16(-5)),
    u16(32, 25),
    u16(36, 680),
    u16(42, 60),
    u16(48, 1280),
    u16(52, 3),
    u16(54, 100),
    u16(60, s16(-1)),
    u16(66, 1280),
    u16(70, 3),
    u16(72, 100),
    u16(78, s16(-1)),
    u16(80, s16(-3)),
    u16(82, 3),
};

static_assert(field::fits(kCharacterRun, 0, kCharacterRunRecordSize));
static_assert(field::fits(kParagraphRun, 0, kParagraphRunRecordSize));
static_assert(field::fits(kNone, 0, kColourRecordSize) && field::fits(kRegistration, 0, kColourRecordSize) &&
              field::fits(kPaper, 0, kColourRecordSize) && field::fits(kBlack, 0, kColourRecordSize));
static_assert(field::fits(kFaceName, 0, kFaceNameRecordSize));
// A RID fills the last four bytes of a record, which puts it at 46 - 4 = 42 here and at 472 - 4 =
// 468 in the page. A change of size has to move that step too.
static_assert(field::fits(kLayer, 0, kLayerRecordSize));
static_assert(field::fits(kPage, 0, kPageRecordSize));
// The count bounds the loop in default_colours and sets how many records the colour fill appends,
// so it has to match the list.
static_assert(std::size(kColours) == kDefaultColourCount);

RecordBytes recordOf(FieldPlan plan, uint32_t size) {
    RecordBytes record(size);
    // The size is narrowed to 16 bits; the largest record built here, the page, has 472 bytes.
    writeDefaultRecord(plan, static_cast<uint16_t>(size), record.data());
    return record;
}

}  // namespace

RecordBytes default_colours(uint32_t first) {
    RecordBytes records;
    // Starting at 2 gives Paper and Black, 420 bytes in all; starting at 4 or above gives an empty
    // buffer.
    for (uint32_t colour = first; colour < kDefaultColourCount; ++colour) {
        const auto record = recordOf(kColours[colour], kColourRecordSize);
        records.insert(records.end(), record.begin(), record.end());
    }
    return records;
}

RecordBytes default_face_name() { return recordOf(kFaceName, kFaceNameRecordSize); }

RecordBytes default_layer() { return recordOf(kLayer, kLayerRecordSize); }

// The plan has no step for the TID of the drawing objects at offset 2; whoever adds the page
// writes it into the returned bytes.
RecordBytes default_page() { return recordOf(kPage, kPageRecordSize); }

RecordBytes default_character_run() { return recordOf(kCharacterRun, kCharacterRunRecordSize); }

// The word spacing is already in order, with 75 at 24, 100 at 28 and 150 at 26, so
// check_paragraph_format has nothing to raise there.
RecordBytes default_paragraph_run() { return recordOf(kParagraphRun, kParagraphRunRecordSize); }
