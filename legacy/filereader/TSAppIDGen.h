#pragma once

#include "brkfs/FSApi.h"

#include <cstdint>

struct TSAppID;
struct TSAppIDHolder;

// Builds the application-identifier block for one layout generation once and
// hands out counted references to it.
class TSAppIDGen {
public:
    virtual ~TSAppIDGen();
    // Stores the shared holder into the caller's reference and counts it.
    virtual void GetAppID(TSAppIDHolder*& holder) = 0;

protected:
    TSAppIDGen() = default;
    TSAppIDGen(const TSAppIDGen&) = delete;
    TSAppIDGen& operator=(const TSAppIDGen&) = delete;

    // The steps every generator shares; `describe` fills the class descriptors.
    void build(uint32_t japanese, FSPoolCopyProc poolCopy, FSByteOrderProc byteOrder, FSUpgradeProc upgrade,
               uint16_t version, const char* typeCode, void (*describe)(TSAppID& block, uint32_t japanese));
    void share(TSAppIDHolder*& holder);

private:
    TSAppIDHolder* holder_ = nullptr;
};
