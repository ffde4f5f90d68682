#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsreader/ReaderTypes.h"
#include "tsrecovery/RecordBytes.h"
#include "tsrecovery/TSReaderHolder.h"
#include "tsrecovery/TSValidator.h"

#include <cstdint>
#include <memory>

class TSRecoveryReader;
class TSValidationContext;

// One validation pass over one document: every table of a class that has a
// validator is read record by record, each record checked and repaired, and
// the table cut at its first bad record.
class TSValidationPass {
public:
    TSValidationPass();
    ~TSValidationPass();
    TSValidationPass(const TSValidationPass&) = delete;
    TSValidationPass& operator=(const TSValidationPass&) = delete;

    // Builds the recovery reader over the holder and validates the document;
    // the reader is ready when this returns. Null for a holder of no reader.
    TSRecoveryReader* run(const TSReaderHolder& inner);
    // Validates one table of the reader being built; a table of a class
    // without a validator is left alone.
    void validate_table(TID tid);

private:
    TSValidator* validatorOf(uint8_t tableClass) const;
    // Validates one record in `record`; false ends the table at this RIX.
    bool validateRecord(TID tid, RIX rix, const TableInfo& info, TSValidator& validator, RecordBytes& record);

    struct CloseReader {
        void operator()(TSRecoveryReader* reader) const;
    };

    // The reader being built, closed when a pass ends by an exception (a failed
    // allocation, say), so that its reference to the document goes with it.
    // Declared first: validators and the context may refer to it to the end.
    std::unique_ptr<TSRecoveryReader, CloseReader> building_;
    tsmodule::ModuleMap<uint8_t, std::unique_ptr<TSValidator>> validators_;
    tsmodule::ModuleMultimap<uint8_t, TID> tablesByClass_;
    TSRecoveryReader* reader_ = nullptr;
    std::unique_ptr<TSValidationContext> context_;
};

// The recovery reader over the holder, validated once, or null for a holder of
// no reader. The caller ends it with Close.
TSRecoveryReader* create_recovery_reader(const TSReaderHolder& inner);
