#include "tsmodule/TS65PublicationState.h"

#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/ModuleMemory.h"
#include "tsmodule/TS65AdjLayoutPrefsState.h"
#include "tsmodule/TS65GeneralPreferences.h"
#include "tsmodule/TS65PublicationPartState.h"
#include "tsmodule/TS65Publication.h"
#include "tsmodule/TS65Support.h"

#include <cstring>
#include <new>

namespace {

// The publication mode byte.
constexpr uint32_t kDocumentKindOffset = 2448;

constexpr uint16_t kAdjustLayoutChild = 0;
constexpr uint16_t kSectionChild = 12;
constexpr uint16_t kViewSettingsChild = 13;
constexpr uint16_t kChildCount = 20;

// A new child state, initialized when it takes an Init of its own.
template <class State>
TS65State* MakeChild(bool initialize) {
    auto* state = new (std::nothrow) State;
    ThrowIfNull(state, "Failed to make a child state");
    return initialize ? InitializedState(state) : state;
}

}  // namespace

TS65PublicationState::~TS65PublicationState() {
    if (fSupport != nullptr) ReleaseTS65Support();
}

void TS65PublicationState::Init() {
    AssertThat(fInitialized == 0, "Init() called twice");
    fInitialized = 1;
    fSupport = AcquireTS65Support();
    fFile = fSupport->GetFSInterfaceToTS65File();
    if (fFile == nullptr) ThrowException("NULL pointer returned from GetFSInterfaceToTS65File!");
    RecordAddress address;
    address.tid = 0;
    address.rix = 0;
    void* record = nullptr;
    ThrowIfReadFailed(fFile->GetRecord(address, record),
                      "GetRecord() failed when retrieving the publication record");
    fSupport->SetPublicationRecord(record);
    fSupport->SetDocumentWordA(fSupport->GetPublicationRecord()[kDocumentKindOffset] != 0 ? 1 : 2);
}

Element* TS65PublicationState::CreateElement() {
    AssertThat(fInitialized, "Init() not called");
    auto* record = static_cast<uint8_t*>(
        tsmodule::allocateOrThrow(TS65Support::kPublicationRecordSize, "Failed to copy the publication record"));
    std::memcpy(record, fSupport->GetPublicationRecord(), TS65Support::kPublicationRecordSize);
    auto* publication = new (std::nothrow) TS65Publication(record);
    if (publication == nullptr) tsmodule::freeBlock(record);
    ThrowIfNull(publication, "Failed to make the publication");
    try {
        auto* preferences = new (std::nothrow) TS65GeneralPreferences(fSupport->GetPublicationRecord());
        ThrowIfNull(preferences, "Failed to make the general preferences");
        publication->AddChild(preferences);
        RecordAddress root;
        ThrowIfReadFailed(fFile->GetRootID(root), "GetRootID() failed");
        TID_RIX key;
        key.tid = root.tid;
        key.rix = 0;
        fSupport->AddRecordMapping(key, MVID_MVType(publication->GetID(), TS65Publication::kElementType));
    } catch (...) {
        delete publication;
        throw;
    }
    return publication;
}

TS65State* TS65PublicationState::NextChildState() {
    AssertThat(fInitialized, "Init() not called");
    // The children not built yet are passed over; the order is that in which
    // later children find in the support what earlier ones registered.
    while (fChildCounter < kChildCount) {
        switch (fChildCounter++) {
        case kAdjustLayoutChild: return MakeChild<TS65AdjLayoutPrefsState>(false);
        case kSectionChild: return MakeChild<TS65SectionListState>(true);
        case kViewSettingsChild: return MakeChild<TS65ViewSettingsState>(true);
        default: break;
        }
    }
    return nullptr;
}
