/*
 * Walks a document's tables by index and reads each one through a single scratch buffer, passing
 * over those whose info is refused. A count that fails is taken as no tables.
 */
#include "ReadAllTables.h"

#include <algorithm>
#include <vector>

ReaderStatus read_all_tables(ITSReader& reader) {
    uint32_t count = 0;
    if (reader.GetTableCount(count) != kReaderOK) count = 0;
    std::vector<uint8_t> buffer(kReadAllRunBytes);
    // Stopping at kNoTID keeps a huge count from wrapping round in the narrower TID.
    for (uint32_t index = 0; index < count && index < kNoTID; ++index) {
        const TID tid = static_cast<TID>(index);
        TableInfo info{0xFF, 0, 0};
        if (reader.GetTableInfo(tid, info) != kReaderOK) continue;
        if (info.recordSize == 1) {
            for (uint32_t done = 0; done < info.count;) {
                const uint32_t run = std::min(kReadAllRunBytes, info.count - done);
                reader.ReadRange(tid, done, run, buffer.data());
                // Advances whatever ReadRange returned, so a failing read cannot loop for ever.
                done += run;
            }
            continue;
        }
        // A record larger than the run buffer gets a buffer it fits in.
        if (info.recordSize > buffer.size()) buffer.resize(info.recordSize);
        for (RIX rix = 0; rix < info.count; ++rix) reader.ReadRecordByRIX(tid, rix, buffer.data());
    }
    return kReaderOK;
}
