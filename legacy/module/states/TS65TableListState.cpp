/*
 * Shared base for states that read records of a table through the support's file interface.
 * BeginInit must come first, since it sets the file and table that the counting and reading
 * methods use. Both checked reads go through ReadRecordOf and differ in how they treat a missing
 * record.
 */
#include "tsmodule/TS65TableListState.h"

#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/RecordAddress.h"
#include "tsmodule/TS65Support.h"

TS65TableListState::~TS65TableListState() {
    if (fSupport != nullptr) ReleaseTS65Support();
}

void TS65TableListState::BeginInit(uint16_t tid) {
    AssertThat(fInitialized == 0, "Init() called twice");
    fInitialized = 1;
    fSupport = AcquireTS65Support();
    fFile = fSupport->GetFSInterfaceToTS65File();
    // The support is already stored here, so the destructor still gives it back after this throw.
    if (fFile == nullptr) ThrowException("NULL pointer returned from GetFSInterfaceToTS65File!");
    fTID = tid;
}

void TS65TableListState::CountRecords(const char* failure) {
    RecordAddress address;
    address.tid = fTID;
    ThrowIfReadFailed(fFile->GetNumRecords(address, fCount), failure);
}

void TS65TableListState::RequireInit() const { AssertThat(fInitialized, "Init() not called"); }

const uint8_t* TS65TableListState::ReadRecord(uint32_t rix, const char* failure) {
    uint16_t status = 0;
    const uint8_t* record = ReadRecordOf(fTID, rix, status);
    ThrowIfReadFailed(status, failure);
    return record;
}

// Leaves the failure to the caller: a nonzero status always comes with null, but null can also
// come with status 0.
const uint8_t* TS65TableListState::ReadRecordOf(uint16_t tid, uint32_t rix, uint16_t& status) {
    RecordAddress address;
    address.tid = tid;
    address.rix = rix;
    void* record = nullptr;
    status = fFile->GetRecord(address, record);
    return status == 0 ? static_cast<const uint8_t*>(record) : nullptr;
}

const uint8_t* TS65TableListState::RequireRecordOf(uint16_t tid, uint32_t rix, const char* failure) {
    uint16_t status = 0;
    const uint8_t* record = ReadRecordOf(tid, rix, status);
    // Null with status 0 is reported as 0xFFFF, so it counts as a failed read; ReadRecord would
    // return that null.
    if (record == nullptr) ThrowIfReadFailed(status != 0 ? status : 0xFFFF, failure);
    return record;
}
