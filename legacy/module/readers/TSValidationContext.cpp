/*
 * Tracks the validation context that is current for the process and hands out new record IDs.
 */
#include "tsrecovery/TSValidationContext.h"

#include <algorithm>
#include <atomic>

namespace {

TSValidationContext* running = nullptr;
std::atomic<RID> lastRecordID{0xFFFFFFF0};

}  // namespace

TSValidationContext* TSValidationContext::current() { return running; }

TSValidationContext::TSValidationContext(TSRecoveryReader& reader) : reader_(reader) {
    // A context created while another is current does not displace it, and its destructor leaves
    // that one in place.
    if (!running) running = this;
}

TSValidationContext::~TSValidationContext() {
    if (running == this) running = nullptr;
}

void TSValidationContext::setPublication(const uint8_t* record, uint32_t recordSize) {
    auto copy = std::allocate_shared<RecordBytes>(tsmodule::ModuleAllocator<RecordBytes>(), kPublicationBytes,
                                                  uint8_t{0});
    std::copy_n(record, std::min(recordSize, kPublicationBytes), copy->begin());
    publication_ = std::move(copy);
}

// Counts downwards, so the first ID is 0xFFFFFFEF.
RID new_record_id() { return --lastRecordID; }
