/*
 * Reports publication-wide settings from one large record that the object owns. The constructor
 * works out the page size once, in points, and the size and page kind getters share that result.
 * It also acquires the module's support object, which GetFileKind consults and the destructor
 * releases. Some properties have no source in the record and return null or a constant.
 */
#include "tsmodule/TS65Publication.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ModuleMemory.h"
#include "tsmodule/PageKinds.h"
#include "tsmodule/TS65Support.h"

using namespace record_fields;

namespace {

constexpr uint32_t kFlags = 0;
constexpr uint32_t kLeftPage = 56;
constexpr uint32_t kSecondRectangle = 72;
constexpr uint32_t kPreferenceValue = 1424;
constexpr uint32_t kModeByte = 2448;
constexpr uint32_t kSideByte = 2452;

constexpr uint16_t kDoubleSided = 1u << 0;
constexpr uint16_t kFacingPages = 1u << 1;
constexpr uint8_t kReversedSides = 1u << 1;

constexpr int32_t kTwips = 10;
constexpr int32_t kPoints = 7;

}  // namespace

// The record passes to this object and is released with freeBlock in the destructor, so the caller
// must not free it.
TS65Publication::TS65Publication(uint8_t* record) : Element(kElementType), fRecord(record) {
    fSupport = AcquireTS65Support();
    // The rectangle holds left, top, right and bottom as signed words in twentieths of a point:
    // edges 0 and 12240 give a width of 612 points.
    fPageWidth = (s16(fRecord, kLeftPage + 4) - s16(fRecord, kLeftPage)) / 20.0;
    fPageHeight = (s16(fRecord, kLeftPage + 6) - s16(fRecord, kLeftPage + 2)) / 20.0;
    // Height comes first here, while PageKindOf takes the width first; both arguments are plain
    // numbers, so the compiler would not notice a swap.
    SnapPageSize(fPageHeight, fPageWidth);
}

TS65Publication::~TS65Publication() {
    tsmodule::freeBlock(fRecord);
    ReleaseTS65Support();
}

Value* TS65Publication::GetFileKind() {
    return ValueUtil::CreateValueFileKindEnum(fSupport->GetJapaneseFlag() != 0 ? 2 : 1);
}

Value* TS65Publication::GetPublicationValue6() {
    return ValueUtil::CreateValueInteger32(u8(fRecord, kModeByte) != 0 ? 831 : 907);
}

Value* TS65Publication::GetPublicationValue8() { return nullptr; }
Value* TS65Publication::GetPublicationValue11() { return nullptr; }

Value* TS65Publication::GetPagesPerSpread() {
    // Both bits are required: a double-sided publication without facing pages still has one page
    // per spread.
    const uint16_t both = kDoubleSided | kFacingPages;
    return ValueUtil::CreateValueInteger16((u16(fRecord, kFlags) & both) == both ? 2 : 1);
}

Value* TS65Publication::GetPublicationValue17() { return nullptr; }
Value* TS65Publication::GetPublicationValue18() { return nullptr; }

Value* TS65Publication::GetPageHeight() { return ValueUtil::CreateValueLength(kPoints, fPageHeight); }

Value* TS65Publication::GetPageKind() {
    return ValueUtil::CreateValuePageKindEnum(static_cast<int32_t>(PageKindOf(fPageWidth, fPageHeight)));
}

Value* TS65Publication::GetPageWidth() { return ValueUtil::CreateValueLength(kPoints, fPageWidth); }

// The height of the second rectangle, laid out like the left page's; the difference goes out
// directly in twips, without the division by 20.
Value* TS65Publication::GetPublicationValue22() {
    return ValueUtil::CreateValueLength(kTwips,
                                        s16(fRecord, kSecondRectangle + 6) - s16(fRecord, kSecondRectangle + 2));
}

Value* TS65Publication::GetPublicationValue23() {
    return ValueUtil::CreateValueLength(kTwips,
                                        s16(fRecord, kSecondRectangle + 4) - s16(fRecord, kSecondRectangle));
}

Value* TS65Publication::GetIsReversedSides() {
    return ValueUtil::CreateValueBool16((u8(fRecord, kSideByte) & kReversedSides) != 0 ? 1 : 0);
}

Value* TS65Publication::GetPublicationValue27() {
    // Read as unsigned and widened, so values above 32767 stay positive.
    return ValueUtil::CreateValueInteger32(u16(fRecord, kPreferenceValue));
}

Value* TS65Publication::GetPublicationValue28() { return nullptr; }
Value* TS65Publication::GetPublicationValue34() { return ValueUtil::CreateValueBool16(0); }
