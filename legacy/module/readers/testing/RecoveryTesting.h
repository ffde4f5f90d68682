#pragma once

#include "testing/MemoryTSReader.h"
#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace recovery_testing {

struct CloseReader {
    void operator()(ITSReader* reader) const {
        if (reader) reader->Close();
    }
};
using Recovery = std::unique_ptr<TSRecoveryReader, CloseReader>;

// A record of `size` bytes of `fill`, its last four bytes `rid` when it has room.
std::vector<uint8_t> recordOf(uint32_t size, uint8_t fill, uint32_t rid);
// `count` records numbered by their fill byte and RID: record i has fill i + 1 and RID i + 1.
MemoryTSReader::Table tableOf(uint8_t tableClass, uint32_t size, uint32_t count);

// The validated recovery reader over the memory reader, which it then owns.
Recovery recover(MemoryTSReader* inner);

// A validator whose answers the test gives; by default it keeps every record.
class ScriptedValidator : public TSValidator {
public:
    std::function<int(TID, RIX, uint8_t*, bool&)> validate;
    std::function<void(uint8_t, TID, RIX, const uint8_t*, bool)> parentValidated;
    std::function<bool(TID, RIX)> stopAfter;

    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;
    void ParentRecordValidated(uint8_t parentClass, TID tid, RIX rix, const uint8_t* parentRecord,
                               bool parentChanged) override;
    bool StopAfterRecord(TID tid, RIX rix) override;
};

}  // namespace recovery_testing
