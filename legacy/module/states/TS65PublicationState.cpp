#include "tsmodule/TS65PublicationState.h"

#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/ModuleMemory.h"
#include "tsmodule/TS65GeneralPreferences.h"
#include "tsmodule/TS65Publication.h"
#include "tsmodule/TS65Support.h"

#include <cstring>
#include <new>

namespace {

// A non-zero byte here marks a document with facing pages.
constexpr uint32_t kDocumentKindOffset = 2448;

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
    // No child state is built yet: each is passed over.
    return nullptr;
}
