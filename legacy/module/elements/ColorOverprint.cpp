/*
 * Answers whether a color overprints: its own stored value or a publication switch can say so.
 */
#include "tsmodule/ColorOverprint.h"

#include "tsmodule/SupportUse.h"
#include "tsmodule/TS65Support.h"

namespace {

constexpr uint32_t kOverprintSwitches = 2306;

}  // namespace

namespace tsmodule {

bool Overprints(uint32_t color, int16_t stored, uint8_t bit) {
    SupportUse support;
    // A set switch counts only for colors with a key; others rest on `stored`.
    const bool keyed =
        (support->GetPublicationRecord()[kOverprintSwitches] & bit) != 0 && support->HasColorKey(color) != 0;
    return keyed || stored != 0;
}

}  // namespace tsmodule
