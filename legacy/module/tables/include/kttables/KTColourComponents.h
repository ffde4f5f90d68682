#pragma once

#include "kttables/KTRecords.h"

#include <cstdint>

namespace kttables {

// A table colour as the publication's colour entries hold one: model code 0
// with cyan, yellow, magenta and black (in that order) for a CMYK definition,
// code 2 with red, green and blue for any other; each 0 to 255.
struct KTColourComponents {
    uint16_t modelCode = 2;
    uint16_t components[4] = {};
    uint16_t count = 3;
};

KTColourComponents colourComponents(const KTColourDefinition& definition, const KTColourValues& values);

// A value block's entry as a percentage of 65535.
double percentOfFull(uint16_t value);

}  // namespace kttables
