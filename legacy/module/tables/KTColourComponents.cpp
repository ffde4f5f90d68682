/*
 * Scales a colour's 16-bit values to byte components, chosen by the definition's model, or to a
 * percentage.
 */
#include "kttables/KTColourComponents.h"

namespace kttables {

namespace {

constexpr int16_t kCmykModel = 2;

// Rounds down after multiplying in 32 bits: 65535 gives 255 and 32768 gives 127.
uint16_t byteScale(uint16_t value) { return static_cast<uint16_t>(uint32_t{value} * 255 / 65535); }

}  // namespace

KTColourComponents colourComponents(const KTColourDefinition& definition, const KTColourValues& values) {
    KTColourComponents colour;
    const uint16_t* v = values.values;
    if (definition.model() == kCmykModel) {
        // Value 6 comes before value 5.
        colour = {0, {byteScale(v[4]), byteScale(v[6]), byteScale(v[5]), byteScale(v[7])}, 4};
        return colour;
    }
    colour = {2, {byteScale(v[1]), byteScale(v[2]), byteScale(v[3]), 0}, 3};
    return colour;
}

double percentOfFull(uint16_t value) { return double(value) * 100 / 65535; }

}  // namespace kttables
