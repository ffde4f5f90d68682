#pragma once

#include "tsmodule/ModuleMemory.h"
#include "tsreader/ReaderTypes.h"
#include "tsrecovery/RecordBytes.h"

#include <cstdint>
#include <memory>

class TSRecoveryReader;

// What validators reach of the document during a validation pass; it exists
// only while a pass runs, and only one pass runs at a time.
class TSValidationContext : public tsmodule::ModuleAllocated {
public:
    static constexpr uint32_t kPublicationBytes = 2474;

    // The context of the running pass, or null.
    static TSValidationContext* current();

    explicit TSValidationContext(TSRecoveryReader& reader);
    ~TSValidationContext();
    TSValidationContext(const TSValidationContext&) = delete;
    TSValidationContext& operator=(const TSValidationContext&) = delete;

    TSRecoveryReader& reader() const { return reader_; }

    // A counted copy of the last publication record validated, always
    // kPublicationBytes long; null before the first.
    std::shared_ptr<const RecordBytes> publication() const { return publication_; }
    // Copies the record, cut or padded with zeros to kPublicationBytes.
    void setPublication(const uint8_t* record, uint32_t recordSize);

    RID firstLayerRID() const { return firstLayerRID_; }
    void setFirstLayerRID(RID rid) { firstLayerRID_ = rid; }

private:
    TSRecoveryReader& reader_;
    std::shared_ptr<const RecordBytes> publication_;
    RID firstLayerRID_ = kNoRecord;
};

// A RID that no stored record carries, for a record whose own RID is lost:
// counts down from 0xFFFFFFEF, process-wide, never reset.
RID new_record_id();
