/*
 * Makes the section and the view settings, each straight from the publication record. Init
 * acquires the shared support, and CreateElement gives it back as soon as it has the record.
 */
#include "tsmodule/TS65PublicationPartState.h"

#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65Section.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TS65ViewSettings.h"

#include <new>

TS65PublicationPartState::~TS65PublicationPartState() {
    if (fSupport != nullptr) ReleaseTS65Support();
}

void TS65PublicationPartState::Init() {
    AssertThat(fInitialized == 0, "Init() called twice");
    fInitialized = 1;
    fSupport = AcquireTS65Support();
}

// The publication state holds the support, and with it the record, for the
// whole walk.
const uint8_t* TS65PublicationPartState::TakePublicationRecord() {
    AssertThat(fInitialized, "Init() not called");
    AssertThat(fSupport != nullptr, "The element was made already");
    const uint8_t* record = fSupport->GetPublicationRecord();
    // Cleared along with the release so that the destructor doesn't release a second time. It also
    // makes each state good for one element: another CreateElement fails the assertion above.
    fSupport = nullptr;
    ReleaseTS65Support();
    return record;
}

Element* TS65SectionListState::CreateElement() {
    auto* section = new (std::nothrow) TS65Section(TakePublicationRecord());
    ThrowIfNull(section, "Failed to make the section");
    return section;
}

Element* TS65ViewSettingsState::CreateElement() {
    auto* settings = new (std::nothrow) TS65ViewSettings(TakePublicationRecord());
    ThrowIfNull(settings, "Failed to make the view settings");
    return settings;
}
