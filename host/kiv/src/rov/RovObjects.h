#pragma once

#include "kiv/kiv_rov.h"

#include <string>
#include <vector>

namespace kivhost {

// The objects the graphics-manager services share with each other.

constexpr const char* kColorSpaceSignature = "ROVHostColorSpace";
constexpr const char* kImageSignature = "ROVHostImage";

struct ColorSpace {
    KIVInt32 family = kROVFamilyRGB;
    KIVInt32 flags = 0;
    KIVInt32 baseComponents = 0;  // of an indexed space's base, alpha counted
    std::vector<KIVUInt8> table;  // indexed spaces only
    // Separations: the ink, the alternate space it converts through (held) and
    // the alternate's colour at full tint.
    std::string ink;
    KIVContainer alternate = nullptr;
    std::vector<float> tintOne;
};

bool hasAlpha(const ColorSpace& cs);
// Alpha counted.
KIVInt32 numComponents(const ColorSpace& cs);
// A separation's colour at the tint in its alternate space, and that space;
// null when the space has no alternate.
const ColorSpace* alternateColour(const ColorSpace& spot, float tint, std::vector<float>& colour,
                                  const char* procedure);
// The colour space behind a live container, else null (logged).
ColorSpace* colorSpaceOf(KIVContainer container, const char* procedure);
// The colour space of a live image, borrowed; null for anything else.
KIVContainer imageColorSpace(KIVContainer image, const char* procedure);

}  // namespace kivhost
