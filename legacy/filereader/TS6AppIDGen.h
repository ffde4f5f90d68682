#pragma once

#include "TSAppIDGen.h"

// The block for version-6 documents; they carry their class descriptors
// themselves, so the block names none.
class TS6AppIDGen final : public TSAppIDGen {
public:
    TS6AppIDGen(uint32_t japanese, FSPoolCopyProc poolCopy, FSByteOrderProc byteOrder, FSUpgradeProc upgrade);
    void GetAppID(TSAppIDHolder*& holder) override;
};
