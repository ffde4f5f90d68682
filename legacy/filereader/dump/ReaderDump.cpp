/*
 * Turns what a reader reports into text, walking the table numbers from 0 up to the reported
 * count. Each table's description goes straight to the output while its records are gathered in a
 * separate string, so all the table lines come before the first records line. Records are fetched
 * in bounded runs, and a failure replaces the table's hex with its status.
 */
#include "tsdump/ReaderDump.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace tsdump {
namespace {

// A table's records are read in runs of at most this many bytes, so a damaged
// count asks for no more memory than that.
constexpr uint32_t kRunBytes = 1u << 20;

std::string hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%0*X", digits, static_cast<unsigned>(value));
    return text;
}

void appendHex(std::string& out, const std::vector<uint8_t>& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    for (const uint8_t byte : bytes) {
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 15]);
    }
}

std::string statusLine(TID tid, ReaderStatus status) {
    // The cast keeps a negative status at eight digits: -1 prints as 0xFFFFFFFF.
    return "records " + std::to_string(tid) + " status " + hex(static_cast<uint32_t>(status), 8) + "\n";
}

std::string recordsOf(ITSReader& reader, TID tid, const TableInfo& info) {
    if (info.recordSize == 0) {
        // A table the reader describes but cannot convert: its refusal is what there is to see.
        std::vector<uint8_t> record(0x10000);
        return statusLine(tid, reader.ReadRecordByRIX(tid, 0, record.data()));
    }
    std::string line = "records " + std::to_string(tid) + " ";
    // A record larger than a run is still read, one at a time. With 2474-byte records a run holds
    // 423.
    const uint32_t perRun = std::max<uint32_t>(1, kRunBytes / info.recordSize);
    std::vector<uint8_t> run;
    for (uint32_t done = 0; done < info.count;) {
        const uint32_t count = std::min(perRun, info.count - done);
        run.assign(size_t{count} * info.recordSize, 0);
        // Any nonzero status drops the hex gathered so far, so a table is never shown in part.
        if (const ReaderStatus status = reader.ReadRange(tid, done, count, run.data()))
            return statusLine(tid, status);
        appendHex(line, run);
        done += count;
    }
    return line + "\n";
}

}  // namespace

std::string dumpReader(ITSReader& reader, const DumpOptions& options) {
    std::ostringstream out;
    uint16_t format = 0;
    TID root = kNoTID;
    uint32_t count = 0;
    reader.GetFormatVersion(format);
    reader.GetRootTable(root);
    reader.GetTableCount(count);
    out << "format " << hex(format, 4) << "\nroot " << root << "\ntables " << count << "\n";
    std::string records;
    // Stopping below kNoTID keeps the cast from wrapping and the loop finite when the count is
    // larger than 16 bits can hold.
    for (uint32_t index = 0; index < count && index < kNoTID; ++index) {
        const TID tid = static_cast<TID>(index);
        TableInfo info;
        // Unknown numbers leave a gap in the listing; the walk goes on.
        if (reader.GetTableInfo(tid, info) != kReaderOK) continue;
        out << "table " << tid << " class " << unsigned{info.tableClass} << " size " << info.recordSize
            << " count " << info.count << "\n";
        if (options.records && (!options.onlyTable || *options.onlyTable == tid))
            records += recordsOf(reader, tid, info);
    }
    out << records;
    return out.str();
}

}  // namespace tsdump
