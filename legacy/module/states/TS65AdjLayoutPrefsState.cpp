/*
 * Copies the adjust-layout part of the publication record into a block of its own and builds the
 * preferences element over that copy.
 */
#include "tsmodule/TS65AdjLayoutPrefsState.h"

#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65AdjustLayoutPreferences.h"
#include "tsmodule/TS65Support.h"

#include <cstring>
#include <new>

namespace {

constexpr uint32_t kAdjustLayoutOffset = 2338;

}  // namespace

Element* TS65AdjLayoutPrefsState::CreateElement() {
    TS65Support* support = AcquireTS65Support();
    auto* bytes = static_cast<uint8_t*>(tsmodule::allocateBlock(TS65AdjustLayoutPreferences::kSize));
    if (bytes != nullptr) {
        std::memcpy(bytes, support->GetPublicationRecord() + kAdjustLayoutOffset, TS65AdjustLayoutPreferences::kSize);
    }
    ReleaseTS65Support();
    // Checked only after the support is released, so a failed allocation does not leave it held.
    ThrowIfNull(bytes, "Failed to copy the adjust-layout preferences");
    auto* preferences = new (std::nothrow) TS65AdjustLayoutPreferences(bytes);
    // Without an element nothing else owns the block, so it is freed before the throw.
    if (preferences == nullptr) tsmodule::freeBlock(bytes);
    ThrowIfNull(preferences, "Failed to make the adjust-layout preferences");
    return preferences;
}
