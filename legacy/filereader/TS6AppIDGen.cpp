/*
 * Fixes the version word 0x0600 and the type code, leaving the work to build and share.
 */
#include "TS6AppIDGen.h"

TS6AppIDGen::TS6AppIDGen(uint32_t japanese, FSPoolCopyProc poolCopy, FSByteOrderProc byteOrder,
                         FSUpgradeProc upgrade) {
    build(japanese, poolCopy, byteOrder, upgrade, 0x0600, "TS6", nullptr);
}

void TS6AppIDGen::GetAppID(TSAppIDHolder*& holder) { share(holder); }
