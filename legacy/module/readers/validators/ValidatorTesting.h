#pragma once

#include "testing/RecoveryTesting.h"
#include "tsrecovery/TSValidationContext.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace validator_testing {

using recovery_testing::MemoryTSReader;

// A validated recovery reader over tables in memory and a validation context
// over it, as validators see the document during a pass.
class Document {
public:
    explicit Document(std::vector<MemoryTSReader::Table> tables) {
        auto* inner = new MemoryTSReader(std::move(tables));
        calls_ = inner->calls();
        reader_ = recovery_testing::recover(inner);
        context_ = std::make_unique<TSValidationContext>(*reader_);
    }

    TSRecoveryReader& reader() { return *reader_; }
    TSValidationContext& context() { return *context_; }
    const MemoryTSReader::Calls& calls() const { return *calls_; }

    TableInfo info(TID tid) {
        TableInfo info;
        if (reader_->GetTableInfo(tid, info) != kReaderOK) info = {};
        return info;
    }
    std::vector<uint8_t> record(TID tid, RIX rix) {
        std::vector<uint8_t> bytes(info(tid).recordSize);
        if (bytes.empty() || reader_->ReadRecordByRIX(tid, rix, bytes.data()) != kReaderOK) return {};
        return bytes;
    }

private:
    std::shared_ptr<const MemoryTSReader::Calls> calls_;
    recovery_testing::Recovery reader_;
    std::unique_ptr<TSValidationContext> context_;
};

// A table of `count` records of `size` zero bytes but their RIDs 1, 2, ...
inline MemoryTSReader::Table zeroTable(uint8_t tableClass, uint32_t size, uint32_t count) {
    auto table = recovery_testing::tableOf(tableClass, size, count);
    for (auto& record : table.records) std::fill(record.begin(), record.end() - (size >= 4 ? 4 : 0), 0);
    return table;
}

// A record of `size` zero bytes with the u16 values at their offsets.
inline std::vector<uint8_t> recordWith(uint32_t size,
                                       std::initializer_list<std::pair<uint32_t, uint16_t>> fields) {
    std::vector<uint8_t> record(size);
    for (const auto& [at, value] : fields) {
        record[at] = static_cast<uint8_t>(value);
        record[at + 1] = static_cast<uint8_t>(value >> 8);
    }
    return record;
}

inline constexpr uint32_t kPublicationSize = 2474;

}  // namespace validator_testing
