/*
 * Answers what is known of a linked file, and of its PDF and QuickTime options, by decoding raw
 * blocks at fixed offsets. Each getter answers null when its block is absent. The kind of file is
 * settled in two steps: the stored link kind decides where it can, and the file-type letters
 * decide the rest.
 */
#include "tsmodule/TS65LinkInformation.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/RecordText.h"

#include <cstring>

using record_fields::s16;
using record_fields::u16;
using record_fields::u32;

namespace {

constexpr uint32_t kLetters = 8;
constexpr uint32_t kPath = 16;
// The path field runs up to the date, which leaves it 292 - 16 = 276 bytes.
constexpr uint32_t kPathSize = 292 - kPath;
constexpr uint32_t kDate = 292;
constexpr uint32_t kLinkKind = 306;
constexpr uint32_t kLinkValue = 308;
constexpr uint32_t kLinkPercent = 310;

struct LettersKind {
    char letters[4];
    int32_t kind;
};

// Picture-type numbers of the file-type letters.
constexpr LettersKind kLetterKinds[] = {
    {{'G', 'I', 'F', 0}, 6}, {{'G', 'I', 'F', 'f'}, 6}, {{'T', 'I', 'F', 0}, 0}, {{'T', 'I', 'F', 'F'}, 0},
    {{'J', 'P', 'G', 0}, 5}, {{'J', 'P', 'E', 'G'}, 5}, {{'B', 'M', 'P', 0}, 7},
};

// Compares all four bytes exactly, so case counts and a three-letter type must be followed by a
// zero byte. Letters not in the table give 0, the same number as TIF.
int32_t kindOfLetters(const uint8_t* letters) {
    for (const auto& entry : kLetterKinds)
        if (std::memcmp(entry.letters, letters, 4) == 0) return entry.kind;
    return 0;
}

// Link kinds 2, 3, 5 and 6 settle the type without looking at the letters.
int32_t kindOfLink(int16_t link, const uint8_t* letters) {
    switch (link) {
    case 2: return 4;
    case 3: return 1;
    case 5: return 3;
    case 6: return 9;
    default: return kindOfLetters(letters);
    }
}

}  // namespace

// Here bit is a mask, such as 0x04, whereas TS65PdfLinkOptions::option takes a bit number.
Value* TS65LinkInformation::flag(uint32_t offset, uint8_t bit) const {
    if (!fLink) return nullptr;
    return ValueUtil::CreateValueBool16((fLink.get()[offset] & bit) != 0);
}

Value* TS65LinkInformation::GetFileKind() {
    if (!fLink) return nullptr;
    return ValueUtil::CreateValuePictureTypeEnum(kindOfLink(s16(fLink.get(), kLinkKind), fLink.get() + kLetters));
}

Value* TS65LinkInformation::GetFileDate() {
    if (!fLink) return nullptr;
    const uint32_t packed = u32(fLink.get(), kDate);
    // The packed word holds, from the top, 7 bits of years since 1980, 4 of month, 5 of day, 5 of
    // hour, 6 of minute and 5 of seconds halved. A year field of 20 gives 2000, and a seconds
    // field of 5 gives 10, so odd seconds cannot occur.
    return ValueUtil::CreateValueDateTime(static_cast<int32_t>((packed >> 25) + 1980), (packed >> 21) & 0xF,
                                          (packed >> 16) & 0x1F, (packed >> 11) & 0x1F, (packed >> 5) & 0x3F,
                                          (packed & 0x1F) * 2);
}

Value* TS65LinkInformation::GetFileSpec() {
    if (!fLink) return nullptr;
    return ValueUtil::CreateValueFileSpec(-1, -1, tsmodule::RecordText(fLink.get() + kPath, kPathSize));
}

Value* TS65LinkInformation::GetLinkValue() {
    if (!fLink) return nullptr;
    return ValueUtil::CreateValueInteger32(static_cast<int32_t>(u32(fLink.get(), kLinkValue)));
}

// The percentage is signed and goes out on a scale of 100.
Value* TS65LinkInformation::GetLinkPercent() {
    if (!fLink) return nullptr;
    return ValueUtil::CreateValuePercent(s16(fLink.get(), kLinkPercent), 100);
}

Value* TS65PdfLinkOptions::value(uint32_t offset) const {
    if (!fOptions) return nullptr;
    return ValueUtil::CreateValueInteger16(s16(fOptions.get(), offset));
}

// Picks one bit, counted from 0, out of the byte at offset 2.
Value* TS65PdfLinkOptions::option(uint32_t bit) const {
    if (!fOptions) return nullptr;
    return ValueUtil::CreateValueBool16((fOptions.get()[2] >> bit) & 1);
}

Value* TS65PdfLinkOptions::character(uint32_t offset) const {
    if (!fOptions) return nullptr;
    return ValueUtil::CreateValueChar(static_cast<char>(fOptions.get()[offset]));
}

// A time scale of 0 names no frame.
Value* TS65QTLinkOptions::GetFrameNumber() {
    if (!fOptions) return nullptr;
    const uint32_t time = u32(fOptions.get(), 18);
    const uint32_t scale = u32(fOptions.get(), 22);
    // This test has to come before the divisions below.
    if (scale == 0) return nullptr;
    // Counts frames at 30 a second: the part within the second plus 30 for each whole second. Time
    // 1500 at scale 600 gives 75 % 30 = 15 plus 2 * 30 = 60, frame 75. The product is formed in 64
    // bits because time * 30 can exceed 32.
    const uint64_t frame = (uint64_t{time} * 30 / scale) % 30 + uint64_t{time / scale} * 30;
    return ValueUtil::CreateValueInteger32(static_cast<int32_t>(frame));
}
