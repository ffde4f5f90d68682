/*
 * Fills one application-identifier block per generator and lends it out by count. A derived
 * constructor calls build once, which leaves the generator with the first reference; share adds
 * one for each call, and the destructor drops the generator's own, so the block outlives the
 * generator while others still hold it.
 */
#include "TSAppIDGen.h"

#include "TSAppIDHolder.h"
#include "brkfs/Address32.h"
#include "brkfs/TSAppID.h"
#include "brkvm/BRKVM32CJK.h"

namespace {

using brkfs::addressOf;

constexpr uint16_t kJapaneseEdition = 0x8000;
constexpr uint32_t kMemoryBudget = 0x10000;
constexpr uint16_t kCompoundFiles = 0xFF9E;

// Three letters, the first in the lowest byte.
uint32_t typeCodeOf(const char* letters) {
    // For "TS6" this gives 0x00365354.
    return static_cast<uint8_t>(letters[0]) | static_cast<uint8_t>(letters[1]) << 8 |
           static_cast<uint8_t>(letters[2]) << 16;
}

}  // namespace

TSAppIDGen::~TSAppIDGen() { ReleaseAppID(holder_); }

void TSAppIDGen::build(uint32_t japanese, FSPoolCopyProc poolCopy, FSByteOrderProc byteOrder,
                       FSUpgradeProc upgrade, uint16_t version, const char* typeCode,
                       void (*describe)(TSAppID&, uint32_t)) {
    auto* block = new TSAppID{};
    holder_ = new TSAppIDHolder{block, 1, 0};
    if (describe) describe(*block, japanese);
    block->signature = 0x5453;
    // Only the value 1 selects the Japanese edition: 0x0632 then becomes 0x8632, and with other
    // values it stays 0x0632.
    block->appVersion = static_cast<uint16_t>(version | (japanese == 1 ? kJapaneseEdition : 0));
    block->memoryBudget = kMemoryBudget;
    block->upgrade = addressOf(upgrade);
    block->byteOrder = addressOf(byteOrder);
    FMWInitFS(&block->workingCopy, "", typeCodeOf(typeCode));
    block->workingCopy.type = kCompoundFiles;
    if (upgrade) block->flags |= TSAppID::HasUpgrade;
    if (poolCopy) {
        block->flags |= TSAppID::HasPoolCopy;
        block->poolCopy = addressOf(poolCopy);
    }
}

void TSAppIDGen::share(TSAppIDHolder*& holder) {
    holder = holder_;
    if (holder_) ++holder_->count;
}
