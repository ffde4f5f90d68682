#pragma once

#include "testing/MemoryTSReader.h"
#include "testing/RecoveryTesting.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TS65Support.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace support_testing {

// A memory reader that reports the format version a test gives.
class VersionedReader : public recovery_testing::MemoryTSReader {
public:
    VersionedReader(std::vector<Table> tables, uint16_t version)
        : MemoryTSReader(std::move(tables)), version_(version) {}
    ReaderStatus GetFormatVersion(uint16_t& version) override {
        version = version_;
        return kReaderOK;
    }

private:
    uint16_t version_;
};

// The next document the file interface opens, whatever the path, and the
// opener that hands it out (once).
void openNext(ITSReader* reader);
ITSReader* takeNext(const char* path);

// Holds the support object for one test and ends it whole afterwards, so
// every test starts from a fresh one; the file interface reads through
// openNext's documents.
class SupportScope {
public:
    SupportScope();
    ~SupportScope();
    TS65Support& support() { return *support_; }
    FSINTF& file() { return *support_->GetFSInterfaceToTS65File(); }
    // Opens `reader` as the document.
    uint16_t open(ITSReader* reader);

private:
    FSINTF::ReaderOpener previous_;
    TS65Support* support_;
};

}  // namespace support_testing
