/*
 * Sends a repeatable series of random reads to a file interface and tallies the zero answers as
 * succeeded and the others as refused. The arguments mix the caller's listed values with wild
 * ones.
 */
#include "testing/FileInterfaceScan.h"

#include "tsmodule/ModuleMemory.h"

#include <random>

namespace support_testing {

ScanTally scanFileInterface(FSINTF& file, const ScanChoices& choices, uint32_t calls, uint32_t seed) {
    std::mt19937 random(seed);
    // One pick in eight is a random value rather than one of the list.
    auto pick = [&](const auto& values) -> uint32_t {
        // The empty test comes first, so the modulo below never divides by zero.
        if (values.empty() || random() % 8 == 0) return static_cast<uint32_t>(random());
        return values[random() % values.size()];
    };
    ScanTally tally;
    for (uint32_t i = 0; i < calls; ++i) {
        // Braced initialisers run left to right, so a given seed assigns its picks to the same
        // fields each time.
        RecordAddress address{0, static_cast<TID>(pick(choices.tids)), pick(choices.rids), pick(choices.rixs)};
        uint16_t answer = 0;
        switch (random() % 4) {
        case 0: {
            void* record = nullptr;
            answer = file.GetRecord(address, record);
            break;
        }
        case 1: {
            void* records = nullptr;
            answer = file.GetRecords(address, pick(choices.counts), records);
            // Runs after a refused call too, which is why records starts as null.
            tsmodule::freeBlock(records);
            break;
        }
        case 2:
            answer = file.TranslateID(address);
            break;
        default: {
            uint32_t count = 0;
            answer = file.GetNumRecords(address, count);
        }
        }
        (answer == 0 ? tally.succeeded : tally.refused) += 1;
    }
    return tally;
}

}  // namespace support_testing
