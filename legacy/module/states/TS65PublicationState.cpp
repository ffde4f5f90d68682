#include "tsmodule/TS65PublicationState.h"

#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TS65Support.h"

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
    // The publication element and its preferences are not made yet.
    return nullptr;
}

TS65State* TS65PublicationState::NextChildState() {
    AssertThat(fInitialized, "Init() not called");
    // No child state is built yet: each is passed over.
    return nullptr;
}
