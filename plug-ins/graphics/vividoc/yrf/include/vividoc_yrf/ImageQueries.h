// What the asset code asks of a host image and its colour space. A failing
// host answer reads as "nothing": an empty handle, -1, 0 or false.
#pragma once

#include "vividoc/HostHandles.h"

#include <array>
#include <cstdint>

namespace vividoc {

CROVColorSpace ColorSpaceOf(const CROVImage& image);
KIVInt32 FamilyOf(const CROVColorSpace& space);
bool HasAlpha(const CROVColorSpace& space);
bool SameColorSpace(const CROVColorSpace& first, const CROVColorSpace& second);

// The properties that tell two images apart, as an asset records them.
struct ImageProperties {
    std::array<KIVInt32, 4> bounds{};
    KIVInt32 bufferSize = 0, bitsPerPixel = 0, byteWidth = 0, encoding = 0;
    bool operator==(const ImageProperties&) const = default;
};
ImageProperties PropertiesOf(const CROVImage& image);
bool IsSmoothPicture(const CROVImage& image);

}  // namespace vividoc
