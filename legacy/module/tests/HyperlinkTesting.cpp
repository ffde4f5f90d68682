/*
 * Builds the raw records that hyperlink and index tests feed to the module. Each helper starts
 * from zeroed bytes and writes only the fields it is given, so whatever a test does not name reads
 * as zero.
 */
#include "HyperlinkTesting.h"

#include "RecordFields.h"
#include "tsmodule/TS65Support.h"

#include <cstring>

using namespace record_fields;

namespace hyperlink_testing {

tsmodule::HyperContentEntry entryOf(const Entry& entry) {
    tsmodule::HyperContentEntry bytes{};
    const uint32_t words[][2] = {{4, entry.object}, {8, entry.type},   {36, entry.kind},
                                 {40, entry.first}, {44, entry.second}};
    for (const auto& [offset, word] : words) std::memcpy(bytes.bytes + offset, &word, sizeof word);
    // Copies at most 256 bytes and writes no terminator; a shorter name ends at the zeros left by
    // `bytes{}`.
    std::memcpy(bytes.bytes + 48, entry.name.data(), std::min<std::size_t>(entry.name.size(), 256));
    return bytes;
}

void setEntries(TS65Support& support, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) support.AddHyperContentEntry(entryOf(entry));
}

std::vector<uint8_t> recordWithRID(uint32_t size, uint32_t rid) {
    std::vector<uint8_t> record(size, 0);
    // A size of 62 puts the RID at offset 58. The size must be at least 4, or the unsigned
    // subtraction wraps.
    setU32(record.data(), size - 4, rid);
    return record;
}

std::vector<uint8_t> withWords(std::vector<uint8_t> record,
                               std::initializer_list<std::pair<uint32_t, uint16_t>> words) {
    for (const auto& [offset, word] : words) setU16(record.data(), offset, word);
    return record;
}

std::vector<uint8_t> publicationWith(std::initializer_list<std::pair<uint32_t, uint16_t>> words) {
    return withWords(std::vector<uint8_t>(TS65Support::kPublicationRecordSize, 0), words);
}

std::vector<uint8_t> markerRecord(uint16_t length, uint32_t key, uint8_t kind) {
    std::vector<uint8_t> record(32, 0);
    setU16(record.data(), 0, length);
    setU8(record.data(), 3, kind);
    setU32(record.data(), 24, key);
    return record;
}

}  // namespace hyperlink_testing
