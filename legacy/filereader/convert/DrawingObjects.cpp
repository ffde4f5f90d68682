/*
 * Converts drawing objects, alone or embedded in a TSRK record, between the 136-byte version-6
 * form and the 258-byte canonical form, in both directions. The object's first byte picks a
 * KindPlan from the edition's table; the target is zeroed, then the common plan, the kind's plan
 * and the edition's extra run over it. Going back uses the same tables, so a record needs the same
 * japanese flag both ways. The two buffers must not overlap, because the target is cleared before
 * the fields are copied.
 */
#include "convert/DrawingObjects.h"

#include "convert/DefaultRecords.h"
#include "convert/FieldPlan.h"

#include <cstring>

namespace {

using namespace std::string_view_literals;
using field::bits;
using field::copy;
using field::fill;
using field::set;
using field::u16;
using field::zero;

constexpr uint16_t kSourceSize = 136;
constexpr uint16_t kCanonicalSize = 258;

// Every kind.
constexpr FieldStep kCommon[] = {
    copy(0, 0, 0, 0),   fill(220, 223, 0xFF), copy(224, 229, 122, 127),
    set(230, "\x01"sv), fill(246, 253, 0xFF), copy(254, 257, 132, 135),
};

constexpr FieldStep kEnglishKind1[] = {copy(1, 53, 1, 53), fill(54, 59, 0xFF)};
// The Japanese plan carries bytes 54 to 65 as well, so the 0xFF run after the copied part starts
// 12 bytes later.
constexpr FieldStep kJapaneseKind1[] = {copy(1, 65, 1, 65), fill(66, 71, 0xFF)};
// Byte 51 is 0.
constexpr FieldStep kKind2[] = {copy(1, 50, 1, 50), zero(51, 51), copy(52, 115, 52, 115)};
constexpr FieldStep kKind3[] = {copy(1, 115, 1, 115)};
constexpr FieldStep kKind4[] = {copy(1, 115, 1, 115), fill(154, 171, 0xFF), fill(174, 183, 0xFF),
                                fill(186, 189, 0xFF)};
// The copies skip byte 51, which stays 0 from the clearing; kKind2 gets the same result with an
// explicit step.
constexpr FieldStep kKind11[] = {copy(1, 50, 1, 50), copy(52, 61, 52, 61), fill(76, 79, 0xFF)};
// Byte 57 is set to 0xFF instead of copied, so its source value is lost and the backward run
// leaves 0 there.
constexpr FieldStep kKind12[] = {
    copy(1, 56, 1, 56),   fill(57, 57, 0xFF),   copy(58, 65, 58, 65), u16(70, 240),
    u16(72, 240),         u16(74, 240),         u16(76, 240),         fill(174, 191, 0xFF),
    fill(194, 203, 0xFF), fill(206, 209, 0xFF), u16(218, 8),
};
constexpr FieldStep kJapaneseKind12Extra[] = {set(82, "\x01"sv)};
constexpr FieldStep kKind14[] = {copy(1, 45, 1, 45)};
// Byte 1 keeps its top three bits, gains bit 4 and loses bits 0-3.
constexpr FieldStep kOtherKind[] = {copy(2, 31, 2, 31), bits(1, 1, 0xE0, 0x10)};

constexpr bool allFit(std::initializer_list<FieldPlan> plans) {
    for (FieldPlan plan : plans)
        if (!field::fits(plan, kSourceSize, kCanonicalSize)) return false;
    return true;
}
// Running a plan checks no bounds, so a new plan has to be added to this list.
static_assert(allFit({kCommon, kEnglishKind1, kJapaneseKind1, kKind2, kKind3, kKind4, kKind11, kKind12,
                      kJapaneseKind12Extra, kKind14, kOtherKind}));

// What carries over of one kind: a plan, and one more the edition adds to it.
struct KindPlan {
    FieldPlan plan;
    // Empty unless given. Running an empty plan does nothing, so the conversions need no test for
    // it.
    FieldPlan extra{};
};

// The plans of kinds 0 to 15; kinds above 15 take the plan of kind 0.
using KindPlans = KindPlan[16];

// Indexed by kind, so the order is fixed. Kinds 2, 6, 9, 10 and 15 share kKind2, and kinds 4 and 5
// share kKind4; a change to either plan reaches them all.
constexpr KindPlans kEnglishKinds = {
    {kOtherKind}, {kEnglishKind1}, {kKind2}, {kKind3},  {kKind4},  {kKind4},     {kKind2},  {kOtherKind},
    {kOtherKind}, {kKind2},        {kKind2}, {kKind11}, {kKind12}, {kOtherKind}, {kKind14}, {kKind2}};
constexpr KindPlans kJapaneseKinds = {{kOtherKind},
                                      {kJapaneseKind1},
                                      {kKind2},
                                      {kKind3},
                                      {kKind4},
                                      {kKind4},
                                      {kKind2},
                                      {kOtherKind},
                                      {kOtherKind},
                                      {kKind2},
                                      {kKind2},
                                      {kKind11},
                                      {kKind12, kJapaneseKind12Extra},
                                      {kOtherKind},
                                      {kKind14},
                                      {kKind2}};

// The class-25 conversion into a record whose bytes start as zero.
void convertObject(const uint8_t* source, uint8_t* destination, bool japanese) {
    const KindPlans& kinds = japanese ? kJapaneseKinds : kEnglishKinds;
    const uint8_t kind = source[0];
    // A kind above 15 would index past the table. Kind 200 uses entry 0, yet byte 0 of the result
    // is still 200, because kCommon copies it.
    const KindPlan& plan = kinds[kind < 16 ? kind : 0];
    std::memset(destination, 0, kCanonicalSize);
    applyFieldPlan(kCommon, source, destination);
    applyFieldPlan(plan.plan, source, destination);
    applyFieldPlan(plan.extra, source, destination);
}

void unconvertObject(const uint8_t* canonical, uint8_t* source, bool japanese) {
    const KindPlans& kinds = japanese ? kJapaneseKinds : kEnglishKinds;
    const uint8_t kind = canonical[0];
    const KindPlan& plan = kinds[kind < 16 ? kind : 0];
    // Source bytes that no plan reads, such as 116 to 121 and 128 to 131, come back as 0. So do
    // the low five bits of byte 1 under kOtherKind: 0xAF becomes 0xB0 in the canonical record and
    // 0xA0 on the way back.
    std::memset(source, 0, kSourceSize);
    applyFieldPlanBackwards(kCommon, canonical, source);
    applyFieldPlanBackwards(plan.plan, canonical, source);
    applyFieldPlanBackwards(plan.extra, canonical, source);
}

// Where a TSRK record embeds its drawing object, on both sides.
constexpr uint16_t kEmbeddedAt = 4;
constexpr FieldStep kTSRK[] = {copy(0, 2, 0, 2), zero(3, 3), copy(262, 293, 140, 171)};
static_assert(field::fits(kTSRK, 172, kTSRKSize));
// The embedded object ends exactly where the 32-byte tail copied by kTSRK begins, at 140 in the
// source and 262 in the canonical record.
static_assert(kEmbeddedAt + kSourceSize == 140 && kEmbeddedAt + kCanonicalSize == 262);

}  // namespace

void convertDrawingObject(const uint8_t* source, uint8_t* destination, bool japanese) {
    convertObject(source, destination, japanese);
}

void convertTSRK(const uint8_t* source, uint8_t* destination, bool japanese) {
    writeTSRKDefault(destination, japanese);
    const uint8_t kind = source[kEmbeddedAt];
    // This rewrites all 258 embedded bytes, so the default's values there last only for the other
    // kinds. A source of kind 14 ends up with the default's kind byte, 0.
    if (kind >= 2 && kind <= 13) convertObject(source + kEmbeddedAt, destination + kEmbeddedAt, japanese);
    applyFieldPlan(kTSRK, source, destination);
}

void unconvertDrawingObject(const uint8_t* canonical, uint8_t* source, bool japanese) {
    unconvertObject(canonical, source, japanese);
}

void unconvertTSRK(const uint8_t* canonical, uint8_t* source, bool japanese) {
    std::memset(source, 0, 172);
    const uint8_t kind = canonical[kEmbeddedAt];
    // For other kinds source bytes 4 to 139 stay zero, the kind byte included.
    if (kind >= 2 && kind <= 13) unconvertObject(canonical + kEmbeddedAt, source + kEmbeddedAt, japanese);
    applyFieldPlanBackwards(kTSRK, canonical, source);
}
