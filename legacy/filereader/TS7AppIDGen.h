#pragma once

#include "TSAppIDGen.h"

#include <cstddef>
#include <cstdint>

// The block for version-6.5 documents, with the descriptors of every table
// class of the English (classes 4 to 50) or Japanese (4 to 52) edition.
class TS7AppIDGen final : public TSAppIDGen {
public:
    static constexpr uint8_t kEnglishClasses = 47;
    static constexpr uint8_t kJapaneseClasses = 49;

    TS7AppIDGen(uint32_t japanese, FSPoolCopyProc poolCopy, FSByteOrderProc byteOrder, FSUpgradeProc upgrade);
    void GetAppID(TSAppIDHolder*& holder) override;

private:
    static void describe(TSAppID& block, uint32_t japanese);
};
