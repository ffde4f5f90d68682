#pragma once

#include "Result.h"
#include "TSFileHeader.h"

#include <cstdint>

struct _FILESPEC;
struct TSAppID;

namespace brkfs {

// Opens a file and decides from its header whether this application can use
// it. On success the file stays open; on any error it is closed again.
class FileProbe {
public:
    Result run(_FILESPEC& spec, const TSAppID& app);

    TSFileHeader header;  // as read, in the file's byte order
    bool writable = false;
    bool swapped = false;
    bool needsUpgrade = false;
    uint16_t format = 0;   // native order
    uint16_t version = 0;  // native order; 0x0301 for the older generation

private:
    Result open(_FILESPEC& spec);
    Result readHeader(_FILESPEC& spec);
    Result judge(const TSAppID& app);

    uint32_t fileSize_ = 0;
};

}  // namespace brkfs
