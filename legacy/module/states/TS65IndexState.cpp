/*
 * Makes the index element and holds the support from Init until the state is destroyed.
 */
#include "tsmodule/TS65IndexState.h"

#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65Index.h"
#include "tsmodule/TS65Support.h"

#include <new>

TS65IndexState::~TS65IndexState() {
    if (fSupportHeld) ReleaseTS65Support();
}

void TS65IndexState::Init() {
    AssertThat(fInitialized == 0, "Init() called twice");
    fInitialized = 1;
    ThrowIfNull(AcquireTS65Support(), "NULL pointer returned from TS65Support!");
    // Set only after the check, so the destructor releases nothing that was not acquired.
    fSupportHeld = true;
}

Element* TS65IndexState::CreateElement() {
    AssertThat(fInitialized, "Init() not called");
    auto* index = new (std::nothrow) TS65Index;
    ThrowIfNull(index, "Failed to make the index");
    return index;
}
