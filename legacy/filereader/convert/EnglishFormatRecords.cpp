/*
 * Widens English-layout records to canonical size by inserting the added format fields, and
 * narrows paragraph styles and stories back. Each plan copies the source in pieces around the
 * inserted bytes, so everything after an insertion moves up by its length. Both directions clear
 * the target before running the plan, so source and target must not overlap.
 */
#include "convert/EnglishFormatRecords.h"

#include "convert/FieldPlan.h"
#include "convert/FormatTails.h"

#include <cstring>

namespace {

using namespace std::string_view_literals;
using field::copy;
using field::fill;
using field::set;
using format_tails::kCharacter;
using format_tails::kParagraph;

constexpr FieldStep kParagraphFormatRun[] = {copy(0, 79, 0, 79), set(80, kParagraph)};

// Byte 1 is padding and stays as the default has it.
constexpr FieldStep kParagraphStyle[] = {
    copy(0, 0, 0, 0),         copy(2, 245, 2, 245), set(246, kParagraph),
    copy(258, 287, 246, 275), set(288, kCharacter), copy(296, 353, 276, 333),
};

// The 12 bytes inserted at 244 move source byte 244 to 256; the 8 more at 286 move source byte 274
// to 294. Together they account for 278 + 20 = 298.
constexpr FieldStep kClass22[] = {
    copy(0, 243, 0, 243), set(244, kParagraph),     copy(256, 285, 244, 273),
    set(286, kCharacter), copy(294, 297, 274, 277),
};

// The four inserted bytes are 0xFF, not zero; source byte 16 lands at 20.
constexpr FieldStep kStory[] = {copy(0, 15, 0, 15), fill(16, 19, 0xFF), copy(20, 39, 16, 35)};

constexpr FieldStep kCharacterFormatRun[] = {copy(0, 29, 0, 29), set(30, kCharacter)};

// These check only that steps stay within both records. A byte no step writes, like byte 1 of a
// paragraph style, passes and stays 0.
static_assert(field::fits(kParagraphFormatRun, 80, 92));
static_assert(field::fits(kParagraphStyle, 334, 354));
static_assert(field::fits(kClass22, 278, 298));
static_assert(field::fits(kStory, 36, 40));
static_assert(field::fits(kCharacterFormatRun, 30, 38));

// The canonical defaults of these classes are all zero.
void convert(FieldPlan plan, uint16_t size, const uint8_t* source, uint8_t* destination) {
    std::memset(destination, 0, size);
    applyFieldPlan(plan, source, destination);
}

}  // namespace

void convertParagraphFormatRun(const uint8_t* source, uint8_t* destination) {
    convert(kParagraphFormatRun, 92, source, destination);
}

void convertParagraphStyle(const uint8_t* source, uint8_t* destination) {
    convert(kParagraphStyle, 354, source, destination);
}

void convertClass22(const uint8_t* source, uint8_t* destination) {
    convert(kClass22, 298, source, destination);
}

void convertStory(const uint8_t* source, uint8_t* destination) { convert(kStory, 40, source, destination); }

void convertCharacterFormatRun(const uint8_t* source, uint8_t* destination) {
    convert(kCharacterFormatRun, 38, source, destination);
}

void unconvertParagraphStyle(const uint8_t* canonical, uint8_t* source) {
    std::memset(source, 0, 334);
    // The inserted fields at 246 to 257 and 288 to 295 are skipped: canonical byte 258 returns to
    // 246, and 296 to 276.
    applyFieldPlanBackwards(kParagraphStyle, canonical, source);
}

void unconvertStory(const uint8_t* canonical, uint8_t* source) {
    std::memset(source, 0, 36);
    applyFieldPlanBackwards(kStory, canonical, source);
}
