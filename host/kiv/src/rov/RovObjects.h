#pragma once

#include "kiv/kiv_rov.h"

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
};

bool hasAlpha(const ColorSpace& cs);
// Alpha counted.
KIVInt32 numComponents(const ColorSpace& cs);
// The colour space behind a live container, else null (logged).
ColorSpace* colorSpaceOf(KIVContainer container, const char* procedure);
// The colour space of a live image, borrowed; null for anything else.
KIVContainer imageColorSpace(KIVContainer image, const char* procedure);

}  // namespace kivhost
