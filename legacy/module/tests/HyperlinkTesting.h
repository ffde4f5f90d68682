#pragma once

#include "StructureTesting.h"
#include "tsmodule/HyperContent.h"
#include "tsmodule/SupportMaps.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

// Hyper-content entries and the tables their references name, held in memory.
namespace hyperlink_testing {

struct Entry {
    uint32_t type;
    uint32_t kind = 0;
    uint32_t object = 0;
    uint32_t first = 0;
    uint32_t second = 0;
    std::string name{};
};

tsmodule::HyperContentEntry entryOf(const Entry& entry);
// Replaces the support's entries.
void setEntries(TS65Support& support, const std::vector<Entry>& entries);

// A record of `size` bytes whose last four bytes hold its RID, as the memory
// reader finds records by RID.
std::vector<uint8_t> recordWithRID(uint32_t size, uint32_t rid);

// The record with u16 words set at their offsets.
std::vector<uint8_t> withWords(std::vector<uint8_t> record,
                               std::initializer_list<std::pair<uint32_t, uint16_t>> words);
// A publication record with u16 words set at their offsets.
std::vector<uint8_t> publicationWith(std::initializer_list<std::pair<uint32_t, uint16_t>> words);

// A story's marker record: its length, kind byte and key.
std::vector<uint8_t> markerRecord(uint16_t length, uint32_t key, uint8_t kind = 0);

}  // namespace hyperlink_testing
