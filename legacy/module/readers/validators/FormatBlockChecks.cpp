/*
 * Checks the character, paragraph and rule blocks inside a record against rows of data and repairs
 * them in place. Each row names an offset, a kind of check, a range and a fallback; one dispatcher
 * sends it to the matching range or index check, and the results are joined into a single changed
 * flag. The paragraph check also keeps its spacing values in order and runs the rule check on its
 * two embedded rules. Blocks must be writable and long enough for the highest offset in their
 * rows.
 */
#include "FormatBlockChecks.h"

#include "RangeChecks.h"
#include "RecordFields.h"
#include "ReferenceChecks.h"

using namespace record_fields;

namespace {

// The publication's u16 fields that name the tables the blocks index.
constexpr uint32_t kFaceNameTable = 8;
// The same offsets stand in the class 24 rows of checked_fields: 8 for face names, 14 for class 20
// and 16 for colours.
constexpr uint32_t kParagraphStyleTable = 14;
constexpr uint32_t kColourTable = 16;

enum class Check : uint8_t { ColourIndex, FaceNameIndex, U8, U16, U16UnlessAutomatic, S16, U32 };

// One field of a block, checked in the order the rows stand.
struct FieldCheck {
    // Offsets count from the block passed in, not from the record. Index checks ignore low and
    // high, and the other values are cast to the field's own type, so they must fit it.
    uint16_t offset;
    Check check;
    int32_t low;
    int32_t high;
    int64_t fallback;
};

// Leading of 0xFFFF lies far above the limit of 13000, so it has to be let through before the
// range check.
constexpr uint16_t kAutomatic = 0xFFFF;

constexpr FieldCheck kCharacterFormat[] = {
    {8, Check::ColourIndex, 0, 0, 3},   {2, Check::FaceNameIndex, 0, 0, 0},
    {4, Check::U16, 40, 6500, 120},     {6, Check::U16UnlessAutomatic, 0, 13000, kAutomatic},
    {12, Check::U16, 50, 2500, 0xFFFF}, {16, Check::S16, -1000, 1000, 0},
    {18, Check::U16, 10, 2000, 700},    {20, Check::U16, 10, 2000, 583},
    {24, Check::U16, 0, 5000, 333},     {22, Check::U16, 0, 5000, 333},
    {26, Check::S16, 0, 16000, 0},      {28, Check::U16, 0, 100, 100},
};

// The three word spacings at 24, 26 and 28 share one range, and so do the letter spacings at 30,
// 32 and 34. Raising one value to another therefore cannot take it out of range.
constexpr FieldCheck kParagraphRanges[] = {
    {10, Check::S16, 0, 30240, 0},   {12, Check::S16, -30240, 30240, 0}, {14, Check::S16, 0, 30240, 0},
    {16, Check::S16, 0, 32767, 0},   {18, Check::S16, 0, 32767, 0},      {24, Check::S16, 0, 500, 75},
    {26, Check::S16, 0, 500, 150},   {28, Check::S16, 0, 500, 100},      {30, Check::S16, -200, 200, -5},
    {32, Check::S16, -200, 200, 25}, {34, Check::S16, -200, 200, 0},
};

constexpr FieldCheck kParagraphIndent = {36, Check::S16, 0, 2880, 720};
constexpr FieldCheck kParagraphDropCap = {38, Check::U8, 1, 255, 0};

// Offsets are relative to the rule, so the colour at 8 is at 52 in the paragraph block for the
// first rule and at 70 for the second. The s16 range shuts out only -32768.
constexpr FieldCheck kRule[] = {
    {2, Check::U8, 0, 17, 0},      {8, Check::ColourIndex, 0, 0, 3},   {4, Check::U32, 0, 8000, 10},
    {10, Check::U16, 0, 100, 100}, {12, Check::S16, -32767, 32767, 0}, {14, Check::S16, -32767, 32767, 0},
};

constexpr uint32_t kRuleAbove = 44;
constexpr uint32_t kRuleBelow = 62;
constexpr uint32_t kStyleRID = 6;

bool apply(TSValidationContext& context, uint8_t* block, const FieldCheck& field) {
    switch (field.check) {
    case Check::ColourIndex:
        return check_index(context, block, field.offset, kColourTable, static_cast<uint16_t>(field.fallback));
    case Check::FaceNameIndex:
        return check_index(context, block, field.offset, kFaceNameTable,
                           static_cast<uint16_t>(field.fallback));
    case Check::U8:
        return check_u8_range(block, field.offset, static_cast<uint8_t>(field.low),
                              static_cast<uint8_t>(field.high), static_cast<uint8_t>(field.fallback));
    case Check::U16UnlessAutomatic:
        // An automatic value counts as unchanged; any other value goes on to the plain u16 check.
        if (u16(block, field.offset) == kAutomatic) return false;
        [[fallthrough]];
    case Check::U16:
        return check_u16_range(block, field.offset, static_cast<uint16_t>(field.low),
                               static_cast<uint16_t>(field.high), static_cast<uint16_t>(field.fallback));
    case Check::S16:
        return check_s16_range(block, field.offset, static_cast<int16_t>(field.low),
                               static_cast<int16_t>(field.high), static_cast<int16_t>(field.fallback));
    case Check::U32:
        return check_u32_range(block, field.offset, static_cast<uint32_t>(field.low),
                               static_cast<uint32_t>(field.high), static_cast<uint32_t>(field.fallback));
    }
    return false;
}

template <size_t N>
bool applyAll(TSValidationContext& context, uint8_t* block, const FieldCheck (&fields)[N]) {
    bool changed = false;
    // The |= runs every check even after one has reported a change; a short-circuiting || would
    // leave later fields unchecked.
    for (const FieldCheck& field : fields) changed |= apply(context, block, field);
    return changed;
}

// Raises the s16 at `offset` to the one at `floor` when it lies below it.
bool raiseTo(uint8_t* block, uint32_t offset, uint32_t floor) {
    // The comparison has to be signed, since letter spacing may be negative: read as unsigned, -5
    // would be 65535 - 4 = 65531 and outrank 25.
    if (s16(block, offset) >= s16(block, floor)) return false;
    setS16(block, offset, s16(block, floor));
    return true;
}

}  // namespace

bool check_character_format(TSValidationContext& context, uint8_t* block) {
    return applyAll(context, block, kCharacterFormat);
}

bool check_rule(TSValidationContext& context, uint8_t* rule) { return applyAll(context, rule, kRule); }

bool check_paragraph_format(TSValidationContext& context, uint8_t* block) {
    bool changed = check_record_reference_none(context, block, kStyleRID,
                                               publication_table(context, kParagraphStyleTable));
    // The ranges come before the raises, so that an out-of-range minimum is not copied into the
    // other two values.
    changed |= applyAll(context, block, kParagraphRanges);
    // Minimum, desired, maximum: the desired never below the minimum, the
    // maximum never below the desired, for word and then letter spacing.
    changed |= raiseTo(block, 28, 24);
    // This must follow the raise of the desired value. With 400, 100 and 150 as minimum, desired
    // and maximum, the desired becomes 400 and then the maximum does too; the other way round the
    // maximum would stay at 150.
    changed |= raiseTo(block, 26, 28);
    changed |= raiseTo(block, 34, 30);
    changed |= raiseTo(block, 32, 34);
    changed |= apply(context, block, kParagraphIndent);
    if (u8(block, kParagraphDropCap.offset) != 0) changed |= apply(context, block, kParagraphDropCap);
    // The rules start at 44 and 62, 18 bytes apart, and the last field checked in a rule ends at
    // byte 16, so the two checks never touch the same bytes.
    changed |= check_rule(context, block + kRuleAbove);
    changed |= check_rule(context, block + kRuleBelow);
    return changed;
}
