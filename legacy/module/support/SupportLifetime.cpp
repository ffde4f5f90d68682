/*
 * Shares one support object behind a use count: the first acquire builds it, and the release that
 * brings the count to zero deletes it.
 */
#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65Support.h"

#include <new>

namespace {

TS65Support* gSupport = nullptr;
int32_t gUseCount = 0;

TS65Support* createSupport() {
    auto* support = new (std::nothrow) TS65Support;
    ThrowIfNull(support, "Allocation failed on TS65Support!");
    try {
        support->Init();
    } catch (const Exception&) {
        delete support;
        throw;
    }
    return support;
}

}  // namespace

TS65Support* AcquireTS65Support() {
    // Creation comes before the count rises, so a throw leaves both globals unchanged.
    if (gSupport == nullptr) gSupport = createSupport();
    ++gUseCount;
    return gSupport;
}

void ReleaseTS65Support() {
    if (gUseCount > 0) --gUseCount;
    if (gUseCount == 0 && gSupport != nullptr) DestroyTS65Support();
}

void DestroyTS65Support() {
    TS65Support* support = gSupport;
    gSupport = nullptr;
    delete support;
}
