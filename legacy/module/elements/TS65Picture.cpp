/*
 * Turns a placed picture's drawing-object record into values for its color, cropping, type and
 * byte streams. The crop getters build a CropScale from the record and the optional
 * transformation, which converts pixel distances in the source image to twips on the page. GetData
 * and GetPreview pick a reader by the record's kind and pass it to a PictureBytes holder, which
 * owns the bytes and the stream over them. A read that fails with an Exception gives a null value
 * and leaves the other properties usable.
 */
#include "tsmodule/TS65Picture.h"

#include "RecordFields.h"
#include "marvosa/MVStream.h"
#include "marvosa/MVXferBytes.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/DrawingObjectRecord.h"
#include "tsmodule/EmbeddedObjects.h"
#include "tsmodule/MappedIdentifier.h"
#include "tsmodule/PictureTables.h"
#include "tsmodule/PlaceData.h"
#include "tsmodule/SupportUse.h"
#include "tsmodule/TS65Color.h"

#include <cmath>

using record_fields::s16;
using record_fields::u16;
using record_fields::u8;

namespace {

constexpr uint8_t kPdfPage = 11;
constexpr uint8_t kTenthsFlag = 0x08;
constexpr uint32_t kVisibleExtent = 32;
constexpr uint32_t kFullExtent = 40;
constexpr uint32_t kCropBytes = 56;
constexpr uint32_t kHorizontalResolution = 64;
constexpr uint32_t kVerticalResolution = 66;
constexpr int32_t kTwipUnit = 10;
constexpr int32_t kPixelUnit = 8;

// Four signed words in record order; two extents are equal only when all four edges match, which
// is how the getters recognise an uncropped picture.
struct Extent {
    int16_t left, top, right, bottom;
    bool operator==(const Extent&) const = default;
};

Extent extentAt(const uint8_t* record, uint32_t at) {
    return {s16(record, at), s16(record, at + 2), s16(record, at + 4), s16(record, at + 6)};
}

// With the tenths flag set, a stored 720 means 72. Zero becomes 1 because the callers divide by
// the result.
double resolution(const uint8_t* record, uint32_t at) {
    double value = u16(record, at);
    if ((u8(record, drawing_object::kFlags) & kTenthsFlag) != 0) value /= 10;
    return value == 0 ? 1 : value;
}

// Halves round upward: 0.9996 becomes floor(1000.1) / 1000 = 1.
double roundedToThousandths(double value) { return std::floor(value * 1000 + 0.5) / 1000; }

// How a picture's pixels become twips: its resolutions, the scale its box
// gives the visible part, and the twips of a pixel (a point, for a PDF page).
struct CropScale {
    Extent visible, full;
    double rx, ry, sx = 1, sy = 1, twips = 1440;

    // Computes the natural size of the visible part in twips and compares it with the box on the
    // page. For example, 300 visible pixels at a resolution of 300 are 1440 twips; in a box 720
    // wide sx is 0.5, and x(30) is then 0.5 * 30 / 300 * 1440 = 72 twips.
    CropScale(const uint8_t* record, const uint8_t* transformation)
        : visible(extentAt(record, kVisibleExtent)),
          full(extentAt(record, kFullExtent)),
          rx(resolution(record, kHorizontalResolution)),
          ry(resolution(record, kVerticalResolution)) {
        double width = (visible.right - visible.left) / rx * twips;
        double height = (visible.bottom - visible.top) / ry * twips;
        // A PDF page is measured in points of 20 twips, so its natural size is worked out again
        // without the resolution.
        if (u8(record, drawing_object::kKind) == kPdfPage) {
            twips = 20;
            width = (visible.right - visible.left) * twips;
            height = (visible.bottom - visible.top) * twips;
        }
        // A transformation, when present, supplies the box in place of the record's own edges; its
        // left, top, right and bottom words start at byte 10.
        const double boxWidth = transformation ? s16(transformation, 14) - s16(transformation, 10)
                                               : s16(record, drawing_object::kRight) - s16(record, drawing_object::kLeft);
        const double boxHeight = transformation ? s16(transformation, 16) - s16(transformation, 12)
                                                : s16(record, drawing_object::kBottom) - s16(record, drawing_object::kTop);
        // An empty or inverted visible extent keeps the scale of 1, which also avoids dividing by
        // zero.
        if (width > 0) sx = roundedToThousandths(boxWidth / width);
        if (height > 0) sy = roundedToThousandths(boxHeight / height);
    }

    double x(int32_t pixels) const { return sx * pixels / rx * twips; }
    double y(int32_t pixels) const { return sy * pixels / ry * twips; }
};

// Renumbers file formats into picture types: 1 stays 1, 2 to 11 become 3 to 12, and 14 to 17
// become 13 to 16. Formats 12, 13 and any others give 0, and type 2 is never produced.
int32_t pictureTypeOf(uint32_t format) {
    if (format == 1) return 1;
    if (format >= 2 && format <= 11) return static_cast<int32_t>(format + 1);
    if (format >= 14 && format <= 17) return static_cast<int32_t>(format - 1);
    return 0;
}

// Failures to read a picture's bytes cost only its stream.
template <class Read>
MVMemXferBytes* readOrNothing(Read read) {
    // Only Exception and types derived from it are absorbed; anything else travels on to the
    // caller.
    try {
        return read();
    } catch (const Exception&) {
        return nullptr;
    }
}

}  // namespace

PictureBytes::~PictureBytes() {
    // The stream was created over fBytes, so it goes first.
    delete fStream;
    delete fBytes;
}

// Takes ownership of the bytes, which the destructor deletes. Null, the result of a failed read,
// leaves both members as they were.
void PictureBytes::Keep(MVMemXferBytes* bytes) {
    if (bytes == nullptr) return;
    fBytes = bytes;
    fStream = MVStreamUtilRef::CreateMemoryStreamRead(fBytes);
}

Value* TS65Picture::GetColor() {
    tsmodule::SupportUse support;
    const uint32_t color = tsmodule::MappedIdentifier(
        *support, tsmodule::kColorTableWord, u16(fGeometry->Record(), drawing_object::kColor));
    return ValueUtil::CreateValueMVID(color, TS65Color::kElementType);
}

// Gives the full image's overhang beyond the visible part on each side, not its size. With a scale
// of 0.5 at 300 pixels per inch, 30 pixels cropped at the left make left -72, and the same at the
// right makes right 72. Fractions of a twip are cut toward zero, and an uncropped picture gives
// four zeros.
Value* TS65Picture::GetContentBounds() {
    const CropScale scale(fGeometry->Record(), fGeometry->Transformation());
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!(scale.visible == scale.full)) {
        left -= std::trunc(scale.x(scale.visible.left - scale.full.left));
        right += std::trunc(scale.x(scale.full.right - scale.visible.right));
        top -= std::trunc(scale.y(scale.visible.top - scale.full.top));
        bottom += std::trunc(scale.y(scale.full.bottom - scale.visible.bottom));
    }
    return ValueUtil::CreateValueRectangle(kTwipUnit, left, top, right, bottom);
}

Value* TS65Picture::GetCropOffsetX() {
    const CropScale scale(fGeometry->Record(), fGeometry->Transformation());
    // The test covers all four edges, so a picture cropped only vertically gets a horizontal
    // offset of 0 here, not null.
    if (scale.visible == scale.full) return nullptr;
    return ValueUtil::CreateValueLength(kTwipUnit, scale.x(scale.visible.left - scale.full.left));
}

Value* TS65Picture::GetCropOffsetY() {
    const CropScale scale(fGeometry->Record(), fGeometry->Transformation());
    if (scale.visible == scale.full) return nullptr;
    return ValueUtil::CreateValueLength(kTwipUnit, scale.y(scale.visible.top - scale.full.top));
}

Value* TS65Picture::GetCropBytes() {
    const uint8_t* crop = fGeometry->Record() + kCropBytes;
    return ValueUtil::CreateValueRectangle(kPixelUnit, crop[0], crop[1], crop[2], crop[3]);
}

Value* TS65Picture::GetHasCropBytes() {
    const uint8_t* crop = fGeometry->Record() + kCropBytes;
    return ValueUtil::CreateValueBool16((crop[0] | crop[1] | crop[2] | crop[3]) != 0);
}

Value* TS65Picture::GetImageExtent() {
    const Extent full = extentAt(fGeometry->Record(), kFullExtent);
    // These are raw image pixels, without the scaling that GetContentBounds applies.
    return ValueUtil::CreateValueRectangle(kPixelUnit, full.left, full.top, full.right, full.bottom);
}

Value* TS65Picture::GetPictureType() {
    const uint32_t format = GetLinkFileType(fLink.placeDataTid, u8(fGeometry->Record(), drawing_object::kKind));
    return ValueUtil::CreateValuePictureTypeEnum(pictureTypeOf(format));
}

// A placed graphic takes its native data from the embedded object in the pool; other kinds read
// the picture table named by the link.
Value* TS65Picture::GetData() {
    const uint8_t* record = fGeometry->Record();
    MVMemStreamRead* stream = fData.Stream([&] {
        return readOrNothing([&] {
            return u8(record, drawing_object::kKind) == drawing_object::kPlacedGraphic
                       ? ReadEmbeddedNative(fLink.poolObject)
                       : ReadPictureTable(record, fLink.dataTid);
        });
    });
    return stream ? ValueUtil::CreateValueStream(stream) : nullptr;
}

// Makes the same split as GetData, but asks for the embedded object's presentation, or for the
// table found through the record alone.
Value* TS65Picture::GetPreview() {
    const uint8_t* record = fGeometry->Record();
    MVMemStreamRead* stream = fPreview.Stream([&] {
        return readOrNothing([&] {
            return u8(record, drawing_object::kKind) == drawing_object::kPlacedGraphic
                       ? ReadEmbeddedPresentation(fLink.poolObject, fLink.dataTid)
                       : ReadPictureTableOf(record);
        });
    });
    return stream ? ValueUtil::CreateValueStream(stream) : nullptr;
}
