/*
 * Lends a session interface to a helper for the length of an export and counts the helpers in use.
 * Taking adds a reference and giving back releases it, so the two calls must be paired.
 */
#include "ExportHelper.h"

#include "HostImplementations.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IExportHelper.h"
#include "lintel/inspect/ProgressControl.h"

namespace lintel {
namespace {

constexpr ImplementationID kExportHelperImpl{0xFF0A2F};

// How many exports hold a helper now: the count tests read.
std::int32_t heldHelpers = 0;

class ExportHelper final : public CTSUnknown<IExportHelper> {
public:
    using CTSUnknown::CTSUnknown;

    void TakeSessionInterface(ITSUnknown* sessionInterface) override {
        // A second take is ignored, so count and reference go up once per holder.
        if (held_) return;
        held_ = true;
        ++heldHelpers;
        // May be null; held_ is separate, so such a helper still counts as held.
        lent_ = sessionInterface;
        if (lent_) lent_->AddRef();
    }
    void GiveBackSessionInterface(ITSUnknown*) override {
        if (!held_) return;
        held_ = false;
        --heldHelpers;
        // Releases the pointer stored when taking, not the argument.
        if (lent_) lent_->Release();
        lent_ = nullptr;
    }

private:
    bool held_ = false;
    ITSUnknown* lent_ = nullptr;
};

}  // namespace

void registerExportHelper(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<ExportHelper>(kExportHelperImpl));
    classes.define(kExportHelperBoss, kInvalidClass, {{kExportHelperIID, kExportHelperImpl}}, kHostPlugin);
}

}  // namespace lintel

std::int32_t LintelExportHelpersHeld() { return lintel::heldHelpers; }
